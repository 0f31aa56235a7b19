#!/bin/sh
# The bash completion of elcal: its --columns names are the program's own
# result columns, in their order, commands and options complete, and so do
# file names with blanks, in a real interactive bash.
set -eu
elcal="$1"
completion="$2"
# What the completion offers for the words given (the last is completed).
offers() {
  bash -c '. "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _elcal; printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@"
}
for command in feeders rooms; do
  case $command in
  feeders) list='voltage,current,length' ;;
  rooms) list='length,width,height' ;;
  esac
  program=$(printf '%s\n' "$list" | "$elcal" $command --csv - | tr -d '\r' | tr ',' ' ')
  offered=$(offers elcal $command --columns '' | tr '\n' ' ' | sed 's/ $//')
  if [ "$program" != "$offered" ]; then
    echo "elcal $command: the completion offers \"$offered\", the program writes \"$program\"" >&2
    exit 1
  fi
done
[ "$(offers elcal fe)" = feeders ]
[ "$(offers elcal rooms --columns name,lev)" = "$(printf 'name,level_achieved\nname,levelunit')" ]
[ "$(offers elcal feeders --st)" = --strict ]
[ "$(offers elcal c)" = cu ]
[ "$(offers elcal cu --)" = "$(printf -- '--csv\n--help')" ]
[ "$(offers elcal feeders --columns = drop_)" = "$(printf 'drop_v\ndrop_pct')" ]
[ "$(offers elcal feeders --b)" = --bom ]

# File names with blanks and other special characters complete as one word,
# typed into an interactive bash on a terminal (script(1) gives it one): the
# command line it runs shows the words it got.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/my feeders.csv"
: >"$work/rooms (old) & 'new'.csv"
got=$( (printf '%s\n' ". '$completion'" 'elcal() { printf "[%s]\n" "$@"; }' "cd '$work'"
  printf 'elcal feeders my\t\nelcal rooms --csv ro\t\nexit\n'
  sleep 1) | timeout 20 script -qfec "env -i HOME='$work' TERM=dumb PS1='$ ' bash --norc --noprofile -i" /dev/null |
  tr -d '\r' | grep '^\[')
expected=$(printf '%s\n' '[feeders]' '[my feeders.csv]' '[rooms]' '[--csv]' "[rooms (old) & 'new'.csv]")
if [ "$got" != "$expected" ]; then
  printf 'elcal completion of file names: the command got\n%s\ninstead of\n%s\n' "$got" "$expected" >&2
  exit 1
fi
echo "elcal completion: ok"
