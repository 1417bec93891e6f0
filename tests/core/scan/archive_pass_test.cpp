/*
 * Drives the archive pass and the sprite viewer against archives written into a temporary game
 * folder, then checks what each leaves in the program's game tables and on the test host.
 * ArchiveTest links each archive as a GameFile plus an Archives slot. ReadArchives or
 * CheckImageFile then fill Sprites, and ShowImage reads one registered sprite back into the
 * viewer's current graphic. The expected offsets follow a 4-byte entry count, one presence byte
 * per entry, then, for each present entry, a 12-byte header and width x height pixel bytes. Sparse
 * files give archives that claim huge sizes without taking the disk space.
 */
#include "core/scan/archive_pass.h"
#include "core/formats/resource_archive.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/scan_steps.h"
#include "core/scan/game_data.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"
#include "support/memory_cap.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::Concat;
using testing::Header;
using testing::RawRecord;
using testing::TempFolder;
using testing::TestHost;
using writers::ArchiveFile;
using writers::Bytes;
using writers::Sprite;

using Entries = std::vector<std::optional<Sprite>>;

// Builds a sprite whose pixels count up from first_pixel in row order and wrap past 255 through
// the uint8_t cast; MakeSprite(3, 2) gives pixels 1 to 6, which the show test reads back.
Sprite MakeSprite(int16_t width, int16_t height, uint8_t first_pixel = 1, int32_t extra1 = 0,
                  int32_t extra2 = 0) {
  Sprite sprite{width, height, extra1, extra2, {}};
  for (int i = 0; i < width * height; ++i) sprite.Pixels.push_back(static_cast<uint8_t>(first_pixel + i));
  return sprite;
}

// Makes count present 1 x 1 sprites, so an archive of them has 4 + count header bytes and 13-byte
// records; pixel values wrap for counts above 256.
Entries ManySprites(int count) {
  Entries entries;
  for (int i = 0; i < count; ++i) entries.push_back(MakeSprite(1, 1, static_cast<uint8_t>(i)));
  return entries;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Each test starts from empty Archives and Sprites tables and the TSK edition, with the game
  // path set to the temporary folder with its closing slash.
  ArchiveTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    program.GameVersion = "TSK";
    program.game.Archives.clear();
    program.game.Sprites.clear();
  }

  // Puts the archive into the game folder and links it as the next
  // `Archives` slot; returns that slot.
  int32_t AddArchive(const std::string& name, const Bytes& bytes) {
    dir.Write("Data/Gfx/Res/" + name, bytes);
    return LinkArchive(name);
  }
  // Registers an archive already on disk by appending an image-kind GameFile and an Archives slot
  // that points at it, so Slot equals the new slot's index in Archives.
  int32_t LinkArchive(const std::string& name) {
    GameFile file;
    file.FileName = name;
    file.Kind = GraphicKind::Image;
    file.Slot = static_cast<int16_t>(program.game.Archives.size());
    program.game.GameFiles.push_back(file);
    program.game.Archives.push_back({static_cast<int16_t>(program.game.GameFiles.size() - 1)});
    return file.Slot;
  }
  // Follows an archive slot to its GameFile, where the pass records Decoded; at() throws on a bad
  // slot instead of reading past the tables.
  const GameFile& FileOf(int32_t archive) const {
    return program.game.GameFiles.at(static_cast<size_t>(program.game.Archives.at(static_cast<size_t>(archive)).FileIndex));
  }
  const SpriteEntry& SpriteAt(size_t n) const { return program.game.Sprites.at(n); }
  // Collects the Status of every Sprites element in order, including elements left out, so a test
  // can compare the whole table at once.
  std::vector<int> Statuses() const {
    std::vector<int> out;
    for (const SpriteEntry& s : program.game.Sprites) out.push_back(s.Status);
    return out;
  }

  // Must stay declared before program, because members are built in declaration order and the
  // Program constructor takes host and dir.Path().
  TempFolder dir;
  TestHost host;
  Program program;
};

TEST_F(ArchiveTest, FiveEntriesRegisterThreeSpritesBackToBackFromOffsetNine) {
  // Entries 0, 2 and 3 are present, so three sprites register, while the absent entries 1 and 4
  // take only their presence bytes.
  const int32_t archive = AddArchive(
      "houses.rx", ArchiveFile({MakeSprite(2, 3, 1, -5, 70000), std::nullopt, MakeSprite(4, 1),
                                MakeSprite(1, 1), std::nullopt}));
  ReadArchives(program);

  EXPECT_TRUE(FileOf(archive).Decoded);
  ASSERT_EQ(program.game.Sprites.size(), 3u);
  EXPECT_EQ(SpriteAt(0).Position, 9);              // 4 count bytes + 5 presence bytes
  EXPECT_EQ(SpriteAt(1).Position, 9 + 12 + 6);     // after 2 x 3 pixels
  EXPECT_EQ(SpriteAt(2).Position, 9 + 12 + 6 + 12 + 4);
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(SpriteAt(n).Status, kStatusAccepted);
    // Every sprite stores the GameFile index of its archive, not the archive slot number.
    EXPECT_EQ(SpriteAt(n).FileIndex, program.game.Archives[0].FileIndex);
    EXPECT_EQ(SpriteAt(n).Palette, 0);
  }
  EXPECT_EQ(SpriteAt(0).Width, 2);
  EXPECT_EQ(SpriteAt(0).Height, 3);
  EXPECT_EQ(SpriteAt(0).Extra1, -5);
  EXPECT_EQ(SpriteAt(0).Extra2, 70000);
  EXPECT_EQ(SpriteAt(1).Width, 4);
  EXPECT_TRUE(host.Errors.empty());
}

TEST_F(ArchiveTest, ArchivesFillOneSequenceInSlotOrder) {
  // The 300 entries of the first archive fill Sprites indices 0 to 299, so the second archive
  // starts at index 300.
  AddArchive("gui.rx", ArchiveFile(ManySprites(300)));
  AddArchive("units.rx", ArchiveFile(ManySprites(200)));
  ReadArchives(program);

  ASSERT_EQ(program.game.Sprites.size(), 500u);
  EXPECT_EQ(SpriteAt(0).FileIndex, program.game.Archives[0].FileIndex);
  EXPECT_EQ(SpriteAt(299).FileIndex, program.game.Archives[0].FileIndex);
  EXPECT_EQ(SpriteAt(300).FileIndex, program.game.Archives[1].FileIndex);
  EXPECT_EQ(SpriteAt(300).Position, 4 + 200);  // the second archive's first record
  EXPECT_EQ(SpriteAt(499).FileIndex, program.game.Archives[1].FileIndex);
}

// An archive with zero entries and one whose entries are all absent both decode without adding a
// sprite.
TEST_F(ArchiveTest, ArchivesWithoutSpritesAreAccepted) {
  const int32_t none = AddArchive("guih.rx", ArchiveFile({}));
  const int32_t empty = AddArchive("trees.rx", ArchiveFile({std::nullopt, std::nullopt}));
  ReadArchives(program);
  EXPECT_TRUE(FileOf(none).Decoded);
  EXPECT_TRUE(FileOf(empty).Decoded);
  EXPECT_TRUE(program.game.Sprites.empty());
}

TEST_F(ArchiveTest, ZeroSizedSpriteIsLeftOutLikeAnAbsentEntry) {
  const int32_t archive = AddArchive("units.rx", ArchiveFile({MakeSprite(0, 5), MakeSprite(3, 0), MakeSprite(2, 2)}));
  ReadArchives(program);
  EXPECT_TRUE(FileOf(archive).Decoded);
  // A width or height of 0 still adds a Sprites element, with status 0, while 255 is the status of
  // the registered 2 x 2 sprite.
  EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 255}));
  // The zero-sized records still take their 12-byte headers: 7 (4 count + 3 presence bytes) + 12 +
  // 12 = 31.
  EXPECT_EQ(SpriteAt(2).Position, 7 + 12 + 12);
  EXPECT_EQ(SpriteAt(2).Width, 2);
}

// The entry numbers count the empty entries; a sprite without pixels stays
// out of the tree but keeps its header, for the sheets that list it.
TEST_F(ArchiveTest, EachSpriteKnowsItsEntryNumberAndOneWithoutPixelsItsHeader) {
  // Entries 1, 3 and 4 are present, and entry 3 is 0 x 5, so it becomes the status-0 element in
  // the middle of Sprites.
  const int32_t archive =
      AddArchive("units.rx", ArchiveFile({std::nullopt, MakeSprite(2, 2), std::nullopt, MakeSprite(0, 5, 1, -3, -4),
                                          MakeSprite(1, 1)}));
  ReadArchives(program);
  EXPECT_EQ(Statuses(), (std::vector<int>{255, 0, 255}));
  std::vector<int32_t> entries;
  for (const SpriteEntry& sprite : program.game.Sprites) entries.push_back(sprite.Entry);
  // Entry counts all entries, absent ones included, so the third present sprite has entry number
  // 4, not 2.
  EXPECT_EQ(entries, (std::vector<int32_t>{1, 3, 4}));
  const SpriteEntry& empty = SpriteAt(1);
  EXPECT_EQ(empty.FileIndex, program.game.Archives[static_cast<size_t>(archive)].FileIndex);
  EXPECT_EQ(empty.Height, 5);
  EXPECT_EQ(empty.Extra1, -3);
  EXPECT_EQ(empty.Extra2, -4);
}

// One malformed archive, with the statuses its own elements should end with and the number of host
// yields it alone should cause.
struct DamagedArchive {
  const char* fault;
  Bytes bytes;
  std::vector<int> statuses;  // `Status` of every element left in `Sprites`
  // Counts only the damaged archive's yields; the test adds 3 for the well-formed archive read
  // after it.
  int yields;
};

class DamagedArchiveTest : public ArchiveTest, public ::testing::WithParamInterface<DamagedArchive> {};

// A good archive follows each damaged one, so every row also shows that a silent failure reports
// nothing and does not stop the scan. That archive's single sprite is the last Sprites element,
// and its 3 pass yields are added to row.yields.
TEST_P(DamagedArchiveTest, FailsSilentlyKeepingWhatWasRegistered) {
  const DamagedArchive& row = GetParam();
  const int32_t archive = AddArchive("houses.rx", row.bytes);
  const int32_t next = AddArchive("units.rx", ArchiveFile({MakeSprite(1, 1)}));
  ReadArchives(program);

  EXPECT_FALSE(FileOf(archive).Decoded);
  EXPECT_TRUE(host.Errors.empty());
  std::vector<int> statuses = Statuses();
  ASSERT_FALSE(statuses.empty());
  statuses.pop_back();  // the next archive's sprite, read as usual
  EXPECT_EQ(statuses, row.statuses);
  EXPECT_TRUE(FileOf(next).Decoded);
  EXPECT_EQ(host.Yields, row.yields + 3);
}

// Three present sprites of 2 x 2, 3 x 1 and 1 x 2; dropping the last byte leaves the third sprite
// one pixel short.
const Bytes kThreeSprites = ArchiveFile({MakeSprite(2, 2), MakeSprite(3, 1), MakeSprite(1, 2)});

// Rows with yields 0 are refused before the first presence pass ends. Yields 2 means both presence
// passes ran, but the archive was refused before Sprites grew. Yields 3 means Sprites had already
// grown by one element per present entry, and every element from the damaged record on keeps
// status 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedArchiveTest,
    ::testing::Values(
        DamagedArchive{"TooShortForTheCount", {5, 0}, {}, 0},
        DamagedArchive{"CountLargerThanTheFile", Header(1000, {1, 1, 1, 1}), {}, 0},
        // N alone fits (6 < 9 bytes), but the count and presence bytes need 10.
        DamagedArchive{"PresenceBytesPastTheEnd", Header(6, {1, 0, 1, 0, 1}), {}, 0},
        DamagedArchive{"NegativeCount", Header(-1, {1, 1, 1, 1}), {}, 0},
        DamagedArchive{"PresenceByteTwo",
                       Concat({Header(3, {1, 2, 1}), RawRecord(1, 1, 1), RawRecord(1, 1, 1)}), {}, 2},
        DamagedArchive{"NegativeWidthAtSecondRecord",
                       Concat({Header(3, {1, 1, 1}), RawRecord(1, 1, 1), RawRecord(-1, 4, 0), RawRecord(1, 1, 1)}),
                       {255, 0, 0}, 3},
        DamagedArchive{"NegativeHeightAtFirstRecord",
                       Concat({Header(2, {1, 1}), RawRecord(4, -2, 0), RawRecord(1, 1, 1)}), {0, 0}, 3},
        DamagedArchive{"PixelsPastTheEnd", Bytes(kThreeSprites.begin(), kThreeSprites.end() - 1), {255, 255, 0}, 3},
        DamagedArchive{"HeaderCutShort", Concat({Header(2, {1, 1}), RawRecord(4, 5, 20), Bytes{1, 0, 1}}),
                       {255, 0}, 3},
        // Too short for the 12-byte headers of its present entries: refused
        // before any element is added for it.
        DamagedArchive{"FewerBytesThanThePresentEntriesHeaders",
                       Concat({Header(3, {1, 1, 1}), RawRecord(1, 1, 1), RawRecord(1, 1, 1)}), {}, 2},
        DamagedArchive{"HugeSpriteInASmallFile",
                       Concat({Header(1, {1}), RawRecord(32767, 32767, 16)}), {0}, 3}),
    [](const auto& info) { return std::string(info.param.fault); });

// k is an index into Sprites, and palette is the Palette expected there under the given game
// version.
struct PaletteCase {
  const char* version;
  int k;
  int palette;
};

class ArchivePaletteTest : public ArchiveTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(ArchivePaletteTest, InterfaceArchiveSpritesTakeTheirPaletteByPosition) {
  program.GameVersion = GetParam().version;
  Entries entries{std::nullopt};  // an absent entry does not count in k
  for (const auto& sprite : ManySprites(26)) entries.push_back(sprite);
  AddArchive("guimainh.rx", ArchiveFile(entries));
  ReadArchives(program);
  EXPECT_EQ(SpriteAt(static_cast<size_t>(GetParam().k)).Palette, GetParam().palette);
}

// For TPR, indices 0-5 get palette 6, 6-8 get 7, 9-15 get 8, 16 gets 6, 17-23 get 9 and 24 gets 6,
// and the empty version matches TPR at 17. TSK and Unknown agree with TPR on the rows checked
// below 16, but the indices 16, 17 and 25 checked for them get 0.
INSTANTIATE_TEST_SUITE_P(
    Editions, ArchivePaletteTest,
    ::testing::Values(PaletteCase{"TPR", 0, 6}, PaletteCase{"TPR", 5, 6}, PaletteCase{"TPR", 6, 7},
                      PaletteCase{"TPR", 8, 7}, PaletteCase{"TPR", 9, 8}, PaletteCase{"TPR", 15, 8},
                      PaletteCase{"TPR", 16, 6}, PaletteCase{"TPR", 17, 9}, PaletteCase{"TPR", 23, 9},
                      PaletteCase{"TPR", 24, 6}, PaletteCase{"", 17, 9}, PaletteCase{"TSK", 0, 6},
                      PaletteCase{"TSK", 15, 8}, PaletteCase{"TSK", 16, 0}, PaletteCase{"TSK", 17, 0},
                      PaletteCase{"TSK", 25, 0}, PaletteCase{"Unknown", 6, 7}, PaletteCase{"Unknown", 17, 0}));

// Only the archive's own name decides the palette: houses.rx stays at 0 though its folder path
// contains GuiMain, while GUIMAIN.RX in capitals gets the interface palette 6 for its first
// sprite.
TEST_F(ArchiveTest, PaletteRuleLooksAtTheFileNameOnly) {
  program.GameVersion = "TPR";
  // A game kept below a folder named after the interface archive.
  program.GamePath = dir.Slashed() + "GuiMain Backup/";
  dir.Write("GuiMain Backup/Data/Gfx/Res/houses.rx", ArchiveFile({MakeSprite(1, 1)}));
  dir.Write("GuiMain Backup/Data/Gfx/Res/GUIMAIN.RX", ArchiveFile({MakeSprite(1, 1)}));
  LinkArchive("houses.rx");
  LinkArchive("GUIMAIN.RX");
  ReadArchives(program);
  ASSERT_EQ(program.game.Sprites.size(), 2u);
  EXPECT_EQ(SpriteAt(0).Palette, 0);
  EXPECT_EQ(SpriteAt(1).Palette, 6);
}

TEST_F(ArchiveTest, YieldsAfterEachPassAndEveryTenSprites) {
  AddArchive("units.rx", ArchiveFile(ManySprites(25)));
  ReadArchives(program);
  // zeros removed, ones removed, Sprites extended, after sprites 10 and 20
  EXPECT_EQ(host.Yields, 5);
}

// at_yield is the yield on which cancel is set, and the two counts describe Sprites afterwards.
struct CancelCase {
  int at_yield;
  size_t sprites_size;  // elements added before the cancel
  int registered;
};

class ArchiveCancelTest : public ArchiveTest, public ::testing::WithParamInterface<CancelCase> {};

// Cancelling at yield 1 or 2, during the presence passes, leaves Sprites empty. At yield 3,
// Sprites already holds all 25 elements, none registered. At yield 4 or 5, the first 10 or 20
// sprites are registered.
TEST_P(ArchiveCancelTest, CancelFailsTheArchiveAtThatYield) {
  const CancelCase& c = GetParam();
  const int32_t archive = AddArchive("units.rx", ArchiveFile(ManySprites(25)));
  host.OnYield = [&](int yield) {
    if (yield == c.at_yield) program.CancelRequested = true;
  };
  CheckImageFile(program, archive);
  EXPECT_FALSE(FileOf(archive).Decoded);
  EXPECT_EQ(host.Yields, c.at_yield);  // nothing more after the cancel
  EXPECT_EQ(program.game.Sprites.size(), c.sprites_size);
  int registered = 0;
  for (const SpriteEntry& s : program.game.Sprites) registered += s.Status == kStatusAccepted;
  EXPECT_EQ(registered, c.registered);
  EXPECT_TRUE(host.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Points, ArchiveCancelTest,
                         ::testing::Values(CancelCase{1, 0, 0}, CancelCase{2, 0, 0}, CancelCase{3, 25, 0},
                                           CancelCase{4, 25, 10}, CancelCase{5, 25, 20}));

// An archive claiming `count` entries whose presence bytes are all 0: a
// sparse file, so that it costs nothing on disk however large it claims to be.
void WriteSparseArchive(const std::filesystem::path& path, int32_t count) {
  std::filesystem::create_directories(path.parent_path());
  {
    // The stream closes at the end of this block, so its buffered header is on disk before
    // resize_file changes the length.
    std::ofstream out(path, std::ios::binary);
    const Bytes header = Header(count, {});
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  }
  // resize_file pads with zero bytes up to 4 + count, so every presence byte reads 0 and no sprite
  // record is needed.
  std::filesystem::resize_file(path, 4 + static_cast<uint64_t>(count));
}

// An archive may claim any number of entries (a sparse file costs nothing
// on disk). Up to the most a game could hold, its presence bytes are read;
// beyond it the archive is damaged and is refused at once, with its error
// report, before anything is sized from the count.
constexpr uint64_t kPresenceHeadroom = 64ull << 20;

// Each count past the limit must give a single kErrBadFileFormat report from
// modImages_CheckImageFile, with no yield and no Sprites element. All of this runs under a 64 MiB
// cap, which is far less than the largest counts would need if anything were sized from them.
TEST_F(ArchiveTest, AnArchiveClaimingMoreEntriesThanAnyGameHoldsIsReportedBeforeAnythingIsSized) {
  for (const int32_t count : {kMostArchiveEntries + 1, 165'000'000, 2'000'000'000}) {
    SCOPED_TRACE(count);
    // Errors and yields are reset for each count, and each round rewrites the same path and links
    // it again as a new slot.
    host.Errors.clear();
    host.Yields = 0;
    WriteSparseArchive(dir.Path() / "Data/Gfx/Res/units.rx", count);
    const int32_t archive = LinkArchive("units.rx");
    // The lambda folds every check into one int, 0 when all of them hold, which RunWithMemoryCap
    // hands back to the EXPECT below.
    const int result = testing::RunWithMemoryCap(kPresenceHeadroom, [&] {
      CheckImageFile(program, archive);
      const bool reported = host.Errors.size() == 1 && host.Errors[0].Number == kErrBadFileFormat &&
                            host.Errors[0].CodeSource == "modImages_CheckImageFile";
      return !FileOf(archive).Decoded && reported && host.Yields == 0 && program.game.Sprites.empty() ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
  }
}

// At exactly kMostArchiveEntries, the presence bytes are read (all 0), so the archive decodes with
// no sprites under the same 64 MiB cap.
TEST_F(ArchiveTest, TheMostEntriesAGameMayHoldAreReadWithinLittleMemory) {
  WriteSparseArchive(dir.Path() / "Data/Gfx/Res/units.rx", kMostArchiveEntries);
  const int32_t archive = LinkArchive("units.rx");
  const int result = testing::RunWithMemoryCap(kPresenceHeadroom, [&] {
    CheckImageFile(program, archive);
    // The window's turns after the presence bytes' 0s and after their 1s.
    return FileOf(archive).Decoded && program.game.Sprites.empty() && host.Yields >= 2 && host.Errors.empty() ? 0
                                                                                                           : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(ArchiveTest, RecordPastTwoGibibytesIsAnErrorAfterTheSpritesBeforeIt) {
  // Three sprites of 32767 x 32767 put the fourth record past 2 GiB, where a
  // 32-bit offset cannot reach. A sparse file: only the headers are written.
  const std::filesystem::path path = dir.Path() / "Data/Gfx/Res/units.rx";
  std::filesystem::create_directories(path.parent_path());
  const Bytes big = RawRecord(32767, 32767, 0);
  // Each big record takes 12 + 32767 x 32767 = 1,073,676,301 bytes. After the 8 header bytes, the
  // third record starts at 2,147,352,610, still below 2^31, and the fourth starts at
  // 3,221,028,911, above it.
  const uint64_t big_size = 12 + uint64_t{32767} * 32767;
  {
    std::ofstream out(path, std::ios::binary);
    const Bytes header = Header(4, {1, 1, 1, 1});
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    for (int k = 0; k < 3; ++k) {
      // Seeking past the end leaves holes, so only the headers take disk space and the skipped
      // pixel bytes read back as zeros.
      out.seekp(static_cast<std::streamoff>(header.size() + k * big_size));
      out.write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));
    }
    const Bytes last = RawRecord(1, 1, 1);
    out.seekp(static_cast<std::streamoff>(header.size() + 3 * big_size));
    out.write(reinterpret_cast<const char*>(last.data()), static_cast<std::streamsize>(last.size()));
  }
  const int32_t archive = LinkArchive("units.rx");
  CheckImageFile(program, archive);
  EXPECT_FALSE(FileOf(archive).Decoded);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modImages_CheckImageFile");
  EXPECT_EQ(host.Errors[0].Number, kErrOverflow);
  // The three sprites before the unreachable record stay registered, and the fourth element exists
  // but keeps status 0.
  EXPECT_EQ(Statuses(), (std::vector<int>{kStatusAccepted, kStatusAccepted, kStatusAccepted, 0}));
}

// A missing file is the one case here that reports an error, kErrFileNotFound. It does not set
// CancelRequested, and the next archive is still read.
TEST_F(ArchiveTest, UnreadableArchiveIsReportedAndTheScanGoesOn) {
  const int32_t missing = LinkArchive("gui.rx");  // listed, but gone from the folder
  const int32_t next = AddArchive("units.rx", ArchiveFile({MakeSprite(1, 1)}));
  ReadArchives(program);
  EXPECT_FALSE(FileOf(missing).Decoded);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modImages_CheckImageFile");
  EXPECT_EQ(host.Errors[0].Number, kErrFileNotFound);
  EXPECT_FALSE(program.CancelRequested);
  EXPECT_TRUE(FileOf(next).Decoded);
  EXPECT_EQ(program.game.Sprites.size(), 1u);
}

// Showing a sprite.

class ShowImageTest : public ArchiveTest {
 protected:
  // Ten palette slots, with only 2 and 6 loaded; each marks itself in the red of colour 0 (102 and
  // 106), so a test can tell which slot the picture took.
  ShowImageTest() {
    program.game.Palettes.resize(10);
    for (int slot : {2, 6}) {
      PaletteSlot& palette = program.game.Palettes[static_cast<size_t>(slot)];
      palette.Loaded = true;
      palette.Colours[0] = static_cast<uint8_t>(100 + slot);  // red of colour 0 marks the slot
    }
  }
  const GraphicSurface& Graphic() const { return program.viewer.CurrentGraphic; }
  const Picture& Shown() const { return program.viewer.CurrentGraphic.Graphic; }
  int ColourZeroRed() const { return Shown().Palette[0]; }
};

TEST_F(ShowImageTest, ReadsExactlyTheSpritePixelsAndItsStoredValues) {
  AddArchive("houses.rx", ArchiveFile({MakeSprite(2, 2, 50), std::nullopt, MakeSprite(3, 2, 1)}));
  ReadArchives(program);
  // Yields are reset so the check below counts ShowImage alone.
  host.Yields = 0;
  // Item 1 is the second Sprites element, the 3 x 2 sprite, because the absent entry makes no
  // element; 42 only comes back as the node index.
  ShowImage(program, 1, 42);

  EXPECT_EQ(Shown().Pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));  // top row first
  EXPECT_EQ(Graphic().Kind(), GraphicKind::Image);
  EXPECT_FALSE(Graphic().Saved);
  EXPECT_EQ(Graphic().ItemIndex, 1);
  EXPECT_EQ(Graphic().NodeIndex, 42);
  EXPECT_EQ(Shown().Width, 3);
  EXPECT_EQ(Shown().Height, 2);
  EXPECT_EQ(Shown().BitDepth, 8);
  EXPECT_EQ(Shown().Extra1, program.game.Sprites[1].Extra1);
  EXPECT_EQ(Shown().Extra2, program.game.Sprites[1].Extra2);
  EXPECT_TRUE(host.Draws.empty());  // making the picture draws nothing; NodeClick draws it
  EXPECT_EQ(host.Yields, 0);
  EXPECT_TRUE(host.Errors.empty());
}

TEST_F(ShowImageTest, SpriteOfColourZeroIsAnOpaqueRectangle) {
  // Twelve pixels of colour 0 must come back unchanged and at full size.
  AddArchive("trees.rx", ArchiveFile({Sprite{4, 3, 0, 0, std::vector<uint8_t>(12, 0)}}));
  ReadArchives(program);
  ShowImage(program, 0, 6);
  EXPECT_EQ(Shown().Width, 4);
  EXPECT_EQ(Shown().Height, 3);
  EXPECT_EQ(Shown().Pixels, std::vector<uint8_t>(12, 0));
  EXPECT_EQ(ColourZeroRed(), 102);  // no palette of its own: the brightness level
}

TEST_F(ShowImageTest, InterfaceSpriteIsDrawnWithItsOwnPalette) {
  // The first sprite of guimain.rx takes palette 6 from the position rule, so it shows slot 6's
  // red, 106.
  AddArchive("guimain.rx", ArchiveFile({MakeSprite(1, 1)}));
  ReadArchives(program);
  ShowImage(program, 0, 6);
  EXPECT_EQ(ColourZeroRed(), 106);
}

// sprite is the Sprites index shown after change runs, and error is the number expected in the
// single report.
struct ShowFault {
  const char* fault;
  int32_t sprite;
  int32_t error;
  // Applied to the folder after the scan.
  void (*change)(const TempFolder&);
};

class ShowImageFaultTest : public ShowImageTest, public ::testing::WithParamInterface<ShowFault> {};

// In gui.rx, the 2 x 2 record is at offset 7, the 0 x 0 element stays unregistered, and the 3 x 3
// pixels span 47 to 55 (7 + 16 + 12 + 12 = 47), so cutting the file to 40 bytes puts them past the
// end. A failed show leaves sprite 0 on node 6 as the current graphic.
TEST_P(ShowImageFaultTest, IsReportedAndTheGraphicOnShowStays) {
  AddArchive("gui.rx", ArchiveFile({MakeSprite(2, 2), MakeSprite(0, 0), MakeSprite(3, 3)}));
  ReadArchives(program);
  ShowImage(program, 0, 6);
  if (GetParam().change != nullptr) GetParam().change(dir);
  ShowImage(program, GetParam().sprite, 7);

  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, "modImages_ShowImage");
  EXPECT_EQ(host.Errors[0].Number, GetParam().error);
  EXPECT_EQ(Graphic().NodeIndex, 6);
  EXPECT_EQ(Shown().Width, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ShowImageFaultTest,
    ::testing::Values(
        ShowFault{"ArchiveGone", 2, kErrFileNotFound,
                  [](const TempFolder& d) { std::filesystem::remove(d.Path() / "Data/Gfx/Res/gui.rx"); }},
        ShowFault{"ArchiveShortened", 2, kErrInputPastEnd,
                  [](const TempFolder& d) { std::filesystem::resize_file(d.Path() / "Data/Gfx/Res/gui.rx", 40); }},
        ShowFault{"UnregisteredSprite", 1, kErrSubscript, nullptr},
        ShowFault{"IndexPastTheTable", 3, kErrSubscript, nullptr}),
    [](const auto& info) { return std::string(info.param.fault); });

}  // namespace
}  // namespace pixtrove
