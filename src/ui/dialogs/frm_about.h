#pragma once
// `frmAbout`: the program's version, the licence note with its link to the
// licences of the libraries that write the files (giflib, libdeflate, libpng, zlib)
// in the help file, links to the web sites where players report problems
// and ideas, and Close.

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QUrl>

#include <filesystem>
#include <functional>

#include "core/base/language.h"

class QLabel;
class QPushButton;

namespace pixtrove {
class Host;
}

namespace pixtrove::ui {

class LinkLabel;

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // In texts' language, with help_file's licence topic; a link that cannot
  // be opened is said through host. zorLogo is the logo as the main window
  // holds it, its magenta already transparent; a null image makes the box
  // compose it from the resources.
  frmAbout(Host& host, const LangTexts& texts, std::filesystem::path help_file, QWidget* owner,
           const QImage& zorLogo = QImage());

  // The place of a control in twips, as the layout computed it.
  QRect TwipsGeometry(const QWidget* control) const { return twips_.value(control); }
  // The inner height of the box in twips.
  int InnerHeightTwips() const { return inner_height_; }

  // Opens a web address; true when it could be handed on. Replaceable, so
  // the box can be driven without a browser.
  std::function<bool(const QUrl&)> OpenUrl;

  // The controls, under their design names.
  QLabel* pbxZorLogo = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblLicense = nullptr;
  LinkLabel* lblZIPLicense = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblBugs = nullptr;
  LinkLabel* lblDE = nullptr;
  LinkLabel* lblNL = nullptr;
  LinkLabel* lblPL = nullptr;
  QPushButton* cmdClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LayOut();
  void Place(QWidget* control, int left, int top, int width, int height);
  void OpenLink(LinkLabel* label, const char* address);
  void ShowLibraryLicences();

  Host& host_;
  const LangTexts& texts_;
  const std::filesystem::path help_file_;
  QHash<const QWidget*, QRect> twips_;
  int inner_height_ = 0;
  bool centred_ = false;
};

}  // namespace pixtrove::ui
