/*
 * Reads little- and big-endian numbers and raw bytes from a ByteSource at a moving position, and
 * refuses any read or seek past the end with a named error. Each number read goes through bytes,
 * which checks with Require before asking the source, so a source is only asked for stretches
 * inside its size.
 */
#include "core/base/byte_reader.h"

#include <algorithm>

#include "core/base/errors.h"

namespace pixtrove {

// own_source_ is declared before source_, so it is built before source_ binds to it. Because the
// reference points into the object itself, copying would leave a copy reading the original's span.
ByteReader::ByteReader(std::span<const uint8_t> data, std::string name)
    : own_source_(data), source_(own_source_), size_(data.size()), name_(std::move(name)) {}

// The source is held by reference and must outlive the reader.
ByteReader::ByteReader(ByteSource& source, std::string name)
    : source_(source), size_(source.Size()), name_(std::move(name)) {}

void ByteReader::Require(uint64_t count) const {
  // Comparing with Remaining rather than adding position and count means a huge count cannot
  // overflow the sum. A failure reads like "units.rx: offset 10, wanted 4, 2 available".
  if (count > Remaining()) {
    throw MakeError(kErrInputPastEnd, name_ + ": offset " + std::to_string(position_) + ", wanted " +
                                          std::to_string(count) + ", " + std::to_string(Remaining()) +
                                          " available");
  }
}

void ByteReader::Seek(uint64_t position) {
  // Seeking to exactly the size is allowed and leaves nothing to read.
  if (position > size_) {
    throw MakeError(kErrInputPastEnd, name_ + ": offset " + std::to_string(position) + " beyond " +
                                          std::to_string(size_) + " bytes");
  }
  position_ = position;
}

void ByteReader::Skip(uint64_t count) {
  Require(count);
  position_ += count;
}

uint8_t ByteReader::u8() { return bytes(1)[0]; }

uint16_t ByteReader::u16le() {
  const auto b = bytes(2);
  // Bytes 0x34 0x12 give 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// 0xFFFF reads as -1.
int16_t ByteReader::i16le() { return static_cast<int16_t>(u16le()); }

uint32_t ByteReader::u32le() {
  const uint32_t low = u16le();
  const uint32_t high = u16le();
  // The low half comes first: bytes 78 56 34 12 give 0x12345678.
  return low | (high << 16);
}

int32_t ByteReader::i32le() { return static_cast<int32_t>(u32le()); }

uint16_t ByteReader::u16be() {
  const auto b = bytes(2);
  return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t ByteReader::u32be() {
  const uint32_t high = u16be();
  const uint32_t low = u16be();
  return (high << 16) | low;
}

std::span<const uint8_t> ByteReader::bytes(size_t count) {
  Require(count);
  const auto out = source_.Read(position_, count);
  position_ += count;
  return out;
}

size_t FindTag(std::span<const uint8_t> data, std::span<const uint8_t> tag) {
  const auto it = std::search(data.begin(), data.end(), tag.begin(), tag.end());
  return it == data.end() ? std::string_view::npos : static_cast<size_t>(it - data.begin());
}

bool HasTagAt(std::span<const uint8_t> data, size_t offset, std::span<const uint8_t> tag) {
  if (offset > data.size() || tag.size() > data.size() - offset) return false;
  return std::equal(tag.begin(), tag.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::span<const uint8_t> TagBytes(std::string_view tag) {
  return {reinterpret_cast<const uint8_t*>(tag.data()), tag.size()};
}

}  // namespace pixtrove
