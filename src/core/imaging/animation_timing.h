#pragma once
// How an animation of frames plays: the order of one cycle, and the time
// each frame stays, for the window's timer and for a GIF file's delays.

#include <cstddef>
#include <vector>

#include "core/base/setting_keys.h"

namespace pixtrove {

enum class PlayMode {
  kLoop,          // first to last, then again from the first
  kBackAndForth,  // first to last and back, the ends shown once per turn
};

// The rates View > Play and Save Animation offer, as the setting keeps them.
inline constexpr int kFewestFramesPerSecond = kFramesPerSecondKey.Lowest;
inline constexpr int kMostFramesPerSecond = kFramesPerSecondKey.Highest;
inline constexpr int kDefaultFramesPerSecond = DefaultChoice(kFramesPerSecondKey);

// Frame indexes in playing order for one cycle: 0..n-1; back and forth
// 0..n-1 then n-2..1, so that repeating the cycle never shows an end twice.
std::vector<size_t> PlayOrder(size_t frame_count, PlayMode mode);

// The time between frames at a rate (taken within kFewestFramesPerSecond to
// kMostFramesPerSecond): in hundredths of a second for a GIF file, rounded
// and at least 1; in milliseconds for the window's timer.
int GifDelay(int frames_per_second);
int FrameMilliseconds(int frames_per_second);

}  // namespace pixtrove
