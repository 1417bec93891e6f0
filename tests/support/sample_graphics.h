#pragma once
// The small sample game, scanned, and its graphics told apart by the sort a
// user sees: palette sheets, fonts, textures, demo pictures and sprites.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/program.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace pixtrove::testing {

enum class GraphicSort { kPaletteSheet, kFont, kTexture, kDemoPicture, kSprite };

std::string SortName(GraphicSort sort);

struct SampleGraphic {
  GraphicSort Sort;
  int32_t Node = 0;  // its node in the tree, for NodeClick
};

// Generates the small sample game into a fresh folder and scans it.
class ScannedSample {
 public:
  ScannedSample();
  Program& program() { return program_; }

  // Every graphic node of the tree, in tree order.
  std::vector<SampleGraphic> EveryGraphic() const;
  // The first graphic of each sort, in the order of GraphicSort.
  std::vector<SampleGraphic> FirstOfEachSort() const;

 private:
  TempFolder folder_;
  TestHost host_;
  Program program_;
};

}  // namespace pixtrove::testing
