/*
 * Holds the per-language words the language files lack and serves them by the program's language
 * index, with English for any index outside the table. NotAGameFolderText and BoxButtonTextsOf
 * combine these words with catalog checks and language slots.
 */
#include "ui/app/language_words.h"

#include <array>

#include "ui/app/dialog_texts.h"
#include "core/base/language.h"
#include "core/app/program.h"
#include "core/scan/check_path.h"

namespace pixtrove::ui {

namespace {

// In the order of the language menu: English, Deutsch, Nederlands, Polski.
constexpr std::array<LanguageWords, kLanguageMenuCaptions.size()> kWords = {{
    {"&Yes", "&No", "Not a game folder: %1 is missing.", "&Fit to Window", "F&ull Screen"},
    {"&Ja", "&Nein", "Kein Spielordner: %1 fehlt.", "An &Fenster anpassen", "&Vollbild"},
    {"&Ja", "&Nee", "Geen spelmap: %1 ontbreekt.", "&Passend in venster", "&Volledig scherm"},
    {"&Tak", "&Nie", "To nie jest folder gry: brak %1.", "&Dopasuj do okna", "Pełny &ekran"},
}};

}  // namespace

const LanguageWords& WordsOf(const Program& program) {
  const bool known = program.LanguageIndex >= 0 && program.LanguageIndex < static_cast<int>(kWords.size());
  return kWords[known ? static_cast<size_t>(program.LanguageIndex) : 0];
}

QString NotAGameFolderText(const Program& program, const std::string& folder) {
  // The folder gets a trailing slash before the check. A trailing slash is stripped from the
  // result so the text names the missing part without it; an empty result leaves %1 blank.
  std::string missing = MissingGamePart(program.catalog, folder.ends_with('/') ? folder : folder + "/");
  if (!missing.empty() && missing.back() == '/') missing.pop_back();
  return QString::fromUtf8(WordsOf(program).NotAGameFolder).arg(QString::fromStdString(missing));
}

BoxButtonTexts BoxButtonTextsOf(const Program& program) {
  const LanguageWords& words = WordsOf(program);
  return {Text(program, kSlotOk), Text(program, kSlotCancel), QString::fromUtf8(words.Yes), QString::fromUtf8(words.No)};
}

}  // namespace pixtrove::ui
