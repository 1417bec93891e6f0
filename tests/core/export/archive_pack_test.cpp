/*
 * Tests PackArchive, which rebuilds one sprite archive of a scanned sample game from a folder of
 * saved pictures and its graphics.json. The fixture's constructor saves every graphic of the
 * sample as BMP, finds the "houses" archive and keeps its bytes. Each test then edits pictures or
 * graphics.json, packs into a target file and checks three things: the outcome's counters and
 * problems, the bytes written, and the sprites a fresh scan finds in a copy of the game with the
 * new archive in the old one's place. Untouched input must pack back byte for byte, and an edit
 * must show only in the sprites it touched. Other tests cover dry runs, drops, progress and
 * Cancel, bad or doubled pictures, and the targets PackArchive refuses.
 */
#include "core/export/archive_pack.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app/save_commands.h"
#include "core/base/path_text.h"
#include "core/app/scan_command.h"
#include "core/export/archive_sprites.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/export/graphics_metadata.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/render_graphic.h"
#include "sample_game/generator/sample_game.h"
#include "support/png_writer.h"
#include "support/sample_graphics.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::ReadBytes;

// An observer that shows nothing and does not cancel, for runs whose progress no test looks at.
class Silent : public SaveAllObserver {
 public:
  void Progress(int32_t, int32_t, const std::string&) override {}
  bool CancelPressed() override { return false; }
};

// Presses Cancel after a number of entries, keeping the progress shown.
class CancelAfter : public SaveAllObserver {
 public:
  // entries is the number of Progress calls after which CancelPressed starts answering true.
  explicit CancelAfter(int32_t entries) : entries_(entries) {}
  // Records every call: the done value, the latest total, and the text shown with it.
  void Progress(int32_t done, int32_t count, const std::string& text) override {
    Done.push_back(done);
    Count = count;
    Texts.push_back(text);
  }
  // Turns true once Progress has been called entries_ times. A limit above the archive's entry
  // count is never reached, so the run completes.
  bool CancelPressed() override { return static_cast<int32_t>(Done.size()) >= entries_; }

  std::vector<int32_t> Done;
  int32_t Count = 0;
  std::vector<std::string> Texts;

 private:
  int32_t entries_;
};

// Every graphic of the scan saved into folder, with graphics.json.
void Export(Program& program, const fs::path& folder, GraphicFileFormat format) {
  // SavePath is a folder written with a closing separator, as the other callers in these tests set
  // it.
  program.SavePath = folder.string() + "/";
  program.FileFormat = format;
  Silent silent;
  // ASSERT_TRUE in a void helper returns only from this helper. gtest still records the failure,
  // but the caller, the fixture's constructor included, carries on.
  ASSERT_TRUE(RunSaveAll(program, silent));
}

GameSource SourceOf(const Program& program) {
  // Bundles the scanned game, its catalog, path and version, which are what PackArchive and
  // RenderGraphic read from.
  return {program.game, program.catalog, program.GamePath, program.GameVersion};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  // Writes the bytes raw, replacing any file at path. The temporary stream closes at the end of
  // the statement, so the file is complete before the next line reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A sprite as a scan of an archive registers and renders it.
struct ScannedSprite {
  // Extra1 and Extra2 are the sprite's drawing offset, the values the offset test sets through
  // graphics.json's x and y. The defaulted == compares every field, the pixels included.
  int32_t Width = 0, Height = 0, Extra1 = 0, Extra2 = 0;
  Bytes Pixels;
  bool operator==(const ScannedSprite&) const = default;
};

// The sprites of the archive by entry number, as a scan of the game sees them.
std::map<int32_t, ScannedSprite> ScannedSprites(const Program& program, int16_t archive) {
  std::map<int32_t, ScannedSprite> sprites;
  for (size_t i = 0; i < program.game.Sprites.size(); ++i) {
    const SpriteEntry& sprite = program.game.Sprites[i];
    // Only accepted sprites of this archive are taken. They are keyed by Entry, so sprites from
    // two different scans line up by entry number and not by their position in game.Sprites.
    if (sprite.FileIndex != archive || sprite.Status != kStatusAccepted) continue;
    const std::optional<Picture> picture =
        RenderGraphic(SourceOf(program), {GraphicKind::Image, static_cast<int32_t>(i)}, {});
    // The pixels are the rendered palette indices, one byte per pixel, as the tests compare them.
    sprites[sprite.Entry] = {sprite.Width, sprite.Height, sprite.Extra1, sprite.Extra2, picture->Pixels};
  }
  return sprites;
}

// Each test gets a fresh sample scan and fresh temporary folders, so edits to pictures,
// graphics.json or the game folder do not reach other tests.
class ArchivePackTest : public ::testing::Test {
 protected:
  ArchivePackTest() {
    // Saves every graphic as BMP with graphics.json. Packed unchanged, that folder must reproduce
    // original.
    Export(program, pictures, GraphicFileFormat::kBmp);
    houses = FindSpriteArchive(program.game, "houses");
    // Keeps the archive's bytes from before any packing. Tests compare the targets, and the game's
    // own file, against this copy.
    original = ReadBytes(ArchivePath());
  }

  fs::path ArchivePath() const { return fs::path(program.GamePath) / "Data/Gfx/Res/houses.rx"; }

  // Tests set only the fields they vary. Archive is always houses, and an empty Pictures or Target
  // falls back to the fixture's folder and file. This means repeated calls write over the same
  // target.
  PackOutcome Pack(PackRequest request = {}) {
    request.Archive = houses;
    if (request.Pictures.empty()) request.Pictures = pictures;
    if (request.Target.empty()) request.Target = target;
    // Two labels: a picture whose title starts with "Bild" counts for the same entry as one
    // starting with "L64", which the test of two pictures for one number relies on.
    request.SpriteLabels = {"L64", "Bild"};
    Silent silent;
    return PackArchive(SourceOf(program), request, silent);
  }

  // The sprites of the new archive after a scan of the game with it in
  // the old one's place.
  std::map<int32_t, ScannedSprite> Rescanned(const fs::path& archive) {
    const fs::path game = rescan.Path() / "game";
    // Clears the copy from any earlier call, so a second rescan in one test starts from the
    // untouched game.
    fs::remove_all(game);
    // The game folder without its closing separator: copy takes the folder itself.
    fs::copy(PathFromText(program.GamePath).parent_path(), game, fs::copy_options::recursive);
    // Removed first: MinGW's copy_file takes any two files for one (it
    // compares inode numbers, which Windows does not give) and refuses to
    // overwrite.
    fs::remove(game / "Data/Gfx/Res/houses.rx");
    fs::copy_file(archive, game / "Data/Gfx/Res/houses.rx");
    // The second Program shares the host, but its scan is separate from the sample's. LangText is
    // copied so that both scans run with the same texts.
    Program again(host, rescan.Path());
    FillCatalog(again.catalog);
    again.GamePath = WithTrailingSeparator(PathText(game));
    again.LangText = program.LangText;
    ScanGame(again);
    // The archive is looked up again in the new scan, since houses is an index into the first
    // scan's file list.
    return ScannedSprites(again, FindSpriteArchive(again.game, "houses"));
  }

  // The tree node of entry number's sprite, and its sprite index.
  std::pair<int32_t, int32_t> NodeOf(int32_t number) const {
    for (const TreeNode& node : program.game.Tree) {
      // Nodes numbered below kFirstGraphicNode are not parsed. Only keys that parse as an Image,
      // with a sprite of houses at this entry number, match.
      const auto key = node.Index >= kFirstGraphicNode ? ParseNodeKey(node.Key) : std::nullopt;
      if (!key || key->Kind != GraphicKind::Image) continue;
      const SpriteEntry& sprite = program.game.Sprites[static_cast<size_t>(key->Index)];
      if (sprite.FileIndex == houses && sprite.Entry == number) return {node.Index, key->Index};
    }
    // ADD_FAILURE marks the test failed but lets it go on, so callers receive {0, 0} and keep
    // running.
    ADD_FAILURE() << "no node for entry " << number;
    return {0, 0};
  }
  fs::path PictureFile(int32_t number, GraphicFileFormat format = GraphicFileFormat::kBmp) const {
    // The same file title Save All gave this sprite's node; format picks only the extension.
    return pictures / SaveFileTitle(program.game.Tree, NodeOf(number).first, format);
  }
  Picture SpritePicture(int32_t number) const {
    // The sprite as the unedited scan renders it, with its pixels and palette.
    return *RenderGraphic(SourceOf(program), {GraphicKind::Image, NodeOf(number).second}, {});
  }
  // The first absent entry of the archive.
  int32_t AbsentEntry() const {
    // Each byte from offset 4 on is taken as the presence flag of entry n, 0 when absent; the add
    // and drop tests check the same bytes. The archive must have an absent entry, since the loop
    // has no upper bound.
    for (int32_t n = 0;; ++n) {
      if (original[4 + static_cast<size_t>(n)] == 0) return n;
    }
  }
  nlohmann::json GraphicsJson() const {
    // Parses the graphics.json that Save All wrote beside the pictures.
    return nlohmann::json::parse(std::ifstream(pictures / kGraphicsJsonName));
  }
  void WriteGraphicsJson(const nlohmann::json& json) const {
    // Replaces the whole file, indented two spaces.
    std::ofstream(pictures / kGraphicsJsonName) << json.dump(2);
  }

  // Members initialise in declaration order. program refers into sample, and pictures and target
  // are built from out, so those must stay below what they use. All of them are ready before the
  // constructor body runs Export.
  testing::ScannedSample sample;
  Program& program = sample.program();
  testing::TestHost host;
  testing::TempFolder out;
  testing::TempFolder rescan;
  fs::path pictures = out.Path() / "pictures";
  fs::path target = out.Path() / "new.rx";
  int16_t houses = 0;
  Bytes original;
};

TEST_F(ArchivePackTest, PicturesSavedAsPngAndAsBmpPackBackIntoTheSameArchive) {
  // The untouched BMP folder: the bytes must be identical, every counter zero and nothing mapped.
  const PackOutcome bmp = Pack();
  // On failure the first problem is printed. If the run failed without any problem, front() would
  // be called on an empty vector.
  ASSERT_TRUE(bmp.Written) << bmp.Problems.front().File << ": " << bmp.Problems.front().Reason;
  EXPECT_EQ(ReadBytes(target), original);
  // A zero sum means no entry was replaced, added, dropped or given a new offset.
  EXPECT_EQ(bmp.Replaced + bmp.Added + bmp.Dropped + bmp.OffsetsChanged, 0);
  EXPECT_TRUE(bmp.Mapped.empty());

  const fs::path png = out.Path() / "png";
  // The same graphics saved as PNG into a second folder must give the same archive. This second
  // Pack writes over the first target.
  Export(program, png, GraphicFileFormat::kPng);
  PackRequest request;
  request.Pictures = png;
  ASSERT_TRUE(Pack(request).Written);
  EXPECT_EQ(ReadBytes(target), original);
}

// Saved on their archive's canvas, the sprites are cut out again where
// graphics.json says they lie.
TEST_F(ArchivePackTest, SpritesSavedOnAnAlignedCanvasPackBackIntoTheSameArchive) {
  const fs::path aligned = out.Path() / "aligned";
  // Switched back off right after the export, so only that export places sprites on the archive's
  // canvas.
  program.AlignSprites = true;
  Export(program, aligned, GraphicFileFormat::kPng);
  program.AlignSprites = false;
  PackRequest request;
  request.Pictures = aligned;
  const PackOutcome outcome = Pack(request);
  ASSERT_TRUE(outcome.Written);
  EXPECT_EQ(ReadBytes(target), original);
}

TEST_F(ArchivePackTest, ASpriteRepaintedWithPaletteColoursDiffersInExactlyThosePixels) {
  // Three pixels of the first sprite are flipped: the first, the fourth and the last. A rescan
  // must differ in exactly those pixels of that sprite and nowhere else.
  const std::map<int32_t, ScannedSprite> before = ScannedSprites(program, houses);
  const int32_t number = before.begin()->first;
  Picture picture = SpritePicture(number);
  const std::vector<size_t> painted = {0, 3, picture.Pixels.size() - 1};
  // Each painted pixel becomes 78 if it was 77 and 77 otherwise, so it changes whatever its value
  // was. For example, 77 becomes 78, and 5 becomes 77.
  for (const size_t p : painted) picture.Pixels[p] = static_cast<uint8_t>(picture.Pixels[p] == 77 ? 78 : 77);
  // Overwrites the BMP that Save All wrote for this entry.
  WriteFile(PictureFile(number), EncodeGraphic(picture, GraphicFileFormat::kBmp));

  // A dry run says what would change and writes nothing.
  PackRequest dry;
  dry.DryRun = true;
  // Reports Ready and one replacement without creating the target.
  const PackOutcome planned = Pack(dry);
  EXPECT_TRUE(planned.Ready);
  EXPECT_FALSE(planned.Written);
  EXPECT_EQ(planned.Replaced, 1);
  EXPECT_FALSE(fs::exists(target));

  const PackOutcome outcome = Pack();
  ASSERT_TRUE(outcome.Written);
  EXPECT_EQ(outcome.Replaced, 1);
  EXPECT_TRUE(outcome.Mapped.empty());  // its palette is the sprite's own
  std::map<int32_t, ScannedSprite> after = Rescanned(target);
  // The count of sprites must not change, so no entry was lost or added.
  ASSERT_EQ(after.size(), before.size());
  std::vector<size_t> differing;
  for (size_t p = 0; p < picture.Pixels.size(); ++p) {
    // The comparison runs only over the painted picture's pixel count, since the sprite keeps its
    // size.
    if (after[number].Pixels[p] != before.at(number).Pixels[p]) differing.push_back(p);
  }
  EXPECT_EQ(differing, painted);
  EXPECT_EQ(after[number].Pixels, picture.Pixels);
  // With the edited entry removed, every other sprite must match the first scan in size, offset
  // and pixels.
  after.erase(number);
  for (const auto& [n, sprite] : after) EXPECT_EQ(sprite, before.at(n)) << "entry " << n;
}

// The nearest of indices 1 to 255, found the slow way.
uint8_t Nearest(const std::array<uint8_t, 768>& palette, int red, int green, int blue) {
  int best = 1;
  // The largest possible distance is 3 × 255² = 195075, so the first index tried always replaces
  // INT32_MAX.
  int best_distance = INT32_MAX;
  for (int i = 1; i < 256; ++i) {
    const int d = (palette[3 * i] - red) * (palette[3 * i] - red) +
                  (palette[3 * i + 1] - green) * (palette[3 * i + 1] - green) +
                  (palette[3 * i + 2] - blue) * (palette[3 * i + 2] - blue);
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return static_cast<uint8_t>(best);
}

TEST_F(ArchivePackTest, AnRgbaPictureIsMappedToTheNearestColoursNeverToZeroAndTransparentPixelsBecomeZero) {
  // An RGBA PNG of the first sprite replaces its BMP. Packing must map every opaque pixel to
  // Nearest's index and every transparent pixel to 0, and must report how many pixels lost their
  // exact colour.
  const int32_t number = ScannedSprites(program, houses).begin()->first;
  const Picture picture = SpritePicture(number);
  const auto& palette = picture.Palette;
  // Index 0 transparent, the rest opaque, every fifth pixel off its colour
  // by a little red, and the first pixel the opaque colour of index 0.
  testing::TestPng png;
  png.Width = static_cast<uint32_t>(picture.Width);
  png.Height = static_cast<uint32_t>(picture.Height);
  png.ColourType = 6;  // red, green, blue, alpha
  Bytes expected(picture.Pixels.size());
  uint64_t off = 0;
  for (int32_t y = 0; y < picture.Height; ++y) {
    Bytes row;
    for (int32_t x = 0; x < picture.Width; ++x) {
      const size_t p = static_cast<size_t>(y) * static_cast<size_t>(picture.Width) + static_cast<size_t>(x);
      const uint8_t index = picture.Pixels[p];
      int red = palette[3 * index], green = palette[3 * index + 1], blue = palette[3 * index + 2];
      // Pixel 0 is made opaque even when it is index 0. That checks that an opaque pixel is not
      // mapped to 0 even when its colour is index 0's.
      uint8_t alpha = index == 0 ? 0 : 255;
      if (p == 0) alpha = 255;
      // Pixels at positions 1, 6, 11 and so on gain 3 red, capped at 255; for example, 250 becomes
      // 253 and 254 becomes 255. Transparent pixels are left alone.
      if (p % 5 == 1 && alpha == 255) red = std::min(255, red + 3);
      row.insert(row.end(), {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue), alpha});
      // Transparent pixels must become 0. Opaque ones take the nearest of indices 1 to 255, which
      // can be another index when two palette entries share a colour.
      expected[p] = alpha == 0 ? 0 : Nearest(palette, red, green, blue);
      const int n = expected[p];
      // Counts the opaque pixels whose chosen index does not hold their exact colour. The
      // outcome's ChangedPixels must equal this count.
      if (alpha != 0 && (palette[3 * n] != red || palette[3 * n + 1] != green || palette[3 * n + 2] != blue)) ++off;
    }
    png.Rows.push_back(row);
  }
  // The BMP goes first so that only the PNG names this entry; with both present the run would stop
  // on two pictures for one number.
  fs::remove(PictureFile(number));
  WriteFile(PictureFile(number, GraphicFileFormat::kPng), testing::WriteTestPng(png));

  const PackOutcome outcome = Pack();
  ASSERT_TRUE(outcome.Written);
  ASSERT_EQ(outcome.Mapped.size(), 1u);
  EXPECT_EQ(outcome.Mapped[0].File, PictureFile(number, GraphicFileFormat::kPng).string());
  EXPECT_EQ(outcome.Mapped[0].ChangedPixels, off);
  EXPECT_GT(off, 0u);
  // The rescanned sprite holds the mapped indices.
  const Bytes pixels = Rescanned(target)[number].Pixels;
  EXPECT_EQ(pixels, expected);
  EXPECT_NE(pixels[0], 0);

  // Asked for exact pictures, it is refused and nothing is written.
  fs::remove(target);
  PackRequest exact;
  exact.Exact = true;
  // With Exact set, the same PNG, whose colours are not all in the palette, is refused instead of
  // mapped, and the problem names that file.
  const PackOutcome refused = Pack(exact);
  EXPECT_FALSE(refused.Written);
  ASSERT_EQ(refused.Problems.size(), 1u);
  EXPECT_EQ(refused.Problems[0].File, PictureFile(number, GraphicFileFormat::kPng).string());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(ArchivePackTest, APictureOfAnotherSizeGivesTheSpriteThatSize) {
  // The last sprite is made three pixels wider and one row shorter, though not below one row. The
  // rescan must take on that size and those pixels.
  const int32_t number = ScannedSprites(program, houses).rbegin()->first;
  Picture picture = SpritePicture(number);
  picture.Width += 3;
  picture.Height = std::max(1, picture.Height - 1);
  picture.Pixels.assign(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height), 0);
  // Fills the pixels with p modulo 256, so pixel 256 is 0 again and every index, 0 included,
  // occurs.
  for (size_t p = 0; p < picture.Pixels.size(); ++p) picture.Pixels[p] = static_cast<uint8_t>(p % 256);
  WriteFile(PictureFile(number), EncodeGraphic(picture, GraphicFileFormat::kBmp));

  ASSERT_TRUE(Pack().Written);
  const ScannedSprite sprite = Rescanned(target)[number];
  EXPECT_EQ(sprite.Width, picture.Width);
  EXPECT_EQ(sprite.Height, picture.Height);
  EXPECT_EQ(sprite.Pixels, picture.Pixels);
}

TEST_F(ArchivePackTest, AnOffsetEditedInGraphicsJsonIsTheSpritesNewOffset) {
  const std::map<int32_t, ScannedSprite> before = ScannedSprites(program, houses);
  // The second sprite gets offset (-7, 11) in graphics.json while its picture stays the same.
  const int32_t number = std::next(before.begin())->first;
  nlohmann::json json = GraphicsJson();
  for (auto& entry : json["graphics"]) {
    // Both number and source must match, so entries with this number from other archives stay as
    // they are. value() supplies the default when a key is missing.
    if (entry.value("number", -1) == number && entry.value("source", "") == "Data/Gfx/Res/houses.rx") {
      entry["offset"] = {{"x", -7}, {"y", 11}};
    }
  }
  WriteGraphicsJson(json);

  const PackOutcome outcome = Pack();
  ASSERT_TRUE(outcome.Written);
  // Only the offset changed: one OffsetsChanged, no replacement, and a file of the same length.
  EXPECT_EQ(outcome.OffsetsChanged, 1);
  EXPECT_EQ(outcome.Replaced, 0);
  std::map<int32_t, ScannedSprite> after = Rescanned(target);
  // Everything but the offset must stay as the first scan had it.
  ScannedSprite expected = before.at(number);
  expected.Extra1 = -7;
  expected.Extra2 = 11;
  EXPECT_EQ(after[number], expected);
  EXPECT_EQ(ReadBytes(target).size(), original.size());
}

TEST_F(ArchivePackTest, APictureNamedInGraphicsJsonForAnAbsentEntryAddsThatSprite) {
  // A copy of the first sprite's picture is saved under a free name and listed in graphics.json
  // for an absent entry, with offset (3, -4). Packing must set the entry's presence byte and add
  // exactly that sprite.
  const int32_t absent = AbsentEntry();
  Picture picture = SpritePicture(ScannedSprites(program, houses).begin()->first);
  WriteFile(pictures / "my new house.bmp", EncodeGraphic(picture, GraphicFileFormat::kBmp));
  nlohmann::json json = GraphicsJson();
  json["graphics"].push_back({{"file", "my new house.bmp"}, {"kind", "sprite"},
                              {"source", "Data/Gfx/Res/houses.rx"}, {"number", absent},
                              {"offset", {{"x", 3}, {"y", -4}}}});
  WriteGraphicsJson(json);

  const PackOutcome outcome = Pack();
  ASSERT_TRUE(outcome.Written);
  EXPECT_EQ(outcome.Added, 1);
  const Bytes written = ReadBytes(target);
  EXPECT_EQ(written[4 + static_cast<size_t>(absent)], 1);
  const std::map<int32_t, ScannedSprite> after = Rescanned(target);
  ASSERT_TRUE(after.contains(absent));
  EXPECT_EQ(after.at(absent), (ScannedSprite{picture.Width, picture.Height, 3, -4, picture.Pixels}));
  EXPECT_EQ(after.size(), ScannedSprites(program, houses).size() + 1);
}

TEST_F(ArchivePackTest, DroppedEntriesBecomeAbsentWhateverPicturesTheFolderHolds) {
  const std::map<int32_t, ScannedSprite> before = ScannedSprites(program, houses);
  const int32_t first = before.begin()->first;
  const int32_t second = std::next(before.begin())->first;
  PackRequest request;
  // Each pair is a range of entry numbers; {first, first} covers just that entry. The two entries'
  // pictures still lie in the folder, yet they must become absent.
  request.Drops = {{first, first}, {second, second}};
  const PackOutcome outcome = Pack(request);
  ASSERT_TRUE(outcome.Written);
  EXPECT_EQ(outcome.Dropped, 2);
  const Bytes written = ReadBytes(target);
  EXPECT_EQ(written[4 + static_cast<size_t>(first)], 0);
  EXPECT_EQ(written[4 + static_cast<size_t>(second)], 0);
  std::map<int32_t, ScannedSprite> after = Rescanned(target);
  EXPECT_FALSE(after.contains(first));
  EXPECT_FALSE(after.contains(second));
  EXPECT_EQ(after.size(), before.size() - 2);

  // A range far past the archive's entries makes one problem, and nothing is written.
  request.Drops = {{0, 1 << 19}};
  const PackOutcome beyond = Pack(request);
  EXPECT_FALSE(beyond.Written);
  EXPECT_EQ(beyond.Problems.size(), 1u);
}

TEST_F(ArchivePackTest, ProgressCountsEntriesAndACancelWritesNothing) {
  // Read as the archive's entry count: a 16-bit little-endian value from its first two bytes,
  // which the progress total must equal.
  const auto entries = static_cast<int32_t>(original[0] | original[1] << 8);
  // A limit one above the number of entries is never reached, so this run completes.
  CancelAfter never(entries + 1);
  PackRequest request;
  request.Archive = houses;
  request.Pictures = pictures;
  request.Target = target;
  request.SpriteLabels = {"L64"};
  ASSERT_TRUE(PackArchive(SourceOf(program), request, never).Written);
  EXPECT_EQ(never.Count, entries);
  ASSERT_EQ(never.Done.size(), static_cast<size_t>(entries));
  // The last call reports all entries done, with the text "100 %".
  EXPECT_EQ(never.Done.back(), entries);
  EXPECT_EQ(never.Texts.back(), "100 %");

  // The target holds the file before; a Cancel halfway leaves it so.
  WriteFile(target, {1, 2, 3});
  // Cancel is pressed after half the entries; with 10 entries, after 5 Progress calls. Exactly
  // entries / 2 calls must be made, so the run stops at the first check that answers true.
  CancelAfter halfway(entries / 2);
  const PackOutcome cancelled = PackArchive(SourceOf(program), request, halfway);
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_FALSE(cancelled.Written);
  // A Cancel is not a problem: the list stays empty, and only Cancelled is set.
  EXPECT_TRUE(cancelled.Problems.empty());
  EXPECT_EQ(halfway.Done.size(), static_cast<size_t>(entries / 2));
  EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
}

TEST_F(ArchivePackTest, ABadPictureStopsTheRunUnlessBadOnesAreToBePassedOver) {
  const int32_t number = ScannedSprites(program, houses).begin()->first;
  // A text file under the sprite's BMP name.
  std::ofstream(PictureFile(number)) << "not a picture";
  const PackOutcome stopped = Pack();
  EXPECT_FALSE(stopped.Written);
  ASSERT_EQ(stopped.Problems.size(), 1u);
  EXPECT_EQ(stopped.Problems[0].File, PictureFile(number).string());
  EXPECT_EQ(stopped.Problems[0].Reason, "not a BMP or PNG picture");
  EXPECT_EQ(stopped.Problems[0].Fault, PackFault::kBadPicture);
  EXPECT_FALSE(fs::exists(target));

  PackRequest skip;
  // With SkipBad the run writes anyway and still reports the bad picture.
  skip.SkipBad = true;
  const PackOutcome passed = Pack(skip);
  EXPECT_TRUE(passed.Written);
  EXPECT_EQ(passed.Problems.size(), 1u);
  EXPECT_EQ(ReadBytes(target), original);  // the sprite stayed as it was
}

TEST_F(ArchivePackTest, TwoPicturesForOneNumberAreAnErrorNamingBoth) {
  const int32_t number = ScannedSprites(program, houses).begin()->first;
  const fs::path bmp = PictureFile(number);
  const fs::path png = PictureFile(number, GraphicFileFormat::kPng);
  const std::string title = bmp.filename().string();
  // Keeps everything from the first space of the BMP's title and puts "Bild" in front, a title the
  // "Bild" label maps to the same entry.
  const fs::path other_language = pictures / ("Bild" + title.substr(title.find(' ')));
  // Each round adds one second picture, either the PNG or the copy under the other label, and
  // expects one problem naming both files.
  for (const fs::path& second : {png, other_language}) {
    SCOPED_TRACE(second.filename().string());
    fs::copy_file(bmp, second);
    const PackOutcome outcome = Pack();
    EXPECT_FALSE(outcome.Written);
    ASSERT_EQ(outcome.Problems.size(), 1u);
    const std::string line = outcome.Problems[0].File + ": " + outcome.Problems[0].Reason;
    EXPECT_NE(line.find(bmp.string()), std::string::npos) << line;
    EXPECT_NE(line.find(second.string()), std::string::npos) << line;
    // Removed before the next round, so each round sees exactly two pictures.
    fs::remove(second);
  }
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(ArchivePackTest, NeverWritesOverTheArchiveItReadsOrIntoTheGameFolderUnlessAsked) {
#ifdef _WIN32
  GTEST_SKIP() << "makes symbolic and hard links, which Windows grants only to administrators";
#else
  // Every path in refused must be rejected with one problem naming it.
  const fs::path game = program.GamePath;
  fs::create_symlink(ArchivePath(), out.Path() / "link.rx");
  // ::link makes a hard link and returns 0 on success. The path then names the archive's own file
  // under another name.
  ASSERT_EQ(::link(ArchivePath().c_str(), (out.Path() / "hard.rx").c_str()), 0);
  const fs::path refused[] = {
      out.Path() / "link.rx",                        // a symbolic link to it
      out.Path() / "hard.rx",                        // a hard link to it
      game / "Data/Gfx/../Gfx/Res/houses.rx",        // another path to it
      ArchivePath(),                                 // itself
      game / "Data/Gfx/Res/units.rx",                // another file of the game folder
  };
  for (const fs::path& path : refused) {
    SCOPED_TRACE(path.string());
    PackRequest request;
    request.Target = path;
    const PackOutcome outcome = Pack(request);
    EXPECT_FALSE(outcome.Written);
    ASSERT_EQ(outcome.Problems.size(), 1u);
    EXPECT_EQ(outcome.Problems[0].File, path.string());
    // Only refused[4], another file of the game folder, gives kInsideGame. The paths that reach
    // the archive itself give kOther.
    EXPECT_EQ(outcome.Problems[0].Fault, path == refused[4] ? PackFault::kInsideGame : PackFault::kOther);
  }
  // Neither the archive nor its hard link was written.
  EXPECT_EQ(ReadBytes(ArchivePath()), original);
  EXPECT_EQ(ReadBytes(out.Path() / "hard.rx"), original);
  // A new file inside the game folder replaces nothing: the default save
  // folder lies there.
  PackRequest beside;
  // A new file in a new folder inside the game folder, where no file is replaced.
  beside.Target = game / "Graphics" / "houses.rx";
  fs::create_directories(beside.Target.parent_path());
  EXPECT_TRUE(Pack(beside).Written);
  EXPECT_EQ(ReadBytes(beside.Target), original);
  // Once it stands there it is replaced only as a file of the save folder.
  EXPECT_EQ(Pack(beside).Problems.size(), 1u);
  beside.SaveFolder = game / "Graphics";
  EXPECT_TRUE(Pack(beside).Written);

  // Asked to, it replaces a file of the game folder (but never the archive
  // it reads), keeping the old one beside it; a second time the first
  // copy, the older file, is kept.
  const fs::path units = game / "Data/Gfx/Res/units.rx";
  const Bytes old_units = ReadBytes(units);
  PackRequest into;
  into.Target = units;
  into.IntoGame = true;
  // IntoGame lets it replace units.rx, moving the old file to units.rx.bak first.
  const PackOutcome first = Pack(into);
  ASSERT_TRUE(first.Written);
  EXPECT_EQ(first.Backup, fs::path(units.string() + ".bak"));
  EXPECT_FALSE(first.BackupFromBefore);
  EXPECT_EQ(ReadBytes(units), original);
  EXPECT_EQ(ReadBytes(first.Backup), old_units);
  // The second run does not overwrite the existing .bak: BackupFromBefore is set and the backup
  // still holds the older units.rx, not the first run's output.
  const PackOutcome second = Pack(into);
  ASSERT_TRUE(second.Written);
  EXPECT_TRUE(second.BackupFromBefore);
  EXPECT_EQ(ReadBytes(second.Backup), old_units);
  into.Target = ArchivePath();
  // Even with IntoGame, the archive being read is refused.
  EXPECT_FALSE(Pack(into).Written);
#endif
}

// Every archive of the full sample, exported as BMP and as PNG files and
// packed back from them unchanged, is the same file again.
TEST(ArchivePackFullSample, EveryArchivePacksBackByteForByteFromBmpAndFromPng) {
  testing::TempFolder dir;
  testing::TestHost host;
  // The full profile of the generated sample game, with more archives than the fixture's sample.
  samplegame::GenerateSampleGame(dir.Path() / "game", {samplegame::Profile::kFull, samplegame::Edition::kTpr, 5});
  Program program(host, dir.Path());
  FillCatalog(program.catalog);
  program.GamePath = dir.Slashed() + "game/";
  // LangText slots 54 to 64 become "L54" to "L64". The "L64" label given to each pack below is
  // slot 64's text.
  for (int slot = 54; slot <= 64; ++slot) program.LangText[static_cast<size_t>(slot)] = "L" + std::to_string(slot);
  ScanGame(program);
  const std::vector<ArchiveSprites> archives = SpritesByArchive(program.game);
  // The full sample must yield at least 7 archives.
  ASSERT_GE(archives.size(), 7u);
  for (const GraphicFileFormat format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
    // The folder is named after the extension without its dot: "bmp" or "png".
    const fs::path pictures = dir.Path() / std::string(FileFormatExtension(format)).substr(1);
    Export(program, pictures, format);
    for (const ArchiveSprites& archive : archives) {
      const GameFile& file = program.game.GameFiles[static_cast<size_t>(archive.FileIndex)];
      SCOPED_TRACE(file.FileName + " from " + pictures.filename().string());
      PackRequest request;
      request.Archive = archive.FileIndex;
      request.Pictures = pictures;
      // Each archive is packed to a file of the same name outside the game folder.
      request.Target = dir.Path() / file.FileName;
      request.SpriteLabels = {"L64"};
      Silent silent;
      const PackOutcome outcome = PackArchive(SourceOf(program), request, silent);
      ASSERT_TRUE(outcome.Written);
      EXPECT_TRUE(outcome.Mapped.empty());
      // EXPECT_TRUE on the comparison keeps a failure from printing both whole files, as EXPECT_EQ
      // would.
      EXPECT_TRUE(ReadBytes(request.Target) == ReadBytes(program.GamePath + "Data/Gfx/Res/" + file.FileName));
    }
  }
}

}  // namespace
}  // namespace pixtrove
