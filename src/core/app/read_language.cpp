#include "core/app/read_language.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/app/program.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/language.h"
#include "core/base/messages.h"
#include "core/base/setting_keys.h"

namespace pixtrove {

std::filesystem::path LanguageFilePath(const Program& program, const std::string& name) {
  return FindDataFile(program, "Language/" + name + ".lng");
}

void ReadLanguage(Program& program, const std::string& name) {
  const CodePage code_page = LanguageCodePage(name);
  try {
    const std::vector<uint8_t> content = ReadWholeFile(LanguageFilePath(program, name));
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    size_t position = 0;
    for (int slot = 0; slot < kLangTextCount; ++slot) {
      if (position >= text.size() && slot >= kFirstAddedSlot) {
        program.LangText[slot] = std::string(kAddedSlotsInEnglish[static_cast<size_t>(slot - kFirstAddedSlot)]);
        continue;
      }
      if (position >= text.size()) throw MakeError(kErrInputPastEnd, name + ".lng");
      size_t end = text.find('\n', position);
      size_t next = end == std::string_view::npos ? text.size() : end + 1;
      if (end == std::string_view::npos) end = text.size();
      if (end > position && text[end - 1] == '\r') --end;
      program.LangText[slot] = DecodeLanguageLine(text.substr(position, end - position), code_page);
      position = next;
    }
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, "modGeneral_ReadLanguage");
    return;
  }
  const std::filesystem::path help = FindDataFile(program, "Help/Pixtrove_" + name + ".html");
  program.HelpFile =
      FileExists(help) ? help : FindDataFile(program, "Help/Pixtrove_English.html");
}

void ChooseLanguage(Program& program, int index, const LangTexts& base) {
  program.LangText = base;
  ReadLanguage(program, LanguageName(index));
  program.Settings.WriteSetting(kLanguageKey.Name, std::to_string(index));
  program.LanguageIndex = index;
}

}  // namespace pixtrove
