#pragma once
// The font pass of a scan: each linked font file measured and its entry
// filled; and a measured font's glyph sheet read from its file when shown.

#include <cstdint>
#include <string>

#include "core/scan/scan_context.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct Catalog;
struct GameData;
struct Viewer;

void ReadFonts(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan);
void ReadFont(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan,
              int32_t index);

// The glyph sheet of font index, read from its file.
Picture RenderFont(const GameSource& source, int32_t index, const RenderOptions& options);

}  // namespace pixtrove
