#include "core/formats/archive_writer.h"

// The layout is the reader's (resource_archive.cpp): entry count (4 bytes),
// one presence byte per entry, the present entries' records back to back,
// each a 12-byte header (width, height: 2 bytes each; the two extra values:
// 4 bytes each; all little-endian) and its pixels.

#include <limits>

#include "core/base/byte_writer.h"
#include "core/base/errors.h"
#include "core/formats/loaded_picture.h"
#include "core/formats/resource_archive.h"

namespace pixtrove {

namespace {

constexpr uint8_t kPresent = 1;
constexpr uint8_t kAbsent = 0;

}  // namespace

ArchiveFileContent::ArchiveFileContent(std::span<const ArchiveEntryContent> entries, std::span<const uint8_t> tail) {
  // The reader refuses an archive of more entries.
  if (entries.size() > static_cast<size_t>(kMostArchiveEntries)) throw MakeError(kErrOverflow, "archive entries");
  ByteWriter head(4 + entries.size());
  head.u32le(static_cast<uint32_t>(entries.size()));
  size_t new_sprites = 0;
  for (const ArchiveEntryContent& entry : entries) {
    head.u8(std::holds_alternative<std::monostate>(entry) ? kAbsent : kPresent);
    new_sprites += std::holds_alternative<NewSprite>(entry) ? 1 : 0;
  }
  head_ = head.Take();
  pieces_.push_back(head_);
  size_ = head_.size();

  // Reserved whole first: the pieces point into it.
  ByteWriter headers(new_sprites * kSpriteHeaderSize);
  for (const ArchiveEntryContent& entry : entries) {
    if (const auto* sprite = std::get_if<NewSprite>(&entry)) {
      if (CheckPictureSize(sprite->Width, sprite->Height) || sprite->Width < 0 || sprite->Height < 0 ||
          sprite->Pixels.size() != static_cast<uint64_t>(sprite->Width) * static_cast<uint64_t>(sprite->Height)) {
        throw MakeError(kErrOverflow, "sprite size");
      }
      headers.u16le(static_cast<uint16_t>(sprite->Width));
      headers.u16le(static_cast<uint16_t>(sprite->Height));
      headers.u32le(static_cast<uint32_t>(sprite->Extra1));
      headers.u32le(static_cast<uint32_t>(sprite->Extra2));
    }
  }
  headers_ = headers.Take();

  size_t header = 0;
  for (const ArchiveEntryContent& entry : entries) {
    if (std::holds_alternative<std::monostate>(entry)) continue;
    // A record's position is a 32-bit offset in the reader's tables.
    if (size_ > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) throw MakeError(kErrOverflow, "archive size");
    if (const auto* record = std::get_if<std::span<const uint8_t>>(&entry)) {
      pieces_.push_back(*record);
      size_ += record->size();
      continue;
    }
    const NewSprite& sprite = std::get<NewSprite>(entry);
    pieces_.push_back(std::span<const uint8_t>(headers_).subspan(header, kSpriteHeaderSize));
    pieces_.push_back(sprite.Pixels);
    header += kSpriteHeaderSize;
    size_ += kSpriteHeaderSize + sprite.Pixels.size();
  }
  if (!tail.empty()) pieces_.push_back(tail);
  size_ += tail.size();
}

}  // namespace pixtrove
