/*
 * Thin wrappers that hand the program's help file, host and language texts to the help window, the
 * about box and the splash, so callers need only the Program.
 */
#include "ui/app/dialog_seams.h"

#include "core/app/program.h"
#include "core/base/problems.h"
#include "ui/dialogs/frm_about.h"
#include "ui/dialogs/frm_splash.h"

namespace pixtrove::ui {

void ShowHelp(QWidget* owner, Program& program, HelpTab tab) {
  ShowHelp(owner, QString::fromStdString(program.HelpFile.string()), tab);
}

void FollowHelpLanguage(QWidget* owner, const Program& program) {
  FollowHelpFile(owner, QString::fromStdString(program.HelpFile.string()));
}

void ShowAboutBox(QWidget* owner, Program& program, const QImage& logo) {
  frmAbout about(program.host, program.LangText, program.HelpFile, owner, logo);
  about.exec();
}

std::unique_ptr<QWidget> CreateSplash() { return std::make_unique<frmSplash>(); }

void CloseSplashAndShow(std::unique_ptr<QWidget> splash, Program& program, const Problems& problems) {
  // The splash is hidden and destroyed before ShowProblems, so that no problem box opens
  // underneath it.
  splash->hide();
  splash.reset();
  ShowProblems(program.host, program.LangText, problems);
}

}  // namespace pixtrove::ui
