#include "core/export/file_sink.h"

#include <new>

#include "core/app/program.h"
#include "core/base/messages.h"
#include "core/export/bmp_writer.h"

namespace pixtrove {

FileSink::FileSink(GraphicFileFormat format, std::string save_path)
    : format_(format), save_path_(std::move(save_path)), worker_([this] { Work(); }) {}

FileSink::~FileSink() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

bool FileSink::Take(Program& program, const Checkpoint& checkpoint) {
  const GraphicSurface& surface = program.viewer.CurrentGraphic;
  const std::string path = SaveFileName(program);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !full_; });
  if (format_ == GraphicFileFormat::kBmp || surface.Bits.size() > kLargestQueuedGraphic) {
    // The writer is idle: the run writes this one itself. A BMP file is the
    // surface as it stands, written in a few microseconds: handing it over
    // would cost more than rendering the next graphic meanwhile saves. A
    // Cancel at one of its checkpoints abandons it; the run learns that
    // from its own checkpoint's answer.
    lock.unlock();
    try {
      SaveBitmap(program, path, checkpoint);
    } catch (const ProgramError& error) {
      lock.lock();
      failure_ = error;
    }
    return true;
  }
  // Copied into memory kept from the graphic before, rather than taken from
  // the surface: the window may redraw the surface while the file is written.
  graphic_.Bits.assign(surface.Bits.begin(), surface.Bits.end());
  graphic_.Width = surface.Width;
  graphic_.Height = surface.Height;
  graphic_.Stride = surface.Stride;
  graphic_.Kind = surface.Kind;
  graphic_.Header = surface.Header;
  graphic_.ColourTable = surface.ColourTable;
  graphic_.Exists = true;
  path_ = path;
  full_ = true;
  lock.unlock();
  wake_.notify_one();
  program.viewer.Commands.SavedMark = true;
  program.host.CommandStatesChanged();
  return true;
}

bool FileSink::Settle(Program& program) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !full_; });
  if (!failure_) return true;
  const ProgramError error = *failure_;
  failure_.reset();
  lock.unlock();
  ReportError(program.host, program.LangText, error, kSaveBitmapCodeSource);
  return false;
}

void FileSink::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || full_; });
    if (!full_) return;
    lock.unlock();
    std::optional<ProgramError> error;
    try {
      WriteGraphicFile(graphic_, format_, save_path_, path_);
    } catch (const ProgramError& e) {
      error = e;
    } catch (const std::bad_alloc&) {
      error = MakeError(kErrOutOfMemory, path_);
    }
    lock.lock();
    failure_ = std::move(error);
    full_ = false;
    done_.notify_all();
  }
}

}  // namespace pixtrove
