#pragma once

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
void PopulateFiles(GameData& game, Catalog& catalog, const std::string& game_path, ScanContext& scan);

}  // namespace pixtrove
