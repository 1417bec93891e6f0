#pragma once
// Drawing kit of the sample game: a seeded random source, value noise, the
// colour ramps of the base palette and a small 8-bit canvas with the shapes
// the pictures are built from. Everything here is deterministic for a seed,
// so the same seed always gives byte-identical files.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/formats/pixel_array.h"
#include "sample_game/writers/game_writers.h"

namespace pixtrove::samplegame {

using writers::Colours;

// SplitMix64: tiny, fast and the same on every platform, unlike the
// distributions of <random>, whose output differs between libraries.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  Rng(uint64_t seed, std::string_view stream);  // independent stream per file
  uint64_t Next();
  int Range(int lo, int hi);  // lo..hi inclusive
  bool Chance(int percent) { return Range(0, 99) < percent; }

 private:
  uint64_t state_;
};

// Smooth value noise in 0..1 with the given cell size, and a few octaves of it.
double ValueNoise(uint64_t seed, double x, double y);
double FractalNoise(uint64_t seed, double x, double y, int octaves);

// The base palette is sixteen ramps of sixteen shades, dark to light, so a
// picture picks a material and a light level: Shade(kGrass, 9).
enum Ramp : int {
  kGrey = 0,      // black to white; index 0 is the background of every sprite
  kStone = 1,     // cool stone greys
  kWood = 2,      // timber browns
  kSoil = 3,      // dark earth
  kGrass = 4,     // meadow greens
  kForest = 5,    // deep foliage greens
  kSand = 6,      // sand and ochre
  kSkin = 7,      // faces and hands
  kWater = 8,     // river blues
  kSky = 9,       // pale sky blues
  kRoof = 10,     // terracotta tiles
  kTeamRed = 11,
  kTeamBlue = 12,
  kTeamGold = 13,
  kTeamGreen = 14,
  kFire = 15,     // embers, flame and straw
};
constexpr int kTeamRamps[] = {kTeamRed, kTeamBlue, kTeamGold, kTeamGreen};

constexpr uint8_t Shade(int ramp, int level) {
  return static_cast<uint8_t>(ramp * 16 + (level < 0 ? 0 : level > 15 ? 15 : level));
}

Colours BasePalette();
// Brightness level 0..5 of a palette, 2 being the palette itself.
Colours BrightnessLevel(const Colours& base, int level);
// The palette with every channel scaled (per mille) and then lifted by an
// offset: used for the menu, briefing and map palettes and the texture tints.
Colours Tinted(const Colours& base, int red_permille, int green_permille, int blue_permille, int lift = 0);

// An 8-bit canvas; every write outside it is dropped, so shapes may overhang.
class Canvas {
 public:
  Canvas(int width, int height, uint8_t fill = 0);
  int Width() const { return pixels_.Width; }
  int Height() const { return pixels_.Height; }
  const PixelArray& Pixels() const { return pixels_; }
  PixelArray& Pixels() { return pixels_; }

  void Set(int x, int y, uint8_t value);
  uint8_t Get(int x, int y) const;
  void FillRect(int x, int y, int w, int h, uint8_t value);
  // A rectangle shaded light on the top and left edges and dark on the
  // bottom and right ones, the bevel of buttons and panels.
  void Bevel(int x, int y, int w, int h, int ramp, int face, int depth);
  void FillEllipse(int cx, int cy, int rx, int ry, uint8_t value);
  // An ellipse lit from the top left: the shade runs over the given levels.
  void ShadedEllipse(int cx, int cy, int rx, int ry, int ramp, int dark, int light);
  void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, uint8_t value);
  void Line(int x0, int y0, int x1, int y1, uint8_t value, int thickness = 1);
  // Text in the built-in 5x7 font, each dot scale x scale pixels.
  void Text(int x, int y, std::string_view text, int scale, uint8_t value);
  // Copies the non-zero pixels of a source canvas.
  void Blit(const Canvas& source, int x, int y);
  // Draws a one-pixel outline of the given colour around every non-zero
  // shape, on background pixels only.
  void Outline(uint8_t value);

 private:
  PixelArray pixels_;
};

// Ordered dithering between two neighbouring shades of a ramp, so that a
// gradient over many rows has no hard bands.
uint8_t Dithered(int ramp, double level, int x, int y);

}  // namespace pixtrove::samplegame
