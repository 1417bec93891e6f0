#pragma once
// Animated GIF files in memory, written with giflib. The encoder knows
// nothing of the program's graphics: it takes a plain description of the
// animation's screen and then its frames one by one (8-bit indexed rows,
// 256 colours, a delay) and returns the file's bytes. Frames go in one at a
// time so that an animation of thousands of frames never needs more than
// one frame's pixels at once; only the compressed file grows.
//
// Every frame covers the whole screen, index 0 is transparent, and each is
// cleared to the background before the next one is drawn ("restore to
// background"), so no frame ever shows through the next. The animation
// loops forever (the NETSCAPE2.0 application extension with count 0).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct GifFileType;

namespace pixtrove {

// Red, green, blue of the 256 entries of a colour map.
using GifPalette = std::array<uint8_t, 768>;

// The longest delay a frame can have: a 16-bit count of hundredths.
inline constexpr int kMostGifDelay = 65535;
// The widest and tallest screen: a 16-bit size.
inline constexpr int32_t kMostGifSide = 65535;

struct GifScreen {
  int32_t Width = 0;
  int32_t Height = 0;
  // The colours of every frame when they all share one palette: written
  // once, as the global colour map. Nothing: each frame carries its own
  // palette as a local colour map.
  std::optional<GifPalette> SharedPalette;
};

struct GifFrame {
  // The screen's Height rows of Stride bytes each, top row first; the
  // padding at a row's end is ignored.
  std::span<const uint8_t> Rows;
  int32_t Stride = 0;
  // The frame's colours; with a shared palette, they must be that one.
  GifPalette Palette{};
  int DelayCentiseconds = 0;  // how long the frame stays, 0 to kMostGifDelay
};

class GifEncoder {
 public:
  // Starts the file: its header, the screen and the loop. Throws
  // std::invalid_argument for a size outside 1 to kMostGifSide.
  explicit GifEncoder(const GifScreen& screen);
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // Adds a frame. Throws std::invalid_argument when the frame does not fit
  // the screen (stride or rows too short, a delay out of range, colours
  // other than the shared palette), and the "Out of memory" ProgramError
  // when giflib fails; the encoder is then of no further use.
  void Add(const GifFrame& frame);

  // The whole file. Throws std::invalid_argument when no frame was added
  // (a GIF without an image is no picture), and the "Out of memory"
  // ProgramError when giflib fails.
  std::vector<uint8_t> Finish();

 private:
  // Ends giflib's file (writing its trailer) and frees its state.
  struct Closer {
    void operator()(GifFileType* gif) const;
  };
  void Check(int result);

  GifScreen screen_;
  std::vector<uint8_t> bytes_;  // before gif_, which writes into it until it is closed
  std::unique_ptr<GifFileType, Closer> gif_;
  std::vector<uint8_t> line_;  // giflib's line input is writable: each row is copied here
  size_t frames_ = 0;
};

}  // namespace pixtrove
