#pragma once
// A picture file of the user's, BMP or PNG, told apart by its first bytes
// (never by its name: paint programs and users rename freely).

#include <span>

#include "core/formats/loaded_picture.h"

namespace pixtrove {

PictureRead ReadPictureFile(std::span<const uint8_t> file);

}  // namespace pixtrove
