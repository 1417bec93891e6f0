#pragma once
// The viewer's state: the one graphic on show, the brightness level and zoom.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/setting_keys.h"
#include "core/imaging/picture.h"

namespace pixtrove {

// The graphic on show: its picture, in the colours it is shown in (the
// brightness level or a mapped palette applied), and which graphic it is.
struct GraphicSurface {
  bool Exists = false;  // a graphic is on show
  Picture Graphic;
  bool Saved = false;
  int32_t ItemIndex = 0;
  int32_t NodeIndex = 0;

  // The kind of the graphic on show; none when nothing is shown.
  std::optional<GraphicKind> Kind() const { return Exists ? std::optional(Graphic.Kind) : std::nullopt; }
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
  std::string Offset;  // a sprite's drawing offset, "x, y"; empty for other graphics
};

struct Viewer {
  GraphicSurface CurrentGraphic;
  uint8_t CurrentPalette = 2;
  int16_t ZoomPercent = 100;
  // A drawing is under way: nothing else is drawn meanwhile.
  bool DisplayBusy = false;
  bool AutoSave = false;  // the check mark of Options > Auto Save
  bool ShowOrigin = false;  // the check mark of View > Show Origin, kept in the settings
  // Index 0 of fonts and sprites, their background, is shown transparent:
  // over a checkerboard, or over this colour (red, green, blue).
  std::optional<std::array<uint8_t, 3>> BackgroundColour;
  int32_t ThumbnailCell = DefaultChoice(kThumbnailSizeKey);  // the grid's cells, in screen pixels
  // View > Play: frames a second, and back and forth instead of round.
  int32_t FramesPerSecond = DefaultChoice(kFramesPerSecondKey);
  bool BackAndForth = false;
  CommandStates Commands;
  GraphicStatus Status;
};

}  // namespace pixtrove
