# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# flavour, whose C++ library has std::thread and std::mutex). The libraries
# Debian lacks for MinGW are built by scripts/windows/build-deps.sh into
# PIXTROVE_WINDOWS_DEPS; the test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PIXTROVE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PIXTROVE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PIXTROVE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PIXTROVE_MINGW_TRIPLET}-windres)

# Where build-deps.sh installs; passed down to try_compile projects too.
set(PIXTROVE_WINDOWS_DEPS "" CACHE PATH "Prefix of the libraries built for MinGW")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIXTROVE_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${PIXTROVE_MINGW_TRIPLET} ${PIXTROVE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the Windows libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${PIXTROVE_WINDOWS_DEPS}/lib/pkgconfig:/usr/${PIXTROVE_MINGW_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Programs that run alone: the C and C++ runtimes and winpthreads linked in,
# no DLL to carry beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here (the language compiler, the tests) run under Wine.
find_program(PIXTROVE_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(PIXTROVE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PIXTROVE_WINE})
endif()

# Static libraries need what their .pc files list as private (libpng's zlib).
set(PKG_CONFIG_ARGN --static CACHE STRING "Arguments for pkg-config")
