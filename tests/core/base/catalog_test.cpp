/*
 * Tests FillCatalog's table of graphic categories and its 55 known game files, and the lookups
 * over that table. FindKnownSlot gives a file's slot and FindKnownFile gives its row. Both match
 * names regardless of letter case but only within the requested kind, and return nullopt when
 * nothing matches.
 */
#include "core/base/catalog.h"

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

using enum GraphicKind;

TEST(Catalog, CategoriesAndKnownFilesHoldTheGamesLayout) {
  Catalog catalog;
  FillCatalog(catalog);
  // Each kind has a display name, a folder, a glob pattern under that folder and a known-file
  // count; LastSlot starts at 0 after filling.
  const struct {
    GraphicKind kind;
    const char *name, *folder, *pattern;
    int known;
  } rows[] = {
      {Palette, "Palette", "Data/Gfx/", "Data/Gfx/*.?bm", 10},
      {Font, "Font", "Data/Gfx/Fonts/", "Data/Gfx/Fonts/*.fnt", 27},
      {Texture, "Texture", "Data/Gfx/", "Data/Gfx/Text?.dat", 4},
      {Image, "Image", "Data/Gfx/Res/", "Data/Gfx/Res/*.rx", 7},
      {Demo, "Demo", "Data/Gfx/", "Data/Gfx/Demo*.?bm", 2},
  };
  for (const auto& row : rows) {
    const GraphicCategory& category = catalog.Category(row.kind);
    EXPECT_EQ(category.Name, row.name);
    EXPECT_EQ(category.Folder, row.folder);
    EXPECT_EQ(category.Pattern, row.pattern);
    EXPECT_EQ(category.KnownCount, row.known);
    EXPECT_EQ(category.LastSlot, 0);
  }

  // Spot checks along the 55 rows: first, the shared slots, the font
  // palettes, the ignored archive and the last row.
  const struct {
    int row;
    const char* name;
    GraphicKind kind;
    int slot, palette;
  } known[] = {
      {0, "pal0.bbm", Palette, 0, 0},    {7, "Setup.bbm", Palette, 6, 0},
      {13, "Mapgold.bbm", Palette, 9, 0}, {20, "maina.fnt", Font, 6, 6},
      {27, "won.fnt", Font, 13, 7},       {33, "mainmapgold.fnt", Font, 19, 9},
      {40, "unicode_ng_4.fnt", Font, 26, 6}, {44, "text3.dat", Texture, 3, 0},
      {45, "guigen.rx", Image, -1, 0},    {52, "units.rx", Image, 6, 0},
      {54, "DemoH.lbm", Demo, 1, 0},
  };
  for (const auto& k : known) {
    // Rows are indexed directly, so the checks also pin each file's position in the table.
    const KnownFile& file = catalog.KnownFiles[k.row];
    EXPECT_EQ(file.FileName, k.name);
    EXPECT_EQ(file.Kind, k.kind);
    EXPECT_EQ(file.Slot, k.slot);
    EXPECT_EQ(file.Palette, k.palette);
  }
}

TEST(Catalog, LookupIgnoresLetterCaseButNotKind) {
  Catalog catalog;
  FillCatalog(catalog);
  EXPECT_EQ(FindKnownSlot(catalog, Palette, "PAL0.BBM"), 0);
  // Two rows share slot 6: the slot lookup gives 6 for either name, while the row lookup tells
  // them apart as row 6 for setup.LBM and row 7 for SETUP.BBM.
  EXPECT_EQ(FindKnownSlot(catalog, Palette, "setup.LBM"), 6);
  EXPECT_EQ(FindKnownFile(catalog, Palette, "setup.LBM"), 6);
  EXPECT_EQ(FindKnownFile(catalog, Palette, "SETUP.BBM"), 7);
  // A known file can have slot -1, which is returned as a value and differs from nullopt for an
  // unknown name.
  EXPECT_EQ(FindKnownSlot(catalog, Image, "GuiGen.RX"), -1);
  EXPECT_EQ(FindKnownSlot(catalog, Palette, "Demo.lbm"), std::nullopt);  // known as a Demo only
  EXPECT_EQ(FindKnownFile(catalog, Demo, "demoh.LBM"), 54);
  EXPECT_EQ(FindKnownSlot(catalog, Font, "extra.fnt"), std::nullopt);
}

}  // namespace
}  // namespace pixtrove
