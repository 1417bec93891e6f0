#include "core/formats/png_encoder.h"

#include <png.h>

#include <new>
#include <stdexcept>

#include "core/base/errors.h"

namespace pixtrove {

namespace {

constexpr int kPaletteEntries = 256;

// Where libpng's output goes. A failed append is remembered and turned into
// libpng's own failure outside the catch block, so that no exception has to
// travel through libpng's C frames.
struct Output {
  std::vector<uint8_t>* Bytes = nullptr;
};

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* output = static_cast<Output*>(png_get_io_ptr(png));
  bool out_of_memory = false;
  try {
    output->Bytes->insert(output->Bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  if (out_of_memory) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// libpng's messages go nowhere: a failure jumps back to WritePng, whose
// caller reports it.
void FailSilently(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void WarnSilently(png_structp, png_const_charp) {}

// Everything that can fail inside libpng happens here, after the setjmp that
// a failure jumps back to. Nothing in this function has a destructor, so the
// jump skips none.
bool WritePng(png_structp png, png_infop info, const PngPicture& picture, const PngCompression& compression,
              Output& output, const png_color* palette, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &output, AppendBytes, FlushNothing);
  png_set_compression_level(png, compression.Level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, compression.Filters);
  const bool indexed = picture.Pixels == PngPixels::kIndexed8;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width), static_cast<png_uint_32>(picture.Height), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    png_set_PLTE(png, info, palette, kPaletteEntries);
    if (picture.IndexZeroTransparent) {
      // One alpha value: entry 0 transparent; the entries after the last
      // value given stay opaque.
      png_byte alpha_of_index_zero = 0;
      png_set_tRNS(png, info, &alpha_of_index_zero, 1, nullptr);
    }
  }
  if (picture.Offset) png_set_oFFs(png, info, (*picture.Offset)[0], (*picture.Offset)[1], PNG_OFFSET_PIXEL);
  png_write_info(png, info);
  if (!indexed) png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

void CheckDescription(const PngPicture& picture) {
  const int64_t bytes_per_pixel = picture.Pixels == PngPixels::kIndexed8 ? 1 : 3;
  if (picture.Width <= 0 || picture.Height <= 0 || static_cast<uint32_t>(picture.Width) > PNG_USER_WIDTH_MAX ||
      static_cast<uint32_t>(picture.Height) > PNG_USER_HEIGHT_MAX) {
    throw std::invalid_argument("PNG picture size out of range");
  }
  if (picture.Stride < picture.Width * bytes_per_pixel ||
      static_cast<uint64_t>(picture.Rows.size()) <
          static_cast<uint64_t>(picture.Height) * static_cast<uint64_t>(picture.Stride)) {
    throw std::invalid_argument("PNG picture rows too short");
  }
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngPicture& picture, const PngCompression& compression) {
  CheckDescription(picture);

  std::array<png_color, kPaletteEntries> palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {picture.Palette[3 * i], picture.Palette[3 * i + 1], picture.Palette[3 * i + 2]};
  }
  // libpng takes the rows top first; a bottom-up picture is handed over in
  // reverse, without copying a pixel.
  std::vector<png_bytep> rows(static_cast<size_t>(picture.Height));
  for (size_t y = 0; y < rows.size(); ++y) {
    const size_t stored = picture.BottomUp ? rows.size() - 1 - y : y;
    rows[y] = const_cast<png_bytep>(picture.Rows.data() + stored * static_cast<size_t>(picture.Stride));
  }

  std::vector<uint8_t> bytes;
  Output output{&bytes};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailSilently, WarnSilently);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool written = info != nullptr && WritePng(png, info, picture, compression, output, palette.data(), rows.data());
  png_destroy_write_struct(&png, &info);
  // The description was checked above; what is left to fail is memory.
  if (!written) throw MakeError(kErrOutOfMemory, "PNG");
  return bytes;
}

}  // namespace pixtrove
