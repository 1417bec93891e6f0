#include "core/imaging/pixel_info.h"

#include "core/base/text.h"

namespace pixtrove {

namespace {

constexpr const char* kSeparator = " \u00B7 ";

}  // namespace

std::string PixelInfoText(const Picture& picture, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height || picture.Pixels.empty()) return {};
  std::string text = std::to_string(x) + ", " + std::to_string(y);
  if (picture.Kind == GraphicKind::Image) {
    // The offset is where the top-left corner lies from the anchor, so a
    // pixel lies at its position plus the offset from the anchor. 64-bit:
    // the stored values may be anything.
    text += " (" + std::to_string(int64_t{x} + picture.Extra1) + ", " + std::to_string(int64_t{y} + picture.Extra2) + ")";
  }
  const auto row = picture.Row(y);
  if (picture.BitDepth == 8) {
    const uint8_t index = row[static_cast<size_t>(x)];
    const size_t at = size_t{index} * 3;
    return text + kSeparator + std::to_string(index) + kSeparator +
           HexColour(picture.Palette[at], picture.Palette[at + 1], picture.Palette[at + 2]);
  }
  // 24-bit pixels are blue, green, red.
  const size_t at = static_cast<size_t>(x) * 3;
  return text + kSeparator + HexColour(row[at + 2], row[at + 1], row[at]);
}

}  // namespace pixtrove
