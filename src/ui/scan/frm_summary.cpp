/*
 * Shows the scan report: the constructor only creates the widgets, and Activate, run on each show,
 * sets their texts and derives every size from them and from the screen the dialog is on. Design
 * places are in twips and converted by Place. lblReport_ 0 to 7 hold the row labels and 8 to 15
 * their values, row k pairing k with k + 8. The check box writes its setting on each click; Close
 * hides and accepts.
 */
#include "ui/scan/frm_summary.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QtMath>

#include "ui/app/dialog_texts.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"
#include "core/base/setting_keys.h"
#include "core/base/settings.h"
#include "ui/app/twips.h"
#include "core/scan/scan_report.h"

namespace pixtrove::ui {

namespace {

// Vertical places of the design, in twips.
constexpr int kCaptionTop = 60;
// The gap between 1110 and 1935 holds the Results heading at kResultTop.
constexpr std::array<int, 8> kRowTops = {510, 810, 1110, 1935, 2235, 2550, 2850, 3180};
constexpr std::array<LangSlot, 8> kRowLabels = {kSlotReportGameFolder, kSlotReportEdition,  kSlotReportFilesFound,
                                                kSlotReportPalettes,   kSlotReportFonts,    kSlotReportTextures,
                                                kSlotReportImages,     kSlotReportTotal};
constexpr int kResultTop = 1575;
constexpr int kLineTop = 3150;
constexpr int kCheckTop = 3750;
constexpr int kCloseTop = 3675;
constexpr int kDialogHeight = 4005;
constexpr int kLabelLeft = 240;
constexpr int kCheckLeft = 240;
constexpr int kCloseWidth = 1215;
constexpr int kCloseHeight = 375;
constexpr int kRightMargin = 175;
// Pixels the window manager's frame adds around the dialog.
constexpr int kWindowFrameAllowance = 16;

// Converts the left and right edges separately and takes the difference, so widgets that meet in
// twips also meet in pixels instead of drifting apart through a rounded width.
void Place(QWidget* widget, int left, int top, int width, int height) {
  const int x = TwipsToPixels(left);
  const int y = TwipsToPixels(top);
  widget->setGeometry(x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y);
}

}  // namespace

frmSummary::frmSummary(ScanSummary summary, const LangTexts& texts, SettingsStore& settings, QWidget* owner)
    : QDialog(owner), summary_(std::move(summary)), texts_(texts), settings_(settings) {
  setObjectName(QStringLiteral("frmSummary"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Placed relative to the main window, whichever dialog owns the report.
  QWidget* main_window = owner ? owner->window() : nullptr;
  while (main_window && main_window->parentWidget()) main_window = main_window->parentWidget()->window();
  PlaceBesideOwner(this, main_window);

  // Both headings are 12 point, bold, underlined and centred across the whole dialog width.
  auto heading = [this](const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(12);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  lblDialogCaption_ = heading("lblDialogCaption");
  lblResult_ = heading("lblResult");
  for (int k = 0; k < 16; ++k) {
    lblReport_[k] = new QLabel(this);
    lblReport_[k]->setObjectName(QStringLiteral("lblReport_%1").arg(k));
  }
  Line1_ = new QFrame(this);
  Line1_->setObjectName(QStringLiteral("Line1"));
  Line1_->setFrameShape(QFrame::HLine);
  Line1_->setFrameShadow(QFrame::Plain);
  chkNoShow_ = new QCheckBox(this);
  chkNoShow_->setObjectName(QStringLiteral("chkNoShow"));
  QFont small_serif(QStringLiteral("Serif"));
  small_serif.setStyleHint(QFont::Serif);
  small_serif.setPointSizeF(6.75);
  chkNoShow_->setFont(small_serif);
  cmdClose_ = new QPushButton(this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  // Enter closes the report.
  cmdClose_->setDefault(true);
  cmdClose_->setAutoDefault(true);
  connect(chkNoShow_, &QCheckBox::clicked, this, &frmSummary::storeShowReport);
  connect(cmdClose_, &QPushButton::clicked, this, &frmSummary::closeReport);
}

void frmSummary::showEvent(QShowEvent* event) {
  // Runs before the base class so texts and geometry are set before the dialog appears.
  Activate();
  QDialog::showEvent(event);
}

void frmSummary::Activate() {
  const ScanCounts& counts = summary_.Counts;

  setWindowTitle(QString::fromStdString(std::string(kProgramTitle) + " - " + texts_[kSlotReportTitle]));
  chkNoShow_->setText(Text(texts_, kSlotReportNoShow));
  cmdClose_->setText(Text(texts_, kSlotReportClose));
  lblDialogCaption_->setText(Text(texts_, kSlotReportHeading));
  lblResult_->setText(Text(texts_, kSlotReportResults));

  // Label column as wide as its widest text, value column as wide as the
  // game folder, the longest value.
  const QFont label_font = lblReport_[0]->font();
  int label_width = 0;
  // The label column is as wide as the widest of the eight row labels.
  for (const LangSlot slot : kRowLabels) label_width = std::max(label_width, TextTwips(label_font, Text(texts_, slot)));
  // A long game folder is shortened in its middle so that the report never
  // grows wider than the screen; its tooltip keeps the whole path.
  const QString game_folder = QString::fromStdString(summary_.GamePath);
  const QScreen* shown_on = screen() ? screen() : QGuiApplication::primaryScreen();
  // The screen's available width minus the window frame, in twips; without any screen, 1024 pixels
  // are assumed.
  const int widest_inner = PixelsToTwips((shown_on ? shown_on->availableGeometry().width() : 1024) - kWindowFrameAllowance);
  // Example: 20000 twips of room and a 2000-twip label column leave 20000 - 240 - 2000 - 175 =
  // 17585 twips for the value column.
  const int widest_value = std::max(0, widest_inner - kLabelLeft - label_width - kRightMargin);
  const QString separator = QStringLiteral(" : ");
  // The folder may take the value column minus the separator and 2 pixels of slack; a negative
  // budget is clamped to 0.
  const QString folder_shown = QFontMetrics(label_font).elidedText(
      game_folder, Qt::ElideMiddle,
      std::max(0, TwipsToPixels(widest_value) - QFontMetrics(label_font).horizontalAdvance(separator) - 2));
  const int value_width = TextTwips(label_font, separator + folder_shown);
  const int row_height = PixelsToTwips(QFontMetrics(label_font).height() + 2);
  for (int k = 0; k < 8; ++k) {
    Place(lblReport_[k], kLabelLeft, kRowTops[k], label_width, row_height);
    Place(lblReport_[k + 8], kLabelLeft + label_width, kRowTops[k], value_width, row_height);
  }
  const int needed_width = static_cast<int>(RoundHalfEven(kLabelLeft + label_width + value_width + kRightMargin));

  // 310 twips beyond the text for the box itself and its spacing.
  const int check_width = TextTwips(chkNoShow_->font(), Text(texts_, kSlotReportNoShow)) + 310;
  const int check_height = PixelsToTwips(std::max(QFontMetrics(chkNoShow_->font()).height(), 16) + 2);
  // Close is at least its design width, or its text plus 300 twips.
  const int close_width = std::max(kCloseWidth, TextTwips(cmdClose_->font(), Text(texts_, kSlotReportClose)) + 300);
  // The bottom row sets a minimum width; wider report rows widen the dialog further.
  int inner_width = check_width + kCheckLeft + close_width + 250;
  if (needed_width > inner_width) inner_width = needed_width;

  Place(chkNoShow_, kCheckLeft, kCheckTop, check_width, check_height);
  // Close is right-aligned 35 twips inside the dialog.
  Place(cmdClose_, inner_width - 35 - close_width, kCloseTop, close_width, kCloseHeight);
  const int heading_height = PixelsToTwips(QFontMetrics(lblDialogCaption_->font()).height() + 2);
  Place(lblDialogCaption_, 0, kCaptionTop, inner_width, heading_height);
  Place(lblResult_, 0, kResultTop, inner_width, heading_height);
  // The line runs from the label column to 120 twips short of the right edge.
  Place(Line1_, kLabelLeft, kLineTop, inner_width - 120 - kLabelLeft, 15);

  const std::array<QString, 8> values = {
      folder_shown,                              QString::fromStdString(summary_.GameVersion),
      QString::number(counts.FilesFound),        QString::number(counts.Palettes),
      QString::number(counts.Fonts),             QString::number(counts.Textures),
      QString::number(counts.Images),            QString::number(counts.Total)};
  for (int k = 0; k < 8; ++k) {
    lblReport_[k]->setText(Text(texts_, kRowLabels[static_cast<size_t>(k)]));
    lblReport_[k + 8]->setText(separator + values[k]);
  }
  // An empty tooltip when the folder was not shortened clears one left from an earlier show.
  lblReport_[8]->setToolTip(folder_shown == game_folder ? QString() : game_folder);
  // The button must fit below its design place whatever the platform's
  // button height.
  const int inner_height = std::max(kDialogHeight, kCloseTop + PixelsToTwips(cmdClose_->sizeHint().height()) + 120);
  // Placed again with the taller of the design and platform heights.
  Place(cmdClose_, inner_width - 35 - close_width, kCloseTop, close_width,
        std::max(kCloseHeight, PixelsToTwips(cmdClose_->sizeHint().height())));
  setFixedSize(TwipsToPixels(inner_width), TwipsToPixels(inner_height));
  update();
}

void frmSummary::storeShowReport() {
  // Only the stored value changes; the next scan reads it.
  settings_.WriteSetting(kShowReportKey.Name, chkNoShow_->isChecked() ? "0" : "1");
}

void frmSummary::closeReport() {
  hide();
  accept();
}

}  // namespace pixtrove::ui
