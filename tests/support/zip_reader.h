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

// True when `unzip -tq` finds the archive and every entry sound.
bool UnzipTestPasses(const std::filesystem::path& archive);

}  // namespace pixtrove::testing
