#include "core/scan/archive_pass.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/formats/resource_archive.h"
#include "core/scan/file_source.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"
#include "core/scan/kept_archive.h"

namespace pixtrove {

namespace {

// Checks the archive and registers its sprites; false when the archive fails.
// Sprites registered before a failure stay registered; elements added for the
// archive but not reached stay unfilled (`Status` 0).
bool CheckArchive(GameData& game, const Catalog& catalog, const std::string& game_path, const std::string& version,
                  ScanContext& scan, const GameFile& game_file, int16_t file_index) {
  const InputFile file(GameFilePath(game, catalog, game_path, game_file));
  FileSource source(file);
  ByteReader archive(source, game_file.FileName);
  const Checkpoint checkpoint = scan.YieldPoint();

  const std::optional<size_t> count = CountSprites(archive, checkpoint);
  if (!count) return false;

  std::vector<SpriteEntry>& sprites = game.Sprites;
  // Sprite indexes are 32-bit tree keys. The growth is bounded by the
  // presence bytes actually in the file.
  if (*count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - sprites.size()) {
    throw MakeError(kErrOverflow, game_file.FileName);
  }
  const size_t first = sprites.size();
  try {
    sprites.resize(first + *count);
  } catch (const std::bad_alloc&) {
    throw MakeError(kErrOutOfMemory, game_file.FileName);
  }
  if (scan.YieldAndCancelled()) return false;

  const SpriteHeaders headers = ReadSpriteHeaders(archive, *count, checkpoint);
  for (size_t k = 0; k < headers.Records.size(); ++k) {
    const SpriteRecord& record = headers.Records[k];
    SpriteEntry& sprite = sprites[first + k];
    sprite.FileIndex = file_index;
    sprite.Entry = record.Entry;
    sprite.Width = record.Width;
    sprite.Height = record.Height;
    sprite.Extra1 = record.Extra1;
    sprite.Extra2 = record.Extra2;
    // A present entry of zero width or height has no picture: it stays
    // unregistered (`Status` 0, so out of the tree) and the archive goes on;
    // registering it would offer a graphic that no picture file can hold.
    // Its header stays known, so that a sprite sheet can still list it.
    if (record.Width == 0 || record.Height == 0) continue;
    sprite.Position = record.Position;
    sprite.Status = kStatusAccepted;
    sprite.Palette = SpritePalette(game_file.FileName, version, k);
  }
  // The sprites before such a record stay registered; the archive is an error.
  if (headers.BeyondOffsets) throw MakeError(kErrOverflow, game_file.FileName);
  return headers.Complete;
}

// The pixels of a registered sprite, read again from its archive. The archive
// may have changed since the scan, so the size is checked against the file
// before anything is allocated from it. A long read asks the checkpoint
// between pieces; none when it said stop there.
std::optional<std::vector<uint8_t>> ReadSpritePixels(const InputFile& archive, const SpriteEntry& sprite,
                                                     const Checkpoint& checkpoint) {
  const uint64_t offset = static_cast<uint64_t>(sprite.Position) + kSpriteHeaderSize;
  const uint64_t count = static_cast<uint64_t>(sprite.Width) * static_cast<uint64_t>(sprite.Height);
  if (sprite.Position < 0 || offset > archive.Length() || count > archive.Length() - offset) {
    throw MakeError(kErrInputPastEnd, archive.Path().string());
  }
  // Top row first, x fastest: the picture's own order.
  std::vector<uint8_t> pixels(count);
  const std::span<uint8_t> bytes(pixels);
  for (size_t done = 0; done < bytes.size();) {
    const size_t piece = std::min(bytes.size() - done, kBytesBetweenCheckpoints);
    archive.ReadAt(offset + done, bytes.subspan(done, piece));
    done += piece;
    if (done < bytes.size() && checkpoint && !checkpoint()) return std::nullopt;
  }
  return pixels;
}

}  // namespace

void ReadArchives(GameData& game, const Catalog& catalog, const std::string& game_path, const std::string& version,
                  ScanContext& scan) {
  for (size_t i = 0; i < game.Archives.size(); ++i) {
    if (game.Archives[i].FileIndex > 0) {
      CheckImageFile(game, catalog, game_path, version, scan, static_cast<int32_t>(i));
    }
  }
}

void CheckImageFile(GameData& game, const Catalog& catalog, const std::string& game_path,
                    const std::string& version, ScanContext& scan, int32_t index) {
  GameFile* game_file = nullptr;
  try {
    if (index < 0 || static_cast<size_t>(index) >= game.Archives.size()) {
      throw MakeError(kErrSubscript, "archive " + std::to_string(index));
    }
    const int16_t file_index = game.Archives[static_cast<size_t>(index)].FileIndex;
    if (file_index <= 0 || static_cast<size_t>(file_index) >= game.GameFiles.size()) {
      throw MakeError(kErrSubscript, "archive " + std::to_string(index));
    }
    game_file = &game.GameFiles[static_cast<size_t>(file_index)];
    game_file->Decoded = CheckArchive(game, catalog, game_path, version, scan, *game_file, file_index);
  } catch (const ProgramError& error) {
    // An unreadable archive costs only its own sprites: record it and let the
    // scan go on with the next one.
    scan.problems.Report(error, "modImages_CheckImageFile");
    if (game_file != nullptr) game_file->Decoded = false;
  }
}

std::optional<Picture> RenderSprite(const GameSource& source, int32_t sprite_index, const RenderOptions& options) {
  const GameData& game = source.game;
  // Only registered sprites have a picture (the tree offers no others).
  if (sprite_index < 0 || static_cast<size_t>(sprite_index) >= game.Sprites.size() ||
      game.Sprites[static_cast<size_t>(sprite_index)].Status != kStatusAccepted) {
    throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
  }
  const SpriteEntry sprite = game.Sprites[static_cast<size_t>(sprite_index)];
  if (sprite.FileIndex <= 0 || static_cast<size_t>(sprite.FileIndex) >= game.GameFiles.size()) {
    throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
  }
  const auto path =
      GameFilePath(game, source.catalog, source.GamePath, game.GameFiles[static_cast<size_t>(sprite.FileIndex)]);
  std::optional<InputFile> own;
  const InputFile& archive = options.Archive != nullptr ? options.Archive->Open(path) : own.emplace(path);
  std::optional<std::vector<uint8_t>> pixels = ReadSpritePixels(archive, sprite, options.GoOn);
  if (!pixels) return std::nullopt;
  Picture picture;
  picture.Kind = GraphicKind::Image;
  picture.Width = sprite.Width;
  picture.Height = sprite.Height;
  picture.Pixels = std::move(*pixels);
  picture.Extra1 = sprite.Extra1;
  picture.Extra2 = sprite.Extra2;
  ColourPicture(picture, game.Palettes, sprite.Palette, options.Brightness);
  return picture;
}

}  // namespace pixtrove
