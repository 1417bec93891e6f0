#pragma once
// The grid's thumbnails, made on a thread of their own so that scrolling
// through thousands of sprites never waits for one. The grid says which
// nodes it wants, nearest its view first, whenever the view moves; the
// thread makes them in that order and hands each back on the window's
// thread. A new wish list replaces the old one, so cells scrolled past are
// never made.

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/imaging/thumbnail.h"
#include "core/scan/render_graphic.h"

namespace pixtrove::ui {

class ThumbnailRenderer : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailRenderer(QObject* parent = nullptr);
  ~ThumbnailRenderer() override;

  // From now on thumbnails of source's graphics at the brightness level,
  // for cells of side cell; what was wanted before is forgotten. source
  // must stay loaded until Stop.
  void Start(const GameSource& source, uint8_t brightness, int32_t cell);
  // The nodes to make, the most wanted first; those made already are the
  // caller's to leave out.
  void Want(std::vector<int32_t> nodes);
  // Waits for the thumbnail under way; none is made until the next Start.
  void Stop();

  // The generation of the last Start: thumbnails of earlier ones are old.
  uint64_t Generation() const { return generation_; }

 signals:
  // On the window's thread. An empty thumbnail stands for a graphic that
  // could not be made: the grid shows its cell empty rather than ask again.
  void Made(int32_t node, quint64 generation, std::shared_ptr<const pixtrove::Thumbnail> thumbnail);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<GameSource> source_;
  uint8_t brightness_ = kStartBrightness;
  int32_t cell_ = 0;
  uint64_t generation_ = 0;
  std::deque<int32_t> wanted_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace pixtrove::ui
