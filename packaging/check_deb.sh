#!/usr/bin/env bash
# Builds the .deb from a configured build folder, unpacks it into a scratch
# root, checks the documents and the settings template it ships, runs the
# installed program on the packaged sample log and lints it.
#
#   check_deb.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian groff; do
  if ! command -v "$tool" >/dev/null; then
    if [ -n "${CI:-}" ]; then echo "missing $tool"; exit 1; fi
    echo "skipped: $tool is not installed"; exit 77
  fi
done

# The manual page renders without a single warning.
warnings=$(groff -ww -z -man -Tutf8 "$source/man/zubrika.1" 2>&1)
[ -z "$warnings" ] || { echo "groff warns about the manual page:"; echo "$warnings"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
  { echo "cpack failed"; exit 1; }
deb=$(ls "$work"/out/zubrika_*.deb) || { echo "no package"; exit 1; }

dpkg-deb -f "$deb" Package Section Version Depends Recommends
# Answer "A" opens the page with xdg-open: the package recommends what provides it.
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = xdg-utils ] || { echo "Recommends: '$recommends', expected xdg-utils"; exit 1; }
mkdir "$work/root" "$work/run"
dpkg-deb -x "$deb" "$work/root"
# Exactly the files the guides list, nothing missing and nothing else.
expected_files='usr/bin/zubrika
usr/share/doc/zubrika/README.md
usr/share/doc/zubrika/changelog.gz
usr/share/doc/zubrika/copyright
usr/share/doc/zubrika/docs/differences.md
usr/share/doc/zubrika/docs/guide.md
usr/share/doc/zubrika/docs/navod.md
usr/share/doc/zubrika/examples/OM3ABC.ALL
usr/share/doc/zubrika/examples/OM3ABC.adi
usr/share/doc/zubrika/examples/OM3ABC.cbr
usr/share/doc/zubrika/examples/ZUBRIKA.INI
usr/share/man/man1/zubrika.1.gz'
shipped=$(cd "$work/root" && find . -type f | sed 's|^[.]/||' | LC_ALL=C sort)
[ "$shipped" = "$expected_files" ] ||
  { echo "the package's files are not the guides' list (expected, shipped):";
    diff <(echo "$expected_files") <(echo "$shipped"); exit 1; }
doc=$work/root/usr/share/doc/zubrika

# README.md and the two guides as they stand in the sources.
for f in README.md docs/navod.md docs/guide.md docs/differences.md; do
  cmp "$source/$f" "$doc/$f" || { echo "the package's $f is not $f"; exit 1; }
done
# Their install commands name this package.
grep -qF "sudo apt install ./build/$(basename "$deb")" "$doc/README.md" ||
  { echo "README: no install command for $(basename "$deb")"; exit 1; }
for guide in docs/navod.md docs/guide.md; do
  grep -qF "sudo apt install ./$(basename "$deb")" "$doc/$guide" ||
    { echo "$guide: no install command for $(basename "$deb")"; exit 1; }
done
# README.md's links find their files in the package; CONTRIBUTING.md is the sources' own.
for link in $(grep -o '](\([^)#:]*\))' "$doc/README.md" | sed 's/^](//; s/)$//' | sort -u); do
  [ "$link" = CONTRIBUTING.md ] && continue
  [ -f "$doc/$link" ] || { echo "README.md links to $link, which the package lacks"; exit 1; }
done
# Every place under /usr/share/doc/zubrika that the guides name is in the package.
for guide in docs/navod.md docs/guide.md; do
  for named in $(grep -o '/usr/share/doc/zubrika/[^` ),]*' "$doc/$guide" | sed 's/[.]$//' | sort -u); do
    [ -e "$work/root$named" ] || { echo "$guide names $named, which the package lacks"; exit 1; }
  done
  grep -qF '/usr/share/doc/zubrika/docs/differences.md' "$doc/$guide" ||
    { echo "$guide: does not name docs/differences.md where the package puts it"; exit 1; }
done
# The settings template: three lines, each ending CR LF.
printf 'Power:QRO\r\nRuns:0\r\nServer:\r\n' | cmp - "$doc/examples/ZUBRIKA.INI" ||
  { echo "examples/ZUBRIKA.INI is not the settings template"; exit 1; }
# Debian's copyright file carries the same MIT text as LICENSE.
cmp <(sed -n '/^License: MIT$/,$p' "$doc/copyright" | tail -n +2 | sed 's/^ //; s/^[.]$//') \
    <(tail -n +5 "$source/LICENSE") || { echo "copyright: not the text of LICENSE"; exit 1; }

cp "$doc/examples/OM3ABC.ALL" "$work/run/"
expected=$source/tests/e2e/cases/dialogue_answers
(cd "$work/run" && printf '\nN\n' | bash -c 'exec -a zubrika "$0" OM3ABC.ALL' \
   "$work/root/usr/bin/zubrika") > "$work/stdout"
cmp "$expected/expected_stdout" "$work/stdout" || { echo "installed program: stdout differs"; exit 1; }
cmp "$source/tests/e2e/pages/sample.QRO.htm" "$work/run/TAVU_hlas.htm" ||
  { echo "installed program: page differs"; exit 1; }
# The sample's contacts as a Cabrillo and an ADIF export give the sample's page.
for export in OM3ABC.cbr OM3ABC.adi; do
  mkdir "$work/$export"
  cp "$doc/examples/$export" "$work/$export/"
  (cd "$work/$export" && printf '\nN\n' | "$work/root/usr/bin/zubrika" "$export" > /dev/null)
  cmp "$source/tests/e2e/pages/sample.QRO.htm" "$work/$export/TAVU_hlas.htm" ||
    { echo "installed program: the page of $export differs"; exit 1; }
done

# The packaged program, built with the default host, posts where the settings file says:
# the template copied next to the log with the server written after "Server:", as the
# guides tell. The run counter advances with the server line kept.
mkdir "$work/server"
cp "$doc/examples/OM3ABC.ALL" "$work/server/"
sed 's/^Server:/&tavu.example.org:8080/' "$doc/examples/ZUBRIKA.INI" > "$work/server/ZUBRIKA.INI"
(cd "$work/server" && printf '\nN\n' | bash -c 'exec -a zubrika "$0" OM3ABC.ALL' \
   "$work/root/usr/bin/zubrika") > "$work/server_stdout"
grep -q '<form action="http://tavu.example.org:8080/tavu/index.php?' "$work/server/TAVU_hlas.htm" ||
  { echo "installed program: the page does not post to the settings file's server"; exit 1; }
printf 'Power:QRO\r\nRuns:1\r\nServer:tavu.example.org:8080\r\n' | cmp - "$work/server/ZUBRIKA.INI" ||
  { echo "installed program: the settings file was not advanced with its server line kept"; exit 1; }

# The guides' first step: the server written with https:// as its address has it.
mkdir "$work/https"
cp "$doc/examples/OM3ABC.ALL" "$work/https/"
sed 's|^Server:|&https://tavu.example.org|' "$doc/examples/ZUBRIKA.INI" > "$work/https/ZUBRIKA.INI"
grep -qF 'Server:https://tavu.example.org' "$doc/docs/navod.md" "$doc/docs/guide.md" ||
  { echo "the guides do not show Server:https://tavu.example.org"; exit 1; }
(cd "$work/https" && printf '\nN\n' | "$work/root/usr/bin/zubrika" > /dev/null)
grep -q '<form action="https://tavu.example.org/tavu/index.php?' "$work/https/TAVU_hlas.htm" ||
  { echo "installed program: the page does not post over https as the guides say"; exit 1; }

# The log's notices that the guides list, each on a log that shows it, in the guides'
# words with the log's figures in place of their <...>.
notice_case() {  # FOLDER LOG NOTICE...
  local folder=$work/notices/$1 log=$2; shift 2
  (cd "$folder" && printf '\nN\n' | "$work/root/usr/bin/zubrika" "$log") | sed 's/^ *//' > "$folder.out"
  for notice in "$@"; do
    grep -qxF -- "$notice" "$folder.out" ||
      { echo "$log: no line '$notice' (output follows)"; cat "$folder.out"; exit 1; }
    pattern=$(printf '%s' "$notice" |
      sed -E 's/<EOR>/<>/; s/E[.][a-zA-Z]+$/<>/; s/\(riadky [^)]*\)/(riadky <>)/
              s/[0-9]{4}-[0-9]{2}-[0-9]{2}/<>/g; s/\(CQ-WW-CW\)/(<>)/')
    for guide in docs/navod.md docs/guide.md; do
      sed 's/<[^>`]*>/<>/g' "$doc/$guide" | sed 's/<>[-<>]*<>/<>/g' | grep -qF -- "\`$pattern\`" ||
        { echo "$guide does not list '$pattern'"; exit 1; }
    done
  done
}
mkdir -p "$work/notices/cabrillo" "$work/notices/adif" "$work/notices/sd"
printf 'START-OF-LOG: 3.0\r\nCALLSIGN: OM3ABC\r\nCONTEST: CQ-WW-CW\r\nQSO: 3550 CW 2008-05-11 1800 OM3ABC 599 001 OK1KZ 599 014\r\nQSO: 3550 CW 2008-06-08 1801 OM3ABC 599 002 OM5MF 599 021\r\n' \
  > "$work/notices/cabrillo/E.cbr"
notice_case cabrillo E.cbr 'Pozor: spojenia v logu su z viacerych dni (2008-05-11 az 2008-06-08) !' \
  'Pozor: log je z ineho preteku (CQ-WW-CW).' 'Pozor: export je neuplny, chyba v nom END-OF-LOG:.' \
  'Podrobne vyhodnotenie: zubrika --details E.cbr'
printf '<EOH>\n<STATION_CALLSIGN:6>OM3ABC<CALL:5>OK1KZ<MODE:2>CW<QSO_DATE:8>20080511<EOR>\n<CALL:5>OM5MF\n' \
  > "$work/notices/adif/E.adi"
notice_case adif E.adi 'Pozor: export je neuplny, za poslednym <EOR> su este polia.'
sed '4a 15OK1AB         0508111802 599 009 599 001\r\n15OK1AC         0508111802 599 009 599 001\r' \
  "$doc/examples/OM3ABC.ALL" > "$work/notices/sd/E.ALL"
notice_case sd E.ALL 'Pozor: bloky CW a SSB sa prekryvaju (riadky 5-12).' \
  'Pozor: druh nesedi s kodom 05/15 (riadky 5, 6)'

# Each guide's session is what a terminal shows for the run with a server set: the output
# with the typed input echoed where the cursor stood, the Enter after the pause's prompt
# (whose blank then ends its own line) and the N after the closing question's. The session
# is the first fenced block after its heading.
{ sed '/^ Pre pokracovanie programu stlac Enter$/{n;s/^ / \n/}' "$work/server_stdout"; echo N; } |
  sed 's/ *$//' > "$work/terminal"
for guide_session in 'docs/navod.md:### Ako vyzerá beh' 'docs/guide.md:### A session'; do
  guide=${guide_session%%:*}
  heading=${guide_session#*:}
  awk -v heading="$heading" '$0 == heading { found = 1 }
    found && /^```/ { if (inside) exit; inside = 1; next } inside' "$doc/$guide" |
    sed 's/ *$//' > "$work/session"
  [ -s "$work/session" ] && cmp -s "$work/session" "$work/terminal" ||
    { echo "$guide: the session differs from a terminal's view (guide, terminal):";
      diff "$work/session" "$work/terminal" | head -20; exit 1; }
done

lintian --display-level '>=warning' "$deb" 2>&1 | grep -v 'running with root privileges' |
  tee "$work/lintian"
if grep -q '^E:' "$work/lintian"; then echo "lintian reports errors"; exit 1; fi
echo "package ok: $(basename "$deb")"
