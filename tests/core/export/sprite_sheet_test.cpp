#include "core/export/sprite_sheet.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/save_commands.h"
#include "core/app/scan_command.h"
#include "core/export/sheet_json.h"
#include "core/export/graphics_metadata.h"
#include "core/scan/game_data.h"
#include "core/scan/graphic_tree.h"
#include "sample_game/writers/game_writers.h"
#include "support/game_folder_builder.h"
#include "support/memory_cap.h"
#include "support/png_reader.h"
#include "support/test_host.h"
#include "support/sample_graphics.h"
#include "support/temp_folder.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class QuietObserver : public SaveAllObserver {
 public:
  void Progress(int32_t, int32_t, const std::string&) override {}
  bool CancelPressed() override { return false; }
};

Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in);  // throws on anything that is not valid JSON
}

testing::StoredPng ReadPng(const fs::path& path) { return testing::ReadStoredPng(testing::ReadBytes(path)); }

// The rectangle of a page's rows.
std::vector<std::vector<uint8_t>> Cut(const testing::StoredPng& page, int x, int y, int w, int h) {
  std::vector<std::vector<uint8_t>> rows;
  for (int row = y; row < y + h; ++row) {
    rows.emplace_back(page.Rows[static_cast<size_t>(row)].begin() + x, page.Rows[static_cast<size_t>(row)].begin() + x + w);
  }
  return rows;
}

class SpriteSheetTest : public ::testing::Test {
 protected:
  Program& program() { return sample.program(); }
  const GameData& game() { return sample.program().game; }

  // Sheets into folder "sheets" and every graphic as PNG files into "png".
  void ExportBoth(const SheetOptions& options) {
    QuietObserver observer;
    program().SavePath = sample.program().GamePath + "../sheets/";
    ASSERT_TRUE(RunSheetExport(program(), options, observer));
    program().SavePath = sample.program().GamePath + "../png/";
    program().FileFormat = GraphicFileFormat::kPng;
    ASSERT_TRUE(RunSaveAll(program(), observer));
  }
  fs::path Folder(const char* name) { return fs::path(program().GamePath) / ".." / name; }

  size_t SpriteCount() {
    size_t count = 0;
    for (const SpriteEntry& sprite : game().Sprites) count += sprite.Status != 0 ? 1 : 0;
    return count;
  }

  testing::ScannedSample sample;
};

// What Phaser's and PixiJS's JSON-array loaders rely on, and every frame cut
// from its page equals the sprite's own exported PNG, colours included.
TEST_F(SpriteSheetTest, EveryFrameCutFromItsPageIsTheSpritesOwnPngFile) {
  struct Case {
    int32_t MaxSide;
    int32_t Padding;
  };
  // The small pages force further pages and sprites larger than a page.
  for (const Case c : {Case{kDefaultSheetSide, 0}, Case{40, 2}}) {
    SCOPED_TRACE(c.MaxSide);
    fs::remove_all(Folder("sheets"));
    ExportBoth(SheetOptions{c.MaxSide, c.Padding, false, 0});
    std::map<std::string, std::set<std::string>> names_by_source;
    size_t frames_with_pixels = 0;
    bool oversized_seen = false;
    for (const auto& entry : fs::directory_iterator(Folder("sheets"))) {
      if (entry.path().extension() != ".json") continue;
      const Json sheet = ReadJson(entry.path());
      ASSERT_TRUE(sheet["frames"].is_array());
      const Json& meta = sheet["meta"];
      const std::string image = meta["image"];
      EXPECT_EQ(image.find('/'), std::string::npos) << "meta.image is relative to the JSON file";
      const testing::StoredPng page = ReadPng(entry.path().parent_path() / image);
      EXPECT_EQ(page.Width, meta["size"]["w"].get<uint32_t>());
      EXPECT_EQ(page.Height, meta["size"]["h"].get<uint32_t>());
      EXPECT_EQ(page.ColourType, 3);  // indexed
      ASSERT_TRUE(page.Transparency.has_value());
      EXPECT_EQ(page.Transparency->at(0), 0);
      const bool oversized = meta.value("oversized", false);
      oversized_seen = oversized_seen || oversized;
      if (!oversized) {
        EXPECT_LE(std::max(page.Width, page.Height), static_cast<uint32_t>(c.MaxSide));
      }
      for (const Json& frame : sheet["frames"]) {
        const std::string name = frame["filename"];
        EXPECT_TRUE(names_by_source[meta["source"]].insert(name).second) << "repeated " << name;
        EXPECT_EQ(frame["rotated"], false);
        const Json& at = frame["frame"];
        const int w = at["w"], h = at["h"];
        if (w == 0) continue;
        ++frames_with_pixels;
        const testing::StoredPng own = ReadPng(Folder("png") / name);
        EXPECT_EQ(Cut(page, at["x"], at["y"], w, h), own.Rows) << name;
        EXPECT_EQ(page.Palette, own.Palette) << name;
        // The pivot is the anchor, a share of the sprite's size.
        ASSERT_TRUE(own.Offset.has_value());
        EXPECT_EQ(frame["offset"]["x"].get<int32_t>(), own.Offset->at(0));
        EXPECT_DOUBLE_EQ(frame["pivot"]["x"].get<double>(), -static_cast<double>(own.Offset->at(0)) / w);
        EXPECT_DOUBLE_EQ(frame["pivot"]["y"].get<double>(), -static_cast<double>(own.Offset->at(1)) / h);
      }
    }
    EXPECT_EQ(frames_with_pixels, SpriteCount());
    EXPECT_EQ(oversized_seen, c.MaxSide < kDefaultSheetSide);
  }
}

// Aligned, each frame keeps its place on the archive's canvas: its anchor,
// the canvas position minus its offset, is the same point for every frame.
TEST_F(SpriteSheetTest, AlignedFramesShareOneAnchorOnTheirArchivesCanvas) {
  QuietObserver observer;
  program().SavePath = sample.program().GamePath + "../sheets/";
  ASSERT_TRUE(RunSheetExport(program(), SheetOptions{kDefaultSheetSide, 0, true, 0}, observer));
  size_t frames = 0;
  for (const auto& entry : fs::directory_iterator(Folder("sheets"))) {
    if (entry.path().extension() != ".json") continue;
    const Json sheet = ReadJson(entry.path());
    const Json& canvas = sheet["meta"]["canvas"];
    const int anchor_x = canvas["anchor"]["x"], anchor_y = canvas["anchor"]["y"];
    for (const Json& frame : sheet["frames"]) {
      if (frame["frame"]["w"] == 0) continue;
      ++frames;
      EXPECT_EQ(frame["trimmed"], true);
      EXPECT_EQ(frame["sourceSize"]["w"], canvas["w"]);
      EXPECT_EQ(frame["sourceSize"]["h"], canvas["h"]);
      const Json& placed = frame["spriteSourceSize"];
      EXPECT_EQ(placed["x"].get<int>() - frame["offset"]["x"].get<int>(), anchor_x) << frame["filename"];
      EXPECT_EQ(placed["y"].get<int>() - frame["offset"]["y"].get<int>(), anchor_y) << frame["filename"];
      EXPECT_LE(placed["x"].get<int>() + placed["w"].get<int>(), canvas["w"].get<int>());
      EXPECT_LE(placed["y"].get<int>() + placed["h"].get<int>(), canvas["h"].get<int>());
      EXPECT_DOUBLE_EQ(frame["pivot"]["x"].get<double>(), static_cast<double>(anchor_x) / canvas["w"].get<int>());
    }
  }
  EXPECT_EQ(frames, SpriteCount());
}

// graphics.json beside a Save All: one entry per file written, each file
// there, and the sprites' numbers and offsets as the archive holds them.
TEST_F(SpriteSheetTest, GraphicsJsonDescribesEveryFileOfSaveAll) {
  QuietObserver observer;
  program().FileFormat = GraphicFileFormat::kPng;
  ASSERT_TRUE(RunSaveAll(program(), observer));
  const fs::path out = program().SavePath;
  const Json file = ReadJson(out / kGraphicsJsonName);
  EXPECT_EQ(file["format"], "png");
  EXPECT_EQ(file["aligned"], false);
  const Json& graphics = file["graphics"];
  EXPECT_EQ(graphics.size() + 1, static_cast<size_t>(std::distance(fs::directory_iterator(out), {})));
  std::set<std::string> kinds;
  for (const Json& graphic : graphics) {
    const testing::StoredPng png = ReadPng(out / graphic["file"].get<std::string>());
    EXPECT_EQ(png.Width, graphic["width"].get<uint32_t>());
    EXPECT_EQ(png.Height, graphic["height"].get<uint32_t>());
    kinds.insert(graphic["kind"]);
    if (graphic["kind"] != "sprite") continue;
    EXPECT_TRUE(fs::exists(fs::path(program().GamePath) / graphic["source"].get<std::string>()));
    ASSERT_TRUE(png.Offset.has_value());
    EXPECT_EQ(graphic["offset"]["x"].get<int32_t>(), png.Offset->at(0));
    EXPECT_EQ(graphic["offset"]["y"].get<int32_t>(), png.Offset->at(1));
    EXPECT_EQ(graphic["anchor"]["x"].get<int64_t>(), -int64_t{png.Offset->at(0)});
    EXPECT_FALSE(graphic.contains("sprite"));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"palette", "font", "texture", "picture", "sprite"}));
}

// Aligned Save All: every sprite file of an archive is the canvas, the
// sprite at its place on it and index 0 around it.
TEST_F(SpriteSheetTest, AlignedSaveAllPutsEachSpriteOnItsArchivesCanvas) {
  QuietObserver observer;
  program().FileFormat = GraphicFileFormat::kPng;
  program().SavePath = sample.program().GamePath + "../png/";
  ASSERT_TRUE(RunSaveAll(program(), observer));
  program().AlignSprites = true;
  program().SavePath = sample.program().GamePath + "../aligned/";
  ASSERT_TRUE(RunSaveAll(program(), observer));
  const Json file = ReadJson(Folder("aligned") / kGraphicsJsonName);
  EXPECT_EQ(file["aligned"], true);
  std::map<std::string, std::pair<int64_t, int64_t>> anchor_of_source;
  size_t sprites = 0;
  for (const Json& graphic : file["graphics"]) {
    if (graphic["kind"] != "sprite") continue;
    ++sprites;
    const std::string name = graphic["file"];
    const testing::StoredPng placed = ReadPng(Folder("aligned") / name);
    const testing::StoredPng own = ReadPng(Folder("png") / name);
    const Json& rect = graphic["sprite"];
    EXPECT_EQ(Cut(placed, rect["x"], rect["y"], rect["width"], rect["height"]), own.Rows) << name;
    const auto anchor = std::make_pair(graphic["anchor"]["x"].get<int64_t>(), graphic["anchor"]["y"].get<int64_t>());
    const auto [known, added] = anchor_of_source.emplace(graphic["source"], anchor);
    EXPECT_EQ(known->second, anchor) << name;
    ASSERT_TRUE(placed.Offset.has_value());
    EXPECT_EQ(-int64_t{placed.Offset->at(0)}, anchor.first) << name;
    size_t zeros = 0;
    for (const auto& row : placed.Rows) zeros += static_cast<size_t>(std::count(row.begin(), row.end(), 0));
    size_t own_zeros = 0;
    for (const auto& row : own.Rows) own_zeros += static_cast<size_t>(std::count(row.begin(), row.end(), 0));
    EXPECT_EQ(zeros, own_zeros + placed.Width * placed.Height - own.Width * own.Height) << name;
  }
  EXPECT_EQ(sprites, SpriteCount());
}

// Offsets far apart would make an aligned canvas of gigapixels: that archive
// goes out unaligned, named in a message, within little memory. A sprite
// without pixels is on no page, yet listed with size 0.
TEST(AlignedCanvasLimit, AnArchiveWhoseCanvasWouldBeHugeIsSavedUnalignedWithAMessage) {
  const int status = testing::RunWithMemoryCap(64ull << 20, [] {
    testing::TempFolder dir;
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    const writers::Sprite far_left{2, 3, INT32_MIN, 0, std::vector<uint8_t>(6, 7)};
    const writers::Sprite far_right{3, 2, INT32_MAX - 3, INT32_MAX - 2, std::vector<uint8_t>(6, 9)};
    const writers::Sprite no_pixels{0, 4, 5, 6, {}};
    dir.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile({far_left, far_right, std::nullopt, no_pixels}));
    testing::TestHost host;
    Program program(host, dir.Path());
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    ScanGame(program);
    program.SavePath = dir.Slashed() + "out/";
    program.FileFormat = GraphicFileFormat::kPng;
    program.AlignSprites = true;
    QuietObserver observer;
    if (!RunSaveAll(program, observer) || !RunSheetExport(program, SheetOptions{64, 0, true, 0}, observer)) return 1;
    // Said once for each run, naming the archive.
    if (host.Messages.size() != 2 || host.Messages[0].Text.find("units.rx") != 0) return 2;
    const Json saved = ReadJson(dir.Path() / "out" / kGraphicsJsonName);
    for (const Json& graphic : saved["graphics"]) {
      if (graphic["kind"] == "sprite" && graphic.contains("sprite")) return 3;  // placed on a canvas
    }
    const Json sheet = ReadJson(dir.Path() / "out" / "units.json");
    if (sheet["meta"].contains("canvas") || sheet["frames"].size() != 3) return 4;
    const Json& empty = sheet["frames"][2];
    if (empty["filename"] != "units.rx#3" || empty["frame"]["w"] != 0 || empty["offset"]["y"] != 6) return 7;
    // The values go out as stored, and the anchor as far away as they say.
    if (sheet["frames"][0]["offset"]["x"] != INT32_MIN) return 5;
    if (saved["graphics"].back()["anchor"]["y"] != -(int64_t{INT32_MAX} - 2)) return 6;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// Names come from language files and from the game's own file names: JSON
// needs quotes and backslashes escaped, and bytes that are no UTF-8 must not
// make the file unreadable.
TEST(JsonNames, AnyNameGivesValidJsonThatReadsBackAsItWas) {
  const std::string names[] = {"plain.png", "quote\"and\\back\\slash.png", "Bild \xC3\xBC\xE6\x9C\xAC.png",
                               "tab\tnew\nline.png"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GraphicRecord record{name, "sprite", 1, 1, "Data/Gfx/Res/\xFFunits.rx", SpriteFacts{}};
    const Json graphics = Json::parse(GraphicsJsonText({record}, "TSK", GraphicFileFormat::kPng, false));
    EXPECT_EQ(graphics["graphics"][0]["file"], name);
    EXPECT_EQ(graphics["graphics"][0]["source"], "Data/Gfx/Res/\xEF\xBF\xBDunits.rx");  // U+FFFD

    SheetPageFile page{"units.png", 1, 1, "Data/Gfx/Res/units.rx", 0, 1, false, {}, {}, {SheetFrame{name}}};
    const Json sheet = Json::parse(SheetJsonText(page));
    EXPECT_EQ(sheet["frames"][0]["filename"], name);
  }
}

}  // namespace
}  // namespace pixtrove
