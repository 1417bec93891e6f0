/*
 * Tests DecodePictureBody, which fills a picture of the given width and height from plain or
 * ByteRun1 body bytes. It returns the pixels with an End of kComplete, kRowCrossed or kStopped. A
 * body that runs out first throws ProgramError with kErrInputPastEnd. An optional checkpoint
 * callback is called as decoding goes, and a false return stops it while the pixels decoded so far
 * are kept.
 */
#include "core/formats/picture_body.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"

namespace pixtrove {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives the bytes first, first + 1 and so on, wrapping past 255, so neighbouring positions always
// differ.
Bytes Sequence(size_t count, uint8_t first = 0) {
  Bytes bytes(count);
  for (size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(first + k);
  return bytes;
}

// complete picks kComplete over kRowCrossed; pixels and complete go unused in the error cases.
struct BodyCase {
  const char* rule;
  int32_t width;
  int32_t height;
  bool compressed;
  Bytes body;
  Bytes pixels;  // top row first: the rows kept
  bool complete;
};

TEST(PictureBody, DecodesPlainAndByteRun1Rows) {
  // Control 127 followed by the 128 values 100 to 227.
  Bytes literal_128 = {127};
  const Bytes values = Sequence(128, 100);
  literal_128.insert(literal_128.end(), values.begin(), values.end());
  // Ten picture bytes, then three extra bytes that must be ignored.
  Bytes plain_with_tail = Sequence(10);
  plain_with_tail.insert(plain_with_tail.end(), {99, 99, 99});
  // Control bytes 0 to 127 copy n + 1 literals, 128 does nothing, and 129 to 255 repeat the next
  // byte 257 - n times, so 253 gives 4 and 252 gives 5. When a run crosses its row, the kept
  // pixels in these cases run to the end of the row after the crossed one, or of the picture if
  // that comes first, with untouched pixels left 0.
  const std::vector<BodyCase> cases = {
      {"rows are not padded: row 1 starts at byte 5", 5, 2, false, plain_with_tail, Sequence(10), true},
      {"control 0 copies one literal byte", 1, 1, true, {0, 9}, {9}, true},
      {"control 127 copies 128 literal bytes", 128, 1, true, literal_128, values, true},
      {"control 128 does nothing", 1, 1, true, {128, 0, 5}, {5}, true},
      {"control 129 repeats the next byte 128 times", 128, 1, true, {129, 7}, Bytes(128, 7), true},
      {"control 255 repeats it twice", 2, 1, true, {255, 7}, {7, 7}, true},
      {"width 4: 253, 7 fills the row, the next control byte starts row 1", 4, 2, true,
       {253, 7, 0, 1, 255, 2, 0, 3}, {7, 7, 7, 7, 1, 2, 2, 3}, true},
      {"width 4: 252, 7 fails at the fifth pixel", 4, 2, true, {252, 7, 253, 1}, {7, 7, 7, 7, 0, 0, 0, 0}, false},
      {"a literal run never continues into the next row", 2, 2, true, {2, 1, 2, 3}, {1, 2, 0, 0}, false},
      {"crossing the row counts before a body that ends", 2, 1, true, {5, 1, 2}, {1, 2}, false},
      // A body far too short for the whole picture is still the decoder's to
      // judge: the run crossing its row comes first, so the picture is turned
      // away without a word. Only the rows the body could reach are kept.
      {"height 10: 252, 7 fails at the fifth pixel though ten rows need more body", 4, 10, true,
       {252, 7}, {7, 7, 7, 7, 0, 0, 0, 0}, false},
      {"height 32767: a literal run crossing row 0", 2, 32767, true, {5, 1, 2}, {1, 2, 0, 0}, false},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.rule);
    // No checkpoint callback is passed, so nothing can stop the decoding.
    const DecodedBody decoded = DecodePictureBody(c.body, c.width, c.height, c.compressed, "Demo.lbm", {});
    EXPECT_EQ(decoded.Pixels.Width, c.width);
    EXPECT_EQ(decoded.Pixels.Bytes, c.pixels);
    EXPECT_EQ(decoded.End, c.complete ? BodyEnd::kComplete : BodyEnd::kRowCrossed);
  }
}

TEST(PictureBody, BodyEndingBeforeThePictureIsAnError) {
  // In the ByteRun1 cases, 253, 7 fills row 0 and each 128 is skipped, so the body ends either
  // waiting for a value byte or before row 1 starts; the 32767 by 32767 cases still expect the
  // same error from a few bytes.
  const std::vector<BodyCase> cases = {
      {"plain body one byte short", 5, 2, false, Sequence(9), {}, false},
      {"no body at all", 5, 2, false, {}, {}, false},
      {"ByteRun1 body ends inside a literal run", 4, 1, true, {3, 1, 2}, {}, false},
      {"ByteRun1 body ends after a repeat's control byte", 4, 2, true, {253, 7, 128, 253}, {}, false},
      {"ByteRun1 body ends before the last row", 4, 2, true, {253, 7, 128, 128}, {}, false},
      {"32767 x 32767 over a short plain body", 32767, 32767, false, Sequence(100), {}, false},
      {"32767 x 32767 over a short ByteRun1 body", 32767, 32767, true, {129, 1, 129, 1}, {}, false},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.rule);
    try {
      DecodePictureBody(c.body, c.width, c.height, c.compressed, "Demo.lbm", {});
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "no error";
    } catch (const ProgramError& error) {
      EXPECT_EQ(error.Number, kErrInputPastEnd);
    }
  }
}

// Encodes each row of a width-1 picture as control 0 and one literal y | 1. That value is never 0,
// so a filled pixel always differs from an untouched one, and each row costs one control byte.
Bytes RowsOfOneLiteral(size_t rows) {
  Bytes body;
  for (size_t y = 0; y < rows; ++y) body.insert(body.end(), {0, static_cast<uint8_t>(y | 1)});
  return body;
}

// Plain bodies expect a checkpoint after each 1000 pixels and ByteRun1 bodies after each 750
// control bytes. So 1999 pixels reach only the first checkpoint and 2000 reach two, and 1499 and
// 1500 control bytes split the same way.
TEST(PictureBody, CheckpointsEvery1000PixelsOr750ControlBytes) {
  struct Case { const char* where; int32_t width; int32_t height; bool compressed; Bytes body; int checkpoints; };
  const std::vector<Case> cases = {
      {"1,999 plain pixels", 1999, 1, false, Bytes(1999, 1), 1},
      {"2,000 plain pixels", 100, 20, false, Bytes(2000, 1), 2},
      {"1,499 control bytes", 1, 1499, true, RowsOfOneLiteral(1499), 1},
      {"1,500 control bytes", 1, 1500, true, RowsOfOneLiteral(1500), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    int passed = 0;
    const DecodedBody decoded =
        DecodePictureBody(c.body, c.width, c.height, c.compressed, "Demo.lbm", [&] { return ++passed > 0; });
    EXPECT_EQ(decoded.End, BodyEnd::kComplete);
    EXPECT_EQ(passed, c.checkpoints);
  }
}

// A callback returning false at the first checkpoint stops after 1000 plain pixels or 750
// one-pixel rows. The pixel buffer still has its full 2500 bytes, with zeros past that point.
TEST(PictureBody, AStopKeepsThePixelsDecodedSoFar) {
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    const Bytes body = compressed ? RowsOfOneLiteral(2500) : Bytes(2500, 1);
    const DecodedBody decoded = DecodePictureBody(body, 1, 2500, compressed, "Demo.lbm", [] { return false; });
    EXPECT_EQ(decoded.End, BodyEnd::kStopped);
    const size_t filled = compressed ? 750 : 1000;
    ASSERT_EQ(decoded.Pixels.Bytes.size(), 2500u);
    EXPECT_NE(decoded.Pixels.Bytes[filled - 1], 0);
    EXPECT_EQ(decoded.Pixels.Bytes[filled], 0);
  }
}

}  // namespace
}  // namespace pixtrove
