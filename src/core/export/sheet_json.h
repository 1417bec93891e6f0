#pragma once
// The JSON file of a sprite-sheet page, in the layout most engines read as
// it is: TexturePacker's JSON array form (Phaser's `atlas` loader, PixiJS's
// Spritesheet, Godot and Unity importers). Each frame has `filename`,
// `frame`, `rotated` (never), `trimmed`, `spriteSourceSize`, `sourceSize`
// and `pivot`; the game's own values follow under keys of their own
// (`number`, `offset`) that those loaders pass over. `meta.image` is the
// page's picture beside the JSON file, `meta.related_multi_packs` the JSON
// files of the archive's other pages (PixiJS loads them with the first).
//
// Without alignment a frame is the sprite itself and its pivot the anchor
// point, as a share of the sprite's size (outside 0 to 1 when the anchor
// lies outside the sprite). Aligned, every frame of the archive has the
// canvas as its source size and the sprite placed on it (`trimmed`, with
// `spriteSourceSize` saying where): an engine that honours trimming draws
// every frame around one anchor, whose share of the canvas is the pivot.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/imaging/aligned_canvas.h"

namespace pixtrove {

struct SheetFrame {
  std::string Name;  // unique within the archive
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // on the page; a sprite without pixels has size 0
  int32_t Number = 0;  // entry in its archive, from 0
  int32_t OffsetX = 0, OffsetY = 0;  // the stored drawing offset
};

struct SheetPageFile {
  std::string Image;   // the page's picture file name, beside the JSON file
  int32_t Width = 0, Height = 0;
  std::string Source;  // the archive, below the game folder
  int32_t Page = 0, PageCount = 1;
  bool Oversized = false;  // a sprite larger than the most a page may measure
  std::vector<std::string> OtherPages;  // the JSON files of the archive's other pages
  std::optional<AlignedCanvas> Canvas;  // set when the frames are aligned
  std::vector<SheetFrame> Frames;
};

// The JSON text, UTF-8 (names escaped as JSON requires), ending with a line
// break.
std::string SheetJsonText(const SheetPageFile& page);

}  // namespace pixtrove
