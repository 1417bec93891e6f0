/*
 * Builds the main window's menu bar and context menu and keeps their items in step with the
 * program. The constructor makes every menu and item, parents the actions to the window and wires
 * each to a frmPixtrove handler; the other methods are called from the window to enable, check,
 * show or retitle items. The recent-games list and the Map Palette items are made and deleted at
 * run time, and the Map Palette and Zoom lists keep a hidden separator at position 0 so that an
 * item's vector position is the number its handler receives. Captions other than folder names,
 * zoom values, language names and palette names come from ApplyTexts.
 */
#include "ui/viewer/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "core/app/read_language.h"
#include "core/app/recent_games.h"
#include "core/base/file_io.h"
#include "core/base/language.h"
#include "core/app/program.h"
#include "core/imaging/viewer.h"
#include "core/imaging/zoom.h"
#include "ui/app/dialog_seams.h"
#include "ui/app/dialog_texts.h"
#include "ui/app/language_words.h"
#include "ui/viewer/frm_pixtrove.h"

namespace pixtrove::ui {

namespace {

// Gives the action only an object name; the fixed items get their text later from ApplyTexts.
QAction* NewAction(const char* name, QObject* parent) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

// MainMenus is a child of the window, and every action made here is parented to the window, so all
// of them live as long as it does.
MainMenus::MainMenus(frmPixtrove& window, Program& program) : QObject(&window), window_(window), program_(program) {
  // Sets the member through the reference as well as returning the menu, so the member is filled
  // before add_item or addMenu uses it.
  auto add_menu = [](QMenu*& menu, const char* name, QWidget* parent) {
    menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
  };
  // The connection uses this as its context, so it ends if MainMenus goes before the window;
  // action is a reference to the member, filled here.
  auto add_item = [this, &window](QMenu* menu, QAction*& action, const char* name, auto handler) {
    action = NewAction(name, &window);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, handler);
  };

  window.menuBar()->addMenu(add_menu(mnuFile, "mnuFile", &window));
  add_item(mnuFile, mnuFileScan, "mnuFileScan", [&window] { window.scanGame(); });
  add_item(mnuFile, mnuFileClose, "mnuFileClose", [&window] { window.closeScan(); });
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator1"));
  add_item(mnuFile, mnuFileSave, "mnuFileSave", [&window] { window.saveGraphic(); });
  add_item(mnuFile, mnuFileSaveAll, "mnuFileSaveAll", [&window] { window.saveAll(); });
  add_item(mnuFile, mnuFileZipAll, "mnuFileZipAll", [&window] { window.saveAllToZip(); });
  // Enabled while a sprite is on show: the sheet is that sprite's archive's.
  add_item(mnuFile, mnuFileSaveSheet, "mnuFileSaveSheet", [&window] { window.saveSpriteSheet(); });
  // Enabled by a selection in the thumbnail grid.
  add_item(mnuFile, mnuFileSaveSelected, "mnuFileSaveSelected", [&window] { window.saveSelected(); });
  add_item(mnuFile, mnuFileSaveAnimation, "mnuFileSaveAnimation", [&window] { window.saveAnimation(); });
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparatorArchives"));
  // A new archive from edited pictures, and one archive file on its own;
  // both with a scanned game, whose archives and colours they use.
  add_item(mnuFile, mnuFileBuildArchive, "mnuFileBuildArchive", [&window] { window.buildArchive(); });
  add_item(mnuFile, mnuFileOpenArchive, "mnuFileOpenArchive", [&window] { window.openArchive(); });
  mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator2"));
  // BuildRecentGames inserts its items before this separator, so the list sits between the two
  // separators just above Exit.
  recent_end_ = mnuFile->addSeparator();
  recent_end_->setObjectName(QStringLiteral("mnuFileSeparator3"));
  add_item(mnuFile, mnuFileExit, "mnuFileExit", [&window] { window.exitProgram(); });
  // The list follows every scan, wherever the settings file was changed.
  connect(mnuFile, &QMenu::aboutToShow, this, &MainMenus::BuildRecentGames);
  BuildRecentGames();

  window.menuBar()->addMenu(add_menu(mnuEdit, "mnuEdit", &window));
  add_item(mnuEdit, mnuEditDim, "mnuEditDim", [&window] { window.dim(); });
  add_item(mnuEdit, mnuEditBrighten, "mnuEditBrighten", [&window] { window.brighten(); });
  add_item(mnuEdit, mnuEditCopy, "mnuEditCopy", [&window] { window.copyGraphic(); });
  mnuEdit->addMenu(add_menu(mnuEditZoom, "mnuEditZoom", mnuEdit));
  mnuEdit->addMenu(add_menu(mnuEditMapPalette, "mnuEditMapPalette", mnuEdit));

  window.menuBar()->addMenu(add_menu(mnuView, "mnuView", &window));
  add_item(mnuView, mnuViewNormalSize, "mnuViewNormalSize", [&window] { window.normalSize(); });
  add_item(mnuView, mnuViewFitToWindow, "mnuViewFitToWindow", [&window] { window.fitToWindow(); });
  add_item(mnuView, mnuViewSlideShow, "mnuViewSlideShow", [&window] { window.startOrStopSlideShow(); });
  add_item(mnuView, mnuViewFullScreen, "mnuViewFullScreen", [&window] { window.toggleFullScreen(); });
  // Show Origin and Back and Forth start checked from the viewer's current values; the other check
  // marks are set by later calls.
  mnuViewFullScreen->setCheckable(true);
  add_item(mnuView, mnuViewShowOrigin, "mnuViewShowOrigin", [&window] { window.toggleShowOrigin(); });
  mnuViewShowOrigin->setCheckable(true);
  mnuViewShowOrigin->setChecked(program_.viewer.ShowOrigin);
  add_item(mnuView, mnuViewCheckerboard, "mnuViewCheckerboard", [&window] { window.chooseCheckerboard(); });
  mnuViewCheckerboard->setCheckable(true);
  add_item(mnuView, mnuViewBackgroundColour, "mnuViewBackgroundColour",
           [&window] { window.chooseBackgroundColour(); });
  mnuViewBackgroundColour->setCheckable(true);
  // Sets the two background items' marks from the viewer's colour before the menu is first seen.
  CheckBackground();
  mnuView->addSeparator()->setObjectName(QStringLiteral("mnuViewSeparator1"));
  add_item(mnuView, mnuViewPlay, "mnuViewPlay", [&window] { window.startOrStopPlaying(); });
  mnuViewPlay->setCheckable(true);
  add_item(mnuView, mnuViewBackAndForth, "mnuViewBackAndForth", [&window] { window.toggleBackAndForth(); });
  mnuViewBackAndForth->setCheckable(true);
  mnuViewBackAndForth->setChecked(program_.viewer.BackAndForth);
  add_item(mnuView, mnuViewFrameRate, "mnuViewFrameRate", [&window] { window.chooseFrameRate(); });

  // Shortcuts as in other programs; Ctrl and function keys, so that none
  // takes the place of a menu's "&" letter in any language.
  mnuFileScan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFileClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // A text box with the focus keeps Ctrl+C for its own text.
  mnuEditCopy->setShortcut(QKeySequence::Copy);
  mnuViewNormalSize->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::Key_0)});
  mnuViewSlideShow->setShortcut(QKeySequence(Qt::Key_F5));
  mnuViewFullScreen->setShortcut(QKeySequence(Qt::Key_F11));
  for (QAction* item : {mnuFileScan, mnuFileClose, mnuFileSave, mnuFileExit, mnuEditCopy, mnuViewNormalSize,
                        mnuViewSlideShow, mnuViewFullScreen}) {
    // The menus are not always open: the shortcuts must work from the window.
    window.addAction(item);
  }

  window.menuBar()->addMenu(add_menu(mnuOptions, "mnuOptions", &window));
  add_item(mnuOptions, mnuOptionAutoSave, "mnuOptionAutoSave", [&window] { window.toggleAutoSave(); });
  mnuOptionAutoSave->setCheckable(true);
  add_item(mnuOptions, mnuOptionsSettings, "mnuOptionsSettings", [&window] { window.showSettings(); });
  mnuOptions->addMenu(add_menu(mnuOptionsLanguage, "mnuOptionsLanguage", mnuOptions));
  // One item per caption; its index is the language number passed to switchLanguage and used by
  // CheckLanguage.
  for (int index = 0; index < static_cast<int>(kLanguageMenuCaptions.size()); ++index) {
    auto* item = NewAction("mnuOptionsLanguageSet", &window);
    item->setObjectName(QStringLiteral("mnuOptionsLanguageSet_%1").arg(index));
    // The captions are the language names themselves and never translated.
    item->setText(QString::fromUtf8(kLanguageMenuCaptions[index].data(),
                                    static_cast<int>(kLanguageMenuCaptions[index].size())));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [&window, index] { window.switchLanguage(index); });
    mnuOptionsLanguage->addAction(item);
    mnuOptionsLanguageSet.push_back(item);
  }
  // The languages of the first release are always offered (a missing file
  // falls back to English); a later one when its file is there.
  for (size_t index = kFirstReleaseLanguages; index < mnuOptionsLanguageSet.size(); ++index) {
    // Looked up once, when the menus are built; a language file added later does not show its item
    // until they are built again.
    const bool found = FileExists(LanguageFilePath(program_, LanguageName(static_cast<int>(index))));
    mnuOptionsLanguageSet[index]->setVisible(found);
    mnuOptionsLanguageSet[index]->setEnabled(found);
  }
  // An out-of-range LanguageIndex leaves every language unchecked.
  if (program_.LanguageIndex >= 0 && program_.LanguageIndex < static_cast<int>(mnuOptionsLanguageSet.size())) {
    mnuOptionsLanguageSet[program_.LanguageIndex]->setChecked(true);
  }

  window.menuBar()->addMenu(add_menu(mnuHelp, "mnuHelp", &window));
  add_item(mnuHelp, mnuHelpContents, "mnuHelpContents", [this, &window] { ShowHelp(&window, program_, HelpTab::Contents); });
  mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
  window.addAction(mnuHelpContents);
  add_item(mnuHelp, mnuHelpIndex, "mnuHelpIndex", [this, &window] { ShowHelp(&window, program_, HelpTab::Index); });
  add_item(mnuHelp, mnuHelpSearch, "mnuHelpSearch", [this, &window] { ShowHelp(&window, program_, HelpTab::Search); });
  mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuHelpSeparator"));
  add_item(mnuHelp, mnuHelpMemory, "mnuHelpMemory", [&window] { window.showMemoryStatus(); });
  add_item(mnuHelp, mnuHelpAbout, "mnuHelpAbout", [&window] { window.showAbout(); });

  // Not added to the menu bar; PopupContext opens it at a screen point.
  add_menu(mnuContext, "mnuContext", &window);
  add_item(mnuContext, mnuContextSave, "mnuContextSave", [&window] { window.saveGraphic(); });
  add_item(mnuContext, mnuContextNormalSize, "mnuContextNormalSize", [&window] { window.normalSize(); });
  mnuContext->addMenu(add_menu(mnuContextMap, "mnuContextMap", mnuContext));
  // Shown while the graphic on show is a palette.
  add_item(mnuContext, mnuContextSavePalette, "mnuContextSavePalette", [&window] { window.savePalette(); });
  mnuContextSavePalette->setVisible(false);

  // Item 0 of both Map Palette menus is their template separator, never shown.
  for (QMenu* menu : {mnuEditMapPalette, mnuContextMap}) {
    QAction* separator = menu->addSeparator();
    separator->setVisible(false);
    (menu == mnuEditMapPalette ? mnuEditMapPalettes : mnuContextMapPalettes).push_back(separator);
  }
  BuildZoomItems();
}

void MainMenus::CheckBackground() {
  // Exactly one of the two items is checked: Checkerboard when no colour is chosen. Called after a
  // cancelled colour dialog too, where it undoes the toggle the click made.
  const bool checkerboard = !program_.viewer.BackgroundColour.has_value();
  mnuViewCheckerboard->setChecked(checkerboard);
  mnuViewBackgroundColour->setChecked(!checkerboard);
}

// For example, 3 selected cells of which 1 is a sprite enable Save Selected but disable Save
// Animation and, unless an animation is playing, Play.
void MainMenus::MirrorSelection(size_t selected, size_t sprites) {
  mnuFileSaveSelected->setEnabled(selected > 0);
  mnuFileSaveAnimation->setEnabled(sprites >= 2);
  // A playing animation can always be stopped.
  mnuViewPlay->setEnabled(sprites >= 2 || mnuViewPlay->isChecked());
}

void MainMenus::CheckPlaying(bool playing) { mnuViewPlay->setChecked(playing); }

void MainMenus::BuildRecentGames() {
  // The old items are deleted, which also takes them out of the menu, before the list is read
  // again from the settings.
  for (QAction* item : mnuFileRecent) delete item;
  mnuFileRecent.clear();
  const std::vector<std::string> folders = RecentGames(program_.Settings);
  for (size_t position = 0; position < folders.size(); ++position) {
    // "&1" to "&8": digits, which no language's menu letters use. A "&" in
    // a folder's name is doubled, or it would mark a letter.
    QString folder = QString::fromStdString(folders[position]);
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* item = NewAction("mnuFileRecent", &window_);
    item->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(position + 1));
    item->setText(QStringLiteral("&%1 %2").arg(position + 1).arg(folder));
    // The folder is captured as stored, not as the doubled caption: "A&B" shows as "&1 A&&B" while
    // scanFolder still gets "A&B".
    connect(item, &QAction::triggered, this, [this, chosen = folders[position]] { window_.scanFolder(chosen); });
    mnuFile->insertAction(recent_end_, item);
    mnuFileRecent.push_back(item);
  }
  // Hidden when there are no folders, so that two separators do not stand together.
  recent_end_->setVisible(!folders.empty());
}

void MainMenus::BuildZoomItems() {
  // Item 0 of the Zoom menu is the template; the values are items 1 to 9.
  QAction* template_item = mnuEditZoom->addSeparator();
  template_item->setVisible(false);
  mnuEditZoomValue.push_back(template_item);
  for (int32_t value : kZoomValues) {
    QAction* item = NewAction("mnuEditZoomValue", &window_);
    // The vector's size before push_back is the item's position: the first value gets 1 because
    // the template holds 0, and zoomToListItem reads the caption at this position back into a
    // zoom.
    const int index = static_cast<int>(mnuEditZoomValue.size());
    item->setObjectName(QStringLiteral("mnuEditZoomValue_%1").arg(index));
    item->setText(QString::fromStdString(ZoomCaption(value)));
    connect(item, &QAction::triggered, this, [this, index] { window_.zoomToListItem(index); });
    mnuEditZoom->addAction(item);
    mnuEditZoomValue.push_back(item);
  }
}

// Only the fixed items: recent folders, zoom values, language names and Map Palette captions keep
// their own texts, and the context menu gets no title. Context Save and Normal Size reuse the File
// and View slots.
void MainMenus::ApplyTexts() {
  const Program& p = program_;
  const std::pair<QMenu*, LangSlot> menus[] = {
      {mnuFile, kSlotMenuFile},
      {mnuEdit, kSlotMenuEdit},
      {mnuEditZoom, kSlotMenuEditZoom},
      {mnuEditMapPalette, kSlotMenuMapPalette},
      {mnuView, kSlotMenuView},
      {mnuOptions, kSlotMenuOptions},
      {mnuOptionsLanguage, kSlotMenuOptionsLanguage},
      {mnuHelp, kSlotMenuHelp},
      {mnuContextMap, kSlotMenuMapPalette}};
  for (const auto& [menu, slot] : menus) menu->setTitle(Text(p, slot));
  const std::pair<QAction*, LangSlot> items[] = {
      {mnuFileScan, kSlotMenuFileScan},
      {mnuFileClose, kSlotMenuFileClose},
      {mnuFileSave, kSlotMenuFileSave},
      {mnuFileSaveAll, kSlotMenuFileSaveAll},
      {mnuFileZipAll, kSlotMenuFileZipAll},
      {mnuFileSaveSheet, kSlotMenuFileSaveSheet},
      {mnuFileSaveSelected, kSlotMenuFileSaveSelected},
      {mnuFileSaveAnimation, kSlotMenuFileSaveAnimation},
      {mnuFileBuildArchive, kSlotMenuFileBuildArchive},
      {mnuFileOpenArchive, kSlotMenuFileOpenArchive},
      {mnuFileExit, kSlotMenuFileExit},
      {mnuEditDim, kSlotMenuEditDim},
      {mnuEditBrighten, kSlotMenuEditBrighten},
      {mnuEditCopy, kSlotMenuEditCopy},
      {mnuViewNormalSize, kSlotMenuViewNormalSize},
      {mnuViewSlideShow, kSlotMenuViewSlideShow},
      {mnuViewShowOrigin, kSlotMenuViewShowOrigin},
      {mnuViewCheckerboard, kSlotMenuViewCheckerboard},
      {mnuViewBackgroundColour, kSlotMenuViewBackgroundColour},
      {mnuViewPlay, kSlotMenuViewPlay},
      {mnuViewBackAndForth, kSlotMenuViewBackAndForth},
      {mnuViewFrameRate, kSlotMenuViewFrameRate},
      {mnuOptionAutoSave, kSlotMenuOptionsAutoSave},
      {mnuOptionsSettings, kSlotMenuOptionsSettings},
      {mnuHelpContents, kSlotMenuHelpContents},
      {mnuHelpIndex, kSlotMenuHelpIndex},
      {mnuHelpSearch, kSlotMenuHelpSearch},
      {mnuHelpMemory, kSlotMenuHelpMemory},
      {mnuHelpAbout, kSlotMenuHelpAbout},
      {mnuContextSave, kSlotMenuFileSave},
      {mnuContextNormalSize, kSlotMenuViewNormalSize},
      {mnuContextSavePalette, kSlotMenuContextSavePalette}};
  for (const auto& [item, slot] : items) item->setText(Text(p, slot));
  const LanguageWords& words = WordsOf(p);
  // These two take words from LanguageWords rather than from a language slot.
  mnuViewFitToWindow->setText(QString::fromUtf8(words.FitToWindow));
  mnuViewFullScreen->setText(QString::fromUtf8(words.FullScreen));
}

// Turns off the commands that need a scanned game; items not in this list, such as Scan, Exit,
// Settings, Language and Help, are left as they are.
void MainMenus::DisableScanCommands() {
  for (QAction* item : {mnuFileClose, mnuFileSave, mnuFileSaveAll, mnuFileZipAll, mnuFileSaveSheet,
                        mnuFileSaveSelected, mnuFileSaveAnimation, mnuViewPlay, mnuFileBuildArchive,
                        mnuFileOpenArchive, mnuEditDim,
                        mnuEditBrighten, mnuEditCopy,
                        mnuEditZoom->menuAction(), mnuEditMapPalette->menuAction(), mnuViewNormalSize,
                        mnuViewSlideShow, mnuOptionAutoSave, mnuContextSave, mnuContextNormalSize,
                        mnuViewFitToWindow}) {
    item->setEnabled(false);
  }
}

// Enables only what needs no graphic on show. Save Sheet, Save Selected, Save Animation, Play,
// Dim, Brighten, Copy, Map Palette and Normal Size stay as they were, left to MirrorCommands and
// MirrorSelection, which set them from what is shown and selected.
void MainMenus::EnableScanCommands() {
  for (QAction* item : {mnuFileClose, mnuFileSave, mnuFileSaveAll, mnuFileZipAll, mnuFileBuildArchive,
                        mnuFileOpenArchive, mnuEditZoom->menuAction(),
                        mnuOptionAutoSave, mnuViewSlideShow, mnuContextSave, mnuViewFitToWindow}) {
    item->setEnabled(true);
  }
}

// shown is empty when no graphic is on show, which disables Copy here; MirrorGridCommands turns
// Copy back on while the grid has a current cell.
void MainMenus::MirrorCommands(const CommandStates& commands, bool auto_save, std::optional<GraphicKind> shown) {
  mnuContextSavePalette->setVisible(shown == GraphicKind::Palette);
  mnuFileSaveSheet->setEnabled(shown == GraphicKind::Image);
  mnuEditCopy->setEnabled(shown.has_value());
  mnuEditDim->setEnabled(commands.DimEnabled);
  mnuEditBrighten->setEnabled(commands.BrightenEnabled);
  mnuEditMapPalette->menuAction()->setEnabled(commands.MapPaletteEnabled);
  mnuContextMap->menuAction()->setEnabled(commands.MapPaletteEnabled);
  for (auto* items : {&mnuEditMapPalettes, &mnuContextMapPalettes}) {
    // Position 0 is the template, so the loop starts at 1; item i is checked only when i equals
    // MapPaletteChecked. A value of 3 checks only item 3 in both menus, and 0 checks none.
    for (size_t i = 1; i < items->size(); ++i) {
      (*items)[i]->setChecked(static_cast<int32_t>(i) == commands.MapPaletteChecked);
    }
  }
  mnuViewNormalSize->setEnabled(commands.NormalSizeEnabled);
  mnuContextNormalSize->setEnabled(commands.NormalSizeEnabled);
  mnuOptionAutoSave->setChecked(auto_save);
}

void MainMenus::AddPaletteItems() {
  // Context Save is turned on together with the palette items.
  mnuContextSave->setEnabled(true);
  // The Map Palette items, from item 1 on (item 0 is the hidden template).
  const auto& entries = program_.game.MapPaletteEntries;
  for (size_t i = 1; i < entries.size(); ++i) {
    // item_index is both the entry's index and the new item's position in its vector, since
    // position 0 is the template; mapPalette receives it.
    const int item_index = static_cast<int>(i);
    auto add = [&](QMenu* menu, std::vector<QAction*>& items, const std::string& caption, const char* name,
                   void (frmPixtrove::*handler)(int)) {
      QAction* item = new QAction(QString::fromStdString(caption), menu);
      item->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(item_index));
      item->setCheckable(true);
      // An entry marked not visible still gets a hidden item, so positions stay aligned with the
      // entries.
      item->setVisible(entries[i].Visible);
      connect(item, &QAction::triggered, this, [this, handler, item_index] { (window_.*handler)(item_index); });
      menu->addAction(item);
      items.push_back(item);
    };
    add(mnuEditMapPalette, mnuEditMapPalettes, entries[i].EditCaption, "mnuEditMapPalettes",
        &frmPixtrove::mapPalette);
    add(mnuContextMap, mnuContextMapPalettes, entries[i].ContextCaption, "mnuContextMapPalettes",
        &frmPixtrove::mapPalette);
  }
  mnuEditMapPalettes[0]->setVisible(false);
  mnuContextMapPalettes[0]->setVisible(false);
}

void MainMenus::ClearPaletteMenus() {
  for (auto* items : {&mnuEditMapPalettes, &mnuContextMapPalettes}) {
    // Position 0, the template, is kept and every item after it is deleted, which takes it out of
    // its menu; both submenus stay disabled until something enables them again.
    items->front()->setVisible(true);
    while (items->size() > 1) {
      delete items->back();
      items->pop_back();
    }
  }
  mnuEditMapPalette->menuAction()->setEnabled(false);
  mnuContextMap->menuAction()->setEnabled(false);
}

// Only the item at index is checked; an index outside the list leaves none checked.
void MainMenus::CheckLanguage(int index) {
  for (size_t i = 0; i < mnuOptionsLanguageSet.size(); ++i) {
    mnuOptionsLanguageSet[i]->setChecked(static_cast<int>(i) == index);
  }
}

void MainMenus::PopupContext(QPoint global_position) { mnuContext->popup(global_position); }

}  // namespace pixtrove::ui
