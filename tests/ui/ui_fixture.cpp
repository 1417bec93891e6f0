/*
 * Test helpers that drive the main window the way a user would. RecordingUiHost counts yields and
 * beeps, records message boxes and error reports, and answers boxes with NextAnswer. UiFixture
 * builds a temporary program folder holding the English language file and a German one made from
 * it, creates the Program over that host, and opens or closes the frmPixtrove whose pointer it
 * hands to the host. The input helpers open menus with Alt and mnemonic letters, click toolbar
 * buttons, bring tree nodes into view with wheel turns and clicks, and work through context menus
 * with a right click. Each helper stops the test with qFatal when a step cannot be done, and Scan
 * needs a window from OpenWindow first.
 */
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QWheelEvent>
#include <QDir>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "ui/app/built_in_texts.h"
#include "core/base/language.h"
#include "core/base/messages.h"
#include "ui/dialogs/frm_browse.h"
#include "sample_game/writers/game_writers.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"

namespace pixtrove::testing {

namespace fs = std::filesystem;

void RecordingUiHost::Yield() {
  // The count goes up before the base yield runs, so OnYield gets a number that already includes
  // this call; the first call passes 1.
  ++Yields;
  ui::UiHost::Yield();
  if (OnYield) OnYield(Yields);
}

MessageResult RecordingUiHost::ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) {
  Messages.push_back({text, style});
  // The message is recorded either way; with real boxes, the answer comes from the desktop box and
  // NextAnswer is ignored.
  if (ShowRealBoxes) return ui::UiHost::ShowMessage(text, style, caption);
  return NextAnswer;
}

void RecordingUiHost::ShowErrorReport(const ErrorReport& report, const ProgramError&, std::string_view) {
  ErrorReports.push_back(ErrorReportText(report));
  if (OnErrorReport) OnErrorReport();
}

namespace {

std::string GermanLanguageFile(const fs::path& english) {
  // The English file, decoded, with the slots the tests look for replaced.
  const std::vector<uint8_t> bytes = ReadBytes(english);
  std::string content(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits on CRLF and keeps at most kLangTextCount lines. For "a\r\nb", "a" ends at 1 and start
  // becomes 3; the next find fails, so "b" runs to 4 and start becomes 6, which ends the loop. A
  // file ending in CRLF adds one empty line at start == size.
  while (start <= content.size() && lines.size() < static_cast<size_t>(kLangTextCount)) {
    size_t end = content.find("\r\n", start);
    if (end == std::string::npos) end = content.size();
    lines.push_back(DecodeLanguageLine(std::string_view(content).substr(start, end - start)));
    start = end + 2;
  }
  // Pads a short file with empty slots, so slots up to 7 can be written below as long as
  // kLangTextCount is above 7.
  lines.resize(kLangTextCount);
  lines[3] = "Die Sprache wurde gewechselt.";
  lines[6] = "&Datei";
  lines[5] = "Abbrechen";
  lines[7] = "Spiel &durchsuchen";
  std::string out;
  for (const std::string& line : lines) out += EncodeLanguageLine(line) + "\r\n";
  return out;
}

}  // namespace

UiFixture::UiFixture() {
  const fs::path english = fs::path(PIXTROVE_BIN_DIR) / "Language" / "English.lng";
  const std::vector<uint8_t> english_bytes = ReadBytes(english);
  program_folder_.Write("Language/English.lng", english_bytes);
  program_folder_.WriteText("Language/Deutsch.lng", GermanLanguageFile(english));
  // The Program keeps a reference to host_, and both live as long as the fixture; the settings
  // file sits in the same temporary folder.
  program_ = std::make_unique<Program>(host_, program_folder_.Path(), program_folder_.Path() / "Pixtrove.ini");
  // The report is a window test of its own; scans here go without it.
  program_->Settings.WriteSetting("ShowReport", "0");
  ui::InitProgramOverBuiltIn(*program_);
}

UiFixture::~UiFixture() {
  CloseWindow();
  // Also clears the host's window when no window was open, so the host holds no pointer once the
  // fixture is gone.
  host_.SetWindow(nullptr);
}

ui::frmPixtrove& UiFixture::OpenWindow() {
  CloseWindow();
  window_ = std::make_unique<ui::frmPixtrove>(*program_);
  // The host gets the window before it is shown, so boxes raised while it shows already have their
  // owner.
  host_.SetWindow(window_.get());
  window_->ShowAsStored();
  // Handles the show and layout events before the test reads sizes or clicks.
  QApplication::processEvents();
  return *window_;
}

void UiFixture::CloseWindow() {
  if (!window_) return;
  window_->close();
  // The host is cleared before the window is destroyed, so it never holds a pointer to a deleted
  // window.
  host_.SetWindow(nullptr);
  window_.reset();
}

void UiFixture::Scan(const std::string& folder) {
  // The hook captures the folder by value because it outlives this call's argument only through
  // the menu command. It is called with the browser before that browser runs its own loop.
  window_->BeforeBrowseShown = [folder](ui::frmBrowse& browse) {
    // Runs once the browser's own event loop has started.
    QTimer::singleShot(0, &browse, [&browse, folder] {
      browse.ShowFolder(folder);
      QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
  };
  ChooseMenuItem(*window_, {QStringLiteral("mnuFile"), QStringLiteral("mnuFileScan")});
  // Cleared again so that a later browse, opened by a test, waits for input instead of being
  // answered here.
  window_->BeforeBrowseShown = nullptr;
}

void WriteSmallGame(const TempFolder& game, bool palette3_readable) {
  using namespace writers;
  const char* names[] = {"Pal0.bbm", "Pal1.bbm", "Pal2.bbm", "Pal3.bbm", "Pal4.bbm", "Pal5.bbm", "Setup.bbm"};
  // Palette k colours index i as (i, 255 - i, 30 k); the blue part is at most 180, so it fits a
  // byte.
  for (int k = 0; k < 7; ++k) {
    Colours colours{};
    for (int i = 0; i < 256; ++i) {
      colours[i * 3] = static_cast<uint8_t>(i);
      colours[i * 3 + 1] = static_cast<uint8_t>(255 - i);
      colours[i * 3 + 2] = static_cast<uint8_t>(k * 30);
    }
    const bool broken = k == 3 && !palette3_readable;
    // The broken Pal3 holds only the four bytes 'F','O','R','M' and no body.
    game.Write(std::string("Data/Gfx/") + names[k], broken ? Bytes{'F', 'O', 'R', 'M'} : PaletteFile(colours));
  }
  fs::create_directories(game.Path() / "Data/Gfx/Fonts");
  Sprite sprite;
  sprite.Width = 7;
  sprite.Height = 5;
  sprite.Pixels.assign(35, 4);
  sprite.Extra1 = -3;  // the anchor at the middle of its bottom edge
  sprite.Extra2 = -5;
  // Three copies of the same 7 x 5 sprite, each pixel index 4.
  game.Write("Data/Gfx/Res/guimain.rx", ArchiveFile({sprite, sprite, sprite}));
}

namespace {

// The letter after a single '&' of a caption, or none.
QChar Mnemonic(const QString& caption) {
  // "&&" is a literal ampersand and is skipped. In "Save && &Quit", positions 5 and 6 are skipped
  // and the '&' at 8 gives 'q'. A trailing '&' is never checked, so it yields none.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;
  }
  return {};
}

void PressLetter(QWidget* widget, QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Qt's key codes for A to Z equal their upper-case character codes.
  const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
  QTest::keyClick(widget, key, modifiers);
}

QAction* MenuEntry(QWidget& window, const QString& name) {
  // A sub menu is returned as its menuAction, so it can be compared with popup->actions() like an
  // item.
  if (auto* menu = window.findChild<QMenu*>(name)) return menu->menuAction();
  auto* action = window.findChild<QAction*>(name);
  if (!action) qFatal("no menu entry named %s", qPrintable(name));
  return action;
}

}  // namespace

void ChooseMenuItem(QWidget& window, const QStringList& path) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the window did not become active");
  // Keys go to the widget with the focus, or to the window when nothing has it.
  QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  const QChar menu_letter = Mnemonic(MenuEntry(window, path.first())->text());
  if (menu_letter.isNull()) qFatal("the menu %s has no letter", qPrintable(path.first()));
  PressLetter(focused, menu_letter, Qt::AltModifier);
  for (int step = 1; step < path.size(); ++step) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) qFatal("no menu open before %s", qPrintable(path[step]));
    QAction* entry = MenuEntry(window, path[step]);
    if (!popup->actions().contains(entry)) qFatal("%s is not in the open menu", qPrintable(path[step]));
    const QChar letter = Mnemonic(entry->text());
    if (!letter.isNull()) {
      PressLetter(popup, letter);
      continue;
    }
    // At most size + 1 presses of Down before giving up, so an entry that Down never selects
    // cannot loop forever.
    for (int tries = 0; popup->activeAction() != entry; ++tries) {
      if (tries > popup->actions().size()) qFatal("%s cannot be reached with the arrow keys", qPrintable(path[step]));
      QTest::keyClick(popup, Qt::Key_Down);
    }
    // Return triggers the highlighted entry, or opens it when it is a sub menu.
    QTest::keyClick(popup, Qt::Key_Return);
  }
  // A letter of a greyed item chooses nothing and leaves the menu open; the
  // user closes it again.
  while (QWidget* still_open = QApplication::activePopupWidget()) QTest::keyClick(still_open, Qt::Key_Escape);
}

void ClickToolButton(QWidget& window, const QString& name) {
  auto* action = window.findChild<QAction*>(name);
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("tlbTools"));
  // Only the button on the "tlbTools" bar counts, not a menu item of the same action.
  QWidget* button = (action && bar) ? bar->widgetForAction(action) : nullptr;
  if (!button) qFatal("no toolbar button %s", qPrintable(name));
  QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

// The part of index's row inside the tree's viewport.
QRect SeenPart(QTreeView& tree, const QModelIndex& index) {
  return tree.visualRect(index).intersected(tree.viewport()->rect());
}

// Turns the mouse wheel over the tree, a notch at a time, as the user does,
// until at least half of index's row is in view.
void WheelIntoView(QTreeView& tree, const QModelIndex& index) {
  constexpr int kNotch = 120;   // one step of a wheel, in eighths of a degree
  constexpr int kMostNotches = 100000;
  // Stops once the visible part is at least half the row's height. A row 20 high with 10 shown is
  // enough; with 9 shown, another notch turns.
  for (int notches = 0; SeenPart(tree, index).height() * 2 < tree.visualRect(index).height(); ++notches) {
    if (notches == kMostNotches) qFatal("the wheel does not bring the row into view");
    // A row reaching the viewport's bottom or below is scrolled to with a negative delta, and any
    // other row with a positive one.
    const bool below = tree.visualRect(index).bottom() >= tree.viewport()->height();
    const QPoint at = tree.viewport()->rect().center();
    QWheelEvent wheel(at, tree.viewport()->mapToGlobal(at), QPoint(), QPoint(0, below ? -kNotch : kNotch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree.viewport(), &wheel);
  }
}

}  // namespace

void ClickNode(ui::frmPixtrove& window, int node_index) {
  auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
  const QModelIndex index = window.TreeModel().IndexOfNode(node_index);
  if (!tree || !index.isValid()) qFatal("no tree node %d", node_index);
  // Each closed group on the way opens with a click on its arrow, which
  // stands in the indentation left of the group's row.
  std::vector<QModelIndex> groups;
  // Collects the parents from the innermost group out to the top level.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) groups.push_back(parent);
  // Opens them from the outside in, because an inner group's row only shows once its parent is
  // open.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (tree->isExpanded(*group)) continue;
    WheelIntoView(*tree, *group);
    const QRect row = tree->visualRect(*group);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - tree->indentation() / 2, SeenPart(*tree, *group).center().y()));
    if (!tree->isExpanded(*group)) qFatal("a click on its arrow did not open the group of node %d", node_index);
  }
  WheelIntoView(*tree, index);
  // On the part of the row the user sees: a long text runs past the edge.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, SeenPart(*tree, index).center());
}

void ChooseContextItem(QWidget& window, QWidget* target, QPoint position, const QStringList& path) {
  QTest::mouseClick(target, Qt::RightButton, {}, position);
  for (const QString& name : path) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) qFatal("no context menu open before %s", qPrintable(name));
    QAction* entry = MenuEntry(window, name);
    if (!popup->actions().contains(entry)) qFatal("%s is not in the open menu", qPrintable(name));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
    // A sub menu opens once the click has been handled.
    if (entry->menu() && !QTest::qWaitFor([popup] { return QApplication::activePopupWidget() != popup; })) {
      qFatal("the sub menu of %s did not open", qPrintable(name));
    }
  }
  while (QWidget* still_open = QApplication::activePopupWidget()) QTest::keyClick(still_open, Qt::Key_Escape);
}

void Snapshot(QWidget& widget, const QString& name) {
  const QString folder = qEnvironmentVariable("PIXTROVE_UI_SCREENSHOTS");
  // Without the variable, no picture is taken and no folder is made.
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // The ".png" suffix selects the format that QImage saves in.
  widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace pixtrove::testing
