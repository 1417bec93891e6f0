// Window tests of browsing many graphics: the thumbnail grid of a group,
// moving through it by keys, opening a graphic and coming back, the filter
// narrowing it, selecting several and saving them, and playing selected
// sprites as an animation and saving it.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QMimeData>
#include <QTimer>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "core/app/program.h"
#include "core/base/message_style.h"
#include "core/base/settings.h"
#include "core/export/animation.h"
#include "core/export/graphics_metadata.h"
#include "core/scan/graphic_tree.h"
#include "sample_game/writers/game_writers.h"
#include "ui_fixture.h"
#include "ui/export/frm_build_archive.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/thumbnail_grid.h"

using namespace pixtrove;
using namespace pixtrove::testing;
using pixtrove::ui::frmPixtrove;
using pixtrove::ui::GraphicTreeModel;
using pixtrove::ui::ThumbnailGrid;

namespace {

constexpr int kSprites = 12;

// The small game with one more archive, units.rx: twelve sprites of
// growing size, sprite i all index i + 10, each with an offset of its own.
// The small game colours index i of palette slot k as (i, 255 - i, 30 k).
void WriteBrowsingGame(const TempFolder& game) {
  WriteSmallGame(game);
  std::vector<std::optional<writers::Sprite>> sprites;
  for (int i = 0; i < kSprites; ++i) {
    writers::Sprite sprite;
    sprite.Width = static_cast<int16_t>(4 + i);
    sprite.Height = static_cast<int16_t>(6 + i / 2);
    sprite.Extra1 = -sprite.Width / 2 + i % 3;
    sprite.Extra2 = -sprite.Height + i % 2;
    sprite.Pixels.assign(static_cast<size_t>(sprite.Width * sprite.Height), static_cast<uint8_t>(10 + i));
    sprites.push_back(sprite);
  }
  game.Write("Data/Gfx/Res/units.rx", writers::ArchiveFile(sprites));
}

frmPixtrove& OpenScanned(UiFixture& fixture, const TempFolder& game, const TempFolder& save_folder) {
  fixture.program().Settings.WriteSetting("SaveOption", "3");
  fixture.program().Settings.WriteSetting("SavePath", save_folder.Slashed());
  frmPixtrove& window = fixture.OpenWindow();
  window.resize(900, 700);
  fixture.Scan(game.Path().string());
  if (!fixture.program().ScanLoaded) qFatal("the browsing game did not scan");
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the main window did not become active");
  return window;
}

// The group row under "Images" named name.
int GroupRow(frmPixtrove& window, const QString& name) {
  GraphicTreeModel& model = window.TreeModel();
  const QModelIndex images = model.IndexOfNode(kImagesNode);
  for (int row = 0; row < model.rowCount(images); ++row) {
    const QModelIndex group = model.index(row, 0, images);
    if (group.data(Qt::DisplayRole).toString() == name) return group.data(GraphicTreeModel::kNodeIndexRole).toInt();
  }
  qFatal("no group %s under Images", qPrintable(name));
}

QAbstractItemView& GridList(frmPixtrove& window) { return *window.Grid().List(); }

// Clicks the cell of node in the grid, with modifiers.
void ClickCell(frmPixtrove& window, int32_t node, Qt::KeyboardModifiers modifiers = {}) {
  QAbstractItemView& list = GridList(window);
  const int row = static_cast<int>(std::find(window.Grid().Nodes().begin(), window.Grid().Nodes().end(), node) -
                                   window.Grid().Nodes().begin());
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  if (!cell.isValid()) qFatal("node %d has no cell", node);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Once the dialog is up and the widget that find names has the keyboard,
// act types into it; a dialog runs its own loop, so this waits on a timer.
void WhenItHasTheKeyboard(QDialog& dialog, std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
  auto* poll = new QTimer(&dialog);
  auto waited = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, &dialog, [poll, waited, find, act] {
    QWidget* widget = find();
    if (widget && widget->hasFocus()) {
      poll->stop();
      act(widget);
    } else if (++*waited > 500) {
      qFatal("the dialog's field never got the keyboard");
    }
  });
  poll->start(10);
}

// The same size and at every pixel the same colour, or transparent in
// both: decoders differ in the colour they leave under a transparent pixel.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb one = a.pixel(x, y), other = b.pixel(x, y);
      if (one != other && (qAlpha(one) != 0 || qAlpha(other) != 0)) return false;
    }
  }
  return true;
}

// The widget a keystroke goes to, if any: the one with the keyboard in the
// active main window (the offscreen platform leaves a closed menu or dialog
// the active window, which a desktop gives back to the main window).
QWidget* KeyboardWidget(frmPixtrove& window) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) qFatal("the main window did not become active");
  return QApplication::focusWidget();
}

int TreeCurrent(frmPixtrove& window) {
  return window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"))
      ->currentIndex()
      .data(GraphicTreeModel::kNodeIndexRole)
      .toInt();
}

// The browsing game scanned in the window, its graphics saved to saved,
// and the grid of units.rx open.
struct UnitsGrid {
  UiFixture fixture;
  TempFolder game, saved;
  frmPixtrove& window;
  ThumbnailGrid& grid;
  Program& program;

  UnitsGrid() : window(Open(fixture, game, saved)), grid(window.Grid()), program(fixture.program()) {}

  static frmPixtrove& Open(UiFixture& fixture, const TempFolder& game, const TempFolder& saved) {
    WriteBrowsingGame(game);
    frmPixtrove& window = OpenScanned(fixture, game, saved);
    ClickNode(window, GroupRow(window, QStringLiteral("units.rx")));
    return window;
  }
};

}  // namespace

class BrowsingTest : public QObject {
  Q_OBJECT

 private slots:
  // An archive's row shows its sprites as thumbnails; the keys move through
  // them with the tree following, Enter opens one and Backspace comes back.
  void anArchivesGridIsBrowsedByKeysAndOpenedByEnter() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    const Program& program = units.program;
    ThumbnailGrid& grid = units.grid;

    QVERIFY(grid.isVisible());
    QVERIFY(!window.Picture().isVisible());
    QCOMPARE(grid.Nodes().size(), static_cast<size_t>(kSprites));
    const int32_t first = grid.Nodes().front();
    // Every cell in sight gets its thumbnail, the sprite's own colour at
    // its middle and nothing around it.
    QTRY_VERIFY(std::all_of(grid.Nodes().begin(), grid.Nodes().end(), [&](int32_t node) { return grid.Find(node); }));
    const Thumbnail& third = *grid.Find(first + 2);
    QCOMPARE(third.Width, program.viewer.ThumbnailCell / 7 * 6);  // 6 x 7 grown by whole multiples
    QCOMPARE(third.Pixels[third.Pixels.size() / 2], 0xFF000000u | qRgb(12, 255 - 12, 60));

    ClickCell(window, first);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&GridList(window)));
    QCOMPARE(grid.CurrentNode(), first);
    QCOMPARE(TreeCurrent(window), first);
    QCOMPARE(program.viewer.Status.Width, std::string("4"));  // the status bar names the current cell
    QWidget* keys = QApplication::focusWidget();
    QTest::keyClick(keys, Qt::Key_Right);
    QCOMPARE(grid.CurrentNode(), first + 1);
    QCOMPARE(TreeCurrent(window), first + 1);
    QTest::keyClick(keys, Qt::Key_End);
    QCOMPARE(grid.CurrentNode(), first + kSprites - 1);
    QTest::keyClick(keys, Qt::Key_Home);
    QCOMPARE(grid.CurrentNode(), first);
    QTest::keyClick(keys, Qt::Key_Down);
    const int32_t below = grid.CurrentNode();
    QVERIFY(below > first + 1);  // a whole row further on
    QVERIFY(!program.viewer.CurrentGraphic.Exists);  // moving shows nothing yet

    QTest::keyClick(keys, Qt::Key_Return);
    QVERIFY(window.Picture().isVisible());
    QVERIFY(!grid.isVisible());
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, below);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&window.Picture()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // the next graphic, as anywhere
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, below + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QVERIFY(grid.isVisible());
    QCOMPARE(grid.CurrentNode(), below + 1);
    QCOMPARE(TreeCurrent(window), below + 1);
    QVERIFY(!program.viewer.CurrentGraphic.Exists);

    // A double click opens as Enter does; a click in the tree both opens
    // a graphic and moves the grid's current cell to it.
    const QRect cell = GridList(window).visualRect(GridList(window).model()->index(3, 0));
    // The first click, then the second that the window system reports as a
    // double click.
    QTest::mouseClick(GridList(window).viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(GridList(window).viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, first + 3);
    ClickNode(window, first + 5);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, first + 5);
    ClickNode(window, GroupRow(window, QStringLiteral("units.rx")));
    QCOMPARE(grid.CurrentNode(), first + 5);
    Snapshot(window, QStringLiteral("grid"));
  }

  // Ctrl and the wheel, and the slider, change the cells' size, which the
  // next start keeps; the palettes, fonts and textures have grids too.
  void theCellSizeFollowsTheWheelAndTheSliderAndIsKept() {
    UiFixture fixture;
    TempFolder game, saved;
    WriteBrowsingGame(game);
    frmPixtrove& window = OpenScanned(fixture, game, saved);
    Program& program = fixture.program();
    ThumbnailGrid& grid = window.Grid();
    ClickNode(window, 2);  // Palettes
    QVERIFY(grid.isVisible());
    QCOMPARE(grid.Nodes().front(), 6);
    ClickNode(window, GroupRow(window, QStringLiteral("units.rx")));
    const int32_t before = program.viewer.ThumbnailCell;
    QAbstractItemView& list = GridList(window);
    QWheelEvent wheel(QPointF(20, 20), list.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    QCOMPARE(program.viewer.ThumbnailCell, before + 32);
    QCOMPARE(grid.SizeSlider()->value(), before + 32);
    QTRY_VERIFY(grid.Find(grid.Nodes().front()) != nullptr);
    QCOMPARE(grid.Find(grid.Nodes().front())->Width, (before + 32) / 6 * 4);  // 4 x 6 at the new size
    // A click gives the slider the keyboard, and its keys move it.
    QTest::mouseClick(grid.SizeSlider(), Qt::LeftButton, {}, QPoint(grid.SizeSlider()->width() / 2, 4));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid.SizeSlider()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(program.viewer.ThumbnailCell, 32);
    QCOMPARE(program.Settings.Load().Get("ThumbnailSize"), std::string("32"));
  }

  // The filter narrows the grid as it narrows the tree.
  void theFilterNarrowsTheGridByNumberAndRange() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    ThumbnailGrid& grid = units.grid;
    const std::vector<int32_t> all = grid.Nodes();
    const QString first_number = GridList(window).model()->index(0, 0).data().toString();
    const int number = first_number.toInt();
    QVERIFY(KeyboardWidget(window));
    QTest::keyClick(KeyboardWidget(window), Qt::Key_F, Qt::ControlModifier);
    QWidget* filter = QApplication::focusWidget();
    QCOMPARE(filter->objectName(), QStringLiteral("txtFilter"));
    QTest::keyClicks(filter, QString::number(number + 2));
    QCOMPARE(grid.Nodes(), (std::vector<int32_t>{all[2]}));
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(filter, QStringLiteral("%1-%2").arg(number + 4).arg(number + 1));
    QCOMPARE(grid.Nodes(), (std::vector<int32_t>{all[1], all[2], all[3], all[4]}));
    QTest::keyClick(filter, Qt::Key_Escape);
    QCOMPARE(grid.Nodes(), all);
  }

  // Copy takes the grid's current cell; a drag from a cell, or from the
  // picture with Ctrl held, carries a PNG file of the graphic.
  void copyAndDragCarryTheGraphicAtItsOwnSize() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    ThumbnailGrid& grid = units.grid;
    const int32_t second = grid.Nodes()[1];
    ClickCell(window, second);
    QApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copied.size(), QSize(5, 6));
    QCOMPARE(copied.pixel(2, 2), qRgb(11, 255 - 11, 60));

    // Each drag is ended by Esc once it has begun, as a user ends one.
    std::vector<QImage> dropped;
    std::vector<QString> names;
    window.BeforeDragStarts = [&](const QMimeData& data) {
      QTimer::singleShot(0, &window, [] {
        if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Escape);
      });
      if (data.urls().size() != 1) return;
      names.push_back(QFileInfo(data.urls().front().toLocalFile()).fileName());
      dropped.push_back(QImage(data.urls().front().toLocalFile()).convertToFormat(QImage::Format_ARGB32));
    };
    QAbstractItemView& list = GridList(window);
    const QPoint cell = list.visualRect(list.model()->index(1, 0)).center();
    // A pointer moves in many small steps; the view starts the drag once it
    // has gone the drag distance.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, cell);
    for (int step = 1; step <= QApplication::startDragDistance() + 5; ++step) {
      QTest::mouseMove(list.viewport(), cell + QPoint(step, 0));
    }
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, cell + QPoint(QApplication::startDragDistance() + 5, 0));
    QCOMPARE(names.size(), size_t{1});
    // Named as Save Graphic names the graphic's PNG file.
    QCOMPARE(names.front(), QString::fromStdString(units.program.game.Tree[static_cast<size_t>(second) - 1].Text) +
                                QStringLiteral(".png"));
    QVERIFY(SamePixels(dropped.front(), copied));

    QCOMPARE(KeyboardWidget(window), static_cast<QWidget*>(&list));  // the drag's cell was clicked
    QTest::keyClick(KeyboardWidget(window), Qt::Key_Return);  // the graphic in the picture
    QWidget& picture = window.Picture();
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(30, 30));  // no Ctrl: a pan, no drag
    QTest::mouseMove(&picture, QPoint(60, 30));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(names.size(), size_t{1});
    QTest::mousePress(&picture, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 30));
    for (int x = 31; x <= 60; ++x) QTest::mouseMove(&picture, QPoint(x, 30));
    QTest::mouseRelease(&picture, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 30));
    QCOMPARE(names.size(), size_t{2});
    QVERIFY(SamePixels(dropped.back(), copied));
  }

  // Three sprites selected play in order on their common canvas at the
  // frame rate chosen, Esc stops them, and Save Animation writes them as a
  // GIF file whose frames, read back by Qt's own decoder, are the aligned
  // sprites.
  void selectedSpritesPlayAndAreSavedAsAnAnimatedGif() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    Program& program = units.program;
    ThumbnailGrid& grid = units.grid;
    const std::vector<int32_t> nodes = grid.Nodes();
    ClickCell(window, nodes[2]);
    ClickCell(window, nodes[4], Qt::ShiftModifier);
    const std::vector<int32_t> frames = {nodes[2], nodes[3], nodes[4]};
    QCOMPARE(grid.SelectedNodes(), frames);

    // View > Frame Rate: 25 typed into the dialog's box.
    window.BeforeFrameRateShown = [](QInputDialog& dialog) {
      WhenItHasTheKeyboard(dialog, [&dialog] { return dialog.findChild<QSpinBox*>(); }, [](QWidget* box) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("25"));
        QTest::keyClick(box, Qt::Key_Return);
      });
    };
    ChooseMenuItem(window, {"mnuView", "mnuViewFrameRate"});
    QCOMPARE(program.viewer.FramesPerSecond, 25);
    QCOMPARE(program.Settings.Load().Get("FramesPerSecond"), std::string("25"));

    ChooseMenuItem(window, {"mnuView", "mnuViewPlay"});
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuViewPlay"))->isChecked());
    QVERIFY(window.Picture().isVisible());
    // Every frame comes round, each the size of the common canvas.
    std::set<int32_t> seen;
    QVERIFY(QTest::qWaitFor([&] {
      seen.insert(program.viewer.CurrentGraphic.NodeIndex);
      return seen.size() == frames.size();
    }));
    QCOMPARE(seen, std::set<int32_t>(frames.begin(), frames.end()));
    const Picture& shown = program.viewer.CurrentGraphic.Graphic;
    QCOMPARE(shown.Width, 8);   // widths 6, 7, 8 at offsets -1, -2, -4 from one anchor: -4 .. 4
    QCOMPARE(shown.Height, 9);  // heights 7, 7, 8 at offsets -7, -6, -8: -8 .. 1
    QVERIFY(!program.viewer.Commands.SavedMark);

    QTRY_COMPARE(KeyboardWidget(window), static_cast<QWidget*>(&window.Picture()));
    QTest::keyClick(KeyboardWidget(window), Qt::Key_Escape);
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuViewPlay"))->isChecked());
    QVERIFY(grid.isVisible());
    QCOMPARE(grid.SelectedNodes(), frames);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&GridList(window)));

    const QString path = QString::fromStdString((units.saved.Path() / "walk.gif").string());
    window.BeforeFileDialogShown = [path](QFileDialog& dialog) {
      WhenItHasTheKeyboard(
          dialog, [&dialog] { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); },
          [path](QWidget* name) {
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
          });
    };
    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveAnimation"});
    QImageReader reader(path, "gif");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), 3);
    const GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
    const AlignedCanvas canvas = *AnimationCanvas(program.game, frames);
    for (const int32_t node : frames) {
      const QImage frame = reader.read().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(reader.nextImageDelay(), 40);  // 25 frames a second
      const QImage expected = ui::PictureToImage(*AnimationFrame(source, node, canvas, RenderOptions{}));
      QVERIFY2(SamePixels(frame, expected), qPrintable(QStringLiteral("frame of node %1").arg(node)));
    }
  }

  // Build Archive from the pictures Save All wrote, one of them repainted:
  // the dialog names the grid's archive, Show Changes tells what would
  // change before anything is written, Build writes the new archive and,
  // asked, opens it on its own (File > Open Archive's way).
  void buildArchiveShowsTheChangesThenWritesTheNewArchive() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    const Program& program = units.program;
    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveAll"});
    // The third sprite of units.rx repainted with another palette colour.
    const int32_t third = units.grid.Nodes()[2];
    const std::filesystem::path picture =
        units.saved.Path() / (program.game.Tree[static_cast<size_t>(third) - 1].Text + ".bmp");
    std::vector<uint8_t> bmp = ReadBytes(picture);
    const uint32_t rows = bmp[10] | bmp[11] << 8 | bmp[12] << 16 | static_cast<uint32_t>(bmp[13]) << 24;
    bmp[rows] = 77;
    units.saved.Write(picture.filename().string(), bmp);

    QString changes;
    window.BeforeBuildArchiveShown = [&](ui::frmBuildArchive& dialog) {
      WhenItHasTheKeyboard(dialog, [&dialog] { return dialog.focusWidget(); }, [&](QWidget*) {
        QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("cboArchive"))->currentText(), QStringLiteral("units.rx"));
        auto* target = dialog.findChild<QLineEdit*>(QStringLiteral("txtNewArchive"));
        QCOMPARE(target->text(), QString::fromStdString((units.saved.Path() / "units.rx").string()));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdShowChanges")), Qt::LeftButton);
        changes = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtChanges"))->toPlainText();
        QVERIFY(!std::filesystem::exists(units.saved.Path() / "units.rx"));  // nothing written yet
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdBuild")), Qt::LeftButton);
      });
    };
    units.fixture.host().NextAnswer = MessageResult::kYes;  // open the new archive
    ChooseMenuItem(window, {"mnuFile", "mnuFileBuildArchive"});
    QVERIFY2(changes.startsWith(QStringLiteral("Replaced: 1, added: 0, dropped: 0, new offsets: 0")), qPrintable(changes));
    QCOMPARE(units.fixture.host().Messages.size(), size_t{1});
    QCOMPARE(units.fixture.host().Messages[0].Style, kStyleInformationYesNo);
    // The new archive differs from the game's in that one pixel alone.
    const std::vector<uint8_t> built = ReadBytes(units.saved.Path() / "units.rx");
    const std::vector<uint8_t> original = ReadBytes(units.game.Path() / "Data/Gfx/Res/units.rx");
    QCOMPARE(built.size(), original.size());
    size_t differing = 0;
    for (size_t i = 0; i < built.size(); ++i) differing += built[i] != original[i];
    QCOMPARE(differing, size_t{1});

    // Opened on its own: "Images" holds that file's sprites alone, the
    // repainted pixel (the bottom row's first, which a BMP file stores
    // first) in its new colour.
    QVERIFY(program.ScanLoaded);
    QCOMPARE(program.OpenedArchive, units.saved.Path() / "units.rx");
    const QModelIndex images = window.TreeModel().IndexOfNode(kImagesNode);
    QCOMPARE(window.TreeModel().rowCount(images), 1);  // the archive alone
    ClickNode(window, GroupRow(window, QStringLiteral("units.rx")));
    QCOMPARE(units.grid.Nodes().size(), static_cast<size_t>(kSprites));
    const int32_t repainted = units.grid.Nodes()[2];
    ClickNode(window, repainted);
    const Picture& shown = program.viewer.CurrentGraphic.Graphic;
    QCOMPARE(shown.Pixels[static_cast<size_t>(shown.Height - 1) * static_cast<size_t>(shown.Width)], uint8_t{77});
  }

  // File > Open Archive: a file picked in the dialog, under a name the game
  // does not know, becomes the only archive under "Images".
  void openArchiveShowsOneArchiveFileInTheGamesColours() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    const std::vector<uint8_t> archive = ReadBytes(units.game.Path() / "Data/Gfx/Res/units.rx");
    units.saved.Write("edited sprites.rx", archive);
    const QString path = QString::fromStdString((units.saved.Path() / "edited sprites.rx").string());
    window.BeforeFileDialogShown = [path](QFileDialog& dialog) {
      WhenItHasTheKeyboard(
          dialog, [&dialog] { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); },
          [path](QWidget* name) {
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
          });
    };
    ChooseMenuItem(window, {"mnuFile", "mnuFileOpenArchive"});
    QVERIFY(units.program.ScanLoaded);
    ClickNode(window, GroupRow(window, QStringLiteral("edited sprites.rx")));
    QCOMPARE(units.grid.Nodes().size(), static_cast<size_t>(kSprites));
    const QModelIndex images = window.TreeModel().IndexOfNode(kImagesNode);
    QCOMPARE(window.TreeModel().rowCount(images), 1);
  }

  // Five sprites picked with Ctrl and Shift go out as Save All writes them,
  // with graphics.json describing just them.
  void fiveSelectedSpritesAreSavedBySaveSelected() {
    UnitsGrid units;
    frmPixtrove& window = units.window;
    ThumbnailGrid& grid = units.grid;
    const std::vector<int32_t> nodes = grid.Nodes();
    auto* save_animation = window.findChild<QAction*>(QStringLiteral("mnuFileSaveAnimation"));
    QCOMPARE(grid.SelectedNodes().size(), size_t{1});  // the first cell, current
    QVERIFY(!save_animation->isEnabled());              // an animation takes two frames or more
    ClickCell(window, nodes[1]);
    ClickCell(window, nodes[3], Qt::ShiftModifier);
    ClickCell(window, nodes[7], Qt::ControlModifier);
    ClickCell(window, nodes[9], Qt::ControlModifier);
    QCOMPARE(grid.SelectedNodes(), (std::vector<int32_t>{nodes[1], nodes[2], nodes[3], nodes[7], nodes[9]}));
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuFileSaveSelected"))->isEnabled());
    QVERIFY(save_animation->isEnabled());

    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveSelected"});
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(units.saved.Path())) {
      files.insert(entry.path().filename().string());
    }
    const Program& program = units.program;
    std::set<std::string> expected = {std::string(kGraphicsJsonName)};
    for (const int32_t node : grid.SelectedNodes()) {
      expected.insert(program.game.Tree[static_cast<size_t>(node) - 1].Text + ".bmp");
    }
    QCOMPARE(files, expected);

    // Ctrl+A takes every cell, the grid having kept the keyboard.
    QCOMPARE(KeyboardWidget(window), static_cast<QWidget*>(&GridList(window)));
    QTest::keyClick(KeyboardWidget(window), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid.SelectedNodes(), nodes);
  }
};

QTEST_MAIN(BrowsingTest)
#include "browsing_test.moc"
