#!/usr/bin/env bash
# Builds the libraries Debian does not ship for MinGW from Debian's own
# sources: libpng, libdeflate, giflib and zlib's minizip from their source packages
# (apt-get source), GoogleTest from the sources the googletest package puts
# under /usr/src. CLI11 and nlohmann-json are header-only; their Debian
# headers and CMake package files are copied. Everything lands in one prefix
# under the build folder; a second run finds the stamp and pays nothing.
#   build-deps.sh <deps-folder> <toolchain-file>
set -euo pipefail

deps=$(realpath -m "$1")
toolchain=$(realpath "$2")
prefix="$deps/prefix"
stamp="$prefix/.complete"
jobs=${JOBS:-$(nproc)}

# The stamp holds this script's checksum: a changed list of libraries builds
# them anew.
recipe=$(sha256sum "$0" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  exit 0
fi

rm -rf "$prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/share/cmake" "$prefix/lib/pkgconfig"

# Debian's source package of name, unpacked once under src/<name>; prints
# the unpacked folder.
debian_source() {
  local name=$1
  local folder="$deps/src/$name"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    (cd "$folder" && apt-get source --download-only "$name" >&2 &&
       dpkg-source --no-check -x ./*.dsc unpacked >&2)
    touch "$folder/.unpacked"
  fi
  echo "$folder/unpacked"
}

cmake_build() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$deps/build/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DPIXTROVE_WINDOWS_DEPS="$prefix" "$@" >/dev/null
  cmake --build "$deps/build/$name" -j "$jobs" >/dev/null
  cmake --install "$deps/build/$name" >/dev/null
}

echo "Building libpng, libdeflate, minizip, giflib and GoogleTest for Windows in $deps"

libpng=$(debian_source libpng1.6)
cmake_build libpng "$libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# The static library is installed as libpng16.a; the .pc file names -lpng16
# and zlib, which pkg-config then finds in Debian's MinGW zlib.

# libdeflate 1.14 builds with its own Makefile, which knows MinGW by the
# compiler's target; only the static library and its header are needed.
libdeflate=$(debian_source libdeflate)
version=$(sed -n 's/^#define LIBDEFLATE_VERSION_STRING[[:space:]]*"\(.*\)"/\1/p' "$libdeflate/libdeflate.h")
rm -rf "$deps/build/libdeflate"
cp -r "$libdeflate" "$deps/build/libdeflate"
make -C "$deps/build/libdeflate" -j "$jobs" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
     libdeflatestatic.lib >/dev/null
cp "$deps/build/libdeflate/libdeflatestatic.lib" "$prefix/lib/libdeflate.a"
cp "$libdeflate/libdeflate.h" "$prefix/include/"
cat > "$prefix/lib/pkgconfig/libdeflate.pc" <<PC
prefix=$prefix
Name: libdeflate
Description: Fast DEFLATE compression, built for MinGW
Version: $version
Libs: -L\${prefix}/lib -ldeflate
Cflags: -I\${prefix}/include -DLIBDEFLATE_STATIC
PC

# minizip has no CMake project of its own: its four sources are compiled
# into one static library, as the tests' ZIP reader needs.
zlib=$(debian_source zlib)
minizip="$zlib/contrib/minizip"
mkdir -p "$deps/build/minizip" "$prefix/include/minizip"
objects=()
for source in ioapi unzip zip iowin32; do
  x86_64-w64-mingw32-gcc-posix -O2 -c "$minizip/$source.c" -o "$deps/build/minizip/$source.o"
  objects+=("$deps/build/minizip/$source.o")
done
x86_64-w64-mingw32-ar rcs "$prefix/lib/libminizip.a" "${objects[@]}"
cp "$minizip"/{ioapi,unzip,zip,iowin32}.h "$prefix/include/minizip/"
cat > "$prefix/lib/pkgconfig/minizip.pc" <<PC
prefix=$prefix
Name: minizip
Description: zlib's ZIP archive library, built for MinGW
Version: 1.2.13
Requires.private: zlib
Libs: -L\${prefix}/lib -lminizip
Cflags: -I\${prefix}/include/minizip
PC

# giflib has no CMake project either: its library is every C file but those
# of its command-line programs.
giflib=$(debian_source giflib)
mkdir -p "$deps/build/giflib"
objects=()
for source in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  x86_64-w64-mingw32-gcc-posix -O2 -c "$giflib/$source.c" -o "$deps/build/giflib/$source.o"
  objects+=("$deps/build/giflib/$source.o")
done
x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "${objects[@]}"
cp "$giflib/gif_lib.h" "$prefix/include/"

cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF

for header in CLI nlohmann; do
  cp -r "/usr/include/$header" "$prefix/include/"
done
for package in CLI11 nlohmann_json; do
  cp -r "/usr/share/cmake/$package" "$prefix/share/cmake/"
done

echo "$recipe" >"$stamp"
