// Window tests: the main window, the scan dialog, the report and the folder
// browser, driven as a user drives them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QMessageBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "core/base/messages.h"
#include "ui/app/built_in_texts.h"
#include "ui/app/dialog_seams.h"
#include "ui/dialogs/frm_browse.h"
#include "ui/dialogs/help_window.h"
#include "ui/scan/frm_scan.h"
#include "ui/scan/frm_summary.h"
#include "sample_game/generator/sample_game.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/node_filter.h"
#include "ui_fixture.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"

using namespace pixtrove;
using namespace pixtrove::testing;
using pixtrove::ui::frmPixtrove;
using pixtrove::ui::GraphicTreeModel;
using pixtrove::ui::HelpWindow;

namespace {

constexpr uint8_t kCrLf[] = {'\r', '\n'};

// The fixture's German file cut off after slot 7, as a damaged copy would be.
void BreakOffGermanFile(UiFixture& fixture) {
  // Cuts the fixture's copy of the German language file down to its first eight lines and writes
  // it back in place. Tests use it to get a language file that can be found but not fully read.
  const std::filesystem::path german = fixture.folder().Path() / "Language/Deutsch.lng";
  std::vector<uint8_t> bytes = ReadBytes(german);
  auto end = bytes.begin();
  // Each pass moves end just past the next CR LF pair. After eight passes, only the first eight
  // lines (slots 0 to 7, counting from zero) are left before end, and the erase below drops
  // everything after them.
  for (int line = 0; line < 8; ++line) end = std::search(end, bytes.end(), kCrLf, kCrLf + 2) + 2;
  bytes.erase(end, bytes.end());
  fixture.folder().Write("Language/Deutsch.lng", bytes);
}

// Whether a command can be used, whatever kind of control carries it.
bool Enabled(QWidget& window, const char* name) {
  // Looks the name up as a menu first, then as an action, then as any widget. A QMenu is also a
  // QWidget, so trying QWidget first would match the menu itself rather than the entry the menu
  // bar shows for it.
  const QString object = QString::fromLatin1(name);
  // A menu is judged by its menuAction, the item the user clicks in the bar or parent menu, not by
  // the popup widget.
  if (auto* menu = window.findChild<QMenu*>(object)) return menu->menuAction()->isEnabled();
  if (auto* action = window.findChild<QAction*>(object)) return action->isEnabled();
  if (auto* widget = window.findChild<QWidget*>(object)) return widget->isEnabled();
  // Stops the whole run on an unknown name, so a misspelt rule can never pass quietly as "not
  // found, so disabled".
  qFatal("no control named %s", name);
}

QString PanelText(QWidget& window, int panel) {
  // Status panels are found by object name, "sbStatus_" followed by the panel number, so panel 2
  // is "sbStatus_2".
  return window.findChild<QLabel*>(QStringLiteral("sbStatus_%1").arg(panel))->text();
}

// One expected state: a control's object name and whether it should be usable at that moment.
struct Rule {
  const char* name;
  bool enabled;
};

// The controls whose state follows the scan.
constexpr Rule kWithoutScan[] = {
    {"mnuFileScan", true},       {"mnuFileExit", true},        {"mnuOptionsSettings", true},
    {"mnuOptionsLanguage", true}, {"mnuHelpContents", true},   {"mnuHelpIndex", true},
    {"mnuHelpSearch", true},      {"mnuHelpMemory", true},      {"mnuHelpAbout", true},
    {"mnuFileClose", false},      {"mnuFileSave", false},       {"mnuFileSaveAll", false},
    {"mnuFileZipAll", false},     {"mnuEditDim", false},        {"mnuEditBrighten", false},
    {"mnuEditZoom", false},       {"mnuEditMapPalette", false}, {"mnuViewNormalSize", false},
    {"mnuViewSlideShow", false},  {"mnuOptionAutoSave", false}, {"mnuContextSave", false},
    {"mnuContextNormalSize", false}, {"tlbTools_1", false},    {"tlbTools_2", false},
    {"tlbTools_3", false},        {"tlbTools_4", false},        {"cboZoom", false},
    {"cmdZoomHandle", false}};

// Checked after a scan. Controls missing from this list, such as mnuOptionsSettings, are not
// checked at that point.
constexpr Rule kWithScan[] = {
    {"mnuFileScan", true},       {"mnuFileExit", true},       {"mnuFileClose", true},
    {"mnuFileSave", true},       {"mnuFileSaveAll", true},    {"mnuFileZipAll", true},
    {"mnuEditZoom", true},       {"mnuOptionAutoSave", true}, {"mnuViewSlideShow", true},
    {"mnuContextSave", true},    {"tlbTools_1", true},        {"tlbTools_4", true},
    {"cboZoom", true},           {"cmdZoomHandle", true},     {"tvwGraphs", true},
    // These follow the graphic shown, and nothing is shown yet.
    {"mnuEditDim", false},       {"mnuEditBrighten", false},  {"mnuViewNormalSize", false},
    {"tlbTools_2", false},       {"tlbTools_3", false}};

template <size_t N>
void CheckRules(QWidget& window, const Rule (&rules)[N], const char* when) {
  for (const Rule& rule : rules) {
    if (Enabled(window, rule.name) != rule.enabled) {
      QFAIL(qPrintable(QStringLiteral("%1: %2 should be %3").arg(QString::fromLatin1(when), QString::fromLatin1(rule.name),
                                                                  rule.enabled ? "enabled" : "disabled")));
    }
  }
}

// The tree's nodes in the order it shows them, depth first.
void CollectKeys(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& keys, QStringList& texts) {
  // Rows under collapsed nodes are collected too, because the model is queried directly rather
  // than what the view shows.
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    keys << index.data(GraphicTreeModel::kKeyRole).toString();
    texts << index.data(Qt::DisplayRole).toString();
    CollectKeys(model, index, keys, texts);
  }
}

// The small sample game generated into game, and the window with it scanned.
frmPixtrove& OpenSmallSample(UiFixture& fixture, const TempFolder& game) {
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  samplegame::GenerateSampleGame(game.Path(), options);
  frmPixtrove& window = fixture.OpenWindow();
  fixture.Scan(game.Path().string());
  return window;
}

int NodeWithKey(frmPixtrove& window, const QString& key) {
  // Searches from the first top-level row through all descendants for an exact key match, stopping
  // at the first hit.
  const QModelIndexList found = window.TreeModel().match(window.TreeModel().index(0, 0), GraphicTreeModel::kKeyRole,
                                                         key, 1, Qt::MatchExactly | Qt::MatchRecursive);
  // Returns 0 when no row carries the key. The tests count nodes from 1, so 0 names no node.
  return found.isEmpty() ? 0 : found.first().data(GraphicTreeModel::kNodeIndexRole).toInt();
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void enablingRulesAtStartUp() {
    UiFixture fixture;
    frmPixtrove& window = fixture.OpenWindow();
    CheckRules(window, kWithoutScan, "start-up");
    // With no Polish file in the fixture, language slot 3 must be both hidden and disabled.
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_3"))->isVisible());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_3"))->isEnabled());
    // Slot 0 is the language ticked on a fresh start, matching the "&File" caption checked below.
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_0"))->isChecked());
    QVERIFY(window.Picture().ShowsLogo());
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
    Snapshot(window, QStringLiteral("main_before_scan"));
  }

  void enablingRulesAfterScanAndCloseScan() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    QVERIFY(fixture.program().ScanLoaded);
    // The stored game folder is the slashed form of the path, as the other tests compare it.
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), game.Slashed());
    CheckRules(window, kWithScan, "after a scan");
    Snapshot(window, QStringLiteral("main_after_scan"));

    // Close Scan must return every control to its start-up state, not just unload the data.
    ChooseMenuItem(window, {"mnuFile", "mnuFileClose"});
    QVERIFY(!fixture.program().ScanLoaded);
    CheckRules(window, kWithoutScan, "after Close Scan");
    QCOMPARE(window.TreeModel().rowCount(), 0);
    QVERIFY(window.Picture().ShowsLogo());
  }

  // A language file shipped after the first release is offered once found.
  void polishIsOfferedWhenItsFileIsThere() {
    UiFixture fixture;
    const std::string name = "Language/Polski.lng";
    // The Polish file is copied from the build folder before the window opens, so the window finds
    // it when it starts.
    fixture.folder().Write(name, ReadBytes(std::filesystem::path(PIXTROVE_BIN_DIR) / name));
    frmPixtrove& window = fixture.OpenWindow();
    QAction* polish = window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_3"));
    // Unlike at start-up, the slot must now be both visible and enabled.
    QVERIFY(polish->isVisible() && polish->isEnabled());
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_3"});
    QCOMPARE(fixture.program().LanguageIndex, 3);
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Plik"));
    QVERIFY(polish->isChecked());
  }

  // The File menu offers the folders scanned last, newest first; choosing
  // one scans it.
  void recentGameFoldersAreOfferedAndScanned() {
    UiFixture fixture;
    TempFolder first, second;
    WriteSmallGame(first);
    WriteSmallGame(second);
    frmPixtrove& window = fixture.OpenWindow();
    // No recent-folder item exists before the first scan.
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuFileRecent_1")));
    fixture.Scan(first.Path().string());
    fixture.Scan(second.Path().string());
    // After scanning first and then second, the newer folder is item 1, so item 2 is the first
    // folder.
    ChooseMenuItem(window, {"mnuFile", "mnuFileRecent_2"});
    QVERIFY(fixture.program().ScanLoaded);
    QCOMPARE(fixture.program().GamePath, first.Slashed());
    // Now the newest is first, then second: the second item scans second.
    ChooseMenuItem(window, {"mnuFile", "mnuFileRecent_2"});
    QCOMPARE(fixture.program().GamePath, second.Slashed());
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnuFileRecent_1"))->text(),
             QStringLiteral("&1 ") + QString::fromStdString(first.Slashed()));
    // Only two distinct folders were ever scanned, so there is no third item.
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuFileRecent_3")));
  }

  void languageSwitchClosesTheScanAndRetitles() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    QVERIFY(fixture.program().ScanLoaded);

    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_1"});
    // Exactly one message reports the switch, in the newly chosen language and in information
    // style.
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    QCOMPARE(fixture.host().Messages[0].Text, std::string("Die Sprache wurde gewechselt."));
    QCOMPARE(fixture.host().Messages[0].Style, kStyleInformation);
    QCOMPARE(fixture.program().Settings.ReadSetting("Language"), std::string("1"));
    // A language switch unloads the current scan, so the same rules as at start-up apply.
    QVERIFY(!fixture.program().ScanLoaded);
    CheckRules(window, kWithoutScan, "after a language switch");
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Datei"));
    QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnuFileScan"))->text(), QStringLiteral("Spiel &durchsuchen"));
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_1"))->isChecked());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_0"))->isChecked());

    // The language in use again: nothing happens, no message.
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_1"});
    // The count is still 1, so choosing the language already in use showed nothing.
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
  }

  void treeKeysTextsAndOrder() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    QStringList keys, texts;
    // An empty index starts the walk at the model's top level.
    CollectKeys(window.TreeModel(), {}, keys, texts);
    // The expected head of the depth-first order: the root, the palette group with its seven
    // palettes, then the other fixed groups.
    const QStringList head = {"Root", "Palettes", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "Fonts", "Textures", "Images"};
    QCOMPARE(keys.mid(0, head.size()), head);
    QCOMPARE(texts[0], QStringLiteral("Unknown"));
    QCOMPARE(texts[1], QStringLiteral("Palettes"));
    QCOMPARE(texts[2], QStringLiteral("Brightness Palette 01"));
    QCOMPARE(texts[7], QStringLiteral("Brightness Palette 06"));
    QCOMPARE(texts[8], QStringLiteral("Game Palette 01"));
    // Under "Images" a row named after the sprites' archive holds the three
    // sprites, numbered from 1.
    const QStringList images = keys.mid(head.size() + 1);
    // The row straight after "Images" is the archive group row. It has an empty key and is named
    // after the archive file.
    QCOMPARE(keys[head.size()], QString());
    QCOMPARE(texts[head.size()], QStringLiteral("guimain.rx"));
    QCOMPARE(images.size(), 3);
    for (int i = 0; i < images.size(); ++i) {
      // Each sprite key starts with 'I', and each sprite is shown as "Image n" with n counted from
      // 1.
      QVERIFY(images[i].startsWith(QLatin1Char('I')));
      QCOMPARE(texts[head.size() + 1 + i], QStringLiteral("Image %1").arg(i + 1));
    }
    // The root is expanded after a scan.
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
    // Node 1 is the root. It must be open after the scan without any click.
    QVERIFY(tree->isExpanded(window.TreeModel().IndexOfNode(1)));
  }

  // The sample's images in groups: the demo pictures
  // first, then each archive's sprites in the order the scan found them; a
  // click on a group row shows no graphic, and numbers stay as they were.
  void imagesAreGroupedByArchive() {
    UiFixture fixture;
    TempFolder game;
    frmPixtrove& window = OpenSmallSample(fixture, game);
    const Program& program = fixture.program();
    const GraphicTreeModel& model = window.TreeModel();
    // Nodes 1 to 5 are the fixed rows; node 5 is "Images". Every node from 6 up whose parent is 5
    // is one of its pictures.
    const QModelIndex images = model.IndexOfNode(5);
    QVERIFY(model.rowCount(images) > 2);
    QCOMPARE(model.index(0, 0, images).data().toString(), QStringLiteral("Demo pictures"));
    std::vector<int32_t> archives_seen;
    for (int node = 6; node <= model.NodeCount(); ++node) {
      // Tree is a zero-based vector while node numbers start at 1, hence the minus one.
      if (program.game.Tree[static_cast<size_t>(node) - 1].Parent != 5) continue;
      const QModelIndex row = model.IndexOfNode(node).parent();
      // Group 0 means the demo pictures. Any other group is an index into GameFiles, whose file
      // name is the group row's caption.
      const int32_t group = ImageGroupOf(program.game, node);
      QCOMPARE(row.parent(), images);
      if (group == 0) {
        QCOMPARE(row.row(), 0);
        continue;
      }
      QCOMPARE(row.data().toString(), QString::fromStdString(program.game.GameFiles[static_cast<size_t>(group)].FileName));
      // A new archive is recorded only when the group changes from the previous picture. For
      // groups 0, 3, 3, 4 the rows expected are 0, 1, 1, 2. This assumes each archive's sprites
      // come one after another in node order.
      if (archives_seen.empty() || archives_seen.back() != group) archives_seen.push_back(group);
      QCOMPARE(row.row(), static_cast<int>(archives_seen.size()));
    }
    // The rows under Images are the demo row plus one row per archive met.
    QCOMPARE(model.rowCount(images), static_cast<int>(archives_seen.size()) + 1);

    ClickNode(window, model.NodeCount());  // the last sprite, through its group
    QVERIFY(program.viewer.CurrentGraphic.Exists);
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
    const QModelIndex last_group = model.index(model.rowCount(images) - 1, 0, images);
    // A click on the group row itself, not on one of its sprites, must clear the graphic shown.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(last_group).center());
    QVERIFY(!program.viewer.CurrentGraphic.Exists);
    QVERIFY(window.Picture().ShowsLogo() || !window.Picture().ShowsGraphic());
  }

  // Ctrl+F, then typing: the tree narrows to the graphics whose number or
  // range or name matches; Esc empties the box and selects what was
  // selected before.
  void theFilterNarrowsTheTreeAsYouTypeAndEscRestores() {
    UiFixture fixture;
    TempFolder game;
    frmPixtrove& window = OpenSmallSample(fixture, game);
    const Program& program = fixture.program();
    const GraphicTreeModel& model = window.TreeModel();
    // Node 7 is selected first so the test can check later that Esc restores it.
    ClickNode(window, 7);
    // Collects every graphic node the filtered model still shows. Rows whose node index falls
    // outside 6..NodeCount are left out, which excludes the fixed rows 1 to 5.
    auto shown_graphics = [&] {
      std::set<int> nodes;
      std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
          const QModelIndex index = model.index(row, 0, parent);
          const int node = index.data(GraphicTreeModel::kNodeIndexRole).toInt();
          if (node >= 6 && node <= model.NodeCount()) nodes.insert(node);
          walk(index);
        }
      };
      walk({});
      return nodes;
    };
    // Builds the wanted set with NodeFilter itself over each graphic's text, so the test follows
    // the filter's own matching rules rather than restating them.
    auto expected = [&](const char* typed) {
      std::set<int> nodes;
      const NodeFilter filter(typed);
      for (int node = 6; node <= model.NodeCount(); ++node) {
        if (filter.Matches(program.game.Tree[static_cast<size_t>(node) - 1].Text)) nodes.insert(node);
      }
      return nodes;
    };

    window.activateWindow();
    // The window must be active, or focusWidget would not be inside it and Ctrl+F would go
    // nowhere.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QWidget* box = QApplication::focusWidget();
    // Ctrl+F must move the keyboard into the filter box.
    QCOMPARE(box->objectName(), QStringLiteral("txtFilter"));
    for (const char* typed : {"3", "10-12", "palette"}) {
      // Ctrl+A selects the previous entry so that the new text replaces it instead of being
      // appended.
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(box, QString::fromLatin1(typed));
      const std::set<int> want = expected(typed);
      // An empty wanted set would make the comparison below pass trivially, so each typed text
      // must match at least one graphic.
      QVERIFY2(!want.empty(), typed);
      QCOMPARE(shown_graphics(), want);
    }
    QTest::keyClick(box, Qt::Key_Escape);
    // With the box emptied, every graphic node, NodeCount minus the five fixed rows, is shown
    // again.
    QCOMPARE(static_cast<int>(shown_graphics().size()), model.NodeCount() - 5);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, 7);
    QCOMPARE(window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"))->currentIndex(), model.IndexOfNode(7));
  }

  void statusPanelsAfterNodeClick() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    // A stored window of 9000 x 6800 twips with the tree at 2945, room for
    // the whole 328 x 328 palette sheet.
    for (const auto& [key, value] : {std::pair{"ClientWidth", "9000"}, {"ClientHeight", "6800"},
                                     {"ClientPanel", "2945"}, {"ClientLeft", "0"}, {"ClientTop", "0"}}) {
      // The geometry is written before OpenWindow, so the window starts with it.
      fixture.program().Settings.WriteSetting(key, value);
    }
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());

    ClickNode(window, NodeWithKey(window, QStringLiteral("P6")));
    // For the last palette the file panel names the file it came from, and both size panels read
    // 328.
    QCOMPARE(PanelText(window, 2), QStringLiteral("Setup.bbm"));
    QCOMPARE(PanelText(window, 5), QStringLiteral("328"));
    QCOMPARE(PanelText(window, 7), QStringLiteral("328"));
    QCOMPARE(PanelText(window, 8), QStringLiteral("Offset"));
    // The "Offset" caption stays while its value panel is emptied for a palette.
    QCOMPARE(PanelText(window, 9), QString());  // a palette has no drawing offset
    QVERIFY(window.Picture().ShowsGraphic());
    // The whole 328 x 328 sheet is the source rectangle, so nothing is cropped at this window
    // size.
    QCOMPARE(window.Picture().SourceRect().size(), QSize(328, 328));
    Snapshot(window, QStringLiteral("main_palette_shown"));

    ClickNode(window, window.TreeModel().NodeCount());  // the last sprite
    QCOMPARE(PanelText(window, 2), QStringLiteral("Guimain.rx"));
    QCOMPARE(PanelText(window, 5), QStringLiteral("7"));
    QCOMPARE(PanelText(window, 7), QStringLiteral("5"));
    // A sprite fills the offset panel as "x, y", here "-3, -5".
    QCOMPARE(PanelText(window, 9), QStringLiteral("-3, -5"));

    // Node 1, the root, is no graphic. Clicking it empties the panels and leaves no current
    // graphic.
    ClickNode(window, 1);
    QCOMPARE(PanelText(window, 2), QString());
    QCOMPARE(PanelText(window, 5), QString());
    QCOMPARE(PanelText(window, 9), QString());
    QVERIFY(!fixture.program().viewer.CurrentGraphic.Exists);
  }

  void resetViewerEmptiesEverything() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    // Auto Save is turned on and a palette is shown before Close, so the test can see what Close
    // resets and what it keeps.
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionAutoSave"});
    ClickNode(window, NodeWithKey(window, QStringLiteral("P0")));

    ChooseMenuItem(window, {"mnuFile", "mnuFileClose"});
    const Program& program = fixture.program();
    QCOMPARE(window.TreeModel().rowCount(), 0);
    QVERIFY(!program.ScanLoaded);
    QVERIFY(!program.viewer.CurrentGraphic.Exists);
    // Close puts the viewer's palette number and zoom back to 2 and 100, and empties the tree
    // data.
    QCOMPARE(program.viewer.CurrentPalette, uint8_t{2});
    QCOMPARE(program.viewer.ZoomPercent, int16_t{100});
    QCOMPARE(program.game.Tree.size(), size_t{0});
    QCOMPARE(PanelText(window, 2), QString());
    // Auto Save keeps its check mark, out of reach until the next scan.
    auto* auto_save = window.findChild<QAction*>(QStringLiteral("mnuOptionAutoSave"));
    QVERIFY(auto_save->isChecked());
    QVERIFY(!auto_save->isEnabled());
    // The first tool button's check state also survives Close.
    QVERIFY(window.findChild<QAction*>(QStringLiteral("tlbTools_1"))->isChecked());
  }

  void geometryIsStoredAndRestored() {
    UiFixture fixture;
    {
      frmPixtrove& window = fixture.OpenWindow();
      window.resize(700, 520);
      window.move(40, 30);
      // Lets the resize and move take effect before CloseWindow stores the geometry.
      QApplication::processEvents();
      fixture.CloseWindow();
    }
    const SettingsStore& settings = fixture.program().Settings;
    QCOMPARE(settings.ReadSetting("ClientState"), std::string("0"));
    // The sizes are stored at 15 per pixel: 700 × 15 = 10500 and 520 × 15 = 7800.
    QCOMPARE(settings.ReadSetting("ClientWidth"), std::string("10500"));
    QCOMPARE(settings.ReadSetting("ClientHeight"), std::string("7800"));
    // The panel width is written between the two openings, so the second window must take it from
    // the settings.
    settings.WriteSetting("ClientPanel", "3600");

    frmPixtrove& window = fixture.OpenWindow();
    // Reopening turns the stored 10500 x 7800 back into 700 x 520 pixels.
    QCOMPARE(window.size(), QSize(700, 520));
    QCOMPARE(window.TreeWidthTwips(), 3600);
  }

  void firstStartTakesTwoThirdsOfTheScreenWithRoomForTheLabels() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    const QRect room = window.screen()->availableGeometry();
    // A new fixture has no stored size, so the window takes two thirds of the available screen,
    // using integer division in each direction.
    QCOMPARE(window.size(), QSize(room.width() * 2 / 3, room.height() * 2 / 3));
    // The tree starts at least 2945 twips wide, the same width the status test stores.
    QVERIFY(window.TreeWidthTwips() >= 2945);
    // "Brightness Palette 01" is readable whole without scrolling.
    fixture.Scan(game.Path().string());
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
    const QModelIndex palettes = window.TreeModel().IndexOfNode(2);
    tree->expand(palettes);
    QApplication::processEvents();
    const QModelIndex first = window.TreeModel().index(0, 0, palettes);
    QCOMPARE(first.data(Qt::DisplayRole).toString(), QStringLiteral("Brightness Palette 01"));
    // The label's left edge plus its drawn width must fit inside the viewport, so it is readable
    // without scrolling.
    QVERIFY(tree->visualRect(first).left() + tree->fontMetrics().horizontalAdvance(first.data().toString()) <=
            tree->viewport()->width());
    QVERIFY(!tree->horizontalScrollBar()->isVisible());
  }

  void cancelDuringScanLeavesNoScan() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    // The host calls OnYield while the scan runs under its modal dialog. The hook finds that
    // dialog, saves a picture of it, and clicks Cancel.
    fixture.host().OnYield = [](int) {
      if (auto* scan = qobject_cast<ui::frmScan*>(QApplication::activeModalWidget())) {
        Snapshot(*scan, QStringLiteral("scan_dialog"));
        QTest::mouseClick(scan->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
      }
    };
    fixture.Scan(game.Path().string());
    // The hook is cleared so that no later yield in this fixture clicks anything.
    fixture.host().OnYield = nullptr;
    QVERIFY(!fixture.program().ScanLoaded);
    QCOMPARE(window.TreeModel().rowCount(), 0);
    // A cancelled scan shows no message at all.
    QVERIFY(fixture.host().Messages.empty());
    CheckRules(window, kWithoutScan, "after a cancelled scan");
  }

  void unreadablePalette3GivesTheBrightnessMessage() {
    UiFixture fixture;
    TempFolder game;
    // The palette file is written unreadable, so the scan must fail rather than load partly.
    WriteSmallGame(game, /*palette3_readable=*/false);
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    QVERIFY(!fixture.program().ScanLoaded);
    QCOMPARE(fixture.host().Messages.size(), size_t{1});
    // The message is language slot 40, in critical style, and the tree stays empty.
    QCOMPARE(fixture.host().Messages[0].Text, fixture.program().LangText[40]);
    QCOMPARE(fixture.host().Messages[0].Style, kStyleCritical);
    QCOMPARE(window.TreeModel().rowCount(), 0);
  }

  void browserAcceptsAFolderInsideTheDataTree() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    fixture.OpenWindow();
    // The browser is opened on its own, without a parent, on the fixture's program.
    ui::frmBrowse browse(fixture.program(), nullptr);
    browse.SetMode(ui::frmBrowse::Mode::kLoad);
    browse.show();
    Snapshot(browse, QStringLiteral("folder_browser"));
    // The folder shown lies three levels inside the game's Data tree, yet the choice below is the
    // game folder itself.
    browse.ShowFolder((game.Path() / "Data/Gfx/Res").string());
    QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(browse.result(), int{QDialog::Accepted});
    // The browser answers with its choice; the program's game folder is the
    // scan's business.
    QVERIFY(browse.Choice());
    // OK settles on the game's top folder, slashed, and the version read for it.
    QCOMPARE(browse.Choice()->Folder, game.Slashed());
    QCOMPARE(browse.Choice()->Version, std::string("Unknown"));
    // The dialog writes the GamePath and GameVersion settings but leaves the program's GamePath
    // empty.
    QVERIFY(fixture.program().GamePath.empty());
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), game.Slashed());
    QCOMPARE(fixture.program().Settings.ReadSetting("GameVersion"), browse.Choice()->Version);
  }

  void browserInSaveModeAnswersWithTheFolderShownAndCancelWithNothing() {
    UiFixture fixture;
    TempFolder out;
    fixture.OpenWindow();
    fixture.program().SavePath = "/in/use/";
    // Both passes use a new dialog: OK answers with the folder shown, Cancel with no choice.
    for (const bool ok : {true, false}) {
      ui::frmBrowse browse(fixture.program(), nullptr);
      browse.SetMode(ui::frmBrowse::Mode::kSave);
      browse.show();
      browse.ShowFolder(out.Path().string());
      const char* button = ok ? "cmdOK" : "cmdCancel";
      QTest::mouseClick(browse.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
      QVERIFY(!browse.isVisible());
      QCOMPARE(browse.Choice().has_value(), ok);
      if (ok) {
        // In save mode the folder is taken as the list gives it, without a closing '/', and
        // carries no version.
        QCOMPARE(browse.Choice()->Folder, out.Path().string());  // as the list gives it: no closing '/'
        QCOMPARE(browse.Choice()->Version, std::string());
      }
      // Neither button changes the program's save path or writes the SavePath setting.
      QCOMPARE(fixture.program().SavePath, std::string("/in/use/"));
      QCOMPARE(fixture.program().Settings.ReadSetting("SavePath"), std::string());
    }
  }

  void browserOkTakesTheHighlightedFolderAndShowsWhichOne() {
    UiFixture fixture;
    TempFolder parent;
    for (const char* name : {"alpha", "beta"}) std::filesystem::create_directories(parent.Path() / name);
    // The stored save path makes the dialog open on parent, whose sub-folders are alpha and beta.
    fixture.program().Settings.WriteSetting("SavePath", parent.Slashed());
    fixture.OpenWindow();
    // Each case is a key sequence typed in the list and the folder OK should then give.
    const struct {
      const char* moves;
      std::vector<QKeyCombination> keys;
      std::string chosen;
    } cases[] = {
        {"the first sub-folder", {Qt::Key_Down}, (parent.Path() / "alpha").string()},
        {"the second sub-folder", {Qt::Key_Down, Qt::Key_Down}, (parent.Path() / "beta").string()},
        {"nothing highlighted", {Qt::Key_Down, Qt::ControlModifier | Qt::Key_Space}, parent.Path().string()},
    };
    for (const auto& c : cases) {
      ui::frmBrowse browse(fixture.program(), nullptr);
      browse.SetMode(ui::frmBrowse::Mode::kSave);
      browse.show();
      browse.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&browse));
      auto* list = browse.findChild<QTreeWidget*>(QStringLiteral("Dir1"));
      auto* chosen = browse.findChild<QLineEdit*>(QStringLiteral("txtChosen"));
      // The keyboard is in the list from the start, on the open folder.
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
      // Before any key, the chosen box shows the folder that is open.
      QCOMPARE(chosen->text(), QString::fromStdString(parent.Path().string()));
      QCOMPARE(browse.findChild<QLabel*>(QStringLiteral("lblChosen"))->text(), QStringLiteral("Selected folder:"));
      for (const QKeyCombination key : c.keys) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
      }
      QCOMPARE(chosen->text(), QString::fromStdString(c.chosen));
      // Moving the highlight changes only the chosen box. The open folder stays parent.
      QCOMPARE(browse.Folder(), parent.Path().string());  // highlighted, not opened
      QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      QVERIFY(browse.Choice());
      QCOMPARE(browse.Choice()->Folder, c.chosen);
    }
  }

  void browserBeepsAndStaysOnARejectedFolder() {
    UiFixture fixture;
    TempFolder elsewhere;
    fixture.OpenWindow();
    ui::frmBrowse browse(fixture.program(), nullptr);
    browse.SetMode(ui::frmBrowse::Mode::kLoad);
    browse.show();
    browse.ShowFolder(elsewhere.Path().string());
    QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    // A folder with no game in it is refused with one beep, and the dialog stays open without a
    // choice.
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(browse.isVisible());
    QVERIFY(!browse.Choice());
    QVERIFY(fixture.program().GamePath.empty());
    // The Up button opens the parent of the refused folder.
    QTest::mouseClick(browse.findChild<QToolButton*>(QStringLiteral("cmdUp")), Qt::LeftButton);
    QCOMPARE(browse.Folder(), elsewhere.Path().parent_path().string());
    browse.close();  // the close box is Cancel
    QVERIFY(!browse.isVisible());
    // Closing the dialog counts as Cancel, so no GamePath is written.
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), std::string());
  }

  void afterAScanTheKeysGoToTheTree() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    frmPixtrove& window = fixture.OpenWindow();
    // The window is made active before the scan so that focus can be checked after the scan dialog
    // has gone.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    fixture.Scan(game.Path().string());
    QVERIFY(fixture.program().ScanLoaded);
    // The scan dialog has gone; the window is the active one again.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* focused = QApplication::focusWidget();
    // After a scan the keyboard goes to the graphics tree.
    QCOMPARE(focused, window.findChild<QWidget*>(QStringLiteral("tvwGraphs")));
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(focused, Qt::Key_Down);
    // The arrow keys move through the tree and never reach the zoom, which stays at 100.
    QCOMPARE(fixture.program().viewer.ZoomPercent, int16_t{100});
    QVERIFY(window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"))->currentIndex().isValid());
  }

  void fileExitEndsTheEventLoop() {
    UiFixture fixture;
    frmPixtrove& window = fixture.OpenWindow();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* bar = window.findChild<QMenuBar*>();
    auto* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    auto* exit = window.findChild<QAction*>(QStringLiteral("mnuFileExit"));
    bool clicked = false;
    // The clicks run inside the event loop, as a user's do.
    QTimer::singleShot(0, &window, [&] {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
      // The first click opens the File menu from the bar. The second clicks Exit inside the open
      // menu.
      QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(exit).center());
      clicked = true;
    });
    // Only a guard against hanging for good: the loop must end on Exit.
    constexpr int kGuardExitCode = 99;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QApplication::exit(kGuardExitCode); });
    // After 20 seconds the guard ends the loop with code 99. An exit code of 0 therefore means
    // Exit ended it.
    guard.start(20000);
    const int code = QApplication::exec();
    QVERIFY(clicked);
    QCOMPARE(code, 0);
    QVERIFY(!window.isVisible());
  }

  void theReportOfALongGameFolderFitsTheScreen() {
    UiFixture fixture;
    fixture.OpenWindow();
    // A folder name of over 400 characters, far wider than any screen.
    const std::string folder = "/" + std::string(400, 'x') + "/Knights and Merchants/";
    // The report is built from the folder, a version text and an empty third part, together with
    // the program's texts and settings.
    ui::frmSummary report({folder, "TSK", {}}, fixture.program().LangText, fixture.program().Settings, nullptr);
    report.show();
    const QRect screen = report.screen()->availableGeometry();
    QVERIFY(report.frameGeometry().width() <= screen.width());
    auto* value = report.findChild<QLabel*>(QStringLiteral("lblReport_8"));
    auto* close = report.findChild<QPushButton*>(QStringLiteral("cmdClose"));
    // Both the Close button and the value label must lie inside the report's width.
    QVERIFY(close->geometry().right() < report.width());
    QVERIFY(value->geometry().right() < report.width());
    // Shortened in the middle: both ends stay readable; the tooltip has it all.
    QVERIFY(value->text().contains(QChar(0x2026)));
    QVERIFY(value->text().endsWith(QStringLiteral("Merchants/")));
    QCOMPARE(value->toolTip(), QString::fromStdString(folder));
  }

  void aNarrowTreeScrollsSidewaysInsteadOfCuttingLabels() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    // A stored panel width of 1200 twips, well below the 2945 the first start gives, so the labels
    // cannot fit.
    fixture.program().Settings.WriteSetting("ClientPanel", "1200");
    frmPixtrove& window = fixture.OpenWindow();
    fixture.Scan(game.Path().string());
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
    const QModelIndex palettes = window.TreeModel().IndexOfNode(2);
    tree->expand(palettes);
    QApplication::processEvents();
    const QModelIndex first = window.TreeModel().index(0, 0, palettes);
    const QString label = first.data(Qt::DisplayRole).toString();
    QVERIFY(label.startsWith(QStringLiteral("Brightness Palette")));
    // The label is wider than the viewport, so part of it must be reached by scrolling.
    QVERIFY(tree->viewport()->width() < tree->fontMetrics().horizontalAdvance(label));
    // The column must hold the whole label at its indentation. visualRect is in viewport
    // coordinates, so adding the scroll value gives the position inside the content.
    QVERIFY(tree->columnWidth(0) >= tree->visualRect(first).left() + tree->horizontalScrollBar()->value() +
                                        tree->fontMetrics().horizontalAdvance(label));
    QVERIFY(tree->horizontalScrollBar()->isVisible());
    QVERIFY(tree->horizontalScrollBar()->maximum() > 0);
  }

  void messageBoxButtonsSpeakTheLanguage() {
    UiFixture fixture;
    frmPixtrove& window = fixture.OpenWindow();
    // The captions expected below are German, so German is chosen first.
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_1"});
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&Datei"));
    struct Case {
      MessageStyle style;
      QStringList captions;  // of the buttons, left to right as Qt orders them
      int answer;            // the button clicked, by index into captions
      MessageResult result;
    };
    const Case cases[] = {
        {kStyleExclamationYesNo, {QStringLiteral("&Ja"), QStringLiteral("&Nein")}, 1, MessageResult::kNo},
        {kStyleExclamationOkCancel, {QStringLiteral("OK"), QStringLiteral("Abbrechen")}, 1, MessageResult::kCancel},
    };
    for (const Case& c : cases) {
      QStringList shown;
      // ShowMessage below blocks in the box's own loop. This zero-delay callback runs inside that
      // loop and returns immediately if no message box is the active modal widget.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QList<QAbstractButton*> buttons = box->buttons();
        // The buttons are sorted by their standard-button value to give a fixed order before the
        // captions are collected.
        std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
          return box->standardButton(a) < box->standardButton(b);
        });
        for (QAbstractButton* button : buttons) shown << button->text();
        QAbstractButton* wanted = nullptr;
        for (QAbstractButton* button : buttons)
          if (button->text() == c.captions.value(c.answer)) wanted = button;
        // The box is rejected when no caption matches, so a wrong caption fails the comparison
        // instead of leaving the box open.
        if (wanted) QTest::mouseClick(wanted, Qt::LeftButton);
        else box->reject();
      });
      // The desktop host's own box, not the test's recording of it.
      const MessageResult result = fixture.host().ui::UiHost::ShowMessage("Frage", c.style, "Pixtrove");
      // Both lists are sorted before comparing, so only the set of captions counts, not their
      // order on screen.
      shown.sort();
      QStringList expected = c.captions;
      expected.sort();
      QCOMPARE(shown, expected);
      QVERIFY(result == c.result);
    }
  }

  void aLanguageFileThatCannotBeReadLeavesTheLanguageInUse() {
    UiFixture fixture;
    frmPixtrove& window = fixture.OpenWindow();
    auto* options = window.findChild<QMenu*>(QStringLiteral("mnuOptions"));
    auto* english = window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_0"));
    auto* german = window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_1"));
    // A German file that breaks off after slot 7, then none at all.
    for (const bool missing : {false, true}) {
      if (missing) {
        std::filesystem::remove(fixture.folder().Path() / "Language/Deutsch.lng");
      } else {
        BreakOffGermanFile(fixture);
      }
      const size_t reports = fixture.host().ErrorReports.size();
      ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_1"});
      // Each failed switch adds exactly one error report.
      QCOMPARE(fixture.host().ErrorReports.size(), reports + 1);
      // No mix of two languages, no empty caption, and the tick stays on
      // the language still in use.
      QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
      QCOMPARE(options->title(), QStringLiteral("&Options"));
      QVERIFY(english->isChecked());
      QVERIFY(!german->isChecked());
      QCOMPARE(fixture.program().LanguageIndex, 0);
      // The Language setting stays empty, so the failed choice is not remembered for the next
      // start.
      QCOMPARE(fixture.program().Settings.ReadSetting("Language"), std::string());
    }
    auto* bar = window.findChild<QMenuBar*>();
    // The Options entry in the menu bar still has a width, so its caption was not emptied.
    QVERIFY(bar->actionGeometry(options->menuAction()).width() > 0);
  }

  void aStoredLanguageThatCannotBeReadIsReportedInFrontOfTheSplashAndEnglishIsTicked() {
    UiFixture fixture;
    BreakOffGermanFile(fixture);
    // German is stored as the language to use, although its file is cut short.
    fixture.program().Settings.WriteSetting("Language", "1");
    // Start-up as Main runs it: the splash up while the program starts.
    std::unique_ptr<QWidget> splash = ui::CreateSplash();
    splash->show();
    // A QPointer becomes null if the splash is deleted, so the check in the callback is valid even
    // after the splash is handed over below.
    const QPointer<QWidget> shown_splash = splash.get();
    const Problems problems = ui::InitProgramOverBuiltIn(fixture.program());
    // InitProgramOverBuiltIn only collects the problems. No report is shown while the splash is
    // up.
    QVERIFY(fixture.host().ErrorReports.empty());  // nothing shown behind the splash
    bool splash_up_at_report = true;
    // Records whether the splash was still visible when the report appeared.
    fixture.host().OnErrorReport = [&] { splash_up_at_report = shown_splash && shown_splash->isVisible(); };
    frmPixtrove& window = fixture.OpenWindow();
    // Closes the splash, then reports the collected problem, so the report appears in front of the
    // splash and is not hidden behind it.
    ui::CloseSplashAndShow(std::move(splash), fixture.program(), problems);

    QCOMPARE(fixture.host().ErrorReports.size(), size_t{1});
    QVERIFY(!splash_up_at_report);
    QVERIFY(fixture.host().ErrorReports[0].starts_with("The language file could not be read.\r\n"));
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_0"))->isChecked());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_1"))->isChecked());
    QCOMPARE(window.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(), QStringLiteral("&File"));
    // Choosing English, the language in use, changes nothing and keeps the tick.
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_0"});
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuOptionsLanguageSet_0"))->isChecked());
    QCOMPARE(fixture.host().Messages.size(), size_t{0});
  }

  void browserEnterOpensAFolderAndTypeAheadFindsIt() {
    UiFixture fixture;
    TempFolder parent;
    // Four sub-folders. "game" and "gamma" share a prefix, so type-ahead must settle on "game".
    for (const char* name : {"alpha", "beta", "game", "gamma"}) std::filesystem::create_directories(parent.Path() / name);
    TempFolder game;
    WriteSmallGame(game);
    // Moving the sample's Data folder makes parent/game a game folder.
    std::filesystem::rename(game.Path() / "Data", parent.Path() / "game" / "Data");
    fixture.OpenWindow();
    ui::frmBrowse browse(fixture.program(), nullptr);
    browse.SetMode(ui::frmBrowse::Mode::kLoad);
    browse.show();
    browse.ShowFolder(parent.Path().string());
    browse.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&browse));
    auto* list = browse.findChild<QTreeWidget*>(QStringLiteral("Dir1"));
    // A click on the current item puts the keyboard in the list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, static_cast<QWidget*>(list));
    QTest::keyClicks(focused, QStringLiteral("game"));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("game"));
    // Return opens the highlighted folder. It does not accept the dialog.
    QTest::keyClick(focused, Qt::Key_Return);
    // Opened, shown, not accepted: the scan waits for OK.
    QCOMPARE(browse.Folder(), (parent.Path() / "game").string());
    QVERIFY(browse.isVisible());
    // A result of 0 means the dialog has been neither accepted nor rejected.
    QCOMPARE(browse.result(), 0);
    QVERIFY(fixture.program().GamePath.empty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    // The indentation is the view's: names carry no padding.
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("game"));
    // The first child is drawn further right than its parent, so the indent comes from the view
    // and not from padded names.
    QVERIFY(list->visualItemRect(list->currentItem()->child(0)).left() >
            list->visualItemRect(list->currentItem()).left());
  }

  void browserOpensAGameBelowAFolderNameThatIsNotUtf8() {
    UiFixture fixture;
    TempFolder parent;
    // "Spiele \xe9" in Latin-1, as copied from an old CD: not valid UTF-8.
    const std::string latin1 = "Spiele \xe9";
    // The folder name is built from raw bytes, not from UTF-8 text.
    const std::filesystem::path odd = parent.Path() / latin1;
    std::filesystem::create_directories(odd);
    TempFolder game;
    WriteSmallGame(game);
    std::filesystem::rename(game.Path() / "Data", odd / "Data");
    fixture.OpenWindow();
    ui::frmBrowse browse(fixture.program(), nullptr);
    browse.SetMode(ui::frmBrowse::Mode::kLoad);
    browse.show();
    browse.ShowFolder(parent.Path().string());
    browse.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&browse));
    auto* list = browse.findChild<QTreeWidget*>(QStringLiteral("Dir1"));
    QTreeWidgetItem* item = list->currentItem()->child(0);
    // The list shows the byte that is not valid UTF-8 as U+FFFD, the replacement character.
    QCOMPARE(item->text(0), QStringLiteral("Spiele \uFFFD"));
    // A double click: the first click, then the second that the window
    // system reports as a double click.
    const QPoint on_item = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, on_item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, on_item);
    // Compared byte for byte: the folder opened keeps the raw name even though the list shows it
    // with a replacement character.
    QCOMPARE(QByteArray::fromStdString(browse.Folder()), QByteArray::fromStdString(odd.string()));
    QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(browse.result(), int{QDialog::Accepted});
    QVERIFY(browse.Choice());
    QCOMPARE(browse.Choice()->Folder, odd.string() + "/");
    // The choice and the stored GamePath both keep the raw bytes, with a closing '/'.
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), odd.string() + "/");
  }

  void browserSaysWhatARefusedFolderLacks() {
    UiFixture fixture;
    TempFolder elsewhere;
    fixture.OpenWindow();
    ui::frmBrowse browse(fixture.program(), nullptr);
    browse.SetMode(ui::frmBrowse::Mode::kLoad);
    browse.show();
    browse.ShowFolder(elsewhere.Path().string());
    auto* line = browse.findChild<QLabel*>(QStringLiteral("lblRefused"));
    // The refusal line stays hidden until a folder has been refused.
    QVERIFY(!line->isVisible());
    QTest::mouseClick(browse.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QCOMPARE(fixture.host().Beeps, 1);
    QVERIFY(line->isVisible());
    // The line names the sub-folder that the refused folder lacks.
    QCOMPARE(line->text(), QStringLiteral("Not a game folder: Data/Gfx is missing."));
  }

  void theHelpWindowFollowsALanguageSwitch() {
    UiFixture fixture;
    for (const char* language : {"English", "Deutsch"}) {
      const std::string name = std::string("Help/Pixtrove_") + language + ".html";
      // The English and German help files are copied into the fixture folder before the window
      // opens.
      fixture.folder().Write(name, ReadBytes(std::filesystem::path(PIXTROVE_BIN_DIR) / name));
    }
    frmPixtrove& window = fixture.OpenWindow();
    // The language is re-read after the files are written so that the program finds the English
    // help file.
    ui::ReadLanguageOverBuiltIn(fixture.program(), "English");  // finds the help file just written
    ChooseMenuItem(window, {"mnuHelp", "mnuHelpContents"});
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->HelpFile().endsWith(QStringLiteral("Pixtrove_English.html")));
    QVERIFY(help->ShowTopic(3));
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionsLanguage", "mnuOptionsLanguageSet_1"});
    QVERIFY(help->HelpFile().endsWith(QStringLiteral("Pixtrove_Deutsch.html")));
    QCOMPARE(help->findChild<QTabWidget*>()->tabText(0), QStringLiteral("&Inhalt"));
    // Switching to German loads the German help file, retitles the tabs, and stays on topic 3.
    QCOMPARE(help->CurrentTopic(), 3);
  }

  void aGameFolderNamedAtStartUpOrDroppedIsScanned() {
    UiFixture fixture;
    TempFolder parent;
    TempFolder made;
    WriteSmallGame(made);
    std::filesystem::create_directories(parent.Path() / "KaM");
    // The game's Data folder is moved under parent/KaM, so "KaM" is a game folder named relative
    // to parent.
    std::filesystem::rename(made.Path() / "Data", parent.Path() / "KaM" / "Data");
    frmPixtrove& window = fixture.OpenWindow();

    // As `pixtrove KaM` run in the parent folder passes it.
    const std::filesystem::path working = std::filesystem::current_path();
    // scanFolder gets the relative name "KaM", resolved against the current directory. The
    // directory is changed to parent first and restored right after, so that later tests are not
    // affected.
    std::filesystem::current_path(parent.Path());
    window.scanFolder("KaM");
    std::filesystem::current_path(working);
    QVERIFY(fixture.program().ScanLoaded);
    // The relative name is stored as an absolute, slashed path.
    QCOMPARE(fixture.program().GamePath, (parent.Path() / "KaM").string() + "/");
    QCOMPARE(fixture.program().Settings.ReadSetting("GamePath"), (parent.Path() / "KaM").string() + "/");

    // A folder dropped on the window.
    ChooseMenuItem(window, {"mnuFile", "mnuFileClose"});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString((parent.Path() / "KaM").string()))});
    // The drag arrives where the window system delivers it: at the widget
    // under the pointer (the picture area), from which it travels up to the
    // first widget that takes drops.
    QWidget* under = window.childAt(window.rect().center());
    QVERIFY(under);
    const QPoint at = under->rect().center();
    const auto drop_on_window = [under, at](const QMimeData& dropped) {
      QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(under, &enter);
      // The drag must be accepted on entry, or the drop below would never be offered.
      QVERIFY(enter.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(under, &drop);
    };
    drop_on_window(data);
    // QTRY_VERIFY polls for a while, so a scan that starts later from the event loop is still
    // seen.
    QTRY_VERIFY(fixture.program().ScanLoaded);

    // A folder that is no game is refused with a message naming what it lacks.
    const size_t messages = fixture.host().Messages.size();
    QMimeData no_game;
    no_game.setUrls({QUrl::fromLocalFile(QString::fromStdString(parent.Path().string()))});
    drop_on_window(no_game);
    QTRY_VERIFY(fixture.host().Messages.size() > messages);
    // A refused drop leaves the scan already loaded in place.
    QVERIFY(fixture.program().ScanLoaded);  // the loaded scan stays
    QVERIFY(QString::fromStdString(fixture.host().Messages.back().Text).contains(QStringLiteral("Data/Gfx")));
  }

  void shortcutsNeverClashWithMenuLettersInAnyLanguage() {
    UiFixture fixture;
    for (const char* language : {"English", "Deutsch", "Nederlands", "Polski"}) {
      const std::string name = std::string("Language/") + language + ".lng";
      // All four language files are copied from the build folder so each can be read in turn.
      fixture.folder().Write(name, ReadBytes(std::filesystem::path(PIXTROVE_BIN_DIR) / name));
    }
    frmPixtrove& window = fixture.OpenWindow();
    const QList<QMenu*> menus = window.findChildren<QMenu*>();
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuHelpContents"))->shortcut() == QKeySequence(Qt::Key_F1));
    for (const char* language : {"English", "Deutsch", "Nederlands", "Polski"}) {
      // Each language is read and its texts are applied to the open window, without reopening it.
      ui::ReadLanguageOverBuiltIn(fixture.program(), language);
      window.ApplyTexts();
      // The access letter is the character after the first '&', in upper case. It is null when
      // there is no '&' or when '&' is the last character.
      auto letter = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
      };
      // The menu bar's letters, and each menu's, are unique.
      QList<QChar> bar_letters;
      for (QAction* action : window.findChild<QMenuBar*>()->actions()) {
        const QChar l = letter(action->text());
        // Every menu bar entry must have a letter, and no two entries may share one.
        QVERIFY2(!l.isNull(), qPrintable(QStringLiteral("%1: %2").arg(language, action->text())));
        QVERIFY2(!bar_letters.contains(l), qPrintable(QStringLiteral("%1: %2").arg(language, action->text())));
        bar_letters << l;
      }
      QList<QChar> item_letters;
      for (QMenu* menu : menus) {
        QList<QChar> letters;
        for (QAction* action : menu->actions()) {
          // Separators and hidden items are skipped, and so are items with no letter. Letters must
          // be unique within each menu.
          if (action->isSeparator() || !action->isVisible()) continue;
          const QChar l = letter(action->text());
          if (l.isNull()) continue;
          QVERIFY2(!letters.contains(l), qPrintable(QStringLiteral("%1: %2 in %3").arg(language, action->text(), menu->title())));
          letters << l;
          // item_letters gathers the letters of all menus together for the shortcut check below.
          item_letters << l;
        }
      }
      // No shortcut is a bare letter or digit a menu uses, nor Alt with a
      // menu bar letter.
      for (QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& sequence : action->shortcuts()) {
          // Only the first key of each shortcut sequence is checked.
          const QKeyCombination key = sequence[0];
          // For letter and digit keys the key code is the character itself, so F1 or other named
          // keys never match a letter.
          const QChar typed = QChar(key.key()).toUpper();
          if (key.keyboardModifiers() == Qt::NoModifier) {
            // A shortcut with no modifier must not take any menu item's or menu bar's letter.
            QVERIFY2(!item_letters.contains(typed) && !bar_letters.contains(typed),
                     qPrintable(QStringLiteral("%1: %2").arg(language, sequence.toString())));
          }
          if (key.keyboardModifiers() == Qt::AltModifier) {
            // An Alt shortcut must not take a menu bar letter.
            QVERIFY2(!bar_letters.contains(typed), qPrintable(QStringLiteral("%1: %2").arg(language, sequence.toString())));
          }
        }
      }
    }
  }

  void reportCheckBoxWritesShowReport() {
    UiFixture fixture;
    TempFolder game;
    WriteSmallGame(game);
    fixture.OpenWindow();
    // The report is built on the sample's folder with the version "Unknown".
    ui::frmSummary report({game.Slashed(), "Unknown", {}}, fixture.program().LangText, fixture.program().Settings,
                          nullptr);
    report.show();
    Snapshot(report, QStringLiteral("scan_report"));
    auto* check = report.findChild<QCheckBox*>(QStringLiteral("chkNoShow"));
    QCOMPARE(check->text(), QStringLiteral("Don't show this report in future."));
    // The value column shows the whole game folder.
    auto* folder = report.findChild<QLabel*>(QStringLiteral("lblReport_8"));
    QVERIFY(folder->geometry().right() < report.width());
    // The label is at least as wide as its text, so the folder is shown in full, not shortened.
    QVERIFY(folder->width() >= folder->fontMetrics().horizontalAdvance(folder->text()));
    // The click lands 6 pixels from the left edge, on the box itself. The first click writes
    // ShowReport as "0" and the second writes it back as "1".
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    QCOMPARE(fixture.program().Settings.ReadSetting("ShowReport"), std::string("0"));
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    QCOMPARE(fixture.program().Settings.ReadSetting("ShowReport"), std::string("1"));
  }
};

// Creates the application object the tests need and runs every private slot of MainWindowTest in
// order.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
