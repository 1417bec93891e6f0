#pragma once
// Resource archives (".rx"): the sprites' headers, read without their pixels,
// and the palette each sprite is drawn with.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/byte_reader.h"
#include "core/base/file_io.h"

namespace pixtrove {

// Every sprite record starts with this header: width, height, two extra values.
inline constexpr size_t kSpriteHeaderSize = 12;

struct SpriteRecord {
  int32_t Position = 0;  // file offset of the record
  int32_t Entry = 0;     // its entry number in the archive, empty entries counted, from 0
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
};

// The most entries an archive may declare. The game's largest archive has
// under ten thousand; a count far beyond that is damage (or a file made to
// exhaust memory), and the archive is refused before anything is sized
// from it.
inline constexpr int32_t kMostArchiveEntries = 1 << 20;

// The number of sprites (present entries) of an archive, with the reader left
// at the first sprite record; none when the archive is broken (an entry count
// beyond the file, a presence byte other than 0 and 1, too few bytes for that
// many sprite headers) or a checkpoint answered stop, after the presence
// bytes' 0s or after their 1s have been counted. An archive that declares more than
// kMostArchiveEntries entries throws an "Invalid file format" error naming
// it, so that the damage is reported and not passed over in silence.
std::optional<size_t> CountSprites(ByteReader& archive, const Checkpoint& checkpoint);

struct SpriteHeaders {
  std::vector<SpriteRecord> Records;  // in file order, as far as they were read
  bool Complete = false;              // false: a broken record, or a checkpoint said stop
  bool BeyondOffsets = false;         // a record starts past the reach of a 32-bit offset
};

// The count sprite records from the reader's position on, each skipped over
// its pixels; a checkpoint after every 10 records.
SpriteHeaders ReadSpriteHeaders(ByteReader& archive, size_t count, const Checkpoint& checkpoint);

// Every entry of a whole archive: its sprite record, or none for an absent
// entry; and where the last record ends (a file may carry bytes after it,
// which the game never reads). None when the archive is broken, or any
// record does not fit in it.
struct ArchiveContents {
  std::vector<std::optional<SpriteRecord>> Entries;
  uint64_t RecordsEnd = 0;
};
std::optional<ArchiveContents> ReadArchiveContents(ByteReader& archive);

// The palette slot of the k-th sprite of an archive (counted among its
// present entries) in a game of that edition.
int32_t SpritePalette(std::string_view file_name, std::string_view version, size_t k);

}  // namespace pixtrove
