#pragma once
// The graphic tree as data: its nodes with keys, texts and images in the
// order the tree shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/catalog.h"
#include "core/base/language.h"
#include "core/scan/scan_context.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct Catalog;
struct GameData;
struct TreeNode;

// Builds game.Tree and game.MapPaletteEntries from the loaded tables. Yields
// and tests CancelRequested between batches of sprite nodes; returns false
// when cancelled.
bool BuildTree(GameData& game, const Catalog& catalog, const std::string& version, ScanContext& scan);

// The kind letter and table index of a graphic node's key.
std::optional<NodeKey> ParseNodeKey(std::string_view key);

// The key of tree node node_index (1-based) when it is a graphic node:
// nothing for the root and the categories (whose keys are words, which
// ParseNodeKey would read as a kind and index 0), a node outside the tree,
// or a key of no known kind.
std::optional<NodeKey> GraphicKeyOfNode(const std::vector<TreeNode>& tree, int32_t node_index);

// The node under which the scan lists the demo pictures and the sprites.
inline constexpr int32_t kImagesNode = 5;

// The window shows the demo pictures and the sprites of "Images" in groups:
// the demo pictures, then each archive's sprites, in the order the scan
// found them. The group of a graphic node: the game file index of a
// sprite's archive, 0 for a demo picture and for every node outside
// "Images". The tree itself, its numbers and its report stay flat.
int32_t ImageGroupOf(const GameData& game, int32_t node_index);

// The graphic node after (direction +1) or before (-1) node_index among the
// nodes of its group (same parent and image group), in tree order, wrapping
// around at the group's ends; nothing for a node that is no graphic node.
std::optional<int32_t> StepInGroup(const GameData& game, int32_t node_index, int direction);

}  // namespace pixtrove
