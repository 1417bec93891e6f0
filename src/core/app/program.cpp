/*
 * Builds the Program, hands out the views of it that lower layers take, finds data files and runs
 * start-up work. InitProgram sets start values, fills the catalog, copies the settings into the
 * viewer and reads the chosen language, falling back to English. ScanContextOf and ViewOf build
 * their results from the Program's own members.
 */
#include "core/app/program.h"
#include "core/app/view_options.h"
#include "core/app/read_language.h"

#include "core/base/file_io.h"
#include "core/base/numbers.h"
#include "core/base/program_places.h"
#include "core/base/setting_keys.h"

namespace pixtrove {

namespace fs = std::filesystem;

Program::Program(Host& host_, fs::path program_folder)
    : Program(host_, program_folder, SettingsFilePath(program_folder)) {}

// ProgramSaveFolder and DataFolders read the ProgramFolder member, not the moved-from parameter;
// this works because ProgramFolder is declared before them and members are initialised in
// declaration order.
Program::Program(Host& host_, fs::path program_folder, fs::path settings_file)
    : host(host_),
      ProgramFolder(std::move(program_folder)),
      ProgramSaveFolder(ProgramFolderForSaves(ProgramFolder)),
      DataFolders(ProgramDataFolders(ProgramFolder)),
      Settings(std::move(settings_file)) {}

ScanContext ScanContextOf(Program& program, Problems& problems) {
  return ScanContextOf(program, program.host, problems);
}

ScanContext ScanContextOf(Program& program, Host& host, Problems& problems) {
  return {host, program.LangText, program.CancelRequested, problems};
}

GraphicView ViewOf(Program& program) {
  return {program.viewer, program.host,    program.LangText,   program.game,
          program.catalog, program.GamePath, program.GameVersion};
}

// Folders are tried in DataFolders order, so an earlier folder's copy wins; the program-folder
// path is returned even when no file is there.
fs::path FindDataFile(const Program& program, const std::string& relative) {
  for (const fs::path& folder : program.DataFolders) {
    const fs::path candidate = folder / relative;
    if (FileExists(candidate)) return candidate;
  }
  return program.ProgramFolder / relative;
}

Problems InitProgram(Program& program) {
  program.ScanLoaded = false;
  program.viewer.CurrentPalette = 2;
  FillCatalog(program.catalog);

  const SettingsSnapshot settings = program.Settings.Load();
  program.viewer.ShowOrigin = SettingFlag(settings, kShowOriginKey);
  program.viewer.BackgroundColour = ReadBackgroundSetting(SettingText(settings, kBackgroundKey));
  program.viewer.ThumbnailCell = SettingChoice(settings, kThumbnailSizeKey);
  program.viewer.FramesPerSecond = SettingChoice(settings, kFramesPerSecondKey);
  program.viewer.BackAndForth = SettingChoice(settings, kBackAndForthKey) == 1;
  // The stored text is rounded to a whole index; a value below 0, or at or past the number of menu
  // captions, falls back to index 0.
  const double index = RoundHalfEven(ReadNumber(SettingText(settings, kLanguageKey)));
  const bool in_menu = index >= 0 && index < static_cast<double>(kLanguageMenuCaptions.size());
  program.LanguageIndex = in_menu ? static_cast<int>(index) : 0;
  Problems problems;
  const bool read = ReadLanguage(program, LanguageName(program.LanguageIndex), problems);
  // English is read again only when it was not the language that just failed, so a broken English
  // file is read and reported once.
  if (!read && program.LanguageIndex != kEnglishMenuIndex) {
    // The program goes on in English, and says so where it shows the
    // language in use; the stored choice stays for when the file is mended.
    program.LanguageIndex = kEnglishMenuIndex;
    ReadLanguage(program, LanguageName(kEnglishMenuIndex), problems);
  }
  return problems;
}

}  // namespace pixtrove
