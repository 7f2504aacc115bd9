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
for f in zubrika.exe README.txt examples/OM3ABC.ALL; do
  [ -f "$root/$f" ] || { echo "the zip lacks $f"; exit 1; }
done

# The README for Notepad: CR LF throughout, otherwise the README's own text.
cmp <(tr -d '\r' < "$root/README.txt") "$source/README.md" || { echo "README.txt differs"; exit 1; }
lf=$(tr -cd '\n' < "$root/README.txt" | wc -c)
crlf=$(grep -c $'\r$' "$root/README.txt")
[ "$lf" -eq "$crlf" ] || { echo "README.txt: $lf lines, $crlf with CR LF"; exit 1; }

# Runs without any DLL beside it: only the system's own are imported.
dlls=$("$objdump" -p "$root/zubrika.exe" | sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
echo "imports: $(echo $dlls)"
for dll in $dlls; do
  case $dll in
    KERNEL32.DLL | MSVCRT.DLL | USER32.DLL | ADVAPI32.DLL | API-MS-WIN-*) ;;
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
cmp "$expected/expected/TAVU_hlas.htm" "$run/TAVU_hlas.htm" || { echo "zubrika.exe: page differs"; exit 1; }
echo "zip ok"
