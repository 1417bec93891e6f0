#pragma once
// The graphics of a save-all run as files in the save folder. The run's
// thread renders; a writer thread makes each file's bytes (a PNG file is
// encoded there) and writes them into an unnamed file of the save folder;
// the run's thread gives the files their names, in tree order, as it
// settles them. So no half-written file ever stands under a graphic's name,
// the files appear in the order of a run that wrote one at a time, and a
// graphic dropped by a Cancel or a failure leaves nothing behind.
//
// A PNG file takes longer to make than to write: when the writer has a
// batch waiting besides the one it works on, the run's thread encodes the
// next batch itself, so that both cores compress.
//
// Graphics go to the writer in batches, one wake-up each: a wake-up per
// graphic was measured to cost more than the overlap gains on thousands of
// small sprites (PNG export 1.7 s against 0.6 s on one thread). What the
// writer holds is bounded in bytes and in files: memory does not grow with
// the number of graphics, and the open files stay few.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/errors.h"
#include "core/export/graphic_file.h"
#include "core/export/graphic_sink.h"

namespace pixtrove {

class FileSink final : public GraphicSink {
 public:
  // Files go into save_path (its last level made when missing) in format.
  FileSink(std::string save_path, GraphicFileFormat format);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool Take(std::unique_ptr<const Picture> graphic, std::string title, Problems& met) override;
  // A failed write is recorded here, at the graphic's turn, as the error
  // report of the BMP writer.
  std::optional<bool> Settle(bool wait, const Checkpoint& checkpoint, Problems& met) override;
  bool Full() const override;
  bool Attach(const std::string& name, std::string content, Problems& met) override;
  bool Finish(bool completed, Problems& met) override;

 private:
  struct Job {
    std::unique_ptr<const Picture> Graphic;  // freed once its file holds its bytes
    std::string Path;
    size_t Held = 0;         // bytes of Graphic counted against the bound
    bool AtTurn = false;     // too large to set aside: written when settled
    std::optional<std::vector<uint8_t>> Encoded;  // a PNG file made by the run's thread
  };
  struct Written {
    Job Done;
    std::optional<UnnamedFile> File;  // nothing: written at its turn
    std::optional<ProgramError> Failure;
  };
  // What goes to the writer in one wake-up: graphics to write, and files
  // named since the last batch, to be closed there. Closing a file cost the
  // run's thread about as much as reading a sprite.
  struct Batch {
    std::vector<Job> Jobs;
    std::vector<UnnamedFile> Named;
  };

  void HandOver();
  void EncodeFilling();
  void Work();
  Written Prepare(Job job) const;
  void StopWriter();

  const std::string save_path_;
  const GraphicFileFormat format_;
  // The files a run may hold open: half for files written and not named
  // yet, half for named ones waiting for the writer to close them.
  const size_t most_open_;

  std::vector<Job> filling_;  // the run's thread's, until handed over
  std::vector<UnnamedFile> named_;  // named, open until handed over
  size_t filling_bytes_ = 0;
  size_t unsettled_ = 0;      // taken and not settled: open files at most
  size_t settled_count_ = 0;  // settled (ever)

  // Shared with the writer thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable work_;     // a batch arrived, or stop
  std::condition_variable written_;  // a file is written
  std::deque<Batch> batches_;
  std::deque<Written> done_;
  // Read without the lock by the run's thread, which polls them after
  // every graphic: how many files are written (ever), and the bytes held.
  std::atomic<size_t> written_count_ = 0;
  std::atomic<size_t> held_bytes_ = 0;
  // Named files handed over and not closed by the writer yet.
  std::atomic<size_t> named_in_flight_ = 0;
  bool writer_idle_ = false;
  bool run_waiting_ = false;
  bool stopping_ = false;  // what is queued is not written any more

  std::thread writer_;
};

}  // namespace pixtrove
