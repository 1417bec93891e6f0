#include "ui/app/ui_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "core/base/messages.h"

namespace pixtrove::ui {

namespace {
// The core writes CR LF between lines, as the texts were always written; a
// Qt label wants plain line feeds.
QString BoxText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Qt's own captions stay where the language has none.
void Caption(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
  if (QAbstractButton* button = box.button(which); button && !text.isEmpty()) button->setText(text);
}

void CaptionButtons(QMessageBox& box, const BoxButtonTexts& texts) {
  Caption(box, QMessageBox::Ok, texts.Ok);
  Caption(box, QMessageBox::Cancel, texts.Cancel);
  Caption(box, QMessageBox::Yes, texts.Yes);
  Caption(box, QMessageBox::No, texts.No);
}
}  // namespace

void UiHost::Yield() { QCoreApplication::processEvents(); }

int UiHost::ShowMessage(const std::string& text, int style, const std::string& caption) {
  // Style = icon (16, 48 or 64) plus buttons (1 OK/Cancel, 4 Yes/No).
  const int icon_part = style & 0x70;
  const int button_part = style & 0x0F;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  if (icon_part == kStyleCritical) icon = QMessageBox::Critical;
  else if (icon_part == kStyleExclamation) icon = QMessageBox::Warning;
  else if (icon_part == kStyleInformation) icon = QMessageBox::Information;

  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  if (button_part == kStyleOkCancel) buttons = QMessageBox::Ok | QMessageBox::Cancel;
  else if (button_part == kStyleYesNo) buttons = QMessageBox::Yes | QMessageBox::No;

  QMessageBox box(icon, QString::fromStdString(caption), BoxText(text), buttons,
                  QApplication::activeWindow());
  CaptionButtons(box, button_texts_);
  switch (box.exec()) {
    case QMessageBox::Cancel: return kResultCancel;
    case QMessageBox::Yes: return kResultYes;
    case QMessageBox::No: return kResultNo;
    default: return kResultOk;
  }
}

void UiHost::ShowErrorReport(const std::string& text, const ProgramError&, std::string_view) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()),
                  BoxText(text), QMessageBox::Ok, QApplication::activeWindow());
  CaptionButtons(box, button_texts_);
  box.exec();
}

void UiHost::Beep() { QApplication::beep(); }

void UiHost::CommandStatesChanged() {
  if (window_) window_->MirrorCommandStates();
}

void UiHost::DrawGraphic(bool reset_scroll_bars) {
  if (window_) window_->DrawGraphic(reset_scroll_bars);
}

}  // namespace pixtrove::ui
