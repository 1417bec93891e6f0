/*
 * Finds the tree nodes of the first sprites of the archive holding the most sprites, then times
 * SaveAnimation writing them as one GIF file, reporting its seconds, how the run ended and the
 * file's size.
 */
#include "bench/gif_bench_work.h"

#include <chrono>
#include <map>

#include "core/export/animation.h"
#include "core/export/archive_sprites.h"
#include "core/scan/game_data.h"

namespace pixtrove::bench {

std::vector<int32_t> FirstSpritesOfLargestArchive(const GameData& game, size_t count) {
  const std::vector<ArchiveSprites> archives = SpritesByArchive(game);
  const ArchiveSprites* largest = nullptr;
  for (const ArchiveSprites& archive : archives) {
    // Strict comparison keeps the earlier archive when two hold equally many sprites.
    if (largest == nullptr || archive.Sprites.size() > largest->Sprites.size()) largest = &archive;
  }
  if (largest == nullptr) return {};
  std::map<int32_t, int32_t> node_of_sprite;
  for (int32_t node = 1; node <= static_cast<int32_t>(game.Tree.size()); ++node) {
    // emplace keeps the first node found when a sprite appears under several nodes.
    if (const auto sprite = SpriteOfNode(game, node)) node_of_sprite.emplace(*sprite, node);
  }
  std::vector<int32_t> nodes;
  for (const int32_t sprite : largest->Sprites) {
    const auto node = node_of_sprite.find(sprite);
    if (node == node_of_sprite.end()) continue;  // an entry without pixels has no node
    nodes.push_back(node->second);
    // Checked after the push, so a count of zero never matches and every sprite with a node is
    // returned.
    if (nodes.size() == count) break;
  }
  return nodes;
}

GifBenchRun TimeGifAnimation(const GameSource& source, const std::vector<int32_t>& nodes,
                             const std::filesystem::path& path) {
  Problems met;
  const auto start = std::chrono::steady_clock::now();
  GifBenchRun run;
  run.End = SaveAnimation(source, nodes, AnimationOptions{}, path, {}, met);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code error;
  // The non-throwing overload: a file left missing by a failed save gives zero bytes.
  run.Bytes = std::filesystem::file_size(path, error);
  if (error) run.Bytes = 0;
  return run;
}

}  // namespace pixtrove::bench
