#pragma once
// `tvwGraphs`' model: a read-only view of the graphic tree the core built
// (GameData::Tree). The view only asks for the rows it shows, so a tree
// with thousands of sprite nodes appears at once and never freezes the window.
// Under "Images" it adds a row per image group (the demo pictures, each
// archive's sprites; see ImageGroupOf) that holds that group's graphics.
// Group rows have node indexes after the tree's own.

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/scan/node_filter.h"

namespace pixtrove {
struct GameData;
}

namespace pixtrove::ui {

class GraphicTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The node's key ("Root", "Palettes", "P12" …).
  static constexpr int kKeyRole = Qt::UserRole + 1;
  // The node's index in the tree, counted from 1.
  static constexpr int kNodeIndexRole = Qt::UserRole + 2;

  explicit GraphicTreeModel(const GameData& game, QObject* parent = nullptr);

  // Shows the nodes of program.game.Tree as they are now; the demo
  // pictures' group row is named demo_pictures.
  void Attach(const std::string& demo_pictures);
  // Shows only the graphics whose labels match, with the rows above them;
  // an empty filter shows every node again.
  void SetFilter(const NodeFilter& filter);
  // Shows nothing; the core may then drop or rebuild its node list.
  void Detach();

  // Invalid for a node the filter hides.
  QModelIndex IndexOfNode(int node_index) const;
  // The graphic nodes right under node as the filter leaves them, in tree
  // order: what the thumbnail grid of a group shows. None for a node
  // without graphics of its own under it (the root, "Images").
  std::vector<int32_t> GraphicNodesUnder(int node_index) const;
  // The row above node: a category or an image group; 0 for none.
  int ParentOfNode(int node_index) const;
  // The tree's own nodes, without the group rows.
  int NodeCount() const { return node_count_; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  // The group row of an image group, made when the group is first met and
  // hidden until a graphic of the group shows.
  int GroupRow(int32_t group, const std::string& demo_pictures);

  // Which of the tree's nodes show: the graphics the filter takes and the
  // nodes above them; every node without a filter.
  std::vector<bool> Shown() const;

  const GameData& game_;
  std::string demo_pictures_;
  NodeFilter filter_;
  int node_count_ = 0;
  std::map<int32_t, int> group_rows_;     // image group → its row's node index
  std::vector<QString> group_names_;      // by node index − node_count_ − 1
  // Indexed by node index (element 0 stands for the invisible top).
  std::vector<std::vector<int>> children_;
  std::vector<int> row_of_;
  std::vector<int> parent_of_;
  std::vector<QIcon> images_;  // tree images 0 (none) to 11, made once
};

}  // namespace pixtrove::ui
