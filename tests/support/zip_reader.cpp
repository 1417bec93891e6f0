#include "support/zip_reader.h"

#include <minizip/unzip.h>

#include <cstdlib>

namespace pixtrove::testing {

std::optional<std::map<std::string, std::vector<uint8_t>>> ReadZipEntries(const std::filesystem::path& archive) {
  unzFile file = unzOpen64(archive.c_str());
  if (file == nullptr) return std::nullopt;
  std::map<std::string, std::vector<uint8_t>> entries;
  bool sound = true;
  for (int status = unzGoToFirstFile(file); status == UNZ_OK && sound; status = unzGoToNextFile(file)) {
    unz_file_info64 info{};
    char name[1024] = {};
    sound = unzGetCurrentFileInfo64(file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK &&
            unzOpenCurrentFile(file) == UNZ_OK;
    if (!sound) break;
    std::vector<uint8_t> bytes(static_cast<size_t>(info.uncompressed_size));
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
  unzFile file = unzOpen64(archive.c_str());
  if (file == nullptr) return -1;
  unz_global_info64 info{};
  const long count = unzGetGlobalInfo64(file, &info) == UNZ_OK ? static_cast<long>(info.number_entry) : -1;
  unzClose(file);
  return count;
}

bool UnzipTestPasses(const std::filesystem::path& archive) {
  const std::string command = "unzip -tq '" + archive.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace pixtrove::testing
