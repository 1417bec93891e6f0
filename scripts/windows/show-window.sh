#!/usr/bin/env bash
# Runs the Windows window program under Wine on a virtual X display (Xvfb
# with openbox), scans a game folder at start-up, closes the scan report,
# picks a unit sprite by the tree's filter, zooms in and takes a screenshot.
#
#   show-window.sh <deployed Pixtrove folder> <game folder> <screenshot.png>
# DISPLAY_NUMBER (default 93) chooses the display; WINEPREFIX the Wine prefix.
set -euo pipefail
program=$(realpath "$1")
game=$(realpath "$2")
shot=$(realpath -m "$3")
display=:${DISPLAY_NUMBER:-93}
export DISPLAY=$display WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$(dirname "$program")/wine}
log=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wineserver -k 2> /dev/null || true
  rm -rf "$log"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1000x24 > "$log/xvfb.log" 2>&1 & pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
openbox > "$log/openbox.log" 2>&1 & pids+=($!)
sleep 1

# Wine sees this machine's root as drive Z:.
(cd "$program" && exec wine pixtrove.exe "Z:${game//\//\\}") > "$log/wine.log" 2>&1 & pids+=($!)
# The scan report opens over the main window once the scan is done.
report=""
for _ in $(seq 120); do
  report=$(xdotool search --name 'Scan Report' 2> /dev/null | head -n 1 || true)
  [ -z "$report" ] || break
  sleep 0.5
done
[ -n "$report" ] || { cat "$log/wine.log"; echo "no scan report appeared" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$report" key Return
sleep 1
# The filter box narrows the tree to the graphics named by the text; End
# in the tree selects the last row left, the one sprite.
xdotool key ctrl+f; sleep 0.3
xdotool type --delay 60 "Image 33"; sleep 1
xdotool key Tab End; sleep 0.5
xdotool key plus plus plus plus plus plus; sleep 1
import -window root "$shot"
echo "Screenshot: $shot"
