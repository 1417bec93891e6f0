/*
 * Turns the viewer's chosen background into a colour, and builds the brush behind transparent
 * pixels from that colour or from a checker tile that the brush repeats.
 */
#include "ui/viewer/transparency.h"

#include <QPainter>
#include <QPixmap>

namespace pixtrove::ui {

namespace {

constexpr int kCheckerSquare = 8;  // screen pixels
constexpr QRgb kCheckerLight = qRgb(255, 255, 255);
constexpr QRgb kCheckerDark = qRgb(204, 204, 204);

}  // namespace

std::optional<QColor> BackgroundColourOf(const Viewer& viewer) {
  if (!viewer.BackgroundColour) return std::nullopt;
  const auto& rgb = *viewer.BackgroundColour;
  return QColor(rgb[0], rgb[1], rgb[2]);
}

QBrush TransparencyBrush(const std::optional<QColor>& background) {
  if (background) return QBrush(*background);
  QPixmap tile(2 * kCheckerSquare, 2 * kCheckerSquare);
  tile.fill(QColor(kCheckerLight));
  QPainter painter(&tile);
  // Dark squares go at the tile's top right and bottom left, so each 16-pixel tile holds four
  // 8-pixel squares and repeated tiles alternate.
  painter.fillRect(kCheckerSquare, 0, kCheckerSquare, kCheckerSquare, QColor(kCheckerDark));
  painter.fillRect(0, kCheckerSquare, kCheckerSquare, kCheckerSquare, QColor(kCheckerDark));
  return QBrush(tile);
}

}  // namespace pixtrove::ui
