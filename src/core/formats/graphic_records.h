#pragma once
// What the format readers record of each graphic they find: a palette's
// colours, a font's measures, a texture's size and state, a sprite's header.
// The scan keeps them in its tables; the show steps read them.

#include <array>
#include <cstdint>

namespace pixtrove {

struct PaletteSlot {
  bool Loaded = false;
  int16_t FileIndex = 0;
  std::array<uint8_t, 768> Colours{};  // red, green, blue per colour, as stored
};

struct FontEntry {
  bool Loaded = false;
  int16_t FileIndex = 0;
  int16_t GlyphCount = 0;  // 0 to 256
  int16_t MaxWidth = 0;
  int16_t MaxHeight = 0;
  int32_t GlyphStart = 0;
  int16_t Palette = 0;
};

inline constexpr uint8_t kStatusAccepted = 255;

struct TextureEntry {
  int16_t FileIndex = 0;
  uint8_t Status = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t PixelIndex = 0;  // 1-based position in PixelStore; 0 until decoded
  int32_t Palette = 0;
  bool Compressed = false;
};

struct ArchiveEntry {
  int16_t FileIndex = 0;
};

struct SpriteEntry {
  int16_t FileIndex = 0;
  int32_t Entry = 0;  // its entry number in the archive, empty entries counted, from 0
  uint8_t Status = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t Extra1 = 0;
  int32_t Extra2 = 0;
  int32_t Position = 0;  // file offset of the sprite's record
  int32_t Palette = 0;
};

}  // namespace pixtrove
