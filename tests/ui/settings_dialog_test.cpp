// Window tests of the settings dialog: what it shows from the settings file,
// the checks made when the focus leaves a box, and what OK and Cancel write.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "core/app/program.h"
#include "ui/dialogs/frm_browse.h"
#include "ui/dialogs/frm_settings.h"
#include "sample_game/generator/sample_game.h"
#include "ui_fixture.h"
#include "ui/viewer/frm_pixtrove.h"

using namespace pixtrove;
using namespace pixtrove::testing;
using pixtrove::ui::frmBrowse;
using pixtrove::ui::frmPixtrove;
using pixtrove::ui::frmSettings;

namespace fs = std::filesystem;

namespace {

template <typename T = QWidget>
T* Child(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control named %s", name);
  return child;
}

std::string SettingsText(Program& program) {
  if (!fs::exists(program.Settings.File())) return {};
  const auto bytes = ReadBytes(program.Settings.File());
  return std::string(bytes.begin(), bytes.end());
}

void GenerateGame(const TempFolder& game) {
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  samplegame::GenerateSampleGame(game.Path(), options);
}

// A settings file whose game path is a game: the dialog opens with the focus
// in that box, and only a valid game path lets it go elsewhere.
struct StoredGame {
  explicit StoredGame(UiFixture& fixture) {
    GenerateGame(game);
    fixture.program().Settings.WriteSetting("GamePath", game.Slashed());
  }
  TempFolder game;
};

// The dialog on screen, active, so that focus moves as a user moves it.
struct OpenDialog {
  explicit OpenDialog(UiFixture& fixture) : dialog(fixture.program(), nullptr) {
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) qFatal("the settings dialog did not become active");
  }
  frmSettings dialog;
};

// An option button answers clicks on its circle and caption only, at its left.
void ClickOption(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// A user clicks into the box, selects what it holds and types over it: the
// box a click lands on takes the focus from the one before, which makes that
// one's check run as it does for a user.
void FocusAndType(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
  if (!box->hasFocus()) qFatal("a click into %s did not give it the focus", qPrintable(box->objectName()));
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

}  // namespace

class SettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutASettingsFileTheDefaultsAreShown() {
    UiFixture fixture;
    fs::remove(fixture.program().Settings.File());
    OpenDialog open(fixture);
    frmSettings& d = open.dialog;
    QCOMPARE(Child<QLineEdit>(d, "txbGamePath")->text(), QString::fromStdString(fixture.folder().Path().string()));
    QVERIFY(Child<QCheckBox>(d, "chkShowReport")->isChecked());
    QVERIFY(Child<QRadioButton>(d, "OptSave_2")->isChecked());
    QCOMPARE(Child<QLineEdit>(d, "txbSavePath")->text(), QString());
    QVERIFY(!Child<QLineEdit>(d, "txbSavePath")->isEnabled());
    QVERIFY(!Child<QPushButton>(d, "btnBrowseSave")->isEnabled());
    QCOMPARE(Child<QLineEdit>(d, "txbZipName")->text(), QStringLiteral("KaM Graphics.zip"));
    QVERIFY(Child<QRadioButton>(d, "optSlideShow_1")->isChecked());
    QCOMPARE(Child<QLineEdit>(d, "txbSSCycleNext")->text(), QString());
    QVERIFY(!Child<QLineEdit>(d, "txbSSCycleNext")->isEnabled());
    QCOMPARE(Child<QLineEdit>(d, "txbSSDelay")->text(), QStringLiteral("100"));
    QVERIFY(Child<QCheckBox>(d, "chkSSRepeat")->isChecked());

    // The texts come from the language file.
    QCOMPARE(d.windowTitle(), QStringLiteral("Pixtrove - Settings"));
    QCOMPARE(Child<QGroupBox>(d, "Frame1")->title(), QStringLiteral("Game Path"));
    QCOMPARE(Child<QRadioButton>(d, "OptSave_1")->text(),
             QString::fromStdString(fixture.folder().Path().string()) + QStringLiteral("/Graphics/"));
    QCOMPARE(Child<QRadioButton>(d, "OptSave_2")->text(), QStringLiteral("<Game Path>/Graphics/"));
    QCOMPARE(Child<QLabel>(d, "Label1")->text(), QStringLiteral("ms delay"));
    for (int picture = 0; picture < 5; ++picture) {
      QVERIFY(!d.findChild<QLabel*>(QStringLiteral("Picture1_%1").arg(picture))->pixmap().isNull());
    }
    Snapshot(d, QStringLiteral("settings_defaults"));
  }

  void aStoredOptionOutsideTheButtonsFallsBackToTheDefault() {
    UiFixture fixture;
    fixture.program().Settings.WriteSetting("SaveOption", "7");
    fixture.program().Settings.WriteSetting("SlideShow", "2");
    fixture.program().Settings.WriteSetting("CycleCount", "25");
    OpenDialog open(fixture);
    QVERIFY(Child<QRadioButton>(open.dialog, "OptSave_2")->isChecked());
    QVERIFY(Child<QRadioButton>(open.dialog, "optSlideShow_2")->isChecked());
    QVERIFY(Child<QLineEdit>(open.dialog, "txbSSCycleNext")->isEnabled());
    QCOMPARE(Child<QLineEdit>(open.dialog, "txbSSCycleNext")->text(), QStringLiteral("25"));
  }

  void aDelayAbove2000Becomes2000WithABeep() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    auto* delay = Child<QLineEdit>(open.dialog, "txbSSDelay");
    FocusAndType(delay, QStringLiteral("2001"));
    QTest::keyClick(delay, Qt::Key_Tab);
    QCOMPARE(delay->text(), QStringLiteral("2000"));
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(delay->hasFocus());
    QCOMPARE(delay->selectedText(), QStringLiteral("2000"));

    QTest::keyClick(delay, Qt::Key_Tab);  // 2000 itself passes
    QVERIFY(!delay->hasFocus());
    QCOMPARE(fixture.host().Beeps, 1);
  }

  void cancelWithAnInvalidPathClosesWithoutACheck() {
    UiFixture fixture;
    const std::string before = SettingsText(fixture.program());
    OpenDialog open(fixture);
    FocusAndType(Child<QLineEdit>(open.dialog, "txbGamePath"), QStringLiteral("/no/such/game"));
    QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.host().Beeps, 0);
    QCOMPARE(SettingsText(fixture.program()), before);
  }

  void enterInTheGamePathChecksTheFolder() {
    UiFixture fixture;
    TempFolder game;
    GenerateGame(game);
    OpenDialog open(fixture);
    auto* path = Child<QLineEdit>(open.dialog, "txbGamePath");

    FocusAndType(path, QString::fromStdString(fixture.folder().Path().string()));
    QTest::keyClick(path, Qt::Key_Return);
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(path->hasFocus());
    QCOMPARE(path->selectedText(), path->text());
    QVERIFY(open.dialog.isVisible());  // Enter here is not OK's

    path->setText(QString::fromStdString(game.Path().string()));
    QTest::keyClick(path, Qt::Key_Return);
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(Child<QCheckBox>(open.dialog, "chkShowReport")->hasFocus());
    QCOMPARE(path->text(), QString::fromStdString(game.Slashed()));  // leaving adds the separator
    QCOMPARE(fixture.program().GamePath, std::string());  // the program's own game folder is untouched
  }

  void aClickOnOkDoesNotPassAnInvalidGamePath() {
    UiFixture fixture;
    const std::string before = SettingsText(fixture.program());
    OpenDialog open(fixture);
    auto* path = Child<QLineEdit>(open.dialog, "txbGamePath");
    FocusAndType(path, QStringLiteral("/no/such/game"));
    QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdOK"), Qt::LeftButton);
    QVERIFY(open.dialog.isVisible());
    QCOMPARE(fixture.host().Beeps, 1);
    // The beep is not all: a message says why, as the folder browser does.
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    QCOMPARE(fixture.host().Messages[0].Style, kStyleExclamation);
    QCOMPARE(fixture.host().Messages[0].Text, std::string("/no/such/game\r\nNot a game folder: Data/Gfx is missing."));
    QVERIFY(path->hasFocus());
    QCOMPARE(SettingsText(fixture.program()), before);
  }

  void theBrowseButtonTakesTheFocusWithoutACheck() {
    UiFixture fixture;
    OpenDialog open(fixture);
    auto* path = Child<QLineEdit>(open.dialog, "txbGamePath");
    FocusAndType(path, QStringLiteral("/no/such/game"));
    bool browsed = false;
    open.dialog.BeforeBrowseShown = [&browsed](frmBrowse& browse) {
      browsed = browse.GetMode() == frmBrowse::Mode::kLoad;
      QTimer::singleShot(0, &browse, [&browse] {
        QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
      });
    };
    QTest::mouseClick(Child<QPushButton>(open.dialog, "btnBrowseGame"), Qt::LeftButton);
    QVERIFY(browsed);
    QCOMPARE(fixture.host().Beeps, 0);
    QCOMPARE(path->text(), QStringLiteral("/no/such/game/"));  // a cancelled browser leaves it
    // The dialog is active again only once the window system says so; the
    // box to get the focus then is already chosen.
    QCOMPARE(open.dialog.focusWidget(), Child<QWidget>(open.dialog, "chkShowReport"));
  }

  void theSavePathFollowsTheSaveOption() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    auto* path = Child<QLineEdit>(open.dialog, "txbSavePath");
    auto* browse = Child<QPushButton>(open.dialog, "btnBrowseSave");
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
    QVERIFY(path->isEnabled());
    QVERIFY(browse->isEnabled());
    QVERIFY(path->hasFocus());
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_1"));
    QVERIFY(!path->isEnabled());
    QVERIFY(!browse->isEnabled());
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_2"));
    QVERIFY(!path->isEnabled());
    QVERIFY(!browse->isEnabled());
  }

  void aTextLeftThroughItsBrowseButtonIsCheckedBeforeItIsWritten() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    auto* path = Child<QLineEdit>(open.dialog, "txbGamePath");
    QTest::mouseClick(path, Qt::LeftButton);
    QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/no/such/game"));
    open.dialog.BeforeBrowseShown = [](frmBrowse& browse) {
      QTimer::singleShot(0, &browse, [&browse] {
        QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
      });
    };
    QTest::mouseClick(Child<QPushButton>(open.dialog, "btnBrowseGame"), Qt::LeftButton);
    QCOMPARE(fixture.host().Beeps, 0);
    open.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&open.dialog));

    // On to another control: the check that was owed is made, and fails.
    auto* zip = Child<QLineEdit>(open.dialog, "txbZipName");
    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(path->hasFocus());

    // Through "..." again, then straight to OK: refused, nothing written.
    QTest::mouseClick(Child<QPushButton>(open.dialog, "btnBrowseGame"), Qt::LeftButton);
    open.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
    QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(fixture.host().Beeps, 2);
    QVERIFY(open.dialog.isVisible());
    QVERIFY(path->hasFocus());
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), stored.game.Slashed());
  }

  void aRefusedSaveFolderIsNeverWritten() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
    auto* path = Child<QLineEdit>(open.dialog, "txbSavePath");
    QVERIFY(path->hasFocus());
    const QString missing = QString::fromStdString((fixture.folder().Path() / "new").string());
    QTest::keyClicks(QApplication::focusWidget(), missing);
    // Real question boxes, each answered with Cancel by a click.
    fixture.host().ShowRealBoxes = true;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    answer.start(0);
    auto* zip = Child<QLineEdit>(open.dialog, "txbZipName");
    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    open.dialog.activateWindow();
    QTRY_VERIFY(path->hasFocus());
    // Every further try to leave asks again.
    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{2});
    open.dialog.activateWindow();
    QTRY_VERIFY(path->hasFocus());
    QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdOK"), Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{3});
    QVERIFY(open.dialog.isVisible());
    QCOMPARE(fixture.program().Settings.ReadSetting("SavePath"), std::string());
    answer.stop();
  }

  // On a real display the window system hands the focus, once the question
  // box has gone, to the control the click was heading for; it does so after
  // the check has put the focus back in the box, and after whatever the
  // closing box queued. The hand-back is played here as it arrives there:
  // late, with the reason the window system gives. The box must win it back, ask again on every later
  // try to leave, and OK must never write the refused folder.
  void aRefusedSaveFolderSurvivesTheFocusHandBack() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
    auto* path = Child<QLineEdit>(open.dialog, "txbSavePath");
    QVERIFY(path->hasFocus());
    const QString missing = QString::fromStdString((fixture.folder().Path() / "new").string());
    QTest::keyClicks(QApplication::focusWidget(), missing);
    auto* zip = Child<QLineEdit>(open.dialog, "txbZipName");
    fixture.host().ShowRealBoxes = true;
    int cancelled = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !QApplication::focusWidget() || QApplication::focusWidget()->window() != box) return;
      // Escape is the box's Cancel.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      ++cancelled;
      // The window manager's answer takes a round trip: it comes after the
      // events the closing box itself queued.
      const auto hand_back = [zip] {
        zip->window()->activateWindow();
        zip->setFocus(Qt::ActiveWindowFocusReason);
      };
      QMetaObject::invokeMethod(
          zip, [zip, hand_back] { QMetaObject::invokeMethod(zip, hand_back, Qt::QueuedConnection); },
          Qt::QueuedConnection);
    });
    answer.start(0);

    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    QTRY_COMPARE(cancelled, 1);
    QTRY_VERIFY(path->hasFocus());

    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{2});
    QTRY_COMPARE(cancelled, 2);
    QTRY_VERIFY(path->hasFocus());

    QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdOK"), Qt::LeftButton);
    QTRY_COMPARE(cancelled, 3);
    QCOMPARE(fixture.host().Messages.size(), size_t{3});
    QVERIFY(open.dialog.isVisible());
    QCOMPARE(fixture.program().Settings.ReadSetting("SavePath"), std::string());
    QCOMPARE(fixture.program().Settings.ReadSetting("SaveOption"), std::string());
    answer.stop();
  }

  void aMissingSaveFolderIsAskedAbout() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
    auto* path = Child<QLineEdit>(open.dialog, "txbSavePath");
    const QString missing = QString::fromStdString((fixture.folder().Path() / "new").string());
    path->setText(missing);

    fixture.host().NextAnswer = MessageResult::kCancel;  // the box keeps the focus
    QTest::keyClick(path, Qt::Key_Return);
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    QCOMPARE(fixture.host().Messages[0].Style, kStyleExclamationOkCancel);
    QCOMPARE(fixture.host().Messages[0].Text,
             std::string("The save folder does not exist yet.\r\nPixtrove will create it when the first graphic is saved."));
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(path->hasFocus());
    QCOMPARE(path->text(), missing + QLatin1Char('/'));

    // On to the browse button: no question.
    QTest::keyClick(path, Qt::Key_Tab);
    QVERIFY(Child<QPushButton>(open.dialog, "btnBrowseSave")->hasFocus());
    QCOMPARE(fixture.host().Messages.size(), size_t{1});

    // Back in the box and out to another control: asked, and OK lets it go.
    path->setFocus(Qt::BacktabFocusReason);
    fixture.host().NextAnswer = MessageResult::kOk;
    auto* zip = Child<QLineEdit>(open.dialog, "txbZipName");
    QTest::mouseClick(zip, Qt::LeftButton);
    QCOMPARE(fixture.host().Messages.size(), size_t{2});
    QVERIFY(zip->hasFocus());
    QCOMPARE(fixture.host().Beeps, 1);
  }

  void aSaveFolderThatCanNeverBeMadeIsRefusedWithoutAQuestion() {
    TempFolder elsewhere;
    elsewhere.WriteText("notes.txt", "a file, not a folder");
    const struct {
      std::string typed;
      std::string obstacle;
    } cases[] = {
        {"/etc/passwd/x", "/etc/passwd"},
        {(elsewhere.Path() / "notes.txt/graphics/new").string(), (elsewhere.Path() / "notes.txt").string()},
    };
    for (const auto& c : cases) {
      UiFixture fixture;
      StoredGame stored(fixture);
      OpenDialog open(fixture);
      ClickOption(Child<QRadioButton>(open.dialog, "OptSave_3"));
      auto* path = Child<QLineEdit>(open.dialog, "txbSavePath");
      QVERIFY(path->hasFocus());
      QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(c.typed));
      // Even a user who would answer OK to the question is not asked it.
      fixture.host().NextAnswer = MessageResult::kOk;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(fixture.host().Messages.size(), size_t{1});
      QCOMPARE(fixture.host().Messages[0].Style, kStyleExclamation);
      QCOMPARE(fixture.host().Messages[0].Text,
               "The save folder cannot be created: this is a file, not a folder:\r\n" + c.obstacle);
      QVERIFY(path->hasFocus());

      QTest::mouseClick(Child<QPushButton>(open.dialog, "cmdOK"), Qt::LeftButton);
      QVERIFY(open.dialog.isVisible());
      QCOMPARE(fixture.host().Messages.size(), size_t{2});
      QCOMPARE(fixture.program().Settings.ReadSetting("SavePath"), std::string());
    }
  }

  void theZipNameIsCorrectedOnLeaving() {
    UiFixture fixture;
    StoredGame stored(fixture);
    OpenDialog open(fixture);
    auto* zip = Child<QLineEdit>(open.dialog, "txbZipName");
    FocusAndType(zip, QStringLiteral("graphics"));
    QTest::keyClick(zip, Qt::Key_Tab);
    QCOMPARE(zip->text(), QStringLiteral("graphics.zip"));
    FocusAndType(zip, QStringLiteral("my.archive.ZIP"));
    QTest::keyClick(zip, Qt::Key_Return);
    QCOMPARE(zip->text(), QStringLiteral("my.zip"));
    QVERIFY(Child<QRadioButton>(open.dialog, "optSlideShow_1")->hasFocus());
  }

  void theFileFormatIsChosenWithTheKeyboard() {
    UiFixture fixture;
    StoredGame stored(fixture);
    {
      OpenDialog open(fixture);
      frmSettings& d = open.dialog;
      QCOMPARE(Child<QGroupBox>(d, "Frame6")->title(), QStringLiteral("File format"));
      QVERIFY(!d.findChild<QLabel*>(QStringLiteral("Picture1_5"))->pixmap().isNull());
      auto* bmp = Child<QRadioButton>(d, "optFileFormat_1");
      auto* png = Child<QRadioButton>(d, "optFileFormat_2");
      QVERIFY(bmp->isChecked());  // no key yet: BMP

      // Tab from the ZIP name reaches the format, an arrow key picks PNG and
      // Enter is OK's.
      auto* zip = Child<QLineEdit>(d, "txbZipName");
      QTest::mouseClick(zip, Qt::LeftButton, {}, zip->rect().center());
      QCOMPARE(QApplication::focusWidget(), zip);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), bmp);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
      QVERIFY(png->isChecked());
      QCOMPARE(QApplication::focusWidget(), png);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(fixture.program().Settings.ReadSetting("FileFormat"), std::string("PNG"));

    // The dialog opens again with the stored format.
    OpenDialog again(fixture);
    QVERIFY(Child<QRadioButton>(again.dialog, "optFileFormat_2")->isChecked());
  }

  // The box under the file format: a click ticks it, OK stores it.
  void alignSpritesIsTickedByAClickAndStored() {
    UiFixture fixture;
    frmPixtrove& window = fixture.OpenWindow();
    QString text;
    window.BeforeSettingsShown = [&text](frmSettings& dialog) {
      QTimer::singleShot(0, &dialog, [&dialog, &text] {
        auto* box = Child<QCheckBox>(dialog, "chkAlignSprites");
        text = box->text();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
      });
    };
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsSettings"});
    QCOMPARE(text, QStringLiteral("Align sprites by their offsets"));
    QVERIFY(SettingsText(fixture.program()).find("\r\nAlignSprites=1\r\n") != std::string::npos);
  }

  void okWritesTheElevenKeysInOrder() {
    UiFixture fixture;
    fs::remove(fixture.program().Settings.File());
    frmPixtrove& window = fixture.OpenWindow();
    window.BeforeSettingsShown = [](frmSettings& dialog) {
      QTimer::singleShot(0, &dialog, [&dialog] {
        Snapshot(dialog, QStringLiteral("settings_from_the_menu"));
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
      });
    };
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsSettings"});
    const std::string folder = fixture.folder().Path().string();
    QCOMPARE(SettingsText(fixture.program()),
             "[Pixtrove]\r\nGamePath=" + folder + "\r\nShowReport=1\r\nSavePath=\r\nSaveOption=2\r\n"
             "ZipName=KaM Graphics.zip\r\nCycleCount=\r\nDelay=100\r\nRepeat=1\r\nSlideShow=1\r\n"
             "FileFormat=BMP\r\nAlignSprites=0\r\n");
  }

  void theSettingsInUseFollowTheDialogWhileAScanIsLoaded() {
    UiFixture fixture;
    TempFolder game;
    GenerateGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    QVERIFY(fixture.program().ScanLoaded);
    QCOMPARE(QString::fromStdString(fixture.program().ZipName), QStringLiteral("KaM Graphics.zip"));
    window.BeforeSettingsShown = [](frmSettings& dialog) {
      QTimer::singleShot(0, &dialog, [&dialog] {
        // The window manager hands a new modal dialog the activation; the
        // offscreen platform may give it back to the main window as the menu
        // closes, so the test asks for it as a window manager would.
        dialog.activateWindow();
        if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; })) {
          qFatal("the settings dialog did not become active");
        }
        auto* zip = Child<QLineEdit>(dialog, "txbZipName");
        FocusAndType(zip, QStringLiteral("all"));
        ClickOption(Child<QRadioButton>(dialog, "OptSave_1"));
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
      });
    };
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsSettings"});
    QCOMPARE(QString::fromStdString(fixture.program().ZipName), QStringLiteral("all.zip"));
    QCOMPARE(QString::fromStdString(fixture.program().SavePath),
             QString::fromStdString(fixture.folder().Path().string() + "/Graphics/"));
  }
};

QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
