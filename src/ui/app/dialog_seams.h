#pragma once
// The windows that the main window opens but does not own the design of: the
// help window, the about box and the splash. Every caller goes through these
// few functions, so the windows themselves can be exchanged in one place.

#include <memory>

#include <QWidget>

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

enum class HelpTab { Contents, Index, Search };

// The program's current help file (chosen with the language) on one tab.
void ShowHelp(QWidget* owner, Program& program, HelpTab tab);

// The help file at the topic with that context number.
void ShowHelpTopic(QWidget* owner, Program& program, int topic);

// `frmAbout`, modal, owned by owner.
void ShowAboutBox(QWidget* owner, Program& program);

// `frmSplash`, loaded but not yet shown.
std::unique_ptr<QWidget> CreateSplash();

}  // namespace pixtrove::ui
