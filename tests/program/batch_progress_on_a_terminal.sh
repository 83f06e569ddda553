#!/bin/sh
# A batch on a terminal shows "[n/total] file" on stderr as each file ends (under `script`, which
# gives the program a terminal); with stderr not a terminal it prints nothing but its messages.
# Usage: batch_progress_on_a_terminal.sh ZORODOD SOURCE_DIR
set -eu
zorodod=$1 examples=$2/examples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v script >/dev/null || { echo "no script(1) to give the program a terminal"; exit 1; }
script -qec "'$zorodod' edx --gain 1.5 '$examples/painel_setorial.hor' '$examples/painel_setorial.hor' --out-dir '$work/a'" \
  /dev/null >"$work/terminal" || true
grep -q "\[1/2\] $examples/painel_setorial.hor" "$work/terminal" || { echo "no [1/2] on the terminal"; cat -v "$work/terminal"; exit 1; }
grep -q "\[2/2\] " "$work/terminal" || { echo "no [2/2] on the terminal"; exit 1; }
grep -q "já é a saída de $examples/painel_setorial.hor" "$work/terminal" || { echo "the refusal is missing on the terminal"; exit 1; }
"$zorodod" import "$2/tests/fixtures/real/msi_Linki_Kabarga_2400.msi" --out-dir "$work/b" 2>"$work/plain"
# Without a terminal: the file's notices, and no progress line.
if grep -q '\[1/1\]' "$work/plain" || grep -q "$(printf '\033')" "$work/plain"; then
  echo "progress without a terminal:"; cat -v "$work/plain"; exit 1
fi
echo "progress on a terminal, nothing without one"
