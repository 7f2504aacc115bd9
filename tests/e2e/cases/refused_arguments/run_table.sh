#!/usr/bin/env bash
# Runs the case folder's table of refused arguments (see the head of "table"): every
# row is one end-to-end run of run_case.sh on a folder made from this one.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
set -u
case_dir=$1
run_case=$2
shift 2

if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  echo "the rows are assembled from the table: review and edit it by hand"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
rows=0
while IFS='|' read -r args shown || [ -n "$args" ]; do
  case $args in "" | "#"*) continue ;; esac
  rows=$((rows + 1))
  row=$work/row$rows
  mkdir -p "$row"
  cp -R "$case_dir/files" "$row/"
  printf '%b\n' "$args" > "$row/args"
  : > "$row/expected_stdout"
  printf 'zubrika: neznamy argument '\''%b'\'' (pozri zubrika --help)\n' "$shown" \
    > "$row/expected_stderr"
  echo 2 > "$row/expected_status"
  if ! output=$(bash "$run_case" "$row" "$@" 2>&1); then
    echo "row $rows ($args):"
    printf '%s\n' "$output" | sed 's/^/    /'
    failed=1
  fi
done < "$case_dir/table"
[ "$rows" -gt 0 ] || { echo "no rows in $case_dir/table"; exit 1; }
[ "$failed" = 0 ] && echo "$rows rows passed"
exit $failed
