#include "core/formats/font_file.h"

// Font file (".fnt"), all numbers little-endian:
//   offset 0   2 bytes  height bound (signed), at most 60
//   offset 2   2 bytes  width bound (signed), at most 60
//   offset 4   4 bytes  not used
//   offset 8   presence bytes, one per character code from 0 up: 1 glyph,
//              0 none; 256 of them (small layout) or 65,000 (large layout,
//              the later fonts with codes past 255)
//   offset 264 (small) or 65,008 (large): one glyph record per present
//              code, in ascending code order, back to back
// Glyph record:
//   +0   2 bytes  width w (signed)
//   +2   2 bytes  height h (signed)
//   +4   8 bytes  not used
//   +12  w x h    pixels, one palette index each, top row first
// Only codes 0 to 255 are ever drawn; in the large layout their glyphs are
// simply the first records.

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/base/catalog.h"
#include "core/base/errors.h"

namespace pixtrove {

namespace {

constexpr uint64_t kPresenceOffset = 8;
constexpr size_t kCodeCount = 256;
constexpr uint64_t kSmallGlyphStart = kPresenceOffset + kCodeCount;  // 264
constexpr size_t kLargePresenceCount = 65'000;
constexpr uint64_t kLargeGlyphStart = kPresenceOffset + kLargePresenceCount;  // 65,008
constexpr size_t kProbeSize = 100;
// A large-layout file must hold the presence bytes and a first glyph record
// that can be probed, so 65,109 bytes or fewer cannot be one.
constexpr uint64_t kLargeMinimumLength = 65'110;
constexpr size_t kLargeBatch = 10'000;
constexpr int kLargeCheckpoints = 4;
constexpr int16_t kBoundLimit = 60;
constexpr size_t kGlyphUnusedBytes = 8;  // after width and height
constexpr size_t kGlyphHeaderSize = 4 + kGlyphUnusedBytes;
constexpr int32_t kCellMargin = 4;
constexpr int32_t kSheetBorder = 8;
constexpr int32_t kSheetOrigin = 6;
constexpr int32_t kSheetColumns = 16;
// The largest glyph sheet drawn (16 Mi pixels: cells of about 250 x 250).
// The game's fonts stay within the 60-pixel bounds of their headers; a file
// that claims glyphs so large that its sheet would pass this is not a font
// this program can draw, and is rejected rather than allowed to demand
// gigabytes for a sheet of a few kilobytes of glyphs.
constexpr int64_t kMaxSheetPixels = int64_t{16} * 1024 * 1024;

bool AllZeroOrOne(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b <= 1; });
}

struct SheetSize {
  int64_t Width = 0;
  int64_t Height = 0;
};

SheetSize FontSheetSize(int32_t max_width, int32_t max_height) {
  return {kSheetColumns * (int64_t{max_width} + kCellMargin) + kSheetBorder,
          kSheetColumns * (int64_t{max_height} + kCellMargin) + kSheetBorder};
}

std::array<uint8_t, kCodeCount> ReadPresence(ByteReader& font) {
  font.Seek(kPresenceOffset);
  std::array<uint8_t, kCodeCount> present{};
  std::ranges::copy(font.bytes(kCodeCount), present.begin());
  return present;
}

// The large layout's 65,000 presence bytes, tested in batches with a
// checkpoint after each of the first four batches of 10,000 so that the
// window stays responsive; the last 25,000 bytes follow without one. The
// checkpoints come whatever the bytes hold, so a scan yields the same number
// of times for every large-layout candidate.
FontResult CheckLargePresence(std::span<const uint8_t> presence, const Checkpoint& checkpoint) {
  bool valid = true;
  size_t done = 0;
  for (int batch = 0; batch < kLargeCheckpoints; ++batch) {
    valid = AllZeroOrOne(presence.subspan(done, kLargeBatch)) && valid;
    done += kLargeBatch;
    if (checkpoint && !checkpoint()) return FontResult::kStopped;
  }
  valid = AllZeroOrOne(presence.subspan(done)) && valid;
  return valid ? FontResult::kAccepted : FontResult::kRejected;
}

}  // namespace

bool FontSheetFits(int32_t max_width, int32_t max_height) {
  const SheetSize sheet = FontSheetSize(max_width, max_height);
  return sheet.Width * sheet.Height <= kMaxSheetPixels;
}

FontReading MeasureFont(ByteReader& font, const Checkpoint& checkpoint) {
  const FontReading rejected{};
  // Shorter than its header and 256 presence bytes: nothing to test.
  if (!font.Holds(0, kSmallGlyphStart)) return rejected;
  font.Seek(0);
  // A negative bound would make a negative cell; it counts as no bound.
  int32_t height_bound = std::max<int16_t>(font.i16le(), 0);
  int32_t width_bound = std::max<int16_t>(font.i16le(), 0);
  if (height_bound > kBoundLimit || width_bound > kBoundLimit) return rejected;
  const std::array<uint8_t, kCodeCount> present = ReadPresence(font);
  if (!AllZeroOrOne(present)) return rejected;

  // The first glyph record of a small-layout font begins at 264, and its
  // sizes are almost never all 0 or 1; 100 bytes of nothing but 0 and 1
  // there are taken as more presence bytes of the large layout. A file that
  // ends within the probe is judged on the bytes it has: were they padded,
  // the padding would read as 0.
  uint64_t glyph_start = kSmallGlyphStart;
  if (AllZeroOrOne(font.bytes(static_cast<size_t>(std::min<uint64_t>(kProbeSize, font.Remaining()))))) {
    if (font.Size() < kLargeMinimumLength) return rejected;
    font.Seek(kPresenceOffset);
    const FontResult large = CheckLargePresence(font.bytes(kLargePresenceCount), checkpoint);
    if (large != FontResult::kAccepted) return {large, {}};
    if (AllZeroOrOne(font.bytes(kProbeSize))) return rejected;
    glyph_start = kLargeGlyphStart;
  }

  // Measure the glyphs of codes 0 to 255; their pixels are skipped.
  const auto glyph_count = static_cast<int16_t>(std::count(present.begin(), present.end(), uint8_t{1}));
  font.Seek(glyph_start);
  for (int16_t g = 0; g < glyph_count; ++g) {
    // A glyph that does not fit in the file, or has a negative size, ends the
    // font like its other failures.
    if (!font.Holds(font.Position(), kGlyphHeaderSize)) return rejected;
    const int16_t width = font.i16le();
    const int16_t height = font.i16le();
    font.Skip(kGlyphUnusedBytes);
    if (width < 0 || height < 0) return rejected;
    const uint64_t pixel_count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (!font.Holds(font.Position(), pixel_count)) return rejected;
    font.Skip(pixel_count);
    width_bound = std::max<int32_t>(width_bound, width);
    height_bound = std::max<int32_t>(height_bound, height);
  }
  if (!FontSheetFits(width_bound, height_bound)) return rejected;

  return {FontResult::kAccepted,
          {glyph_count, static_cast<int16_t>(width_bound), static_cast<int16_t>(height_bound),
           static_cast<int32_t>(glyph_start)}};
}

PixelArray ReadFontSheet(ByteReader& font, const FontMeasure& measure) {
  if (measure.MaxWidth < 0 || measure.MaxHeight < 0) throw MakeError(kErrSubscript, font.Name());
  if (!FontSheetFits(measure.MaxWidth, measure.MaxHeight)) throw MakeError(kErrOverflow, font.Name());
  const int32_t cell_width = measure.MaxWidth + kCellMargin;
  const int32_t cell_height = measure.MaxHeight + kCellMargin;
  const SheetSize size = FontSheetSize(measure.MaxWidth, measure.MaxHeight);
  PixelArray sheet(static_cast<int32_t>(size.Width), static_cast<int32_t>(size.Height));

  const std::array<uint8_t, kCodeCount> present = ReadPresence(font);
  font.Seek(static_cast<uint64_t>(std::max(measure.GlyphStart, 0)));
  for (int32_t code = 0; code < static_cast<int32_t>(kCodeCount); ++code) {
    if (present[static_cast<size_t>(code)] != 1) continue;
    const int16_t width = font.i16le();
    const int16_t height = font.i16le();
    font.Skip(kGlyphUnusedBytes);
    // The cells were sized from the glyphs the scan measured; a glyph that
    // no longer fits its cell means the file has changed since.
    if (width < 0 || height < 0 || width > measure.MaxWidth || height > measure.MaxHeight) {
      throw MakeError(kErrSubscript, font.Name());
    }
    const std::span<const uint8_t> pixels = font.bytes(static_cast<size_t>(width) * static_cast<size_t>(height));
    const int32_t left = kSheetOrigin + (code % kSheetColumns) * cell_width;
    const int32_t top = kSheetOrigin + (code / kSheetColumns) * cell_height;
    for (int32_t y = 0; y < height; ++y) {
      std::ranges::copy(pixels.subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width)),
                        &sheet.At(left, top + y));
    }
  }
  return sheet;
}

int32_t FontPalette(std::string_view file_name, std::string_view version, int32_t own_palette) {
  // The name is compared exactly, as the game itself does.
  return file_name == "maina.fnt" && version == "TPR" ? kMapGoldPaletteSlot : own_palette;
}

}  // namespace pixtrove
