#!/usr/bin/env bash
# Runs the zubrika binary on one case folder and compares what it printed and
# wrote, byte for byte.
#
#   run_case.sh CASE_DIR BINARY [RUNNER...]
#
# A case folder holds:
#   files/           copied into a fresh temporary directory, the working directory of the run
#   inputs           optional, lines "FILE NAME": the case's file FILE (its path in the case
#                    folder, without blanks: files/..., stdin, args, expected/..., or a file
#                    that setup reads) has the bytes of the shared input NAME, an input that
#                    several cases use, kept once: tests/e2e/inputs/NAME, or for a NAME
#                    "examples/X" the project's own examples/X (the sample log is
#                    examples/OM3ABC.ALL). FILE is then not in the case folder itself; a
#                    NAME that names no such file fails the case
#   setup            optional bash script run there first (file times, directories, links)
#   args             optional, one argument a line
#   stdin            optional, piped to standard input (else the input is empty)
#   expected_stdout  the exact standard output; "<run>/" stands for the run folder's
#                    full path and the platform's separator (natively /tmp/.../run/,
#                    under Wine Z:\tmp\...\run\), here, in expected_stderr and in
#                    xdg-open.calls, and "<run>" for the path without the separator
#   expected_stderr  optional, the exact standard error (without the file, not compared)
#   expected_status  optional, the exit status (a number; without the file, 0)
#   expected/        the files the run writes or changes, with their exact bytes; every
#                    file of files/ must still be there unchanged unless expected/ holds
#                    another version of it; any other regular file fails the case. "xdg-open.calls" records
#                    each opening of the page (one line of arguments a call; under Wine the
#                    .htm handler's stand-in records the page's full path, tests/wine).
#   expected_pages   optional, lines "FILE NAME": the run writes FILE (its path in the run
#                    folder, without blanks) with the bytes of tests/e2e/pages/NAME.htm, a
#                    page that several cases expect; expected/ then holds no FILE
#   page_opener      optional, one word for the system's page opener: "missing" (none:
#                    nothing on PATH natively; under Wine the .htm handler finds no program
#                    to start, so that the system cannot open the page), "fails" (it
#                    records its call and exits with status 1) or "killed" (it records its
#                    call and is ended by a signal); the last two are POSIX only
#   check            optional bash script run there after the run, before the comparison:
#                    it verifies what expected/ cannot hold byte for byte (generated inputs,
#                    thousands of files) and removes those files; its failure fails the case
#   binary_stdout    optional, empty: standard output sets its own line ends (CSV's CR LF)
#                    on every platform, so ZUBRIKA_E2E_CRLF leaves it as it is
#   unprivileged     optional, empty: the run may not override permission bits. When the
#                    tests run as root, the binary runs as the user nobody, so that a file
#                    made unreadable or a directory made read-only by setup stops it.
#   ulimit           optional, arguments for bash's ulimit applied to the run only
#                    (for instance "-f 2": no file beyond 2 KiB, as on a full disk)
#   closed_stdout    optional, empty: standard output is a pipe that nobody reads, so
#                    that every write to it fails; nothing is received (expected_stdout empty)
#   full_stdout      optional, empty: standard output is /dev/full, which refuses every
#                    write as a full disk does; nothing is received (expected_stdout empty).
#                    Under a RUNNER as well
#   file_stdout      optional, empty, with ulimit: standard output is a file that the
#                    size limit cuts, as on a full disk (without it, a pipe, so that the
#                    limit meets only the program's own files); expected_stdout is what
#                    the file holds
#   posix_only       optional, empty: the case rests on what only a POSIX system has
#                    (symbolic links made by setup, permission bits); Wine shows such a
#                    link as the file it leads to, and its files have no such bits
#   runner_only      optional, empty: the case rests on the system a RUNNER stands for
#                    (Windows under Wine: its named mutex); without one it is skipped.
#                    setup gets the RUNNER's words in ZUBRIKA_E2E_RUNNER
#   linux_only       optional, empty: the case rests on Linux itself (/proc); the build
#                    registers it only where the target system is Linux, and elsewhere
#                    (another system, a RUNNER) this script skips it (status 77)
# The last four shape the process itself or the system it sees, which a RUNNER (for
# instance "wine") stands between: with a RUNNER such a case is skipped (status 77).
# RUNNER (for instance "wine") is put before the binary. With ZUBRIKA_E2E_CRLF=1 a CR
# before each line feed of standard output is dropped before comparing.
#
# With ZUBRIKA_E2E_UPDATE=1 the case's expected files are rewritten from the run
# instead (expected_stdout, expected_status, expected/: every file the run added or
# changed; a FILE of expected_pages rewrites its shared page, which every case that
# names it then expects; a file of expected/ that inputs names is not rewritten: where
# the run differs from it, the update says so and fails), for a diff to review before
# committing; never with a RUNNER.
set -u
case_dir=$1
binary=$2
shift 2
runner=("$@")
source_dir=$case_dir  # the case as written; case_dir becomes it with its inputs in place
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

page_opener=records
[ -f "$case_dir/page_opener" ] && read -r page_opener < "$case_dir/page_opener"
case $page_opener in
  records | missing | fails | killed) ;;
  *) echo "page_opener: unknown '$page_opener'"; exit 1 ;;
esac

if [ -f "$case_dir/linux_only" ] && { [ ${#runner[@]} -gt 0 ] || [ "$(uname -s)" != Linux ]; }; then
  echo "skipped: 'linux_only' needs the program started directly on Linux"
  exit 77
fi
if [ -f "$case_dir/runner_only" ] && [ ${#runner[@]} -eq 0 ]; then
  echo "skipped: 'runner_only' rests on the system that the runner stands for"
  exit 77
fi
if [ ${#runner[@]} -gt 0 ]; then
  for marker in unprivileged ulimit closed_stdout posix_only; do
    if [ -e "$case_dir/$marker" ]; then
      echo "skipped: '$marker' needs the program started directly, not through ${runner[0]}"
      exit 77
    fi
  done
  if [ "$page_opener" = fails ] || [ "$page_opener" = killed ]; then
    # Windows hands the page over and does not learn how its handler ends.
    echo "skipped: a page opener that $page_opener is POSIX only"
    exit 77
  fi
fi

update=${ZUBRIKA_E2E_UPDATE:-0}
if [ "$update" = 1 ] && [ ${#runner[@]} -gt 0 ]; then
  echo "ZUBRIKA_E2E_UPDATE=1 takes the program's own output, not the output through ${runner[0]}"
  exit 1
fi

# The shared page that stands for the run folder's file $1 ("./FILE"), when
# expected_pages names one.
pages_dir=$e2e_dir/pages
shared_page() {
  local file name
  [ -f "$case_dir/expected_pages" ] || return 1
  while read -r file name; do
    [ "./$file" = "$1" ] && { printf '%s\n' "$pages_dir/$name.htm"; return 0; }
  done < "$case_dir/expected_pages"
  return 1
}

work=$(mktemp -d)
# Setup may leave read-only folders behind; give them back before removing.
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
run_dir=$work/run
stub_dir=$work/stub
mkdir -p "$run_dir" "$stub_dir"

# The shared input that inputs names for the case's file $1, when it names one.
shared_input() {
  local file name
  [ -f "$source_dir/inputs" ] || return 1
  while read -r file name; do
    [ "$file" = "$1" ] && { printf '%s\n' "$name"; return 0; }
  done < "$source_dir/inputs"
  return 1
}
# The path of the shared input $1, or a message and status 1 for a name that is none.
input_path() {
  local path
  case $1 in
    "" | /* | *..*) echo "inputs: '$1' is no name of a shared input"; return 1 ;;
    examples/*) path=$e2e_dir/../../$1 ;;
    *) path=$e2e_dir/inputs/$1 ;;
  esac
  [ -f "$path" ] || { echo "inputs: no shared input '$1' (looked for $path)"; return 1; }
  printf '%s\n' "$path"
}
if [ -f "$source_dir/inputs" ]; then
  case_dir=$work/case
  cp -R "$source_dir/." "$case_dir"
  rm "$case_dir/inputs"
  while read -r file name extra || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    if [ -z "$name" ] || [ -n "$extra" ] || [[ $file = /* || $file = *..* ]]; then
      echo "inputs: '$file $name $extra' is no line \"FILE NAME\""
      exit 1
    fi
    if [ -e "$case_dir/$file" ]; then
      echo "inputs: $file is in the case folder and in inputs"
      exit 1
    fi
    path=$(input_path "$name") || { echo "$path"; exit 1; }
    mkdir -p "$(dirname "$case_dir/$file")"
    cp "$path" "$case_dir/$file"
  done < "$source_dir/inputs"
fi
[ -d "$case_dir/files" ] && cp -R "$case_dir/files/." "$run_dir/"

# The page opener records its call instead of starting a browser.
case $page_opener in
  records) ending= ;;
  fails) ending='exit 1\n' ;;
  killed) ending='kill -KILL $$\n' ;;
  missing) ending=none ;;
esac
if [ "$ending" != none ]; then
  for opener in xdg-open open; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> xdg-open.calls\n'"$ending" > "$stub_dir/$opener"
    chmod +x "$stub_dir/$opener"
  done
fi

if [ -f "$case_dir/setup" ]; then
  (cd "$run_dir" && CASE_DIR=$case_dir ZUBRIKA_E2E_RUNNER="${runner[*]}" bash "$case_dir/setup") ||
    { echo "setup failed"; exit 1; }
fi

args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
fi
stdin_file=/dev/null
[ -f "$case_dir/stdin" ] && stdin_file=$case_dir/stdin

limits=()
if [ -f "$case_dir/ulimit" ]; then read -r -a limits < "$case_dir/ulimit"; fi
as_user=()
if [ -f "$case_dir/unprivileged" ] && [ "$(id -u)" -eq 0 ]; then
  # The user nobody needs its own copy of the binary (the build folder may lie in a
  # private home) and a way into the temporary folders.
  cp "$binary" "$work/zubrika"
  binary=$work/zubrika
  chmod 755 "$work" "$stub_dir" "$binary"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

if [ ${#runner[@]} -eq 0 ]; then
  # A scrubbed environment, and argv[0] fixed to "zubrika": the program examines
  # its own name like any argument, so the build folder's path must not leak in.
  keep=()
  for var in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!var:-}" ] && keep+=("$var=${!var}")
  done
  launch='exec -a zubrika "$0" "$@"'
  if [ ${#limits[@]} -gt 0 ]; then
    launch="ulimit $(printf '%q ' "${limits[@]}") || exit 99; $launch"
    # A coverage build writes its counter files as the run ends: under a size or memory
    # limit it tears them, and every later run's merge with them fails. This run's
    # counters go to the work folder instead and are left out of the figure.
    keep+=("GCOV_PREFIX=$work/counters")
  fi
  # Without a page opener the program's PATH holds only the stand-ins' folder (the
  # system may have an xdg-open of its own); the tools started before it go by their
  # full names.
  program_path=$stub_dir:/usr/bin:/bin
  [ "$page_opener" = missing ] && program_path=$stub_dir
  [ ${#as_user[@]} -gt 0 ] && as_user[0]=$(command -v "${as_user[0]}")
  bash_program=$(command -v bash)
  run_binary() {
    (cd "$run_dir" && env -i PATH="$program_path" HOME="$work" "${keep[@]}" \
       "${as_user[@]}" "$bash_program" -c "$launch" "$binary" "${args[@]}") \
      < "$stdin_file" 2> "$work/stderr"
  }
  if [ -f "$case_dir/closed_stdout" ]; then
    # A pipe whose reading end is already closed: every write to it fails.
    mkfifo "$work/pipe"
    exec 3<>"$work/pipe" 4>"$work/pipe" 3<&-
    run_binary >&4
    status=$?
    exec 4>&-
    : > "$work/stdout"
  elif [ -f "$case_dir/full_stdout" ]; then
    run_binary > /dev/full
    status=$?
    : > "$work/stdout"
  elif [ ${#limits[@]} -gt 0 ] && [ ! -f "$case_dir/file_stdout" ]; then
    # Through a pipe, so that a file-size limit meets only the program's own files.
    run_binary | cat > "$work/stdout"
    status=${PIPESTATUS[0]}
  else
    run_binary > "$work/stdout"
    status=$?
  fi
else
  # Without a page opener the .htm handler of the prefix finds no program to start
  # (tests/wine/wine_prefix.sh).
  unset_opener=()
  [ "$page_opener" = missing ] && unset_opener=(-u ZUBRIKA_PAGE_OPENER)
  stdout_file=$work/stdout
  [ -f "$case_dir/full_stdout" ] && stdout_file=/dev/full
  (cd "$run_dir" && env "${unset_opener[@]}" PATH="$stub_dir:$PATH" "${runner[@]}" "$binary" \
     "${args[@]}") < "$stdin_file" > "$stdout_file" 2> "$work/stderr"
  status=$?
  [ -f "$case_dir/full_stdout" ] && : > "$work/stdout"
  # Windows starts the page's handler and goes on without waiting for it: the record
  # that the case expects may come a moment after the program has ended.
  if [ -f "$case_dir/expected/xdg-open.calls" ]; then
    for _ in $(seq 100); do
      [ -f "$run_dir/xdg-open.calls" ] && break
      sleep 0.1
    done
  fi
fi

# The run folder's full path, as the program names it, and the platform's separator.
if [ ${#runner[@]} -eq 0 ]; then
  run_folder=$(cd "$run_dir" && pwd -P)/
else
  run_folder=$(cd "$run_dir" && pwd -P)
  run_folder="Z:${run_folder//\//\\}\\"  # Wine's drive Z: is the root folder
fi
for f in "$work/stdout" "$work/stderr" "$run_dir/xdg-open.calls"; do
  if [ -f "$f" ]; then
    RUN_FOLDER=$run_folder perl -0777 -pi -e 'BEGIN { $with = $ENV{RUN_FOLDER};
      $without = substr($with, 0, -1) } s/\Q$with\E/<run>\//g; s/\Q$without\E/<run>/g' "$f"
  fi
done
# A coverage build's runtime reports on its own counter files (a run killed or cut short by
# a size limit leaves them torn for the next; a run as another user may not write them):
# its lines are no part of the program's output.
[ -f "$work/stderr" ] && sed -i -e '/^libgcov profiling error:/d' \
  -e '/^profiling:.*\.gcda:/d' "$work/stderr"
if [ ! -f "$case_dir/expected_stderr" ] && [ "$update" != 1 ]; then
  cat "$work/stderr" >&2  # not compared: shown as it came
fi

if [ -f "$case_dir/check" ]; then
  (cd "$run_dir" && CASE_DIR=$case_dir bash "$case_dir/check") || { echo "check failed"; exit 1; }
fi

expected_status=0
[ -f "$case_dir/expected_status" ] && read -r expected_status < "$case_dir/expected_status"

if [ "$update" = 1 ]; then
  cp "$work/stdout" "$source_dir/expected_stdout"
  if [ -s "$work/stderr" ]; then
    cp "$work/stderr" "$source_dir/expected_stderr"
  else
    rm -f "$source_dir/expected_stderr"
  fi
  if [ "$status" -ne 0 ]; then
    echo "$status" > "$source_dir/expected_status"
  else
    rm -f "$source_dir/expected_status"
  fi
  rm -rf "$source_dir/expected"
  stale=$( (cd "$run_dir" && find . -type f | sort) | while IFS= read -r f; do
    if page=$(shared_page "$f"); then
      cmp -s "$page" "$run_dir/$f" || { cp "$run_dir/$f" "$page" && echo "updated $page" >&2; }
    elif name=$(shared_input "expected/${f#./}"); then
      cmp -s "$case_dir/expected/$f" "$run_dir/$f" || echo "expected/${f#./} (shared input $name)"
    elif [ ! -f "$case_dir/files/$f" ] || ! cmp -s "$case_dir/files/$f" "$run_dir/$f"; then
      mkdir -p "$(dirname "$source_dir/expected/$f")"
      cp "$run_dir/$f" "$source_dir/expected/$f"
    fi
  done)
  echo "updated $source_dir (exit status $status)"
  if [ -n "$stale" ]; then
    printf 'the run differs from what inputs names, left as it is:\n%s\n' "$stale"
    exit 1
  fi
  exit 0
fi

failed=0
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
if [ "${ZUBRIKA_E2E_CRLF:-0}" = 1 ]; then
  sed -i 's/\r$//' "$work/stderr"
  [ -f "$case_dir/binary_stdout" ] || sed -i 's/\r$//' "$work/stdout"
fi
if ! cmp -s "$case_dir/expected_stdout" "$work/stdout"; then
  echo "standard output differs (expected, actual):"
  diff <(cat -A "$case_dir/expected_stdout") <(cat -A "$work/stdout") | head -40
  failed=1
fi
if [ -f "$case_dir/expected_stderr" ] && ! cmp -s "$case_dir/expected_stderr" "$work/stderr"; then
  echo "standard error differs (expected, actual):"
  diff <(cat -A "$case_dir/expected_stderr") <(cat -A "$work/stderr") | head -40
  failed=1
fi

# What the folder must hold: every file of files/ as it was (the program never
# changes its inputs), unless expected/ holds another version, and every file of
# expected/.
expected_dir=$case_dir/expected
(cd "$run_dir" && find . -type f | sort) > "$work/actual_files"
{
  for dir in "$case_dir/files" "$expected_dir"; do
    [ -d "$dir" ] && (cd "$dir" && find . -type f)
  done
  [ -f "$case_dir/expected_pages" ] && while read -r file _; do echo "./$file"; done \
    < "$case_dir/expected_pages"
} | sort -u > "$work/expected_files"
if ! cmp -s "$work/expected_files" "$work/actual_files"; then
  echo "files differ (expected, actual):"
  diff "$work/expected_files" "$work/actual_files"
  failed=1
fi
while IFS= read -r f; do
  want=$expected_dir/$f
  if page=$(shared_page "$f"); then
    if [ -f "$want" ]; then
      echo "file $f: both in expected/ and in expected_pages"
      failed=1
    fi
    want=$page
  fi
  [ -f "$want" ] || want=$case_dir/files/$f
  if [ -f "$run_dir/$f" ] && ! cmp -s "$want" "$run_dir/$f"; then
    echo "file $f differs:"
    cmp "$want" "$run_dir/$f" | head -3
    failed=1
  fi
done < "$work/expected_files"

exit $failed
