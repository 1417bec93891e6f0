#pragma once
// Builds small game folders for tests: the required folders and palettes,
// plus whatever files a test adds, with empty content unless given.

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace pixtrove::testing {

enum class RequiredPalettes {
  kNone,        // only the folders
  kEmptyFiles,  // Pal0.bbm..Pal5.bbm and Setup.bbm, empty: enough for the folder check
  kReadable,    // the same files as real palettes (all colours black): a scan loads them
};

// Creates Data/Gfx, Data/Gfx/Fonts and Data/Gfx/Res (the graphics folder
// named as given) and the required palettes in the form asked for.
void MakeMinimalGameFolder(const TempFolder& folder, RequiredPalettes palettes = RequiredPalettes::kEmptyFiles,
                           std::string_view gfx = "Data/Gfx");

}  // namespace pixtrove::testing
