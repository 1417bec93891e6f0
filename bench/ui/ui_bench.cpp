// One redraw of the picture view: a 1024 x 768 graphic at 400 % in a box of
// a typical size, as while the user drags a scroll bar or the zoom slider.
// Runs the real main window on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>
#include <memory>

#include "core/app/program.h"
#include "ui/app/ui_host.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/picture_box.h"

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
