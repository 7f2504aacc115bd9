#!/usr/bin/env bash
# Builds the Windows zip from a configured cross build folder, unpacks it inside
# that folder (which Wine shows as C:\zubrika) and runs the unpacked zubrika.exe
# on the packaged sample log under Wine.
#
#   check_zip.sh BUILD_DIR SOURCE_DIR OBJDUMP WINE
set -u
build=$(cd "$1" && pwd -P)
source=$2
objdump=$3
wine=$4

out=$build/package-check
rm -rf "$out"
mkdir -p "$out/unpacked"
(cd "$out" && cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$out" > /dev/null) ||
  { echo "cpack failed"; exit 1; }
zip=$(ls "$out"/zubrika-*.zip) || { echo "no zip"; exit 1; }
(cd "$out/unpacked" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip"; exit 1; }
top=$(ls "$out/unpacked")
root=$out/unpacked/$top
echo "$(basename "$zip"):"
(cd "$root" && find . -type f | sort)
# Exactly the files the guides list, nothing missing and nothing else.
expected_files='LICENSE.txt
README.txt
ZUBRIKA.INI
docs/differences.txt
examples/OM3ABC.ALL
examples/OM3ABC.adi
examples/OM3ABC.cbr
zubrika.exe'
shipped=$(cd "$root" && find . -type f | sed 's|^[.]/||' | LC_ALL=C sort)
[ "$shipped" = "$expected_files" ] ||
  { echo "the zip's files are not the guides' list (expected, shipped):";
    diff <(echo "$expected_files") <(echo "$shipped"); exit 1; }

# Text files for Notepad: every line ends in CR LF, the last one too, and no other CR.
crlf_only() {
  local lf cr crlf
  lf=$(tr -cd '\n' < "$1" | wc -c)
  cr=$(tr -cd '\r' < "$1" | wc -c)
  crlf=$(grep -c $'\r$' "$1")
  [ "$lf" -gt 0 ] && [ "$lf" -eq "$crlf" ] && [ "$cr" -eq "$crlf" ] &&
    [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
    { echo "$(basename "$1"): $lf line feeds, $cr CR, $crlf lines ending in CR LF"; exit 1; }
}

# README.txt: the Slovak guide, a blank line, the English guide, as UTF-8 with a
# byte-order mark and CR LF; its install step names this zip.
guide=$root/README.txt
[ "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  { echo "README.txt does not begin with a UTF-8 byte-order mark"; exit 1; }
iconv -f UTF-8 -t UTF-8 "$guide" > /dev/null || { echo "README.txt is not UTF-8"; exit 1; }
crlf_only "$guide"
cmp <(tail -c +4 "$guide" | tr -d '\r') <(cat "$source/docs/navod.md"; echo; cat "$source/docs/guide.md") ||
  { echo "README.txt is not docs/navod.md and docs/guide.md"; exit 1; }
grep -qF "$(basename "$zip")" "$guide" ||
  { echo "README.txt: no install step for $(basename "$zip")"; exit 1; }
# For the users of the zip only: no build steps, no tests, no sources.
if grep -inE 'cmake|ctest|cpack|g\+\+|mingw|\.ci/|e2e|unit test|package\.(deb|zip)|browser\.report_page|CONTRIBUTING|src/|tests/' "$guide"; then
  echo "README.txt speaks of building or testing (lines above)"; exit 1
fi
# Every link of README.txt finds its file in the zip, and so does every path of the zip
# it names (written with backslashes, as Windows shows them).
for link in $(grep -o '](\([^)#:]*\))' "$guide" | sed 's/^](//; s/)$//' | sort -u); do
  [ -f "$root/$link" ] || { echo "README.txt links to $link, which the zip lacks"; exit 1; }
done
for named in $(grep -o '`[A-Za-z]*\\[^`]*`' "$guide" | tr -d '`' | tr '\\' / | sort -u); do
  [ -f "$root/$named" ] || { echo "README.txt names $named, which the zip lacks"; exit 1; }
done
for named in zubrika.exe ZUBRIKA.INI LICENSE.txt 'docs\differences.txt'; do
  grep -qF "$named" "$guide" || { echo "README.txt does not name $named"; exit 1; }
done

# The list of differences: docs/differences.md, made as the guide is, where the guide names it.
differences=$root/docs/differences.txt
[ "$(head -c 3 "$differences" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  { echo "docs/differences.txt does not begin with a UTF-8 byte-order mark"; exit 1; }
crlf_only "$differences"
cmp <(tail -c +4 "$differences" | tr -d '\r') "$source/docs/differences.md" ||
  { echo "docs/differences.txt is not docs/differences.md"; exit 1; }

# The licence: the plain MIT text of LICENSE with CR LF.
crlf_only "$root/LICENSE.txt"
cmp <(tr -d '\r' < "$root/LICENSE.txt") "$source/LICENSE" ||
  { echo "LICENSE.txt is not LICENSE"; exit 1; }
[ "$(head -n 1 "$root/LICENSE.txt")" = $'MIT License\r' ] ||
  { echo "LICENSE.txt: not the plain MIT licence"; exit 1; }

# The settings template beside zubrika.exe: three lines, each ending CR LF.
printf 'Power:QRO\r\nRuns:0\r\nServer:\r\n' | cmp - "$root/ZUBRIKA.INI" ||
  { echo "ZUBRIKA.INI is not the settings template"; exit 1; }

# Runs without any DLL beside it: only the system's own are imported.
dlls=$("$objdump" -p "$root/zubrika.exe" | sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
echo "imports: $(echo $dlls)"
for dll in $dlls; do
  case $dll in
    KERNEL32.DLL | MSVCRT.DLL | USER32.DLL | ADVAPI32.DLL | SHELL32.DLL | OLE32.DLL | API-MS-WIN-*) ;;
    *) echo "zubrika.exe needs $dll"; exit 1 ;;
  esac
done

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$root/examples/OM3ABC.ALL" "$run/"
exe="C:/zubrika/package-check/unpacked/$top/zubrika.exe"
(cd "$run" && printf '\nN\n' | "$wine" "$exe" OM3ABC.ALL) | sed 's/\r$//' > "$run/stdout"
expected=$source/tests/e2e/cases/dialogue_answers
cmp "$expected/expected_stdout" "$run/stdout" || { echo "zubrika.exe: stdout differs"; exit 1; }
cmp "$source/tests/e2e/pages/sample.QRO.htm" "$run/TAVU_hlas.htm" || { echo "zubrika.exe: page differs"; exit 1; }
# The sample's contacts as a Cabrillo and an ADIF export give the sample's page.
for export in OM3ABC.cbr OM3ABC.adi; do
  mkdir "$run/$export.run"
  cp "$root/examples/$export" "$run/$export.run/"
  (cd "$run/$export.run" && printf '\nN\n' | "$wine" "$exe" "$export" > /dev/null)
  cmp "$source/tests/e2e/pages/sample.QRO.htm" "$run/$export.run/TAVU_hlas.htm" ||
    { echo "zubrika.exe: the page of $export differs"; exit 1; }
done
echo "zip ok"
