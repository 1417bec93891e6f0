#include "core/formats/png_decoder.h"

// The start of every PNG file, read here before libpng sees it:
//   offset 0    8 bytes  the signature 89 50 4E 47 0D 0A 1A 0A
//   offset 8    4 bytes  13, the length of the header chunk (big-endian)
//   offset 12   4 bytes  "IHDR"
//   offset 16   4 bytes  width      offset 20  4 bytes  height
//   offset 24   1 byte   bit depth  offset 25  1 byte   colour type
//   offset 26   compression, filter, interlace method (1 byte each)

#include <png.h>

#include <cstring>
#include <new>

#include "core/base/byte_reader.h"
#include "core/base/errors.h"

namespace pixtrove {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kHeaderChunkLength = 13;
constexpr uint8_t kSixteenBits = 16;
constexpr uint8_t kNotInterlaced = 0;
// Deflate cannot make more than about 1032 bytes of one: a picture whose
// rows need more than that many times the file's size cannot be in it, and
// is refused before its rows are allocated.
constexpr uint64_t kMostDeflateRatio = 1032;

PictureRejection Reject(PictureFault fault, std::string reason) { return {fault, std::move(reason)}; }

struct Input {
  std::span<const uint8_t> File;
  size_t Position = 0;
  bool PastEnd = false;
  char Message[128] = {};
};

void ReadBytes(png_structp png, png_bytep data, size_t length) {
  auto* input = static_cast<Input*>(png_get_io_ptr(png));
  if (length > input->File.size() - input->Position) {
    input->PastEnd = true;
    png_error(png, "past the end");
  }
  std::memcpy(data, input->File.data() + input->Position, length);
  input->Position += length;
}

// libpng's message is kept for the rejection; the failure jumps back to
// the setjmp of the step that called libpng.
void Fail(png_structp png, png_const_charp message) {
  auto* input = static_cast<Input*>(png_get_error_ptr(png));
  std::strncpy(input->Message, message, sizeof(input->Message) - 1);
  png_longjmp(png, 1);
}
void Warn(png_structp, png_const_charp) {}

// The header, the palette and the transforms that give one byte per index
// or four per pixel. Nothing here has a destructor: a failure jumps back.
bool ReadInfo(png_structp png, png_infop info, Input& input) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadBytes);
  png_set_user_limits(png, kMostPictureSide, kMostPictureSide);
  png_read_info(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);
  } else {
    png_set_expand(png);  // fewer bits to 8, a transparent colour to alpha
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, info);
  return true;
}

// The reasons a header alone gives; nothing when the picture can be read.
std::optional<PictureRejection> CheckHeader(std::span<const uint8_t> file) {
  ByteReader reader(file, "PNG");
  try {
    reader.Seek(sizeof(kSignature));
    const uint32_t length = reader.u32be();
    const std::span<const uint8_t> type = reader.bytes(4);
    if (length != kHeaderChunkLength || !HasTagAt(type, 0, TagBytes("IHDR"))) {
      return Reject(PictureFault::kDamaged, "the file does not start with a PNG header");
    }
    const uint32_t width = reader.u32be();
    const uint32_t height = reader.u32be();
    const uint8_t depth = reader.u8();
    const uint8_t colour_type = reader.u8();
    reader.Skip(2);
    const uint8_t interlace = reader.u8();
    if (auto size = CheckPictureSize(width, height)) return size;
    if (depth == kSixteenBits) {
      return Reject(PictureFault::kSixteenBit, "16-bit pictures are not taken; save it with 8 bits per channel");
    }
    if (interlace != kNotInterlaced) {
      return Reject(PictureFault::kInterlaced, "interlaced PNG files are not taken; save it without interlacing");
    }
    const uint64_t channels = colour_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colour_type == PNG_COLOR_TYPE_RGB ? 3
                              : colour_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    const uint64_t row_bytes = (uint64_t{width} * channels * depth + 7) / 8 + 1;  // and its filter byte
    if (row_bytes * height > kMostDeflateRatio * file.size()) {
      return Reject(PictureFault::kTruncated, "the file is too short for a picture of " + std::to_string(width) +
                                                  " x " + std::to_string(height) + " pixels");
    }
  } catch (const ProgramError&) {
    return Reject(PictureFault::kTruncated, "the file ends inside its header");
  }
  return std::nullopt;
}

}  // namespace

PictureRead DecodePng(std::span<const uint8_t> file) {
  if (file.size() < sizeof(kSignature) || std::memcmp(file.data(), kSignature, sizeof(kSignature)) != 0) {
    return Reject(PictureFault::kNotAPicture, "not a PNG file");
  }
  if (auto rejected = CheckHeader(file)) return *rejected;

  Input input{file};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, Fail, Warn);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw MakeError(kErrOutOfMemory, "PNG");
  }
  auto failure = [&] {
    const PictureRejection rejection =
        input.PastEnd ? Reject(PictureFault::kTruncated, "the file ends before its pixels do")
                      : Reject(PictureFault::kDamaged, std::string("damaged PNG file: ") + input.Message);
    png_destroy_read_struct(&png, &info, nullptr);
    return rejection;
  };
  if (!ReadInfo(png, info, input)) return failure();

  LoadedPicture picture;
  picture.Width = static_cast<int32_t>(png_get_image_width(png, info));
  picture.Height = static_cast<int32_t>(png_get_image_height(png, info));
  picture.Indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  const size_t row_bytes = png_get_rowbytes(png, info);
  const size_t pixel_bytes = picture.Indexed ? 1 : 4;
  if (row_bytes != static_cast<size_t>(picture.Width) * pixel_bytes) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Reject(PictureFault::kUnsupported, "a PNG layout that is not taken");
  }
  if (picture.Indexed) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) == 0) alpha_count = 0;
    for (int i = 0; i < count; ++i) {
      picture.Palette.push_back({colours[i].red, colours[i].green, colours[i].blue,
                                 i < alpha_count ? alpha[i] : uint8_t{255}});
    }
  }
  std::vector<png_bytep> rows;
  try {
    picture.Pixels.resize(row_bytes * static_cast<size_t>(picture.Height));
    rows.resize(static_cast<size_t>(picture.Height));
  } catch (const std::bad_alloc&) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw MakeError(kErrOutOfMemory, "PNG");
  }
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = picture.Pixels.data() + y * row_bytes;
  if (!ReadRows(png, info, rows.data())) return failure();
  png_destroy_read_struct(&png, &info, nullptr);

  if (picture.Indexed) {
    for (const uint8_t index : picture.Pixels) {
      if (index >= picture.Palette.size()) {
        return Reject(PictureFault::kDamaged,
                      "a pixel uses colour " + std::to_string(index) + ", beyond the file's palette");
      }
    }
  }
  return picture;
}

}  // namespace pixtrove
