/*
 * Presents a list of node numbers, in tree order, as items whose text, tooltip and node role are
 * read from the scanned game data. SetNodes replaces the whole list with a model reset. RowOfNode
 * relies on the list being sorted. ThumbnailCaption makes each cell's text.
 */
#include "ui/viewer/thumbnail_model.h"

#include <algorithm>

#include "core/app/node_selection.h"
#include "core/scan/game_data.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove::ui {

QString ThumbnailCaption(const GameData& game, int32_t node) {
  // Nodes are numbered from 1 and stored at index node - 1, so 0, negatives and numbers past the
  // tree give an empty caption.
  if (node < 1 || static_cast<size_t>(node) > game.Tree.size()) return {};
  const QString label = QString::fromStdString(game.Tree[static_cast<size_t>(node) - 1].Text);
  const std::optional<NodeKey> key = GraphicKeyOfNode(game.Tree, node);
  if (!key || key->Kind != GraphicKind::Image) return label;
  // For images only the text after the last space is kept: "a b 12" becomes "12", and a label with
  // no space is kept whole.
  const qsizetype space = label.lastIndexOf(QLatin1Char(' '));
  return space >= 0 ? label.mid(space + 1) : label;
}

ThumbnailModel::ThumbnailModel(const GameData& game, QObject* parent) : QAbstractListModel(parent), game_(game) {}

void ThumbnailModel::SetNodes(std::vector<int32_t> nodes) {
  beginResetModel();
  nodes_ = std::move(nodes);
  endResetModel();
}

int ThumbnailModel::RowOfNode(int32_t node) const {
  // The nodes are in tree order, which is the order of their numbers.
  const auto found = std::lower_bound(nodes_.begin(), nodes_.end(), node);
  return found != nodes_.end() && *found == node ? static_cast<int>(found - nodes_.begin()) : -1;
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(nodes_.size());
}

Qt::ItemFlags ThumbnailModel::flags(const QModelIndex& index) const {
  // Only real items can be dragged; the invalid root index gets no drag flag.
  return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
  // Rows outside the list give no data.
  if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= nodes_.size()) return {};
  const int32_t node = nodes_[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return ThumbnailCaption(game_, node);
    case Qt::ToolTipRole: {
      const auto found = GraphicStatusOf(game_, node);
      // A node without a graphic status gets no tooltip.
      if (!found) return {};
      QString tip = QString::fromStdString(game_.Tree[static_cast<size_t>(node) - 1].Text) +
                    QStringLiteral("\n%1 × %2").arg(QString::fromStdString(found->Status.Width),
                                                    QString::fromStdString(found->Status.Height));
      // The offset line is added only when the status has an offset, and offset_word_ is whatever
      // SetOffsetWord last set.
      if (!found->Status.Offset.empty()) {
        tip += QStringLiteral("\n%1: %2").arg(offset_word_, QString::fromStdString(found->Status.Offset));
      }
      return tip;
    }
    case kNodeIndexRole: return node;
    default: return {};
  }
}

}  // namespace pixtrove::ui
