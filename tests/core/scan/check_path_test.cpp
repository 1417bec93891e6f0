/*
 * Tests the game folder check. CheckPath gives the detected edition for a folder holding the
 * required Data/Gfx content and nothing otherwise, MissingGamePart names the part found missing,
 * and AcceptGameFolder returns the slashed path and version, also walking back from a path that
 * lies inside a game. Each case builds its own Fixture, whose catalog is filled before any check
 * runs.
 */
#include "core/scan/check_path.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/base/catalog.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::TempFolder;

// A fresh folder and filled catalog per case, so files written by one case never reach another.
struct Fixture {
  Fixture() { FillCatalog(catalog); }
  TempFolder dir;
  Catalog catalog;
};

// TSK needs both the 800 and 1024 programs, and TPR needs a TPR program plus mapgold.lbm. Any
// other mix, both editions included, is still an accepted folder, but its version is Unknown.
TEST(CheckPath, EditionSigns) {
  const struct {
    const char* name;
    std::vector<const char*> files;
    const char* version;
  } cases[] = {
      {"tsk", {"KaM_800.exe", "KaM_1024.exe"}, "TSK"},
      {"tpr", {"KM_TPR.exe", "Data/Gfx/mapgold.lbm"}, "TPR"},
      {"tpr without mapgold", {"KM_TPR_1024.exe"}, "Unknown"},
      {"one tsk program", {"KaM_800.exe"}, "Unknown"},
      {"both editions", {"KaM_800.exe", "KaM_1024.exe", "KM_TPR.exe", "Data/Gfx/Mapgold.LBM"}, "Unknown"},
      {"neither", {}, "Unknown"},
      {"letter case", {"kam remake_800.EXE", "KAM_1024.exe"}, "TSK"},
  };
  for (const auto& c : cases) {
    Fixture f;
    testing::MakeMinimalGameFolder(f.dir);
    for (const char* file : c.files) f.dir.Write(file);
    // With and without its closing '/', the same answer.
    for (const std::string& folder : {f.dir.Path().string(), f.dir.Slashed()}) {
      EXPECT_EQ(CheckPath(f.catalog, folder), std::optional<std::string>(c.version)) << c.name << " " << folder;
    }
    // AcceptGameFolder takes the path without a slash, gives it back with one, and keeps the
    // version CheckPath finds.
    const std::optional<GameFolderChoice> accepted = AcceptGameFolder(f.catalog, f.dir.Path().string());
    ASSERT_TRUE(accepted) << c.name;
    EXPECT_EQ(accepted->Version, c.version) << c.name;
    EXPECT_EQ(accepted->Path, f.dir.Slashed()) << c.name;
  }
}

// Each case removes one required part from a minimal folder; a folder carrying a palette's name
// does not count as that palette file.
TEST(CheckPath, RejectsFoldersWithoutTheRequiredContent) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> make;
    const char* missing;  // what MissingGamePart names
  } cases[] = {
      {"no Res folder",
       [](const TempFolder& d) {
         testing::MakeMinimalGameFolder(d);
         std::filesystem::remove_all(d.Path() / "Data/Gfx/Res");
       },
       "Data/Gfx/Res/"},
      {"no setup palette",
       [](const TempFolder& d) {
         testing::MakeMinimalGameFolder(d);
         std::filesystem::remove(d.Path() / "Data/Gfx/Setup.bbm");
       },
       "Data/Gfx/Setup.?bm"},
      {"pal5 missing",
       [](const TempFolder& d) {
         testing::MakeMinimalGameFolder(d);
         std::filesystem::remove(d.Path() / "Data/Gfx/Pal5.bbm");
       },
       "Data/Gfx/Pal5.bbm"},
      {"pal0 is a folder",
       [](const TempFolder& d) {
         testing::MakeMinimalGameFolder(d);
         std::filesystem::remove(d.Path() / "Data/Gfx/Pal0.bbm");
         std::filesystem::create_directories(d.Path() / "Data/Gfx/Pal0.bbm");
       },
       "Data/Gfx/Pal0.bbm"},
      {"empty folder", [](const TempFolder&) {}, "Data/Gfx/"},
  };
  for (const auto& c : cases) {
    Fixture f;
    c.make(f.dir);
    EXPECT_EQ(MissingGamePart(f.catalog, f.dir.Slashed()), c.missing) << c.name;
    EXPECT_EQ(CheckPath(f.catalog, f.dir.Slashed()), std::nullopt) << c.name;
    EXPECT_EQ(CheckPath(f.catalog, f.dir.Path().string()), std::nullopt) << c.name;
    EXPECT_FALSE(AcceptGameFolder(f.catalog, f.dir.Slashed())) << c.name;
  }
}

// Folder and file names match in any letter case, and SETUP.LBM counts for the Setup.?bm pattern
// that MissingGamePart names.
TEST(CheckPath, AnyLetterCaseAndEitherSetupForm) {
  Fixture f;
  testing::MakeMinimalGameFolder(f.dir, testing::RequiredPalettes::kNone, "data/GFX");
  for (const char* name : {"PAL0.BBM", "pal1.bbm", "Pal2.BBM", "pal3.bbm", "pal4.bbm", "pal5.bbm", "SETUP.LBM"}) {
    f.dir.Write(std::string("data/GFX/") + name);
  }
  EXPECT_TRUE(CheckPath(f.catalog, f.dir.Slashed()));
}

// The settings dialog checks a typed game path while a scan of another game
// folder is loaded; the loaded game stays what it is.
TEST(CheckPath, ATypedPathIsCheckedWithoutChangingTheGameFolder) {
  TempFolder game;
  testing::MakeMinimalGameFolder(game);
  TempFolder program_folder;
  testing::TestHost host;
  Program program(host, program_folder.Path());
  FillCatalog(program.catalog);
  program.GamePath = "/somewhere/";
  program.GameVersion = "TPR";
  EXPECT_TRUE(CheckPath(program.catalog, game.Path().string()));
  // The program's own folder lacks the game content, so it is refused.
  EXPECT_FALSE(CheckPath(program.catalog, program_folder.Slashed()));
  EXPECT_EQ(program.GamePath, "/somewhere/");
  EXPECT_EQ(program.GameVersion, "TPR");
}

// From .../data/games/KaM/Data/Gfx/Fonts, cutting before the last Data folder gives
// .../data/games/KaM/, which is a game. From .../data/games, cutting before data reaches only the
// temporary folder, which is not a game, so nothing is accepted.
TEST(AcceptGameFolder, RetriesBeforeEachDataFolderFromTheLast) {
  Fixture f;
  // The game lives below a folder that is itself called "data".
  const TempFolder& d = f.dir;
  for (const char* sub : {"Data/Gfx/Fonts", "Data/Gfx/Res"}) {
    std::filesystem::create_directories(d.Path() / "data/games/KaM" / sub);
  }
  for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
    d.Write(std::string("data/games/KaM/Data/Gfx/") + name);
  }
  d.Write("data/games/KaM/KaM_800.exe");
  d.Write("data/games/KaM/KaM_1024.exe");
  const std::string game = WithTrailingSeparator(d.Path().string() + "/data/games/KaM");
  const std::optional<GameFolderChoice> inside = AcceptGameFolder(f.catalog, game + "Data/Gfx/Fonts");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->Path, game);
  EXPECT_EQ(inside->Version, "TSK");

  // The Data folder is found in any letter case, here DATA.
  const std::optional<GameFolderChoice> any_case = AcceptGameFolder(f.catalog, game + "DATA/gfx");
  ASSERT_TRUE(any_case);
  EXPECT_EQ(any_case->Path, game);

  EXPECT_EQ(AcceptGameFolder(f.catalog, d.Path().string() + "/data/games"), std::nullopt);
}

}  // namespace
}  // namespace pixtrove
