#include "core/export/palette_export.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/app/scan_command.h"
#include "core/formats/palette_formats.h"
#include "core/scan/graphic_tree.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The colours of a GIMP palette as GIMP reads them: after the header lines
// (the magic, "Name:", "Columns:", comments), "R G B" at the start of each
// line, anything after the third number being the colour's name.
PaletteColours ReadGimp(const std::string& text, std::string& name) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "GIMP Palette");
  PaletteColours colours{};
  size_t at = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("Name: ", 0) == 0) {
      name = line.substr(6);
      continue;
    }
    if (line.empty() || line[0] == '#' || line.rfind("Columns:", 0) == 0) continue;
    std::istringstream fields(line);
    unsigned r = 0, g = 0, b = 0;
    fields >> r >> g >> b;
    EXPECT_FALSE(fields.fail()) << line;
    if (at + 3 > colours.size()) {
      ADD_FAILURE() << "more than 256 colours";
      break;
    }
    colours[at++] = static_cast<uint8_t>(r);
    colours[at++] = static_cast<uint8_t>(g);
    colours[at++] = static_cast<uint8_t>(b);
  }
  EXPECT_EQ(at, colours.size());
  return colours;
}

// JASC: magic, version, count, then a colour a line, CR LF throughout.
PaletteColours ReadJasc(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line " << all.size() << " ends without CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    all.push_back(line);
  }
  PaletteColours colours{};
  EXPECT_EQ(all.size(), 3u + 256u);
  if (all.size() != 3u + 256u) return colours;
  EXPECT_EQ(all[0], "JASC-PAL");
  EXPECT_EQ(all[1], "0100");
  EXPECT_EQ(all[2], "256");
  for (size_t i = 0; i < 256; ++i) {
    std::istringstream fields(all[3 + i]);
    unsigned r = 0, g = 0, b = 0;
    fields >> r >> g >> b;
    colours[i * 3] = static_cast<uint8_t>(r);
    colours[i * 3 + 1] = static_cast<uint8_t>(g);
    colours[i * 3 + 2] = static_cast<uint8_t>(b);
  }
  return colours;
}

class PaletteExportTest : public ::testing::Test {
 protected:
  PaletteExportTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    program.GamePath = dir.Slashed();
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
  }
  int32_t FirstNodeOf(GraphicKind kind) const {
    for (const TreeNode& node : program.game.Tree) {
      const auto key = ParseNodeKey(node.Key);
      if (node.Index >= kFirstGraphicNode && key && key->Kind == kind) return node.Index;
    }
    return 0;
  }
  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

// Each of the three files, read back as the paint programs read them, holds
// the palette's 256 colours in their order, under the node's name.
TEST_F(PaletteExportTest, EveryFileHoldsThePalettesColoursInOrder) {
  const int32_t node = FirstNodeOf(GraphicKind::Palette);
  ASSERT_GT(node, 0);
  const TreeNode& palette_node = program.game.Tree[static_cast<size_t>(node) - 1];
  const PaletteColours& colours = program.game.Palettes[static_cast<size_t>(ParseNodeKey(palette_node.Key)->Index)].Colours;
  Problems met;
  ASSERT_TRUE(SavePaletteFiles(SavingContext(program), node, met));
  EXPECT_TRUE(met.Empty());

  const fs::path base = dir.Path() / "out" / palette_node.Text;
  std::string name;
  EXPECT_EQ(ReadGimp(TextOf(base.string() + ".gpl"), name), colours);
  EXPECT_EQ(name, palette_node.Text);
  EXPECT_EQ(ReadJasc(TextOf(base.string() + ".pal")), colours);
  const std::string act = TextOf(base.string() + ".act");
  ASSERT_EQ(act.size(), 768u);
  EXPECT_TRUE(std::equal(colours.begin(), colours.end(), reinterpret_cast<const uint8_t*>(act.data())));
}

TEST_F(PaletteExportTest, OnlyAPaletteNodeIsSavedAndAFailedWriteIsReported) {
  Problems met;
  // Not a palette: the root, a category, a font; nothing written.
  for (const int32_t node : {1, 2, FirstNodeOf(GraphicKind::Font), 100000}) {
    EXPECT_FALSE(SavePaletteFiles(SavingContext(program), node, met)) << node;
  }
  EXPECT_TRUE(met.Empty());
  EXPECT_FALSE(fs::exists(dir.Path() / "out"));

  // A name with a line break stays one line of the GIMP file; the file's
  // name has the control character made safe.
  const int32_t node = FirstNodeOf(GraphicKind::Palette);
  program.game.Tree[static_cast<size_t>(node) - 1].Text = "two\nlines";
  ASSERT_TRUE(SavePaletteFiles(SavingContext(program), node, met));
  std::string name;
  ReadGimp(TextOf(dir.Path() / "out" / "two_lines.gpl"), name);
  EXPECT_EQ(name, "two lines");

  // The save folder is a file: the first file's write fails, named.
  dir.WriteText("blocked", "a file");
  program.SavePath = dir.Slashed() + "blocked/";
  EXPECT_FALSE(SavePaletteFiles(SavingContext(program), node, met));
  ASSERT_EQ(met.ReportCount(), 1u);
  EXPECT_EQ(met.List()[0].CodeSource, kSavePaletteCodeSource);
  EXPECT_NE(met.List()[0].Error->File.string().find("blocked"), std::string::npos);
}

}  // namespace
}  // namespace pixtrove
