/*
 * Encodes a TestPng into a byte vector with libpng, writing the header, the optional PLTE and tRNS
 * chunks and the rows exactly as given. WriteTestPng builds libpng's palette and row-pointer
 * arrays. Write runs the encoder under a setjmp, with a callback that appends to the vector. A
 * libpng error becomes false, and then a runtime_error once the structs are freed.
 */
#include "support/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace pixtrove::testing {

namespace {

void Append(png_structp png, png_bytep data, size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}
// The bytes already sit in memory, so there is nothing to flush.
void Flush(png_structp) {}

// Nothing here has a destructor: libpng's failure jumps back.
bool Write(png_structp png, png_infop info, const TestPng& picture, std::vector<uint8_t>* bytes,
           const png_color* palette, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, Append, Flush);
  png_set_IHDR(png, info, picture.Width, picture.Height, picture.BitDepth, picture.ColourType,
               picture.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Every chunk is set after IHDR and before png_write_info, which writes them ahead of the image
  // data.
  if (palette != nullptr) png_set_PLTE(png, info, palette, static_cast<int>(picture.Palette.size() / 3));
  if (picture.Transparency) {
    png_set_tRNS(png, info, picture.Transparency->data(), static_cast<int>(picture.Transparency->size()), nullptr);
  }
  if (picture.TransparentColour) {
    png_color_16 colour{0, (*picture.TransparentColour)[0], (*picture.TransparentColour)[1],
                        (*picture.TransparentColour)[2], 0};
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> WriteTestPng(const TestPng& picture) {
  std::vector<png_color> palette;
  // Only whole triples become entries: 7 palette bytes give 2 entries, and the last byte is
  // dropped.
  for (size_t i = 0; i + 2 < picture.Palette.size(); i += 3) {
    palette.push_back({picture.Palette[i], picture.Palette[i + 1], picture.Palette[i + 2]});
  }
  // Copied because libpng takes non-const row pointers.
  std::vector<std::vector<uint8_t>> rows = picture.Rows;
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = Write(png, info, picture, &bytes, palette.empty() ? nullptr : palette.data(), pointers.data());
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("libpng refused the test picture");
  return bytes;
}

}  // namespace pixtrove::testing
