# Sourced: the environment in which Wine runs the project's programs. A Wine
# prefix of its own under the build folder (made on first use, removed with
# the build folder), no debug output, no dialogs offering Mono or Gecko, and
# no display: the programs are console programs.
#   source wine-env.sh <windows build folder>
export WINEPREFIX="$1/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait 2>/dev/null || true
fi
