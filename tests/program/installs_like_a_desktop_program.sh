#!/bin/sh
# cmake --install into a fresh prefix: everything lands in its freedesktop place, the installed
# program runs from there and reads an installed example, nothing of the build tree is needed, and
# the prefix's MIME database gives an example ".hor" the pattern type the desktop entry declares;
# scripts/uninstall then leaves none of it.
# Usage: installs_like_a_desktop_program.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/zorodod share/applications/zorodod.desktop share/mime/packages/zorodod.xml \
  share/icons/hicolor/scalable/apps/zorodod.svg share/icons/hicolor/16x16/apps/zorodod.png \
  share/icons/hicolor/256x256/apps/zorodod.png share/man/man1/zorodod.1.gz \
  share/zorodod/examples/painel_setorial.hor share/zorodod/examples/Zorodod_funcoes.txt \
  share/zorodod/examples/Zorodod_convencoes.txt; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
modules=$(find "$prefix" -name 'zorodod-*.so' | wc -l)
[ "$modules" -eq 2 ] || { echo "expected the two modules, found $modules"; exit 1; }
# The installed program, from a copy of the prefix elsewhere: it depends on no path of the build.
moved=$(mktemp -d)
cp -a "$prefix/." "$moved/"
out=$(env -i "$moved/bin/zorodod" samples "$moved/share/zorodod/examples/painel_setorial.hor" | sed -n 1p)
[ "$out" = "0	1" ] || { echo "installed samples printed: $out"; exit 1; }
env -i "$moved/bin/zorodod" plot "$moved/share/zorodod/examples/painel_setorial.hor" -o "$moved/chart.png" >/dev/null
[ -s "$moved/chart.png" ] || { echo "the installed plot wrote nothing"; exit 1; }
env -i QT_QPA_PLATFORM=offscreen ZORODOD_QUIT_AFTER_FIRST_PAINT=1 "$moved/bin/zorodod" \
  "$moved/share/zorodod/examples/painel_setorial.hor" >/dev/null 2>&1 || { echo "the installed program did not start"; exit 1; }
if grep -q "$(cd "$build" && pwd)" "$moved/bin/zorodod" "$moved"/lib*/zorodod/*.so "$moved"/lib/*/zorodod/*.so 2>/dev/null; then
  echo "the build folder's path is inside the installed program"; exit 1
fi
rm -rf "$moved"
grep -q '^MimeType=.*application/x-zorodod-pattern;' "$prefix/share/applications/zorodod.desktop" ||
  { echo "the desktop entry does not declare the pattern type"; exit 1; }
if command -v update-mime-database >/dev/null && command -v xdg-mime >/dev/null && command -v mimetype >/dev/null; then
  update-mime-database "$prefix/share/mime"
  type=$(env XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$prefix/none" \
    xdg-mime query filetype "$prefix/share/zorodod/examples/painel_setorial.hor")
  [ "$type" = "application/x-zorodod-pattern" ] || { echo "xdg-mime: $type"; exit 1; }
  type=$(env XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$prefix/none" \
    xdg-mime query filetype "$prefix/share/zorodod/examples/yagi_890MHz.pat")
  [ "$type" = "application/x-nsma-pattern" ] || { echo "xdg-mime (NSMA): $type"; exit 1; }
  echo "installed; xdg-mime gives the pattern types"
else
  echo "installed (no xdg-mime here to ask)"
fi
"$(dirname "$0")/../../scripts/uninstall" "$prefix" >/dev/null
left=$(find "$prefix" -name '*zorodod*' | head -5)
[ -z "$left" ] || { echo "left after uninstall: $left"; exit 1; }
echo "uninstalled: nothing of it left"
