/*
 * Sizes the per-kind tables of GameData from the catalog and points their entries at the
 * discovered files; ResetGameData empties everything between scans. CreateKindTables must run
 * before LinkGameFiles, whose checked indexing throws on any slot the tables have no room for.
 */
#include "core/scan/game_data.h"

#include "core/base/errors.h"
#include "core/base/numbers.h"

namespace pixtrove {

void ResetGameData(GameData& game) { game = GameData{}; }

void CreateKindTables(GameData& game, const Catalog& catalog) {
  const int32_t p = catalog.Category(GraphicKind::Palette).LastSlot;
  const int32_t f = catalog.Category(GraphicKind::Font).LastSlot;
  const int32_t t = catalog.Category(GraphicKind::Texture).LastSlot;
  const int32_t i = catalog.Category(GraphicKind::Image).LastSlot;
  const int32_t d = catalog.Category(GraphicKind::Demo).LastSlot;
  // Each upper bound is a 16-bit number; past that the tables cannot be indexed.
  const int32_t palettes_last = ToInt16(p + t + 1);
  const int32_t textures_last = ToInt16(t + d + 1);

  game.Palettes.assign(static_cast<size_t>(palettes_last) + 1, PaletteSlot{});
  game.Fonts.assign(static_cast<size_t>(f) + 1, FontEntry{});
  game.Textures.assign(static_cast<size_t>(textures_last) + 1, TextureEntry{});
  game.Archives.assign(static_cast<size_t>(i) + 1, ArchiveEntry{});
  game.Sprites.clear();
}

void LinkGameFiles(GameData& game, const Catalog& catalog) {
  const int32_t t = catalog.Category(GraphicKind::Texture).LastSlot;
  // Element 0 is the empty placeholder, so linking starts at 1 and a file index of 0 means
  // unlinked.
  for (size_t index = 1; index < game.GameFiles.size(); ++index) {
    const GameFile& file = game.GameFiles[index];
    const auto file_index = static_cast<int16_t>(index);
    const auto slot = static_cast<size_t>(file.Slot);
    switch (file.Kind) {
      case GraphicKind::Palette: game.Palettes.at(slot).FileIndex = file_index; break;
      case GraphicKind::Font: game.Fonts.at(slot).FileIndex = file_index; break;
      case GraphicKind::Texture: game.Textures.at(slot).FileIndex = file_index; break;
      case GraphicKind::Image: game.Archives.at(slot).FileIndex = file_index; break;
      // Demos share the Textures table after the textures: with T = 5, demo slot 2 lands at 8,
      // inside the T + D + 1 bound.
      case GraphicKind::Demo: game.Textures.at(static_cast<size_t>(t + 1) + slot).FileIndex = file_index; break;
    }
  }
}

}  // namespace pixtrove
