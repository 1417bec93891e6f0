#pragma once
// The work timed as "gif 100 frames", shared by the core and the window
// benchmarks so that both measure the same thing: the first sprites of the
// largest archive of a scanned game saved as one animated GIF file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/export/save_all.h"
#include "core/scan/render_graphic.h"

namespace pixtrove::bench {

inline constexpr size_t kGifBenchFrames = 100;

// The tree nodes of the first count sprites with pixels of the archive
// that holds the most sprites, in entry order.
std::vector<int32_t> FirstSpritesOfLargestArchive(const GameData& game, size_t count);

struct GifBenchRun {
  double Seconds = 0;  // SaveAnimation alone, from start to the file in place
  RunEnd End = RunEnd::kFailed;
  uintmax_t Bytes = 0;  // the file's size
};

// Saves nodes as a looping GIF file at path, at the default frame rate.
GifBenchRun TimeGifAnimation(const GameSource& source, const std::vector<int32_t>& nodes,
                             const std::filesystem::path& path);

}  // namespace pixtrove::bench
