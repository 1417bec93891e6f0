#pragma once
// The zoom factor's rules: the list of values offered, what typed text is
// accepted, and the slider's handle position and drag arithmetic (in twips,
// like every control position of the window).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pixtrove {

inline constexpr int32_t kMinZoom = 10;
inline constexpr int32_t kFullSize = 100;  // one screen pixel per graphic pixel
inline constexpr int32_t kMaxZoom = 400;  // the top of the list and of the slider
// Typed values may go further, for small sprites.
inline constexpr int32_t kMaxTypedZoom = 1600;
inline constexpr std::array<int32_t, 9> kZoomValues = {10, 50, 100, 150, 200, 250, 300, 350, 400};

// "250 %"
std::string ZoomCaption(int32_t zoom);

// A value chosen in the list or set by another control: the rounded leading
// number, if it lies within 10 to 1600.
std::optional<int32_t> ZoomFromChoice(std::string_view text);

// A value typed and confirmed with Enter: the unrounded number must lie
// within 10 to 1600 (so 9.6 is refused while 10.4 gives 10).
std::optional<int32_t> ZoomFromTypedText(std::string_view text);

// The next value of the list above (direction > 0) or below (direction < 0)
// the zoom, for the wheel and the keyboard; the zoom itself at either end.
// A zoom between two list values steps to the neighbour in that direction.
int32_t StepZoom(int32_t zoom, int direction);

// Left edge of the handle for a zoom value; above 400 the handle stays at
// the rule's end.
int32_t ZoomHandleLeft(int32_t zoom, int32_t rule_left, int32_t rule_range);

struct ZoomDrag {
  int32_t HandleLeft = 0;
  int32_t Zoom = 0;
};

// A drag of the handle with the pointer at x inside it; nothing when the move
// is below a screen pixel.
std::optional<ZoomDrag> DragZoomHandle(int32_t handle_left, int32_t handle_width, int32_t pointer_x,
                                       int32_t rule_left, int32_t rule_width, int32_t rule_range,
                                       int32_t twips_per_pixel);

}  // namespace pixtrove
