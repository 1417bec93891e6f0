#pragma once
// The windows that the main window opens but that live beside it: the help
// window, the about box and the splash. The main window and Main reach them
// only through these few functions.

#include <memory>

#include <QWidget>

#include "ui/dialogs/help_window.h"

namespace pixtrove {
struct Program;
class Problems;
}

namespace pixtrove::ui {

// The program's current help file (chosen with the language) on one tab.
void ShowHelp(QWidget* owner, Program& program, HelpTab tab);

// An open help window changes to the help file of the language in use.
void FollowHelpLanguage(QWidget* owner, const Program& program);

// `frmAbout`, modal, owned by owner; logo is the main window's `pbxZorLogo`.
void ShowAboutBox(QWidget* owner, Program& program, const QImage& logo);

// `frmSplash`, loaded but not yet shown.
std::unique_ptr<QWidget> CreateSplash();

// Closes the splash, then shows what the start-up met. The splash stays on
// top of every other window: a box shown while it is up would open behind
// it, where nobody can reach it.
void CloseSplashAndShow(std::unique_ptr<QWidget> splash, Program& program, const Problems& problems);

}  // namespace pixtrove::ui
