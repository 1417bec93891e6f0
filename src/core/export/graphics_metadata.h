#pragma once
// graphics.json: the file that goes beside the graphics of every export
// (Save All, the ZIP archive, the command line's export) and says of each
// file what its pictures cannot: its kind and size, the game file it comes
// from and, for a sprite, its number in its archive and its drawing offset.
// Image editors drop PNG's oFFs chunk; tools read this file.
//
//   { "app": "Pixtrove", "version": "1.4.0", "game": "TSK", "format": "png",
//     "aligned": false,
//     "graphics": [
//       { "file": "Image 0042.png", "kind": "sprite", "width": 32, "height": 40,
//         "source": "data/gfx/res/units.rx", "number": 17,
//         "offset": { "x": -16, "y": -40 }, "anchor": { "x": 16, "y": 40 } } ] }
//
// "offset" is where the sprite's top-left corner lies from its anchor point,
// as the game stores it; "anchor" is that point in the file's picture. A
// sprite saved on its archive's aligned canvas also has "sprite": the
// rectangle it fills on the canvas.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/graphic_file.h"
#include "core/imaging/picture.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

inline constexpr const char* kGraphicsJsonName = "graphics.json";

struct SpriteFacts {
  int32_t Number = 0;   // entry in its archive, from 0
  int32_t OffsetX = 0;  // the stored drawing offset
  int32_t OffsetY = 0;
  // Where the sprite lies in the file's picture: (0, 0) and its own size,
  // unless it was placed on an aligned canvas.
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  bool OnCanvas = false;
};

struct GraphicRecord {
  std::string File;
  std::string_view Kind;  // "palette", "font", "texture", "picture", "sprite"
  int32_t Width = 0;      // of the file's picture
  int32_t Height = 0;
  std::string Source;     // the game file, below the game folder; empty for none
  std::optional<SpriteFacts> Sprite;
};

// What graphics.json says of the graphic key names, saved from picture as
// file; on_canvas: a sprite placed on its archive's aligned canvas.
GraphicRecord DescribeGraphic(const GameSource& source, NodeKey key, const Picture& picture, std::string file,
                              bool on_canvas);

// The whole file, UTF-8 (names escaped as JSON requires), for graphics saved
// in format.
std::string GraphicsJsonText(const std::vector<GraphicRecord>& graphics, std::string_view game_version,
                             GraphicFileFormat format, bool aligned);

}  // namespace pixtrove
