#include "core/imaging/palette_sheet.h"

#include "core/imaging/surface.h"

namespace pixtrove {

namespace {

constexpr int32_t kSheetSize = 328;
constexpr uint8_t kSheetGrey = 191;

void FillRect(GraphicSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red,
              uint8_t green, uint8_t blue) {
  for (int32_t y = top; y < bottom; ++y) {
    // y counts from the top; the surface's rows run bottom-up.
    uint8_t* row = surface.Bits.data() + static_cast<size_t>(surface.Height - 1 - y) * surface.Stride;
    for (int32_t x = left; x < right; ++x) {
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
}

}  // namespace

bool ShowPalette(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes, int32_t slot,
                 int32_t node_index) {
  const PaletteSlot& entry = palettes.at(static_cast<size_t>(slot));
  FreeSurface(viewer);
  viewer.CurrentGraphic = CreateSurface(viewer, host, palettes, kSheetSize, kSheetSize, 24, 0);
  GraphicSurface& sheet = viewer.CurrentGraphic;
  sheet.Kind = "P";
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
