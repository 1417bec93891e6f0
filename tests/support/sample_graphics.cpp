/*
 * Builds the small sample game in a temporary folder and scans it into a Program. It then sorts
 * each graphic node of the scanned tree, by its parsed key, into the sorts a user sees.
 * FirstOfEachSort picks one graphic of each sort from the list EveryGraphic makes.
 */
#include "support/sample_graphics.h"

#include <stdexcept>

#include "core/base/path_text.h"
#include "core/app/scan_command.h"
#include "core/base/catalog.h"
#include "core/scan/graphic_tree.h"
#include "sample_game/generator/sample_game.h"

namespace pixtrove::testing {

std::string SortName(GraphicSort sort) {
  switch (sort) {
    case GraphicSort::kPaletteSheet: return "palette sheet";
    case GraphicSort::kFont: return "font";
    case GraphicSort::kTexture: return "texture";
    case GraphicSort::kDemoPicture: return "demo picture";
    case GraphicSort::kSprite: return "sprite";
  }
  return "?";
}

// folder_ and host_ are declared before program_, so both exist when program_ is built from them.
ScannedSample::ScannedSample() : program_(host_, folder_.Path()) {
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  samplegame::GenerateSampleGame(folder_.Path() / "game", options);
  FillCatalog(program_.catalog);
  program_.GamePath = WithTrailingSeparator(PathText(folder_.Path() / "game"));
  // Slots 54 to 64 each hold "L" and their number, such as "L54", so a recorded message shows
  // which text it used.
  for (int slot = 54; slot <= 64; ++slot) program_.LangText[static_cast<size_t>(slot)] = "L" + std::to_string(slot);
  ScanGame(program_);
  // Saved files go to out/ inside the temporary folder.
  program_.SavePath = folder_.Slashed() + "out/";
}

std::vector<SampleGraphic> ScannedSample::EveryGraphic() const {
  std::vector<SampleGraphic> graphics;
  const auto& tree = program_.game.Tree;
  for (size_t i = kFirstGraphicNode - 1; i < tree.size(); ++i) {
    const TreeNode& node = tree[i];
    const auto key = ParseNodeKey(node.Key);
    if (!key) throw std::logic_error("unknown node key " + node.Key);
    GraphicSort sort = GraphicSort::kSprite;
    switch (key->Kind) {
      case GraphicKind::Palette: sort = GraphicSort::kPaletteSheet; break;
      case GraphicKind::Font: sort = GraphicSort::kFont; break;
      // Demo pictures are texture entries listed among the images.
      case GraphicKind::Texture: sort = node.Image == kImageImage ? GraphicSort::kDemoPicture : GraphicSort::kTexture; break;
      case GraphicKind::Image:
      // Images and demos keep the default, kSprite.
      case GraphicKind::Demo: break;
    }
    graphics.push_back({sort, node.Index});
  }
  return graphics;
}

std::vector<SampleGraphic> ScannedSample::FirstOfEachSort() const {
  const std::vector<SampleGraphic> every = EveryGraphic();
  std::vector<SampleGraphic> first;
  for (const GraphicSort sort : {GraphicSort::kPaletteSheet, GraphicSort::kFont, GraphicSort::kTexture,
                                 GraphicSort::kDemoPicture, GraphicSort::kSprite}) {
    // A sort with no graphic is skipped, so fewer than five entries can come back.
    for (const SampleGraphic& graphic : every) {
      if (graphic.Sort == sort) {
        first.push_back(graphic);
        break;
      }
    }
  }
  return first;
}

}  // namespace pixtrove::testing
