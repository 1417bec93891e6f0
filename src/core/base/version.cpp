/*
 * Joins the major, minor and patch numbers set at build time into dotted text.
 */
#include "core/base/version.h"

namespace pixtrove {

std::string ProgramVersionText() {
  return std::to_string(PIXTROVE_VERSION_MAJOR) + "." + std::to_string(PIXTROVE_VERSION_MINOR) + "." +
         std::to_string(PIXTROVE_VERSION_PATCH);
}

}  // namespace pixtrove
