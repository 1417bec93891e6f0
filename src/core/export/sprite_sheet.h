#pragma once
// Sprite sheets: the sprites of each resource archive packed onto pages,
// each page an indexed PNG file (the archive's colours, index 0
// transparent) with its JSON file beside it (see sheet_json.h). An archive
// whose sprites are drawn with more than one palette gets a sheet for each,
// as one indexed picture holds one palette. Pages are named after the
// archive: "units.png" and "units.json", then "units-1.png", "units-2.png"...
// Every file is written whole or not at all; a page is made in memory and
// only its pixels are held, so memory stays within one page and one sprite
// whatever the archive.

#include <cstdint>

#include "core/base/problems.h"
#include "core/export/save_all.h"
#include "core/export/save_context.h"

namespace pixtrove {

inline constexpr const char* kSaveSheetCodeSource = "modGraphics_SaveSpriteSheet";
inline constexpr int32_t kDefaultSheetSide = 4096;
// A side a PNG file and every engine's texture loader accepts.
inline constexpr int32_t kMostSheetSide = 16384;

struct SheetOptions {
  int32_t MaxSide = kDefaultSheetSide;  // a page's most width and height
  int32_t Padding = 0;                  // pixels between sprites
  bool Aligned = false;                 // frames placed around their archive's common anchor
  int16_t Archive = 0;                  // the archive's game file index; 0: every archive
};

// The archive (its game file index) of tree node node_index's sprite; 0
// when the node is no sprite.
int16_t ArchiveOfNode(const GameData& game, int32_t node_index);

// Writes the sheets into the context's save folder, archive by archive, in
// the PNG colours of the context's brightness level. Progress counts
// sprites; a Cancel stops before the next page (the pages written stay).
// A sprite that cannot be rendered is reported in met and left out.
RunEnd RunSheetExport(const SaveContext& context, const SheetOptions& options, SaveAllObserver& observer,
                      Problems& met);

}  // namespace pixtrove
