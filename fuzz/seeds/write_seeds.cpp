// Writes the seed corpora of the fuzz targets: every small file of the
// sample game in its target's folder, and a few hand-made files from the
// format writers that reach the corners the sample game does not (both IFF
// types, plain and ByteRun1 bodies, absent and empty sprites, the large font
// layout, odd settings files, the pictures the export writes).
//
//   pixtrove-fuzz-seeds <corpus folder>
//
// Files larger than kLargestSeed are left out: the seeds are kept in the
// repository, and a fuzzer learns little more from a big file than from a
// small one of the same form.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/language.h"
#include "core/export/graphic_file.h"
#include "core/imaging/picture.h"
#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"

namespace {

namespace fs = std::filesystem;
using namespace pixtrove;
using writers::Bytes;

constexpr uintmax_t kLargestSeed = 70'000;
// Of the sample game's files above this size (its large-layout fonts, its
// bigger archives) one per target is enough.
constexpr uintmax_t kBigSeed = 16 * 1024;

void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

void SaveText(const fs::path& folder, const std::string& name, const std::string& text) {
  Save(folder, name, Bytes(text.begin(), text.end()));
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

writers::Colours Ramp() {
  writers::Colours colours{};
  for (size_t i = 0; i < 256; ++i) {
    colours[3 * i] = static_cast<uint8_t>(i);
    colours[3 * i + 1] = static_cast<uint8_t>(255 - i);
    colours[3 * i + 2] = static_cast<uint8_t>(i * 7);
  }
  return colours;
}

PixelArray Pattern(int32_t width, int32_t height) {
  PixelArray pixels(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Runs and changes both, so ByteRun1 makes repeat and literal runs.
      pixels.At(x, y) = static_cast<uint8_t>(x < width / 2 ? y : x * 3 + y);
    }
  }
  return pixels;
}

// The target a sample-game file seeds, by where the game keeps it.
std::optional<std::string> TargetOf(const fs::path& relative) {
  std::string name = relative.filename().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.starts_with("text") && name.ends_with(".dat")) return "texture";
  if (name.starts_with("demo")) return "texture";
  if (name.ends_with(".bbm") || name.ends_with(".lbm")) return "palette";
  if (name.ends_with(".rx")) return "archive";
  if (name.ends_with(".fnt")) return "font";
  return std::nullopt;
}

void SampleGameSeeds(const fs::path& corpus) {
  const fs::path game = fs::temp_directory_path() / "pixtrove-fuzz-seeds";
  fs::remove_all(game);
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  const samplegame::SampleSummary summary = samplegame::GenerateSampleGame(game, options);
  std::map<std::string, bool> has_big_seed;
  for (const fs::path& relative : summary.Files) {
    const auto target = TargetOf(relative);
    if (!target) continue;
    const uintmax_t size = fs::file_size(game / relative);
    if (size > kLargestSeed) continue;
    if (size > kBigSeed) {
      if (has_big_seed[*target]) continue;
      has_big_seed[*target] = true;
    }
    Save(corpus / *target, "sample-" + relative.filename().string(), ReadFile(game / relative));
  }
  fs::remove_all(game);
}

void PaletteSeeds(const fs::path& folder) {
  Save(folder, "pbm.bbm", writers::PaletteFile(Ramp(), "PBM "));
  Save(folder, "ilbm.lbm", writers::PaletteFile(Ramp(), "ILBM"));
}

void TextureSeeds(const fs::path& folder) {
  const PixelArray pixels = Pattern(24, 6);
  for (const bool scrambled : {false, true}) {
    for (const bool compressed : {false, true}) {
      const std::string name = std::string(scrambled ? "texture" : "demo") + (compressed ? "-byterun1" : "-plain");
      Save(folder, name, writers::PictureFile(pixels, Ramp(), {compressed, scrambled}));
    }
  }
  // A row of 200 pixels needs more than one literal run of 128.
  Save(folder, "demo-wide-byterun1", writers::PictureFile(Pattern(200, 2), Ramp(), {true, false}));
}

void ArchiveSeeds(const fs::path& folder) {
  writers::Sprite small{3, 2, 0, 0, {1, 2, 3, 4, 5, 6}};
  writers::Sprite line{5, 1, -4, 7, {9, 9, 9, 0, 1}};
  writers::Sprite empty{0, 4, 0, 0, {}};
  Save(folder, "mixed.rx", writers::ArchiveFile({small, std::nullopt, line, empty, std::nullopt, small}));
  std::vector<std::optional<writers::Sprite>> interface_sprites;
  // Past the 24th sprite, so every row of the interface palette rule is met.
  for (int k = 0; k < 26; ++k) {
    interface_sprites.push_back(writers::Sprite{2, 2, k, -k, {uint8_t(k), 1, 2, 3}});
  }
  Save(folder, "guimain.rx", writers::ArchiveFile(interface_sprites));
  Save(folder, "none-present.rx", writers::ArchiveFile({std::nullopt, std::nullopt}));
}

void FontSeeds(const fs::path& folder) {
  std::vector<std::optional<writers::Glyph>> glyphs(300);
  for (int code : {0, 32, 65, 66, 255}) {
    writers::Glyph glyph{static_cast<int16_t>(3 + code % 5), 4, {}};
    glyph.Pixels.assign(static_cast<size_t>(glyph.Width) * glyph.Height, static_cast<uint8_t>(code));
    glyphs[static_cast<size_t>(code)] = glyph;
  }
  std::vector<std::optional<writers::Glyph>> small(glyphs.begin(), glyphs.begin() + 256);
  Save(folder, "small.fnt", writers::FontFile(small, 6, 5, writers::FontLayout::kSmall));
  glyphs[290] = writers::Glyph{2, 2, {7, 7, 7, 7}};
  Save(folder, "large.fnt", writers::FontFile(glyphs, 10, 0, writers::FontLayout::kLarge));
}

void LanguageSeeds(const fs::path& folder) {
  std::string full;
  std::string short_file;
  for (int slot = 0; slot < kLangTextCount; ++slot) {
    const std::string line = EncodeLanguageLine(slot == 103 ? "/Graphics/" : "Text " + std::to_string(slot) + " \xC3\xA4\xE2\x82\xAC") + "\r\n";
    full += line;
    if (slot < 100) short_file += line;
  }
  SaveText(folder, "complete.lng", full);
  SaveText(folder, "hundred-lines.lng", short_file);
}

// Pictures as the export writes them (8-bit BMP, 24-bit BMP, indexed PNG
// with a transparent index 0), the forms a paint program hands back most.
void PictureSeeds(const fs::path& folder) {
  const PixelArray pixels = Pattern(12, 5);
  Picture sprite;
  sprite.Kind = GraphicKind::Image;
  sprite.Width = pixels.Width;
  sprite.Height = pixels.Height;
  sprite.Pixels = pixels.Bytes;
  sprite.Palette = Ramp();
  Save(folder, "sprite-8bit.bmp", EncodeGraphic(sprite, GraphicFileFormat::kBmp));
  Save(folder, "sprite.png", EncodeGraphic(sprite, GraphicFileFormat::kPng));
  Picture colour = sprite;
  colour.BitDepth = 24;
  colour.Pixels.clear();
  for (const uint8_t index : pixels.Bytes) colour.Pixels.insert(colour.Pixels.end(), {index, uint8_t(index * 3), 200});
  Save(folder, "colour-24bit.bmp", EncodeGraphic(colour, GraphicFileFormat::kBmp));
}

void SettingsSeeds(const fs::path& folder) {
  SaveText(folder, "every-key.ini",
           "[Pixtrove]\r\nGamePath=/games/kam/\r\nGameVersion=TSK\r\nShowReport=1\r\nSaveOption=3\r\n"
           "SavePath=/tmp/out/\r\nZipName=KaM Graphics.zip\r\nSlideShow=2\r\nCycleCount=12\r\n"
           "Delay=100\r\nRepeat=0\r\nLanguage=1\r\nClientState=2\r\nClientTop=600\r\nClientLeft=900\r\n"
           "ClientWidth=12000\r\nClientHeight=9000\r\nClientPanel=2945\r\n");
  SaveText(folder, "sections.ini",
           "; kept as written\n[Other]\nDelay=7\n\n[ pixtrove ]\n  delay = 300 \nSlideShow=1\n\n[Last]\nx=y\n");
  SaveText(folder, "no-section.ini", "Delay=5\r\nRepeat=1\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pixtrove-fuzz-seeds <corpus folder>\n");
    return 2;
  }
  try {
    const fs::path corpus = argv[1];
    SampleGameSeeds(corpus);
    PaletteSeeds(corpus / "palette");
    TextureSeeds(corpus / "texture");
    ArchiveSeeds(corpus / "archive");
    FontSeeds(corpus / "font");
    PictureSeeds(corpus / "picture");
    LanguageSeeds(corpus / "language");
    SettingsSeeds(corpus / "settings");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pixtrove-fuzz-seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
