#include "core/formats/bmp_reader.h"

// A BMP file, all numbers little-endian:
//   offset 0    2 bytes  "BM"
//   offset 2    4 bytes  file size (not relied on: writers get it wrong)
//   offset 6    4 bytes  reserved
//   offset 10   4 bytes  offset of the pixel rows
//   offset 14            the information header, its size first (4 bytes):
//     12 (OS/2 1.x): width, height, planes, bit count, 2 bytes each
//     40 and up:     width, height (signed 32-bit; a negative height stores
//                    the rows top-down), planes, bit count (2 bytes each),
//                    compression, image size, resolutions, colours used,
//                    important colours (4 bytes each); from 52 bytes on the
//                    red, green and blue masks follow, from 56 the alpha mask
//   then, for a 40-byte header with bit fields, the three (or, compression
//   6, four) masks; then the colour table: 3 bytes (OS/2 1.x) or 4 bytes
//   per entry, blue, green, red; colours used of them (0: 2^bit count)
// Each row is padded to a multiple of 4 bytes.

#include <algorithm>
#include <cstdlib>

#include "core/base/byte_reader.h"
#include "core/base/errors.h"

namespace pixtrove {

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMasksHeaderSize = 52;   // the three colour masks inside the header
constexpr uint32_t kAlphaHeaderSize = 56;   // and the alpha mask
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kV5HeaderSize = 124;
constexpr uint64_t kHeaderOffset = 14;

constexpr uint32_t kNoCompression = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr uint32_t kAlphaMask = 0xFF000000;

PictureRejection Reject(PictureFault fault, std::string reason) { return {fault, std::move(reason)}; }

struct Header {
  uint32_t Size = 0;
  int64_t Width = 0;
  int64_t Height = 0;  // positive; TopDown says which row comes first
  bool TopDown = false;
  uint16_t BitCount = 0;
  uint32_t Compression = kNoCompression;
  uint32_t ColoursUsed = 0;
  uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  int MaskCount = 0;
};

// The Windows headers; OS/2's 64-byte one means other things by the same
// fields, and none of the program's users' paint programs write it.
bool KnownHeaderSize(uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kMasksHeaderSize || size == kAlphaHeaderSize ||
         size == kV4HeaderSize || size == kV5HeaderSize;
}

Header ReadHeader(ByteReader& file) {
  Header header;
  header.Size = file.u32le();
  if (header.Size == kCoreHeaderSize) {
    header.Width = file.u16le();
    header.Height = file.u16le();
    file.u16le();  // planes
    header.BitCount = file.u16le();
    return header;
  }
  if (!KnownHeaderSize(header.Size) || header.Size == kCoreHeaderSize) return header;
  header.Width = file.i32le();
  const int64_t height = file.i32le();
  header.TopDown = height < 0;
  header.Height = std::llabs(height);
  file.u16le();  // planes
  header.BitCount = file.u16le();
  header.Compression = file.u32le();
  file.Skip(12);  // image size and the two resolutions
  header.ColoursUsed = file.u32le();
  file.u32le();  // important colours
  // The masks: inside a longer header, or after a 40-byte one.
  header.MaskCount = header.Size >= kAlphaHeaderSize ? 4 : header.Size >= kMasksHeaderSize ? 3 : 0;
  if (header.Size == kInfoHeaderSize) {
    if (header.Compression == kBitFields) header.MaskCount = 3;
    if (header.Compression == kAlphaBitFields) header.MaskCount = 4;
  }
  for (int i = 0; i < header.MaskCount; ++i) header.Masks[i] = file.u32le();
  return header;
}

// Bit fields are taken in the one layout paint programs write them in:
// 8 bits each of blue, green, red and (or unused) alpha.
bool StandardMasks(const Header& header) {
  return header.Masks[0] == kRedMask && header.Masks[1] == kGreenMask && header.Masks[2] == kBlueMask &&
         (header.Masks[3] == 0 || header.Masks[3] == kAlphaMask);
}

PictureRead ReadPixels(ByteReader& file, const Header& header, uint32_t data_offset,
                       std::vector<PictureColour> palette) {
  LoadedPicture picture;
  picture.Palette = std::move(palette);
  picture.Width = static_cast<int32_t>(header.Width);
  picture.Height = static_cast<int32_t>(header.Height);
  const uint64_t width = static_cast<uint64_t>(header.Width);
  const uint64_t stride = (width * header.BitCount + 31) / 32 * 4;
  if (!file.Holds(data_offset, stride * static_cast<uint64_t>(header.Height))) {
    return Reject(PictureFault::kTruncated, "the file ends before its pixels do");
  }
  const bool indexed = header.BitCount <= 8;
  picture.Indexed = indexed;
  // Only the fourth byte of 32-bit pixels with an alpha mask is alpha; in
  // every other 32-bit file it is unused and often 0.
  const bool alpha = header.BitCount == 32 && header.Masks[3] == kAlphaMask &&
                     (header.Compression == kBitFields || header.Compression == kAlphaBitFields);
  const size_t out_per_pixel = indexed ? 1 : 4;
  picture.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(header.Height) * out_per_pixel);
  const uint8_t mask = static_cast<uint8_t>((1u << std::min<uint16_t>(header.BitCount, 8)) - 1);
  for (int64_t row = 0; row < header.Height; ++row) {
    const int64_t y = header.TopDown ? row : header.Height - 1 - row;
    file.Seek(data_offset + static_cast<uint64_t>(row) * stride);
    const std::span<const uint8_t> bytes = file.bytes(static_cast<size_t>(stride));
    uint8_t* out = picture.Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * out_per_pixel;
    for (uint64_t x = 0; x < width; ++x) {
      if (indexed) {
        const uint64_t bit = x * header.BitCount;
        const unsigned shift = 8 - header.BitCount - static_cast<unsigned>(bit % 8);
        const uint8_t index = static_cast<uint8_t>((bytes[bit / 8] >> shift) & mask);
        if (index >= picture.Palette.size()) {
          return Reject(PictureFault::kDamaged, "a pixel uses colour " + std::to_string(index) +
                                                    ", beyond the file's colour table");
        }
        out[x] = index;
        continue;
      }
      const size_t in_per_pixel = header.BitCount / 8;
      const uint8_t* pixel = bytes.data() + x * in_per_pixel;
      out[4 * x] = pixel[2];
      out[4 * x + 1] = pixel[1];
      out[4 * x + 2] = pixel[0];
      out[4 * x + 3] = alpha ? pixel[3] : 255;
    }
  }
  return picture;
}

PictureRead ReadFile(ByteReader& file) {
  file.Seek(10);
  const uint32_t data_offset = file.u32le();
  const Header header = ReadHeader(file);
  if (!KnownHeaderSize(header.Size)) {
    return Reject(PictureFault::kUnsupported, "a BMP header of " + std::to_string(header.Size) + " bytes is not known");
  }
  if (header.Width < 0) return Reject(PictureFault::kDamaged, "the picture has a negative width");
  if (auto size = CheckPictureSize(header.Width, header.Height)) return *size;
  if (header.BitCount == 16) return Reject(PictureFault::kSixteenBit, "16-bit pictures are not taken; save it with 8 or 24 bits");
  if (header.Compression == kRle8 || header.Compression == kRle4) {
    return Reject(PictureFault::kUnsupported, "compressed (RLE) BMP files are not taken; save it uncompressed");
  }
  const bool bit_fields = header.Compression == kBitFields || header.Compression == kAlphaBitFields;
  if (header.Compression != kNoCompression && !(bit_fields && header.BitCount == 32)) {
    return Reject(PictureFault::kUnsupported, "BMP compression " + std::to_string(header.Compression) + " is not taken");
  }
  if (bit_fields && !StandardMasks(header)) {
    return Reject(PictureFault::kUnsupported, "BMP bit fields other than 8 bits each of red, green and blue are not taken");
  }
  if (header.BitCount != 1 && header.BitCount != 4 && header.BitCount != 8 && header.BitCount != 24 &&
      header.BitCount != 32) {
    return Reject(PictureFault::kUnsupported, std::to_string(header.BitCount) + "-bit BMP files are not taken");
  }

  std::vector<PictureColour> palette;
  if (header.BitCount <= 8) {
    const uint32_t most = 1u << header.BitCount;
    const uint32_t count = header.ColoursUsed == 0 ? most : header.ColoursUsed;
    if (count > most) return Reject(PictureFault::kDamaged, "the colour table holds more colours than the pixels can use");
    const size_t entry_size = header.Size == kCoreHeaderSize ? 3 : 4;
    const uint64_t table = file.Position();
    if (!file.Holds(table, count * entry_size)) return Reject(PictureFault::kTruncated, "the file ends inside its colour table");
    for (uint32_t i = 0; i < count; ++i) {
      const std::span<const uint8_t> entry = file.bytes(entry_size);
      palette.push_back({entry[2], entry[1], entry[0], 255});
    }
  }
  return ReadPixels(file, header, data_offset, std::move(palette));
}

}  // namespace

PictureRead ReadBmp(std::span<const uint8_t> file) {
  ByteReader reader(file, "BMP");
  try {
    return ReadFile(reader);
  } catch (const ProgramError&) {
    // Every read is checked: one past the end means the file is cut short.
    return Reject(PictureFault::kTruncated, "the file ends inside its headers");
  }
}

}  // namespace pixtrove
