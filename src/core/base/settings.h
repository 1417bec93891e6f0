#pragma once
// The settings file: one INI section "Pixtrove" of key=value lines. Every load
// and write opens the file anew; nothing is kept between them, so two copies
// of the program never overwrite each other's newer values with stale ones.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pixtrove {

inline constexpr std::string_view kSettingsSection = "Pixtrove";
inline constexpr std::string_view kSettingsFileName = "Pixtrove.ini";

// A settings file is a few hundred bytes; anything larger than this is not
// one, and is treated as unreadable rather than read and split.
inline constexpr uint64_t kMaxSettingsFileLength = 1024 * 1024;

// The keys of the program's section as the file held them when it was read.
class SettingsSnapshot {
 public:
  // The whole stored value of the key; "" when the key is missing. Keys
  // ignore letter case, as INI files do; the first line of a key counts.
  std::string Get(std::string_view key) const;

 private:
  friend class SettingsStore;
  std::vector<std::pair<std::string, std::string>> entries_;
};

class SettingsStore {
 public:
  // An empty path is a store without a file: every key reads empty and every
  // write fails.
  explicit SettingsStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_; }

  // Reads the file once. A missing, unreadable or oversized file, or one
  // without the section, gives a snapshot in which every key is empty.
  SettingsSnapshot Load() const;

  // Load().Get(key), for a single key.
  std::string ReadSetting(std::string_view key) const;

  // Stores key=value, keeping every other line of the file (other keys, other
  // sections, comments, a leading byte-order mark). The file is replaced in
  // one step, so a failed write leaves the old file as it was. A settings
  // file that is a symbolic link is written at the link's target, and keeps
  // its permission bits. A file that could not be read, or that is
  // read-only, is left alone. A write that fails is not reported: the
  // program goes on with the settings it has, and the next write tries again.
  void WriteSetting(std::string_view key, std::string_view value) const;

 private:
  std::filesystem::path file_;
};

}  // namespace pixtrove
