#!/usr/bin/env bash
# The folder takes no new file: a full disk or quota leaves the old page and settings
# file whole (the run says the report was not saved); only a refusal by permission
# has the page written where it stands (the settings file never is).
#
#   create_fails.sh BINARY SHIM SAMPLE_LOG
set -u
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") shim=$2 sample=$3
failed=0
old_page="an old page, longer than nothing"
settings=$'Power:QRO\r\nRuns:4\r\n'
not_saved=" Hlasenie sa nepodarilo ulozit do suboru TAVU_hlas.htm !"
for row in "ENOSPC 1 old" "EDQUOT 1 old" "EACCES 0 new"; do
  read -r error want_status want_page <<< "$row"
  work=$(mktemp -d)
  cp "$sample" "$work/LOG.ALL"
  printf '%s' "$old_page" > "$work/TAVU_hlas.htm"
  printf '%s' "$settings" > "$work/ZUBRIKA.INI"
  (cd "$work" && printf '\nN\n' | ZUBRIKA_FAIL_CREATE=$error LD_PRELOAD=$shim "$binary" LOG.ALL) \
    > "$work.out"
  status=$?
  page=$(cat "$work/TAVU_hlas.htm")
  if [ "$status" != "$want_status" ]; then echo "$error: status $status"; failed=1; fi
  if [ "$want_page" = old ]; then
    [ "$page" = "$old_page" ] || { echo "$error: the old page was not kept"; failed=1; }
    grep -qxF -- "$not_saved" "$work.out" || { echo "$error: no line saying so"; failed=1; }
  else
    case $page in "<!DOCTYPE"*"</html>") ;; *) echo "$error: page not written in place"; failed=1 ;; esac
  fi
  [ "$(cat "$work/ZUBRIKA.INI")" = "$(printf '%s' "$settings")" ] ||
    { echo "$error: the settings file changed"; failed=1; }
  left=$(ls -A "$work" | grep -vxE 'LOG.ALL|TAVU_hlas.htm|ZUBRIKA.INI')
  [ -z "$left" ] || { echo "$error: left behind: $left"; failed=1; }
  rm -rf "$work" "$work.out"
done
exit $failed
