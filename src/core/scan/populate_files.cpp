#include "core/scan/populate_files.h"

#include <cstdint>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/numbers.h"
#include "core/base/palette_slots.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

namespace {

using enum GraphicKind;

void AppendGameFile(std::vector<GameFile>& files, std::string name, GraphicKind kind) {
  // Game-file indexes are 16-bit throughout the tables.
  if (files.size() > INT16_MAX) throw MakeError(kErrOverflow, "too many graphic files");
  GameFile file;
  file.FileName = std::move(name);
  file.Kind = kind;
  files.push_back(std::move(file));
}

void Discover(GameData& game, Catalog& catalog, const std::string& game_path,
              const std::filesystem::path& archive_file) {
  std::vector<GameFile>& files = game.GameFiles;
  files.assign(1, GameFile{});
  game.NotFiles.clear();
  for (int k = 0; k < kKindCount; ++k) {
    game.KindFolders[k] = ResolveCaseInsensitive(PathFromText(game_path), catalog.Categories[k].Folder);
  }
  if (!archive_file.empty()) game.KindFolders[KindIndex(Image)] = archive_file.parent_path();

  // Demo pictures first: their palettes take the palette slots from
  // kFirstDemoPaletteSlot up,
  // so their number decides where the unknown palette files start.
  for (std::string& name : ListGameFiles(game_path, catalog.Category(Demo).Pattern, &game.NotFiles)) {
    AppendGameFile(files, std::move(name), Demo);
  }
  int32_t unknown_demos = 0;
  for (size_t i = 1; i < files.size(); ++i) {
    if (!FindKnownFile(catalog, Demo, files[i].FileName)) ++unknown_demos;
  }
  catalog.Category(Palette).KnownCount =
      ToInt16(catalog.Category(Demo).KnownCount + unknown_demos + kFirstDemoPaletteSlot);

  for (const GraphicKind kind : {Palette, Font, Texture, Image}) {
    if (kind == Image && !archive_file.empty()) {
      // The user asked for this file, so even a name the game's scan leaves
      // out is read; the numbering below gives such a name an unknown slot.
      AppendGameFile(files, archive_file.filename().string(), Image);
      continue;
    }
    for (std::string& name : ListGameFiles(game_path, catalog.Category(kind).Pattern, &game.NotFiles)) {
      const auto slot = FindKnownSlot(catalog, kind, name);
      if (slot && *slot == -1) continue;  // known, and deliberately left out
      AppendGameFile(files, std::move(name), kind);
    }
  }

  for (size_t i = 1; i < files.size(); ++i) {
    GameFile& file = files[i];
    if (const auto row = FindKnownFile(catalog, file.Kind, file.FileName)) {
      file.Slot = catalog.KnownFiles[*row].Slot;
      file.Palette = catalog.KnownFiles[*row].Palette;
    } else {
      file.Slot = -1;
    }
  }

  for (int k = 0; k < kKindCount; ++k) {
    const auto kind = static_cast<GraphicKind>(k);
    GraphicCategory& category = catalog.Category(kind);
    int32_t counter = category.KnownCount;
    for (size_t i = 1; i < files.size(); ++i) {
      if (files[i].Kind == kind && files[i].Slot == -1) {
        files[i].Slot = ToInt16(counter);
        ++counter;
      }
    }
    category.LastSlot = ToInt16(counter - 1);
  }
}

}  // namespace

void PopulateFiles(GameData& game, Catalog& catalog, const std::string& game_path, ScanContext& scan,
                   const std::filesystem::path& archive_file) {
  try {
    Discover(game, catalog, game_path, archive_file);
  } catch (const ProgramError& error) {
    scan.problems.Report(error, "modGeneral_PopulateFiles");
    scan.CancelRequested = true;
  }
}

}  // namespace pixtrove
