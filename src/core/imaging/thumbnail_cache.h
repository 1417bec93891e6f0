#pragma once
// The thumbnails a grid has made, kept while they fit in a memory budget:
// the least recently used goes first when a new one would not fit. A grid
// of 150,000 sprites therefore costs what the cells near the view cost,
// whatever the archive's size.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "core/imaging/thumbnail.h"

namespace pixtrove {

// Thumbnails of up to 256 × 256 pixels take 256 KiB each: 48 MiB keep the
// cells of several screens of the largest size, and hundreds of screens of
// small sprites.
inline constexpr size_t kThumbnailCacheBytes = size_t{48} << 20;

class ThumbnailCache {
 public:
  explicit ThumbnailCache(size_t budget_bytes = kThumbnailCacheBytes) : budget_(budget_bytes) {}

  // The thumbnail of node, made the most recently used; none when it is not
  // kept.
  const Thumbnail* Find(int32_t node);
  // Keeps thumbnail for node (replacing what was kept for it), making room
  // by dropping the least recently used. One larger than the whole budget
  // is not kept.
  void Put(int32_t node, Thumbnail thumbnail);
  void Clear();

  size_t Bytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    int32_t Node = 0;
    Thumbnail Picture;
  };
  void Drop(std::list<Entry>::iterator entry);

  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<int32_t, std::list<Entry>::iterator> by_node_;
};

}  // namespace pixtrove
