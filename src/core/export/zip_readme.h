#pragma once
// The read-me that opens every ZIP archive of graphics: which program made
// it, from which game edition and folder, and when.

#include <ctime>
#include <string>
#include <string_view>

#include "core/export/save_context.h"

namespace pixtrove {

// The ten lines, UTF-8, ended by CR LF except the last; created is the
// date and time text of line 8.
std::string ZipReadMeText(const SaveContext& context, std::string_view created);

// A date and time in the user's general format: the short date and the time
// of the locale the environment names (LC_ALL, LC_TIME, LANG); in the plain C
// locale, or when the named one is not installed, "2025-01-31 14:05:09".
std::string GeneralDateTime(std::time_t when);

}  // namespace pixtrove
