// Pixtrove's entry: the splash while the tables and the language load, then
// the main window until it closes.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <string>

#include "ui/app/built_in_texts.h"
#include "ui/app/dialog_seams.h"
#include "core/app/program.h"
#include "core/base/program_places.h"
#include "ui/app/ui_host.h"
#include "ui/viewer/frm_pixtrove.h"

namespace {

// `Main`
int Main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pixtrove"));
  QApplication::setDesktopFileName(QStringLiteral(PIXTROVE_APP_ID));

  pixtrove::ui::UiHost host;
  pixtrove::Program program(host, pixtrove::ExecutableFolder());

  std::unique_ptr<QWidget> splash = pixtrove::ui::CreateSplash();
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  const pixtrove::Problems start_problems = pixtrove::ui::InitProgramOverBuiltIn(program);

  // The splash stays up for a moment whatever the start-up took; the event
  // loop keeps it painted meanwhile.
  QEventLoop pause;
  QTimer::singleShot(1500, &pause, &QEventLoop::quit);
  pause.exec(QEventLoop::ExcludeUserInputEvents);

  pixtrove::ui::frmPixtrove window(program);
  host.SetWindow(&window);
  window.ShowAsStored();
  pixtrove::ui::CloseSplashAndShow(std::move(splash), program, start_problems);
  // `pixtrove <game-folder>` scans that folder at once. The argument's
  // bytes are the path, whatever their encoding; QApplication has taken
  // its own options out of argv already.
  if (argc > 1) {
    const std::string folder = argv[1];
    QTimer::singleShot(0, &window, [&window, folder] { window.scanFolder(folder); });
  }
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
