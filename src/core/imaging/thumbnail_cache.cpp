/*
 * A least-recently-used store. The list keeps entries with the most recent first, and the map
 * finds each node's list element. Find moves a hit to the front. Put evicts from the back until
 * the new entry fits. Drop keeps bytes_, the map and the list in step.
 */
#include "core/imaging/thumbnail_cache.h"

#include <utility>

namespace pixtrove {

const Thumbnail* ThumbnailCache::Find(int32_t node) {
  const auto found = by_node_.find(node);
  if (found == by_node_.end()) return nullptr;
  // Splice moves the element without invalidating iterators, so the iterators held in by_node_
  // stay valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->Picture;
}

void ThumbnailCache::Put(int32_t node, Thumbnail thumbnail) {
  if (const auto known = by_node_.find(node); known != by_node_.end()) Drop(known->second);
  // The old copy is already dropped here, so a too-large replacement leaves the node with nothing
  // kept.
  if (thumbnail.Bytes() > budget_) return;
  while (!entries_.empty() && bytes_ + thumbnail.Bytes() > budget_) Drop(std::prev(entries_.end()));
  bytes_ += thumbnail.Bytes();
  entries_.push_front(Entry{node, std::move(thumbnail)});
  by_node_[node] = entries_.begin();
}

void ThumbnailCache::Clear() {
  entries_.clear();
  by_node_.clear();
  bytes_ = 0;
}

void ThumbnailCache::Drop(std::list<Entry>::iterator entry) {
  bytes_ -= entry->Picture.Bytes();
  by_node_.erase(entry->Node);
  entries_.erase(entry);
}

}  // namespace pixtrove
