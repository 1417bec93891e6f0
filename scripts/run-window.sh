#!/usr/bin/env bash
# Opens the Pixtrove window on a game folder (scanned at start-up), or says
# in one line why it cannot and what works without windows.
#
#   run-window.sh <folder of the programs> <game folder>
set -euo pipefail
bin=$1
game=$2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the Pixtrove window on (neither DISPLAY nor WAYLAND_DISPLAY is set); without windows try: $bin/pixtrove-cli scan $game --tree" >&2
  exit 1
fi
exec "$bin/pixtrove" "$game"
