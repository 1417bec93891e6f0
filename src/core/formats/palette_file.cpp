#include "core/formats/palette_file.h"

#include <algorithm>
#include <cstring>

#include "core/base/file_io.h"
#include "core/app/program.h"
#include "core/formats/byte_reader.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

namespace {

// The game's palette files are IFF pictures whose colour map always follows
// a 20-byte BMHD chunk, so the reader checks fixed offsets instead of walking
// chunks. Only the first 816 bytes matter:
//   0 "FORM"  4 length  8 "PBM " or "ILBM"  12 "BMHD"  16 length  20 BMHD data
//   40 "CMAP"  44 length 768 (big-endian)  48 256 x red, green, blue
constexpr size_t kPaletteBytes = 816;

bool ReadColourMap(const InputFile& file, std::array<uint8_t, 768>& colours) {
  if (file.Length() < kPaletteBytes) return false;  // an incomplete palette is no palette
  const std::vector<uint8_t> bytes = file.ReadAt(0, kPaletteBytes);
  if (!HasTagAt(bytes, 0, TagBytes("FORM"))) return false;
  if (!HasTagAt(bytes, 8, TagBytes("PBM ")) && !HasTagAt(bytes, 8, TagBytes("ILBM"))) return false;
  if (!HasTagAt(bytes, 12, TagBytes("BMHD"))) return false;
  if (!HasTagAt(bytes, 40, TagBytes("CMAP"))) return false;
  ByteReader reader(bytes, file.Path().string());
  reader.Seek(44);
  if (reader.u32be() != 768) return false;
  const auto map = reader.bytes(768);
  std::copy(map.begin(), map.end(), colours.begin());
  return true;
}

constexpr int32_t kSheetSize = 328;
constexpr uint8_t kSheetGrey = 191;

void FillRect(GraphicSurface& surface, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red,
              uint8_t green, uint8_t blue) {
  for (int32_t y = top; y < bottom; ++y) {
    // y counts from the top; the surface's rows run bottom-up.
    uint8_t* row = surface.Bits.data() + static_cast<size_t>(surface.Height - 1 - y) * surface.Stride;
    for (int32_t x = left; x < right; ++x) {
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
}

}  // namespace

void ReadPalette(Program& program, int32_t slot) {
  PaletteSlot& entry = program.game.Palettes.at(static_cast<size_t>(slot));
  if (entry.FileIndex == 0) return;
  GameFile& file = program.game.GameFiles.at(static_cast<size_t>(entry.FileIndex));
  const InputFile input(GameFilePath(program, file));
  const bool accepted = ReadColourMap(input, entry.Colours);
  file.Decoded = accepted;
  entry.Loaded = accepted;
}

void LoadRemainingPalettes(Program& program) {
  for (size_t slot = 0; slot < program.game.Palettes.size(); ++slot) {
    const PaletteSlot& entry = program.game.Palettes[slot];
    if (entry.FileIndex > 0 && !entry.Loaded) ReadPalette(program, static_cast<int32_t>(slot));
  }
}

bool ShowPalette(Program& program, int32_t slot, int32_t node_index) {
  const PaletteSlot& entry = program.game.Palettes.at(static_cast<size_t>(slot));
  Viewer& viewer = program.viewer;
  FreeSurface(viewer);
  viewer.CurrentGraphic = CreateSurface(program.viewer, program.host, program.game.Palettes, kSheetSize, kSheetSize, 24, 0);
  GraphicSurface& sheet = viewer.CurrentGraphic;
  sheet.Kind = "P";
  sheet.Saved = false;
  sheet.ItemIndex = slot;
  sheet.NodeIndex = node_index;

  // 16 rows of 16 swatches of 16 x 16 pixels, 4 pixels apart, 6 from the edge.
  FillRect(sheet, 0, 0, kSheetSize, kSheetSize, kSheetGrey, kSheetGrey, kSheetGrey);
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t left = 6 + 20 * (i % 16);
    const int32_t top = 6 + 20 * (i / 16);
    FillRect(sheet, left, top, left + 16, top + 16, entry.Colours[3 * i], entry.Colours[3 * i + 1],
             entry.Colours[3 * i + 2]);
  }
  return true;
}

}  // namespace pixtrove
