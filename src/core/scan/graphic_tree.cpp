/*
 * Builds the graphic tree of a scan, and the Map Palette menu items, into GameData, then answers
 * questions about its nodes. TreeBuilder adds the root and the category nodes first, then
 * palettes, fonts, textures, demo pictures and sprites, numbering each group from 1; only loaded
 * or nonzero-status entries get a node. Each graphic node's key is its kind letter and table
 * index, which ParseNodeKey turns back into a NodeKey, and StepInGroup uses those keys to move
 * between siblings of one image group.
 */
#include "core/scan/graphic_tree.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "core/base/errors.h"
#include "core/base/numbers.h"
#include "core/base/palette_slots.h"
#include "core/base/text.h"
#include "core/scan/game_data.h"

namespace pixtrove {

namespace {

// Node indexes fixed by the order in which Build adds the root and category nodes; the Images node
// follows as the fifth.
constexpr int32_t kRootNode = 1;
constexpr int32_t kPalettesNode = 2;
constexpr int32_t kFontsNode = 3;
constexpr int32_t kTexturesNode = 4;

// Width of the largest running number, taken from the table size: a table of 120 entries pads to 3
// digits.
int DigitCount(size_t value) { return static_cast<int>(std::to_string(value).size()); }

class TreeBuilder {
 public:
  TreeBuilder(GameData& game, const Catalog& catalog, const std::string& version, ScanContext& scan)
      : game_(game), catalog_(catalog), version_(version), scan_(scan), text_(scan.texts) {}

  bool Build();

 private:
  void Add(std::string key, int32_t parent, std::string text, int image) {
    // Indexes count from 1 and equal the node's position in the vector, which Parent and
    // GraphicKeyOfNode rely on.
    const auto index = static_cast<int32_t>(game_.Tree.size()) + 1;
    game_.Tree.push_back({index, std::move(key), parent, std::move(text), image});
  }
  // A graphic node: label, a space and the running number padded to width.
  void AddGraphic(GraphicKind kind, size_t index, int32_t parent, const std::string& label, int32_t number,
                  int width, int image) {
    Add(KindLetter(kind) + std::to_string(index), parent, label + " " + PadNumber(number, width), image);
  }
  bool FileIsOfKind(const TextureEntry& entry, GraphicKind kind) const {
    // at() throws when an entry's file index is past GameFiles.
    return game_.GameFiles.at(static_cast<size_t>(entry.FileIndex)).Kind == kind;
  }

  void AddPaletteNodes();
  // Palettes j in [first, last] with one label; creates the Map Palette item of
  // every palette it visits (hidden unless the palette loaded).
  void AddPaletteGroup(size_t first, size_t last, const std::string& label, const std::string& edit_label);
  bool AddSpriteNodes(int32_t& number, int width);

  GameData& game_;
  const Catalog& catalog_;
  const std::string& version_;
  ScanContext& scan_;
  const LangTexts& text_;
};

bool TreeBuilder::Build() {
  // Starting empty keeps the first indexes equal to the fixed category constants above.
  game_.Tree.clear();
  const std::string& version = version_;
  const int root_image = version == "TSK" ? kImageRootTsk : version == "TPR" ? kImageRootTpr : kImageRootOther;
  Add("Root", 0, version, root_image);
  Add("Palettes", kRootNode, text_[kSlotNodePalettes], kImagePalettes);
  Add("Fonts", kRootNode, text_[kSlotNodeFonts], kImageFonts);
  Add("Textures", kRootNode, text_[kSlotNodeTextures], kImageTextures);
  Add("Images", kRootNode, text_[kSlotNodeImages], kImageImages);

  // Item 0 of the Map Palette menus is their template; item 1 brings the
  // graphic back to the brightness level.
  game_.MapPaletteEntries.assign(2, MapPaletteEntry{});
  game_.MapPaletteEntries[1] = {text_[kSlotBrightnessPalette], text_[kSlotBrightnessPalette], true};

  AddPaletteNodes();

  const int font_width = DigitCount(game_.Fonts.size());
  int32_t number = 0;
  for (size_t i = 0; i < game_.Fonts.size(); ++i) {
    if (game_.Fonts[i].Loaded) AddGraphic(GraphicKind::Font, i, kFontsNode, text_[kSlotFontLabel], ++number, font_width, kImageFont);
  }

  const int texture_width = DigitCount(game_.Textures.size());
  number = 0;
  for (size_t i = 0; i < game_.Textures.size(); ++i) {
    const TextureEntry& entry = game_.Textures[i];
    // The Textures table holds demo pictures too, so the game file's kind tells them apart.
    if (entry.Status != 0 && FileIsOfKind(entry, GraphicKind::Texture)) {
      AddGraphic(GraphicKind::Texture, i, kTexturesNode, text_[kSlotTextureLabel], ++number, texture_width, kImageTexture);
    }
  }

  // Demo pictures and sprites share one numbering under "Images"; its width
  // counts the sprites only, so a few demo pictures may run one digit wider.
  const int image_width = DigitCount(game_.Sprites.size());
  number = 0;
  for (size_t i = 0; i < game_.Textures.size(); ++i) {
    const TextureEntry& entry = game_.Textures[i];
    if (entry.Status != 0 && FileIsOfKind(entry, GraphicKind::Demo)) {
      // Demo nodes keep the texture letter in their key because their index is a Textures
      // position.
      AddGraphic(GraphicKind::Texture, i, kImagesNode, text_[kSlotImageLabel], ++number, image_width, kImageImage);
    }
  }
  // The sprite numbering continues after the demo pictures.
  return AddSpriteNodes(number, image_width);
}

void TreeBuilder::AddPaletteNodes() {
  const auto& palettes = game_.Palettes;
  const GraphicCategory& row = catalog_.Category(GraphicKind::Palette);
  const auto p = static_cast<size_t>(row.LastSlot);
  const auto t = static_cast<size_t>(catalog_.Category(GraphicKind::Texture).LastSlot);
  const auto d = static_cast<size_t>(catalog_.Category(GraphicKind::Demo).LastSlot);
  const int width = DigitCount(palettes.size());

  int32_t number = 0;
  for (size_t j = 0; j < kBrightnessSlotCount && j < palettes.size(); ++j) {
    if (palettes[j].Loaded) AddGraphic(GraphicKind::Palette, j, kPalettesNode, text_[kSlotBrightnessPalette], ++number, width, kImagePalette);
  }
  // The game palettes run from the setup slot up to the last demo's palette slot.
  AddPaletteGroup(kSetupPaletteSlot, d + kFirstDemoPaletteSlot, text_[kSlotGamePalette], text_[kSlotGamePalette]);
  // Unknown palettes exist only when the catalog found slots beyond the known ones.
  if (row.LastSlot >= row.KnownCount) {
    AddPaletteGroup(static_cast<size_t>(row.KnownCount), p, text_[kSlotUnknownPalette], "Unknown Palette");
  }
  // One palette per texture, matching the P + T + 1 bound set by CreateKindTables.
  AddPaletteGroup(p + 1, p + 1 + t, text_[kSlotTexturePalette], text_[kSlotTexturePalette]);
}

void TreeBuilder::AddPaletteGroup(size_t first, size_t last, const std::string& label,
                                  const std::string& edit_label) {
  const auto& palettes = game_.Palettes;
  const int width = DigitCount(palettes.size());
  int32_t number = 0;
  for (size_t j = first; j <= last && j < palettes.size(); ++j) {
    const auto item = static_cast<size_t>(MapPaletteItemOfSlot(static_cast<int32_t>(j)));
    if (game_.MapPaletteEntries.size() <= item) game_.MapPaletteEntries.resize(item + 1);
    MapPaletteEntry& entry = game_.MapPaletteEntries[item];
    // Reset first, so an unloaded palette's item stays hidden.
    entry = MapPaletteEntry{};
    if (!palettes[j].Loaded) continue;
    ++number;
    AddGraphic(GraphicKind::Palette, j, kPalettesNode, label, number, width, kImagePalette);
    // Menu captions join label and number directly, while the tree text adds a space and padding.
    entry = {label + std::to_string(number), edit_label + std::to_string(number), true};
  }
}

bool TreeBuilder::AddSpriteNodes(int32_t& number, int width) {
  const auto& sprites = game_.Sprites;
  const double highest = static_cast<double>(sprites.size()) - 1.0;
  // Batches shrink as the tree grows, from about 240 nodes to 40 and below,
  // so the window stays responsive while the tree's own cost per node rises.
  // With no sprite index to measure against, one batch of the largest size.
  auto batch_size = [&] {
    if (highest <= 0) return 240.0;
    // With 1000 as highest index and 100 nodes in the tree, the batch is 0.9 × 200 + 40 = 220;
    // once the tree outgrows the highest index the result falls below 40 and can turn negative.
    return RoundHalfEven((1.0 - static_cast<double>(game_.Tree.size()) / highest) * 200.0 + 40.0);
  };
  double batch = batch_size();
  int32_t in_batch = 0;
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (sprites[i].Status == 0) continue;
    AddGraphic(GraphicKind::Image, i, kImagesNode, text_[kSlotImageLabel], ++number, width, kImageImage);
    // At least one node per batch, whatever the formula gives.
    if (++in_batch >= std::max(batch, 1.0)) {
      batch = batch_size();
      // On cancel the tree is left as far as it got and Build reports failure.
      if (scan_.YieldAndCancelled()) return false;
      in_batch = 0;
    }
  }
  return true;
}

}  // namespace

bool BuildTree(GameData& game, const Catalog& catalog, const std::string& version, ScanContext& scan) {
  return TreeBuilder(game, catalog, version, scan).Build();
}

// The group is the sprite's file index; any node that is not a valid sprite node is in group 0.
int32_t ImageGroupOf(const GameData& game, int32_t node_index) {
  const std::optional<NodeKey> key = GraphicKeyOfNode(game.Tree, node_index);
  if (!key || key->Kind != GraphicKind::Image || key->Index < 0 ||
      static_cast<size_t>(key->Index) >= game.Sprites.size()) {
    return 0;
  }
  return game.Sprites[static_cast<size_t>(key->Index)].FileIndex;
}

std::optional<int32_t> StepInGroup(const GameData& game, int32_t node_index, int direction) {
  const std::vector<TreeNode>& tree = game.Tree;
  if (!GraphicKeyOfNode(tree, node_index)) return std::nullopt;
  const int32_t parent = tree[static_cast<size_t>(node_index) - 1].Parent;
  const int32_t group = ImageGroupOf(game, node_index);
  const auto count = static_cast<int32_t>(tree.size());
  // Every node once, from the next one on, around the end of the tree.
  for (int32_t step = 1; step <= count; ++step) {
    // Wraps in both directions: with 10 nodes, a step forward from node 10 gives 1 and a step back
    // from node 1 gives 10.
    const int32_t candidate = ((node_index - 1 + direction * step) % count + count) % count + 1;
    // Non-sprite siblings are all in group 0, so fonts step among fonts, and demo pictures, keyed
    // as textures, step among themselves and any sprite of group 0.
    if (tree[static_cast<size_t>(candidate) - 1].Parent == parent && GraphicKeyOfNode(tree, candidate) &&
        ImageGroupOf(game, candidate) == group) {
      return candidate;
    }
  }
  return node_index;
}

std::optional<NodeKey> GraphicKeyOfNode(const std::vector<TreeNode>& tree, int32_t node_index) {
  if (node_index < kFirstGraphicNode || static_cast<size_t>(node_index) > tree.size()) return std::nullopt;
  return ParseNodeKey(tree[static_cast<size_t>(node_index) - 1].Key);
}

std::optional<NodeKey> ParseNodeKey(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const auto kind = KindOfLetter(key[0]);
  if (!kind) return std::nullopt;
  const double number = ReadNumber(key.substr(1));
  // Written as a negation so that a NaN fails the test too.
  if (!(number >= 0 && number <= INT32_MAX)) return std::nullopt;
  // The rounded value is the table index that AddGraphic put into the key.
  return NodeKey{*kind, static_cast<int32_t>(RoundHalfEven(number))};
}

}  // namespace pixtrove
