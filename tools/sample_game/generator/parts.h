#pragma once
// The pieces of the sample game, one function per kind of file. Each takes
// its own random stream from the seed, so files do not depend on each other.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "sample_game/generator/art.h"
#include "sample_game/generator/sample_game.h"
#include "sample_game/writers/game_writers.h"

namespace pixtrove::samplegame {

using writers::Bytes;

// Demo pictures: a title-screen scene with its own colour map.
Bytes DemoPicture(const SampleOptions& options, bool high_resolution);

// Texture file t (0..3): scrambled terrain tiles with a tinted colour map.
Bytes TextureFile(const SampleOptions& options, int t);

struct FontPlan {
  const char* FileName;
  writers::FontLayout Layout;
};
// The 27 font files of the game, in catalog order.
const std::vector<FontPlan>& FontPlans();
Bytes FontFileFor(const SampleOptions& options, size_t font_index);

// An archive is generated sprite by sprite and written as it goes, so the
// largest archive never sits in memory whole.
using SpriteSink = std::function<void(const writers::Sprite&)>;
struct ArchivePlan {
  const char* FileName;
  std::vector<bool> Presence;
};
std::vector<ArchivePlan> ArchivePlans(const SampleOptions& options);
void DrawArchiveSprites(const SampleOptions& options, const ArchivePlan& plan, const SpriteSink& sink);

// Raises a byte of a colour map wherever it would spell "CMAP" or "BODY":
// the readers look for the first occurrence of those tags in the file, and
// a colour map comes before the body.
void AvoidTagsIn(Colours& colours);

}  // namespace pixtrove::samplegame
