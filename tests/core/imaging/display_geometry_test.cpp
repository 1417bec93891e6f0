#include "core/imaging/display_geometry.h"

#include <gtest/gtest.h>

#include "core/imaging/zoom.h"

namespace pixtrove {
namespace {

TEST(DisplayGeometry, WorkedExamples) {
  const DisplayGeometry big = ComputeDisplayGeometry({0, 0, 800, 600}, 100, 400, 300);
  EXPECT_EQ(big.SourceWidth, 395);
  EXPECT_EQ(big.SourceHeight, 295);
  EXPECT_EQ(big.DestWidth, 395);
  EXPECT_EQ(big.DestHeight, 295);
  EXPECT_TRUE(big.Horizontal.Enabled);
  EXPECT_EQ(big.Horizontal.Maximum, 405);
  EXPECT_EQ(big.Horizontal.LargeChange, 395);
  EXPECT_EQ(big.Horizontal.SmallChange, 41);  // 39.5 rounds to the even 40
  EXPECT_EQ(big.Vertical.Maximum, 305);
  EXPECT_EQ(big.Vertical.LargeChange, 295);
  EXPECT_EQ(big.Vertical.SmallChange, 31);  // 29.5 rounds to 30

  const DisplayGeometry small = ComputeDisplayGeometry({0, 0, 32, 32}, 400, 400, 300);
  EXPECT_FALSE(small.Horizontal.Enabled);
  EXPECT_FALSE(small.Vertical.Enabled);
  EXPECT_EQ(small.DestWidth, 128);
  EXPECT_EQ(small.DestHeight, 128);

  EXPECT_EQ(ComputeDisplayGeometry({0, 0, 3, 3}, 150, 400, 300).DestWidth, 4);   // round(4.5)
  EXPECT_EQ(ComputeDisplayGeometry({0, 0, 15, 15}, 10, 400, 300).DestWidth, 2);  // round(1.5)
  const DisplayGeometry none = ComputeDisplayGeometry({}, 100, 400, 300);
  EXPECT_EQ(none.DestWidth, 0);
  EXPECT_FALSE(none.Horizontal.Enabled);
}

TEST(DisplayGeometry, AnExtentBeyondTheGraphicMovesTheScrollRange) {
  // The 800 x 600 example grown by 20 columns on the left and 6 rows above.
  const DisplayGeometry grown = ComputeDisplayGeometry({-20, -6, 820, 606}, 100, 400, 300);
  EXPECT_EQ(grown.Horizontal.Minimum, -20);
  EXPECT_EQ(grown.Horizontal.Maximum, 405);  // -20 + 820 - 395
  EXPECT_EQ(grown.Vertical.Minimum, -6);
  EXPECT_EQ(grown.Vertical.Maximum, 305);
  EXPECT_EQ(grown.SourceWidth, 395);

  // Nothing to scroll: the one value is the extent's edge.
  const DisplayGeometry fits = ComputeDisplayGeometry({-3, 0, 10, 6}, 100, 400, 300);
  EXPECT_FALSE(fits.Horizontal.Enabled);
  EXPECT_EQ(fits.Horizontal.Minimum, -3);
  EXPECT_EQ(fits.Horizontal.Maximum, -3);
  EXPECT_EQ(fits.SourceWidth, 10);
}

TEST(Zoom, ChoicesAndTypedValues) {
  EXPECT_EQ(ZoomCaption(10), "10 %");
  const struct {
    const char* text;
    std::optional<int32_t> typed, chosen;
  } cases[] = {
      {"75", 75, 75},          {"9.6", std::nullopt, 10}, {"10.4", 10, 10},     {"250 %", 250, 250},
      {" 400 ", 400, 400},     {"401", 401, 401},         {"abc", std::nullopt, std::nullopt},
      {"399.6", 400, 400},     {"99999999", std::nullopt, std::nullopt},
      {"1600 %", 1600, 1600},  {"1600.4", std::nullopt, 1600}, {"1601", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZoomFromTypedText(c.text), c.typed) << c.text;
    EXPECT_EQ(ZoomFromChoice(c.text), c.chosen) << c.text;
  }
}

TEST(Zoom, SliderArithmetic) {
  // Rule 1065 twips wide, handle 135: a travel of 930.
  const int32_t rule_left = 1000, rule_width = 1065, handle_width = 135, range = 930;
  EXPECT_EQ(ZoomHandleLeft(10, rule_left, range), rule_left);
  EXPECT_EQ(ZoomHandleLeft(400, rule_left, range), rule_left + range);
  EXPECT_EQ(ZoomHandleLeft(1600, rule_left, range), rule_left + range);  // typed beyond the slider

  // The pointer 532 twips into the handle puts its left edge at 1464.5,
  // rounded to the even 1464; 464 or 465 twips of travel both give 205.
  const auto moved = DragZoomHandle(rule_left, handle_width, 532, rule_left, rule_width, range, 15);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->HandleLeft, rule_left + 464);
  EXPECT_EQ(moved->Zoom, 205);
  EXPECT_EQ(DragZoomHandle(rule_left, handle_width, 533, rule_left, rule_width, range, 15)->Zoom, 205);

  const auto past_right = DragZoomHandle(rule_left + 900, handle_width, 500, rule_left, rule_width, range, 15);
  EXPECT_EQ(past_right->Zoom, 400);
  EXPECT_EQ(past_right->HandleLeft, 1998);  // the centre on the rule's end (2065 - 67.5, to even)
  const auto past_left = DragZoomHandle(rule_left + 10, handle_width, -200, rule_left, rule_width, range, 15);
  EXPECT_EQ(past_left->Zoom, 10);
  EXPECT_EQ(past_left->HandleLeft, 932);  // 1000 - 67.5, to even

  // Less than a screen pixel of movement is ignored.
  EXPECT_FALSE(DragZoomHandle(rule_left + 100, handle_width, 67 + 10, rule_left, rule_width, range, 15).has_value());
}

}  // namespace
}  // namespace pixtrove
