/*
 * Reads palette files into their slots. A file shorter than kPaletteBytes, or one whose colour map
 * ReadColourMap turns down, leaves the slot not loaded and its game file marked not decoded;
 * earlier colours in the slot stay.
 */
#include "core/scan/palette_pass.h"

#include "core/base/file_io.h"
#include "core/formats/palette_file.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

namespace {

std::optional<Colours> ReadPaletteFile(const InputFile& file) {
  if (file.Length() < kPaletteBytes) return std::nullopt;
  return ReadColourMap(file.ReadAt(0, kPaletteBytes));
}

}  // namespace

void ReadPalette(GameData& game, const Catalog& catalog, const std::string& game_path, int32_t slot) {
  PaletteSlot& entry = game.Palettes.at(static_cast<size_t>(slot));
  // A slot with FileIndex 0 has no file and is left as it is.
  if (entry.FileIndex == 0) return;
  GameFile& file = game.GameFiles.at(static_cast<size_t>(entry.FileIndex));
  const std::optional<Colours> colours = ReadPaletteFile(InputFile(GameFilePath(game, catalog, game_path, file)));
  if (colours) entry.Colours = *colours;
  file.Decoded = colours.has_value();
  entry.Loaded = colours.has_value();
}

void LoadRemainingPalettes(GameData& game, const Catalog& catalog, const std::string& game_path) {
  for (size_t slot = 0; slot < game.Palettes.size(); ++slot) {
    const PaletteSlot& entry = game.Palettes[slot];
    // Slots already loaded, including those filled from texture colour maps, are skipped, so only
    // slots still empty after the earlier steps are read here.
    if (entry.FileIndex > 0 && !entry.Loaded) ReadPalette(game, catalog, game_path, static_cast<int32_t>(slot));
  }
}

}  // namespace pixtrove
