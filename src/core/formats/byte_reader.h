#pragma once
// The one way the format readers take numbers and bytes out of a file's
// content. Every read checks what is left first; a short read is an "Input
// past end of file" error that names the file, the offset, what was wanted
// and what was there. The byte order is in every name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pixtrove {

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> data, std::string name);

  size_t Size() const { return data_.size(); }
  size_t Position() const { return position_; }
  size_t Remaining() const { return data_.size() - position_; }

  void Seek(size_t position);
  void Skip(size_t count);

  uint8_t u8();
  uint16_t u16le();
  int16_t i16le();
  uint32_t u32le();
  int32_t i32le();
  uint16_t u16be();
  uint32_t u32be();
  std::span<const uint8_t> bytes(size_t count);

 private:
  void Require(size_t count) const;

  std::span<const uint8_t> data_;
  std::string name_;
  size_t position_ = 0;
};

// Offset of the first occurrence of tag in data, or npos.
size_t FindTag(std::span<const uint8_t> data, std::span<const uint8_t> tag);

// True when data holds tag at offset (false when it ends sooner).
bool HasTagAt(std::span<const uint8_t> data, size_t offset, std::span<const uint8_t> tag);

// The bytes of a four-letter ASCII tag such as "FORM".
std::span<const uint8_t> TagBytes(std::string_view tag);

}  // namespace pixtrove
