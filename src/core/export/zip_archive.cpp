#include "export/zip_archive.h"

#include <ctime>

#include "app/errors.h"
#include "app/file_io.h"
#include "app/messages.h"
#include "app/program.h"
#include "export/zip_readme.h"

namespace pixtrove {

namespace {

constexpr int kLangReplaceArchive = 41;
constexpr int kLangArchiveNotCreated = 42;
constexpr int kLangBatchFailed = 93;
constexpr int32_t kReadMeFailed = -1;

void DeleteQuietly(const std::string& path) {
  try {
    DeleteFileIfExists(path);
  } catch (const ProgramError&) {
    // Clean-up after a failure that has been reported already; a second
    // box about a leftover file would only bury the first.
  }
}

// A batch that could not be added ends the run. Its BMP files are deleted:
// the archive is what the user asked for, and it holds the earlier batches.
void FailZipBatch(Program& program) {
  Viewer& viewer = program.viewer;
  ShowMessage(program, program.LangText[kLangBatchFailed], kStyleCritical);
  viewer.SaveAllRunning = false;
  viewer.ZipRunning = false;
  for (int i = 0; i < viewer.ZipBatchCount && i < kZipBatchSize; ++i) DeleteQuietly(viewer.ZipBatch[static_cast<size_t>(i)]);
  viewer.ZipBatchCount = 0;
}

}  // namespace

std::string ZipArchivePath(const Program& program) { return program.SavePath + program.ZipName; }

bool PrepareZipExport(Program& program) {
  Viewer& viewer = program.viewer;
  const std::string archive = ZipArchivePath(program);
  if (FileExists(archive)) {
    const int answer = ShowMessage(program, archive + "\r\n" + program.LangText[kLangReplaceArchive],
                                   kStyleExclamation + kStyleYesNo);
    if (answer == kResultNo) return false;
    try {
      DeleteFileIfExists(archive);
    } catch (const ProgramError& error) {
      ReportError(program, error, kZipExportCodeSource);
      return false;
    }
  }

  if (StartZipArchive(program) != 0) {
    ShowMessage(program, program.LangText[kLangArchiveNotCreated], kStyleCritical);
    viewer.SaveAllRunning = false;
    viewer.ZipRunning = false;
    DeleteQuietly(program.SavePath + kZipReadMeName);
    return false;
  }
  viewer.ZipBatchCount = 0;
  viewer.ZipRunning = true;
  return true;
}

int32_t StartZipArchive(Program& program) {
  const std::string read_me = program.SavePath + kZipReadMeName;
  try {
    if (!program.SavePath.empty()) CreateFolder(program.SavePath);
    WriteFileAtomically(read_me, ZipReadMeText(program, GeneralDateTime(std::time(nullptr))));
  } catch (const ProgramError& error) {
    // The caller's message says only that the archive could not be made;
    // the report says which file and why.
    ReportError(program, error, kStartZipArchiveCodeSource);
    return kReadMeFailed;
  }
  ZipFileTable table;
  table[0] = read_me;
  return ZipFiles(1, ZipArchivePath(program), table, true);
}

int32_t AddZipBatch(Program& program) {
  const Viewer& viewer = program.viewer;
  return ZipFiles(static_cast<int16_t>(viewer.ZipBatchCount), ZipArchivePath(program), viewer.ZipBatch, false);
}

void ZipBatchStep(Program& program, const std::string& path) {
  Viewer& viewer = program.viewer;
  if (viewer.ZipBatchCount >= kZipBatchSize) return;  // never more paths than the table holds
  viewer.ZipBatch[viewer.ZipBatchCount] = path;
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
  }
  viewer.ZipBatchCount = 0;
  return added;
}

}  // namespace pixtrove
