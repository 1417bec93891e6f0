/*
 * Checks ComputeSlideShowRange, which turns the selected node, a count and the last node into a
 * first and last node. Also checks StepZoom, which moves to the next or previous value of the zoom
 * list and stays put at either end.
 */
#include "core/imaging/slide_show.h"

#include <gtest/gtest.h>

#include "core/imaging/zoom.h"

namespace pixtrove {
namespace {

TEST(SlideShowRange, AllGraphicsFromASelectedNode) {
  // 40 nodes, "all graphics" gives a count of 40 - 6.
  const SlideShowRange range = ComputeSlideShowRange(10, 34, 40);
  EXPECT_EQ(range.First, 10);
  EXPECT_EQ(range.Last, 40);
}

TEST(SlideShowRange, CycleOfFiveCoversSixGraphics) {
  // The last node is the start plus the count, so 5 from node 20 ends at 25: six graphics.
  const SlideShowRange range = ComputeSlideShowRange(20, 5, 40);
  EXPECT_EQ(range.First, 20);
  EXPECT_EQ(range.Last, 25);
}

TEST(SlideShowRange, NothingSelectedStartsAtTheFirstGraphic) {
  // With node 0 the range starts at node 6 and still runs to the last node, 40.
  const SlideShowRange range = ComputeSlideShowRange(0, 34, 40);
  EXPECT_EQ(range.First, 6);
  EXPECT_EQ(range.Last, 40);
}

TEST(SlideShowRange, CategoryNodeStartsThereAndHugeCountsStopAtTheLastNode) {
  // Even a count of INT32_MAX ends at the last node, 40.
  const SlideShowRange range = ComputeSlideShowRange(3, INT32_MAX, 40);
  EXPECT_EQ(range.First, 3);
  EXPECT_EQ(range.Last, 40);
}

TEST(Zoom, StepsThroughTheList) {
  EXPECT_EQ(StepZoom(100, +1), 150);
  EXPECT_EQ(StepZoom(100, -1), 50);
  // A value not in the list steps to the nearest list value on that side.
  EXPECT_EQ(StepZoom(75, +1), 100);  // a typed value between two list values
  EXPECT_EQ(StepZoom(75, -1), 50);
  EXPECT_EQ(StepZoom(400, +1), 400);
  EXPECT_EQ(StepZoom(10, -1), 10);
  EXPECT_EQ(StepZoom(12, -1), 10);
}

}  // namespace
}  // namespace pixtrove
