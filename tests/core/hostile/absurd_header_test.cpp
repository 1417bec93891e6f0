// Headers that claim absurd sizes are refused without the program taking the
// memory they claim: each case runs in a child whose heap may grow by at
// most 256 MB, far less than any of the claims.

#include <cstdio>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "core/formats/texture_scramble.h"
#include "sample_game/writers/game_writers.h"
#include "core/app/scan_command.h"
#include "support/memory_cap.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using writers::Bytes;

constexpr uint64_t kHeadroom = uint64_t{256} << 20;

class AbsurdHeaderTest : public ::testing::Test {
 protected:
  AbsurdHeaderTest() {
    std::filesystem::create_directories(dir.Path() / "Data/Gfx/Fonts");
    std::filesystem::create_directories(dir.Path() / "Data/Gfx/Res");
  }

  // Scans the folder in a memory-capped child; check looks at the result.
  int ScanCapped(const std::function<int(const Program&, const testing::TestHost&)>& check) {
    return testing::RunWithMemoryCap(kHeadroom, [&] {
      testing::TestHost host;
      Program program(host, dir.Path(), dir.Path() / "Pixtrove.ini");
      FillCatalog(program.catalog);
      program.GamePath = dir.Slashed();
      program.GameVersion = "TSK";
      ScanGame(program);
      return check(program, host);
    });
  }

  testing::TempFolder dir;
};

TEST(MemoryCap, RefusesAnAllocationOfAGigabyte) {
#ifdef _WIN32
  GTEST_SKIP() << "a child process with a capped heap (fork, RLIMIT_AS) is POSIX only";
#endif
  // Without this the cases below could pass for a cap that never bites.
  const int result = testing::RunWithMemoryCap(kHeadroom, [] {
    // The sanitizer build reports the refused allocation; that report is
    // expected here and would only alarm a reader of the test log.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) return 8;
    volatile size_t size = size_t{1} << 30;
    try {
      std::vector<uint8_t> big(size);
      big[size - 1] = 1;
      volatile uint8_t last = big[size - 1];
      return static_cast<int>(last) - 1;  // 0: the allocation went through
    } catch (const std::bad_alloc&) {
      return 7;
    }
  });
  EXPECT_NE(result, 0);
}

Bytes ArchiveClaiming(uint32_t entries) {
  Bytes bytes;
  writers::PutU32LE(bytes, entries);
  bytes.insert(bytes.end(), {1, 1, 0, 1});
  return bytes;
}

// Whether the scan reported houses.rx as damaged, with the error report of
// an archive claiming more entries than any game holds.
bool ReportedAsDamaged(const testing::TestHost& host) {
  return host.Errors.size() == 1 && host.Errors[0].Number == kErrBadFileFormat &&
         host.Errors[0].CodeSource == "modImages_CheckImageFile" &&
         host.Errors[0].Text.find("houses.rx") != std::string::npos;
}

TEST_F(AbsurdHeaderTest, ArchiveClaimingTwoToTheThirtyFirstEntriesFails) {
  // 2^31 reads as a negative count, refused as no archive at all; 2^31 - 1
  // is far beyond what a game holds, and reported as damage.
  for (const uint32_t entries : {0x8000'0000u, 0x7FFF'FFFFu, 0xFFFF'FFFFu}) {
    dir.Write("Data/Gfx/Res/houses.rx", ArchiveClaiming(entries));
    const bool reported = entries == 0x7FFF'FFFFu;
    const int result = ScanCapped([&](const Program& program, const testing::TestHost& host) {
      if (program.CancelRequested || (reported ? !ReportedAsDamaged(host) : !host.Errors.empty())) return 1;
      if (!program.game.Sprites.empty()) return 2;
      for (const GameFile& file : program.game.GameFiles) {
        if (file.FileName == "houses.rx" && file.Decoded) return 3;
      }
      return 0;
    });
    EXPECT_EQ(result, 0) << entries;
  }
}

TEST_F(AbsurdHeaderTest, ArchiveOfSixteenMillionPresentEntriesAndNoSpritesIsReportedAsDamaged) {
  // Every byte says "present", but no sprite follows: a table element per
  // byte would be hundreds of megabytes.
  constexpr uint32_t kEntries = 16u << 20;
  Bytes bytes;
  writers::PutU32LE(bytes, kEntries);
  bytes.resize(4 + kEntries, 1);
  dir.Write("Data/Gfx/Res/houses.rx", bytes);
  const int result = ScanCapped([](const Program& program, const testing::TestHost& host) {
    if (!ReportedAsDamaged(host) || program.CancelRequested) return 1;
    return program.game.Sprites.empty() ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(AbsurdHeaderTest, FontWithSixtyFiveThousandPresenceBytesAllOneFails) {
  // The large layout with every code present, but only four glyph records
  // of the 256 its first codes promise.
  Bytes font;
  writers::PutU16LE(font, 8);  // height bound
  writers::PutU16LE(font, 8);  // width bound
  writers::PutU32LE(font, 0);
  font.insert(font.end(), 65'000, 1);
  for (int glyph = 0; glyph < 4; ++glyph) {
    writers::PutU16LE(font, 8);
    writers::PutU16LE(font, 8);
    font.insert(font.end(), 8, 0);
    font.insert(font.end(), 64, 5);
  }
  ASSERT_GT(font.size(), 65'109u);
  dir.Write("Data/Gfx/Fonts/adam.fnt", font);
  const int result = ScanCapped([](const Program& program, const testing::TestHost& host) {
    if (!host.Errors.empty() || program.CancelRequested) return 1;
    if (program.game.Fonts.empty() || program.game.Fonts[0].FileIndex == 0) return 2;
    if (program.game.Fonts[0].Loaded) return 3;
    for (const TreeNode& node : program.game.Tree) {
      if (node.Key == "F0") return 4;
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
}

// A picture header of 32,767 x 32,767 over a body of a few bytes.
Bytes HugePicture(bool scrambled, bool compressed) {
  Bytes bytes;
  writers::PutTag(bytes, "FORM");
  writers::PutU32BE(bytes, 0);
  writers::PutTag(bytes, "PBM ");
  writers::PutTag(bytes, "BMHD");
  writers::PutU32BE(bytes, 20);
  writers::PutU16BE(bytes, 32'767);
  writers::PutU16BE(bytes, 32'767);
  bytes.insert(bytes.end(), 6, 0);
  bytes.push_back(compressed ? 1 : 0);
  bytes.insert(bytes.end(), 9, 0);
  writers::PutTag(bytes, "CMAP");
  writers::PutU32BE(bytes, 768);
  bytes.insert(bytes.end(), 768, 40);
  writers::PutTag(bytes, "BODY");
  writers::PutU32BE(bytes, 16);
  bytes.insert(bytes.end(), 16, 0x81);  // repeat runs of 128
  if (scrambled) {
    // The texture files' byte substitution, applied to every byte.
    for (uint8_t& b : bytes) b = ScrambleTable[b];
  }
  return bytes;
}

TEST_F(AbsurdHeaderTest, PictureOf32767By32767OverAShortBodyIsRefused) {
  for (const bool scrambled : {false, true}) {
    for (const bool compressed : {false, true}) {
      std::filesystem::remove_all(dir.Path() / "Data/Gfx");
      std::filesystem::create_directories(dir.Path() / "Data/Gfx/Fonts");
      std::filesystem::create_directories(dir.Path() / "Data/Gfx/Res");
      dir.Write(scrambled ? "Data/Gfx/text0.dat" : "Data/Gfx/Demo.lbm", HugePicture(scrambled, compressed));
      const int result = ScanCapped([](const Program& program, const testing::TestHost& host) {
        // The body cannot hold the picture: the texture reader reports it
        // and the scan stops, before any pixel array is made.
        if (host.Errors.size() != 1) return 1;
        if (host.Errors[0].CodeSource != "modTextures_ReadTexture") return 2;
        if (host.Errors[0].Number != kErrInputPastEnd) return 3;
        if (!program.CancelRequested || !program.game.PixelStore.empty()) return 4;
        return 0;
      });
      EXPECT_EQ(result, 0) << "scrambled " << scrambled << ", compressed " << compressed;
    }
  }
}

}  // namespace
}  // namespace pixtrove
