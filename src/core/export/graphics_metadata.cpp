/*
 * Builds what graphics.json says of each saved graphic and turns the list into the file's text.
 * DescribeGraphic looks up a graphic's kind name, source file and, for a sprite, its archive
 * facts, all through bounds-checked table lookups: a key whose index lies outside its table falls
 * back to "texture" or file index 0 rather than reading past a table. GraphicsJsonText then writes
 * the records, in the order given, under the game version, format and alignment flag as an ordered
 * JSON document indented by two spaces.
 */
#include "core/export/graphics_metadata.h"

#include <nlohmann/json.hpp>

#include "core/base/version.h"
#include "core/export/archive_sprites.h"
#include "core/scan/game_data.h"

namespace pixtrove {

namespace {

using Json = nlohmann::ordered_json;

// The entry at index, or null when index is negative or past the table's end; every lookup in this
// file goes through it.
template <typename Entry>
const Entry* TableEntry(const std::vector<Entry>& table, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

// Any kind other than palette, font or image is looked up in the texture table; an index outside
// it, or an entry whose file index is outside the file table, is named "texture".
std::string_view KindName(const GameData& game, NodeKey key) {
  switch (key.Kind) {
    case GraphicKind::Palette: return "palette";
    case GraphicKind::Font: return "font";
    case GraphicKind::Image: return "sprite";
    default: break;
  }
  // Textures and demo pictures share one table; their file tells them apart.
  const TextureEntry* entry = TableEntry(game.Textures, key.Index);
  const GameFile* file = entry != nullptr ? TableEntry(game.GameFiles, entry->FileIndex) : nullptr;
  return file != nullptr && file->Kind == GraphicKind::Demo ? "picture" : "texture";
}

// An index outside its table gives file index 0.
int16_t SourceFileIndex(const GameData& game, NodeKey key) {
  auto file_of = [](const auto* entry) -> int16_t { return entry != nullptr ? entry->FileIndex : 0; };
  switch (key.Kind) {
    case GraphicKind::Palette: return file_of(TableEntry(game.Palettes, key.Index));
    case GraphicKind::Font: return file_of(TableEntry(game.Fonts, key.Index));
    case GraphicKind::Image: return file_of(TableEntry(game.Sprites, key.Index));
    default: return file_of(TableEntry(game.Textures, key.Index));
  }
}

Json Point(int64_t x, int64_t y) { return Json{{"x", x}, {"y", y}}; }

}  // namespace

GraphicRecord DescribeGraphic(const GameSource& source, NodeKey key, const Picture& picture, std::string file,
                              bool on_canvas) {
  GraphicRecord record{std::move(file), KindName(source.game, key), picture.Width, picture.Height,
                       GameFileSource(source, SourceFileIndex(source.game, key)), std::nullopt};
  // Only an image key whose index is inside the sprite table gets SpriteFacts; X and Y start at 0,
  // and the size is the sprite's own, not the picture's.
  if (const SpriteEntry* sprite = key.Kind == GraphicKind::Image ? TableEntry(source.game.Sprites, key.Index) : nullptr) {
    SpriteFacts facts{sprite->Entry, sprite->Extra1, sprite->Extra2, 0, 0, sprite->Width, sprite->Height, on_canvas};
    // On a canvas the picture's offset is the canvas's: the sprite lies at
    // its own offset from the anchor.
    if (on_canvas) {
      // For example, a sprite offset (-16, -40) on a canvas whose offset is (-20, -48) lies at (4,
      // 8) on that canvas.
      facts.X = sprite->Extra1 - picture.Extra1;
      facts.Y = sprite->Extra2 - picture.Extra2;
    }
    record.Sprite = facts;
  }
  return record;
}

std::string GraphicsJsonText(const std::vector<GraphicRecord>& graphics, std::string_view game_version,
                             GraphicFileFormat format, bool aligned) {
  Json list = Json::array();
  for (const GraphicRecord& graphic : graphics) {
    Json entry{{"file", graphic.File}, {"kind", graphic.Kind}, {"width", graphic.Width}, {"height", graphic.Height}};
    // A graphic without a game file gets no "source" key at all.
    if (!graphic.Source.empty()) entry["source"] = graphic.Source;
    if (const auto& sprite = graphic.Sprite) {
      entry["number"] = sprite->Number;
      entry["offset"] = Point(sprite->OffsetX, sprite->OffsetY);
      // 64-bit: an offset of -2^31 puts the anchor 2^31 pixels away.
      entry["anchor"] = Point(int64_t{sprite->X} - sprite->OffsetX, int64_t{sprite->Y} - sprite->OffsetY);
      if (sprite->OnCanvas) {
        entry["sprite"] = Json{{"x", sprite->X}, {"y", sprite->Y}, {"width", sprite->Width}, {"height", sprite->Height}};
      }
    }
    list.push_back(std::move(entry));
  }
  // substr(1) drops the dot: ".png" gives "png".
  const std::string_view extension = FileFormatExtension(format).substr(1);
  const Json file{{"app", "Pixtrove"},     {"version", ProgramVersionText()}, {"game", game_version},
                  {"format", extension},   {"aligned", aligned},              {"graphics", std::move(list)}};
  // Names come from the language files and the game's own file names; a
  // byte that is no UTF-8 becomes U+FFFD rather than making invalid JSON.
  return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace pixtrove
