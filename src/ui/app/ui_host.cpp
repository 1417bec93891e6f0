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

// The report's facts as a table, so that the values line up in any font.
QString DetailsTable(const std::vector<ErrorReportRow>& rows) {
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
  for (const ErrorReportRow& row : rows) {
    html += QStringLiteral("<tr><td>%1:</td><td style=\"padding-left: 8px\">%2</td></tr>")
                .arg(QString::fromStdString(row.Label).toHtmlEscaped(), QString::fromStdString(row.Value).toHtmlEscaped());
  }
  return html + QStringLiteral("</table>");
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

// Long work runs on threads of its own; the window's thread handles its
// events in its own loop, never from inside work.
void UiHost::Yield() {}

MessageResult UiHost::ShowMessage(const std::string& text, MessageStyle style, const std::string& caption) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (style.Icon) {
    case MessageIcon::kNone: break;
    case MessageIcon::kCritical: icon = QMessageBox::Critical; break;
    case MessageIcon::kExclamation: icon = QMessageBox::Warning; break;
    case MessageIcon::kInformation: icon = QMessageBox::Information; break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (style.Buttons) {
    case MessageButtons::kOk: break;
    case MessageButtons::kOkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageButtons::kYesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
  }

  QMessageBox box(icon, QString::fromStdString(caption), BoxText(text), buttons,
                  QApplication::activeWindow());
  CaptionButtons(box, button_texts_);
  switch (box.exec()) {
    case QMessageBox::Cancel: return MessageResult::kCancel;
    case QMessageBox::Yes: return MessageResult::kYes;
    case QMessageBox::No: return MessageResult::kNo;
    default: return MessageResult::kOk;
  }
}

void UiHost::ShowErrorReport(const ErrorReport& report, const ProgramError&, std::string_view) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()),
                  BoxText(report.Summary), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(DetailsTable(report.Details));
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
