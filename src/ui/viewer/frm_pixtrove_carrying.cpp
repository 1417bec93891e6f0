// `frmPixtrove`'s ways of carrying a graphic to another program: Edit >
// Copy Graphic onto the clipboard, and a drag with Ctrl held from the
// picture or a grid cell, which drops a PNG file into a file manager, a
// paint program or a browser. Both carry the graphic at its own size, in
// the colours it is shown in, its background transparent.

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <span>

#include "core/app/node_selection.h"
#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/scan/graphic_tree.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"

namespace pixtrove::ui {

std::optional<std::pair<pixtrove::Picture, int32_t>> frmPixtrove::GraphicToCarry() {
  const GraphicSurface& shown = program_.viewer.CurrentGraphic;
  if (!area_->GridShown()) {
    if (!shown.Exists) return std::nullopt;
    return std::pair{shown.Graphic, shown.NodeIndex};
  }
  // From the grid: its current cell, rendered as it would be shown.
  const int32_t node = grid_->CurrentNode();
  const std::optional<NodeKey> key = GraphicKeyOfNode(program_.game.Tree, node);
  if (!key) return std::nullopt;
  std::optional<pixtrove::Picture> picture = RenderForView(ViewOf(program_), *key);
  if (!picture) return std::nullopt;
  return std::pair{std::move(*picture), node};
}

void frmPixtrove::copyGraphic() {
  const auto carried = GraphicToCarry();
  if (!carried) return;
  const QImage image = PictureToImage(carried->first);
  if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

void frmPixtrove::dragGraphic() {
  const auto carried = GraphicToCarry();
  if (!carried) return;
  const auto& [picture, node] = *carried;
  if (!drag_folder_) drag_folder_ = std::make_unique<QTemporaryDir>();
  if (!drag_folder_->isValid()) return;
  // The file the drop takes is the PNG file Save Graphic would write, under
  // its name; it stays until the window closes, as a drop may be read late.
  const std::filesystem::path file = std::filesystem::path(drag_folder_->path().toStdString()) /
                                     SaveFileTitle(program_.game.Tree, node, GraphicFileFormat::kPng);
  try {
    const std::vector<uint8_t> bytes = EncodeGraphic(picture, GraphicFileFormat::kPng);
    const std::span<const uint8_t> whole(bytes);
    WriteFileAtomically(file, std::span(&whole, 1));
  } catch (const ProgramError& error) {
    ReportError(program_.host, program_.LangText, error, kSaveBitmapCodeSource);
    return;
  }
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
  data->setImageData(PictureToImage(picture));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  if (BeforeDragStarts) BeforeDragStarts(*data);
  drag->exec(Qt::CopyAction);
}

}  // namespace pixtrove::ui
