#pragma once
// Reads a ZIP archive back with minizip's unzip side, for comparing every
// entry with the file it was made from, and runs Info-ZIP's `unzip -t` as an
// independent reader.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pixtrove::testing {

// Every entry's name and uncompressed bytes (the CRC checked by the reader);
// nothing when the archive cannot be opened or an entry fails to read.
std::optional<std::map<std::string, std::vector<uint8_t>>> ReadZipEntries(const std::filesystem::path& archive);

// The number of entries the archive's directory lists; -1 when it cannot be opened.
long CountZipEntries(const std::filesystem::path& archive);

// True when `unzip -tq` finds the archive and every entry sound (on Windows,
// where no unzip can be started, when minizip reads every entry with its CRC).
bool UnzipTestPasses(const std::filesystem::path& archive);

// The temporary file of a ZIP run building archive, if there is one.
std::optional<std::filesystem::path> TemporaryArchive(const std::filesystem::path& archive);

// How many complete entries (local header and data) a file being built
// holds at its start: how far a ZIP run's temporary archive has got.
int CompleteEntries(const std::vector<uint8_t>& bytes);

// One entry as Python's zipfile sees it, after reading its data (the CRC
// checked): the name as decoded, the host system of "made by" (3 is Unix),
// the Unix mode from the external attributes, and the UTF-8 name flag.
struct PythonZipEntry {
  std::string Name;
  int System = -1;
  unsigned Mode = 0;
  bool Utf8 = false;
  bool operator==(const PythonZipEntry&) const = default;
};

// Every entry of the archive in directory order; nothing when Python's
// zipfile refuses the archive or an entry.
std::optional<std::vector<PythonZipEntry>> PythonZipEntries(const std::filesystem::path& archive);

// The names of the files that `unzip` (tool "unzip") or Python's zipfile
// (tool "python") extract from the archive into folder, sorted; nothing
// when the extraction fails.
std::optional<std::vector<std::string>> ExtractedNames(const std::filesystem::path& archive,
                                                       const std::filesystem::path& folder, const std::string& tool);

}  // namespace pixtrove::testing
