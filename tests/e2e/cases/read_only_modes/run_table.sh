#!/usr/bin/env bash
# Runs the case folder's table of read-only runs (--details, --overview, --csv; see the
# head of "table"): every row is one end-to-end run of run_case.sh on a folder made
# from one of fixtures/: the folder fixtures/NAME, and the shared inputs that
# fixtures/NAME.inputs names (lines "FILE NAME", as run_case.sh's inputs, FILE in the
# run folder), with fixtures/NAME.make, when there is one, run in its copy (files of
# names that git or Windows would not keep), and with the output of outputs/.
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
set -u
case_dir=$1
run_case=$2
shift 2

# Under a runner (Wine) a row may have its own output (a non-ASCII name shows the
# system's code page), and rows that rest on POSIX alone are skipped.
runner=0
[ $# -gt 1 ] && runner=1

make_row() {
  local row=$1 fixture args output status markers marker
  IFS='|' read -r fixture args output status markers <<< "$2"
  row_label="$fixture: $args"
  local from=$case_dir/fixtures/$fixture file name
  [ -d "$from" ] || [ -f "$from.inputs" ] || { echo "no fixture '$fixture'"; return 1; }
  mkdir -p "$row/files"
  [ -d "$from" ] && cp -R "$from/." "$row/files/"
  if [ -f "$from.inputs" ]; then
    while read -r file name; do echo "files/$file $name"; done < "$from.inputs" > "$row/inputs"
  fi
  # Files whose names git or Windows would not keep are made for the row.
  if [ -f "$case_dir/fixtures/$fixture.make" ]; then
    (cd "$row/files" && bash "$case_dir/fixtures/$fixture.make") || { echo "make failed"; return 1; }
  fi
  if [ -f "$case_dir/fixtures/$fixture.setup" ]; then
    cp "$case_dir/fixtures/$fixture.setup" "$row/setup"
  fi
  # The dialogue would take this answer and open the page: nothing may read it.
  printf 'A\n' > "$row/stdin"
  if [ -n "$args" ]; then printf '%b\n' "$args" > "$row/args"; fi
  local out=$case_dir/outputs/$output
  [ -f "$out.stdout" ] || { echo "no output '$output'"; return 1; }
  if [ "$runner" = 1 ] && [ -f "$out.wine.stdout" ]; then
    cp "$out.wine.stdout" "$row/expected_stdout"
  else
    cp "$out.stdout" "$row/expected_stdout"
  fi
  if [ -f "$out.stderr" ]; then
    cp "$out.stderr" "$row/expected_stderr"
  else
    : > "$row/expected_stderr"
  fi
  echo "$status" > "$row/expected_status"
  for marker in $markers; do
    case $marker in
      binary_stdout | posix_only | unprivileged) : > "$row/$marker" ;;
      *) echo "unknown marker '$marker'"; return 1 ;;
    esac
  done
}

# With ZUBRIKA_E2E_UPDATE=1 (never under a runner) each row is run in update mode and a
# changed standard output is written back to outputs/OUTPUT.stdout; a changed status is
# only reported. Review the diff before committing.
if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  [ "$runner" = 0 ] || { echo "no update under a runner"; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  n=0
  while IFS= read -r line || [ -n "$line" ]; do
    case ${line%%|*} in "" | "#"*) continue ;; esac
    n=$((n + 1))
    row=$work/row$n
    mkdir -p "$row"
    make_row "$row" "$line" || { echo "row $n: cannot be made"; continue; }
    IFS='|' read -r _ _ output status _ <<< "$line"
    bash "$run_case" "$row" "$@" > "$row.log" 2>&1
    if ! cmp -s "$row/expected_stdout" "$case_dir/outputs/$output.stdout"; then
      cp "$row/expected_stdout" "$case_dir/outputs/$output.stdout"
      echo "row $n ($row_label): outputs/$output.stdout rewritten"
    fi
    got=$(cat "$row/expected_status" 2> /dev/null)
    [ "${got:-0}" = "$status" ] || echo "row $n ($row_label): status ${got:-0}, the table says $status"
  done < "$case_dir/table"
  exit 0
fi

source "$(dirname "$run_case")/run_rows.sh"
rows_may_skip=$runner
run_rows "$case_dir/table" "$run_case" "$@"
