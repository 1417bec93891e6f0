#!/usr/bin/env bash
# Proves the Windows package against the Linux build: unpacks the zip into a
# folder with Polish, German and Japanese letters in its name, has the Linux
# sample-game generator write a game folder so named too, and runs the
# packaged pixtrove-cli.exe under Wine beside the Linux pixtrove-cli:
# scan report and tree (in English and in Polish), BMP and PNG exports and
# a ZIP export. The files must be byte-identical; the report, the tree and
# the ZIP's read-me may differ only in how the folder's path is spelt (and
# the read-me in its date); the Windows archive must pass unzip -t.
#   check-package.sh <linux bin folder> <package zip> <work folder> [small|full]
set -euo pipefail
linux_bin=$(realpath "$1")
package=$(realpath "$2")
work=$(realpath -m "$3")
profile=${4:-small}
here=$(dirname "$(realpath "$0")")

rm -rf "$work"
mkdir -p "$work"
source "$here/wine-env.sh" "$work"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
windows_path() { winepath -w "$1" 2>/dev/null | tr -d '\r'; }
seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f s", b - a }'; }

programs="$work/Programy zażółć Größe 東京"
mkdir -p "$programs"
unzip -q "$package" -d "$programs"
cli_exe=$(find "$programs" -name pixtrove-cli.exe | head -1)
[ -n "$cli_exe" ] || { echo "no pixtrove-cli.exe in $package"; exit 1; }
game="$work/Spiel Größe żółw 游戏"
"$linux_bin/pixtrove-samplegame" --profile "$profile" "$game" >/dev/null
game_w=$(windows_path "$game")
echo "package: $(basename "$package"), sample game: $profile profile, $(find "$game" -type f | wc -l) files"

linux_cli() { "$linux_bin/pixtrove-cli" "$@"; }
windows_cli() { wine "$cli_exe" "$@"; }

# Report and tree: the same text once the folder's spelling is made one.
for language in English Polski; do
  linux_cli scan "$game" --tree --language "$language" >"$work/scan-linux-$language.txt"
  windows_cli scan "$game_w" --tree --language "$language" | tr -d '\r' >"$work/scan-windows-$language.txt"
  # The Windows spelling of the folder (Z:\...\, backslashes) becomes the
  # Linux one.
  python3 - "$work/scan-windows-$language.txt" "$game_w" "$game" <<'PY'
import sys
path, windows, linux = sys.argv[1:]
text = open(path, encoding="utf-8").read()
text = text.replace(windows + "\\", linux + "/").replace(windows, linux)
open(path, "w", encoding="utf-8").write(text)
PY
  if diff -q "$work/scan-linux-$language.txt" "$work/scan-windows-$language.txt" >/dev/null; then
    echo "scan --tree --language $language: identical but for the folder's spelling ($(wc -l <"$work/scan-linux-$language.txt") lines)"
  else
    diff "$work/scan-linux-$language.txt" "$work/scan-windows-$language.txt" | head -20
    fail "scan --tree --language $language differs"
  fi
done

# Exports, into a save folder with non-ASCII letters as well.
out_linux="$work/linux"
out_windows="$work/Ausgabe ąę 出力"
for format in bmp png; do
  start=$(seconds)
  linux_cli export "$game" "$out_linux/$format" --format "$format" --quiet
  linux_time=$(elapsed "$start")
  start=$(seconds)
  windows_cli export "$game_w" "$(windows_path "$out_windows")\\$format" --format "$format" --quiet
  windows_time=$(elapsed "$start")
  if diff -r "$out_linux/$format" "$out_windows/$format" >/dev/null; then
    echo "export --format $format: $(find "$out_linux/$format" -type f | wc -l) files, diff -r identical (Linux $linux_time, Wine $windows_time)"
  else
    diff -r "$out_linux/$format" "$out_windows/$format" | head -10
    fail "export --format $format differs"
  fi
done

# Polish labels become file names with Polish letters.
linux_cli export "$game" "$out_linux/polski" --language Polski --quiet
windows_cli export "$game_w" "$(windows_path "$out_windows")\\polski" --language Polski --quiet
polish=$(find "$out_windows/polski" -type f -printf '%f\n' | LC_ALL=C grep -c '[^ -~]' || true)
if diff -r "$out_linux/polski" "$out_windows/polski" >/dev/null; then
  echo "export --language Polski: identical, $polish file names with letters beyond ASCII"
else
  diff -r "$out_linux/polski" "$out_windows/polski" | head -10
  fail "export --language Polski differs"
fi

# The ZIP archive: a valid archive with the same entries and bytes; the
# read-me differs in the folder's spelling and its date only.
zip_name="KaM Graphics.zip"
linux_cli export "$game" "$out_linux/zip" --zip "$zip_name" --quiet
windows_cli export "$game_w" "$(windows_path "$out_windows")\\zip" --zip "$zip_name" --quiet
if unzip -tq "$out_windows/zip/$zip_name" >/dev/null; then
  echo "unzip -t on the Windows archive: $(unzip -tq "$out_windows/zip/$zip_name")"
else
  fail "unzip -t on the Windows archive"
fi
mkdir -p "$work/unzipped-linux" "$work/unzipped-windows"
unzip -q "$out_linux/zip/$zip_name" -d "$work/unzipped-linux"
unzip -q "$out_windows/zip/$zip_name" -d "$work/unzipped-windows"
if diff -r -x 000_ReadMe.txt "$work/unzipped-linux" "$work/unzipped-windows" >/dev/null; then
  echo "ZIP entries: $(find "$work/unzipped-linux" -type f | wc -l), identical but for the read-me"
else
  diff -r -x 000_ReadMe.txt "$work/unzipped-linux" "$work/unzipped-windows" | head -10
  fail "ZIP entries differ"
fi
readme_linux=$(grep -v -e '^Path : ' -e '^Zip-Archive created : ' "$work/unzipped-linux/000_ReadMe.txt")
readme_windows=$(grep -v -e '^Path : ' -e '^Zip-Archive created : ' "$work/unzipped-windows/000_ReadMe.txt")
if [ "$readme_linux" = "$readme_windows" ] &&
   grep -qF "Path : $game_w\\" "$work/unzipped-windows/000_ReadMe.txt"; then
  echo "ZIP read-me: identical but for 'Path : $game_w\\' and its date"
else
  diff <(echo "$readme_linux") <(echo "$readme_windows") || true
  fail "ZIP read-me differs"
fi

wineserver -k 2>/dev/null || true
if [ $failures -ne 0 ]; then
  echo "package check: $failures failure(s)"
  exit 1
fi
echo "package check: the Windows package does what the Linux build does"
