/*
 * Checks whether a picture's size can be a sprite's, and copies a rectangle of a picture into a
 * new picture with the same indexed or colour form and the same palette. CropPicture does no
 * checking of its own: the rectangle must already lie inside the picture.
 */
#include "core/formats/loaded_picture.h"

#include <algorithm>
#include <string>

namespace pixtrove {

std::optional<PictureRejection> CheckPictureSize(int64_t width, int64_t height) {
  // A side of 0 is tested before the upper bound, so 0 x 40000 is reported as kNoWidth, not
  // kTooLarge.
  if (width == 0 || height == 0) {
    return PictureRejection{PictureFault::kNoWidth, "the picture has a width or height of 0"};
  }
  if (width > kMostPictureSide || height > kMostPictureSide) {
    return PictureRejection{PictureFault::kTooLarge, std::to_string(width) + " x " + std::to_string(height) +
                                                         " pixels: larger than 32767 pixels in a side"};
  }
  return std::nullopt;
}

LoadedPicture CropPicture(const LoadedPicture& picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  LoadedPicture part;
  part.Width = width;
  part.Height = height;
  part.Indexed = picture.Indexed;
  part.Palette = picture.Palette;
  // One palette index per pixel when indexed, else four bytes of red, green, blue and alpha.
  const size_t pixel = picture.Indexed ? 1 : 4;
  const size_t row = static_cast<size_t>(width) * pixel;
  part.Pixels.resize(row * static_cast<size_t>(height));
  for (int32_t line = 0; line < height; ++line) {
    const size_t from = (static_cast<size_t>(y + line) * static_cast<size_t>(picture.Width) + static_cast<size_t>(x)) * pixel;
    std::copy_n(picture.Pixels.begin() + static_cast<ptrdiff_t>(from), row,
                part.Pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(line) * row));
  }
  return part;
}

}  // namespace pixtrove
