#include "core/scan/texture_pass.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_reader.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/palette_slots.h"
#include "core/formats/picture_body.h"
#include "core/formats/texture_file.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"

namespace pixtrove {
namespace {

constexpr size_t kColourMapLength = 768;

GameFile& FileOf(GameData& game, const TextureEntry& entry) {
  auto& files = game.GameFiles;
  if (entry.FileIndex <= 0 || static_cast<size_t>(entry.FileIndex) >= files.size()) {
    throw MakeError(kErrSubscript, "game file " + std::to_string(entry.FileIndex));
  }
  return files[static_cast<size_t>(entry.FileIndex)];
}

// Only the kind decides whether the bytes are substituted; the content is
// never used to guess, so a plain file under a texture name is simply rejected.
PictureForm FormOf(const GameFile& file) {
  return file.Kind == GraphicKind::Texture ? PictureForm::kScrambled : PictureForm::kPlain;
}

void Reject(TextureEntry& entry, GameFile& file) {
  entry.Status = 0;
  file.Decoded = false;
}

template <typename Work>
void CatchAndCancel(ScanContext& scan, std::string_view code_source, Work work) {
  try {
    work();
  } catch (const ProgramError& error) {
    scan.problems.Report(error, code_source);
    scan.CancelRequested = true;
  } catch (const std::bad_alloc&) {
    scan.problems.Report(MakeError(kErrOutOfMemory), code_source);
    scan.CancelRequested = true;
  }
}

// Pass 1 for one entry: the whole file read (anything longer than a picture
// of the game is not even opened) and its header checked; the content is
// kept only when the file is accepted.
void CheckTextureFile(GameData& game, const Catalog& catalog, const std::string& game_path, size_t i) {
  TextureEntry& entry = game.Textures[i];
  GameFile& file = FileOf(game, entry);
  const auto path = GameFilePath(game, catalog, game_path, file);
  if (FileLength(path) > kMaxTextureFileLength) return Reject(entry, file);
  std::vector<uint8_t> content = ReadWholeFile(path);
  // The file may have changed since its length was taken; judge what was read.
  if (content.size() > kMaxTextureFileLength) return Reject(entry, file);

  const std::optional<PictureHeader> header = ReadPictureHeader(content, FormOf(file), file.FileName);
  if (!header) return Reject(entry, file);
  entry.Compressed = header->Compressed;
  // A picture without pixels could be neither shown nor saved; it is turned
  // away like any other file that fails a check.
  if (!header->HasChunks || header->Width == 0 || header->Height == 0) return Reject(entry, file);

  entry.Width = static_cast<int16_t>(header->Width);
  entry.Height = static_cast<int16_t>(header->Height);
  entry.Status = kStatusAccepted;
  file.Decoded = true;
  game.TextureWork.TextureFileData[i] = std::move(content);
}

// Pass 3 for one entry.
void InstallTexturePalette(GameData& game, const Catalog& catalog, size_t i) {
  TextureEntry& entry = game.Textures[i];
  const GameFile& file = FileOf(game, entry);
  const int32_t p = catalog.Category(GraphicKind::Palette).LastSlot;

  int32_t slot = 0;
  if (file.Kind == GraphicKind::Texture) {
    slot = p + 1 + static_cast<int32_t>(i);
    // A texture is drawn at the brightness level; its own map is offered as a palette.
    entry.Palette = 0;
  } else {
    // The palette pattern also matched this picture and gave it an unknown
    // palette slot; its colour map lives at kFirstDemoPaletteSlot + d instead, so that slot is emptied.
    for (const GameFile& other : game.GameFiles) {
      if (other.Kind != GraphicKind::Palette || other.FileName != file.FileName) continue;
      if (other.Slot < 0 || static_cast<size_t>(other.Slot) >= game.Palettes.size()) {
        throw MakeError(kErrSubscript, "palette slot " + std::to_string(other.Slot));
      }
      game.Palettes[static_cast<size_t>(other.Slot)].FileIndex = 0;
      game.Palettes[static_cast<size_t>(other.Slot)].Loaded = false;
    }
    slot = file.Slot + kFirstDemoPaletteSlot;
    entry.Palette = slot;
  }
  if (slot < 0 || static_cast<size_t>(slot) >= game.Palettes.size()) {
    throw MakeError(kErrSubscript, "palette slot " + std::to_string(slot));
  }

  ByteReader map(game.TextureWork.TextureCmaps[i], file.FileName + " colour map");
  const auto colours = map.bytes(kColourMapLength);
  PaletteSlot& target = game.Palettes[static_cast<size_t>(slot)];
  std::copy(colours.begin(), colours.end(), target.Colours.begin());
  target.Loaded = true;
  target.FileIndex = entry.FileIndex;
}

}  // namespace

void PopulateTextures(GameData& game, const Catalog& catalog, const std::string& game_path, ScanContext& scan) {
  game.TextureWork.TextureFileData.assign(game.Textures.size(), {});
  CatchAndCancel(scan, "modTextures_PopulateTextures", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      if (game.Textures[i].FileIndex > 0) CheckTextureFile(game, catalog, game_path, i);
    }
  });
}

void DecodeTextFiles(GameData& game, ScanContext& scan) {
  TextureWorkLists& work = game.TextureWork;
  work.TextureCmaps.assign(game.Textures.size(), {});
  work.TextureBodies.assign(game.Textures.size(), {});
  work.TextureFileData.resize(game.Textures.size());
  CatchAndCancel(scan, "modTextures_DecodeTextFiles", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      TextureEntry& entry = game.Textures[i];
      if (entry.Status != 0) {
        GameFile& file = FileOf(game, entry);
        const std::vector<uint8_t>& content = work.TextureFileData[i];
        // The body's result is not looked at: its tag was found in the first
        // pass, and a Cancel during it is the scan's to act on.
        std::optional<std::vector<uint8_t>> map = ExtractColourMap(content, FormOf(file), file.FileName);
        if (map) {
          work.TextureCmaps[i] = std::move(*map);
          std::optional<std::vector<uint8_t>> body = ExtractBody(content, FormOf(file), scan.YieldPoint());
          if (body) work.TextureBodies[i] = std::move(*body);
        } else {
          Reject(entry, file);
        }
      }
      work.TextureFileData[i] = {};
    }
  });
  work.TextureFileData.assign(1, {});
}

void InstallTexturePalettes(GameData& game, const Catalog& catalog) {
  // Nothing is caught here: a colour map too short to install is the scan's error.
  TextureWorkLists& work = game.TextureWork;
  work.TextureCmaps.resize(game.Textures.size());
  for (size_t i = 0; i < game.Textures.size(); ++i) {
    if (game.Textures[i].Status != 0) InstallTexturePalette(game, catalog, i);
    work.TextureCmaps[i] = {};
  }
  work.TextureCmaps.assign(1, {});
}

void ReadTexture(GameData& game, ScanContext& scan) {
  TextureWorkLists& work = game.TextureWork;
  work.TextureBodies.resize(game.Textures.size());
  CatchAndCancel(scan, "modTextures_ReadTexture", [&] {
    for (size_t i = 0; i < game.Textures.size(); ++i) {
      TextureEntry& entry = game.Textures[i];
      if (entry.Status != 0) {
        GameFile& file = FileOf(game, entry);
        DecodedBody decoded = DecodePictureBody(work.TextureBodies[i], entry.Width, entry.Height, entry.Compressed,
                                                file.FileName, scan.YieldPoint());
        if (decoded.End == BodyEnd::kRowCrossed) Reject(entry, file);
        // Stored even when the decoding failed or was cancelled, so that the
        // positions in PixelStore keep following the entries.
        clsArray stored;
        stored.SetByteArr(std::move(decoded.Pixels));
        game.PixelStore.push_back(std::move(stored));
        entry.PixelIndex = static_cast<int32_t>(game.PixelStore.size());
      }
      work.TextureBodies[i] = {};
    }
  });
  work.TextureBodies.assign(1, {});
}

Picture RenderTexture(const GameSource& source, int32_t index, const RenderOptions& options) {
  const GameData& game = source.game;
  if (index < 0 || static_cast<size_t>(index) >= game.Textures.size()) {
    throw MakeError(kErrSubscript, "texture " + std::to_string(index));
  }
  const TextureEntry& entry = game.Textures[static_cast<size_t>(index)];
  if (entry.PixelIndex < 1 || static_cast<size_t>(entry.PixelIndex) > game.PixelStore.size()) {
    throw MakeError(kErrSubscript, "picture " + std::to_string(entry.PixelIndex));
  }
  const PixelArray& pixels = game.PixelStore[static_cast<size_t>(entry.PixelIndex) - 1].ByteArr();
  Picture picture;
  picture.Kind = GraphicKind::Texture;
  picture.Width = pixels.Width;
  picture.Height = pixels.Height;
  picture.Pixels = pixels.Bytes;
  ColourPicture(picture, game.Palettes, entry.Palette, options.Brightness);
  return picture;
}

}  // namespace pixtrove
