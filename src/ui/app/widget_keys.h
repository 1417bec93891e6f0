#pragma once
// A key that acts only while one widget has the keyboard: Space and
// Backspace on the picture, Esc in the filter box. Elsewhere the same key
// keeps its usual meaning (Space presses a button, Esc closes a dialog).

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <functional>

namespace pixtrove::ui {

// An action named name on widget for key, running run.
inline QAction* AddWidgetKey(QWidget* widget, const char* name, const QKeySequence& key, std::function<void()> run) {
  auto* action = new QAction(widget);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  action->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(action, &QAction::triggered, widget, std::move(run));
  widget->addAction(action);
  return action;
}

}  // namespace pixtrove::ui
