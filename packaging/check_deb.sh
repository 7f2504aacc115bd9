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
for f in usr/bin/zubrika usr/share/man/man1/zubrika.1.gz usr/share/doc/zubrika/copyright \
         usr/share/doc/zubrika/README.md usr/share/doc/zubrika/docs/differences.md \
         usr/share/doc/zubrika/examples/OM3ABC.ALL usr/share/doc/zubrika/examples/OM3ABC.cbr \
         usr/share/doc/zubrika/examples/OM3ABC.adi usr/share/doc/zubrika/examples/ZUBRIKA.INI; do
  [ -f "$work/root/$f" ] || { echo "the package lacks $f"; exit 1; }
done
doc=$work/root/usr/share/doc/zubrika

# The users' guide is the README as it stands, and its install command names this package.
cmp "$source/README.md" "$doc/README.md" || { echo "the package's README.md is not README.md"; exit 1; }
grep -qF "sudo apt install ./build/$(basename "$deb")" "$doc/README.md" ||
  { echo "README: no install command for $(basename "$deb")"; exit 1; }
# The list of differences is the source's, where the guide's link and its text find it.
cmp "$source/docs/differences.md" "$doc/docs/differences.md" ||
  { echo "the package's docs/differences.md is not docs/differences.md"; exit 1; }
grep -qF '](docs/differences.md)' "$doc/README.md" &&
  grep -qF '/usr/share/doc/zubrika/docs/differences.md' "$doc/README.md" ||
  { echo "README: no link to docs/differences.md where the package puts it"; exit 1; }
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
# README tells. The run counter advances with the server line kept.
mkdir "$work/server"
cp "$doc/examples/OM3ABC.ALL" "$work/server/"
sed 's/^Server:/&tavu.example.org:8080/' "$doc/examples/ZUBRIKA.INI" > "$work/server/ZUBRIKA.INI"
(cd "$work/server" && printf '\nN\n' | bash -c 'exec -a zubrika "$0" OM3ABC.ALL' \
   "$work/root/usr/bin/zubrika") > "$work/server_stdout"
grep -q '<form action="http://tavu.example.org:8080/tavu/index.php?' "$work/server/TAVU_hlas.htm" ||
  { echo "installed program: the page does not post to the settings file's server"; exit 1; }
printf 'Power:QRO\r\nRuns:1\r\nServer:tavu.example.org:8080\r\n' | cmp - "$work/server/ZUBRIKA.INI" ||
  { echo "installed program: the settings file was not advanced with its server line kept"; exit 1; }

# The README's session is what a terminal shows for the run with a server set: the output
# with the typed input echoed where the cursor stood, the Enter after the pause's prompt
# (whose blank then ends its own line) and the N after the closing question's.
readme=$doc/README.md
awk '/^### A session/ { found = 1 } found && /^```/ { if (inside) exit; inside = 1; next } inside' \
  "$readme" | sed 's/ *$//' > "$work/session"
{ sed '/^ Pre pokracovanie programu stlac Enter$/{n;s/^ / \n/}' "$work/server_stdout"; echo N; } |
  sed 's/ *$//' > "$work/terminal"
[ -s "$work/session" ] && cmp -s "$work/session" "$work/terminal" ||
  { echo "README: the session differs from a terminal's view (README, terminal):";
    diff "$work/session" "$work/terminal" | head -20; exit 1; }

lintian --display-level '>=warning' "$deb" 2>&1 | grep -v 'running with root privileges' |
  tee "$work/lintian"
if grep -q '^E:' "$work/lintian"; then echo "lintian reports errors"; exit 1; fi
echo "package ok: $(basename "$deb")"
