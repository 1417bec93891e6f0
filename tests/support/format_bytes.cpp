/*
 * Builds raw game-file bytes for the reader tests. Whole files come from concatenation and
 * overwriting, alongside archive headers, sprite records, fonts whose glyph pixels can be counted,
 * colour sets and texture scrambling. Multi-byte fields are written through the little-endian
 * writers.
 */
#include "support/format_bytes.h"

#include <algorithm>

#include "core/formats/texture_scramble.h"

namespace pixtrove::testing {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The caller must keep offset + bytes.size() within file.size(), because std::copy overwrites
// bytes in place and never grows the vector.
Bytes Patched(Bytes file, size_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
  return file;
}

Bytes Header(int32_t count, std::initializer_list<uint8_t> presence) {
  Bytes out;
  // The count is stored as its 32-bit two's-complement pattern, so a negative count can be written
  // too.
  writers::PutU32LE(out, static_cast<uint32_t>(count));
  out.insert(out.end(), presence);
  return out;
}

Bytes RawRecord(int16_t width, int16_t height, size_t pixel_bytes) {
  Bytes out;
  writers::PutU16LE(out, static_cast<uint16_t>(width));
  writers::PutU16LE(out, static_cast<uint16_t>(height));
  writers::PutU32LE(out, 0);
  writers::PutU32LE(out, 0);
  // The pixel bytes are all 7 and follow a 12-byte header (2 + 2 + 4 + 4).
  out.resize(out.size() + pixel_bytes, 7);
  return out;
}

writers::Glyph MakeGlyph(int16_t width, int16_t height, uint8_t first) {
  writers::Glyph glyph{width, height, {}};
  // Pixel i is first + i, which wraps past 255; for example, a 2x2 glyph with first 65 gets 65,
  // 66, 67, 68.
  for (int i = 0; i < width * height; ++i) glyph.Pixels.push_back(static_cast<uint8_t>(first + i));
  return glyph;
}

Glyphs Range(int first, int last, int16_t width, int16_t height) {
  // The vector is indexed by character code, and codes below first stay empty; Range(65, 66, ...)
  // has 67 entries, of which 0..64 are nullopt.
  Glyphs glyphs(static_cast<size_t>(last) + 1);
  for (int c = first; c <= last; ++c) glyphs[static_cast<size_t>(c)] = MakeGlyph(width, height, static_cast<uint8_t>(c));
  return glyphs;
}

Bytes Small(const Glyphs& glyphs, int16_t height_bound, int16_t width_bound) {
  return writers::FontFile(glyphs, height_bound, width_bound, writers::FontLayout::kSmall);
}

writers::Colours TestColours(int seed) {
  writers::Colours colours{};
  // Entry k is k*7 + seed mod 256, so seed 0 gives 0, 7, 14, and so on.
  for (size_t k = 0; k < colours.size(); ++k) colours[k] = static_cast<uint8_t>(k * 7 + seed);
  return colours;
}

Bytes Scramble(Bytes bytes) {
  // Each byte is replaced by the ScrambleTable entry that its value indexes.
  for (uint8_t& b : bytes) b = ScrambleTable[b];
  return bytes;
}

}  // namespace pixtrove::testing
