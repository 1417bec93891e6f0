/*
 * Builds the game's files as byte vectors in memory, appending each field in order with the big-
 * and little-endian helpers. The IFF writers first put FORM and a zero length, then BMHD, CMAP
 * and, for pictures, BODY. FinishForm patches the length afterwards, so it must remain the last
 * step before any scrambling. Archives and fonts are little-endian: a count or bounds, one
 * presence byte per entry or code, then 12 header bytes and the pixels for each present item.
 */
#include "sample_game/writers/game_writers.h"

#include <stdexcept>

#include "core/formats/texture_scramble.h"

namespace pixtrove::writers {

void PutU16BE(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void PutU32BE(Bytes& out, uint32_t value) {
  PutU16BE(out, static_cast<uint16_t>(value >> 16));
  PutU16BE(out, static_cast<uint16_t>(value));
}

void PutU16LE(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32LE(Bytes& out, uint32_t value) {
  PutU16LE(out, static_cast<uint16_t>(value));
  PutU16LE(out, static_cast<uint16_t>(value >> 16));
}

// Appends the tag's bytes as given, with no length or terminator, so four-character tags need
// their padding space, as in 'PBM '.
void PutTag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

namespace {

// The 20 bytes of a BMHD chunk: width, height, origin, planes, masking,
// compression, pad, transparent colour, aspect and page size.
void PutBmhd(Bytes& out, uint16_t width, uint16_t height, uint8_t compression) {
  PutTag(out, "BMHD");
  PutU32BE(out, 20);
  PutU16BE(out, width);
  PutU16BE(out, height);
  PutU16BE(out, 0);  // x origin
  PutU16BE(out, 0);  // y origin
  out.push_back(8);  // planes
  out.push_back(0);  // masking
  out.push_back(compression);
  out.push_back(0);  // pad
  PutU16BE(out, 0);  // transparent colour
  out.push_back(1);  // x aspect
  out.push_back(1);  // y aspect
  PutU16BE(out, width);
  PutU16BE(out, height);
}

void PutCmap(Bytes& out, const Colours& colours) {
  PutTag(out, "CMAP");
  PutU32BE(out, 768);
  out.insert(out.end(), colours.begin(), colours.end());
}

void FinishForm(Bytes& out) {
  // The FORM length leaves out the 8 bytes of the tag and the length field itself, and is stored
  // big-endian in bytes 4 to 7; out must already hold those 8 bytes.
  const auto length = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
}

}  // namespace

Bytes PaletteFile(const Colours& colours, std::string_view type) {
  Bytes out;
  PutTag(out, "FORM");
  PutU32BE(out, 0);
  PutTag(out, type);
  PutBmhd(out, 320, 200, 0);
  PutCmap(out, colours);
  FinishForm(out);
  return out;
}

Bytes ByteRun1Row(const uint8_t* row, size_t width) {
  Bytes out;
  size_t x = 0;
  while (x < width) {
    size_t run = 1;
    while (x + run < width && run < 128 && row[x + run] == row[x]) ++run;
    if (run >= 3) {
      // A repeat of n bytes is stored as 257 - n, the signed byte 1 - n, so a run of 3 gives 254.
      // Example: 5 5 5 5 7 8 packs as 253 5, then 1 7 8.
      out.push_back(static_cast<uint8_t>(257 - run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    // A literal run ends where a repeat of three or more begins.
    size_t literal = 0;
    // No run of three starts at x here, so this loop takes at least one byte and literal - 1 never
    // underflows.
    while (x + literal < width && literal < 128) {
      const size_t at = x + literal;
      if (at + 2 < width && row[at] == row[at + 1] && row[at] == row[at + 2]) break;
      ++literal;
    }
    out.push_back(static_cast<uint8_t>(literal - 1));
    out.insert(out.end(), row + x, row + x + literal);
    x += literal;
  }
  return out;
}

Bytes PictureFile(const PixelArray& pixels, const Colours& colours, PictureOptions options) {
  Bytes out;
  PutTag(out, "FORM");
  PutU32BE(out, 0);
  PutTag(out, "PBM ");
  PutBmhd(out, static_cast<uint16_t>(pixels.Width), static_cast<uint16_t>(pixels.Height),
          options.Compressed ? 1 : 0);
  PutCmap(out, colours);
  Bytes body;
  for (int32_t y = 0; y < pixels.Height; ++y) {
    // Reads Bytes as Width bytes per row, top row first, with no row padding.
    const uint8_t* row = pixels.Bytes.data() + static_cast<size_t>(y) * pixels.Width;
    if (options.Compressed) {
      const Bytes packed = ByteRun1Row(row, static_cast<size_t>(pixels.Width));
      body.insert(body.end(), packed.begin(), packed.end());
    } else {
      body.insert(body.end(), row, row + pixels.Width);
    }
  }
  PutTag(out, "BODY");
  PutU32BE(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  // The pad byte counts toward the FORM length but not toward the BODY length written above.
  if (out.size() % 2 != 0) out.push_back(0);  // IFF chunks are padded to even lengths
  FinishForm(out);
  if (options.Scrambled) {
    // Substitution runs after FinishForm, so the lengths describe the plain bytes, and every byte
    // of the file is replaced, the FORM tag included.
    for (uint8_t& b : out) b = ScrambleTable[b];
  }
  return out;
}

Bytes ArchiveFile(const std::vector<std::optional<Sprite>>& entries) {
  Bytes out;
  PutU32LE(out, static_cast<uint32_t>(entries.size()));
  for (const auto& entry : entries) out.push_back(entry ? 1 : 0);
  for (const auto& entry : entries) {
    if (!entry) continue;
    PutU16LE(out, static_cast<uint16_t>(entry->Width));
    PutU16LE(out, static_cast<uint16_t>(entry->Height));
    PutU32LE(out, static_cast<uint32_t>(entry->Extra1));
    PutU32LE(out, static_cast<uint32_t>(entry->Extra2));
    out.insert(out.end(), entry->Pixels.begin(), entry->Pixels.end());
  }
  return out;
}

// ArchiveHead followed by SpriteRecord for each present entry, in order, gives the same bytes as
// ArchiveFile over the same entries.
Bytes ArchiveHead(const std::vector<bool>& presence) {
  Bytes out;
  PutU32LE(out, static_cast<uint32_t>(presence.size()));
  for (const bool present : presence) out.push_back(present ? 1 : 0);
  return out;
}

Bytes SpriteRecord(const Sprite& sprite) {
  Bytes out;
  out.reserve(12 + sprite.Pixels.size());
  PutU16LE(out, static_cast<uint16_t>(sprite.Width));
  PutU16LE(out, static_cast<uint16_t>(sprite.Height));
  PutU32LE(out, static_cast<uint32_t>(sprite.Extra1));
  PutU32LE(out, static_cast<uint32_t>(sprite.Extra2));
  out.insert(out.end(), sprite.Pixels.begin(), sprite.Pixels.end());
  return out;
}

Bytes FontFile(const std::vector<std::optional<Glyph>>& glyphs, int16_t height_bound,
               int16_t width_bound, FontLayout layout) {
  // Both layouts always write the full count of presence bytes; any code past the end of glyphs
  // counts as absent.
  const size_t presence_count = layout == FontLayout::kSmall ? 256 : 65000;
  if (glyphs.size() > presence_count) throw std::invalid_argument("more glyphs than codes");
  Bytes out;
  PutU16LE(out, static_cast<uint16_t>(height_bound));
  PutU16LE(out, static_cast<uint16_t>(width_bound));
  // Four zero bytes follow the bounds, and each glyph record has eight zero bytes where a sprite
  // record holds Extra1 and Extra2.
  PutU32LE(out, 0);
  for (size_t code = 0; code < presence_count; ++code) {
    out.push_back(code < glyphs.size() && glyphs[code] ? 1 : 0);
  }
  for (const auto& glyph : glyphs) {
    if (!glyph) continue;
    PutU16LE(out, static_cast<uint16_t>(glyph->Width));
    PutU16LE(out, static_cast<uint16_t>(glyph->Height));
    PutU32LE(out, 0);
    PutU32LE(out, 0);
    out.insert(out.end(), glyph->Pixels.begin(), glyph->Pixels.end());
  }
  return out;
}

}  // namespace pixtrove::writers
