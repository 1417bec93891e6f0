/*
 * Exports sprite sheets. The sprites of every archive, or of one archive, are split into groups by
 * palette slot, and each group is packed onto pages by PackSheet. Each page's sprites are rendered
 * into one byte-per-pixel buffer and written as a paletted PNG beside its JSON description.
 * SheetRun carries one run's shared state: the kept archive handed to every render, the tree node
 * of each sprite for frame names, the aligned canvases, and the progress, failure and cancel flags
 * that each step reads. Run builds this state before the first group, and a failed write or a
 * Cancel stops the groups that remain.
 */
#include "core/export/sprite_sheet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/safe_file_name.h"
#include "core/export/archive_sprites.h"
#include "core/export/bmp_writer.h"
#include "core/export/sheet_json.h"
#include "core/export/sheet_packing.h"
#include "core/formats/png_encoder.h"
#include "core/scan/game_data.h"
#include "core/scan/kept_archive.h"

namespace pixtrove {

namespace {

// The sprites of one archive drawn with one palette: one sheet.
struct SheetGroup {
  int16_t FileIndex = 0;
  int32_t PaletteSlot = 0;
  std::string Name;  // the archive's name without extension, and the palette's slot when it has several
  // These are indices into game.Sprites. WriteGroup builds its items in this order, so
  // layout.Places[k] belongs to Sprites[k].
  std::vector<int32_t> Sprites;
};

// With no dot, or only a leading dot, the whole name is kept; "units.dat" gives "units".
std::string FileStem(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  return dot == std::string::npos || dot == 0 ? file_name : file_name.substr(0, dot);
}

// An only_archive of 0 takes every archive. The std::map orders palette slots upwards, so slot 0
// comes first. For example, slots 0 and 3 in "units.dat" give the groups "units" and
// "units-palette3".
std::vector<SheetGroup> SheetGroups(const GameData& game, int16_t only_archive) {
  std::vector<SheetGroup> groups;
  for (const ArchiveSprites& archive : SpritesByArchive(game)) {
    if (only_archive != 0 && archive.FileIndex != only_archive) continue;
    std::map<int32_t, std::vector<int32_t>> by_palette;
    for (const int32_t index : archive.Sprites) by_palette[game.Sprites[static_cast<size_t>(index)].Palette].push_back(index);
    const std::string stem = FileStem(game.GameFiles[static_cast<size_t>(archive.FileIndex)].FileName);
    for (auto& [slot, sprites] : by_palette) {
      // The sprites drawn at the brightness level keep the archive's name.
      std::string name = slot == 0 || by_palette.size() == 1 ? stem : stem + "-palette" + std::to_string(slot);
      groups.push_back(SheetGroup{archive.FileIndex, slot, SafeFileName(name), std::move(sprites)});
    }
  }
  return groups;
}

// Page 0 keeps the group's name, so page 2 of "units" is "units-2".
std::string PageName(const std::string& group, size_t page) {
  return page == 0 ? group : group + "-" + std::to_string(page);
}

class SheetRun {
 public:
  SheetRun(const SaveContext& context, const SheetOptions& options, SaveAllObserver& observer, Problems& met)
      : context_(context), options_(options), observer_(observer), met_(met) {}

  RunEnd Run();

 private:
  bool WriteGroup(const SheetGroup& group);
  bool WritePage(const SheetGroup& group, const SheetLayout& layout, size_t page, const std::vector<std::string>& jsons);
  SheetPageFile PageFile(const SheetGroup& group, const SheetLayout& layout, size_t page,
                         const std::vector<std::string>& jsons) const;
  bool PaintPage(const SheetGroup& group, const SheetLayout& layout, size_t page, std::vector<uint8_t>& pixels,
                 SheetPageFile& file);
  bool SavePage(const SheetGroup& group, const SheetPageFile& file, const std::string& json_name,
                std::span<const uint8_t> pixels);
  bool Paint(int32_t sprite, const SheetPlace& place, std::vector<uint8_t>& pixels, int32_t page_width);
  std::string FrameName(int32_t sprite) const;
  bool Step();

  const SaveContext& context_;
  const SheetOptions& options_;
  SaveAllObserver& observer_;
  Problems& met_;
  KeptArchive archive_;
  std::vector<int32_t> node_of_sprite_;  // the tree node of each registered sprite
  // Keyed by archive file index and filled only for an aligned run. An archive missing from the
  // map gets unaligned frames.
  std::map<int16_t, AlignedCanvas> canvases_;
  int32_t done_ = 0;
  // The registered sprites of every group, counted before any is painted, give the progress range.
  int32_t total_ = 0;
  // Set only by write or memory failures of a page. A sprite that fails to render is reported and
  // skipped without setting it.
  bool failed_ = false;
  // Once set it stays set; PaintPage, WriteGroup and Run all stop on it.
  bool cancelled_ = false;
};

// A frame's name: the sprite's file name in an export, so that the sheet,
// the exported files and graphics.json name a sprite alike. A sprite
// without pixels has no file: its archive and entry name it.
std::string SheetRun::FrameName(int32_t sprite) const {
  const SpriteEntry& entry = context_.game.Sprites[static_cast<size_t>(sprite)];
  const int32_t node = node_of_sprite_[static_cast<size_t>(sprite)];
  // Node 0 is the default of node_of_sprite_: no tree node shows this sprite.
  if (node != 0) return SaveFileTitle(context_.game.Tree, node, GraphicFileFormat::kPng);
  // For example, entry 12 of "units.dat" is named "units.dat#12".
  return context_.game.GameFiles[static_cast<size_t>(entry.FileIndex)].FileName + "#" + std::to_string(entry.Entry);
}

// One sprite further: its progress shown; false after a Cancel.
bool SheetRun::Step() {
  ++done_;
  observer_.Progress(done_, total_, ProgressText(done_, total_));
  // Cancel is polled here only after a painted sprite. The || keeps an earlier Cancel from being
  // lost.
  cancelled_ = cancelled_ || observer_.CancelPressed();
  return !cancelled_;
}

// Renders one sprite through the kept archive at the run's brightness, with the callback letting
// the renderer poll Cancel. Its rows are then copied into the page buffer at place. A render error
// or a lack of memory is reported, and false is returned with cancelled_ untouched, so PaintPage
// drops only this sprite.
bool SheetRun::Paint(int32_t sprite, const SheetPlace& place, std::vector<uint8_t>& pixels, int32_t page_width) {
  const GameSource source{context_.game, context_.catalog, context_.GamePath, context_.GameVersion};
  const RenderOptions options{context_.Brightness, &archive_, [this] { return !observer_.CancelPressed(); }};
  try {
    const std::optional<Picture> picture = RenderGraphic(source, NodeKey{GraphicKind::Image, sprite}, options);
    if (!picture) {
      cancelled_ = true;  // a huge sprite stopped at a checkpoint
      return false;
    }
    // Row r lands at byte (place.Y + r) * page_width + place.X. For example, place (10, 4) on a
    // page 100 wide starts row 0 at byte 410.
    for (int32_t row = 0; row < picture->Height; ++row) {
      const auto line = picture->Row(row);
      std::memcpy(pixels.data() + static_cast<size_t>(place.Y + row) * static_cast<size_t>(page_width) +
                      static_cast<size_t>(place.X),
                  line.data(), line.size());
    }
    return true;
  } catch (const ProgramError& error) {
    met_.Report(error, RenderCodeSource(GraphicKind::Image));
  } catch (const std::bad_alloc&) {
    met_.Report(MakeError(kErrOutOfMemory), RenderCodeSource(GraphicKind::Image));
  }
  return false;
}

// The JSON file's description of page, its frames still to come.
SheetPageFile SheetRun::PageFile(const SheetGroup& group, const SheetLayout& layout, size_t page,
                                 const std::vector<std::string>& jsons) const {
  const SheetPage& size = layout.Pages[page];
  SheetPageFile file;
  file.Image = PageName(group.Name, page) + ".png";
  file.Width = size.Width;
  file.Height = size.Height;
  file.Source = GameFileSource({context_.game, context_.catalog, context_.GamePath, context_.GameVersion}, group.FileIndex);
  file.Page = static_cast<int32_t>(page);
  file.PageCount = static_cast<int32_t>(layout.Pages.size());
  file.Oversized = size.Oversized;
  // Every page's JSON name except this page's own; a one-page group lists none.
  for (size_t other = 0; other < jsons.size(); ++other) {
    if (other != page) file.OtherPages.push_back(jsons[other]);
  }
  // An aligned run whose archive has no canvas falls back to the unaligned frame layout.
  if (options_.Aligned) {
    const auto canvas = canvases_.find(group.FileIndex);
    if (canvas != canvases_.end()) file.Canvas = canvas->second;
  }
  return file;
}

// Paints the page's sprites into pixels, in entry order (the archive is read
// from front to back), and lists their frames in file; the sprites without
// pixels are listed with the first page. False after a Cancel.
bool SheetRun::PaintPage(const SheetGroup& group, const SheetLayout& layout, size_t page,
                         std::vector<uint8_t>& pixels, SheetPageFile& file) {
  for (size_t k = 0; k < group.Sprites.size(); ++k) {
    const int32_t sprite = group.Sprites[k];
    const SheetPlace& place = layout.Places[k];
    const SpriteEntry& entry = context_.game.Sprites[static_cast<size_t>(sprite)];
    const bool on_page = place.Page >= 0 && static_cast<size_t>(place.Page) == page;
    // A sprite with Page -1 has no pixels. It is listed once, with page 0, and gets no painting
    // and no progress step.
    if (!on_page && !(place.Page < 0 && page == 0)) continue;
    if (on_page && !Paint(sprite, place, pixels, file.Width)) {
      if (cancelled_) return false;
      continue;  // reported; left out of the sheet
    }
    // The offsets come from the entry's Extra1 and Extra2. Position and size stay 0 for a sprite
    // without pixels.
    SheetFrame frame{FrameName(sprite), 0, 0, 0, 0, entry.Entry, entry.Extra1, entry.Extra2};
    if (on_page) {
      frame.X = place.X;
      frame.Y = place.Y;
      frame.Width = entry.Width;
      frame.Height = entry.Height;
    }
    file.Frames.push_back(std::move(frame));
    if (on_page && !Step()) return false;
  }
  return true;
}

// The page's PNG file, in the colours of the group's palette, and its JSON
// file, each written whole or not at all.
bool SheetRun::SavePage(const SheetGroup& group, const SheetPageFile& file, const std::string& json_name,
                        std::span<const uint8_t> pixels) {
  Picture colours;
  // Only the palette of colours is used: the group's slot at the run's brightness.
  ColourPicture(colours, context_.game.Palettes, group.PaletteSlot, context_.Brightness);
  PngPicture png;
  png.Width = file.Width;
  png.Height = file.Height;
  png.Rows = pixels;
  png.Stride = file.Width;
  png.Palette = colours.Palette;
  png.IndexZeroTransparent = true;
  try {
    const std::vector<uint8_t> bytes = EncodePng(png);
    const std::span<const uint8_t> pieces[] = {bytes};
    // The PNG is written before the JSON, so a failed PNG write leaves the JSON unwritten. A
    // failure in either marks the run failed, and the false return ends the whole run.
    InSaveFolder(context_.SavePath, [&] { return WriteFileAtomically(context_.SavePath + file.Image, pieces); });
    InSaveFolder(context_.SavePath, [&] { WriteFileAtomically(context_.SavePath + json_name, SheetJsonText(file)); });
  } catch (const ProgramError& error) {
    met_.Report(error, kSaveSheetCodeSource);
    failed_ = true;
    return false;
  }
  return true;
}

bool SheetRun::WritePage(const SheetGroup& group, const SheetLayout& layout, size_t page,
                         const std::vector<std::string>& jsons) {
  SheetPageFile file = PageFile(group, layout, page, jsons);
  std::vector<uint8_t> pixels;
  try {
    // The buffer holds Width times Height bytes, all 0. Index 0 is transparent in the PNG, so the
    // gaps between sprites stay clear.
    pixels.assign(static_cast<size_t>(file.Width) * static_cast<size_t>(file.Height), 0);
  } catch (const std::bad_alloc&) {
    met_.Report(MakeError(kErrOutOfMemory, file.Image), kSaveSheetCodeSource);
    failed_ = true;
    return false;
  }
  // The && skips saving once PaintPage returns false after a Cancel, so a cancelled page is never
  // written.
  return PaintPage(group, layout, page, pixels, file) && SavePage(group, file, jsons[page], pixels);
}

bool SheetRun::WriteGroup(const SheetGroup& group) {
  std::vector<SheetItem> items;
  items.reserve(group.Sprites.size());
  for (const int32_t sprite : group.Sprites) {
    const SpriteEntry& entry = context_.game.Sprites[static_cast<size_t>(sprite)];
    // Registered sprites only: the others have no pixels to place.
    items.push_back(entry.Status != 0 ? SheetItem{entry.Width, entry.Height} : SheetItem{});
  }
  const SheetLayout layout = PackSheet(items, options_.MaxSide, options_.Padding);
  // A group of sprites without pixels alone has no picture to describe.
  std::vector<std::string> jsons;
  // Every page's JSON name is known before the first page is written, so each page can list all
  // the others.
  for (size_t page = 0; page < layout.Pages.size(); ++page) jsons.push_back(PageName(group.Name, page) + ".json");
  for (size_t page = 0; page < layout.Pages.size(); ++page) {
    if (!WritePage(group, layout, page, jsons)) return false;
  }
  return true;
}

RunEnd SheetRun::Run() {
  RemoveLeftoverTemporaries(context_.SavePath);
  const GameData& game = context_.game;
  // Sprites that no tree node shows keep 0 here and are named by archive and entry.
  node_of_sprite_.assign(game.Sprites.size(), 0);
  for (const TreeNode& node : game.Tree) {
    if (const auto sprite = SpriteOfNode(game, node.Index)) node_of_sprite_[static_cast<size_t>(*sprite)] = node.Index;
  }
  // The canvases of every archive are computed once, before any group, and their problems go into
  // met.
  if (options_.Aligned) canvases_ = ArchiveCanvases(game, context_.texts, met_);
  const std::vector<SheetGroup> groups = SheetGroups(game, options_.Archive);
  for (const SheetGroup& group : groups) {
    // The range is counted over all groups first, so the percentage keeps one denominator for the
    // whole run.
    for (const int32_t sprite : group.Sprites) total_ += game.Sprites[static_cast<size_t>(sprite)].Status != 0 ? 1 : 0;
  }
  for (const SheetGroup& group : groups) {
    if (!WriteGroup(group)) break;
  }
  // A failure outranks a Cancel when both happened.
  if (failed_) return RunEnd::kFailed;
  return cancelled_ ? RunEnd::kCancelled : RunEnd::kDone;
}

}  // namespace

int16_t ArchiveOfNode(const GameData& game, int32_t node_index) {
  const auto sprite = SpriteOfNode(game, node_index);
  // Returns 0 when the node shows no sprite, the same value SheetGroups reads as every archive.
  return sprite ? game.Sprites[static_cast<size_t>(*sprite)].FileIndex : int16_t{0};
}

RunEnd RunSheetExport(const SaveContext& context, const SheetOptions& options, SaveAllObserver& observer,
                      Problems& met) {
  // Each call builds a fresh SheetRun, so no counters, flags or canvases carry over between
  // exports.
  return SheetRun(context, options, observer, met).Run();
}

}  // namespace pixtrove
