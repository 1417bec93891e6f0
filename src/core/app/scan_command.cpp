#include "core/app/scan_command.h"

#include "core/app/load_settings.h"
#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/scan/scan_game.h"

namespace pixtrove {

void ScanGame(Program& program) { ScanGame(program, program.host); }

void ScanGame(Program& program, Host& host) {
  try {
    ScanContext scan = ScanContextOf(program, host);
    if (!ReadGame(program.game, program.catalog, program.GamePath, program.GameVersion, scan)) return;
    program.CancelRequested = false;
    LoadSettings(program, static_cast<int32_t>(program.game.Tree.size()));
  } catch (const ProgramError& error) {
    ReportError(host, program.LangText, error, "ScanGame");
  }
}

bool BrightnessPalettesLoaded(const Program& program) {
  const auto& palettes = program.game.Palettes;
  if (palettes.size() < static_cast<size_t>(kBrightnessSlotCount)) return false;
  for (size_t slot = 0; slot < static_cast<size_t>(kBrightnessSlotCount); ++slot) {
    if (!palettes[slot].Loaded) return false;
  }
  return true;
}

}  // namespace pixtrove
