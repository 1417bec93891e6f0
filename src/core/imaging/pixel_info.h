#pragma once
// What the status bar says of the pixel under the pointer: where it is in
// the graphic (for a sprite also from its anchor point, the way the game
// places it), its palette index and its colour.

#include <cstdint>
#include <string>

#include "core/imaging/picture.h"

namespace pixtrove {

// "12, 30 (2, -7) · 17 · #A0B1C2" for a sprite's pixel 12, 30 of offset
// (-10, -37), "12, 30 · 17 · #A0B1C2" for other 8-bit pictures,
// "12, 30 · #A0B1C2" for the 24-bit palette sheets; empty outside the
// picture.
std::string PixelInfoText(const Picture& picture, int32_t x, int32_t y);

}  // namespace pixtrove
