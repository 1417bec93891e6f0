/*
 * Saves a selection of sprite nodes as an animation and serves the pieces that callers use alone.
 * SaveAnimation makes one AnimationRun. Its Run keeps only the nodes whose sprites have pixels,
 * sizes one AlignedCanvas from their scan headers through AnimationCanvas, and hands that canvas
 * to SaveGif or SavePngSequence. Both of these render each sprite through Render, which shares the
 * run's KeptArchive across frames and turns a thrown render into a reported problem. The
 * checkpoint go_on_ is asked before every frame. AnimationFrame and PngSequencePaths give other
 * callers the same placement and file naming.
 */
#include "core/export/animation.h"

#include <algorithm>
#include <string>

#include "core/base/errors.h"
#include "core/export/archive_sprites.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphic_file.h"
#include "core/formats/gif_encoder.h"
#include "core/scan/game_data.h"
#include "core/scan/kept_archive.h"

namespace pixtrove {

namespace {

// The width floor of the frame numbers: 37 frames give _0001 to _0037, while 12345 frames need
// five digits.
constexpr size_t kFewestSequenceDigits = 4;

// The sprites table's index of node's sprite when it has pixels.
std::optional<int32_t> SpriteWithPixels(const GameData& game, int32_t node) {
  const auto sprite = SpriteOfNode(game, node);
  if (!sprite) return std::nullopt;
  const SpriteEntry& entry = game.Sprites[static_cast<size_t>(*sprite)];
  // A Status of 0, or a width or height that is not positive, means there are no pixels to draw,
  // so the node counts as no sprite.
  if (entry.Status == 0 || entry.Width <= 0 || entry.Height <= 0) return std::nullopt;
  return sprite;
}

// Whether the sprite, at its offset from the anchor, lies on the canvas;
// 64-bit, as an offset may be any 32-bit value.
bool LiesOn(const Picture& sprite, const AlignedCanvas& canvas) {
  // Extra1 and Extra2 are the sprite's offset from the anchor. With AnchorX 10 and Extra1 -12, x
  // is -2 and the sprite does not lie on the canvas. Only 8-bit pictures are accepted.
  const int64_t x = int64_t{canvas.AnchorX} + sprite.Extra1;
  const int64_t y = int64_t{canvas.AnchorY} + sprite.Extra2;
  return sprite.BitDepth == 8 && x >= 0 && y >= 0 && x + sprite.Width <= canvas.Width &&
         y + sprite.Height <= canvas.Height;
}

// The node's sprite as rendered, before it is placed.
std::optional<Picture> CanvasSprite(const GameSource& source, int32_t node, const AlignedCanvas& canvas,
                                    const RenderOptions& options) {
  const auto sprite = SpriteWithPixels(source.game, node);
  if (!sprite) return std::nullopt;
  // RenderGraphic may return nothing when the checkpoint stops it; that case is passed on as
  // nothing too.
  std::optional<Picture> picture = RenderGraphic(source, NodeKey{GraphicKind::Image, *sprite}, options);
  if (!picture || !LiesOn(*picture, canvas)) return std::nullopt;
  return picture;
}

// One Save Animation: its sprites rendered one after the other through one
// open archive.
class AnimationRun {
 public:
  // Every member is a reference to the caller's arguments, so a run must not outlive them;
  // SaveAnimation uses it as a temporary for exactly that reason.
  AnimationRun(const GameSource& source, const AnimationOptions& options, const std::filesystem::path& path,
               const Checkpoint& go_on, Problems& met)
      : source_(source), options_(options), path_(path), go_on_(go_on), met_(met) {}

  RunEnd Run(std::span<const int32_t> nodes);

 private:
  enum class Rendered { kDone, kFailed, kStopped };
  Rendered Render(int32_t node, const AlignedCanvas& canvas, std::optional<Picture>& sprite);
  bool GoOn() const { return !go_on_ || go_on_(); }
  RunEnd SaveGif(const std::vector<int32_t>& nodes, const AlignedCanvas& canvas);
  RunEnd SavePngSequence(const std::vector<int32_t>& nodes, const AlignedCanvas& canvas);

  const GameSource& source_;
  const AnimationOptions& options_;
  const std::filesystem::path& path_;
  const Checkpoint& go_on_;
  Problems& met_;
  KeptArchive archive_;
};

// A sprite that cannot be rendered is reported and left out.
AnimationRun::Rendered AnimationRun::Render(int32_t node, const AlignedCanvas& canvas,
                                            std::optional<Picture>& sprite) {
  // Built anew for each sprite from the options' brightness, the run's shared archive and the
  // checkpoint, so that consecutive sprites read through the same KeptArchive.
  const RenderOptions render{options_.Brightness, &archive_, go_on_};
  try {
    sprite = CanvasSprite(source_, node, canvas, render);
  } catch (...) {
    met_.ReportCaught(RenderCodeSource(GraphicKind::Image));
    return Rendered::kFailed;
  }
  // Every node here is a sprite of the canvas: nothing means the
  // checkpoint stopped a huge one.
  return sprite ? Rendered::kDone : Rendered::kStopped;
}

// The sprites are held as rendered, at their own size, for the way back of
// back and forth; each frame is placed on the canvas only while it is
// encoded, so memory holds the selection's pixels and one canvas.
RunEnd AnimationRun::SaveGif(const std::vector<int32_t>& nodes, const AlignedCanvas& canvas) {
  std::vector<Picture> sprites;
  for (const int32_t node : nodes) {
    if (!GoOn()) return RunEnd::kCancelled;
    std::optional<Picture> sprite;
    const Rendered rendered = Render(node, canvas, sprite);
    // A stop during rendering ends the whole run as cancelled, not as failed, and nothing is
    // written.
    if (rendered == Rendered::kStopped) return RunEnd::kCancelled;
    if (rendered == Rendered::kDone) sprites.push_back(std::move(*sprite));
  }
  // Every sprite failed, and each failure was already reported in Render.
  if (sprites.empty()) return RunEnd::kFailed;  // each one reported
  // When every sprite's palette equals the first one's, the GIF gets one global colour map;
  // otherwise the screen has none and each frame carries its own palette.
  const bool shared = std::all_of(sprites.begin(), sprites.end(),
                                  [&](const Picture& sprite) { return sprite.Palette == sprites.front().Palette; });
  const int delay = GifDelay(options_.FramesPerSecond);
  try {
    GifEncoder encoder(GifScreen{canvas.Width, canvas.Height,
                                 shared ? std::optional<GifPalette>(sprites.front().Palette) : std::nullopt});
    // PlayOrder gives the sprite indices of one cycle. In a back-and-forth mode indices repeat,
    // which is why the sprites are held unplaced and indexed here.
    for (const size_t frame : PlayOrder(sprites.size(), options_.Mode)) {
      if (!GoOn()) return RunEnd::kCancelled;
      // Only this one frame is placed on a full canvas at a time.
      const Picture placed = PlaceOnCanvas(sprites[frame], canvas);
      encoder.Add(GifFrame{placed.Pixels, canvas.Width, placed.Palette, delay});
    }
    const std::vector<uint8_t> bytes = encoder.Finish();
    const std::span<const uint8_t> pieces[] = {bytes};
    // The write runs inside InSaveFolder for the file's folder. A false result means the
    // checkpoint stopped the write, so the run ends cancelled and the partial GIF is never put in
    // place.
    const bool written = InSaveFolder(path_.parent_path().string(), [&] {
      return WriteFileAtomically(path_, pieces, Durability::kFast, go_on_);
    });
    return written ? RunEnd::kDone : RunEnd::kCancelled;
  } catch (...) {
    met_.ReportCaught(kSaveAnimationCodeSource);
    return RunEnd::kFailed;
  }
}

// Numbered without gaps: a sprite left out takes no number.
RunEnd AnimationRun::SavePngSequence(const std::vector<int32_t>& nodes, const AlignedCanvas& canvas) {
  // The names are made for every sprite up front, so the digit width follows the selection's size.
  // They are taken in order through written: with three sprites of which the second fails, the
  // files are _0001 and _0002, and _0003 stays unused.
  const std::vector<std::filesystem::path> paths = PngSequencePaths(path_, nodes.size());
  const std::string folder = path_.parent_path().string();
  size_t written = 0;
  for (const int32_t node : nodes) {
    if (!GoOn()) return RunEnd::kCancelled;
    std::optional<Picture> sprite;
    const Rendered rendered = Render(node, canvas, sprite);
    if (rendered == Rendered::kStopped) return RunEnd::kCancelled;
    if (rendered == Rendered::kFailed) continue;
    try {
      const Picture placed = PlaceOnCanvas(*sprite, canvas);
      // A false result from WriteGraphicFile is the checkpoint stopping the write. The PNG files
      // written before it stay.
      if (!WriteGraphicFile(placed, GraphicFileFormat::kPng, folder, paths[written].string(), go_on_)) {
        return RunEnd::kCancelled;
      }
    } catch (...) {
      met_.ReportCaught(kSaveAnimationCodeSource);
      return RunEnd::kFailed;
    }
    ++written;
  }
  // Zero means every sprite failed to render, and each was reported.
  return written == 0 ? RunEnd::kFailed : RunEnd::kDone;
}

RunEnd AnimationRun::Run(std::span<const int32_t> nodes) {
  std::vector<int32_t> sprites;
  for (const int32_t node : nodes) {
    // The same test is made again in AnimationCanvas, so both see the same set of sprites.
    if (SpriteWithPixels(source_.game, node)) sprites.push_back(node);
  }
  if (sprites.empty()) {
    // None of the given nodes is a sprite with pixels; the problem names the target path.
    met_.Report(MakeError(kErrSubscript, path_.string()), kSaveAnimationCodeSource);
    return RunEnd::kFailed;
  }
  const std::optional<AlignedCanvas> canvas = AnimationCanvas(source_.game, sprites);
  if (!canvas) {
    // Offsets so far apart that one canvas cannot hold the frames.
    met_.Report(MakeError(kErrOverflow, path_.string()), kSaveAnimationCodeSource);
    return RunEnd::kFailed;
  }
  // Any format other than kGif goes to the PNG sequence.
  return options_.Format == AnimationFormat::kGif ? SaveGif(sprites, *canvas) : SavePngSequence(sprites, *canvas);
}

}  // namespace

std::optional<AlignedCanvas> AnimationCanvas(const GameData& game, std::span<const int32_t> nodes) {
  CanvasBounds bounds;
  for (const int32_t node : nodes) {
    if (const auto sprite = SpriteWithPixels(game, node)) {
      const SpriteEntry& entry = game.Sprites[static_cast<size_t>(*sprite)];
      // The canvas is sized from the scan's headers alone; nothing is rendered here.
      bounds.Add(entry.Width, entry.Height, entry.Extra1, entry.Extra2);
    }
  }
  return bounds.Canvas();
}

std::optional<Picture> AnimationFrame(const GameSource& source, int32_t node, const AlignedCanvas& canvas,
                                      const RenderOptions& options) {
  // Checks the same sprite and canvas rules as a run, then places the sprite through
  // PlaceOnCanvas.
  const std::optional<Picture> sprite = CanvasSprite(source, node, canvas, options);
  if (!sprite) return std::nullopt;
  return PlaceOnCanvas(*sprite, canvas);
}

std::vector<std::filesystem::path> PngSequencePaths(const std::filesystem::path& path, size_t frame_count) {
  // The digit count is the larger of 4 and the length of frame_count in decimal; 12000 frames give
  // 5 digits.
  const size_t digits = std::max(kFewestSequenceDigits, std::to_string(frame_count).size());
  const std::string stem = path.stem().string();
  std::vector<std::filesystem::path> paths;
  paths.reserve(frame_count);
  for (size_t number = 1; number <= frame_count; ++number) {
    const std::string text = std::to_string(number);
    // The padding never underflows, because a number never exceeds frame_count and so never has
    // more digits than digits.
    paths.push_back(path.parent_path() / (stem + "_" + std::string(digits - text.size(), '0') + text + ".png"));
  }
  return paths;
}

RunEnd SaveAnimation(const GameSource& source, std::span<const int32_t> nodes, const AnimationOptions& options,
                     const std::filesystem::path& path, const Checkpoint& go_on, Problems& met) {
  return AnimationRun(source, options, path, go_on, met).Run(nodes);
}

}  // namespace pixtrove
