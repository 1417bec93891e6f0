/*
 * Converts between UTF-8 text and paths by viewing the same bytes as char8_t and back, so nothing
 * passes through the system's narrow encoding.
 */
#include "core/base/path_text.h"

namespace pixtrove {

std::filesystem::path PathFromText(std::string_view text) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool IsFolderSeparator(char c) {
#ifdef _WIN32
  if (c == '\\') return true;
#endif
  return c == '/';
}

std::string WithTrailingSeparator(std::string folder) {
  // An empty text gets a separator too, so "" becomes "/" on POSIX.
  if (folder.empty() || !IsFolderSeparator(folder.back())) folder += kFolderSeparator;
  return folder;
}

}  // namespace pixtrove
