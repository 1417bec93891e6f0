/*
 * Tests PopulateFiles, which looks through Data/Gfx and its Fonts and Res folders for palettes,
 * fonts, textures, demo pictures and sprite archives. It records each file it takes in GameFiles
 * with its kind and slot, and sets each catalog category's LastSlot and the palette KnownCount.
 * The fixture starts from the minimal game folder and a filled catalog. Tests add files under
 * Data/Gfx, call PopulateFiles, and some then run CreateKindTables and LinkGameFiles, in that
 * order, to see which file each table entry points to. Unreadable folders are checked inside
 * RunUnprivileged, so their permission bits take effect.
 */
#include "core/scan/populate_files.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/scan_steps.h"
#include "core/scan/game_data.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"

namespace pixtrove {
namespace {

using enum GraphicKind;
using testing::TempFolder;
using testing::TestHost;

// 27 font names. With all of them present the Font row still ends at slot 26, just as it does with
// only the required files.
constexpr const char* kAllFonts[] = {
    "adam.fnt", "antiqua.fnt", "briefing.fnt", "font01.fnt", "game.fnt", "grey.fnt", "maina.fnt",
    "mainb.fnt", "metal.fnt", "mini.fnt", "mininum.fnt", "outline.fnt", "system.fnt", "won.fnt",
    "kmlobby0.fnt", "kmlobby1.fnt", "kmlobby2.fnt", "kmlobby3.fnt", "kmlobby4.fnt", "mainmapgold.fnt",
    "unicode.fnt", "unicode_game.fnt", "unicode_ng_0.fnt", "unicode_ng_1.fnt", "unicode_ng_2.fnt",
    "unicode_ng_3.fnt", "unicode_ng_4.fnt"};

class PopulateFilesTest : public ::testing::Test {
 protected:
  // The catalog is filled before anything else, and GamePath is given in the folder's slashed form
  // before any test scans.
  PopulateFilesTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir);
    program.GamePath = dir.Slashed();
  }
  // Names are relative to Data/Gfx: fonts go under "Fonts/" and archives under "Res/".
  void Add(const std::string& relative) { dir.Write("Data/Gfx/" + relative); }
  void AddEveryKnownFile() {
    for (const char* name : {"Setup2.bbm", "Map.bbm", "Mapgold.lbm", "Demo.lbm", "DemoH.lbm", "text0.dat",
                             "text1.dat", "text2.dat", "text3.dat"}) Add(name);
    for (const char* name : kAllFonts) Add(std::string("Fonts/") + name);
    for (const char* name : {"guimain.rx", "guimainh.rx", "gui.rx", "guih.rx", "houses.rx", "trees.rx", "units.rx"}) {
      Add(std::string("Res/") + name);
    }
  }
  int LastSlot(GraphicKind kind) const { return program.catalog.Category(kind).LastSlot; }
  const GameFile& File(size_t i) const { return program.game.GameFiles.at(i); }
  // The slot of the file of that name and kind; -2 when it was not taken in.
  int SlotOf(std::string_view name, GraphicKind kind) const {
    for (const GameFile& file : program.game.GameFiles) {
      if (file.FileName == name && file.Kind == kind) return file.Slot;
    }
    // -2 lies below every slot a file can take; every file's slot is checked to be 0 or more.
    return -2;
  }

  // Members are built in declaration order, so dir and host exist by the time program is
  // constructed from them.
  TempFolder dir;
  TestHost host;
  Program program;
};

TEST_F(PopulateFilesTest, OnlyTheRequiredFiles) {
  PopulateFiles(program);
  EXPECT_FALSE(program.CancelRequested);
  // With only the minimal folder, seven files follow the empty element 0: Pal0.bbm first and
  // Setup.bbm last, at palette slot 6.
  ASSERT_EQ(program.game.GameFiles.size(), 8u);  // element 0 stays empty
  EXPECT_EQ(File(0).FileName, "");
  EXPECT_EQ(File(1).FileName, "Pal0.bbm");
  EXPECT_EQ(File(7).FileName, "Setup.bbm");
  EXPECT_EQ(File(7).Slot, 6);
  // Without the demo pictures the Palette row ends at 11. When they are present they add slots 12
  // and 13, as the next test shows.
  EXPECT_EQ(LastSlot(Palette), 11);
  EXPECT_EQ(LastSlot(Font), 26);
  EXPECT_EQ(LastSlot(Texture), 3);
  EXPECT_EQ(LastSlot(Image), 6);
  EXPECT_EQ(LastSlot(Demo), 1);
}

TEST_F(PopulateFilesTest, EveryKnownFile) {
  AddEveryKnownFile();
  PopulateFiles(program);
  EXPECT_EQ(LastSlot(Palette), 13);
  EXPECT_EQ(LastSlot(Font), 26);
  EXPECT_EQ(LastSlot(Texture), 3);
  EXPECT_EQ(LastSlot(Image), 6);
  EXPECT_EQ(LastSlot(Demo), 1);
  // LastSlot is 13 but KnownCount stays 12, because the demo pictures' extra palette slots count
  // as unknown.
  EXPECT_EQ(program.catalog.Category(Palette).KnownCount, 12);

  // The demo pictures come first, then again as unknown palettes 12 and 13.
  EXPECT_EQ(File(1).FileName, "Demo.lbm");
  EXPECT_EQ(File(1).Kind, Demo);
  EXPECT_EQ(File(1).Slot, 0);
  EXPECT_EQ(File(2).Slot, 1);
  EXPECT_EQ(SlotOf("Demo.lbm", Palette), 12);
  EXPECT_EQ(SlotOf("DemoH.lbm", Palette), 13);
  EXPECT_EQ(SlotOf("won.fnt", Font), 13);
  EXPECT_EQ(File(program.game.GameFiles.size() - 1).FileName, "units.rx");

  CreateKindTables(program.game, program.catalog);
  EXPECT_EQ(program.game.Palettes.size(), 18u);  // 0 to 17, textures' palettes at 14 to 17
  EXPECT_EQ(program.game.Textures.size(), 6u);
  EXPECT_TRUE(program.game.Sprites.empty());
  LinkGameFiles(program.game, program.catalog);
  // Texture entries run past the Texture row into the demo pictures. Entry LastSlot(Texture) + 1 +
  // d is demo picture d, so with the row ending at 3, entry 4 is Demo.lbm.
  EXPECT_EQ(File(program.game.Textures[4].FileIndex).FileName, "Demo.lbm");  // T + 1 + 0
  // Archive entries follow the Image slots, so units.rx, at slot 6, is entry 6.
  EXPECT_EQ(File(program.game.Archives[6].FileIndex).FileName, "units.rx");
  EXPECT_EQ(File(program.game.Palettes[12].FileIndex).FileName, "Demo.lbm");
}

TEST_F(PopulateFilesTest, UnknownFilesTakeTheSlotsAboveTheKnownOnes) {
  Add("Fonts/zz_extra.fnt");
  Add("Fonts/aa_extra.fnt");
  Add("Text4.dat");
  Add("DemoX.lbm");
  Add("custom.bbm");
  Add("Res/GUIGEN.RX");
  PopulateFiles(program);
  // The two extra fonts follow slot 26 and take 27 and 28. Text4.dat takes texture slot 4 and
  // DemoX.lbm demo slot 2, each one past its row's known end.
  EXPECT_EQ(LastSlot(Font), 28);
  EXPECT_EQ(LastSlot(Texture), 4);
  EXPECT_EQ(LastSlot(Demo), 2);
  EXPECT_EQ(program.catalog.Category(Palette).KnownCount, 13);
  // An unknown archive is not taken in at all, unlike the unknown fonts, textures, demo pictures
  // and palettes beside it.
  EXPECT_EQ(SlotOf("GUIGEN.RX", Image), -2);
  EXPECT_EQ(SlotOf("aa_extra.fnt", Font), 27);  // in listing order
  EXPECT_EQ(SlotOf("zz_extra.fnt", Font), 28);
  EXPECT_EQ(SlotOf("Text4.dat", Texture), 4);
  EXPECT_EQ(SlotOf("DemoX.lbm", Demo), 2);
  EXPECT_EQ(SlotOf("custom.bbm", Palette), 13);  // "CUSTOM" lists before "DEMOX"
  EXPECT_EQ(SlotOf("DemoX.lbm", Palette), 14);
  // No file taken in keeps a negative slot, whether it is known or unknown.
  for (const GameFile& file : program.game.GameFiles) EXPECT_GE(file.Slot, 0);
}

TEST_F(PopulateFilesTest, BothSetupFormsAndLetterCase) {
  Add("SETUP.LBM");
  Add("Res/UNITS.RX");
  PopulateFiles(program);
  // Setup may be spelt .lbm or .bbm and in either case; both forms found share palette slot 6.
  // UNITS.RX in upper case still takes archive slot 6.
  EXPECT_EQ(SlotOf("SETUP.LBM", Palette), 6);
  EXPECT_EQ(SlotOf("Setup.bbm", Palette), 6);
  EXPECT_EQ(SlotOf("UNITS.RX", Image), 6);
  // The one found later ("SETUP.BBM" lists before "SETUP.LBM") is linked.
  CreateKindTables(program.game, program.catalog);
  LinkGameFiles(program.game, program.catalog);
  EXPECT_EQ(File(program.game.Palettes[6].FileIndex).FileName, "SETUP.LBM");
}

TEST_F(PopulateFilesTest, UnreadableFolderIsReportedAndCancelsTheScan) {
  // A folder that cannot be listed, and one that can be listed but not
  // searched (its names show, its files cannot be opened): both are
  // unreadable, and neither may make its graphics vanish without a word.
  struct Case {
    const char* what;
    const char* folder;
    mode_t mode;
  };
  for (const Case& c : {Case{"neither listed nor searched", "Data/Gfx/Fonts", 0},
                        Case{"listed, not searched", "Data/Gfx/Fonts", 0444},
                        Case{"archives listed, not searched", "Data/Gfx/Res", 0444}}) {
    SCOPED_TRACE(c.what);
    TempFolder game;
    testing::MakeMinimalGameFolder(game);
    game.Write("Data/Gfx/Fonts/adam.fnt");
    game.Write("Data/Gfx/Res/units.rx");
    ::chmod(game.Path().c_str(), 0755);
    ::chmod((game.Path() / c.folder).c_str(), c.mode);
    TestHost reporting;
    Program scanning(reporting, game.Path());
    FillCatalog(scanning.catalog);
    scanning.GamePath = game.Slashed();
    // The lambda reports through its return value: 0 when every check holds, otherwise a code
    // naming the first check that failed.
    const int result = testing::RunUnprivileged([&] {
      PopulateFiles(scanning);
      if (reporting.Errors.size() != 1) return 1;
      const auto& error = reporting.Errors[0];
      // The error must be reported under modGeneral_PopulateFiles with the permission-denied
      // number.
      if (error.CodeSource != "modGeneral_PopulateFiles" || error.Number != kErrPermissionDenied) return 2;
      // The message must carry the full path of the unreadable folder.
      if (error.Text.find((game.Path() / c.folder).string()) == std::string::npos) return 3;
      // An unreadable folder must also set CancelRequested, so the scan stops after the report.
      return scanning.CancelRequested ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
  }
}

}  // namespace
}  // namespace pixtrove
