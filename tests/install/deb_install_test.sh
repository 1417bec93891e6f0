#!/usr/bin/env bash
# The Debian package installed into this very system: apt installs it with
# what it depends on, the installed command line scans a game, the window
# program starts (on Qt's offscreen platform) and keeps running, and purging
# the package leaves none of its files behind. Needs root; it refuses to run
# where a pixtrove package is installed already, so it never removes one it
# did not install.
#
#   deb_install_test.sh <pixtrove_<version>_<arch>.deb> <sample-game generator>
set -euo pipefail
deb=$(realpath "$1")
samplegame=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
if dpkg-query -W -f='${Status}' pixtrove 2>/dev/null | grep -q "install ok installed"; then
  fail "a pixtrove package is installed already; remove it first"
fi

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then apt-get -o DPkg::Lock::Timeout=900 purge -y -q pixtrove > /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

apt=(apt-get -o DPkg::Lock::Timeout=900 -y -q)
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb" > "$work/install.log" \
  || { cat "$work/install.log"; fail "apt-get install $deb"; }
installed=yes
version=$(dpkg-query -W -f='${Version}' pixtrove)
echo "Installed pixtrove $version; its files:"
dpkg -L pixtrove | tee "$work/files.txt"

[ "$(command -v pixtrove-cli)" = /usr/bin/pixtrove-cli ] || fail "pixtrove-cli is not /usr/bin/pixtrove-cli"
[ "$(command -v pixtrove)" = /usr/bin/pixtrove ] || fail "pixtrove is not /usr/bin/pixtrove"

# The programs run as a user would: settings and saved graphics in a
# throwaway home, never in the package's folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
"$samplegame" --profile small "$work/Sample Game" > /dev/null
pixtrove-cli scan "$work/Sample Game" > "$work/scan.txt" || fail "pixtrove-cli scan: $(cat "$work/scan.txt")"
grep -q '^Edition: ' "$work/scan.txt" || fail "no scan report: $(cat "$work/scan.txt")"
echo "pixtrove-cli scan of the sample game:"
head -n 5 "$work/scan.txt"
pixtrove-cli export "$work/Sample Game" "$work/out" --quiet || fail "pixtrove-cli export"
[ -n "$(find "$work/out" -name '*.bmp' -print -quit)" ] || fail "the export wrote no BMP file"

# The window scans the game at start-up; still running after a few seconds,
# it has passed the splash and opened its main window without crashing.
status=0
QT_QPA_PLATFORM=offscreen timeout 8 pixtrove "$work/Sample Game" > "$work/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "pixtrove ended by itself with status $status: $(cat "$work/window.log")"
echo "The window program ran for 8 seconds on the offscreen platform."

"${apt[@]}" purge pixtrove > "$work/purge.log" || { cat "$work/purge.log"; fail "apt-get purge pixtrove"; }
installed=no
if dpkg-query -W -f='${Status}' pixtrove 2>/dev/null | grep -q installed; then
  fail "dpkg still knows pixtrove: $(dpkg-query -W -f='${Status}' pixtrove)"
fi
# Every file the package had is gone; of its folders only those other
# packages share remain.
left=0
while read -r path; do
  [ "$path" != /. ] || continue
  if [ -d "$path" ]; then
    owners=$(dpkg -S "$path" 2>/dev/null || true)
    [ -n "$owners" ] || { echo "left behind: $path/" >&2; left=1; }
  elif [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path" >&2; left=1
  fi
done < "$work/files.txt"
[ "$left" -eq 0 ] || fail "purging pixtrove left files behind"
echo "Purged: none of the $(wc -l < "$work/files.txt") paths the package had is left (shared folders aside)."
