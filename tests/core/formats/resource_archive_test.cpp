/*
 * Tests the reading of a sprite archive. The archive holds a 4-byte entry count and one presence
 * byte per entry, then, for each present entry, a 12-byte record header followed by width times
 * height pixel bytes. CountSprites reads the count and presence bytes from a ByteReader and gives
 * the number of present sprites, or nothing when the file cannot hold them. ReadSpriteHeaders then
 * reads that many records, stopping at the first fault and keeping only whole records. Both take a
 * Checkpoint callback whose false return stops the reading, and SpritePalette is checked on its
 * own.
 */
#include "core/formats/resource_archive.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"

namespace pixtrove {
namespace {

using testing::Concat;
using testing::Header;
using testing::RawRecord;
using writers::ArchiveFile;
using writers::Bytes;
using writers::Sprite;

// Pixels run 1, 2, 3 and so on, so none is 0; a 2 by 3 sprite has six.
Sprite MakeSprite(int16_t width, int16_t height, int32_t extra1 = 0, int32_t extra2 = 0) {
  Sprite sprite{width, height, extra1, extra2, {}};
  for (int i = 0; i < width * height; ++i) sprite.Pixels.push_back(static_cast<uint8_t>(1 + i));
  return sprite;
}

// What the readers make of an archive's bytes, and how many checkpoints they passed.
struct Reading {
  std::optional<size_t> Count;
  SpriteHeaders Headers;
  int Checkpoints = 0;
};

// Headers are read only when counting succeeded, and both calls share one reader and the same
// counting callback.
Reading Read(const Bytes& bytes) {
  Reading reading;
  // Counts each checkpoint and always returns true, so nothing is stopped.
  const Checkpoint count_them = [&] { return ++reading.Checkpoints > 0; };
  ByteReader archive(bytes, "test.rx");
  reading.Count = CountSprites(archive, count_them);
  if (reading.Count) reading.Headers = ReadSpriteHeaders(archive, *reading.Count, count_them);
  return reading;
}

TEST(SpriteHeaders, FiveEntriesGiveThreeRecordsBackToBackFromOffsetNine) {
  const Reading reading = Read(ArchiveFile({MakeSprite(2, 3, -5, 70000), std::nullopt, MakeSprite(4, 1),
                                            MakeSprite(1, 1), std::nullopt}));
  ASSERT_EQ(reading.Count, 3u);
  ASSERT_TRUE(reading.Headers.Complete);
  const std::vector<SpriteRecord>& records = reading.Headers.Records;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Position, 9);  // 4 count bytes + 5 presence bytes
  // Each record takes 12 header bytes plus its pixels: 2 x 3 is 6 and 4 x 1 is 4, and absent
  // entries take no space.
  EXPECT_EQ(records[1].Position, 9 + 12 + 6);  // after 2 x 3 pixels
  EXPECT_EQ(records[2].Position, 9 + 12 + 6 + 12 + 4);
  EXPECT_EQ(records[0].Width, 2);
  EXPECT_EQ(records[0].Height, 3);
  EXPECT_EQ(records[0].Extra1, -5);
  // Extra1 keeps its sign, and Extra2 holds a value beyond 16 bits.
  EXPECT_EQ(records[0].Extra2, 70000);
  EXPECT_EQ(reading.Checkpoints, 2);  // after the 0 bytes and after the 1 bytes
}

struct DamagedArchive {
  const char* fault;
  Bytes bytes;
  std::optional<size_t> count;  // none: refused before any record is read
  size_t records;               // whole records before the fault
};

class DamagedArchiveBytesTest : public ::testing::TestWithParam<DamagedArchive> {};

// When counting refused the file, there are no headers to check.
TEST_P(DamagedArchiveBytesTest, EndsAtTheFault) {
  const DamagedArchive& row = GetParam();
  const Reading reading = Read(row.bytes);
  EXPECT_EQ(reading.Count, row.count);
  if (!row.count) return;
  EXPECT_FALSE(reading.Headers.Complete);
  EXPECT_EQ(reading.Headers.Records.size(), row.records);
}

// The file has 4 + 3 bytes before the records, then 12 + 4, 12 + 3 and 12 + 2, 52 bytes in all;
// losing the last byte cuts into the third sprite's pixels, leaving two whole records.
const Bytes kThreeSprites = ArchiveFile({MakeSprite(2, 2), MakeSprite(3, 1), MakeSprite(1, 2)});

// The fault strings become the test names, so they must stay valid identifiers. Cases with no
// count are refused by CountSprites: the file is too short for the count, holds fewer bytes than
// entries, has a presence byte other than 0 or 1, or is too short for the present entries' record
// headers. The other cases are counted but stop at the first bad record.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedArchiveBytesTest,
    ::testing::Values(
        DamagedArchive{"TooShortForTheCount", {5, 0}, std::nullopt, 0},
        DamagedArchive{"CountLargerThanTheFile", Header(1000, {1, 1, 1, 1}), std::nullopt, 0},
        // N alone fits (6 < 9 bytes), but the count and presence bytes need 10.
        DamagedArchive{"PresenceBytesPastTheEnd", Header(6, {1, 0, 1, 0, 1}), std::nullopt, 0},
        DamagedArchive{"NegativeCount", Header(-1, {1, 1, 1, 1}), std::nullopt, 0},
        DamagedArchive{"PresenceByteTwo", Concat({Header(3, {1, 2, 1}), RawRecord(1, 1, 1), RawRecord(1, 1, 1)}),
                       std::nullopt, 0},
        DamagedArchive{"FewerBytesThanThePresentEntriesHeaders",
                       Concat({Header(3, {1, 1, 1}), RawRecord(1, 1, 1), RawRecord(1, 1, 1)}), std::nullopt, 0},
        DamagedArchive{"NegativeWidthAtSecondRecord",
                       Concat({Header(3, {1, 1, 1}), RawRecord(1, 1, 1), RawRecord(-1, 4, 0), RawRecord(1, 1, 1)}), 3,
                       1},
        DamagedArchive{"NegativeHeightAtFirstRecord",
                       Concat({Header(2, {1, 1}), RawRecord(4, -2, 0), RawRecord(1, 1, 1)}), 2, 0},
        DamagedArchive{"PixelsPastTheEnd", Bytes(kThreeSprites.begin(), kThreeSprites.end() - 1), 3, 2},
        DamagedArchive{"HeaderCutShort", Concat({Header(2, {1, 1}), RawRecord(4, 5, 20), Bytes{1, 0, 1}}), 2, 1},
        DamagedArchive{"HugeSpriteInASmallFile", Concat({Header(1, {1}), RawRecord(32767, 32767, 16)}), 1, 0}),
    [](const auto& info) { return std::string(info.param.fault); });

// Every prefix of a full archive, including the empty one, must fail to read completely. Each
// record a prefix yields must end within it, counting its position, 12 header bytes and width
// times height pixels; a 0 by 0 sprite is among the entries.
TEST(SpriteHeaders, EveryTruncationEndsEarlyWithOnlyWholeRecords) {
  const Bytes full = ArchiveFile({MakeSprite(3, 2), std::nullopt, MakeSprite(5, 1), MakeSprite(0, 0), MakeSprite(2, 2)});
  for (size_t length = 0; length < full.size(); ++length) {
    const Reading reading = Read(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_FALSE(reading.Count && reading.Headers.Complete) << length;
    for (const SpriteRecord& record : reading.Headers.Records) {
      EXPECT_LE(record.Position + 12 + record.Width * record.Height, static_cast<int64_t>(length)) << length;
    }
  }
}

// With 25 one-pixel sprites, counting passes two checkpoints and the headers pass one after record
// 10 and one after record 20. A callback returning false stops at the first of those, after ten
// records.
TEST(SpriteHeaders, CheckpointAfterEveryTenRecordsAndAStopEndsTheReading) {
  std::vector<std::optional<Sprite>> entries;
  for (int i = 0; i < 25; ++i) entries.push_back(MakeSprite(1, 1));
  const Bytes bytes = ArchiveFile(entries);
  EXPECT_EQ(Read(bytes).Checkpoints, 2 + 2);  // the presence bytes, then after records 10 and 20
  ByteReader archive(bytes, "test.rx");
  const std::optional<size_t> count = CountSprites(archive, {});
  ASSERT_EQ(count, 25u);
  const SpriteHeaders stopped = ReadSpriteHeaders(archive, *count, [] { return false; });
  EXPECT_FALSE(stopped.Complete);
  EXPECT_EQ(stopped.Records.size(), 10u);
}

TEST(SpriteHeaders, TheMostEntriesAreReadAndOneMoreIsDamage) {
  constexpr auto kCount = static_cast<size_t>(kMostArchiveEntries);
  Bytes presence(kCount, 0);
  // Only the first and last entries are present, so two small records follow; the last one is read
  // only if every presence byte up to kMostArchiveEntries is read.
  presence[0] = 1;
  presence[kCount - 1] = 1;
  Bytes file = Header(kMostArchiveEntries, {});
  file.insert(file.end(), presence.begin(), presence.end());
  const Bytes records = Concat({RawRecord(1, 1, 1), RawRecord(2, 1, 2)});
  file.insert(file.end(), records.begin(), records.end());
  const Reading reading = Read(file);
  ASSERT_EQ(reading.Count, 2u);
  EXPECT_TRUE(reading.Headers.Complete);
  EXPECT_EQ(reading.Headers.Records.at(1).Width, 2);

  // One entry more, and the archive is refused before its presence bytes
  // are looked at, with an error that names it.
  file[0] = static_cast<uint8_t>(file[0] + 1);
  try {
    Read(file);
    ADD_FAILURE() << "an archive of too many entries was read";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.Number, kErrBadFileFormat);
    // The description must name the file the reader was given.
    EXPECT_NE(error.Description.find("test.rx"), std::string::npos) << error.Description;
  }
}

// For guimainh.rx the palette depends on the sprite's index and the edition. Under TPR, indices 0
// to 5 give 6, 6 to 8 give 7, 9 to 15 give 8, 16 gives 6, 17 to 23 give 9 and 24 gives 6. An empty
// edition acts like TPR at 17, while TSK and an unknown edition give 0 there. Both spellings of
// the name give the same palette, and houses.rx always gives 0.
TEST(SpritePalette, InterfaceArchivesByPositionAndEdition) {
  struct Case { const char* version; size_t k; int32_t palette; };
  for (const Case c : {Case{"TPR", 0, 6}, Case{"TPR", 5, 6}, Case{"TPR", 6, 7}, Case{"TPR", 8, 7},
                       Case{"TPR", 9, 8}, Case{"TPR", 15, 8}, Case{"TPR", 16, 6}, Case{"TPR", 17, 9},
                       Case{"TPR", 23, 9}, Case{"TPR", 24, 6}, Case{"", 17, 9}, Case{"TSK", 0, 6},
                       Case{"TSK", 15, 8}, Case{"TSK", 16, 0}, Case{"TSK", 17, 0}, Case{"TSK", 25, 0},
                       Case{"Unknown", 6, 7}, Case{"Unknown", 17, 0}}) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.k));
    EXPECT_EQ(SpritePalette("guimainh.rx", c.version, c.k), c.palette);
    EXPECT_EQ(SpritePalette("GUIMAIN.RX", c.version, c.k), c.palette);
    EXPECT_EQ(SpritePalette("houses.rx", c.version, c.k), 0);
  }
}

}  // namespace
}  // namespace pixtrove
