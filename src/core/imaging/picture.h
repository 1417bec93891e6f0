#pragma once
// A graphic made into pixels: what the view draws, what the files are
// written from, and what every later use (thumbnails, sheets) starts from.
// It carries everything needed to write or draw it and nothing of where it
// is shown, so pictures can be made on any thread, many at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/catalog.h"
#include "core/formats/graphic_records.h"

namespace pixtrove {

struct Picture {
  GraphicKind Kind = GraphicKind::Palette;
  int32_t Width = 0;
  int32_t Height = 0;
  // 8: one palette index per pixel. 24: blue, green and red per pixel, the
  // order in which BMP files keep them; only the palette sheets, whose 256
  // swatches on a grey ground take more colours than one palette holds.
  uint8_t BitDepth = 8;
  std::vector<uint8_t> Pixels;  // Height rows of RowBytes(), top row first, no padding
  // Red, green and blue of each index (8 bits only).
  std::array<uint8_t, 768> Palette{};
  // The palette slot of the graphic's own colours; 0 when it has none and
  // follows the brightness level.
  int32_t PaletteChoice = 0;
  // A sprite's two stored values, its drawing offset; 0 for other kinds.
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;

  size_t RowBytes() const { return static_cast<size_t>(Width) * (BitDepth / 8); }
  std::span<const uint8_t> Row(int32_t y) const {
    return std::span<const uint8_t>(Pixels).subspan(static_cast<size_t>(y) * RowBytes(), RowBytes());
  }
};

// Fonts and sprites are drawn on index 0: it is their background, which a
// PNG file, the clipboard and the view leave transparent. Textures and demo
// pictures fill their whole frame.
inline bool IndexZeroIsBackground(const Picture& picture) {
  return picture.BitDepth == 8 && (picture.Kind == GraphicKind::Font || picture.Kind == GraphicKind::Image);
}

// Gives an 8-bit picture the colours of palette slot: the slot's own when
// it has loaded, else (slot 0, or one that did not load) those of the
// brightness level, with PaletteChoice 0.
void ColourPicture(Picture& picture, const std::vector<PaletteSlot>& palettes, int32_t slot, uint8_t brightness);

// The colours of a palette slot; none for a slot outside the table.
const std::array<uint8_t, 768>* SlotColours(const std::vector<PaletteSlot>& palettes, int32_t slot);

}  // namespace pixtrove
