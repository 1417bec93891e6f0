// `frmPixtrove`'s animation commands: View > Play, Back and Forth, Frame
// Rate and File > Save Animation, over the sprites selected in the grid.

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>

#include "core/app/node_selection.h"
#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/app/view_options.h"
#include "core/base/language.h"
#include "core/export/animation.h"
#include "core/export/archive_sprites.h"
#include "core/export/sprite_sheet.h"
#include "core/imaging/display.h"
#include "core/imaging/surface.h"
#include "core/scan/game_data.h"
#include "ui/app/widget_keys.h"
#include "ui/app/dialog_texts.h"
#include "ui/export/frm_save_all.h"
#include "ui/viewer/animation_player.h"
#include "ui/viewer/frm_pixtrove.h"
#include "ui/viewer/main_menus.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/status_panels.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/thumbnail_model.h"
#include "ui/viewer/viewer_area.h"

namespace pixtrove::ui {

namespace {

PlayMode PlayModeOf(const Viewer& viewer) { return viewer.BackAndForth ? PlayMode::kBackAndForth : PlayMode::kLoop; }

// "units_00017-00024": the archive's name and the first and last sprite's
// numbers, the name a Save Animation offers.
QString AnimationName(const GameData& game, const std::vector<int32_t>& nodes) {
  QString archive = QStringLiteral("animation");
  if (const int16_t file = ArchiveOfNode(game, nodes.front())) {
    archive = QString::fromStdString(std::filesystem::path(game.GameFiles[static_cast<size_t>(file)].FileName).stem().string());
  }
  return archive + QLatin1Char('_') + ThumbnailCaption(game, nodes.front()) + QLatin1Char('-') +
         ThumbnailCaption(game, nodes.back());
}

// The keyboard to widget once the menu that ran the command has closed: a
// closing menu gives it back to the widget that had it before, which Play
// has just hidden.
void GiveKeyboardTo(QWidget* widget) {
  QTimer::singleShot(0, widget, [widget] { widget->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

void frmPixtrove::ConnectAnimation() {
  player_ = new AnimationPlayer(this);
  player_->SetFramesPerSecond(program_.viewer.FramesPerSecond);
  player_->SetMode(PlayModeOf(program_.viewer));
  connect(player_, &AnimationPlayer::FrameShown, this, [this](const pixtrove::Picture& frame, int32_t node, bool first) {
    SetGraphicStatus(ViewOf(program_), node);
    // Shown as any graphic is, zoom, background and pixel panel alike, but
    // never saved by Auto Save: these are frames, not the sprite's file.
    ShowPicture(program_.viewer, program_.host, frame, SpriteOfNode(program_.game, node).value_or(0), node);
    DisplayGraphic(program_.viewer, program_.host, first);
  });
  connect(player_, &AnimationPlayer::Failed, this, &frmPixtrove::StopPlaying);

  // Esc on the picture stops the animation, as it ends a slide show.
  AddWidgetKey(pbxGraph_, "actStopPlaying", QKeySequence(Qt::Key_Escape), [this] {
    if (player_->Playing()) startOrStopPlaying();
  });
}

void frmPixtrove::startOrStopPlaying() {
  if (player_->Playing()) {
    // Back to the grid, the frame last shown its current cell.
    const int32_t shown = program_.viewer.CurrentGraphic.NodeIndex;
    StopPlaying();
    if (grid_group_ != 0) {
      const std::vector<int32_t> selected = grid_->SelectedNodes();
      ShowGridOf(grid_group_, shown);
      grid_->SelectNodesQuietly(selected, shown);
      GiveKeyboardTo(grid_->List());
    }
    return;
  }
  if (!area_->GridShown()) {
    menus_->CheckPlaying(false);
    return;
  }
  const GameSource source{program_.game, program_.catalog, program_.GamePath, program_.GameVersion};
  const std::vector<int32_t> selected = grid_->SelectedNodes();
  area_->ShowGrid(false);
  if (!player_->Start(source, selected, program_.viewer.CurrentPalette)) {
    area_->ShowGrid(true);
    menus_->CheckPlaying(false);
    program_.host.Beep();
    return;
  }
  menus_->CheckPlaying(true);
  GiveKeyboardTo(pbxGraph_);
}

void frmPixtrove::StopPlaying() {
  player_->Stop();
  menus_->CheckPlaying(false);
}

void frmPixtrove::toggleBackAndForth() {
  menus_->mnuViewBackAndForth->setChecked(ToggleBackAndForth(program_));
  player_->SetMode(PlayModeOf(program_.viewer));
}

void frmPixtrove::chooseFrameRate() {
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("dlgFrameRate"));
  dialog.setWindowTitle(Text(program_, kSlotMenuViewFrameRate).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
  dialog.setLabelText(Text(program_, kSlotFrameRatePrompt));
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(kFewestFramesPerSecond, kMostFramesPerSecond);
  dialog.setIntValue(program_.viewer.FramesPerSecond);
  dialog.setOkButtonText(Text(program_, kSlotOk));
  dialog.setCancelButtonText(Text(program_, kSlotCancel));
  if (BeforeFrameRateShown) BeforeFrameRateShown(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  player_->SetFramesPerSecond(ChooseFramesPerSecond(program_, dialog.intValue()));
}

void frmPixtrove::saveAnimation() {
  const std::vector<int32_t> selected = grid_->SelectedNodes();
  if (selected.size() < 2) return;
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("dlgSaveAnimation"));
  // The same dialog on every desktop, in the program's language.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setWindowTitle(Text(program_, kSlotMenuFileSaveAnimation).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
  const QString gif = Text(program_, kSlotAnimationGif) + QStringLiteral(" (*.gif)");
  const QString png = Text(program_, kSlotAnimationPngSequence) + QStringLiteral(" (*.png)");
  dialog.setNameFilters({gif, png});
  dialog.setDefaultSuffix(QStringLiteral("gif"));
  connect(&dialog, &QFileDialog::filterSelected, &dialog,
          [&dialog, png](const QString& filter) { dialog.setDefaultSuffix(filter == png ? "png" : "gif"); });
  dialog.setDirectory(QString::fromStdString(program_.SavePath));
  dialog.selectFile(AnimationName(program_.game, selected));
  if (BeforeFileDialogShown) BeforeFileDialogShown(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

  const std::filesystem::path path = dialog.selectedFiles().front().toStdString();
  AnimationOptions options;
  options.Mode = PlayModeOf(program_.viewer);
  options.FramesPerSecond = program_.viewer.FramesPerSecond;
  options.Format = path.extension() == ".png" ? AnimationFormat::kPngSequence : AnimationFormat::kGif;
  options.Brightness = program_.viewer.CurrentPalette;
  const GameSource source{program_.game, program_.catalog, program_.GamePath, program_.GameVersion};
  frmSaveAll progress(
      program_.host, SavingContext(program_), this,
      [source, selected, options, path](SaveAllObserver& observer, Problems& met) {
        SaveAnimation(source, selected, options, path, [&observer] { return !observer.CancelPressed(); }, met);
      },
      false);
  if (BeforeSaveAllShown) BeforeSaveAllShown(progress);
  progress.exec();
}

}  // namespace pixtrove::ui
