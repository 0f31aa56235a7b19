#!/bin/sh
# The bash completion of elcal: its --columns names are the program's own
# result columns, in their order, and commands and options complete.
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
echo "elcal completion: ok"
