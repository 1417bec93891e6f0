/*
 * Builds the four message-box button captions: Ok and Cancel from two language slots, Yes and No
 * from a table indexed by the language in use.
 */
#include "app/box_buttons.h"

#include <array>

#include "app/dialog_texts.h"
#include "app/language.h"
#include "app/program.h"

namespace pixtrove::ui {

namespace {

struct YesNo {
  const char* Yes;
  const char* No;
};

// In the order of the language menu: English, Deutsch, Nederlands, Polski.
constexpr std::array<YesNo, kLanguageMenuCaptions.size()> kYesNo = {{
    {"&Yes", "&No"},
    {"&Ja", "&Nein"},
    {"&Ja", "&Nee"},
    {"&Tak", "&Nie"},
}};

}  // namespace

BoxButtonTexts BoxButtonTextsOf(const Program& program) {
  const bool known = program.LanguageIndex >= 0 && program.LanguageIndex < static_cast<int>(kYesNo.size());
  // An index outside the table falls back to the first row, English.
  const YesNo& words = kYesNo[known ? static_cast<size_t>(program.LanguageIndex) : 0];
  return {Text(program, 4), Text(program, 5), QString::fromUtf8(words.Yes), QString::fromUtf8(words.No)};
}

}  // namespace pixtrove::ui
