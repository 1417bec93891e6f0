#include "core/export/zip_archive.h"

#include <ctime>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/messages.h"
#include "core/export/bmp_writer.h"
#include "core/export/zip_archive_file.h"
#include "core/export/zip_readme.h"

namespace pixtrove {

namespace {

constexpr int32_t kZipFailed = -1;

}  // namespace

std::string ZipArchivePath(const SaveContext& context) { return context.SavePath + context.ZipName; }

ZipExport::ZipExport(std::unique_ptr<ZipArchiveFile> archive, GraphicFileFormat format, Host& host,
                     const LangTexts& texts)
    : archive_(std::move(archive)), format_(format), host_(host), texts_(texts) {}

ZipExport::~ZipExport() = default;

bool ZipExport::Take(std::unique_ptr<const Picture> graphic, std::string title) {
  if (failed_) return false;
  // The picture is made into its file on the archive's thread, beside the
  // compressing.
  const size_t size = graphic->Pixels.size();
  std::shared_ptr<const Picture> picture = std::move(graphic);
  archive_->Add(std::move(title), size, [picture, format = format_] {
    return ZipArchiveFile::Content{EncodeGraphic(*picture, format), format != GraphicFileFormat::kPng};
  });
  ++batch_count_;
  if (batch_count_ < kZipBatchSize) return true;
  if (AddZipBatch(host_, texts_, *archive_) != 0) {
    Fail();
    return false;
  }
  batch_count_ = 0;
  return true;
}

bool ZipExport::Finish(bool completed) {
  if (failed_) return false;
  bool added = true;
  if (batch_count_ > 0 && AddZipBatch(host_, texts_, *archive_) != 0) {
    Fail();
    added = false;
  } else if (!completed && KeepOldArchive()) {
    // Cancelled: nothing failed, so the message only says what became of
    // the archive.
    ShowMessage(host_, texts_[kSlotOldArchiveKept], kStyleInformation);
  } else if (!FinishArchive()) {
    ShowMessage(host_, texts_[kSlotZipBatchFailed], kStyleCritical);
    added = false;
  }
  batch_count_ = 0;
  return added;
}

// A batch that could not be added ends the run. The archive of the earlier
// batches takes the name only where no archive stood before; an archive the
// user had is never exchanged for part of a new one.
void ZipExport::Fail() {
  failed_ = true;
  batch_count_ = 0;
  if (KeepOldArchive()) {
    ShowMessage(host_, texts_[kSlotZipBatchFailed] + "\r\n" + texts_[kSlotOldArchiveKept], kStyleCritical);
    return;
  }
  ShowMessage(host_, texts_[kSlotZipBatchFailed], kStyleCritical);
  FinishArchive();
}

// A run that did not complete drops its archive when one stood under the
// name before; that one stays as it was. True when it was so kept.
bool ZipExport::KeepOldArchive() {
  if (!archive_ || !archive_->ReplacesAnArchive()) return false;
  archive_.reset();  // removes the temporary file
  return true;
}

// Puts the archive with every committed batch under its name. The caller
// tells the user that the run failed; the report here says why.
bool ZipExport::FinishArchive() {
  bool finished = false;
  if (archive_) {
    try {
      archive_->Finish();
      finished = true;
    } catch (const ProgramError& error) {
      ReportError(host_, texts_, error, kFinishZipArchiveCodeSource);
    }
  }
  archive_.reset();  // without Finish, removes the temporary file
  return finished;
}

std::unique_ptr<ZipExport> PrepareZipExport(const SaveContext& context) {
  const std::string archive = ZipArchivePath(context);
  if (FileExists(archive)) {
    const int answer = ShowMessage(context.host, archive + "\r\n" + context.texts[kSlotReplaceArchive],
                                   kStyleExclamationYesNo);
    if (answer == kResultNo) return nullptr;
  }
  auto started = StartZipArchive(context);
  if (!started) {
    ShowMessage(context.host, context.texts[kSlotArchiveNotCreated], kStyleCritical);
    return nullptr;
  }
  return std::make_unique<ZipExport>(std::move(started), context.FileFormat, context.host, context.texts);
}

std::unique_ptr<ZipArchiveFile> StartZipArchive(const SaveContext& context) {
  try {
    if (!context.SavePath.empty()) CreateFolder(context.SavePath);
    const std::time_t now = std::time(nullptr);
    auto archive = std::make_unique<ZipArchiveFile>(ZipArchivePath(context), now);
    const std::string text = ZipReadMeText(context, GeneralDateTime(now));
    archive->Add(kZipReadMeName, std::vector<uint8_t>(text.begin(), text.end()));
    archive->CommitBatch();
    return archive;
  } catch (const ProgramError& error) {
    // The caller's message says only that the archive could not be made;
    // the report says which file and why.
    ReportError(context.host, context.texts, error, kStartZipArchiveCodeSource);
  }
  return nullptr;
}

int32_t AddZipBatch(Host& host, const LangTexts& texts, ZipArchiveFile& archive) {
  try {
    archive.CommitBatch();
  } catch (const ProgramError& error) {
    ReportError(host, texts, error, kAddZipBatchCodeSource);
    return kZipFailed;
  }
  return 0;
}

}  // namespace pixtrove
