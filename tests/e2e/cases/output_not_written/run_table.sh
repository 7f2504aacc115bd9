#!/usr/bin/env bash
# Runs the case folder's table of runs whose standard output cannot be written (see
# the head of "table"): every row is one end-to-end run of run_case.sh on a folder
# made from this one.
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
  local row=$1 output args stdin
  IFS='|' read -r output args stdin <<< "$2"
  row_label="$output: $args"
  cp "$case_dir/inputs" "$row/"
  [ -n "$args" ] && printf '%b\n' "$args" > "$row/args"
  printf '%b' "$stdin" > "$row/stdin"
  : > "$row/expected_stdout"
  case $output in
    full)
      : > "$row/full_stdout"
      printf 'zubrika: vystup sa nepodarilo zapisat\n' > "$row/expected_stderr"
      ;;
    closed)
      : > "$row/closed_stdout"
      : > "$row/expected_stderr"
      ;;
    *) echo "unknown output '$output'"; return 1 ;;
  esac
  echo 1 > "$row/expected_status"
}

source "$(dirname "$run_case")/run_rows.sh"
# Under a runner (Wine) a closed pipe cannot be shown: those rows are skipped.
[ $# -gt 1 ] && rows_may_skip=1
run_rows "$case_dir/table" "$run_case" "$@"
