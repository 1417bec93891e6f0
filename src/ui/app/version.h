#pragma once
// The program's version, major.minor.revision, from the build (the project's
// version in CMake).

namespace pixtrove::ui {

#ifndef PIXTROVE_VERSION
#error "PIXTROVE_VERSION is set by the build"
#endif
inline constexpr const char* kProgramVersion = PIXTROVE_VERSION;

}  // namespace pixtrove::ui
