/*
 * Implements the drawing kit. Rng seeds from a number and a hashed stream name, then hashes an
 * advancing counter through Mix. ValueNoise blends hashed values at integer cell corners, and
 * FractalNoise sums octaves of it. BasePalette expands the sixteen three-colour ramps into 256 RGB
 * triples at index ramp*16+level, the index Shade returns, and BrightnessLevel and Tinted derive
 * variants of that palette. Canvas drawing clips through Set or FillRect, while Blit and Outline
 * treat index 0 as empty background.
 */
#include "sample_game/generator/art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sample_game/generator/tiny_font.h"

namespace pixtrove::samplegame {

namespace {

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Saturates rather than wraps: 300 gives 255 and -4 gives 0.
uint8_t Clamp8(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

struct Rgb {
  int r, g, b;
};

// Each ramp runs dark -> middle -> light; shade 7 is close to the middle.
struct RampColours {
  Rgb dark, middle, light;
};

// Row order must match the Ramp enum, since BasePalette puts row r at palette entries r*16 to
// r*16+15.
constexpr RampColours kRamps[16] = {
    {{0, 0, 0}, {120, 120, 120}, {255, 255, 255}},     // grey
    {{30, 32, 38}, {118, 120, 126}, {214, 214, 206}},  // stone
    {{40, 22, 10}, {136, 88, 46}, {232, 190, 130}},    // wood
    {{22, 14, 8}, {86, 60, 36}, {170, 136, 96}},       // soil
    {{18, 40, 10}, {86, 140, 44}, {200, 232, 120}},    // grass
    {{6, 22, 10}, {34, 86, 38}, {120, 170, 90}},       // forest
    {{70, 52, 22}, {188, 156, 92}, {250, 236, 184}},   // sand
    {{72, 36, 24}, {196, 134, 100}, {252, 214, 186}},  // skin
    {{8, 18, 52}, {40, 86, 160}, {150, 204, 240}},     // water
    {{70, 100, 150}, {140, 180, 226}, {236, 244, 252}},// sky
    {{58, 18, 10}, {170, 70, 40}, {244, 170, 120}},    // roof
    {{50, 0, 0}, {190, 24, 20}, {255, 170, 150}},      // team red
    {{0, 8, 60}, {30, 70, 200}, {170, 200, 255}},      // team blue
    {{60, 40, 0}, {210, 160, 20}, {255, 240, 150}},    // team gold
    {{0, 40, 14}, {20, 150, 60}, {160, 240, 170}},     // team green
    {{60, 8, 0}, {236, 110, 10}, {255, 250, 190}},     // fire
};

// Grey example: level 7 gives t=0.467 and u=0.933, so 112; level 8 gives u=0.067, so
// 120+135*0.067=129. Level 0 is exactly dark and level 15 exactly light.
Rgb RampColour(const RampColours& ramp, int level) {
  // Two straight pieces meeting at the middle colour at shade 7.5.
  const double t = level / 15.0;
  const Rgb& a = t < 0.5 ? ramp.dark : ramp.middle;
  const Rgb& b = t < 0.5 ? ramp.middle : ramp.light;
  const double u = t < 0.5 ? t * 2.0 : (t - 0.5) * 2.0;
  return {static_cast<int>(std::lround(a.r + (b.r - a.r) * u)),
          static_cast<int>(std::lround(a.g + (b.g - a.g) * u)),
          static_cast<int>(std::lround(a.b + (b.b - a.b) * u))};
}

// Holds each threshold 0..15 once, so over any aligned 4x4 block a fraction f raises about f*16
// cells.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// The seed is offset and mixed first, then combined with the name hash and mixed again, so one
// seed with different stream names starts from different states.
Rng::Rng(uint64_t seed, std::string_view stream) : state_(Mix(seed + 0x9E3779B97F4A7C15ull)) {
  // FNV-1a of the stream's name, so each file has its own sequence and
  // adding a file never changes the others.
  uint64_t hash = 0xCBF29CE484222325ull;
  // Bytes are read as unsigned char, so text above 127 hashes alike whether char is signed or not.
  for (const char c : stream) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  state_ = Mix(state_ ^ hash);
}

// The stored state is a plain counter stepped by a fixed odd amount; only the returned value is
// mixed.
uint64_t Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  return Mix(state_);
}

// An empty or reversed range returns lo without drawing a number. Chance(30) calls Range(0,99),
// which is Next()%100, and is true for 30 of those 100 values.
int Rng::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

double ValueNoise(uint64_t seed, double x, double y) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  // Flooring before the cast sends negative points to the cell below: x=-0.3 gives ix=-1 and
  // u=0.7.
  const auto ix = static_cast<int64_t>(fx);
  const auto iy = static_cast<int64_t>(fy);
  auto corner = [seed](int64_t cx, int64_t cy) {
    const uint64_t h = Mix(seed ^ Mix(static_cast<uint64_t>(cx) * 0x632BE59BD9B4E019ull +
                                      static_cast<uint64_t>(cy)));
    // Keeps the top 53 bits and divides by 2^53, so each corner lies in [0,1).
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
  };
  double u = x - fx;
  double v = y - fy;
  // Smoothstep weights give zero slope at cell edges: u=0.5 stays 0.5 and u=0.25 becomes 0.156.
  u = u * u * (3 - 2 * u);
  v = v * v * (3 - 2 * v);
  const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * u;
  const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * u;
  return top + (bottom - top) * v;
}

// Each octave doubles the frequency, halves the weight and shifts the seed. Three octaves weigh 1,
// 0.5 and 0.25, and dividing by 1.75 keeps the sum in [0,1). Octaves must be at least one, as
// total is the divisor.
double FractalNoise(uint64_t seed, double x, double y, int octaves) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(seed + static_cast<uint64_t>(i) * 977, x, y) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  return sum / total;
}

Colours BasePalette() {
  Colours colours{};
  for (int ramp = 0; ramp < 16; ++ramp) {
    for (int level = 0; level < 16; ++level) {
      const Rgb c = RampColour(kRamps[ramp], level);
      // Shade(kGrass, 9) is entry 73, whose red, green and blue sit at bytes 219 to 221.
      const int i = (ramp * 16 + level) * 3;
      colours[i] = Clamp8(c.r);
      colours[i + 1] = Clamp8(c.g);
      colours[i + 2] = Clamp8(c.b);
    }
  }
  return colours;
}

// Level must be 0..5 because it indexes the tables. Level 0 turns 100 into 45. Level 4 turns 100
// into 100+155*280/1000=143. Level 2 adds zero white, so it returns the palette unchanged.
Colours BrightnessLevel(const Colours& base, int level) {
  // The two darker levels scale towards black; the three brighter ones mix
  // in white, as the game's own levels keep the darkest colours visible.
  static constexpr int kDarkPermille[] = {450, 700};
  static constexpr int kWhitePermille[] = {0, 0, 0, 140, 280, 420};
  Colours out = base;
  for (size_t i = 0; i < out.size(); ++i) {
    int value = base[i];
    if (level < 2) {
      value = value * kDarkPermille[level] / 1000;
    } else {
      value = value + (255 - value) * kWhitePermille[level] / 1000;
    }
    out[i] = Clamp8(value);
  }
  return out;
}

Colours Tinted(const Colours& base, int red_permille, int green_permille, int blue_permille, int lift) {
  Colours out = base;
  const int factor[3] = {red_permille, green_permille, blue_permille};
  // i%3 picks the channel of the RGB triple, and the division truncates before the lift: 200 at
  // 900 per mille with lift 10 gives 190.
  for (size_t i = 0; i < out.size(); ++i) out[i] = Clamp8(base[i] * factor[i % 3] / 1000 + lift);
  return out;
}

Canvas::Canvas(int width, int height, uint8_t fill) : pixels_(width, height) {
  std::fill(pixels_.Bytes.begin(), pixels_.Bytes.end(), fill);
}

void Canvas::Set(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= pixels_.Width || y >= pixels_.Height) return;
  pixels_.At(x, y) = value;
}

uint8_t Canvas::Get(int x, int y) const {
  // Reads outside give 0, the background index.
  if (x < 0 || y < 0 || x >= pixels_.Width || y >= pixels_.Height) return 0;
  return pixels_.At(x, y);
}

void Canvas::FillRect(int x, int y, int w, int h, uint8_t value) {
  // Clips by intersecting with the canvas; a zero or negative size draws nothing.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, pixels_.Width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, pixels_.Height);
  for (int yy = y0; yy < y1; ++yy) {
    for (int xx = x0; xx < x1; ++xx) pixels_.At(xx, yy) = value;
  }
}

// Ring d uses shades face+4-d and face-5+d, with Shade clamping them to 0..15. Face 8 at depth 2
// gives light 12 and dark 3, then 11 and 4. The dark edges are drawn last, so the top-right and
// bottom-left corners end dark.
void Canvas::Bevel(int x, int y, int w, int h, int ramp, int face, int depth) {
  FillRect(x, y, w, h, Shade(ramp, face));
  for (int d = 0; d < depth; ++d) {
    const uint8_t light = Shade(ramp, face + 4 - d);
    const uint8_t dark = Shade(ramp, face - 5 + d);
    FillRect(x + d, y + d, w - 2 * d, 1, light);
    FillRect(x + d, y + d, 1, h - 2 * d, light);
    FillRect(x + d, y + h - 1 - d, w - 2 * d, 1, dark);
    FillRect(x + w - 1 - d, y + d, 1, h - 2 * d, dark);
  }
}

// Each row's half-width is rx*sqrt(1-dy²/ry²), rounded. For rx=ry=2 the rows are 1, 5, 5, 5 and 1
// pixels, always odd widths centred on cx.
void Canvas::FillEllipse(int cx, int cy, int rx, int ry, uint8_t value) {
  if (rx <= 0 || ry <= 0) return;
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = 1.0 - static_cast<double>(dy * dy) / (ry * ry);
    const int half = static_cast<int>(std::lround(rx * std::sqrt(std::max(t, 0.0))));
    FillRect(cx - half, cy + dy, 2 * half + 1, 1, value);
  }
}

// Lit is 1 at (-0.45,-0.45) in unit coordinates and falls to 0 at distance 1.9. At the centre it
// is 0.665, so dark 4 and light 12 give shade 9.
void Canvas::ShadedEllipse(int cx, int cy, int rx, int ry, int ramp, int dark, int light) {
  if (rx <= 0 || ry <= 0) return;
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      const double nx = static_cast<double>(dx) / rx, ny = static_cast<double>(dy) / ry;
      const double d = nx * nx + ny * ny;
      if (d > 1.0) continue;
      // Light from the top left: brightest a little off centre.
      const double lx = nx + 0.45, ly = ny + 0.45;
      const double lit = std::clamp(1.0 - std::sqrt(lx * lx + ly * ly) / 1.9, 0.0, 1.0);
      Set(cx + dx, cy + dy, Shade(ramp, dark + static_cast<int>(std::lround((light - dark) * lit))));
    }
  }
}

// Scans pixel centres. The half-open edge test counts a shared vertex once and skips horizontal
// edges. A pixel is filled when its centre x+0.5 lies in [lo, hi]. A row with no crossing gives
// lo>hi and is skipped.
void Canvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t value) {
  const int min_y = std::max(std::min({y0, y1, y2}), 0);
  const int max_y = std::min(std::max({y0, y1, y2}), pixels_.Height - 1);
  const int xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  for (int y = min_y; y <= max_y; ++y) {
    const double sy = y + 0.5;
    double lo = 1e9, hi = -1e9;
    for (int e = 0; e < 3; ++e) {
      const int a = e, b = (e + 1) % 3;
      if ((ys[a] <= sy && ys[b] > sy) || (ys[b] <= sy && ys[a] > sy)) {
        const double x = xs[a] + (sy - ys[a]) * (xs[b] - xs[a]) / static_cast<double>(ys[b] - ys[a]);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    if (lo > hi) continue;
    const int from = static_cast<int>(std::ceil(lo - 0.5));
    const int to = static_cast<int>(std::floor(hi - 0.5));
    FillRect(from, y, to - from + 1, 1, value);
  }
}

// Stamps a thickness-wide square at each step. For even thickness the square sits off centre:
// thickness 2 covers x0-1..x0.
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t value, int thickness) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  const int half = thickness / 2;
  for (;;) {
    FillRect(x0 - half, y0 - half, thickness, thickness, value);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Bit 0x10 is the leftmost of the five dot columns, and Left skips the empty ones. A glyph 5 dots
// wide at scale 2 advances 12 pixels.
void Canvas::Text(int x, int y, std::string_view text, int scale, uint8_t value) {
  for (const char c : text) {
    const TinyGlyph glyph = TinyFontGlyph(static_cast<unsigned char>(c));
    for (int row = 0; row < kTinyFontHeight; ++row) {
      for (int col = 0; col < glyph.Width; ++col) {
        if (glyph.Rows[row] & (0x10 >> (glyph.Left + col))) {
          FillRect(x + col * scale, y + row * scale, scale, scale, value);
        }
      }
    }
    x += (glyph.Width + 1) * scale;
  }
}

// Zero source pixels are transparent, and off-canvas ones are dropped by Set.
void Canvas::Blit(const Canvas& source, int x, int y) {
  for (int sy = 0; sy < source.Height(); ++sy) {
    for (int sx = 0; sx < source.Width(); ++sx) {
      const uint8_t v = source.pixels_.At(sx, sy);
      if (v != 0) Set(x + sx, y + sy, v);
    }
  }
}

void Canvas::Outline(uint8_t value) {
  // Tests against a copy, so outline pixels already written do not count as solid and spread along
  // the row. Only four neighbours count, so diagonal corners stay empty.
  const PixelArray before = pixels_;
  auto solid = [&before](int x, int y) {
    return x >= 0 && y >= 0 && x < before.Width && y < before.Height && before.At(x, y) != 0;
  };
  for (int y = 0; y < before.Height; ++y) {
    for (int x = 0; x < before.Width; ++x) {
      if (before.At(x, y) != 0) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) pixels_.At(x, y) = value;
    }
  }
}

uint8_t Dithered(int ramp, double level, int x, int y) {
  const double clamped = std::clamp(level, 0.0, 15.0);
  const int base = static_cast<int>(clamped);
  const double fraction = clamped - base;
  // Fraction 0.25 gives 4 > threshold+0.5, which raises the 4 cells with thresholds 0..3. Level 15
  // has fraction 0 and never moves up.
  const bool up = fraction * 16.0 > kBayer4[y & 3][x & 3] + 0.5;
  return Shade(ramp, base + (up ? 1 : 0));
}

}  // namespace pixtrove::samplegame
