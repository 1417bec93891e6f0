// The sprites of the eight resource archives: interface pictures, houses,
// trees and units, all built from simple shapes with light from the top left.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "sample_game/generator/parts.h"
#include "sample_game/generator/tiny_font.h"

namespace pixtrove::samplegame {

namespace {

using writers::Sprite;

// A cheap per-pixel grain for large surfaces, where smooth noise would cost
// too much over ten thousand sprites.
int Grain(uint64_t seed, int x, int y) {
  uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B1u) ^
               (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 29;
  return static_cast<int>(h & 3);
}

Sprite ToSprite(const Canvas& canvas, int extra1, int extra2) {
  Sprite sprite;
  sprite.Width = static_cast<int16_t>(canvas.Width());
  sprite.Height = static_cast<int16_t>(canvas.Height());
  sprite.Extra1 = extra1;
  sprite.Extra2 = extra2;
  sprite.Pixels = canvas.Pixels().Bytes;
  return sprite;
}

constexpr const char* kLabels[] = {"Start", "Load", "Save", "Options", "Credits", "Quit",  "Back",
                                   "Play",  "Map",  "Build", "Trade",  "Army",    "Town",  "Stats",
                                   "Menu",  "OK",   "Cancel", "Next",  "Ready",   "Delete"};

void CentredText(Canvas& canvas, std::string_view text, int cy, int scale, uint8_t colour) {
  const int x = (canvas.Width() - TinyTextWidth(text) * scale) / 2;
  const int y = cy - kTinyFontHeight * scale / 2;
  canvas.Text(x + 1, y + 1, text, scale, Shade(kGrey, 1));
  canvas.Text(x, y, text, scale, colour);
}

// Parchment: sand with a fine grain and darker edges.
void Parchment(Canvas& canvas, int x0, int y0, int w, int h, uint64_t seed) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      const int darken = edge < 6 ? (6 - edge) / 2 : 0;
      canvas.Set(x0 + x, y0 + y, Shade(kSand, 11 + Grain(seed, x, y) / 2 - darken));
    }
  }
}

// A stone wall of staggered blocks, each block its own shade.
void StoneWall(Canvas& canvas, int x0, int y0, int w, int h, int block, uint64_t seed, int ramp = kStone) {
  const int bh = std::max(block / 2, 2);
  for (int y = 0; y < h; ++y) {
    const int row = y / bh;
    const int offset = (row % 2) * block / 2;
    for (int x = 0; x < w; ++x) {
      const int col = (x + offset) / block;
      const bool joint = (x + offset) % block == 0 || y % bh == 0;
      const int shade = 5 + Grain(seed + static_cast<uint64_t>(row) * 131, col, row) + (y % bh == 1 ? 2 : 0);
      canvas.Set(x0 + x, y0 + y, joint ? Shade(ramp, 2) : Shade(ramp, shade));
    }
  }
}

Canvas Icon(Rng& rng, int size) {
  Canvas c(size, size);
  const int m = size / 2, r = size / 2 - 2;
  switch (rng.Range(0, 7)) {
    case 0:  // gold coins
      for (int i = 2; i >= 0; --i) c.ShadedEllipse(m - 3 + i * 3, m + 3 - i * 3, r - 3, r - 4, kTeamGold, 4, 15);
      break;
    case 1:  // timber logs
      for (int i = 0; i < 3; ++i) {
        c.FillRect(3, 5 + i * (size / 4), size - 6, size / 5, Shade(kWood, 7 + i));
        c.ShadedEllipse(size - 4, 5 + i * (size / 4) + size / 10, size / 10 + 1, size / 10 + 1, kWood, 8, 14);
      }
      break;
    case 2:  // stone block
      c.Bevel(4, 6, size - 8, size - 12, kStone, 8, 2);
      break;
    case 3:  // fish
      c.ShadedEllipse(m, m, r, r / 2, kWater, 5, 14);
      c.FillTriangle(1, m - r / 2, 1, m + r / 2, 6, m, Shade(kWater, 7));
      c.Set(m + r / 2, m - 1, Shade(kGrey, 0));
      break;
    case 4:  // loaf of bread
      c.ShadedEllipse(m, m + 2, r, r * 2 / 3, kWood, 6, 14);
      for (int i = -1; i <= 1; ++i) c.Line(m + i * 4 - 1, m - 2, m + i * 4 + 1, m + 4, Shade(kWood, 4));
      break;
    case 5:  // shield in a team colour
      c.ShadedEllipse(m, m, r - 1, r, kTeamRamps[rng.Range(0, 3)], 5, 14);
      c.ShadedEllipse(m, m, 2, 2, kStone, 8, 15);
      break;
    case 6:  // sword
      c.Line(4, size - 5, size - 5, 4, Shade(kStone, 12), 2);
      c.Line(6, size - 11, 11, size - 6, Shade(kWood, 6), 2);
      break;
    default:  // sack of grain
      c.ShadedEllipse(m, m + 3, r - 2, r - 4, kSand, 5, 13);
      c.FillRect(m - 2, 3, 5, 5, Shade(kSand, 6));
      break;
  }
  c.Outline(Shade(kGrey, 1));
  return c;
}

Canvas Button(Rng& rng, int w, int h) {
  Canvas c(w, h);
  const int ramp = rng.Chance(50) ? kStone : kWood;
  c.Bevel(0, 0, w, h, ramp, 7, 2);
  CentredText(c, kLabels[rng.Range(0, static_cast<int>(std::size(kLabels)) - 1)], h / 2, h >= 28 ? 2 : 1,
              Shade(kTeamGold, 14));
  return c;
}

Canvas Panel(Rng& rng, int w, int h, uint64_t seed) {
  Canvas c(w, h);
  c.Bevel(0, 0, w, h, kWood, 8, 4);
  Parchment(c, 6, 6, w - 12, h - 12, seed);
  const int scale = w >= 200 ? 2 : 1;
  CentredText(c, kLabels[rng.Range(0, static_cast<int>(std::size(kLabels)) - 1)], 14 + 3 * scale, scale,
              Shade(kSoil, 3));
  // Ruled lines, like an empty list.
  for (int y = 32 + 6 * scale; y + 10 < h - 8; y += 12) c.FillRect(14, y, w - 28, 1, Shade(kSand, 7));
  return c;
}

Canvas Frame(int w, int h) {
  Canvas c(w, h);
  c.Bevel(0, 0, w, h, kStone, 8, 3);
  c.FillRect(5, 5, w - 10, h - 10, 0);
  for (const int x : {0, w - 8}) {
    for (const int y : {0, h - 8}) c.ShadedEllipse(x + 4, y + 4, 3, 3, kTeamGold, 6, 15);
  }
  return c;
}

// A whole-screen menu picture: a stone wall, a framed parchment in the
// middle with a heading, and a row of buttons.
Canvas MenuBackground(Rng& rng, int w, int h, uint64_t seed) {
  Canvas c(w, h);
  StoneWall(c, 0, 0, w, h, std::max(w / 20, 8), seed);
  const int pw = w * 3 / 5, ph = h * 3 / 5;
  const int px = (w - pw) / 2, py = h / 6;
  c.Bevel(px - 8, py - 8, pw + 16, ph + 16, kWood, 8, 6);
  Parchment(c, px, py, pw, ph, seed + 1);
  Canvas heading(pw, 40);
  CentredText(heading, "Pixtrove", 20, std::max(w / 160, 2), Shade(kRoof, 5));
  c.Blit(heading, px, py + 10);
  const int buttons = 4;
  for (int i = 0; i < buttons; ++i) {
    const int bw = pw / 2, bh = std::max(h / 20, 20);
    c.Blit(Button(rng, bw, bh), px + (pw - bw) / 2, py + ph / 3 + i * (bh + bh / 2));
  }
  return c;
}

Sprite GuiSprite(Rng& rng, const std::string& archive, int k, bool small, uint64_t seed) {
  const bool main_menu = archive.find("guimain") != std::string::npos;
  const bool high = archive.find("h.rx") != std::string::npos;  // guih.rx, guimainh.rx: 800 x 600
  const int screen_w = high ? 800 : 640, screen_h = high ? 600 : 480;
  // The first pictures of the main-menu archives are whole screens, drawn
  // with the menu palettes (each sixth or so of them is one).
  if (main_menu && !small && (k == 0 || k == 6 || k == 9 || k == 16 || k == 17 || k == 24)) {
    return ToSprite(MenuBackground(rng, screen_w, screen_h, seed), 0, 0);
  }
  if (!main_menu && !small && k % 150 == 0) {
    // Now and then a large interface picture: a map parchment or a frame.
    return ToSprite(k % 300 == 0 ? Panel(rng, screen_w, screen_h, seed) : Frame(screen_w / 2, screen_h / 2), 0, 0);
  }
  const int pick = rng.Range(0, 9);
  if (pick < 5) {
    // Icons are placed by their middle; the rest of the interface by its corner.
    const int size = rng.Range(22, 32);
    return ToSprite(Icon(rng, size), -size / 2, -size / 2);
  }
  if (pick < 8) return ToSprite(Button(rng, rng.Range(60, 180), rng.Range(20, 36)), 0, 0);
  if (pick < 9) return ToSprite(Panel(rng, rng.Range(110, small ? 140 : 320), rng.Range(80, small ? 100 : 260), seed), 0, 0);
  return ToSprite(Frame(rng.Range(40, 160), rng.Range(40, 120)), 0, 0);
}

// A house 80 to 200 pixels across, at one of five building stages.
Sprite HouseSprite(Rng& rng, int k, uint64_t seed) {
  const int w = rng.Range(80, 200), h = rng.Range(80, 200);
  Canvas c(w, h);
  const int stage = k % 5;
  const int ground = h - 6;
  const int wall_x = w / 8, wall_w = w - 2 * (w / 8);
  const int wall_h = (h * 2) / 5;
  const int wall_y = ground - wall_h;
  const bool stone = (k / 5) % 3 != 0;
  // A soft shadow on the ground, then the plot of packed earth.
  c.FillEllipse(w / 2 + 6, ground, w / 2 - 2, 6, Shade(kSoil, 2));
  c.FillRect(wall_x - 4, ground - 3, wall_w + 8, 6, Shade(kSoil, 6));
  if (stage == 0) {  // marked plot: stakes and a rope
    for (int x = wall_x; x <= wall_x + wall_w; x += std::max(wall_w / 4, 4)) {
      c.Line(x, ground, x, ground - 10, Shade(kWood, 8), 2);
    }
    c.Line(wall_x, ground - 8, wall_x + wall_w, ground - 8, Shade(kSand, 10));
    return ToSprite(c, -w / 2, -h);
  }
  if (stage == 1) {  // timber frame
    for (int x = wall_x; x <= wall_x + wall_w; x += std::max(wall_w / 5, 4)) {
      c.Line(x, ground, x, wall_y, Shade(kWood, 7), 3);
    }
    c.Line(wall_x, wall_y, wall_x + wall_w, wall_y, Shade(kWood, 6), 3);
    c.Line(wall_x, ground, wall_x + wall_w, wall_y, Shade(kWood, 5), 2);
    return ToSprite(c, -w / 2, -h);
  }
  const int built_h = stage == 2 ? wall_h / 2 : wall_h;
  if (stone) {
    StoneWall(c, wall_x, ground - built_h, wall_w, built_h, std::max(w / 12, 6), seed);
  } else {
    for (int x = 0; x < wall_w; ++x) {  // vertical planks
      const uint8_t v = x % 7 == 0 ? Shade(kWood, 3) : Shade(kWood, 7 + Grain(seed, x / 7, 0));
      c.FillRect(wall_x + x, ground - built_h, 1, built_h, v);
    }
  }
  // Shading: the right third of the front lies in shadow.
  for (int y = ground - built_h; y < ground; ++y) {
    for (int x = wall_x + wall_w * 2 / 3; x < wall_x + wall_w; ++x) {
      const uint8_t v = c.Get(x, y);
      if (v % 16 >= 2) c.Set(x, y, static_cast<uint8_t>(v - 2));
    }
  }
  if (stage == 2) return ToSprite(c, -w / 2, -h);
  // Door with an arch, windows with shutters.
  const int door_w = std::max(wall_w / 6, 8), door_h = wall_h * 3 / 5;
  const int door_x = wall_x + wall_w / 2 - door_w / 2;
  c.FillRect(door_x, ground - door_h + door_w / 2, door_w, door_h - door_w / 2, Shade(kWood, 3));
  c.FillEllipse(door_x + door_w / 2, ground - door_h + door_w / 2, door_w / 2, door_w / 2, Shade(kWood, 3));
  c.Set(door_x + door_w - 3, ground - door_h / 2, Shade(kTeamGold, 12));
  for (const int wx : {wall_x + wall_w / 6, wall_x + wall_w * 5 / 6 - door_w / 2}) {
    const int wy = wall_y + wall_h / 4, ws = std::max(door_w * 2 / 3, 5);
    c.FillRect(wx, wy, ws, ws, Shade(kSoil, 1));
    c.FillRect(wx - 3, wy, 3, ws, Shade(kTeamRamps[(k / 5) % 4], 7));
    c.FillRect(wx + ws, wy, 3, ws, Shade(kTeamRamps[(k / 5) % 4], 5));
  }
  // Roof: tiles or thatch, lit on the left slope, with a chimney.
  const int roof_top = std::max(wall_y - h * 2 / 5, 2);
  const int overhang = w / 16;
  const int peak_x = w / 2;
  const bool thatch = (k / 5) % 4 == 1;
  const int roof_ramp = thatch ? kFire : kRoof;
  const int chimney_x = wall_x + wall_w * 3 / 4;
  c.FillRect(chimney_x, roof_top + (wall_y - roof_top) / 4, std::max(w / 16, 4), wall_y - roof_top, Shade(kStone, 6));
  c.FillTriangle(wall_x - overhang, wall_y, peak_x, roof_top, peak_x, wall_y, Shade(roof_ramp, 9));
  c.FillTriangle(peak_x, roof_top, wall_x + wall_w + overhang, wall_y, peak_x, wall_y, Shade(roof_ramp, 6));
  for (int y = roof_top + 4; y < wall_y; y += 5) {  // rows of tiles or bundles of straw
    for (int x = 0; x < w; ++x) {
      const uint8_t v = c.Get(x, y);
      if (v / 16 == roof_ramp) c.Set(x, y, static_cast<uint8_t>(v - 3));
    }
  }
  if (stage == 4) {  // a lived-in house: smoke from the chimney
    for (int i = 0; i < 4; ++i) {
      c.ShadedEllipse(chimney_x + 3 + i * 3, roof_top + (wall_y - roof_top) / 4 - 4 - i * 7, 3 + i, 3 + i, kGrey, 8, 13);
    }
  }
  return ToSprite(c, -w / 2, -h);
}

// A tree: oak, pine, birch or bush, growing through four sizes and swaying
// through a few frames.
Sprite TreeSprite(Rng& rng, int k) {
  const int type = (k / 40) % 4;
  const int growth = (k / 10) % 4;
  const int frame = k % 10;
  const double size = 0.45 + 0.18 * growth;
  const int w = std::max(static_cast<int>((type == 3 ? 60 : 70) * size) + rng.Range(0, 8), 16);
  const int h = std::max(static_cast<int>((type == 1 ? 120 : type == 3 ? 50 : 100) * size) + rng.Range(0, 8), 16);
  Canvas c(w, h);
  const int sway = static_cast<int>(std::lround(std::sin(frame * 0.628) * (1 + growth)));
  const int trunk_w = std::max(w / 8, 2);
  const int trunk_ramp = type == 2 ? kGrey : kWood;
  c.FillEllipse(w / 2 + 3, h - 3, w / 3, 3, Shade(kSoil, 2));
  if (type != 3) {
    for (int y = h / 3; y < h - 2; ++y) {
      const int shift = sway * (h - y) / h;
      c.FillRect(w / 2 - trunk_w / 2 + shift, y, trunk_w, 1, Shade(trunk_ramp, type == 2 ? 13 : 6));
      c.Set(w / 2 + trunk_w / 2 + shift - 1, y, Shade(trunk_ramp, type == 2 ? 9 : 3));
      if (type == 2 && (y % 6 == 0)) c.Set(w / 2 + shift, y, Shade(kGrey, 2));  // birch bark marks
    }
  }
  switch (type) {
    case 1:  // pine: stacked triangles
      for (int i = 0; i < 4; ++i) {
        const int top = h / 12 + i * h / 6, half = w / 6 + i * w / 10;
        c.FillTriangle(w / 2 + sway - half, top + h / 4, w / 2 + sway + half, top + h / 4, w / 2 + sway, top,
                       Shade(kForest, 4 + i));
        c.FillTriangle(w / 2 + sway - half, top + h / 4, w / 2 + sway, top + h / 4, w / 2 + sway, top,
                       Shade(kForest, 7 + i));
      }
      break;
    case 3:  // bush: a few clumps on the ground
      for (int i = 0; i < 4; ++i) {
        c.ShadedEllipse(w / 4 + i * w / 6 + sway / 2, h - h / 3 - (i % 2) * h / 6, w / 5, h / 4, kGrass, 3, 12);
      }
      break;
    default: {  // oak and birch: overlapping round canopies
      const int ramp = type == 2 ? kGrass : kForest;
      const int blobs = 5 + growth;
      for (int i = 0; i < blobs; ++i) {
        const int bx = w / 2 + sway + rng.Range(-w / 4, w / 4);
        const int by = h / 3 + rng.Range(-h / 6, h / 10);
        c.ShadedEllipse(bx, by, w / 4 + rng.Range(0, w / 10), h / 6 + rng.Range(0, h / 12), ramp, 3, 13);
      }
      if (growth == 3 && type == 0) {  // ripe acorns / blossom
        for (int i = 0; i < 6; ++i) c.Set(w / 2 + rng.Range(-w / 3, w / 3), h / 3 + rng.Range(-h / 6, h / 6), Shade(kFire, 9));
      }
      break;
    }
  }
  return ToSprite(c, -w / 2, -h);
}

// A figure 20 to 40 pixels tall: legs in a walking pose, a tunic in the
// team's colour, head, helmet, shield and weapon by unit type.
Sprite UnitSprite(Rng& rng, int k) {
  const int type = (k / 64) % 8;   // serf, woodcutter, militia, axeman, swordsman, bowman, pikeman, knight
  const int direction = (k / 8) % 8;
  const int frame = k % 8;
  const int team = kTeamRamps[(k / 512) % 4];
  const int tall = 24 + type + rng.Range(0, 4);
  const int w = 18 + type / 2 + (type >= 6 ? 8 : 0), h = std::min(tall + (type >= 6 ? 8 : 0), 40);
  Canvas c(w, h);
  const bool mirrored = direction >= 4;
  const bool back = direction == 0 || direction == 7;
  const int cx = w / 2;
  const int foot = h - 2;
  const int hip = foot - h * 3 / 10;
  const int shoulder = hip - h * 3 / 10;
  // Legs swing with the walking frame.
  const int stride = static_cast<int>(std::lround(std::sin(frame * 0.785) * 3));
  c.Line(cx - 1, hip, cx - 1 + stride, foot, Shade(kSoil, 5), 2);
  c.Line(cx + 1, hip, cx + 1 - stride, foot, Shade(kSoil, 7), 2);
  c.FillRect(cx - 2 + stride, foot - 1, 3, 2, Shade(kWood, 3));
  c.FillRect(cx - stride, foot - 1, 3, 2, Shade(kWood, 3));
  // Tunic, shaded on the far side, and a belt.
  const int body_w = std::max(w / 3, 5);
  for (int y = shoulder; y <= hip + 2; ++y) {
    for (int x = cx - body_w / 2; x <= cx + body_w / 2; ++x) {
      c.Set(x, y, Shade(team, x < cx ? 10 : 7));
    }
  }
  c.FillRect(cx - body_w / 2, hip - 1, body_w + 1, 1, Shade(kWood, 4));
  // Arms swing against the legs.
  c.Line(cx - body_w / 2 - 1, shoulder + 1, cx - body_w / 2 - 1 - stride / 2, hip, Shade(kSkin, 8));
  c.Line(cx + body_w / 2 + 1, shoulder + 1, cx + body_w / 2 + 1 + stride / 2, hip, Shade(kSkin, 6));
  // Head, with a face unless seen from behind; soldiers wear helmets.
  const int head_r = std::max(h / 10, 3);
  const int head_y = shoulder - head_r;
  c.ShadedEllipse(cx, head_y, head_r, head_r, kSkin, 6, 13);
  if (type >= 2) {
    c.FillRect(cx - head_r, head_y - head_r, 2 * head_r + 1, head_r, Shade(kStone, type >= 6 ? 12 : 9));
  } else {
    c.FillRect(cx - head_r, head_y - head_r, 2 * head_r + 1, head_r / 2 + 1, Shade(kWood, 4));  // hair
  }
  if (!back) c.Set(cx + head_r / 2, head_y, Shade(kGrey, 1));
  // Tools and weapons.
  const int hand_x = cx + body_w / 2 + 1 + stride / 2;
  switch (type) {
    case 0:  // serf with a sack on the back
      c.ShadedEllipse(cx - body_w / 2 - 2, shoulder + 3, 3, 4, kSand, 6, 12);
      break;
    case 1:  // woodcutter's axe
    case 3:
      c.Line(hand_x, hip, hand_x + 3, shoulder - 3, Shade(kWood, 7));
      c.FillRect(hand_x + 2, shoulder - 4, 3, 3, Shade(kStone, 12));
      break;
    case 4:
    case 7:  // sword
      c.Line(hand_x, hip, hand_x + 2, shoulder - 4, Shade(kStone, 14));
      break;
    case 5:  // bow
      for (int i = -5; i <= 5; ++i) c.Set(hand_x + 2 - (i * i) / 8, shoulder + 3 + i, Shade(kWood, 8));
      break;
    default:  // spear or pike, taller than the figure
      c.Line(hand_x, foot - 1, hand_x + 1, 0, Shade(kWood, 8));
      c.Set(hand_x + 1, 0, Shade(kStone, 14));
      c.Set(hand_x + 1, 1, Shade(kStone, 12));
      break;
  }
  if (type >= 2) {  // a shield in the team's colour on the near arm
    const int sx = cx - body_w / 2 - 2;
    c.ShadedEllipse(sx, (shoulder + hip) / 2, std::max(w / 7, 2), std::max(h / 8, 3), team, 5, 14);
    c.Set(sx, (shoulder + hip) / 2, Shade(kTeamGold, 14));
  }
  if (mirrored) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w / 2; ++x) {
        const uint8_t a = c.Get(x, y), b = c.Get(w - 1 - x, y);
        c.Set(x, y, b);
        c.Set(w - 1 - x, y, a);
      }
    }
  }
  return ToSprite(c, -w / 2, -h + 2);
}

struct ArchiveSize {
  const char* FileName;
  int FullEntries;
  int SmallEntries;
  int KeepFirst;  // entries always present: the menu archives' first sprites carry palette rules
};

constexpr ArchiveSize kArchives[] = {
    {"guigen.rx", 40, 3, 1},  {"guimain.rx", 64, 6, 30}, {"guimainh.rx", 64, 6, 30},
    {"gui.rx", 620, 5, 1},    {"guih.rx", 320, 5, 1},    {"houses.rx", 1560, 6, 1},
    {"trees.rx", 1150, 6, 1}, {"units.rx", 8640, 9, 1},
};

}  // namespace

std::vector<ArchivePlan> ArchivePlans(const SampleOptions& options) {
  const bool small = options.profile == Profile::kSmall;
  std::vector<ArchivePlan> plans;
  for (const ArchiveSize& size : kArchives) {
    Rng rng(options.seed, std::string(size.FileName) + "/presence");
    ArchivePlan plan{size.FileName, {}};
    const int entries = small ? size.SmallEntries : size.FullEntries;
    for (int i = 0; i < entries; ++i) {
      // Every archive has gaps; the small profile keeps exactly one, in the
      // middle, so tests know what to expect.
      const bool absent = small ? i == entries / 2 : i >= size.KeepFirst && rng.Chance(4);
      plan.Presence.push_back(!absent);
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

void DrawArchiveSprites(const SampleOptions& options, const ArchivePlan& plan, const SpriteSink& sink) {
  const bool small = options.profile == Profile::kSmall;
  const std::string name = plan.FileName;
  Rng rng(options.seed, name);
  const uint64_t seed = rng.Next();
  int k = 0;  // position among the present entries
  for (size_t entry = 0; entry < plan.Presence.size(); ++entry) {
    if (!plan.Presence[entry]) continue;
    // The drawing follows the entry number, so a gap does not shift the
    // poses and stages of the sprites after it.
    const int e = static_cast<int>(entry);
    if (name == "houses.rx") {
      sink(HouseSprite(rng, e, seed + static_cast<uint64_t>(e)));
    } else if (name == "trees.rx") {
      sink(TreeSprite(rng, e));
    } else if (name == "units.rx") {
      sink(UnitSprite(rng, e));
    } else {
      sink(GuiSprite(rng, name, k, small, seed + static_cast<uint64_t>(e)));
    }
    ++k;
  }
}

}  // namespace pixtrove::samplegame
