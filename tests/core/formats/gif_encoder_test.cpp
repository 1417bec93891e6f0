/*
 * Checks GifEncoder by encoding frames and parsing the resulting bytes back with ReadStoredGif. A
 * GifEncoder is built from a GifScreen that may carry one shared palette. Each Add takes a
 * GifFrame of row bytes, a stride, a palette and a delay, and Finish returns the whole file. The
 * frames here are stored in padded rows, so the rows read back also show that the padding is
 * dropped. The last test expects std::invalid_argument for each description that does not hold
 * together.
 */
#include "core/formats/gif_encoder.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "support/gif_reader.h"

namespace pixtrove {
namespace {

using testing::ReadStoredGif;
using testing::StoredGif;

// GIF89a disposal method code that the tests expect on each frame's graphic control block.
constexpr int kRestoreToBackground = 2;

// Entry i is i * 7 + seed cut to a byte, so two seeds give palettes that differ at every entry;
// with seed 1, entry 37 is 260, which wraps to 4.
GifPalette Colours(uint8_t seed) {
  GifPalette palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7 + seed);
  return palette;
}

std::vector<uint8_t> AsVector(const GifPalette& palette) { return {palette.begin(), palette.end()}; }

// Two frames of a 3 x 2 screen, in rows of 4 bytes whose last byte is
// padding (0xEE, which must not reach the file).
const std::vector<uint8_t> kFirst = {0, 1, 2, 0xEE,  //
                                     3, 0, 255, 0xEE};
const std::vector<uint8_t> kSecond = {9, 9, 0, 0xEE,  //
                                      0, 0, 8, 0xEE};
// The same frames as they must read back: three pixels a row, with the padding gone.
const std::vector<std::vector<uint8_t>> kFirstRows = {{0, 1, 2}, {3, 0, 255}};
const std::vector<std::vector<uint8_t>> kSecondRows = {{9, 9, 0}, {0, 0, 8}};

// With a shared palette the file should carry it once as the global map, no frame should carry a
// local one, and each frame keeps its own delay.
TEST(GifEncoder, FramesOfOnePaletteShareTheGlobalMapAndReadBackAsGiven) {
  const GifPalette palette = Colours(1);
  GifEncoder encoder(GifScreen{3, 2, palette});
  encoder.Add(GifFrame{kFirst, 4, palette, 7});
  encoder.Add(GifFrame{kSecond, 4, palette, 250});
  const std::vector<uint8_t> file = encoder.Finish();
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
  const StoredGif gif = ReadStoredGif(file);
  EXPECT_EQ(gif.Width, 3);
  EXPECT_EQ(gif.Height, 2);
  EXPECT_EQ(gif.GlobalColours, AsVector(palette));
  EXPECT_EQ(gif.LoopCount, 0);  // forever
  ASSERT_EQ(gif.Images.size(), 2u);
  const int delays[] = {7, 250};
  const std::vector<std::vector<uint8_t>>* rows[] = {&kFirstRows, &kSecondRows};
  for (size_t i = 0; i < gif.Images.size(); ++i) {
    SCOPED_TRACE(i);
    const testing::StoredGifImage& image = gif.Images[i];
    EXPECT_FALSE(image.LocalColours.has_value());
    EXPECT_EQ(image.Left, 0);
    EXPECT_EQ(image.Top, 0);
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    ASSERT_TRUE(image.HasControl);
    EXPECT_EQ(image.Disposal, kRestoreToBackground);
    // Both frames are expected to name index 0 as transparent, whatever the palette.
    EXPECT_EQ(image.TransparentIndex, 0);
    EXPECT_EQ(image.DelayCentiseconds, delays[i]);
    EXPECT_EQ(image.Rows, *rows[i]);
  }
}

// A screen without a palette leaves no global map, so each frame's colours must travel in a local
// map of its own.
TEST(GifEncoder, FramesOfTheirOwnPalettesEachCarryALocalMap) {
  const GifPalette first = Colours(1), second = Colours(2);
  GifEncoder encoder(GifScreen{3, 2, std::nullopt});
  encoder.Add(GifFrame{kFirst, 4, first, 10});
  encoder.Add(GifFrame{kSecond, 4, second, 10});
  const StoredGif gif = ReadStoredGif(encoder.Finish());
  EXPECT_FALSE(gif.GlobalColours.has_value());
  ASSERT_EQ(gif.Images.size(), 2u);
  EXPECT_EQ(gif.Images[0].LocalColours, AsVector(first));
  EXPECT_EQ(gif.Images[1].LocalColours, AsVector(second));
  EXPECT_EQ(gif.Images[0].Rows, kFirstRows);
  EXPECT_EQ(gif.Images[1].Rows, kSecondRows);
  EXPECT_EQ(gif.LoopCount, 0);
}

// Each row names what does not hold together; the encoder refuses it
// before giflib sees it.
TEST(GifEncoder, ADescriptionThatDoesNotHoldTogetherIsRefused) {
  const GifPalette palette = Colours(1);
  const std::vector<uint8_t> six(6, 1);
  struct Case {
    const char* Fault;
    std::function<void()> Encode;
  };
  // Wraps the whole construct, Add and Finish sequence, capturing screen and frame by value, so a
  // case passes whichever of the three steps refuses it.
  const auto one_frame = [&](GifScreen screen, GifFrame frame) {
    return [=] {
      GifEncoder encoder(screen);
      encoder.Add(frame);
      encoder.Finish();
    };
  };
  const GifScreen shared{3, 2, palette};
  const GifScreen own{3, 2, std::nullopt};
  // Six bytes fit exactly as two rows of three at stride 3. At stride 4 the rows need 4 + 3 = 7
  // bytes, one more than six, and five bytes fall one short of stride 3.
  const Case cases[] = {
      {"width 0", one_frame(GifScreen{0, 2, palette}, GifFrame{six, 3, palette, 1})},
      {"height negative", one_frame(GifScreen{3, -1, palette}, GifFrame{six, 3, palette, 1})},
      {"width past 16 bits", one_frame(GifScreen{kMostGifSide + 1, 1, palette}, GifFrame{six, 3, palette, 1})},
      {"stride shorter than a row", one_frame(own, GifFrame{six, 2, palette, 1})},
      {"rows one byte short", one_frame(own, GifFrame{std::span(six).first(5), 3, palette, 1})},
      {"rows short of the padded stride", one_frame(own, GifFrame{six, 4, palette, 1})},
      {"negative delay", one_frame(own, GifFrame{six, 3, palette, -1})},
      {"delay past 16 bits", one_frame(own, GifFrame{six, 3, palette, kMostGifDelay + 1})},
      {"colours other than the shared palette", one_frame(shared, GifFrame{six, 3, Colours(2), 1})},
      {"no frame at all", [&] { GifEncoder(shared).Finish(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    EXPECT_THROW(c.Encode(), std::invalid_argument);
  }
  // The largest delay and a stride with padding whose last row is short of
  // it are sound.
  const std::vector<uint8_t> seven(7, 1);
  // Seven bytes are exactly 4 + 3, because the last row needs only its width and not the whole
  // stride; kMostGifDelay itself is still in range.
  EXPECT_NO_THROW(one_frame(own, GifFrame{seven, 4, palette, kMostGifDelay})());
}

}  // namespace
}  // namespace pixtrove
