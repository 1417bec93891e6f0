#pragma once
// The one way the format readers take numbers and bytes out of a file. The
// reader walks the file from start to end: its position is the file
// position, Seek and Skip check that the file holds it, and every read
// checks what is left first. A short read is an "Input past end of file"
// error that names the file, the offset, what was wanted and what was there.
// The byte order is in every name.
//
// The bytes come from a ByteSource: a span in memory, or (for files too
// large to hold whole) a source that fetches stretches of the file on demand.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pixtrove {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // The count bytes at offset, which the caller has checked lie inside;
  // valid until the next call.
  virtual std::span<const uint8_t> Read(uint64_t offset, size_t count) = 0;
};

class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  uint64_t Size() const override { return data_.size(); }
  std::span<const uint8_t> Read(uint64_t offset, size_t count) override {
    return data_.subspan(static_cast<size_t>(offset), count);
  }

 private:
  std::span<const uint8_t> data_;
};

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> data, std::string name);
  ByteReader(ByteSource& source, std::string name);
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  uint64_t Size() const { return size_; }
  uint64_t Position() const { return position_; }
  uint64_t Remaining() const { return size_ - position_; }
  const std::string& Name() const { return name_; }

  // True when count bytes from offset lie inside the file.
  bool Holds(uint64_t offset, uint64_t count) const { return offset <= size_ && count <= size_ - offset; }

  void Seek(uint64_t position);
  void Skip(uint64_t count);

  uint8_t u8();
  uint16_t u16le();
  int16_t i16le();
  uint32_t u32le();
  int32_t i32le();
  uint16_t u16be();
  uint32_t u32be();
  // The next count bytes; valid until the next read.
  std::span<const uint8_t> bytes(size_t count);

 private:
  void Require(uint64_t count) const;

  SpanSource own_source_{{}};
  ByteSource& source_;
  uint64_t size_;
  std::string name_;
  uint64_t position_ = 0;
};

// Offset of the first occurrence of tag in data, or npos.
size_t FindTag(std::span<const uint8_t> data, std::span<const uint8_t> tag);

// True when data holds tag at offset (false when it ends sooner).
bool HasTagAt(std::span<const uint8_t> data, size_t offset, std::span<const uint8_t> tag);

// The bytes of a four-letter ASCII tag such as "FORM".
std::span<const uint8_t> TagBytes(std::string_view tag);

}  // namespace pixtrove
