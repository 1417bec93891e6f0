#pragma once
// The captions of the message boxes' buttons in the language in use. OK and
// Cancel are language slots; the language files have no Yes and No, so
// those come from a table of the program's languages.

#include <QString>

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

struct BoxButtonTexts {
  QString Ok;
  QString Cancel;
  QString Yes;
  QString No;
};

BoxButtonTexts BoxButtonTextsOf(const Program& program);

}  // namespace pixtrove::ui
