#include "fuzz/entries/fuzz_entries.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <optional>
#include <variant>
#include <vector>

#include "core/app/load_settings.h"
#include "core/base/catalog.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/host.h"
#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/app/read_language.h"
#include "core/base/settings.h"
#include "core/export/bmp_writer.h"
#include "core/base/byte_reader.h"
#include "core/formats/font_file.h"
#include "core/formats/palette_file.h"
#include "core/formats/picture_body.h"
#include "core/formats/picture_reader.h"
#include "core/imaging/colour_mapping.h"
#include "core/formats/resource_archive.h"
#include "core/formats/texture_file.h"
#include "core/imaging/surface.h"
#include "core/scan/game_folder.h"
#include "core/scan/graphic_tree.h"
#include "core/app/scan_command.h"

namespace pixtrove::fuzz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "pixtrove fuzz: broken rule: %s\n", what.c_str());
  std::abort();
}

void Require(bool holds, const std::string& what) {
  if (!holds) Broken(what);
}

// A host without windows: nothing to draw, every box answered with OK.
class QuietHost : public Host {
 public:
  void Yield() override {}
  MessageResult ShowMessage(const std::string&, MessageStyle, const std::string&) override { return MessageResult::kOk; }
  void ShowErrorReport(const ErrorReport& report, const ProgramError&, std::string_view) override {
    Require(!report.Summary.empty(), "an error report without text");
  }
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}
};

// A game folder made once per process and target; each input rewrites only
// the file under test. Kept in memory-backed /dev/shm where there is one, so
// that the settings writer's flush to disk costs nothing per input.
class FuzzFolder {
 public:
  FuzzFolder() {
    fs::path base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path();
    std::string pattern = (base / "pixtrove-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Broken("cannot make a temporary folder");
    root_ = pattern;
    // The scan's folders; the file under test is the only game file.
    fs::create_directories(root_ / "Data/Gfx/Fonts");
    fs::create_directories(root_ / "Data/Gfx/Res");
    fs::create_directories(root_ / "Language");
  }
  ~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const fs::path& Root() const { return root_; }

  void Write(std::string_view relative, Input bytes) const {
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Broken("cannot write " + std::string(relative));
  }

 private:
  fs::path root_;
};

// A program as the window would have it after the folder browser accepted
// the folder; its own files (settings, language, help) live in the same
// temporary folder, never in the user's.
struct FuzzProgram {
  FuzzProgram(const FuzzFolder& folder, std::string_view version)
      : program(host, folder.Root(), folder.Root() / kSettingsFileName) {
    program.DataFolders = {folder.Root()};
    FillCatalog(program.catalog);
    program.GamePath = folder.Root().string() + "/";
    program.GameVersion = std::string(version);
    // Node texts become file names; give every label slot something.
    for (int slot = 54; slot <= 64; ++slot) program.LangText[slot] = "L" + std::to_string(slot);
  }
  QuietHost host;
  Program program;
};

// What must hold for the graphic on show, whatever file it came from: its
// pixels match its size, and its files hold it whole.
void CheckSurface(const Viewer& viewer, int32_t node) {
  const GraphicSurface& surface = viewer.CurrentGraphic;
  if (!surface.Exists) return;
  const Picture& picture = surface.Graphic;
  const std::string where = "node " + std::to_string(node) + ": ";
  Require(picture.Width > 0 && picture.Height > 0, where + "a picture without pixels");
  const uint16_t bits = picture.BitDepth;
  Require(bits == 8 || bits == 24, where + "bit count " + std::to_string(bits));
  Require(picture.Pixels.size() == picture.RowBytes() * static_cast<size_t>(picture.Height),
          where + "pixels do not match width and height");
  const size_t padded_row = (picture.RowBytes() + 3) / 4 * 4;
  Require(GraphicFileContent(picture, GraphicFileFormat::kBmp).Size() ==
              54u + (bits == 8 ? 1024u : 0u) + padded_row * static_cast<size_t>(picture.Height),
          where + "the picture file would not hold the picture");
}

// What must hold for the tables a scan filled, against the files on disk.
void CheckTables(const Program& program) {
  const GameData& game = program.game;
  for (const SpriteEntry& sprite : game.Sprites) {
    if (sprite.Status == 0) continue;
    Require(sprite.Width > 0 && sprite.Height > 0, "a registered sprite without pixels");
    Require(sprite.FileIndex > 0 && static_cast<size_t>(sprite.FileIndex) < game.GameFiles.size(),
            "a sprite without its archive");
    const uint64_t length =
        FileLength(GameFilePath(game, program.catalog, program.GamePath, game.GameFiles[static_cast<size_t>(sprite.FileIndex)]));
    const uint64_t end = static_cast<uint64_t>(sprite.Position) + 12 +
                         static_cast<uint64_t>(sprite.Width) * static_cast<uint64_t>(sprite.Height);
    Require(sprite.Position >= 0 && end <= length, "a sprite registered past the end of its archive");
  }
  for (const TextureEntry& entry : game.Textures) {
    if (entry.PixelIndex == 0) continue;
    Require(entry.PixelIndex > 0 && static_cast<size_t>(entry.PixelIndex) <= game.PixelStore.size(),
            "a picture outside the pixel store");
    const PixelArray& stored = game.PixelStore[static_cast<size_t>(entry.PixelIndex) - 1].ByteArr();
    Require(stored.Bytes.size() == static_cast<size_t>(stored.Width) * static_cast<size_t>(stored.Height),
            "a stored picture whose pixels do not match its size");
    // A picture rejected while decoding keeps only the rows its body could
    // reach; one that decoded is whole.
    const bool whole = stored.Width == entry.Width && stored.Height == entry.Height;
    const bool part = stored.Width == entry.Width && stored.Height <= entry.Height;
    Require(entry.Status != 0 ? whole : part, "a stored picture of another size than its header");
  }
  for (const FontEntry& font : game.Fonts) {
    if (!font.Loaded) continue;
    Require(font.MaxWidth >= 0 && font.MaxHeight >= 0 && font.GlyphCount >= 0 && font.GlyphCount <= 256,
            "a loaded font with impossible measures");
  }
}

// The scan over the folder, then every node of the tree selected in turn, as
// the user or a save-all run would. Returns the number of graphics shown.
int ScanAndShowEverything(const FuzzFolder& folder, std::string_view version) {
  FuzzProgram fuzz(folder, version);
  Program& program = fuzz.program;
  ScanGame(program);
  CheckTables(program);
  const auto nodes = static_cast<int32_t>(program.game.Tree.size());
  int shown = 0;
  for (int32_t node = 1; node <= nodes; ++node) {
    NodeClick(ViewOf(program), node);
    CheckSurface(program.viewer, node);
    if (program.viewer.CurrentGraphic.Exists) ++shown;
  }
  return shown;
}

// Decoded pixels made the graphic on show with the palette of a slot that
// holds colours, as the show routines do; what must hold for it is checked.
int ShowDecodedPixels(PixelArray pixels, int32_t palette_slot) {
  static QuietHost host;
  Viewer viewer;
  std::vector<PaletteSlot> palettes(static_cast<size_t>(palette_slot) + 1);
  palettes.back().Loaded = true;
  Picture picture;
  picture.Kind = GraphicKind::Texture;
  picture.Width = pixels.Width;
  picture.Height = pixels.Height;
  picture.Pixels = std::move(pixels.Bytes);
  ColourPicture(picture, palettes, palette_slot, kStartBrightness);
  ShowPicture(viewer, host, std::move(picture), 0, 1);
  CheckSurface(viewer, 1);
  return 1;
}

// A picture's whole content in one form, through every step of the texture
// passes: header, colour map, body and its decoding. A ProgramError is the
// scan's to report (a size above 32767, a body that ends early).
int ShowPictureBytes(Input bytes, PictureForm form) {
  if (bytes.size() > kMaxTextureFileLength) return 0;
  try {
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes, form, "picture");
    if (!header || !header->HasChunks || header->Width == 0 || header->Height == 0) return 0;
    const std::optional<std::vector<uint8_t>> map = ExtractColourMap(bytes, form, "picture");
    Require(map.has_value(), "a picture whose colour map went missing after its header was read");
    const std::optional<std::vector<uint8_t>> body = ExtractBody(bytes, form, {});
    Require(body.has_value(), "a picture whose body went missing after its header was read");
    const auto width = static_cast<int32_t>(header->Width);
    const auto height = static_cast<int32_t>(header->Height);
    DecodedBody decoded = DecodePictureBody(*body, width, height, header->Compressed, "picture", {});
    Require(decoded.Pixels.Width == width && decoded.Pixels.Height <= height &&
                decoded.Pixels.Bytes.size() ==
                    static_cast<size_t>(decoded.Pixels.Width) * static_cast<size_t>(decoded.Pixels.Height),
            "decoded pixels of another size than the header");
    if (decoded.End != BodyEnd::kComplete) return 0;
    Require(decoded.Pixels.Height == height, "a complete picture with rows missing");
    return ShowDecodedPixels(std::move(decoded.Pixels), 1);
  } catch (const ProgramError&) {
    return 0;
  }
}

}  // namespace

int RunPaletteInput(Input bytes) {
  static const FuzzFolder folder;
  folder.Write("Data/Gfx/pal0.bbm", bytes);
  return ScanAndShowEverything(folder, "TSK");
}

int RunPaletteReaderInput(Input bytes) {
  // The colour map alone: drawing its swatch sheet does not depend on the
  // bytes beyond their colours, and the whole-scan target draws it anyway.
  const std::optional<Colours> colours = ReadColourMap(bytes);
  if (!colours) return 0;
  Require(bytes.size() >= kPaletteBytes, "a colour map read from fewer bytes than a palette holds");
  return 1;
}

int RunTextureInput(Input bytes) {
  static const FuzzFolder folder;
  folder.Write("Data/Gfx/text0.dat", bytes);
  folder.Write("Data/Gfx/Demo.lbm", bytes);
  return ScanAndShowEverything(folder, "TSK");
}

int RunTextureReaderInput(Input bytes) {
  return ShowPictureBytes(bytes, PictureForm::kScrambled) + ShowPictureBytes(bytes, PictureForm::kPlain);
}

int RunArchiveInput(Input bytes) {
  static const FuzzFolder folder;
  folder.Write("Data/Gfx/Res/guimain.rx", bytes);
  return ScanAndShowEverything(folder, "TPR");
}

int RunArchiveReaderInput(Input bytes) {
  ByteReader archive(bytes, "guimain.rx");
  const std::optional<size_t> count = CountSprites(archive, {});
  if (!count) return 0;
  const SpriteHeaders headers = ReadSpriteHeaders(archive, *count, {});
  int shown = 0;
  for (size_t k = 0; k < headers.Records.size(); ++k) {
    const SpriteRecord& record = headers.Records[k];
    Require(record.Width >= 0 && record.Height >= 0, "a sprite of negative size");
    const size_t start = static_cast<size_t>(record.Position) + kSpriteHeaderSize;
    const size_t count_pixels = static_cast<size_t>(record.Width) * static_cast<size_t>(record.Height);
    Require(record.Position >= 0 && start <= bytes.size() && count_pixels <= bytes.size() - start,
            "a sprite record past the end of its archive");
    if (count_pixels == 0) continue;
    PixelArray pixels(record.Width, record.Height);
    const auto stored = bytes.subspan(start, count_pixels);
    std::copy(stored.begin(), stored.end(), pixels.Bytes.begin());
    shown += ShowDecodedPixels(std::move(pixels), SpritePalette("guimain.rx", "TPR", k));
  }
  return shown;
}

int RunPictureInput(Input bytes) {
  const PictureRead read = ReadPictureFile(bytes);
  const auto* picture = std::get_if<LoadedPicture>(&read);
  if (picture == nullptr) return 0;
  Require(picture->Width > 0 && picture->Height > 0 && picture->Width <= kMostPictureSide &&
              picture->Height <= kMostPictureSide,
          "a picture of a size no sprite can have");
  const size_t count = static_cast<size_t>(picture->Width) * static_cast<size_t>(picture->Height);
  Require(picture->Pixels.size() == count * (picture->Indexed ? 1 : 4), "pixels that do not fill the picture");
  if (picture->Indexed) {
    for (const uint8_t index : picture->Pixels) Require(index < picture->Palette.size(), "an index beyond the palette");
  }
  std::array<uint8_t, 768> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7);
  const MappedPixels mapped = MapToPalette(*picture, palette);
  Require(mapped.Pixels.size() == count, "a mapping of another size");
  for (size_t p = 0; p < count; ++p) {
    const uint8_t alpha = picture->Indexed ? picture->Palette[picture->Pixels[p]].Alpha : picture->Pixels[4 * p + 3];
    Require((mapped.Pixels[p] == 0) == (alpha < kOpaqueAlpha) || !mapped.Mapped,
            "an opaque pixel mapped onto the background, or a transparent one off it");
  }
  return 1;
}

int RunFontInput(Input bytes) {
  static const FuzzFolder folder;
  folder.Write("Data/Gfx/Fonts/maina.fnt", bytes);
  return ScanAndShowEverything(folder, "TPR");
}

int RunFontReaderInput(Input bytes) {
  ByteReader font(bytes, "maina.fnt");
  const FontReading reading = MeasureFont(font, {});
  if (reading.Result != FontResult::kAccepted) return 0;
  PixelArray sheet;
  try {
    sheet = ReadFontSheet(font, reading.Measure);
  } catch (const ProgramError& error) {
    Broken("the sheet of a measured font cannot be read: " + error.Description);
  }
  return ShowDecodedPixels(std::move(sheet), FontPalette("maina.fnt", "TPR", 6));
}

int RunLanguageInput(Input bytes) {
  static const FuzzFolder folder;
  int texts = 0;
  for (const std::string name : {"English", "Polski"}) {
    folder.Write("Language/" + name + ".lng", bytes);
    FuzzProgram fuzz(folder, "");
    Program& program = fuzz.program;
    ReadLanguage(program, name);
    const std::string report =
        ErrorReportText(program.LangText, MakeError(kErrInputPastEnd, "Demo.lbm"), "modTextures_ReadTexture");
    Require(!report.empty(), "an empty error report");
    MemoryStatusText(program.LangText, MemoryFigures{uint64_t{8} << 30, uint64_t{3} << 30, uint64_t{2} << 30, uint64_t{1} << 30});
    LoadSettings(program, 40);
    for (const std::string& text : program.LangText) texts += text.empty() ? 0 : 1;
  }
  return texts;
}

int RunSettingsInput(Input bytes) {
  static const FuzzFolder folder;
  folder.Write(kSettingsFileName, bytes);
  FuzzProgram fuzz(folder, "TSK");
  Program& program = fuzz.program;
  const SettingsStore& store = program.Settings;

  static constexpr std::array<std::string_view, 18> kKeys = {
      "GamePath",  "GameVersion", "ShowReport",  "SaveOption",  "SavePath",   "ZipName",
      "SlideShow", "CycleCount",  "Delay",       "Repeat",      "Language",   "ClientState",
      "ClientTop", "ClientLeft",  "ClientWidth", "ClientHeight", "ClientPanel", "NoSuchKey"};
  std::array<std::string, kKeys.size()> before;
  for (size_t k = 0; k < kKeys.size(); ++k) before[k] = store.ReadSetting(kKeys[k]);
  LoadSettings(program, 40);
  InitProgram(program);  // reads the Language key, as start-up does

  // A write replaces its own key and keeps every other one as it was; only a
  // file too large to be a settings file is left alone.
  store.WriteSetting("Delay", "250");
  if (bytes.size() <= kMaxSettingsFileLength) {
    Require(store.ReadSetting("Delay") == "250", "a written key does not read back");
    for (size_t k = 0; k < kKeys.size(); ++k) {
      if (kKeys[k] == "Delay") continue;
      Require(store.ReadSetting(kKeys[k]) == before[k],
              "writing Delay changed " + std::string(kKeys[k]));
    }
    LoadSettings(program, 40);
    Require(program.SlideShowDelay == 250, "the written delay is not the one loaded");
    return 1;
  }
  return 0;
}

std::span<const FuzzTarget> FuzzTargets() {
  static constexpr std::array<FuzzTarget, 11> kTargets = {{
      {"palette", "palette", RunPaletteInput},
      {"palette_reader", "palette", RunPaletteReaderInput},
      {"texture", "texture", RunTextureInput},
      {"texture_reader", "texture", RunTextureReaderInput},
      {"archive", "archive", RunArchiveInput},
      {"archive_reader", "archive", RunArchiveReaderInput},
      {"font", "font", RunFontInput},
      {"font_reader", "font", RunFontReaderInput},
      {"picture", "picture", RunPictureInput},
      {"language", "language", RunLanguageInput},
      {"settings", "settings", RunSettingsInput},
  }};
  return kTargets;
}

const FuzzTarget& FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : FuzzTargets()) {
    if (target.Name == name) return target;
  }
  Broken("no fuzz target named " + std::string(name));
}

}  // namespace pixtrove::fuzz
