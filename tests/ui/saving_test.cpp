// Window tests of saving: Save Graphic, Save All with its progress dialog,
// and Save all to ZIP, driven through the main window's commands.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <nlohmann/json.hpp>
#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <fstream>
#include <map>

#include "core/base/numbers.h"
#include "core/app/program.h"
#include "core/export/bmp_writer.h"
#include "core/export/sprite_sheet.h"
#include "core/scan/game_data.h"
#include "ui/export/frm_save_all.h"
#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"
#include "support/format_bytes.h"
#include "support/memory_cap.h"
#include "support/zip_reader.h"
#include "ui_fixture.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/picture_box.h"

using namespace pixtrove;
using namespace pixtrove::testing;
using pixtrove::ui::frmPixtrove;
using pixtrove::ui::frmSaveAll;
using pixtrove::ui::GraphicTreeModel;

namespace fs = std::filesystem;

namespace {

constexpr int kZipSprites = 180;
// Enough graphics that a run is still going when a click reaches Cancel.
constexpr int kManySprites = 4000;
constexpr int kSettledBeforeClick = 30;

// The small sample game; with sprites > 0 its houses archive is replaced by
// one of that many small sprites, each of its own colour, so that a run has
// more than two full batches of 100 graphics.
void GenerateGame(const TempFolder& game, int sprites = 0) {
  samplegame::SampleOptions options;
  options.profile = samplegame::Profile::kSmall;
  samplegame::GenerateSampleGame(game.Path(), options);
  if (sprites == 0) return;
  std::vector<std::optional<writers::Sprite>> entries;
  for (int i = 0; i < sprites; ++i) {
    writers::Sprite sprite;
    sprite.Width = static_cast<int16_t>(3 + i % 7);
    sprite.Height = static_cast<int16_t>(2 + i % 5);
    sprite.Pixels.assign(static_cast<size_t>(sprite.Width * sprite.Height), static_cast<uint8_t>(1 + i % 250));
    entries.push_back(sprite);
  }
  game.Write("Data/Gfx/Res/houses.rx", writers::ArchiveFile(entries));
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int SelectedNode(frmPixtrove& window) {
  return window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"))
      ->currentIndex()
      .data(GraphicTreeModel::kNodeIndexRole)
      .toInt();
}

QString PanelText(QWidget& window, int panel) {
  return window.findChild<QLabel*>(QStringLiteral("sbStatus_%1").arg(panel))->text();
}

bool PanelHasPicture(QWidget& window, int panel) {
  return !window.findChild<QLabel*>(QStringLiteral("sbStatus_%1").arg(panel))->pixmap().isNull();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Right edge of a child in its parent's coordinates.
int RightEdge(const QWidget* widget) { return widget->geometry().right(); }

}  // namespace

class SavingTest : public QObject {
  Q_OBJECT

 private:
  // A scanned small sample game, saving into the game folder's Graphics.
  struct Scanned {
    UiFixture fixture;
    TempFolder game;
    frmPixtrove* window = nullptr;
    fs::path save_folder;
    explicit Scanned(int sprites = 0) {
      GenerateGame(game, sprites);
      window = &fixture.OpenWindow();
      fixture.Scan(game.Path().string());
      save_folder = game.Path() / "Graphics";
    }
    int Nodes() { return static_cast<int>(fixture.program().game.Tree.size()); }
  };

 private slots:
  void saveGraphicWritesTheGraphicAndTurnsAutoSaveOff() {
    Scanned s;
    frmPixtrove& window = *s.window;
    QVERIFY(s.fixture.program().ScanLoaded);
    QCOMPARE(s.fixture.program().SavePath, s.game.Slashed() + "Graphics/");

    // Nothing shown yet: nothing happens, Auto Save included.
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionAutoSave"});
    ChooseMenuItem(window, {"mnuFile", "mnuFileSave"});
    QVERIFY(FilesIn(s.save_folder).empty());
    QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuOptionAutoSave"))->isChecked());
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionAutoSave"});

    ClickNode(window, 6);
    ChooseMenuItem(window, {"mnuOptions", "mnuOptionAutoSave"});  // on after the graphic is shown: nothing written yet
    QVERIFY(FilesIn(s.save_folder).empty());
    QVERIFY(window.findChild<QAction*>(QStringLiteral("tlbTools_1"))->isChecked());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);  // Save Graphic's shortcut
    const std::string name = s.fixture.program().game.Tree[5].Text + ".bmp";
    QCOMPARE(FilesIn(s.save_folder), std::vector<std::string>{name});
    QCOMPARE(fs::file_size(s.save_folder / name), EncodeGraphic(s.fixture.program().viewer.CurrentGraphic.Graphic, GraphicFileFormat::kBmp).size());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuOptionAutoSave"))->isChecked());
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("tlbTools_1"))->isChecked());
    QVERIFY(PanelHasPicture(window, 3));
    QVERIFY(s.fixture.program().viewer.CurrentGraphic.Saved);

    // Toolbar button 1 and the context menu's Save Image do the same.
    ClickNode(window, 7);
    ClickToolButton(window, QStringLiteral("tlbTools_1"));
    QVERIFY(!window.findChild<QAction*>(QStringLiteral("tlbTools_1"))->isChecked());
    ClickNode(window, 8);
    ChooseContextItem(window, &window.Picture(), QPoint(8, 8), {QStringLiteral("mnuContextSave")});
    QCOMPARE(FilesIn(s.save_folder).size(), size_t{3});
    QVERIFY(s.fixture.host().ErrorReports.empty());
  }

  // The context menu of a palette on show saves it for paint programs; the
  // item is there only while a palette is on show.
  void aPalettesContextMenuSavesItForPaintPrograms() {
    Scanned s;
    frmPixtrove& window = *s.window;
    QAction* item = window.findChild<QAction*>(QStringLiteral("mnuContextSavePalette"));
    QVERIFY(item);
    ClickNode(window, s.Nodes());  // a sprite
    QVERIFY(!item->isVisible());
    ClickNode(window, 6);  // the first palette
    QVERIFY(item->isVisible());
    QCOMPARE(item->text(), QStringLiteral("Save &Palette (GIMP, JASC, Adobe)"));
    ChooseContextItem(window, &window.Picture(), QPoint(8, 8), {QStringLiteral("mnuContextSavePalette")});
    const std::string name = s.fixture.program().game.Tree[5].Text;
    QCOMPARE(FilesIn(s.save_folder), (std::vector<std::string>{name + ".act", name + ".gpl", name + ".pal"}));
    QVERIFY(s.fixture.host().ErrorReports.empty());
  }

  // Offered while a sprite is shown; writes that sprite's archive's sheet
  // (and no other archive's) with its JSON, after the progress dialog.
  void saveSpriteSheetWritesTheShownSpritesArchive() {
    Scanned s;
    frmPixtrove& window = *s.window;
    QAction* item = window.findChild<QAction*>(QStringLiteral("mnuFileSaveSheet"));
    QVERIFY(item);
    QVERIFY(!item->isEnabled());  // nothing shown
    ClickNode(window, 6);         // a palette
    QVERIFY(!item->isEnabled());
    const Program& program = s.fixture.program();
    ClickNode(window, s.Nodes());  // the last sprite
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("Save Sprite S&heet"));
    bool dialog_shown = false;
    window.BeforeSaveAllShown = [&](frmSaveAll&) { dialog_shown = true; };
    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveSheet"});
    QVERIFY(dialog_shown);

    const int16_t archive = ArchiveOfNode(program.game, s.Nodes());
    std::string stem = program.game.GameFiles[static_cast<size_t>(archive)].FileName;
    stem = stem.substr(0, stem.rfind('.'));
    size_t sprites = 0;
    for (const SpriteEntry& sprite : program.game.Sprites) sprites += sprite.FileIndex == archive && sprite.Status != 0;
    size_t frames = 0;
    for (const std::string& name : FilesIn(s.save_folder)) {
      QVERIFY2(name.rfind(stem, 0) == 0, name.c_str());
      if (fs::path(name).extension() != ".json") continue;
      std::ifstream in(s.save_folder / name);
      const auto sheet = nlohmann::json::parse(in);
      for (const auto& frame : sheet["frames"]) frames += frame["frame"]["w"].get<int>() > 0;
    }
    QCOMPARE(frames, sprites);
    QVERIFY(s.fixture.host().ErrorReports.empty());
  }

  void saveGraphicReportsAFailedWriteNamingTheFile() {
    Scanned s;
    s.fixture.program().game.Tree[5].Text = std::string(300, 's');  // a name the file system refuses
    ClickNode(*s.window, 6);
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileSave"});
    QCOMPARE(s.fixture.host().ErrorReports.size(), size_t{1});
    const std::string& report = s.fixture.host().ErrorReports[0];
    QVERIFY(report.find("modGraphics_SaveBitmap") != std::string::npos);
    QVERIFY(report.find("Graphics/" + std::string(300, 's') + ".bmp") != std::string::npos);
    // What failed and why come first, in words; trying again cannot help here.
    QVERIFY(report.starts_with("The file could not be saved.\r\n"));
    QVERIFY(report.find("The file system does not accept this name") < report.find("modGraphics_SaveBitmap"));
    QVERIFY(report.find("try again") == std::string::npos);
    QVERIFY(!PanelHasPicture(*s.window, 3));
  }

  void saveAllWritesEveryGraphicAndLeavesTheViewAsItWas() {
    Scanned s;
    frmPixtrove& window = *s.window;
    ClickNode(window, 7);
    const QString status_before = PanelText(window, 5);
    QVERIFY(!status_before.isEmpty());
    QString caption, heading, tooltip, first_progress;
    int range_min = 0, range_max = 0;
    bool laid_out = false;
    window.BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      caption = dialog.windowTitle();
      heading = dialog.findChild<QLabel*>(QStringLiteral("lblDialogCaption"))->text();
      tooltip = dialog.findChild<QLabel*>(QStringLiteral("pbxIcon"))->toolTip();
      auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"));
      auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("prbSaveProgress"));
      auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblDialogCaption"));
      // Cancel inside the dialog; the bar ends under the heading's end.
      laid_out = RightEdge(cancel) < dialog.width() && std::abs(RightEdge(bar) - RightEdge(label)) <= 1 &&
                 cancel->text() == QStringLiteral("Cancel");
      dialog.AfterProgress = [&dialog, &first_progress, &range_min, &range_max](int node) {
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("prbSaveProgress"));
        if (node == 6) {
          first_progress = dialog.findChild<QLabel*>(QStringLiteral("lblProgress"))->text();
          range_min = bar->minimum();
          range_max = bar->maximum();
        }
      };
    };
    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveAll"});

    QCOMPARE(caption, QStringLiteral("Pixtrove - Save All"));
    QCOMPARE(heading, QStringLiteral("Saving all graphics"));
    QCOMPARE(tooltip, QStringLiteral("Saving the graphics as BMP files"));
    QVERIFY(laid_out);
    const int nodes = s.Nodes();
    QCOMPARE(range_min, 6);
    QCOMPARE(range_max, nodes);
    QCOMPARE(first_progress, QStringLiteral("%1 %").arg(static_cast<int>(RoundHalfEven(6.0 / nodes * 100))));
    QCOMPARE(static_cast<int>(FilesIn(s.save_folder).size()), nodes - 5 + 1);  // and graphics.json

    // Afterwards the graphic selected before is still selected and shown,
    // with its status texts.
    const Program& program = s.fixture.program();
    QVERIFY(!program.viewer.DisplayBusy);
    QVERIFY(program.viewer.CurrentGraphic.Exists);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, 7);
    QVERIFY(window.Picture().ShowsGraphic());
    QCOMPARE(SelectedNode(window), 7);
    QCOMPARE(PanelText(window, 5), status_before);
    QVERIFY(s.fixture.host().ErrorReports.empty());
    Snapshot(window, QStringLiteral("main_after_save_all"));
  }

  void theProgressWindowIsDrawnAtZeroBeforeTheFirstGraphicIsWritten() {
    Scanned s;
    frmPixtrove& window = *s.window;
    // What the dialog shows, and what the save folder holds, the first time
    // the dialog is drawn.
    class FirstPaint : public QObject {
     public:
      FirstPaint(QWidget* dialog, const fs::path& folder) : QObject(dialog), folder_(folder) {}
      bool seen = false;
      QString progress;
      size_t files = 0;

     protected:
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
          seen = true;
          progress = static_cast<QWidget*>(watched)->findChild<QLabel*>(QStringLiteral("lblProgress"))->text();
          files = FilesIn(folder_).size();
        }
        return false;
      }

     private:
      const fs::path& folder_;
    };
    FirstPaint* first = nullptr;
    bool seen = false;
    QString progress;
    size_t files = 99;
    window.BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      first = new FirstPaint(&dialog, s.save_folder);
      dialog.installEventFilter(first);
      dialog.AfterProgress = [&](int) {
        if (!first) return;
        seen = first->seen;
        progress = first->progress;
        files = first->files;
        first = nullptr;
      };
    };
    ChooseMenuItem(window, {"mnuFile", "mnuFileSaveAll"});
    QVERIFY(seen);
    QCOMPARE(progress, QStringLiteral("0 %"));
    QCOMPARE(files, size_t{0});
  }

  void cancelStopsTheRunAfterTheGraphicUnderWay() {
    Scanned s;
    bool cancel_disabled = false;
    s.window->BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      dialog.AfterProgress = [&dialog, &cancel_disabled](int node) {
        if (node != 8) return;
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancel_disabled = !cancel->isEnabled();
        Snapshot(dialog, QStringLiteral("save_all_cancelled"));
      };
    };
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileSaveAll"});
    QVERIFY(cancel_disabled);
    QCOMPARE(FilesIn(s.save_folder).size(), size_t{4});  // nodes 6, 7 and 8, and their graphics.json
    QVERIFY(!s.fixture.program().viewer.DisplayBusy);
    QVERIFY(s.fixture.host().Messages.empty());  // a cancel is no failure
  }

  void saveAllToZipPutsEveryGraphicIntoTheArchiveInBatches() {
    Scanned s(kZipSprites);
    const int graphics = s.Nodes() - 5;
    QVERIFY(graphics > 200);

    // A plain export first: the archive must hold exactly these files.
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileSaveAll"});
    const fs::path reference = s.game.Path() / "reference";
    fs::rename(s.save_folder, reference);
    QCOMPARE(static_cast<int>(FilesIn(reference).size()), graphics + 1);  // and graphics.json

    // The archive is built under a temporary name and takes its own name
    // only at the end; until then the entries arrive there in batches.
    std::map<int, long> entries_after;  // graphic number -> complete entries in the temporary archive
    bool named_early = false;
    QString tooltip;
    s.window->BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      tooltip = dialog.findChild<QLabel*>(QStringLiteral("pbxIcon"))->toolTip();
      dialog.AfterProgress = [&](int node) {
        const int graphic = node - 5;
        if (graphic == 100) Snapshot(dialog, QStringLiteral("save_all_zip"));
        if (graphic == 99 || graphic == 100 || graphic == 199 || graphic == 200 || graphic == graphics) {
          const auto temporary = TemporaryArchive(s.save_folder / "KaM Graphics.zip");
          entries_after[graphic] = temporary ? CompleteEntries(ReadBytes(*temporary)) : -1;
        }
        named_early = named_early || fs::exists(s.save_folder / "KaM Graphics.zip");
      };
    };
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileZipAll"});

    QCOMPARE(tooltip, QStringLiteral("Saving the graphics into the ZIP archive"));
    QVERIFY(!named_early);
    // The read-me first, then a batch after each 100th graphic, the rest
    // once the loop is over.
    QCOMPARE(entries_after[99], 1L);
    QCOMPARE(entries_after[100], 101L);
    QCOMPARE(entries_after[199], 101L);
    QCOMPARE(entries_after[200], 201L);
    QCOMPARE(entries_after[graphics], 201L);
    const fs::path archive = s.save_folder / "KaM Graphics.zip";
    QCOMPARE(FilesIn(s.save_folder), std::vector<std::string>{"KaM Graphics.zip"});  // no BMP left
    QVERIFY(UnzipTestPasses(archive));

    const auto entries = ReadZipEntries(archive);
    QVERIFY(entries.has_value());
    QCOMPARE(static_cast<int>(entries->size()), graphics + 2);  // the read-me and graphics.json
    for (const std::string& name : FilesIn(reference)) {
      const auto entry = entries->find(name);
      QVERIFY2(entry != entries->end(), name.c_str());
      QVERIFY2(entry->second == ReadBytes(reference / name), name.c_str());
    }
    const auto& read_me_bytes = entries->at("000_ReadMe.txt");
    const std::string read_me(read_me_bytes.begin(), read_me_bytes.end());
    const std::string expected_start = "This ZIP Archive is created by Pixtrove Version 1.0.2\r\n\r\n"
                                       "This archive contains graphics originating from:\r\n\r\n"
                                       "Game : TSK\r\nPath : " + s.game.Slashed() + "\r\nFormat : BMP\r\nMetadata : graphics.json (each file's kind, size and source; sprites' offsets)\r\n\r\nZip-Archive created : ";
    QCOMPARE(QString::fromStdString(read_me.substr(0, expected_start.size())), QString::fromStdString(expected_start));
    QVERIFY(read_me.find("\r\n", expected_start.size()) == std::string::npos);  // the last line has no line end
    QVERIFY(s.fixture.host().Messages.empty());
    QVERIFY(!s.fixture.program().viewer.DisplayBusy);
  }

  void anExistingArchiveIsReplacedOnlyWhenTheUserSaysSo() {
    Scanned s;
    fs::create_directories(s.save_folder);
    const fs::path archive = s.save_folder / "KaM Graphics.zip";
    WriteText(archive, "old");
    s.fixture.host().NextAnswer = MessageResult::kNo;
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileZipAll"});
    QCOMPARE(s.fixture.host().Messages.size(), size_t{1});
    QCOMPARE(s.fixture.host().Messages[0].Style, kStyleExclamationYesNo);
    QCOMPARE(QString::fromStdString(s.fixture.host().Messages[0].Text),
             QString::fromStdString(archive.string() + "\r\nThis archive exists already. Do you want to replace it?"));
    QCOMPARE(fs::file_size(archive), uintmax_t{3});

    s.fixture.host().NextAnswer = MessageResult::kYes;
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileZipAll"});
    QCOMPARE(CountZipEntries(archive), static_cast<long>(s.Nodes() - 5 + 2));  // the read-me and graphics.json
  }

  void aFailedBatchEndsTheRunAndKeepsTheEarlierBatches() {
    Scanned s(kZipSprites);
    const fs::path archive = s.save_folder / "KaM Graphics.zip";
    int last_graphic = 0;
    s.window->BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      dialog.AfterProgress = [&](int node) {
        last_graphic = node - 5;
        // The disk fills during the second batch: the archive may grow by
        // its central directory, not by a batch.
        if (last_graphic == 150) {
          const auto temporary = TemporaryArchive(archive);
          QVERIFY(temporary.has_value());
          ::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{fs::file_size(*temporary) + 16384, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &limit);
        }
      };
    };
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileZipAll"});
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, SIG_DFL);
    QCOMPARE(s.fixture.host().Messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(s.fixture.host().Messages[0].Text),
             QStringLiteral("The saved graphics could not be added to the ZIP archive."));
    QCOMPARE(s.fixture.host().Messages[0].Style, kStyleCritical);
    QCOMPARE(last_graphic, 199);  // the run ended at the graphic that made the batch full
    QCOMPARE(CountZipEntries(archive), 101L);
    QVERIFY(UnzipTestPasses(archive));
    QCOMPARE(FilesIn(s.save_folder), std::vector<std::string>{"KaM Graphics.zip"});
    QVERIFY(!s.fixture.program().viewer.DisplayBusy);
  }

  // A sprite larger than the memory left (256 MB of pixels, a sparse file
  // on disk) meets a failed allocation on the run's thread: that graphic is
  // reported and left out, the run saves the others, and the window goes
  // on as before.
  void aSpriteTooLargeForTheMemoryLeftIsReportedAndTheRunGoesOn() {
    constexpr int16_t kHugeSide = 16000;
    constexpr uint64_t kRoom = 96ull << 20;
    Scanned s;
    {
      const fs::path archive = s.game.Path() / "Data/Gfx/Res/houses.rx";
      Bytes head = Header(3, {1, 1, 1});
      const Bytes small = RawRecord(2, 2, 4);
      const Bytes huge = RawRecord(kHugeSide, kHugeSide, 0);
      head.insert(head.end(), small.begin(), small.end());
      head.insert(head.end(), huge.begin(), huge.end());
      std::ofstream out(archive, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
      out.seekp(static_cast<std::streamoff>(head.size() + uint64_t{kHugeSide} * kHugeSide));
      out.write(reinterpret_cast<const char*>(small.data()), static_cast<std::streamsize>(small.size()));
    }
    s.fixture.Scan(s.game.Path().string());
    frmPixtrove& window = *s.window;
    const int nodes = s.Nodes();
    const Program& program = s.fixture.program();
    int huge_node = 0;
    for (const TreeNode& node : program.game.Tree) {
      const auto key = ParseNodeKey(node.Key);
      if (key && key->Kind == GraphicKind::Image && program.game.Sprites[static_cast<size_t>(key->Index)].Width == kHugeSide) {
        huge_node = node.Index;
      }
    }
    QVERIFY(huge_node > 0);
    ClickNode(window, 7);
    {
      testing::MemoryCap cap(kRoom);
      QVERIFY(cap.Set());
      ChooseMenuItem(window, {"mnuFile", "mnuFileSaveAll"});
    }
    QCOMPARE(s.fixture.host().ErrorReports.size(), size_t{1});
    const std::string& report = s.fixture.host().ErrorReports[0];
    QVERIFY(report.find("Out of memory") != std::string::npos);
    QVERIFY(report.find("modImages_ShowImage") != std::string::npos);
    const std::vector<std::string> files = FilesIn(s.save_folder);
    QCOMPARE(static_cast<int>(files.size()), nodes - 5 - 1 + 1);  // and graphics.json
    const std::string huge_file = SaveFileTitle(program.game.Tree, huge_node, GraphicFileFormat::kBmp);
    QVERIFY(std::find(files.begin(), files.end(), huge_file) == files.end());
    QCOMPARE(SelectedNode(window), 7);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, 7);
    // The window goes on: the next graphic clicked is shown.
    ClickNode(window, nodes);
    QCOMPARE(program.viewer.CurrentGraphic.NodeIndex, nodes);
    QVERIFY(window.Picture().ShowsGraphic());
  }

  // Cancel clicked while the run goes on by itself on its own thread (no
  // test seam holds it between graphics): the run stops at the graphic in
  // hand. What the folder holds once the click is handled, and at most that
  // graphic's file more, is what is left; the rest never get a file.
  void aClickOnCancelStopsARunningRunAtTheGraphicInHand() {
    for (const bool zip : {false, true}) {
      Scanned s(kManySprites);
      const int graphics = s.Nodes() - 5;
      const fs::path archive = s.save_folder / "KaM Graphics.zip";
      size_t files_at_click = 0;
      bool clicked = false;
      QTimer watch;
      s.window->BeforeSaveAllShown = [&](frmSaveAll& dialog) {
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("prbSaveProgress"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"));
        QObject::connect(&watch, &QTimer::timeout, &dialog, [&, bar, cancel] {
          if (clicked || bar->value() < 6 + kSettledBeforeClick) return;
          QTest::mouseClick(cancel, Qt::LeftButton);
          clicked = true;
          // Counted once the click is handled: the run may be naming the
          // file of the graphic in hand, and no other after it.
          files_at_click = zip ? 0 : FilesIn(s.save_folder).size();
        });
        watch.start(1);
      };
      ChooseMenuItem(*s.window, {"mnuFile", zip ? "mnuFileZipAll" : "mnuFileSaveAll"});
      watch.stop();
      QVERIFY(clicked);
      if (zip) {
        // The archive holds the read-me and the graphics settled before
        // the run stopped; far from all of them.
        const long entries = CountZipEntries(archive);
        QVERIFY(entries > kSettledBeforeClick);
        QVERIFY(entries < graphics);
        QVERIFY(UnzipTestPasses(archive));
      } else {
        // And graphics.json of the files written.
        const size_t left = FilesIn(s.save_folder).size() - 1;
        QVERIFY2(left >= files_at_click && left <= files_at_click + 1,
                 qPrintable(QStringLiteral("%1 files at the click, %2 after").arg(files_at_click).arg(left)));
        QVERIFY(static_cast<int>(left) < graphics);
      }
      QVERIFY(s.fixture.host().Messages.empty());  // a cancel is no failure
    }
  }

  void theCloseBoxActsAsCancel() {
    Scanned s;
    bool still_open = false;
    s.window->BeforeSaveAllShown = [&](frmSaveAll& dialog) {
      dialog.AfterProgress = [&dialog, &still_open](int node) {
        if (node != 7) return;
        dialog.close();
        still_open = dialog.isVisible();
      };
    };
    ChooseMenuItem(*s.window, {"mnuFile", "mnuFileSaveAll"});
    QVERIFY(still_open);  // the run closes the dialog itself
    QCOMPARE(FilesIn(s.save_folder).size(), size_t{2 + 1});  // and graphics.json
  }
};

QTEST_MAIN(SavingTest)
#include "saving_test.moc"
