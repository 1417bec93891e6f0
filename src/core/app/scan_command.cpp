/*
 * Points the program at a game folder, stores that choice in the settings, and runs the scan.
 * ChooseGame sets the GamePath, GameVersion and OpenedArchive that ScanGame then reads. ScanGame
 * reads the game into the program's game and catalog, loads the in-memory settings for the new
 * tree, and marks the scan loaded only when the brightness palettes came in.
 */
#include "core/app/scan_command.h"

#include "core/app/load_settings.h"
#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/base/setting_keys.h"
#include "core/base/settings.h"
#include "core/scan/scan_game.h"

namespace pixtrove {

void ChooseGame(Program& program, const std::string& path, const std::string& version) {
  program.GamePath = path;
  program.GameVersion = version;
  program.OpenedArchive.clear();
  // A new folder makes the previous scan stale, so ScanLoaded stays false until a scan of this
  // folder succeeds.
  program.ScanLoaded = false;
  program.CancelRequested = false;
}

void RememberGame(SettingsStore& settings, const std::string& path, const std::string& version) {
  settings.WriteSetting(kGamePathKey.Name, path);
  settings.WriteSetting(kGameVersionKey.Name, version);
}

void ScanGame(Program& program) { ShowProblems(program.host, program.LangText, ScanGame(program, program.host)); }

Problems ScanGame(Program& program, Host& host) {
  Problems met;
  try {
    ScanContext scan = ScanContextOf(program, host, met);
    if (!ReadGame(program.game, program.catalog, program.GamePath, program.GameVersion, scan,
                  program.OpenedArchive)) {
      // A failed read returns the problems met so far. Settings are not loaded, and ScanLoaded
      // keeps whatever value it had.
      return met;
    }
    program.CancelRequested = false;
    LoadSettings(program, static_cast<int32_t>(program.game.Tree.size()));
    program.ScanLoaded = BrightnessPalettesLoaded(program);
  } catch (const ProgramError& error) {
    met.Report(error, "ScanGame");
  } catch (...) {
    // Memory ran out, or worse: the scan ends, told, and the program goes on.
    met.ReportCaught("ScanGame");
    program.CancelRequested = true;
  }
  return met;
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
