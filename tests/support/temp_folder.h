#pragma once
// A fresh folder below the system's temporary folder, removed again with
// everything in it when the test ends.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/base/path_text.h"

namespace pixtrove::testing {

// Makes a new folder in base, named prefix and six random characters.
std::filesystem::path MakeTemporaryFolder(const std::filesystem::path& base, std::string_view prefix);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path with a trailing '/', as a checked game folder is written.
  std::string Slashed() const { return WithTrailingSeparator(PathText(path_)); }

  // Writes a file (creating its folders) and returns its path.
  std::filesystem::path Write(std::string_view relative, const std::vector<uint8_t>& bytes = {}) const;
  std::filesystem::path WriteText(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

}  // namespace pixtrove::testing
