#include "core/imaging/thumbnail.h"
#include "core/imaging/thumbnail_cache.h"

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

TEST(FitInCell, ShrinksToTheCellAndGrowsOnlyByWholeMultiples) {
  struct Case {
    int64_t width, height;
    int32_t cell;
    int32_t fitted_width, fitted_height;
  } cases[] = {
      {32, 32, 96, 96, 96},            // three times
      {40, 20, 96, 80, 40},            // twice: a third time would not fit
      {96, 96, 96, 96, 96},            // exactly
      {97, 10, 96, 96, 10},            // shrunk, rounded
      {640, 480, 96, 96, 72},
      {480, 640, 96, 72, 96},
      {10000, 1, 32, 32, 1},           // never below one pixel
      {1, 10000, 32, 1, 32},
      {32767, 32767, 256, 256, 256},
      {0, 10, 96, 0, 0},               // no pixels, no thumbnail
      {10, -1, 96, 0, 0},
      {INT32_MAX, INT32_MAX, 32, 32, 32},
  };
  for (const Case& c : cases) {
    const ThumbnailSize size = FitInCell(c.width, c.height, c.cell);
    EXPECT_EQ(size.Width, c.fitted_width) << c.width << " x " << c.height << " in " << c.cell;
    EXPECT_EQ(size.Height, c.fitted_height) << c.width << " x " << c.height << " in " << c.cell;
  }
}

Picture TwoByTwo(GraphicKind kind) {
  Picture picture;
  picture.Kind = kind;
  picture.Width = picture.Height = 2;
  picture.Pixels = {0, 1,   // top row: the background, then red
                    2, 0};  // bottom row: green, then the background
  picture.Palette[0] = 9;   // index 0: a colour of its own, shown only where it is no background
  picture.Palette[3] = 255;
  picture.Palette[7] = 255;
  return picture;
}

TEST(MakeThumbnail, PicksPixelsAndLeavesTheBackgroundOfSpritesTransparent) {
  const Thumbnail sprite = MakeThumbnail(TwoByTwo(GraphicKind::Image), 4);
  ASSERT_EQ(sprite.Width, 4);
  ASSERT_EQ(sprite.Height, 4);
  // Each pixel became a 2 x 2 block of its own colour.
  const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u;
  const std::vector<uint32_t> expected = {0, 0, red, red,  0, 0, red, red,
                                          green, green, 0, 0, green, green, 0, 0};
  EXPECT_EQ(sprite.Pixels, expected);
  // A texture fills its frame: index 0 is a colour like any other.
  const Thumbnail texture = MakeThumbnail(TwoByTwo(GraphicKind::Texture), 2);
  EXPECT_EQ(texture.Pixels[0], 0xFF090000u);

  Picture short_of_pixels = TwoByTwo(GraphicKind::Image);
  short_of_pixels.Pixels.pop_back();
  EXPECT_TRUE(MakeThumbnail(short_of_pixels, 4).Pixels.empty());
}

TEST(MakeThumbnail, ShrinksABigPictureByPickingTheMiddleOfEachSpan) {
  Picture wide;
  wide.Kind = GraphicKind::Texture;
  wide.Width = 8;
  wide.Height = 1;
  wide.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < 256; ++i) wide.Palette[3 * i] = static_cast<uint8_t>(i);
  const Thumbnail thumbnail = MakeThumbnail(wide, 4);
  ASSERT_EQ(thumbnail.Width, 4);
  ASSERT_EQ(thumbnail.Height, 1);
  // Spans of two pixels; the second of each is its middle.
  EXPECT_EQ(thumbnail.Pixels, (std::vector<uint32_t>{0xFF020000u, 0xFF040000u, 0xFF060000u, 0xFF080000u}));
}

Thumbnail OfBytes(size_t bytes) {
  Thumbnail thumbnail;
  thumbnail.Width = static_cast<int32_t>(bytes / 4);
  thumbnail.Height = 1;
  thumbnail.Pixels.resize(bytes / 4);
  return thumbnail;
}

TEST(ThumbnailCache, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
  ThumbnailCache cache(1000);
  cache.Put(1, OfBytes(400));
  cache.Put(2, OfBytes(400));
  ASSERT_NE(cache.Find(1), nullptr);  // 1 used: 2 is now the oldest
  cache.Put(3, OfBytes(400));
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_NE(cache.Find(1), nullptr);
  EXPECT_NE(cache.Find(3), nullptr);
  EXPECT_EQ(cache.Bytes(), 800u);
  cache.Put(3, OfBytes(100));  // replaced, not kept twice
  EXPECT_EQ(cache.Bytes(), 500u);
  cache.Put(4, OfBytes(1004));  // larger than the whole budget: not kept, nothing dropped
  EXPECT_EQ(cache.Find(4), nullptr);
  EXPECT_EQ(cache.Count(), 2u);
  cache.Put(5, Thumbnail{});  // a graphic that could not be made is kept as such
  EXPECT_NE(cache.Find(5), nullptr);
}

TEST(ThumbnailCache, AHundredAndFiftyThousandThumbnailsStayWithinTheBudget) {
  ThumbnailCache cache;
  const size_t cell_bytes = 96 * 96 * 4;
  for (int32_t node = 1; node <= 150000; ++node) {
    cache.Put(node, OfBytes(cell_bytes));
    ASSERT_LE(cache.Bytes(), kThumbnailCacheBytes);
  }
  EXPECT_EQ(cache.Count(), kThumbnailCacheBytes / cell_bytes);
  EXPECT_NE(cache.Find(150000), nullptr);
  EXPECT_EQ(cache.Find(1), nullptr);
}

}  // namespace
}  // namespace pixtrove
