#include "core/imaging/picture.h"

namespace pixtrove {

const std::array<uint8_t, 768>* SlotColours(const std::vector<PaletteSlot>& palettes, int32_t slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= palettes.size()) return nullptr;
  return &palettes[static_cast<size_t>(slot)].Colours;
}

void ColourPicture(Picture& picture, const std::vector<PaletteSlot>& palettes, int32_t slot, uint8_t brightness) {
  // Slot 0 means "no palette of its own": such a graphic follows the
  // brightness level. A slot that did not load falls back to the same.
  if (slot < 0 || static_cast<size_t>(slot) >= palettes.size() || !palettes[static_cast<size_t>(slot)].Loaded) slot = 0;
  picture.PaletteChoice = slot;
  const auto* colours = SlotColours(palettes, slot == 0 ? brightness : slot);
  picture.Palette = colours != nullptr ? *colours : std::array<uint8_t, 768>{};
}

}  // namespace pixtrove
