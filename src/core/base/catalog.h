#pragma once
// The program's fixed knowledge of where the game keeps its graphics and which
// graphic files it ships, and the record of a file found in a game folder.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixtrove {

enum class GraphicKind : uint8_t { Palette = 0, Font = 1, Texture = 2, Image = 3, Demo = 4 };
inline constexpr int kKindCount = 5;

// Palette slots of the known palette files: the six brightness levels, then
// the setup, second setup, map and gold map palettes.
inline constexpr int32_t kBrightnessSlotCount = 6;
inline constexpr int32_t kSetupPaletteSlot = 6;
inline constexpr int32_t kSetup2PaletteSlot = 7;
inline constexpr int32_t kMapPaletteSlot = 8;
inline constexpr int32_t kMapGoldPaletteSlot = 9;

// The graphic tree's nodes count from 1: the root and the four categories
// come first, every graphic's node from here on.
inline constexpr int32_t kFirstGraphicNode = 6;

constexpr int KindIndex(GraphicKind kind) { return static_cast<int>(kind); }

// A graphic node's key is a letter and an index into the table of its kind:
// "P" palettes, "F" fonts, "T" the Textures table (which holds the demo
// pictures after the textures) and "I" sprites. A graphic of the Textures
// table is of kind Texture wherever it is shown or saved, a demo picture too.
constexpr char KindLetter(GraphicKind kind) {
  switch (kind) {
    case GraphicKind::Palette: return 'P';
    case GraphicKind::Font: return 'F';
    case GraphicKind::Image: return 'I';
    case GraphicKind::Texture:
    case GraphicKind::Demo: break;
  }
  return 'T';
}
std::optional<GraphicKind> KindOfLetter(char letter);

struct GraphicCategory {
  std::string Folder;   // relative to the game folder, ends with '/'
  std::string Pattern;  // relative to the game folder, wildcard in the last part
  std::string Name;
  int16_t LastSlot = 0;
  int16_t KnownCount = 0;
};

struct KnownFile {
  std::string_view FileName;
  int16_t Slot;  // -1: known, but never taken in
  GraphicKind Kind;
  uint8_t Palette;  // fonts: the palette slot the font is drawn with
};

struct GameFile {
  std::string FileName;  // bare name, letter case as on disk
  int16_t Slot = 0;
  GraphicKind Kind = GraphicKind::Palette;
  bool Decoded = false;
  uint8_t Palette = 0;
};

struct Catalog {
  std::array<GraphicCategory, kKindCount> Categories;
  std::array<KnownFile, 55> KnownFiles{};

  const GraphicCategory& Category(GraphicKind kind) const { return Categories[KindIndex(kind)]; }
  GraphicCategory& Category(GraphicKind kind) { return Categories[KindIndex(kind)]; }
};

// Writes the five category rows and the 55 known-file rows.
void FillCatalog(Catalog& catalog);

// The slot of the first known file of that kind and name (letter case
// ignored), or nothing when there is no such row.
std::optional<int16_t> FindKnownSlot(const Catalog& catalog, GraphicKind kind, std::string_view name);

// The row number (0-54) of that file, or nothing.
std::optional<int> FindKnownFile(const Catalog& catalog, GraphicKind kind, std::string_view name);

}  // namespace pixtrove
