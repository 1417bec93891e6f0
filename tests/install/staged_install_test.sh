#!/usr/bin/env bash
# An installation staged under DESTDIR, with a prefix no build was configured
# for, works from where it lands: the installed command line finds its
# language files and scans a game; the files a Linux desktop reads are in
# place and pass their validators (where those tools are present).
#
#   staged_install_test.sh <build folder> <sample-game generator> <with window program: ON|OFF>
set -euo pipefail
build=$1
samplegame=$2
with_ui=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix="/opt/Pixtrove Test/odd prefix"
root="$stage$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip > "$stage/install.log" \
  || { cat "$stage/install.log"; fail "cmake --install"; }
echo "Installed files:"
(cd "$root" && find . -type f | sed 's|^\./||' | sort)

app=io.github.pixtrove.Pixtrove
expected=(bin/pixtrove-cli share/pixtrove/Language/English.lng share/pixtrove/Help/Pixtrove_English.html
          share/man/man1/pixtrove-cli.1 share/doc/pixtrove/LICENSE)
if [ "$with_ui" = ON ]; then
  expected+=(bin/pixtrove share/man/man1/pixtrove.1 share/applications/$app.desktop
             share/metainfo/$app.metainfo.xml share/icons/hicolor/scalable/apps/$app.svg)
  for size in 16 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x${size}/apps/$app.png); done
fi
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done

# Stripped: no symbol table left in the installed programs.
for program in "$root"/bin/*; do
  if readelf -S "$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
done

"$samplegame" --profile small "$stage/Sample Game" > /dev/null
"$root/bin/pixtrove-cli" scan "$stage/Sample Game" --language Deutsch > "$stage/scan.txt" || fail "the installed pixtrove-cli scan"
grep -q '^Edition: ' "$stage/scan.txt" || fail "no scan report: $(cat "$stage/scan.txt")"
"$root/bin/pixtrove-cli" export "$stage/Sample Game" "$stage/out" --quiet || fail "the installed pixtrove-cli export"

for page in "$root"/share/man/man1/*.1; do
  if command -v man > /dev/null; then
    rendered=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2> "$stage/man.err") || fail "man -l $page"
    [ ! -s "$stage/man.err" ] || fail "man -l $page: $(cat "$stage/man.err")"
    grep -q NAME <<< "$rendered" || fail "man -l $page shows no NAME section"
  fi
done

if [ "$with_ui" = ON ]; then
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop-file-validate"
  fi
  if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
  fi
fi
echo "The staged installation works."
