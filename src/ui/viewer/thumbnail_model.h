#pragma once
// The thumbnail grid's items: the graphic nodes of one group of the tree
// (an archive's sprites, the demo pictures, the palettes, fonts or
// textures), as the filter leaves them, in tree order. Each item's text is
// the graphic's number (sprites and demo pictures) or its name, and its
// tooltip its size and, for sprites, its offset, all from what the scan read.

#include <QAbstractListModel>
#include <cstdint>
#include <vector>

namespace pixtrove {
struct GameData;
}

namespace pixtrove::ui {

class ThumbnailModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kNodeIndexRole = Qt::UserRole + 2;  // as the tree's model

  explicit ThumbnailModel(const GameData& game, QObject* parent = nullptr);

  void SetNodes(std::vector<int32_t> nodes);
  // The word the tooltips put before a sprite's offset, in the language in use.
  void SetOffsetWord(const QString& word) { offset_word_ = word; }
  const std::vector<int32_t>& Nodes() const { return nodes_; }
  // The row of node; -1 when it is not in the grid.
  int RowOfNode(int32_t node) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Cells can be dragged out (as files).
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const GameData& game_;
  std::vector<int32_t> nodes_;
  QString offset_word_;
};

// A graphic's text under its thumbnail: the number a sprite's or demo
// picture's label ends with, the whole label of the others.
QString ThumbnailCaption(const GameData& game, int32_t node);

}  // namespace pixtrove::ui
