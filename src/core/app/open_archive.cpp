#include "core/app/open_archive.h"

#include <system_error>

#include "core/app/program.h"
#include "core/app/scan_command.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/problems.h"

namespace pixtrove {

namespace fs = std::filesystem;

bool ChooseArchive(Program& program, const fs::path& archive) {
  // Absolute, so that the file is found again in its own folder whatever
  // the working folder is when a sprite is shown.
  std::error_code failed;
  const fs::path absolute = fs::absolute(archive, failed).lexically_normal();
  try {
    // Opened once here so that a file the scan could not read is refused
    // before the window drops the scan it shows; a file that goes bad after
    // this is the archive pass's to report, as any game archive.
    if (failed) throw FileError(failed.value(), archive);
    const InputFile file(absolute);
  } catch (const ProgramError& error) {
    Problems refused;
    refused.Report(error, "modImages_OpenArchive");
    ShowProblems(program.host, program.LangText, refused);
    return false;
  }
  program.OpenedArchive = absolute;
  program.ScanLoaded = false;
  program.CancelRequested = false;
  return true;
}

bool OpenArchive(Program& program, const fs::path& archive) {
  if (!ChooseArchive(program, archive)) return false;
  ScanGame(program);
  return true;
}

}  // namespace pixtrove
