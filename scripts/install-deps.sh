#!/usr/bin/env bash
# Installs the Debian packages Pixtrove needs to build, test and run.
# Only missing packages are installed, so a prepared machine pays nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  zlib1g-dev libminizip-dev libpng-dev libdeflate-dev libgif-dev
  zip unzip python3
  libcli11-dev nlohmann-json3-dev
  appstream desktop-file-utils man-db
  # The PNG tests also decode the files with Pillow and ImageMagick.
  python3-pil imagemagick
)
# `make deb` builds the Debian package with debhelper and checks it with lintian.
if [ "${1:-}" = "--deb" ]; then
  packages+=(debhelper dpkg-dev lintian)
fi
# The fuzz targets need clang and its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The Windows build (make windows): the MinGW-w64 cross compiler with POSIX
# threads, zlib for MinGW, Wine to run what it makes, dpkg-dev for the
# source packages of the other libraries, and the GoogleTest sources.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev googletest)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # Other builds on the machine may hold dpkg's lock for a while.
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y "${missing[@]}"
fi
