#!/usr/bin/env bash
# The lock on the settings file's folder held by another process for longer than the
# run waits (10 s): the run ends as usual but is not counted, and the file stays.
#
#   lock_held_elsewhere.sh LOG BINARY
set -u
log=$1
binary=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cp "$log" "$work/run/LOG.ALL"
settings=$'Power:QRO\r\nRuns:9\r\n'
printf '%s' "$settings" > "$work/run/ZUBRIKA.INI"

# This script holds the lock itself, on its own opening of the folder, for as long
# as the run lasts.
exec 9< "$work/run"
flock --exclusive --nonblock 9 || { echo "the lock could not be taken"; exit 1; }
start=$(date +%s)
(cd "$work/run" && printf '\nN\n' | "$binary" LOG.ALL > "$work/stdout")
status=$?
took=$(($(date +%s) - start))
exec 9<&-

failed=0
[ $status -eq 0 ] || { echo "exit status $status"; failed=1; }
cmp -s "$work/run/ZUBRIKA.INI" <(printf '%s' "$settings") ||
  { echo "ZUBRIKA.INI changed although the lock was held"; failed=1; }
grep -q GRATULUJEM "$work/stdout" && { echo "a run not counted showed the jubilee box"; failed=1; }
[ -f "$work/run/TAVU_hlas.htm" ] || { echo "no page"; failed=1; }
# The first reading waits 1 s for the lock, then reads all the same; the counter step
# waits its 10 s.
if [ $took -lt 10 ] || [ $took -gt 14 ]; then
  echo "the run took $took s, not the 1 s and 10 s waits"
  failed=1
fi
exit $failed
