/*
 * Generates small sample games into temporary folders and runs the scan steps over them. The tests
 * check three things: CheckPath must name each edition, PopulateFiles must put every generated
 * file in a slot of its own, and the output must depend only on the seed. Checked ties a TestHost
 * and a Program to one folder, with a filled catalog and a game path ending in a slash, which
 * CheckPath and PopulateFiles then read.
 */
#include "sample_game/generator/sample_game.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/scan/check_path.h"
#include "core/scan/game_data.h"
#include "core/scan/populate_files.h"
#include "support/scan_steps.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using samplegame::Edition;
using samplegame::GenerateSampleGame;
using samplegame::Profile;
using samplegame::SampleOptions;
using testing::TempFolder;
using testing::TestHost;

// The seed defaults to 1, so a test that takes the default still gets fixed output.
SampleOptions Small(Edition edition, uint64_t seed = 1) {
  SampleOptions options;
  options.profile = Profile::kSmall;
  options.edition = edition;
  options.seed = seed;
  return options;
}

struct Checked {
  explicit Checked(const fs::path& folder) : program(host, folder) {
    FillCatalog(program.catalog);
    program.GamePath = folder.string() + "/";
  }
  // This member must stay declared before program: members are built in declaration order, and
  // program's constructor is given host.
  TestHost host;
  Program program;
};

TEST(SampleGame, EachEditionIsRecognised) {
  const struct {
    Edition edition;
    const char* version;
  } cases[] = {{Edition::kTsk, "TSK"}, {Edition::kTpr, "TPR"}, {Edition::kNone, "Unknown"}};
  for (const auto& c : cases) {
    // All three editions run in one test, so each failure is tagged with the version string it
    // expected.
    SCOPED_TRACE(c.version);
    TempFolder dir;
    GenerateSampleGame(dir.Path(), Small(c.edition));
    Checked checked(dir.Path());
    const std::optional<std::string> version = CheckPath(checked.program.catalog, checked.program.GamePath);
    // Every case must yield a value, including Edition::kNone, which is named "Unknown" rather
    // than rejected.
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, c.version);
  }
}

TEST(SampleGame, DiscoveryFindsEveryKnownFile) {
  TempFolder dir;
  GenerateSampleGame(dir.Path(), Small(Edition::kTsk));
  Checked checked(dir.Path());
  ASSERT_TRUE(CheckPath(checked.program.catalog, checked.program.GamePath));
  PopulateFiles(checked.program);
  // A cancelled population would leave the catalog only partly filled, which would make the counts
  // below meaningless.
  ASSERT_FALSE(checked.program.CancelRequested);

  const Catalog& catalog = checked.program.catalog;
  // For fonts, LastSlot 26 matches the 27 fonts counted below, so slots count from 0.
  EXPECT_EQ(catalog.Category(GraphicKind::Palette).LastSlot, 13);
  EXPECT_EQ(catalog.Category(GraphicKind::Font).LastSlot, 26);
  EXPECT_EQ(catalog.Category(GraphicKind::Texture).LastSlot, 3);
  EXPECT_EQ(catalog.Category(GraphicKind::Image).LastSlot, 6);
  EXPECT_EQ(catalog.Category(GraphicKind::Demo).LastSlot, 1);

  // Every known slot of every kind is taken, each by one file: ten palettes,
  // 27 fonts, four textures, seven archives (guigen.rx is never taken in),
  // two demo pictures, and the demo pictures once more as unknown palettes
  // (slots 12 and 13; 10 and 11 wait for their colour maps).
  std::set<std::pair<GraphicKind, int>> slots;
  // The loop starts at 1, so GameFiles[0] takes no part in the slot check.
  for (size_t i = 1; i < checked.program.game.GameFiles.size(); ++i) {
    const GameFile& file = checked.program.game.GameFiles[i];
    // insert returns false in second when the pair is already present, so two files in one slot
    // fail here.
    EXPECT_TRUE(slots.insert({file.Kind, file.Slot}).second) << file.FileName << " shares a slot";
  }
  // The total is 12 palette slots (ten palettes plus the two demo pictures again), plus 27 fonts,
  // 4 textures, 7 archives and 2 demo pictures, which makes 52 distinct pairs.
  EXPECT_EQ(slots.size(), 12u + 27u + 4u + 7u + 2u);
}

TEST(SampleGame, SameSeedSameBytes) {
  TempFolder first, second, other;
  GenerateSampleGame(first.Path(), Small(Edition::kTpr, 7));
  const auto summary = GenerateSampleGame(second.Path(), Small(Edition::kTpr, 7));
  GenerateSampleGame(other.Path(), Small(Edition::kTpr, 8));
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(summary.Files.empty());
  bool any_differs = false;
  for (const fs::path& relative : summary.Files) {
    SCOPED_TRACE(relative.string());
    const auto bytes = testing::ReadBytes(first.Path() / relative);
    EXPECT_EQ(bytes, testing::ReadBytes(second.Path() / relative));
    // Seed 8 only has to change at least one file, not every file; the same relative path is read
    // in all three folders.
    any_differs = any_differs || bytes != testing::ReadBytes(other.Path() / relative);
  }
  EXPECT_TRUE(any_differs) << "another seed should change the pictures";
}

}  // namespace
}  // namespace pixtrove
