/*
 * Creates uniquely named folders under the system's temporary folder and removes each one with all
 * its contents when its TempFolder is destroyed. Files inside are written and read as raw bytes.
 */
#include "support/temp_folder.h"

#include <random>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace pixtrove::testing {

namespace fs = std::filesystem;

fs::path MakeTemporaryFolder(const fs::path& base, std::string_view prefix) {
  // A name nobody else has: made with create_directory, which fails on a
  // name taken, so two runs never share a folder.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  // 36 characters in 6 places give about 2.2 billion names, and up to 100 names are tried before
  // giving up.
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string name(prefix);
    for (int i = 0; i < 6; ++i) name += kDigits[generator() % kDigits.size()];
    const fs::path folder = base / name;
    if (fs::create_directory(folder)) return folder;
  }
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempFolder::TempFolder() : path_(testing::MakeTemporaryFolder(fs::temp_directory_path(), "pixtrove-test-")) {}

TempFolder::~TempFolder() {
  // The error_code overloads keep filesystem failures from throwing out of the destructor; a
  // failure only leaves files behind.
  std::error_code error;
  // Tests make folders read-only on purpose; give the rights back first.
  for (auto it = fs::recursive_directory_iterator(path_, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  // The iterator does not visit the root itself, so the root gets its rights back separately.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path_, error);
}

fs::path TempFolder::Write(std::string_view relative, const std::vector<uint8_t>& bytes) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches both a file that cannot be opened and a short write.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

fs::path TempFolder::WriteText(std::string_view relative, std::string_view text) const {
  return Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace pixtrove::testing
