#!/usr/bin/env bash
# Runs every mode under a memory limit (prlimit --as, then --data) stepped upward
# from one under which the program cannot even be started to the first one under
# which it runs as without a limit. Between the two, every run ends with exit status
# 1 (memory ran out), or 0 or 2 as the run without a limit does: never with an abort
# or another signal. Each band is found here, not assumed, and must hold at least one
# run that ran out of memory.
#
#   memory_limits.sh BINARY LOG
set -u
binary=$(realpath "$1")
log=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings=$'Power:QRO\r\nRuns:7\r\n'
step=8          # KiB, through the band
coarse_step=256  # KiB, up to the band: the start-up alone needs megabytes

# name | arguments | standard input
rows=(
  "dialogue|LOG.ALL|"$'\n'"N"$'\n'
  "dialogue, newest log||"$'\n'"N"$'\n'
  "details|--details|"
  "overview|--overview|"
  "overview csv|--overview --csv|"
  "help|--help|"
  "refused|--nothing|"
)
# limit | highest tried (KiB)
limits=(
  "as|65536"
  "data|65536"
)

failed=0
# Runs the program in a fresh folder; $1 is prlimit's option ("" for none).
run() {
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$log" "$work/run/LOG.ALL"
  printf '%s' "$settings" > "$work/run/ZUBRIKA.INI"
  printf '%s' "$input" > "$work/stdin"
  # The shell's own report of a loader killed at the lowest limits is not wanted.
  (cd "$work/run" && prlimit $1 -- "$binary" "${args[@]}" < "$work/stdin" \
     > "$work/stdout" 2> "$work/stderr") 2> /dev/null
  status=$?
}

# True when the last run never reached the program's own code: at the lowest limits
# the loader itself fails (a signal), then it says it cannot start the program (127,
# from the loader or the C library's start-up), with nothing on standard output.
not_started() {
  [ ! -s "$work/stdout" ] && { [ $status = 127 ] || { [ $refused_start = 0 ] && [ $status -gt 128 ]; }; }
}

for row in "${rows[@]}"; do
  IFS='|' read -r -d '' name arg input <<< "$row"
  input=${input%$'\n'}  # the here-string's own line feed
  read -r -a args <<< "$arg"
  run ""
  whole_status=$status
  cp "$work/stdout" "$work/whole"
  cp "$work/stderr" "$work/whole_errors"
  for limit in "${limits[@]}"; do
    IFS='|' read -r which highest <<< "$limit"
    refused_start=0  # the loader said that the program cannot be started
    started=0
    out_of_memory=0
    complete=0
    # Up to the band in coarse steps, then from the last limit that did not start.
    from=0
    for ((kib = 0; kib <= highest; kib += coarse_step)); do
      run "--$which=$((kib * 1024))"
      not_started || break
      [ $status = 127 ] && refused_start=1
      from=$kib
    done
    for ((kib = from; kib <= highest; kib += step)); do
      run "--$which=$((kib * 1024))"
      if [ $started = 0 ]; then
        if not_started; then
          [ $status = 127 ] && refused_start=1
          continue
        fi
        [ $refused_start = 1 ] || break
        started=$kib
      fi
      if [ $status = "$whole_status" ] && cmp -s "$work/stdout" "$work/whole" &&
        cmp -s "$work/stderr" "$work/whole_errors"; then
        complete=1
        break
      fi
      case $status in
        1) out_of_memory=$((out_of_memory + 1)) ;;
        "$whole_status") ;;
        *)
          echo "$name, --$which=$kib KiB: exit status $status, standard error:"
          head -c 300 "$work/stderr"
          failed=1
          ;;
      esac
      if [ $status = 1 ] && [ "$whole_status" = 2 ]; then
        echo "$name, --$which=$kib KiB: a refused argument ended with 1, not 2"
        failed=1
      fi
    done
    if [ $started = 0 ]; then
      echo "$name, --$which: no limit was found under which the program cannot start"
      failed=1
    elif [ $complete = 0 ]; then
      echo "$name, --$which: no limit up to $highest KiB let the run end as without one"
      failed=1
    elif [ "$whole_status" != 2 ] && [ $out_of_memory = 0 ]; then
      echo "$name, --$which: no limit in the band made memory run out"
      failed=1
    fi
    echo "$name, --$which: started from $started KiB, $out_of_memory limits ran out of" \
      "memory, whole from $kib KiB"
  done
done
exit $failed
