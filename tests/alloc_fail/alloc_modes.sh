#!/usr/bin/env bash
# Runs the read-only modes once for each allocation of a run, failing that one
# allocation (fail_alloc.c preloaded), on each row of a table of runs. Every such run
# ends with exit status 1, or 0 exactly as the run without a failure (the C library
# got over it); never with an abort or another status, and nothing in the folder
# changes. Status 1 shows, besides what the whole run shows, one of:
#  - the out-of-memory line without a prompt (on standard error under --csv and
#    --html), after a beginning of the whole run's output;
#  - in --overview, the whole run's rows with one log's row that ran out of memory (or
#    could not be opened: its own buffer), the next logs' rows after it (under --html
#    the whole page, that log among the failed ones); at least one failed allocation
#    ends so, as one inside the evaluation of a log;
#  - in --details, the line of a log that cannot be opened (its own buffer).
# The line naming the log stays once it was shown: in --details every ending after
# the log's opening keeps it. Under --csv the out-of-memory line never goes to
# standard output.
#
#   alloc_modes.sh SHIM BINARY LOG
set -u
shim=$1
binary=$2
log=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out_of_memory=' Na vyhodnotenie nie je dost pamate !'
settings=$'Power:QRO\r\nRuns:7\r\n'

# name | arguments
rows=(
  "details|--details"
  "overview|--overview"
  "overview csv|--overview --csv"
  "overview html|--overview --html"
)

failed=0
fail() {
  echo "$name, allocation $n: $*"
  failed=1
}

# Runs the program in a fresh folder of two logs: $1 fails the n-th allocation (0: none).
run() {
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$log" "$work/run/A.ALL"
  cp "$log" "$work/run/B.ALL"
  printf '%s' "$settings" > "$work/run/ZUBRIKA.INI"
  (cd "$work/run" && env LD_PRELOAD="$shim" ZUBRIKA_FAIL_AT="$1" ZUBRIKA_FAIL_WHAT=all \
     ZUBRIKA_ALLOC_COUNT="$work/count" "$binary" "${args[@]}" < /dev/null \
     > "$work/stdout" 2> "$work/stderr")
  status=$?
  (cd "$work/run" && ls -A | sort | tr '\n' ' ') > "$work/listing"
}

# True when $1's lines are those of $2 but one, in any order (a log without figures
# has no stage and goes last), and that one in $1 says why its log was not evaluated.
one_row_failed() {
  [ "$(wc -l < "$1")" = "$(wc -l < "$2")" ] || return 1
  local differing
  differing=$(diff <(sort "$2") <(sort "$1") | grep '^>' || true)
  [ "$(printf '%s\n' "$differing" | grep -c .)" = 1 ] || return 1
  printf '%s\n' "$differing" | grep -qE 'no_memory|unreadable|nie je dost pamate|sa neda otvorit'
}

for row in "${rows[@]}"; do
  IFS='|' read -r name arg <<< "$row"
  read -r -a args <<< "$arg"
  run 0
  if [ $status -ne 0 ]; then
    echo "$name: the run without a failure ended with $status"
    exit 1
  fi
  cp "$work/stdout" "$work/whole"
  log_line=$(head -n 1 "$work/whole")$'\n'
  cp "$work/listing" "$work/whole_listing"
  count=$(cat "$work/count")
  absorbed=0
  unreadable=0
  failed_rows=0
  for n in $(seq 1 "$count"); do
    run "$n"
    cmp -s "$work/run/ZUBRIKA.INI" <(printf '%s' "$settings") || fail "the settings file changed"
    cmp -s "$work/listing" "$work/whole_listing" || fail "files: $(cat "$work/listing")"
    case $status in
      0)
        absorbed=$((absorbed + 1))
        cmp -s "$work/stdout" "$work/whole" || fail "status 0, but the output differs"
        ;;
      1)
        shown=$(cat "$work/stdout"; echo x)
        shown=${shown%x}
        whole=$(cat "$work/whole"; echo x)
        whole=${whole%x}
        if [ "${args[1]:-}" = --html ] && [ ! -s "$work/stderr" ]; then
          # The whole page, with the log that ran out of memory (or could not be opened)
          # among the failed ones.
          [ "$(tail -c 8 "$work/stdout")" = "</html>" ] || fail "the page is cut"
          if grep -q '<td class="r">Na vyhodnotenie nie je dost pamate !</td>' "$work/stdout"; then
            failed_rows=$((failed_rows + 1))
          elif ! grep -q '<td class="r">Subor sa neda otvorit !</td>' "$work/stdout"; then
            fail "status 1, but no log of the page failed"
          fi
        elif [ "${args[0]}" = --overview ] && [ ! -s "$work/stderr" ] &&
           one_row_failed "$work/stdout" "$work/whole"; then
          if grep -qE 'no_memory|nie je dost pamate' "$work/stdout"; then
            failed_rows=$((failed_rows + 1))
          fi
        elif [ "${args[0]}" = --details ] &&
             [ "${shown%" sa neda otvorit !"$'\n'}" != "$shown" ]; then
          # The log's own buffer: as a log that cannot be read.
          unreadable=$((unreadable + 1))
        elif [ "$(cat "$work/stderr")" = "$out_of_memory" ]; then
          # Under --csv the line goes to standard error; the rows shown stay alone.
          [ "${whole#"$shown"}" != "$whole" ] || [ -z "$shown" ] ||
            fail "the rows shown are not a beginning of the whole run's"
        elif [ -s "$work/stderr" ]; then
          fail "standard error: $(head -c 200 "$work/stderr")"
        elif [ "${shown%"$out_of_memory"$'\n'}" != "$shown" ]; then
          before=${shown%"$out_of_memory"$'\n'}
          [ "${whole#"$before"}" != "$whole" ] || [ -z "$before" ] ||
            fail "what was shown before the ending is not a beginning of the whole run's"
          [ "${args[1]:-}" != --csv ] || fail "the out-of-memory line on standard output"
          if [ "${args[0]}" = --details ] && [ $unreadable -gt 0 ] &&
             [ "${before#"$log_line"}" = "$before" ]; then
            fail "the line naming the log was dropped after the log was opened"
          fi
        else
          fail "status 1 without an ending or a failed row: ...$(tail -c 160 "$work/stdout")"
        fi
        ;;
      *)
        fail "exit status $status: $(tail -c 200 "$work/stderr")"
        ;;
    esac
  done
  # Opening the log takes one allocation (its FILE), its bytes one more.
  if [ $unreadable -gt 2 ]; then
    echo "$name: $unreadable failed allocations ended as a log that cannot be opened"
    failed=1
  fi
  # Inside a log's evaluation, memory running out is that log's row (not one that
  # cannot be opened, which its own buffer gives).
  if [ "${args[0]}" = --overview ] && [ $failed_rows = 0 ]; then
    echo "$name: no failed allocation became one log's row"
    failed=1
  fi
  echo "$name: $count allocations failed one by one ($absorbed got over by the C library," \
    "$failed_rows as one log's row)"
done
exit $failed
