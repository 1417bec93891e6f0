#pragma once
// The English texts built into the window program, made from the English
// language source when the program is built. A language file that is missing
// or breaks off part-way must not leave captions empty (an empty menu title
// hides the whole menu, the language menu with it): every slot the file does
// not give keeps its English text.

#include <string>

#include "core/base/language.h"
#include "core/app/program.h"
#include "core/app/read_language.h"

namespace pixtrove::ui {

const LangTexts& BuiltInTexts();

// The language file read over the built-in English texts.
inline void ReadLanguageOverBuiltIn(Program& program, const std::string& name) {
  program.LangText = BuiltInTexts();
  ReadLanguage(program, name);
}

// InitProgram, with the built-in English texts under the stored language.
inline Problems InitProgramOverBuiltIn(Program& program) {
  program.LangText = BuiltInTexts();
  return InitProgram(program);
}

}  // namespace pixtrove::ui
