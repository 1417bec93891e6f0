#include "core/scan/check_path.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using testing::TempFolder;
using testing::TestHost;

struct Fixture {
  Fixture() : program(host, dir.Path()) { FillCatalog(program.catalog); }
  TempFolder dir;
  TestHost host;
  Program program;
};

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
    f.program.GamePath = f.dir.Path().string();
    EXPECT_TRUE(CheckPath(f.program)) << c.name;
    EXPECT_EQ(f.program.GameVersion, c.version) << c.name;
    EXPECT_EQ(f.program.GamePath, f.dir.Slashed()) << c.name;
  }
}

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
    f.program.GamePath = f.dir.Slashed();
    EXPECT_EQ(MissingGamePart(f.program, f.dir.Slashed()), c.missing) << c.name;
    EXPECT_FALSE(CheckPath(f.program)) << c.name;
    EXPECT_EQ(f.program.GameVersion, "") << c.name;
    EXPECT_EQ(f.program.GamePath, f.dir.Slashed()) << c.name;
  }
}

TEST(CheckPath, AnyLetterCaseAndEitherSetupForm) {
  Fixture f;
  testing::MakeMinimalGameFolder(f.dir, testing::RequiredPalettes::kNone, "data/GFX");
  for (const char* name : {"PAL0.BBM", "pal1.bbm", "Pal2.BBM", "pal3.bbm", "pal4.bbm", "pal5.bbm", "SETUP.LBM"}) {
    f.dir.Write(std::string("data/GFX/") + name);
  }
  f.program.GamePath = f.dir.Slashed();
  EXPECT_TRUE(CheckPath(f.program));
}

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
  const std::string game = d.Path().string() + "/data/games/KaM/";
  EXPECT_TRUE(AcceptGameFolder(f.program, game + "Data/Gfx/Fonts"));
  EXPECT_EQ(f.program.GamePath, game);
  EXPECT_EQ(f.program.GameVersion, "TSK");

  EXPECT_TRUE(AcceptGameFolder(f.program, game + "DATA/gfx"));
  EXPECT_EQ(f.program.GamePath, game);

  EXPECT_FALSE(AcceptGameFolder(f.program, d.Path().string() + "/data/games"));
  EXPECT_EQ(f.program.GamePath, "");
  EXPECT_EQ(f.program.GameVersion, "");
}

}  // namespace
}  // namespace pixtrove
