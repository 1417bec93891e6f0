#include "core/formats/palette_file.h"

#include <algorithm>

#include "core/base/byte_reader.h"

namespace pixtrove {

namespace {

// The game's palette files are IFF pictures whose colour map always follows
// a 20-byte BMHD chunk, so the reader checks fixed offsets instead of walking
// chunks. Only the first 816 bytes matter:
//   0 "FORM"  4 length  8 "PBM " or "ILBM"  12 "BMHD"  16 length  20 BMHD data
//   40 "CMAP"  44 length 768 (big-endian)  48 256 x red, green, blue
constexpr size_t kColourMapLengthAt = 44;

}  // namespace

std::optional<Colours> ReadColourMap(std::span<const uint8_t> bytes) {
  if (bytes.size() < kPaletteBytes) return std::nullopt;  // an incomplete palette is no palette
  if (!HasTagAt(bytes, 0, TagBytes("FORM"))) return std::nullopt;
  if (!HasTagAt(bytes, 8, TagBytes("PBM ")) && !HasTagAt(bytes, 8, TagBytes("ILBM"))) return std::nullopt;
  if (!HasTagAt(bytes, 12, TagBytes("BMHD"))) return std::nullopt;
  if (!HasTagAt(bytes, 40, TagBytes("CMAP"))) return std::nullopt;
  ByteReader reader(bytes.first(kPaletteBytes), "palette");
  reader.Seek(kColourMapLengthAt);
  if (reader.u32be() != 768) return std::nullopt;
  const auto map = reader.bytes(768);
  Colours colours{};
  std::copy(map.begin(), map.end(), colours.begin());
  return colours;
}

}  // namespace pixtrove
