#include "core/imaging/palette_sheet.h"

#include <cstring>

#include "core/imaging/surface.h"

namespace pixtrove {

namespace {

constexpr int32_t kSheetSize = 328;
constexpr uint8_t kSheetGrey = 191;

// y counts from the top; the surface's rows run bottom-up.
uint8_t* RowAt(GraphicSurface& surface, int32_t y) {
  return surface.Bits.data() + static_cast<size_t>(surface.Height - 1 - y) * surface.Stride;
}

// The rectangle's first row is painted pixel by pixel and copied into the
// rows below it, so that the sheet costs a copy per row, not a store per pixel.
void FillRect(GraphicSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red,
              uint8_t green, uint8_t blue) {
  if (left >= right || top >= bottom) return;
  uint8_t* const first = RowAt(surface, top) + 3 * static_cast<size_t>(left);
  const size_t row_bytes = 3 * static_cast<size_t>(right - left);
  for (size_t x = 0; x < row_bytes; x += 3) {
    first[x] = blue;
    first[x + 1] = green;
    first[x + 2] = red;
  }
  for (int32_t y = top + 1; y < bottom; ++y) {
    std::memcpy(RowAt(surface, y) + 3 * static_cast<size_t>(left), first, row_bytes);
  }
}

}  // namespace

bool ShowPalette(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes, int32_t slot,
                 int32_t node_index) {
  const PaletteSlot& entry = palettes.at(static_cast<size_t>(slot));
  FreeSurface(viewer);
  viewer.CurrentGraphic = CreateSurface(viewer, host, palettes, kSheetSize, kSheetSize, 24, 0);
  GraphicSurface& sheet = viewer.CurrentGraphic;
  sheet.Kind = GraphicKind::Palette;
  sheet.Saved = false;
  sheet.ItemIndex = slot;
  sheet.NodeIndex = node_index;

  // 16 rows of 16 swatches of 16 x 16 pixels, 4 pixels apart, 6 from the edge.
  FillRect(sheet, 0, 0, kSheetSize, kSheetSize, kSheetGrey, kSheetGrey, kSheetGrey);
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t left = 6 + 20 * (i % 16);
    const int32_t top = 6 + 20 * (i / 16);
    FillRect(sheet, left, top, left + 16, top + 16, entry.Colours[3 * i], entry.Colours[3 * i + 1],
             entry.Colours[3 * i + 2]);
  }
  return true;
}

}  // namespace pixtrove
