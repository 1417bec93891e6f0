/*
 * Checks the play order and frame timing helpers from their results alone. PlayOrder gives one
 * cycle of frame indices for a frame count and a mode. GifDelay and FrameMilliseconds turn a frame
 * rate into a GIF delay in hundredths of a second and a timer interval in milliseconds.
 */
#include "core/imaging/animation_timing.h"

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

TEST(PlayOrder, OneCycleInEachMode) {
  struct Case {
    size_t Frames;
    PlayMode Mode;
    std::vector<size_t> Order;
  };
  // For two or more frames, back-and-forth runs up to the last frame and back without repeating
  // either end, so n frames give 2n - 2 entries: 5 frames give 8.
  const Case cases[] = {
      {0, PlayMode::kLoop, {}},
      {1, PlayMode::kLoop, {0}},
      {2, PlayMode::kLoop, {0, 1}},
      {3, PlayMode::kLoop, {0, 1, 2}},
      {5, PlayMode::kLoop, {0, 1, 2, 3, 4}},
      {0, PlayMode::kBackAndForth, {}},
      {1, PlayMode::kBackAndForth, {0}},
      // Both frames are ends: the way back holds nothing between them.
      {2, PlayMode::kBackAndForth, {0, 1}},
      {3, PlayMode::kBackAndForth, {0, 1, 2, 1}},
      {5, PlayMode::kBackAndForth, {0, 1, 2, 3, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Frames << " frames, mode " << static_cast<int>(c.Mode));
    EXPECT_EQ(PlayOrder(c.Frames, c.Mode), c.Order);
  }
}

TEST(FrameTimes, GifDelayAndTimerIntervalRoundedFromTheRate) {
  struct Case {
    int FramesPerSecond;
    int GifCentiseconds;
    int Milliseconds;
  };
  const Case cases[] = {
      {1, 100, 1000},
      {10, 10, 100},
      {30, 3, 33},   // 3.33 and 33.3
      {60, 2, 17},   // 1.67 and 16.7
      // Rates outside the range are taken at its ends.
      {0, 100, 1000},
      {-5, 100, 1000},
      {1000, 2, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.FramesPerSecond);
    EXPECT_EQ(GifDelay(c.FramesPerSecond), c.GifCentiseconds);
    EXPECT_EQ(FrameMilliseconds(c.FramesPerSecond), c.Milliseconds);
  }
  // The rate at the top of the range must still give a delay of at least one hundredth, so a delay
  // never rounds down to zero.
  EXPECT_GE(GifDelay(kMostFramesPerSecond), 1);
}

}  // namespace
}  // namespace pixtrove
