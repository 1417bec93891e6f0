#pragma once
// Font files (".fnt") in their small (256 presence bytes) and large (65,000)
// layouts: measured from their glyph headers, and laid out as a 16 x 16
// glyph sheet.

#include <cstdint>
#include <string_view>

#include "core/base/byte_reader.h"
#include "core/base/file_io.h"
#include "core/formats/pixel_array.h"

namespace pixtrove {

struct FontMeasure {
  int16_t GlyphCount = 0;  // present glyphs among codes 0 to 255
  int16_t MaxWidth = 0;    // the largest glyph, at least the header's bound
  int16_t MaxHeight = 0;
  int32_t GlyphStart = 0;  // file offset of the first glyph record
};

enum class FontResult { kAccepted, kRejected, kStopped };

struct FontReading {
  FontResult Result = FontResult::kRejected;
  FontMeasure Measure;  // when accepted
};

// Checks a font file and measures its glyphs of codes 0 to 255. The test of
// a large layout's presence bytes passes the checkpoint four times; a false
// answer stops the reading.
FontReading MeasureFont(ByteReader& font, const Checkpoint& checkpoint);

// False when a sheet with cells for glyphs of this size would be larger than
// any font the program draws.
bool FontSheetFits(int32_t max_width, int32_t max_height);

// The glyph sheet of a measured font: glyphs of codes 0 to 255 in a 16 x 16
// grid of cells of the measured size, everything else colour 0. A glyph that
// no longer fits its cell (the file changed since it was measured) is an error.
PixelArray ReadFontSheet(ByteReader& font, const FontMeasure& measure);

// The palette slot a font is drawn with: its own, except "maina.fnt" of
// "TPR", which is drawn with the gold map palette.
int32_t FontPalette(std::string_view file_name, std::string_view version, int32_t own_palette);

}  // namespace pixtrove
