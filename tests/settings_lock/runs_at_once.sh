#!/usr/bin/env bash
# Twenty runs started at once in one folder: each is counted exactly once, so the
# counter goes from 0 to 20, and exactly one of them (the tenth) shows the jubilee box.
#
#   runs_at_once.sh LOG BINARY [RUNNER...]
set -u
log=$1
binary=$2
shift 2
runner=("$@")
runs=20

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cp "$log" "$work/run/LOG.ALL"
printf 'Power:QRO\r\nRuns:0\r\n' > "$work/run/ZUBRIKA.INI"

pids=()
for i in $(seq 1 $runs); do
  (cd "$work/run" && printf '\nN\n' | "${runner[@]}" "$binary" LOG.ALL > "$work/stdout.$i" 2>&1) &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "run $((i + 1)): exit status $status, ending: $(tail -c 160 "$work/stdout.$((i + 1))")"
    failed=1
  fi
done

expected=$'Power:QRO\r\nRuns:'$runs$'\r\n'
if ! cmp -s "$work/run/ZUBRIKA.INI" <(printf '%s' "$expected"); then
  echo "ZUBRIKA.INI after $runs runs at once:"
  od -c "$work/run/ZUBRIKA.INI" | head
  failed=1
fi
jubilees=$(cat "$work"/stdout.* | grep -c 'GRATULUJEM')
if [ "$jubilees" -ne 1 ]; then
  echo "the jubilee box was shown $jubilees times"
  failed=1
fi
exit $failed
