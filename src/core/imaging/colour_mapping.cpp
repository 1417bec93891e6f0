/*
 * Turns a loaded picture into one palette index per pixel. An indexed picture maps each of its
 * palette entries once and then looks its pixels up; a colour picture goes through Mapper, which
 * caches the nearest index per distinct colour. Both paths count, pixel by pixel, the opaque
 * pixels whose colour lies off the palette and the largest such distance.
 */
#include "core/imaging/colour_mapping.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace pixtrove {

namespace {

constexpr int kPaletteEntries = 256;
constexpr uint8_t kBackgroundIndex = 0;

struct Nearest {
  // Index 1 by default, so an entry left unset never points at the background.
  uint8_t Index = 1;
  int32_t Distance = 0;  // squared
};

int32_t SquaredDistance(const PictureColour& colour, const std::array<uint8_t, 768>& palette, int index) {
  const int32_t red = colour.Red - palette[3 * index];
  const int32_t green = colour.Green - palette[3 * index + 1];
  const int32_t blue = colour.Blue - palette[3 * index + 2];
  // At most 3 x 255 x 255 = 195075, well within 32 bits.
  return red * red + green * green + blue * blue;
}

// The nearest colour among indices 1 to 255; of equally near ones, the lowest.
Nearest NearestColour(const PictureColour& colour, const std::array<uint8_t, 768>& palette) {
  Nearest best{1, std::numeric_limits<int32_t>::max()};
  // Starting at 1 keeps index 0 out of reach; the search stops at an exact match, and the strict
  // comparison below keeps the lowest of equally near indices.
  for (int index = 1; index < kPaletteEntries && best.Distance > 0; ++index) {
    const int32_t distance = SquaredDistance(colour, palette, index);
    if (distance < best.Distance) best = {static_cast<uint8_t>(index), distance};
  }
  return best;
}

// What the picture's colour of one pixel becomes, counted in the result.
class Mapper {
 public:
  Mapper(const std::array<uint8_t, 768>& palette, MappedPixels& result) : palette_(palette), result_(result) {}

  uint8_t IndexOf(const PictureColour& colour) {
    if (colour.Alpha < kOpaqueAlpha) return kBackgroundIndex;
    // Alpha is left out of the key: only opaque colours get this far.
    const uint32_t key = (uint32_t{colour.Red} << 16) | (uint32_t{colour.Green} << 8) | colour.Blue;
    auto found = known_.find(key);
    if (found == known_.end()) found = known_.emplace(key, NearestColour(colour, palette_)).first;
    const Nearest& nearest = found->second;
    // Counted for every pixel, cached or not, so each pixel of a repeated colour adds to
    // ChangedPixels.
    if (nearest.Distance > 0) {
      ++result_.ChangedPixels;
      result_.LargestDistance = std::max(result_.LargestDistance, nearest.Distance);
    }
    return nearest.Index;
  }

 private:
  const std::array<uint8_t, 768>& palette_;
  MappedPixels& result_;
  std::unordered_map<uint32_t, Nearest> known_;
};

}  // namespace

bool HasPalette(const LoadedPicture& picture, const std::array<uint8_t, 768>& palette) {
  if (!picture.Indexed || picture.Palette.size() != kPaletteEntries) return false;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const PictureColour& colour = picture.Palette[static_cast<size_t>(i)];
    if (colour.Red != palette[3 * i] || colour.Green != palette[3 * i + 1] || colour.Blue != palette[3 * i + 2]) {
      return false;
    }
  }
  return true;
}

MappedPixels MapToPalette(const LoadedPicture& picture, const std::array<uint8_t, 768>& palette) {
  MappedPixels result;
  result.Pixels.resize(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
  if (picture.Indexed) {
    // Each of the file's colours is mapped once; the pixels follow their index.
    const bool same = HasPalette(picture, palette);
    result.Mapped = !same;
    // Entries the file's palette does not reach stay {1, 0}: a pixel with such an index becomes 1
    // and is not counted as changed.
    std::array<Nearest, kPaletteEntries> index_of{};
    for (size_t i = 0; i < picture.Palette.size(); ++i) {
      const PictureColour& colour = picture.Palette[i];
      index_of[i] = colour.Alpha < kOpaqueAlpha ? Nearest{kBackgroundIndex, 0}
                    : same                      ? Nearest{static_cast<uint8_t>(i), 0}
                                                : NearestColour(colour, palette);
    }
    for (size_t p = 0; p < result.Pixels.size(); ++p) {
      const Nearest& nearest = index_of[picture.Pixels[p]];
      result.Pixels[p] = nearest.Index;
      if (nearest.Distance > 0) {
        ++result.ChangedPixels;
        result.LargestDistance = std::max(result.LargestDistance, nearest.Distance);
      }
    }
    return result;
  }
  result.Mapped = true;
  Mapper mapper(palette, result);
  for (size_t p = 0; p < result.Pixels.size(); ++p) {
    // Four bytes per pixel, taken in order as the colour's four fields.
    const uint8_t* pixel = picture.Pixels.data() + 4 * p;
    result.Pixels[p] = mapper.IndexOf({pixel[0], pixel[1], pixel[2], pixel[3]});
  }
  return result;
}

}  // namespace pixtrove
