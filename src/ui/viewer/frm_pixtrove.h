#pragma once
// `frmPixtrove`, the main window and the router of its commands. Its parts
// each own one concern: MainMenus (menus, texts, shortcuts, enabling), the
// toolbar `tlbTools` with the ZoomBar, the ViewerArea (tree, splitter,
// picture, scroll bars), the status bar `sbStatus` and the SlideShow. Its
// handlers turn clicks into core calls; what a graphic is and how it is read
// is the core's business.
//
// Every control carries its name as object name, so the window tests find
// `mnuFileClose` or `sbStatus_2` the way a user finds the menu item.

#include <QMainWindow>
#include <QPointer>

class QColorDialog;
class QFileDialog;
class QInputDialog;
class QMimeData;
class QTemporaryDir;
class QLineEdit;
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/imaging/picture.h"
#include "ui/app/gui_thread_host.h"
#include "ui/app/ui_host.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollBar;
class QTreeView;

namespace pixtrove {
struct Program;
class GraphicSink;
}

namespace pixtrove::ui {

class AnimationPlayer;
class GraphicTreeModel;
class PictureBox;
class MainMenus;
class SlideShow;
class StatusPanels;
class ThumbnailGrid;
class ViewerArea;
class ZoomBar;
class frmBrowse;
class frmBuildArchive;
class frmSaveAll;
class frmSettings;

class frmPixtrove : public QMainWindow, public HostWindow {
  Q_OBJECT

 public:
  // The Load handling: geometry from the settings, zoom lists, closed-scan
  // state.
  explicit frmPixtrove(Program& program, QWidget* parent = nullptr);
  ~frmPixtrove() override;

  // Shows the window in the state the settings stored (normal, minimised or
  // maximised).
  void ShowAsStored();

  // HostWindow
  void MirrorCommandStates() override;
  void DrawGraphic(bool reset_scroll_bars) override;

  // Commands, as the menus, toolbar and context menu run them.
  void scanGame();
  // Scans folder (the file system's bytes; relative to the working folder
  // when not absolute) as if it had been chosen in the folder browser: the
  // start-up argument and a folder dropped on the window.
  void scanFolder(const std::string& folder);
  void closeScan();
  void exitProgram();
  void toggleAutoSave();
  void switchLanguage(int index);
  void showMemoryStatus();
  void showAbout();
  void toggleFullScreen();
  void runToolButton(int button);
  // Saving and the settings dialog (frm_pixtrove_saving.cpp).
  void saveGraphic();
  void savePalette();
  // With zip, the run feeds that archive (Save all to ZIP).
  void saveAll(GraphicSink* zip = nullptr);
  void saveAllToZip();
  // The sprite sheets of the archive of the sprite on show.
  void saveSpriteSheet();
  // The graphics selected in the grid, as Save All saves them.
  void saveSelected();
  // The sprites selected in the grid as an animated GIF or numbered PNG
  // files, aligned by their offsets.
  void saveAnimation();
  // File > Build Archive: a new sprite archive from edited pictures, and
  // File > Open Archive: one archive file's sprites in the game's colours
  // (frm_pixtrove_archives.cpp).
  void buildArchive();
  void openArchive();
  void openArchiveFile(const std::string& path);
  void showSettings();

  // Looking at the graphic: brightness, palette mapping, zoom, slide show.
  void dim();
  void brighten();
  void mapPalette(int item);
  void zoomToListItem(int item);
  void normalSize();
  void toggleShowOrigin();
  // The next (+1) or previous (-1) graphic of the group shown, around its ends.
  void stepGraphic(int direction);
  // The graphic shown (or the grid's current one), at its own size, onto
  // the clipboard, or dragged out as a PNG file.
  void copyGraphic();
  void dragGraphic();
  // The grid's graphic in the normal view, and back from there to the grid
  // of its group.
  void openGridGraphic(int node_index);
  void backToGrid();
  // What the background of fonts and sprites is shown over: a checkerboard,
  // or a colour chosen in the colour dialog.
  void chooseCheckerboard();
  void chooseBackgroundColour();
  void startOrStopSlideShow();
  // View > Play: the sprites selected in the grid one after the other on
  // their common canvas, at the frame rate; again, back to the grid.
  void startOrStopPlaying();
  void toggleBackAndForth();
  void chooseFrameRate();
  // One step up (+1) or down (-1) the zoom list, for the wheel and keyboard.
  void StepZoomList(int direction);
  // The largest zoom that shows the whole graphic.
  void fitToWindow();
  bool SlideShowRunning() const;

  // The window's half of closing a scan, around the core's half.
  void ResetViewer();
  void EnableScanCommands();
  // Shows the tree the scan built, with the Map Palette items; run by the
  // scan dialog when the scan has finished.
  void ShowScanTree();
  // Selecting a node (the tree does this on every selection).
  void NodeClick(int node_index);
  // Layout of tree, splitter, picture box and scroll bars.
  void ResizeHandling();
  // The language texts on every control.
  void ApplyTexts();

  int TreeWidthTwips() const;
  GraphicTreeModel& TreeModel() { return *tree_model_; }
  PictureBox& Picture() { return *pbxGraph_; }
  ThumbnailGrid& Grid() { return *grid_; }

  // Runs before the folder browser is shown, and lets a test act on it.
  std::function<void(frmBrowse&)> BeforeBrowseShown;
  // Run before the save-all progress dialog and the settings dialog are
  // shown, for the same reason.
  std::function<void(frmSaveAll&)> BeforeSaveAllShown;
  std::function<void(frmSettings&)> BeforeSettingsShown;
  std::function<void(QColorDialog&)> BeforeColourDialogShown;
  std::function<void(QInputDialog&)> BeforeFrameRateShown;
  std::function<void(QFileDialog&)> BeforeFileDialogShown;
  std::function<void(frmBuildArchive&)> BeforeBuildArchiveShown;
  // Runs as a drag of the graphic begins, with what it carries.
  std::function<void(const QMimeData&)> BeforeDragStarts;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The status bar's pixel panel for the pointer at position in the picture.
  void ShowPixelUnder(QPointF position);
  // The tree as the filter box's text narrows it; Esc there empties it and
  // selects again what was selected before the filter.
  void FilterTree(const QString& text);
  void ClearFilter();
  int node_before_filter_ = 0;
  void BuildToolbar();
  void BuildViewerArea();
  void LoadGeometry();
  void WriteGeometry();
  void BuildZoomLists();
  void PopupContextMenu(QPoint global_position);
  // Viewing (frm_pixtrove_viewing.cpp)
  void ConnectViewing();
  // Zooms to zoom keeping the graphic's pixel under anchor (a point in the
  // picture box) where it is.
  void ZoomAround(int32_t zoom, QPointF anchor);
  void ScanAcceptedFolder();
  int SelectedNode() const;
  void SelectNodeQuietly(int node_index);
  // The grid of group's graphics in the picture's place, current the one
  // current (when it is among them).
  void ShowGridOf(int group, int current);
  void ConnectGrid();
  // What the grid's selection lets the menus do.
  void MirrorGridCommands();
  // Animation (frm_pixtrove_animation.cpp).
  void ConnectAnimation();
  void StopPlaying();
  // What Copy and a drag carry, with its node: the graphic on show, or the
  // grid's current one rendered.
  std::optional<std::pair<pixtrove::Picture, int32_t>> GraphicToCarry();

  Program& program_;
  // What a save-all run, on its own thread, reaches the window through.
  GuiThreadHost run_host_;
  bool exit_started_ = false;
  int initial_state_ = 0;

  MainMenus* menus_ = nullptr;

  // Toolbar
  QToolBar* tlbTools_ = nullptr;
  std::vector<QAction*> tool_buttons_;  // buttons 1 to 4 at 1..4
  ZoomBar* zoom_bar_ = nullptr;  // button 5

  SlideShow* slide_show_ = nullptr;
  bool quiet_selection_ = false;  // a selection made by the show runs NodeClick itself

  StatusPanels* status_ = nullptr;

  // Viewer area
  ViewerArea* area_ = nullptr;
  QTreeView* tvwGraphs_ = nullptr;
  GraphicTreeModel* tree_model_ = nullptr;
  PictureBox* pbxGraph_ = nullptr;
  QScrollBar* hsbGraph_ = nullptr;
  QScrollBar* vsbGraph_ = nullptr;
  ThumbnailGrid* grid_ = nullptr;
  AnimationPlayer* player_ = nullptr;
  int grid_group_ = 0;  // the tree row whose graphics the grid shows; 0 none
  QPixmap zor_logo_;  // `pbxZorLogo`
  std::unique_ptr<QTemporaryDir> drag_folder_;  // the files of drags out, made at the first
};

}  // namespace pixtrove::ui
