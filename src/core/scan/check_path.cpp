/*
 * Tells whether a folder is a game folder and which edition it holds. MissingGamePart checks that
 * every catalog category's folder exists and that the palette folder holds the required palettes.
 * CheckPath accepts a folder only when nothing is missing, then names the edition from marker
 * files. AcceptGameFolder tries the folder itself, then each shorter folder that ends just before
 * a "/data/" in it.
 */
#include "core/scan/check_path.h"

#include <utility>
#include <vector>

#include "core/base/path_text.h"
#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/text.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

namespace {

bool AnyFileMatches(const std::filesystem::path& folder, std::string_view pattern) {
  try {
    return !ListFiles(folder, pattern).empty();
  } catch (const ProgramError&) {
    return false;  // an unreadable folder holds nothing we can use
  }
}

}  // namespace

std::string MissingGamePart(const Catalog& catalog, const std::string& folder) {
  for (const GraphicCategory& category : catalog.Categories) {
    if (!FolderExists(ResolveCaseInsensitive(PathFromText(folder), category.Folder))) return category.Folder;
  }
  // The returned part joins the folder text and the pattern as written, so a missing setup palette
  // is reported with the "?" of its pattern.
  const std::string& graphics_folder = catalog.Category(GraphicKind::Palette).Folder;
  const std::filesystem::path graphics = ResolveCaseInsensitive(PathFromText(folder), graphics_folder);
  for (const char* required : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm",
                               "Pal5.bbm", "Setup.?bm"}) {
    if (!AnyFileMatches(graphics, required)) return graphics_folder + required;
  }
  return {};
}

std::optional<std::string> CheckPath(const Catalog& catalog, const std::string& folder) {
  const std::string game = WithTrailingSeparator(folder);
  if (!MissingGamePart(catalog, game).empty()) return std::nullopt;
  const std::filesystem::path graphics = ResolveCaseInsensitive(PathFromText(game), catalog.Category(GraphicKind::Palette).Folder);
  const bool has_mapgold = AnyFileMatches(graphics, "mapgold.lbm");
  const bool has_tpr_program = AnyFileMatches(PathFromText(game), "KM_TPR*.exe");
  // Each edition needs both of its markers; one marker alone counts for nothing.
  const bool tpr = has_mapgold && has_tpr_program;
  const bool has_1024 = AnyFileMatches(PathFromText(game), "KaM*_1024.exe");
  const bool has_800 = AnyFileMatches(PathFromText(game), "KaM*_800.exe");
  const bool tsk = has_1024 && has_800;

  // Both editions or neither give "Unknown", so a folder holding the programs of both editions is
  // not guessed at.
  if (tsk == tpr) return "Unknown";
  return tsk ? "TSK" : "TPR";
}

namespace {

// Offsets of every "/data/" in the path, any letter case (on Windows with
// either separator on each side).
std::vector<size_t> DataFolderOffsets(const std::string& path) {
  std::vector<size_t> offsets;
  constexpr std::string_view kData = "data";
  // A match needs a separator, the four letters and another separator, six characters from i; in
  // "/g/Data/x/" the one match is at offset 2.
  for (size_t i = 0; i + kData.size() + 2 <= path.size(); ++i) {
    if (IsFolderSeparator(path[i]) && IsFolderSeparator(path[i + kData.size() + 1]) &&
        EqualsIgnoringCase(std::string_view(path).substr(i + 1, kData.size()), kData)) {
      offsets.push_back(i);
    }
  }
  return offsets;
}

std::optional<GameFolderChoice> Checked(const Catalog& catalog, const std::string& folder) {
  std::optional<std::string> version = CheckPath(catalog, folder);
  if (!version) return std::nullopt;
  return GameFolderChoice{WithTrailingSeparator(folder), std::move(*version)};
}

}  // namespace

std::optional<GameFolderChoice> AcceptGameFolder(const Catalog& catalog, const std::string& folder) {
  if (auto choice = Checked(catalog, folder)) return choice;

  // The trailing separator lets a path that ends in "/Data" be cut too, since the search needs a
  // separator after the name.
  const std::string checked = WithTrailingSeparator(folder);
  const std::vector<size_t> offsets = DataFolderOffsets(checked);
  // Last occurrence first, so the longest candidate is tried first: in "/a/data/b/Data/Gfx/" the
  // folder "/a/data/b" comes before "/a".
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
    if (auto choice = Checked(catalog, checked.substr(0, *it))) return choice;
  }
  return std::nullopt;
}

}  // namespace pixtrove
