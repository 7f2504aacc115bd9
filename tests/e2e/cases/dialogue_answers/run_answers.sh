#!/usr/bin/env bash
# Runs the case folder's table of answers: every row is one end-to-end run of
# run_case.sh on this folder, with the row's standard input, expecting the page
# opened ("opens": xdg-open.calls holds one call) or not ("stays").
#
#   run_answers.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
set -u
case_dir=$1
run_case=$2
shift 2

if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  # The console and the page are the same on every row: the folder's own expected
  # files come from one run, with the input of the first row that leaves the page shut.
  input=$(grep -m1 '^stays|' "$case_dir/answers" | cut -d'|' -f2)
  printf '%b' "$input" > "$case_dir/stdin"
  bash "$run_case" "$case_dir" "$@"
  status=$?
  rm -f "$case_dir/stdin"
  exit $status
fi

opened=TAVU_hlas.htm
[ $# -gt 1 ] && opened='<run>/TAVU_hlas.htm'

make_row() {
  local row=$1 outcome input what
  IFS='|' read -r outcome input what <<< "$2"
  row_label="$outcome, input '$input', $what"
  cp "$case_dir/inputs" "$case_dir/expected_stdout" "$case_dir/expected_pages" "$row/"
  mkdir -p "$row/expected"
  printf '%b' "$input" > "$row/stdin"
  case $outcome in
    # The page opener gets the page's name; the handler under Wine its full path.
    opens) printf '%s\n' "$opened" > "$row/expected/xdg-open.calls" ;;
    stays) ;;
    *) echo "row $rows: unknown outcome '$outcome'"; return 1 ;;
  esac
}

source "$(dirname "$run_case")/run_rows.sh"
run_rows "$case_dir/answers" "$run_case" "$@"
