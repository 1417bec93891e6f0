#include "core/imaging/palette_sheet.h"

#include <cstring>

namespace pixtrove {

namespace {

constexpr int32_t kSheetSize = 328;
constexpr uint8_t kSheetGrey = 191;
constexpr int32_t kSwatchSize = 16;
constexpr int32_t kSwatchStep = 20;    // 4 pixels between swatches
constexpr int32_t kSheetMargin = 6;    // from the edge to the first swatch
constexpr int32_t kSwatchesPerRow = 16;

uint8_t* RowAt(Picture& sheet, int32_t y) { return sheet.Pixels.data() + static_cast<size_t>(y) * sheet.RowBytes(); }

// The rectangle's first row is painted pixel by pixel and copied into the
// rows below it, so that the sheet costs a copy per row, not a store per pixel.
void FillRect(Picture& sheet, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red, uint8_t green,
              uint8_t blue) {
  if (left >= right || top >= bottom) return;
  uint8_t* const first = RowAt(sheet, top) + 3 * static_cast<size_t>(left);
  const size_t row_bytes = 3 * static_cast<size_t>(right - left);
  for (size_t x = 0; x < row_bytes; x += 3) {
    first[x] = blue;
    first[x + 1] = green;
    first[x + 2] = red;
  }
  for (int32_t y = top + 1; y < bottom; ++y) {
    std::memcpy(RowAt(sheet, y) + 3 * static_cast<size_t>(left), first, row_bytes);
  }
}

}  // namespace

Picture RenderPaletteSheet(const PaletteSlot& palette) {
  Picture sheet;
  sheet.Kind = GraphicKind::Palette;
  sheet.Width = kSheetSize;
  sheet.Height = kSheetSize;
  sheet.BitDepth = 24;
  sheet.Pixels.resize(sheet.RowBytes() * kSheetSize);
  FillRect(sheet, 0, 0, kSheetSize, kSheetSize, kSheetGrey, kSheetGrey, kSheetGrey);
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t left = kSheetMargin + kSwatchStep * (i % kSwatchesPerRow);
    const int32_t top = kSheetMargin + kSwatchStep * (i / kSwatchesPerRow);
    const auto c = static_cast<size_t>(3 * i);
    FillRect(sheet, left, top, left + kSwatchSize, top + kSwatchSize, palette.Colours[c], palette.Colours[c + 1],
             palette.Colours[c + 2]);
  }
  return sheet;
}

}  // namespace pixtrove
