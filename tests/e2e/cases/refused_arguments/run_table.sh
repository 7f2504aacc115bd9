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

make_row() {
  local row=$1 args shown
  IFS='|' read -r args shown <<< "$2"
  row_label=$args
  cp "$case_dir/inputs" "$row/"
  printf '%b\n' "$args" > "$row/args"
  : > "$row/expected_stdout"
  printf 'zubrika: neznamy argument '\''%b'\'' (pozri zubrika --help)\n' "$shown" \
    > "$row/expected_stderr"
  echo 2 > "$row/expected_status"
}

source "$(dirname "$run_case")/run_rows.sh"
run_rows "$case_dir/table" "$run_case" "$@"
