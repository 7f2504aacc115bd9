#!/usr/bin/env bash
# Runs the case folder's table of settings files: every row is one end-to-end run of
# run_case.sh on a folder made from this one (see the head of "table").
#
#   run_table.sh CASE_DIR RUN_CASE BINARY [RUNNER...]
set -u
case_dir=$1
run_case=$2
shift 2

if [ "${ZUBRIKA_E2E_UPDATE:-0}" = 1 ]; then
  echo "the rows are assembled from this folder's pieces: review and edit them by hand"
  exit 1
fi

make_row() {
  local row=$1 name file bytes args notices power server after page
  IFS='|' read -r name file bytes args notices power server after <<< "$2"
  row_label=$name
  mkdir -p "$row/expected"
  cp "$case_dir/inputs" "$row/"
  mkdir -p "$row/files"
  [ "$file" = - ] || printf '%b' "$bytes" > "$row/files/$file"
  { echo OM3ABC.ALL; for a in $args; do printf '%s\n' "$a"; done; } > "$row/args"
  # Under QRP the sample log's own QRO gets a notice, whose last line names the power
  # word when an argument chose the class.
  local body=$case_dir/body.$power
  case " $args " in *" QRP "*) [ -f "$body.argument" ] && body=$body.argument ;; esac
  {
    cat "$case_dir/banner"
    printf '%b' "$notices"
    cat "$body"
    [ "$server" = localhost ] && cat "$case_dir/server_not_set"
    cat "$case_dir/closing"
  } > "$row/expected_stdout"
  # The sample log's page (tests/e2e/pages): with the built-in server, or with the one set.
  page=sample.$power
  case $server in
    localhost | explained) ;;
    tavu) page=$page.$server ;;
    *) echo "unknown server '$server'"; return 1 ;;
  esac
  echo "TAVU_hlas.htm $page" > "$row/expected_pages"
  [ "$after" = same ] || [ "$file" = - ] || printf '%b' "$after" > "$row/expected/$file"
}

source "$(dirname "$run_case")/run_rows.sh"
run_rows "$case_dir/table" "$run_case" "$@"
