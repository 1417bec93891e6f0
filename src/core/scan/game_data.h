#pragma once
// Everything one scan loads: the files found, the per-kind tables the format
// readers fill, the decoded texture pixels, the graphic tree and the entries
// of the Map Palette menus. Close Scan drops all of it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/formats/graphic_records.h"
#include "core/formats/pixel_array.h"

namespace pixtrove {

// One decoded texture or demo picture, kept until the next scan.
class clsArray {
 public:
  void SetByteArr(PixelArray pixels) { byte_arr_ = std::move(pixels); }
  const PixelArray& ByteArr() const { return byte_arr_; }

 private:
  PixelArray byte_arr_;
};

// Tree images, as the tree's image list numbers them.
enum TreeImage : int {
  kImageRootTsk = 1,
  kImageRootTpr = 2,
  kImageRootOther = 3,
  kImagePalettes = 4,
  kImageFonts = 5,
  kImageTextures = 6,
  kImageImages = 7,
  kImagePalette = 8,
  kImageFont = 9,
  kImageTexture = 10,
  kImageImage = 11,
};

struct TreeNode {
  int32_t Index = 0;   // position in the tree, counted from 1
  std::string Key;
  int32_t Parent = 0;  // index of the parent node; 0 for the root
  std::string Text;
  int Image = 0;
};

// One item of both Map Palette menus; the vector index is the item index
// (item 0 is the menus' template separator, item 1 the brightness level).
struct MapPaletteEntry {
  std::string ContextCaption;
  std::string EditCaption;
  bool Visible = false;
};

// The texture reader's intermediate data, one element per Textures entry,
// each emptied by the pass that consumes it.
struct TextureWorkLists {
  std::vector<std::vector<uint8_t>> TextureFileData;  // pass 1 to 2
  std::vector<std::vector<uint8_t>> TextureCmaps;     // pass 2 to 3
  std::vector<std::vector<uint8_t>> TextureBodies;    // pass 2 to 4
};

struct GameData {
  // Each kind's folder as found on disk (letter case resolved) by discovery.
  std::array<std::filesystem::path, kKindCount> KindFolders;
  std::vector<GameFile> GameFiles = std::vector<GameFile>(1);
  // Names that a kind's pattern matched but that are no ordinary files
  // (pipes, devices, sockets): skipped, and named only on request.
  std::vector<std::filesystem::path> NotFiles;
  std::vector<PaletteSlot> Palettes = std::vector<PaletteSlot>(1);
  std::vector<FontEntry> Fonts = std::vector<FontEntry>(1);
  std::vector<TextureEntry> Textures = std::vector<TextureEntry>(1);
  std::vector<ArchiveEntry> Archives = std::vector<ArchiveEntry>(1);
  std::vector<SpriteEntry> Sprites = std::vector<SpriteEntry>(1);
  std::vector<clsArray> PixelStore;  // position p (1-based) is element p - 1
  TextureWorkLists TextureWork;
  std::vector<TreeNode> Tree;        // node index i (1-based) is element i - 1
  std::vector<MapPaletteEntry> MapPaletteEntries;
};

// Back to a single empty element per table, as after Close Scan.
void ResetGameData(GameData& game);

// Sizes the per-kind tables from the catalog's counters after file discovery:
// Palettes 0..P+T+1, Fonts 0..F, Textures 0..T+D+1, Archives 0..I, Sprites
// empty. The sums are 16-bit; an overflow is an error.
void CreateKindTables(GameData& game, const Catalog& catalog);

// Points every table entry at the game file that occupies its slot.
void LinkGameFiles(GameData& game, const Catalog& catalog);

}  // namespace pixtrove
