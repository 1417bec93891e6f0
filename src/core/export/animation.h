#pragma once
// Sprites played as an animation: the frames of a selection on one canvas
// around their common anchor (see aligned_canvas.h), so that a figure's
// feet stay where they are from frame to frame, and the animation saved as
// an animated GIF file or as a numbered sequence of PNG files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/base/file_io.h"
#include "core/base/problems.h"
#include "core/export/save_all.h"
#include "core/imaging/aligned_canvas.h"
#include "core/imaging/animation_timing.h"
#include "core/imaging/picture.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

struct GameData;

inline constexpr const char* kSaveAnimationCodeSource = "modGraphics_SaveAnimation";

// The canvas around the common anchor of the sprites of these tree nodes,
// from the scan's sprite headers (nothing is rendered); nodes that are no
// sprite with pixels add nothing. Nothing when no node is one, or when the
// canvas would be too large (see CanvasBounds).
std::optional<AlignedCanvas> AnimationCanvas(const GameData& game, std::span<const int32_t> nodes);

// One node's sprite rendered and placed on the canvas (see PlaceOnCanvas).
// Nothing for a node that is no sprite with pixels, for a sprite that does
// not lie inside the canvas (one the canvas was not made for), and when
// options.GoOn said stop. A sprite that cannot be rendered throws, as
// RenderGraphic does.
std::optional<Picture> AnimationFrame(const GameSource& source, int32_t node, const AlignedCanvas& canvas,
                                      const RenderOptions& options);

enum class AnimationFormat { kGif, kPngSequence };

struct AnimationOptions {
  PlayMode Mode = PlayMode::kLoop;
  int FramesPerSecond = kDefaultFramesPerSecond;
  AnimationFormat Format = AnimationFormat::kGif;
  uint8_t Brightness = kStartBrightness;  // the level of sprites without a palette of their own
};

// The files of a PNG sequence for path and that many frames: beside path,
// "<stem>_0001.png", "<stem>_0002.png"... with as many digits as the last
// number needs, at least four.
std::vector<std::filesystem::path> PngSequencePaths(const std::filesystem::path& path, size_t frame_count);

// Writes the animation of the sprites of nodes (in the order given; nodes
// that are no sprite are passed over) to path: a GIF file with one cycle
// of PlayOrder, looping forever, one global colour map when every frame
// has the same colours and index 0 transparent; or the PNG sequence of
// PngSequencePaths, one file per sprite in order, each the canvas with its
// oFFs (the canvas's top-left corner from the anchor), as the aligned
// export writes them. Every file is written whole or not at all; the folder
// is made when its last level is missing.
//
// go_on is asked between frames and during long writes; on false the run
// stops (a GIF file is then not written; the PNG files written so far
// stay). A sprite that cannot be rendered is reported in met and left out;
// a file that cannot be written is reported and ends the run, as is a
// selection without any sprite or with a canvas too large.
RunEnd SaveAnimation(const GameSource& source, std::span<const int32_t> nodes, const AnimationOptions& options,
                     const std::filesystem::path& path, const Checkpoint& go_on, Problems& met);

}  // namespace pixtrove
