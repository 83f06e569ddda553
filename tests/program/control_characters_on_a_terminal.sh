#!/bin/sh
# Text a file carries never commands the user's terminal: on a terminal (under `script`), identity
# and import --list show a file's control characters as escapes.
# Usage: control_characters_on_a_terminal.sh ZORODOD
set -eu
zorodod=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v script >/dev/null || { echo "no script(1) to give the program a terminal"; exit 1; }
# An own point file whose first identification line retitles the terminal and clears it.
printf 'Vidavuz1.0\r\ncriahorizontal\r\n0\r\n1\r\n360\r\n1\r\n\r\n\r\n\033]0;x\007\033[2JAntena\r\nH\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n' \
  >"$work/titulo.hor"
printf 'REVNUM:,NSMA WG16.99.050\r\nPATFRE:,\033[2J791\r\nPATCUT:,H\r\nFSTLST:,0,180\r\n0,0\r\n180,-3\r\n' >"$work/lista.adf"
script -qec "'$zorodod' identity '$work/titulo.hor'; '$zorodod' import '$work/lista.adf' --list" /dev/null >"$work/terminal"
if grep -q "$(printf '\033')" "$work/terminal"; then
  echo "a control character reached the terminal:"; cat -v "$work/terminal"; exit 1
fi
grep -qF '\x1b]0;x\x07\x1b[2JAntena' "$work/terminal" || { echo "no escapes on the terminal"; cat -v "$work/terminal"; exit 1; }
grep -qF '\x1b[2J791' "$work/terminal" || { echo "no escapes in the list"; cat -v "$work/terminal"; exit 1; }
echo "control characters shown as escapes on a terminal"
