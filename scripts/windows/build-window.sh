#!/usr/bin/env bash
# Cross-builds the window program pixtrove.exe against a MinGW Qt made by
# build-qt.sh and gathers it into a folder that runs on Windows or under
# Wine: <work>/Pixtrove. The libraries come from build-deps.sh, as for the
# command line; the language compiler runs under Wine during the build.
#
#   build-window.sh <MinGW Qt prefix> <work folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
qt=$(realpath "$1")
work=$(realpath -m "$2")
jobs=${JOBS:-6}
toolchain="$here/mingw-w64-x86_64.cmake"
export WINEPREFIX=${WINEPREFIX:-$work/wine} WINEDEBUG=-all

JOBS=$jobs bash "$here/build-deps.sh" "$work/deps" "$toolchain"

# Qt's toolchain file puts its prefix among the places searched and then
# loads the project's own MinGW one. The host's rcc writes resources that
# ask for zstd, which this Qt is built without.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
      -DPIXTROVE_WINDOWS_DEPS="$work/deps/prefix" \
      -DCMAKE_AUTORCC_OPTIONS=--no-zstd \
      -DCMAKE_BUILD_TYPE=Release -DPIXTROVE_BUILD_UI=ON -DPIXTROVE_BUILD_BENCH=OFF
cmake --build "$work/build" -j "$jobs" --target pixtrove pixtrove-cli
bash "$here/deploy-window.sh" "$work/build/bin" "$qt" "$work/Pixtrove"
