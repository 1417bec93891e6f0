/*
 * A bounds-checked cursor over a span of bytes, plus helpers for finding byte tags. Every read
 * first calls Require, which throws a kErrInputPastEnd ProgramError naming the reader, the offset
 * and how many bytes were wanted and available, so a caller can catch one error for any cut-short
 * input. The 32-bit reads are two 16-bit reads.
 */
#include "core/formats/byte_reader.h"

#include <algorithm>

#include "core/base/errors.h"

namespace pixtrove {

ByteReader::ByteReader(std::span<const uint8_t> data, std::string name)
    : data_(data), name_(std::move(name)) {}

void ByteReader::Require(size_t count) const {
  if (count > Remaining()) {
    throw MakeError(kErrInputPastEnd, name_ + ": offset " + std::to_string(position_) + ", wanted " +
                                          std::to_string(count) + ", " + std::to_string(Remaining()) +
                                          " available");
  }
}

void ByteReader::Seek(size_t position) {
  // Seeking exactly to data_.size() is allowed; it leaves nothing to read, and the next read
  // throws.
  if (position > data_.size()) {
    throw MakeError(kErrInputPastEnd, name_ + ": offset " + std::to_string(position) + " beyond " +
                                          std::to_string(data_.size()) + " bytes");
  }
  position_ = position;
}

void ByteReader::Skip(size_t count) {
  Require(count);
  position_ += count;
}

uint8_t ByteReader::u8() {
  Require(1);
  return data_[position_++];
}

uint16_t ByteReader::u16le() {
  Require(2);
  const uint16_t value = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
  position_ += 2;
  return value;
}

int16_t ByteReader::i16le() { return static_cast<int16_t>(u16le()); }

// With 2 or 3 bytes left, the second read throws after the first has already moved position_ by 2.
// Bytes 01 02 03 04 give 0x0201 | 0x0403 << 16 = 0x04030201.
uint32_t ByteReader::u32le() {
  const uint32_t low = u16le();
  const uint32_t high = u16le();
  return low | (high << 16);
}

// Keeps the bits: 0xFFFFFFFF reads as -1.
int32_t ByteReader::i32le() { return static_cast<int32_t>(u32le()); }

uint16_t ByteReader::u16be() {
  Require(2);
  const uint16_t value = static_cast<uint16_t>((data_[position_] << 8) | data_[position_ + 1]);
  position_ += 2;
  return value;
}

uint32_t ByteReader::u32be() {
  const uint32_t high = u16be();
  const uint32_t low = u16be();
  return (high << 16) | low;
}

std::span<const uint8_t> ByteReader::bytes(size_t count) {
  Require(count);
  const auto out = data_.subspan(position_, count);
  position_ += count;
  return out;
}

size_t FindTag(std::span<const uint8_t> data, std::span<const uint8_t> tag) {
  const auto it = std::search(data.begin(), data.end(), tag.begin(), tag.end());
  // npos when the tag does not occur.
  return it == data.end() ? std::string_view::npos : static_cast<size_t>(it - data.begin());
}

bool HasTagAt(std::span<const uint8_t> data, size_t offset, std::span<const uint8_t> tag) {
  // offset is checked first so that data.size() - offset cannot wrap.
  if (offset > data.size() || tag.size() > data.size() - offset) return false;
  return std::equal(tag.begin(), tag.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The span points into the caller's characters, so it must not outlive them.
std::span<const uint8_t> TagBytes(std::string_view tag) {
  return {reinterpret_cast<const uint8_t*>(tag.data()), tag.size()};
}

}  // namespace pixtrove
