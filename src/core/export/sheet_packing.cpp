#include "core/export/sheet_packing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pixtrove {

namespace {

// Widths tried for a page that takes every item left, as multiples of the
// side of a square of the items' area: the narrowest page is not always the
// smallest, as a skyline leaves gaps under tall items.
constexpr double kWidthFactors[] = {1.0, 1.04, 1.08, 1.12, 1.18, 1.25, 1.35, 1.5, 1.75, 2.0, 2.5, 3.0};

// The top edge of the packed area, segment by segment from left to right.
class Skyline {
 public:
  Skyline(int64_t width, int64_t height) : width_(width), height_(height) { segments_.push_back({0, 0, width}); }

  // Places a rectangle as high up, then as far left, as it fits; false when
  // it does not fit at all.
  bool Place(int64_t w, int64_t h, int64_t& x, int64_t& y) {
    size_t best = segments_.size();
    int64_t best_y = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < segments_.size(); ++i) {
      const int64_t left = segments_[i].X;
      if (left + w > width_) break;
      int64_t top = 0;
      for (size_t j = i; j < segments_.size() && segments_[j].X < left + w; ++j) top = std::max(top, segments_[j].Y);
      if (top + h <= height_ && top < best_y) {
        best = i;
        best_y = top;
      }
    }
    if (best == segments_.size()) return false;
    x = segments_[best].X;
    y = best_y;
    Raise(x, w, y + h);
    return true;
  }

 private:
  struct Segment {
    int64_t X, Y, Width;
  };

  // The span [x, x + w), x the start of a segment, now stands at top.
  void Raise(int64_t x, int64_t w, int64_t top) {
    std::vector<Segment> next;
    next.reserve(segments_.size() + 2);
    bool raised = false;
    for (const Segment& s : segments_) {
      const int64_t end = s.X + s.Width;
      if (end <= x) {
        next.push_back(s);
        continue;
      }
      if (!raised) {
        next.push_back({x, top, w});
        raised = true;
      }
      if (end > x + w) next.push_back({std::max(s.X, x + w), s.Y, end - std::max(s.X, x + w)});
    }
    // Neighbours of one height become one segment: fewer steps to try.
    segments_.clear();
    for (const Segment& s : next) {
      if (!segments_.empty() && segments_.back().Y == s.Y) {
        segments_.back().Width += s.Width;
      } else {
        segments_.push_back(s);
      }
    }
  }

  int64_t width_;
  int64_t height_;
  std::vector<Segment> segments_;
};

struct Packed {
  std::vector<size_t> Placed;    // items on the page, positions in `places`
  std::vector<size_t> Left;      // items that did not fit
  int64_t Width = 0, Height = 0; // the extent of what was placed
};

// Packs the items (inflated by padding) in order onto a page of that size.
Packed PackPage(std::span<const SheetItem> items, const std::vector<size_t>& order, int64_t width, int64_t height,
                int64_t padding, std::vector<SheetPlace>& places, int32_t page) {
  Skyline skyline(width + padding, height + padding);
  Packed packed;
  for (const size_t i : order) {
    int64_t x = 0, y = 0;
    if (!skyline.Place(items[i].Width + padding, items[i].Height + padding, x, y)) {
      packed.Left.push_back(i);
      continue;
    }
    places[i] = SheetPlace{page, static_cast<int32_t>(x), static_cast<int32_t>(y)};
    packed.Placed.push_back(i);
    packed.Width = std::max(packed.Width, x + items[i].Width);
    packed.Height = std::max(packed.Height, y + items[i].Height);
  }
  return packed;
}

}  // namespace

SheetLayout PackSheet(std::span<const SheetItem> items, int32_t max_side, int32_t padding) {
  SheetLayout layout;
  layout.Places.assign(items.size(), SheetPlace{});
  const int64_t side = std::max(max_side, 1);
  const int64_t pad = std::max(padding, 0);

  std::vector<size_t> order;
  std::vector<size_t> oversized;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Width <= 0 || items[i].Height <= 0) continue;
    (items[i].Width > side || items[i].Height > side ? oversized : order).push_back(i);
  }
  // Tallest first, then widest: rows of the skyline fill with items of
  // like height. Ties keep the items' order, so a layout is reproducible.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].Height != items[b].Height) return items[a].Height > items[b].Height;
    return items[a].Width > items[b].Width;
  });

  while (!order.empty()) {
    const auto page = static_cast<int32_t>(layout.Pages.size());
    int64_t area = 0;
    int64_t widest = 0;
    for (const size_t i : order) {
      area += (items[i].Width + pad) * (items[i].Height + pad);
      widest = std::max<int64_t>(widest, items[i].Width);
    }
    // A last page: the width whose packing takes the least area.
    std::vector<SheetPlace> best_places;
    Packed best;
    int64_t best_area = std::numeric_limits<int64_t>::max();
    for (const double factor : kWidthFactors) {
      const int64_t width =
          std::clamp(static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(area)) * factor)), widest, side);
      std::vector<SheetPlace> places = layout.Places;
      Packed packed = PackPage(items, order, width, side, pad, places, page);
      if (!packed.Left.empty()) continue;
      if (packed.Width * packed.Height < best_area) {
        best_area = packed.Width * packed.Height;
        best = std::move(packed);
        best_places = std::move(places);
      }
      if (width == side) break;
    }
    if (best_area == std::numeric_limits<int64_t>::max()) {
      // More than one page: this one as full as it gets.
      best = PackPage(items, order, side, side, pad, layout.Places, page);
    } else {
      layout.Places = std::move(best_places);
    }
    layout.Pages.push_back(SheetPage{static_cast<int32_t>(best.Width), static_cast<int32_t>(best.Height), false});
    order = std::move(best.Left);
  }
  for (const size_t i : oversized) {
    layout.Places[i] = SheetPlace{static_cast<int32_t>(layout.Pages.size()), 0, 0};
    layout.Pages.push_back(SheetPage{items[i].Width, items[i].Height, true});
  }
  return layout;
}

}  // namespace pixtrove
