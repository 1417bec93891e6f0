/*
 * Builds a new sprite archive from an existing one and a folder of pictures exported from it.
 * PackArchive runs one Pack. Its Run checks the archive index, lets Refused guard the target, and
 * reads the archive. It then lists the folder by lower-case name, reads graphics.json, finds
 * pictures under the export's names and applies the drop ranges. Each entry comes from EntryOf:
 * the old record bytes, a rewritten offset, or new pixels mapped into the sprite's palette.
 * Problems collect in outcome_ instead of ending the run early. The file is written, with a .bak
 * copy when it goes into the game, only when no blocking problem remains and the run is no dry
 * run.
 */
#include "core/export/archive_pack.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <variant>

#include "core/base/errors.h"
#include "core/base/file_io.h"
#include "core/base/path_text.h"
#include "core/base/safe_file_name.h"
#include "core/base/text.h"
#include "core/export/archive_sprites.h"
#include "core/export/graphic_file.h"
#include "core/export/graphics_metadata.h"
#include "core/formats/archive_writer.h"
#include "core/formats/picture_reader.h"
#include "core/formats/resource_archive.h"
#include "core/imaging/colour_mapping.h"
#include "core/imaging/picture.h"
#include "core/scan/game_data.h"
#include "core/scan/game_folder.h"
#include "core/scan/graphic_tree.h"

namespace pixtrove {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Appended to the whole target name, so a.rx gets the copy a.rx.bak.
constexpr const char* kBackupExtension = ".bak";

// ASCII-only, like EqualsIgnoringCase, so folder names are matched the same way keys are compared.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
  return text;
}

// Whether path lies inside folder, links and ".." resolved as far as the
// names exist.
bool InsideFolder(const fs::path& path, const fs::path& folder) {
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (error) return false;
  auto p = resolved.begin();
  // Compares whole path components, not text. For that reason /a/bc does not count as inside /a/b,
  // although it starts with the same characters.
  for (auto b = base.begin(); b != base.end(); ++b, ++p) {
    if (b->empty()) continue;  // the empty name after a trailing '/'
    if (p == resolved.end() || *p != *b) return false;
  }
  return true;
}

// What graphics.json says of one sprite of the archive.
struct DescribedSprite {
  // File is the picture's name in graphics.json. Offset, when present, replaces the sprite's
  // Extra1 and Extra2.
  std::string File;
  std::optional<std::array<int32_t, 2>> Offset;
  // On an aligned canvas: where the sprite lies in the picture.
  std::optional<std::array<int32_t, 4>> Rectangle;
};

// Non-integers such as 1.5 or "3", and numbers outside the int32 range, give nothing.
std::optional<int32_t> Int32(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(number);
}

// Nothing unless key holds an object whose x and y are both int32 integers.
std::optional<std::array<int32_t, 2>> Point(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_object()) return std::nullopt;
  const auto x = Int32(found->value("x", Json()));
  const auto y = Int32(found->value("y", Json()));
  if (!x || !y) return std::nullopt;
  return std::array<int32_t, 2>{*x, *y};
}

// One run of the packing: what it found, and what it will write.
class Pack {
 public:
  Pack(const GameSource& source, const PackRequest& request, SaveAllObserver& observer)
      : source_(source), request_(request), observer_(observer) {}

  PackOutcome Run();

 private:
  bool Refused(const fs::path& archive);
  void ListPictures();
  void ReadGraphicsJson();
  void ReadDescriptions();
  void NamePictures();
  std::optional<std::string> PictureOf(int32_t number);
  bool ApplyDrops(size_t entry_count);
  std::array<uint8_t, 768> PaletteFor(const LoadedPicture& picture, int32_t slot) const;
  ArchiveEntryContent EntryOf(int32_t number, const SpriteRecord* record, size_t present_before);
  // A picture's pixels in the palette of slot; none when it cannot be taken
  // (the reason recorded).
  struct TakenPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
  };
  std::optional<TakenPicture> TakePicture(const std::string& path, const DescribedSprite* described, int32_t number,
                                          int32_t slot);
  void Write(const ArchiveFileContent& content);

  // Every problem goes into outcome_.Problems. Bad marks a picture that SkipBad may pass over;
  // Fail marks anything that blocks the write.
  void Problem(std::string file, std::string reason, PackFault fault) {
    outcome_.Problems.push_back({std::move(file), std::move(reason), fault});
  }
  void Bad(std::string file, std::string reason) { Problem(std::move(file), std::move(reason), PackFault::kBadPicture); }
  void Fail(std::string file, std::string reason) { Problem(std::move(file), std::move(reason), PackFault::kOther); }
  // Whether only bad pictures were met, which may be passed over.
  bool OnlyBadPictures() const {
    return std::all_of(outcome_.Problems.begin(), outcome_.Problems.end(),
                       [](const PackProblem& problem) { return problem.Fault == PackFault::kBadPicture; });
  }
  std::string InFolder(const std::string& name) const { return PathText(request_.Pictures / PathFromText(name)); }

  const GameSource& source_;
  const PackRequest& request_;
  SaveAllObserver& observer_;
  PackOutcome outcome_;

  std::string file_name_;  // the archive's bare name
  std::vector<uint8_t> bytes_;  // the archive read
  // One lower-case name can hold several real names on a case-sensitive file system.
  std::map<std::string, std::vector<std::string>> by_lower_name_;  // the folder's files by their name in lower case
  std::map<int32_t, DescribedSprite> described_;  // from graphics.json, by entry number
  std::map<int32_t, std::vector<std::string>> named_;  // pictures under the export's names, by entry number
  std::map<int32_t, int32_t> sprite_of_entry_;  // the scan's sprite index of each entry of the archive
  // The entry numbers of every requested drop range, both ends included.
  std::set<int32_t> dropped_;
  // A deque, so that adding a buffer never moves the earlier ones; the NewSprite entries hold
  // spans into them until Write is done.
  std::deque<std::vector<uint8_t>> pixels_;  // the new sprites' pixels, held while the archive is written
};

bool Pack::Refused(const fs::path& archive) {
  const fs::path& target = request_.Target;
  // Reading and replacing the same file in one run is refused outright.
  if (SameFile(target, archive)) {
    Fail(target.string(), "this is the archive being read (" + archive.string() +
                              "); the new archive needs a name of its own");
    return true;
  }
  if (FolderExists(target)) {
    Fail(target.string(), "is a folder; the new archive needs a file name");
    return true;
  }
  // A file of the game folder is replaced only when asked to. A new file
  // there harms nothing, and neither does replacing a file of the save
  // folder, where exports and new archives go by default: the folder
  // "Graphics" inside the game folder.
  const bool saved_file = !request_.SaveFolder.empty() && InsideFolder(target, request_.SaveFolder);
  // Refused only when all of these hold: the target exists, IntoGame is false, it is not under the
  // save folder, and it lies inside the game folder.
  if (!request_.IntoGame && NameTaken(target) && !saved_file &&
      InsideFolder(target, PathFromText(source_.GamePath))) {
    Problem(target.string(), "is a file of the game folder, which is replaced only when that is asked for",
            PackFault::kInsideGame);
    return true;
  }
  return false;
}

void Pack::ListPictures() {
  // Each group of real names is sorted, so front() picks the same file on every run.
  for (std::string& name : FolderEntries(request_.Pictures)) by_lower_name_[Lower(name)].push_back(std::move(name));
  for (auto& [lower, names] : by_lower_name_) std::sort(names.begin(), names.end());
}

void Pack::ReadGraphicsJson() {
  try {
    // ReadDescriptions throws Json::exception when a value has the wrong type, for example a
    // number where "file" needs text. It only reaches the JSON after finding graphics.json, so the
    // find in the handler always succeeds.
    ReadDescriptions();
  } catch (const Json::exception&) {
    // A value of the wrong type somewhere: the file was not left as an export wrote it.
    Fail(InFolder(by_lower_name_.find(kGraphicsJsonName)->second.front()),
         "not a graphics.json of an export (a value of the wrong type)");
  }
}

void Pack::ReadDescriptions() {
  const auto found = by_lower_name_.find(kGraphicsJsonName);
  if (found == by_lower_name_.end()) return;
  const fs::path path = request_.Pictures / PathFromText(found->second.front());
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  // Parsing without exceptions makes a syntax error a discarded value instead of a throw.
  const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("graphics") || !json["graphics"].is_array()) {
    Fail(path.string(), "not a graphics.json of an export (no valid JSON with a list of graphics)");
    return;
  }
  // In an aligned export every picture is a whole canvas, so the sprite's rectangle is needed to
  // crop it.
  const bool aligned = json.value("aligned", false);
  const std::string source = GameFileSource(source_, request_.Archive);
  for (const Json& entry : json["graphics"]) {
    if (!entry.is_object() || entry.value("kind", "") != "sprite") continue;
    // Skips entries that are not sprites and sprites of other archives. The source is compared
    // without letter case.
    if (!EqualsIgnoringCase(entry.value("source", ""), source)) continue;
    const std::optional<int32_t> number = Int32(entry.value("number", Json()));
    const std::string file = entry.value("file", "");
    if (!number || *number < 0 || *number >= kMostArchiveEntries) {
      Fail(path.string(), "a sprite of " + file_name_ + " without a valid number (0 to " +
                              std::to_string(kMostArchiveEntries - 1) + ")");
      continue;
    }
    // A name that SafeFileName would alter is refused, so only a plain name found in the picture
    // folder is used.
    if (file.empty() || SafeFileName(file) != file) {
      Fail(path.string(), "sprite " + std::to_string(*number) + ": '" + file + "' is no file name in this folder");
      continue;
    }
    DescribedSprite described{file, Point(entry, "offset"), std::nullopt};
    if (aligned && entry.contains("sprite")) {
      const Json& rect = entry["sprite"];
      const auto x = Int32(rect.value("x", Json())), y = Int32(rect.value("y", Json()));
      const auto w = Int32(rect.value("width", Json())), h = Int32(rect.value("height", Json()));
      // The rectangle is kept only when all four values are integers; otherwise the picture is
      // taken whole.
      if (x && y && w && h) described.Rectangle = std::array<int32_t, 4>{*x, *y, *w, *h};
    }
    // A later entry with the same number replaces an earlier one.
    described_[*number] = std::move(described);
  }
}

// The names the export gives the archive's sprites: each node's label in
// every language, its number as the tree wrote it, ".bmp" or ".png".
void Pack::NamePictures() {
  const GameData& game = source_.game;
  for (size_t i = 0; i < game.Sprites.size(); ++i) {
    if (game.Sprites[i].FileIndex == request_.Archive) sprite_of_entry_[game.Sprites[i].Entry] = static_cast<int32_t>(i);
  }
  for (const TreeNode& node : game.Tree) {
    // Tree nodes below kFirstGraphicNode, and keys that are not images, name no sprite.
    const std::optional<NodeKey> key = node.Index >= kFirstGraphicNode ? ParseNodeKey(node.Key) : std::nullopt;
    if (!key || key->Kind != GraphicKind::Image) continue;
    const int32_t sprite = key->Index;
    if (static_cast<size_t>(sprite) >= game.Sprites.size() ||
        game.Sprites[static_cast<size_t>(sprite)].FileIndex != request_.Archive) {
      continue;
    }
    // The text after the last space of the node's label. With no space, rfind gives npos, npos + 1
    // wraps to 0, and the whole text is taken.
    const std::string number = node.Text.substr(node.Text.rfind(' ') + 1);
    std::set<std::string> names;
    for (const std::string& label : request_.SpriteLabels) {
      for (const GraphicFileFormat format : {GraphicFileFormat::kBmp, GraphicFileFormat::kPng}) {
        // For label "Sprite" and number "12", this looks up "sprite 12" plus the format's
        // extension, after SafeFileName, for every label language and both formats.
        const auto found = by_lower_name_.find(Lower(SafeFileName(label + " " + number)) +
                                               std::string(FileFormatExtension(format)));
        if (found != by_lower_name_.end()) names.insert(found->second.begin(), found->second.end());
      }
    }
    // The set drops a file that several labels lead to and keeps the names sorted.
    if (!names.empty()) named_[game.Sprites[static_cast<size_t>(sprite)].Entry].assign(names.begin(), names.end());
  }
}

// The one picture for an entry; none when there is none, or more than one
// (a problem named).
std::optional<std::string> Pack::PictureOf(int32_t number) {
  std::vector<std::string> pictures;
  // Pictures found under the export's names and under graphics.json are merged; a file found both
  // ways counts once.
  if (const auto found = named_.find(number); found != named_.end()) pictures = found->second;
  if (const auto found = described_.find(number); found != described_.end()) {
    const auto files = by_lower_name_.find(Lower(found->second.File));
    if (files != by_lower_name_.end()) {
      for (const std::string& name : files->second) {
        if (std::find(pictures.begin(), pictures.end(), name) == pictures.end()) pictures.push_back(name);
      }
    }
  }
  if (pictures.size() > 1) {
    // Only the first two names are given, since they are enough to show the conflict.
    Fail(InFolder(pictures[0]), "and " + InFolder(pictures[1]) + " are two pictures for sprite " +
                                    std::to_string(number) + " of " + file_name_ + "; keep one of them");
    return std::nullopt;
  }
  if (pictures.empty()) return std::nullopt;
  return pictures.front();
}

bool Pack::ApplyDrops(size_t entry_count) {
  for (const EntryRange& range : request_.Drops) {
    // With 100 entries, dropping 95-120 is refused because 120 is past entry 99. A reversed or
    // negative range is refused as well.
    if (range.First < 0 || range.Last < range.First || static_cast<size_t>(range.Last) >= entry_count) {
      Fail(file_name_, "sprites " + std::to_string(range.First) + "-" + std::to_string(range.Last) +
                           " cannot be dropped: the archive has entries 0 to " + std::to_string(entry_count - 1));
      return false;
    }
    for (int32_t n = range.First; n <= range.Last; ++n) dropped_.insert(n);
  }
  return true;
}

// The palette a picture of a sprite drawn with slot becomes: the slot's
// own colours; for a sprite at the brightness level, the level whose
// palette the picture has, else the level asked for.
std::array<uint8_t, 768> Pack::PaletteFor(const LoadedPicture& picture, int32_t slot) const {
  const std::vector<PaletteSlot>& palettes = source_.game.Palettes;
  // Slot 0 never counts as a palette of the sprite's own. Slots below kBrightnessSlotCount are the
  // brightness levels that are searched next.
  const bool own = slot > 0 && static_cast<size_t>(slot) < palettes.size() && palettes[static_cast<size_t>(slot)].Loaded;
  if (own) return palettes[static_cast<size_t>(slot)].Colours;
  for (size_t level = 0; level < static_cast<size_t>(kBrightnessSlotCount) && level < palettes.size(); ++level) {
    // HasPalette picks the level whose colours the picture already carries, so a picture exported
    // at another level maps without changes.
    if (palettes[level].Loaded && HasPalette(picture, palettes[level].Colours)) return palettes[level].Colours;
  }
  Picture colours;
  // When no level matches, the palette comes from ColourPicture for slot 0 at the requested
  // brightness.
  ColourPicture(colours, palettes, 0, request_.Brightness);
  return colours.Palette;
}

ArchiveEntryContent Pack::EntryOf(int32_t number, const SpriteRecord* record, size_t present_before) {
  std::span<const uint8_t> old_record;
  std::span<const uint8_t> old_pixels;
  if (record) {
    const size_t start = static_cast<size_t>(record->Position);
    const size_t pixels = static_cast<size_t>(record->Width) * static_cast<size_t>(record->Height);
    // The old record spans the header and width times height pixel bytes from Position in the
    // archive read.
    old_record = std::span<const uint8_t>(bytes_).subspan(start, kSpriteHeaderSize + pixels);
    old_pixels = old_record.subspan(kSpriteHeaderSize);
  }
  if (dropped_.contains(number)) {
    // A dropped entry becomes empty. Only an entry that existed counts as dropped.
    if (record) ++outcome_.Dropped;
    return std::monostate{};
  }
  const auto found_description = described_.find(number);
  const DescribedSprite* described = found_description != described_.end() ? &found_description->second : nullptr;
  NewSprite sprite;
  // Starts from the old sprite. graphics.json may then move its offset, even when no new picture
  // replaces it.
  if (record) sprite = {record->Width, record->Height, record->Extra1, record->Extra2, old_pixels};
  if (described && described->Offset) {
    sprite.Extra1 = (*described->Offset)[0];
    sprite.Extra2 = (*described->Offset)[1];
  }

  const std::optional<std::string> name = PictureOf(number);
  const auto found = sprite_of_entry_.find(number);
  // The scan's palette slot when the scan knows the sprite. Otherwise it is derived from the file
  // name, the game version and the count of non-empty entries before this one.
  const int32_t slot = found != sprite_of_entry_.end() ? source_.game.Sprites[static_cast<size_t>(found->second)].Palette
                                                       : SpritePalette(file_name_, source_.GameVersion, present_before);
  std::optional<TakenPicture> taken = name ? TakePicture(InFolder(*name), described, number, slot) : std::nullopt;
  if (taken) {
    // A picture that equals the old sprite in size and pixels counts as unchanged and falls
    // through to the old record.
    const bool same = record && taken->Width == record->Width && taken->Height == record->Height &&
                      std::equal(taken->Pixels.begin(), taken->Pixels.end(), old_pixels.begin(), old_pixels.end());
    if (!same) {
      ++(record ? outcome_.Replaced : outcome_.Added);
      sprite.Width = taken->Width;
      sprite.Height = taken->Height;
      // The pixels move into pixels_, and the entry keeps a span into that deque element.
      sprite.Pixels = pixels_.emplace_back(std::move(taken->Pixels));
      return sprite;
    }
  }
  // The sprite's own pixels: copied as they are, unless its offset changed.
  if (!record) return std::monostate{};
  // The old header and pixels are copied byte for byte when the offset is unchanged.
  if (sprite.Extra1 == record->Extra1 && sprite.Extra2 == record->Extra2) return ArchiveEntryContent{old_record};
  ++outcome_.OffsetsChanged;
  return sprite;
}

std::optional<Pack::TakenPicture> Pack::TakePicture(const std::string& path, const DescribedSprite* described,
                                                   int32_t number, int32_t slot) {
  // A file the reader rejects is a bad picture, with the reader's reason.
  PictureRead read = ReadPictureFile(ReadWholeFile(PathFromText(path)));
  if (const auto* rejected = std::get_if<PictureRejection>(&read)) {
    Bad(path, rejected->Reason);
    return std::nullopt;
  }
  LoadedPicture& picture = std::get<LoadedPicture>(read);
  if (described && described->Rectangle) {
    const auto [x, y, w, h] = *described->Rectangle;
    // Written as x > Width - w so that x + w cannot overflow. For a picture 64 wide, x 60 with w 8
    // gives 60 > 56, so the rectangle is refused.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > picture.Width - w || y > picture.Height - h) {
      Bad(path, "the sprite's rectangle in graphics.json lies outside the picture");
      return std::nullopt;
    }
    picture = CropPicture(picture, x, y, w, h);
  }
  MappedPixels mapped = MapToPalette(picture, PaletteFor(picture, slot));
  // Every mapped picture is recorded with its changed pixel count and largest colour distance,
  // whether or not it is accepted.
  if (mapped.Mapped) outcome_.Mapped.push_back({path, number, mapped.ChangedPixels, mapped.LargestDistance});
  // With Exact set, even one changed pixel makes the picture bad.
  if (request_.Exact && mapped.ChangedPixels > 0) {
    Bad(path, std::to_string(mapped.ChangedPixels) +
                  (mapped.ChangedPixels == 1 ? " pixel has a colour" : " pixels have colours") +
                  " the sprite's palette lacks, and exact colours were asked for");
    return std::nullopt;
  }
  return TakenPicture{picture.Width, picture.Height, std::move(mapped.Pixels)};
}

void Pack::Write(const ArchiveFileContent& content) {
  const fs::path& target = request_.Target;
  // A run killed while it renamed its file into place left a hidden copy.
  RemoveLeftoverTemporaries(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  if (request_.IntoGame && FileExists(target)) {
    fs::path backup = target;
    backup += kBackupExtension;
    // A copy that stands there already holds an older file still, perhaps
    // the game's own: it is kept, not overwritten by a file of Pixtrove's.
    if (NameTaken(backup)) {
      outcome_.BackupFromBefore = true;
    } else {
      const std::vector<uint8_t> old = ReadWholeFile(target);
      const std::span<const uint8_t> pieces[] = {old};
      // The old file is copied and synced before the target is replaced, so its bytes exist on
      // disk throughout.
      WriteFileAtomically(backup, pieces, Durability::kSynced);
    }
    outcome_.Backup = backup;
  }
  // Written is set only after WriteFileAtomically returns, so a throw leaves it false.
  WriteFileAtomically(target, content.Pieces(), Durability::kSynced);
  outcome_.Written = true;
}

PackOutcome Pack::Run() {
  const GameData& game = source_.game;
  // The index must name an image game file of the scan; 0 and anything past the list are refused.
  if (request_.Archive <= 0 || static_cast<size_t>(request_.Archive) >= game.GameFiles.size() ||
      game.GameFiles[static_cast<size_t>(request_.Archive)].Kind != GraphicKind::Image) {
    Fail(std::to_string(request_.Archive), "no sprite archive of the game");
    return outcome_;
  }
  const GameFile& file = game.GameFiles[static_cast<size_t>(request_.Archive)];
  file_name_ = file.FileName;
  const fs::path archive = GameFilePath(game, source_.catalog, source_.GamePath, file);
  try {
    if (Refused(archive)) return outcome_;
    if (!FolderExists(request_.Pictures)) {
      Fail(request_.Pictures.string(), "no such folder");
      return outcome_;
    }
    bytes_ = ReadWholeFile(archive);
    ByteReader reader(bytes_, file_name_);
    // Nothing here means the bytes do not parse as a sprite archive.
    const std::optional<ArchiveContents> contents = ReadArchiveContents(reader);
    if (!contents) {
      Fail(archive.string(), "not a valid sprite archive");
      return outcome_;
    }
    ListPictures();
    ReadGraphicsJson();
    NamePictures();
    size_t entry_count = contents->Entries.size();
    // graphics.json may name entries past the archive's last: the archive grows.
    if (!described_.empty()) entry_count = std::max(entry_count, static_cast<size_t>(described_.rbegin()->first) + 1);
    if (!ApplyDrops(entry_count)) return outcome_;

    std::vector<ArchiveEntryContent> entries;
    entries.reserve(entry_count);
    size_t present = 0;
    for (size_t n = 0; n < entry_count; ++n) {
      const SpriteRecord* record =
          n < contents->Entries.size() && contents->Entries[n] ? &*contents->Entries[n] : nullptr;
      entries.push_back(EntryOf(static_cast<int32_t>(n), record, present));
      // present counts the non-empty entries so far and is passed on for SpritePalette.
      present += std::holds_alternative<std::monostate>(entries.back()) ? 0 : 1;
      observer_.Progress(static_cast<int32_t>(n + 1), static_cast<int32_t>(entry_count),
                         ProgressText(static_cast<int64_t>(n + 1), static_cast<int64_t>(entry_count)));
      // Cancel is checked after every entry. Nothing has been written yet, so cancelling leaves
      // the folder as it was.
      if (observer_.CancelPressed()) {
        outcome_.Cancelled = true;
        return outcome_;
      }
    }
    // Any problem blocks the write, unless all of them are bad pictures and SkipBad was asked;
    // skipped pictures leave their entries as EntryOf built them.
    if (!outcome_.Problems.empty() && !(OnlyBadPictures() && request_.SkipBad)) return outcome_;
    // The archive's bytes after its records are carried over unchanged behind the new entries.
    const ArchiveFileContent content(entries, std::span<const uint8_t>(bytes_).subspan(contents->RecordsEnd));
    // Ready is set on a dry run too, to show the archive could have been written.
    outcome_.Ready = true;
    if (!request_.DryRun) Write(content);
  } catch (const ProgramError& error) {
    Fail(error.File.empty() ? request_.Target.string() : error.File.string(),
         error.Reason.empty() ? error.Description : error.Reason);
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported against the target instead of escaping the run.
    Fail(request_.Target.string(), "not enough memory");
  }
  return outcome_;
}

}  // namespace

PackOutcome PackArchive(const GameSource& source, const PackRequest& request, SaveAllObserver& observer) {
  // The Pack is a temporary holding references to the arguments, and lives only for this call.
  return Pack(source, request, observer).Run();
}

}  // namespace pixtrove
