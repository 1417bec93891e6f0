#include "core/export/zip_readme.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include <array>

#include "core/base/messages.h"
#include "core/base/version.h"
#include "core/export/graphic_file.h"
#include "core/export/graphics_metadata.h"

namespace pixtrove {

std::string ZipReadMeText(const SaveContext& context, std::string_view created) {
  std::string text;
  text += "This ZIP Archive is created by " + std::string(kProgramTitle) + " Version " + ProgramVersionText() + "\r\n";
  text += "\r\n";
  text += "This archive contains graphics originating from:\r\n";
  text += "\r\n";
  text += "Game : " + context.GameVersion + "\r\n";
  text += "Path : " + context.GamePath + "\r\n";
  text += "Format : " + std::string(FileFormatSettingText(context.FileFormat)) + "\r\n";
  text += "Metadata : " + std::string(kGraphicsJsonName) + " (each file's kind, size and source; sprites' offsets)\r\n";
  text += "\r\n";
  text += "Zip-Archive created : " + std::string(created);
  return text;
}

std::string GeneralDateTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  // Locale objects of their own: the program's global locale stays untouched.
  const locale_t plain = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  const locale_t user = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  const locale_t chosen = user != static_cast<locale_t>(0) ? user : plain;
  // The C locale's short date has a two-digit year in American order; with
  // no real locale chosen, an ISO date says the same without ambiguity.
  const bool is_plain = chosen == plain || (std::strcmp(::nl_langinfo_l(D_FMT, chosen), ::nl_langinfo_l(D_FMT, plain)) == 0 &&
                                            std::strcmp(::nl_langinfo_l(T_FMT, chosen), ::nl_langinfo_l(T_FMT, plain)) == 0);
  std::array<char, 128> buffer{};
  const size_t length = ::strftime_l(buffer.data(), buffer.size(), is_plain ? "%Y-%m-%d %H:%M:%S" : "%x %X", &local, chosen);
  if (user != static_cast<locale_t>(0)) ::freelocale(user);
  ::freelocale(plain);
  return std::string(buffer.data(), length);
}

}  // namespace pixtrove
