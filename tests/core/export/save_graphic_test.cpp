/*
 * Tests SaveGraphic against a program that has scanned a minimal game folder in a temporary
 * directory. The fixture fills the catalog, builds the folder and scans it, and only then points
 * SavePath at an out/ subfolder. Each test selects a tree node with NodeClick and calls
 * SaveGraphic. It then checks the result, the viewer's AutoSave, Saved and SavedMark flags, the
 * written file and the host's error list.
 */
#include "core/export/save_graphic.h"
#include "core/app/save_commands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/app/scan_command.h"
#include "core/export/bmp_writer.h"
#include "core/scan/graphic_tree.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

class SaveGraphicTest : public ::testing::Test {
 protected:
  // program is built from host and dir.Path(), so dir and host must stay declared before program.
  // The catalog is filled before the scan runs.
  SaveGraphicTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    program.GamePath = dir.Slashed();
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(SaveGraphicTest, WritesTheGraphicOnShowAndTurnsAutoSaveOff) {
  NodeClick(ViewOf(program), 6);
  program.viewer.AutoSave = true;
  EXPECT_TRUE(SaveGraphic(program));
  EXPECT_FALSE(program.viewer.AutoSave);
  EXPECT_TRUE(program.viewer.CurrentGraphic.Saved);
  EXPECT_TRUE(program.viewer.Commands.SavedMark);
  const std::string path = SaveFileName(program);
  ASSERT_TRUE(std::filesystem::exists(path));
  // The file on disk must be byte for byte what EncodeGraphic makes of the shown graphic as BMP.
  EXPECT_EQ(testing::ReadBytes(path), EncodeGraphic(program.viewer.CurrentGraphic.Graphic, GraphicFileFormat::kBmp));
}

TEST_F(SaveGraphicTest, DoesNothingWithoutAGraphicOnShow) {
  program.viewer.AutoSave = true;
  EXPECT_FALSE(SaveGraphic(program));  // before any selection
  NodeClick(ViewOf(program), 2);               // a category node
  EXPECT_FALSE(SaveGraphic(program));
  EXPECT_TRUE(program.viewer.AutoSave);
  // A save that does nothing must not even create the output folder.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out"));
  EXPECT_TRUE(host.Errors.empty());
}

TEST_F(SaveGraphicTest, AFailedWriteIsReportedNamingTheFile) {
  const std::string too_long(300, 's');  // a name the file system refuses
  // Node 6's saved file takes its name from this text, as the expected error text shows.
  program.game.Tree[5].Text = too_long;
  NodeClick(ViewOf(program), 6);
  EXPECT_FALSE(SaveGraphic(program));
  EXPECT_FALSE(program.viewer.CurrentGraphic.Saved);
  ASSERT_EQ(host.Errors.size(), 1u);
  EXPECT_EQ(host.Errors[0].CodeSource, kSaveBitmapCodeSource);
  EXPECT_NE(host.Errors[0].Text.find("out/" + too_long + ".bmp"), std::string::npos) << host.Errors[0].Text;
}

}  // namespace
}  // namespace pixtrove
