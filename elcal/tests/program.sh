#!/bin/sh
# The elcal program itself: a list on standard input, the exit statuses,
# and no Qt among its libraries.
set -eu
elcal="$1"
out=$(printf 'voltage,current,length\n208,10,10\n' | "$elcal" feeders --csv -)
[ "$(printf '%s' "$out" | tail -n 1)" = "$(printf ',14 AWG,1,10.00,10.00,3598.40,0.54,0.26,25,35,20,25.00,10,14 AWG,40.00,ok,ok,114.6,ft,1/2,3/4,NEC 2023\r')" ]
status=0; printf 'voltage,current,length\n208,x,10\n' | "$elcal" feeders - >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ]
status=0; "$elcal" feeders --nonsense - </dev/null >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ]
"$elcal" --help >/dev/null
if ldd "$elcal" | grep -q -i qt; then
  echo "elcal links Qt" >&2
  exit 1
fi
echo "elcal program: ok"
