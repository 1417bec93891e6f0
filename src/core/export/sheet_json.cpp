/*
 * Builds the JSON text of one sheet page with nlohmann's ordered_json, so keys come out in the
 * order they are inserted. The frames come first, one object per SheetFrame in the page's order,
 * followed by a meta block. The optional meta keys (oversized, related_multi_packs, canvas) appear
 * only when the page sets them.
 */
#include "core/export/sheet_json.h"

#include <nlohmann/json.hpp>

#include "core/base/version.h"

namespace pixtrove {

namespace {

using Json = nlohmann::ordered_json;

Json Rect(int64_t x, int64_t y, int64_t w, int64_t h) { return Json{{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }
Json Size(int64_t w, int64_t h) { return Json{{"w", w}, {"h", h}}; }

// A point's share of a length; 0 for a length of 0 (a sprite without pixels).
double Share(int64_t at, int64_t length) { return length == 0 ? 0.0 : static_cast<double>(at) / static_cast<double>(length); }

Json Frame(const SheetFrame& frame, const std::optional<AlignedCanvas>& canvas) {
  Json json{{"filename", frame.Name}, {"frame", Rect(frame.X, frame.Y, frame.Width, frame.Height)}, {"rotated", false}};
  if (canvas) {
    json["trimmed"] = true;
    json["spriteSourceSize"] =
        Rect(canvas->SpriteX(frame.OffsetX), canvas->SpriteY(frame.OffsetY), frame.Width, frame.Height);
    json["sourceSize"] = Size(canvas->Width, canvas->Height);
    // Aligned, the pivot is the shared anchor's share of the canvas. For example, anchor x 16 on a
    // canvas 64 wide gives 0.25, the same for every frame of the archive.
    json["pivot"] = Json{{"x", Share(canvas->AnchorX, canvas->Width)}, {"y", Share(canvas->AnchorY, canvas->Height)}};
  } else {
    // Unaligned, the frame is its own source. For example, offset x -8 on a sprite 32 wide gives
    // pivot x 8/32 = 0.25, and a positive offset gives a negative share.
    json["trimmed"] = false;
    json["spriteSourceSize"] = Rect(0, 0, frame.Width, frame.Height);
    json["sourceSize"] = Size(frame.Width, frame.Height);
    // The anchor lies at minus the offset from the top-left corner.
    json["pivot"] = Json{{"x", Share(-int64_t{frame.OffsetX}, frame.Width)},
                         {"y", Share(-int64_t{frame.OffsetY}, frame.Height)}};
  }
  // These keys come after the standard ones, so a frame object's key order is the same in both
  // branches.
  json["number"] = frame.Number;
  json["offset"] = Json{{"x", frame.OffsetX}, {"y", frame.OffsetY}};
  return json;
}

}  // namespace

std::string SheetJsonText(const SheetPageFile& page) {
  Json frames = Json::array();
  for (const SheetFrame& frame : page.Frames) frames.push_back(Frame(frame, page.Canvas));

  Json meta{{"app", "Pixtrove"},
            {"version", ProgramVersionText()},
            {"image", page.Image},
            // What the engines make of the picture: its indexed colours
            // with index 0 transparent load as full colour with alpha.
            {"format", "RGBA8888"},
            {"size", Size(page.Width, page.Height)},
            {"scale", "1"},
            {"source", page.Source},
            {"page", page.Page},
            {"pages", page.PageCount}};
  if (page.Oversized) meta["oversized"] = true;
  if (!page.OtherPages.empty()) meta["related_multi_packs"] = page.OtherPages;
  if (page.Canvas) {
    meta["canvas"] = Json{{"w", page.Canvas->Width}, {"h", page.Canvas->Height},
                          {"anchor", Json{{"x", page.Canvas->AnchorX}, {"y", page.Canvas->AnchorY}}}};
  }
  const Json file{{"frames", std::move(frames)}, {"meta", std::move(meta)}};
  // Indented by two spaces. With the replace handler, invalid UTF-8 in a name becomes U+FFFD
  // instead of throwing, so one bad name cannot stop the file.
  return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace pixtrove
