#pragma once
// BMP files of the user's: what paint programs save. Taken: uncompressed
// 1-, 4- and 8-bit indexed pictures and 24- and 32-bit colour pictures
// (32 bits with or without bit fields of the standard layout, the fourth
// byte an alpha value only when the file says so), bottom-up or top-down,
// with the OS/2 1.x header or any of the Windows ones. Refused with
// a reason: run-length compression, 16 bits, other bit fields.

#include <span>

#include "core/formats/loaded_picture.h"

namespace pixtrove {

// The picture of a BMP file (its bytes start with "BM").
PictureRead ReadBmp(std::span<const uint8_t> file);

}  // namespace pixtrove
