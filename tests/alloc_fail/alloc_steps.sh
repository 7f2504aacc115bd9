#!/usr/bin/env bash
# Runs the program once for each allocation of a run, failing that one allocation
# (fail_alloc.c preloaded), on each row of a table of runs. Every such run ends
#  - with exit status 1 after the out-of-memory message and the prompt to end, or
#    after the message of a log that cannot be opened (its own buffer);
#  - or, when the failure was one the C library gets over by itself, exactly as the
#    run without a failure;
# never with an abort (134) or another status. Only the allocations of the log's
# opening and of its bytes may end as a log that cannot be opened. What it showed before the message
# is a beginning of what the whole run shows; no page is written after the failure,
# and the settings file is either as it was or as the whole run leaves it. Once the
# user has given the closing answer (A, with an opener that fails), the report is
# saved and the run is done: a failure then ends it with status 0, having shown a
# beginning of the whole run's dialogue.
#
#   alloc_steps.sh SHIM BINARY LOG
set -u
shim=$1
binary=$2
log=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out_of_memory=$' Na vyhodnotenie nie je dost pamate !\n Pre ukoncenie programu stlac Enter\n '
settings=$'Power:QRO\r\nRuns:7\r\nServer:tavu.example.org\r\n'

# A log of more than a megabyte: its arrays come in whole pages (mmap).
big_log=$work/BIG.ALL
{
  head -n 2 "$log"
  seq 1 150000 | awk '{ printf "05OK%dAB        0508111800 599 001 599 014\n", $1 }'
  printf '15OM5MF         0508111830 59  009 59  015\n'
} > "$big_log"

# A page opener that fails, found first on the search path.
mkdir "$work/opener"
printf '#!/bin/sh\nexit 1\n' > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"

# name | log file | arguments | what fails | closing answer
rows=(
  "named log|$log|LOG.ALL|all|N"
  "newest log of the folder|$log||all|N"
  "large arrays|$big_log|LOG.ALL|mmap|N"
  "page opener that fails|$log|LOG.ALL|all|A"
)

failed=0
fail() {
  echo "$name, allocation $n: $*"
  failed=1
}

# Runs the program in a fresh folder: $1 fails the n-th allocation (0: none).
run() {
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$row_log" "$work/run/LOG.ALL"
  printf '%s' "$settings" > "$work/run/ZUBRIKA.INI"
  (cd "$work/run" && printf '\n%s\n\n' "$answer" |
     env PATH="$work/opener:$PATH" LD_PRELOAD="$shim" ZUBRIKA_FAIL_AT="$1" \
       ZUBRIKA_FAIL_WHAT="$what" ZUBRIKA_ALLOC_COUNT="$work/count" "$binary" "${args[@]}" > "$work/stdout" 2> "$work/stderr")
  status=$?
}

for row in "${rows[@]}"; do
  IFS='|' read -r name row_log arg what answer <<< "$row"
  args=()
  [ -n "$arg" ] && args=("$arg")
  run 0
  if [ $status -ne 0 ] || [ ! -f "$work/run/TAVU_hlas.htm" ]; then
    echo "$name: the run without a failure ended with $status"
    exit 1
  fi
  whole_stdout=$(cat "$work/stdout"; echo x)
  whole_stdout=${whole_stdout%x}
  cp "$work/run/TAVU_hlas.htm" "$work/whole_page"
  cp "$work/run/ZUBRIKA.INI" "$work/whole_settings"
  count=$(cat "$work/count")
  unreadable_log=" Subor LOG.ALL sa neda otvorit !"$'\n'" Pre ukoncenie programu stlac Enter"$'\n'" "
  absorbed=0
  unreadable=0
  after_answer=0
  for n in $(seq 1 "$count"); do
    run "$n"
    shown=$(cat "$work/stdout"; echo x)
    shown=${shown%x}
    page=$work/run/TAVU_hlas.htm
    if ! cmp -s "$work/run/ZUBRIKA.INI" <(printf '%s' "$settings") &&
       ! cmp -s "$work/run/ZUBRIKA.INI" "$work/whole_settings"; then
      fail "the settings file is neither the old one nor the counted one"
    fi
    [ -s "$work/stderr" ] && fail "standard error: $(head -c 200 "$work/stderr")"
    case $status in
      0)
        cmp -s "$page" "$work/whole_page" || fail "status 0, but the page differs"
        if [ "$shown" = "$whole_stdout" ]; then
          absorbed=$((absorbed + 1))
        elif [ "$answer" != A ] || [ "${whole_stdout#"$shown"}" = "$whole_stdout" ]; then
          fail "status 0, but the dialogue differs"
        else
          after_answer=$((after_answer + 1))
        fi
        ;;
      1)
        ending=
        if [ "${shown%"$out_of_memory"}" != "$shown" ]; then
          ending=$out_of_memory
        elif [ "${shown%"$unreadable_log"}" != "$shown" ]; then
          ending=$unreadable_log
          unreadable=$((unreadable + 1))
        else
          fail "status 1 without the out-of-memory ending: ...$(tail -c 120 "$work/stdout")"
          continue
        fi
        before=${shown%"$ending"}
        [ "${whole_stdout#"$before"}" != "$whole_stdout" ] || [ -z "$before" ] ||
          fail "what was shown before the ending is not a beginning of the whole run's dialogue"
        [ -e "$page" ] && fail "a page was written"
        ;;
      *)
        fail "exit status $status: $(tail -c 200 "$work/stderr")"
        ;;
    esac
  done
  # Opening the log takes one allocation (its FILE), its bytes one more (whole pages
  # when large); the memory after them is the run's.
  most=2
  [ "$what" = mmap ] && most=1
  if [ $unreadable -gt $most ]; then
    echo "$name: $unreadable failed allocations ended as a log that cannot be opened"
    failed=1
  fi
  if [ "$answer" = A ] && [ $after_answer = 0 ]; then
    echo "$name: no failed allocation came after the closing answer"
    failed=1
  fi
  echo "$name: $count allocations failed one by one ($absorbed got over by the C library," \
    "$after_answer after the closing answer)"
done
exit $failed
