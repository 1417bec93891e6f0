#pragma once
// What a message box looks like: its icon and its buttons. The boxes
// themselves are the host's.

namespace pixtrove {

enum class MessageIcon { kNone, kCritical, kExclamation, kInformation };

enum class MessageButtons { kOk, kOkCancel, kYesNo };

struct MessageStyle {
  MessageIcon Icon = MessageIcon::kNone;
  MessageButtons Buttons = MessageButtons::kOk;

  friend constexpr bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

// The styles the program shows: a message with one OK button and an icon,
// and the questions.
inline constexpr MessageStyle kStyleCritical{MessageIcon::kCritical, MessageButtons::kOk};
inline constexpr MessageStyle kStyleExclamation{MessageIcon::kExclamation, MessageButtons::kOk};
inline constexpr MessageStyle kStyleInformation{MessageIcon::kInformation, MessageButtons::kOk};
inline constexpr MessageStyle kStyleExclamationOkCancel{MessageIcon::kExclamation, MessageButtons::kOkCancel};
inline constexpr MessageStyle kStyleExclamationYesNo{MessageIcon::kExclamation, MessageButtons::kYesNo};
// A question that risks nothing either way (open what was just made?).
inline constexpr MessageStyle kStyleInformationYesNo{MessageIcon::kInformation, MessageButtons::kYesNo};

// The button pressed.
enum class MessageResult { kOk, kCancel, kYes, kNo };

}  // namespace pixtrove
