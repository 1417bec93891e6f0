#include "core/scan/game_folder.h"

#include <algorithm>
#include <cerrno>

#include "core/base/path_text.h"
#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/scan/game_data.h"
#include "core/base/text.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {


// Every entry name of a folder, in listing order. Throws when the folder
// exists but cannot be read; a missing folder has no entries.
std::vector<std::string> ReadFolder(const fs::path& folder) {
  std::vector<std::string> names = FolderEntries(folder);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return ListingOrderLess(a, b); });
  return names;
}

std::vector<std::string_view> SplitPath(std::string_view relative) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    const size_t end = relative.find('/', start);
    const std::string_view part =
        relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool ListingOrderLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ua = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto ub = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ua != ub) return ua < ub;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names equal but for case: a fixed order all the same
}

fs::path ResolveCaseInsensitive(const fs::path& base, std::string_view relative) {
  fs::path current = base;
  const std::vector<std::string_view> parts = SplitPath(relative);
  for (size_t i = 0; i < parts.size(); ++i) {
    const fs::path exact = current / PathFromText(parts[i]);
    if (const PathType type = TypeOfPath(exact); type == PathType::kFile || type == PathType::kFolder) {
      current = exact;
      continue;
    }
    std::string match;
    try {
      for (const std::string& name : ReadFolder(current)) {
        if (EqualsIgnoringCase(name, parts[i])) {
          match = name;
          break;
        }
      }
    } catch (const ProgramError&) {
      // An unreadable folder resolves nothing further; the caller's open fails.
    }
    if (match.empty()) {
      for (size_t k = i; k < parts.size(); ++k) current /= PathFromText(parts[k]);
      return current;
    }
    current /= PathFromText(match);
  }
  return current;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative matching with one backtrack point for the last "*": linear in
  // practice and never recursive, whatever the name.
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFiles(const fs::path& folder, std::string_view pattern,
                                   std::vector<fs::path>* not_files) {
  std::vector<std::string> files;
  for (std::string& name : ReadFolder(folder)) {
    if (!WildcardMatch(pattern, name)) continue;
    switch (TypeOfPath(folder / PathFromText(name))) {
      case PathType::kFile: files.push_back(std::move(name)); break;
      // A folder that may be listed but not searched (read without execute
      // permission) names its files and then refuses every one of them: it
      // is as unreadable as a folder that cannot be listed at all.
      case PathType::kNoAccess: throw FileError(EACCES, folder);
      case PathType::kOther:
        if (not_files != nullptr) not_files->push_back(folder / PathFromText(name));
        break;
      // Another failure (a dangling or looping link) only leaves that entry
      // out; a folder is no file of a kind.
      case PathType::kNone:
      case PathType::kFolder: break;
    }
  }
  return files;
}

std::vector<std::string> ListFolders(const fs::path& folder) {
  std::vector<std::string> folders;
  for (std::string& name : ReadFolder(folder)) {
    if (TypeOfPath(folder / PathFromText(name)) == PathType::kFolder) folders.push_back(std::move(name));
  }
  return folders;
}

std::vector<std::string> ListGameFiles(const std::string& game_path, std::string_view pattern,
                                       std::vector<fs::path>* not_files) {
  const size_t slash = pattern.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "" : pattern.substr(0, slash);
  const std::string_view wildcard = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  return ListFiles(ResolveCaseInsensitive(PathFromText(game_path), folder), wildcard, not_files);
}

fs::path GameFilePath(const GameData& game, const Catalog& catalog, const std::string& game_path,
                      const GameFile& file) {
  // Discovery resolved the folder once; showing thousands of sprites should
  // not look up the same three folder names again for each.
  const fs::path& found = game.KindFolders[KindIndex(file.Kind)];
  if (!found.empty()) return found / PathFromText(file.FileName);
  return ResolveCaseInsensitive(PathFromText(game_path), catalog.Category(file.Kind).Folder) / PathFromText(file.FileName);
}

}  // namespace pixtrove
