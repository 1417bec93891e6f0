#include "core/scan/scan_game.h"

#include "core/scan/archive_pass.h"
#include "core/scan/font_pass.h"
#include "core/scan/game_data.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/palette_pass.h"
#include "core/scan/populate_files.h"
#include "core/scan/texture_pass.h"

namespace pixtrove {

// The steps run in a fixed order: the texture reader must install the demo
// pictures' palettes (emptying the slots where the palette pattern found the
// same files again) before the remaining palettes are read, and the fonts
// and sprites need the palettes they are drawn with.
bool ReadGame(GameData& game, Catalog& catalog, const std::string& game_path, const std::string& version,
              ScanContext& scan, const std::filesystem::path& archive_file) {
  auto cancelled = [&] { return scan.CancelRequested.load(); };

  PopulateFiles(game, catalog, game_path, scan, archive_file);
  // A discovery that failed leaves its slots half numbered; stop before they
  // are used to link tables.
  if (cancelled()) return false;
  CreateKindTables(game, catalog);
  game.PixelStore.clear();
  LinkGameFiles(game, catalog);

  PopulateTextures(game, catalog, game_path, scan);
  if (cancelled()) return false;
  for (int32_t slot = 0; slot < kBrightnessSlotCount; ++slot) ReadPalette(game, catalog, game_path, slot);
  scan.host.Yield();
  if (cancelled()) return false;
  DecodeTextFiles(game, scan);
  if (cancelled()) return false;
  ReadPalette(game, catalog, game_path, kSetupPaletteSlot);
  ReadPalette(game, catalog, game_path, kSetup2PaletteSlot);
  if (cancelled()) return false;
  scan.host.Yield();
  InstallTexturePalettes(game, catalog);
  if (cancelled()) return false;
  ReadPalette(game, catalog, game_path, kMapPaletteSlot);
  ReadPalette(game, catalog, game_path, kMapGoldPaletteSlot);
  scan.host.Yield();
  if (cancelled()) return false;
  ReadTexture(game, scan);
  if (cancelled()) return false;
  LoadRemainingPalettes(game, catalog, game_path);
  if (cancelled()) return false;
  scan.host.Yield();
  ReadFonts(game, catalog, game_path, scan);
  if (cancelled()) return false;
  ReadArchives(game, catalog, game_path, version, scan);
  if (cancelled()) return false;
  return BuildTree(game, catalog, version, scan);
}

}  // namespace pixtrove
