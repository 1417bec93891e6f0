#pragma once
// View > Play: the sprites selected in the grid, one after the other on
// their common canvas, at the frame rate, round and round or back and
// forth. Each frame is rendered when it is first shown and kept while the
// animation plays, so a long walk costs its first cycle and nothing after.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/imaging/aligned_canvas.h"
#include "core/imaging/animation_timing.h"
#include "core/imaging/picture.h"
#include "core/scan/kept_archive.h"
#include "core/scan/render_graphic.h"

namespace pixtrove::ui {

class AnimationPlayer : public QObject {
  Q_OBJECT

 public:
  explicit AnimationPlayer(QObject* parent = nullptr);

  // Plays the sprites among nodes from source, at the brightness level;
  // false (and nothing plays) when fewer than two of them are sprites with
  // pixels or their canvas would be too large. source must stay loaded
  // until Stop.
  bool Start(const GameSource& source, const std::vector<int32_t>& nodes, uint8_t brightness);
  void Stop();
  bool Playing() const { return timer_.isActive(); }

  void SetFramesPerSecond(int frames_per_second);
  void SetMode(PlayMode mode);

  const AlignedCanvas& Canvas() const { return canvas_; }

 signals:
  // The next frame is ready to be shown; node is its sprite's tree node.
  // The first frame of a run comes with first set.
  void FrameShown(const pixtrove::Picture& frame, int32_t node, bool first);
  // A frame could not be rendered: the animation has stopped.
  void Failed();

 private:
  void ShowNext(bool first);

  QTimer timer_;
  std::optional<GameSource> source_;
  uint8_t brightness_ = kStartBrightness;
  AlignedCanvas canvas_;
  std::vector<int32_t> sprites_;                // the frames' tree nodes, in order
  std::vector<std::optional<Picture>> frames_;  // rendered so far, by frame
  std::vector<size_t> order_;                   // one cycle's frames
  PlayMode mode_ = PlayMode::kLoop;
  size_t step_ = 0;
  KeptArchive archive_;
};

}  // namespace pixtrove::ui
