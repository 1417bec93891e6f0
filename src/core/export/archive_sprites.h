#pragma once
// The sprites of each resource archive of a scan, as the exports that work
// archive by archive (sprite sheets, aligned frames) need them, and the
// game-relative name of the file a graphic comes from.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/base/problems.h"
#include "core/imaging/aligned_canvas.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct GameData;

struct ArchiveSprites {
  int16_t FileIndex = 0;  // the archive's game file
  // Indexes into the sprites table, in entry order: the registered sprites
  // and the present entries without pixels (width or height 0).
  std::vector<int32_t> Sprites;
};

// Every archive that registered a sprite or a sprite without pixels, in the
// order of the scan.
std::vector<ArchiveSprites> SpritesByArchive(const GameData& game);

// The index in the sprites table of tree node node_index's sprite; nothing
// when the node is no sprite (or names none the table holds).
std::optional<int32_t> SpriteOfNode(const GameData& game, int32_t node_index);

// The canvas around the common anchor of the archive's sprites; nothing
// when it would be too large (see CanvasBounds).
std::optional<AlignedCanvas> ArchiveCanvas(const GameData& game, const ArchiveSprites& archive);

// The aligned canvas of every archive of the scan by its game file index.
// An archive whose canvas would be too large has none, and its sprites go
// out unaligned: each such archive is named in met, in texts' language.
std::map<int16_t, AlignedCanvas> ArchiveCanvases(const GameData& game, const LangTexts& texts, Problems& met);

// The game file index of the sprite archive of that file name (with or
// without its extension, letter case ignored); 0 for none.
int16_t FindSpriteArchive(const GameData& game, const std::string& name);

// The game file's path below the game folder, with '/' between levels
// ("data/gfx/res/units.rx"); empty for index 0 or one outside the table.
std::string GameFileSource(const GameSource& source, int16_t file_index);

}  // namespace pixtrove
