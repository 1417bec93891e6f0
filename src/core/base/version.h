#pragma once
// The program's version as major.minor.revision. It comes from the project
// version in CMake, the one place it is set, so the read-me of a ZIP archive,
// the about box and the package never disagree.

#include <string>

namespace pixtrove {

std::string ProgramVersionText();

}  // namespace pixtrove
