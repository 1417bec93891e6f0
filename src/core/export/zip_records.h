#pragma once
// The few records of a ZIP archive that the export writes: the local header
// in front of each entry, the central directory, and the end records (with
// their zip64 forms once an archive outgrows the classic 16-bit entry count
// or 32-bit offsets). Each entry is compressed before its header is written,
// so the header carries the CRC and both sizes and no data descriptor is
// needed.

#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct libdeflate_compressor;

namespace pixtrove {

// How the entry's data is held.
enum class ZipMethod : uint16_t { kStored = 0, kDeflated = 8 };

struct ZipEntryRecord {
  std::string Name;  // UTF-8, the bare file name
  ZipMethod Method = ZipMethod::kStored;
  uint32_t Crc = 0;
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint64_t HeaderOffset = 0;  // of the local header, from the start of the file
};

// An entry ready to be written: its record (HeaderOffset still open) and
// the bytes that follow its local header.
struct PackedEntry {
  ZipEntryRecord Record;
  std::vector<uint8_t> Data;
};

// Date and time in the MS-DOS form every ZIP reader understands.
struct DosDateTime {
  uint16_t Time = 0;
  uint16_t Date = 0;
};
// The local time of when, held to the years the form can express (1980-2107).
DosDateTime ToDosDateTime(std::time_t when);

// Deflates entries with libdeflate at the level Info-ZIP's zip uses by
// default. One per thread: a compressor keeps working state between calls.
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The entry for bytes: deflated, or stored when deflating does not make
  // it smaller or when the bytes are compressed already (deflate false: a
  // PNG file would only be deflated a second time for nothing).
  PackedEntry Pack(std::string name, std::vector<uint8_t> bytes, bool deflate = true);

 private:
  libdeflate_compressor* compressor_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t buffer_size_ = 0;
};

std::vector<uint8_t> LocalHeader(const ZipEntryRecord& entry, DosDateTime when);

// The central directory of entries, in their order.
std::vector<uint8_t> CentralDirectory(std::span<const ZipEntryRecord> entries, DosDateTime when);

// What follows the central directory: the end record, preceded by the zip64
// end record and its locator when the count, the directory's size or its
// offset does not fit the classic fields.
std::vector<uint8_t> EndRecords(uint64_t entry_count, uint64_t directory_offset, uint64_t directory_size);

}  // namespace pixtrove
