#!/usr/bin/env bash
# Failures planted by a preloaded library (planted_failures.cpp), each in a fresh folder.
# The folder takes no new file: a full disk or quota leaves the old page and settings
# file whole (the run says the report was not saved); only a refusal by permission
# has the page written where it stands (the settings file never is). The new files
# cannot carry the user attribute of the old ones: both stay as they were, and the run
# says that the page cannot be replaced. A settings file that cannot be opened for want
# of memory ends the run as memory running out.
#
#   planted_failures.sh BINARY SHIM SAMPLE_LOG
set -u
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") shim=$2 sample=$3
failed=0
old_page="an old page, longer than nothing"
settings=$'Power:QRO\r\nRuns:4\r\n'
not_saved=" Hlasenie sa nepodarilo ulozit do suboru TAVU_hlas.htm !"
not_replaceable=" TAVU_hlas.htm nemozno prepisat: premenujte ho alebo zmazte !"
for row in "ENOSPC 1 old" "EDQUOT 1 old" "EACCES 0 new" "SETXATTR 1 old"; do
  read -r error want_status want_page <<< "$row"
  planted=(ZUBRIKA_FAIL_CREATE="$error")
  [ "$error" = SETXATTR ] && planted=(ZUBRIKA_FAIL_SETXATTR=1)
  work=$(mktemp -d)
  cp "$sample" "$work/LOG.ALL"
  printf '%s' "$old_page" > "$work/TAVU_hlas.htm"
  printf '%s' "$settings" > "$work/ZUBRIKA.INI"
  if [ "$error" = SETXATTR ]; then
    setfattr -n user.origin -v mine "$work/TAVU_hlas.htm" "$work/ZUBRIKA.INI" || exit 1
  fi
  (cd "$work" && printf '\nN\n' | env "${planted[@]}" LD_PRELOAD="$shim" "$binary" LOG.ALL) \
    > "$work.out"
  status=$?
  page=$(cat "$work/TAVU_hlas.htm")
  if [ "$status" != "$want_status" ]; then echo "$error: status $status"; failed=1; fi
  if [ "$want_page" = old ]; then
    [ "$page" = "$old_page" ] || { echo "$error: the old page was not kept"; failed=1; }
    grep -qxF -- "$not_saved" "$work.out" || { echo "$error: no line saying so"; failed=1; }
    replaceable_said=$(grep -cxF -- "$not_replaceable" "$work.out")
    want_said=0
    [ "$error" = SETXATTR ] && want_said=1
    [ "$replaceable_said" = "$want_said" ] ||
      { echo "$error: the page said $replaceable_said times it cannot be replaced"; failed=1; }
  else
    case $page in "<!DOCTYPE"*"</html>") ;; *) echo "$error: page not written in place"; failed=1 ;; esac
  fi
  [ "$(cat "$work/ZUBRIKA.INI")" = "$(printf '%s' "$settings")" ] ||
    { echo "$error: the settings file changed"; failed=1; }
  left=$(ls -A "$work" | grep -vxE 'LOG.ALL|TAVU_hlas.htm|ZUBRIKA.INI')
  [ -z "$left" ] || { echo "$error: left behind: $left"; failed=1; }
  rm -rf "$work" "$work.out"
done

# A settings file that exists but cannot be opened for want of memory is not taken for
# a missing one: the run ends as memory running out, and nothing is written.
work=$(mktemp -d)
cp "$sample" "$work/LOG.ALL"
printf '%s' "$settings" > "$work/ZUBRIKA.INI"
(cd "$work" && printf '\nN\n' | env ZUBRIKA_FAIL_OPEN_NOMEM=ZUBRIKA.INI LD_PRELOAD="$shim" \
   "$binary" LOG.ALL) > "$work.out"
status=$?
ending=$' Na vyhodnotenie nie je dost pamate !\n Pre ukoncenie programu stlac Enter\n '
shown=$(cat "$work.out"; echo x)
shown=${shown%x}
if [ "$status" != 1 ]; then echo "ENOMEM on the settings file: status $status"; failed=1; fi
[ "${shown%"$ending"}" != "$shown" ] ||
  { echo "ENOMEM on the settings file: no out-of-memory ending"; failed=1; }
[ "$(cat "$work/ZUBRIKA.INI")" = "$(printf '%s' "$settings")" ] ||
  { echo "ENOMEM on the settings file: the settings file changed"; failed=1; }
left=$(ls -A "$work" | grep -vxE 'LOG.ALL|ZUBRIKA.INI')
[ -z "$left" ] || { echo "ENOMEM on the settings file: written: $left"; failed=1; }
rm -rf "$work" "$work.out"
exit $failed
