#pragma once
// Game-file bytes made by hand for the reader tests, beside what the sample
// game's writers make: records of sizes the writers would not produce, and
// glyphs, colours and patches that show where each byte ends up.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "sample_game/writers/game_writers.h"

namespace pixtrove::testing {

using writers::Bytes;

Bytes Concat(std::initializer_list<Bytes> parts);

// A copy of file with bytes written over it from offset on.
Bytes Patched(Bytes file, size_t offset, const Bytes& bytes);

// Archives: the sprite count and presence bytes that open an archive, and
// one sprite record (width, height, two zero offsets, pixel_bytes bytes of 7).
Bytes Header(int32_t count, std::initializer_list<uint8_t> presence);
Bytes RawRecord(int16_t width, int16_t height, size_t pixel_bytes);

// Fonts: a glyph whose pixels count up from first, so that where each one
// lands can be told apart; codes first..last (inclusive) present with glyphs
// of one size; a font file in the small layout.
using Glyphs = std::vector<std::optional<writers::Glyph>>;
writers::Glyph MakeGlyph(int16_t width, int16_t height, uint8_t first = 1);
Glyphs Range(int first, int last, int16_t width, int16_t height);
Bytes Small(const Glyphs& glyphs, int16_t height_bound = 0, int16_t width_bound = 0);

// Pictures: colours that differ for every seed, and bytes as a texture file
// stores them.
writers::Colours TestColours(int seed = 0);
Bytes Scramble(Bytes bytes);

}  // namespace pixtrove::testing
