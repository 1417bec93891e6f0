#pragma once
// Choosing a language: its file among the program's data folders read into
// the program's texts, and the help file that goes with it.

#include <filesystem>
#include <string>

#include "core/base/language.h"

namespace pixtrove {

struct Program;

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name);

// Loads the language file into LangText and chooses the help file. A file
// that ends before slot kFirstAddedSlot, or that cannot be read, is
// reported; the slots read before the failure keep their new texts, the
// others their old ones, and the help file stays as it was.
void ReadLanguage(Program& program, const std::string& name);

// Switching to language index of the language menu: its file read over base
// (what a slot keeps where the file has no text), the choice stored in the
// settings for the next start, and LanguageIndex set.
void ChooseLanguage(Program& program, int index, const LangTexts& base);

}  // namespace pixtrove
