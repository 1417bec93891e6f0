#pragma once
// The sample game: a complete, synthetic game folder in every file format the
// program reads, drawn entirely by this code. It lets the program, its tests
// and its benchmarks run without the real game's files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pixtrove::samplegame {

enum class Profile {
  kSmall,  // every file, but tiny: generates in milliseconds, for tests
  kFull,   // about 12,000 sprites and full-size pictures, for running and benchmarks
};

// Which edition's signs the folder carries.
enum class Edition {
  kTsk,   // KaM_800.exe and KaM_1024.exe
  kTpr,   // KM_TPR.exe and the gold map palette as "mapgold.lbm"
  kNone,  // neither
};

struct SampleOptions {
  Profile profile = Profile::kFull;
  Edition edition = Edition::kTsk;
  uint64_t seed = 1;  // the same seed gives byte-identical files
};

struct ArchiveSummary {
  std::string FileName;
  int Entries = 0;
  int Sprites = 0;  // present entries
};

struct SampleSummary {
  std::vector<std::filesystem::path> Files;  // every file written, relative to the folder
  std::vector<ArchiveSummary> Archives;
};

// Writes the game folder into folder (created if missing; files of the same
// names are overwritten). Throws std::runtime_error or
// std::filesystem::filesystem_error when a file cannot be written.
SampleSummary GenerateSampleGame(const std::filesystem::path& folder, const SampleOptions& options);

}  // namespace pixtrove::samplegame
