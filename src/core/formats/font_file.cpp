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
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/app/program.h"
#include "core/formats/byte_reader.h"
#include "core/formats/file_window.h"
#include "core/imaging/surface.h"
#include "core/scan/game_folder.h"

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
constexpr int kLargeYields = 4;
constexpr int16_t kBoundLimit = 60;
constexpr size_t kGlyphHeaderSize = 12;
constexpr int32_t kCellMargin = 4;
constexpr int32_t kSheetBorder = 8;
constexpr int32_t kSheetOrigin = 6;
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
  return {16 * (int64_t{max_width} + kCellMargin) + kSheetBorder,
          16 * (int64_t{max_height} + kCellMargin) + kSheetBorder};
}

bool SheetFits(int32_t max_width, int32_t max_height) {
  const SheetSize sheet = FontSheetSize(max_width, max_height);
  return sheet.Width * sheet.Height <= kMaxSheetPixels;
}

enum class FontCheck { kAccepted, kFailed, kCancelled };

struct FontMeasure {
  int16_t GlyphCount = 0;
  int16_t MaxWidth = 0;
  int16_t MaxHeight = 0;
  int32_t GlyphStart = 0;
};

// The large layout's 65,000 presence bytes, tested in batches with a yield
// after each of the first four batches of 10,000 so that the window stays
// responsive; the last 25,000 bytes follow without a yield. The yields come
// whatever the bytes hold, so a scan yields the same number of times for
// every large-layout candidate.
FontCheck CheckLargePresence(Program& program, std::span<const uint8_t> presence) {
  bool valid = true;
  size_t done = 0;
  for (int batch = 0; batch < kLargeYields; ++batch) {
    valid = AllZeroOrOne(presence.subspan(done, kLargeBatch)) && valid;
    done += kLargeBatch;
    program.host.Yield();
    if (program.CancelRequested) return FontCheck::kCancelled;
  }
  valid = AllZeroOrOne(presence.subspan(done)) && valid;
  return valid ? FontCheck::kAccepted : FontCheck::kFailed;
}

FontCheck MeasureFont(Program& program, const GameFile& game_file, FontMeasure& measure) {
  const InputFile font(GameFilePath(program.game, program.catalog, program.GamePath, game_file));
  FileWindow window(font);

  // Shorter than its header and 256 presence bytes: nothing to test.
  if (!window.Holds(0, kSmallGlyphStart)) return FontCheck::kFailed;
  ByteReader header(window.Bytes(0, kSmallGlyphStart), game_file.FileName);
  // A negative bound would make a negative cell; it counts as no bound.
  int32_t height_bound = std::max<int16_t>(header.i16le(), 0);
  int32_t width_bound = std::max<int16_t>(header.i16le(), 0);
  if (height_bound > kBoundLimit || width_bound > kBoundLimit) return FontCheck::kFailed;
  header.Seek(kPresenceOffset);
  std::array<uint8_t, kCodeCount> present{};
  std::ranges::copy(header.bytes(kCodeCount), present.begin());
  if (!AllZeroOrOne(present)) return FontCheck::kFailed;

  // The first glyph record of a small-layout font begins at 264, and its
  // sizes are almost never all 0 or 1; 100 bytes of nothing but 0 and 1
  // there are taken as more presence bytes of the large layout. A file that
  // ends within the probe is judged on the bytes it has: were they padded,
  // the padding would read as 0.
  const auto probe_size =
      static_cast<size_t>(std::min<uint64_t>(kProbeSize, font.Length() - kSmallGlyphStart));
  uint64_t glyph_start = kSmallGlyphStart;
  if (AllZeroOrOne(window.Bytes(kSmallGlyphStart, probe_size))) {
    if (font.Length() < kLargeMinimumLength) return FontCheck::kFailed;
    const std::vector<uint8_t> presence = font.ReadAt(kPresenceOffset, kLargePresenceCount);
    const FontCheck large = CheckLargePresence(program, presence);
    if (large != FontCheck::kAccepted) return large;
    if (AllZeroOrOne(window.Bytes(kLargeGlyphStart, kProbeSize))) return FontCheck::kFailed;
    glyph_start = kLargeGlyphStart;
  }

  // Measure the glyphs of codes 0 to 255; their pixels are skipped.
  const auto glyph_count = static_cast<int16_t>(std::count(present.begin(), present.end(), uint8_t{1}));
  uint64_t position = glyph_start;
  for (int16_t g = 0; g < glyph_count; ++g) {
    // A glyph that does not fit in the file, or has a negative size, ends the
    // font like its other failures.
    if (!window.Holds(position, kGlyphHeaderSize)) return FontCheck::kFailed;
    ByteReader glyph(window.Bytes(position, kGlyphHeaderSize), game_file.FileName);
    const int16_t width = glyph.i16le();
    const int16_t height = glyph.i16le();
    if (width < 0 || height < 0) return FontCheck::kFailed;
    const uint64_t pixel_count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (!window.Holds(position + kGlyphHeaderSize, pixel_count)) return FontCheck::kFailed;
    width_bound = std::max<int32_t>(width_bound, width);
    height_bound = std::max<int32_t>(height_bound, height);
    position += kGlyphHeaderSize + pixel_count;
  }
  if (!SheetFits(width_bound, height_bound)) return FontCheck::kFailed;

  measure.GlyphCount = glyph_count;
  measure.MaxWidth = static_cast<int16_t>(width_bound);
  measure.MaxHeight = static_cast<int16_t>(height_bound);
  measure.GlyphStart = static_cast<int32_t>(glyph_start);
  return FontCheck::kAccepted;
}

}  // namespace

void ReadFonts(Program& program) {
  for (size_t i = 0; i < program.game.Fonts.size(); ++i) {
    if (program.game.Fonts[i].FileIndex > 0) ReadFont(program, static_cast<int32_t>(i));
  }
}

void ReadFont(Program& program, int32_t index) {
  GameData& game = program.game;
  if (index < 0 || static_cast<size_t>(index) >= game.Fonts.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  FontEntry& entry = game.Fonts[static_cast<size_t>(index)];
  if (entry.FileIndex <= 0) return;
  if (static_cast<size_t>(entry.FileIndex) >= game.GameFiles.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  GameFile& game_file = game.GameFiles[static_cast<size_t>(entry.FileIndex)];

  FontMeasure measure;
  switch (MeasureFont(program, game_file, measure)) {
    case FontCheck::kCancelled:
      // Stopped at the user's request: the entry stays as it was.
      return;
    case FontCheck::kFailed:
      game_file.Decoded = false;
      entry.Loaded = false;
      return;
    case FontCheck::kAccepted:
      game_file.Decoded = true;
      entry.Palette = game_file.Palette;
      entry.Loaded = true;
      entry.GlyphCount = measure.GlyphCount;
      entry.MaxHeight = measure.MaxHeight;
      entry.MaxWidth = measure.MaxWidth;
      entry.GlyphStart = measure.GlyphStart;
      return;
  }
}

bool ShowFont(Program& program, int32_t index, int32_t node_index) {
  const GameData& game = program.game;
  if (index < 0 || static_cast<size_t>(index) >= game.Fonts.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  const FontEntry entry = game.Fonts[static_cast<size_t>(index)];
  if (!entry.Loaded || entry.FileIndex <= 0 || static_cast<size_t>(entry.FileIndex) >= game.GameFiles.size() ||
      entry.MaxWidth < 0 || entry.MaxHeight < 0) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  if (!SheetFits(entry.MaxWidth, entry.MaxHeight)) throw MakeError(kErrOverflow, "font " + std::to_string(index));
  const GameFile& game_file = game.GameFiles[static_cast<size_t>(entry.FileIndex)];

  const int32_t cell_width = entry.MaxWidth + kCellMargin;
  const int32_t cell_height = entry.MaxHeight + kCellMargin;
  const SheetSize size = FontSheetSize(entry.MaxWidth, entry.MaxHeight);
  PixelArray sheet(static_cast<int32_t>(size.Width), static_cast<int32_t>(size.Height));
  {
    const InputFile font(GameFilePath(program.game, program.catalog, program.GamePath, game_file));
    FileWindow window(font);
    std::array<uint8_t, kCodeCount> present{};
    std::ranges::copy(window.Bytes(kPresenceOffset, kCodeCount), present.begin());
    uint64_t position = static_cast<uint64_t>(std::max(entry.GlyphStart, 0));
    for (int32_t code = 0; code < static_cast<int32_t>(kCodeCount); ++code) {
      if (present[static_cast<size_t>(code)] != 1) continue;
      ByteReader header(window.Bytes(position, kGlyphHeaderSize), game_file.FileName);
      const int16_t width = header.i16le();
      const int16_t height = header.i16le();
      // The cells were sized from the glyphs the scan measured; a glyph that
      // no longer fits its cell means the file has changed since.
      if (width < 0 || height < 0 || width > entry.MaxWidth || height > entry.MaxHeight) {
        throw MakeError(kErrSubscript, font.Path().string());
      }
      const size_t pixel_count = static_cast<size_t>(width) * static_cast<size_t>(height);
      const std::span<const uint8_t> pixels = window.Bytes(position + kGlyphHeaderSize, pixel_count);
      const int32_t left = kSheetOrigin + (code % 16) * cell_width;
      const int32_t top = kSheetOrigin + (code / 16) * cell_height;
      for (int32_t y = 0; y < height; ++y) {
        std::ranges::copy(pixels.subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width)),
                          &sheet.At(left, top + y));
      }
      position += kGlyphHeaderSize + pixel_count;
    }
  }

  program.viewer.PixelBuffer = std::move(sheet);
  // "maina.fnt" of "TPR" is drawn with the gold map palette, whatever its
  // entry says; the name is compared exactly, as the game itself does.
  int32_t palette = entry.Palette;
  if (game_file.FileName == "maina.fnt" && program.GameVersion == "TPR") palette = 9;
  ShowPixelBuffer(program.viewer, program.host, program.game.Palettes, "F", index, node_index, palette);
  return true;
}

}  // namespace pixtrove
