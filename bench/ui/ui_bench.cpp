// One redraw of the picture view: a 1024 x 768 graphic at 400 % in a box of
// a typical size, as while the user drags a scroll bar or the zoom slider;
// and how long the window's thread goes without handling an event while
// the full sample game is scanned and saved. Runs the real main window on
// Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <optional>
#include <vector>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/program.h"
#include "ui/app/ui_host.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/picture_box.h"
#include "core/app/save_commands.h"
#include "core/base/catalog.h"
#include "core/base/setting_keys.h"
#include "core/export/zip_archive.h"
#include "bench/gif_bench_work.h"
#include "core/scan/graphic_tree.h"
#include "sample_game/writers/game_writers.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/thumbnail_grid.h"
#include "sample_game/generator/sample_game.h"

namespace {

namespace fs = std::filesystem;
using pixtrove::Program;

struct BenchWindow {
  pixtrove::ui::UiHost host;
  fs::path folder = fs::temp_directory_path() / "pixtrove-ui-bench";
  std::unique_ptr<Program> program;
  std::unique_ptr<pixtrove::ui::frmPixtrove> window;

  BenchWindow() {
    fs::create_directories(folder);
    program = std::make_unique<Program>(host, folder, folder / "Pixtrove.ini");
    window = std::make_unique<pixtrove::ui::frmPixtrove>(*program);
    host.SetWindow(window.get());
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();

    // Six brightness palettes, and a graphic that follows them.
    auto& palettes = program->game.Palettes;
    palettes.resize(6);
    for (size_t slot = 0; slot < palettes.size(); ++slot) {
      palettes[slot].Loaded = true;
      for (size_t i = 0; i < palettes[slot].Colours.size(); ++i) {
        palettes[slot].Colours[i] = static_cast<uint8_t>(i * 7 + slot * 40);
      }
    }
    pixtrove::Viewer& viewer = program->viewer;
    pixtrove::Picture picture;
    picture.Kind = pixtrove::GraphicKind::Texture;
    picture.Width = 1024;
    picture.Height = 768;
    picture.Pixels.resize(size_t{1024} * 768);
    for (size_t i = 0; i < picture.Pixels.size(); ++i) picture.Pixels[i] = static_cast<uint8_t>((i / 7) ^ (i / 4096));
    pixtrove::ColourPicture(picture, palettes, 0, viewer.CurrentPalette);
    pixtrove::ShowPicture(viewer, program->host, std::move(picture), 0, 6);
    viewer.ZoomPercent = 400;
    pixtrove::DisplayGraphic(program->viewer, program->host, true);
  }
  ~BenchWindow() {
    host.SetWindow(nullptr);
    window.reset();
    fs::remove_all(folder);
  }
};

BenchWindow& Shared() {
  static BenchWindow window;
  return window;
}

// A scroll bar dragged: the ranges stay, the part shown moves.
void BM_Redraw1024x768At400Scrolling(benchmark::State& state) {
  BenchWindow& v = Shared();
  auto* bar = v.window->findChild<QScrollBar*>(QStringLiteral("hsbGraph"));
  int value = 0;
  for (auto _ : state) {
    value = (value + 7) % (bar->maximum() + 1);
    bar->setValue(value);  // redraws through the display
  }
  state.counters["box_w"] = v.window->Picture().width();
  state.counters["box_h"] = v.window->Picture().height();
}
BENCHMARK(BM_Redraw1024x768At400Scrolling)->Unit(benchmark::kMicrosecond);

// The zoom slider dragged: every move redraws with the scroll bars set anew.
void BM_Redraw1024x768At400WithReset(benchmark::State& state) {
  BenchWindow& v = Shared();
  for (auto _ : state) pixtrove::DisplayGraphic(v.program->viewer, v.program->host, true);
}
BENCHMARK(BM_Redraw1024x768At400WithReset)->Unit(benchmark::kMicrosecond);

// The same, plus painting the box on the screen.
void BM_Redraw1024x768At400AndPaint(benchmark::State& state) {
  BenchWindow& v = Shared();
  for (auto _ : state) {
    pixtrove::DisplayGraphic(v.program->viewer, v.program->host, true);
    v.window->Picture().repaint();
  }
}
BENCHMARK(BM_Redraw1024x768At400AndPaint)->Unit(benchmark::kMicrosecond);

// The longest time in milliseconds that the window's thread went without
// handling an event while work ran: a timer asks every millisecond, and the
// widest gap between two of its calls is what a user would feel as a freeze.
double LongestEventGap(const std::function<void()>& work) {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  clock.start();
  tick.start(1);
  work();
  const qint64 end = clock.nsecsElapsed();
  longest = std::max(longest, end - last);
  tick.stop();
  return static_cast<double>(longest) / 1e6;
}

// The longest of the filter box's keystrokes over the scanned tree: the
// text typed one key at a time, each change drawn. Goal: at most 20 ms.
double LongestFilterKeystroke(pixtrove::ui::frmPixtrove& window) {
  auto* filter = window.findChild<QLineEdit*>(QStringLiteral("txtFilter"));
  double longest = 0;
  for (const QString& typed : {QStringLiteral("palette"), QStringLiteral("100-199"), QStringLiteral("11932")}) {
    for (qsizetype length = 1; length <= typed.size(); ++length) {
      QElapsedTimer timer;
      timer.start();
      filter->setText(typed.left(length));
      QApplication::processEvents();
      longest = std::max(longest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    filter->clear();
    QApplication::processEvents();
  }
  return longest;
}

// The main window over a program whose settings live in folder, as Main
// opens it, without the scan report.
struct GameWindow {
  pixtrove::ui::UiHost host;
  std::unique_ptr<Program> program;
  std::unique_ptr<pixtrove::ui::frmPixtrove> window;

  explicit GameWindow(const fs::path& folder) {
    program = std::make_unique<Program>(host, folder, folder / "Pixtrove.ini");
    pixtrove::FillCatalog(program->catalog);
    program->Settings.WriteSetting(pixtrove::kShowReportKey.Name, "0");
    window = std::make_unique<pixtrove::ui::frmPixtrove>(*program);
    host.SetWindow(window.get());
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
  }
  ~GameWindow() {
    host.SetWindow(nullptr);
    window.reset();
  }
};

// The group row under "Images" with the most graphics.
int LargestGroup(pixtrove::ui::frmPixtrove& window) {
  auto& model = window.TreeModel();
  const QModelIndex images = model.IndexOfNode(pixtrove::kImagesNode);
  int largest = 0, most = 0;
  for (int row = 0; row < model.rowCount(images); ++row) {
    const int node = model.index(row, 0, images).data(pixtrove::ui::GraphicTreeModel::kNodeIndexRole).toInt();
    const int count = static_cast<int>(model.GraphicNodesUnder(node).size());
    if (count > most) most = count, largest = node;
  }
  return largest;
}

// Waits, handling events, until every cell in sight has its thumbnail.
void WaitForCellsInSight(pixtrove::ui::ThumbnailGrid& grid) {
  for (;;) {
    const auto [first, count] = grid.RowsInSight();
    bool all = true;
    const auto& nodes = grid.Nodes();
    for (int row = first; row < first + count && row < static_cast<int>(nodes.size()); ++row) {
      if (!grid.Find(nodes[static_cast<size_t>(row)])) all = false;
    }
    if (all) return;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
}

struct GridFigures {
  double FirstScreenMs = 0;  // the group selected until every cell in sight is drawn
  double ScrollMs = 0;       // the longest scroll by one screen on the window's thread
  double CacheMb = 0;        // the most the thumbnail cache held
};

// The grid of the largest archive: selected as a click in the tree selects
// it, then scrolled screen by screen, each screen drawn whole, and with
// End to the last screen and back. Goals: 100 ms, 16 ms, 64 MB.
GridFigures MeasureGrid(pixtrove::ui::frmPixtrove& window, int screens) {
  GridFigures figures;
  auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
  pixtrove::ui::ThumbnailGrid& grid = window.Grid();
  QElapsedTimer timer;
  timer.start();
  tree->setCurrentIndex(window.TreeModel().IndexOfNode(LargestGroup(window)));
  QApplication::processEvents();
  WaitForCellsInSight(grid);
  figures.FirstScreenMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  QScrollBar* bar = grid.List()->verticalScrollBar();
  for (int screen = 0; screen < screens; ++screen) {
    timer.restart();
    bar->setValue(screen == screens - 1 ? bar->maximum() : bar->value() + bar->pageStep());
    grid.List()->viewport()->repaint();
    figures.ScrollMs = std::max(figures.ScrollMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    WaitForCellsInSight(grid);
    figures.CacheMb = std::max(figures.CacheMb, static_cast<double>(grid.Cache().Bytes()) / (1 << 20));
  }
  return figures;
}

void PrintGridFigures(const GridFigures& figures, const char* what) {
  std::printf("grid first screen%s: %.1f ms\n", what, figures.FirstScreenMs);
  std::printf("grid scroll%s: %.1f ms\n", what, figures.ScrollMs);
  std::printf("thumbnail cache%s: %.1f MB\n", what, figures.CacheMb);
}

// The full sample game, scanned and saved in the window as a user does it:
// the scan dialog, Save All to files, Save all to ZIP; and the filter box
// over its 12,000 graphics.
void BM_LongestEventGapFullSample(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "pixtrove-ui-bench-full";
  fs::remove_all(folder);
  pixtrove::samplegame::GenerateSampleGame(folder / "game",
                                           {pixtrove::samplegame::Profile::kFull, pixtrove::samplegame::Edition::kTsk, 1});
  GameWindow bench(folder);
  Program& program = *bench.program;
  pixtrove::ui::frmPixtrove& window = *bench.window;
  double scan = 0, files = 0, zip = 0, keystroke = 0;
  GridFigures grid;
  pixtrove::bench::GifBenchRun gif;
  for (auto _ : state) {
    scan = LongestEventGap([&] { window.scanFolder((folder / "game").string()); });
    keystroke = LongestFilterKeystroke(window);
    grid = MeasureGrid(window, 60);
    const pixtrove::GameSource source{program.game, program.catalog, program.GamePath, program.GameVersion};
    gif = pixtrove::bench::TimeGifAnimation(
        source, pixtrove::bench::FirstSpritesOfLargestArchive(program.game, pixtrove::bench::kGifBenchFrames),
        folder / "bench.gif");
    program.SavePath = (folder / "out/").string();
    fs::remove_all(folder / "out");
    files = LongestEventGap([&] { window.saveAll(); });
    program.ZipName = "bench.zip";
    fs::remove(folder / "out" / "bench.zip");
    zip = LongestEventGap([&] { window.saveAllToZip(); });
  }
  state.counters["scan_gap_ms"] = scan;
  state.counters["save_all_gap_ms"] = files;
  state.counters["zip_gap_ms"] = zip;
  state.counters["filter_keystroke_ms"] = keystroke;
  std::printf("filter keystroke: %.1f ms\n", keystroke);
  PrintGridFigures(grid, "");
  std::printf("gif %zu frames: %.3f s\n", pixtrove::bench::kGifBenchFrames, gif.Seconds);
  fs::remove_all(folder);
}
BENCHMARK(BM_LongestEventGapFullSample)->Unit(benchmark::kMillisecond)->Iterations(1);

// The grid of an archive of 150,000 sprites, far more than any game holds:
// its cache stays within its budget however far the user scrolls.
void BM_GridOfAHundredAndFiftyThousandSprites(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "pixtrove-ui-bench-huge";
  fs::remove_all(folder);
  pixtrove::samplegame::GenerateSampleGame(folder / "game",
                                           {pixtrove::samplegame::Profile::kSmall, pixtrove::samplegame::Edition::kTsk, 1});
  std::vector<std::optional<pixtrove::writers::Sprite>> sprites;
  for (int i = 0; i < 150000; ++i) {
    pixtrove::writers::Sprite sprite{12, 12, -6, -12, std::vector<uint8_t>(144, static_cast<uint8_t>(1 + i % 200))};
    sprites.push_back(std::move(sprite));
  }
  const auto bytes = pixtrove::writers::ArchiveFile(sprites);
  const fs::path archive = folder / "game" / "Data" / "Gfx" / "Res" / "units.rx";
  fs::create_directories(archive.parent_path());
  std::FILE* out = std::fopen(archive.string().c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  GameWindow bench(folder);
  pixtrove::ui::frmPixtrove& window = *bench.window;
  GridFigures grid;
  for (auto _ : state) {
    window.scanFolder((folder / "game").string());
    grid = MeasureGrid(window, 200);
  }
  state.counters["thumbnail_cache_mb"] = grid.CacheMb;
  PrintGridFigures(grid, " (150,000 sprites)");
  std::printf("grid cells (150,000 sprites): %zu\n", window.Grid().Nodes().size());
  fs::remove_all(folder);
}
BENCHMARK(BM_GridOfAHundredAndFiftyThousandSprites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
