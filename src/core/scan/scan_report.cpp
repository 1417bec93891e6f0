/*
 * Counts the files found and the graphics loaded, group by group, for the scan report.
 */
#include "core/scan/scan_report.h"

#include "core/scan/game_data.h"

namespace pixtrove {

ScanCounts CountScanReport(const GameData& game) {
  ScanCounts counts;
  // Entry 0 of GameFiles is an empty placeholder, so it is left out of the count.
  counts.FilesFound = static_cast<int32_t>(game.GameFiles.size()) - 1;
  for (const PaletteSlot& palette : game.Palettes) counts.Palettes += palette.Loaded ? 1 : 0;
  for (const FontEntry& font : game.Fonts) counts.Fonts += font.Loaded ? 1 : 0;
  for (const TextureEntry& texture : game.Textures) {
    // Status 0 marks a rejected entry. The rest count as textures when their file is a texture and
    // as images otherwise.
    if (texture.Status == 0) continue;
    const bool is_texture = game.GameFiles.at(static_cast<size_t>(texture.FileIndex)).Kind == GraphicKind::Texture;
    (is_texture ? counts.Textures : counts.Images) += 1;
  }
  for (const SpriteEntry& sprite : game.Sprites) counts.Images += sprite.Status != 0 ? 1 : 0;
  counts.Total = counts.Palettes + counts.Fonts + counts.Textures + counts.Images;
  return counts;
}

}  // namespace pixtrove
