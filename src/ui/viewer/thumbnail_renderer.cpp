#include "ui/viewer/thumbnail_renderer.h"

#include <exception>
#include <utility>

#include "core/scan/graphic_tree.h"
#include "core/scan/game_data.h"
#include "core/scan/kept_archive.h"

namespace pixtrove::ui {

ThumbnailRenderer::ThumbnailRenderer(QObject* parent) : QObject(parent) {
  thread_ = std::thread([this] { Work(); });
}

ThumbnailRenderer::~ThumbnailRenderer() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    wanted_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void ThumbnailRenderer::Start(const GameSource& source, uint8_t brightness, int32_t cell) {
  Stop();
  {
    const std::lock_guard lock(mutex_);
    source_.emplace(source);
    brightness_ = brightness;
    cell_ = cell;
    ++generation_;
  }
}

void ThumbnailRenderer::Want(std::vector<int32_t> nodes) {
  {
    const std::lock_guard lock(mutex_);
    if (!source_) return;
    wanted_.assign(nodes.begin(), nodes.end());
  }
  wake_.notify_all();
}

void ThumbnailRenderer::Stop() {
  std::unique_lock lock(mutex_);
  wanted_.clear();
  source_.reset();
  ++generation_;
  // The scan the thumbnail under way reads from may be dropped as soon as
  // this returns.
  idle_.wait(lock, [this] { return !busy_; });
}

void ThumbnailRenderer::Work() {
  // One archive held open from one sprite to the next, as a save-all run
  // does; a new Start may name another game, which it then opens.
  KeptArchive archive;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || (source_ && !wanted_.empty()); });
    if (quit_) return;
    const int32_t node = wanted_.front();
    wanted_.pop_front();
    const GameSource source = *source_;
    const uint8_t brightness = brightness_;
    const int32_t cell = cell_;
    const uint64_t generation = generation_;
    busy_ = true;
    lock.unlock();

    auto thumbnail = std::make_shared<Thumbnail>();
    if (const std::optional<NodeKey> key = GraphicKeyOfNode(source.game.Tree, node)) {
      // A huge sprite is given up as soon as the grid wants something else.
      const RenderOptions options{brightness, &archive, [this, generation] {
                                    const std::lock_guard check(mutex_);
                                    return generation == generation_;
                                  }};
      try {
        if (std::optional<Picture> picture = RenderGraphic(source, *key, options)) {
          *thumbnail = MakeThumbnail(*picture, cell);
        }
      } catch (...) {
        // A graphic that cannot be made shows an empty cell; opening it
        // tells the user why.
      }
    }
    QMetaObject::invokeMethod(
        this, [this, node, generation, thumbnail] { emit Made(node, generation, thumbnail); }, Qt::QueuedConnection);

    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace pixtrove::ui
