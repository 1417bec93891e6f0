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
#include "core/base/messages.h"
#include "core/formats/resource_archive.h"
#include "core/imaging/surface.h"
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
    // A present entry of zero width or height has no picture: like an absent
    // entry it stays unregistered (`Status` 0, so out of the tree) and the
    // archive goes on. Registering it would offer a graphic that no picture
    // file can hold.
    if (record.Width == 0 || record.Height == 0) continue;
    SpriteEntry& sprite = sprites[first + k];
    sprite.Position = record.Position;
    sprite.Status = kStatusAccepted;
    sprite.Width = record.Width;
    sprite.Height = record.Height;
    sprite.Extra1 = record.Extra1;
    sprite.Extra2 = record.Extra2;
    sprite.FileIndex = file_index;
    sprite.Palette = SpritePalette(game_file.FileName, version, k);
  }
  // The sprites before such a record stay registered; the archive is an error.
  if (headers.BeyondOffsets) throw MakeError(kErrOverflow, game_file.FileName);
  return headers.Complete;
}

// The pixels of a registered sprite, read again from its archive. The archive
// may have changed since the scan, so the size is checked against the file
// before anything is allocated from it. A save-all run gives the window its
// turns between pieces of a huge sprite; none when it cancelled there. The
// pixels go into buffer, whose memory is used again where it suffices.
std::optional<PixelArray> ReadSpritePixels(const InputFile& archive, const SpriteEntry& sprite,
                                           const Checkpoint& checkpoint, PixelArray buffer) {
  const uint64_t offset = static_cast<uint64_t>(sprite.Position) + kSpriteHeaderSize;
  const uint64_t count = static_cast<uint64_t>(sprite.Width) * static_cast<uint64_t>(sprite.Height);
  if (sprite.Position < 0 || offset > archive.Length() || count > archive.Length() - offset) {
    throw MakeError(kErrInputPastEnd, archive.Path().string());
  }
  PixelArray pixels = std::move(buffer);
  pixels.Width = sprite.Width;
  pixels.Height = sprite.Height;
  pixels.Bytes.resize(count);
  // Top row first, x fastest: the buffer's own order.
  const std::span<uint8_t> bytes(pixels.Bytes);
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
    // An unreadable archive costs only its own sprites: report it and let the
    // scan go on with the next one.
    ReportError(scan.host, scan.texts, error, "modImages_CheckImageFile");
    if (game_file != nullptr) game_file->Decoded = false;
  }
}

bool ShowImage(Viewer& viewer, Host& host, const LangTexts& texts, const GameData& game, const Catalog& catalog,
               const std::string& game_path, int32_t sprite_index, int32_t node_index, KeptArchive* kept) {
  try {
    // Only registered sprites have a picture (the tree offers no others).
    if (sprite_index < 0 || static_cast<size_t>(sprite_index) >= game.Sprites.size() ||
        game.Sprites[static_cast<size_t>(sprite_index)].Status != kStatusAccepted) {
      throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
    }
    const SpriteEntry sprite = game.Sprites[static_cast<size_t>(sprite_index)];
    if (sprite.FileIndex <= 0 || static_cast<size_t>(sprite.FileIndex) >= game.GameFiles.size()) {
      throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
    }
    const auto path = GameFilePath(game, catalog, game_path, game.GameFiles[static_cast<size_t>(sprite.FileIndex)]);
    std::optional<InputFile> own;
    const InputFile& archive = kept != nullptr ? kept->Open(path) : own.emplace(path);
    std::optional<PixelArray> pixels =
        ReadSpritePixels(archive, sprite, viewer.SaveAllCheckpoint, kept != nullptr ? kept->TakeBuffer() : PixelArray{});
    if (!pixels) return false;
    std::swap(viewer.PixelBuffer, *pixels);
    if (kept != nullptr) kept->GiveBack(std::move(*pixels));
    ShowPixelBuffer(viewer, host, game.Palettes, GraphicKind::Image, sprite_index, node_index, sprite.Palette);
    return true;
  } catch (const ProgramError& error) {
    // Typically an archive that has gone since the scan: the user is told,
    // and the graphic on show stays.
    ReportError(host, texts, error, "modImages_ShowImage");
  }
  return false;
}

}  // namespace pixtrove
