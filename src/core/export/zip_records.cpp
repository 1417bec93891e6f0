#include "core/export/zip_records.h"

#include <libdeflate.h>

#include <algorithm>
#include <new>

#include "core/base/byte_writer.h"
#include "core/base/errors.h"
#include "core/base/platform.h"

namespace pixtrove {

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kDirectoryHeaderSignature = 0x02014b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kEndSignature = 0x06054b50;

// Versions of the format needed to read an entry: 2.0 for deflate, 4.5 for
// zip64 fields. The high byte of "version made by" names the host system:
// 3 is Unix, which makes readers take the external attributes as a Unix
// mode instead of guessing a DOS code page for the names.
constexpr uint16_t kVersionDeflate = 20;
constexpr uint16_t kVersionZip64 = 45;
constexpr uint16_t kMadeByUnix = 3 << 8;
// General purpose flag bit 11: the name is UTF-8. Node texts are, in every
// language of the program.
constexpr uint16_t kUtf8NameFlag = 1u << 11;
// A regular file with the permissions rw-r--r--, in the high half.
constexpr uint32_t kRegularFile0644 = 0100644u << 16;

// Fields of 32 or 16 bits hold this value when the real one is in a zip64
// record or extra field.
constexpr uint32_t kZip64Marker32 = 0xFFFFFFFF;
constexpr uint16_t kZip64Marker16 = 0xFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint64_t kZip64EndRecordRest = 44;  // its size field counts the bytes after itself

// libdeflate's level 6 matches zip's default level in ratio and is about
// three times as fast as zlib at it.
constexpr int kCompressionLevel = 6;

constexpr int kDosFirstYear = 1980;
constexpr int kDosLastYear = 2107;

bool NeedsZip64(uint64_t value) { return value >= kZip64Marker32; }

uint32_t Field32(uint64_t value) { return NeedsZip64(value) ? kZip64Marker32 : static_cast<uint32_t>(value); }

uint16_t VersionNeeded(bool zip64) { return zip64 ? kVersionZip64 : kVersionDeflate; }

}  // namespace

DosDateTime ToDosDateTime(std::time_t when) {
  const std::tm local = LocalTime(when);
  const int year = local.tm_year + 1900;
  if (year < kDosFirstYear) return {0, static_cast<uint16_t>((1 << 5) | 1)};  // 1980-01-01 00:00
  if (year > kDosLastYear) {
    return {static_cast<uint16_t>((23 << 11) | (59 << 5) | 29),
            static_cast<uint16_t>(((kDosLastYear - kDosFirstYear) << 9) | (12 << 5) | 31)};
  }
  return {static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
          static_cast<uint16_t>(((year - kDosFirstYear) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday)};
}

Deflater::Deflater() : compressor_(libdeflate_alloc_compressor(kCompressionLevel)) {
  if (compressor_ == nullptr) throw std::bad_alloc();
}

Deflater::~Deflater() { libdeflate_free_compressor(compressor_); }

PackedEntry Deflater::Pack(std::string name, std::vector<uint8_t> bytes, bool deflate) {
  PackedEntry entry;
  entry.Record.Name = std::move(name);
  entry.Record.UncompressedSize = bytes.size();
  entry.Record.Crc = static_cast<uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size()));
  // Room for output one byte short of the input: what does not fit there
  // would not make the entry smaller, and libdeflate then answers 0.
  const size_t room = bytes.empty() || !deflate ? 0 : bytes.size() - 1;
  if (room > buffer_size_) {
    buffer_ = std::make_unique_for_overwrite<uint8_t[]>(room);
    buffer_size_ = room;
  }
  const size_t packed =
      room == 0 ? 0 : libdeflate_deflate_compress(compressor_, bytes.data(), bytes.size(), buffer_.get(), room);
  if (packed == 0) {
    entry.Record.Method = ZipMethod::kStored;
    entry.Data = std::move(bytes);
  } else {
    entry.Record.Method = ZipMethod::kDeflated;
    entry.Data.assign(buffer_.get(), buffer_.get() + packed);
  }
  entry.Record.CompressedSize = entry.Data.size();
  // A buffer as large as the largest graphic so far would otherwise stay
  // for the rest of the run.
  constexpr size_t kKeptBuffer = 1u << 20;
  if (buffer_size_ > kKeptBuffer) {
    buffer_.reset();
    buffer_size_ = 0;
  }
  return entry;
}

std::vector<uint8_t> LocalHeader(const ZipEntryRecord& entry, DosDateTime when) {
  // The local header has no room for the offset; the sizes go to the zip64
  // extra field together, as readers expect both there or neither.
  const bool zip64 = NeedsZip64(entry.CompressedSize) || NeedsZip64(entry.UncompressedSize);
  const uint16_t name_length = Narrow<uint16_t>(entry.Name.size(), "ZIP entry name length");
  ByteWriter out(30 + entry.Name.size() + 20);
  out.u32le(kLocalHeaderSignature);
  out.u16le(VersionNeeded(zip64));
  out.u16le(kUtf8NameFlag);
  out.u16le(static_cast<uint16_t>(entry.Method));
  out.u16le(when.Time);
  out.u16le(when.Date);
  out.u32le(entry.Crc);
  out.u32le(zip64 ? kZip64Marker32 : static_cast<uint32_t>(entry.CompressedSize));
  out.u32le(zip64 ? kZip64Marker32 : static_cast<uint32_t>(entry.UncompressedSize));
  out.u16le(name_length);
  out.u16le(static_cast<uint16_t>(zip64 ? 20 : 0));
  out.text(entry.Name);
  if (zip64) {
    out.u16le(kZip64ExtraId);
    out.u16le(static_cast<uint16_t>(16));
    out.u64le(entry.UncompressedSize);
    out.u64le(entry.CompressedSize);
  }
  return out.Take();
}

std::vector<uint8_t> CentralDirectory(std::span<const ZipEntryRecord> entries, DosDateTime when) {
  ByteWriter out;
  for (const ZipEntryRecord& entry : entries) {
    // Only the fields that overflow go to the extra field, in this order.
    ByteWriter extra;
    if (NeedsZip64(entry.UncompressedSize)) extra.u64le(entry.UncompressedSize);
    if (NeedsZip64(entry.CompressedSize)) extra.u64le(entry.CompressedSize);
    if (NeedsZip64(entry.HeaderOffset)) extra.u64le(entry.HeaderOffset);
    const bool zip64 = extra.Size() > 0;
    const uint16_t version = VersionNeeded(zip64);

    out.u32le(kDirectoryHeaderSignature);
    out.u16le(static_cast<uint16_t>(kMadeByUnix | version));
    out.u16le(version);
    out.u16le(kUtf8NameFlag);
    out.u16le(static_cast<uint16_t>(entry.Method));
    out.u16le(when.Time);
    out.u16le(when.Date);
    out.u32le(entry.Crc);
    out.u32le(Field32(entry.CompressedSize));
    out.u32le(Field32(entry.UncompressedSize));
    out.u16le(Narrow<uint16_t>(entry.Name.size(), "ZIP entry name length"));
    out.u16le(static_cast<uint16_t>(zip64 ? 4 + extra.Size() : 0));
    out.u16le(static_cast<uint16_t>(0));  // comment length
    out.u16le(static_cast<uint16_t>(0));  // disk number
    out.u16le(static_cast<uint16_t>(0));  // internal attributes
    out.u32le(kRegularFile0644);
    out.u32le(Field32(entry.HeaderOffset));
    out.text(entry.Name);
    if (zip64) {
      out.u16le(kZip64ExtraId);
      out.u16le(static_cast<uint16_t>(extra.Size()));
      out.bytes(extra.Bytes());
    }
  }
  return out.Take();
}

std::vector<uint8_t> EndRecords(uint64_t entry_count, uint64_t directory_offset, uint64_t directory_size) {
  const bool zip64 = entry_count >= kZip64Marker16 || NeedsZip64(directory_offset) || NeedsZip64(directory_size);
  ByteWriter out;
  if (zip64) {
    const uint64_t record_offset = directory_offset + directory_size;
    out.u32le(kZip64EndSignature);
    out.u64le(kZip64EndRecordRest);
    out.u16le(static_cast<uint16_t>(kMadeByUnix | kVersionZip64));
    out.u16le(kVersionZip64);
    out.u32le(static_cast<uint32_t>(0));  // this disk
    out.u32le(static_cast<uint32_t>(0));  // disk of the directory
    out.u64le(entry_count);
    out.u64le(entry_count);
    out.u64le(directory_size);
    out.u64le(directory_offset);

    out.u32le(kZip64LocatorSignature);
    out.u32le(static_cast<uint32_t>(0));  // disk of the zip64 end record
    out.u64le(record_offset);
    out.u32le(static_cast<uint32_t>(1));  // number of disks
  }
  const uint16_t count16 = entry_count >= kZip64Marker16 ? kZip64Marker16 : static_cast<uint16_t>(entry_count);
  out.u32le(kEndSignature);
  out.u16le(static_cast<uint16_t>(0));
  out.u16le(static_cast<uint16_t>(0));
  out.u16le(count16);
  out.u16le(count16);
  out.u32le(Field32(directory_size));
  out.u32le(Field32(directory_offset));
  out.u16le(static_cast<uint16_t>(0));  // comment length
  return out.Take();
}

}  // namespace pixtrove
