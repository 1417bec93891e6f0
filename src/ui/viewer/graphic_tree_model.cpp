#include "ui/viewer/graphic_tree_model.h"

#include "ui/app/artwork.h"
#include "core/scan/game_data.h"

namespace pixtrove::ui {

GraphicTreeModel::GraphicTreeModel(const GameData& game, QObject* parent)
    : QAbstractItemModel(parent), game_(game), children_(1), row_of_(1, 0), parent_of_(1, 0) {
  images_.resize(12);
  for (int image = 1; image < 12; ++image) images_[image] = TreeImage(image);
}

void GraphicTreeModel::Attach() {
  beginResetModel();
  const auto& tree = game_.Tree;
  children_.assign(tree.size() + 1, {});
  row_of_.assign(tree.size() + 1, 0);
  parent_of_.assign(tree.size() + 1, 0);
  for (size_t i = 0; i < tree.size(); ++i) {
    const int node = static_cast<int>(i) + 1;
    int parent = tree[i].Parent;
    // A parent that is not an earlier node cannot come from the scan; hang
    // the node under the top rather than lose it.
    if (parent < 0 || parent >= node) parent = 0;
    parent_of_[node] = parent;
    row_of_[node] = static_cast<int>(children_[parent].size());
    children_[parent].push_back(node);
  }
  endResetModel();
}

void GraphicTreeModel::Detach() {
  beginResetModel();
  children_.assign(1, {});
  row_of_.assign(1, 0);
  parent_of_.assign(1, 0);
  endResetModel();
}

QModelIndex GraphicTreeModel::IndexOfNode(int node_index) const {
  if (node_index < 1 || node_index >= static_cast<int>(row_of_.size())) return {};
  return createIndex(row_of_[node_index], 0, static_cast<quintptr>(node_index));
}

QModelIndex GraphicTreeModel::index(int row, int column, const QModelIndex& parent) const {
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
  if (node < 1 || node > static_cast<int>(game_.Tree.size())) return {};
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
