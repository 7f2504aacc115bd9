# The row loop shared by the cases that are tables of runs, sourced by each case's own
# runner. The runner defines
#   make_row ROW LINE   fills the empty case folder ROW from the table's LINE (its
#                       fields separated by "|") and sets row_label, the text that names
#                       the row in a message; a non-zero status is an error in the row
#                       itself (make_row says which), counted as a failure
# and then calls
#   run_rows TABLE RUN_CASE BINARY [RUNNER...]
# which runs run_case.sh on one fresh folder a row and exits: 0 when every row passed.
# Empty lines and lines whose first field starts with "#" are no rows; a table without
# rows fails. With rows_may_skip=1 a row that run_case.sh skips (status 77) is reported
# and left out; otherwise a skip fails the row like any other status.
rows_may_skip=0

run_rows() {
  local table=$1 run_case=$2
  shift 2
  rows_work=$(mktemp -d)
  trap 'rm -rf "$rows_work"' EXIT
  local failed=0 rows=0 ran=0 line row output status
  while IFS= read -r line || [ -n "$line" ]; do
    case ${line%%|*} in "" | "#"*) continue ;; esac
    rows=$((rows + 1))
    row=$rows_work/row$rows
    mkdir -p "$row"
    row_label=$line
    if ! make_row "$row" "$line"; then
      failed=1
      continue
    fi
    output=$(bash "$run_case" "$row" "$@" 2>&1)
    status=$?
    if [ "$status" = 0 ]; then
      ran=$((ran + 1))
    elif [ "$status" = 77 ] && [ "$rows_may_skip" = 1 ]; then
      echo "row $rows ($row_label): $output"
    else
      echo "row $rows ($row_label):"
      printf '%s\n' "$output" | sed 's/^/    /'
      failed=1
    fi
  done < "$table"
  [ "$rows" -gt 0 ] || { echo "no rows in $table"; exit 1; }
  [ "$failed" = 0 ] && echo "$ran of $rows rows passed"
  exit $failed
}
