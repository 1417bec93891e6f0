#include "core/export/zip_archive.h"

#include <ctime>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/app/program.h"
#include "core/export/zip_archive_file.h"
#include "core/export/zip_readme.h"

namespace pixtrove {

namespace {

constexpr int kLangReplaceArchive = 41;
constexpr int kLangArchiveNotCreated = 42;
constexpr int kLangBatchFailed = 93;
constexpr int32_t kZipFailed = -1;

// Puts the archive with every committed batch under its name. The caller
// tells the user that the run failed; the report here says why.
bool FinishZipArchive(Program& program) {
  Viewer& viewer = program.viewer;
  bool finished = false;
  if (viewer.ZipArchive) {
    try {
      viewer.ZipArchive->Finish();
      finished = true;
    } catch (const ProgramError& error) {
      ReportError(program.host, program.LangText, error, kFinishZipArchiveCodeSource);
    }
  }
  viewer.ZipArchive.reset();  // without Finish, removes the temporary file
  return finished;
}

// A batch that could not be added ends the run; the archive keeps what the
// earlier batches added.
void FailZipBatch(Program& program) {
  Viewer& viewer = program.viewer;
  ShowMessage(program.host, program.LangText[kLangBatchFailed], kStyleCritical);
  viewer.SaveAllRunning = false;
  viewer.ZipRunning = false;
  viewer.ZipBatchCount = 0;
  FinishZipArchive(program);
}

}  // namespace

std::string ZipArchivePath(const Program& program) { return program.SavePath + program.ZipName; }

bool PrepareZipExport(Program& program) {
  Viewer& viewer = program.viewer;
  const std::string archive = ZipArchivePath(program);
  if (FileExists(archive)) {
    const int answer = ShowMessage(program.host, archive + "\r\n" + program.LangText[kLangReplaceArchive],
                                   kStyleExclamation + kStyleYesNo);
    if (answer == kResultNo) return false;
  }

  if (StartZipArchive(program) != 0) {
    ShowMessage(program.host, program.LangText[kLangArchiveNotCreated], kStyleCritical);
    viewer.SaveAllRunning = false;
    viewer.ZipRunning = false;
    return false;
  }
  viewer.ZipBatchCount = 0;
  viewer.ZipRunning = true;
  return true;
}

int32_t StartZipArchive(Program& program) {
  Viewer& viewer = program.viewer;
  viewer.ZipArchive.reset();
  try {
    if (!program.SavePath.empty()) CreateFolder(program.SavePath);
    const std::time_t now = std::time(nullptr);
    viewer.ZipArchive = std::make_shared<ZipArchiveFile>(ZipArchivePath(program), now);
    const std::string text = ZipReadMeText(program, GeneralDateTime(now));
    viewer.ZipArchive->Add(kZipReadMeName, std::vector<uint8_t>(text.begin(), text.end()));
    viewer.ZipArchive->CommitBatch();
  } catch (const ProgramError& error) {
    // The caller's message says only that the archive could not be made;
    // the report says which file and why.
    ReportError(program.host, program.LangText, error, kStartZipArchiveCodeSource);
    viewer.ZipArchive.reset();
    return kZipFailed;
  }
  return 0;
}

int32_t AddZipBatch(Program& program) {
  Viewer& viewer = program.viewer;
  if (!viewer.ZipArchive) return kZipFailed;
  try {
    viewer.ZipArchive->CommitBatch();
  } catch (const ProgramError& error) {
    ReportError(program.host, program.LangText, error, kAddZipBatchCodeSource);
    return kZipFailed;
  }
  return 0;
}

void ZipBatchStep(Program& program, std::string name, std::vector<uint8_t> bytes) {
  Viewer& viewer = program.viewer;
  if (!viewer.ZipArchive) return;
  viewer.ZipArchive->Add(std::move(name), std::move(bytes));
  ++viewer.ZipBatchCount;
  if (viewer.ZipBatchCount < kZipBatchSize) return;
  if (AddZipBatch(program) == 0) {
    viewer.ZipBatchCount = 0;
  } else {
    FailZipBatch(program);
  }
}

bool FinalZipBatchStep(Program& program) {
  Viewer& viewer = program.viewer;
  bool added = true;
  if (viewer.ZipBatchCount > 0 && AddZipBatch(program) != 0) {
    FailZipBatch(program);
    added = false;
  } else if (!FinishZipArchive(program)) {
    ShowMessage(program.host, program.LangText[kLangBatchFailed], kStyleCritical);
    added = false;
  }
  viewer.ZipBatchCount = 0;
  return added;
}

}  // namespace pixtrove
