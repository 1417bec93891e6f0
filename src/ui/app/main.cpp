// Pixtrove's entry: the splash while the tables and the language load, then
// the main window until it closes.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "app/dialog_seams.h"
#include "app/program.h"
#include "app/ui_host.h"
#include "viewer/frm_pixtrove.h"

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

  pixtrove::InitProgram(program);

  // The splash stays up for a moment whatever the start-up took; the event
  // loop keeps it painted meanwhile.
  QEventLoop pause;
  QTimer::singleShot(1500, &pause, &QEventLoop::quit);
  pause.exec(QEventLoop::ExcludeUserInputEvents);

  pixtrove::ui::frmPixtrove window(program);
  host.SetWindow(&window);
  splash->hide();
  splash.reset();
  window.ShowAsStored();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }
