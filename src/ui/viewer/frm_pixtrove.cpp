#include "ui/app/widget_keys.h"
#include "ui/viewer/frm_pixtrove.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTreeView>

#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"
#include "core/base/setting_keys.h"
#include "core/app/program.h"
#include "core/app/save_commands.h"
#include "core/app/reset_viewer.h"
#include "core/app/display_and_auto_save.h"
#include "core/imaging/surface.h"
#include "core/imaging/zoom.h"
#include "core/scan/graphic_tree.h"
#include "core/app/scan_command.h"
#include "ui/app/artwork.h"
#include "ui/app/built_in_texts.h"
#include "ui/app/dialog_seams.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/language_words.h"
#include "ui/app/twips.h"
#include "ui/viewer/animation_player.h"
#include "ui/viewer/graphic_tree_model.h"
#include "ui/viewer/main_menus.h"
#include "ui/viewer/picture_box.h"
#include "ui/viewer/slide_show.h"
#include "ui/viewer/status_panels.h"
#include "ui/viewer/thumbnail_grid.h"
#include "ui/viewer/viewer_area.h"
#include "ui/viewer/zoom_bar.h"

namespace pixtrove::ui {

namespace {

// Layout constants, in twips.
constexpr int kMinimumWidth = 6150;
constexpr int kMinimumHeight = 5500;
constexpr int kDefaultWidth = 9000;
constexpr int kDefaultHeight = 6800;
constexpr int kDefaultTreeWidth = 2945;
constexpr int kRightGap = 310;      // the zoom placeholder ends this far from the right edge
constexpr int kToolbarHeight = 420;

int ReadGeometryKey(const SettingsSnapshot& settings, const SettingKey& key) {
  return ToInt32Clamped(ReadNumber(SettingText(settings, key)), -1000000, 1000000);
}

}  // namespace

frmPixtrove::frmPixtrove(Program& program, QWidget* parent) : QMainWindow(parent), program_(program), run_host_(program.host) {
  setObjectName(QStringLiteral("frmPixtrove"));
  setWindowIcon(WindowIcon());
  setMinimumSize(TwipsToPixels(kMinimumWidth), TwipsToPixels(kMinimumHeight));
  setAcceptDrops(true);
  menus_ = new MainMenus(*this, program_);
  BuildToolbar();
  status_ = new StatusPanels(program_.viewer, program_.LangText, this);
  setStatusBar(status_);
  BuildViewerArea();
  ConnectViewing();
  ConnectGrid();
  ConnectAnimation();
  slide_show_ = new SlideShow(program_, tool_buttons_[4],
                              {[this] { return SelectedNode(); }, [this] { return tree_model_->NodeCount(); },
                               [this](int node) {
                                 SelectNodeQuietly(node);
                                 NodeClick(node);
                               }},
                              this);
  zor_logo_ = QPixmap::fromImage(ZorLogo());

  LoadGeometry();
  BuildZoomLists();
  ResetViewer();
  ApplyTexts();
  ResizeHandling();
}

frmPixtrove::~frmPixtrove() {
  // The host must not reach a window that is gone.
  if (auto* host = dynamic_cast<UiHost*>(&program_.host)) host->SetWindow(nullptr);
}

void frmPixtrove::BuildToolbar() {
  tlbTools_ = addToolBar(QString());
  tlbTools_->setObjectName(QStringLiteral("tlbTools"));
  tlbTools_->setMovable(false);
  tlbTools_->setFloatable(false);
  tlbTools_->toggleViewAction()->setVisible(false);
  tlbTools_->setContextMenuPolicy(Qt::PreventContextMenu);
  tlbTools_->setIconSize(QSize(16, 16));
  tlbTools_->setFixedHeight(TwipsToPixels(kToolbarHeight));
  tool_buttons_.assign(5, nullptr);
  for (int button = 1; button <= 4; ++button) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("tlbTools_%1").arg(button));
    action->setIcon(ToolImage(button));
    // Button 1 shows pressed while Auto Save is on, button 4 while a slide
    // show runs; a click runs the command, which sets the pressed state.
    action->setCheckable(button == 1 || button == 4);
    connect(action, &QAction::triggered, this, [this, button] { runToolButton(button); });
    tlbTools_->addAction(action);
    tool_buttons_[button] = action;
  }

  // Button 5: the placeholder that hosts the zoom controls.
  zoom_bar_ = new ZoomBar(program_.viewer, program_.host, tlbTools_);
  connect(zoom_bar_, &ZoomBar::ZoomChanged, this, [this] { DisplayAndAutoSave(program_, true); });
  connect(zoom_bar_, &ZoomBar::FitToWindowChosen, this, &frmPixtrove::fitToWindow);
  connect(zoom_bar_, &ZoomBar::HandleReleased, this, [this] { tvwGraphs_->setFocus(); });
  tlbTools_->addWidget(zoom_bar_);
  auto* right_gap = new QWidget(tlbTools_);
  right_gap->setFixedWidth(TwipsToPixels(kRightGap));
  tlbTools_->addWidget(right_gap);
}

void frmPixtrove::BuildViewerArea() {
  area_ = new ViewerArea(program_, this);
  setCentralWidget(area_);
  tvwGraphs_ = area_->Tree();
  tree_model_ = area_->Model();
  pbxGraph_ = area_->Picture();
  QLineEdit* filter = area_->Filter();
  connect(filter, &QLineEdit::textChanged, this, &frmPixtrove::FilterTree);
  AddWidgetKey(filter, "actClearFilter", QKeySequence(Qt::Key_Escape), [this] { ClearFilter(); });
  // Ctrl+F, as in every program that finds things.
  auto* find = new QAction(this);
  find->setObjectName(QStringLiteral("actFilter"));
  find->setShortcut(QKeySequence::Find);
  connect(find, &QAction::triggered, this, [filter] {
    if (!filter->isEnabled()) return;
    filter->setFocus(Qt::ShortcutFocusReason);
    filter->selectAll();
  });
  addAction(find);
  hsbGraph_ = area_->HorizontalBar();
  vsbGraph_ = area_->VerticalBar();
  grid_ = area_->Grid();
  connect(area_, &ViewerArea::Resized, this, &frmPixtrove::ResizeHandling);
  connect(area_, &ViewerArea::SplitterReleased, this, [this] {
    ResizeHandling();
    tvwGraphs_->update();
    program_.Settings.WriteSetting(kClientPanelKey.Name, std::to_string(area_->TreeWidthTwips()));
  });
  // Every selection, by mouse or keyboard, runs NodeClick once.
  connect(tvwGraphs_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && !quiet_selection_) {
              NodeClick(current.data(GraphicTreeModel::kNodeIndexRole).toInt());
            }
          });
  // A click on the row that is current already still opens its graphic
  // when the grid stands in the picture's place.
  connect(tvwGraphs_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    const int node = index.data(GraphicTreeModel::kNodeIndexRole).toInt();
    if (area_->GridShown() && node > 5 && node <= tree_model_->NodeCount()) NodeClick(node);
  });
  connect(tvwGraphs_, &QWidget::customContextMenuRequested, this,
          [this](QPoint position) { PopupContextMenu(tvwGraphs_->viewport()->mapToGlobal(position)); });
  connect(pbxGraph_, &PictureBox::ContextMenuWanted, this, &frmPixtrove::PopupContextMenu);
}

void frmPixtrove::LoadGeometry() {
  const SettingsSnapshot settings = program_.Settings.Load();
  const int state = ReadGeometryKey(settings, kClientStateKey);
  const int top = ReadGeometryKey(settings, kClientTopKey);
  const int left = ReadGeometryKey(settings, kClientLeftKey);
  const int width = ReadGeometryKey(settings, kClientWidthKey);
  const int height = ReadGeometryKey(settings, kClientHeightKey);
  const int panel = ReadGeometryKey(settings, kClientPanelKey);
  initial_state_ = (state == 1 || state == 2) ? state : 0;
  if (initial_state_ == 0 && width != 0) {
    resize(TwipsToPixels(width), TwipsToPixels(height));
    move(TwipsToPixels(left), TwipsToPixels(top));
  } else {
    // First start: two thirds of the screen, centred on it.
    const QScreen* screen = QApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry()
                              : QRect(0, 0, TwipsToPixels(kDefaultWidth) * 3 / 2, TwipsToPixels(kDefaultHeight) * 3 / 2);
    resize(room.width() * 2 / 3, room.height() * 2 / 3);
    move(room.left() + (room.width() - this->width()) / 2, room.top() + (room.height() - this->height()) / 2);
  }
  area_->SetTreeWidthTwips(panel != 0 ? panel : std::max(kDefaultTreeWidth, area_->WidestLabelTwips()));
}

int frmPixtrove::TreeWidthTwips() const { return area_->TreeWidthTwips(); }

bool frmPixtrove::SlideShowRunning() const { return slide_show_->running(); }

void frmPixtrove::ShowAsStored() {
  if (initial_state_ == 2) showMaximized();
  else if (initial_state_ == 1) showMinimized();
  else show();
}

void frmPixtrove::WriteGeometry() {
  const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
  const auto& settings = program_.Settings;
  settings.WriteSetting(kClientStateKey.Name, std::to_string(state));
  settings.WriteSetting(kClientTopKey.Name, std::to_string(PixelsToTwips(y())));
  settings.WriteSetting(kClientLeftKey.Name, std::to_string(PixelsToTwips(x())));
  settings.WriteSetting(kClientWidthKey.Name, std::to_string(PixelsToTwips(width())));
  settings.WriteSetting(kClientHeightKey.Name, std::to_string(PixelsToTwips(height())));
}

void frmPixtrove::runToolButton(int button) {
  switch (button) {
    case 1:
      // The button's pressed state belongs to Auto Save, not to the click.
      tool_buttons_[1]->setChecked(program_.viewer.AutoSave);
      saveGraphic();
      break;
    case 2:
      dim();
      break;
    case 3:
      brighten();
      break;
    case 4:
      startOrStopSlideShow();
      break;
    default:
      break;
  }
}

void frmPixtrove::NodeClick(int node_index) {
  // Another choice in the tree ends an animation.
  if (player_->Playing()) StopPlaying();
  // A group of graphics shows them as a grid.
  if (!tree_model_->GraphicNodesUnder(node_index).empty()) {
    ShowGridOf(node_index, program_.viewer.CurrentGraphic.Exists ? program_.viewer.CurrentGraphic.NodeIndex
                                                                  : grid_->CurrentNode());
    return;
  }
  area_->ShowGrid(false);
  grid_group_ = 0;
  // A group row under "Images" stands for that category, as its node does.
  if (node_index > tree_model_->NodeCount()) node_index = kImagesNode;
  if (node_index < 1 || node_index > static_cast<int>(program_.game.Tree.size())) return;
  // The picture is cleared for the root, the categories and every graphic
  // node; a key of no known kind leaves it alone.
  const bool graphic = ParseNodeKey(program_.game.Tree[node_index - 1].Key).has_value();
  if (node_index <= 5 || graphic) pbxGraph_->Clear();
  SelectNode(program_, node_index);
  if (graphic) grid_->SetCurrentNodeQuietly(node_index);
  MirrorCommandStates();
}

void frmPixtrove::PopupContextMenu(QPoint global_position) {
  // Only while a graphic is shown; it acts on that graphic, not on the node
  // under the pointer.
  if (program_.viewer.CurrentGraphic.NodeIndex > 5) menus_->PopupContext(global_position);
}

void frmPixtrove::toggleFullScreen() {
  if (isFullScreen()) showNormal();
  else showFullScreen();
  menus_->mnuViewFullScreen->setChecked(isFullScreen());
}

void frmPixtrove::closeScan() {
  pbxGraph_->Clear();
  pbxGraph_->repaint();
  ResetViewer();
  ResizeHandling();
}

void frmPixtrove::exitProgram() {
  ResetViewer();
  exit_started_ = true;
  // Closing the visible window is what ends the event loop: a window hidden
  // first would close unnoticed and leave the program running.
  close();
}

void frmPixtrove::toggleAutoSave() {
  const bool on = ToggleAutoSave(program_);
  menus_->mnuOptionAutoSave->setChecked(on);
  tool_buttons_[1]->setChecked(on);
}

void frmPixtrove::switchLanguage(int index) {
  if (index == program_.LanguageIndex) {
    // Choosing the language in use changes nothing, not even the check mark
    // the click just toggled.
    menus_->CheckLanguage(index);
    return;
  }
  if (!ChooseLanguage(program_, index, BuiltInTexts())) {
    // The file could not be read: the language in use stays, and its tick.
    menus_->CheckLanguage(program_.LanguageIndex);
    return;
  }
  const std::string& changed = program_.LangText[kSlotLanguageChanged];
  if (!changed.empty()) ShowMessage(program_.host, changed, kStyleInformation);
  menus_->CheckLanguage(index);
  closeScan();
  ApplyTexts();
  FollowHelpLanguage(this, program_);
  ResizeHandling();
}

void frmPixtrove::showMemoryStatus() { ShowMemoryStatus(program_.host, program_.LangText); }

void frmPixtrove::BuildZoomLists() {
  zoom_bar_->BuildList();
}

void frmPixtrove::MirrorCommandStates() {
  const CommandStates& commands = program_.viewer.Commands;
  tool_buttons_[2]->setEnabled(commands.DimEnabled);
  tool_buttons_[3]->setEnabled(commands.BrightenEnabled);
  // Auto Save can be switched off by the core (Save Graphic does so); the
  // check mark and button 1 follow it.
  const GraphicSurface& shown = program_.viewer.CurrentGraphic;
  menus_->MirrorCommands(commands, program_.viewer.AutoSave,
                         shown.Exists ? std::optional<GraphicKind>(shown.Kind()) : std::nullopt);
  tool_buttons_[1]->setChecked(program_.viewer.AutoSave);
  status_->MirrorStatus();
  MirrorGridCommands();
}

void frmPixtrove::ResetViewer() {
  // A running slide show steps through the tree that is about to go, and
  // an animation plays its sprites.
  slide_show_->treeGone();
  StopPlaying();
  for (int button = 1; button <= 4; ++button) tool_buttons_[button]->setEnabled(false);
  zoom_bar_->SetUsable(false);
  tvwGraphs_->setEnabled(false);
  {
    // A new scan starts unfiltered.
    const QSignalBlocker quiet(area_->Filter());
    area_->Filter()->clear();
    area_->Filter()->setEnabled(false);
    node_before_filter_ = 0;
  }
  menus_->DisableScanCommands();
  status_->ClearGraphic();

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The tree and the grid let go of the node list before the core drops it.
  grid_->Clear();
  area_->ShowGrid(false);
  grid_group_ = 0;
  tvwGraphs_->selectionModel()->clearSelection();
  tree_model_->Detach();
  tvwGraphs_->setEnabled(true);
  QApplication::restoreOverrideCursor();

  pixtrove::ResetViewer(program_);
  area_->EmptyScrollBars();
  menus_->ClearPaletteMenus();
}

void frmPixtrove::EnableScanCommands() {
  area_->Filter()->setEnabled(true);
  tool_buttons_[1]->setEnabled(true);
  tool_buttons_[4]->setEnabled(true);
  zoom_bar_->SetUsable(true);
  tvwGraphs_->setEnabled(true);
  menus_->EnableScanCommands();
  pbxGraph_->Clear();
  pbxGraph_->repaint();
  update();
}

void frmPixtrove::ShowScanTree() {
  tree_model_->Attach(program_.LangText[kSlotNodeDemoPictures]);
  menus_->AddPaletteItems();
}

void frmPixtrove::showAbout() { ShowAboutBox(this, program_, zor_logo_.toImage()); }

void frmPixtrove::ApplyTexts() {
  setWindowTitle(QString::fromUtf8(kProgramTitle.data(), static_cast<int>(kProgramTitle.size())));
  if (auto* host = dynamic_cast<UiHost*>(&program_.host)) host->SetButtonTexts(BoxButtonTextsOf(program_));
  const Program& p = program_;
  menus_->ApplyTexts();
  const LangSlot tool_slots[] = {kSlotMenuFileSave, kSlotMenuEditDim, kSlotMenuEditBrighten, kSlotMenuViewSlideShow};
  for (int button = 1; button <= 4; ++button) {
    const LangSlot slot = tool_slots[button - 1];
    tool_buttons_[button]->setText(Text(p, slot));
    tool_buttons_[button]->setToolTip(Text(p, slot).remove(QLatin1Char('&')));
  }
  zoom_bar_->SetTexts(Text(p, kSlotZoomBoxTip), Text(p, kSlotZoomSliderTip),
                      QString::fromUtf8(WordsOf(p).FitToWindow).remove(QLatin1Char('&')));
  status_->ApplyTexts();
  grid_->SetOffsetWord(Text(p, kSlotStatusOffset));
  area_->Filter()->setPlaceholderText(Text(p, kSlotFilterPlaceholder));
  area_->Filter()->setToolTip(Text(p, kSlotFilterPlaceholder));
}

void frmPixtrove::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    ApplyTexts();
    // Coming back to the window must not throw away where the user had
    // scrolled or panned to; only a changed size lays out (and redraws from
    // the top-left) again.
    if (area_->size() != area_->LaidOutSize()) ResizeHandling();
  }
  QMainWindow::changeEvent(event);
}

void frmPixtrove::ResizeHandling() {
  // Before the window is first shown its area has no real size yet; laying
  // out then would squeeze the tree to nothing.
  if (isMinimized() || !area_ || !isVisible()) return;
  area_->Layout();
  zoom_bar_->ShowZoom();
  if (!program_.ScanLoaded) {
    pbxGraph_->ShowCentred(zor_logo_);
  } else if (program_.viewer.CurrentGraphic.Exists) {
    DisplayAndAutoSave(program_, true);
  }
}

void frmPixtrove::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ResizeHandling();
}

void frmPixtrove::closeEvent(QCloseEvent* event) {
  WriteGeometry();
  FreeSurface(program_.viewer);
  if (!exit_started_) ResetViewer();
  event->accept();
}

}  // namespace pixtrove::ui
