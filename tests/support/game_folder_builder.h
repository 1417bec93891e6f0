#pragma once
// Builds small game folders for tests: the required folders and palettes,
// plus whatever files a test adds, with empty content unless given.

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace pixtrove::testing {

// Creates Data/Gfx, Data/Gfx/Fonts and Data/Gfx/Res (names as given) and,
// unless with_palettes is false, empty Pal0.bbm..Pal5.bbm and Setup.bbm.
void MakeMinimalGameFolder(const TempFolder& folder, bool with_palettes = true,
                           std::string_view gfx = "Data/Gfx");

}  // namespace pixtrove::testing
