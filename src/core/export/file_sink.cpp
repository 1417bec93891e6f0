#include "core/export/file_sink.h"

#include <algorithm>
#include <utility>

#include "core/base/path_text.h"
#include "core/export/bmp_writer.h"

namespace pixtrove {

namespace {

// A batch goes to the writer when it holds this many graphics or bytes: a
// few sprites' worth of wake-ups per thousand sprites, while the writer is
// never long without work.
constexpr size_t kBatchGraphics = 32;
constexpr size_t kBatchBytes = size_t{256} << 10;
// The graphics taken and not yet in their files hold at most this much;
// the run waits for the writer beyond it.
constexpr size_t kHeldBytes = size_t{2} << 20;
// A graphic larger than this is not set aside: it is written at its turn,
// on the run's thread, where a huge one stops at checkpoints.
constexpr size_t kLargestSetAside = size_t{1} << 20;
// Files written and not yet named stay open, and named ones until the
// writer closes them: together at most this many, and never more than a
// quarter of what the process may open, so that the game's archives, the
// settings and the program's own libraries always find a descriptor.
constexpr size_t kMostOpen = 256;
constexpr size_t kLeastOpen = 4;
constexpr size_t kOpenShareDivisor = 4;

size_t MostOpenFiles() {
  return std::clamp(OpenFileLimit() / kOpenShareDivisor, kLeastOpen, kMostOpen);
}

}  // namespace

FileSink::FileSink(std::string save_path, GraphicFileFormat format)
    : save_path_(std::move(save_path)),
      format_(format),
      most_open_(MostOpenFiles()) {
  filling_.reserve(kBatchGraphics);
  writer_ = std::thread([this] { Work(); });
}

FileSink::~FileSink() { StopWriter(); }

bool FileSink::Take(std::unique_ptr<const Picture> graphic, std::string title, Problems&) {
  const size_t bytes = graphic->Pixels.size();
  const bool at_turn = bytes > kLargestSetAside;
  filling_.push_back(Job{std::move(graphic), save_path_ + title, bytes, at_turn, std::nullopt});
  filling_bytes_ += bytes;
  ++unsettled_;
  if (filling_.size() >= kBatchGraphics || filling_bytes_ >= kBatchBytes || at_turn) HandOver();
  return true;
}

void FileSink::HandOver() {
  if (filling_.empty()) return;
  if (format_ == GraphicFileFormat::kPng) {
    bool writer_behind = false;
    {
      const std::lock_guard lock(mutex_);
      writer_behind = !batches_.empty();
    }
    if (writer_behind) EncodeFilling();
  }
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    held_bytes_ += filling_bytes_;
    named_in_flight_ += named_.size();
    batches_.push_back(Batch{std::move(filling_), std::move(named_)});
    wake = writer_idle_;
  }
  if (wake) work_.notify_one();
  filling_.clear();  // moved from: empty in practice, cleared to be sure
  filling_.reserve(kBatchGraphics);
  filling_bytes_ = 0;
  named_.clear();
}

void FileSink::EncodeFilling() {
  for (Job& job : filling_) {
    if (!job.AtTurn) job.Encoded = EncodeGraphic(*job.Graphic, format_);
  }
}

bool FileSink::Full() const {
  return unsettled_ >= most_open_ / 2 || held_bytes_ + filling_bytes_ >= kHeldBytes;
}

std::optional<bool> FileSink::Settle(bool wait, const Checkpoint& checkpoint, Problems& met) {
  if (unsettled_ == 0) return true;
  if (!wait && written_count_ == settled_count_) return std::nullopt;
  std::unique_lock lock(mutex_);
  if (done_.empty()) {
    if (!wait) return std::nullopt;
    lock.unlock();
    HandOver();
    lock.lock();
    run_waiting_ = true;
    written_.wait(lock, [this] { return !done_.empty(); });
    run_waiting_ = false;
  }
  Written next = std::move(done_.front());
  done_.pop_front();
  held_bytes_ -= next.Done.Held;
  lock.unlock();
  --unsettled_;
  ++settled_count_;

  try {
    if (next.Failure) throw *next.Failure;
    if (next.File) {
      next.File->Name(Durability::kFast);
      // Closed by the writer with its next batch; closed here when the run
      // settles many in a row without handing a batch over.
      if (named_.size() + named_in_flight_ >= most_open_ / 2) named_.clear();
      named_.push_back(std::move(*next.File));
    } else if (!WriteGraphicFile(*next.Done.Graphic, format_, save_path_, next.Done.Path, checkpoint)) {
      return true;  // abandoned at a checkpoint: the run learns of the Cancel there
    }
  } catch (const ProgramError& error) {
    met.Report(error, kSaveBitmapCodeSource);
    return false;
  }
  return true;
}

bool FileSink::Attach(const std::string& name, std::string content, Problems& met) {
  try {
    InSaveFolder(save_path_, [&] { WriteFileAtomically(PathFromText(save_path_ + name), std::string_view(content)); });
  } catch (const ProgramError& error) {
    met.Report(error, kSaveBitmapCodeSource);
    return false;
  }
  return true;
}

bool FileSink::Finish(bool /*completed*/, Problems& /*met*/) {
  StopWriter();
  // Files written but never named vanish as they are closed.
  filling_.clear();
  named_.clear();
  batches_.clear();
  done_.clear();
  unsettled_ = 0;
  return true;
}

void FileSink::StopWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  if (writer_.joinable()) writer_.join();
}

void FileSink::Work() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      writer_idle_ = true;
      work_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
      writer_idle_ = false;
      if (stopping_) return;
      batch = std::move(batches_.front());
      batches_.pop_front();
    }
    const size_t closing = batch.Named.size();
    batch.Named.clear();
    named_in_flight_ -= closing;
    for (Job& job : batch.Jobs) {
      const size_t held = job.Held;
      Written written = Prepare(std::move(job));
      bool wake = false;
      {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        held_bytes_ -= held - written.Done.Held;
        done_.push_back(std::move(written));
        ++written_count_;
        wake = run_waiting_;
      }
      if (wake) written_.notify_one();
    }
  }
}

// On the writer thread: the graphic's bytes into an unnamed file, and the
// graphic's memory given back. A graphic to be written at its turn, or one
// whose folder cannot hold unnamed files, comes back as it went.
FileSink::Written FileSink::Prepare(Job job) const {
  Written written;
  if (!job.AtTurn) {
    try {
      written.File = InSaveFolder(save_path_, [&] { return UnnamedFile::Open(save_path_, job.Path); });
      if (written.File && job.Encoded) {
        const std::span<const uint8_t> pieces[] = {*job.Encoded};
        written.File->Write(pieces);
      } else if (written.File) {
        const GraphicFileContent content(*job.Graphic, format_);
        written.File->Write(content.Pieces());
      }
    } catch (const ProgramError& error) {
      written.File.reset();
      written.Failure = error;
    }
    if (written.File || written.Failure) {
      job.Graphic.reset();
      job.Encoded.reset();
      job.Held = 0;
    }
  }
  written.Done = std::move(job);
  return written;
}

}  // namespace pixtrove
