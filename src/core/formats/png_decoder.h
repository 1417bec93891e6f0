#pragma once
// PNG files of the user's, read with libpng: 8-bit (or fewer bits) pictures
// of every colour type. A palette picture keeps its indices, its palette
// and the transparency of each entry; grey and colour pictures come as red,
// green, blue and alpha (a transparent colour of the file's becomes alpha
// 0). Refused with a reason before anything is decoded: 16 bits per
// channel, interlacing, a side of 0 or beyond the most a sprite measures,
// and a size the file is too short to hold.

#include <span>

#include "core/formats/loaded_picture.h"

namespace pixtrove {

// The picture of a PNG file (its bytes start with the PNG signature).
PictureRead DecodePng(std::span<const uint8_t> file);

}  // namespace pixtrove
