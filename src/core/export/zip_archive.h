#pragma once
// Save all to ZIP: a save-all run whose graphics go straight from memory
// into one ZIP archive in the save folder, together with a short read-me.
// No file of the save folder but the archive is touched: the new archive is
// built under a temporary name beside it and renamed over the chosen name
// as the run's last step, so that name holds, at every moment, either the
// archive that was there before or the complete new one. Graphics are
// committed in batches of 100; a run that ends by Cancel or by a failed
// batch ends with a valid archive of the batches that went in, unless an
// archive stood under the name before: that one is then kept as it was.

#include <cstdint>
#include <memory>
#include <string>

#include "core/base/language.h"
#include "core/base/problems.h"
#include "core/export/graphic_file.h"
#include "core/export/graphic_sink.h"
#include "core/export/save_context.h"

namespace pixtrove {

class ZipArchiveFile;

inline constexpr int kZipBatchSize = 100;
inline constexpr const char* kZipReadMeName = "000_ReadMe.txt";
inline constexpr const char* kZipExportCodeSource = "modZIP_PrepareZipExport";
inline constexpr const char* kStartZipArchiveCodeSource = "modZIP_StartZipArchive";
inline constexpr const char* kAddZipBatchCodeSource = "modZIP_AddZipBatch";
inline constexpr const char* kFinishZipArchiveCodeSource = "modZIP_FinishZipArchive";

// SavePath followed directly by ZipName.
std::string ZipArchivePath(const SaveContext& context);

// The archive a ZIP run is building, as the run's sink: each graphic is
// encoded (in the File format setting) and compressed on the archive's
// thread; every 100th commits the batch, and the last batch and the
// archive's name come at Finish. A PNG file is stored as it is: deflating
// it again would not make it smaller.
class ZipExport final : public GraphicSink {
 public:
  // Graphics go in as format; the messages of a failed run are in texts'
  // language.
  ZipExport(std::unique_ptr<ZipArchiveFile> archive, GraphicFileFormat format, const LangTexts& texts);
  // Without Finish, the archive's temporary file goes and its name keeps
  // what it held.
  ~ZipExport() override;

  // The batch step: false when the batch this graphic completed could not
  // be added (recorded in met; nothing more goes in).
  bool Take(std::unique_ptr<const Picture> graphic, std::string title, Problems& met) override;
  // A graphic is settled once taken: a failure shows at its batch.
  std::optional<bool> Settle(bool, const Checkpoint&, Problems&) override { return true; }
  bool Full() const override { return false; }
  // The file goes in with the last batch.
  bool Attach(const std::string& name, std::string content, Problems& met) override;
  // The final batch step, unless a batch failed: commits what the batch
  // holds and puts the archive under its name. A run that did not complete
  // puts it there only when no archive stood under that name before; an
  // existing archive is then kept as it was, and the user told so.
  bool Finish(bool completed, Problems& met) override;

  // Graphics added since the last batch was committed.
  int BatchCount() const { return batch_count_; }

 private:
  void Fail(Problems& met);
  bool KeepOldArchive();
  bool FinishArchive(Problems& met);

  std::unique_ptr<ZipArchiveFile> archive_;
  GraphicFileFormat format_;
  const LangTexts& texts_;
  int batch_count_ = 0;
  bool failed_ = false;
};

// Whether an archive stands under the chosen name: the front end asks
// before the run whether to replace it (the question is ReplaceArchiveText).
// Replacing deletes nothing: the old archive is replaced only by a complete
// new one.
bool ArchiveStands(const SaveContext& context);
std::string ReplaceArchiveText(const SaveContext& context);

// The Save all to ZIP command up to the run, once the front end has asked
// about an archive under the chosen name: starts the new archive with the
// read-me. On success the run's sink comes back, its batch empty; on
// failure nothing comes back and met says why.
std::unique_ptr<ZipExport> PrepareZipExport(const SaveContext& context, Problems& met);

// Creates the save folder's last level when missing, removes what killed
// runs left, and starts the new archive (under its temporary name) with the
// read-me. Null when that failed; the failure is recorded in met.
std::unique_ptr<ZipArchiveFile> StartZipArchive(const SaveContext& context, Problems& met);

// Waits until the graphics of the batch are in the archive's file. False
// when that failed; the failure is recorded in met.
bool AddZipBatch(ZipArchiveFile& archive, Problems& met);

}  // namespace pixtrove
