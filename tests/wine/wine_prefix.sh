#!/usr/bin/env bash
# The Wine prefix that the Windows tests run in ($WINEPREFIX, inside the build
# folder), and the Wine server that the tests share.
#
#   wine_prefix.sh start BUILD_DIR STUB_EXE
#   wine_prefix.sh stop
#
# start makes the prefix once (later runs only refresh the link) and starts a
# shared Wine server, so that a test does not wait for a server of its own to come
# up and go down:
# - The build folder is reachable as C:\zubrika, so the tests start the program by
#   one fixed name wherever the build folder lies (the program examines its own
#   name like any argument).
# - The only handler of .htm pages is the stand-in STUB_EXE, a file inside
#   BUILD_DIR: opening the report page records the page's path and starts no
#   browser. The handler's command names it through the environment variable
#   ZUBRIKA_PAGE_OPENER, so that a test run without that variable has no program to
#   open the page with, and the opening fails.
# stop ends the shared server.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"

if [ "${1:-}" = stop ]; then
  timeout 60 wineserver --kill 2> /dev/null || true
  timeout 60 wineserver --wait
  exit 0
fi
[ "${1:-}" = start ] && [ $# -eq 3 ] || { echo "usage: $0 start BUILD_DIR STUB_EXE | stop"; exit 2; }

build_dir=$(cd "$2" && pwd -P)
stub=$(cd "$(dirname "$3")" && pwd -P)/$(basename "$3")
case $stub in
  "$build_dir"/*) ;;
  *) echo "the page opener stand-in $stub is not inside $build_dir"; exit 1 ;;
esac
# Named after what the prefix was made with: an older prefix is made anew.
ready=$WINEPREFIX/zubrika-prefix-ready-page-handler

if [ ! -f "$ready" ]; then
  rm -rf "$WINEPREFIX"
  # No Mono, no Gecko, no desktop menu entries: a console program needs none of them.
  WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' timeout 300 wineboot --init
  # .htm pages belong to the stand-in instead of the system's browser (Wine looks
  # them up in HKEY_CLASSES_ROOT only).
  timeout 120 wine reg add 'HKCR\.htm' /ve /d zubrika.page /f
  timeout 120 wine reg add 'HKCR\zubrika.page\shell\open\command' /ve \
    /t REG_EXPAND_SZ /d '"%ZUBRIKA_PAGE_OPENER%" "%1"' /f
  timeout 120 wineserver --wait
  touch "$ready"
fi
ln -sfn "$build_dir" "$WINEPREFIX/drive_c/zubrika"

# A server left from an earlier run is gone before the shared one starts.
timeout 60 wineserver --kill 2> /dev/null || true
timeout 60 wineserver --wait
# The shared server, and the system processes that every Windows program needs,
# come up here, away from the tests' output streams: CTest waits until nothing
# holds those any more, and Wine's own processes would hold them for as long as
# they live. The server outlives its last client by a minute at most.
wineserver --persistent=60 < /dev/null > /dev/null 2>&1
timeout 120 wine cmd /c exit < /dev/null > /dev/null 2>&1
