// pixtrove-window-picture: draws the main window, off screen, as a newcomer
// first sees it after `make run`: the sample game scanned and one of its
// sprites on show. The picture goes into the read-me.
//
//   pixtrove-window-picture <file.png>
//
// It runs the window program's own classes on Qt's offscreen platform and
// picks the folder in the folder browser as a user would.

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "core/app/program.h"
#include "core/base/program_places.h"
#include "ui/app/ui_host.h"
#include "ui/dialogs/frm_browse.h"
#include "sample_game/generator/sample_game.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
// The first terrain texture: a picture says more than a palette.
constexpr const char* kShownNode = "T0";

int NodeOf(const pixtrove::Program& program, const std::string& key) {
  for (const pixtrove::TreeNode& node : program.game.Tree) {
    if (node.Key == key) return node.Index;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An option in place of the file name asks for help, not for a picture
  // file named after it.
  const std::string_view usage = "usage: pixtrove-window-picture <file.png>\n";
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(usage.data(), stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(usage.data(), stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir work;
  const std::filesystem::path folder = work.path().toStdString();
  const std::filesystem::path game = folder / "SampleGame";
  pixtrove::samplegame::GenerateSampleGame(game, {});
  // Settings of its own, so nothing of the user's is read or written, and no
  // scan report to close.
  const std::filesystem::path settings = folder / "Pixtrove.ini";
  std::ofstream(settings) << "[Pixtrove]\r\nShowReport=0\r\n";

  pixtrove::ui::UiHost host;
  pixtrove::Program program(host, pixtrove::ExecutableFolder(), settings);
  pixtrove::InitProgram(program);
  pixtrove::ui::frmPixtrove window(program);
  host.SetWindow(&window);
  window.resize(kWidth, kHeight);
  window.show();

  window.BeforeBrowseShown = [&game](pixtrove::ui::frmBrowse& browse) {
    QTimer::singleShot(0, &browse, [&browse, &game] {
      browse.ShowFolder(game.string());
      browse.acceptFolder();
    });
  };
  window.scanGame();
  const int node = NodeOf(program, kShownNode);
  auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwGraphs"));
  if (node == 0 || tree == nullptr) {
    std::fprintf(stderr, "pixtrove-window-picture: the scan did not list %s\n", kShownNode);
    return 1;
  }
  const QModelIndex index = window.TreeModel().IndexOfNode(node);
  tree->setCurrentIndex(index);
  tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
  QApplication::processEvents();

  if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "pixtrove-window-picture: %s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}
