#include "core/export/save_all.h"

#include <deque>
#include <map>
#include <vector>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "core/base/catalog.h"
#include "core/base/file_io.h"
#include "core/base/numbers.h"
#include "core/export/archive_sprites.h"
#include "core/export/bmp_writer.h"
#include "core/export/graphics_metadata.h"
#include "core/imaging/aligned_canvas.h"
#include "core/export/file_sink.h"
#include "core/export/graphic_sink.h"
#include "core/base/errors.h"
#include "core/scan/graphic_tree.h"
#include "core/scan/kept_archive.h"
#include "core/scan/render_graphic.h"

namespace pixtrove {

namespace {

// One run: its loop, and the state that lives as long as it does.
class SaveAllRun {
 public:
  SaveAllRun(const SaveContext& context, SaveAllObserver& observer, GraphicSink& sink, Problems& met)
      : context_(context), observer_(observer), sink_(sink), met_(met) {}

  RunEnd Run();

 private:
  struct Rendered {
    int32_t Node = 0;
    int32_t Step = 0;    // its place in the run, from 1
    bool Taken = false;  // handed to the sink; false when its show failed
    std::optional<GraphicRecord> Record;  // what graphics.json says of it, once saved
  };

  std::unique_ptr<const Picture> Render(int32_t node);
  GameSource Source() const { return {context_.game, context_.catalog, context_.GamePath, context_.GameVersion}; }
  bool AttachGraphicsJson();
  const AlignedCanvas* CanvasOf(NodeKey key) const;
  bool Settle(bool all);
  bool Checkpoint();

  const SaveContext& context_;
  SaveAllObserver& observer_;
  GraphicSink& sink_;
  Problems& met_;
  KeptArchive archive_;  // the sprites' archive, open from one sprite to the next
  std::map<int16_t, AlignedCanvas> canvases_;  // by archive file, when sprites are aligned
  std::vector<GraphicRecord> records_;         // the graphics saved, in order
  int32_t last_ = 0;
  std::deque<Rendered> unsettled_;  // rendered, progress not shown yet
  bool stopped_ = false;    // a failure or a Cancel ended the loop
  bool abandoned_ = false;  // a Cancel at a checkpoint gave up a graphic
  bool failed_ = false;     // a graphic or a batch could not be saved
};

// Most graphics take milliseconds, and Cancel is asked after each. A sprite
// of a thousand million pixels takes many seconds by itself: its reading
// and writing stop at checkpoints, where Cancel is asked too and abandons
// that graphic.
bool SaveAllRun::Checkpoint() {
  abandoned_ = observer_.CancelPressed();
  return !abandoned_;
}

// The picture of a node's graphic; none for a node without one, for a
// graphic that could not be made (recorded here) and for a huge sprite
// abandoned at a checkpoint. Its reading stops at checkpoints: the graphics
// before it are settled first there, so that its checkpoints come after
// their progress, as in a run of one graphic at a time.
std::unique_ptr<const Picture> SaveAllRun::Render(int32_t node) {
  const std::optional<NodeKey> key = GraphicKeyOfNode(context_.game.Tree, node);
  if (!key) return nullptr;
  const GameSource source = Source();
  const RenderOptions options{context_.Brightness, &archive_, [this] { return Settle(true) && Checkpoint(); }};
  try {
    std::optional<Picture> picture = RenderGraphic(source, *key, options);
    if (!picture) return nullptr;
    if (const AlignedCanvas* canvas = CanvasOf(*key)) return std::make_unique<const Picture>(PlaceOnCanvas(*picture, *canvas));
    return std::make_unique<const Picture>(std::move(*picture));
  } catch (const ProgramError& error) {
    met_.Report(error, RenderCodeSource(key->Kind));
  } catch (const std::bad_alloc&) {
    // A sprite too large for the memory left is left out like a damaged
    // one; the run goes on with the next, which may well fit.
    met_.Report(MakeError(kErrOutOfMemory), RenderCodeSource(key->Kind));
  }
  return nullptr;
}

// Settles the graphics rendered so far, in order, as far as the sink has
// saved them (all of them, waiting, when all is set; the oldest, waiting,
// whenever the sink is full): each one's progress is shown, and Cancel is
// asked. False when the run stops: a
// graphic failed, or the user cancelled.
bool SaveAllRun::Settle(bool all) {
  while (!stopped_ && !unsettled_.empty()) {
    std::optional<bool> saved = true;
    if (unsettled_.front().Taken) saved = sink_.Settle(all || sink_.Full(), [this] { return Checkpoint(); }, met_);
    if (!saved) break;  // still being saved; the next graphic renders meanwhile
    Rendered rendered = std::move(unsettled_.front());
    unsettled_.pop_front();
    if (!*saved) failed_ = true;
    if (*saved && rendered.Record) records_.push_back(std::move(*rendered.Record));

    // Save All counts tree nodes, Save Selected the graphics it was given.
    const bool selection = !context_.Selection.empty();
    const int32_t done = selection ? rendered.Step : rendered.Node;
    const size_t whole = selection ? context_.Selection.size() : context_.game.Tree.size();
    observer_.Progress(done, selection ? static_cast<int32_t>(whole) : last_,
                       ProgressText(done, static_cast<int64_t>(whole)));
    if (failed_ || observer_.CancelPressed()) stopped_ = true;
  }
  return !stopped_;
}

// Each graphic is rendered while the ones before are being saved; they are
// settled (progress shown, Cancel asked) in order as they come out. A Cancel
// or a failure therefore leaves exactly the files of the graphics whose
// progress was shown, as a run of one graphic at a time would: the sink
// drops what it took after them.
RunEnd SaveAllRun::Run() {
  // A run killed while it replaced earlier files or built an archive left
  // hidden temporary copies; this run is about to write the names again.
  // A ZIP run's own temporary archive is locked, and stays.
  RemoveLeftoverTemporaries(context_.SavePath);

  if (context_.AlignSprites) canvases_ = ArchiveCanvases(context_.game, context_.texts, met_);

  last_ = static_cast<int32_t>(context_.game.Tree.size());
  std::vector<int32_t> nodes = context_.Selection;
  if (nodes.empty()) {
    for (int32_t node = kFirstGraphicNode; node <= last_; ++node) nodes.push_back(node);
  }
  size_t step = 0;
  for (; step < nodes.size() && !stopped_; ++step) {
    const int32_t node = nodes[step];
    std::unique_ptr<const Picture> picture = Render(node);
    if (stopped_) break;  // settling at one of its checkpoints ended the run
    const bool shown = picture != nullptr;
    std::optional<GraphicRecord> record;
    if (shown) {
      const std::string title = SaveFileTitle(context_.game.Tree, node, context_.FileFormat);
      const NodeKey key = *GraphicKeyOfNode(context_.game.Tree, node);
      record = DescribeGraphic(Source(), key, *picture, title, CanvasOf(key) != nullptr);
      const bool taken = sink_.Take(std::move(picture), title, met_);
      if (!taken) {
        stopped_ = failed_ = true;  // a failed batch: recorded, nothing more goes in
        unsettled_.clear();
        break;
      }
    }
    unsettled_.push_back(Rendered{node, static_cast<int32_t>(step + 1), shown, std::move(record)});
    Settle(false);
  }
  Settle(true);
  // A Cancel pressed after the last graphic is saved comes too late to
  // leave anything out.
  const bool completed = step == nodes.size() && unsettled_.empty() && !failed_ && !abandoned_;

  if (!failed_ && !records_.empty() && !AttachGraphicsJson()) failed_ = true;

  // What a ZIP run took goes into the archive whether the loop ran to its
  // end, was cancelled or stopped at a file that could not be written,
  // unless that archive would replace one that stood there before.
  const bool finished = sink_.Finish(completed, met_);
  if (!finished || failed_) return RunEnd::kFailed;
  return completed ? RunEnd::kDone : RunEnd::kCancelled;
}

// The canvas a sprite goes onto when sprites are aligned; none for other
// graphics, and for the sprites of an archive left unaligned.
const AlignedCanvas* SaveAllRun::CanvasOf(NodeKey key) const {
  if (!context_.AlignSprites || key.Kind != GraphicKind::Image) return nullptr;
  const auto canvas = canvases_.find(context_.game.Sprites[static_cast<size_t>(key.Index)].FileIndex);
  return canvas != canvases_.end() ? &canvas->second : nullptr;
}

// graphics.json of the graphics saved, also after a Cancel: it describes
// the files that stand.
bool SaveAllRun::AttachGraphicsJson() {
  const std::string text =
      GraphicsJsonText(records_, context_.GameVersion, context_.FileFormat, context_.AlignSprites);
  return sink_.Attach(kGraphicsJsonName, text, met_);
}

}  // namespace

std::string ProgressText(int64_t done, int64_t count) {
  const double share = count == 0 ? 100.0 : static_cast<double>(done) / static_cast<double>(count) * 100.0;
  return std::to_string(static_cast<int64_t>(RoundHalfEven(share))) + " %";
}

RunEnd RunSaveAll(const SaveContext& context, SaveAllObserver& observer, GraphicSink& sink, Problems& met) {
  return SaveAllRun(context, observer, sink, met).Run();
}

RunEnd RunSaveAll(const SaveContext& context, SaveAllObserver& observer, Problems& met) {
  FileSink files(context.SavePath, context.FileFormat);
  return RunSaveAll(context, observer, files, met);
}

}  // namespace pixtrove
