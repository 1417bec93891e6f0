#pragma once
// Window geometry is kept in twips, as in the settings file; the screen works
// in pixels. One logical pixel is 15 twips (96 dots per inch).

#include <cmath>

namespace pixtrove::ui {

inline constexpr int kTwipsPerPixel = 15;

// Nearest pixel, halves to the even neighbour like every rounding here.
inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::nearbyint(twips / kTwipsPerPixel));
}

inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace pixtrove::ui
