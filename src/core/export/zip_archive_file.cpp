#include "core/export/zip_archive_file.h"

#include <new>

#include "core/base/file_io.h"

namespace pixtrove {

namespace fs = std::filesystem;

namespace {

// Entries waiting for the compressing thread: enough to keep it busy while
// a texture or palette sheet renders, small beside the 16 MB an export may use.
constexpr size_t kQueueLimit = 2u << 20;
// Small entries are gathered and written in pieces of this size.
constexpr size_t kWritePiece = 256u << 10;

}  // namespace

ZipArchiveFile::ZipArchiveFile(fs::path target, std::time_t created)
    : target_(std::move(target)), when_(ToDosDateTime(created)) {
  replaces_ = NameTaken(target_);
  LockedTemporary temporary = CreateLockedTemporary(target_);
  fd_ = temporary.Fd;
  temporary_ = std::move(temporary.Path);
  // The archive that replaces an existing one keeps its permissions: a
  // private archive stays private.
  KeepPermissions(fd_, target_);
  worker_ = std::thread([this] { Work(); });
}

ZipArchiveFile::~ZipArchiveFile() {
  StopWorker();
  if (fd_ >= 0) CloseFile(fd_);
  if (!finished_) RemoveFileQuietly(temporary_);
}

void ZipArchiveFile::StopWorker() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ZipArchiveFile::Add(std::string name, std::vector<uint8_t> bytes) {
  const size_t size = bytes.size();
  Add(std::move(name), size, [bytes = std::move(bytes)]() mutable { return Content{std::move(bytes), true}; });
}

void ZipArchiveFile::Add(std::string name, size_t size, ContentMaker make) {
  std::unique_lock lock(mutex_);
  // One entry always passes, however large, so a huge graphic is not stuck.
  idle_.wait(lock, [&] { return queue_.empty() || queued_bytes_ < kQueueLimit; });
  if (failure_) return;  // the batch has failed already; its entries are dropped
  queued_bytes_ += size;
  queue_.push_back({std::move(name), size, std::move(make)});
  wake_.notify_one();
}

void ZipArchiveFile::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Pending item = std::move(queue_.front());
    queue_.pop_front();
    const size_t size = item.Size;
    const bool skip = failure_.has_value();
    busy_ = true;
    lock.unlock();

    std::optional<ProgramError> error;
    if (!skip) {
      try {
        Content content = item.Make();
        WriteEntry(deflater_.Pack(std::move(item.Name), std::move(content.Bytes), content.Deflate));
      } catch (const ProgramError& e) {
        error = e;
      } catch (const std::bad_alloc&) {
        error = MakeError(kErrOutOfMemory, target_.string());
      }
    }
    item = {};

    lock.lock();
    busy_ = false;
    queued_bytes_ -= size;
    if (error && !failure_) failure_ = std::move(error);
    idle_.notify_all();
  }
}

void ZipArchiveFile::WriteEntry(const PackedEntry& entry) {
  ZipEntryRecord record = entry.Record;
  record.HeaderOffset = end_;
  const std::vector<uint8_t> header = LocalHeader(record, when_);
  Append(header);
  Append(entry.Data);
  end_ += header.size() + entry.Data.size();
  records_.push_back(std::move(record));
}

void ZipArchiveFile::Append(std::span<const uint8_t> bytes) {
  if (unwritten_.size() + bytes.size() > kWritePiece) {
    Flush();
    if (bytes.size() >= kWritePiece) {
      AppendToFile(fd_, bytes, target_);
      return;
    }
  }
  unwritten_.insert(unwritten_.end(), bytes.begin(), bytes.end());
}

void ZipArchiveFile::Flush() {
  // Cleared before the write: after a failure the pieces are not tried again.
  std::vector<uint8_t> pending;
  pending.swap(unwritten_);
  AppendToFile(fd_, pending, target_);
  pending.clear();
  unwritten_.swap(pending);  // keeps the buffer's room for the next pieces
}

void ZipArchiveFile::WaitIdle(std::unique_lock<std::mutex>& lock) {
  idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
}

void ZipArchiveFile::CommitBatch() {
  std::unique_lock lock(mutex_);
  WaitIdle(lock);
  if (!failure_) {
    try {
      Flush();
    } catch (const ProgramError& e) {
      failure_ = e;
    }
  }
  if (failure_) throw *failure_;
  committed_end_ = end_;
  committed_records_ = records_.size();
}

void ZipArchiveFile::Finish() {
  StopWorker();
  // Whatever a failed or unfinished batch put into the file goes again.
  records_.resize(committed_records_);
  unwritten_.clear();
  CutFileAt(fd_, committed_end_, target_);
  const std::vector<uint8_t> directory = CentralDirectory(records_, when_);
  AppendToFile(fd_, directory, target_);
  AppendToFile(fd_, EndRecords(records_.size(), committed_end_, directory.size()), target_);
  SyncFile(fd_, target_);
  // Renamed while still open, so the lock keeps another run from taking
  // the file for a leftover up to the last moment.
  RenameFile(temporary_, target_);
  finished_ = true;
  SyncFolder(target_.parent_path());
}

}  // namespace pixtrove
