#pragma once
// The settings file: one INI section "Pixtrove" of key=value lines. Every read
// and write opens the file anew; nothing is cached, so two copies of the
// program never overwrite each other's newer values with stale ones.

#include <filesystem>
#include <string>
#include <string_view>

namespace pixtrove {

struct Program;

inline constexpr std::string_view kSettingsSection = "Pixtrove";
inline constexpr std::string_view kSettingsFileName = "Pixtrove.ini";

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // The whole stored value of the key; "" when the file, the section or the
  // key is missing.
  std::string ReadSetting(std::string_view key) const;

  // Stores key=value, keeping every other line of the file (other keys, other
  // sections, comments). The file is replaced in one step, so a failed write
  // leaves the old file as it was. Returns false when the write failed.
  bool WriteSetting(std::string_view key, std::string_view value) const;

 private:
  std::filesystem::path file_;
};

// Where the settings file lives: beside the program when that folder is
// writable (a portable or build-tree copy), otherwise in the user's
// configuration folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& program_folder);

// Turns the export and slide-show keys into the in-memory values of the
// program. tree_node_count is the number of nodes of the graphic tree now.
void LoadSettings(Program& program, int32_t tree_node_count);

}  // namespace pixtrove
