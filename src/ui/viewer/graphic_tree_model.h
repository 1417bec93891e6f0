#pragma once
// `tvwGraphs`' model: a read-only view of the graphic tree the core built
// (GameData::Tree). The view only asks for the rows it shows, so a tree
// with thousands of sprite nodes appears at once and never freezes the window.

#include <QAbstractItemModel>
#include <QIcon>
#include <vector>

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

  // Shows the nodes of program.game.Tree as they are now.
  void Attach();
  // Shows nothing; the core may then drop or rebuild its node list.
  void Detach();

  QModelIndex IndexOfNode(int node_index) const;
  int NodeCount() const { return static_cast<int>(row_of_.size()) - 1; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const GameData& game_;
  // Indexed by node index (element 0 stands for the invisible top).
  std::vector<std::vector<int>> children_;
  std::vector<int> row_of_;
  std::vector<int> parent_of_;
  std::vector<QIcon> images_;  // tree images 0 (none) to 11, made once
};

}  // namespace pixtrove::ui
