#pragma once
// The program's help viewer: one HTML help file per language, shown with the
// three tabs Contents, Index and Search beside the text.
//
// The help file marks its topics as headings (h2, and h3 below them) whose
// text is wrapped in <a id="topic-N" data-index="keyword;keyword">. N is the
// topic's context number (32 is the ZIP library's licence); the keywords feed
// the Index tab. A <meta name="help-labels"> in the file gives the viewer's
// own captions in the file's language, separated by "|" (see the English
// file for the order).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QLineEdit;
class QSplitter;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace pixtrove::ui {

enum class HelpTab { Contents, Index, Search };

struct HelpTopic {
  int Number = 0;       // the N of anchor "topic-N"
  int Level = 2;        // 2 for an h2 heading, 3 for an h3
  QString Title;
  QStringList Keywords;
  QString Text;         // the topic's plain text, for the search
};

// The topics of a help file, in the order of the file.
QVector<HelpTopic> ParseHelpTopics(const QString& html);

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);

  // Loads the file unless it is the one shown already. A file that cannot be
  // read leaves the viewer empty with a line that says so.
  void OpenFile(const QString& helpFile);
  void ShowTab(HelpTab tab);
  // Scrolls the text to topic N; false when the file has no such topic.
  bool ShowTopic(int topic);

  QString HelpFile() const { return file_; }
  int CurrentTopic() const { return current_topic_; }
  const QVector<HelpTopic>& Topics() const { return topics_; }
  // The texts the tabs list, top to bottom, as the user sees them.
  QStringList ContentsEntries() const;
  QStringList IndexEntries() const;
  QStringList SearchResults() const;
  // The line under the search results, shown when a search found nothing.
  QString SearchMessage() const;
  void Search(const QString& words);
  void FilterIndex(const QString& text);

 private:
  // What the entries of the three tabs carry: the number of their topic.
  static constexpr int kTopicRole = Qt::UserRole;

  void resizeEvent(QResizeEvent* event) override;
  // The captions, then the entries of every tab, from the file loaded.
  void BuildTabs();
  void BuildContents();
  // The Index tab's lines, narrowed to what its filter holds.
  void BuildIndex();
  void ShowItemTopic(QTreeWidgetItem* item);
  void ShowListTopic(QListWidgetItem* item);
  // Back to the topic shown before the current one.
  void GoBack();
  // The contents pane as wide as its widest entry, within reason.
  void FitContentsPane();

  QString file_;
  QVector<HelpTopic> topics_;
  int current_topic_ = 0;
  QVector<int> history_;  // topics shown before the current one, oldest first
  QString labels_[8];

  QTabWidget* tabs_ = nullptr;
  QTreeWidget* contents_ = nullptr;
  QLineEdit* index_filter_ = nullptr;
  QListWidget* index_ = nullptr;
  QLineEdit* search_words_ = nullptr;
  QPushButton* search_button_ = nullptr;
  QListWidget* search_results_ = nullptr;
  QLabel* search_message_ = nullptr;
  QPushButton* back_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTextBrowser* text_ = nullptr;
};

// Opens the help window that belongs to owner (one per owner, created on
// first use) on the given tab.
HelpWindow* ShowHelp(QWidget* owner, const QString& helpFile, HelpTab tab);

// The help window of owner, if it has been opened, changes to helpFile (the
// new language's) at the topic it shows.
void FollowHelpFile(QWidget* owner, const QString& helpFile);

// Opens the help window that belongs to owner at topic N ("topic-N").
HelpWindow* ShowHelpTopic(QWidget* owner, const QString& helpFile, int topic);

}  // namespace pixtrove::ui
