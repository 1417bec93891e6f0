/*
 * Sends a picture file to the BMP reader when it starts with "BM", to the PNG decoder when its
 * first byte is 0x89, and otherwise rejects it.
 */
#include "core/formats/picture_reader.h"

#include "core/formats/bmp_reader.h"
#include "core/formats/png_decoder.h"

namespace pixtrove {

PictureRead ReadPictureFile(std::span<const uint8_t> file) {
  constexpr uint8_t kPngFirstByte = 0x89;
  if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return ReadBmp(file);
  // Only one byte is tested here; DecodePng compares the whole 8-byte signature and rejects a
  // mismatch itself.
  if (!file.empty() && file[0] == kPngFirstByte) return DecodePng(file);
  return PictureRejection{PictureFault::kNotAPicture, "not a BMP or PNG picture"};
}

}  // namespace pixtrove
