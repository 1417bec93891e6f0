// pixtrove-samplegame: writes the synthetic sample game into a new folder.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "sample_game/generator/sample_game.h"

namespace {

namespace fs = std::filesystem;
using namespace pixtrove::samplegame;

constexpr const char* kUsage =
    "usage: pixtrove-samplegame [--profile small|full] [--edition tsk|tpr|none] [--seed N] <folder>\n"
    "  --profile   small: every file but tiny; full: about 12,000 sprites (default full)\n"
    "  --edition   which edition's signs the folder carries (default tsk)\n"
    "  --seed      any whole number; the same seed gives the same files (default 1)\n"
    "The folder is created; it must not exist yet or must be empty.\n";

// Prints the problem and the usage text to standard error. Exit code 2 marks a bad command line,
// while 1 is kept for a folder or generation failure.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "pixtrove-samplegame: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Accepts only decimal digits, at most 19 of them, so the value stays below 10^19 and fits in
// uint64_t without wrapping. Signs, spaces and an empty text are refused, and on failure seed is
// left untouched.
bool ParseSeed(std::string_view text, uint64_t& seed) {
  if (text.empty() || text.size() > 19) return false;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  seed = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SampleOptions options;
  std::string folder;
  // Options and the folder may come in any order, and a repeated option keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Each of these options takes the next argument as its value even if it starts with a dash, so
    // '--seed --profile' passes '--profile' to ParseSeed, which rejects it.
    if (arg == "--profile" || arg == "--edition" || arg == "--seed") {
      if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
      const std::string_view value = argv[++i];
      if (arg == "--profile") {
        if (value == "small") options.profile = Profile::kSmall;
        else if (value == "full") options.profile = Profile::kFull;
        else return Usage("unknown profile '" + std::string(value) + "'");
      } else if (arg == "--edition") {
        if (value == "tsk") options.edition = Edition::kTsk;
        else if (value == "tpr") options.edition = Edition::kTpr;
        else if (value == "none") options.edition = Edition::kNone;
        else return Usage("unknown edition '" + std::string(value) + "'");
      } else if (!ParseSeed(value, options.seed)) {
        return Usage("the seed must be a whole number, not '" + std::string(value) + "'");
      }
      continue;
    }
    // A lone '-' is not treated as an option, so it becomes the folder name.
    if (arg.size() > 1 && arg[0] == '-') return Usage("unknown option '" + std::string(arg) + "'");
    if (!folder.empty()) return Usage("only one folder may be given");
    folder = arg;
  }
  if (folder.empty()) return Usage("no folder given");

  try {
    const fs::path path(folder);
    std::error_code error;
    // The error_code overloads keep filesystem failures from throwing here. A folder whose
    // emptiness cannot be read counts as not empty and is refused.
    if (fs::exists(path, error)) {
      if (!fs::is_directory(path, error)) {
        std::fprintf(stderr, "pixtrove-samplegame: %s exists and is not a folder\n", folder.c_str());
        return 1;
      }
      if (!fs::is_empty(path, error) || error) {
        // Never write over someone's files, a real game least of all.
        std::fprintf(stderr, "pixtrove-samplegame: %s is not empty; choose a new or empty folder\n",
                     folder.c_str());
        return 1;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    // Only the generation is timed, not the folder checks above.
    const SampleSummary summary = GenerateSampleGame(path, options);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    int sprites = 0;
    // Prints one line per archive; the sprite total in the final line is summed from these
    // archives.
    for (const ArchiveSummary& archive : summary.Archives) {
      std::printf("%-12s %5d entries, %5d sprites\n", archive.FileName.c_str(), archive.Entries, archive.Sprites);
      sprites += archive.Sprites;
    }
    std::printf("Wrote %zu files with %d sprites to %s in %lld ms\n", summary.Files.size(), sprites, folder.c_str(),
                static_cast<long long>(elapsed.count()));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pixtrove-samplegame: %s: %s\n", folder.c_str(), e.what());
    return 1;
  }
}
