#pragma once
// The few window texts the language files have no slot for, in each of the
// program's languages, and the captions of the message boxes' buttons: OK
// and Cancel are language slots, Yes and No come from the table.

#include <QString>
#include <string>

namespace pixtrove {
struct Program;
}

namespace pixtrove::ui {

struct LanguageWords {
  const char* Yes;
  const char* No;
  // The folder browser's line under a refused folder; %1 is what is missing.
  const char* NotAGameFolder;
  // View menu and zoom list: the largest zoom that shows the whole graphic.
  const char* FitToWindow;
  const char* FullScreen;
};

// The words of the language in use (English for one the table lacks).
const LanguageWords& WordsOf(const Program& program);

// Why folder is refused as the game folder, in the words of the language in
// use: the first part of a game installation it lacks.
QString NotAGameFolderText(const Program& program, const std::string& folder);

struct BoxButtonTexts {
  QString Ok;
  QString Cancel;
  QString Yes;
  QString No;
};

BoxButtonTexts BoxButtonTextsOf(const Program& program);

}  // namespace pixtrove::ui
