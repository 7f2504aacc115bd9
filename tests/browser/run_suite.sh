#!/usr/bin/env bash
# Runs the browser suite: the report page in headless Chromium, posting to a receiver on
# loopback that the settings file names, and the overview page of --overview --html
# (also printed to PDF: WORK_DIR receives the PDFs).
#
#   run_suite.sh SOURCE_DIR WORK_DIR PROGRAM
#
# PROGRAM is the build's zubrika, as it is packaged. WORK_DIR (in the build tree)
# receives the screenshots of the filled form. Chromium is ZUBRIKA_CHROMIUM, else
# "chromium" on PATH.
# The npm packages are installed from the lock file when missing.
#
# A machine without Node.js 18, Chromium or the npm packages skips the suite (exit 77)
# with a message saying what is missing; under CI (CI set, other than "false" or "0")
# the same lack fails it.
set -u
source_dir=$1
work_dir=$2
program=$3
suite_dir=$source_dir/tests/browser

strict=0
case "${CI:-}" in "" | false | 0) ;; *) strict=1 ;; esac

missing() {
  if [ "$strict" = 1 ]; then
    echo "browser suite: $1 (CI: failing instead of skipping)"
    exit 1
  fi
  echo "browser suite skipped: $1"
  exit 77
}

command -v node > /dev/null ||
  missing "Node.js is not installed (Debian: nodejs, version 18 or later)"
node_major=$(node -p 'process.versions.node.split(".")[0]' 2> /dev/null)
case "$node_major" in
  "" | *[!0-9]*) missing "Node.js does not start (node -p failed)" ;;
esac
[ "$node_major" -ge 18 ] || missing "Node.js $(node --version) is too old, 18 or later is needed"

chromium=${ZUBRIKA_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] && [ -x "$chromium" ] ||
  missing "Chromium is not installed (Debian: chromium), or set ZUBRIKA_CHROMIUM"

if [ ! -f "$suite_dir/node_modules/playwright-core/package.json" ]; then
  command -v npm > /dev/null ||
    missing "npm is not installed, and $suite_dir/node_modules is missing"
  echo "browser suite: installing its npm packages (npm ci in $suite_dir)"
  (cd "$suite_dir" && npm ci --no-audit --no-fund) ||
    missing "the npm packages could not be installed (npm ci in $suite_dir)"
fi

mkdir -p "$work_dir"
cd "$suite_dir" || exit 1
ZUBRIKA_SOURCE_DIR=$source_dir ZUBRIKA_BROWSER_WORK=$work_dir ZUBRIKA_CHROMIUM=$chromium \
  ZUBRIKA_PROGRAM=$program node --test report_page.test.mjs overview_page.test.mjs
status=$?
[ "$status" = 0 ] && echo "browser suite: screenshots of the filled form are in $work_dir"
exit $status
