/*
 * Writes a 256-colour palette as GIMP palette text, JASC palette text or an Adobe colour table.
 * Both text forms take their colour lines from ColourLine, padded for GIMP and unpadded for JASC.
 */
#include "core/formats/palette_formats.h"

#include <cstdio>

namespace pixtrove {

namespace {

constexpr int kColourCount = 256;
constexpr int kGimpColumns = 16;

// "R G B" with each value right-aligned in three places, as GIMP writes it.
std::string ColourLine(const PaletteColours& colours, int index, bool aligned) {
  // The longest line, "255 255 255", needs 11 characters and the terminator, well within 32.
  char line[32];
  // Colour n starts at byte 3n: index 5 reads bytes 15, 16 and 17.
  const size_t at = static_cast<size_t>(index) * 3;
  std::snprintf(line, sizeof line, aligned ? "%3u %3u %3u" : "%u %u %u", unsigned{colours[at]},
                unsigned{colours[at + 1]}, unsigned{colours[at + 2]});
  return line;
}

}  // namespace

std::string GimpPaletteText(const PaletteColours& colours, std::string_view name) {
  std::string one_line;
  // Any CR or LF would end the Name line early and start another, so each becomes a space.
  for (const char c : name) one_line += c == '\r' || c == '\n' ? ' ' : c;
  std::string text = "GIMP Palette\nName: " + one_line + "\nColumns: " + std::to_string(kGimpColumns) + "\n#\n";
  for (int index = 0; index < kColourCount; ++index) {
    text += ColourLine(colours, index, true) + "\tIndex " + std::to_string(index) + "\n";
  }
  return text;
}

std::string JascPaletteText(const PaletteColours& colours) {
  std::string text = "JASC-PAL\r\n0100\r\n" + std::to_string(kColourCount) + "\r\n";
  for (int index = 0; index < kColourCount; ++index) text += ColourLine(colours, index, false) + "\r\n";
  return text;
}

std::vector<uint8_t> AdobeColourTable(const PaletteColours& colours) {
  // The table is just the 768 colour bytes, in index order.
  return std::vector<uint8_t>(colours.begin(), colours.end());
}

}  // namespace pixtrove
