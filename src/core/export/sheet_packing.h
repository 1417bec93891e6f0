#pragma once
// Packing rectangles onto sprite-sheet pages: a skyline packer, bottom-left
// first (top-left here, rows growing downwards), fed the tallest rectangles
// first. It keeps a page's unused area small for the thousands of small,
// unevenly sized sprites of an archive, in time linear in the rectangles
// for each step of the skyline.

#include <cstdint>
#include <span>
#include <vector>

namespace pixtrove {

struct SheetItem {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Where an item went: a page and its top-left corner there. Page -1: the
// item has no pixels (a side of 0) and goes on no page.
struct SheetPlace {
  int32_t Page = -1;
  int32_t X = 0;
  int32_t Y = 0;
};

struct SheetPage {
  int32_t Width = 0;
  int32_t Height = 0;
  // A page of one item larger than the most a page may measure.
  bool Oversized = false;
};

struct SheetLayout {
  std::vector<SheetPage> Pages;
  std::vector<SheetPlace> Places;  // one per item, in the items' order
};

// Packs the items onto pages no wider and no taller than max_side, padding
// pixels apart (none at a page's edges). Each page is as small as the
// packer finds for what it holds; every page but the last is filled as far
// as it goes. An item larger than max_side gets a page of its own, after
// the others. max_side is at least 1, padding at least 0.
SheetLayout PackSheet(std::span<const SheetItem> items, int32_t max_side, int32_t padding);

}  // namespace pixtrove
