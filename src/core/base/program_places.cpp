/*
 * Decides where the program keeps its settings and saved files. IsInstalledCopy tells a portable
 * copy from an installed one, and SettingsFilePath and ProgramFolderForSaves build on that answer
 * to pick either the program folder or a "Pixtrove" folder in the user's config or data folder.
 */
#include "core/base/program_places.h"

#include <vector>

#include "core/base/file_io.h"
#include "core/base/platform.h"
#include "core/base/settings.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnFolderName = "Pixtrove";

}  // namespace

fs::path HomeFolder() {
  if (fs::path home = EnvironmentPath("HOME"); !home.empty()) return home;
  return HomeFromUserDatabase();
}

fs::path ExecutableFolder() {
  const fs::path self = RunningExecutable();
  return self.empty() ? fs::current_path() : self.parent_path();
}

std::vector<fs::path> ProgramDataFolders(const fs::path& program_folder) {
  return {program_folder, (program_folder / PIXTROVE_DATA_DIR_FROM_BIN).lexically_normal()};
}

bool IsInstalledCopy(const fs::path& program_folder) {
  // A settings file beside the program marks a portable copy even in an unwritable or system
  // folder, so it is checked first.
  if (FileExists(program_folder / kSettingsFileName)) return false;
  return !MayWrite(program_folder) || InSystemProgramsFolder(program_folder) ||
         FolderExists(ProgramDataFolders(program_folder).back());
}

fs::path SettingsFilePath(const fs::path& program_folder) {
  if (!IsInstalledCopy(program_folder)) return program_folder / kSettingsFileName;
  const fs::path config = UserConfigFolder();
  // An empty config folder gives an empty path, never a relative "Pixtrove/..." one.
  return config.empty() ? config : config / kOwnFolderName / kSettingsFileName;
}

fs::path ProgramFolderForSaves(const fs::path& program_folder) {
  if (!IsInstalledCopy(program_folder)) return program_folder;
  const fs::path data = UserDataFolder();
  return data.empty() ? program_folder : data / kOwnFolderName;
}

}  // namespace pixtrove
