#!/usr/bin/env bash
# Installs what the Windows build needs on a Debian machine: the MinGW-w64
# cross compiler (its POSIX-threads flavour, for std::thread), Wine to run
# the programs it makes, Debian's zlib for MinGW, and the tools that fetch
# Debian's source packages of the libraries Debian does not build for
# MinGW. Only missing packages are installed, so a prepared machine pays
# nothing.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine wine64
  dpkg-dev cmake ninja-build
  googletest libcli11-dev nlohmann-json3-dev
  zip unzip
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
apt_get() { DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 "$@"; }

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# `apt-get source` needs Debian's source lists; they are added once, beside
# the binary lists and for the same suites.
sources_file=/etc/apt/sources.list.d/pixtrove-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  echo "Enabling Debian's source lists in $sources_file"
  $SUDO tee "$sources_file" >/dev/null <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  apt_get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
