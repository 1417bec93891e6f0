#pragma once
// Writers of the game's file formats: palette files, IFF "PBM " pictures
// (plain demo pictures and scrambled texture files, with or without
// ByteRun1), resource archives and font files in both layouts. Every byte is
// laid out field by field, so tests can also build damaged files from them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/formats/pixel_array.h"

namespace pixtrove::writers {

using Bytes = std::vector<uint8_t>;
using Colours = std::array<uint8_t, 768>;  // red, green, blue per colour

void PutU16BE(Bytes& out, uint16_t value);
void PutU32BE(Bytes& out, uint32_t value);
void PutU16LE(Bytes& out, uint16_t value);
void PutU32LE(Bytes& out, uint32_t value);
void PutTag(Bytes& out, std::string_view tag);

// A palette file: FORM, the type ("PBM " or "ILBM"), a 20-byte BMHD, CMAP of
// 768 bytes; nothing after it.
Bytes PaletteFile(const Colours& colours, std::string_view type = "PBM ");

// ByteRun1 of one row: runs of equal bytes as repeat runs, the rest as
// literal runs of at most 128 bytes.
Bytes ByteRun1Row(const uint8_t* row, size_t width);

struct PictureOptions {
  bool Compressed = false;  // ByteRun1 body, compression byte 1
  bool Scrambled = false;   // texture file: every byte substituted
};

// An IFF "PBM " picture with its colour map and body.
Bytes PictureFile(const PixelArray& pixels, const Colours& colours, PictureOptions options);

struct Sprite {
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
  std::vector<uint8_t> Pixels;  // Width x Height, top row first
};

// A resource archive: entry count, presence bytes, then the present sprites.
Bytes ArchiveFile(const std::vector<std::optional<Sprite>>& entries);

// The same archive in pieces, for writing one too large to hold in memory:
// the head (entry count and presence bytes), then one record per present
// entry, in entry order.
Bytes ArchiveHead(const std::vector<bool>& presence);
Bytes SpriteRecord(const Sprite& sprite);

struct Glyph {
  int16_t Width = 0;
  int16_t Height = 0;
  std::vector<uint8_t> Pixels;
};

enum class FontLayout { kSmall, kLarge };

// A font file; glyphs[c] is the glyph of code c (absent codes have none).
// The large layout has 65,000 presence bytes; glyphs beyond code 255 may be
// given for it.
Bytes FontFile(const std::vector<std::optional<Glyph>>& glyphs, int16_t height_bound,
               int16_t width_bound, FontLayout layout);

}  // namespace pixtrove::writers
