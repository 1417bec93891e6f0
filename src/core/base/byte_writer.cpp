/*
 * Appends little-endian numbers to a growing byte vector, lowest byte first. Narrow cuts a wide
 * number to a field's width only when it fits.
 */
#include "core/base/byte_writer.h"

#include <limits>
#include <string>

#include "core/base/errors.h"

namespace pixtrove {

void ByteWriter::u16le(uint16_t value) {
  bytes_.push_back(static_cast<uint8_t>(value));
  bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::u32le(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::u64le(uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

template <typename Field>
Field Narrow(uint64_t value, std::string_view what) {
  if (value > std::numeric_limits<Field>::max()) {
    // Narrowing 70000 to uint16_t throws an Overflow error naming what and the value.
    throw MakeError(kErrOverflow, std::string(what) + ": " + std::to_string(value));
  }
  return static_cast<Field>(value);
}

// Narrow is defined in this file, so only these three widths can be used from other files.
template uint8_t Narrow<uint8_t>(uint64_t, std::string_view);
template uint16_t Narrow<uint16_t>(uint64_t, std::string_view);
template uint32_t Narrow<uint32_t>(uint64_t, std::string_view);

}  // namespace pixtrove
