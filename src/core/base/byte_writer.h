#pragma once
// The writing twin of ByteReader: builds little-endian records (ZIP headers,
// BMP headers) in memory. Each number goes in at exactly its field's width:
// the overloads take only their own type, so a wider value never slips into
// a narrower field truncated; a caller that has a wider number narrows it on
// purpose, with Narrow, which refuses a value the field cannot hold.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pixtrove {

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(size_t expected_size) { bytes_.reserve(expected_size); }

  void u8(uint8_t value) { bytes_.push_back(value); }
  void u16le(uint16_t value);
  void u32le(uint32_t value);
  void u64le(uint64_t value);
  void bytes(std::span<const uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void text(std::string_view data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

  // No silent conversions: a field is written with a value of its own width.
  template <typename T> void u8(T) = delete;
  template <typename T> void u16le(T) = delete;
  template <typename T> void u32le(T) = delete;
  template <typename T> void u64le(T) = delete;

  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// value as a Field (uint16_t, uint32_t ...); an "Overflow" error naming what
// when it does not fit.
template <typename Field>
Field Narrow(uint64_t value, std::string_view what);

}  // namespace pixtrove
