// The 27 font files: every glyph comes from the built-in 5x7 font, blown
// up, thickened, slanted, shaded and outlined differently per font so that
// no two fonts look alike.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "sample_game/generator/parts.h"
#include "sample_game/generator/tiny_font.h"

namespace pixtrove::samplegame {

namespace {

using writers::FontLayout;
using writers::Glyph;

struct FontStyle {
  int Scale = 1;
  int Ramp = kGrey;
  bool Gradient = false;  // light at the top, dark at the bottom
  bool Bold = false;      // every dot one pixel wider
  bool Italic = false;    // rows slanted to the right
  bool Outline = false;   // dark rim around the strokes
  bool Shadow = false;    // dark copy one pixel down and right
  bool DigitsOnly = false;
};

struct FontDefinition {
  FontPlan Plan;
  FontStyle Style;
};

// Catalog order; the "unicode" fonts use the large layout, as in the game.
const std::vector<FontDefinition>& Definitions() {
  static const std::vector<FontDefinition> kDefinitions = {
      {{"adam.fnt", FontLayout::kSmall}, {2, kWood, true, false, false, true, false, false}},
      {{"antiqua.fnt", FontLayout::kSmall}, {2, kSand, true, false, true, false, true, false}},
      {{"briefing.fnt", FontLayout::kSmall}, {1, kSoil, false, false, false, false, false, false}},
      {{"font01.fnt", FontLayout::kSmall}, {1, kGrey, false, false, false, false, true, false}},
      {{"game.fnt", FontLayout::kSmall}, {1, kTeamGold, true, false, false, false, true, false}},
      {{"grey.fnt", FontLayout::kSmall}, {1, kGrey, true, false, false, false, false, false}},
      {{"maina.fnt", FontLayout::kSmall}, {2, kTeamGold, true, false, false, true, false, false}},
      {{"mainb.fnt", FontLayout::kSmall}, {2, kStone, true, true, false, true, false, false}},
      {{"metal.fnt", FontLayout::kSmall}, {2, kStone, true, true, false, false, true, false}},
      {{"mini.fnt", FontLayout::kSmall}, {1, kSand, false, false, false, false, false, false}},
      {{"mininum.fnt", FontLayout::kSmall}, {1, kGrey, false, false, false, false, false, true}},
      {{"outline.fnt", FontLayout::kSmall}, {2, kGrey, false, false, false, true, false, false}},
      {{"system.fnt", FontLayout::kSmall}, {1, kGrey, false, true, false, false, false, false}},
      {{"won.fnt", FontLayout::kSmall}, {3, kTeamGold, true, true, false, true, true, false}},
      {{"kmlobby0.fnt", FontLayout::kSmall}, {1, kTeamRed, true, false, false, false, true, false}},
      {{"kmlobby1.fnt", FontLayout::kSmall}, {1, kTeamBlue, true, false, false, false, true, false}},
      {{"kmlobby2.fnt", FontLayout::kSmall}, {1, kTeamGold, true, false, false, false, true, false}},
      {{"kmlobby3.fnt", FontLayout::kSmall}, {1, kTeamGreen, true, false, false, false, true, false}},
      {{"kmlobby4.fnt", FontLayout::kSmall}, {1, kStone, true, false, true, false, true, false}},
      {{"mainmapgold.fnt", FontLayout::kSmall}, {2, kFire, true, false, false, true, false, false}},
      {{"unicode.fnt", FontLayout::kLarge}, {1, kGrey, false, false, false, false, false, false}},
      {{"unicode_game.fnt", FontLayout::kLarge}, {1, kTeamGold, true, false, false, false, true, false}},
      {{"unicode_ng_0.fnt", FontLayout::kLarge}, {1, kSand, true, false, false, true, false, false}},
      {{"unicode_ng_1.fnt", FontLayout::kLarge}, {2, kStone, true, false, false, false, true, false}},
      {{"unicode_ng_2.fnt", FontLayout::kLarge}, {1, kTeamRed, true, true, false, false, false, false}},
      {{"unicode_ng_3.fnt", FontLayout::kLarge}, {2, kWood, true, false, true, true, false, false}},
      {{"unicode_ng_4.fnt", FontLayout::kLarge}, {1, kFire, true, false, false, false, true, false}},
  };
  return kDefinitions;
}

enum Accent { kNoAccent, kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla };

// Two dot rows per accent, drawn above a letter (or below it, the cedilla).
constexpr uint8_t kAccentRows[8][2] = {{0, 0},       {0x08, 0x04}, {0x02, 0x04}, {0x04, 0x0A},
                                       {0x05, 0x0A}, {0x00, 0x0A}, {0x0E, 0x0E}, {0x04, 0x08}};

struct Letter {
  char Base = 0;
  Accent Mark = kNoAccent;
};

// The accented letters of codes 192 to 255 (Windows-1252), as a base letter
// and a mark; codes without a simple base letter get no glyph.
Letter AccentedLetter(int code) {
  static constexpr Accent kVowel5[] = {kGrave, kAcute, kCircumflex, kTilde, kDiaeresis};
  static constexpr Accent kVowel4[] = {kGrave, kAcute, kCircumflex, kDiaeresis};
  const bool lower = code >= 224;
  const int c = lower ? code - 32 : code;
  const char shift = lower ? 32 : 0;
  auto letter = [shift](char base, Accent mark) { return Letter{static_cast<char>(base + shift), mark}; };
  if (c >= 192 && c <= 196) return letter('A', kVowel5[c - 192]);
  if (c == 197) return letter('A', kRing);
  if (c == 199) return letter('C', kCedilla);
  if (c >= 200 && c <= 203) return letter('E', kVowel4[c - 200]);
  if (c >= 204 && c <= 207) return letter('I', kVowel4[c - 204]);
  if (c == 209) return letter('N', kTilde);
  if (c >= 210 && c <= 214) return letter('O', kVowel5[c - 210]);
  if (c >= 217 && c <= 220) return letter('U', kVowel4[c - 217]);
  if (c == 221) return letter('Y', kAcute);
  if (code == 255) return {'y', kDiaeresis};
  return {};
}

// The dot rows of a glyph, 5 dots wide, 7 to 9 rows high.
struct DotGlyph {
  std::vector<uint8_t> Rows;
  int Left = 0;
  int Width = 0;
};

DotGlyph Dots(char base, Accent mark) {
  const TinyGlyph tiny = TinyFontGlyph(static_cast<unsigned char>(base));
  DotGlyph glyph{std::vector<uint8_t>(tiny.Rows.begin(), tiny.Rows.end()), tiny.Left, tiny.Width};
  if (mark == kCedilla) {
    glyph.Rows.push_back(kAccentRows[mark][0]);
    glyph.Rows.push_back(kAccentRows[mark][1]);
  } else if (mark != kNoAccent) {
    const bool lower = base >= 'a' && base <= 'z';
    if (lower) {  // small letters have room above them
      glyph.Rows[0] = kAccentRows[mark][0];
      glyph.Rows[1] = kAccentRows[mark][1];
    } else {
      glyph.Rows.insert(glyph.Rows.begin(), {kAccentRows[mark][0], kAccentRows[mark][1]});
    }
  }
  if (mark != kNoAccent) {  // the mark may widen the glyph
    uint8_t used = 0;
    for (const uint8_t row : glyph.Rows) used |= row;
    int first = 0, last = 4;
    while (!(used & (0x10 >> first))) ++first;
    while (!(used & (0x10 >> last))) --last;
    glyph.Left = first;
    glyph.Width = last - first + 1;
  }
  return glyph;
}

Glyph StyledGlyph(const DotGlyph& dots, const FontStyle& style) {
  const int s = style.Scale;
  const int rows = static_cast<int>(dots.Rows.size());
  const int body_h = rows * s;
  const int slant = style.Italic ? body_h / 4 : 0;
  const int pad = style.Outline ? 1 : 0;
  const int w = dots.Width * s + (style.Bold ? 1 : 0) + slant + 2 * pad + (style.Shadow ? 1 : 0);
  const int h = body_h + 2 * pad + (style.Shadow ? 1 : 0);
  Canvas mask(w, h);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < dots.Width; ++col) {
      if (!(dots.Rows[row] & (0x10 >> (dots.Left + col)))) continue;
      for (int py = 0; py < s; ++py) {
        const int y = row * s + py;
        const int shift = style.Italic ? slant * (body_h - 1 - y) / std::max(body_h - 1, 1) : 0;
        mask.FillRect(pad + col * s + shift, pad + y, s + (style.Bold ? 1 : 0), 1, 1);
      }
    }
  }
  Canvas glyph(w, h);
  if (style.Shadow) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (mask.Get(x, y)) glyph.Set(x + 1, y + 1, Shade(kGrey, 2));
      }
    }
  }
  Canvas face(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!mask.Get(x, y)) continue;
      const int level = style.Gradient ? 14 - 8 * (y - pad) / std::max(body_h - 1, 1) : 13;
      face.Set(x, y, Shade(style.Ramp, level));
    }
  }
  if (style.Outline) face.Outline(Shade(kGrey, 1));
  glyph.Blit(face, 0, 0);
  Glyph out;
  out.Width = static_cast<int16_t>(w);
  out.Height = static_cast<int16_t>(h);
  out.Pixels = glyph.Pixels().Bytes;
  return out;
}

}  // namespace

const std::vector<FontPlan>& FontPlans() {
  static const std::vector<FontPlan> kPlans = [] {
    std::vector<FontPlan> plans;
    for (const FontDefinition& d : Definitions()) plans.push_back(d.Plan);
    return plans;
  }();
  return kPlans;
}

Bytes FontFileFor(const SampleOptions& options, size_t font_index) {
  const FontDefinition& definition = Definitions().at(font_index);
  const FontStyle& style = definition.Style;
  const bool small = options.profile == Profile::kSmall;
  std::vector<std::optional<Glyph>> glyphs(256);
  auto add = [&](int code, char base, Accent mark) {
    if (code >= static_cast<int>(glyphs.size())) glyphs.resize(static_cast<size_t>(code) + 1);
    glyphs[static_cast<size_t>(code)] = StyledGlyph(Dots(base, mark), style);
  };
  if (style.DigitsOnly) {
    for (const char c : std::string_view(small ? "0123" : "0123456789+-:/%.")) add(c, c, kNoAccent);
  } else if (small) {
    for (const char c : std::string_view("!AaBb09")) add(c, c, kNoAccent);
  } else {
    for (int c = 32; c <= 126; ++c) add(c, static_cast<char>(c), kNoAccent);
    for (int c = 192; c <= 255; ++c) {
      const Letter letter = AccentedLetter(c);
      if (letter.Base != 0) add(c, letter.Base, letter.Mark);
    }
    if (definition.Plan.Layout == FontLayout::kLarge) {
      // Codes beyond 255 exist only in the large layout; the program never
      // shows them, but they belong in a faithful file. Letters with a
      // caron-like mark, from 256 up.
      for (int i = 0; i < 26; ++i) {
        add(256 + 2 * i, static_cast<char>('A' + i), kCircumflex);
        add(257 + 2 * i, static_cast<char>('a' + i), kCircumflex);
      }
    }
  }
  // The header bounds: the line height and the width of a plain dot cell,
  // smaller than the largest glyph in some fonts, as in the game's files.
  int max_height = 0;
  for (const auto& glyph : glyphs) {
    if (glyph) max_height = std::max<int>(max_height, glyph->Height);
  }
  const int height_bound = std::min(kTinyFontHeight * style.Scale + (style.Outline ? 2 : 0), 60);
  const int width_bound = std::min(5 * style.Scale, 60);
  if (max_height > 60 || glyphs.size() > 65000) throw std::logic_error("font too large");
  return writers::FontFile(glyphs, static_cast<int16_t>(height_bound), static_cast<int16_t>(width_bound),
                           definition.Plan.Layout);
}

}  // namespace pixtrove::samplegame
