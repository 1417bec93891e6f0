#include "core/imaging/surface.h"

#include <algorithm>
#include <cstring>

#include "core/base/byte_writer.h"
#include "core/base/host.h"
#include "core/base/palette_slots.h"

namespace pixtrove {

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kPlanes = 1;
constexpr uint32_t kUncompressed = 0;

// The bitmap header of a surface; the resolution and colour-count fields
// after the image size stay 0.
void FillHeader(GraphicSurface& surface, uint8_t bit_depth, uint32_t image_size) {
  ByteWriter header(kInfoHeaderSize);
  header.u32le(kInfoHeaderSize);
  header.u32le(static_cast<uint32_t>(surface.Width));
  header.u32le(static_cast<uint32_t>(surface.Height));
  header.u16le(kPlanes);
  header.u16le(uint16_t{bit_depth});
  header.u32le(kUncompressed);
  header.u32le(image_size);
  surface.Header.fill(0);
  std::ranges::copy(header.Bytes(), surface.Header.begin());
}

}  // namespace

const std::array<uint8_t, 768>* SlotColours(const std::vector<PaletteSlot>& palettes, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= palettes.size()) return nullptr;
  return &palettes[static_cast<size_t>(slot)].Colours;
}

void FillColourTable(GraphicSurface& surface, const std::array<uint8_t, 768>& colours) {
  for (size_t i = 0; i < 256; ++i) {
    surface.ColourTable[4 * i] = colours[3 * i + 2];
    surface.ColourTable[4 * i + 1] = colours[3 * i + 1];
    surface.ColourTable[4 * i + 2] = colours[3 * i];
    surface.ColourTable[4 * i + 3] = 0;
  }
}

GraphicSurface CreateSurface(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes,
                             int32_t width, int32_t height, uint8_t bit_depth, int32_t palette_slot) {
  GraphicSurface surface;

  // Slot 0 means "no palette of its own": such a graphic follows the
  // brightness level. A slot that did not load falls back to the same.
  int32_t p = palette_slot;
  if (p < 0 || static_cast<size_t>(p) >= palettes.size() || !palettes[static_cast<size_t>(p)].Loaded) p = 0;
  SetCommandStatesForNewSurface(viewer.Commands, host, bit_depth, p);

  width = std::max(width, 0);
  height = std::max(height, 0);
  surface.Exists = true;
  surface.Width = width;
  surface.Height = height;
  surface.Stride = SurfaceStride(width, bit_depth);
  surface.BitDepth = bit_depth;
  const auto image_size = static_cast<uint32_t>(static_cast<int64_t>(height) * surface.Stride);
  FillHeader(surface, bit_depth, image_size);

  if (bit_depth == 8) {
    if (p == 0) p = viewer.CurrentPalette;
    if (const auto* colours = SlotColours(palettes, p)) FillColourTable(surface, *colours);
  }
  surface.Bits.assign(image_size, 0);
  return surface;
}

void SetCommandStatesForNewSurface(CommandStates& commands, Host& host, uint8_t bit_depth,
                                   int32_t palette_choice) {
  commands.MapPaletteChecked = 0;
  if (bit_depth == 8 && palette_choice != 0) {
    // A graphic with a palette of its own does not follow the brightness level.
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
    commands.MapPaletteEnabled = true;
    commands.MapPaletteChecked = MapPaletteItemOfSlot(palette_choice);
  } else if (bit_depth == 8) {
    // Enabled at either end of the range too: the commands then only move
    // the check of the end reached.
    commands.DimEnabled = true;
    commands.BrightenEnabled = true;
    commands.MapPaletteEnabled = true;
    commands.MapPaletteChecked = 1;
  } else {
    commands.DimEnabled = false;
    commands.BrightenEnabled = false;
    commands.MapPaletteEnabled = false;
  }
  host.CommandStatesChanged();
}

void FreeSurface(Viewer& viewer) {
  GraphicSurface& surface = viewer.CurrentGraphic;
  if (!surface.Exists) return;
  std::vector<uint8_t>().swap(surface.Bits);
  surface.Exists = false;
  surface.Width = 0;
  surface.Height = 0;
  surface.Kind.reset();
  surface.Saved = false;
  surface.ItemIndex = -1;
  surface.NodeIndex = -1;
}

void CopyPixels(Viewer& viewer) {
  GraphicSurface& surface = viewer.CurrentGraphic;
  const PixelArray& pixels = viewer.PixelBuffer;
  const int32_t width = std::min(surface.Width, pixels.Width);
  const int32_t height = std::min(surface.Height, pixels.Height);
  if (!surface.Exists || width <= 0) return;
  // Whole rows at a time: the top row of the buffer becomes the last row in
  // memory, which a bottom-up bitmap shows at the top.
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = surface.Bits.data() + static_cast<size_t>(surface.Height - 1 - y) * surface.Stride;
    std::memcpy(row, pixels.Bytes.data() + static_cast<size_t>(y) * pixels.Width, static_cast<size_t>(width));
  }
}

void ShowPixelBuffer(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes, GraphicKind kind,
                     int32_t item_index, int32_t node_index, int32_t palette_slot) {
  FreeSurface(viewer);
  viewer.CurrentGraphic =
      CreateSurface(viewer, host, palettes, viewer.PixelBuffer.Width, viewer.PixelBuffer.Height, 8, palette_slot);
  viewer.CurrentGraphic.Kind = kind;
  viewer.CurrentGraphic.Saved = false;
  viewer.CurrentGraphic.ItemIndex = item_index;
  viewer.CurrentGraphic.NodeIndex = node_index;
  CopyPixels(viewer);
}

}  // namespace pixtrove
