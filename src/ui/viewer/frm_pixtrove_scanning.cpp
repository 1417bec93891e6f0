// `frmPixtrove`'s ways to scan a game folder: the Scan command with its
// folder browser, a folder named when the program starts, and a folder
// dropped on the window. All three end in the same scan.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>

#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/scan/check_path.h"
#include "core/app/recent_games.h"
#include "core/app/scan_command.h"

#include "ui/app/language_words.h"
#include "ui/dialogs/frm_browse.h"
#include "ui/scan/frm_scan.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/graphic_tree_model.h"

namespace pixtrove::ui {

void frmPixtrove::scanGame() {
  const std::optional<BrowseChoice> choice = ShowBrowser(program_, this, frmBrowse::Mode::kLoad, BeforeBrowseShown);
  repaint();
  if (!choice) return;
  ChooseGame(program_, choice->Folder, choice->Version);
  ScanAcceptedFolder();
}

void frmPixtrove::scanFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  const std::string chosen = error ? folder : absolute.lexically_normal().string();
  const std::optional<GameFolderChoice> game = AcceptGameFolder(program_.catalog, chosen);
  if (!game) {
    ShowMessage(program_.host, chosen + "\r\n" + NotAGameFolderText(program_, chosen).toStdString(),
                kStyleExclamation);
    return;
  }
  // Accepted as the browser accepts a folder: remembered for next time.
  ChooseGame(program_, game->Path, game->Version);
  RememberGame(program_.Settings, game->Path, game->Version);
  ScanAcceptedFolder();
}

void frmPixtrove::ScanAcceptedFolder() {
  closeScan();

  {
    frmScan scan(program_, run_host_, this, [this] { ShowScanTree(); });
    tvwGraphs_->setEnabled(false);
    scan.exec();
  }
  repaint();
  if (program_.CancelRequested) {
    closeScan();
    return;
  }
  if (!BrightnessPalettesLoaded(program_)) {
    closeScan();
    ShowMessage(program_.host, program_.LangText[kSlotPalettesMissing], kStyleCritical);
    return;
  }
  // Offered again in the File menu.
  RememberRecentGame(program_.Settings, program_.GamePath);
  if (tree_model_->NodeCount() > 0) tvwGraphs_->expand(tree_model_->IndexOfNode(1));
  tvwGraphs_->setEnabled(true);
  tvwGraphs_->update();
  EnableScanCommands();
  // The keys go to the tree the scan has just filled, not to whichever
  // control happened to have the focus before.
  tvwGraphs_->setFocus(Qt::OtherFocusReason);
}

void frmPixtrove::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.first().isLocalFile()) event->acceptProposedAction();
}

void frmPixtrove::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // The path's own bytes: a name that is not UTF-8 arrives percent-encoded
  // and must not be decoded as text.
  const QByteArray path = QByteArray::fromPercentEncoding(urls.first().path(QUrl::FullyEncoded).toLatin1());
  const std::string folder(path.constData(), static_cast<size_t>(path.size()));
  // After the drop has finished, so the dragging program is not kept waiting
  // for the scan.
  QTimer::singleShot(0, this, [this, folder] { scanFolder(folder); });
}

}  // namespace pixtrove::ui
