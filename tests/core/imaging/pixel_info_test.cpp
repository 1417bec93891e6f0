/*
 * Checks PixelInfoText, the text shown for a pixel. It gives the position; for sprites, also the
 * position plus the offsets in brackets; then, at 8 bits, the palette index and that entry's
 * colour in hex. At 24 bits the colour is read from the pixel bytes instead. A position outside
 * the picture gives empty text.
 */
#include "core/imaging/pixel_info.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

Picture TwoByTwo(GraphicKind kind, uint8_t depth) {
  Picture picture;
  picture.Kind = kind;
  picture.Width = 2;
  picture.Height = 2;
  picture.BitDepth = depth;
  picture.Pixels.assign(picture.RowBytes() * 2, 0);
  picture.Pixels.back() = 0xC2;  // 8 bits: index 194 at (1, 1); 24 bits: red of (1, 1)
  // Entry 194 is set to A0 B1 C2, so index 194 shows as #A0B1C2.
  picture.Palette[194 * 3] = 0xA0;
  picture.Palette[194 * 3 + 1] = 0xB1;
  picture.Palette[194 * 3 + 2] = 0xC2;
  return picture;
}

TEST(PixelInfo, PositionAnchorIndexAndColour) {
  Picture sprite = TwoByTwo(GraphicKind::Image, 8);
  // The offsets are added to the position, so (1, 1) shows as (-9, -36).
  sprite.Extra1 = -10;
  sprite.Extra2 = -37;
  Picture far = sprite;
  far.Extra1 = INT_MIN;
  struct Case {
    const char* name;
    const Picture& picture;
    int32_t x, y;
    std::string text;
  };
  const Picture texture = TwoByTwo(GraphicKind::Texture, 8);
  const Picture sheet = TwoByTwo(GraphicKind::Palette, 24);
  const Case cases[] = {
      {"sprite", sprite, 1, 1, "1, 1 (-9, -36) \u00B7 194 \u00B7 #A0B1C2"},
      {"sprite, index 0", sprite, 0, 0, "0, 0 (-10, -37) \u00B7 0 \u00B7 #000000"},
      {"offset at the end of its range", far, 0, 1, "0, 1 (-2147483648, -36) \u00B7 0 \u00B7 #000000"},
      {"texture", texture, 1, 1, "1, 1 \u00B7 194 \u00B7 #A0B1C2"},
      {"palette sheet, 24 bits", sheet, 1, 1, "1, 1 \u00B7 #C20000"},
      {"left of the picture", sprite, -1, 0, ""},
      {"below the picture", sprite, 0, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PixelInfoText(c.picture, c.x, c.y), c.text) << c.name;
}

}  // namespace
}  // namespace pixtrove
