/*
 * Builds the plain-text read-me that StartZipArchive adds as an archive's first entry, from the
 * save context's game edition, game path and file format setting plus a creation time;
 * StartZipArchive formats that time with GeneralDateTime from the same clock reading it gives the
 * archive.
 */
#include "core/export/zip_readme.h"

#include "core/base/messages.h"
#include "core/base/platform.h"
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
  // The last line gets no CR LF, so the text ends directly after the time.
  text += "Zip-Archive created : " + std::string(created);
  return text;
}

std::string GeneralDateTime(std::time_t when) { return UserDateTimeText(when); }

}  // namespace pixtrove
