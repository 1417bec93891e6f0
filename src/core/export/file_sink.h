#pragma once
// The graphics of a save-all run as files in the save folder. A PNG file is
// encoded and written by one writer thread while the run renders the next
// graphic; a BMP file, which is the surface as it stands, is written by the
// run itself (handing it over costs more than the overlap gains). Each file
// is written atomically, so no half-written file ever stands under a
// graphic's name.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/base/errors.h"
#include "core/export/graphic_file.h"
#include "core/export/graphic_sink.h"
#include "core/imaging/viewer.h"

namespace pixtrove {

// A graphic up to this size is copied aside for the writer thread; a larger
// one (a huge sprite) is written by the run itself, with its checkpoints,
// rather than held twice in memory.
inline constexpr size_t kLargestQueuedGraphic = 4u << 20;

class FileSink final : public GraphicSink {
 public:
  FileSink(GraphicFileFormat format, std::string save_path);
  // Waits for the file under way.
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool Take(Program& program, const Checkpoint& checkpoint) override;
  // A failed write is reported here, on the run's thread, as the error
  // report of the BMP writer.
  bool Settle(Program& program) override;
  bool Finish(Program&) override { return true; }

 private:
  void Work();

  const GraphicFileFormat format_;
  const std::string save_path_;

  // Shared with the writer thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;  // a graphic to write, or stop
  std::condition_variable done_;  // the graphic is written
  GraphicSurface graphic_;        // the copy being written; its memory is kept for the next
  std::string path_;
  bool full_ = false;
  bool stopping_ = false;
  std::optional<ProgramError> failure_;

  std::thread worker_;
};

}  // namespace pixtrove
