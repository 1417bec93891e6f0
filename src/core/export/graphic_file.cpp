#include "core/export/graphic_file.h"

#include <array>
#include <cstring>
#include <utility>

#include "core/base/catalog.h"
#include "core/base/text.h"
#include "core/base/byte_writer.h"

namespace pixtrove {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kColourTableSize = 1024;
constexpr uint16_t kPlanes = 1;
constexpr uint32_t kUncompressed = 0;
// BMP rows are padded to a multiple of four bytes, with zeros.
constexpr std::array<uint8_t, 3> kRowPadding{};
// Pictures up to this size are copied into their file's bytes.
constexpr size_t kLargestCopiedPicture = size_t{1} << 20;

size_t PaddedRowBytes(const Picture& picture) { return (picture.RowBytes() + 3) / 4 * 4; }

// The BMP file's first bytes: file header, bitmap header (resolution and
// colour-count fields 0) and, for 8 bits, the colour table.
std::vector<uint8_t> BitmapHead(const Picture& picture) {
  const auto image_size = static_cast<uint32_t>(static_cast<uint64_t>(picture.Height) * PaddedRowBytes(picture));
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + (picture.BitDepth == 8 ? kColourTableSize : 0);
  ByteWriter head(offset);
  head.text("BM");
  head.u32le(offset + image_size);
  head.u32le(0u);
  head.u32le(offset);
  head.u32le(kInfoHeaderSize);
  head.u32le(static_cast<uint32_t>(picture.Width));
  head.u32le(static_cast<uint32_t>(picture.Height));
  head.u16le(kPlanes);
  head.u16le(uint16_t{picture.BitDepth});
  head.u32le(kUncompressed);
  head.u32le(image_size);
  for (int k = 0; k < 4; ++k) head.u32le(0u);
  std::vector<uint8_t> bytes = head.Take();
  if (picture.BitDepth == 8) {
    // Blue, green, red and a zero per entry; filled in place, as this runs
    // once for every file of an export.
    bytes.resize(offset);
    uint8_t* entry = bytes.data() + kFileHeaderSize + kInfoHeaderSize;
    for (size_t i = 0; i < 256; ++i, entry += 4) {
      entry[0] = picture.Palette[3 * i + 2];
      entry[1] = picture.Palette[3 * i + 1];
      entry[2] = picture.Palette[3 * i];
      entry[3] = 0;
    }
  }
  return bytes;
}

// The whole BMP file: the headers, then the rows bottom row first, each
// padded to four bytes.
std::vector<uint8_t> BitmapFile(const Picture& picture) {
  std::vector<uint8_t> bytes = BitmapHead(picture);
  const size_t head = bytes.size();
  const size_t padded = PaddedRowBytes(picture);
  bytes.resize(head + padded * static_cast<size_t>(picture.Height));
  uint8_t* out = bytes.data() + head;
  const size_t row_bytes = picture.RowBytes();
  for (int32_t y = picture.Height - 1; y >= 0; --y, out += padded) {
    std::memcpy(out, picture.Pixels.data() + static_cast<size_t>(y) * row_bytes, row_bytes);
  }
  return bytes;
}

}  // namespace

PngPicture PngPictureOf(const Picture& picture) {
  PngPicture png;
  png.Width = picture.Width;
  png.Height = picture.Height;
  png.Rows = picture.Pixels;
  png.Stride = static_cast<int32_t>(picture.RowBytes());
  png.BottomUp = false;
  if (picture.BitDepth == 8) {
    png.Pixels = PngPixels::kIndexed8;
    png.Palette = picture.Palette;
    png.IndexZeroTransparent = IndexZeroIsBackground(picture);
    if (picture.Kind == GraphicKind::Image) png.Offset = std::array<int32_t, 2>{picture.Extra1, picture.Extra2};
  } else {
    png.Pixels = PngPixels::kBgr24;
  }
  return png;
}

GraphicFileContent::GraphicFileContent(const Picture& picture, GraphicFileFormat format) {
  if (format == GraphicFileFormat::kPng) {
    head_ = EncodePng(PngPictureOf(picture));
    pieces_.emplace_back(head_);
    return;
  }
  // A small picture's file goes out as one piece: the kernel takes one
  // piece per row noticeably slower over thousands of small files. A large
  // one's rows go out from the picture's own memory, bottom row first.
  if (picture.Pixels.size() <= kLargestCopiedPicture) {
    head_ = BitmapFile(picture);
    pieces_.emplace_back(head_);
    return;
  }
  head_ = BitmapHead(picture);
  const size_t padding = PaddedRowBytes(picture) - picture.RowBytes();
  pieces_.reserve(1 + 2 * static_cast<size_t>(picture.Height));
  pieces_.emplace_back(head_);
  for (int32_t y = picture.Height - 1; y >= 0; --y) {
    pieces_.push_back(picture.Row(y));
    if (padding > 0) pieces_.emplace_back(kRowPadding.data(), padding);
  }
}

size_t GraphicFileContent::Size() const {
  size_t size = 0;
  for (const auto& piece : pieces_) size += piece.size();
  return size;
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

std::vector<uint8_t> EncodeGraphic(const Picture& picture, GraphicFileFormat format) {
  return format == GraphicFileFormat::kPng ? EncodePng(PngPictureOf(picture)) : BitmapFile(picture);
}

}  // namespace pixtrove
