/*
 * Scales a picture into a square cell by picking one source pixel for each thumbnail pixel, giving
 * opaque 0xAARRGGBB words. FitInCell chooses the size: a whole-number enlargement when the graphic
 * already fits, else a proportional shrink. MakeThumbnail checks the pixel buffer, sizes the
 * result with FitInCell, builds a 256-colour table once for 8-bit pictures, then samples the
 * centre of each span.
 */
#include "core/imaging/thumbnail.h"

#include <algorithm>
#include <array>

namespace pixtrove {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Argb(uint8_t red, uint8_t green, uint8_t blue) {
  return kOpaque | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
}

bool UsablePicture(const Picture& picture) {
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  if (picture.BitDepth != 8 && picture.BitDepth != 24) return false;
  // Every row must be present in full, so Row() below stays inside the buffer.
  return picture.Pixels.size() >= picture.RowBytes() * static_cast<size_t>(picture.Height);
}

}  // namespace

ThumbnailSize FitInCell(int64_t width, int64_t height, int32_t cell) {
  if (width <= 0 || height <= 0 || cell <= 0) return {};
  if (width <= cell && height <= cell) {
    // A 10 × 4 graphic in a 64 cell: min(6, 16) = 6, giving 60 × 24.
    const int64_t times = std::min(cell / width, cell / height);
    return {static_cast<int32_t>(width * times), static_cast<int32_t>(height * times)};
  }
  // Shrunk: the longer side takes the cell, the shorter keeps the
  // proportion, rounded, and at least one pixel.
  if (width >= height) {
    // 300 × 100 in a 64 cell: (100 × 64 + 150) / 300 = 21, giving 64 × 21.
    return {cell, static_cast<int32_t>(std::max<int64_t>(1, (height * cell + width / 2) / width))};
  }
  return {static_cast<int32_t>(std::max<int64_t>(1, (width * cell + height / 2) / height)), cell};
}

Thumbnail MakeThumbnail(const Picture& picture, int32_t cell) {
  Thumbnail thumbnail;
  if (!UsablePicture(picture)) return thumbnail;
  const ThumbnailSize size = FitInCell(picture.Width, picture.Height, cell);
  // A cell of zero or less gives 0 × 0, and the thumbnail stays empty.
  if (size.Width <= 0 || size.Height <= 0) return thumbnail;
  thumbnail.Width = size.Width;
  thumbnail.Height = size.Height;
  thumbnail.Pixels.resize(static_cast<size_t>(size.Width) * static_cast<size_t>(size.Height));

  std::array<uint32_t, 256> colours{};
  const bool indexed = picture.BitDepth == 8;
  if (indexed) {
    for (size_t i = 0; i < colours.size(); ++i) {
      colours[i] = Argb(picture.Palette[3 * i], picture.Palette[3 * i + 1], picture.Palette[3 * i + 2]);
    }
    // Alpha 0 makes the background index fully transparent.
    if (IndexZeroIsBackground(picture)) colours[0] = 0;
  }
  // The source pixel of each thumbnail column, worked out once: the centre
  // of the span the column covers.
  std::vector<int32_t> source_x(static_cast<size_t>(size.Width));
  for (int32_t x = 0; x < size.Width; ++x) {
    // Since 2x + 1 < 2 × size.Width, the result stays below picture.Width; width 300 into 64 gives
    // 2 for column 0 and 297 for column 63.
    source_x[static_cast<size_t>(x)] =
        static_cast<int32_t>((static_cast<int64_t>(2 * x + 1) * picture.Width) / (2 * static_cast<int64_t>(size.Width)));
  }
  for (int32_t y = 0; y < size.Height; ++y) {
    const auto source_y =
        static_cast<int32_t>((static_cast<int64_t>(2 * y + 1) * picture.Height) / (2 * static_cast<int64_t>(size.Height)));
    const uint8_t* row = picture.Row(source_y).data();
    uint32_t* out = thumbnail.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(size.Width);
    for (int32_t x = 0; x < size.Width; ++x) {
      const int32_t from = source_x[static_cast<size_t>(x)];
      if (indexed) {
        out[x] = colours[row[from]];
      } else {
        // 24-bit pixels are blue, green, red.
        const uint8_t* pixel = row + static_cast<size_t>(from) * 3;
        out[x] = Argb(pixel[2], pixel[1], pixel[0]);
      }
    }
  }
  return thumbnail;
}

}  // namespace pixtrove
