#pragma once
// Choosing a language: its file among the program's data folders read into
// the program's texts, and the help file that goes with it.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/language.h"

namespace pixtrove {

struct Program;
class Problems;

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name);

// The text of slot in the language in use and then in every other language
// of the language menu whose file can be read, each text once.
std::vector<std::string> TextInEveryLanguage(const Program& program, LangSlot slot);

inline constexpr const char* kReadLanguageCodeSource = "modGeneral_ReadLanguage";

// Loads the language file into LangText and chooses the help file. A file
// that ends before slot kFirstAddedSlot, or that cannot be read, is recorded
// in problems and changes nothing: the texts and the help file stay as they
// were, so the window never shows a mix of two languages. False then.
bool ReadLanguage(Program& program, const std::string& name, Problems& problems);
// The same, a failure shown through the program's host at once.
bool ReadLanguage(Program& program, const std::string& name);

// Switching to language index of the language menu: its file read over base
// (what a slot keeps where the file has no text), the choice stored in the
// settings for the next start, and LanguageIndex set. A file that cannot be
// read is reported and leaves the language in use as it was. False then.
bool ChooseLanguage(Program& program, int index, const LangTexts& base);

}  // namespace pixtrove
