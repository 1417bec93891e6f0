/*
 * Converts the zoom between text, list steps and slider positions in twips. The range checks
 * compare doubles against kMinZoom and kMaxTypedZoom, while the slider is clamped to kMaxZoom.
 */
#include "core/imaging/zoom.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/numbers.h"

namespace pixtrove {

std::string ZoomCaption(int32_t zoom) { return std::to_string(zoom) + " %"; }

std::optional<int32_t> ZoomFromChoice(std::string_view text) {
  const double zoom = RoundHalfEven(ReadNumber(TrimBlanks(text)));
  // Written as a negation, so any value that fails both comparisons, NaN included, is refused.
  if (!(zoom >= kMinZoom && zoom <= kMaxTypedZoom)) return std::nullopt;
  return static_cast<int32_t>(zoom);
}

std::optional<int32_t> ZoomFromTypedText(std::string_view text) {
  const double zoom = ReadNumber(TrimBlanks(text));
  if (!(zoom >= kMinZoom && zoom <= kMaxTypedZoom)) return std::nullopt;
  // The unrounded value was checked first, so 9.6 is refused here even though it would round to 10
  // and pass.
  return ZoomFromChoice(text);
}

int32_t StepZoom(int32_t zoom, int direction) {
  if (direction > 0) {
    for (int32_t value : kZoomValues) {
      if (value > zoom) return value;
    }
  } else if (direction < 0) {
    for (auto it = kZoomValues.rbegin(); it != kZoomValues.rend(); ++it) {
      if (*it < zoom) return *it;
    }
  }
  return zoom;
}

int32_t ZoomHandleLeft(int32_t zoom, int32_t rule_left, int32_t rule_range) {
  zoom = std::min(zoom, kMaxZoom);
  // Zoom 250 on a rule starting at 100 with range 3900: 240 / 390 × 3900 = 2400, so the handle's
  // left edge is 2500.
  return rule_left + RoundToInt32(static_cast<double>(zoom - kMinZoom) / (kMaxZoom - kMinZoom) * rule_range);
}

std::optional<ZoomDrag> DragZoomHandle(int32_t handle_left, int32_t handle_width, int32_t pointer_x,
                                       int32_t rule_left, int32_t rule_width, int32_t rule_range,
                                       int32_t twips_per_pixel) {
  // The handle's centre follows the pointer.
  const int32_t left = RoundToInt32(handle_left - handle_width / 2.0 + pointer_x);
  // A move of less than one screen pixel, in twips, is ignored.
  if (std::abs(left - handle_left) < twips_per_pixel - 1) return std::nullopt;
  if (left > rule_left) {
    if (left + handle_width < rule_left + rule_width) {
      const double share = rule_range > 0 ? static_cast<double>(left - rule_left) / rule_range : 0.0;
      // The share of the rule maps linearly onto 10 to 400.
      return ZoomDrag{left, RoundToInt32(share * (kMaxZoom - kMinZoom) + kMinZoom)};
    }
    // Past the right end: the handle's centre sits on the end of the rule.
    return ZoomDrag{RoundToInt32(rule_left + rule_width - handle_width / 2.0), kMaxZoom};
  }
  // At or before the rule's start, the handle's centre sits on that start and the zoom is the
  // minimum.
  return ZoomDrag{RoundToInt32(rule_left - handle_width / 2.0), kMinZoom};
}

}  // namespace pixtrove
