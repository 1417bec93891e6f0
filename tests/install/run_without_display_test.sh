#!/usr/bin/env bash
# `make run` on a machine without a display: one line that says so and names
# the command that works instead, exit status 1, and no window program started.
set -uo pipefail
script=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# A stand-in for the window program that must not be reached.
printf '#!/bin/sh\necho "started $*"\n' > "$bin/pixtrove"
chmod +x "$bin/pixtrove"

output=$(env -u DISPLAY -u WAYLAND_DISPLAY bash "$script" "$bin" "$bin/SampleGame" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: not one line: $output"; exit 1; }
grep -q "DISPLAY" <<< "$output" || { echo "FAIL: does not say why: $output"; exit 1; }
grep -qF "$bin/pixtrove-cli scan $bin/SampleGame --tree" <<< "$output" || { echo "FAIL: no command: $output"; exit 1; }

# With a display the window program gets the game folder.
output=$(env -u WAYLAND_DISPLAY DISPLAY=:99 bash "$script" "$bin" "$bin/SampleGame" 2>&1) || { echo "FAIL: $output"; exit 1; }
[ "$output" = "started $bin/SampleGame" ] || { echo "FAIL: window program not started on the game: $output"; exit 1; }
