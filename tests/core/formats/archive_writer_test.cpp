/*
 * Checks `ArchiveFileContent`, which builds a sprite archive from a list of entries, each absent,
 * a span of an existing record's bytes, or a `NewSprite`, plus a tail of bytes, and exposes the
 * result as pieces with a total size. Reading an archive, turning each record into its byte span
 * and rebuilding it must give back the same bytes. A new sprite gets its header and pixels written
 * out, and a sprite whose pixels do not fit its size throws `ProgramError`.
 */
#include "core/formats/archive_writer.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/formats/resource_archive.h"
#include "support/format_bytes.h"

namespace pixtrove {
namespace {

using testing::Bytes;
using testing::Concat;

// Joins the pieces in order and also checks that `Size()` equals their summed length.
Bytes Joined(const ArchiveFileContent& content) {
  Bytes bytes;
  for (const auto piece : content.Pieces()) bytes.insert(bytes.end(), piece.begin(), piece.end());
  EXPECT_EQ(bytes.size(), content.Size());
  return bytes;
}

// Five entries, present 1 0 1 1 0: records of 2 x 1, 1 x 1 and 0 x 3
// pixels, then two bytes the game never reads.
Bytes FiveEntries() {
  // The two trailing bytes lie past the records, so they come back only as the tail passed to
  // `ArchiveFileContent`.
  return Concat({testing::Header(5, {1, 0, 1, 1, 0}), testing::RawRecord(2, 1, 2), testing::RawRecord(1, 1, 1),
                 testing::RawRecord(0, 3, 0), {0xAA, 0xBB}});
}

TEST(ArchiveWriter, RecordsCopiedAsTheyAreGiveTheArchiveBackByteForByte) {
  const Bytes archive = FiveEntries();
  ByteReader reader(archive, "test.rx");
  const std::optional<ArchiveContents> contents = ReadArchiveContents(reader);
  ASSERT_TRUE(contents);
  ASSERT_EQ(contents->Entries.size(), 5u);
  EXPECT_FALSE(contents->Entries[1]);
  EXPECT_EQ(contents->Entries[3]->Height, 3);
  // `RecordsEnd` stops before the two trailing bytes.
  EXPECT_EQ(contents->RecordsEnd, archive.size() - 2);

  std::vector<ArchiveEntryContent> entries;
  for (const auto& record : contents->Entries) {
    if (!record) {
      entries.emplace_back(std::monostate{});
      continue;
    }
    // A record spans the sprite header plus width times height pixel bytes, computed in size_t.
    // The 0 x 3 record spans only its header.
    const size_t size = kSpriteHeaderSize + static_cast<size_t>(record->Width) * static_cast<size_t>(record->Height);
    // Each present record is copied from its own `Position`, so the rebuild follows the reader's
    // offsets rather than assuming records are contiguous.
    entries.emplace_back(std::span<const uint8_t>(archive).subspan(static_cast<size_t>(record->Position), size));
  }
  // The tail from `RecordsEnd` restores the bytes after the records.
  EXPECT_EQ(Joined(ArchiveFileContent(entries, std::span<const uint8_t>(archive).subspan(contents->RecordsEnd))),
            archive);
}

TEST(ArchiveWriter, ANewSpriteGetsItsHeaderAndPixelsAndAnAbsentEntryAPresenceByteOfZero) {
  const Bytes pixels = {1, 2, 3, 4, 5, 6};
  const std::vector<ArchiveEntryContent> entries = {std::monostate{}, NewSprite{3, 2, -16, 0x01020304, pixels}};
  // The absent entry adds only its presence byte and no record; -16 appears as its 32-bit two's
  // complement in little-endian order.
  EXPECT_EQ(Joined(ArchiveFileContent(entries, {})),
            (Bytes{2, 0, 0, 0,                // two entries
                   0, 1,                      // the first absent, the second present
                   3, 0, 2, 0,                // width 3, height 2
                   0xF0, 0xFF, 0xFF, 0xFF,    // offset x -16
                   4, 3, 2, 1,                // offset y
                   1, 2, 3, 4, 5, 6}));       // the pixels, top row first
}

// Each sprite throws: 2 x 2 needs four pixels but gets three; a width of 0 is refused even with no
// pixels; a width of 32768 is one past the largest signed 16-bit value.
TEST(ArchiveWriter, RefusesASpriteWhosePixelsDoNotMatchItsSize) {
  const Bytes pixels = {1, 2, 3};
  for (const NewSprite& sprite : {NewSprite{2, 2, 0, 0, pixels}, NewSprite{0, 3, 0, 0, {}},
                                  NewSprite{32768, 1, 0, 0, pixels}}) {
    const std::vector<ArchiveEntryContent> entries = {sprite};
    EXPECT_THROW(ArchiveFileContent(entries, {}), ProgramError);
  }
}

}  // namespace
}  // namespace pixtrove
