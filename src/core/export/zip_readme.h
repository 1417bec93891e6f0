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

// A date and time in the user's general format (UserDateTimeText of the
// platform layer).
std::string GeneralDateTime(std::time_t when);

}  // namespace pixtrove
