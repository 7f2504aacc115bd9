#!/usr/bin/env bash
# Runs the case folder's table of failing page openers (see the head of "table"):
# every row is one end-to-end run of run_case.sh on this folder with the row's opener.
# A row that run_case.sh skips (status 77: the opener's ending is POSIX only) is left out.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
set -u
case_dir=$1
run_case=$2
shift 2

if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  echo "review and edit expected_stdout and expected_pages by hand"
  exit 1
fi

make_row() {
  local row=$1 opener calls
  IFS='|' read -r opener calls <<< "$2"
  row_label=$opener
  cp "$case_dir/inputs" "$case_dir/stdin" "$case_dir/expected_stdout" "$case_dir/expected_pages" \
    "$row/"
  mkdir -p "$row/expected"
  echo "$opener" > "$row/page_opener"
  [ -z "$calls" ] || printf '%b' "$calls" > "$row/expected/xdg-open.calls"
}

source "$(dirname "$run_case")/run_rows.sh"
rows_may_skip=1
run_rows "$case_dir/table" "$run_case" "$@"
