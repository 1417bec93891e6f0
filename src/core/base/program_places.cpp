#include "core/base/program_places.h"

#include <pwd.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/base/file_io.h"
#include "core/base/settings.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnFolderName = "Pixtrove";

// An environment variable that holds an absolute path; relative ones are
// ignored, as the base-directory rules ask.
fs::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

fs::path UnderHome(const char* xdg_variable, const char* fallback) {
  if (fs::path set = AbsoluteFromEnvironment(xdg_variable); !set.empty()) return set;
  const fs::path home = HomeFolder();
  return home.empty() ? home : home / fallback;
}

}  // namespace

fs::path HomeFolder() {
  if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  return found->pw_dir;
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  // Without /proc (a container, a chroot) the kernel still keeps the path
  // the program was started by; a relative one is relative to the folder
  // it was started in, which nothing here has changed.
  const auto* started_as = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started_as != nullptr) {
    const fs::path path = fs::absolute(started_as, error);
    if (!error) return path.lexically_normal().parent_path();
  }
  return fs::current_path();
}

fs::path UserConfigFolder() { return UnderHome("XDG_CONFIG_HOME", ".config"); }

fs::path UserDataFolder() { return UnderHome("XDG_DATA_HOME", ".local/share"); }

std::vector<fs::path> ProgramDataFolders(const fs::path& program_folder) {
  return {program_folder, (program_folder / PIXTROVE_DATA_DIR_FROM_BIN).lexically_normal()};
}

bool IsInstalledCopy(const fs::path& program_folder) {
  if (FileExists(program_folder / kSettingsFileName)) return false;
  return ::access(program_folder.c_str(), W_OK) != 0 ||
         FolderExists(ProgramDataFolders(program_folder).back());
}

fs::path SettingsFilePath(const fs::path& program_folder) {
  if (!IsInstalledCopy(program_folder)) return program_folder / kSettingsFileName;
  const fs::path config = UserConfigFolder();
  return config.empty() ? config : config / kOwnFolderName / kSettingsFileName;
}

fs::path ProgramFolderForSaves(const fs::path& program_folder) {
  if (!IsInstalledCopy(program_folder)) return program_folder;
  const fs::path data = UserDataFolder();
  return data.empty() ? program_folder : data / kOwnFolderName;
}

}  // namespace pixtrove
