// Demo pictures and texture files: the large IFF pictures of the sample game.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "sample_game/generator/parts.h"
#include "sample_game/generator/tiny_font.h"

namespace pixtrove::samplegame {

namespace {

// TextureFile throws when its output passes this size, so a change to tile counts or compression
// that grows a texture file fails during generation instead of yielding a file the reader ignores.
constexpr size_t kTextureFileLimit = 1'500'000;  // the reader skips larger texture files

// Paints rows 0 to horizon-1 as a ramp from level 3.0 at the top to 14.0 at the last row; e.g.
// horizon 10 gives row 9 level 3 + 11 * 9 / 9 = 14. The max keeps a horizon of 1 from dividing by
// zero.
void DrawSky(Canvas& canvas, int horizon) {
  for (int y = 0; y < horizon; ++y) {
    const double level = 3.0 + 11.0 * y / std::max(horizon - 1, 1);
    for (int x = 0; x < canvas.Width(); ++x) canvas.Set(x, y, Dithered(kSky, level, x, y));
  }
}

// A range of hills: a noisy ridge, filled down to the bottom with a ramp
// that darkens away from the ridge.
void DrawHills(Canvas& canvas, uint64_t seed, int ridge, int amplitude, int ramp, double light, double fall) {
  const int w = canvas.Width(), h = canvas.Height();
  for (int x = 0; x < w; ++x) {
    // x is scaled to six noise units across the whole width, so the ridge has the same number of
    // bumps at 64 pixels as at 800.
    const double n = FractalNoise(seed, x * 6.0 / w, 0.5, 4);
    const int top = ridge - static_cast<int>(n * amplitude);
    // Clamped to row 0 so a ridge that rises above the picture still fills from the top.
    for (int y = std::max(top, 0); y < h; ++y) {
      // depth is the distance below the ridge as a fraction of the picture height, so the
      // darkening is independent of the picture size.
      const double depth = static_cast<double>(y - top) / h;
      const double grain = FractalNoise(seed + 7, x * 24.0 / w, y * 24.0 / w, 2) * 3.0 - 1.5;
      // Worked case: light 9, fall 1.2, 50 rows below the ridge in a 480-row picture gives depth
      // about 0.104 and a drop of about 1.9 shade levels before grain.
      canvas.Set(x, y, Dithered(ramp, light - depth * fall * 15.0 + grain, x, y));
    }
  }
}

void DrawCastle(Canvas& canvas, int base_x, int ground, int unit) {
  // Every castle size is a multiple of u, so at least 1 keeps the castle from collapsing to
  // nothing; u = 3 gives a curtain wall 120 by 30 pixels.
  const int u = std::max(unit, 1);
  // Curtain wall, two towers and a keep, each lit from the left.
  auto block = [&](int x, int y, int w, int h) {
    // Base face at shade 6, then a lit left third at 9 and a dark right fifth at 3; the
    // battlements are u-sized squares every 2u along the row above the block.
    canvas.FillRect(x, y, w, h, Shade(kStone, 6));
    canvas.FillRect(x, y, std::max(w / 3, 1), h, Shade(kStone, 9));
    canvas.FillRect(x + w - std::max(w / 5, 1), y, std::max(w / 5, 1), h, Shade(kStone, 3));
    for (int cx = x; cx + u <= x + w; cx += 2 * u) canvas.FillRect(cx, y - u, u, u, Shade(kStone, 7));
  };
  // Drawn back to front: curtain wall, then the two towers overlapping its ends, then the keep
  // over the middle.
  block(base_x, ground - 10 * u, 40 * u, 10 * u);
  block(base_x - 4 * u, ground - 18 * u, 9 * u, 18 * u);
  block(base_x + 35 * u, ground - 18 * u, 9 * u, 18 * u);
  block(base_x + 13 * u, ground - 24 * u, 14 * u, 24 * u);
  // Pointed roofs on the towers and a flag in the team's red on the keep.
  canvas.FillTriangle(base_x - 5 * u, ground - 18 * u, base_x + 6 * u, ground - 18 * u, base_x + u / 2,
                      ground - 26 * u, Shade(kRoof, 6));
  canvas.FillTriangle(base_x + 34 * u, ground - 18 * u, base_x + 45 * u, ground - 18 * u,
                      base_x + 39 * u + u / 2, ground - 26 * u, Shade(kRoof, 6));
  canvas.Line(base_x + 20 * u, ground - 25 * u, base_x + 20 * u, ground - 33 * u, Shade(kWood, 3), std::max(u / 2, 1));
  canvas.FillTriangle(base_x + 20 * u, ground - 33 * u, base_x + 27 * u, ground - 31 * u, base_x + 20 * u,
                      ground - 29 * u, Shade(kTeamRed, 8));
  // Gate and windows.
  canvas.FillEllipse(base_x + 20 * u, ground - 4 * u, 3 * u, 4 * u, Shade(kSoil, 1));
  // The rectangle is 6u + 1 wide to match the 2 * 3u + 1 span of the arch ellipse, squaring off
  // the lower half of the gate.
  canvas.FillRect(base_x + 17 * u, ground - 4 * u, 6 * u + 1, 4 * u, Shade(kSoil, 1));
  for (int i = 0; i < 3; ++i) canvas.FillRect(base_x + (15 + 4 * i) * u, ground - 19 * u, u, 2 * u, Shade(kGrey, 1));
}

// "PIXTROVE" in the built-in font, blown up, shaded in gold from top to
// bottom, with a dark outline and a drop shadow.
void DrawTitle(Canvas& canvas, std::string_view title, int centre_y, int scale) {
  // Two pixels of margin on each side leave room for the outline around the letters.
  const int w = TinyTextWidth(title) * scale + 4, h = kTinyFontHeight * scale + 4;
  Canvas mask(w, h);
  // The mask is a stencil: letter pixels are 1 and everything else stays 0.
  mask.Text(2, 2, title, scale, 1);
  const int x0 = (canvas.Width() - w) / 2, y0 = centre_y - h / 2;
  const int shadow = std::max(scale / 3, 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The shadow goes onto the scene first, offset down and right, so the gold letters cover all
      // but its lower right edge.
      if (mask.Get(x, y)) canvas.Set(x0 + x + shadow, y0 + y + shadow, Shade(kGrey, 1));
    }
  }
  Canvas text(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Gold runs from level 14 on the top row to about 5 on the bottom row.
      if (mask.Get(x, y)) text.Set(x, y, Dithered(kTeamGold, 14.0 - 9.0 * y / h, x, y));
    }
  }
  // The letters live on their own canvas so the outline traces only them and not the scene.
  text.Outline(Shade(kSoil, 1));
  canvas.Blit(text, x0, y0);
}

}  // namespace

Bytes DemoPicture(const SampleOptions& options, bool high_resolution) {
  const bool small = options.profile == Profile::kSmall;
  // Small profile: 64 or 80 pixels wide; full: 640 or 800. Height is three quarters: 480 or 600 at
  // full size.
  const int w = small ? (high_resolution ? 80 : 64) : (high_resolution ? 800 : 640);
  const int h = w * 3 / 4;
  // The stream is keyed by the file name, so each demo picture's drawing does not depend on
  // anything else generated.
  Rng rng(options.seed, high_resolution ? "DemoH.lbm" : "Demo.lbm");
  const uint64_t noise_seed = rng.Next();
  Canvas canvas(w, h);
  // The sky is painted h / 10 below this so it fills the gaps under the low points of the far
  // ridge, which is drawn over it afterwards.
  const int horizon = h * 55 / 100;
  DrawSky(canvas, horizon + h / 10);
  // Sun and a few clouds.
  canvas.ShadedEllipse(w * 4 / 5, h / 6, w / 22 + 1, w / 22 + 1, kFire, 10, 15);
  for (int i = 0; i < 5; ++i) {
    const int cx = rng.Range(0, w), cy = rng.Range(h / 20, h / 4), r = rng.Range(w / 40, w / 18) + 1;
    // Three overlapping ellipses per cloud, the middle one raised by r / 2.
    for (int k = 0; k < 3; ++k) canvas.ShadedEllipse(cx + k * r, cy + (k == 1 ? -r / 2 : 0), r, r * 2 / 3 + 1, kGrey, 11, 15);
  }
  // Order matters: far hills, then the castle standing on them, then near hills that cover the
  // castle's foot.
  DrawHills(canvas, noise_seed, horizon, h / 8, kForest, 9.0, 1.2);
  // The castle unit is w / 200: 3 at 640 pixels wide, 4 at 800, and 1 in the small profile.
  DrawCastle(canvas, w * 3 / 5, horizon - h / 40, std::max(w / 200, 1));
  DrawHills(canvas, noise_seed + 1, horizon + h / 8, h / 10, kGrass, 11.0, 1.0);
  // A river winding through the near meadow.
  for (int y = horizon + h / 6; y < h; ++y) {
    // t grows down the picture, so the river both winds (sin of 12t) and widens toward the viewer;
    // near the bottom t is about 0.45 and the half-width about 0.054w + 1.
    const double t = static_cast<double>(y - horizon) / h;
    const int centre = static_cast<int>(w * (0.3 + 0.1 * std::sin(t * 12.0)));
    const int half = static_cast<int>(w * t * 0.12) + 1;
    for (int x = centre - half; x <= centre + half; ++x) {
      canvas.Set(x, y, Dithered(kWater, 6.0 + 5.0 * ValueNoise(noise_seed + 3, x * 0.08, y * 0.3), x, y));
    }
  }
  // Scale w / 70: 9 at 640 wide, 11 at 800, 1 in the small profile.
  DrawTitle(canvas, "PIXTROVE", h * 2 / 9, std::max(w / 70, 1));
  if (!small) {
    const std::string_view caption = high_resolution ? "sample game - high resolution" : "sample game";
    const int scale = 2;
    // Dark copy one pixel down and right first, then the sand-coloured caption over it.
    canvas.Text((w - TinyTextWidth(caption) * scale) / 2 + 1, h - 28 + 1, caption, scale, Shade(kGrey, 1));
    canvas.Text((w - TinyTextWidth(caption) * scale) / 2, h - 28, caption, scale, Shade(kSand, 14));
  }
  // Each demo picture carries its own colour map: the hi-res one at sunset.
  Colours colours = high_resolution ? Tinted(BasePalette(), 1080, 950, 880, 6) : BasePalette();
  AvoidTagsIn(colours);
  writers::PictureOptions picture;
  // The low-resolution picture is written compressed and the high-resolution one uncompressed, so
  // both encodings appear in the set.
  picture.Compressed = !high_resolution;
  return writers::PictureFile(canvas.Pixels(), colours, picture);
}

namespace {

enum class Terrain { kGrass, kWater, kStone, kSand, kSoil, kForest, kGrassSand, kGrassWater };

void DrawTile(Canvas& canvas, int x0, int y0, int size, Terrain terrain, uint64_t seed, Rng& rng) {
  // Noise spans six units per tile whatever its size, so an 8-pixel tile is a scaled-down version
  // of a 32-pixel one.
  const double s = 6.0 / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double n = FractalNoise(seed, x * s, y * s, 3);
      const double fine = ValueNoise(seed + 11, x * s * 5, y * s * 5);
      uint8_t value = 0;
      switch (terrain) {
        case Terrain::kGrass: value = Dithered(kGrass, 5.0 + n * 6.0 + fine * 2.0, x, y); break;
        case Terrain::kForest: value = Dithered(kForest, 3.0 + n * 7.0 + fine, x, y); break;
        case Terrain::kSoil: value = Dithered(kSoil, 4.0 + n * 6.0 + fine * 2.0, x, y); break;
        case Terrain::kSand: {
          // Wind ripples across the sand.
          const double ripple = std::sin((x + y * 0.4 + n * 8.0) * 1.3) * 0.8;
          value = Dithered(kSand, 7.0 + n * 4.0 + ripple, x, y);
          break;
        }
        case Terrain::kWater: {
          const double wave = std::sin((x * 0.5 + y * 0.9) + n * 6.0);
          value = Dithered(kWater, 5.0 + n * 4.0 + (wave > 0.85 ? 4.0 : 0.0), x, y);
          break;
        }
        case Terrain::kStone: {
          // Cobbles: a grid of cells, each with its own shade and a dark joint.
          const int cell = std::max(size / 4, 2);
          // Odd rows of cells shift by half a cell to stagger the cobbles; with a 32-pixel tile
          // cells are 8 pixels.
          const int cx = (x + ((y / cell) % 2) * cell / 2) % cell, cy = y % cell;
          const bool joint = cx == 0 || cy == 0;
          value = joint ? Shade(kStone, 2) : Dithered(kStone, 6.0 + n * 5.0 - (cx + cy) * 2.0 / cell, x, y);
          break;
        }
        case Terrain::kGrassSand:
        case Terrain::kGrassWater: {
          // A noisy diagonal edge between two grounds.
          const bool first = x + y + (n - 0.5) * size * 0.8 < size;
          if (first) {
            value = Dithered(kGrass, 5.0 + n * 6.0 + fine * 2.0, x, y);
          } else if (terrain == Terrain::kGrassSand) {
            value = Dithered(kSand, 7.0 + n * 4.0, x, y);
          } else {
            value = Dithered(kWater, 5.0 + n * 4.0, x, y);
          }
          break;
        }
      }
      canvas.Set(x0 + x, y0 + y, value);
    }
  }
  // Pebbles on grass and soil, flowers in the meadow.
  if (terrain == Terrain::kGrass || terrain == Terrain::kSoil) {
    // Pebbles and flowers draw from the file's shared stream, so they advance it for every later
    // tile.
    const int count = rng.Range(0, size / 8 + 1);
    for (int i = 0; i < count; ++i) {
      const int r = std::max(size / 16, 1);
      // Centres are kept r from the tile's edges so a pebble does not spill into the neighbouring
      // tile.
      canvas.ShadedEllipse(x0 + rng.Range(r, size - r - 1), y0 + rng.Range(r, size - r - 1), r, std::max(r * 2 / 3, 1),
                           kStone, 4, 11);
    }
    if (terrain == Terrain::kGrass) {
      for (int i = 0; i < size / 4; ++i) {
        canvas.Set(x0 + rng.Range(0, size - 1), y0 + rng.Range(0, size - 1), Shade(rng.Chance(50) ? kTeamGold : kGrey, 14));
      }
    }
  }
}

}  // namespace

// t must be 0 to 3: it indexes both kRowsOfTiles and kTints.
Bytes TextureFile(const SampleOptions& options, int t) {
  const bool small = options.profile == Profile::kSmall;
  static constexpr int kRowsOfTiles[] = {16, 16, 24, 8};
  const int tile = small ? 8 : 32;
  // Full profile: 256 pixels wide, 512 tall for t = 0 and 768 for t = 2; small: 64 wide, 32 tall
  // for t = 0.
  const int w = 8 * tile, h = kRowsOfTiles[t] * tile / (small ? 4 : 1);
  Rng rng(options.seed, "text" + std::to_string(t) + ".dat");
  Canvas canvas(w, h);
  static constexpr Terrain kOrder[] = {Terrain::kGrass, Terrain::kGrass, Terrain::kForest, Terrain::kSoil,
                                       Terrain::kSand, Terrain::kWater, Terrain::kStone, Terrain::kGrassSand,
                                       Terrain::kGrassWater};
  // Starting at t * 3 gives each file a different first terrain; eight tiles per row against nine
  // terrains shifts every row by one.
  int index = t * 3;
  for (int y = 0; y < h; y += tile) {
    for (int x = 0; x < w; x += tile) {
      const Terrain terrain = kOrder[index++ % std::size(kOrder)];
      DrawTile(canvas, x, y, tile, terrain, rng.Next(), rng);
    }
  }
  // Each texture file carries its own colour map: the four seasons of the
  // base palette, so a texture looks right in its own colours and in the
  // game's brightness palettes alike.
  static constexpr int kTints[4][4] = {{1000, 1000, 1000, 0}, {1050, 1030, 940, 4},
                                       {1100, 960, 840, 0}, {940, 980, 1080, 10}};
  Colours colours = Tinted(BasePalette(), kTints[t][0], kTints[t][1], kTints[t][2], kTints[t][3]);
  AvoidTagsIn(colours);
  writers::PictureOptions picture;
  picture.Scrambled = true;
  // Even-numbered files are compressed and odd ones not, so the reader meets both forms.
  picture.Compressed = t % 2 == 0;
  Bytes file = writers::PictureFile(canvas.Pixels(), colours, picture);
  if (file.size() > kTextureFileLimit) throw std::logic_error("texture file too large");
  return file;
}

}  // namespace pixtrove::samplegame
