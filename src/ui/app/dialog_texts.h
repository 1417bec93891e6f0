#pragma once
// What every window of the program does alike: take its texts from the
// language slots, measure a text as an auto-sized label would, and sit 150
// twips right of and below the window that opens it.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include "core/app/program.h"
#include "ui/app/twips.h"

namespace pixtrove::ui {

inline QString Text(const LangTexts& texts, LangSlot slot) { return QString::fromStdString(texts[slot]); }
inline QString Text(const Program& program, LangSlot slot) { return Text(program.LangText, slot); }

// A text's width in twips in a font, as an auto-sized label measures it.
inline int TextTwips(const QFont& font, const QString& text) {
  return PixelsToTwips(QFontMetrics(font).horizontalAdvance(text) + 2);
}

inline void PlaceBesideOwner(QWidget* dialog, const QWidget* owner) {
  if (owner) dialog->move(owner->geometry().topLeft() + QPoint(TwipsToPixels(150), TwipsToPixels(150)));
}

}  // namespace pixtrove::ui
