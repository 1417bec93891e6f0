#include "ui/dialogs/frm_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/app/program.h"
#include "core/base/messages.h"
#include "core/scan/check_path.h"
#include "ui/app/language_words.h"

// frmSettings: the checks of what the user types, made when the focus
// leaves a box or Enter is pressed in it, and the focus kept in a box whose
// text fails.

namespace pixtrove::ui {

namespace {

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

bool frmSettings::CausesValidation(const QWidget* target, const QLineEdit* box) const {
  if (target == cmdCancel_) return false;
  // A box may be left for its own browse button unchecked: the user is about
  // to pick the folder instead of typing it.
  if (box == txbGamePath_ && target == btnBrowseGame_) return false;
  if (box == txbSavePath_ && target == btnBrowseSave_) return false;
  return true;
}

bool frmSettings::Validate(QLineEdit* box) {
  if (box == txbSSDelay_) return DelayCheck();
  if (box != txbGamePath_ && box != txbSavePath_) return true;
  const auto passed = passed_.find(box);
  if (passed != passed_.end() && passed->second == box->text()) return true;
  return box == txbGamePath_ ? GamePathCheck() : SavePathCheck();
}

void frmSettings::LostFocus(QLineEdit* box) {
  if (box == txbGamePath_ || box == txbSavePath_) {
    box->setText(QString::fromStdString(WithTrailingSeparator(box->text().toStdString())));
  } else if (box == txbZipName_) {
    box->setText(QString::fromStdString(CorrectZipName(box->text().toStdString())));
  }
}

bool frmSettings::LeaveBox(QLineEdit* box, QWidget* target) {
  if (CausesValidation(target, box) && !Validate(box)) {
    KeepFocus(box);
    return false;
  }
  if (keeper_ == box) keeper_ = nullptr;
  LostFocus(box);
  return true;
}

void frmSettings::KeepFocus(QLineEdit* box) {
  keeper_ = box;
  TakeFocusBack(box);
}

void frmSettings::TakeFocusBack(QLineEdit* box) {
  refocusing_ = true;
  box->setFocus(Qt::OtherFocusReason);
  refocusing_ = false;
  box->selectAll();
}

bool frmSettings::PendingCheckPasses(QWidget* target, Qt::FocusReason reason) {
  // Only the user's own moves count, not the focus the dialog places itself.
  const bool by_user = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                       reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  QLineEdit* box = pending_;
  if (!box || !by_user || target == box || !CausesValidation(target, box)) return true;
  pending_ = nullptr;
  if (Validate(box)) return true;
  KeepFocus(box);
  return false;
}

bool frmSettings::GamePathCheck() {
  const std::string text = txbGamePath_->text().toStdString();
  if (!CheckPath(program_.catalog, text)) {
    program_.host.Beep();
    // A beep alone does not say what is wrong with the folder.
    ShowMessage(program_.host, text + "\r\n" + NotAGameFolderText(program_, text).toStdString(), kStyleExclamation);
    txbGamePath_->selectAll();
    return false;
  }
  passed_[txbGamePath_] = txbGamePath_->text();
  return true;
}

bool frmSettings::SavePathCheck() {
  const std::string folder = WithTrailingSeparator(txbSavePath_->text().toStdString());
  txbSavePath_->setText(QString::fromStdString(folder));
  const SaveFolderAnswer answer = CheckSaveFolder(folder);
  question_shown_ = answer.State != SaveFolderState::kExists;
  if (answer.State == SaveFolderState::kBlockedByFile || answer.State == SaveFolderState::kNotWritable) {
    // No answer of the user's can make this folder: it is refused outright.
    ShowMessage(program_.host, SaveFolderRefusal(program_.LangText, answer), kStyleExclamation);
    txbSavePath_->selectAll();
    return false;
  }
  // A folder that is not there yet is fine when the user says so: the first
  // graphic saved creates it.
  if (question_shown_ && ShowMessage(program_.host, SaveFolderQuestion(program_.LangText),
                                     kStyleExclamationOkCancel) != MessageResult::kOk) {
    program_.host.Beep();
    txbSavePath_->selectAll();
    return false;
  }
  passed_[txbSavePath_] = txbSavePath_->text();
  return true;
}

bool frmSettings::DelayCheck() {
  if (!DelayTooLong(txbSSDelay_->text().toStdString())) return true;
  txbSSDelay_->setText(QString::number(kLongestSlideShowDelay));
  program_.host.Beep();
  txbSSDelay_->selectAll();
  return false;
}

bool frmSettings::EnterPressed(QLineEdit* box) {
  if (box == txbGamePath_) {
    if (GamePathCheck()) chkShowReport_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (box == txbSavePath_) {
    if (SavePathCheck()) txbZipName_->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (box == txbZipName_) {
    LostFocus(box);
    (optSlideShow_[2]->isChecked() ? optSlideShow_[2] : optSlideShow_[1])->setFocus(Qt::OtherFocusReason);
    return true;
  }
  // The other boxes leave Enter to the dialog: it is OK's.
  return false;
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The click that tried to take the focus from a box that kept it.
      if (drop_next_press_) {
        drop_next_press_ = false;
        return true;
      }
      break;
    case QEvent::KeyPress: {
      auto* box = qobject_cast<QLineEdit*>(watched);
      if (box && IsEnter(static_cast<QKeyEvent*>(event))) return EnterPressed(box);
      break;
    }
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (refocusing_) break;
      // A question box shown by a failed check hands the focus, when it has
      // closed, to the control the user was heading for.
      if (reason == Qt::ActiveWindowFocusReason && keeper_ && watched != keeper_) {
        QTimer::singleShot(0, keeper_, [this, box = keeper_] {
          if (keeper_ == box && isVisible()) TakeFocusBack(box);
        });
        break;
      }
      if (auto* box = qobject_cast<QLineEdit*>(watched)) visited_.insert(box);
      auto* target = qobject_cast<QWidget*>(watched);
      if (!PendingCheckPasses(target, reason)) {
        if (reason == Qt::MouseFocusReason) drop_next_press_ = true;
        return true;
      }
      break;
    }
    case QEvent::FocusOut: {
      auto* box = qobject_cast<QLineEdit*>(watched);
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!box || refocusing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      // The focus has moved already; only a move within the dialog counts
      // (a closing dialog or another window takes it without a check).
      QWidget* target = QApplication::focusWidget();
      if (!target || !isAncestorOf(target)) break;
      question_shown_ = false;
      if (!CausesValidation(target, box) && target != cmdCancel_) pending_ = box;
      const bool left = LeaveBox(box, target);
      // After a failed check, or a question box that took the mouse's
      // release, the click must not go on to act.
      if (reason == Qt::MouseFocusReason && (!left || question_shown_)) drop_next_press_ = true;
      if (!left) return true;
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pixtrove::ui
