#include "core/export/animation.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/program.h"
#include "core/app/scan_command.h"
#include "core/export/archive_sprites.h"
#include "core/scan/game_data.h"
#include "sample_game/writers/game_writers.h"
#include "support/game_folder_builder.h"
#include "support/gif_reader.h"
#include "support/png_reader.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Four sprites of different sizes and offsets, index 0 inside them too, an
// empty entry, and one far away from them all:
//   entry 0: 3 x 2 at (-1, -2)   entry 1: 2 x 4 at (2, -5)
//   entry 2: 4 x 1 at (-3, 1)    entry 3: none
//   entry 4: 1 x 1 at (0, 0)     entry 5: 2 x 2 at (20000, 0)
// Around their anchor the first four make a canvas from (-3, -5) to (4, 2).
constexpr AlignedCanvas kFourSpritesCanvas{7, 7, 3, 5};

std::vector<std::optional<writers::Sprite>> Entries() {
  return {writers::Sprite{3, 2, -1, -2, {1, 0, 2, 3, 4, 5}},
          writers::Sprite{2, 4, 2, -5, {6, 7, 0, 8, 9, 10, 11, 0}},
          writers::Sprite{4, 1, -3, 1, {12, 13, 0, 255}},
          std::nullopt,
          writers::Sprite{1, 1, 0, 0, {200}},
          writers::Sprite{2, 2, 20000, 0, {1, 1, 1, 1}}};
}

// Colours that tell every index apart, so that a pixel read back in the
// wrong colour cannot pass.
writers::Colours DistinctColours() {
  writers::Colours colours{};
  for (size_t i = 0; i < 256; ++i) {
    colours[3 * i] = static_cast<uint8_t>(i);
    colours[3 * i + 1] = static_cast<uint8_t>(255 - i);
    colours[3 * i + 2] = static_cast<uint8_t>(i * 37);
  }
  return colours;
}

// Pillow opens the GIF file and writes, per frame as it shows it (each
// composed over what the disposal of the frame before left), the RGBA
// bytes in hexadecimal, every fully transparent pixel as 0, 0, 0, 0, and
// the frame's duration; with the screen's size and the loop count.
constexpr const char* kPillowFrames = R"(import sys, json
from PIL import Image, ImageSequence
gif = Image.open(sys.argv[1])
out = {'size': list(gif.size), 'loop': gif.info.get('loop'), 'frames': []}
for frame in ImageSequence.Iterator(gif):
    rgba = frame.convert('RGBA').tobytes()
    pixels = bytearray()
    for i in range(0, len(rgba), 4):
        pixels += rgba[i:i + 4] if rgba[i + 3] != 0 else bytes(4)
    out['frames'].append({'duration': frame.info.get('duration'), 'rgba': pixels.hex()})
json.dump(out, open(sys.argv[2], 'w'))
)";

// A picture as a viewer shows it: index 0 transparent, the rest opaque.
std::string ShownHex(const Picture& picture) {
  static const char* kDigits = "0123456789abcdef";
  std::string hex;
  for (const uint8_t index : picture.Pixels) {
    const uint8_t rgba[4] = {index == 0 ? uint8_t{0} : picture.Palette[3 * index],
                             index == 0 ? uint8_t{0} : picture.Palette[3 * index + 1],
                             index == 0 ? uint8_t{0} : picture.Palette[3 * index + 2],
                             index == 0 ? uint8_t{0} : uint8_t{255}};
    for (const uint8_t byte : rgba) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  }
  return hex;
}

std::vector<std::vector<uint8_t>> RowsOf(const Picture& picture) {
  std::vector<std::vector<uint8_t>> rows;
  for (int32_t y = 0; y < picture.Height; ++y) rows.emplace_back(picture.Row(y).begin(), picture.Row(y).end());
  return rows;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable);
    for (const char* name : {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"}) {
      dir.Write(std::string("Data/Gfx/") + name, writers::PaletteFile(DistinctColours()));
    }
    dir.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile(Entries()));
    FillCatalog(program.catalog);
    program.GamePath = dir.Slashed();
    ScanGame(program);
    for (int32_t node = 1; node <= static_cast<int32_t>(program.game.Tree.size()); ++node) {
      if (SpriteOfNode(program.game, node)) sprite_nodes.push_back(node);
    }
  }

  GameSource Source() const { return {program.game, program.catalog, program.GamePath, program.GameVersion}; }
  std::vector<int32_t> FourSprites() const { return {sprite_nodes.begin(), sprite_nodes.begin() + 4}; }

  // The sprite of node rendered and put on the canvas: what each frame must be.
  Picture Aligned(int32_t node, const AlignedCanvas& canvas) const {
    const auto sprite = SpriteOfNode(program.game, node);
    const std::optional<Picture> picture = RenderGraphic(Source(), NodeKey{GraphicKind::Image, *sprite}, {});
    return PlaceOnCanvas(*picture, canvas);
  }

  Json PillowFrames(const fs::path& gif) const {
    const fs::path script = dir.WriteText("frames.py", kPillowFrames);
    const fs::path out = dir.Path() / "frames.json";
    const testing::CommandResult result = testing::RunCommand(python + " " + testing::Quoted(script) + " " +
                                                              testing::Quoted(gif) + " " + testing::Quoted(out));
    EXPECT_TRUE(result.Succeeded) << result.Output;
    std::ifstream in(out);
    return Json::parse(in);
  }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program{host, dir.Path()};
  std::vector<int32_t> sprite_nodes;  // in tree order
  std::string python = testing::PythonWithPillow();
};

TEST_F(AnimationTest, CanvasComesFromTheSpriteHeadersOfTheSpriteNodesAlone) {
  ASSERT_EQ(sprite_nodes.size(), 5u);
  const std::vector<int32_t>& s = sprite_nodes;
  const auto tree_size = static_cast<int32_t>(program.game.Tree.size());
  struct Case {
    const char* Name;
    std::vector<int32_t> Nodes;
    std::optional<AlignedCanvas> Canvas;
  };
  const Case cases[] = {
      {"four sprites, offsets apart", {s[0], s[1], s[2], s[3]}, kFourSpritesCanvas},
      {"order does not matter", {s[3], s[1], s[2], s[0]}, kFourSpritesCanvas},
      {"other nodes add nothing", {1, s[0], kImagesNode, s[1], s[2], 0, -3, tree_size + 1, s[3]}, kFourSpritesCanvas},
      {"one sprite is its own canvas", {s[1]}, AlignedCanvas{2, 4, -2, 5}},
      {"no sprite", {1, 2, kImagesNode}, std::nullopt},
      {"nothing", {}, std::nullopt},
      {"offsets too far apart", {s[0], s[4]}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<AlignedCanvas> canvas = AnimationCanvas(program.game, c.Nodes);
    ASSERT_EQ(canvas.has_value(), c.Canvas.has_value());
    if (!canvas) continue;
    EXPECT_EQ(canvas->Width, c.Canvas->Width);
    EXPECT_EQ(canvas->Height, c.Canvas->Height);
    EXPECT_EQ(canvas->AnchorX, c.Canvas->AnchorX);
    EXPECT_EQ(canvas->AnchorY, c.Canvas->AnchorY);
  }
}

TEST_F(AnimationTest, AFrameIsTheAlignedSpriteAndNothingForOtherNodes) {
  const auto frame = AnimationFrame(Source(), sprite_nodes[1], kFourSpritesCanvas, {});
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(RowsOf(*frame), RowsOf(Aligned(sprite_nodes[1], kFourSpritesCanvas)));
  EXPECT_EQ(frame->Extra1, -3);
  EXPECT_EQ(frame->Extra2, -5);
  EXPECT_FALSE(AnimationFrame(Source(), kImagesNode, kFourSpritesCanvas, {}).has_value());
  // The far sprite does not lie on this canvas.
  EXPECT_FALSE(AnimationFrame(Source(), sprite_nodes[4], kFourSpritesCanvas, {}).has_value());
}

// Pillow, another program's decoder, shows every frame of the GIF file as
// the aligned sprite, pixel for pixel, in play order, at the frame rate's
// delay, looping forever.
TEST_F(AnimationTest, GifFramesReadBackByPillowAreTheAlignedSpritesInPlayOrder) {
  if (python.empty()) GTEST_SKIP() << "Pillow is not installed (Debian python3-pil)";
  const std::vector<int32_t> nodes = FourSprites();
  std::vector<std::string> shown;
  for (const int32_t node : nodes) shown.push_back(ShownHex(Aligned(node, kFourSpritesCanvas)));
  struct Case {
    PlayMode Mode;
    int FramesPerSecond;
    std::vector<size_t> Order;
    int Milliseconds;
  };
  const Case cases[] = {{PlayMode::kLoop, 10, {0, 1, 2, 3}, 100},
                        {PlayMode::kBackAndForth, 30, {0, 1, 2, 3, 2, 1}, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    const fs::path path = dir.Path() / "out" / "walk.gif";
    Problems met;
    const AnimationOptions options{c.Mode, c.FramesPerSecond, AnimationFormat::kGif, kStartBrightness};
    ASSERT_EQ(SaveAnimation(Source(), nodes, options, path, {}, met), RunEnd::kDone);
    EXPECT_TRUE(met.Empty());
    const Json gif = PillowFrames(path);
    EXPECT_EQ(gif["size"], Json::array({kFourSpritesCanvas.Width, kFourSpritesCanvas.Height}));
    EXPECT_EQ(gif["loop"], 0);
    ASSERT_EQ(gif["frames"].size(), c.Order.size());
    for (size_t i = 0; i < c.Order.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(gif["frames"][i]["rgba"], shown[c.Order[i]]);
      EXPECT_EQ(gif["frames"][i]["duration"], c.Milliseconds);
    }
    // As stored: one global colour map, since all four share their colours.
    const testing::StoredGif stored = testing::ReadStoredGif(testing::ReadBytes(path));
    EXPECT_TRUE(stored.GlobalColours.has_value());
    for (const testing::StoredGifImage& image : stored.Images) EXPECT_FALSE(image.LocalColours.has_value());
  }
}

// One PNG file per sprite in selection order, numbered from 1, each the
// canvas with the sprite on it and its oFFs the canvas's corner from the
// anchor; the missing folder is made.
TEST_F(AnimationTest, PngSequenceHoldsOneAlignedFilePerSpriteWithItsOffset) {
  const std::vector<int32_t> nodes = {sprite_nodes[2], kImagesNode, sprite_nodes[0], sprite_nodes[3]};
  const fs::path path = dir.Path() / "frames" / "walk.png";
  Problems met;
  const AnimationOptions options{PlayMode::kBackAndForth, 10, AnimationFormat::kPngSequence, kStartBrightness};
  ASSERT_EQ(SaveAnimation(Source(), nodes, options, path, {}, met), RunEnd::kDone);
  EXPECT_TRUE(met.Empty());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "frames")) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"walk_0001.png", "walk_0002.png", "walk_0003.png"}));
  // The canvas of the three sprites selected: (-3, -2) to (2, 2).
  const AlignedCanvas canvas = *AnimationCanvas(program.game, nodes);
  EXPECT_EQ(canvas.Width, 5);
  EXPECT_EQ(canvas.Height, 4);
  const int32_t sprites[] = {sprite_nodes[2], sprite_nodes[0], sprite_nodes[3]};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const fs::path file = dir.Path() / "frames" / *std::next(names.begin(), static_cast<std::ptrdiff_t>(i));
    const testing::StoredPng png = testing::ReadStoredPng(testing::ReadBytes(file));
    const Picture want = Aligned(sprites[i], canvas);
    EXPECT_EQ(png.Rows, RowsOf(want));
    EXPECT_EQ(png.Palette, std::vector<uint8_t>(want.Palette.begin(), want.Palette.end()));
    ASSERT_TRUE(png.Transparency.has_value());
    EXPECT_EQ(png.Transparency->at(0), 0);
    EXPECT_EQ(png.Offset, (std::array<int32_t, 2>{-canvas.AnchorX, -canvas.AnchorY}));
  }
}

TEST(PngSequencePaths, NumberedBesideThePathWithAtLeastFourDigits) {
  const auto four = PngSequencePaths("/out/walk.gif", 3);
  EXPECT_EQ(four, (std::vector<fs::path>{"/out/walk_0001.png", "/out/walk_0002.png", "/out/walk_0003.png"}));
  const auto five = PngSequencePaths("walk", 12345);
  EXPECT_EQ(five.front(), fs::path("walk_00001.png"));
  EXPECT_EQ(five.back(), fs::path("walk_12345.png"));
  EXPECT_TRUE(PngSequencePaths("walk.png", 0).empty());
}

// What cannot be saved ends the run with one report and leaves no file; a
// stop between frames leaves no file either.
TEST_F(AnimationTest, ProblemsAndAStopLeaveNoFileBehind) {
  dir.Write("blocker", {1});
  struct Case {
    const char* Name;
    std::vector<int32_t> Nodes;
    fs::path Path;
    bool Stop;
    RunEnd End;
    size_t Reports;
  };
  const std::vector<int32_t> four = FourSprites();
  const Case cases[] = {
      {"a folder that cannot be made", four, dir.Path() / "blocker" / "walk.gif", false, RunEnd::kFailed, 1},
      {"no sprite", {1, kImagesNode}, dir.Path() / "none" / "walk.gif", false, RunEnd::kFailed, 1},
      {"a canvas too large", {sprite_nodes[0], sprite_nodes[4]}, dir.Path() / "far" / "walk.gif", false,
       RunEnd::kFailed, 1},
      {"stopped", four, dir.Path() / "stopped" / "walk.gif", true, RunEnd::kCancelled, 0},
  };
  for (const AnimationFormat format : {AnimationFormat::kGif, AnimationFormat::kPngSequence}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (format == AnimationFormat::kGif ? " (GIF)" : " (PNG)"));
      Problems met;
      const Checkpoint go_on = [&] { return !c.Stop; };
      const AnimationOptions options{PlayMode::kLoop, 10, format, kStartBrightness};
      EXPECT_EQ(SaveAnimation(Source(), c.Nodes, options, c.Path, go_on, met), c.End);
      EXPECT_EQ(met.ReportCount(), c.Reports);
      for (const Problem& problem : met.List()) EXPECT_EQ(problem.CodeSource, kSaveAnimationCodeSource);
      EXPECT_FALSE(fs::exists(c.Path));
      EXPECT_FALSE(fs::exists(c.Path.parent_path() / "walk_0001.png"));
    }
  }
}

// A stop at any point of a GIF run leaves no file; a PNG sequence keeps the
// frames written before it and goes no further.
TEST_F(AnimationTest, AStopBetweenFramesEndsTheRunThere) {
  const std::vector<int32_t> four = FourSprites();
  const fs::path gif = dir.Path() / "gif" / "walk.gif";
  // Four frames rendered, then four encoded, each after a question.
  for (int answers = 0; answers < 8; ++answers) {
    SCOPED_TRACE(answers);
    int asked = 0;
    Problems met;
    const Checkpoint go_on = [&] { return asked++ < answers; };
    EXPECT_EQ(SaveAnimation(Source(), four, AnimationOptions{}, gif, go_on, met), RunEnd::kCancelled);
    EXPECT_TRUE(met.Empty());
    EXPECT_FALSE(fs::exists(gif));
  }
  const fs::path first = dir.Path() / "png" / "walk_0001.png";
  Problems met;
  const AnimationOptions options{PlayMode::kLoop, 10, AnimationFormat::kPngSequence, kStartBrightness};
  const Checkpoint until_first = [&] { return !fs::exists(first); };
  EXPECT_EQ(SaveAnimation(Source(), four, options, dir.Path() / "png" / "walk.png", until_first, met),
            RunEnd::kCancelled);
  EXPECT_TRUE(fs::exists(first));
  EXPECT_FALSE(fs::exists(dir.Path() / "png" / "walk_0002.png"));
}

}  // namespace
}  // namespace pixtrove
