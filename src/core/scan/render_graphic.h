#pragma once
// Rendering: a graphic of the scanned game made into its picture. It reads
// what it needs (a sprite's pixels from its archive, a font's glyph sheet
// from its file) and changes nothing, so any number of threads may render
// from one scanned game at the same time, each with its own options.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/catalog.h"
#include "core/base/file_io.h"
#include "core/imaging/picture.h"

namespace pixtrove {

class KeptArchive;
struct GameData;

// Which graphic: its kind and its index in the kind's table.
struct NodeKey {
  GraphicKind Kind = GraphicKind::Palette;  // Palette, Font, Texture or Image
  int32_t Index = 0;                        // index in the kind's table
};

// The scanned game and where its files are.
struct GameSource {
  const GameData& game;
  const Catalog& catalog;
  const std::string& GamePath;
  const std::string& GameVersion;
};

// The brightness level at which graphics without a palette of their own
// are rendered when nobody chose one.
inline constexpr uint8_t kStartBrightness = 2;

struct RenderOptions {
  // The level (0 to 5) of graphics without a palette of their own.
  uint8_t Brightness = kStartBrightness;
  // The sprites' archive kept open from one render to the next (one per
  // thread); none: each sprite opens its archive and closes it again.
  KeptArchive* Archive = nullptr;
  // Asked between pieces of a huge sprite's pixels; false abandons it.
  Checkpoint GoOn;
};

// The picture of the graphic key names; nothing when the checkpoint said
// stop. A graphic that cannot be made (an index outside its table, a file
// gone or changed since the scan) throws a ProgramError, or std::bad_alloc.
std::optional<Picture> RenderGraphic(const GameSource& source, NodeKey key, const RenderOptions& options);

// The procedure whose name the error report of a failed render carries.
std::string_view RenderCodeSource(GraphicKind kind);

}  // namespace pixtrove
