#pragma once
// Writing a resource archive (".rx"): the mirror of the reader. Each entry
// is absent, a sprite record of an existing archive copied byte for byte,
// or a sprite made anew; so an archive rebuilt from its own records is the
// same file, byte for byte.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace pixtrove {

struct NewSprite {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Extra1 = 0;  // the drawing offset
  int32_t Extra2 = 0;
  std::span<const uint8_t> Pixels;  // Width x Height palette indices, top row first
};

// Absent (monostate), a whole record as it stands in an archive (its
// header and pixels), or a new sprite.
using ArchiveEntryContent = std::variant<std::monostate, std::span<const uint8_t>, NewSprite>;

// The archive's file as the pieces it is written in: the entry count and
// presence bytes, then each present entry's record, then tail (bytes an
// old archive carried after its last record). The spans given must outlive
// it. A sprite whose size is not a sprite's (a side of 0, beyond 32767, or
// pixels of another count), and an archive whose records would start past
// the reach of a 32-bit offset, throw an "Overflow" ProgramError.
class ArchiveFileContent {
 public:
  ArchiveFileContent(std::span<const ArchiveEntryContent> entries, std::span<const uint8_t> tail);
  ArchiveFileContent(const ArchiveFileContent&) = delete;
  ArchiveFileContent& operator=(const ArchiveFileContent&) = delete;

  std::span<const std::span<const uint8_t>> Pieces() const { return pieces_; }
  uint64_t Size() const { return size_; }

 private:
  std::vector<uint8_t> head_;     // the count and presence bytes
  std::vector<uint8_t> headers_;  // the new sprites' 12-byte headers, back to back
  std::vector<std::span<const uint8_t>> pieces_;
  uint64_t size_ = 0;
};

}  // namespace pixtrove
