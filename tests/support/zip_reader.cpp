/*
 * Reads ZIP archives back for tests in several independent ways. minizip reads entry contents and
 * counts. Info-ZIP's unzip and Python's zipfile run as shell commands to test, list and extract. A
 * direct walk over local headers measures half-written archives. Shell arguments go through Quote,
 * and Output returns a command's standard output only when it exits with status 0.
 */
#include "support/zip_reader.h"

#include <minizip/unzip.h>
#ifdef _WIN32
#include <minizip/iowin32.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/base/byte_reader.h"
#include "core/base/errors.h"
#include "core/base/file_io.h"

namespace pixtrove::testing {

namespace {

// minizip opens a file by a narrow name; on Windows its wide-character
// functions take the path as the system spells it.
unzFile OpenZip(const std::filesystem::path& archive) {
#ifdef _WIN32
  // On Windows the path's native string is wide, so the wide file functions take it as it is.
  zlib_filefunc64_def wide{};
  fill_win32_filefunc64W(&wide);
  return unzOpen2_64(archive.c_str(), &wide);
#else
  return unzOpen64(archive.c_str());
#endif
}

}  // namespace

std::optional<std::map<std::string, std::vector<uint8_t>>> ReadZipEntries(const std::filesystem::path& archive) {
  unzFile file = OpenZip(archive);
  if (file == nullptr) return std::nullopt;
  std::map<std::string, std::vector<uint8_t>> entries;
  bool sound = true;
  // The loop ends after the last entry, when the directory cannot be walked further, or at the
  // first entry that fails.
  for (int status = unzGoToFirstFile(file); status == UNZ_OK && sound; status = unzGoToNextFile(file)) {
    unz_file_info64 info{};
    char name[1024] = {};
    sound = unzGetCurrentFileInfo64(file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK &&
            unzOpenCurrentFile(file) == UNZ_OK;
    if (!sound) break;
    // Sized from the entry's declared uncompressed size and read in one call, which must return
    // exactly that many bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.uncompressed_size));
    // An empty entry is not read at all, and closing it still checks its CRC.
    const int read = bytes.empty() ? 0 : unzReadCurrentFile(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing checks the CRC once the whole entry has been read.
    sound = read == static_cast<int>(bytes.size()) && unzCloseCurrentFile(file) == UNZ_OK;
    entries[name] = std::move(bytes);
  }
  unzClose(file);
  if (!sound) return std::nullopt;
  return entries;
}

long CountZipEntries(const std::filesystem::path& archive) {
  unzFile file = OpenZip(archive);
  if (file == nullptr) return -1;
  unz_global_info64 info{};
  const long count = unzGetGlobalInfo64(file, &info) == UNZ_OK ? static_cast<long>(info.number_entry) : -1;
  unzClose(file);
  return count;
}

bool UnzipTestPasses(const std::filesystem::path& archive) {
#ifdef _WIN32
  // No unzip to start from a program under Wine: minizip reads every entry
  // and checks its CRC instead.
  return ReadZipEntries(archive).has_value();
#else
  const std::string command = "unzip -tq '" + archive.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
#endif
}

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  // Each quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The standard output of command; nothing when it exits non-zero.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
  // pclose is non-zero both for a non-zero exit and for a command killed by a signal.
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<std::filesystem::path> TemporaryArchive(const std::filesystem::path& archive) {
  // The folder's listing order decides which match comes back when several match.
  for (const auto& entry : std::filesystem::directory_iterator(archive.parent_path())) {
    if (IsTemporaryFor(entry.path().filename().string(), archive.filename().string())) return entry.path();
  }
  return std::nullopt;
}

int CompleteEntries(const std::vector<uint8_t>& bytes) {
  constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
  ByteReader in(bytes, "archive");
  int entries = 0;
  try {
    // Each local header is 30 bytes: after the signature come 14 bytes of version, flags, method,
    // time, date and CRC, then the compressed size, the uncompressed size, and the name and extra
    // lengths.
    while (in.Remaining() >= 30 && in.u32le() == kLocalHeaderSignature) {
      in.Skip(14);
      const uint32_t packed = in.u32le();
      in.Skip(4);
      const uint16_t name = in.u16le();
      const uint16_t extra = in.u16le();
      // An entry counts only once its name, extra field and packed data fit; a skip cut short
      // throws and ends the count.
      in.Skip(size_t{name} + extra + packed);
      ++entries;
    }
  } catch (const ProgramError&) {  // an entry cut short: not complete
  }
  return entries;
}

std::optional<std::vector<PythonZipEntry>> PythonZipEntries(const std::filesystem::path& archive) {
  const std::string script =
      "import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1]) as z:\n"
      "    for i in z.infolist():\n"
      "        z.read(i)\n"
      "        sys.stdout.buffer.write(i.filename.encode() + b'\\t%d\\t%o\\t%d\\n' % "
      "(i.create_system, i.external_attr >> 16, (i.flag_bits >> 11) & 1))\n";
  // z.read raises on a bad CRC, which makes Python exit non-zero; the mode is printed in octal,
  // and bit 11 of the flags is the UTF-8 name flag.
  const auto out = Output("python3 -c " + Quote(script) + " " + Quote(archive.string()) + " 2>/dev/null");
  if (!out) return std::nullopt;
  std::vector<PythonZipEntry> entries;
  for (const std::string& line : Lines(*out)) {
    PythonZipEntry entry;
    std::istringstream fields(line);
    std::string system, mode, utf8;
    std::getline(fields, entry.Name, '\t');
    std::getline(fields, system, '\t');
    std::getline(fields, mode, '\t');
    std::getline(fields, utf8, '\t');
    entry.System = std::stoi(system);
    // The mode is parsed back as octal, so "100644" gives 0100644.
    entry.Mode = static_cast<unsigned>(std::stoul(mode, nullptr, 8));
    entry.Utf8 = utf8 == "1";
    entries.push_back(entry);
  }
  return entries;
}

std::optional<std::vector<std::string>> ExtractedNames(const std::filesystem::path& archive,
                                                       const std::filesystem::path& folder, const std::string& tool) {
  std::filesystem::create_directories(folder);
  // Any tool other than "unzip" runs Python's extractall; -o lets unzip overwrite without asking.
  const std::string command =
      tool == "unzip" ? "unzip -qq -o " + Quote(archive.string()) + " -d " + Quote(folder.string())
                      : "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' " +
                            Quote(archive.string()) + " " + Quote(folder.string());
  if (!Output(command + " >/dev/null 2>&1")) return std::nullopt;
  std::vector<std::string> names;
  // Only the top level of folder is listed, including anything already there, and sorting makes
  // the order independent of the listing.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace pixtrove::testing
