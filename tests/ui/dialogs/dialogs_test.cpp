// The about box's layout and links, the splash's version, and the help
// window's topics, index and search, driven on the offscreen platform.

#include <QLabel>
#include <QTemporaryDir>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "core/base/host.h"
#include "core/app/program.h"
#include "core/app/read_language.h"
#include "core/base/language.h"
#include "ui/dialogs/frm_about.h"
#include "ui/dialogs/frm_splash.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/link_label.h"

namespace pixtrove::ui {
namespace {

// One message the host was asked to show, kept with its style so tests can check both what was
// said and how.
struct Message {
  std::string Text;
  MessageStyle Style;
};

// A Host that records every message and does nothing else, so the dialogs run without real message
// boxes and a test can count what they reported.
class RecordingHost : public Host {
 public:
  void Yield() override {}
  // Answers every message with kOk, so a dialog that asks a question always takes that path; the
  // third argument is ignored.
  MessageResult ShowMessage(const std::string& text, MessageStyle style, const std::string&) override {
    Messages.push_back({text, style});
    return MessageResult::kOk;
  }
  void ShowErrorReport(const ErrorReport&, const ProgramError&, std::string_view) override {}
  void Beep() override {}
  void CommandStatesChanged() override {}
  void DrawGraphic(bool) override {}
  // Filled in call order by ShowMessage and never cleared, so a test reads it right after the
  // action it checks.
  std::vector<Message> Messages;
};

// The about box's texts as the English language file has them, with the
// licence text's third part given by the test.
std::unique_ptr<Program> MakeProgram(RecordingHost& host, const QTemporaryDir& dir, const std::string& license) {
  // The temporary folder is the program's folder and holds its ini file too, so both go away with
  // dir at the end of the test.
  auto program = std::make_unique<Program>(host, dir.path().toStdString(),
                                           (dir.path() + "/Pixtrove.ini").toStdString());
  LangTexts& t = program->LangText;
  t[78] = "About";
  t[79] = "Version";
  t[80] = "Pixtrove shows and saves the graphics of Knights and Merchants.";
  t[81] = "It reads the game's files and never changes them.";
  t[82] = license;
  t[77] = "Close";
  // This slot is the licence link's caption, which the help contents must match word for word
  // further down.
  t[83] = "Library licences (giflib, libdeflate, libpng, zlib)";
  t[84] = "Please report problems and send ideas to one of these sites:";
  t[85] = "Germany";
  t[86] = "Netherlands";
  t[87] = "Poland";
  t[88] = "The web page could not be opened.";
  // The about box's licence link opens this help file, so it is set before any frmAbout is built.
  program->HelpFile = PIXTROVE_ENGLISH_HELP;
  return program;
}

// Top plus height, one more than QRect::bottom(): a rect at top 100 with height 50 gives 150 here
// and 149 from bottom(), so gaps below compare exactly.
int Bottom(const QRect& r) { return r.top() + r.height(); }

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void AboutShortLicenceKeepsReportLine200BelowCredit() {
    QTemporaryDir dir;
    RecordingHost host;
    auto program = MakeProgram(host, dir, "Free software.");
    frmAbout about(program->host, program->LangText, program->HelpFile, nullptr);

    // Geometries are read in twips before the box is shown; the layout is already fixed at
    // construction.
    const QRect license = about.TwipsGeometry(about.lblLicense);
    const QRect zip = about.TwipsGeometry(about.lblZIPLicense);
    const QRect credit = about.TwipsGeometry(about.Label1);
    const QRect bugs = about.TwipsGeometry(about.lblBugs);
    const QRect de = about.TwipsGeometry(about.lblDE);
    // The licence link sits 25 twips under the licence text whatever its length.
    QCOMPARE(zip.top(), Bottom(license) + 25);
    // With a short licence the link ends no lower than the credit line, so the report line is
    // placed from the credit and not from the link.
    QVERIFY(Bottom(zip) + 200 <= Bottom(credit) + 200);
    QCOMPARE(bugs.top(), Bottom(credit) + 200);
    QCOMPARE(de.top(), Bottom(bugs) + 200);
    // The two site links share one row.
    QCOMPARE(about.TwipsGeometry(about.lblNL).top(), de.top());
    // Close in the lower right corner, under the links.
    const QRect close = about.TwipsGeometry(about.cmdClose);
    QCOMPARE(close.top(), Bottom(de) + 200);
    // Close's right edge sits 150 in from 7665, and the inner height leaves 150 under it.
    QCOMPARE(close.left() + close.width(), 7665 - 150);
    QCOMPARE(about.InnerHeightTwips(), Bottom(close) + 150);
  }

  void AboutClosesWithItsCloseButton() {
    QTemporaryDir dir;
    RecordingHost host;
    auto program = MakeProgram(host, dir, "Free software.");
    frmAbout about(program->host, program->LangText, program->HelpFile, nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.cmdClose->text(), QString("Close"));
    QVERIFY(about.cmdClose->isVisible());
    QTest::mouseClick(about.cmdClose, Qt::LeftButton);
    QVERIFY(!about.isVisible());
  }

  void AboutLongLicencePushesLinkAndLinkRowDown() {
    QTemporaryDir dir;
    RecordingHost host;
    // Both boxes share one host and folder; only the licence text differs, so any shift comes from
    // that text.
    auto short_program = MakeProgram(host, dir, "Free software.");
    frmAbout short_box(short_program->host, short_program->LangText, short_program->HelpFile, nullptr);
    std::string long_text;
    // Thirty copies of one sentence make the note wrap over many lines.
    for (int i = 0; i < 30; ++i) long_text += "This sentence makes the licence note much longer than usual. ";
    auto long_program = MakeProgram(host, dir, long_text);
    frmAbout long_box(long_program->host, long_program->LangText, long_program->HelpFile, nullptr);

    const QRect zip = long_box.TwipsGeometry(long_box.lblZIPLicense);
    const QRect bugs = long_box.TwipsGeometry(long_box.lblBugs);
    QCOMPARE(zip.top(), Bottom(long_box.TwipsGeometry(long_box.lblLicense)) + 25);
    QVERIFY(zip.top() > short_box.TwipsGeometry(short_box.lblZIPLicense).top());
    // the link now reaches below the credit line, so the report line follows the link
    QCOMPARE(bugs.top(), Bottom(zip) + 200);
    // The report line is now keyed to the link, and this proves the link really reaches past the
    // credit line plus its gap.
    QVERIFY(bugs.top() > Bottom(long_box.TwipsGeometry(long_box.Label1)) + 200);
    QCOMPARE(long_box.TwipsGeometry(long_box.lblDE).top(), Bottom(bugs) + 200);
    // the box grows by exactly as much as the report line moved
    const int moved = bugs.top() - short_box.TwipsGeometry(short_box.lblBugs).top();
    QCOMPARE(long_box.InnerHeightTwips() - short_box.InnerHeightTwips(), moved);
    // The window's pixel heights differ by that twip growth divided by 15 and rounded: a move of
    // 300 twips gives 20 pixels.
    QCOMPARE(long_box.height() - short_box.height(), qRound(moved / 15.0));
  }

  void AboutShowsTextsAndReportsALinkThatCannotOpen() {
    QTemporaryDir dir;
    RecordingHost host;
    auto program = MakeProgram(host, dir, "Free software.");
    frmAbout about(program->host, program->LangText, program->HelpFile, nullptr);
    QCOMPARE(about.windowTitle(), QString("Pixtrove - About"));
    QCOMPARE(about.lblVersion->text(), QString("Version 1.0.2"));
    // Only the German and Dutch links show, though a Polish text is set.
    QVERIFY(about.lblPL->isHidden());
    QCOMPARE(about.lblDE->toolTip(), QString("https://www.knightsandmerchants.de/"));
    QCOMPARE(about.lblNL->toolTip(), QString("https://www.knightsandmerchants.nl/"));

    QList<QUrl> opened;
    // The opener is replaced so no browser starts; returning false stands for a page that cannot
    // be opened.
    about.OpenUrl = [&](const QUrl& url) {
      opened << url;
      return false;
    };
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.lblNL, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl("https://www.knightsandmerchants.nl/")});
    // The failure gives exactly one message, in the information style, with the text from the
    // language slot.
    QCOMPARE(host.Messages.size(), size_t{1});
    QCOMPARE(host.Messages[0].Text, std::string("The web page could not be opened."));
    QCOMPARE(host.Messages[0].Style, kStyleInformation);
  }

  void AboutLicenceLinkOpensHelpAtTopic32() {
    QTemporaryDir dir;
    RecordingHost host;
    auto program = MakeProgram(host, dir, "Free software.");
    frmAbout about(program->host, program->LangText, program->HelpFile, nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The link is reached the way a keyboard user reaches it: Tab from the
    // dialog's first control.
    about.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&about));
    // Tabs until the licence link has the keyboard, ten at most; if it is never reached the check
    // below fails instead of looping.
    for (int tabs = 0; tabs < 10 && QApplication::focusWidget() != about.lblZIPLicense; ++tabs) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about.lblZIPLicense));
    // Return on the focused link must open help as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The help window is looked up as a child of the about box.
    auto* help = about.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->CurrentTopic(), 32);
  }

  // The licence note and the help's licence topic name the libraries that
  // really write the files, in every language; the Polish note comes through
  // its own code page intact.
  void EveryLanguageNamesTheLibrariesThatWriteTheFiles() {
    struct Case {
      const char* Language;
      const char* Letters;  // letters of the language the note must keep
    };
    // English, German and Dutch check no special letters; Polish checks two that its code page
    // must carry through.
    const Case cases[] = {{"English", ""}, {"Deutsch", ""}, {"Nederlands", ""}, {"Polski", "ąę"}};
    for (const Case& c : cases) {
      QTemporaryDir dir;
      RecordingHost host;
      // This program's folder is PIXTROVE_BIN_DIR, which also holds the Help folder used below,
      // and an empty message list afterwards is taken as the language read without complaint.
      Program program(host, PIXTROVE_BIN_DIR, (dir.path() + "/Pixtrove.ini").toStdString());
      ReadLanguage(program, c.Language);
      QVERIFY2(host.Messages.empty(), c.Language);
      // Slot 82 is the licence note, the one MakeProgram fills from its argument.
      const QString note = QString::fromStdString(program.LangText[82]);
      QVERIFY2(note.contains("libdeflate") && note.contains("libpng"), qPrintable(note));
      QVERIFY2(!note.contains("minizip"), qPrintable(note));
      // The link says what it opens: the licences of those libraries.
      const QString link = QString::fromStdString(program.LangText[83]);
      for (const char* library : {"libdeflate", "libpng", "zlib"}) QVERIFY2(link.contains(library), qPrintable(link));
      // The old ZIP library names must not appear in the link text.
      QVERIFY2(!link.contains("Info-Zip") && !link.contains("ZIP-"), qPrintable(link));
      for (const QChar letter : QString::fromUtf8(c.Letters)) QVERIFY2(note.contains(letter), qPrintable(note));

      QWidget owner;
      const QString help_file = QString(PIXTROVE_BIN_DIR) + "/Help/Pixtrove_" + c.Language + ".html";
      // A fresh owner per language, so ShowHelp makes a new window for each file.
      HelpWindow* help = ShowHelp(&owner, help_file, HelpTab::Contents);
      QVERIFY(help->ShowTopic(32));
      // The search must find exactly one topic, the licence topic that names libdeflate.
      help->Search("Eric Biggers");
      QCOMPARE(help->SearchResults().size(), 1);
      QVERIFY2(help->SearchResults().first().contains("libdeflate"), c.Language);
      help->Search("minizip");
      QVERIFY2(help->SearchResults().isEmpty(), c.Language);
    }
  }

  void SplashShowsTheFixedVersion() {
    frmSplash splash;
    // The splash has a fixed size and version line, built without any Program.
    QCOMPARE(splash.size(), QSize(383, 308));
    QCOMPARE(splash.lblVersion->text(), QString("Version 1.0.2"));
    QCOMPARE(splash.Label1->text(), QString("Pixtrove"));
  }

  void HelpListsContentsIndexAndFindsTheLicence() {
    QWidget owner;
    HelpWindow* help = ShowHelp(&owner, PIXTROVE_ENGLISH_HELP, HelpTab::Index);
    QCOMPARE(ShowHelp(&owner, PIXTROVE_ENGLISH_HELP, HelpTab::Contents), help);  // one per owner

    const QStringList contents = help->ContentsEntries();
    // At least thirty topics, the first being the welcome page.
    QVERIFY(contents.size() >= 30);
    QCOMPARE(contents.first(), QString("Welcome to Pixtrove"));
    QVERIFY(contents.contains("Library licences (giflib, libdeflate, libpng, zlib)"));

    const QStringList index = help->IndexEntries();
    QVERIFY(index.contains("Zoom box"));
    QVERIFY(index.contains("zlib"));
    QStringList sorted = index;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The index must already be in case-insensitive order, checked against a copy sorted that way.
    QCOMPARE(index, sorted);
    help->FilterIndex("libdeflate");
    // Filtering narrows the index to the single matching entry.
    QCOMPARE(help->IndexEntries(), QStringList{"libdeflate"});

    help->Search("Eric Biggers");
    QCOMPARE(help->SearchResults(), QStringList{"Library licences (giflib, libdeflate, libpng, zlib)"});

    QVERIFY(help->ShowTopic(32));
    QCOMPARE(help->CurrentTopic(), 32);
    // An unknown topic number is refused with false.
    QVERIFY(!help->ShowTopic(999));
  }

  void HelpSaysWhenASearchFindsNothingAndGoesBack() {
    QWidget owner;
    HelpWindow* help = ShowHelp(&owner, PIXTROVE_ENGLISH_HELP, HelpTab::Search);
    // Keyboard focus is only reported once the window is active, so focusWidget is read after
    // waiting.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QWidget* words = QApplication::focusWidget();
    QCOMPARE(words, help->findChild<QWidget*>("txbSearchWords"));
    QTest::keyClicks(words, "xyzzy");
    QTest::keyClick(words, Qt::Key_Return);
    // A search with no hits leaves the results empty and shows a visible message instead.
    QVERIFY(help->SearchResults().isEmpty());
    QCOMPARE(help->SearchMessage(), QString("No topics found."));
    QVERIFY(help->findChild<QLabel*>("lblSearchMessage")->isVisible());

    // Two topics chosen in the contents, then Back returns to the first.
    auto* contents = help->findChild<QTreeWidget*>("tvwContents");
    auto* back = help->findChild<QPushButton*>("cmdBack");
    // Back starts disabled: no topic has been left yet.
    QVERIFY(!back->isEnabled());
    help->ShowTab(HelpTab::Contents);
    // Two different top-level entries, so the second click is sure to change the topic.
    QTreeWidgetItem* first = contents->topLevelItem(1);
    QTreeWidgetItem* second = contents->topLevelItem(3);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(first).center());
    const int first_topic = help->CurrentTopic();
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(second).center());
    QVERIFY(help->CurrentTopic() != first_topic);
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(help->CurrentTopic(), first_topic);
    // Back restores both the topic and the selected contents entry.
    QCOMPARE(contents->currentItem(), first);
  }

  void HelpContentsEntriesAreNotCutOff() {
    const QDir folder = QFileInfo(PIXTROVE_ENGLISH_HELP).dir();
    for (const char* language : {"English", "Deutsch", "Nederlands", "Polski"}) {
      QWidget owner;
      HelpWindow* help =
          ShowHelp(&owner, folder.filePath(QString("Pixtrove_%1.html").arg(language)), HelpTab::Contents);
      auto* contents = help->findChild<QTreeWidget*>("tvwContents");
      // Pending layout events run first, so column and viewport widths are final when measured.
      QApplication::processEvents();
      for (QTreeWidgetItemIterator it(contents); *it; ++it) {
        const QRect shown = contents->visualItemRect(*it);
        const int needed = contents->fontMetrics().horizontalAdvance((*it)->text(0));
        // The column must reach the end of each entry's text, indent included, and that end must
        // also fit in the visible viewport.
        QVERIFY2(contents->columnWidth(0) >= shown.left() + needed, qPrintable((*it)->text(0)));
        QVERIFY2(shown.left() + needed <= contents->viewport()->width(), qPrintable((*it)->text(0)));
      }
    }
  }
};

}  // namespace pixtrove::ui

// Creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(pixtrove::ui::DialogsTest)
#include "dialogs_test.moc"
