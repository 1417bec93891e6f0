/*
 * Turns a frame count into one cycle's index order, and a frame rate into each frame's time in
 * whole GIF hundredths or timer milliseconds.
 */
#include "core/imaging/animation_timing.h"

#include <algorithm>
#include <numeric>

namespace pixtrove {

namespace {

constexpr int kCentisecondsPerSecond = 100;
constexpr int kMillisecondsPerSecond = 1000;

// units / rate rounded to the nearest whole unit, halves up.
int PerFrame(int units_per_second, int frames_per_second) {
  const int rate = std::clamp(frames_per_second, kFewestFramesPerSecond, kMostFramesPerSecond);
  // At 15 frames per second: (200 + 15) / 30 = 7 hundredths and (2000 + 15) / 30 = 67
  // milliseconds.
  return std::max(1, (2 * units_per_second + rate) / (2 * rate));
}

}  // namespace

std::vector<size_t> PlayOrder(size_t frame_count, PlayMode mode) {
  std::vector<size_t> order(frame_count);
  std::iota(order.begin(), order.end(), size_t{0});
  if (mode == PlayMode::kBackAndForth) {
    // For 4 frames this appends 2 and 1, giving 0 1 2 3 2 1; two or fewer frames add nothing.
    for (size_t i = frame_count; i > 2; --i) order.push_back(i - 2);
  }
  return order;
}

int GifDelay(int frames_per_second) { return PerFrame(kCentisecondsPerSecond, frames_per_second); }

int FrameMilliseconds(int frames_per_second) { return PerFrame(kMillisecondsPerSecond, frames_per_second); }

}  // namespace pixtrove
