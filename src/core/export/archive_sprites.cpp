/*
 * Groups the scan's sprite table by the archive each sprite came from, then builds on those
 * groups: one aligned canvas per archive, with archives too large for one reported, plus lookups
 * from a tree node to its sprite, from a file name to its archive's index, and from an index to
 * the file's game-relative path. The grouping assumes each archive's sprites sit together in the
 * table.
 */
#include "core/export/archive_sprites.h"

#include <algorithm>
#include <filesystem>

#include "core/scan/game_data.h"
#include "core/base/text.h"
#include "core/scan/game_folder.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

namespace {

// Counts an entry when it comes from a game file (index above 0) and either has a nonzero Status
// or a zero width or height.
bool HasHeader(const SpriteEntry& sprite) {
  return sprite.FileIndex > 0 && (sprite.Status != 0 || sprite.Width == 0 || sprite.Height == 0);
}

}  // namespace

std::vector<ArchiveSprites> SpritesByArchive(const GameData& game) {
  // The scan registers an archive's sprites one after the other, so each
  // archive's sprites form one run of the table.
  std::vector<ArchiveSprites> archives;
  for (size_t i = 0; i < game.Sprites.size(); ++i) {
    const SpriteEntry& sprite = game.Sprites[i];
    if (!HasHeader(sprite)) continue;
    // A new group starts whenever the file index differs from the last group's, so an archive
    // whose sprites reappeared after another archive's would be split into two groups.
    if (archives.empty() || archives.back().FileIndex != sprite.FileIndex) {
      archives.push_back(ArchiveSprites{sprite.FileIndex, {}});
    }
    archives.back().Sprites.push_back(static_cast<int32_t>(i));
  }
  return archives;
}

std::optional<int32_t> SpriteOfNode(const GameData& game, int32_t node_index) {
  const auto key = GraphicKeyOfNode(game.Tree, node_index);
  // Anything other than an Image key naming a row inside the sprites table gives nothing, so
  // callers can index the table with the result unchecked.
  if (!key || key->Kind != GraphicKind::Image || key->Index < 0 || static_cast<size_t>(key->Index) >= game.Sprites.size()) {
    return std::nullopt;
  }
  return key->Index;
}

std::optional<AlignedCanvas> ArchiveCanvas(const GameData& game, const ArchiveSprites& archive) {
  CanvasBounds bounds;
  for (const int32_t index : archive.Sprites) {
    const SpriteEntry& sprite = game.Sprites[static_cast<size_t>(index)];
    // Entries with Status 0 (the present entries without pixels) are left out of the bounds.
    if (sprite.Status != 0) bounds.Add(sprite.Width, sprite.Height, sprite.Extra1, sprite.Extra2);
  }
  return bounds.Canvas();
}

std::map<int16_t, AlignedCanvas> ArchiveCanvases(const GameData& game, const LangTexts& texts, Problems& met) {
  std::map<int16_t, AlignedCanvas> canvases;
  for (const ArchiveSprites& archive : SpritesByArchive(game)) {
    const bool has_pixels = std::any_of(archive.Sprites.begin(), archive.Sprites.end(), [&](int32_t index) {
      return game.Sprites[static_cast<size_t>(index)].Status != 0;
    });
    // An archive holding only entries without pixels gets no canvas and no message.
    if (!has_pixels) continue;
    if (const auto canvas = ArchiveCanvas(game, archive)) {
      canvases.emplace(archive.FileIndex, *canvas);
    } else {
      const auto& file = game.GameFiles[static_cast<size_t>(archive.FileIndex)];
      // The message is the file name, a line break, then the language's canvas-too-large text.
      met.Tell(file.FileName + "\r\n" + texts[kSlotCanvasTooLarge], kStyleExclamation);
    }
  }
  return canvases;
}

int16_t FindSpriteArchive(const GameData& game, const std::string& name) {
  auto lower_case = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
    return text;
  };
  const std::string wanted = lower_case(name);
  // Starts at 1: index 0 is the "none" result.
  for (size_t i = 1; i < game.GameFiles.size(); ++i) {
    const GameFile& file = game.GameFiles[i];
    if (file.Kind != GraphicKind::Image) continue;
    const std::string lower = lower_case(file.FileName);
    const size_t dot = lower.rfind('.');
    // Matches either the whole name or the part before the last dot, so "units" and "UNITS.RX"
    // both find "units.rx"; the first match in table order wins.
    if (lower == wanted || (dot != std::string::npos && lower.substr(0, dot) == wanted)) return static_cast<int16_t>(i);
  }
  return 0;
}

std::string GameFileSource(const GameSource& source, int16_t file_index) {
  if (file_index <= 0 || static_cast<size_t>(file_index) >= source.game.GameFiles.size()) return {};
  const std::filesystem::path path =
      GameFilePath(source.game, source.catalog, source.GamePath, source.game.GameFiles[static_cast<size_t>(file_index)]);
  const std::filesystem::path relative = path.lexically_relative(source.GamePath);
  // lexically_relative gives an empty path when the file cannot be expressed below the game
  // folder, and the full path is returned then.
  return (relative.empty() ? path : relative).generic_string();
}

}  // namespace pixtrove
