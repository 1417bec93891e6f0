/*
 * Tests RenderGraphic, which makes a Picture of one graphic from a GameSource built over a scanned
 * program's game, catalog, path and version. A ScannedSample supplies the scanned program and a
 * list of its graphic nodes. One test renders every graphic on one thread and again split over two
 * threads, then checks both against the picture that NodeClick puts in the viewer. The other
 * checks that an index outside its table throws a subscript error for each kind.
 */
#include "core/scan/render_graphic.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/imaging/surface.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/kept_archive.h"
#include "support/sample_graphics.h"

namespace pixtrove {
namespace {

using testing::ScannedSample;
using testing::SampleGraphic;

// Tree nodes are numbered from 1, so node n is Tree[n - 1]. Only graphic nodes are passed here, so
// their keys parse.
NodeKey KeyOf(const Program& program, int32_t node) {
  return *ParseNodeKey(program.game.Tree[static_cast<size_t>(node) - 1].Key);
}

// Every graphic of a share of the nodes (every count-th from first), each
// rendered with its own kept archive, as one thread of many would.
std::vector<Picture> RenderShare(const Program& program, const std::vector<SampleGraphic>& graphics, size_t first,
                                 size_t count, uint8_t brightness) {
  const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
  // Each call makes its own KeptArchive and passes it in the render options, so the two threads
  // never hand the same one to RenderGraphic.
  KeptArchive archive;
  std::vector<Picture> pictures;
  for (size_t i = first; i < graphics.size(); i += count) {
    pictures.push_back(*RenderGraphic(source, KeyOf(program, graphics[i].Node), {brightness, &archive, {}}));
  }
  return pictures;
}

// Every field of a Picture is compared, so a difference in the pixels, the palette or either extra
// value is caught.
void ExpectSame(const Picture& a, const Picture& b) {
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.BitDepth, b.BitDepth);
  EXPECT_EQ(a.Pixels, b.Pixels);
  EXPECT_EQ(a.Palette, b.Palette);
  EXPECT_EQ(a.Extra1, b.Extra1);
  EXPECT_EQ(a.Extra2, b.Extra2);
}

// Rendering reads the scanned game and changes nothing: two threads over
// one scan make exactly the pictures one thread makes, and those are the
// pictures that selecting each node puts on show.
TEST(RenderGraphic, TwoThreadsOverOneScanMakeThePicturesOfOneAndOfTheView) {
  ScannedSample sample;
  Program& program = sample.program();
  const std::vector<SampleGraphic> graphics = sample.EveryGraphic();
  // The same brightness is used for every render and later for the viewer's CurrentPalette, so the
  // two sets of pictures can be compared.
  constexpr uint8_t kBrightness = 4;
  const std::vector<Picture> alone = RenderShare(program, graphics, 0, 1, kBrightness);

  std::vector<Picture> even, odd;
  // The first thread renders positions 0, 2, 4 and so on, and the second renders 1, 3, 5. Position
  // i is therefore at i / 2 in its thread's list; position 5, for example, is odd[2].
  std::thread first([&] { even = RenderShare(program, graphics, 0, 2, kBrightness); });
  std::thread second([&] { odd = RenderShare(program, graphics, 1, 2, kBrightness); });
  first.join();
  second.join();
  ASSERT_EQ(even.size() + odd.size(), alone.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE(graphics[i].Node);
    ExpectSame(i % 2 == 0 ? even[i / 2] : odd[i / 2], alone[i]);
  }

  // The viewer is set to the brightness the renders used, so each clicked node should show exactly
  // the picture rendered alone.
  program.viewer.CurrentPalette = kBrightness;
  for (size_t i = 0; i < graphics.size(); ++i) {
    SCOPED_TRACE(graphics[i].Node);
    NodeClick(ViewOf(program), graphics[i].Node);
    ExpectSame(program.viewer.CurrentGraphic.Graphic, alone[i]);
  }
}

TEST(RenderGraphic, AnIndexOutsideItsTableIsAnErrorOfItsKind) {
  ScannedSample sample;
  const Program& program = sample.program();
  const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
  for (const GraphicKind kind : {GraphicKind::Palette, GraphicKind::Font, GraphicKind::Texture, GraphicKind::Image}) {
    // -1 lies below every table and 1 << 30 far above it, so each must raise a ProgramError rather
    // than read out of bounds.
    for (const int32_t index : {-1, 1 << 30}) {
      try {
        RenderGraphic(source, {kind, index}, {});
        // Reaching this line means no error was thrown for that index.
        ADD_FAILURE() << KindLetter(kind) << index << " rendered";
      } catch (const ProgramError& error) {
        EXPECT_EQ(error.Number, kErrSubscript);
      }
    }
  }
}

}  // namespace
}  // namespace pixtrove
