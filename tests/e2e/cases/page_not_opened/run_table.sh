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
  echo "review and edit expected_stdout and expected/ by hand"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
rows=0
ran=0
while IFS='|' read -r opener calls || [ -n "$opener" ]; do
  case $opener in "" | "#"*) continue ;; esac
  rows=$((rows + 1))
  row=$work/row$rows
  mkdir -p "$row"
  cp -R "$case_dir/args" "$case_dir/stdin" "$case_dir/files" "$case_dir/expected_stdout" \
    "$case_dir/expected" "$row/"
  echo "$opener" > "$row/page_opener"
  [ -n "$calls" ] && printf '%b' "$calls" > "$row/expected/xdg-open.calls"
  output=$(bash "$run_case" "$row" "$@" 2>&1)
  case $? in
    0) ran=$((ran + 1)) ;;
    77) echo "row $rows ($opener): $output" ;;
    *)
      echo "row $rows ($opener):"
      printf '%s\n' "$output" | sed 's/^/    /'
      failed=1
      ;;
  esac
done < "$case_dir/table"
[ "$rows" -gt 0 ] || { echo "no rows in $case_dir/table"; exit 1; }
[ "$failed" = 0 ] && echo "$ran of $rows rows passed"
exit $failed
