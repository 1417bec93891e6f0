#include "core/formats/resource_archive.h"

// Archive file (".rx"), all numbers little-endian:
//   offset 0      4 bytes  N, the number of entries (signed)
//   offset 4      N bytes  one presence byte per entry: 1 sprite, 0 empty
//   offset 4 + N           one sprite record per present entry, back to back
// Sprite record:
//   +0   2 bytes  width w (signed)
//   +2   2 bytes  height h (signed)
//   +4   4 bytes  first extra value (signed, kept in `Extra1`)
//   +8   4 bytes  second extra value (signed, kept in `Extra2`)
//   +12  w x h    pixels, one palette index each, top row first
// Nothing marks transparency; colour 0 is drawn like any other.

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/base/text.h"
#include "core/formats/byte_reader.h"
#include "core/formats/file_window.h"
#include "core/imaging/surface.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

namespace {

constexpr size_t kSpriteHeaderSize = 12;
constexpr int kSpritesPerYield = 10;
// The presence bytes are looked at in pieces of this size, with the window
// getting its turns after each: an archive may claim two thousand million
// entries (a sparse file costs nothing on disk), and neither memory nor the
// Cancel button should wait for all of them.
constexpr size_t kPresenceBytesPerPiece = 1024 * 1024;

// The interface archives ("guimain.rx", "guimainh.rx") hold the menus' own
// pictures, drawn with the setup and map palettes; every other archive is
// drawn at the brightness level. Only the file name decides: a game copied
// below a folder whose path happens to contain "guimain" must not re-colour
// every archive.
bool IsInterfaceArchive(std::string_view file_name) {
  std::string lower(file_name);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return lower.find("guimain") != std::string::npos;
}

// The palette slot of the k-th sprite (counted among the archive's present
// entries) of an interface archive. The first two dozen sprites are the
// menu screens; "TPR" reworked sprites 16 and up and colours them itself,
// while "TSK" leaves them at the brightness level.
int32_t InterfacePalette(std::string_view version, int32_t k) {
  if (k <= 5) return 6;
  if (k <= 8) return 7;
  if (k <= 15) return 8;
  if (version == "TSK" || version == "Unknown") return 0;
  if (k >= 17 && k <= 23) return 9;
  return 6;
}

// Yields to the window and tells whether the user asked to stop the scan.
bool YieldAndCancelled(Program& program) {
  program.host.Yield();
  return program.CancelRequested;
}

// The number of present entries among the count presence bytes from offset
// 4; nothing when a byte is neither 0 nor 1, or the user cancelled. Each
// piece is tested as one block: its 0 bytes are counted, the window gets a
// turn, then its 1 bytes, and the window gets another.
std::optional<size_t> CountPresentEntries(Program& program, const InputFile& archive, uint64_t count) {
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(count, kPresenceBytesPerPiece)));
  size_t ones = 0;
  uint64_t offset = 4;
  uint64_t left = count;
  do {
    const auto length = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
    const std::span<uint8_t> bytes(piece.data(), length);
    archive.ReadAt(offset, bytes);
    const auto zeros = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{0}));
    if (YieldAndCancelled(program)) return std::nullopt;
    const auto piece_ones = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{1}));
    if (YieldAndCancelled(program)) return std::nullopt;
    if (zeros + piece_ones != length) return std::nullopt;  // a presence byte other than 0 and 1
    ones += piece_ones;
    offset += length;
    left -= length;
  } while (left > 0);
  return ones;
}

// Checks the archive and registers its sprites; false when the archive fails.
// Sprites registered before a failure stay registered; elements added for the
// archive but not reached stay unfilled (`Status` 0).
bool CheckArchive(Program& program, const GameFile& game_file, int16_t file_index) {
  const InputFile archive(GameFilePath(program.game, program.catalog, program.GamePath, game_file));
  FileWindow window(archive);

  if (!window.Holds(0, 4)) return false;
  const int32_t entry_count = ByteReader(window.Bytes(0, 4), game_file.FileName).i32le();
  // The count and its presence bytes have to lie inside the file before any
  // of them is read or anything is sized from them.
  if (entry_count < 0 || !window.Holds(4, static_cast<uint64_t>(entry_count))) return false;

  const std::optional<size_t> present = CountPresentEntries(program, archive, static_cast<uint64_t>(entry_count));
  if (!present) return false;
  const size_t ones = *present;

  // Every present entry has at least its 12-byte header after the presence
  // bytes. A file too short for that many headers is broken beyond any
  // sprite it might still hold, and is refused before the table grows: one
  // presence byte would otherwise cost a whole table element, so a few
  // megabytes of 1s would demand hundreds of megabytes.
  const uint64_t records_start = 4 + static_cast<uint64_t>(entry_count);
  if (!window.Holds(records_start, static_cast<uint64_t>(ones) * kSpriteHeaderSize)) return false;

  std::vector<SpriteEntry>& sprites = program.game.Sprites;
  // Sprite indexes are 32-bit tree keys. The growth is bounded by the
  // presence bytes actually in the file (checked above).
  if (ones > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - sprites.size()) {
    throw MakeError(kErrOverflow, game_file.FileName);
  }
  const size_t first = sprites.size();
  try {
    sprites.resize(first + ones);
  } catch (const std::bad_alloc&) {
    throw MakeError(kErrOutOfMemory, game_file.FileName);
  }
  if (YieldAndCancelled(program)) return false;

  const bool interface_archive = IsInterfaceArchive(game_file.FileName);
  uint64_t position = records_start;
  for (size_t k = 0; k < ones; ++k) {
    // A record whose header or pixels do not fit in the file, or whose size is
    // negative, cannot be shown; the archive ends there like any failed archive.
    const uint64_t record = position;
    if (!window.Holds(record, kSpriteHeaderSize)) return false;
    ByteReader header(window.Bytes(record, kSpriteHeaderSize), game_file.FileName);
    const int16_t width = header.i16le();
    const int16_t height = header.i16le();
    const int32_t extra1 = header.i32le();
    const int32_t extra2 = header.i32le();
    if (width < 0 || height < 0) return false;
    const uint64_t pixel_count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (!window.Holds(record + kSpriteHeaderSize, pixel_count)) return false;
    // `Position` is a 32-bit offset; an archive past 2 GiB does not fit it.
    if (record > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      throw MakeError(kErrOverflow, game_file.FileName);
    }
    position = record + kSpriteHeaderSize + pixel_count;

    // A present entry of zero width or height has no picture: like an absent
    // entry it stays unregistered (`Status` 0, so out of the tree) and the
    // archive goes on. Registering it would offer a graphic that no picture
    // file can hold.
    if (pixel_count > 0) {
      SpriteEntry& sprite = sprites[first + k];
      sprite.Position = static_cast<int32_t>(record);
      sprite.Status = kStatusAccepted;
      sprite.Width = width;
      sprite.Height = height;
      sprite.Extra1 = extra1;
      sprite.Extra2 = extra2;
      sprite.FileIndex = file_index;
      sprite.Palette =
          interface_archive ? InterfacePalette(program.GameVersion, static_cast<int32_t>(k)) : 0;
    }

    if ((k + 1) % kSpritesPerYield == 0 && YieldAndCancelled(program)) return false;
  }
  return true;
}

}  // namespace

void ReadArchives(Program& program) {
  for (size_t i = 0; i < program.game.Archives.size(); ++i) {
    if (program.game.Archives[i].FileIndex > 0) CheckImageFile(program, static_cast<int32_t>(i));
  }
}

void CheckImageFile(Program& program, int32_t index) {
  GameData& game = program.game;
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
    game_file->Decoded = CheckArchive(program, *game_file, file_index);
  } catch (const ProgramError& error) {
    // An unreadable archive costs only its own sprites: report it and let the
    // scan go on with the next one.
    ReportError(program.host, program.LangText, error, "modImages_CheckImageFile");
    if (game_file != nullptr) game_file->Decoded = false;
  }
}

bool ShowImage(Program& program, int32_t sprite_index, int32_t node_index) {
  try {
    const GameData& game = program.game;
    // Only registered sprites have a picture (the tree offers no others).
    if (sprite_index < 0 || static_cast<size_t>(sprite_index) >= game.Sprites.size() ||
        game.Sprites[static_cast<size_t>(sprite_index)].Status != kStatusAccepted) {
      throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
    }
    const SpriteEntry sprite = game.Sprites[static_cast<size_t>(sprite_index)];
    if (sprite.FileIndex <= 0 || static_cast<size_t>(sprite.FileIndex) >= game.GameFiles.size()) {
      throw MakeError(kErrSubscript, "sprite " + std::to_string(sprite_index));
    }

    // The pixels are read again from the archive at every showing; it may
    // have changed since the scan, so the size is checked against the file
    // before anything is allocated from it.
    PixelArray pixels;
    {
      const InputFile archive(GameFilePath(program.game, program.catalog, program.GamePath, game.GameFiles[static_cast<size_t>(sprite.FileIndex)]));
      const uint64_t offset = static_cast<uint64_t>(sprite.Position) + kSpriteHeaderSize;
      const uint64_t count = static_cast<uint64_t>(sprite.Width) * static_cast<uint64_t>(sprite.Height);
      if (sprite.Position < 0 || offset > archive.Length() || count > archive.Length() - offset) {
        throw MakeError(kErrInputPastEnd, archive.Path().string());
      }
      pixels = PixelArray(sprite.Width, sprite.Height);
      // Top row first, x fastest: the buffer's own order. A save-all run
      // gives the window its turns between pieces of a huge sprite, and a
      // Cancel there abandons it.
      const std::span<uint8_t> bytes(pixels.Bytes);
      for (size_t done = 0; done < bytes.size();) {
        const size_t piece = std::min(bytes.size() - done, kBytesBetweenCheckpoints);
        archive.ReadAt(offset + done, bytes.subspan(done, piece));
        done += piece;
        const Checkpoint& checkpoint = program.viewer.SaveAllCheckpoint;
        if (done < bytes.size() && checkpoint && !checkpoint()) return false;
      }
    }

    program.viewer.PixelBuffer = std::move(pixels);
    ShowPixelBuffer(program.viewer, program.host, program.game.Palettes, "I", sprite_index, node_index, sprite.Palette);
    return true;
  } catch (const ProgramError& error) {
    // Typically an archive that has gone since the scan: the user is told,
    // and the graphic on show stays.
    ReportError(program.host, program.LangText, error, "modImages_ShowImage");
  }
  return false;
}

}  // namespace pixtrove
