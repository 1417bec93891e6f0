/*
 * Presents the core's graphic tree to a QTreeView without copying its entries: each model index
 * carries its node's 1-based index as its internal id, and three vectors indexed by node
 * (children, row under the parent, parent) describe what shows. Attach rebuilds those vectors from
 * the tree and the current filter inside a model reset. SetFilter stores a filter and calls Attach
 * again with the stored group name. Detach shrinks the vectors to the invisible top alone. Group
 * rows for image groups are appended after the tree's own nodes, so any index above NodeCount is a
 * group row.
 */
#include "ui/viewer/graphic_tree_model.h"

#include "ui/app/artwork.h"
#include "core/scan/game_data.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove::ui {

namespace {

// The row of a node the filter hides.
constexpr int kHidden = -1;

}  // namespace

// Element 0 of each vector stands for the invisible top from the start, so index() and rowCount()
// can answer an empty view before the first Attach.
GraphicTreeModel::GraphicTreeModel(const GameData& game, QObject* parent)
    : QAbstractItemModel(parent), game_(game), children_(1), row_of_(1, 0), parent_of_(1, 0) {
  // Slot 0 stays an empty icon; data() gives an empty icon for any image number outside 1 to 11.
  images_.resize(12);
  for (int image = 1; image < 12; ++image) images_[image] = TreeImage(image);
}

void GraphicTreeModel::SetFilter(const NodeFilter& filter) {
  filter_ = filter;
  // A full rebuild: rows anywhere can come or go, so the view is reset rather than told of single
  // rows.
  Attach(demo_pictures_);
}

std::vector<bool> GraphicTreeModel::Shown() const {
  const auto& tree = game_.Tree;
  // With no filter every entry starts true, and the early return below keeps them so.
  std::vector<bool> shown(tree.size() + 1, filter_.Empty());
  if (filter_.Empty() || tree.empty()) return shown;
  shown[1] = true;  // the root, even when nothing matches
  // Parents come before their children: from the last node back, each
  // shown node shows its parent.
  for (size_t node = tree.size(); node >= 1; --node) {
    const TreeNode& entry = tree[node - 1];
    if (!shown[node] && GraphicKeyOfNode(tree, static_cast<int32_t>(node)) && filter_.Matches(entry.Text)) {
      shown[node] = true;
    }
    // One backward pass is enough because a parent has a smaller index than its child. With root
    // 1, a category 2 under it and a matching graphic 3 under 2, node 3 marks 2, and when the loop
    // reaches 2 it marks 1. A parent that is not earlier is not marked; Attach hangs such a node
    // under the top.
    if (shown[node] && entry.Parent > 0 && static_cast<size_t>(entry.Parent) < node) shown[entry.Parent] = true;
  }
  return shown;
}

void GraphicTreeModel::Attach(const std::string& demo_pictures) {
  beginResetModel();
  demo_pictures_ = demo_pictures;
  const auto& tree = game_.Tree;
  const std::vector<bool> shown = Shown();
  // Group rows get node indexes from node_count_ + 1 on, because GroupRow takes the next slot
  // after these vectors' tree.size() + 1 entries.
  node_count_ = static_cast<int>(tree.size());
  children_.assign(tree.size() + 1, {});
  row_of_.assign(tree.size() + 1, 0);
  parent_of_.assign(tree.size() + 1, 0);
  group_rows_.clear();
  group_names_.clear();
  // Every image group gets its row's node index whatever the filter hides,
  // so that a group keeps its index from one filter to the next.
  for (size_t i = 0; i < tree.size(); ++i) {
    const int node = static_cast<int>(i) + 1;
    if (tree[i].Parent == kImagesNode && GraphicKeyOfNode(tree, node)) GroupRow(ImageGroupOf(game_, node), demo_pictures);
  }
  for (size_t i = 0; i < tree.size(); ++i) {
    const int node = static_cast<int>(i) + 1;
    // A hidden node is in no parent's child list, so the view never reaches it, and IndexOfNode,
    // ParentOfNode and GraphicNodesUnder treat it as absent.
    if (!shown[static_cast<size_t>(node)]) {
      row_of_[node] = kHidden;
      continue;
    }
    int parent = tree[i].Parent;
    // A parent that is not an earlier node cannot come from the scan; hang
    // the node under the top rather than lose it.
    if (parent < 0 || parent >= node) parent = 0;
    if (parent == kImagesNode && GraphicKeyOfNode(tree, node)) {
      parent = GroupRow(ImageGroupOf(game_, node), demo_pictures);
      // A group shows with its first graphic that shows; the groups come
      // one after another in the tree, so they keep their order.
      if (row_of_[parent] == kHidden) {
        row_of_[parent] = static_cast<int>(children_[kImagesNode].size());
        children_[kImagesNode].push_back(parent);
      }
    }
    // Nodes are placed in tree order, so a node's row is the count of its parent's shown children
    // placed before it.
    parent_of_[node] = parent;
    row_of_[node] = static_cast<int>(children_[parent].size());
    children_[parent].push_back(node);
  }
  endResetModel();
}

// Group rows are appended to children_, parent_of_ and row_of_ in the same order as group_names_,
// which is why data() finds a name at node − node_count_ − 1: the first group made gets node
// node_count_ + 1 and name 0.
int GraphicTreeModel::GroupRow(int32_t group, const std::string& demo_pictures) {
  const auto known = group_rows_.find(group);
  if (known != group_rows_.end()) return known->second;
  const int row_node = static_cast<int>(row_of_.size());
  const bool archive = group > 0 && static_cast<size_t>(group) < game_.GameFiles.size();
  // A group number that is not a valid index into GameFiles takes the demo pictures' name.
  group_names_.push_back(QString::fromStdString(
      archive ? game_.GameFiles[static_cast<size_t>(group)].FileName : demo_pictures));
  children_.emplace_back();
  parent_of_.push_back(kImagesNode);
  row_of_.push_back(kHidden);
  group_rows_.emplace(group, row_node);
  return row_node;
}

// With only the top left, the view has no rows and data() reads no tree entry while the core
// changes its node list.
void GraphicTreeModel::Detach() {
  beginResetModel();
  filter_ = {};
  node_count_ = 0;
  group_rows_.clear();
  group_names_.clear();
  children_.assign(1, {});
  row_of_.assign(1, 0);
  parent_of_.assign(1, 0);
  endResetModel();
}

std::vector<int32_t> GraphicTreeModel::GraphicNodesUnder(int node_index) const {
  std::vector<int32_t> nodes;
  // Node 0, indexes past the vectors and hidden rows give an empty list.
  if (node_index < 1 || node_index >= static_cast<int>(children_.size()) || row_of_[node_index] == kHidden) return nodes;
  for (const int child : children_[node_index]) {
    // child <= node_count_ leaves out group rows under "Images"; only the tree's own nodes with a
    // graphic key count.
    if (child <= node_count_ && GraphicKeyOfNode(game_.Tree, child)) nodes.push_back(child);
  }
  return nodes;
}

// Gives 0 both for a node under the top and for a node that is hidden or out of range.
int GraphicTreeModel::ParentOfNode(int node_index) const {
  if (node_index < 1 || node_index >= static_cast<int>(parent_of_.size()) || row_of_[node_index] == kHidden) return 0;
  return parent_of_[node_index];
}

QModelIndex GraphicTreeModel::IndexOfNode(int node_index) const {
  if (node_index < 1 || node_index >= static_cast<int>(row_of_.size()) || row_of_[node_index] == kHidden) return {};
  return createIndex(row_of_[node_index], 0, static_cast<quintptr>(node_index));
}

QModelIndex GraphicTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // An invalid parent is the invisible top, element 0.
  const int parent_node = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
  if (column != 0 || parent_node >= static_cast<int>(children_.size())) return {};
  const auto& rows = children_[parent_node];
  if (row < 0 || row >= static_cast<int>(rows.size())) return {};
  return createIndex(row, 0, static_cast<quintptr>(rows[row]));
}

QModelIndex GraphicTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const int node = static_cast<int>(child.internalId());
  if (node >= static_cast<int>(parent_of_.size())) return {};
  // A top-level node's parent_of_ is 0, for which IndexOfNode gives an invalid index, the top as
  // Qt expects.
  return IndexOfNode(parent_of_[node]);
}

int GraphicTreeModel::rowCount(const QModelIndex& parent) const {
  const int node = parent.isValid() ? static_cast<int>(parent.internalId()) : 0;
  if (node >= static_cast<int>(children_.size())) return 0;
  return static_cast<int>(children_[node].size());
}

int GraphicTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant GraphicTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int node = static_cast<int>(index.internalId());
  // Ids past the tree's own nodes are group rows; they answer no kKeyRole.
  if (node > node_count_ && node < static_cast<int>(row_of_.size())) {
    switch (role) {
      case Qt::DisplayRole: return group_names_[static_cast<size_t>(node - node_count_ - 1)];
      case Qt::DecorationRole: return images_[kImageImages];
      case kNodeIndexRole: return node;
      default: return {};
    }
  }
  if (node < 1 || node > node_count_) return {};
  const auto& entry = game_.Tree[node - 1];
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(entry.Text);
    case Qt::DecorationRole:
      return entry.Image > 0 && entry.Image < static_cast<int>(images_.size()) ? images_[entry.Image] : QIcon();
    case kKeyRole: return QString::fromStdString(entry.Key);
    case kNodeIndexRole: return node;
    default: return {};  // no tooltips: the tree shows none
  }
}

}  // namespace pixtrove::ui
