#include "app/artwork.h"

#include <QBitmap>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pixtrove::ui {

namespace {

const QColor kMagenta(255, 0, 255);

// A picture from the resources when it is there, else nothing.
QPixmap FromResources(const QString& name) {
  const QString path = QStringLiteral(":/images/") + name;
  if (!QFile::exists(path)) return {};
  return QPixmap(path);
}

QPixmap Blank(int width, int height, const QColor& background) {
  QPixmap picture(width, height);
  picture.fill(background);
  return picture;
}

// Stand-in: a rounded square in the given colour with one letter on it.
QPixmap LetterTile(int size, const QColor& colour, const QString& letter) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colour.darker(160));
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 3, 3);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(size * 10 / 16);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(picture.rect(), Qt::AlignCenter, letter);
  return picture;
}

}  // namespace

QPixmap WithoutKeyColour(const QPixmap& picture) {
  QPixmap result = picture;
  result.setMask(picture.createMaskFromColor(kMagenta, Qt::MaskInColor));
  return result;
}

QPixmap LogoPicture() {
  if (QPixmap picture = FromResources(QStringLiteral("logo.png")); !picture.isNull()) return picture;
  QPixmap picture = Blank(155, 249, kMagenta);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A plain shield with the program's name: enough to tell the empty viewer
  // from a shown graphic.
  QPainterPath shield;
  shield.moveTo(20, 20);
  shield.lineTo(135, 20);
  shield.lineTo(135, 130);
  shield.quadTo(135, 200, 77, 230);
  shield.quadTo(20, 200, 20, 130);
  shield.closeSubpath();
  painter.setPen(QPen(QColor(60, 40, 20), 3));
  painter.setBrush(QColor(150, 110, 50));
  painter.drawPath(shield);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.setPen(QColor(250, 235, 200));
  painter.drawText(QRect(20, 90, 115, 40), Qt::AlignCenter, QStringLiteral("Pixtrove"));
  return picture;
}

QPixmap TransparentLogo() { return WithoutKeyColour(LogoPicture()); }

QIcon WindowIcon() {
  if (QPixmap picture = FromResources(QStringLiteral("pixtrove.png")); !picture.isNull()) return QIcon(picture);
  return QIcon(LetterTile(32, QColor(150, 110, 50), QStringLiteral("P")));
}

QIcon ToolbarImage(int index) {
  static const char* const kNames[] = {"", "tool_save.png", "tool_dim.png", "tool_brighten.png",
                                       "tool_slideshow.png"};
  if (index < 1 || index > 4) return {};
  if (QPixmap picture = FromResources(QString::fromLatin1(kNames[index])); !picture.isNull()) return QIcon(picture);
  static const char* const kLetters[] = {"", "S", "-", "+", ">"};
  return QIcon(LetterTile(16, QColor(70, 100, 150), QString::fromLatin1(kLetters[index])));
}

QIcon TreeImage(int index) {
  if (index < 1 || index > 11) return {};
  if (QPixmap picture = FromResources(QStringLiteral("tree_%1.png").arg(index)); !picture.isNull()) {
    return QIcon(picture);
  }
  static const char* const kLetters[] = {"", "K", "R", "?", "P", "F", "T", "I", "p", "f", "t", "i"};
  const QColor colour = index <= 3 ? QColor(150, 110, 50) : index <= 7 ? QColor(90, 120, 60) : QColor(70, 100, 150);
  return QIcon(LetterTile(16, colour, QString::fromLatin1(kLetters[index])));
}

QPixmap AnimationPicture(int index) {
  if (index < 1 || index > 18) return {};
  if (QPixmap picture = FromResources(QStringLiteral("scan_%1.png").arg(index, 2, 10, QLatin1Char('0')));
      !picture.isNull()) {
    return picture;
  }
  // Six steps of a turning wheel, one colour per edition.
  const int edition = (index - 1) / 6;
  const int step = (index - 1) % 6;
  const QColor colours[] = {QColor(170, 40, 30), QColor(40, 90, 170), QColor(110, 110, 110)};
  QPixmap picture = Blank(48, 46, kMagenta);
  QPainter painter(&picture);
  painter.setPen(Qt::NoPen);
  for (int spoke = 0; spoke < 6; ++spoke) {
    const double angle = qDegreesToRadians(60.0 * spoke + 10.0 * step);
    const QPointF centre(24 + 14 * qCos(angle), 23 + 14 * qSin(angle));
    painter.setBrush(spoke == 0 ? colours[edition].lighter(150) : colours[edition]);
    painter.drawRect(QRectF(centre.x() - 4, centre.y() - 4, 8, 8));
  }
  return picture;
}

QCursor SplitCursor() {
  if (QPixmap picture = FromResources(QStringLiteral("split_cursor.png")); !picture.isNull()) {
    return QCursor(picture, 15, 15);
  }
  return QCursor(Qt::SplitHCursor);
}

}  // namespace pixtrove::ui
