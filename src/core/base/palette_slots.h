#pragma once
// Where palettes sit in the table of palette slots, and how the Map Palette
// menus and the graphics that carry their own colour map point into it.

#include <cstdint>

namespace pixtrove {

// Slots 0 to 5 are the six brightness palettes, 6 to 9 the other palette
// files the game ships; the colour map of demo picture d (its slot in the
// catalog) lives in slot kFirstDemoPaletteSlot + d, after all of them.
inline constexpr int32_t kFirstDemoPaletteSlot = 10;

// The Map Palette menus: item 1 goes back to the brightness level, and item
// i from 2 on is palette slot i + kMapPaletteItemOffset, so that the first
// palette after the brightness levels (slot 6) is item 2.
inline constexpr int32_t kMapPaletteItemOffset = 4;

constexpr int32_t MapPaletteItemOfSlot(int32_t slot) { return slot - kMapPaletteItemOffset; }
constexpr int32_t PaletteSlotOfMapPaletteItem(int32_t item) { return item + kMapPaletteItemOffset; }

}  // namespace pixtrove
