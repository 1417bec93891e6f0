#include "ui/dialogs/frm_about.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ui/app/artwork.h"
#include "ui/app/links.h"
#include "core/base/messages.h"
#include "ui/app/twips.h"
#include "ui/app/version.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/link_label.h"

namespace pixtrove::ui {

namespace {

// Design geometry in twips.
constexpr int kInnerWidth = 7665;
constexpr int kLicenseLeft = 2985, kLicenseTop = 75, kLicenseWidth = 4425;
// The licence link is centred under the licence text; this is its narrowest
// width, which puts a short caption's left edge at 4222.
constexpr int kZipLinkMinWidth = 1950;
// The credit line wraps under the logo, clear of the licence column, which
// may grow down past it.
constexpr int kCreditLeft = 180, kCreditTop = 3345, kCreditWidth = 2700;
constexpr int kBugsLeft = 150, kBugsWidth = 7425;
constexpr int kLinkGap = 200;

// The Close button: its narrowest width, and its gap to the links above and
// to the box's edges.
constexpr int kCloseMinWidth = 1215;
constexpr int kCloseMargin = 150;
// The credit line under the logo.
constexpr const char* kCredit = "Made for the players of Knights and Merchants.";

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

int HeightTwips(const QWidget* control, int width_twips) {
  int width = TwipsToPixels(width_twips);
  int height = control->hasHeightForWidth() ? control->heightForWidth(width) : control->sizeHint().height();
  return PixelsToTwips(height);
}

int WidthTwips(const QWidget* control) { return PixelsToTwips(control->sizeHint().width()); }

}  // namespace

frmAbout::frmAbout(Host& host, const LangTexts& texts, std::filesystem::path help_file, QWidget* owner,
                   const QImage& zorLogo)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      texts_(texts),
      help_file_(std::move(help_file)) {
  setObjectName(QStringLiteral("frmAbout"));
  OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  setWindowTitle(QString::fromUtf8(kProgramTitle.data(), static_cast<int>(kProgramTitle.size())) + " - " +
                 Text(texts[kSlotAboutTitle]));

  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto link = [this](const char* name) {
    auto* l = new LinkLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };

  pbxZorLogo = label("pbxZorLogo");
  // The top 155 x 206 pixels: the shield and the name, without the heap of
  // coins below, which the main window shows whole.
  QImage logo = zorLogo.isNull() ? ZorLogo() : zorLogo;
  pbxZorLogo->setPixmap(QPixmap::fromImage(logo.copy(0, 0, 155, 206)));
  pbxZorLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblVersion = label("lblVersion");
  lblVersion->setText(Text(texts[kSlotAboutVersion]) + " " + QString::fromLatin1(kProgramVersion));

  lblLicense = label("lblLicense");
  lblLicense->setWordWrap(true);
  lblLicense->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblLicense->setText(Text(texts[kSlotAboutLicense1]) + "\n" + Text(texts[kSlotAboutLicense2]) + "\n\n" +
                      Text(texts[kSlotAboutLicense3]));

  lblZIPLicense = link("lblZIPLicense");
  lblZIPLicense->setAlignment(Qt::AlignCenter);
  lblZIPLicense->setText(Text(texts[kSlotAboutLibraryLicences]));

  Label1 = label("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setText(QString::fromLatin1(kCredit));

  lblBugs = label("lblBugs");
  lblBugs->setWordWrap(true);
  lblBugs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblBugs->setText(Text(texts[kSlotAboutBugs]));

  lblDE = link("lblDE");
  lblDE->setText(Text(texts[kSlotAboutGermany]));
  lblDE->setToolTip(QString::fromLatin1(kLinkGermany));
  lblNL = link("lblNL");
  lblNL->setText(Text(texts[kSlotAboutNetherlands]));
  lblNL->setToolTip(QString::fromLatin1(kLinkNetherlands));
  // There is no Polish site yet: the label stays hidden and does nothing.
  lblPL = link("lblPL");
  lblPL->setText(Text(texts[kSlotAboutPoland]));
  lblPL->SetInactive(true);
  lblPL->setFocusPolicy(Qt::NoFocus);
  lblPL->hide();

  cmdClose = new QPushButton(Text(texts[kSlotReportClose]), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setDefault(true);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

  connect(lblZIPLicense, &LinkLabel::clicked, this, &frmAbout::ShowLibraryLicences);
  connect(lblDE, &LinkLabel::clicked, this, [this] { OpenLink(lblDE, kLinkGermany); });
  connect(lblNL, &LinkLabel::clicked, this, [this] { OpenLink(lblNL, kLinkNetherlands); });
  setTabOrder(lblZIPLicense, lblDE);
  setTabOrder(lblDE, lblNL);
  setTabOrder(lblNL, cmdClose);

  LayOut();
}

void frmAbout::Place(QWidget* control, int left, int top, int width, int height) {
  twips_[control] = QRect(left, top, width, height);
  control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void frmAbout::LayOut() {
  Place(lblVersion, 210, 30, WidthTwips(lblVersion), HeightTwips(lblVersion, WidthTwips(lblVersion)));
  Place(pbxZorLogo, 210, 240, 2325, 3090);

  // The licence text wraps in its column and grows downward; the link to the
  // libraries' licences follows right under it.
  const int license_height = HeightTwips(lblLicense, kLicenseWidth);
  Place(lblLicense, kLicenseLeft, kLicenseTop, kLicenseWidth, license_height);
  const int zip_width = std::max(WidthTwips(lblZIPLicense), kZipLinkMinWidth);
  const int zip_left = kLicenseLeft + kLicenseWidth / 2 - zip_width / 2;
  const int zip_top = kLicenseTop + license_height + 25;
  const int zip_height = HeightTwips(lblZIPLicense, zip_width);
  Place(lblZIPLicense, zip_left, zip_top, zip_width, zip_height);

  const int credit_height = HeightTwips(Label1, kCreditWidth);
  Place(Label1, kCreditLeft, kCreditTop, kCreditWidth, credit_height);

  // The invitation goes 200 below the credit line, or 200 below the licence
  // link when a long licence text has pushed the link further down.
  int bugs_top = kCreditTop + credit_height + kLinkGap;
  const int below_link = static_cast<int>(std::nearbyint(zip_top + zip_height + kLinkGap));
  if (bugs_top < below_link) bugs_top = below_link;
  const int bugs_height = HeightTwips(lblBugs, kBugsWidth);
  Place(lblBugs, kBugsLeft, bugs_top, kBugsWidth, bugs_height);

  const int row_top = bugs_top + bugs_height + kLinkGap;
  for (auto [control, left] : {std::pair<LinkLabel*, int>{lblDE, 960}, {lblNL, 3405}, {lblPL, 6195}}) {
    const int width = WidthTwips(control);
    Place(control, left, row_top, width, HeightTwips(control, width));
  }

  // Close stands in the lower right corner, under the links.
  const int close_width = std::max(WidthTwips(cmdClose), kCloseMinWidth);
  const int close_height = PixelsToTwips(cmdClose->sizeHint().height());
  const int close_top = row_top + twips_[lblDE].height() + kLinkGap;
  Place(cmdClose, kInnerWidth - kCloseMargin - close_width, close_top, close_width, close_height);

  inner_height_ = close_top + close_height + kCloseMargin;
  setFixedSize(TwipsToPixels(kInnerWidth), TwipsToPixels(inner_height_));
}

void frmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the window that opened the box.
  if (!centred_ && parentWidget()) {
    QRect owner = parentWidget()->window()->frameGeometry();
    move(owner.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    centred_ = true;
  }
}

void frmAbout::OpenLink(LinkLabel* label, const char* address) {
  label->setCursor(Qt::WaitCursor);
  const bool opened = OpenUrl(QUrl(QString::fromLatin1(address)));
  label->setCursor(LinkCursor());
  if (!opened) ShowMessage(host_, texts_[kSlotLinkNotOpened], kStyleInformation);
}

void frmAbout::ShowLibraryLicences() {
  // The help window is owned by the box: while the box is up it is the
  // only window that takes input, and a help window owned by the main window
  // could not be read.
  ShowHelpTopic(this, QString::fromStdString(help_file_.string()), 32);
}

}  // namespace pixtrove::ui
