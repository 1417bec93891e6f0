// pixtrove-artwork: draws every picture of the program's own and writes them
// as PNG files: the logo, the window icons, the toolbar, tree and save-dialog
// images, the scan animation, the two cursors and the splash artwork.
//
//   pixtrove-artwork <output folder>
//
// The pictures are committed under resources/images, so building the program
// never needs this tool; run it again only to change the artwork.
//
// Style: small pixel art in the colours of a medieval manuscript (dark brown
// ink, parchment, gold leaf, heraldic blue and red). Nothing is antialiased:
// the logo, the animation frames and the save icons sit on magenta that the
// windows key out, and a blended edge pixel would leave a pink fringe.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kClear = qRgba(0, 0, 0, 0);

// One letter per colour, so that the small pictures can be written as text.
QRgb Ink(char c) {
  static const std::map<char, QRgb> inks = {
      {'k', qRgb(40, 26, 16)},    // outline, dark brown ink
      {'n', qRgb(0, 0, 0)},       // black
      {'w', qRgb(255, 250, 232)}, // highlight, near white
      {'W', qRgb(255, 255, 255)}, // pure white
      {'p', qRgb(238, 220, 172)}, // parchment
      {'P', qRgb(200, 172, 118)}, // parchment shade
      {'y', qRgb(244, 196, 52)},  // gold
      {'Y', qRgb(178, 122, 26)},  // dark gold
      {'r', qRgb(192, 44, 36)},   // heraldic red
      {'R', qRgb(122, 24, 20)},   // dark red
      {'b', qRgb(54, 98, 180)},   // heraldic blue
      {'B', qRgb(28, 52, 112)},   // dark blue
      {'l', qRgb(156, 196, 232)}, // sky
      {'g', qRgb(84, 152, 56)},   // grass
      {'G', qRgb(40, 90, 30)},    // dark grass
      {'s', qRgb(172, 172, 176)}, // stone, silver
      {'S', qRgb(98, 98, 108)},   // dark stone
      {'o', qRgb(158, 98, 44)},   // wood
      {'O', qRgb(100, 58, 24)},   // dark wood
      {'q', qRgb(214, 166, 106)}, // light wood
      {'v', qRgb(150, 70, 170)},  // amethyst
  };
  auto it = inks.find(c);
  return it == inks.end() ? kClear : it->second;
}

using Map = std::vector<std::string>;

QImage Canvas(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

void Put(QImage& image, int x, int y, QRgb colour) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, colour);
}

// Paints a text map at (x, y), every map pixel scale x scale screen pixels;
// '.' leaves the picture as it is.
void Blit(QImage& image, const Map& map, int x, int y, int scale = 1) {
  for (int row = 0; row < static_cast<int>(map.size()); ++row) {
    for (int col = 0; col < static_cast<int>(map[row].size()); ++col) {
      char c = map[row][col];
      if (c == '.') continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) Put(image, x + col * scale + dx, y + row * scale + dy, Ink(c));
    }
  }
}

using Inside = std::function<bool(double x, double y)>;

// Fills a shape given as a test on pixel centres; pixels of the shape that
// touch the outside (4-neighbourhood) get the outline colour, so every shape
// comes with the one-pixel ink line of the style.
void Shape(QImage& image, const Inside& inside, QRgb fill, QRgb outline) {
  auto in = [&](int x, int y) { return inside(x + 0.5, y + 0.5); };
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!in(x, y)) continue;
      bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      image.setPixel(x, y, edge ? outline : fill);
    }
  }
}

void FillRect(QImage& image, int x, int y, int w, int h, QRgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Put(image, i, j, colour);
}

// A rectangle with an ink outline.
void Box(QImage& image, int x, int y, int w, int h, char fill, char outline = 'k') {
  FillRect(image, x, y, w, h, Ink(outline));
  FillRect(image, x + 1, y + 1, w - 2, h - 2, Ink(fill));
}

Inside Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

// A heater shield: straight sides for the upper half, then two curves that
// meet in a point at the bottom.
Inside Shield(double left, double top, double width, double height) {
  return [=](double x, double y) {
    if (y < top || y > top + height) return false;
    double half = width / 2, cx = left + half;
    double t = (y - top) / height;
    if (t <= 0.45) return std::abs(x - cx) <= half;
    double u = (t - 0.45) / 0.55;  // 0 at the shoulder, 1 at the point
    return std::abs(x - cx) <= half * std::sqrt(std::max(0.0, 1 - u * u));
  };
}

// A thick stroke between two points with round ends.
Inside Capsule(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    double dx = x1 - x0, dy = y1 - y0;
    double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    double px = x0 + t * dx - x, py = y0 + t * dy - y;
    return px * px + py * py <= r * r;
  };
}

// Nearest-neighbour scaling keeps the pixels square and the colours exact.
QImage Scaled(const QImage& image, int factor) {
  QImage out(image.width() * factor, image.height() * factor, image.format());
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, image.pixel(x / factor, y / factor));
  return out;
}

// Copies source onto target at (x, y), leaving out the key colour and
// transparent pixels.
void Overlay(QImage& target, const QImage& source, int x, int y, QRgb key = kMagenta) {
  for (int j = 0; j < source.height(); ++j)
    for (int i = 0; i < source.width(); ++i) {
      QRgb c = source.pixel(i, j);
      if (c == key || qAlpha(c) == 0) continue;
      Put(target, x + i, y + j, c);
    }
}

// --- two pixel fonts: 3 x 5 for the coin marks, 5 x 7 for the name ---------

const std::map<char, Map> kSmallFont = {
    {'T', {"kkk", ".k.", ".k.", ".k.", ".k."}},
    {'S', {".kk", "k..", ".k.", "..k", "kk."}},
    {'K', {"k.k", "kk.", "k..", "kk.", "k.k"}},
    {'P', {"kk.", "k.k", "kk.", "k..", "k.."}},
    {'R', {"kk.", "k.k", "kk.", "k.k", "k.k"}},
    {'?', {"kk.", "..k", ".k.", "...", ".k."}},
};

const std::map<char, Map> kLargeFont = {
    {'P', {"kkkk.", "k...k", "k...k", "kkkk.", "k....", "k....", "k...."}},
    {'I', {"kkkkk", "..k..", "..k..", "..k..", "..k..", "..k..", "kkkkk"}},
    {'X', {"k...k", "k...k", ".k.k.", "..k..", ".k.k.", "k...k", "k...k"}},
    {'T', {"kkkkk", "..k..", "..k..", "..k..", "..k..", "..k..", "..k.."}},
    {'R', {"kkkk.", "k...k", "k...k", "kkkk.", "k.k..", "k..k.", "k...k"}},
    {'O', {".kkk.", "k...k", "k...k", "k...k", "k...k", "k...k", ".kkk."}},
    {'V', {"k...k", "k...k", "k...k", "k...k", ".k.k.", ".k.k.", "..k.."}},
    {'E', {"kkkkk", "k....", "k....", "kkkk.", "k....", "k....", "kkkkk"}},
};

Map Recolour(const Map& map, char ink) {
  Map out = map;
  for (auto& row : out)
    for (auto& c : row)
      if (c != '.') c = ink;
  return out;
}

int TextWidth(const std::string& text, const std::map<char, Map>& font, int scale, int gap) {
  int width = 0;
  for (char c : text) width += static_cast<int>(font.at(c)[0].size()) * scale + gap;
  return width - gap;
}

void DrawText(QImage& image, const std::string& text, const std::map<char, Map>& font, int x, int y,
              int scale, int gap, char ink) {
  for (char c : text) {
    const Map& glyph = font.at(c);
    Blit(image, Recolour(glyph, ink), x, y, scale);
    x += static_cast<int>(glyph[0].size()) * scale + gap;
  }
}

// A small deterministic generator, so every run draws the same pictures.
struct Dice {
  uint32_t state;
  explicit Dice(uint32_t seed) : state(seed) {}
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// --- shared motifs ----------------------------------------------------------

// A framed landscape: the motif of "a graphic" everywhere in the program.
void FramedPicture(QImage& image, int x, int y, int w, int h) {
  Box(image, x, y, w, h, 'y');
  for (int j = y + 1; j < y + h - 1; ++j) Put(image, x + w - 2, j, Ink('Y'));
  for (int i = x + 1; i < x + w - 1; ++i) Put(image, i, y + h - 2, Ink('Y'));
  int ix = x + 2, iy = y + 2, iw = w - 4, ih = h - 4;
  FillRect(image, ix, iy, iw, ih, Ink('l'));
  // sun, then two hills from the inner box's bottom edge
  Put(image, ix + iw - 3, iy + 1, Ink('w'));
  Put(image, ix + iw - 2, iy + 1, Ink('w'));
  Put(image, ix + iw - 3, iy + 2, Ink('w'));
  Put(image, ix + iw - 2, iy + 2, Ink('w'));
  for (int i = 0; i < iw; ++i) {
    double hill1 = ih * 0.55 - std::abs(i - iw * 0.3) * 0.8;
    double hill2 = ih * 0.35 - std::abs(i - iw * 0.8) * 0.6;
    int top1 = iy + ih - static_cast<int>(std::max(1.0, hill1));
    int top2 = iy + ih - static_cast<int>(std::max(0.0, hill2));
    for (int j = std::min(top1, top2); j < iy + ih; ++j) {
      bool dark = j == top1 || j == top2;
      Put(image, ix + i, j, Ink(dark ? 'G' : 'g'));
    }
  }
}

void WaxSeal(QImage& image, int x, int y) {
  Blit(image,
       {"..kkk..",
        ".krrrk.",
        "krrwrRk",
        "krwrrRk",
        "krrrRRk",
        ".kRRRk.",
        "..kkk.."},
       x, y);
}

// A folder of parchment, the motif of the tree's category nodes.
void Folder(QImage& image) {
  Blit(image,
       {"................",
        "................",
        ".kkkkk..........",
        "kPPPPPk.........",
        "kPPPPPPkkkkkkkk.",
        "kPPPPPPPPPPPPPPk",
        "kkkkkkkkkkkkkkPk",
        "kppppppppppppkPk",
        "kppppppppppppkPk",
        "kppppppppppppkPk",
        "kppppppppppppkPk",
        "kppppppppppppkPk",
        "kppppppppppppkPk",
        "kPPPPPPPPPPPPkk.",
        "kkkkkkkkkkkkkk..",
        "................"},
       0, 0);
}

// --- toolbar images ---------------------------------------------------------

QImage ToolSave(int size) {
  QImage image = Canvas(size, size, kClear);
  if (size == 16) {
    FramedPicture(image, 0, 1, 14, 12);
    WaxSeal(image, 9, 9);
  } else {
    FramedPicture(image, 0, 1, 21, 18);
    Shape(image, Disc(18.5, 18.5, 4.6), Ink('r'), Ink('k'));
    Put(image, 17, 17, Ink('w'));
    Put(image, 18, 17, Ink('w'));
    Put(image, 17, 18, Ink('w'));
    FillRect(image, 19, 20, 2, 1, Ink('R'));
    FillRect(image, 20, 19, 1, 2, Ink('R'));
  }
  return image;
}

// Dim: the moon, the game's night; Brighten: the sun.
QImage ToolDim(int size) {
  QImage image = Canvas(size, size, kClear);
  double s = size / 16.0;
  auto moon = Disc(8 * s, 8 * s, 7 * s);
  auto bite = Disc(12.4 * s, 4.6 * s, 5.4 * s);
  Shape(image, [&](double x, double y) { return moon(x, y) && !bite(x, y); }, Ink('s'), Ink('B'));
  // craters
  Put(image, static_cast<int>(4 * s), static_cast<int>(9 * s), Ink('S'));
  Put(image, static_cast<int>(6 * s), static_cast<int>(12 * s), Ink('S'));
  // two faint stars
  Put(image, static_cast<int>(12 * s), static_cast<int>(12 * s), Ink('l'));
  Put(image, static_cast<int>(14 * s), static_cast<int>(9 * s), Ink('l'));
  return image;
}

QImage ToolBrighten(int size) {
  QImage image = Canvas(size, size, kClear);
  double s = size / 16.0, c = size / 2.0;
  for (int k = 0; k < 8; ++k) {
    double a = k * kPi / 4;
    double x0 = c + std::cos(a) * 5.2 * s, y0 = c + std::sin(a) * 5.2 * s;
    double x1 = c + std::cos(a) * 7.0 * s, y1 = c + std::sin(a) * 7.0 * s;
    Shape(image, Capsule(x0, y0, x1, y1, 0.9 * s), Ink('y'), Ink('Y'));
  }
  Shape(image, Disc(c, c, 4.6 * s), Ink('y'), Ink('Y'));
  Put(image, static_cast<int>(c - 2 * s), static_cast<int>(c - 2 * s), Ink('w'));
  Put(image, static_cast<int>(c - 1 * s), static_cast<int>(c - 2 * s), Ink('w'));
  Put(image, static_cast<int>(c - 2 * s), static_cast<int>(c - 1 * s), Ink('w'));
  return image;
}

QImage ToolSlideShow(int size) {
  QImage image = Canvas(size, size, kClear);
  if (size == 16) {
    Box(image, 3, 1, 13, 10, 'P');
    FramedPicture(image, 0, 4, 13, 11);
    Shape(image, [](double x, double y) { return x >= 4.5 && x <= 9.5 && std::abs(y - 9.5) <= (9.5 - x) * 0.75 + 0.6; },
          Ink('r'), Ink('k'));
  } else {
    Box(image, 5, 1, 19, 15, 'P');
    FramedPicture(image, 0, 6, 19, 16);
    Shape(image, [](double x, double y) { return x >= 6 && x <= 14 && std::abs(y - 14) <= (14 - x) * 0.72 + 0.6; },
          Ink('r'), Ink('k'));
  }
  return image;
}

// The game folder: a parchment folder with the red shield of the game.
QImage ToolGameFolder(int size) {
  QImage small = Canvas(16, 16, kClear);
  Folder(small);
  Shape(small, Shield(4, 7, 6, 6.5), Ink('r'), Ink('k'));
  Put(small, 6, 9, Ink('y'));
  Put(small, 7, 9, Ink('y'));
  Put(small, 6, 10, Ink('y'));
  Put(small, 7, 10, Ink('y'));
  if (size == 16) return small;
  QImage image = Canvas(size, size, kClear);
  // the large one is drawn afresh rather than scaled, for a finer shield
  Blit(image,
       {"........................",
        "........................",
        "........................",
        ".kkkkkkk................",
        "kPPPPPPPk...............",
        "kPPPPPPPPkkkkkkkkkkkkk..",
        "kPPPPPPPPPPPPPPPPPPPPPk.",
        "kPPPPPPPPPPPPPPPPPPPPPk.",
        "kkkkkkkkkkkkkkkkkkkkkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kpppppppppppppppppppkPk.",
        "kPPPPPPPPPPPPPPPPPPPkkk.",
        "kkkkkkkkkkkkkkkkkkkkk...",
        "........................",
        "........................",
        "........................"},
       0, 0);
  Shape(image, Shield(6, 10, 9, 9), Ink('r'), Ink('k'));
  FillRect(image, 9, 12, 3, 3, Ink('y'));
  return image;
}

// The ZIP archive: a wooden chest held shut by a zip fastener.
QImage ToolZip(int size) {
  QImage image = Canvas(size, size, kClear);
  double s = size / 16.0;
  auto at = [&](double v) { return static_cast<int>(std::lround(v * s)); };
  Box(image, 0, at(3), size, size - at(4), 'o');
  // lid line and planks
  FillRect(image, 1, at(6), size - 2, 1, Ink('k'));
  for (int j = at(9); j < size - at(1) - 1; j += at(3)) FillRect(image, 1, j, size - 2, 1, Ink('O'));
  // iron corners
  FillRect(image, 1, at(3) + 1, at(2), at(2), Ink('s'));
  FillRect(image, size - 1 - at(2), at(3) + 1, at(2), at(2), Ink('s'));
  // the zip: teeth down the middle, pull tab at the top
  int cx = size / 2 - 1;
  for (int j = at(3) + 1; j < size - at(1) - 1; ++j) {
    Put(image, cx, j, Ink(j % 2 ? 'w' : 'S'));
    Put(image, cx + 1, j, Ink(j % 2 ? 'S' : 'w'));
  }
  FillRect(image, cx - 1, at(6) - 1, 4, at(3), Ink('k'));
  FillRect(image, cx, at(6), 2, at(3) - 2, Ink('y'));
  return image;
}

// --- tree images ------------------------------------------------------------

QImage TreeRoot(char field, const Map& charge) {
  QImage image = Canvas(16, 16, kClear);
  Shape(image, Shield(1, 0, 14, 16), Ink('y'), Ink('k'));
  Shape(image, Shield(3, 2, 10, 11.5), Ink(field), Ink(field == 's' ? 'S' : (field == 'b' ? 'B' : 'R')));
  Blit(image, charge, 5, 4);
  return image;
}

void FolderEmblem(QImage& image, const Map& emblem) { Blit(image, emblem, 4, 7); }

const Map kEmblemPalette = {".kkkkk.", "kqrqbqk", "kqqqqqk", "kyqgqqk", "kqqqq.k", ".kkkk.."};
const Map kEmblemFont = {"...k...", "..k.k..", "..k.k..", ".kkkkk.", ".k...k.", "kk...kk"};
const Map kEmblemTexture = {"kkkkkkk", "kgGggsk", "kggGgsk", "kGgggGk", "ksggGgk", "kkkkkkk"};
const Map kEmblemImage = {"kkkkkkk", "kllllwk", "kllGllk", "klGgGlk", "kGgggGk", "kkkkkkk"};

QImage TreeCategory(const Map& emblem) {
  QImage image = Canvas(16, 16, kClear);
  Folder(image);
  FolderEmblem(image, emblem);
  return image;
}

QImage TreePaletteNode() {
  QImage image = Canvas(16, 16, kClear);
  auto board = Ellipse(8, 8.5, 7.5, 6.5);
  auto hole = Disc(11.5, 11, 1.6);
  auto notch = Disc(15.5, 12.5, 2.5);
  Shape(image, [&](double x, double y) { return board(x, y) && !hole(x, y) && !notch(x, y); }, Ink('q'), Ink('O'));
  auto blob = [&](int x, int y, char c) {
    FillRect(image, x, y, 2, 2, Ink(c));
  };
  blob(3, 5, 'r');
  blob(6, 3, 'y');
  blob(9, 4, 'b');
  blob(12, 6, 'g');
  blob(4, 9, 'w');
  blob(7, 11, 'v');
  return image;
}

QImage TreeFontNode() {
  QImage image = Canvas(16, 16, kClear);
  Blit(image,
       {"................",
        ".kkkkkkkkkkkkk..",
        ".kpppppppppppk..",
        ".kppppkkppppPk..",
        ".kppppkkppppPk..",
        ".kpppkppkpppPk..",
        ".kpppkppkpppPk..",
        ".kppkppppkppPk..",
        ".kppkkkkkkppPk..",
        ".kpkppppppkpPk..",
        ".kpkppppppkpPk..",
        ".kkkkppppkkkPk..",
        ".kppppppppppPk..",
        ".kPPPPPPPPPPPk..",
        ".kkkkkkkkkkkkk..",
        "................"},
       0, 0);
  // a red initial's flourish, as in a manuscript
  Put(image, 3, 3, Ink('r'));
  Put(image, 3, 4, Ink('r'));
  return image;
}

QImage TreeTextureNode() {
  QImage image = Canvas(16, 16, kClear);
  Box(image, 0, 1, 16, 14, 'g');
  Dice dice(7);
  for (int j = 2; j < 14; ++j)
    for (int i = 1; i < 15; ++i)
      if (dice.Below(5) == 0) Put(image, i, j, Ink('G'));
  // a path of stones, so the tile reads as terrain
  for (int i = 1; i < 15; ++i) {
    int j = 9 + static_cast<int>(std::lround(std::sin(i * 0.7) * 1.5));
    Put(image, i, j, Ink('s'));
    Put(image, i, j + 1, Ink('S'));
  }
  return image;
}

QImage TreeImageNode() {
  QImage image = Canvas(16, 16, kClear);
  FramedPicture(image, 1, 2, 14, 12);
  return image;
}

// --- save-all dialog icons (32 x 32): the toolbar's chest and picture, x 2 ----

QImage SaveIcon(const QImage& small) {
  return Scaled(small, 2);
}

// --- window icon: the shield with the pixel trove, 24 x 24 --------------------

const Map kIconMap = {
    "........................",
    ".kkkkkkkkkkkkkkkkkkkkkk.",
    ".kyyyyyyyyyyyyyyyyyyyYk.",
    ".kybbbbbbbbbbbbbbbbbbYk.",
    ".kybbbbbbrbbbbbbbbbbbYk.",
    ".kybbbbbbbbbbwbbbbbbbYk.",
    ".kybbbgbbbbbbbbbbybbbYk.",
    ".kybbbbbbbbybbbbbbbbbYk.",
    ".kybbbkkkkkkkkkkkkbbbYk.",
    ".kybbkoooooooooooOkbbYk.",
    ".kybbkkkkkkkkkkkkkkbbYk.",
    ".kybbkoooosyysooooObbYk.",
    ".kybbkoooosyysooooObbYk.",
    ".kyybkOOOOOOOOOOOOOkbYk.",
    "..kybkkkkkkkkkkkkkkkyk..",
    "..kyybbbbbbbbbbbbbbyyk..",
    "...kybbbbbbbbbbbbbbyk...",
    "...kyybbbbbbbbbbbbyyk...",
    "....kyybbbbbbbbbbyyk....",
    ".....kyybbbbbbbbyyk.....",
    "......kyyybbbbyyyk......",
    ".......kkyyyyyykk.......",
    ".........kkkkkk.........",
    "........................",
};

QImage IconFromMap(int scale, int margin) {
  int side = 24 * scale + 2 * margin;
  QImage image = Canvas(side, side, kClear);
  Blit(image, kIconMap, margin, margin, scale);
  return image;
}

// The application icon at the sizes of the desktop's icon theme that the
// 24-pixel drawing reaches in whole steps: each pixel a square of scale
// pixels, with a transparent margin around. Pixel art keeps its edges only
// at whole scales.
struct IconSize {
  int scale;
  int margin;
};
constexpr IconSize kIconSizes[] = {{1, 4}, {2, 0}, {2, 8}, {5, 4}, {10, 8}};  // 32, 48, 64, 128, 256

// 16 pixels is below the drawing's own size: the 48-pixel icon averaged over
// 3 x 3 squares, which keeps every colour of the drawing in proportion.
QImage SmallestIcon() {
  const QImage large = IconFromMap(2, 0).convertToFormat(QImage::Format_ARGB32);
  QImage small = Canvas(16, 16, kClear);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int red = 0, green = 0, blue = 0, alpha = 0;
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
          const QRgb pixel = large.pixel(3 * x + dx, 3 * y + dy);
          const int a = qAlpha(pixel);
          red += qRed(pixel) * a;
          green += qGreen(pixel) * a;
          blue += qBlue(pixel) * a;
          alpha += a;
        }
      }
      if (alpha == 0) continue;
      small.setPixel(x, y, qRgba(red / alpha, green / alpha, blue / alpha, alpha / 9));
    }
  }
  return small;
}

// The same pixels as rectangles, for desktops that want a scalable icon.
QString IconSvg() {
  QString svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 24 24\" "
      "shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < 24; ++y) {
    const std::string& row = kIconMap[y];
    for (int x = 0; x < 24;) {
      char c = row[x];
      int run = 1;
      while (x + run < 24 && row[x + run] == c) ++run;
      if (c != '.') {
        QColor colour(Ink(c));
        svg += QString("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                   .arg(x)
                   .arg(y)
                   .arg(run)
                   .arg(colour.name());
      }
      x += run;
    }
  }
  svg += "</svg>\n";
  return svg;
}

// --- the logo: 155 x 249 on magenta ------------------------------------------

// The shield with the brush and the chest: the emblem of the logo, also used
// on the splash.
void DrawEmblem(QImage& image) {

  // the pixel-art brush, crossed behind the shield: handle top right,
  // bristles with a drop of paint bottom left
  Shape(image, Capsule(150, 3, 118, 36, 4.2), Ink('o'), Ink('k'));
  Shape(image, Capsule(118, 36, 40, 116, 4.2), Ink('o'), Ink('k'));
  Shape(image, Capsule(36, 120, 28, 128, 5.2), Ink('s'), Ink('k'));
  Shape(image, [](double x, double y) {
          return Capsule(27, 129, 12, 144, 5.0)(x, y) || Capsule(12, 144, 6, 151, 2.5)(x, y);
        },
        Ink('r'), Ink('k'));
  for (int i = 0; i < 10; ++i) Put(image, 26 - i, 127 + i, Ink('R'));

  // the shield: gold rim on a blue field
  Shape(image, Shield(22, 6, 112, 152), Ink('y'), Ink('k'));
  Shape(image, Shield(28, 12, 100, 138), Ink('b'), Ink('Y'));
  // a lighter stripe down the field's left side gives it a little relief
  for (int y = 14; y < 80; ++y) Put(image, 31, y, Ink('l'));

  // the open chest
  Shape(image, [](double x, double y) { return x >= 44 && x < 112 && y >= 50 && y < 70; }, Ink('O'), Ink('k'));
  FillRect(image, 46, 52, 64, 3, Ink('o'));
  Shape(image, [](double x, double y) { return x >= 40 && x < 116 && y >= 78 && y < 118; }, Ink('o'), Ink('k'));
  for (int y = 88; y < 117; y += 10) FillRect(image, 41, y, 74, 1, Ink('O'));
  // gold bands and the lock
  for (int x : {50, 102}) {
    FillRect(image, x, 79, 4, 38, Ink('y'));
    FillRect(image, x + 3, 79, 1, 38, Ink('Y'));
  }
  Shape(image, [](double x, double y) { return x >= 71 && x < 85 && y >= 86 && y < 102; }, Ink('y'), Ink('k'));
  FillRect(image, 77, 91, 2, 6, Ink('k'));
  // the treasure: a heap of coloured pixels rising out of the chest
  Shape(image, Ellipse(78, 79, 34, 9), Ink('y'), Ink('Y'));
  Dice dice(1998);
  const char gems[] = {'r', 'g', 'w', 'y', 'l', 'v', 'r', 'y', 'g', 'w'};
  for (int i = 0; i < 40; ++i) {
    // a fountain: the higher a gem flies, the wider it strays
    int rise = dice.Below(54);
    int x = 75 + (dice.Below(2) ? 1 : -1) * dice.Below(10 + rise * 2 / 3);
    int y = 74 - rise;
    char c = gems[dice.Below(static_cast<int>(sizeof gems))];
    FillRect(image, x, y, 6, 6, Ink('k'));
    FillRect(image, x + 1, y + 1, 4, 4, Ink(c));
    Put(image, x + 1, y + 1, Ink('W'));
  }
  // the front of the chest goes over the heap's lower edge
  Shape(image, [](double x, double y) { return x >= 40 && x < 116 && y >= 82 && y < 118; }, Ink('o'), Ink('k'));
  for (int y = 92; y < 117; y += 10) FillRect(image, 41, y, 74, 1, Ink('O'));
  for (int x : {50, 102}) {
    FillRect(image, x, 83, 4, 34, Ink('y'));
    FillRect(image, x + 3, 83, 1, 34, Ink('Y'));
  }
  Shape(image, [](double x, double y) { return x >= 71 && x < 85 && y >= 88 && y < 104; }, Ink('y'), Ink('k'));
  FillRect(image, 77, 93, 2, 6, Ink('k'));
}

QImage Logo() {
  QImage image = Canvas(155, 249, kMagenta);
  DrawEmblem(image);
  const char gems[] = {'r', 'g', 'w', 'y', 'l', 'v', 'r', 'y', 'g', 'w'};

  // the banner with the name, over the shield's point
  Shape(image, [](double x, double y) { return x >= 2 && x < 20 && y >= 160 && y < 190; }, Ink('P'), Ink('k'));
  Shape(image, [](double x, double y) { return x >= 135 && x < 153 && y >= 160 && y < 190; }, Ink('P'), Ink('k'));
  for (int i = 0; i < 8; ++i) {  // swallow-tail cuts in the banner's ends
    FillRect(image, 2 + i, 167 + i, 1, 16 - 2 * i, kMagenta);
    FillRect(image, 152 - i, 167 + i, 1, 16 - 2 * i, kMagenta);
  }
  for (int i = 0; i < 8; ++i) {
    Put(image, 2 + i, 167 + i - 1, Ink('k'));
    Put(image, 2 + i, 182 - i, Ink('k'));
    Put(image, 152 - i, 167 + i - 1, Ink('k'));
    Put(image, 152 - i, 182 - i, Ink('k'));
  }
  Shape(image, [](double x, double y) { return x >= 14 && x < 141 && y >= 152 && y < 184; }, Ink('p'), Ink('k'));
  FillRect(image, 15, 180, 125, 3, Ink('P'));
  int width = TextWidth("PIXTROVE", kLargeFont, 2, 3);
  int left = (155 - width) / 2;
  DrawText(image, "PIXTROVE", kLargeFont, left + 1, 161, 2, 3, 'P');
  DrawText(image, "PIXTROVE", kLargeFont, left, 160, 2, 3, 'R');

  // below: the rest of the trove, a heap of coins and gems
  Shape(image, Ellipse(77, 252, 66, 36), Ink('Y'), Ink('k'));
  Dice heap(23);
  for (int i = 0; i < 90; ++i) {
    double t = (heap.Below(1000) / 1000.0) * 2 - 1;  // -1 .. 1 across the heap
    int x = 77 + static_cast<int>(t * 62);
    int top = 248 - static_cast<int>(std::sqrt(std::max(0.0, 1 - t * t)) * 32);
    int y = top + heap.Below(std::max(1, 246 - top - 4));
    if (heap.Below(6) == 0) {
      char c = gems[heap.Below(static_cast<int>(sizeof gems))];
      FillRect(image, x - 3, y - 3, 6, 6, Ink('k'));
      FillRect(image, x - 2, y - 2, 4, 4, Ink(c));
    } else {
      Shape(image, Ellipse(x, y, 6, 3.2), Ink('y'), Ink('Y'));
      Put(image, x - 2, y - 1, Ink('w'));
    }
  }
  return image;
}

// --- the scan animation: a spinning coin per edition, 6 frames of 48 x 46 ----

QImage CoinFace(char metal, char metal_dark, const std::string& mark, char ink, bool back) {
  QImage face = Canvas(40, 40, kMagenta);
  Shape(face, Disc(20, 20, 19.6), Ink(metal), Ink('k'));
  Shape(face, [](double x, double y) {
          double d = std::hypot(x - 20, y - 20);
          return d <= 16.5 && d >= 15.2;
        },
        Ink(metal_dark), Ink(metal_dark));
  // a highlight on the upper left rim
  for (int a = 200; a < 260; a += 4) {
    double r = a * kPi / 180;
    Put(face, static_cast<int>(20 + std::cos(r) * 17.8), static_cast<int>(20 + std::sin(r) * 17.8), Ink('w'));
  }
  if (back) {
    // the back shows the chest of the logo, small
    Box(face, 12, 15, 16, 5, 'O');
    Box(face, 11, 20, 18, 8, 'o');
    FillRect(face, 19, 21, 2, 3, Ink('y'));
  } else {
    // a lone sign gets bigger strokes than the three-letter edition codes
    int scale = mark.size() == 1 ? 4 : 2;
    int width = TextWidth(mark, kSmallFont, scale, 2);
    DrawText(face, mark, kSmallFont, 20 - width / 2, 20 - 5 * scale / 2, scale, 2, ink);
  }
  return face;
}

std::vector<QImage> CoinFrames(char metal, char metal_dark, const std::string& mark, char ink) {
  QImage front = CoinFace(metal, metal_dark, mark, ink, false);
  QImage back = CoinFace(metal, metal_dark, mark, ink, true);
  std::vector<QImage> frames;
  for (int step = 0; step < 6; ++step) {
    QImage frame = Canvas(48, 46, kMagenta);
    double angle = step * kPi / 6;  // half a turn in six steps
    double c = std::cos(angle);
    int w = static_cast<int>(std::lround(40 * std::abs(c)));
    // the shadow on the ground follows the coin's width
    int sw = std::max(6, w);
    Shape(frame, Ellipse(24, 43, sw / 2.0 + 1, 2.2), Ink('S'), Ink('S'));
    if (w < 4) {
      // edge on: the milled rim
      Shape(frame, [](double x, double y) { return x >= 21 && x < 27 && y >= 3 && y < 43; }, Ink(metal_dark), Ink('k'));
      for (int y = 5; y < 41; y += 3) FillRect(frame, 23, y, 2, 1, Ink(metal));
    } else {
      const QImage& face = c >= 0 ? front : back;
      int left = 24 - w / 2;
      // the rim shows as a band beside the turning face
      int rim = w < 40 ? 3 : 0;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < w; ++x) {
          QRgb p = face.pixel(std::min(39, x * 40 / w), y);
          if (p == kMagenta) continue;
          if (rim) {
            for (int r = 1; r <= rim; ++r) Put(frame, left + x + r, y + 3, Ink(r == rim ? 'k' : metal_dark));
          }
        }
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < w; ++x) {
          QRgb p = face.pixel(std::min(39, x * 40 / w), y);
          if (p != kMagenta) Put(frame, left + x, y + 3, p);
        }
    }
    // a glint that wanders round the coin
    int gx = 8 + step * 6, gy = 6 + (step % 3) * 2;
    Put(frame, gx, gy, Ink('W'));
    Put(frame, gx - 1, gy, Ink('w'));
    Put(frame, gx + 1, gy, Ink('w'));
    Put(frame, gx, gy - 1, Ink('w'));
    Put(frame, gx, gy + 1, Ink('w'));
    frames.push_back(frame);
  }
  return frames;
}

// --- cursors ----------------------------------------------------------------

// The splitter's cursor: two bars with arrows left and right, hot spot (15, 15).
QImage SplitCursor() {
  QImage image = Canvas(32, 32, kClear);
  auto shape = [](double x, double y) {
    double cy = 15.5;
    bool bars = ((x >= 13 && x < 14) || (x >= 17 && x < 18)) && y >= 7 && y < 24;
    bool shaft = x >= 6 && x < 25 && std::abs(y - cy) <= 1;
    bool left = x >= 2 && x < 8 && std::abs(y - cy) <= (x - 2) + 0.5;
    bool right = x >= 23 && x < 29 && std::abs(y - cy) <= (29 - x) - 0.5;
    return bars || shaft || left || right;
  };
  // white border one pixel outside the black shape
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = shape(x + dx + 0.5, y + dy + 0.5);
      if (near) image.setPixel(x, y, Ink('W'));
    }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (shape(x + 0.5, y + 0.5)) image.setPixel(x, y, Ink('n'));
  return image;
}

// The link cursor: a pointing hand in a gauntlet's colours; hot spot at the
// fingertip (6, 1).
QImage LinkCursor() {
  QImage image = Canvas(32, 32, kClear);
  Blit(image,
       {"..................",
        "......nn..........",
        ".....nWWn.........",
        ".....nWWn.........",
        ".....nWWn.........",
        ".....nWWn.........",
        ".....nWWnnn.......",
        ".....nWWnWWnnn....",
        ".....nWWnWWnWWnn..",
        ".nn..nWWnWWnWWnWn.",
        ".nWn.nWWWWWWWWnWWn",
        ".nWWnnWWWWWWWWWWWn",
        "..nWWnWWWWWWWWWWWn",
        "...nWWWWWWWWWWWWWn",
        "...nWWWWWWWWWWWWWn",
        "....nWWWWWWWWWWWn.",
        "....nWWWWWWWWWWWn.",
        ".....nWWWWWWWWWn..",
        ".....nWWWWWWWWWn..",
        "......nyyyyyyyn...",
        "......nYYYYYYYn...",
        "......nnnnnnnnn..."},
       0, 0);
  return image;
}

// --- splash artwork: 383 x 308 on black ----------------------------------------

QImage Splash() {
  // the night scene is drawn at half size and doubled, in the same chunky
  // pixels as the rest of the artwork
  QImage scene = Canvas(192, 154, qRgb(0, 0, 0));
  // sky: black at the top, a deep blue towards the horizon, dithered bands
  for (int y = 0; y < 154; ++y)
    for (int x = 0; x < 192; ++x) {
      int band = y / 18;
      bool dither = (x + y) % 2 == 0 && y % 18 < 6;
      int level = std::max(0, band - (dither ? 1 : 0));
      scene.setPixel(x, y, qRgb(0, level * 3, std::min(90, level * 12)));
    }
  Dice stars(1997);
  for (int i = 0; i < 90; ++i) {
    int x = stars.Below(192), y = stars.Below(95);
    int v = 120 + stars.Below(136);
    scene.setPixel(x, y, qRgb(v, v, std::min(255, v + 20)));
  }
  // the moon
  auto moon = Disc(170, 20, 9);
  auto bite = Disc(174, 17, 8);
  for (int y = 0; y < 40; ++y)
    for (int x = 150; x < 192; ++x)
      if (moon(x + 0.5, y + 0.5) && !bite(x + 0.5, y + 0.5)) scene.setPixel(x, y, qRgb(240, 232, 190));
  // far hills, then the castle, then the near hill
  for (int x = 0; x < 192; ++x) {
    int far = 112 + static_cast<int>(std::sin(x * 0.045 + 1.0) * 7 + std::sin(x * 0.13) * 2);
    for (int y = far; y < 154; ++y) scene.setPixel(x, y, qRgb(16, 22, 44));
  }
  const QRgb wall = qRgb(30, 30, 52);
  auto block = [&](int x, int y, int w, int h) { FillRect(scene, x, y, w, h, wall); };
  block(118, 84, 50, 30);   // curtain wall
  block(112, 70, 12, 44);   // left tower
  block(160, 66, 12, 48);   // right tower
  block(134, 58, 16, 40);   // keep
  for (int x = 118; x < 168; x += 4) block(x, 81, 2, 3);  // battlements
  for (int x : {112, 116, 120}) block(x, 67, 2, 3);
  for (int x : {160, 164, 168}) block(x, 63, 2, 3);
  for (int x : {134, 138, 142, 146}) block(x, 55, 2, 3);
  FillRect(scene, 141, 44, 1, 11, qRgb(90, 90, 100));  // flag pole and flag
  FillRect(scene, 142, 44, 6, 4, Ink('r'));
  const QRgb lamp = qRgb(250, 200, 80);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{116, 78}, {165, 74}, {140, 66}, {144, 66}, {128, 94}, {152, 94}})
    FillRect(scene, x, y, 2, 3, lamp);
  for (int x = 0; x < 192; ++x) {
    int near = 128 + static_cast<int>(std::sin(x * 0.03 + 2.2) * 6);
    for (int y = near; y < 154; ++y) scene.setPixel(x, y, qRgb(8, 24, 14));
  }
  QImage splash = Scaled(scene, 2).copy(0, 0, 383, 308);
  // the logo's shield on the left; the name, the version and the credit line
  // are the window's own labels and go to the right and the lower right
  QImage emblem = Canvas(155, 160, kMagenta);
  DrawEmblem(emblem);
  Overlay(splash, emblem, 18, 52);
  return splash;
}

bool Save(const QImage& image, const QString& folder, const QString& name) {
  QString path = folder + "/" + name;
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "pixtrove-artwork: %s: cannot write\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pixtrove-artwork <output folder>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "pixtrove-artwork: %s: cannot create the folder\n", argv[1]);
    return 1;
  }
  bool ok = true;

  QImage logo = Logo();
  ok &= Save(logo, out, "logo.png");
  ok &= Save(SmallestIcon(), out, "pixtrove-16.png");
  for (const IconSize& icon : kIconSizes) {
    ok &= Save(IconFromMap(icon.scale, icon.margin), out, QString("pixtrove-%1.png").arg(24 * icon.scale + 2 * icon.margin));
  }
  {
    QString svg = IconSvg();
    QString path = out + "/pixtrove.svg";
    if (FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb")) {
      QByteArray bytes = svg.toUtf8();
      ok &= std::fwrite(bytes.constData(), 1, bytes.size(), f) == static_cast<size_t>(bytes.size());
      std::fclose(f);
    } else {
      std::fprintf(stderr, "pixtrove-artwork: %s: cannot write\n", qPrintable(path));
      ok = false;
    }
  }

  for (int size : {16, 24}) {
    const QString suffix = QString("-%1.png").arg(size);
    ok &= Save(ToolSave(size), out, "tool-1-save" + suffix);
    ok &= Save(ToolDim(size), out, "tool-2-dim" + suffix);
    ok &= Save(ToolBrighten(size), out, "tool-3-brighten" + suffix);
    ok &= Save(ToolSlideShow(size), out, "tool-4-slideshow" + suffix);
    ok &= Save(ToolGameFolder(size), out, "tool-5-gamefolder" + suffix);
    ok &= Save(ToolZip(size), out, "tool-6-zip" + suffix);
  }

  ok &= Save(TreeRoot('b', {"y.y.y.", "yyyyy.", "yrywy.", "yyyyy.", "......", "......"}), out, "tree-1-root-tsk.png");
  ok &= Save(TreeRoot('r', {"w.w.w.", "w.w.w.", "wwwww.", "..o...", "..o...", "..o..."}), out, "tree-2-root-tpr.png");
  ok &= Save(TreeRoot('s', {".kkk..", "k...k.", "...k..", "..k...", "......", "..k..."}), out, "tree-3-root-other.png");
  ok &= Save(TreeCategory(kEmblemPalette), out, "tree-4-palettes.png");
  ok &= Save(TreeCategory(kEmblemFont), out, "tree-5-fonts.png");
  ok &= Save(TreeCategory(kEmblemTexture), out, "tree-6-textures.png");
  ok &= Save(TreeCategory(kEmblemImage), out, "tree-7-images.png");
  ok &= Save(TreePaletteNode(), out, "tree-8-palette.png");
  ok &= Save(TreeFontNode(), out, "tree-9-font.png");
  ok &= Save(TreeTextureNode(), out, "tree-10-texture.png");
  ok &= Save(TreeImageNode(), out, "tree-11-image.png");

  ok &= Save(SaveIcon(ToolZip(16)), out, "save-1-zip.png");
  ok &= Save(SaveIcon(ToolSave(16)), out, "save-2-bmp.png");

  struct Edition {
    const char* mark;
    char metal, metal_dark, ink;
  };
  const Edition editions[] = {{"TSK", 'y', 'Y', 'B'}, {"TPR", 'y', 'Y', 'R'}, {"?", 's', 'S', 'k'}};
  int number = 1;
  for (const Edition& e : editions)
    for (const QImage& frame : CoinFrames(e.metal, e.metal_dark, e.mark, e.ink))
      ok &= Save(frame, out, QString("scan-%1.png").arg(number++, 2, 10, QChar('0')));

  ok &= Save(SplitCursor(), out, "cursor-split.png");
  ok &= Save(LinkCursor(), out, "cursor-link.png");
  ok &= Save(Splash(), out, "splash.png");
  return ok ? 0 : 1;
}
