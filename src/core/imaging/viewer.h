#pragma once
// The viewer's state: the one graphic on show (its surface), the pixels it was
// made from, the brightness level and zoom.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/formats/pixel_array.h"

namespace pixtrove {

// The off-screen surface of the graphic on show. Its header, colour table,
// stride and bottom-up rows are exactly those of a BMP file, so the BMP writer
// writes them out as they stand.
struct GraphicSurface {
  bool Exists = false;         // a surface has been created and not freed
  std::vector<uint8_t> Bits;   // Height rows of Stride bytes, bottom row first
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  uint8_t BitDepth = 0;        // 8 (indexed, with ColourTable) or 24
  std::optional<GraphicKind> Kind;  // Palette, Font, Texture or Image; none when nothing is shown
  bool Saved = false;
  int32_t ItemIndex = 0;
  int32_t NodeIndex = 0;
  std::array<uint8_t, 40> Header{};         // BITMAPINFOHEADER, little-endian
  std::array<uint8_t, 1024> ColourTable{};  // blue, green, red, 0 per entry
};

// What the window shows of the commands that follow the graphic on show.
struct CommandStates {
  bool DimEnabled = false;
  bool BrightenEnabled = false;
  bool MapPaletteEnabled = false;   // both Map Palette submenus
  int32_t MapPaletteChecked = 0;    // the checked item of both menus; 0 none
  bool NormalSizeEnabled = false;
  bool SavedMark = false;           // status panel 3
};

// The status-bar texts about the graphic on show (panels 2, 5 and 7).
struct GraphicStatus {
  std::string Source;
  std::string Width;
  std::string Height;
};

struct Viewer {
  GraphicSurface CurrentGraphic;
  PixelArray PixelBuffer;
  uint8_t CurrentPalette = 2;
  int16_t ZoomPercent = 100;
  // A drawing is under way, or a save-all run owns the display: nothing is
  // drawn meanwhile.
  bool DisplayBusy = false;
  bool AutoSave = false;  // the check mark of Options > Auto Save
  // Set by a save-all run: called between pieces of a graphic's long work
  // (reading a huge sprite, writing its file) to give the window its turns;
  // false means that the user cancelled and the graphic is to be abandoned.
  std::function<bool()> SaveAllCheckpoint;
  CommandStates Commands;
  GraphicStatus Status;
};

}  // namespace pixtrove
