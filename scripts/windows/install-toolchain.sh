#!/usr/bin/env bash
# Installs what the Windows build needs on a Debian machine (the packages are
# listed in scripts/install-deps.sh --windows) and enables Debian's source
# lists, from which build-deps.sh fetches the libraries Debian does not
# build for MinGW. A prepared machine pays nothing.
set -euo pipefail
here=$(dirname "$0")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# `apt-get source` needs Debian's source lists; they are added once, for the
# suites and mirror of the binary lists.
sources_file=/etc/apt/sources.list.d/pixtrove-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  . /etc/os-release
  echo "Enabling Debian's source lists in $sources_file"
  $SUDO tee "$sources_file" >/dev/null <<LIST
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update
fi

bash "$here/../install-deps.sh"
bash "$here/../install-deps.sh" --windows
