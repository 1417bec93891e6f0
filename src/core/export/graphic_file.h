#pragma once
// The file a graphic is saved as: BMP, exactly the surface's bytes, or PNG,
// the same picture compressed. Every way of saving (Save Graphic, Auto Save,
// Save All, the ZIP archive) goes through EncodeGraphic or, for BMP files on
// disk, the BMP writer's pieces of the same bytes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/png_encoder.h"

namespace pixtrove {

struct GraphicSurface;

enum class GraphicFileFormat { kBmp, kPng };

// The values of the file format setting ("BMP", "PNG"); an unknown value
// means BMP.
std::string_view FileFormatSettingText(GraphicFileFormat format);
GraphicFileFormat ReadFileFormatSetting(std::string_view text);

// The lower-case names a command line accepts: "bmp" and "png".
const std::map<std::string, GraphicFileFormat>& FileFormatNames();

// ".bmp" or ".png".
std::string_view FileFormatExtension(GraphicFileFormat format);

// The surface as the PNG encoder takes it: its rows bottom-up, its colour
// table as red, green, blue, and index 0 transparent for fonts and sprites.
PngPicture SurfacePicture(const GraphicSurface& surface);

// The whole file of the graphic on the surface. BMP: the file header, the
// surface's header and colour table (8 bits) and its rows, byte for byte.
// PNG: 8-bit graphics indexed with the full 256-entry colour table in its
// order, index 0 transparent for the kinds whose index 0 is their background
// (fonts and sprites) and opaque for textures and demo pictures; 24-bit
// graphics (the palette sheets) as red-green-blue.
std::vector<uint8_t> EncodeGraphic(const GraphicSurface& surface, GraphicFileFormat format);

}  // namespace pixtrove
