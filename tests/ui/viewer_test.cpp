// Window tests of looking at a graphic: the picture with its scroll bars, the
// zoom controls, Dim and Brighten, the Map Palette menus, Auto Save and the
// slide show.

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QClipboard>
#include <QLabel>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QTimer>
#include <QPainter>
#include <QtTest>
#include <filesystem>
#include <set>

#include "core/app/program.h"
#include "core/export/graphic_file.h"
#include "core/imaging/display.h"
#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"
#include "ui_fixture.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"

using namespace pixtrove;
using namespace pixtrove::testing;
using pixtrove::ui::frmPixtrove;
using pixtrove::ui::GraphicTreeModel;
using pixtrove::ui::PictureBox;

namespace {

template <typename T>
T* Find(QWidget& window, const QString& name) {
  T* found = window.findChild<T*>(name);
  if (!found) qFatal("no control named %s", qPrintable(name));
  return found;
}

QAction* Action(QWidget& window, const QString& name) { return Find<QAction>(window, name); }

// The view's checkerboard: 8-pixel squares, white first, then light grey.
QImage Checkerboard(QSize size) {
  QImage board(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      board.setPixel(x, y, (x / 8 + y / 8) % 2 == 0 ? qRgb(255, 255, 255) : qRgb(204, 204, 204));
    }
  }
  return board;
}

// Right-clicks the graphic shown and clicks through the context menu.
void RightClickPicture(frmPixtrove& window, const QStringList& path) {
  ChooseContextItem(window, &window.Picture(), QPoint(8, 8), path);
}

int NodeWithKey(frmPixtrove& window, const QString& key) {
  const QModelIndexList found = window.TreeModel().match(window.TreeModel().index(0, 0), GraphicTreeModel::kKeyRole,
                                                         key, 1, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? 0 : found.first().data(GraphicTreeModel::kNodeIndexRole).toInt();
}

// The small game with its three 7 x 5 sprites in houses.rx instead of the
// interface archive, whose first sprites have palettes of their own.
void WriteViewerGame(const TempFolder& game) {
  WriteSmallGame(game);
  std::filesystem::rename(game.Path() / "Data/Gfx/Res/guimain.rx", game.Path() / "Data/Gfx/Res/houses.rx");
}

// The viewer game with one more archive holding an 800 x 600 sprite, the
// last node of the tree.
void WriteBigSpriteGame(const TempFolder& game) {
  WriteViewerGame(game);
  writers::Sprite big;
  big.Width = 800;
  big.Height = 600;
  big.Pixels.assign(800 * 600, 4);
  game.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile({big}));
}

// The sprites are the last three nodes of the tree.
int FirstSprite(frmPixtrove& window) { return window.TreeModel().NodeCount() - 2; }

QString NodeText(frmPixtrove& window, int node) {
  return window.TreeModel().IndexOfNode(node).data(Qt::DisplayRole).toString();
}

// The small game colours index i of palette slot k as (i, 255 - i, 30 k);
// its sprites are all index 4. A 7 x 5 sprite at 100 % covers (5, 5) to
// (11, 9) of the picture box.
QRgb SpriteColour(int slot) { return qRgb(4, 251, 30 * slot); }
QRgb ShownColour(frmPixtrove& window) { return window.Picture().Canvas().pixel(7, 7); }

// Scans the small game with its BMP files going to save_folder.
frmPixtrove& OpenScanned(UiFixture& fixture, const TempFolder& game, const TempFolder* save_folder = nullptr) {
  if (save_folder) {
    fixture.program().Settings.WriteSetting("SaveOption", "3");
    fixture.program().Settings.WriteSetting("SavePath", save_folder->Slashed());
  }
  frmPixtrove& window = fixture.OpenWindow();
  fixture.Scan(game.Path().string());
  if (!fixture.program().ScanLoaded) qFatal("the small game did not scan");
  return window;
}

// Clicks into the zoom box and types there, the keys going to whichever
// widget the click gave the focus to, as a keyboard's keys do.
void TypeZoom(frmPixtrove& window, const QString& text) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the main window did not become active");
  QTest::mouseClick(Find<QComboBox>(window, QStringLiteral("cboZoom"))->lineEdit(), Qt::LeftButton);
  QWidget* focused = QApplication::focusWidget();
  if (!focused) qFatal("a click into the zoom box gave nothing the focus");
  QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focused, text);
  QTest::keyClick(focused, Qt::Key_Return);
}

}  // namespace

class ViewerTest : public QObject {
  Q_OBJECT

 private slots:
  // Every graphic of the small sample, shown at 100 %, is on screen pixel
  // for pixel as its BMP file holds it (read back by Qt's own reader): the
  // palette sheets, glyph sheets, textures, demo pictures and sprites.
  void everyGraphicAtFullSizeIsOnScreenAsItsFileHoldsIt() {
    UiFixture fixture;
    TempFolder game;
    samplegame::SampleOptions options;
    options.profile = samplegame::Profile::kSmall;
    samplegame::GenerateSampleGame(game.Path(), options);
    frmPixtrove& window = OpenScanned(fixture, game);
    const Program& program = fixture.program();
    QCOMPARE(program.viewer.ZoomPercent, int16_t{100});
    std::set<GraphicKind> kinds;
    for (int node = kFirstGraphicNode; node <= window.TreeModel().NodeCount(); ++node) {
      ClickNode(window, node);
      const GraphicSurface& shown = program.viewer.CurrentGraphic;
      QCOMPARE(shown.NodeIndex, node);
      QVERIFY(shown.Kind().has_value());
      kinds.insert(*shown.Kind());
      // Fonts and sprites as their PNG file holds them, transparent where
      // their background is, over the view's checkerboard.
      const bool transparent = IndexZeroIsBackground(shown.Graphic);
      const std::vector<uint8_t> file =
          EncodeGraphic(shown.Graphic, transparent ? GraphicFileFormat::kPng : GraphicFileFormat::kBmp);
      const QImage stored = QImage::fromData(file.data(), static_cast<int>(file.size()), transparent ? "PNG" : "BMP")
                                .convertToFormat(QImage::Format_ARGB32)
                                .copy(window.Picture().SourceRect());
      QImage expected = Checkerboard(stored.size());
      QPainter(&expected).drawImage(0, 0, stored);
      QCOMPARE(window.Picture().TargetRect().size(), window.Picture().SourceRect().size());
      const QImage on_screen =
          window.Picture().grab().toImage().convertToFormat(QImage::Format_RGB32).copy(window.Picture().TargetRect());
      QVERIFY2(!expected.isNull() && on_screen == expected, qPrintable(QStringLiteral("node %1").arg(node)));
    }
    QCOMPARE(kinds.size(), size_t{4});  // the demo pictures are among the textures
  }

  void dimAndBrightenAtBothEnds() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, FirstSprite(window));
    QCOMPARE(ShownColour(window), SpriteColour(2));
    QVERIFY(Action(window, QStringLiteral("mnuEditDim"))->isEnabled());

    ChooseMenuItem(window, {"mnuEdit", "mnuEditDim"});
    ClickToolButton(window, QStringLiteral("tlbTools_2"));
    QCOMPARE(fixture.program().viewer.CurrentPalette, uint8_t{0});
    QCOMPARE(ShownColour(window), SpriteColour(0));
    QVERIFY(!Action(window, QStringLiteral("mnuEditDim"))->isEnabled());
    QVERIFY(!Action(window, QStringLiteral("tlbTools_2"))->isEnabled());
    QVERIFY(Action(window, QStringLiteral("tlbTools_3"))->isEnabled());

    for (int i = 0; i < 5; ++i) ClickToolButton(window, QStringLiteral("tlbTools_3"));
    QCOMPARE(fixture.program().viewer.CurrentPalette, uint8_t{5});
    QCOMPARE(ShownColour(window), SpriteColour(5));
    QVERIFY(!Action(window, QStringLiteral("mnuEditBrighten"))->isEnabled());
    QVERIFY(!Action(window, QStringLiteral("tlbTools_3"))->isEnabled());
    QVERIFY(Action(window, QStringLiteral("mnuEditDim"))->isEnabled());
  }

  void mapPaletteChecksBothMenusAndIsKeptPerGraphic() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    const int first = FirstSprite(window);
    ClickNode(window, first);
    auto checked = [&](const char* menu, int item) {
      return Action(window, QStringLiteral("%1_%2").arg(QLatin1String(menu)).arg(item))->isChecked();
    };
    QVERIFY(checked("mnuEditMapPalettes", 1) && checked("mnuContextMapPalettes", 1));
    // Setup.bbm is palette slot 6, item 2 of both menus.
    QCOMPARE(Action(window, QStringLiteral("mnuContextMapPalettes_2"))->isVisible(), true);

    ChooseMenuItem(window, {"mnuEdit", "mnuEditMapPalette", "mnuEditMapPalettes_2"});
    QVERIFY(checked("mnuEditMapPalettes", 2) && checked("mnuContextMapPalettes", 2));
    QVERIFY(!checked("mnuEditMapPalettes", 1) && !checked("mnuContextMapPalettes", 1));
    QCOMPARE(ShownColour(window), SpriteColour(6));
    QVERIFY(!Action(window, QStringLiteral("mnuEditDim"))->isEnabled());

    // Choosing the checked item again leaves it checked.
    RightClickPicture(window, {"mnuContextMap", "mnuContextMapPalettes_2"});
    QVERIFY(checked("mnuContextMapPalettes", 2) && checked("mnuEditMapPalettes", 2));

    // Another graphic follows the brightness level; coming back keeps slot 6.
    ClickNode(window, first + 1);
    QVERIFY(checked("mnuEditMapPalettes", 1) && !checked("mnuEditMapPalettes", 2));
    QCOMPARE(ShownColour(window), SpriteColour(2));
    ClickNode(window, first);
    QVERIFY(checked("mnuEditMapPalettes", 2) && checked("mnuContextMapPalettes", 2));
    QCOMPARE(ShownColour(window), SpriteColour(6));

    RightClickPicture(window, {"mnuContextMap", "mnuContextMapPalettes_1"});
    QVERIFY(checked("mnuEditMapPalettes", 1) && checked("mnuContextMapPalettes", 1));
    QCOMPARE(ShownColour(window), SpriteColour(2));
    QVERIFY(Action(window, QStringLiteral("tlbTools_2"))->isEnabled());

    // The palette sheet takes part in neither.
    ClickNode(window, NodeWithKey(window, QStringLiteral("P6")));
    QVERIFY(!Find<QMenu>(window, QStringLiteral("mnuEditMapPalette"))->menuAction()->isEnabled());
    QVERIFY(!Find<QMenu>(window, QStringLiteral("mnuContextMap"))->menuAction()->isEnabled());
  }

  void autoSaveWritesOnceAndAgainAfterANewMapping() {
    UiFixture fixture;
    TempFolder game, saved;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game, &saved);
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionAutoSave"});
    QVERIFY(fixture.program().viewer.AutoSave);

    const int sprite = FirstSprite(window);
    ClickNode(window, sprite);
    const std::filesystem::path file = saved.Path() / (NodeText(window, sprite).toStdString() + ".bmp");
    QVERIFY(std::filesystem::exists(file));
    // Redrawing does not write again: a removed file stays away.
    std::filesystem::remove(file);
    TypeZoom(window, QStringLiteral("200"));
    ChooseMenuItem(window, {"mnuEdit", "mnuEditDim"});
    Find<QScrollBar>(window, QStringLiteral("vsbGraph"))->setValue(1);
    QVERIFY(!std::filesystem::exists(file));

    ChooseMenuItem(window, {"mnuEdit", "mnuEditMapPalette", "mnuEditMapPalettes_2"});
    QVERIFY(std::filesystem::exists(file));
  }

  void zoomControlsAgree() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, FirstSprite(window));
    auto* combo = Find<QComboBox>(window, QStringLiteral("cboZoom"));
    const Viewer& viewer = fixture.program().viewer;

    TypeZoom(window, QStringLiteral("9.6"));
    QCOMPARE(fixture.host().Beeps, 1);
    QCOMPARE(viewer.ZoomPercent, int16_t{100});
    QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("100 %"));

    TypeZoom(window, QStringLiteral("10.4"));
    QCOMPARE(viewer.ZoomPercent, int16_t{10});
    QCOMPARE(combo->currentText(), QStringLiteral("10 %"));

    TypeZoom(window, QStringLiteral("250 %"));
    QCOMPARE(viewer.ZoomPercent, int16_t{250});
    QCOMPARE(fixture.host().Beeps, 1);
    // 7 x 5 pixels at 250 %: 18 x 12 (17.5 and 12.5 round to even).
    QCOMPARE(window.Picture().TargetRect(), QRect(5, 5, 18, 12));
    QVERIFY(Action(window, QStringLiteral("mnuViewNormalSize"))->isEnabled());
    QVERIFY(Action(window, QStringLiteral("mnuContextNormalSize"))->isEnabled());

    ChooseMenuItem(window, {"mnuEdit", "mnuEditZoom", "mnuEditZoomValue_7"});  // "300 %"
    QCOMPARE(viewer.ZoomPercent, int16_t{300});
    QCOMPARE(combo->currentText(), QStringLiteral("300 %"));

    // With the focus on the picture, + steps up the list.
    QTest::mouseClick(&window.Picture(), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    QCOMPARE(viewer.ZoomPercent, int16_t{350});

    // Dragging the handle far past the rule's right end gives exactly 400.
    auto* handle = Find<QPushButton>(window, QStringLiteral("cmdZoomHandle"));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(2000, 2), handle->mapToGlobal(QPointF(2000, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QCOMPARE(viewer.ZoomPercent, int16_t{400});
    QCOMPARE(combo->currentText(), QStringLiteral("400 %"));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(window.focusWidget(), Find<QWidget>(window, QStringLiteral("tvwGraphs")));

    RightClickPicture(window, {"mnuContextNormalSize"});
    QCOMPARE(viewer.ZoomPercent, int16_t{100});
    QCOMPARE(combo->currentText(), QStringLiteral("100 %"));
    QVERIFY(!Action(window, QStringLiteral("mnuViewNormalSize"))->isEnabled());
  }

  void typedZoomValuesFromTheKeyboard() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, FirstSprite(window));
    auto* combo = Find<QComboBox>(window, QStringLiteral("cboZoom"));
    const Viewer& viewer = fixture.program().viewer;
    struct Case {
      const char* typed;
      int16_t zoom;       // the zoom afterwards
      const char* shown;  // the box's text afterwards: a refused text gives way to the zoom in use
      bool refused;
    };
    const Case cases[] = {
        {"75", 75, "75 %", false},     {"25", 25, "25 %", false},      {"150", 150, "150 %", false},
        {"9.6", 150, "150 %", true},   {"abc", 150, "150 %", true},    {"2000", 150, "150 %", true},
        {"10.4", 10, "10 %", false},   {" 250 %", 250, "250 %", false},
    };
    for (const Case& c : cases) {
      const int beeps = fixture.host().Beeps;
      TypeZoom(window, QString::fromLatin1(c.typed));
      QCOMPARE(viewer.ZoomPercent, c.zoom);
      QCOMPARE(combo->currentText(), QString::fromLatin1(c.shown));
      QCOMPARE(fixture.host().Beeps, beeps + (c.refused ? 1 : 0));
      // The zoom put back is selected whole, ready to be typed over.
      if (c.refused) QCOMPARE(combo->lineEdit()->selectedText(), QString::fromLatin1(c.shown));
    }

    // A text left in the box without Enter zooms nothing: leaving the box
    // shows the zoom in use again.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::mouseClick(&window.Picture(), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(viewer.ZoomPercent, int16_t{250});
    QCOMPARE(combo->currentText(), QStringLiteral("250 %"));
  }

  void aZoomedPictureIsPannedByDragAndByKeys() {
    UiFixture fixture;
    TempFolder game;
    WriteBigSpriteGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, window.TreeModel().NodeCount());
    TypeZoom(window, QStringLiteral("200"));
    auto* hsb = Find<QScrollBar>(window, QStringLiteral("hsbGraph"));
    auto* vsb = Find<QScrollBar>(window, QStringLiteral("vsbGraph"));
    QVERIFY(hsb->isEnabled() && vsb->isEnabled());
    QApplication::processEvents();  // the layout the zoom caused, before the user acts
    hsb->setValue(100);
    vsb->setValue(100);

    // Dragging 40 pixels left and 30 up at 200 % shows 20 and 15 graphic
    // pixels further right and down: the picture follows the hand.
    PictureBox& picture = window.Picture();
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), picture.mapToGlobal(QPointF(60, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&picture, &move);
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(60, 70));
    QCOMPARE(hsb->value(), 120);
    QCOMPARE(vsb->value(), 115);
    Snapshot(window, QStringLiteral("main_zoomed_panned"));

    // The click gave the picture the keyboard; its keys pan.
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, static_cast<QWidget*>(&picture));
    struct Case {
      Qt::Key key;
      int h, v;
    };
    const Case cases[] = {
        {Qt::Key_Right, 120 + hsb->singleStep(), 115},
        {Qt::Key_Down, 120 + hsb->singleStep(), 115 + vsb->singleStep()},
        {Qt::Key_Home, 0, 0},
        {Qt::Key_PageDown, 0, vsb->pageStep()},
        {Qt::Key_End, hsb->maximum(), vsb->maximum()},
        {Qt::Key_Left, hsb->maximum() - hsb->singleStep(), vsb->maximum()},
        {Qt::Key_PageUp, hsb->maximum() - hsb->singleStep(), vsb->maximum() - vsb->pageStep()},
    };
    for (const Case& c : cases) {
      QTest::keyClick(focused, c.key);
      QCOMPARE(hsb->value(), c.h);
      QCOMPARE(vsb->value(), c.v);
    }
    QCOMPARE(window.Picture().SourceRect().topLeft(), QPoint(hsb->value(), vsb->value()));
  }

  void ctrlWheelZoomsUnderThePointer() {
    UiFixture fixture;
    TempFolder game;
    WriteBigSpriteGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, window.TreeModel().NodeCount());
    auto* hsb = Find<QScrollBar>(window, QStringLiteral("hsbGraph"));
    auto* vsb = Find<QScrollBar>(window, QStringLiteral("vsbGraph"));
    hsb->setValue(40);
    vsb->setValue(20);
    // The graphic's pixel (240, 120) is under the pointer at (205, 105).
    const QPointF at(205, 105);
    QWheelEvent wheel(at, window.Picture().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window.Picture(), &wheel);
    QCOMPARE(fixture.program().viewer.ZoomPercent, int16_t{150});
    // 240 - 200 / 1.5 = 106.67 and 120 - 100 / 1.5 = 53.33
    QCOMPARE(hsb->value(), 107);
    QCOMPARE(vsb->value(), 53);
  }

  void zoomKeysFitToWindowAndLargeTypedZooms() {
    UiFixture fixture;
    TempFolder game;
    WriteBigSpriteGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const Viewer& viewer = fixture.program().viewer;
    ClickNode(window, window.TreeModel().NodeCount());
    // A click on the selected node puts the focus in the tree.
    auto* tree = Find<QTreeView>(window, QStringLiteral("tvwGraphs"));
    tree->scrollTo(tree->currentIndex());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
    QCOMPARE(QApplication::focusWidget(), tree);
    struct Case {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int16_t zoom;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::NoModifier, 150},  {Qt::Key_Plus, Qt::NoModifier, 200},
        {Qt::Key_Minus, Qt::NoModifier, 150}, {Qt::Key_0, Qt::NoModifier, 100},
        {Qt::Key_Plus, Qt::NoModifier, 150},  {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Case& c : cases) {
      QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
      QCOMPARE(viewer.ZoomPercent, c.zoom);
    }

    // Fit to Window from the zoom list: the whole 800 x 600 graphic shows.
    auto* combo = Find<QComboBox>(window, QStringLiteral("cboZoom"));
    const int fit = combo->count() - 1;
    QCOMPARE(combo->itemText(fit), QStringLiteral("Fit to Window"));
    QCOMPARE(combo->count(), 10);  // the nine values stay
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(fit, 0)).center());
    const int fitted = viewer.ZoomPercent;
    QVERIFY(fitted < 100);
    QVERIFY(!Find<QScrollBar>(window, QStringLiteral("hsbGraph"))->isEnabled());
    QVERIFY(!Find<QScrollBar>(window, QStringLiteral("vsbGraph"))->isEnabled());
    // One more per cent would not fit.
    TypeZoom(window, QString::number(fitted + 1));
    QVERIFY(Find<QScrollBar>(window, QStringLiteral("hsbGraph"))->isEnabled() ||
            Find<QScrollBar>(window, QStringLiteral("vsbGraph"))->isEnabled());

    // A 7 x 5 sprite fits far above 400 %; the View menu's item does it.
    ClickNode(window, FirstSprite(window));
    ChooseMenuItem(window, {"mnuView", "mnuViewFitToWindow"});
    QVERIFY(viewer.ZoomPercent > 400);
    QVERIFY(viewer.ZoomPercent <= 1600);
    TypeZoom(window, QStringLiteral("1600"));
    QCOMPARE(viewer.ZoomPercent, int16_t{1600});
    QCOMPARE(combo->currentText(), QStringLiteral("1600 %"));
    const int beeps = fixture.host().Beeps;
    TypeZoom(window, QStringLiteral("1601"));
    QCOMPARE(viewer.ZoomPercent, int16_t{1600});
    QCOMPARE(combo->currentText(), QStringLiteral("1600 %"));
    QCOMPARE(fixture.host().Beeps, beeps + 1);
  }

  void scrollBarsOfALargeGraphicInASmallBox() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    writers::Sprite big;
    big.Width = 800;
    big.Height = 600;
    big.Pixels.assign(800 * 600, 4);
    game.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile({big}));
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, window.TreeModel().NodeCount());

    window.Picture().resize(400, 300);
    DisplayGraphic(fixture.program().viewer, fixture.program().host, true);
    auto* hsb = Find<QScrollBar>(window, QStringLiteral("hsbGraph"));
    auto* vsb = Find<QScrollBar>(window, QStringLiteral("vsbGraph"));
    QVERIFY(hsb->isEnabled() && vsb->isEnabled());
    QCOMPARE(hsb->maximum(), 405);
    QCOMPARE(hsb->pageStep(), 395);
    QCOMPARE(hsb->singleStep(), 41);
    QCOMPARE(vsb->maximum(), 305);
    QCOMPARE(vsb->pageStep(), 295);
    QCOMPARE(vsb->singleStep(), 31);
    QCOMPARE(window.Picture().SourceRect(), QRect(0, 0, 395, 295));
    QCOMPARE(window.Picture().TargetRect(), QRect(5, 5, 395, 295));

    // Scrolling keeps the ranges and moves the part shown; so does the wheel.
    hsb->setValue(100);
    QCOMPARE(window.Picture().SourceRect(), QRect(100, 0, 395, 295));
    QWheelEvent wheel(QPointF(50, 50), window.Picture().mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window.Picture(), &wheel);
    QCOMPARE(vsb->value(), 31);
    QCOMPARE(window.Picture().SourceRect(), QRect(100, 31, 395, 295));
    QCOMPARE(hsb->maximum(), 405);
  }

  // View > Show Origin: a cross on the sprite's anchor point, here 11
  // columns right of and 21 rows below the sprite, the scroll range grown to
  // reach it; kept in the settings for the next window and scan.
  void showOriginMarksAnAnchorOutsideTheSprite() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    writers::Sprite sprite;
    sprite.Width = 800;
    sprite.Height = 600;
    sprite.Pixels.assign(800 * 600, 4);
    sprite.Extra1 = -810;
    sprite.Extra2 = -620;
    game.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile({sprite}));
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, window.TreeModel().NodeCount());
    auto* hsb = Find<QScrollBar>(window, QStringLiteral("hsbGraph"));
    auto* vsb = Find<QScrollBar>(window, QStringLiteral("vsbGraph"));
    QVERIFY(hsb->isEnabled() && vsb->isEnabled());
    const int sprite_right = hsb->maximum();
    const int sprite_bottom = vsb->maximum();
    QAction* item = Action(window, QStringLiteral("mnuViewShowOrigin"));
    QVERIFY(!item->isChecked());

    // At the far end of both ranges the anchor is the last pixel shown.
    auto show_far_end = [&window] {
      QTest::mouseClick(&window.Picture(), Qt::LeftButton, {}, QPoint(50, 50));
      QTest::keyClick(&window.Picture(), Qt::Key_End);
      return window.Picture().TargetRect().bottomRight();
    };
    ChooseMenuItem(window, {"mnuView", "mnuViewShowOrigin"});
    QVERIFY(item->isChecked());
    QCOMPARE(fixture.program().Settings.ReadSetting("ShowOrigin"), std::string("1"));
    QCOMPARE(hsb->maximum(), sprite_right + 11);
    QCOMPARE(vsb->maximum(), sprite_bottom + 21);
    QCOMPARE(hsb->minimum(), 0);
    const QPoint anchor = show_far_end();
    const QImage& canvas = window.Picture().Canvas();
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (const QPoint line : {QPoint(0, 0), QPoint(-6, 0), QPoint(0, -6)}) QCOMPARE(canvas.pixel(anchor + line), white);
    for (const QPoint outline : {QPoint(-7, 0), QPoint(0, -7), QPoint(-1, -1), QPoint(-6, -1)}) {
      QCOMPARE(canvas.pixel(anchor + outline), black);
    }
    QCOMPARE(canvas.pixel(anchor + QPoint(-12, -22)), SpriteColour(2));  // the sprite's pixel (798, 598)
    Snapshot(window, QStringLiteral("main_show_origin"));

    ChooseMenuItem(window, {"mnuView", "mnuViewShowOrigin"});
    QVERIFY(!item->isChecked());
    QCOMPARE(fixture.program().Settings.ReadSetting("ShowOrigin"), std::string("0"));
    QCOMPARE(hsb->maximum(), sprite_right);
    QCOMPARE(window.Picture().Canvas().pixel(show_far_end()), SpriteColour(2));  // the sprite's last pixel

    ChooseMenuItem(window, {"mnuView", "mnuViewShowOrigin"});
    frmPixtrove& next = OpenScanned(fixture, game);
    QVERIFY(Action(next, QStringLiteral("mnuViewShowOrigin"))->isChecked());
    ClickNode(next, next.TreeModel().NodeCount());
    QCOMPARE(Find<QScrollBar>(next, QStringLiteral("hsbGraph"))->maximum(), sprite_right + 11);
  }

  // From the picture: Space and Shift+Space step through the group, around
  // its ends; Ctrl+C copies the graphic at its own size, its background
  // transparent; the pointer's pixel shows in the status bar.
  void spaceStepsCtrlCCopiesAndThePointersPixelIsNamed() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    // One more archive, the tree's last node: a 3 x 2 sprite on index 0.
    writers::Sprite small{3, 2, -1, -2, {0, 4, 0, 4, 4, 4}};
    game.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile({small}));
    frmPixtrove& window = OpenScanned(fixture, game);
    const Program& program = fixture.program();
    // houses.rx's three sprites, then units.rx's one, the last node.
    const int last = window.TreeModel().NodeCount();
    const int first = FirstSprite(window) - 1;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PictureBox& picture = window.Picture();
    auto show_with_keyboard_on_picture = [&](int node) {
      ClickNode(window, node);
      QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(100, 100));  // the keyboard to the picture
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&picture));
    };
    show_with_keyboard_on_picture(first + 1);
    QTest::keyClick(&picture, Qt::Key_Space);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, first + 2);
    QTest::keyClick(&picture, Qt::Key_Space);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, first);  // round the end of houses.rx's group
    QTest::keyClick(&picture, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, first + 2);
    QCOMPARE(window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"))->currentIndex(),
             window.TreeModel().IndexOfNode(first + 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&picture));
    show_with_keyboard_on_picture(last);
    QTest::keyClick(&picture, Qt::Key_Space);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, last);  // alone in its group

    QApplication::clipboard()->clear();
    QTest::keyClick(&picture, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copied.size(), QSize(3, 2));
    QCOMPARE(copied.pixel(0, 0), qRgba(0, 0, 0, 0));  // index 0: transparent
    QCOMPARE(copied.pixel(1, 0), SpriteColour(2));
    QCOMPARE(copied.pixel(2, 1), SpriteColour(2));

    // At 100 % the sprite's pixel (1, 1) is under (6, 6) of the box.
    auto* pixel = Find<QLabel>(window, QStringLiteral("sbStatus_11"));
    QTest::mouseMove(&picture, QPoint(6, 6));
    QTRY_COMPARE(pixel->text(), QStringLiteral("1, 1 (0, -1) \u00B7 4 \u00B7 #04FB3C"));
    QTest::mouseMove(&picture, QPoint(200, 200));
    QTRY_COMPARE(pixel->text(), QString());
  }

  // Fonts' and sprites' index 0 shows over a checkerboard, or over the colour
  // picked in the View menu's dialog; the choice is kept.
  void theBackgroundOfSpritesShowsOverACheckerboardOrAColour() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    writers::Sprite small{3, 2, 0, 0, {0, 4, 0, 4, 4, 4}};
    game.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile({small}));
    frmPixtrove& window = OpenScanned(fixture, game);
    ClickNode(window, window.TreeModel().NodeCount());
    // At 100 % the sprite covers (5, 5) to (7, 6) of the box.
    auto shown = [&window](int x, int y) { return window.Picture().Canvas().pixel(x, y); };
    QCOMPARE(shown(5, 5), qRgb(255, 255, 255));  // the checkerboard's first square
    QCOMPARE(shown(6, 5), SpriteColour(2));
    QVERIFY(Action(window, QStringLiteral("mnuViewCheckerboard"))->isChecked());

    window.BeforeColourDialogShown = [](QColorDialog& dialog) {
      QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.setCurrentColor(QColor(200, 10, 20));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
      });
    };
    ChooseMenuItem(window, {"mnuView", "mnuViewBackgroundColour"});
    QCOMPARE(shown(5, 5), qRgb(200, 10, 20));
    QCOMPARE(shown(6, 5), SpriteColour(2));
    QCOMPARE(fixture.program().Settings.ReadSetting("Background"), std::string("#C80A14"));
    QVERIFY(Action(window, QStringLiteral("mnuViewBackgroundColour"))->isChecked());
    QVERIFY(!Action(window, QStringLiteral("mnuViewCheckerboard"))->isChecked());

    ChooseMenuItem(window, {"mnuView", "mnuViewCheckerboard"});
    QCOMPARE(shown(5, 5), qRgb(255, 255, 255));
    QCOMPARE(fixture.program().Settings.ReadSetting("Background"), std::string("checkerboard"));
  }

  void arrowKeysInTheTreeShowEachGraphic() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    frmPixtrove& window = OpenScanned(fixture, game);
    const int first = FirstSprite(window);
    ClickNode(window, first);
    auto* tree = Find<QTreeView>(window, QStringLiteral("tvwGraphs"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(fixture.program().viewer.CurrentGraphic.NodeIndex, first + 1);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(fixture.program().viewer.CurrentGraphic.NodeIndex, first);
  }

  void slideShowStopsDuringItsDelay() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    fixture.program().Settings.WriteSetting("Delay", "2000");
    frmPixtrove& window = OpenScanned(fixture, game);
    const int first = FirstSprite(window);
    ClickNode(window, first);
    ClickToolButton(window, QStringLiteral("tlbTools_4"));
    QVERIFY(window.SlideShowRunning());
    QCOMPARE(fixture.program().viewer.CurrentGraphic.NodeIndex, first);
    // The window's thread is free while the show waits: the button pressed
    // again stops the show at once, and no further graphic comes.
    QTest::qWait(50);
    ClickToolButton(window, QStringLiteral("tlbTools_4"));
    QVERIFY(!window.SlideShowRunning());
    QVERIFY(!Action(window, QStringLiteral("tlbTools_4"))->isChecked());
    QTest::qWait(50);
    QCOMPARE(fixture.program().viewer.CurrentGraphic.NodeIndex, first);
  }

  void slideShowEndsWhenTheScanIsClosed() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    fixture.program().Settings.WriteSetting("Delay", "0");
    fixture.program().Settings.WriteSetting("Repeat", "1");
    frmPixtrove& window = OpenScanned(fixture, game);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);  // Slide Show's shortcut
    QVERIFY(window.SlideShowRunning());
    QTest::qWait(20);
    // Close Scan by its shortcut while the show runs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!window.SlideShowRunning());
    QVERIFY(!Action(window, QStringLiteral("tlbTools_4"))->isChecked());
    QVERIFY(!fixture.program().ScanLoaded);
    QCOMPARE(window.TreeModel().rowCount(), 0);
  }

  void slideShowRunsThroughTheRangeAndStopsWithoutRepeat() {
    UiFixture fixture;
    TempFolder game;
    WriteViewerGame(game);
    fixture.program().Settings.WriteSetting("Delay", "0");
    fixture.program().Settings.WriteSetting("Repeat", "0");
    frmPixtrove& window = OpenScanned(fixture, game);
    const int first = FirstSprite(window);
    ClickNode(window, first);
    ChooseMenuItem(window, {"mnuView", "mnuViewSlideShow"});
    QVERIFY(window.SlideShowRunning());

    // The three sprites, the last of the tree's nodes.
    QTRY_VERIFY(!window.SlideShowRunning());
    QCOMPARE(fixture.program().viewer.CurrentGraphic.NodeIndex, first + 2);
    QCOMPARE(window.TreeModel().NodeCount(), first + 2);
    QVERIFY(!Action(window, QStringLiteral("tlbTools_4"))->isChecked());
  }
};

QTEST_MAIN(ViewerTest)
#include "viewer_test.moc"
