/*
 * A help viewer that reads one HTML help file and splits it into numbered topics by their heading
 * anchors. It shows the whole file in a text browser and scrolls to a topic's anchor. Items in the
 * Contents, Index and Search lists carry a topic number under kTopicRole, and choosing one calls
 * ShowTopic. ShowTopic scrolls, records history for Back and selects the matching Contents item.
 * OpenFile reloads only when the file changes, and BuildTabs sets the captions and rebuilds the
 * lists. The free functions find or make one window per owner.
 */
#include "ui/dialogs/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/app/artwork.h"

namespace pixtrove::ui {

namespace {

// The viewer's captions when the help file names none: tab Contents, tab
// Index, tab Search, the search button, the index prompt, the search prompt,
// the line for a search without results, the Back button.
constexpr int kLabelCount = 8;
// Their order matches labels_ as BuildTabs uses it; "&" marks each access key letter.
const char* const kDefaultLabels[kLabelCount] = {"&Contents",
                                                 "&Index",
                                                 "&Search",
                                                 "&List Topics",
                                                 "Type the first letters of a keyword:",
                                                 "Type the words to find:",
                                                 "No topics found.",
                                                 "&Back"};

// Decodes tags and entities, then collapses whitespace runs and trims. For example,
// "<b>Saving</b>\n  files" gives "Saving files".
QString PlainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

// Finds the first name="value" pair; single-quoted or unquoted values do not match, and a missing
// one gives an empty string.
QString Attribute(const QString& attributes, const QString& name) {
  QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(QRegularExpression::escape(name)));
  QRegularExpressionMatch m = re.match(attributes);
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

// Only h2 or h3 headings whose anchor has id="topic-N" count. Level comes from the heading digit,
// Number from N and Title from the anchor's inner HTML. A topic's text runs from the end of its
// heading to the start of the next one of either level. So with headings at 100 to 160 and at 500,
// the first topic's text is html[160, 500), without its subtopics. The last topic runs to the end
// of the file.
QVector<HelpTopic> ParseHelpTopics(const QString& html) {
  // A topic starts at its heading and runs to the next topic's heading.
  static const QRegularExpression heading(
      QStringLiteral("<h([23])[^>]*>\\s*<a\\s([^>]*\\bid\\s*=\\s*\"topic-(\\d+)\"[^>]*)>(.*?)</a>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QVector<HelpTopic> topics;
  QVector<qsizetype> heads, starts;
  for (auto it = heading.globalMatch(html); it.hasNext();) {
    QRegularExpressionMatch m = it.next();
    HelpTopic topic;
    topic.Level = m.captured(1).toInt();
    topic.Number = m.captured(3).toInt();
    topic.Title = PlainText(m.captured(4));
    // Keywords are split on ";", and pieces that are empty as plain text are dropped. For example,
    // "saving;zip; " gives "saving" and "zip".
    for (const QString& keyword : Attribute(m.captured(2), "data-index").split(';', Qt::SkipEmptyParts)) {
      QString k = PlainText(keyword);
      if (!k.isEmpty()) topic.Keywords << k;
    }
    topics << topic;
    heads << m.capturedStart(0);
    starts << m.capturedEnd(0);
  }
  for (int i = 0; i < topics.size(); ++i) {
    qsizetype end = i + 1 < topics.size() ? heads[i + 1] : html.size();
    topics[i].Text = PlainText(html.mid(starts[i], end - starts[i]));
  }
  return topics;
}

HelpWindow::HelpWindow(QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowIcon(WindowIcon());
  // The defaults are set first so the BuildTabs call at the end has captions before any file is
  // opened.
  for (int i = 0; i < kLabelCount; ++i) labels_[i] = QString::fromLatin1(kDefaultLabels[i]);

  tabs_ = new QTabWidget;
  contents_ = new QTreeWidget;
  contents_->setObjectName(QStringLiteral("tvwContents"));
  contents_->setHeaderHidden(true);
  contents_->setRootIsDecorated(true);
  // Long titles scroll sideways rather than being cut off.
  contents_->header()->setStretchLastSection(false);
  contents_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* index_page = new QWidget;
  auto* index_layout = new QVBoxLayout(index_page);
  auto* index_prompt = new QLabel;
  index_prompt->setObjectName(QStringLiteral("lblIndexPrompt"));
  index_filter_ = new QLineEdit;
  index_filter_->setObjectName(QStringLiteral("txbIndexFilter"));
  index_filter_->setClearButtonEnabled(true);
  // The prompt's access key moves focus to the field.
  index_prompt->setBuddy(index_filter_);
  index_ = new QListWidget;
  index_->setObjectName(QStringLiteral("lstIndex"));
  index_layout->addWidget(index_prompt);
  index_layout->addWidget(index_filter_);
  index_layout->addWidget(index_);

  auto* search_page = new QWidget;
  auto* search_layout = new QVBoxLayout(search_page);
  auto* search_prompt = new QLabel;
  search_prompt->setObjectName(QStringLiteral("lblSearchPrompt"));
  search_words_ = new QLineEdit;
  search_words_->setObjectName(QStringLiteral("txbSearchWords"));
  search_words_->setClearButtonEnabled(true);
  search_prompt->setBuddy(search_words_);
  search_button_ = new QPushButton;
  search_button_->setObjectName(QStringLiteral("cmdSearch"));
  search_button_->setAutoDefault(false);
  search_results_ = new QListWidget;
  search_results_->setObjectName(QStringLiteral("lstSearch"));
  auto* search_row = new QHBoxLayout;
  search_row->addWidget(search_words_, 1);
  search_row->addWidget(search_button_);
  search_layout->addWidget(search_prompt);
  search_layout->addLayout(search_row);
  search_layout->addWidget(search_results_);
  search_message_ = new QLabel;
  search_message_->setObjectName(QStringLiteral("lblSearchMessage"));
  search_message_->hide();
  search_layout->addWidget(search_message_);

  // Tab order 0 Contents, 1 Index, 2 Search: the currentChanged handler uses these numbers, and
  // ShowTab uses the HelpTab value directly as this index.
  tabs_->addTab(contents_, QString());
  tabs_->addTab(index_page, QString());
  tabs_->addTab(search_page, QString());

  text_ = new QTextBrowser;
  text_->setObjectName(QStringLiteral("txtTopic"));
  // The browser follows links itself; anchorClicked still reports them so the Contents tab can
  // follow internal jumps.
  text_->setOpenExternalLinks(true);
  text_->setOpenLinks(true);

  back_ = new QPushButton;
  back_->setObjectName(QStringLiteral("cmdBack"));
  back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  back_->setAutoDefault(false);
  back_->setEnabled(false);
  // BuildTabs sets this again after each caption change.
  back_->setShortcut(QKeySequence::Back);
  auto* text_pane = new QWidget;
  auto* text_layout = new QVBoxLayout(text_pane);
  text_layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addStretch(1);
  text_layout->addLayout(bar);
  text_layout->addWidget(text_);

  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->addWidget(tabs_);
  splitter_->addWidget(text_pane);
  splitter_->setStretchFactor(1, 1);
  // Starting pane widths in pixels; extra width goes to the text pane through its stretch factor.
  splitter_->setSizes({280, 620});
  splitter_->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(splitter_);
  // Wide enough for the longest chapter title of every language beside a
  // page of text.
  resize(920, 600);

  // A changed selection only shows the topic; activating an item also moves focus to the text.
  connect(contents_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowItemTopic(item); });
  connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    ShowItemTopic(item);
    text_->setFocus();
  });
  connect(index_filter_, &QLineEdit::textChanged, this, &HelpWindow::FilterIndex);
  // Enter shows the index item that is selected; with none selected, ShowListTopic does nothing.
  connect(index_filter_, &QLineEdit::returnPressed, this, [this] {
    ShowListTopic(index_->currentItem());
    text_->setFocus();
  });
  connect(index_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) { ShowListTopic(item); });
  connect(index_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowListTopic(item);
    text_->setFocus();
  });
  connect(back_, &QPushButton::clicked, this, &HelpWindow::GoBack);
  connect(search_words_, &QLineEdit::returnPressed, this, [this] { Search(search_words_->text()); });
  connect(search_button_, &QPushButton::clicked, this, [this] { Search(search_words_->text()); });
  connect(search_results_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { ShowListTopic(item); });
  connect(search_results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowListTopic(item);
    text_->setFocus();
  });
  // Links inside the help text ("see ...") keep the Contents tab in step.
  connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    static const QRegularExpression topic_anchor(QStringLiteral("^topic-(\\d+)$"));
    QRegularExpressionMatch m = topic_anchor.match(url.fragment());
    // Only links without a scheme whose fragment is topic-N count. For example, "#topic-12" calls
    // ShowTopic(12).
    if (url.scheme().isEmpty() && m.hasMatch()) ShowTopic(m.captured(1).toInt());
  });
  // The tab's field gets the keyboard as soon as its tab is chosen.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 1) index_filter_->setFocus();
    if (tab == 2) search_words_->setFocus();
    if (tab == 0) contents_->setFocus();
  });

  BuildTabs();
}

// Returns early if the same file is already loaded with topics, keeping position and history. A
// file that failed or gave no topics is read again on every call.
void HelpWindow::OpenFile(const QString& helpFile) {
  if (helpFile == file_ && !topics_.isEmpty()) return;
  file_ = helpFile;
  topics_.clear();
  current_topic_ = 0;
  history_.clear();
  back_->setEnabled(false);
  search_message_->hide();
  // Captions go back to the defaults, so ones from the previous file do not stay where the new
  // file gives none.
  for (int i = 0; i < kLabelCount; ++i) labels_[i] = QString::fromLatin1(kDefaultLabels[i]);

  QFile file(helpFile);
  // topics_ stays empty, so the next call tries the file again, and the lists are rebuilt empty.
  if (!file.open(QIODevice::ReadOnly)) {
    setWindowTitle(QStringLiteral("Pixtrove"));
    text_->setPlainText(QStringLiteral("The help file %1 could not be opened.").arg(QFileInfo(helpFile).absoluteFilePath()));
    BuildTabs();
    return;
  }
  const QString html = QString::fromUtf8(file.readAll());
  topics_ = ParseHelpTopics(html);

  static const QRegularExpression labels(QStringLiteral("<meta\\s+name=\"help-labels\"\\s+content=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
  // "|" separates the captions: ";" would clash with "&amp;" before the
  // access-key letters.
  QStringList parts = labels.match(html).captured(1).split('|');
  for (int i = 0; i < kLabelCount && i < parts.size(); ++i) {
    QString label = QTextDocumentFragment::fromHtml(parts[i]).toPlainText().trimmed();
    if (!label.isEmpty()) labels_[i] = label;
  }
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  QString caption = PlainText(title.match(html).captured(1));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Pixtrove") : caption);

  // Relative image paths in the help file resolve against its own folder.
  text_->setSearchPaths({QFileInfo(helpFile).absolutePath()});
  text_->setHtml(html);
  BuildTabs();
}

void HelpWindow::BuildTabs() {
  tabs_->setTabText(0, labels_[0]);
  tabs_->setTabText(1, labels_[1]);
  tabs_->setTabText(2, labels_[2]);
  search_button_->setText(labels_[3]);
  // The prompt labels are not kept as members, so they are found by object name.
  findChild<QLabel*>(QStringLiteral("lblIndexPrompt"))->setText(labels_[4]);
  findChild<QLabel*>(QStringLiteral("lblSearchPrompt"))->setText(labels_[5]);
  search_message_->setText(labels_[6]);
  back_->setText(labels_[7]);
  back_->setShortcut(QKeySequence::Back);  // the caption's access key must not replace it

  // The blockers last to the end of the function, so clearing and rebuilding the lists fire no
  // currentItemChanged handlers.
  QSignalBlocker block_contents(contents_);
  QSignalBlocker block_index(index_);
  QSignalBlocker block_search(search_results_);
  contents_->clear();
  index_->clear();
  search_results_->clear();

  BuildContents();
  BuildIndex();
}

// ShowTopic pushes the topic being left, so the saved history is put back afterwards. For example,
// with history [3, 7] and topic 9 shown: 7 is taken, 9 is pushed giving [3, 9], then [3] is
// restored.
void HelpWindow::GoBack() {
  if (history_.isEmpty()) return;
  const int topic = history_.takeLast();
  const QVector<int> earlier = history_;
  ShowTopic(topic);
  // Going back is no new step to come back to.
  history_ = earlier;
  back_->setEnabled(!history_.isEmpty());
}

// An unknown number returns false and leaves the state unchanged. The topic being left enters the
// history only if it is a real topic and differs from the new one.
bool HelpWindow::ShowTopic(int topic) {
  auto it = std::find_if(topics_.begin(), topics_.end(), [&](const HelpTopic& t) { return t.Number == topic; });
  if (it == topics_.end()) return false;
  if (current_topic_ != 0 && current_topic_ != topic) history_.push_back(current_topic_);
  back_->setEnabled(!history_.isEmpty());
  current_topic_ = topic;
  text_->scrollToAnchor(QStringLiteral("topic-%1").arg(topic));
  // Blocked so that selecting the item does not call back into ShowItemTopic.
  QSignalBlocker block(contents_);
  for (QTreeWidgetItemIterator item(contents_); *item; ++item)
    if ((*item)->data(0, kTopicRole).toInt() == topic) {
      contents_->setCurrentItem(*item);
      break;
    }
  return true;
}

void HelpWindow::ShowTab(HelpTab tab) {
  tabs_->setCurrentIndex(static_cast<int>(tab));
  if (tab == HelpTab::Contents) contents_->setFocus();
  if (tab == HelpTab::Index) index_filter_->setFocus();
  if (tab == HelpTab::Search) search_words_->setFocus();
}

void HelpWindow::ShowListTopic(QListWidgetItem* item) {
  if (item) ShowTopic(item->data(kTopicRole).toInt());
}

namespace {

// The ownerless window is held in a QPointer, so a new one is made if it has been deleted. An
// owner's window is looked for among its direct children only.
HelpWindow* HelpWindowOf(QWidget* owner) {
  // One help window per owner, kept between openings like a help viewer that
  // stays open beside the program.
  static QPointer<HelpWindow> ownerless;
  if (!owner) {
    if (!ownerless) ownerless = new HelpWindow(nullptr);
    return ownerless;
  }
  auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  return window ? window : new HelpWindow(owner);
}

void Present(HelpWindow* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

// OpenFile does nothing if this file is already loaded, so the window keeps its topic and history.
HelpWindow* ShowHelp(QWidget* owner, const QString& helpFile, HelpTab tab) {
  HelpWindow* window = HelpWindowOf(owner);
  window->OpenFile(helpFile);
  window->ShowTab(tab);
  Present(window);
  return window;
}

// Acts only on a help window the owner already has; it never makes or shows one, and does nothing
// when the file is unchanged.
void FollowHelpFile(QWidget* owner, const QString& helpFile) {
  auto* window = owner ? owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!window || window->HelpFile() == helpFile) return;
  const int topic = window->CurrentTopic();
  window->OpenFile(helpFile);
  // Topic numbers are the same in every language.
  if (topic != 0) window->ShowTopic(topic);
}

HelpWindow* ShowHelpTopic(QWidget* owner, const QString& helpFile, int topic) {
  HelpWindow* window = HelpWindowOf(owner);
  window->OpenFile(helpFile);
  window->ShowTab(HelpTab::Contents);
  Present(window);
  // After show, so the text has its size and the anchor lands at the top.
  window->ShowTopic(topic);
  return window;
}

}  // namespace pixtrove::ui
