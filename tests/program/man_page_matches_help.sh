#!/bin/sh
# The man page and --help describe the same commands and options: every command of the help has a
# section in the man page, every option of a command's help is in the man page, and every section
# of the man page is a command of the help.
# Usage: man_page_matches_help.sh ZORODOD MAN_PAGE
set -eu
zorodod=$1 page=$2
status=0
commands=$(env -i "$zorodod" --help | sed -n '/^Comandos:/,$p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$commands" ] || { echo "no commands in --help"; exit 1; }
plain=$(sed 's/\\-/-/g' "$page")
for command in $commands; do
  printf '%s\n' "$plain" | grep -q "^\.SS \"$command[ \"]" || { echo "man page: no section for $command"; status=1; }
  for option in $(env -i "$zorodod" "$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$plain" | grep -q -- "$option" || { echo "man page: $command $option is missing"; status=1; }
  done
done
for section in $(printf '%s\n' "$plain" | sed -n 's/^\.SS "\([a-z]*\).*/\1/p' | sort -u); do
  printf '%s\n' "$commands" | grep -qx "$section" || { echo "man page: $section is not a command"; status=1; }
done
for option in --help --version; do
  printf '%s\n' "$plain" | grep -q -- "$option" || { echo "man page: $option is missing"; status=1; }
done
[ $status -eq 0 ] && echo "man page and --help agree: $(echo $commands | wc -w) commands"
exit $status
