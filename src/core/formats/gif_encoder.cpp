#include "core/formats/gif_encoder.h"

#include <gif_lib.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "core/base/errors.h"

namespace pixtrove {

namespace {

constexpr int kColours = 256;
constexpr int kColourResolution = 8;  // bits per primary colour
constexpr int kBackgroundIndex = 0;
constexpr int kTransparentIndex = 0;
constexpr int kGraphicControlSize = 4;
// "NETSCAPE2.0", then the looping sub-block: its id 1 and a 16-bit count,
// 0 meaning forever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr GifByteType kLoopForever[] = {1, 0, 0};

// Where giflib's output goes. A failed append reports zero bytes written,
// which giflib turns into its own failure: no exception travels through its
// C frames.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return length;
}

// A colour map over palette; giflib copies what it is given.
ColorMapObject ColourMapOf(const GifPalette& palette, GifColorType (&colours)[kColours]) {
  for (int i = 0; i < kColours; ++i) {
    colours[i] = GifColorType{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  }
  return ColorMapObject{kColours, kColourResolution, false, colours};
}

void CheckSide(int32_t side) {
  if (side < 1 || side > kMostGifSide) throw std::invalid_argument("GIF screen side out of range");
}

}  // namespace

GifEncoder::GifEncoder(const GifScreen& screen) : screen_(screen) {
  CheckSide(screen.Width);
  CheckSide(screen.Height);
  line_.resize(static_cast<size_t>(screen.Width));
  int error = 0;
  gif_.reset(EGifOpen(&bytes_, AppendBytes, &error));
  if (!gif_) throw MakeError(kErrOutOfMemory);
  // Written as GIF89a: the extensions below need it.
  EGifSetGifVersion(gif_.get(), true);
  GifColorType colours[kColours];
  ColorMapObject shared{};
  if (screen.SharedPalette) shared = ColourMapOf(*screen.SharedPalette, colours);
  Check(EGifPutScreenDesc(gif_.get(), screen.Width, screen.Height, kColourResolution, kBackgroundIndex,
                          screen.SharedPalette ? &shared : nullptr));
  Check(EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE));
  Check(EGifPutExtensionBlock(gif_.get(), static_cast<int>(std::strlen(kLoopApplication)), kLoopApplication));
  Check(EGifPutExtensionBlock(gif_.get(), sizeof kLoopForever, kLoopForever));
  Check(EGifPutExtensionTrailer(gif_.get()));
}

GifEncoder::~GifEncoder() = default;

void GifEncoder::Closer::operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }

// A failure leaves giflib's state half-written: it is dropped, and the
// encoder refuses any further frame.
void GifEncoder::Check(int result) {
  if (result == GIF_OK) return;
  gif_.reset();
  throw MakeError(kErrOutOfMemory);
}

void GifEncoder::Add(const GifFrame& frame) {
  if (!gif_) throw std::invalid_argument("GIF finished or failed");
  const auto width = static_cast<uint64_t>(screen_.Width);
  const auto height = static_cast<uint64_t>(screen_.Height);
  if (frame.Stride < screen_.Width ||
      frame.Rows.size() < static_cast<uint64_t>(frame.Stride) * (height - 1) + width) {
    throw std::invalid_argument("GIF frame rows too short for the screen");
  }
  if (frame.DelayCentiseconds < 0 || frame.DelayCentiseconds > kMostGifDelay) {
    throw std::invalid_argument("GIF frame delay out of range");
  }
  if (screen_.SharedPalette && frame.Palette != *screen_.SharedPalette) {
    throw std::invalid_argument("GIF frame colours differ from the shared palette");
  }
  GraphicsControlBlock control{DISPOSE_BACKGROUND, false, frame.DelayCentiseconds, kTransparentIndex};
  GifByteType extension[kGraphicControlSize];
  EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, kGraphicControlSize, extension));
  GifColorType colours[kColours];
  ColorMapObject local{};
  if (!screen_.SharedPalette) local = ColourMapOf(frame.Palette, colours);
  Check(EGifPutImageDesc(gif_.get(), 0, 0, screen_.Width, screen_.Height, false,
                         screen_.SharedPalette ? nullptr : &local));
  for (uint64_t y = 0; y < height; ++y) {
    std::memcpy(line_.data(), frame.Rows.data() + y * static_cast<uint64_t>(frame.Stride), line_.size());
    Check(EGifPutLine(gif_.get(), line_.data(), screen_.Width));
  }
  ++frames_;
}

std::vector<uint8_t> GifEncoder::Finish() {
  if (!gif_) throw std::invalid_argument("GIF finished or failed");
  if (frames_ == 0) throw std::invalid_argument("GIF without a frame");
  // Writes the trailer and frees giflib's state, whatever happens.
  if (EGifCloseFile(gif_.release(), nullptr) != GIF_OK) throw MakeError(kErrOutOfMemory);
  return std::move(bytes_);
}

}  // namespace pixtrove
