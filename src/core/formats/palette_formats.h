#pragma once
// A palette of 256 colours in the three files paint programs load to edit
// pictures in those colours: GIMP's palette (also read by Krita, Inkscape
// and Aseprite), JASC's (Paint Shop Pro, GraphicsGale, Pro Motion) and
// Adobe's colour table (Photoshop, Paint.NET). Each keeps the colours in
// their order, so index n of a saved sprite is colour n of the file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixtrove {

using PaletteColours = std::array<uint8_t, 768>;  // red, green, blue per colour

// "GIMP Palette", its name (line breaks become spaces: the name is one line
// of the file) and 16 columns, then one "R G B<tab>Index n" line a colour.
std::string GimpPaletteText(const PaletteColours& colours, std::string_view name);

// "JASC-PAL", version "0100", the count 256, then "R G B" a colour; lines
// end with CR LF, as Paint Shop Pro writes them.
std::string JascPaletteText(const PaletteColours& colours);

// The 768 bytes of the colours, nothing else: the form every reader of the
// format takes (the longer form's count and transparent index are optional
// and read by fewer programs).
std::vector<uint8_t> AdobeColourTable(const PaletteColours& colours);

}  // namespace pixtrove
