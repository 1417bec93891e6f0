// `HelpWindow`'s Search tab: the topics whose text holds every word typed.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

#include <algorithm>

#include "ui/dialogs/help_window.h"

namespace pixtrove::ui {

// Lists, in file order, the title of every topic whose title, keywords and text together contain
// each whitespace-separated word, ignoring case. For example, "zip licence" lists a topic only if
// both words occur in it. Blank input leaves the list empty and the message hidden.
void HelpWindow::Search(const QString& words) {
  search_words_->setText(words);
  // Blocking the list's signals keeps clear and setCurrentRow from emitting item-change signals
  // while the list is rebuilt.
  QSignalBlocker block(search_results_);
  search_results_->clear();
  search_message_->hide();
  QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (wanted.isEmpty()) return;
  for (const HelpTopic& topic : topics_) {
    // The parts are joined with spaces, so a word cannot match across the end of one part and the
    // start of the next.
    QString haystack = topic.Title + QLatin1Char(' ') + topic.Keywords.join(QLatin1Char(' ')) + QLatin1Char(' ') +
                       topic.Text;
    bool all = std::all_of(wanted.begin(), wanted.end(),
                           [&](const QString& w) { return haystack.contains(w, Qt::CaseInsensitive); });
    if (!all) continue;
    auto* item = new QListWidgetItem(topic.Title, search_results_);
    item->setData(kTopicRole, topic.Number);
  }
  if (search_results_->count() > 0) search_results_->setCurrentRow(0);
  // An empty list alone looks like a search that did not run.
  search_message_->setVisible(search_results_->count() == 0);
}

// isVisibleTo(this) counts the message as shown even while the window itself is hidden.
QString HelpWindow::SearchMessage() const { return search_message_->isVisibleTo(this) ? search_message_->text() : QString(); }

QStringList HelpWindow::SearchResults() const {
  QStringList entries;
  for (int i = 0; i < search_results_->count(); ++i) entries << search_results_->item(i)->text();
  return entries;
}

}  // namespace pixtrove::ui
