#!/usr/bin/env bash
# Gathers pixtrove.exe cross-built against a MinGW Qt into a folder that runs
# on Windows (or under Wine) as it is: the program with its language and help
# files, the Qt platform plugin and style, and every DLL they import that
# Windows itself does not have, found in the Qt and MinGW folders. It does
# what windeployqt does on Windows, which Debian does not ship for MinGW.
#
#   deploy-window.sh <build bin folder> <MinGW Qt prefix> <output folder>
set -euo pipefail
bin=$1
qt=$2
out=$3
triplet=x86_64-w64-mingw32
gcc_dlls=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
search=("$qt/bin" "$gcc_dlls" "/usr/$triplet/lib" "/usr/$triplet/bin")

rm -rf "$out"
mkdir -p "$out/platforms" "$out/styles"
cp "$bin/pixtrove.exe" "$bin/pixtrove-cli.exe" "$out/"
cp -r "$bin/Language" "$bin/Help" "$out/"
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"

# The DLLs a Windows program or DLL imports, by name.
imports() { $triplet-objdump -p "$1" | awk '/DLL Name:/ {print $3}'; }
# A DLL that is in none of the folders searched is the system's own.
find_dll() {
  local folder
  for folder in "${search[@]}"; do
    if [ -f "$folder/$1" ]; then echo "$folder/$1"; return; fi
  done
}

pending=("$out/pixtrove.exe" "$out/platforms/qwindows.dll" "$out/styles/qwindowsvistastyle.dll")
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for name in $(imports "$file"); do
    [ ! -f "$out/$name" ] || continue
    source=$(find_dll "$name")
    [ -n "$source" ] || continue
    cp "$source" "$out/$name"
    pending+=("$out/$name")
  done
done
echo "Deployed into $out:"
(cd "$out" && find . -type f -name '*.dll' -o -name '*.exe' | sort)
