#include "core/export/zip_archive.h"

#include <ctime>

#include "core/base/path_text.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/export/bmp_writer.h"
#include "core/export/zip_archive_file.h"
#include "core/export/zip_readme.h"

namespace pixtrove {

std::string ZipArchivePath(const SaveContext& context) { return context.SavePath + context.ZipName; }

ZipExport::ZipExport(std::unique_ptr<ZipArchiveFile> archive, GraphicFileFormat format, const LangTexts& texts)
    : archive_(std::move(archive)), format_(format), texts_(texts) {}

ZipExport::~ZipExport() = default;

bool ZipExport::Take(std::unique_ptr<const Picture> graphic, std::string title, Problems& met) {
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
  if (!AddZipBatch(*archive_, met)) {
    Fail(met);
    return false;
  }
  batch_count_ = 0;
  return true;
}

bool ZipExport::Attach(const std::string& name, std::string content, Problems&) {
  if (failed_) return false;
  archive_->Add(name, std::vector<uint8_t>(content.begin(), content.end()));
  ++batch_count_;
  return true;
}

bool ZipExport::Finish(bool completed, Problems& met) {
  if (failed_) return false;
  bool added = true;
  if (batch_count_ > 0 && !AddZipBatch(*archive_, met)) {
    Fail(met);
    added = false;
  } else if (!completed && KeepOldArchive()) {
    // Cancelled: nothing failed, so the message only says what became of
    // the archive.
    met.Tell(texts_[kSlotOldArchiveKept], kStyleInformation);
  } else if (!FinishArchive(met)) {
    met.Tell(texts_[kSlotZipBatchFailed], kStyleCritical);
    added = false;
  }
  batch_count_ = 0;
  return added;
}

// A batch that could not be added ends the run. The archive of the earlier
// batches takes the name only where no archive stood before; an archive the
// user had is never exchanged for part of a new one.
void ZipExport::Fail(Problems& met) {
  failed_ = true;
  batch_count_ = 0;
  if (KeepOldArchive()) {
    met.Tell(texts_[kSlotZipBatchFailed] + "\r\n" + texts_[kSlotOldArchiveKept], kStyleCritical);
    return;
  }
  met.Tell(texts_[kSlotZipBatchFailed], kStyleCritical);
  FinishArchive(met);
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
bool ZipExport::FinishArchive(Problems& met) {
  bool finished = false;
  if (archive_) {
    try {
      archive_->Finish();
      finished = true;
    } catch (const ProgramError& error) {
      met.Report(error, kFinishZipArchiveCodeSource);
    }
  }
  archive_.reset();  // without Finish, removes the temporary file
  return finished;
}

bool ArchiveStands(const SaveContext& context) { return FileExists(PathFromText(ZipArchivePath(context))); }

std::string ReplaceArchiveText(const SaveContext& context) {
  return ZipArchivePath(context) + "\r\n" + context.texts[kSlotReplaceArchive];
}

std::unique_ptr<ZipExport> PrepareZipExport(const SaveContext& context, Problems& met) {
  auto started = StartZipArchive(context, met);
  if (!started) {
    met.Tell(context.texts[kSlotArchiveNotCreated], kStyleCritical);
    return nullptr;
  }
  return std::make_unique<ZipExport>(std::move(started), context.FileFormat, context.texts);
}

std::unique_ptr<ZipArchiveFile> StartZipArchive(const SaveContext& context, Problems& met) {
  try {
    if (!context.SavePath.empty()) CreateFolder(PathFromText(context.SavePath));
    const std::time_t now = std::time(nullptr);
    auto archive = std::make_unique<ZipArchiveFile>(PathFromText(ZipArchivePath(context)), now);
    const std::string text = ZipReadMeText(context, GeneralDateTime(now));
    archive->Add(kZipReadMeName, std::vector<uint8_t>(text.begin(), text.end()));
    archive->CommitBatch();
    return archive;
  } catch (const ProgramError& error) {
    // The caller's message says only that the archive could not be made;
    // the report says which file and why.
    met.Report(error, kStartZipArchiveCodeSource);
  }
  return nullptr;
}

bool AddZipBatch(ZipArchiveFile& archive, Problems& met) {
  try {
    archive.CommitBatch();
  } catch (const ProgramError& error) {
    met.Report(error, kAddZipBatchCodeSource);
    return false;
  }
  return true;
}

}  // namespace pixtrove
