#!/usr/bin/env bash
# Builds the Debian package pixtrove_<version>_amd64.deb (and its source
# package) from a clean copy of this tree, then checks both with lintian,
# which fails the build on any error.
#
#   build-deb.sh <output folder> <parallel jobs>
set -euo pipefail
out=$1
jobs=$2
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

# dpkg-buildpackage writes beside the tree it builds; a copy inside the
# output folder keeps every file it makes there, and the build folders of
# the working tree out of the source package.
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree="$out/pixtrove-$version"
rm -rf "$tree" "$out"/pixtrove_"$version"*
mkdir "$tree"
tar --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./SampleGame -cf - . | tar -xf - -C "$tree"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc)
rm -rf "$tree"

changes="$out/pixtrove_${version}_$arch.changes"
echo "lintian $(lintian --version | awk '{print $2}') on $(basename "$changes"):"
lintian --fail-on error --display-info --pedantic "$changes"
echo "Built $out/pixtrove_${version}_$arch.deb"
