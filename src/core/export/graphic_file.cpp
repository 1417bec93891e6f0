#include "core/export/graphic_file.h"

#include "core/base/catalog.h"
#include "core/base/text.h"
#include "core/export/bmp_writer.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

namespace {

// Fonts and sprites are drawn on index 0: it is their background, and a PNG
// viewer shows the picture on its own background instead. Textures and demo
// pictures fill their whole frame.
bool IndexZeroIsBackground(const GraphicSurface& surface) { return surface.Kind == GraphicKind::Font || surface.Kind == GraphicKind::Image; }

}  // namespace

PngPicture SurfacePicture(const GraphicSurface& surface) {
  PngPicture picture;
  picture.Width = surface.Width;
  picture.Height = surface.Height;
  picture.Rows = surface.Bits;
  picture.Stride = surface.Stride;
  picture.BottomUp = true;
  if (surface.BitDepth == 8) {
    picture.Pixels = PngPixels::kIndexed8;
    for (size_t i = 0; i < 256; ++i) {
      // The colour table holds blue, green, red and a zero per entry.
      picture.Palette[3 * i] = surface.ColourTable[4 * i + 2];
      picture.Palette[3 * i + 1] = surface.ColourTable[4 * i + 1];
      picture.Palette[3 * i + 2] = surface.ColourTable[4 * i];
    }
    picture.IndexZeroTransparent = IndexZeroIsBackground(surface);
  } else {
    picture.Pixels = PngPixels::kBgr24;
  }
  return picture;
}

std::string_view FileFormatSettingText(GraphicFileFormat format) {
  return format == GraphicFileFormat::kPng ? "PNG" : "BMP";
}

GraphicFileFormat ReadFileFormatSetting(std::string_view text) {
  return EqualsIgnoringCase(text, "PNG") ? GraphicFileFormat::kPng : GraphicFileFormat::kBmp;
}

const std::map<std::string, GraphicFileFormat>& FileFormatNames() {
  static const std::map<std::string, GraphicFileFormat> names = {{"bmp", GraphicFileFormat::kBmp},
                                                                 {"png", GraphicFileFormat::kPng}};
  return names;
}

std::string_view FileFormatExtension(GraphicFileFormat format) {
  return format == GraphicFileFormat::kPng ? ".png" : ".bmp";
}

std::vector<uint8_t> EncodeGraphic(const GraphicSurface& surface, GraphicFileFormat format) {
  if (format == GraphicFileFormat::kPng) return EncodePng(SurfacePicture(surface));
  const BitmapFileHeader file_header = MakeBitmapFileHeader(surface);
  std::vector<uint8_t> bytes;
  bytes.reserve(BitmapFileSize(surface));
  for (const std::span<const uint8_t> piece : BitmapFilePieces(surface, file_header)) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return bytes;
}

}  // namespace pixtrove
