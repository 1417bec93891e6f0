#pragma once
// The file a graphic is saved as: BMP, or PNG, the same picture compressed.
// Every way of saving (Save Graphic, Auto Save, Save All, the ZIP archive)
// goes through EncodeGraphic or, for files on disk, the pieces of the same
// bytes (GraphicFileContent).

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/png_encoder.h"
#include "core/imaging/picture.h"

namespace pixtrove {

enum class GraphicFileFormat { kBmp, kPng };

// The values of the file format setting ("BMP", "PNG"); an unknown value
// means BMP.
std::string_view FileFormatSettingText(GraphicFileFormat format);
GraphicFileFormat ReadFileFormatSetting(std::string_view text);

// The lower-case names a command line accepts: "bmp" and "png".
const std::map<std::string, GraphicFileFormat>& FileFormatNames();

// ".bmp" or ".png".
std::string_view FileFormatExtension(GraphicFileFormat format);

// The picture as the PNG encoder takes it: index 0 transparent for fonts
// and sprites.
PngPicture PngPictureOf(const Picture& picture);

// The whole file of the picture. BMP: the file header, the 40-byte bitmap
// header, for 8 bits the colour table (blue, green, red, 0 per entry), and
// the rows bottom-up, each padded to a multiple of four bytes. PNG: 8-bit
// pictures indexed with the full 256-entry colour table in its order, index
// 0 transparent for the kinds whose index 0 is their background (fonts and
// sprites) and opaque for textures and demo pictures; 24-bit pictures (the
// palette sheets) as red-green-blue.
std::vector<uint8_t> EncodeGraphic(const Picture& picture, GraphicFileFormat format);

// A graphic's file as the pieces it is written in: a BMP file's rows go out
// straight from the picture's memory; a PNG file is made in memory first.
// The picture must outlive the content.
class GraphicFileContent {
 public:
  GraphicFileContent(const Picture& picture, GraphicFileFormat format);
  GraphicFileContent(const GraphicFileContent&) = delete;
  GraphicFileContent& operator=(const GraphicFileContent&) = delete;

  std::span<const std::span<const uint8_t>> Pieces() const { return pieces_; }
  size_t Size() const;

 private:
  std::vector<uint8_t> head_;  // BMP: headers and colour table; PNG: the whole file
  std::vector<std::span<const uint8_t>> pieces_;
};

}  // namespace pixtrove
