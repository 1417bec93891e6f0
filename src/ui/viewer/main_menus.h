#pragma once
// The main window's menus: the menu bar, the pop-up menu of the picture, the
// items that grow and shrink at run time (Zoom values, Map Palette), their
// texts in the language in use, their shortcuts and which of them can be
// used. A chosen item runs the window's command; the window decides, the
// menus show it.
//
// Every menu and item carries its name as object name and is a child of the
// window, so the tests find `mnuFileClose` the way a user finds the item.

#include <QObject>
#include <optional>
#include <QPoint>
#include <vector>

#include "core/base/catalog.h"

class QAction;
class QMenu;

namespace pixtrove {
struct Program;
struct CommandStates;
}

namespace pixtrove::ui {

class frmPixtrove;

class MainMenus : public QObject {
  Q_OBJECT

 public:
  MainMenus(frmPixtrove& window, Program& program);

  void ApplyTexts();
  // With no scan loaded, every command that needs one is disabled; a scan
  // enables those that need only the scan.
  void DisableScanCommands();
  void EnableScanCommands();
  // Dim, Brighten, Map Palette, Normal Size and Auto Save as the core set them.
  // shown: the kind of the graphic on show, if any.
  void MirrorCommands(const CommandStates& commands, bool auto_save, std::optional<GraphicKind> shown);
  // The Map Palette items of the loaded scan, from item 1 on.
  void AddPaletteItems();
  void ClearPaletteMenus();
  void CheckLanguage(int index);
  // The background items as the viewer's background is: one of the two checked.
  void CheckBackground();
  // Save Selected with graphics selected in the grid; Play and Save
  // Animation with two sprites or more among them.
  void MirrorSelection(size_t selected, size_t sprites);
  // Play's check mark while an animation plays.
  void CheckPlaying(bool playing);
  void PopupContext(QPoint global_position);

  QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuEditZoom = nullptr, *mnuEditMapPalette = nullptr,
        *mnuView = nullptr, *mnuOptions = nullptr, *mnuOptionsLanguage = nullptr, *mnuHelp = nullptr,
        *mnuContext = nullptr, *mnuContextMap = nullptr;
  QAction *mnuFileScan = nullptr, *mnuFileClose = nullptr, *mnuFileSave = nullptr, *mnuFileSaveAll = nullptr,
          *mnuFileZipAll = nullptr, *mnuFileSaveSheet = nullptr, *mnuFileSaveSelected = nullptr, *mnuFileSaveAnimation = nullptr,
          *mnuFileBuildArchive = nullptr, *mnuFileOpenArchive = nullptr,
          *mnuFileExit = nullptr;
  QAction *mnuEditDim = nullptr, *mnuEditBrighten = nullptr, *mnuEditCopy = nullptr;
  QAction *mnuViewNormalSize = nullptr, *mnuViewSlideShow = nullptr, *mnuViewFitToWindow = nullptr,
          *mnuViewFullScreen = nullptr, *mnuViewShowOrigin = nullptr, *mnuViewCheckerboard = nullptr,
          *mnuViewBackgroundColour = nullptr, *mnuViewPlay = nullptr, *mnuViewBackAndForth = nullptr,
          *mnuViewFrameRate = nullptr;
  QAction *mnuOptionAutoSave = nullptr, *mnuOptionsSettings = nullptr;
  QAction *mnuHelpContents = nullptr, *mnuHelpIndex = nullptr, *mnuHelpSearch = nullptr, *mnuHelpMemory = nullptr,
          *mnuHelpAbout = nullptr;
  QAction *mnuContextSave = nullptr, *mnuContextNormalSize = nullptr, *mnuContextSavePalette = nullptr;
  std::vector<QAction*> mnuOptionsLanguageSet;
  std::vector<QAction*> mnuFileRecent;  // the recent game folders, newest first
  std::vector<QAction*> mnuEditZoomValue;
  std::vector<QAction*> mnuEditMapPalettes;
  std::vector<QAction*> mnuContextMapPalettes;

 private:
  void BuildZoomItems();
  // The File menu's recent game folders as the settings hold them now.
  void BuildRecentGames();
  QAction* recent_end_ = nullptr;  // the separator after them

  frmPixtrove& window_;
  Program& program_;
};

}  // namespace pixtrove::ui
