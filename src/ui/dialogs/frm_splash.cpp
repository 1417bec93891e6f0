/*
 * Builds the borderless, always-on-top splash window: a fixed-size black window sized from twips
 * and covered by the splash picture. White name, version and credit labels sit over the picture,
 * and the window is centred on the primary screen. Each label is sized to its text before it is
 * moved, so positions can be worked out from the label sizes.
 */
#include "ui/dialogs/frm_splash.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

#include "ui/app/artwork.h"
#include "ui/app/twips.h"
#include "ui/app/version.h"

namespace pixtrove::ui {

namespace {

// Converted by TwipsToPixels; the picture label gets the same pixel size as the window.
constexpr int kWidthTwips = 5745, kHeightTwips = 4620;
// The credit line in the lower right corner.
constexpr const char* kCredit = "Made for the players of Knights and Merchants";

// White text on a translucent background, so the picture shows through around the letters.
QLabel* WhiteLabel(QWidget* parent, const char* name, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(p);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmSplash"));
  const int width = TwipsToPixels(kWidthTwips), height = TwipsToPixels(kHeightTwips);
  setFixedSize(width, height);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setAutoFillBackground(true);

  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(0, 0, width, height);
  Picture1->setPixmap(SplashArtwork());

  // The name and the version sit in the night sky right of the shield.
  QFont name_font(QStringLiteral("Arial"));
  name_font.setPointSizeF(18);
  name_font.setBold(true);
  Label1 = WhiteLabel(this, "Label1", name_font);
  Label1->setText(QStringLiteral("Pixtrove"));
  // Sized first so that lblVersion can be placed using this label's height.
  Label1->adjustSize();
  Label1->move(196, 34);

  QFont version_font(QStringLiteral("Arial"));
  version_font.setPointSizeF(8.25);
  lblVersion = WhiteLabel(this, "lblVersion", version_font);
  // Fixed English: the language file is not read yet when the splash shows.
  lblVersion->setText(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion));
  lblVersion->adjustSize();
  // Two pixels right of the name and two pixels below its bottom edge.
  lblVersion->move(Label1->x() + 2, Label1->y() + Label1->height() + 2);

  QFont credit_font(QStringLiteral("Arial"));
  credit_font.setPointSizeF(9);
  credit_font.setItalic(true);
  Label2 = WhiteLabel(this, "Label2", credit_font);
  Label2->setText(QString::fromLatin1(kCredit));
  Label2->adjustSize();
  // The label's right edge ends 10 pixels from the window's right side and its bottom 8 pixels
  // from the bottom, using its adjusted size.
  Label2->move(width - Label2->width() - 10, height - Label2->height() - 8);

  // With no primary screen the window keeps the position Qt gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(width / 2, height / 2));
}

}  // namespace pixtrove::ui
