#pragma once
// A ZIP archive being built beside the name the user chose, and put under
// that name in one rename when complete. Until then the chosen name keeps
// whatever was there before, so a run that is killed, crashes or loses its
// power leaves the old archive whole; the next run removes the temporary
// file it left.
//
// Entries are deflated on a second thread while the caller renders the next
// graphics. The queue between the two is bounded in bytes, so memory does
// not grow with the number of graphics (only the central directory does, at
// under a hundred bytes an entry). Entries are committed in batches: a batch
// that fails (a full disk, say) is dropped whole, and the archive that is
// finished afterwards holds exactly the batches committed before it.

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/errors.h"
#include "core/export/zip_records.h"

namespace pixtrove {

class ZipArchiveFile {
 public:
  // Creates this run's temporary file beside target, locked, so that the
  // clean-up of another run leaves it alone; entries carry created as their
  // date. A failure throws a ProgramError naming target.
  ZipArchiveFile(std::filesystem::path target, std::time_t created);
  // Without a successful Finish the temporary file is removed and target
  // is left as it was.
  ~ZipArchiveFile();
  ZipArchiveFile(const ZipArchiveFile&) = delete;
  ZipArchiveFile& operator=(const ZipArchiveFile&) = delete;

  // What an entry holds, made on the compressing thread: its bytes, and
  // whether deflating them can pay.
  struct Content {
    std::vector<uint8_t> Bytes;
    bool Deflate = true;
  };
  using ContentMaker = std::function<Content()>;

  // Hands an entry to the compressing thread; waits while the queue is full.
  void Add(std::string name, std::vector<uint8_t> bytes);
  // The same for an entry whose bytes are made on that thread too (a PNG
  // file encoded there); size is what make holds meanwhile, counted
  // against the queue's bound.
  void Add(std::string name, size_t size, ContentMaker make);

  // Waits until every entry added so far is in the temporary file. Throws
  // the first failure of the batch; its entries are then dropped at Finish.
  void CommitBatch();

  // Writes the central directory of the committed entries, forces the file
  // to the disk and renames it over target. Throws when that fails; target
  // is then untouched.
  void Finish();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  // Whether something stood under target when the run began: an archive
  // the user agreed to replace with a complete new one, and only with one.
  bool ReplacesAnArchive() const { return replaces_; }

 private:
  struct Pending {
    std::string Name;
    size_t Size = 0;
    ContentMaker Make;
  };

  void Work();
  void WriteEntry(const PackedEntry& entry);
  void Append(std::span<const uint8_t> bytes);
  void Flush();
  void WaitIdle(std::unique_lock<std::mutex>& lock);
  void StopWorker();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  DosDateTime when_;
  int fd_ = -1;
  bool replaces_ = false;
  bool finished_ = false;

  // Shared with the compressing thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;   // work arrived, or stop
  std::condition_variable idle_;   // an entry left the queue
  std::deque<Pending> queue_;
  size_t queued_bytes_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::optional<ProgramError> failure_;

  // The compressing thread's while it runs; the caller's while it is idle.
  Deflater deflater_;
  std::vector<uint8_t> unwritten_;  // written out in large pieces
  std::vector<ZipEntryRecord> records_;
  uint64_t end_ = 0;  // where the next local header goes
  uint64_t committed_end_ = 0;
  size_t committed_records_ = 0;

  std::thread worker_;
};

}  // namespace pixtrove
