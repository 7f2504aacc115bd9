#!/usr/bin/env bash
# ZUBRIKA.INI edited while the program waits at the Enter pause: the run counts from
# the edited file and keeps the edit (a new power line and a server line); the power
# class and server of this run stay those read at its start.
#
#   edit_during_pause.sh LOG BINARY
set -u
log=$1
binary=$2

work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/run"
cp "$log" "$work/run/LOG.ALL"
printf 'Power:QRO\r\nRuns:7\r\n' > "$work/run/ZUBRIKA.INI"
mkfifo "$work/stdin"

(cd "$work/run" && exec "$binary" LOG.ALL < "$work/stdin" > "$work/stdout") &
pid=$!
exec 3> "$work/stdin"

# The program waits once the prompt to continue is out.
for _ in $(seq 1 200); do
  grep -q 'Pre pokracovanie programu stlac Enter' "$work/stdout" 2> /dev/null && break
  sleep 0.05
done
if ! grep -q 'Pre pokracovanie programu stlac Enter' "$work/stdout"; then
  echo "the program never reached the Enter pause"
  kill "$pid"
  exit 1
fi
printf 'Power:QRP\r\nRuns:40\r\nServer:tavu.example.org\r\n' > "$work/run/ZUBRIKA.INI"
printf '\nN\n' >&3
exec 3>&-
wait "$pid"
status=$?

failed=0
[ $status -eq 0 ] || { echo "exit status $status"; failed=1; }
expected=$'Power:QRP\r\nRuns:41\r\nServer:tavu.example.org\r\n'
if ! cmp -s "$work/run/ZUBRIKA.INI" <(printf '%s' "$expected"); then
  echo "the edit did not survive; ZUBRIKA.INI:"
  od -c "$work/run/ZUBRIKA.INI" | head
  failed=1
fi
grep -q 'Subor: LOG.ALL  Power: QRO' "$work/stdout" || { echo "the power class shown changed"; failed=1; }
grep -q 'Kategoria: 1. QRO/CW+SSB' "$work/stdout" || { echo "the category is not QRO's"; failed=1; }
grep -q 'action="http://localhost/' "$work/run/TAVU_hlas.htm" ||
  { echo "the page's server is not the one read at the start"; failed=1; }
exit $failed
