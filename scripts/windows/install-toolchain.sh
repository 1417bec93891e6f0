#!/usr/bin/env bash
# Installs what the Windows build needs on a Debian machine (the packages are
# listed in scripts/install-deps.sh --windows) and enables Debian's source
# lists, from which build-deps.sh fetches the libraries Debian does not
# build for MinGW. A prepared machine pays nothing.
set -euo pipefail
here=$(dirname "$0")

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# `apt-get source` needs Debian's source lists; they are added once, as
# copies of the machine's own binary lists (same mirror, suites and keys)
# with "deb-src" in place of "deb". The security archive is left out: its
# newest sources need not be on every mirror, and the release's sources
# build the same libraries.
sources_file=/etc/apt/sources.list.d/pixtrove-deb-src.sources
list_file=/etc/apt/sources.list.d/pixtrove-deb-src.list
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -rqs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Enabling Debian's source lists"
  shopt -s nullglob
  for binary in /etc/apt/sources.list.d/*.sources; do
    [ "$binary" = "$sources_file" ] && continue
    # One stanza a paragraph; those of the security archive are dropped.
    awk -v RS= -v ORS='\n\n' '!/security/' "$binary" | sed -e 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/'
  done | $SUDO tee "$sources_file" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    grep -v security /etc/apt/sources.list | sed -n 's/^deb[[:space:]]/deb-src /p' | $SUDO tee "$list_file" >/dev/null
  fi
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update
fi

bash "$here/../install-deps.sh"
bash "$here/../install-deps.sh" --windows
