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
#include <span>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/text.h"

namespace pixtrove {

namespace {

constexpr uint64_t kPresenceOffset = 4;
constexpr size_t kSpritesPerCheckpoint = 10;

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

// The presence bytes of the archive, the reader put back where it was; none
// when the file does not hold them.
std::vector<uint8_t> PresenceBytes(ByteReader& archive) {
  const uint64_t position = archive.Position();
  std::vector<uint8_t> presence;
  if (archive.Holds(0, kPresenceOffset)) {
    archive.Seek(0);
    const int32_t entry_count = archive.i32le();
    if (entry_count > 0 && entry_count <= kMostArchiveEntries &&
        archive.Holds(kPresenceOffset, static_cast<uint64_t>(entry_count))) {
      const std::span<const uint8_t> bytes = archive.bytes(static_cast<size_t>(entry_count));
      presence.assign(bytes.begin(), bytes.end());
    }
  }
  archive.Seek(position);
  return presence;
}

}  // namespace

std::optional<size_t> CountSprites(ByteReader& archive, const Checkpoint& checkpoint) {
  auto stopped = [&] { return checkpoint && !checkpoint(); };
  if (!archive.Holds(0, kPresenceOffset)) return std::nullopt;
  archive.Seek(0);
  const int32_t entry_count = archive.i32le();
  if (entry_count > kMostArchiveEntries) {
    throw MakeError(kErrBadFileFormat, archive.Name() + ": " + std::to_string(entry_count) + " entries");
  }
  // The count and its presence bytes have to lie inside the file before any
  // of them is read or anything is sized from them.
  if (entry_count < 0 || !archive.Holds(kPresenceOffset, static_cast<uint64_t>(entry_count))) return std::nullopt;

  // The presence bytes are tested as one block (a megabyte at most): its 0
  // bytes are counted, a checkpoint, then its 1 bytes, and another.
  const std::span<const uint8_t> bytes = archive.bytes(static_cast<size_t>(entry_count));
  const auto zeros = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{0}));
  if (stopped()) return std::nullopt;
  const auto ones = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{1}));
  if (stopped()) return std::nullopt;
  if (zeros + ones != bytes.size()) return std::nullopt;  // a presence byte other than 0 and 1

  // Every present entry has at least its 12-byte header after the presence
  // bytes. A file too short for that many headers is broken beyond any
  // sprite it might still hold, and is refused before anything is sized
  // from the count: a few megabytes of 1s would otherwise demand hundreds of
  // megabytes of table.
  if (!archive.Holds(archive.Position(), static_cast<uint64_t>(ones) * kSpriteHeaderSize)) return std::nullopt;
  return ones;
}

SpriteHeaders ReadSpriteHeaders(ByteReader& archive, size_t count, const Checkpoint& checkpoint) {
  SpriteHeaders headers;
  // The records follow each other without their entry numbers: those come
  // from the presence bytes, read again (a megabyte at most).
  const std::vector<uint8_t> presence = PresenceBytes(archive);
  size_t entry = 0;
  headers.Records.reserve(std::min<uint64_t>(count, archive.Remaining() / kSpriteHeaderSize));
  for (size_t k = 0; k < count; ++k) {
    while (entry < presence.size() && presence[entry] != 1) ++entry;
    if (entry >= presence.size()) return headers;  // more records than present entries
    // A record whose header or pixels do not fit in the file, or whose size
    // is negative, cannot be shown; the archive ends there.
    const uint64_t position = archive.Position();
    if (!archive.Holds(position, kSpriteHeaderSize)) return headers;
    SpriteRecord record;
    record.Width = archive.i16le();
    record.Height = archive.i16le();
    record.Extra1 = archive.i32le();
    record.Extra2 = archive.i32le();
    if (record.Width < 0 || record.Height < 0) return headers;
    const uint64_t pixel_count = static_cast<uint64_t>(record.Width) * static_cast<uint64_t>(record.Height);
    if (!archive.Holds(archive.Position(), pixel_count)) return headers;
    // `Position` is a 32-bit offset; an archive past 2 GiB does not fit it.
    if (position > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      headers.BeyondOffsets = true;
      return headers;
    }
    record.Position = static_cast<int32_t>(position);
    record.Entry = static_cast<int32_t>(entry++);
    archive.Skip(pixel_count);
    headers.Records.push_back(record);
    if ((k + 1) % kSpritesPerCheckpoint == 0 && checkpoint && !checkpoint()) return headers;
  }
  headers.Complete = true;
  return headers;
}

std::optional<ArchiveContents> ReadArchiveContents(ByteReader& archive) {
  const std::optional<size_t> count = CountSprites(archive, {});
  if (!count) return std::nullopt;
  const SpriteHeaders headers = ReadSpriteHeaders(archive, *count, {});
  if (!headers.Complete) return std::nullopt;
  ArchiveContents contents;
  contents.Entries.resize(PresenceBytes(archive).size());
  for (const SpriteRecord& record : headers.Records) contents.Entries[static_cast<size_t>(record.Entry)] = record;
  contents.RecordsEnd = archive.Position();
  return contents;
}

int32_t SpritePalette(std::string_view file_name, std::string_view version, size_t k) {
  if (!IsInterfaceArchive(file_name)) return 0;
  // The first two dozen sprites are the menu screens; "TPR" reworked sprites
  // 16 and up and colours them itself, while "TSK" leaves them at the
  // brightness level.
  if (k <= 5) return kSetupPaletteSlot;
  if (k <= 8) return kSetup2PaletteSlot;
  if (k <= 15) return kMapPaletteSlot;
  if (version == "TSK" || version == "Unknown") return 0;
  if (k >= 17 && k <= 23) return kMapGoldPaletteSlot;
  return kSetupPaletteSlot;
}

}  // namespace pixtrove
