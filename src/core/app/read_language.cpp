/*
 * Reads language files into the program's text table and picks the matching help file. ReadTexts
 * parses a file into slots over a given base; ReadLanguage installs the result only when the read
 * succeeds, ChooseLanguage also stores the choice, and TextInEveryLanguage reads each menu
 * language to gather one slot's distinct texts.
 */
#include "core/app/read_language.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/language.h"
#include "core/base/problems.h"
#include "core/base/setting_keys.h"

namespace pixtrove {

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name) {
  return FindDataFile(program, "Language/" + name + ".lng");
}

namespace {

// The texts of the file over texts: every slot the file holds, and the
// English text of each added slot a file of the first release lacks.
LangTexts ReadTexts(const std::filesystem::path& file, const std::string& name, LangTexts texts) {
  const CodePage code_page = LanguageCodePage(name);
  const std::vector<uint8_t> content = ReadWholeFile(file);
  const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
  size_t position = 0;
  for (int slot = 0; slot < kLangTextCount; ++slot) {
    // One line per slot in slot order: a file that runs out before kFirstAddedSlot throws, while
    // any later slot it lacks gets its English text.
    if (position >= text.size() && slot >= kFirstAddedSlot) {
      texts[slot] = std::string(kAddedSlotsInEnglish[static_cast<size_t>(slot - kFirstAddedSlot)]);
      continue;
    }
    if (position >= text.size()) throw FileProblem(kErrInputPastEnd, file);
    size_t end = text.find('\n', position);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    // Lines may end in \n or \r\n; the \r is dropped, and a last line without \n runs to the
    // file's end.
    if (end > position && text[end - 1] == '\r') --end;
    texts[slot] = DecodeLanguageLine(text.substr(position, end - position), code_page);
    position = next;
  }
  return texts;
}

}  // namespace

std::vector<std::string> TextInEveryLanguage(const Program& program, LangSlot slot) {
  // The language in use comes first, so the list holds at least one text even when no file can be
  // read.
  std::vector<std::string> texts = {program.LangText[slot]};
  for (size_t index = 0; index < kLanguageMenuCaptions.size(); ++index) {
    const std::string name = LanguageName(static_cast<int>(index));
    try {
      const std::string text = ReadTexts(LanguageFilePath(program, name), name, program.LangText)[slot];
      if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    } catch (const ProgramError&) {
      // A language whose file is missing or damaged names no files.
    }
  }
  return texts;
}

bool ReadLanguage(Program& program, const std::string& name, Problems& problems) {
  try {
    // ReadTexts works on a copy and only a successful read replaces LangText, so a failure leaves
    // the old texts in place.
    program.LangText = ReadTexts(LanguageFilePath(program, name), name, program.LangText);
  } catch (const ProgramError& error) {
    problems.Report(error, kReadLanguageCodeSource);
    return false;
  }
  const std::filesystem::path help = FindDataFile(program, "Help/Pixtrove_" + name + ".html");
  // The English help page is the fallback, and its existence is not checked.
  program.HelpFile =
      FileExists(help) ? help : FindDataFile(program, "Help/Pixtrove_English.html");
  return true;
}

bool ReadLanguage(Program& program, const std::string& name) {
  Problems problems;
  const bool read = ReadLanguage(program, name, problems);
  ShowProblems(program.host, program.LangText, problems);
  return read;
}

bool ChooseLanguage(Program& program, int index, const LangTexts& base) {
  // LangText is set to base first so the new file fills over base rather than the old language; on
  // failure the saved texts come back.
  const LangTexts in_use = program.LangText;
  program.LangText = base;
  if (!ReadLanguage(program, LanguageName(index))) {
    program.LangText = in_use;
    return false;
  }
  // The setting is written only after a good read, so a broken file never becomes the next start's
  // choice.
  program.Settings.WriteSetting(kLanguageKey.Name, std::to_string(index));
  program.LanguageIndex = index;
  return true;
}

}  // namespace pixtrove
