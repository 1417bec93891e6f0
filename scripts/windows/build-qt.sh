#!/usr/bin/env bash
# Cross-builds Qt's base modules for 64-bit Windows (MinGW-w64) from Debian's
# qt6-base source package: Core, Gui, Widgets, Test, the windows platform
# plugin and the Windows styles; no OpenGL, SQL, network or D-Bus. Qt's own
# tools (moc, rcc, uic) are this machine's, from qt6-base-dev-tools, which
# must be the same Qt version as the source. The libraries Qt bundles
# (zlib, libpng, libjpeg, PCRE2, HarfBuzz, FreeType) are built from the
# source package's copies. A one-time build: about 7 minutes with 6 jobs;
# nothing in CI needs it.
#
#   build-qt.sh <work folder> [<prefix to install to>]
# The source unpacks in <work>/src, builds in <work>/build with JOBS jobs,
# and installs to <prefix> (default <work>/install); logs in <work>/logs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(realpath -m "$1")
prefix=$(realpath -m "${2:-$work/install}")
jobs=${JOBS:-6}
toolchain="$here/mingw-w64-x86_64.cmake"
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
mkdir -p "$work/src" "$work/logs"

# Debian's source of the Qt this machine has; needs deb-src in the apt sources.
if [ ! -f "$work/src/.unpacked" ]; then
  (cd "$work/src" && apt-get source --download-only "qt6-base=$host_version" &&
     dpkg-source -x ./qt6-base_*.dsc qt6-base) > "$work/logs/source.log" 2>&1
  touch "$work/src/.unpacked"
fi

options=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  # The host Qt: its tools and CMake packages.
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  # Qt 6.4 still compiles its dynamic-OpenGL switch into the windows plugin
  # without OpenGL, and fails there, unless it is turned off as well.
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengles2=OFF -DFEATURE_vulkan=OFF
  # Debian's source leaves out the Wintab headers that tablet input needs.
  -DFEATURE_tabletevent=OFF
  # No zstd, ICU or GLib for MinGW here; the resource compiler of the host
  # must then be told --no-zstd (see the Windows window build).
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
)
start=$(date +%s)
cmake -S "$work/src/qt6-base" -B "$work/build" -G Ninja "${options[@]}" > "$work/logs/configure.log" 2>&1 \
  || { tail -30 "$work/logs/configure.log"; exit 1; }
configured=$(date +%s)
cmake --build "$work/build" --parallel "$jobs" > "$work/logs/build.log" 2>&1 \
  || { grep -A20 FAILED "$work/logs/build.log" | head -60; exit 1; }
built=$(date +%s)
cmake --install "$work/build" > "$work/logs/install.log" 2>&1
echo "Qt $host_version for MinGW in $prefix: configured in $((configured - start)) s," \
     "built in $((built - configured)) s with $jobs jobs." | tee "$work/logs/time.txt"
