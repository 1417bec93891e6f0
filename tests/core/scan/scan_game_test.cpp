/*
 * Tests ScanGame over a minimal game folder whose seven required palettes are readable. A full
 * scan must build the tree, load the brightness palettes, and read the slide-show delay and save
 * path. A cancel at any of the first four yields must leave no tree. A palette that cannot be
 * opened must be reported under ScanGame without cancelling. A damaged palette must simply stay
 * unloaded and report nothing.
 */
#include "core/app/scan_command.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"

namespace pixtrove {
namespace {

// A game folder with the seven required palettes, all readable.
class ScanGameTest : public ::testing::Test {
 protected:
  ScanGameTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    program.GamePath = dir.Slashed();
    program.GameVersion = "Unknown";
    // The save path is built from this text. Its leading slash is not doubled: SavePath is
    // expected to be the slashed GamePath followed by "Graphics/".
    program.LangText[103] = "/Graphics/";
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(ScanGameTest, FullScanBuildsTheTreeAndLoadsTheSettings) {
  // A Delay setting written before the scan must come back as SlideShowDelay.
  program.Settings.WriteSetting("Delay", "250");
  ScanGame(program);
  EXPECT_FALSE(program.CancelRequested);
  EXPECT_TRUE(host.Errors.empty());
  EXPECT_TRUE(BrightnessPalettesLoaded(program));
  ASSERT_EQ(program.game.Tree.size(), 5u + 7u);  // root, categories, 6 levels and Setup
  EXPECT_EQ(program.game.Tree[0].Image, kImageRootOther);
  EXPECT_EQ(program.game.Tree.back().Key, "P6");
  EXPECT_EQ(program.SlideShowCount, 6);
  EXPECT_EQ(program.SlideShowDelay, 250);
  EXPECT_EQ(program.SavePath, dir.Slashed() + "Graphics/");
}

TEST_F(ScanGameTest, CancelAtEachYieldLeavesTheScanCancelled) {
  // The scan yields four times between its steps before it reaches the tree.
  for (int at = 1; at <= 4; ++at) {
    testing::TestHost cancelling;
    // Each round uses a fresh host and program, so the yield count and CancelRequested start from
    // zero.
    Program p(cancelling, dir.Path());
    FillCatalog(p.catalog);
    p.GamePath = program.GamePath;
    // The cancel flag is raised exactly at yield number at, and the scan must stop there with no
    // further yield.
    cancelling.OnYield = [&](int n) { p.CancelRequested = n == at; };
    ScanGame(p);
    EXPECT_TRUE(p.CancelRequested) << at;
    EXPECT_TRUE(p.game.Tree.empty()) << at;
    EXPECT_EQ(cancelling.Yields, at);
  }
}

TEST_F(ScanGameTest, UnreadablePaletteIsAScanError) {
  ::chmod(dir.Path().c_str(), 0755);
  ::chmod((dir.Path() / "Data/Gfx/Pal3.bbm").c_str(), 0);
  const int result = testing::RunUnprivileged([&] {
    ScanGame(program);
    const bool reported = host.Errors.size() == 1 && host.Errors[0].CodeSource == "ScanGame" &&
                          host.Errors[0].Number == kErrPermissionDenied;
    // An unreadable palette is an error but not a cancel, and it leaves the brightness palettes
    // unloaded.
    return reported && !program.CancelRequested && !BrightnessPalettesLoaded(program) ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(ScanGameTest, DamagedBrightnessPaletteLeavesItUnloaded) {
  // A Pal3.bbm holding only its first four tag bytes can be read but is damaged. The result is no
  // error and no cancel, only unloaded brightness palettes.
  dir.Write("Data/Gfx/Pal3.bbm", {'F', 'O', 'R', 'M'});
  ScanGame(program);
  EXPECT_FALSE(program.CancelRequested);
  EXPECT_FALSE(BrightnessPalettesLoaded(program));
  EXPECT_TRUE(host.Errors.empty());
}

}  // namespace
}  // namespace pixtrove
