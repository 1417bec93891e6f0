#!/usr/bin/env bash
# Writes Pixtrove-<version>-windows-x64.zip: pixtrove-cli.exe (statically
# linked: it needs no DLL beside it), the Language and Help folders it looks
# up beside itself, the licence and a short read-me, all in one folder.
#   package.sh <windows build folder> <output folder>
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
source_dir=$(realpath "$(dirname "$0")/../..")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="Pixtrove-$version-windows-x64"
stage="$out/package/$name"
rm -rf "$out/package"
mkdir -p "$stage"

x86_64-w64-mingw32-strip -o "$stage/pixtrove-cli.exe" "$build/bin/pixtrove-cli.exe"
cp -r "$build/bin/Language" "$build/bin/Help" "$stage/"
# Notepad on older Windows shows only CR LF line ends as line ends.
sed 's/\r\{0,1\}$/\r/' "$source_dir/LICENSE" >"$stage/LICENSE"
sed 's/\r\{0,1\}$/\r/' >"$stage/README.txt" <<TEXT
Pixtrove $version for Windows (64-bit)

Pixtrove shows, and saves as ordinary picture files, every graphic of the
game Knights and Merchants. This package holds its command line,
pixtrove-cli.exe, which needs nothing else: unpack the folder anywhere and
run it from a Command Prompt or PowerShell.

  pixtrove-cli check "C:\\Games\\KaM"
  pixtrove-cli scan "C:\\Games\\KaM" --tree
  pixtrove-cli export "C:\\Games\\KaM" "C:\\KaM Graphics" --format png
  pixtrove-cli export "C:\\Games\\KaM" "C:\\KaM Graphics" --zip "KaM Graphics.zip"
  pixtrove-cli --help

The game folder is the one that holds the game's Data folder; letter case
does not matter. Pixtrove only reads the game's files, it never changes them.
The Language and Help folders must stay beside pixtrove-cli.exe
(--language Deutsch, Nederlands or Polski chooses the language).

Licence: see LICENSE.
TEXT

rm -f "$out/$name.zip"
(cd "$out/package" && zip -q -r -X "$out/$name.zip" "$name")
echo "$out/$name.zip"
