#pragma once

#include <filesystem>
#include <string>

#include "core/scan/scan_context.h"

namespace pixtrove {

struct Catalog;
struct GameData;

// Lists the graphic files of the game folder kind by kind, takes them into
// GameFiles and gives each its slot: the known slot for a file of the
// catalog, the next free slot above the known ones for any other. Sets the
// categories' LastSlot and the palette row's KnownCount. A folder that cannot
// be read is reported and cancels the scan.
//
// With an archive_file (an absolute path), that one file stands for the
// sprite archives: the game's own are not listed, and the file is taken in
// under its own name (slotted like a game archive of that name, even one the
// game's scan leaves out) with its own folder as the archives' folder, so
// that every later read of it finds it where it is.
void PopulateFiles(GameData& game, Catalog& catalog, const std::string& game_path, ScanContext& scan,
                   const std::filesystem::path& archive_file = {});

}  // namespace pixtrove
