#include "core/scan/graphic_tree.h"

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/scan/game_data.h"
#include "core/scan/scan_report.h"
#include "support/scan_steps.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

using enum GraphicKind;

// Tables as a scan of a folder holding every known file (one form of each
// palette, both demo pictures) leaves them, built by hand.
class GraphicTreeTest : public ::testing::Test {
 protected:
  GraphicTreeTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    for (int slot = 54; slot <= 64; ++slot) program.LangText[slot] = "L" + std::to_string(slot);
    program.GameVersion = "TSK";
    Catalog& c = program.catalog;
    c.Category(Palette).LastSlot = 13;
    c.Category(Palette).KnownCount = 12;
    c.Category(Font).LastSlot = 26;
    c.Category(Texture).LastSlot = 3;
    c.Category(Image).LastSlot = 6;
    c.Category(Demo).LastSlot = 1;
    GameData& g = program.game;
    g.GameFiles = {GameFile{}, {"Demo.lbm", 0, Demo, true, 0}, {"DemoH.lbm", 1, Demo, true, 0},
                   {"text0.dat", 0, Texture, true, 0}, {"GUIMAIN.RX", 0, Image, true, 0},
                   {"font01.fnt", 3, Font, true, 0}};
    g.Palettes.assign(18, PaletteSlot{});
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17}) g.Palettes[slot].Loaded = true;
    g.Palettes[0].FileIndex = 3;
    g.Fonts.assign(27, FontEntry{});
    g.Fonts[3] = {true, 5, 10, 8, 10, 264, 0};
    g.Fonts[20].Loaded = true;
    g.Textures.assign(6, TextureEntry{});
    for (int i : {0, 1, 2, 3}) g.Textures[i] = {3, kStatusAccepted, 256, 512, i + 1, 0, false};
    g.Textures[4] = {1, kStatusAccepted, 640, 480, 5, 10, true};
    g.Textures[5] = {2, kStatusAccepted, 640, 480, 6, 11, false};
    g.Archives.assign(7, ArchiveEntry{});
    g.Sprites.clear();
  }
  void AddSprites(int count) {
    for (int i = 0; i < count; ++i) program.game.Sprites.push_back({4, kStatusAccepted, 8, 9, 0, 0, 100, 0});
  }
  const TreeNode& Node(int index) const { return program.game.Tree.at(static_cast<size_t>(index) - 1); }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(GraphicTreeTest, EveryKnownFile) {
  AddSprites(3);
  ASSERT_TRUE(BuildTree(program));
  const std::vector<std::tuple<int, const char*, int, const char*, int>> expected = {
      {1, "Root", 0, "TSK", 1},        {2, "Palettes", 1, "L54", 4}, {3, "Fonts", 1, "L55", 5},
      {4, "Textures", 1, "L56", 6},    {5, "Images", 1, "L57", 7},   {6, "P0", 2, "L58 01", 8},
      {11, "P5", 2, "L58 06", 8},      {12, "P6", 2, "L59 01", 8},   {17, "P11", 2, "L59 06", 8},
      {18, "P14", 2, "L60 01", 8},     {21, "P17", 2, "L60 04", 8},  {22, "F3", 3, "L62 01", 9},
      {23, "F20", 3, "L62 02", 9},     {24, "T0", 4, "L63 1", 10},   {27, "T3", 4, "L63 4", 10},
      {28, "T4", 5, "L64 1", 11},      {29, "T5", 5, "L64 2", 11},   {30, "I0", 5, "L64 3", 11},
      {32, "I2", 5, "L64 5", 11},
  };
  ASSERT_EQ(program.game.Tree.size(), 32u);
  for (const auto& [index, key, parent, text, image] : expected) {
    const TreeNode& node = Node(index);
    EXPECT_EQ(node.Index, index);
    EXPECT_EQ(node.Key, key) << index;
    EXPECT_EQ(node.Parent, parent) << index;
    EXPECT_EQ(node.Text, text) << index;
    EXPECT_EQ(node.Image, image) << index;
  }

  // Menu items: 1 the brightness level, s - 4 for palette s; the emptied
  // demo duplicates 12 and 13 keep hidden items.
  const auto& menu = program.game.MapPaletteEntries;
  ASSERT_EQ(menu.size(), 14u);
  EXPECT_FALSE(menu[0].Visible);
  EXPECT_EQ(menu[1].ContextCaption, "L58");
  EXPECT_EQ(menu[2].ContextCaption, "L591");  // palette 6: label and number, no space
  EXPECT_FALSE(menu[8].Visible);              // palette 12
  EXPECT_FALSE(menu[9].Visible);
  EXPECT_EQ(menu[13].EditCaption, "L604");    // palette 17

  const ScanCounts counts = CountScanReport(program.game);
  EXPECT_EQ(counts.Palettes, 16);
  EXPECT_EQ(counts.Fonts, 2);
  EXPECT_EQ(counts.Textures, 4);
  EXPECT_EQ(counts.Images, 5);
  EXPECT_EQ(counts.Total, static_cast<int32_t>(program.game.Tree.size()) - 5);
  EXPECT_EQ(counts.FilesFound, 5);
}

TEST_F(GraphicTreeTest, UnknownPalettesGetTheirOwnLabels) {
  program.catalog.Category(Palette).LastSlot = 14;  // one file not in the catalog, at 12 (KnownCount)
  program.catalog.Category(Palette).KnownCount = 12;
  program.game.Palettes.assign(19, PaletteSlot{});
  program.game.Palettes[12].Loaded = true;
  program.game.Palettes[14].Loaded = true;
  program.LangText[61] = "Other";
  ASSERT_TRUE(BuildTree(program));
  EXPECT_EQ(Node(6).Text, "Other 01");
  EXPECT_EQ(Node(7).Text, "Other 02");
  EXPECT_EQ(program.game.MapPaletteEntries[8].ContextCaption, "Other1");
  EXPECT_EQ(program.game.MapPaletteEntries[10].EditCaption, "Unknown Palette2");
}

TEST_F(GraphicTreeTest, ImageNumbersPadToTheSpriteCount) {
  AddSprites(1500);
  ASSERT_TRUE(BuildTree(program));
  EXPECT_EQ(Node(28).Text, "L64 0001");  // the first demo picture
  EXPECT_EQ(program.game.Tree.back().Text, "L64 1502");

  program.game.Sprites.resize(9);
  ASSERT_TRUE(BuildTree(program));
  EXPECT_EQ(program.game.Tree.back().Text, "L64 11");  // wider than one digit: unpadded
}

TEST_F(GraphicTreeTest, SpriteNodesYieldInShrinkingBatchesAndCanBeCancelled) {
  AddSprites(2000);
  ASSERT_TRUE(BuildTree(program));
  const int yields = host.Yields;
  // First batch (1 - 29/1999) * 200 + 40 = 237 nodes; the batches shrink
  // towards 40 and below, so there are clearly more yields than 2000 / 237.
  EXPECT_GT(yields, 12);
  EXPECT_LT(yields, 2000);

  host.Yields = 0;
  host.OnYield = [&](int n) { program.CancelRequested = n == 3; };
  EXPECT_FALSE(BuildTree(program));
  EXPECT_EQ(host.Yields, 3);

  // No sprite to measure the batches against: one batch, no yield needed.
  program.game.Sprites.resize(1);
  program.CancelRequested = false;
  host.Yields = 0;
  EXPECT_TRUE(BuildTree(program));
  EXPECT_EQ(host.Yields, 0);
}

TEST_F(GraphicTreeTest, NodeClickSetsTheStatusAndShowsTheGraphic) {
  AddSprites(1);
  program.game.Sprites[0].Width = 0;  // nothing to read from the archive
  ASSERT_TRUE(BuildTree(program));
  program.game.Palettes[0].Colours[0] = 1;
  NodeClick(ViewOf(program), 6);  // P0
  EXPECT_EQ(host.Draws, std::vector<bool>{true});  // drawn once, scroll bars reset
  EXPECT_EQ(program.viewer.Status.Source, "Text0.dat");
  EXPECT_EQ(program.viewer.Status.Width, "328");
  EXPECT_EQ(program.viewer.Status.Height, "328");
  EXPECT_EQ(program.viewer.CurrentGraphic.Kind(), GraphicKind::Palette);
  EXPECT_EQ(program.viewer.CurrentGraphic.NodeIndex, 6);

  NodeClick(ViewOf(program), 22);  // F3: the largest glyph's size, not the sheet's
  EXPECT_EQ(program.viewer.Status.Source, "Font01.fnt");
  EXPECT_EQ(program.viewer.Status.Width, "8");
  EXPECT_EQ(program.viewer.Status.Height, "10");

  host.Draws.clear();
  const size_t errors = host.Errors.size();
  const auto kind_before = program.viewer.CurrentGraphic.Kind();
  NodeClick(ViewOf(program), 30);  // I0 of GUIMAIN.RX
  EXPECT_EQ(program.viewer.Status.Source, "Guimain.rx");
  EXPECT_EQ(program.viewer.Status.Width, "0");
  // A sprite that cannot be shown is reported; the graphic before it stays,
  // undrawn again.
  EXPECT_EQ(host.Errors.size(), errors + 1);
  EXPECT_TRUE(host.Draws.empty());
  EXPECT_EQ(program.viewer.CurrentGraphic.Kind(), kind_before);

  for (int category : {1, 2, 5}) {
    NodeClick(ViewOf(program), 6);
    program.viewer.Commands.SavedMark = true;
    NodeClick(ViewOf(program), category);
    EXPECT_FALSE(program.viewer.CurrentGraphic.Exists);
    EXPECT_EQ(program.viewer.Status.Source, "");
    EXPECT_EQ(program.viewer.Status.Width, "");
    EXPECT_FALSE(program.viewer.Commands.SavedMark);
  }
}

TEST(ParseNodeKey, KindLetterAndThirtyTwoBitIndex) {
  EXPECT_EQ(ParseNodeKey("T12")->Index, 12);
  EXPECT_EQ(ParseNodeKey("T12")->Kind, GraphicKind::Texture);
  EXPECT_EQ(ParseNodeKey("I3")->Kind, GraphicKind::Image);
  EXPECT_FALSE(ParseNodeKey("D3").has_value());
  EXPECT_EQ(ParseNodeKey("I40000")->Index, 40000);
  EXPECT_FALSE(ParseNodeKey("Root").has_value());
  EXPECT_FALSE(ParseNodeKey("").has_value());
  EXPECT_FALSE(ParseNodeKey("I-1").has_value());
}

}  // namespace
}  // namespace pixtrove

namespace pixtrove {
namespace {

// Steps stay in the group and go round its ends: a kind of graphic, and
// under "Images" the demo pictures or one archive's sprites. The root and
// the categories are no graphics to step from.
TEST(StepInGroup, GoesRoundTheGroupOfTheNode) {
  GameData game;
  game.Tree = {{1, "Root", 0, "TSK", 0}, {2, "Palettes", 1, "P", 0}, {3, "Fonts", 1, "F", 0},
               {4, "Textures", 1, "T", 0}, {5, "Images", 1, "I", 0}, {6, "P1", 2, "p1", 0},
               {7, "P2", 2, "p2", 0},      {8, "T3", 5, "demo", 0},  {9, "I0", 5, "i0", 0},
               {10, "I1", 5, "i1", 0},     {11, "I2", 5, "i2", 0},   {12, "F1", 3, "f1", 0}};
  game.Sprites.assign(3, SpriteEntry{});
  game.Sprites[0].FileIndex = 3;  // sprites 0 and 1 from one archive, 2 from another
  game.Sprites[1].FileIndex = 3;
  game.Sprites[2].FileIndex = 4;
  EXPECT_EQ(ImageGroupOf(game, 9), 3);
  EXPECT_EQ(ImageGroupOf(game, 8), 0);
  struct Case {
    int32_t node;
    int direction;
    std::optional<int32_t> step;
  };
  for (const Case& c : {Case{9, +1, 10}, Case{10, +1, 9}, Case{9, -1, 10}, Case{11, +1, 11}, Case{8, +1, 8},
                        Case{6, +1, 7}, Case{7, +1, 6}, Case{12, -1, 12}, Case{5, +1, std::nullopt},
                        Case{1, -1, std::nullopt}, Case{13, +1, std::nullopt}}) {
    EXPECT_EQ(StepInGroup(game, c.node, c.direction), c.step) << c.node << " " << c.direction;
  }
}

}  // namespace
}  // namespace pixtrove
