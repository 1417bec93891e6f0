#pragma once
// A picture's body decoded into its pixel array: plain rows one after the
// other, or ByteRun1 runs that never cross the end of a row.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/file_io.h"
#include "core/formats/pixel_array.h"

namespace pixtrove {

enum class BodyEnd {
  kComplete,     // every pixel written
  kRowCrossed,   // a run would cross the end of its row: the picture is rejected
  kStopped,      // a checkpoint answered stop
};

struct DecodedBody {
  PixelArray Pixels;  // the pixels written before the end stay
  BodyEnd End = BodyEnd::kComplete;
};

// Decodes a width x height picture (both above 0) from its plain body. The
// pixel array holds only as many rows as the body can reach; a body that ends
// before the picture is complete is an "Input past end of file" error naming
// name. Checkpoints come every 1,000 pixels (plain) or 750 control bytes
// (ByteRun1).
DecodedBody DecodePictureBody(std::span<const uint8_t> body, int32_t width, int32_t height, bool compressed,
                              std::string_view name, const Checkpoint& checkpoint);

}  // namespace pixtrove
