#include "core/formats/picture_body.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/base/errors.h"

namespace pixtrove {

namespace {

// How often the long loops pass a checkpoint.
constexpr size_t kPixelsPerCheckpoint = 1'000;
constexpr uint32_t kControlBytesPerCheckpoint = 750;
// ByteRun1 control bytes: above this a repeat run, below a literal run, the
// value itself the encoder's no-op.
constexpr uint8_t kNoOp = 128;
constexpr size_t kRunBase = 257;  // a repeat run of control c is 257 - c long
constexpr uint64_t kMaxRunLength = 128;

[[noreturn]] void BodyEndsEarly(std::string_view name, size_t body_length) {
  throw MakeError(kErrInputPastEnd, std::string(name) + ": the body ends after " + std::to_string(body_length) +
                                        " bytes, before the picture is complete");
}

// How many rows of the picture the body can reach at most: plain rows take
// every pixel's byte, a ByteRun1 row at least two bytes per 128 pixels. A
// body too short for the whole picture cannot complete even the rows it can
// pay for and one more: the decoder fails or stops within them, at a run
// that crosses its row (silently) or at the body's end (an error), whichever
// comes first. Only that many rows are allocated, so that a header claiming
// a huge picture over a short body costs no more than the body could fill,
// while the decoder alone decides between rejection and error.
int32_t RowsWithinReach(size_t body_length, int32_t width, int32_t height, bool compressed) {
  const auto w = static_cast<uint64_t>(width);
  const uint64_t row_bytes = compressed ? 2 * ((w + kMaxRunLength - 1) / kMaxRunLength) : w;
  return static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(height), body_length / row_bytes + 1));
}

BodyEnd DecodePlain(std::span<const uint8_t> body, PixelArray& pixels, std::string_view name,
                    const Checkpoint& checkpoint) {
  // Rows follow each other unpadded, exactly as the array lies in memory.
  const size_t size = body.size();
  const size_t total = static_cast<size_t>(pixels.Width) * static_cast<size_t>(pixels.Height);
  for (size_t done = 0; done < total;) {
    const size_t chunk = std::min(kPixelsPerCheckpoint, total - done);
    if (chunk > size - std::min(size, done)) BodyEndsEarly(name, size);
    std::memcpy(pixels.Bytes.data() + done, body.data() + done, chunk);
    done += chunk;
    if (chunk == kPixelsPerCheckpoint && checkpoint && !checkpoint()) return BodyEnd::kStopped;
  }
  return BodyEnd::kComplete;
}

BodyEnd DecodeByteRun1(std::span<const uint8_t> body, PixelArray& pixels, std::string_view name,
                       const Checkpoint& checkpoint) {
  const auto width = static_cast<size_t>(pixels.Width);
  const auto height = static_cast<size_t>(pixels.Height);
  const uint8_t* const in = body.data();
  const size_t size = body.size();
  size_t p = 0;
  uint32_t until_checkpoint = kControlBytesPerCheckpoint;
  for (size_t y = 0; y < height; ++y) {
    uint8_t* const row = pixels.Bytes.data() + y * width;
    size_t next = 0;  // the next column to write; the row is complete at width
    while (next < width) {
      if (p >= size) BodyEndsEarly(name, size);
      const uint8_t c = in[p];
      if (c > kNoOp) {
        // Repeat run: the byte after the control byte, 257 - c times.
        if (p + 1 >= size) BodyEndsEarly(name, size);
        const size_t n = kRunBase - c;
        const size_t fits = std::min(n, width - next);
        std::memset(row + next, in[p + 1], fits);
        next += fits;
        if (fits < n) return BodyEnd::kRowCrossed;
        p += 2;
      } else if (c < kNoOp) {
        // Literal run of c + 1 bytes. Each pixel is checked against the row
        // before its byte is taken, so crossing the row wins over a short body.
        const size_t n = c + 1u;
        const size_t room = width - next;
        const size_t available = size - (p + 1);
        const size_t fits = std::min({n, room, available});
        std::memcpy(row + next, in + p + 1, fits);
        next += fits;
        if (fits < n) {
          if (fits == room) return BodyEnd::kRowCrossed;
          BodyEndsEarly(name, size);
        }
        p += 1 + n;
      } else {
        p += 1;
      }
      if (--until_checkpoint == 0) {
        until_checkpoint = kControlBytesPerCheckpoint;
        if (checkpoint && !checkpoint()) return BodyEnd::kStopped;
      }
    }
  }
  return BodyEnd::kComplete;
}

}  // namespace

DecodedBody DecodePictureBody(std::span<const uint8_t> body, int32_t width, int32_t height, bool compressed,
                              std::string_view name, const Checkpoint& checkpoint) {
  if (width <= 0 || height <= 0) BodyEndsEarly(name, 0);
  DecodedBody decoded{PixelArray(width, RowsWithinReach(body.size(), width, height, compressed))};
  decoded.End = compressed ? DecodeByteRun1(body, decoded.Pixels, name, checkpoint)
                           : DecodePlain(body, decoded.Pixels, name, checkpoint);
  return decoded;
}

}  // namespace pixtrove
