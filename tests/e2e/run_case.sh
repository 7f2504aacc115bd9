#!/usr/bin/env bash
# Runs the zubrika binary on one case folder and compares what it printed and
# wrote, byte for byte.
#
#   run_case.sh CASE_DIR BINARY [RUNNER...]
#
# A case folder holds:
#   files/           copied into a fresh temporary directory, the working directory of the run
#   setup            optional bash script run there first (file times, directories, links)
#   args             optional, one argument a line
#   stdin            optional, piped to standard input (else the input is empty)
#   expected_stdout  the exact standard output
#   expected/        every regular file the directory must hold afterwards, with its exact
#                    bytes; any other regular file fails the case. "xdg-open.calls" records
#                    each opening of the page (one line of arguments a call).
# RUNNER (for instance "wine") is put before the binary. With ZUBRIKA_E2E_CRLF=1 a CR
# before each line feed of standard output is dropped before comparing.
set -u
case_dir=$1
binary=$2
shift 2
runner=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_dir=$work/run
stub_dir=$work/stub
mkdir -p "$run_dir" "$stub_dir"
[ -d "$case_dir/files" ] && cp -R "$case_dir/files/." "$run_dir/"

# The page opener records its call instead of starting a browser.
for opener in xdg-open open; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> xdg-open.calls\n' > "$stub_dir/$opener"
  chmod +x "$stub_dir/$opener"
done

if [ -f "$case_dir/setup" ]; then
  (cd "$run_dir" && CASE_DIR=$case_dir bash "$case_dir/setup") || { echo "setup failed"; exit 1; }
fi

args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
fi
stdin_file=/dev/null
[ -f "$case_dir/stdin" ] && stdin_file=$case_dir/stdin

if [ ${#runner[@]} -eq 0 ]; then
  # A scrubbed environment, and argv[0] fixed to "zubrika": the program examines
  # its own name like any argument, so the build folder's path must not leak in.
  keep=()
  for var in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!var:-}" ] && keep+=("$var=${!var}")
  done
  (cd "$run_dir" && env -i PATH="$stub_dir:/usr/bin:/bin" HOME="$work" "${keep[@]}" \
     bash -c 'exec -a zubrika "$0" "$@"' "$binary" "${args[@]}") \
     < "$stdin_file" > "$work/stdout"
else
  (cd "$run_dir" && PATH="$stub_dir:$PATH" "${runner[@]}" "$binary" "${args[@]}") \
     < "$stdin_file" > "$work/stdout"
fi
status=$?

failed=0
if [ "$status" -ne 0 ]; then echo "exit status $status, expected 0"; failed=1; fi
if [ "${ZUBRIKA_E2E_CRLF:-0}" = 1 ]; then
  sed -i 's/\r$//' "$work/stdout"
fi
if ! cmp -s "$case_dir/expected_stdout" "$work/stdout"; then
  echo "standard output differs (expected, actual):"
  diff <(cat -A "$case_dir/expected_stdout") <(cat -A "$work/stdout") | head -40
  failed=1
fi

expected_dir=$case_dir/expected
(cd "$run_dir" && find . -type f | sort) > "$work/actual_files"
( [ -d "$expected_dir" ] && cd "$expected_dir" && find . -type f | sort ) > "$work/expected_files"
if ! cmp -s "$work/expected_files" "$work/actual_files"; then
  echo "files differ (expected, actual):"
  diff "$work/expected_files" "$work/actual_files"
  failed=1
fi
while IFS= read -r f; do
  if [ -f "$run_dir/$f" ] && ! cmp -s "$expected_dir/$f" "$run_dir/$f"; then
    echo "file $f differs:"
    cmp "$expected_dir/$f" "$run_dir/$f" | head -3
    failed=1
  fi
done < "$work/expected_files"

exit $failed
