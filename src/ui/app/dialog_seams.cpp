// Stand-ins for the help window, the about box and the splash, kept minimal:
// each opens a plain window with the same content, owner and modality as the
// real one will have.

#include "app/dialog_seams.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/messages.h"
#include "app/program.h"
#include "app/twips.h"

namespace pixtrove::ui {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

void OpenHelpAt(QWidget* owner, Program& program, const QString& fragment) {
  auto* window = new QDialog(owner);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QString::fromUtf8(kProgramTitle.data(), static_cast<int>(kProgramTitle.size())));
  auto* browser = new QTextBrowser(window);
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(program.HelpFile.string()));
  if (!fragment.isEmpty()) url.setFragment(fragment);
  browser->setSource(url);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(browser);
  window->resize(640, 480);
  window->show();
}

}  // namespace

void ShowHelp(QWidget* owner, Program& program, HelpTab) { OpenHelpAt(owner, program, {}); }

void ShowHelpTopic(QWidget* owner, Program& program, int topic) {
  OpenHelpAt(owner, program, QStringLiteral("topic-%1").arg(topic));
}

void ShowAboutBox(QWidget* owner, Program& program) {
  const QString title = ToQt(std::string(kProgramTitle) + " - " + program.LangText[78]);
  QMessageBox::about(owner, title,
                     ToQt(program.LangText[79]) + QStringLiteral(" " PIXTROVE_VERSION_TEXT "\n\n") +
                         ToQt(program.LangText[80]) + QLatin1Char('\n') + ToQt(program.LangText[81]));
}

std::unique_ptr<QWidget> CreateSplash() {
  auto splash = std::make_unique<QLabel>();
  splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  splash->setStyleSheet(QStringLiteral("background: black; color: white;"));
  splash->setAlignment(Qt::AlignCenter);
  // The word "Version" is fixed here: the splash shows before any language
  // file has been read.
  splash->setText(QStringLiteral("<b style='font-size:18pt'>Pixtrove</b><br>Version " PIXTROVE_VERSION_TEXT));
  splash->resize(TwipsToPixels(5745), TwipsToPixels(4620));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    splash->move(screen->geometry().center() - splash->rect().center());
  }
  return splash;
}

}  // namespace pixtrove::ui
