/*
 * Start keeps only the nodes that are sprites, asks AnimationCanvas for their common canvas,
 * resets the frame cache and the play order, shows the first frame at once and starts the timer.
 * Each timeout calls ShowNext, which renders the frame at step_ on first use, caches it and emits
 * FrameShown. A frame that cannot be rendered stops playback and emits Failed.
 */
#include "ui/viewer/animation_player.h"

#include <new>

#include "core/base/errors.h"
#include "core/export/animation.h"
#include "core/export/archive_sprites.h"
#include "core/scan/game_data.h"

namespace pixtrove::ui {

AnimationPlayer::AnimationPlayer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(FrameMilliseconds(kDefaultFramesPerSecond));
  connect(&timer_, &QTimer::timeout, this, [this] { ShowNext(false); });
}

bool AnimationPlayer::Start(const GameSource& source, const std::vector<int32_t>& nodes, uint8_t brightness) {
  Stop();
  std::vector<int32_t> sprites;
  for (const int32_t node : nodes) {
    if (SpriteOfNode(source.game, node)) sprites.push_back(node);
  }
  const std::optional<AlignedCanvas> canvas = AnimationCanvas(source.game, sprites);
  if (sprites.size() < 2 || !canvas) return false;
  source_.emplace(source);
  brightness_ = brightness;
  canvas_ = *canvas;
  sprites_ = std::move(sprites);
  frames_.assign(sprites_.size(), std::nullopt);
  order_ = PlayOrder(sprites_.size(), mode_);
  step_ = 0;
  ShowNext(true);
  // The first ShowNext can fail and call Stop, which clears source_; then no timer starts and
  // Start returns false.
  if (source_) timer_.start();
  return source_.has_value();
}

void AnimationPlayer::Stop() {
  timer_.stop();
  source_.reset();
  sprites_.clear();
  frames_.clear();
  order_.clear();
}

void AnimationPlayer::SetFramesPerSecond(int frames_per_second) {
  timer_.setInterval(FrameMilliseconds(frames_per_second));
}

void AnimationPlayer::SetMode(PlayMode mode) {
  mode_ = mode;
  if (sprites_.empty()) return;
  // The frame on show stays; the cycle goes on from it in the new way.
  const size_t shown = order_[(step_ + order_.size() - 1) % order_.size()];
  order_ = PlayOrder(sprites_.size(), mode_);
  // The shown frame's index is used as a position in the new order, and play continues one past
  // it.
  step_ = (shown + 1) % order_.size();
}

void AnimationPlayer::ShowNext(bool first) {
  if (!source_ || order_.empty()) return;
  const size_t frame = order_[step_ % order_.size()];
  step_ = (step_ + 1) % order_.size();
  std::optional<Picture>& picture = frames_[frame];
  if (!picture) {
    RenderOptions options;
    options.Brightness = brightness_;
    options.Archive = &archive_;
    try {
      picture = AnimationFrame(*source_, sprites_[frame], canvas_, options);
    } catch (const ProgramError&) {
    } catch (const std::bad_alloc&) {
    }
    // Both caught errors and an empty result end up here.
    if (!picture) {
      // A file gone or changed since the scan: opening the sprite says why.
      Stop();
      emit Failed();
      return;
    }
  }
  emit FrameShown(*picture, sprites_[frame], first);
}

}  // namespace pixtrove::ui
