#pragma once
// The graphic surface: creating it for a graphic, freeing it, re-colouring it
// and filling it from the pixel buffer. Every show routine follows the same
// order: fill PixelBuffer, FreeSurface, CreateSurface, set the identity
// fields, CopyPixels (or paint), DisplayGraphic.

#include <cstdint>
#include <vector>

#include "core/formats/graphic_records.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

class Host;

// Row length in bytes, padded to a multiple of four.
constexpr int32_t SurfaceStride(int32_t width, int32_t bit_depth) {
  return static_cast<int32_t>(((static_cast<int64_t>(width) * bit_depth + 31) / 32) * 4);
}

// A new surface of the given size and depth (8 or 24). For 8 bits the colour
// table comes from the palette slot, or from the brightness level when the
// slot is 0 or not loaded. Also sets the command states that follow a new
// surface (Dim, Brighten, Map Palette).
GraphicSurface CreateSurface(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes,
                             int32_t width, int32_t height, uint8_t bit_depth, int32_t palette_slot);

// The command states that follow a new surface of the given depth; palette
// choice 0 is a graphic that follows the brightness level.
void SetCommandStatesForNewSurface(CommandStates& commands, Host& host, uint8_t bit_depth,
                                   int32_t palette_choice);

// Releases the surface, if any, and marks CurrentGraphic as empty.
void FreeSurface(Viewer& viewer);

// The colours of a palette slot; none for a slot outside the table.
const std::array<uint8_t, 768>* SlotColours(const std::vector<PaletteSlot>& palettes, int32_t slot);

// PixelBuffer (top row first) into the 8-bit surface (bottom row first).
void CopyPixels(Viewer& viewer);

// The last steps every 8-bit show routine shares, once PixelBuffer holds the
// graphic: a new surface of PixelBuffer's size with the given palette slot,
// the identity fields and the pixels. Drawing it is the caller's business.
void ShowPixelBuffer(Viewer& viewer, Host& host, const std::vector<PaletteSlot>& palettes, GraphicKind kind,
                     int32_t item_index, int32_t node_index, int32_t palette_slot);

// The colour table of a palette slot in BMP form (blue, green, red, 0).
void FillColourTable(GraphicSurface& surface, const std::array<uint8_t, 768>& colours);

}  // namespace pixtrove
