#pragma once
// The font pass of a scan: each linked font file measured and its entry
// filled; and a measured font's glyph sheet read from its file when shown.

#include <cstdint>
#include <string>

#include "core/scan/scan_context.h"

namespace pixtrove {

struct Catalog;
struct GameData;
struct Viewer;

void ReadFonts(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan);
void ReadFont(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan,
              int32_t index);

// Makes the glyph sheet of font index the graphic on show.
bool ShowFont(Viewer& viewer, Host& host, const GameData& game, const Catalog& catalog,
              const std::string& game_path, const std::string& version, int32_t index, int32_t node_index);

}  // namespace pixtrove
