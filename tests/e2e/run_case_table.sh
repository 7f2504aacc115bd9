#!/usr/bin/env bash
# Runs a table of end-to-end cases that differ in a few of their pieces: every row of
# TABLE_DIR/table is one run of run_case.sh on a case folder made from the row.
#
#   run_case_table.sh TABLE_DIR RUN_CASE BINARY [RUNNER...]
#
# A row holds these columns, separated by "|":
#   name      the row's name; TABLE_DIR/rows/NAME/, when there is one, holds the row's own
#             pieces of a case folder (setup, check, ulimit, page_opener, files/, expected/)
#   args      the arguments with printf's backslash escapes, "\n" between two; empty: none
#   stdin     the shared input piped to standard input; empty: the input is empty
#   files     "FILE=NAME" pairs separated by blanks: the run folder starts with FILE, whose
#             bytes are the shared input NAME
#   after     "FILE=NAME" pairs: after the run, FILE holds the bytes of the shared input NAME
#   pages     "FILE=PAGE" pairs: the run writes FILE as the shared page PAGE
#   stdout    TABLE_DIR/outputs/OUTPUT.stdout is the exact standard output; and
#             outputs/OUTPUT.stderr, when there is one, the exact standard error
#   status    the exit status
#   markers   run_case.sh's empty markers for the row, separated by blanks (posix_only,
#             linux_only, unprivileged, closed_stdout, binary_stdout)
# A shared input is a NAME of run_case.sh's inputs (tests/e2e/inputs/NAME, or the project's
# examples/X for "examples/X"); a shared page a NAME of expected_pages. Empty lines and
# lines starting with # are no rows. A row that run_case.sh skips (status 77: what it rests
# on is not there under a RUNNER or on this system) is reported and left out.
set -u
table_dir=$1
run_case=$2
shift 2


# Writes a line "PREFIX/FILE NAME" for each pair "FILE=NAME" of $2, or says what is
# wrong with a pair and fails.
pairs() {
  local prefix=$1 pair
  for pair in $2; do
    case $pair in
      ?*=?*) printf '%s%s %s\n' "$prefix" "${pair%%=*}" "${pair#*=}" ;;
      *) echo "'$pair' is no pair FILE=NAME" >&2; return 1 ;;
    esac
  done
}

make_row() {
  local row=$1 name args stdin files after pages output status markers marker
  IFS='|' read -r name args stdin files after pages output status markers <<< "$2"
  row_label=$name
  [ -n "$name" ] && [ -n "$output" ] && [ -n "$status" ] ||
    { echo "a row needs a name, an output and a status"; return 1; }
  [ -d "$table_dir/rows/$name" ] && cp -R "$table_dir/rows/$name/." "$row/"
  [ -z "$args" ] || printf '%b\n' "$args" > "$row/args"
  {
    [ -z "$stdin" ] || echo "stdin $stdin"
    pairs files/ "$files" && pairs expected/ "$after"
  } > "$row/inputs" || return 1
  if [ -n "$pages" ]; then
    pairs "" "$pages" > "$row/expected_pages" || return 1
  fi
  local out=$table_dir/outputs/$output
  [ -f "$out.stdout" ] || { echo "no output '$output'"; return 1; }
  cp "$out.stdout" "$row/expected_stdout"
  [ -f "$out.stderr" ] && cp "$out.stderr" "$row/expected_stderr"
  echo "$status" > "$row/expected_status"
  for marker in $markers; do
    case $marker in
      posix_only | linux_only | unprivileged | closed_stdout | binary_stdout) : > "$row/$marker" ;;
      *) echo "unknown marker '$marker'"; return 1 ;;
    esac
  done
}

# With ZUBRIKA_E2E_UPDATE=1 each row is run in update mode: a changed standard output is
# written back to its outputs/OUTPUT.stdout (and a shared page to tests/e2e/pages/, as
# run_case.sh does); a changed status or written file is only reported, to be edited by
# hand. Review the diff before committing.
update_rows() {
  local work line row output status
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  local n=0
  while IFS= read -r line || [ -n "$line" ]; do
    case ${line%%|*} in "" | "#"*) continue ;; esac
    n=$((n + 1))
    row=$work/row$n
    mkdir -p "$row"
    make_row "$row" "$line" || { echo "row $n: cannot be made"; continue; }
    IFS='|' read -r _ _ _ _ _ _ output status _ <<< "$line"
    bash "$run_case" "$row" "$@" > "$row.log" 2>&1
    if ! cmp -s "$row/expected_stdout" "$table_dir/outputs/$output.stdout"; then
      cp "$row/expected_stdout" "$table_dir/outputs/$output.stdout"
      echo "row $n ($row_label): outputs/$output.stdout rewritten"
    fi
    local got
    got=$(cat "$row/expected_status" 2> /dev/null)
    [ "${got:-0}" = "$status" ] || echo "row $n ($row_label): status ${got:-0}, the table says $status"
  done < "$table_dir/table"
}

if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  update_rows "$@"
  exit 0
fi

source "$(dirname "$run_case")/run_rows.sh"
rows_may_skip=1
run_rows "$table_dir/table" "$run_case" "$@"
