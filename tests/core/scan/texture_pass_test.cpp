/*
 * Tests the four texture passes a scan runs after file discovery. PopulateTextures reads each
 * texture's and demo picture's header. DecodeTextFiles takes the colour maps and bodies out of the
 * scrambled texture files. InstallTexturePalettes puts each picture's colours into its palette
 * slot. ReadTexture decodes plain or ByteRun1 bodies into PixelStore. A Scene holds a minimal game
 * folder and its Program: Prepare repeats the scan's discovery and table steps, and RunPasses runs
 * the passes in order, stopping where the scan would. Files come from the sample game writers and
 * are then cut short, patched or damaged, to check reported errors, yield counts, cancels and
 * ShowTexture.
 */
#include "core/scan/texture_pass.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/app/program.h"
#include "support/scan_steps.h"
#include "core/formats/texture_file.h"
#include "core/formats/texture_scramble.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"
#include "core/scan/game_data.h"
#include "core/scan/populate_files.h"
#include "support/game_folder_builder.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/unprivileged.h"

namespace pixtrove {
namespace {

using testing::Patched;
using testing::Scramble;
using testing::TestColours;
using writers::Bytes;
using writers::Colours;

// With the minimal folder the Texture row ends at slot 3 and the Demo row at
// slot 1: textures are entries 0 to 3, the demo pictures entries 4 and 5.
constexpr size_t kDemo = 4;
constexpr size_t kDemoH = 5;

// Runs of three next to single pixels, so ByteRun1 uses both kinds of run.
PixelArray Pattern(int32_t width, int32_t height) {
  // Columns where x % 5 is below 3 take the row number, which makes runs of three equal bytes. The
  // other two columns take x * 11 + y, so they differ from their neighbours: at y = 2, x = 0 to 4
  // gives 2, 2, 2, 35, 46.
  PixelArray pixels(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) pixels.At(x, y) = static_cast<uint8_t>(x % 5 < 3 ? y : x * 11 + y);
  }
  return pixels;
}

// compressed chooses a ByteRun1 body over a plain one, and scrambled writes the texture form; the
// colours are always TestColours().
Bytes Picture(int32_t width, int32_t height, bool compressed, bool scrambled = false) {
  return writers::PictureFile(Pattern(width, height), TestColours(), {compressed, scrambled});
}

// A plain picture with a hand-made header and body. The writer's layout puts
// width and height at 20 and 22, compression at 30, CMAP at 40 and BODY at
// 816; the body's data starts at 824. The BODY length field is left stale on
// purpose: the reader never looks at it.
Bytes WithBody(uint16_t width, uint16_t height, uint8_t compression, const Bytes& body) {
  // Starting from a 1 x 1 picture keeps the writer's header and colour map; width and height are
  // then overwritten high byte first, followed by the compression byte.
  Bytes file = writers::PictureFile(PixelArray(1, 1), TestColours(), {});
  file[20] = static_cast<uint8_t>(width >> 8);
  file[21] = static_cast<uint8_t>(width);
  file[22] = static_cast<uint8_t>(height >> 8);
  file[23] = static_cast<uint8_t>(height);
  file[30] = compression;
  // Cutting at 824 drops the writer's own body data but keeps the BODY tag and its length field.
  file.resize(824);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Consecutive values from first. Each is cast to uint8_t, so they wrap past 255.
Bytes Sequence(size_t count, uint8_t first = 0) {
  Bytes bytes(count);
  for (size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(first + k);
  return bytes;
}

// A game folder and the program state a scan works on.
struct Scene {
  testing::TempFolder dir;
  testing::TestHost host;
  // Declared after dir and host, so both exist when the Program is built from them.
  Program program{host, dir.Path()};

  Scene() {
    FillCatalog(program.catalog);
    testing::MakeMinimalGameFolder(dir);
    program.GamePath = dir.Slashed();
  }

  void Add(const std::string& name, const Bytes& bytes) { dir.Write("Data/Gfx/" + name, bytes); }

  // File discovery and the tables, as the scan prepares them.
  void Prepare() {
    // Clears the game data first, so a Scene can be scanned again and again, as the bulk damage
    // test does.
    ResetGameData(program.game);
    PopulateFiles(program);
    CreateKindTables(program.game, program.catalog);
    LinkGameFiles(program.game, program.catalog);
  }

  // The four passes in the scan's order, stopping where the scan would; an
  // error of the palette pass is the scan's own, recorded here under its name.
  void RunPasses() {
    PopulateTextures(program);
    // Like the scan, the run stops at the first pass after which CancelRequested is set.
    if (program.CancelRequested) return;
    DecodeTextFiles(program);
    if (program.CancelRequested) return;
    // A ProgramError from the palette pass is recorded under ScanGame, as the scan records it, and
    // the run ends before ReadTexture without setting CancelRequested.
    try {
      InstallTexturePalettes(program);
    } catch (const ProgramError& error) {
      host.Errors.push_back({"", error.Number, "ScanGame"});
      return;
    }
    ReadTexture(program);
  }

  void Scan() {
    Prepare();
    RunPasses();
  }

  TextureEntry& Entry(size_t i) { return program.game.Textures.at(i); }
  GameFile& File(size_t i) { return program.game.GameFiles.at(static_cast<size_t>(Entry(i).FileIndex)); }
  // PixelIndex is 1-based and 0 means no pixels were stored, so ask for Pixels only of entries
  // that reached the last pass.
  const PixelArray& Pixels(size_t i) {
    return program.game.PixelStore.at(static_cast<size_t>(Entry(i).PixelIndex) - 1).ByteArr();
  }
};

// ---------------------------------------------------------------- pass 1

TEST(TextureHeader, AcceptedFileIsKeptWholeAndARejectedOneMarked) {
  Scene scene;
  const Bytes demo = Picture(5, 3, true);
  scene.Add("Demo.lbm", demo);
  scene.Add("text0.dat", demo);  // a plain picture under a texture name
  scene.Prepare();
  // Texture 0 is marked decoded beforehand to show that rejecting a file marks it undecoded again.
  scene.File(0).Decoded = true;
  PopulateTextures(scene.program);
  EXPECT_EQ(scene.Entry(kDemo).Status, kStatusAccepted);
  EXPECT_TRUE(scene.File(kDemo).Decoded);
  EXPECT_TRUE(scene.Entry(kDemo).Compressed);
  // An accepted file's bytes are kept whole in TextureFileData at its entry's index. A rejected
  // file keeps an empty element there.
  EXPECT_EQ(scene.program.game.TextureWork.TextureFileData.at(kDemo), demo);
  // Status 0 is the rejected mark: a plain, unscrambled picture under a texture name is turned
  // away.
  EXPECT_EQ(scene.Entry(0).Status, 0);
  EXPECT_FALSE(scene.File(0).Decoded);
  EXPECT_EQ(scene.program.game.TextureWork.TextureFileData.at(0), Bytes{});
  EXPECT_TRUE(scene.host.Errors.empty());
  EXPECT_FALSE(scene.program.CancelRequested);
  // Reading headers never yields.
  EXPECT_EQ(scene.host.Yields, 0);
}

TEST(TextureHeader, SizeComesFromTheDescrambledBytes) {
  Scene scene;
  // 300 is the bytes 1 and 44 high byte first, so it reads back right only if both bytes were
  // descrambled.
  scene.Add("text1.dat", Picture(300, 2, true, true));
  scene.Prepare();
  PopulateTextures(scene.program);
  EXPECT_EQ(scene.Entry(1).Width, 300);
  EXPECT_EQ(scene.Entry(1).Height, 2);
}

TEST(TextureHeader, LengthLimitIsOneAndAHalfMillionBytes) {
  // A file of exactly kMaxTextureFileLength bytes is accepted; one byte more is rejected quietly,
  // with no error either way.
  for (const size_t length : {kMaxTextureFileLength, kMaxTextureFileLength + 1}) {
    SCOPED_TRACE(length);
    Scene scene;
    Bytes file = Picture(5, 3, false, true);
    file.resize(length, ScrambleTable[0]);  // a longer body
    scene.Add("text0.dat", file);
    scene.Prepare();
    PopulateTextures(scene.program);
    EXPECT_EQ(scene.Entry(0).Status, length == kMaxTextureFileLength ? kStatusAccepted : 0);
    EXPECT_TRUE(scene.host.Errors.empty());
  }
}

TEST(TextureHeader, OverlongFileIsNotEvenOpened) {
#ifdef _WIN32
  GTEST_SKIP() << "makes files unreadable by their permission bits, which Windows does not have";
#endif
  // Unreadable files: opening one is an error, so only the file at the limit reports one.
  for (const size_t length : {kMaxTextureFileLength, kMaxTextureFileLength + 1}) {
    SCOPED_TRACE(length);
    Scene scene;
    Bytes file = Picture(5, 3, false, true);
    file.resize(length);
    const auto path = scene.dir.Write("Data/Gfx/text0.dat", file);
    // With no permission bits, opening the file fails for an unprivileged process.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The file's length stays visible to the unprivileged child.
    for (const char* folder : {"", "Data", "Data/Gfx"}) {
      std::filesystem::permissions(scene.dir.Path() / folder,
                                   std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
                                   std::filesystem::perm_options::add);
    }
    scene.Prepare();
    const int result = testing::RunUnprivileged([&] {
      PopulateTextures(scene.program);
      return static_cast<int>(scene.host.Errors.size());
    });
    // An error at the limit shows the file was opened. No error one byte over shows that its size
    // alone rejected it first.
    EXPECT_EQ(result, length == kMaxTextureFileLength ? 1 : 0);
  }
}

// A damaged file, the name it is added under, its bytes, and the source name and number of the one
// error it must cause.
struct ReportedCase {
  const char* fault;
  const char* name;
  Bytes bytes;
  const char* code_source;
  int32_t number;
};

// Everything after the failing file is skipped: DemoH.lbm, valid, stays unread.
void ExpectReported(const ReportedCase& c) {
  SCOPED_TRACE(c.fault);
  Scene scene;
  scene.Add(c.name, c.bytes);
  scene.Add("DemoH.lbm", Picture(3, 3, true));
  scene.Scan();
  ASSERT_EQ(scene.host.Errors.size(), 1u);
  EXPECT_EQ(scene.host.Errors[0].CodeSource, c.code_source);
  EXPECT_EQ(scene.host.Errors[0].Number, c.number);
  // Every fault must cancel the scan, except one recorded under ScanGame, which RunPasses ends
  // without a cancel.
  EXPECT_TRUE(scene.program.CancelRequested || std::string(c.code_source) == "ScanGame");
  // Only a fault in the header pass is checked to leave DemoH.lbm, which is read after it, with
  // status 0.
  if (std::string(c.code_source) == "modTextures_PopulateTextures") {
    EXPECT_EQ(scene.Entry(kDemoH).Status, 0);
  }
}

TEST(TextureHeader, DimensionsAbove32767StopTheScan) {
  const Bytes demo = Picture(5, 3, false);
  const Bytes texture = Picture(5, 3, false, true);
  // Sizes above 32767 overflow. Width bytes 128, 0 read as 32768 and height bytes 255, 255 as
  // 65535. The texture's bytes are scrambled like the rest of its file.
  for (const ReportedCase& c : std::vector<ReportedCase>{
           {"demo width bytes 128, 0", "Demo.lbm", Patched(demo, 20, {128, 0}), "modTextures_PopulateTextures", kErrOverflow},
           {"demo height 65535", "Demo.lbm", Patched(demo, 22, {255, 255}), "modTextures_PopulateTextures", kErrOverflow},
           {"texture width 32768", "text0.dat", Patched(texture, 20, Scramble({128, 0})), "modTextures_PopulateTextures", kErrOverflow},
       }) {
    ExpectReported(c);
  }
}

TEST(TextureHeader, FileThatCannotBeReadStopsTheScan) {
  Scene scene;
  scene.Add("text0.dat", Picture(5, 3, false, true));
  scene.Prepare();
  // Removing the file after Prepare leaves it listed but missing when PopulateTextures opens it.
  std::filesystem::remove(scene.dir.Path() / "Data/Gfx/text0.dat");
  PopulateTextures(scene.program);
  ASSERT_EQ(scene.host.Errors.size(), 1u);
  EXPECT_EQ(scene.host.Errors[0].CodeSource, "modTextures_PopulateTextures");
  EXPECT_EQ(scene.host.Errors[0].Number, kErrFileNotFound);
  EXPECT_TRUE(scene.program.CancelRequested);
}

// ---------------------------------------------------------------- damaged bodies and colour maps

TEST(TextureDamage, ShortColourMapsAndBodiesAreReportedWhereTheyAreFound) {
  // BODY over the BMHD's page size, so the tag exists while the file ends
  // inside the colour map.
  Bytes short_cmap = Patched(Picture(5, 3, false), 32, {'B', 'O', 'D', 'Y'});
  // The colour map starts at 40, so cutting the file at 100 ends it inside the map.
  short_cmap.resize(100);
  Bytes empty_body = WithBody(5, 2, 0, {});
  empty_body.resize(820);  // BODY tag, no length, nothing after it
  // A texture's short colour map is found while its file is decoded. A demo picture's is found
  // only when its colours are installed, so it is recorded under ScanGame. Every body fault
  // surfaces in ReadTexture.
  for (const ReportedCase& c : std::vector<ReportedCase>{
           {"texture colour map cut short", "text0.dat", Scramble(short_cmap), "modTextures_DecodeTextFiles", kErrInputPastEnd},
           {"demo colour map cut short", "Demo.lbm", short_cmap, "ScanGame", kErrInputPastEnd},
           {"plain body one byte short", "Demo.lbm", WithBody(5, 2, 0, Sequence(9)), "modTextures_ReadTexture", kErrInputPastEnd},
           {"body tag at the very end", "Demo.lbm", empty_body, "modTextures_ReadTexture", kErrInputPastEnd},
           {"ByteRun1 body ends inside a literal run", "Demo.lbm", WithBody(4, 1, 1, {3, 1, 2}), "modTextures_ReadTexture", kErrInputPastEnd},
           {"ByteRun1 body ends after a repeat's control byte", "Demo.lbm", WithBody(4, 2, 1, {253, 7, 128, 253}), "modTextures_ReadTexture", kErrInputPastEnd},
           {"ByteRun1 body ends before the last row", "Demo.lbm", WithBody(4, 2, 1, {253, 7, 128, 128}), "modTextures_ReadTexture", kErrInputPastEnd},
           {"32767 x 32767 over a short plain body", "Demo.lbm", WithBody(32767, 32767, 0, Sequence(100)), "modTextures_ReadTexture", kErrInputPastEnd},
           {"32767 x 32767 over a short ByteRun1 body", "Demo.lbm", WithBody(32767, 32767, 1, {129, 1, 129, 1}), "modTextures_ReadTexture", kErrInputPastEnd},
       }) {
    // In the ByteRun1 cases, a control byte n up to 127 copies n + 1 literal bytes, 253 repeats
    // the next byte four times, and 128 does nothing. So {3, 1, 2} promises four literals but
    // holds two, and {253, 7, 128, 128} fills only the first 4-wide row.
    ExpectReported(c);
  }
}

// ---------------------------------------------------------------- pass 4: bodies

TEST(TextureBody, WrittenPicturesReadBackExactly) {
  struct Case { const char* name; bool compressed; bool scrambled; };
  for (const Case c : {Case{"Demo.lbm", false, false}, Case{"Demo.lbm", true, false},
                       Case{"text0.dat", false, true}, Case{"text0.dat", true, true}}) {
    SCOPED_TRACE(std::string(c.name) + (c.compressed ? " compressed" : " plain"));
    Scene scene;
    scene.Add(c.name, writers::PictureFile(Pattern(301, 7), TestColours(5), {c.compressed, c.scrambled}));
    scene.Scan();
    // The scrambled files here are textures at entry 0; the plain ones are demo pictures at kDemo.
    const size_t i = c.scrambled ? 0 : kDemo;
    EXPECT_EQ(scene.Entry(i).Compressed, c.compressed);
    EXPECT_EQ(scene.Pixels(i).Bytes, Pattern(301, 7).Bytes);
    // A texture's map goes to P + 1 + t, a demo picture's to 10 + d.
    const int32_t p = scene.program.catalog.Category(GraphicKind::Palette).LastSlot;
    // With the minimal folder the Palette row ends at 11, so texture 0's colours go to slot 12 and
    // demo picture 0's to slot 10.
    const int32_t slot = c.scrambled ? p + 1 : 10;
    EXPECT_EQ(scene.program.game.Palettes.at(static_cast<size_t>(slot)).Colours, TestColours(5));
    // Every work list is down to one empty element.
    const TextureWorkLists& work = scene.program.game.TextureWork;
    for (const auto* list : {&work.TextureFileData, &work.TextureCmaps, &work.TextureBodies}) {
      EXPECT_EQ(*list, std::vector<Bytes>(1));
    }
  }
}

// ---------------------------------------------------------------- palettes and PixelStore

TEST(TexturePalettes, InstalledIntoTheirSlotsWithTheDemoDuplicatesEmptied) {
  Scene scene;
  for (int t = 0; t < 4; ++t) {
    scene.Add("text" + std::to_string(t) + ".dat",
              writers::PictureFile(Pattern(3, 2), TestColours(t + 1), {true, true}));
  }
  // Each picture gets its own TestColours argument, so every palette slot can be traced back to
  // its file.
  scene.Add("Demo.lbm", writers::PictureFile(Pattern(3, 2), TestColours(20), {}));
  scene.Add("DemoH.lbm", writers::PictureFile(Pattern(3, 2), TestColours(21), {}));
  scene.Prepare();
  // With both demo pictures present the Palette row reaches 13, which puts the texture palettes at
  // 14 to 17.
  ASSERT_EQ(scene.program.catalog.Category(GraphicKind::Palette).LastSlot, 13);
  auto& palettes = scene.program.game.Palettes;
  // The palette pattern found the demo pictures too, as unknown palettes 12 and 13.
  const int16_t duplicate = palettes.at(13).FileIndex;
  ASSERT_EQ(scene.program.game.GameFiles.at(static_cast<size_t>(duplicate)).FileName, "DemoH.lbm");

  scene.RunPasses();
  ASSERT_TRUE(scene.host.Errors.empty());
  // Texture 2's colours go to 13 + 1 + 2 = 16, while the entry's own Palette is left at 0.
  EXPECT_EQ(palettes.at(16).Colours, TestColours(3));  // texture 2
  EXPECT_TRUE(palettes.at(16).Loaded);
  EXPECT_EQ(palettes.at(16).FileIndex, scene.Entry(2).FileIndex);
  EXPECT_EQ(scene.Entry(2).Palette, 0);
  // Demo picture 1's colours go to 10 + 1 = 11, and its entry points there, just as demo picture
  // 0's points to 10.
  EXPECT_EQ(palettes.at(11).Colours, TestColours(21));  // demo picture 1
  EXPECT_EQ(palettes.at(11).FileIndex, scene.Entry(kDemoH).FileIndex);
  EXPECT_EQ(scene.Entry(kDemoH).Palette, 11);
  EXPECT_EQ(scene.Entry(kDemo).Palette, 10);
  // Slots 12 and 13, where discovery placed the demo pictures a second time as unknown palettes,
  // lose both their file and their loaded mark.
  for (const size_t emptied : {12, 13}) {
    EXPECT_EQ(palettes.at(emptied).FileIndex, 0);
    EXPECT_FALSE(palettes.at(emptied).Loaded);
  }
  // All six entries reach the last pass here and get 1-based PixelStore positions in entry order.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(scene.Entry(i).PixelIndex, static_cast<int32_t>(i) + 1);
}

TEST(TexturePixelStore, PositionsFollowTheEntriesThatReachTheLastPass) {
  Scene scene;
  scene.Add("text0.dat", Scramble(Patched(Picture(4, 2, false), 0, {'X'})));  // rejected in pass 1
  scene.Add("text1.dat", Picture(4, 2, true, true));
  scene.Add("text2.dat", Picture(4, 2, false, true));
  // 252 asks for the byte 7 five times, in a row only four pixels wide.
  scene.Add("text3.dat", Scramble(WithBody(4, 1, 1, {252, 7})));             // fails in pass 4
  scene.Scan();
  // The rejected entry 0 gets no position, and entries 1 and 2 take 1 and 2. Entry 3 fails in the
  // last pass but still holds position 3 with its status cleared, so PixelStore has three
  // elements.
  EXPECT_EQ(scene.Entry(0).PixelIndex, 0);
  EXPECT_EQ(scene.Entry(1).PixelIndex, 1);
  EXPECT_EQ(scene.Entry(2).PixelIndex, 2);
  EXPECT_EQ(scene.Entry(3).PixelIndex, 3);
  EXPECT_EQ(scene.Entry(3).Status, 0);
  EXPECT_EQ(scene.program.game.PixelStore.size(), 3u);
}

// ---------------------------------------------------------------- yields and Cancel

Bytes RowsOfOneLiteral(size_t rows) {
  // One row per control byte 0, a single literal, with an odd value so no pixel is 0. A 1-wide
  // picture of n rows therefore has n control bytes.
  Bytes body;
  for (size_t y = 0; y < rows; ++y) body.insert(body.end(), {0, static_cast<uint8_t>(y | 1)});
  return body;
}

TEST(TextureYields, AtTheirCountsAndNowhereElse) {
  struct Case { const char* where; const char* name; Bytes file; int pass2; int pass4; };
  // Each pair sits just below and just at a step. A scrambled body yields once at 14,999 bytes and
  // twice at 15,000. Decoding yields after every 1,000 plain pixels and every 750 ByteRun1 control
  // bytes, the counts the cancel test below sees filled, so 1,999 and 1,499 give one yield while
  // 2,000 and 1,500 give two.
  const std::vector<Case> cases = {
      {"scrambled body of 14,999 bytes", "text0.dat", Scramble(WithBody(1, 1, 0, Bytes(14'999, 1))), 1, 0},
      {"scrambled body of 15,000 bytes", "text0.dat", Scramble(WithBody(1, 1, 0, Bytes(15'000, 1))), 2, 0},
      {"1,999 plain pixels", "Demo.lbm", WithBody(1999, 1, 0, Bytes(1999, 1)), 0, 1},
      {"2,000 plain pixels", "Demo.lbm", WithBody(100, 20, 0, Bytes(2000, 1)), 0, 2},
      {"1,499 control bytes", "Demo.lbm", WithBody(1, 1499, 1, RowsOfOneLiteral(1499)), 0, 1},
      {"1,500 control bytes", "Demo.lbm", WithBody(1, 1500, 1, RowsOfOneLiteral(1500)), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Scene scene;
    scene.Add(c.name, c.file);
    scene.Prepare();
    PopulateTextures(scene.program);
    // Passes 1 and 3 add no yields, so each count is checked right after its own pass.
    EXPECT_EQ(scene.host.Yields, 0);
    DecodeTextFiles(scene.program);
    EXPECT_EQ(scene.host.Yields, c.pass2);
    InstallTexturePalettes(scene.program);
    EXPECT_EQ(scene.host.Yields, c.pass2);
    ReadTexture(scene.program);
    EXPECT_EQ(scene.host.Yields, c.pass2 + c.pass4);
    EXPECT_TRUE(scene.host.Errors.empty());
  }
}

TEST(TextureYields, CancelDuringBodyExtractionLeavesTheBodiesEmpty) {
  Scene scene;
  scene.Add("text0.dat", Scramble(WithBody(1, 1, 0, Bytes(20'000, 1))));
  scene.Add("text1.dat", Scramble(WithBody(1, 1, 0, Bytes(20'000, 1))));
  scene.Prepare();
  // Every yield raises the cancel flag.
  scene.host.OnYield = [&](int) { scene.program.CancelRequested = true; };
  PopulateTextures(scene.program);
  DecodeTextFiles(scene.program);
  // Each later body stops at its own first yield as well.
  EXPECT_EQ(scene.host.Yields, 2);
  EXPECT_TRUE(scene.program.game.TextureWork.TextureBodies.at(0).empty());
  EXPECT_TRUE(scene.program.game.TextureWork.TextureBodies.at(1).empty());
  // The second file's colour map, 768 bytes, is still taken out although cancel was already set;
  // only the bodies stop.
  EXPECT_EQ(scene.program.game.TextureWork.TextureCmaps.at(1).size(), 768u);
  // A cancelled extraction does not reject the entry.
  EXPECT_EQ(scene.Entry(0).Status, kStatusAccepted);
  EXPECT_TRUE(scene.host.Errors.empty());
}

TEST(TextureYields, CancelDuringDecodingStoresThePartPicture) {
  struct Case { const char* body; Bytes file; size_t filled; };
  // filled is the pixel count at the first yield: 1,000 plain pixels, or 750 rows of one literal
  // each.
  for (const Case& c : {Case{"plain", WithBody(1, 2500, 0, Bytes(2500, 1)), 1000},
                        Case{"ByteRun1", WithBody(1, 2500, 1, RowsOfOneLiteral(2500)), 750}}) {
    SCOPED_TRACE(c.body);
    Scene scene;
    scene.Add("Demo.lbm", c.file);
    scene.Add("DemoH.lbm", c.file);
    scene.Prepare();
    scene.host.OnYield = [&](int) { scene.program.CancelRequested = true; };
    PopulateTextures(scene.program);
    DecodeTextFiles(scene.program);
    InstallTexturePalettes(scene.program);
    ReadTexture(scene.program);
    EXPECT_EQ(scene.host.Yields, 2);  // one in each picture
    for (const size_t i : {kDemo, kDemoH}) {
      // A cancelled decode still leaves the entry accepted, with a pixel array of full size.
      EXPECT_EQ(scene.Entry(i).Status, kStatusAccepted);
      const Bytes& pixels = scene.Pixels(i).Bytes;
      ASSERT_EQ(pixels.size(), 2500u);
      // The last pixel written is nonzero, since every value is 1 or odd, and the next is still 0,
      // so the part picture ends exactly at the yield.
      EXPECT_NE(pixels[c.filled - 1], 0);
      EXPECT_EQ(pixels[c.filled], 0);
    }
    EXPECT_TRUE(scene.host.Errors.empty());
  }
}

// ---------------------------------------------------------------- damaged files in bulk

TEST(TextureDamage, TruncatedOrCorruptedFilesNeverCrash) {
  const std::vector<std::pair<const char*, Bytes>> originals = {
      {"Demo.lbm", Picture(37, 5, true)},
      {"Demo.lbm", Picture(37, 5, false)},
      {"text0.dat", Picture(37, 5, true, true)},
      {"text0.dat", Picture(37, 5, false, true)},
  };
  // A fixed seed gives the same damaged files on every run.
  std::mt19937 random(20240611);
  Scene scene;
  const auto run = [&](const char* name, const Bytes& bytes) {
    // Both names are removed and the errors and cancel flag reset, so each run starts from a
    // folder holding only this one file.
    std::filesystem::remove(scene.dir.Path() / "Data/Gfx/Demo.lbm");
    std::filesystem::remove(scene.dir.Path() / "Data/Gfx/text0.dat");
    scene.Add(name, bytes);
    scene.host.Errors.clear();
    scene.program.CancelRequested = false;
    scene.Scan();
    const size_t i = std::string(name) == "text0.dat" ? 0 : kDemo;
    const TextureEntry& entry = scene.Entry(i);
    // Whatever survived every pass can be shown.
    if (entry.Status != 0 && !scene.program.CancelRequested && scene.host.Errors.empty()) {
      ASSERT_GT(entry.PixelIndex, 0);
      // A surviving entry's pixels must number exactly width x height.
      EXPECT_EQ(scene.Pixels(i).Bytes.size(), static_cast<size_t>(entry.Width) * entry.Height);
    }
  };
  for (const auto& [name, bytes] : originals) {
    // Every length up to 840 is tried, which covers the header, the colour map and the start of
    // the body; after that, every seventh length.
    for (size_t length = 0; length <= bytes.size(); length += length < 840 ? 1 : 7) {
      run(name, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    for (int round = 0; round < 150; ++round) {
      Bytes damaged = bytes;
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int k = 0; k < changes; ++k) {
        // Mostly the header and the start of the body, where the decisions are made.
        const size_t at = random() % 2 ? random() % 32 : 816 + random() % (damaged.size() - 816);
        damaged[at] = static_cast<uint8_t>(random());
      }
      run(name, damaged);
    }
  }
}

// ---------------------------------------------------------------- showing

TEST(TextureShow, ShowsFromPixelStoreWithTheEntrysPalette) {
  Scene scene;
  scene.Add("DemoH.lbm", writers::PictureFile(Pattern(5, 3), TestColours(9), {true, false}));
  scene.Scan();
  // The second index is only recorded as the shown graphic's node; 42 is any node number.
  ShowTexture(scene.program, static_cast<int32_t>(kDemoH), 42);
  ASSERT_TRUE(scene.host.Errors.empty());
  const GraphicSurface& shown = scene.program.viewer.CurrentGraphic;
  EXPECT_TRUE(shown.Exists);
  EXPECT_EQ(shown.Kind(), GraphicKind::Texture);
  EXPECT_FALSE(shown.Saved);
  EXPECT_EQ(shown.ItemIndex, static_cast<int32_t>(kDemoH));
  EXPECT_EQ(shown.NodeIndex, 42);
  EXPECT_EQ(shown.Graphic.Width, 5);
  EXPECT_EQ(shown.Graphic.Height, 3);
  EXPECT_EQ(shown.Graphic.Pixels, Pattern(5, 3).Bytes);
  // Colours are the picture's own (slot 11).
  const Colours colours = TestColours(9);
  EXPECT_EQ(shown.Graphic.Palette[3], colours[3]);  // red of colour 1
  EXPECT_TRUE(scene.host.Draws.empty());  // making the picture draws nothing; NodeClick draws it
}

TEST(TextureShow, ErrorsAreReportedAndTheScanIsLeftAlone) {
  Scene scene;
  scene.Add("text0.dat", Scramble(Patched(Picture(4, 2, false), 0, {'X'})));  // never decoded
  scene.Scan();
  // 0 is an entry that was never decoded, 99 lies past the six entries and -1 below them. Each
  // must give exactly one error under modTextures_ShowTexture and no cancel.
  for (const int32_t index : {0, 99, -1}) {
    SCOPED_TRACE(index);
    scene.host.Errors.clear();
    ShowTexture(scene.program, index, 7);
    ASSERT_EQ(scene.host.Errors.size(), 1u);
    EXPECT_EQ(scene.host.Errors[0].CodeSource, "modTextures_ShowTexture");
    EXPECT_FALSE(scene.program.CancelRequested);
  }
}

}  // namespace
}  // namespace pixtrove
