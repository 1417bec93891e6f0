/*
 * Checks MapToPalette, which gives each pixel of a loaded picture an index into a 768-byte game
 * palette. An indexed picture with the same palette keeps its indices, and a differing palette is
 * matched entry by entry. True-colour pixels go to the nearest index other than 0, and only
 * transparency gives index 0. The result also reports how many pixels changed colour and the
 * largest squared distance.
 */
#include "core/imaging/colour_mapping.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

using Bytes = std::vector<uint8_t>;

// Index i is (i, 2i, 255 - i); index 0 is black like the game's
// backgrounds, and index 9 is black too.
std::array<uint8_t, 768> TestPalette() {
  // Index 9 would be (9, 18, 246); overwriting it with black gives a second black, so an opaque
  // black pixel has an exact match other than index 0.
  std::array<uint8_t, 768> palette{};
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = static_cast<uint8_t>(i);
    palette[3 * i + 1] = static_cast<uint8_t>((2 * i) % 256);
    palette[3 * i + 2] = static_cast<uint8_t>(255 - i);
  }
  palette[0] = palette[1] = palette[2] = 0;
  palette[27] = palette[28] = palette[29] = 0;
  return palette;
}

std::vector<PictureColour> AsColours(const std::array<uint8_t, 768>& palette) {
  std::vector<PictureColour> colours;
  for (int i = 0; i < 256; ++i) colours.push_back({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 255});
  return colours;
}

// Builds one row as wide as the pixel list, so each byte is one pixel.
LoadedPicture Indexed(std::vector<PictureColour> palette, Bytes pixels) {
  LoadedPicture picture;
  picture.Width = static_cast<int32_t>(pixels.size());
  picture.Height = 1;
  picture.Indexed = true;
  picture.Palette = std::move(palette);
  picture.Pixels = std::move(pixels);
  return picture;
}

TEST(ColourMapping, ThePicturesOwnPaletteGivesItsIndicesAsTheyAreIndexZeroIncluded) {
  const auto palette = TestPalette();
  const MappedPixels mapped = MapToPalette(Indexed(AsColours(palette), {0, 9, 200, 1}), palette);
  EXPECT_FALSE(mapped.Mapped);
  EXPECT_EQ(mapped.Pixels, (Bytes{0, 9, 200, 1}));
  EXPECT_EQ(mapped.ChangedPixels, 0u);
}

TEST(ColourMapping, AnEntryTheFileMarksTransparentBecomesIndexZero) {
  const auto palette = TestPalette();
  std::vector<PictureColour> colours = AsColours(palette);
  // Alphas of 127 and 128 lie either side of the threshold: entry 5 counts as transparent and
  // becomes 0, while entry 6 stays opaque and keeps its index.
  colours[5].Alpha = 127;
  colours[6].Alpha = 128;
  EXPECT_EQ(MapToPalette(Indexed(colours, {5, 6}), palette).Pixels, (Bytes{0, 6}));
}

TEST(ColourMapping, AReorderedPaletteIsMappedColourByColourWithoutChangingAPixel) {
  const auto palette = TestPalette();
  const std::vector<PictureColour> all = AsColours(palette);
  // A paint program kept only the colours used, in another order.
  const MappedPixels mapped = MapToPalette(Indexed({all[200], all[17], all[3]}, {0, 1, 2, 2}), palette);
  EXPECT_TRUE(mapped.Mapped);
  // The file's entries 0, 1 and 2 hold the game's colours 200, 17 and 3, so each index is swapped
  // for the game index of the same colour and no pixel changes.
  EXPECT_EQ(mapped.Pixels, (Bytes{200, 17, 3, 3}));
  EXPECT_EQ(mapped.ChangedPixels, 0u);
  EXPECT_EQ(mapped.LargestDistance, 0);
}

TEST(ColourMapping, ColoursGoToTheNearestIndexNeverToZeroAndOnlyTransparencyGivesZero) {
  const auto palette = TestPalette();
  LoadedPicture picture;
  picture.Width = 4;
  picture.Height = 1;
  picture.Pixels = {
      100, 200, 155, 255,  // index 100 exactly
      101, 203, 155, 255,  // near 100 (or 101): off by 1, 3, 0 / 0, 1, 1
      0, 0, 0, 255,        // the background's black: index 9, the other black
      50, 50, 50, 0,       // transparent
  };
  const MappedPixels mapped = MapToPalette(picture, palette);
  EXPECT_TRUE(mapped.Mapped);
  // (101, 203, 155) is 1 + 9 + 0 = 10 from index 100 but 0 + 1 + 1 = 2 from index 101 (101, 202,
  // 154), so it takes 101. It is the only changed pixel, because the transparent one is not
  // counted.
  EXPECT_EQ(mapped.Pixels, (Bytes{100, 101, 9, 0}));
  EXPECT_EQ(mapped.ChangedPixels, 1u);
  EXPECT_EQ(mapped.LargestDistance, 0 * 0 + 1 * 1 + 1 * 1);

  // With no second black, black goes to the nearest colour that is not 0.
  auto without = palette;
  // Index 9 becomes (9, 0, 0), so the only exact black left is index 0, which an opaque pixel may
  // not take; the pixel goes elsewhere and counts as changed.
  without[27] = 9;
  picture.Pixels = {0, 0, 0, 255};
  picture.Width = 1;
  const MappedPixels black = MapToPalette(picture, without);
  EXPECT_NE(black.Pixels[0], 0);
  EXPECT_EQ(black.ChangedPixels, 1u);
}

}  // namespace
}  // namespace pixtrove
