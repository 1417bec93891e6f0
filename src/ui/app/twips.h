#pragma once
// Window geometry is kept in twips, as the settings file stores it; the
// screen works in pixels. One logical pixel is 15 twips (96 dots per inch).

#include "app/numbers.h"

namespace pixtrove::ui {

inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel, halves to even, like every other rounding of the program.
inline int TwipsToPixels(double twips) {
  return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel));
}

constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace pixtrove::ui
