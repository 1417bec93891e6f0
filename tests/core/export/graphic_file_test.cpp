/*
 * Tests EncodeGraphic, which turns a shown picture into BMP or PNG bytes. ReadBmp parses a BMP
 * into rows and a red-green-blue palette, so a PNG read back can be compared with the BMP of the
 * same graphic across every sort in the sample game. Further tests check that the BMP matches
 * SaveBitmap's file, that Auto Save and Save Graphic use the chosen format, and the format's texts
 * and command-line names. Where Python with Pillow or ImageMagick's convert is installed,
 * FilePairs writes one BMP and PNG per sort for those programs to decode and compare.
 */
#include "core/export/graphic_file.h"
#include "core/app/save_commands.h"

#include <png.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/app/display_and_auto_save.h"
#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/save_graphic.h"
#include "core/scan/graphic_tree.h"
#include "support/png_reader.h"
#include "support/run_command.h"
#include "support/sample_graphics.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

using testing::GraphicSort;
using testing::CommandResult;
using testing::PythonWithPillow;
using testing::Quoted;
using testing::ReadStoredPng;
using testing::RunCommand;
using testing::SampleGraphic;
using testing::ScannedSample;
using testing::SortName;
using testing::StoredPng;

namespace fs = std::filesystem;

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  // Reads four bytes little-endian. The top byte is cast first so that shifting it by 24 does not
  // overflow int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The picture a BMP file holds, read from its bytes: colour table as red,
// green, blue, and the rows top first.
struct BmpPicture {
  uint32_t Width = 0, Height = 0, BitCount = 0;
  std::vector<uint8_t> Palette;
  std::vector<std::vector<uint8_t>> Rows;
};

// Width, height and bit count are read from offsets 18, 22 and 28, and the pixel offset from 10.
// The 256 table entries, stored blue, green, red, 0, are turned into red, green, blue. Rows are
// stored bottom up, each padded to 32 bits; 3 pixels at 8 bits give a stride of 4 with 3 bytes
// used. This only reads a bottom-up BMP without compression.
BmpPicture ReadBmp(const std::vector<uint8_t>& file) {
  BmpPicture bmp;
  bmp.Width = U32At(file, 18);
  bmp.Height = U32At(file, 22);
  bmp.BitCount = file[28];
  if (bmp.BitCount == 8) {
    for (size_t i = 0; i < 256; ++i) bmp.Palette.insert(bmp.Palette.end(), {file[54 + 4 * i + 2], file[54 + 4 * i + 1], file[54 + 4 * i]});
  }
  const size_t stride = ((bmp.Width * bmp.BitCount + 31) / 32) * 4;
  const size_t row_bytes = bmp.Width * bmp.BitCount / 8;
  for (uint32_t y = 0; y < bmp.Height; ++y) {
    const auto row = file.begin() + U32At(file, 10) + (bmp.Height - 1 - y) * stride;
    bmp.Rows.emplace_back(row, row + static_cast<std::ptrdiff_t>(row_bytes));
  }
  return bmp;
}

// Fonts and sprites show index 0 as transparent; the other sorts do not.
bool IndexZeroIsTransparent(GraphicSort sort) { return sort == GraphicSort::kFont || sort == GraphicSort::kSprite; }

// The red, green, blue and alpha a viewer shows for each pixel, top row first.
std::vector<uint8_t> ShownColours(const BmpPicture& bmp, bool index_zero_transparent) {
  // 8-bit pixels are looked up in the palette, and index 0 gets alpha 0 when it is transparent.
  // 24-bit pixels are swapped from blue, green, red order, with alpha 255.
  std::vector<uint8_t> rgba;
  for (const auto& row : bmp.Rows) {
    for (uint32_t x = 0; x < bmp.Width; ++x) {
      if (bmp.BitCount == 8) {
        const uint8_t index = row[x];
        rgba.insert(rgba.end(), {bmp.Palette[3 * index], bmp.Palette[3 * index + 1], bmp.Palette[3 * index + 2],
                                 static_cast<uint8_t>(index == 0 && index_zero_transparent ? 0 : 255)});
      } else {
        rgba.insert(rgba.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x], 255});
      }
    }
  }
  return rgba;
}

TEST(EncodeGraphic, EveryGraphicAsPngHoldsThePixelsAndPaletteOfItsBmp) {
  // For every sample graphic, the PNG must have the BMP's size and 8-bit depth. Palette sheets are
  // RGB without transparency; every other sort is a palette PNG with the BMP's palette, and a
  // one-entry transparency of 0 for fonts and sprites.
  ScannedSample sample;
  Program& program = sample.program();
  std::set<GraphicSort> sorts;
  for (const SampleGraphic& graphic : sample.EveryGraphic()) {
    NodeClick(ViewOf(program), graphic.Node);
    const Picture& surface = program.viewer.CurrentGraphic.Graphic;
    SCOPED_TRACE(SortName(graphic.Sort) + " at node " + std::to_string(graphic.Node));
    sorts.insert(graphic.Sort);

    BmpPicture bmp = ReadBmp(EncodeGraphic(surface, GraphicFileFormat::kBmp));
    const StoredPng png = ReadStoredPng(EncodeGraphic(surface, GraphicFileFormat::kPng));
    ASSERT_EQ(png.Width, bmp.Width);
    ASSERT_EQ(png.Height, bmp.Height);
    EXPECT_EQ(png.BitDepth, 8);
    if (graphic.Sort == GraphicSort::kPaletteSheet) {
      EXPECT_EQ(bmp.BitCount, 24u);
      EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_RGB);
      EXPECT_FALSE(png.Transparency.has_value());
      for (auto& row : bmp.Rows) {
        // BMP rows hold blue, green, red, so they are turned around to compare with the PNG's red,
        // green, blue rows.
        for (size_t x = 0; x < row.size(); x += 3) std::swap(row[x], row[x + 2]);  // blue-green-red to red-green-blue
      }
    } else {
      EXPECT_EQ(bmp.BitCount, 8u);
      EXPECT_EQ(png.ColourType, PNG_COLOR_TYPE_PALETTE);
      EXPECT_EQ(png.Palette, bmp.Palette);
      if (IndexZeroIsTransparent(graphic.Sort)) {
        ASSERT_TRUE(png.Transparency.has_value());
        // A transparency chunk of one entry, alpha 0, makes index 0 transparent and leaves the
        // other indices opaque.
        EXPECT_EQ(*png.Transparency, std::vector<uint8_t>{0});
      } else {
        EXPECT_FALSE(png.Transparency.has_value());
      }
    }
    // A sprite's drawing offset travels in the oFFs chunk; other graphics
    // have none.
    if (surface.Kind == GraphicKind::Image) {
      EXPECT_EQ(png.Offset, (std::array<int32_t, 2>{surface.Extra1, surface.Extra2}));
    } else {
      EXPECT_FALSE(png.Offset.has_value());
    }
    EXPECT_EQ(png.Rows, bmp.Rows);
  }
  // The check must have met five sorts, or some branch above went untested.
  EXPECT_EQ(sorts.size(), 5u) << "the sample game lacks a sort of graphic";
}

TEST(EncodeGraphic, BmpIsTheFileTheBmpWriterWrites) {
  ScannedSample sample;
  Program& program = sample.program();
  for (const SampleGraphic& graphic : sample.FirstOfEachSort()) {
    // Shows the graphic so that SaveFileName and SaveBitmap work on it.
    NodeClick(ViewOf(program), graphic.Node);
    const std::string path = SaveFileName(program);
    SaveBitmap(program, path);
    EXPECT_EQ(testing::ReadBytes(path), EncodeGraphic(program.viewer.CurrentGraphic.Graphic, GraphicFileFormat::kBmp))
        << SortName(graphic.Sort);
  }
}

TEST(EncodeGraphic, AutoSaveAndSaveGraphicWriteTheChosenFormat) {
  ScannedSample sample;
  Program& program = sample.program();
  // With PNG chosen and Auto Save on, selecting the last sort's first graphic saves it as PNG
  // under its usual name.
  program.FileFormat = GraphicFileFormat::kPng;
  program.viewer.AutoSave = true;
  const SampleGraphic sprite = sample.FirstOfEachSort().back();
  SelectNode(program, sprite.Node);  // shown, and saved by Auto Save
  const std::string path = SaveFileName(program);
  EXPECT_EQ(fs::path(path).extension(), ".png");
  EXPECT_EQ(testing::ReadBytes(path), EncodeGraphic(program.viewer.CurrentGraphic.Graphic, GraphicFileFormat::kPng));

  // Save Graphic, after the setting changed: the same name, as BMP.
  program.FileFormat = GraphicFileFormat::kBmp;
  ASSERT_TRUE(SaveGraphic(program));
  const fs::path bmp = SaveFileName(program);
  // Save Graphic after the format change writes the same name, with .bmp in place of .png.
  EXPECT_EQ(fs::path(bmp).replace_extension(".png"), fs::path(path));
  EXPECT_EQ(testing::ReadBytes(bmp), EncodeGraphic(program.viewer.CurrentGraphic.Graphic, GraphicFileFormat::kBmp));
}

TEST(GraphicFileFormat, SettingTextsAndCommandLineNames) {
  EXPECT_EQ(FileFormatSettingText(GraphicFileFormat::kBmp), "BMP");
  EXPECT_EQ(FileFormatSettingText(GraphicFileFormat::kPng), "PNG");
  EXPECT_EQ(FileFormatExtension(GraphicFileFormat::kBmp), ".bmp");
  EXPECT_EQ(FileFormatExtension(GraphicFileFormat::kPng), ".png");
  EXPECT_EQ(FileFormatNames().at("bmp"), GraphicFileFormat::kBmp);
  EXPECT_EQ(FileFormatNames().at("png"), GraphicFileFormat::kPng);
  // Only two names are accepted on the command line.
  EXPECT_EQ(FileFormatNames().size(), 2u);
}

// One graphic of each sort written as BMP and as PNG into a folder, for the
// decoders of other programs.
struct FilePairs {
  struct Pair {
    GraphicSort Sort;
    fs::path Bmp, Png;
  };
  testing::TempFolder folder;
  std::vector<Pair> pairs;

  // The files are named by node number, so the BMP and PNG of a pair differ only in extension.
  explicit FilePairs(ScannedSample& sample) {
    for (const SampleGraphic& graphic : sample.FirstOfEachSort()) {
      NodeClick(ViewOf(sample.program()), graphic.Node);
      const Picture& surface = sample.program().viewer.CurrentGraphic.Graphic;
      const std::string name = std::to_string(graphic.Node);
      pairs.push_back({graphic.Sort, folder.Write(name + ".bmp", EncodeGraphic(surface, GraphicFileFormat::kBmp)),
                       folder.Write(name + ".png", EncodeGraphic(surface, GraphicFileFormat::kPng))});
    }
  }
};

// Pillow opens both files of each pair: the same mode, size, pixels (palette
// indices at 8 bits) and palette, and in the PNG index 0 as the one
// transparent entry exactly for fonts and sprites.
constexpr const char* kPillowCheck = R"(import sys
from PIL import Image
failed = False
for line in open(sys.argv[1]):
    bmp_path, png_path, transparent = line.rstrip('\n').split('\t')
    bmp, png = Image.open(bmp_path), Image.open(png_path)
    bmp.load(); png.load()
    faults = []
    if (bmp.mode, bmp.size) != (png.mode, png.size):
        faults.append('mode or size %s %s against %s %s' % (png.mode, png.size, bmp.mode, bmp.size))
    else:
        if bmp.mode == 'P' and bmp.getpalette()[:768] != png.getpalette()[:768]:
            faults.append('palette')
        if list(bmp.getdata()) != list(png.getdata()):
            faults.append('pixels')
    if png.info.get('transparency') != (0 if transparent == '1' else None):
        faults.append('transparency %r' % (png.info.get('transparency'),))
    if faults:
        print(png_path, ', '.join(faults))
        failed = True
sys.exit(1 if failed else 0)
)";

TEST(EncodeGraphicDecodedElsewhere, PillowReadsEachPngAsItsBmp) {
  const std::string python = PythonWithPillow();
  // PythonWithPillow gives an empty string when no such Python is found, and the test is skipped.
  if (python.empty()) GTEST_SKIP() << "Pillow is not installed (Debian python3-pil)";
  ScannedSample sample;
  FilePairs files(sample);
  std::string list;
  for (const auto& pair : files.pairs) {
    // One tab-separated line per pair: BMP path, PNG path, and 1 when index 0 should be
    // transparent, the fields the script splits.
    list += pair.Bmp.string() + "\t" + pair.Png.string() + "\t" + (IndexZeroIsTransparent(pair.Sort) ? "1" : "0") + "\n";
  }
  const fs::path list_file = files.folder.WriteText("pairs.txt", list);
  const fs::path script = files.folder.WriteText("check.py", kPillowCheck);
  // The script exits with 1 if any pair differs, and prints each failing PNG with what differed.
  const CommandResult result = RunCommand(python + " " + Quoted(script) + " " + Quoted(list_file));
  EXPECT_TRUE(result.Succeeded) << result.Output;
}

// ImageMagick shows each PNG with the colours of its BMP, and the background
// of fonts and sprites (index 0) fully transparent.
TEST(EncodeGraphicDecodedElsewhere, ImageMagickShowsEachPngAsItsBmp) {
  // A failing convert -version is taken as ImageMagick not being installed.
  if (!RunCommand("convert -version").Succeeded) GTEST_SKIP() << "ImageMagick is not installed (Debian imagemagick)";
  ScannedSample sample;
  FilePairs files(sample);
  for (const auto& pair : files.pairs) {
    SCOPED_TRACE(SortName(pair.Sort));
    // rgba:- writes raw red, green, blue and alpha at 8 bits to standard output. Those bytes must
    // equal what the BMP shows, with index 0 transparent for fonts and sprites.
    const CommandResult shown = RunCommand("convert " + Quoted(pair.Png) + " -depth 8 rgba:-");
    ASSERT_TRUE(shown.Succeeded) << shown.Output;
    const std::vector<uint8_t> want = ShownColours(ReadBmp(testing::ReadBytes(pair.Bmp)), IndexZeroIsTransparent(pair.Sort));
    EXPECT_TRUE(std::vector<uint8_t>(shown.Output.begin(), shown.Output.end()) == want)
        << pair.Png << ": " << shown.Output.size() << " bytes against " << want.size();
  }
}

}  // namespace
}  // namespace pixtrove
