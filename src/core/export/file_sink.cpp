#include "core/export/file_sink.h"

#include "core/app/program.h"
#include "core/base/messages.h"
#include "core/export/bmp_writer.h"

namespace pixtrove {

bool FileSink::Take(Program& program, const Checkpoint& checkpoint) {
  try {
    // A Cancel at one of a huge graphic's checkpoints abandons it; the run
    // learns that from its own checkpoint's answer.
    SaveBitmap(program, SaveFileName(program), checkpoint);
  } catch (const ProgramError& error) {
    failure_ = error;
  }
  return true;
}

bool FileSink::Settle(Program& program) {
  if (!failure_) return true;
  const ProgramError error = *failure_;
  failure_.reset();
  ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
  return false;
}

}  // namespace pixtrove
