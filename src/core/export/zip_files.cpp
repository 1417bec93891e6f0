// ZipFiles: everything this program asks of minizip. minizip offers no
// message callback (it reports through return values only), so there is no
// message routine to hand it.

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/errors.h"
#include "app/file_io.h"
#include "export/zip_archive.h"
#include "export/zip_tail.h"

namespace pixtrove {

namespace {

// zip's own default: the sizes Info-ZIP users expect at about its speed.
constexpr int kCompressionLevel = 6;
// General purpose flag bit 11: the entry's name is UTF-8. Node texts are, and
// without the flag readers would take the bytes for the old DOS code page.
constexpr uLong kUtf8NameFlag = 1u << 11;

zip_fileinfo EntryInfo(const std::filesystem::path& file) {
  zip_fileinfo info{};
  struct stat st {};
  std::time_t when = ::stat(file.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
  std::tm local{};
  ::localtime_r(&when, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  return info;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Stores one file as a deflated entry under its bare name.
int AddEntry(zipFile archive, const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const ProgramError&) {
    return ZIP_ERRNO;
  }
  const std::string name = file.filename().string();
  const zip_fileinfo info = EntryInfo(file);
  // Entries stay plain 32-bit ones: a BMP cannot reach 4 GB, and minizip
  // still writes the zip64 records an archive of that size or of more than
  // 65535 entries needs on its own.
  int status = zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, kCompressionLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, 0, IsAscii(name) ? 0 : kUtf8NameFlag, 0);
  if (status != ZIP_OK) return status;
  constexpr size_t kLargestWrite = 1u << 30;
  for (size_t done = 0; done < bytes.size() && status == ZIP_OK;) {
    const size_t piece = std::min(kLargestWrite, bytes.size() - done);
    status = zipWriteInFileInZip(archive, bytes.data() + done, static_cast<unsigned>(piece));
    done += piece;
  }
  const int closed = zipCloseFileInZip(archive);
  return status != ZIP_OK ? status : closed;
}

}  // namespace

int32_t ZipFiles(int16_t count, const std::string& archive, const ZipFileTable& files, bool update) {
  const int entries = std::clamp<int>(count, 0, kZipBatchSize);
  if (entries == 0) return ZIP_OK;
  try {
    const bool exists = FileExists(archive);
    if (!exists && !update) return ZIP_PARAMERROR;  // a batch never starts an archive without its read-me

    // minizip adds entries in place of the old central directory and writes
    // the whole directory again at the close, so the only cost that grows
    // with the archive is that directory; the copy taken here is the same size.
    std::optional<ArchiveTail> tail;
    if (exists) {
      tail = ReadArchiveTail(archive);
      if (!tail) return ZIP_BADZIPFILE;
    }
    zipFile handle = zipOpen64(archive.c_str(), exists ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    int status = handle == nullptr ? ZIP_ERRNO : ZIP_OK;
    for (int i = 0; i < entries && status == ZIP_OK; ++i) {
      try {
        status = AddEntry(handle, files[static_cast<size_t>(i)]);
      } catch (...) {  // out of memory for a large file: the batch fails, the archive is restored
        status = ZIP_INTERNALERROR;
      }
    }
    if (handle != nullptr) {
      const int closed = zipClose(handle, nullptr);
      if (status == ZIP_OK) status = closed;
    }

    if (status != ZIP_OK) {
      if (tail) {
        RestoreArchiveTail(archive, *tail);
      } else if (FileExists(archive)) {
        DeleteFileIfExists(archive);  // the half-made new archive
      }
      return status;
    }
    // The files are safely in a closed archive; only now do they leave the
    // disk. A file that will not go away is still in the archive, so that is
    // no reason to call the batch failed.
    for (int i = 0; i < entries; ++i) {
      try {
        DeleteFileIfExists(files[static_cast<size_t>(i)]);
      } catch (const ProgramError&) {
      }
    }
    return ZIP_OK;
  } catch (...) {
    // A failure before the archive was opened or while putting it back:
    // reported like any other, never as an exception into the save-all run.
    return ZIP_INTERNALERROR;
  }
}

}  // namespace pixtrove
