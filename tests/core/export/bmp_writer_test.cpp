/*
 * Tests SaveBitmap on a picture shown in the viewer. The fixture's Show builds a blank or given
 * picture, colours 8-bit ones from palette slot 0 and shows it, and each test then saves and reads
 * the file's bytes back. The tests check header sizes and offsets for 8- and 24-bit pictures, the
 * colour table order, bottom-up rows padded to four bytes, and that a save folder is created only
 * one level deep.
 */
#include "core/export/bmp_writer.h"
#include "core/app/save_commands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "core/imaging/surface.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // Reads four bytes little-endian. The top byte is cast first so that shifting it by 24 does not
  // overflow int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class BmpWriterTest : public ::testing::Test {
 protected:
  BmpWriterTest() : program(host, dir.Path()) {
    program.SavePath = dir.Slashed() + "Graphics/";
    program.game.Palettes[0].Loaded = true;
    program.viewer.CurrentPalette = 0;  // graphics without a palette of their own use slot 0 here
  }
  void Show(int width, int height, int depth, const std::vector<uint8_t>& pixels = {}) {
    Picture picture;
    picture.Kind = GraphicKind::Texture;
    picture.Width = width;
    picture.Height = height;
    picture.BitDepth = static_cast<uint8_t>(depth);
    picture.Pixels = pixels;
    // Pixels given short, or none, are padded with zeros to RowBytes × height.
    picture.Pixels.resize(picture.RowBytes() * static_cast<size_t>(height));
    // Only 8-bit pictures take colours from the palette; 24-bit ones hold their own.
    if (depth == 8) ColourPicture(picture, program.game.Palettes, 0, program.viewer.CurrentPalette);
    ShowPicture(program.viewer, program.host, std::move(picture), 0, 6);
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

// For 8 bits the offset is 14 + 40 + 256 × 4 = 1078, for 24 bits 14 + 40 = 54. Rows pad to four
// bytes: 10 pixels at 8 bits take 12 bytes, so 3 rows give 36. One 24-bit pixel takes 3 bytes,
// padded to 4, and 328 × 3 = 984 needs no padding.
TEST_F(BmpWriterTest, SizesAndOffsets) {
  const struct {
    int width, height, depth;
    uint32_t image_size, offset, file_size;
  } cases[] = {
      {10, 3, 8, 36, 1078, 1114},
      {1, 1, 8, 4, 1078, 1082},
      {328, 328, 24, 328 * 984, 54, 54 + 328 * 984},
      {1, 1, 24, 4, 54, 58},
  };
  for (const auto& c : cases) {
    Show(c.width, c.height, c.depth);
    const std::string path = dir.Slashed() + "out.bmp";
    // Every case writes to the same path, replacing the previous file.
    SaveBitmap(program, path);
    const auto bytes = testing::ReadBytes(path);
    ASSERT_EQ(bytes.size(), c.file_size) << c.width << "x" << c.height << "@" << c.depth;
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), c.file_size);
    EXPECT_EQ(U32At(bytes, 6), 0u);
    EXPECT_EQ(U32At(bytes, 10), c.offset);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 34), c.image_size);
  }
}

TEST_F(BmpWriterTest, FileHoldsTheHeaderColourTableAndRowsBottomUpPadded) {
  // Colour 5 becomes red 200, green 0, blue 100.
  program.game.Palettes[0].Colours[3 * 5] = 200;  // red of colour 5
  program.game.Palettes[0].Colours[3 * 5 + 2] = 100;  // its blue
  Show(3, 2, 8, {1, 2, 3,   // top row
                 5, 6, 7});  // bottom row
  const std::string path = dir.Slashed() + "bottom.bmp";
  // Saving over a longer file leaves exactly the new bytes.
  dir.Write("bottom.bmp", std::vector<uint8_t>(5000, 0xAA));
  SaveBitmap(program, path);
  const auto bytes = testing::ReadBytes(path);
  // The 1078-byte header and table, then 2 rows of 3 pixels, each padded to 4 bytes.
  ASSERT_EQ(bytes.size(), 1078u + 8u);
  // Header size, width, height, planes, bits, no compression, image size,
  // then zeros for resolution and colour counts.
  const std::vector<uint8_t> header = {40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,
                                       8,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 14, bytes.begin() + 54), header);
  // Entry 5 of the colour table: blue, green, red, 0.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54 + 4 * 5, bytes.begin() + 54 + 4 * 6),
            (std::vector<uint8_t>{100, 0, 200, 0}));
  // The bottom row first, each row padded to four bytes with a zero.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1078, bytes.end()), (std::vector<uint8_t>{5, 6, 7, 0, 1, 2, 3, 0}));
  // Saving marks the shown graphic as saved.
  EXPECT_TRUE(program.viewer.Commands.SavedMark);
}

TEST_F(BmpWriterTest, SaveFolderIsCreatedOneLevelDeep) {
  // Node 6 is a palette under the Palettes node. Its title "Brightness Palette 01" becomes the
  // file name under SavePath.
  program.game.Tree = {{1, "Root", 0, "TSK", 1}, {2, "Palettes", 1, "Palettes", 4}, {3, "Fonts", 1, "Fonts", 5},
                       {4, "Textures", 1, "Textures", 6}, {5, "Images", 1, "Images", 7},
                       {6, "P0", 2, "Brightness Palette 01", 8}};
  Show(2, 2, 24);
  program.viewer.CurrentGraphic.NodeIndex = 6;
  EXPECT_EQ(SaveFileName(program), dir.Slashed() + "Graphics/Brightness Palette 01.bmp");
  SaveBitmap(program, SaveFileName(program));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "Graphics/Brightness Palette 01.bmp"));

  // Neither "missing" nor "deeper" exists, so the save fails with a ProgramError whose description
  // names the path.
  program.SavePath = dir.Slashed() + "missing/deeper/";
  try {
    SaveBitmap(program, SaveFileName(program));
    FAIL() << "a save folder two levels deep is not created";
  } catch (const ProgramError& error) {
    EXPECT_NE(error.Description.find("missing/deeper"), std::string::npos) << error.Description;
  }
  // No half-written file is left behind under any name.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

}  // namespace
}  // namespace pixtrove
