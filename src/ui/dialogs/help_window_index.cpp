// `HelpWindow`'s Index tab: one line per keyword of the help file, sorted,
// and the filter that narrows them to what the user types.

#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include "ui/dialogs/help_window.h"

namespace pixtrove::ui {

void HelpWindow::BuildIndex() {
  // One index line per keyword and topic; a keyword that leads to several
  // topics names the topic after it.
  struct Entry {
    QString Keyword;
    QString Title;
    int Topic;
  };
  QVector<Entry> entries;
  for (const HelpTopic& topic : topics_)
    for (const QString& keyword : topic.Keywords) entries.push_back({keyword, topic.Title, topic.Number});
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    int c = a.Keyword.compare(b.Keyword, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.Title.compare(b.Title, Qt::CaseInsensitive) < 0;
  });
  for (const Entry& e : entries) {
    int same = static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& o) {
      return o.Keyword.compare(e.Keyword, Qt::CaseInsensitive) == 0;
    }));
    QString text = same > 1 ? QStringLiteral("%1 \u2013 %2").arg(e.Keyword, e.Title) : e.Keyword;
    auto* item = new QListWidgetItem(text, index_);
    item->setData(kTopicRole, e.Topic);
  }
  FilterIndex(index_filter_->text());
}

void HelpWindow::FilterIndex(const QString& text) {
  if (index_filter_->text() != text) index_filter_->setText(text);  // comes back here once
  QSignalBlocker block(index_);
  QString wanted = text.trimmed();
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < index_->count(); ++i) {
    QListWidgetItem* item = index_->item(i);
    bool shown = wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (shown && !first) first = item;
  }
  // Entries that begin with the typed letters come before those that merely
  // contain them, so pick the first of those when there is one.
  for (int i = 0; i < index_->count() && !wanted.isEmpty(); ++i) {
    QListWidgetItem* item = index_->item(i);
    if (item->text().startsWith(wanted, Qt::CaseInsensitive)) {
      first = item;
      break;
    }
  }
  index_->setCurrentItem(first);
  if (first) index_->scrollToItem(first);
}

QStringList HelpWindow::IndexEntries() const {
  QStringList entries;
  for (int i = 0; i < index_->count(); ++i)
    if (!index_->item(i)->isHidden()) entries << index_->item(i)->text();
  return entries;
}

}  // namespace pixtrove::ui
