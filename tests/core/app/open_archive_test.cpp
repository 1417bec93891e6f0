#include "core/app/open_archive.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/app/scan_command.h"
#include "core/base/errors.h"
#include "core/base/palette_slots.h"
#include "core/formats/resource_archive.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/render_graphic.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove {
namespace {

namespace fs = std::filesystem;

using writers::ArchiveFile;
using writers::Bytes;
using writers::Sprite;

// The sprites of the file the user opens: two of them around an absent
// entry, with offsets and pixels unlike those of the game's own archives.
const std::vector<std::optional<Sprite>> kOpenedEntries = {
    Sprite{2, 3, -4, 7, {1, 2, 3, 4, 5, 6}},
    std::nullopt,
    Sprite{3, 1, 5, -2, {200, 201, 202}},
};

// A game folder whose brightness level 2 and Setup palette have colours of
// their own, with a font and archives of its own; the file to open lies
// outside it, in a folder whose name must not decide any palette.
class OpenArchiveTest : public ::testing::Test {
 protected:
  OpenArchiveTest() : program(host, dir.Path()) {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir, testing::RequiredPalettes::kReadable, "game/Data/Gfx");
    dir.Write("game/Data/Gfx/Pal2.bbm", writers::PaletteFile(testing::TestColours(2)));
    dir.Write("game/Data/Gfx/Setup.bbm", writers::PaletteFile(testing::TestColours(6)));
    dir.Write("game/Data/Gfx/Fonts/adam.fnt", testing::Small(testing::Range(65, 66, 2, 2)));
    dir.Write("game/Data/Gfx/Res/houses.rx", ArchiveFile({Sprite{1, 1, 0, 0, {9}}, Sprite{1, 2, 0, 0, {8, 8}}}));
    dir.Write("game/Data/Gfx/Res/guimain.rx", ArchiveFile({Sprite{4, 1, 0, 0, {7, 7, 7, 7}}}));
    program.GamePath = Game();
    program.GameVersion = "TSK";
  }
  std::string Game() const { return dir.Slashed() + "game/"; }

  // The nodes of the tree outside "Images", as key, parent and text.
  static std::vector<std::tuple<std::string, int32_t, std::string>> OutsideImages(const GameData& game) {
    std::vector<std::tuple<std::string, int32_t, std::string>> nodes;
    for (const TreeNode& node : game.Tree) {
      if (node.Parent != kImagesNode) nodes.emplace_back(node.Key, node.Parent, node.Text);
    }
    return nodes;
  }
  // The index of the node with key.
  static int32_t NodeOf(const GameData& game, const std::string& key) {
    for (const TreeNode& node : game.Tree) {
      if (node.Key == key) return node.Index;
    }
    return 0;
  }
  static std::vector<std::string> ImageKeys(const GameData& game) {
    std::vector<std::string> keys;
    for (const TreeNode& node : game.Tree) {
      if (node.Parent == kImagesNode) keys.push_back(node.Key);
    }
    return keys;
  }
  // The tree a scan of the game with its own archives gives.
  GameData NormalScan() {
    testing::TestHost quiet;
    Program normal(quiet, dir.Path());
    FillCatalog(normal.catalog);
    ChooseGame(normal, Game(), program.GameVersion);
    ScanGame(normal);
    return normal.game;
  }

  testing::TempFolder dir;
  testing::TestHost host;
  Program program;
};

TEST_F(OpenArchiveTest, TheOpenedFileIsTheOnlyArchiveAndItsNameGivesThePalette) {
  dir.Write("game/Data/Gfx/Res/guigen.rx", ArchiveFile({Sprite{1, 1, 0, 0, {1}}}));
  const GameData normal = NormalScan();
  ASSERT_EQ(ImageKeys(normal).size(), 3u);  // the game's own: houses, then guimain (guigen is left out)
  // What must stay as it is: the font and the Setup palette among the rest.
  ASSERT_NE(NodeOf(normal, "P6"), 0);
  const int32_t fonts = NodeOf(normal, "Fonts");
  ASSERT_TRUE(std::any_of(normal.Tree.begin(), normal.Tree.end(),
                          [&](const TreeNode& node) { return node.Parent == fonts; }));

  const struct {
    const char* name;
    int32_t palette;
  } cases[] = {
      {"Houses.rx", 0},                      // an edited game archive, in other letters
      {"GuiMain.rx", kSetupPaletteSlot},     // the menu screens' archive: its first sprites use Setup
      {"my sprites.rx", 0},                  // a name the game does not know
      {"GUIGEN.RX", 0},                      // read when asked for, though the game's scan leaves it out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.Errors.clear();
    const fs::path opened = dir.Write(std::string("guimain edits/") + c.name, ArchiveFile(kOpenedEntries));
    ASSERT_TRUE(OpenArchive(program, opened));
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_TRUE(program.ScanLoaded);
    EXPECT_FALSE(program.CancelRequested);
    EXPECT_EQ(OutsideImages(program.game), OutsideImages(normal));

    const GameData& game = program.game;
    ASSERT_EQ(ImageKeys(game), (std::vector<std::string>{"I0", "I1"}));
    const GameSource source{game, program.catalog, program.GamePath, program.GameVersion};
    const Sprite* expected[] = {&*kOpenedEntries[0], &*kOpenedEntries[2]};
    for (int32_t i = 0; i < 2; ++i) {
      const SpriteEntry& sprite = game.Sprites.at(static_cast<size_t>(i));
      const GameFile& file = game.GameFiles.at(static_cast<size_t>(sprite.FileIndex));
      EXPECT_EQ(file.FileName, c.name);
      EXPECT_TRUE(file.Decoded);
      EXPECT_EQ(GameFilePath(game, program.catalog, program.GamePath, file), opened);
      EXPECT_EQ(ImageGroupOf(game, NodeOf(game, "I" + std::to_string(i))), sprite.FileIndex);
      EXPECT_EQ(sprite.Palette, c.palette);

      const std::optional<Picture> picture = RenderGraphic(source, NodeKey{GraphicKind::Image, i}, {});
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->Width, expected[i]->Width);
      EXPECT_EQ(picture->Height, expected[i]->Height);
      EXPECT_EQ(picture->Extra1, expected[i]->Extra1);
      EXPECT_EQ(picture->Extra2, expected[i]->Extra2);
      EXPECT_EQ(picture->Pixels, expected[i]->Pixels);
      // Brightness level 2 is the one a render without a choice uses.
      EXPECT_EQ(picture->Palette, c.palette == 0 ? testing::TestColours(2) : testing::TestColours(6));
    }
  }
}

TEST_F(OpenArchiveTest, ADamagedFileCostsOnlyItsOwnSprites) {
  const GameData normal = NormalScan();
  const Bytes whole = ArchiveFile(kOpenedEntries);
  const struct {
    const char* fault;
    Bytes bytes;
    std::vector<std::string> images;
    size_t reports;
  } cases[] = {
      // The second sprite's last pixel is cut off: the first one stands.
      {"truncated", Bytes(whole.begin(), whole.end() - 1), {"I0"}, 0},
      // An entry count beyond any game's archive (4 bytes, nothing else).
      {"entry count", testing::Header(kMostArchiveEntries + 1, {}), {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    host.Errors.clear();
    ASSERT_TRUE(OpenArchive(program, dir.Write("guimain edits/houses.rx", c.bytes)));
    EXPECT_EQ(ImageKeys(program.game), c.images);
    ASSERT_EQ(host.Errors.size(), c.reports);
    for (const testing::RecordedError& error : host.Errors) EXPECT_EQ(error.CodeSource, "modImages_CheckImageFile");
    // The file is named as skipped, and everything else of the game is there.
    EXPECT_FALSE(program.game.GameFiles.at(program.game.Archives.at(4).FileIndex).Decoded);
    EXPECT_TRUE(program.ScanLoaded);
    EXPECT_EQ(OutsideImages(program.game), OutsideImages(normal));
  }
}

TEST_F(OpenArchiveTest, AFileThatCannotBeReadIsRefusedAndTheLoadedScanStays) {
  ChooseGame(program, Game(), program.GameVersion);
  ScanGame(program);
  ASSERT_TRUE(program.ScanLoaded);
  const std::vector<TreeNode> tree = program.game.Tree;
  const size_t files = program.game.GameFiles.size();

  const struct {
    const char* what;
    fs::path path;
    int32_t error;
  } cases[] = {
      {"missing file", dir.Path() / "units.rx", kErrFileNotFound},
      {"missing folder", dir.Path() / "nowhere/units.rx", kErrPathNotFound},
      {"a folder", dir.Path() / "game", kErrPathFileAccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.Errors.clear();
    EXPECT_FALSE(OpenArchive(program, c.path));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Number, c.error);
    EXPECT_EQ(host.Errors[0].CodeSource, "modImages_OpenArchive");
    EXPECT_TRUE(program.ScanLoaded);
    EXPECT_TRUE(program.OpenedArchive.empty());
    EXPECT_EQ(program.game.GameFiles.size(), files);
    ASSERT_EQ(program.game.Tree.size(), tree.size());
    for (size_t i = 0; i < tree.size(); ++i) EXPECT_EQ(program.game.Tree[i].Key, tree[i].Key);
  }
}

TEST_F(OpenArchiveTest, ChoosingTheGameAgainBringsBackItsOwnArchives) {
  ASSERT_TRUE(OpenArchive(program, dir.Write("guimain edits/houses.rx", ArchiveFile(kOpenedEntries))));
  ASSERT_EQ(ImageKeys(program.game).size(), 2u);
  ChooseGame(program, Game(), program.GameVersion);
  ScanGame(program);
  EXPECT_EQ(ImageKeys(program.game), ImageKeys(NormalScan()));
  EXPECT_EQ(program.game.KindFolders[KindIndex(GraphicKind::Image)], dir.Path() / "game/Data/Gfx/Res");
}

}  // namespace
}  // namespace pixtrove
