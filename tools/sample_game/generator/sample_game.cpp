/*
 * Builds the sample game folder: edition signs, palettes, demo pictures, textures, fonts and then
 * the resource archives, all through one FolderWriter that records each finished file in the
 * summary. Small files are made whole in memory and written at once; archives are opened, given
 * their header and then fed sprite by sprite from DrawArchiveSprites, with the sprite count
 * checked against the plan before the file is closed. The order of writes sets the order of
 * SampleSummary::Files.
 */
#include "sample_game/generator/sample_game.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "sample_game/generator/parts.h"

namespace pixtrove::samplegame {

namespace fs = std::filesystem;

namespace {

class FolderWriter {
 public:
  FolderWriter(fs::path folder, SampleSummary& summary) : folder_(std::move(folder)), summary_(summary) {}

  void Write(const fs::path& relative, const Bytes& bytes) {
    std::ofstream out = Open(relative);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Close(out, relative);
  }

  // Creates any missing parent folders and truncates an existing file, so rerunning over a folder
  // replaces files of the same names.
  std::ofstream Open(const fs::path& relative) {
    const fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path.string());
    return out;
  }

  // A path is added to the summary only after the close succeeds, so Files never lists a file that
  // failed to write.
  void Close(std::ofstream& out, const fs::path& relative) {
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (folder_ / relative).string());
    summary_.Files.push_back(relative);
  }

 private:
  fs::path folder_;
  SampleSummary& summary_;
};

const fs::path kGfx = fs::path("Data") / "Gfx";

void WritePalettes(FolderWriter& writer, const SampleOptions& options) {
  const Colours base = BasePalette();
  // Six brightness palettes, pal0 to pal5, each from the same base colours.
  for (int level = 0; level < 6; ++level) {
    writer.Write(kGfx / ("pal" + std::to_string(level) + ".bbm"),
                 writers::PaletteFile(BrightnessLevel(base, level), "PBM "));
  }
  // The game ships these in either IFF type and either extension; the set
  // uses both, so the readers meet "PBM " and "ILBM" alike.
  writer.Write(kGfx / "Setup.lbm", writers::PaletteFile(Tinted(base, 1060, 980, 900, 4), "ILBM"));
  writer.Write(kGfx / "Setup2.bbm", writers::PaletteFile(Tinted(base, 920, 960, 1080), "PBM "));
  writer.Write(kGfx / "Map.bbm", writers::PaletteFile(Tinted(base, 1000, 1020, 940), "PBM "));
  // The TPR edition is recognised by its gold map palette under exactly this
  // lower-case name; the other folders carry the other form of the name.
  const char* mapgold = options.edition == Edition::kTpr ? "mapgold.lbm" : "Mapgold.bbm";
  writer.Write(kGfx / mapgold, writers::PaletteFile(Tinted(base, 1120, 1000, 720, 10), "ILBM"));
}

void WriteEditionSigns(FolderWriter& writer, const SampleOptions& options) {
  switch (options.edition) {
    case Edition::kTsk:
      // These files are written with no bytes.
      writer.Write("KaM_800.exe", {});
      writer.Write("KaM_1024.exe", {});
      break;
    case Edition::kTpr:
      writer.Write("KM_TPR.exe", {});
      break;
    case Edition::kNone:
      break;
  }
}

void WriteArchives(FolderWriter& writer, const SampleOptions& options, SampleSummary& summary) {
  for (const ArchivePlan& plan : ArchivePlans(options)) {
    const fs::path relative = kGfx / "Res" / plan.FileName;
    std::ofstream out = writer.Open(relative);
    int sprites = 0;
    // Counts the entries the plan marks present, to check against what the drawing actually
    // produces.
    for (const bool present : plan.Presence) sprites += present ? 1 : 0;
    const Bytes header = writers::ArchiveHead(plan.Presence);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    int written = 0;
    // Each sprite is checked and written as soon as it is drawn; a size that does not match its
    // pixel buffer throws before any record is written for it.
    DrawArchiveSprites(options, plan, [&](const writers::Sprite& sprite) {
      if (sprite.Width <= 0 || sprite.Height <= 0 ||
          sprite.Pixels.size() != static_cast<size_t>(sprite.Width) * static_cast<size_t>(sprite.Height)) {
        throw std::logic_error(std::string("bad sprite drawn for ") + plan.FileName);
      }
      const Bytes record = writers::SpriteRecord(sprite);
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
      ++written;
    });
    if (written != sprites) throw std::logic_error(std::string("sprite count differs in ") + plan.FileName);
    writer.Close(out, relative);
    // Entries counts every slot, gaps included; Sprites counts only the present ones.
    summary.Archives.push_back({plan.FileName, static_cast<int>(plan.Presence.size()), sprites});
  }
}

}  // namespace

void AvoidTagsIn(Colours& colours) {
  // Every four-byte window is checked, overlapping ones included; raising the fourth byte breaks
  // the match, and neither 'Q' nor 'Z' appears in either tag, so the change cannot start a new
  // match.
  for (size_t i = 0; i + 4 <= colours.size(); ++i) {
    if (std::memcmp(&colours[i], "CMAP", 4) == 0 || std::memcmp(&colours[i], "BODY", 4) == 0) {
      colours[i + 3] = static_cast<uint8_t>(colours[i + 3] + 1);  // 'P' -> 'Q', 'Y' -> 'Z'
    }
  }
}

SampleSummary GenerateSampleGame(const fs::path& folder, const SampleOptions& options) {
  SampleSummary summary;
  FolderWriter writer(folder, summary);
  // The folders are made up front; Open also creates parents, so any file path works either way.
  fs::create_directories(folder / kGfx / "Fonts");
  fs::create_directories(folder / kGfx / "Res");

  WriteEditionSigns(writer, options);
  WritePalettes(writer, options);
  writer.Write(kGfx / "Demo.lbm", DemoPicture(options, false));
  writer.Write(kGfx / "DemoH.lbm", DemoPicture(options, true));
  for (int t = 0; t < 4; ++t) {
    writer.Write(kGfx / ("text" + std::to_string(t) + ".dat"), TextureFile(options, t));
  }
  const auto& fonts = FontPlans();
  for (size_t i = 0; i < fonts.size(); ++i) {
    writer.Write(kGfx / "Fonts" / fonts[i].FileName, FontFileFor(options, i));
  }
  WriteArchives(writer, options, summary);
  return summary;
}

}  // namespace pixtrove::samplegame
