/*
 * Decodes an in-memory PNG with libpng in two passes over one read struct. The first pass reads
 * the header chunks and fills the size, depth, colour type, palette, tRNS and pixel offset. The
 * second pass reads the raw rows into buffers sized from that header. Bytes come from the vector
 * through a read callback that keeps a position, and any libpng error jumps back into ReadInto,
 * which returns false so the caller can free the structs before throwing.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace pixtrove::testing {

namespace {

struct Input {
  const std::vector<uint8_t>* File = nullptr;
  size_t Position = 0;
};

void ReadBytes(png_structp png, png_bytep data, size_t length) {
  auto* input = static_cast<Input*>(png_get_io_ptr(png));
  // Written as a subtraction, which cannot wrap because Position never passes the size; a read
  // past the end makes png_error jump back to the setjmp in ReadInto.
  if (length > input->File->size() - input->Position) png_error(png, "past the end");
  std::memcpy(data, input->File->data() + input->Position, length);
  input->Position += length;
}

// Nothing with a destructor lives here: libpng's failure jumps back to the
// setjmp. The rows were sized by the caller from the header read first.
bool ReadInto(png_structp png, png_infop info, Input& input, StoredPng& stored, bool header_only,
              png_bytepp rows) {
  // Each call sets its own jump point, because the first call's frame is gone by the second read.
  if (setjmp(png_jmpbuf(png))) return false;
  if (header_only) {
    png_set_read_fn(png, &input, ReadBytes);
    png_read_info(png, info);
    stored.Width = png_get_image_width(png, info);
    stored.Height = png_get_image_height(png, info);
    stored.BitDepth = png_get_bit_depth(png, info);
    stored.ColourType = png_get_color_type(png, info);
    return true;
  }
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

StoredPng ReadStoredPng(const std::vector<uint8_t>& file) {
  StoredPng stored;
  Input input{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!ReadInto(png, info, input, stored, true, nullptr)) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("libpng refused the header");
  }
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries) != 0) {
    for (int i = 0; i < entries; ++i) stored.Palette.insert(stored.Palette.end(), {palette[i].red, palette[i].green, palette[i].blue});
  }
  png_bytep alpha = nullptr;
  int alpha_count = 0;
  if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0) {
    stored.Transparency = std::vector<uint8_t>(alpha, alpha + alpha_count);
  }
  png_int_32 offset_x = 0;
  png_int_32 offset_y = 0;
  int unit = 0;
  if (png_get_oFFs(png, info, &offset_x, &offset_y, &unit) != 0 && unit == PNG_OFFSET_PIXEL) {
    stored.Offset = std::array<int32_t, 2>{offset_x, offset_y};
  }
  const size_t row_bytes = png_get_rowbytes(png, info);
  // Every row is allocated from the header before any pixel is read: 10 pixels of 4-bit palette
  // give 5 bytes a row, so an absurd height asks for that much memory here.
  stored.Rows.assign(stored.Height, std::vector<uint8_t>(row_bytes));
  std::vector<png_bytep> rows;
  for (auto& row : stored.Rows) rows.push_back(row.data());
  const bool read = ReadInto(png, info, input, stored, false, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) throw std::runtime_error("libpng refused the pixels");
  return stored;
}

}  // namespace pixtrove::testing
