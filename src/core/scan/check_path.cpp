#include "core/scan/check_path.h"

#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/app/program.h"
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

std::string MissingGamePart(const Program& program, const std::string& folder) {
  for (const GraphicCategory& category : program.catalog.Categories) {
    if (!FolderExists(ResolveCaseInsensitive(folder, category.Folder))) return category.Folder;
  }
  const std::string& graphics_folder = program.catalog.Category(GraphicKind::Palette).Folder;
  const std::filesystem::path graphics = ResolveCaseInsensitive(folder, graphics_folder);
  for (const char* required : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm",
                               "Pal5.bbm", "Setup.?bm"}) {
    if (!AnyFileMatches(graphics, required)) return graphics_folder + required;
  }
  return {};
}

bool CheckPath(Program& program) {
  if (program.GamePath.empty() || program.GamePath.back() != '/') program.GamePath += '/';
  program.GameVersion.clear();
  if (!MissingGamePart(program, program.GamePath).empty()) return false;
  const std::filesystem::path graphics =
      ResolveCaseInsensitive(program.GamePath, program.catalog.Category(GraphicKind::Palette).Folder);
  const bool has_mapgold = AnyFileMatches(graphics, "mapgold.lbm");
  const bool has_tpr_program = AnyFileMatches(program.GamePath, "KM_TPR*.exe");
  const bool tpr = has_mapgold && has_tpr_program;
  const bool has_1024 = AnyFileMatches(program.GamePath, "KaM*_1024.exe");
  const bool has_800 = AnyFileMatches(program.GamePath, "KaM*_800.exe");
  const bool tsk = has_1024 && has_800;

  if (tsk == tpr) program.GameVersion = "Unknown";
  else program.GameVersion = tsk ? "TSK" : "TPR";
  return true;
}

namespace {

// Offsets of every "/data/" in the path, any letter case.
std::vector<size_t> DataFolderOffsets(const std::string& path) {
  std::vector<size_t> offsets;
  constexpr std::string_view kData = "/data/";
  for (size_t i = 0; i + kData.size() <= path.size(); ++i) {
    if (EqualsIgnoringCase(std::string_view(path).substr(i, kData.size()), kData)) offsets.push_back(i);
  }
  return offsets;
}

}  // namespace

bool AcceptGameFolder(Program& program, const std::string& folder) {
  program.GamePath = folder;
  if (CheckPath(program)) return true;

  const std::string checked = program.GamePath;  // with its trailing '/'
  const std::vector<size_t> offsets = DataFolderOffsets(checked);
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
    program.GamePath = checked.substr(0, *it);
    if (CheckPath(program)) return true;
  }
  program.GamePath.clear();
  program.GameVersion.clear();
  return false;
}

}  // namespace pixtrove
