#!/bin/sh
# The real program under a Portuguese locale and under a German decimal comma writes and prints the
# same bytes as under C: the reader, every writer and the command line's output; a printed PDF is
# the same apart from its creation date.
# Usage: same_bytes_in_every_locale.sh ZORODOD SOURCE_DIR
set -eu
zorodod=$1 source=$2
patterns=$source/tests/fixtures/patterns
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for loc in pt_BR de_DE; do
  locale -a 2>/dev/null | grep -qi "^$loc\.utf-\{0,1\}8\$" || { echo "locale $loc.UTF-8 is not installed"; exit 1; }
done
printf '0 1\n90 0.5\n180 0.25\n270 0.5\n360 1\n' >"$work/points.txt"
run() { # run NAME ENV...: every command, its outputs into $work/NAME
  out=$work/$1
  shift
  mkdir -p "$out"
  env -i "$@" "$zorodod" samples "$patterns/nsma3601.pat" >"$out/samples.txt"
  env -i "$@" "$zorodod" identity "$patterns/nsma73.pat" >"$out/identity.txt"
  env -i "$@" "$zorodod" params "$source/examples/painel_setorial.hor" "$source/examples/arranjo_4_dipolos.ver" \
    --diag ab >"$out/params.txt"
  env -i "$@" "$zorodod" create --type vertical "$work/points.txt" -o "$out/created.ver" 2>/dev/null
  env -i "$@" "$zorodod" edx "$source/examples/painel_setorial.hor" "$source/examples/arranjo_4_dipolos.ver" \
    --source ab --cuts 36 --description Painel --gain 15.5 -o "$out/pair.pat" 2>/dev/null
  env -i "$@" "$zorodod" import "$source/tests/fixtures/real/msi_Linki_Kabarga_2400.msi" --cut 2 \
    -o "$out/imported.ver" 2>/dev/null
  env -i "$@" "$zorodod" import "$source/tests/fixtures/real/msi_Linki_Kabarga_2400.msi" --list >"$out/list.txt"
  env -i "$@" "$zorodod" plot "$source/examples/painel_setorial.hor" "$source/examples/arranjo_4_dipolos.ver" \
    --diag ab --scale 1db --params -o "$out/chart.svg"
  env -i "$@" "$zorodod" analyze "$source/examples/arranjo_4_dipolos.ver" --json >"$out/analysis.json"
  env -i "$@" "$zorodod" erp "$source/examples/painel_setorial.hor" --power 2.5kW --gain 6.5dBd --loss 1.5 \
    >"$out/erp.txt"
  env -i "$@" "$zorodod" compose "$source/examples/painel_setorial.hor@0" "$source/examples/painel_setorial.hor@120.5:0.5" \
    --sum -o "$out/composite.hor"
  # A printed sheet, its creation date apart: each run is a process of its own, with its own hashes.
  env -i "$@" "$zorodod" print diagram "$source/examples/painel_setorial.hor" "$source/examples/arranjo_4_dipolos.ver" \
    --project "Rádio|Empresa|Eng|13/12/2026|1234" -o "$out/sheet.pdf"
  sed -i '/CreationDate/d' "$out/sheet.pdf"
}
run c LC_ALL=C
run pt LC_ALL=pt_BR.UTF-8
run de LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8
diff -r "$work/c" "$work/pt"
diff -r "$work/c" "$work/de"
echo "same bytes in C, pt_BR.UTF-8 and LC_NUMERIC=de_DE.UTF-8: $(ls "$work/c" | wc -l) outputs"
