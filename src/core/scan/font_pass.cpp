/*
 * Reads the game's fonts in two steps. During a scan ReadFonts hands each linked font to ReadFont,
 * which measures it through a buffered FileSource and records the glyph count, sizes and glyph
 * start in its FontEntry. Later RenderFont reads the glyph sheet from the same file using only
 * those recorded measurements, then colours it. RenderFont therefore needs a font that ReadFont
 * accepted.
 */
#include "core/scan/font_pass.h"

#include <string>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/formats/font_file.h"
#include "core/scan/file_source.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"

namespace pixtrove {

void ReadFonts(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan) {
  for (size_t i = 0; i < game.Fonts.size(); ++i) {
    // A FileIndex of 0 points at the empty first element of GameFiles and means no file is linked.
    if (game.Fonts[i].FileIndex > 0) ReadFont(game, catalog, game_path, scan, static_cast<int32_t>(i));
  }
}

void ReadFont(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan,
              int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= game.Fonts.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  FontEntry& entry = game.Fonts[static_cast<size_t>(index)];
  // An unlinked font is left as it is, unlike an out-of-range file index, which is an error.
  if (entry.FileIndex <= 0) return;
  if (static_cast<size_t>(entry.FileIndex) >= game.GameFiles.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  GameFile& game_file = game.GameFiles[static_cast<size_t>(entry.FileIndex)];

  const InputFile file(GameFilePath(game, catalog, game_path, game_file));
  FileSource source(file);
  ByteReader font(source, game_file.FileName);
  // The scan's yield point lets measuring a large file give way and be stopped.
  const FontReading reading = MeasureFont(font, scan.YieldPoint());
  switch (reading.Result) {
    case FontResult::kStopped:
      // Stopped at the user's request: the entry stays as it was.
      return;
    case FontResult::kRejected:
      // Both flags are cleared, so a font that was loaded before and fails now drops out of the
      // tree, which lists loaded fonts only.
      game_file.Decoded = false;
      entry.Loaded = false;
      return;
    case FontResult::kAccepted:
      game_file.Decoded = true;
      entry.Palette = game_file.Palette;
      entry.Loaded = true;
      entry.GlyphCount = reading.Measure.GlyphCount;
      entry.MaxHeight = reading.Measure.MaxHeight;
      entry.MaxWidth = reading.Measure.MaxWidth;
      // These four values are all that RenderFont passes to ReadFontSheet; the font is not
      // measured again.
      entry.GlyphStart = reading.Measure.GlyphStart;
      return;
  }
}

Picture RenderFont(const GameSource& source, int32_t index, const RenderOptions& options) {
  const GameData& game = source.game;
  if (index < 0 || static_cast<size_t>(index) >= game.Fonts.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  const FontEntry entry = game.Fonts[static_cast<size_t>(index)];
  // Only an accepted font has valid measurements; anything else is refused as a bad subscript.
  if (!entry.Loaded || entry.FileIndex <= 0 || static_cast<size_t>(entry.FileIndex) >= game.GameFiles.size()) {
    throw MakeError(kErrSubscript, "font " + std::to_string(index));
  }
  const GameFile& game_file = game.GameFiles[static_cast<size_t>(entry.FileIndex)];

  PixelArray sheet;
  {
    const InputFile file(GameFilePath(game, source.catalog, source.GamePath, game_file));
    FileSource file_source(file);
    ByteReader font(file_source, file.Path().string());
    sheet = ReadFontSheet(font, {entry.GlyphCount, entry.MaxWidth, entry.MaxHeight, entry.GlyphStart});
  }
  Picture picture;
  picture.Kind = GraphicKind::Font;
  picture.Width = sheet.Width;
  picture.Height = sheet.Height;
  picture.Pixels = std::move(sheet.Bytes);
  ColourPicture(picture, game.Palettes, FontPalette(game_file.FileName, source.GameVersion, entry.Palette),
                options.Brightness);
  return picture;
}

}  // namespace pixtrove
