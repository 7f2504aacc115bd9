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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
rows=0
while IFS='|' read -r outcome input what || [ -n "$outcome" ]; do
  case $outcome in "" | "#"*) continue ;; esac
  rows=$((rows + 1))
  row=$work/row$rows
  mkdir -p "$row"
  cp -R "$case_dir/args" "$case_dir/files" "$case_dir/expected_stdout" "$case_dir/expected" "$row/"
  printf '%b' "$input" > "$row/stdin"
  case $outcome in
    opens) printf 'TAVU_hlas.htm\n' > "$row/expected/xdg-open.calls" ;;
    stays) ;;
    *) echo "row $rows: unknown outcome '$outcome'"; failed=1; continue ;;
  esac
  if ! output=$(bash "$run_case" "$row" "$@" 2>&1); then
    echo "row $rows ($outcome, input '$input'): $what"
    printf '%s\n' "$output" | sed 's/^/    /'
    failed=1
  fi
done < "$case_dir/answers"
[ "$rows" -gt 0 ] || { echo "no rows in $case_dir/answers"; exit 1; }
[ "$failed" = 0 ] && echo "$rows rows passed"
exit $failed
