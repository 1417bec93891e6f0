// `HelpWindow`'s Contents tab: the topics' headings as a tree of chapters and
// their sections, in a pane as wide as its widest title.

#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include "ui/dialogs/help_window.h"

namespace pixtrove::ui {

namespace {

// The contents pane takes at most this share of the window's width.
constexpr double kWidestContentsShare = 0.45;

}  // namespace

void HelpWindow::BuildContents() {
  QTreeWidgetItem* chapter = nullptr;
  for (const HelpTopic& topic : topics_) {
    QTreeWidgetItem* item = nullptr;
    if (topic.Level == 3 && chapter) {
      item = new QTreeWidgetItem(chapter, {topic.Title});
    } else {
      item = new QTreeWidgetItem(contents_, {topic.Title});
      chapter = item;
    }
    item->setData(0, kTopicRole, topic.Number);
  }
  contents_->expandAll();
  FitContentsPane();
}

void HelpWindow::FitContentsPane() {
  contents_->resizeColumnToContents(0);
  const int widest = contents_->columnWidth(0) + 2 * contents_->frameWidth() +
                     contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  const int total = splitter_->width() > 0 ? splitter_->width() : width();
  const int left = std::min(widest, static_cast<int>(total * kWidestContentsShare));
  if (left > splitter_->sizes().value(0)) splitter_->setSizes({left, std::max(0, total - left)});
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitContentsPane();
}

void HelpWindow::ShowItemTopic(QTreeWidgetItem* item) {
  if (item) ShowTopic(item->data(0, kTopicRole).toInt());
}

QStringList HelpWindow::ContentsEntries() const {
  QStringList entries;
  for (QTreeWidgetItemIterator item(contents_); *item; ++item) entries << (*item)->text(0);
  return entries;
}

}  // namespace pixtrove::ui
