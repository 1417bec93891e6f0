/*
 * Holds the fixed list of game files the program recognises and the search categories they fall
 * under, and looks files up in it. FillCatalog copies both into a Catalog. FindKnownFile returns a
 * row index into KnownFiles for a kind and file name, and FindKnownSlot turns that row into the
 * file's slot. KindOfLetter maps a one-letter kind code back to its kind.
 */
#include "core/base/catalog.h"

#include "core/base/text.h"

namespace pixtrove {

namespace {

using enum GraphicKind;

// The game ships each of the setup and map palettes in either IFF form, so two
// names share each of the slots 6 to 9. "guigen.rx" is a known archive that
// holds no graphics of its own and is never taken in.
constexpr std::array<KnownFile, 55> kKnownFiles = {{
    {"pal0.bbm", 0, Palette, 0},        {"pal1.bbm", 1, Palette, 0},
    {"pal2.bbm", 2, Palette, 0},        {"pal3.bbm", 3, Palette, 0},
    {"pal4.bbm", 4, Palette, 0},        {"pal5.bbm", 5, Palette, 0},
    {"Setup.lbm", 6, Palette, 0},       {"Setup.bbm", 6, Palette, 0},
    {"Setup2.lbm", 7, Palette, 0},      {"Setup2.bbm", 7, Palette, 0},
    {"Map.bbm", 8, Palette, 0},         {"Map.lbm", 8, Palette, 0},
    {"Mapgold.lbm", 9, Palette, 0},     {"Mapgold.bbm", 9, Palette, 0},
    {"adam.fnt", 0, Font, 8},           {"antiqua.fnt", 1, Font, 0},
    {"briefing.fnt", 2, Font, 8},       {"font01.fnt", 3, Font, 0},
    {"game.fnt", 4, Font, 8},           {"grey.fnt", 5, Font, 0},
    {"maina.fnt", 6, Font, 6},          {"mainb.fnt", 7, Font, 8},
    {"metal.fnt", 8, Font, 0},          {"mini.fnt", 9, Font, 8},
    {"mininum.fnt", 10, Font, 8},       {"outline.fnt", 11, Font, 0},
    {"system.fnt", 12, Font, 8},        {"won.fnt", 13, Font, 7},
    {"kmlobby0.fnt", 14, Font, 6},      {"kmlobby1.fnt", 15, Font, 6},
    {"kmlobby2.fnt", 16, Font, 6},      {"kmlobby3.fnt", 17, Font, 6},
    {"kmlobby4.fnt", 18, Font, 6},      {"mainmapgold.fnt", 19, Font, 9},
    {"unicode.fnt", 20, Font, 7},       {"unicode_game.fnt", 21, Font, 0},
    {"unicode_ng_0.fnt", 22, Font, 6},  {"unicode_ng_1.fnt", 23, Font, 6},
    {"unicode_ng_2.fnt", 24, Font, 6},  {"unicode_ng_3.fnt", 25, Font, 6},
    {"unicode_ng_4.fnt", 26, Font, 6},  {"text0.dat", 0, Texture, 0},
    {"text1.dat", 1, Texture, 0},       {"text2.dat", 2, Texture, 0},
    {"text3.dat", 3, Texture, 0},       {"guigen.rx", -1, Image, 0},
    {"guimain.rx", 0, Image, 0},        {"guimainh.rx", 1, Image, 0},
    {"gui.rx", 2, Image, 0},            {"guih.rx", 3, Image, 0},
    {"houses.rx", 4, Image, 0},         {"trees.rx", 5, Image, 0},
    {"units.rx", 6, Image, 0},          {"Demo.lbm", 0, Demo, 0},
    {"DemoH.lbm", 1, Demo, 0},
}};

}  // namespace

void FillCatalog(Catalog& catalog) {
  // Each category's last number equals how many slots the known-file table gives its kind.
  // Palettes 0 to 9 make 10, fonts 0 to 26 make 27, and images 0 to 6 make 7, with guigen.rx's -1
  // outside them.
  catalog.Categories = {{
      {"Data/Gfx/", "Data/Gfx/*.?bm", "Palette", 0, 10},
      {"Data/Gfx/Fonts/", "Data/Gfx/Fonts/*.fnt", "Font", 0, 27},
      {"Data/Gfx/", "Data/Gfx/Text?.dat", "Texture", 0, 4},
      {"Data/Gfx/Res/", "Data/Gfx/Res/*.rx", "Image", 0, 7},
      {"Data/Gfx/", "Data/Gfx/Demo*.?bm", "Demo", 0, 2},
  }};
  catalog.KnownFiles = kKnownFiles;
}

std::optional<GraphicKind> KindOfLetter(char letter) {
  // Only four kinds are tried, so no letter maps to Demo. The first kind whose letter matches
  // wins.
  for (const GraphicKind kind : {Palette, Font, Texture, Image}) {
    if (KindLetter(kind) == letter) return kind;
  }
  return std::nullopt;
}

std::optional<int> FindKnownFile(const Catalog& catalog, GraphicKind kind, std::string_view name) {
  for (size_t row = 0; row < catalog.KnownFiles.size(); ++row) {
    const KnownFile& known = catalog.KnownFiles[row];
    // Names compare ignoring case and only within the given kind, and the first matching row is
    // returned. "SETUP.LBM" as a Palette finds the "Setup.lbm" row, while the same name as a Font
    // finds nothing.
    if (known.Kind == kind && EqualsIgnoringCase(known.FileName, name)) return static_cast<int>(row);
  }
  return std::nullopt;
}

std::optional<int16_t> FindKnownSlot(const Catalog& catalog, GraphicKind kind, std::string_view name) {
  // The two spellings of a setup or map palette are different rows with one slot, and "guigen.rx"
  // gives -1.
  if (const auto row = FindKnownFile(catalog, kind, name)) return catalog.KnownFiles[*row].Slot;
  return std::nullopt;
}

}  // namespace pixtrove
