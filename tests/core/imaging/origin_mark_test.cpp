/*
 * Checks where a sprite's origin mark lands. PlaceOrigin takes the sprite's size and its two
 * offsets and returns an anchor pixel at the negated offsets, plus a view extent grown to take in
 * that pixel. When the anchor lies more than kOriginReach pixels past any edge, there is no anchor
 * and the extent stays the plain sprite. PlaceOriginOnShow does this only for an image on show
 * while ShowOrigin is set. ViewPixelOf maps a graphic pixel to a view pixel at the drawn scale.
 */
#include "core/imaging/origin_mark.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace pixtrove {
namespace {

// A sprite of 10 x 8 pixels unless a row says otherwise.
TEST(OriginMark, AnchorAndExtentForOffsetsNearAndFar) {
  // Offsets 20 and 6 put the anchor at (-20, -6), so the extent starts there and spans 10 + 20 by
  // 8 + 6. An anchor at (30, 40) widens the extent to 31 by 41, so that column and row are
  // included.
  const struct {
    const char* fault;
    int32_t width, height, extra1, extra2;
    std::optional<GraphicPixel> anchor;
    ViewExtent extent;
  } cases[] = {
      {"anchor inside", 10, 8, -4, -3, GraphicPixel{4, 3}, {0, 0, 10, 8}},
      {"no offset: the top-left pixel", 10, 8, 0, 0, GraphicPixel{0, 0}, {0, 0, 10, 8}},
      {"a figure's feet, one row below", 10, 8, -5, -8, GraphicPixel{5, 8}, {0, 0, 10, 9}},
      {"above and left", 10, 8, 20, 6, GraphicPixel{-20, -6}, {-20, -6, 30, 14}},
      {"right and below", 10, 8, -30, -40, GraphicPixel{30, 40}, {0, 0, 31, 41}},
      {"left at the reach", 10, 8, kOriginReach, 0, GraphicPixel{-kOriginReach, 0}, {-kOriginReach, 0, 4106, 8}},
      {"right at the reach", 10, 8, -(9 + kOriginReach), 0, GraphicPixel{4105, 0}, {0, 0, 4106, 8}},
      {"left beyond the reach", 10, 8, kOriginReach + 1, 0, std::nullopt, {0, 0, 10, 8}},
      {"right beyond the reach", 10, 8, -(10 + kOriginReach), 0, std::nullopt, {0, 0, 10, 8}},
      {"below beyond, x near", 10, 8, -4, -(8 + kOriginReach), std::nullopt, {0, 0, 10, 8}},
      {"INT32_MIN both", 10, 8, INT32_MIN, INT32_MIN, std::nullopt, {0, 0, 10, 8}},
      {"INT32_MAX both", 10, 8, INT32_MAX, INT32_MAX, std::nullopt, {0, 0, 10, 8}},
      {"widest sprite, anchor far right", 32767, 1, -(32766 + kOriginReach), 0, GraphicPixel{32766 + kOriginReach, 0},
       {0, 0, 32767 + kOriginReach, 1}},
  };
  // Either axis past the reach drops the anchor, as the "below beyond, x near" row shows with an x
  // inside the sprite.
  for (const auto& c : cases) {
    const OriginPlacement placed = PlaceOrigin(c.width, c.height, c.extra1, c.extra2);
    ASSERT_EQ(placed.Anchor.has_value(), c.anchor.has_value()) << c.fault;
    if (c.anchor) {
      EXPECT_EQ(placed.Anchor->X, c.anchor->X) << c.fault;
      EXPECT_EQ(placed.Anchor->Y, c.anchor->Y) << c.fault;
    }
    EXPECT_EQ(placed.Extent.Left, c.extent.Left) << c.fault;
    EXPECT_EQ(placed.Extent.Top, c.extent.Top) << c.fault;
    EXPECT_EQ(placed.Extent.Width, c.extent.Width) << c.fault;
    EXPECT_EQ(placed.Extent.Height, c.extent.Height) << c.fault;
  }
}

// Width 7, height 5 and offsets 2 and -5 put the anchor at (-2, 5), one row below the sprite. The
// extent therefore starts at column -2 and is 6 rows high. With nothing on show, the extent has
// width 0.
TEST(OriginMark, OnlySpritesAndOnlyWhileChecked) {
  Viewer viewer;
  EXPECT_EQ(PlaceOriginOnShow(viewer).Extent.Width, 0);  // nothing on show
  viewer.CurrentGraphic.Exists = true;
  Picture& picture = viewer.CurrentGraphic.Graphic;
  picture.Kind = GraphicKind::Image;
  picture.Width = 7;
  picture.Height = 5;
  picture.Extra1 = 2;
  picture.Extra2 = -5;
  EXPECT_FALSE(PlaceOriginOnShow(viewer).Anchor.has_value());
  EXPECT_EQ(PlaceOriginOnShow(viewer).Extent.Left, 0);

  viewer.ShowOrigin = true;
  const OriginPlacement sprite = PlaceOriginOnShow(viewer);
  ASSERT_TRUE(sprite.Anchor.has_value());
  EXPECT_EQ(sprite.Anchor->X, -2);
  EXPECT_EQ(sprite.Anchor->Y, 5);
  EXPECT_EQ(sprite.Extent.Left, -2);
  EXPECT_EQ(sprite.Extent.Height, 6);

  // Other kinds never get an anchor, and their extent keeps the picture's own width of 7.
  for (GraphicKind other : {GraphicKind::Palette, GraphicKind::Font, GraphicKind::Texture, GraphicKind::Demo}) {
    picture.Kind = other;
    EXPECT_FALSE(PlaceOriginOnShow(viewer).Anchor.has_value());
    EXPECT_EQ(PlaceOriginOnShow(viewer).Extent.Width, 7);
  }
}

// The view pixel under a graphic pixel's centre, at the scale the picture is
// drawn at: 7 source pixels into 7, 28 or 4 view pixels from x = 5.
TEST(OriginMark, ViewPixelOfTheAnchorAtEveryScale) {
  // The expected values fit dest_start + floor((pixel - source_start + 0.5) * dest_size /
  // source_size). At 400 %, pixel 3 centres at 3.5, times 4 is 14, and plus 5 gives 19. With no
  // source pixels the result is dest_start, and out-of-range results are clamped to the int32
  // range.
  const struct {
    const char* what;
    int32_t pixel, source_start, source_size, dest_start, dest_size, expected;
  } cases[] = {
      {"100 %", 3, 0, 7, 5, 7, 8},
      {"400 %: the third of four view pixels", 3, 0, 7, 5, 28, 19},
      {"50 %", 3, 0, 8, 5, 4, 6},
      {"scrolled to the right end", 810, 411, 400, 5, 400, 404},
      {"scrolled into a grown range", -20, -20, 100, 5, 100, 5},
      {"left of the view", -20, 0, 100, 5, 100, -15},
      {"no source pixels", 3, 0, 0, 5, 0, 5},
      {"far right, clamped", INT32_MAX, INT32_MIN, 1, INT32_MAX, 1600, INT32_MAX},
      {"far left, clamped", INT32_MIN, INT32_MAX, 1, INT32_MIN, 1600, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewPixelOf(c.pixel, c.source_start, c.source_size, c.dest_start, c.dest_size), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace pixtrove
