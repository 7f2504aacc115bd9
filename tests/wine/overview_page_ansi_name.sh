#!/usr/bin/env bash
# The overview page of the Windows build under Wine, on a log whose name holds letters
# of Windows-1250 (the ANSI code page of Slovak Windows): the page shows them as those
# letters, converted from the code page, not as the code page's bytes.
#
#   overview_page_ansi_name.sh SAMPLE_LOG RUNNER PROGRAM
#
# Wine takes its ANSI code page from the locale: a Slovak one is compiled into a
# folder of the test's own (glibc's localedef, LOCPATH), nothing on the system changes.
# Without localedef or Slovak's locale source the test is skipped (77), failed under CI.
set -u
sample=$1
runner=$2
program=$3

strict=0
case "${CI:-}" in "" | false | 0) ;; *) strict=1 ;; esac
missing() {
  echo "$1"
  [ "$strict" = 1 ] && { echo "(CI: failing instead of skipping)"; exit 1; }
  exit 77
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v localedef > /dev/null || missing "localedef not found (Debian: libc-bin)"
mkdir "$work/locale"
localedef -i sk_SK -f UTF-8 "$work/locale/sk_SK.UTF-8" > /dev/null 2>&1 ||
  missing "the Slovak locale cannot be compiled (Debian: locales has its source)"

mkdir "$work/logs"
# "čá" and "ľšťž" as the Linux file system names them (UTF-8); Wine gives the program
# their Windows-1250 bytes.
cp "$sample" "$work/logs/Etapa_čá.ALL"
cp "$sample" "$work/logs/ľšťž.ALL"
cd "$work/logs" || exit 1
LOCPATH=$work/locale LC_ALL=sk_SK.UTF-8 "$runner" "$program" --overview --html > page.htm 2> errors
status=$?
fail=0
[ "$status" = 0 ] || { echo "exit status $status, expected 0"; cat errors; fail=1; }
[ -s errors ] && { echo "standard error is not empty:"; cat errors; fail=1; }
for cell in '<td class="t">Etapa_&#269;&#225;.ALL</td>' '<td class="t">&#318;&#353;&#357;&#382;.ALL</td>'; do
  grep -qF "$cell" page.htm || { echo "the page lacks $cell"; fail=1; }
done
LC_ALL=C grep -q '[^ -~]' page.htm && { echo "the page holds a byte beyond ASCII"; fail=1; }
[ "$fail" = 0 ] && echo "the page names both logs with their letters"
exit $fail
