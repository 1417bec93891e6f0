#include "core/app/load_settings.h"
#include "core/scan/scan_game.h"

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/base/settings.h"
#include "core/formats/font_file.h"
#include "core/scan/palette_pass.h"
#include "core/formats/resource_archive.h"
#include "core/formats/texture_file.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/populate_files.h"

namespace pixtrove {

namespace {

// The steps run in a fixed order: the texture reader must install the demo
// pictures' palettes (emptying the slots where the palette pattern found the
// same files again) before the remaining palettes are read, and the fonts
// and sprites need the palettes they are drawn with. Returns false when the
// scan is to stop.
bool RunSteps(Program& program) {
  GameData& game = program.game;
  Host& host = program.host;
  auto cancelled = [&] { return program.CancelRequested; };

  PopulateFiles(program);
  // A discovery that failed leaves its slots half numbered; stop before they
  // are used to link tables.
  if (cancelled()) return false;
  CreateKindTables(game, program.catalog);
  game.PixelStore.clear();
  LinkGameFiles(game, program.catalog);

  PopulateTextures(program);
  if (cancelled()) return false;
  for (int32_t slot = 0; slot <= 5; ++slot) ReadPalette(program.game, program.catalog, program.GamePath, slot);
  host.Yield();
  if (cancelled()) return false;
  DecodeTextFiles(program);
  if (cancelled()) return false;
  ReadPalette(program.game, program.catalog, program.GamePath, 6);
  ReadPalette(program.game, program.catalog, program.GamePath, 7);
  if (cancelled()) return false;
  host.Yield();
  InstallTexturePalettes(program);
  if (cancelled()) return false;
  ReadPalette(program.game, program.catalog, program.GamePath, 8);
  ReadPalette(program.game, program.catalog, program.GamePath, 9);
  host.Yield();
  if (cancelled()) return false;
  ReadTexture(program);
  if (cancelled()) return false;
  LoadRemainingPalettes(program.game, program.catalog, program.GamePath);
  if (cancelled()) return false;
  host.Yield();
  ReadFonts(program);
  if (cancelled()) return false;
  ReadArchives(program);
  if (cancelled()) return false;
  return BuildTree(program);
}

}  // namespace

void ScanGame(Program& program) {
  try {
    if (!RunSteps(program)) return;
    program.CancelRequested = false;
    LoadSettings(program, static_cast<int32_t>(program.game.Tree.size()));
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, "ScanGame");
  }
}

bool BrightnessPalettesLoaded(const Program& program) {
  const auto& palettes = program.game.Palettes;
  if (palettes.size() < 6) return false;
  for (size_t slot = 0; slot <= 5; ++slot) {
    if (!palettes[slot].Loaded) return false;
  }
  return true;
}

}  // namespace pixtrove
