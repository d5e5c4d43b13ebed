// Placeholder pictures: the common system sheet with its fonts, floor strips,
// HUD pieces, effects and player frames; the stage sheets with a visible
// shape in every cell the game cuts; title, logo, cut-in, magic-circle and
// attack-name pictures. Black (0, 0, 0) is the transparent colour, so every
// shape is drawn on black and never uses pure black itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

const double kPi = 3.14159265358979323846;

// The bitmap font's glyph order (glyph index = position).
const char kGlyphOrder[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl";
const int kGlyphCount = 58;

Rgb Scale(Rgb c, double f) {
  return {std::clamp(static_cast<int>(c.r * f), 1, 255), std::clamp(static_cast<int>(c.g * f), 0, 255),
          std::clamp(static_cast<int>(c.b * f), 0, 255)};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

// Never pure black: black is see-through in every picture.
Rgb Opaque(Rgb c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) return {1, 0, 0};
  return c;
}

int Save(const std::string& root, const std::string& rel, const Canvas& canvas) {
  if (WriteOutputFile(root, rel, canvas.EncodeBmp())) return 0;
  std::fprintf(stderr, "qv_make_assets: cannot write %s\n", rel.c_str());
  return 1;
}

// The edge round the small font's glyphs: nearly black, so text stays
// readable over a floor of any colour and over the options' yellow bars.
const Rgb kGlyphEdge = {1, 1, 1};

// One glyph of the bitmap font drawn into a cell, the 5x7 design scaled by
// `scale`, coloured top to bottom from `top` to `bottom`. With `edged`, every
// pixel that touches the design (diagonals too) is drawn in kGlyphEdge
// first; the design then needs one free pixel on every side in its cell.
void DrawGlyphCell(Canvas& c, int x, int y, int glyph, int scale, Rgb top, Rgb bottom,
                   bool edged = false) {
  if (glyph < 0 || glyph >= kGlyphCount) return;
  const uint8_t* rows = GlyphRows(kGlyphOrder[glyph]);
  if (edged) {
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        if (rows[r] & (0x10 >> k)) {
          c.FillRect(x + (k - 1) * scale, y + (r - 1) * scale, 3 * scale, 3 * scale, kGlyphEdge);
        }
      }
    }
  }
  for (int r = 0; r < 7; ++r) {
    Rgb col = Mix(top, bottom, r / 6.0);
    for (int k = 0; k < 5; ++k) {
      if (rows[r] & (0x10 >> k)) c.FillRect(x + k * scale, y + r * scale, scale, scale, col);
    }
  }
}

// Text centred horizontally in a box.
void CentredText(Canvas& c, int x, int y, int w, const std::string& text, Rgb col, int scale) {
  int tw = TextWidth(text) * scale;
  c.Text(x + (w - tw) / 2, y, text, col, scale);
}

// The same with a one-pixel edge in kGlyphEdge all round it, diagonals too.
void EdgedCentredText(Canvas& c, int x, int y, int w, const std::string& text, Rgb col, int scale) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) CentredText(c, x + dx, y + dy, w, text, kGlyphEdge, scale);
  }
  CentredText(c, x, y, w, text, col, scale);
}

// A regular star or polygon around (cx, cy).
std::vector<double> StarPoints(double cx, double cy, double r0, double r1, int points,
                               double angleDeg) {
  std::vector<double> pts;
  int n = points * 2;
  for (int i = 0; i < n; ++i) {
    double a = (angleDeg + i * 360.0 / n) * kPi / 180.0;
    double r = (i % 2 == 0) ? r0 : r1;
    pts.push_back(cx + r * std::sin(a));
    pts.push_back(cy - r * std::cos(a));
  }
  return pts;
}

std::vector<double> RotatedPoints(const std::vector<double>& local, double cx, double cy,
                                  double sx, double sy, double angleDeg) {
  double a = angleDeg * kPi / 180.0;
  double ca = std::cos(a), sa = std::sin(a);
  std::vector<double> pts;
  for (size_t i = 0; i + 1 < local.size(); i += 2) {
    double x = local[i] * sx, y = local[i + 1] * sy;
    pts.push_back(cx + x * ca - y * sa);
    pts.push_back(cy + x * sa + y * ca);
  }
  return pts;
}

// ---------------------------------------------------------------- common system sheet

// Floor strips: 440 rows of 512 pixels. Row i of each set is screen row i
// of the floor from the horizon (0) to the bottom (219); the strip's centre
// (x 256) is the vanishing point. Set 0 is the checkerboard's base row, set
// 1 the same row with the squares swapped (the depth stripes), so the two
// together form a receding checkerboard.
void DrawFloorStrips(Canvas& c) {
  const Rgb light = {235, 235, 235};
  const Rgb dark = {120, 120, 120};
  for (int set = 0; set < 2; ++set) {
    for (int i = 0; i < 220; ++i) {
      double square = std::max(0.5, 24.0 * (i + 1) / 220.0);  // 24 px squares at the front
      for (int x = 0; x < 512; ++x) {
        // Several samples across the pixel, so the far rows blend to grey
        // instead of shimmering.
        double r = 0, g = 0, b = 0;
        const int samples = square < 4.0 ? 64 : 8;
        for (int s = 0; s < samples; ++s) {
          double sx = x + (s + 0.5) / samples;
          int column = static_cast<int>(std::floor((sx - 256) / square));
          bool odd = ((column % 2) + 2) % 2 == 1;
          if (set == 1) odd = !odd;
          Rgb col = odd ? dark : light;
          r += col.r;
          g += col.g;
          b += col.b;
        }
        double fade = 0.55 + 0.45 * (i / 219.0);  // darker toward the horizon
        c.Plot(x, set * 220 + i,
               Scale({static_cast<int>(r / samples), static_cast<int>(g / samples),
                      static_cast<int>(b / samples)},
                     fade));
      }
    }
  }
}

void DrawFonts(Canvas& c) {
  // Font sets 0..5: 7x9 cells, one colour per set, each glyph edged.
  const Rgb small[6] = {{255, 255, 255}, {255, 236, 80}, {150, 150, 160},
                        {110, 215, 255}, {130, 255, 130}, {255, 120, 110}};
  for (int set = 0; set < 6; ++set) {
    for (int g = 0; g < kGlyphCount; ++g) {
      DrawGlyphCell(c, 7 * g + 1, 969 + 9 * set + 1, g, 1, small[set], Scale(small[set], 0.8),
                    true);
    }
  }
  // Font set 6: 16x21 cells (scale 3 gives 15x21).
  const Rgb big6a = {255, 245, 150}, big6b = {255, 120, 30};
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 13; ++col) {
      DrawGlyphCell(c, 18 * col + 1, 794 + 23 * r, 13 * r + col, 3, big6a, big6b);
    }
  }
  DrawGlyphCell(c, 275, 794, 39, 3, big6a, big6b);
  DrawGlyphCell(c, 362, 793, 42, 3, big6a, big6b);
  // Font set 7: glyphs 1..40 in four rows of ten; glyph 42 shares glyph 40's cell.
  const Rgb big7a = {200, 240, 255}, big7b = {60, 120, 255};
  for (int r = 0; r < 4; ++r) {
    for (int col = 0; col < 10; ++col) {
      DrawGlyphCell(c, 834 + 18 * col, 60 + 23 * r, 1 + 10 * r + col, 3, big7a, big7b);
    }
  }
  // Font sets 8 and 9: 11x15 cells (scale 2 gives 10x14), the first 48 glyphs.
  const Rgb mid8a = {255, 255, 255}, mid8b = {170, 200, 255};
  const Rgb mid9a = {255, 200, 230}, mid9b = {255, 80, 160};
  for (int set = 0; set < 2; ++set) {
    int y0 = set == 0 ? 151 : 199;
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 16; ++col) {
        DrawGlyphCell(c, 833 + 12 * col + 1, y0 + 16 * r + 1, 16 * r + col, 2,
                      set == 0 ? mid8a : mid9a, set == 0 ? mid8b : mid9b);
      }
    }
  }
}

// The player seen from behind: a small craft with a rider. `lean` -1..1
// banks it, `phase` 0..3 animates the engine flame.
void DrawPlayerFrame(Canvas& c, int x, int y, double lean, int phase, Rgb body) {
  double cx = x + 20, cy = y + 36;
  // Engine flame below.
  Rgb flame = phase % 2 ? Rgb{255, 200, 60} : Rgb{255, 120, 40};
  c.FillEllipse(cx, y + 58 + phase, 5, 6 + phase, flame);
  // Wings.
  std::vector<double> wing = {-18, 6, 18, 6, 12, 14, -12, 14};
  c.FillPolygon(RotatedPoints(wing, cx, cy + 8, 1.0, 1.0, lean * 20), Scale(body, 0.7));
  // Body and head.
  c.FillEllipse(cx + lean * 3, cy, 8, 16, body);
  c.FillEllipse(cx + lean * 5, y + 14, 7, 7, {255, 215, 180});
  c.FillEllipse(cx + lean * 5, y + 9, 8, 4, {200, 60, 60});  // cap
  c.Outline(x, y, 40, 68, Scale(body, 0.5));
}

void DrawSystemEffects(Canvas& c) {
  // Player frames (set 34): ten columns of four, then four more, 40x68 each.
  const Rgb body = {90, 150, 255};
  for (int col = 0; col < 10; ++col) {
    for (int r = 0; r < 4; ++r) {
      double lean = (col - 4.5) / 4.5;
      DrawPlayerFrame(c, 41 * col, 441 + 69 * r, lean, r, body);
      c.Text(41 * col + 2, 441 + 69 * r + 2, std::to_string(4 * col + r), {255, 255, 255});
    }
  }
  for (int k = 0; k < 4; ++k) {
    DrawPlayerFrame(c, 41 * k, 717, 0.0, k, {255, 160, 90});
    c.Text(41 * k + 2, 719, std::to_string(40 + k), {255, 255, 255});
  }
  // Player shadow, hat.
  c.FillEllipse(235 + 20, 796 + 8, 19, 7, {50, 50, 60});
  c.FillPolygon({410, 453, 469, 453, 452, 441, 427, 441}, {150, 90, 40});
  // Debris (set 26): tumbling rocks.
  for (int k = 0; k < 4; ++k) {
    std::vector<double> rock = {-25, -10, -8, -26, 18, -20, 27, 2, 12, 24, -14, 22, -27, 8};
    c.FillPolygon(RotatedPoints(rock, 414 + 30.5, 455 + 64 * k + 30.5, 1.0, 1.0, 25.0 * k),
                  {170, 140, 100});
    c.FillEllipse(414 + 24, 455 + 64 * k + 24, 6, 5, {210, 185, 140});
  }
  // Explosion (set 27): a growing fireball.
  for (int k = 0; k < 4; ++k) {
    double cx = 413 + 49.5, cy = 710 + 64 * k + 31.5;
    double s = 0.45 + 0.18 * k;
    c.FillEllipse(cx, cy, 48 * s, 30 * s, {230, 80, 20});
    c.FillEllipse(cx, cy, 34 * s, 21 * s, {255, 160, 40});
    c.FillEllipse(cx, cy, 18 * s, 11 * s, {255, 240, 170});
  }
  // Ground explosion (set 28): a column of fire rising from the ground.
  for (int k = 0; k < 4; ++k) {
    int x0 = 513 + 124 * k;
    double h = 80 + 50 * k;
    for (int s = 0; s < 8; ++s) {
      double t = s / 7.0;
      double cy = 344 + 239 - t * h;
      double r = 55 * (1.0 - 0.6 * t);
      c.FillEllipse(x0 + 61.5, cy, r, 24, Mix({220, 60, 20}, {255, 220, 90}, t));
    }
  }
  // Bullet pop (set 29): an expanding ring.
  for (int k = 0; k < 4; ++k) {
    double cx = 953 + 35.5, cy = 736 + 72 * k + 35.5;
    double r = 12 + 7 * k;
    c.Ring(cx, cy, r - 4, r, Mix({255, 255, 200}, {120, 160, 255}, k / 3.0));
  }
  // Player shots (shot set 1) and their shadow.
  for (int k = 0; k < 4; ++k) {
    double cx = 295 + 32.5, cy = 793 + 35 * k + 16;
    c.FillEllipse(cx, cy, 30 - 2 * k, 14 - k, {60, 200, 255});
    c.FillEllipse(cx, cy, 18 - k, 7, {210, 250, 255});
  }
  c.FillEllipse(295 + 32.5, 933 + 9.5, 30, 8, {50, 50, 60});
  // HUD pieces (set 13): high-score and score labels, the ten-lives and
  // one-life icons.
  c.Text(443, 1014, "HI", {255, 236, 80});
  c.Text(471, 1014, "SCORE", {255, 236, 80});
  c.FillPolygon(StarPoints(407 + 4, 1005 + 9.5, 4, 2, 5, 0), {255, 150, 60});
  c.FillRect(408, 1016, 6, 6, {255, 150, 60});
  c.FillPolygon({416 + 3.5, 1014, 423, 1024, 416, 1024}, {120, 200, 255});
  // Title-menu picture of the common set (set 3 before the title scene's own).
  CentredText(c, 0, 863 + 24, 220, "QUORVANT", {255, 220, 120}, 4);
  CentredText(c, 0, 863 + 66, 220, "PLACEHOLDER", {160, 200, 255}, 2);
  c.Outline(0, 863, 220, 103, {120, 90, 200});
}

// The title scene's pieces of the system sheet: logo strip, menu captions,
// decorative bullets.
void DrawTitlePieces(Canvas& c) {
  // The frame leaves the top rows free for the version label drawn there.
  c.Outline(512, 10, 320, 127, {110, 90, 220});
  CentredText(c, 512, 30, 320, "QUORVANT", {255, 230, 120}, 6);
  CentredText(c, 512, 88, 320, "PSEUDO 3D SHOOTING", {170, 210, 255}, 2);
  const char* entries[5] = {"START", "STAGE SELECT", "RECORDS", "OPTIONS", "QUIT"};
  for (int k = 0; k < 5; ++k) {
    EdgedCentredText(c, 512, 140 + 17 * k + 1, 320, entries[k], {255, 255, 255}, 2);
  }
  for (int k = 0; k < 6; ++k) {
    Rgb col = HueColour(60 * k, 255);
    double cx = 513 + 48 * k + 22.5, cy = 241 + 22.5;
    c.FillEllipse(cx, cy, 21, 21, col);
    c.FillEllipse(cx - 5, cy - 5, 8, 8, Mix(col, {255, 255, 255}, 0.6));
  }
  c.FillEllipse(513 + 22.5, 287 + 11, 20, 9, {50, 50, 60});
}

int GenerateSystemSheet(const std::string& root) {
  Canvas c(1024, 1024);
  DrawFloorStrips(c);
  DrawSystemEffects(c);
  DrawTitlePieces(c);
  DrawFonts(c);
  return Save(root, "image/QV_system.bmp", c);
}

// ---------------------------------------------------------------- stage sheets

enum CellKind { KIND_BULLET, KIND_OBSTACLE, KIND_ENEMY, KIND_BOSS, KIND_PLAYER };

CellKind KindOfSet(int set) {
  if (set >= 1000) return KIND_ENEMY;  // ending-roll pages show enemies
  if ((set >= 110 && set <= 119) || set == 185 || set == 188 || set == 194 || set == 145) {
    return KIND_BULLET;
  }
  if ((set >= 101 && set <= 108) || set == 147 || set == 168 || set == 171 || set == 193 ||
      set == 131 || set == 137 || set == 138 || set == 139) {
    return KIND_OBSTACLE;
  }
  if ((set >= 120 && set <= 128) || set == 134 || set == 144) return KIND_ENEMY;
  if (set == 37 || set == 38 || set == 49) return KIND_PLAYER;
  return KIND_BOSS;
}

void DrawSky(Canvas& c, int x0, int y0, int stage, int variant) {
  int hue = (stage * 41 + variant * 150) % 360;
  Rgb top = Scale(HueColour(hue, 255), 0.25);
  Rgb bottom = Mix(HueColour(hue + 30, 255), {255, 255, 255}, 0.55);
  for (int y = 0; y < 240; ++y) {
    Rgb row = Opaque(Mix(top, bottom, y / 239.0));
    for (int x = 0; x < 320; ++x) c.Plot(x0 + x, y0 + y, row);
  }
  // A sun and distant mountains.
  c.FillEllipse(x0 + 60 + stage * 11 % 200, y0 + 70, 22, 22, Mix(bottom, {255, 250, 200}, 0.7));
  Rgb hills = Opaque(Scale(HueColour(hue + 180, 200), 0.5));
  for (int x = 0; x < 320; ++x) {
    double h = 30 + 18 * std::sin((x + stage * 17) * 2 * kPi / 160.0) +
               9 * std::sin((x * 3 + stage * 5) * 2 * kPi / 320.0);
    for (int y = 240 - static_cast<int>(h); y < 240; ++y) c.Plot(x0 + x, y0 + y, hills);
  }
  char label[32];
  std::snprintf(label, sizeof label, "STAGE %02d", stage);
  c.Text(x0 + 4, y0 + 4, label, {255, 255, 255});
}

// A backdrop layer that repeats every 512 pixels sideways: hills (half-speed
// layer) or blocks (full-speed layer) on black.
void DrawLayer(Canvas& c, int x0, int y0, int h, int stage, bool nearLayer, int variant) {
  int hue = (stage * 41 + 200 + variant * 150 + (nearLayer ? 40 : 0)) % 360;
  Rgb col = Opaque(Scale(HueColour(hue, 255), nearLayer ? 0.55 : 0.75));
  Rgb edge = Mix(col, {255, 255, 255}, 0.35);
  for (int x = 0; x < 512; ++x) {
    double top;
    if (nearLayer) {
      int block = (x / 32 + stage) % 5;
      top = 8 + block * 5;
    } else {
      top = h * 0.45 + h * 0.3 * std::sin((x + stage * 23) * 2 * kPi / 256.0) +
            h * 0.12 * std::sin(x * 2 * kPi / 64.0);
    }
    int t = std::clamp(static_cast<int>(top), 1, h - 1);
    c.Plot(x0 + x, y0 + t, edge);
    for (int y = t + 1; y < h; ++y) c.Plot(x0 + x, y0 + y, col);
  }
}

void DrawShadowCell(Canvas& c, const SheetCell& cell) {
  const Rgb shade = {55, 55, 65};
  if (cell.w < 3 || cell.h < 3) {  // one-pixel rows and 1x1 cells: solid
    c.FillRect(cell.x, cell.y, cell.w, cell.h, shade);
    return;
  }
  c.FillEllipse(cell.x + cell.w / 2.0, cell.y + cell.h / 2.0, cell.w / 2.0 - 0.5, cell.h / 2.0 - 0.5, shade);
}

Rgb CellColour(const SheetCell& cell) { return HueColour(cell.set * 47, 255); }

// Where the layout lets cells overlap, the largest part of a cell that none
// of the cells drawn after it (from index `from` on) covers: each covering
// cell leaves the four strips beside it, and every choice of strips is tried.
// A cell covered whole keeps its full rectangle.
SheetCell LargestOpenPart(const SheetCell& open, const std::vector<const SheetCell*>& drawn, size_t from) {
  for (size_t k = from; k < drawn.size(); ++k) {
    const SheetCell& o = *drawn[k];
    if (o.x >= open.x + open.w || open.x >= o.x + o.w || o.y >= open.y + open.h || open.y >= o.y + o.h) {
      continue;
    }
    const int right = open.x + open.w, bottom = open.y + open.h;
    const SheetCell strips[4] = {
        {open.sheet, open.x, open.y, o.x - open.x, open.h, open.kind, open.set, open.frame},
        {open.sheet, o.x + o.w, open.y, right - (o.x + o.w), open.h, open.kind, open.set, open.frame},
        {open.sheet, open.x, open.y, open.w, o.y - open.y, open.kind, open.set, open.frame},
        {open.sheet, open.x, o.y + o.h, open.w, bottom - (o.y + o.h), open.kind, open.set, open.frame},
    };
    SheetCell best = open;
    best.w = best.h = 0;
    for (const SheetCell& strip : strips) {
      if (strip.w <= 0 || strip.h <= 0) continue;
      SheetCell part = LargestOpenPart(strip, drawn, k + 1);
      if (part.w * part.h > best.w * best.h) best = part;
    }
    return best;
  }
  return open;
}

SheetCell UncoveredPart(const SheetCell& cell, const std::vector<const SheetCell*>& drawn, size_t from) {
  SheetCell open = LargestOpenPart(cell, drawn, from);
  return open.w > 0 && open.h > 0 ? open : cell;
}

void DrawSpriteCell(Canvas& c, const SheetCell& cell) {
  int set = cell.set;
  int frame = std::max(0, cell.frame);
  Rgb main = CellColour(cell);
  Rgb fill = Mix(main, {255, 255, 255}, 0.25);
  Rgb dark = Scale(main, 0.55);
  double cx = cell.x + cell.w / 2.0, cy = cell.y + cell.h / 2.0;
  double rx = std::max(1.0, cell.w / 2.0 - 2.5), ry = std::max(1.0, cell.h / 2.0 - 2.5);
  double spin = frame * 30.0;
  if (set == 118) {  // an attack title drawn on the sheet
    c.FillRect(cell.x + 1, cell.y + 1, cell.w - 2, cell.h - 2, Scale(main, 0.35));
    c.Outline(cell.x, cell.y, cell.w, cell.h, main);
    c.TextClipped(cell.x + (cell.w - TextWidth("FINAL ATTACK")) / 2, cell.y + (cell.h - 7) / 2,
                  "FINAL ATTACK", {255, 240, 150}, 1, cell.x, cell.y, cell.w, cell.h);
    return;
  }
  switch (KindOfSet(set)) {
    case KIND_BULLET:
      c.FillEllipse(cx, cy, rx, ry, main);
      c.FillEllipse(cx - rx * 0.25, cy - ry * 0.25, rx * 0.45, ry * 0.45, {255, 255, 230});
      break;
    case KIND_OBSTACLE: {
      c.FillRect(cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, dark);
      for (int y = cell.y + 4 + (frame % 2) * 4; y < cell.y + cell.h - 3; y += 8) {
        c.FillRect(cell.x + 3, y, cell.w - 6, 2, fill);
      }
      break;
    }
    case KIND_ENEMY: {
      std::vector<double> ship = {0, -1, 0.9, 0.2, 0.35, 0.3, 0, 1, -0.35, 0.3, -0.9, 0.2};
      c.FillPolygon(RotatedPoints(ship, cx, cy, rx, ry, (frame % 4 - 1.5) * 8.0), fill);
      c.FillEllipse(cx, cy - ry * 0.1, rx * 0.22, ry * 0.2, {255, 255, 255});
      break;
    }
    case KIND_PLAYER: {
      c.FillRect(static_cast<int>(cx - rx * 0.9), static_cast<int>(cy - ry * 0.2),
                 static_cast<int>(rx * 1.8), static_cast<int>(ry * 0.8), fill);
      c.FillEllipse(cx - rx * 0.55, cy + ry * 0.65, rx * 0.25, ry * 0.3, dark);
      c.FillEllipse(cx + rx * 0.55, cy + ry * 0.65, rx * 0.25, ry * 0.3, dark);
      c.FillEllipse(cx, cy - ry * 0.45, rx * 0.35, ry * 0.4, {255, 215, 180});
      break;
    }
    case KIND_BOSS: {
      int points = 5 + set % 4;
      c.FillPolygon(RotatedPoints(StarPoints(0, 0, 1.0, 0.55, points, spin), cx, cy, rx, ry, 0), fill);
      if (rx > 6 && ry > 6) {
        c.FillEllipse(cx - rx * 0.2, cy - ry * 0.1, std::max(1.0, rx * 0.1), std::max(1.0, ry * 0.1),
                      {20, 20, 40});
        c.FillEllipse(cx + rx * 0.2, cy - ry * 0.1, std::max(1.0, rx * 0.1), std::max(1.0, ry * 0.1),
                      {20, 20, 40});
      }
      break;
    }
  }
  c.Outline(cell.x, cell.y, cell.w, cell.h, main);
  // Labels: the image set (when it fits) and the frame number.
  int inner = cell.w - 2;
  std::string setLabel = set >= 1000 ? "E" + std::to_string(set - 1000) : std::to_string(set);
  std::string frameLabel = std::to_string(frame);
  if (cell.h >= 28 && cell.w >= 30 && inner >= TextWidth(setLabel) + 2) {
    c.TextClipped(cell.x + 2, cell.y + 2, setLabel, {255, 255, 255}, 1, cell.x, cell.y, cell.w, cell.h);
    c.TextClipped(cell.x + cell.w - 2 - TextWidth(frameLabel), cell.y + cell.h - 9, frameLabel,
                  {255, 255, 120}, 1, cell.x, cell.y, cell.w, cell.h);
  } else if (cell.h >= 9 && inner >= TextWidth(frameLabel)) {
    c.TextClipped(cell.x + (cell.w - TextWidth(frameLabel)) / 2, cell.y + (cell.h - 7) / 2, frameLabel,
                  {255, 255, 255}, 1, cell.x, cell.y, cell.w, cell.h);
  }
}

int NextPow2(int v, int minimum) {
  int p = minimum;
  while (p < v) p *= 2;
  return p;
}

int StageNumberOf(const std::string& sheet) {
  int n = 0;
  if (std::sscanf(sheet.c_str(), "QV_STAGE%d", &n) == 1) return n;
  return 0;
}

int GenerateStageSheets(const std::string& root) {
  // Group the cells by sheet, keeping the table's order.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const SheetCell*>> bySheet;
  for (int i = 0; i < kSheetCellCount; ++i) {
    const SheetCell& cell = kSheetCells[i];
    std::string name = cell.sheet;
    if (name == "QV_system.bmp") continue;
    if (!bySheet.count(name)) order.push_back(name);
    bySheet[name].push_back(&cell);
  }
  int failures = 0;
  for (const std::string& name : order) {
    const auto& cells = bySheet[name];
    int maxX = 0, maxY = 0;
    for (const SheetCell* cell : cells) {
      maxX = std::max(maxX, cell->x + cell->w);
      maxY = std::max(maxY, cell->y + cell->h);
    }
    Canvas c(NextPow2(maxX, 512), NextPow2(maxY, 256));
    int stage = StageNumberOf(name);
    // Backdrops first.
    for (const SheetCell* cell : cells) {
      if (cell->kind != 0 || cell->set < 7 || cell->set > 9) continue;
      int variant = cell->x >= 512 ? 1 : 0;
      if (cell->set == 7 && cell->w == 320 && cell->h == 240) DrawSky(c, cell->x, cell->y, stage, variant);
      if (cell->set == 8) DrawLayer(c, cell->x, cell->y, cell->h, stage, false, variant);
      if (cell->set == 9) DrawLayer(c, cell->x, cell->y, cell->h, stage, true, variant);
    }
    // Then the shadows and sprites from the largest cell to the smallest;
    // every cell's picture goes where no smaller cell covers it.
    std::vector<const SheetCell*> drawn;
    for (const SheetCell* cell : cells) {
      if (cell->kind == 1 || cell->set < 7 || cell->set > 9) drawn.push_back(cell);
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const SheetCell* a, const SheetCell* b) {
      return a->w * a->h > b->w * b->h;
    });
    for (size_t i = 0; i < drawn.size(); ++i) {
      const SheetCell& cell = *drawn[i];
      SheetCell open = UncoveredPart(cell, drawn, i + 1);
      if (cell.kind == 1) {
        DrawShadowCell(c, open);
      } else {
        if (open.w != cell.w || open.h != cell.h) c.Outline(cell.x, cell.y, cell.w, cell.h, CellColour(cell));
        DrawSpriteCell(c, open);
      }
    }
    failures += Save(root, "image/" + name, c);
  }
  return failures;
}

// ---------------------------------------------------------------- whole pictures

int GenerateTitlePictures(const std::string& root) {
  int failures = 0;
  const char* names[2] = {"image/QV_title_english.bmp", "image/QV_title_alpha.bmp"};
  for (int v = 0; v < 2; ++v) {
    Canvas c(320, 240);
    Rgb top = v == 0 ? Rgb{20, 10, 60} : Rgb{60, 10, 30};
    Rgb bottom = v == 0 ? Rgb{120, 160, 255} : Rgb{255, 150, 120};
    for (int y = 0; y < 240; ++y) {
      Rgb row = Opaque(Mix(top, bottom, y / 239.0));
      for (int x = 0; x < 320; ++x) c.Plot(x, y, row);
    }
    // Checkerboard ground toward a vanishing point.
    for (int y = 150; y < 240; ++y) {
      double depth = (y - 140) / 100.0;
      for (int x = 0; x < 320; ++x) {
        int col = static_cast<int>(std::floor((x - 160) / (30.0 * depth)));
        int row = static_cast<int>(std::floor(12.0 / depth));
        bool odd = ((col + row) % 2 + 2) % 2 == 1;
        c.Plot(x, y, odd ? Rgb{90, 90, 110} : Rgb{200, 200, 215});
      }
    }
    CentredText(c, 0, 40, 320, "QUORVANT", {30, 20, 60}, 5);
    CentredText(c, 0, 38, 320, "QUORVANT", {255, 235, 140}, 5);
    CentredText(c, 0, 90, 320, v == 0 ? "ENGLISH TITLE" : "ALPHA TITLE", {255, 255, 255}, 2);
    failures += Save(root, names[v], c);
  }
  return failures;
}

int GenerateLogo(const std::string& root) {
  Canvas c(320, 240);
  c.Outline(20, 70, 280, 100, {120, 100, 230});
  c.Outline(22, 72, 276, 96, {80, 60, 180});
  CentredText(c, 0, 95, 320, "QUORVANT", {255, 240, 170}, 5);
  CentredText(c, 0, 145, 320, "PLACEHOLDER ASSETS", {160, 200, 255}, 1);
  return Save(root, "LOGO/logo_rqn.bmp", c);
}

// Attack-name strips: 18 rows (bosses) x 8 columns (attacks) of 161x14.
int GenerateAttackNames(const std::string& root) {
  Canvas c(161 * 8, 14 * 18);
  for (int r = 0; r < 18; ++r) {
    for (int col = 0; col < 8; ++col) {
      int x = 161 * col, y = 14 * r;
      c.FillRect(x + 1, y + 1, 159, 12, Opaque(Scale(HueColour(r * 20, 255), 0.3)));
      c.Outline(x, y, 161, 14, HueColour(r * 20, 255));
      char label[32];
      std::snprintf(label, sizeof label, "BOSS %02d ATTACK %d", r + 1, col);
      CentredText(c, x, y + 4, 161, label, {255, 240, 150}, 1);
    }
  }
  return Save(root, "image/QV_spellcardlist.bmp", c);
}

void DrawMagicCircle(Canvas& c, Rgb col, int points, int variant) {
  double s = c.width();
  double cx = s / 2.0, cy = s / 2.0, r = s / 2.0 - 2;
  c.Ring(cx, cy, r - 3, r, col);
  c.Ring(cx, cy, r * 0.78 - 2, r * 0.78, Scale(col, 0.8));
  c.Ring(cx, cy, r * 0.2 - 2, r * 0.2, col);
  // A star polygon drawn with lines.
  int step = points == 7 ? 3 : 2;
  for (int k = 0; k < points; ++k) {
    double a0 = (k * 360.0 / points + variant * 15) * kPi / 180.0;
    double a1 = ((k + step) * 360.0 / points + variant * 15) * kPi / 180.0;
    c.Line(cx + r * 0.78 * std::sin(a0), cy - r * 0.78 * std::cos(a0), cx + r * 0.78 * std::sin(a1),
           cy - r * 0.78 * std::cos(a1), col, 2.0);
  }
  // Small marks between the outer rings.
  for (int k = 0; k < 24; ++k) {
    double a = k * 15.0 * kPi / 180.0;
    double rr = r * 0.89;
    c.FillEllipse(cx + rr * std::sin(a), cy - rr * std::cos(a), 1.6, 1.6, Scale(col, 0.9));
  }
}

int GenerateMagicCircles(const std::string& root) {
  struct Circle {
    const char* name;
    Rgb colour;
    int points;
    int variant;
  };
  const Circle circles[] = {
      {"QV_magiccircle1w.bmp", {200, 220, 255}, 5, 0}, {"QV_magiccircle2w.bmp", {230, 240, 255}, 6, 1},
      {"QV_magiccircle3w.bmp", {180, 255, 240}, 8, 2}, {"QV_magiccircle1p.bmp", {255, 140, 230}, 5, 0},
      {"QV_magiccircle2p.bmp", {230, 120, 255}, 6, 1}, {"QV_magiccircle1r.bmp", {255, 90, 80}, 5, 0},
      {"QV_magiccircle2r.bmp", {255, 140, 60}, 6, 1},  {"QV_magiccircle7.bmp", {255, 215, 90}, 7, 0},
  };
  int failures = 0;
  for (const Circle& m : circles) {
    Canvas c(128, 128);
    DrawMagicCircle(c, m.colour, m.points, m.variant);
    failures += Save(root, std::string("image/") + m.name, c);
  }
  // The burst ring's four pictures: rings growing and thinning.
  for (int k = 0; k < 4; ++k) {
    Canvas c(160, 160);
    double r = 30 + 16 * k;
    c.Ring(80, 80, r - (10 - 2 * k), r, Mix({255, 255, 220}, {255, 140, 80}, k / 3.0));
    c.Ring(80, 80, r * 0.6 - 2, r * 0.6, {255, 230, 160});
    char name[64];
    std::snprintf(name, sizeof name, "image/QV_magiccircle_big%d.bmp", k + 1);
    failures += Save(root, name, c);
  }
  return failures;
}

// Character portraits for the cut-ins: 160x224 on black.
int GenerateCutIns(const std::string& root) {
  const char* names[] = {"Brisca", "Brisca2", "Corvel", "Doriel",  "Efka",   "Granisse", "Hadrie",
                         "Ismenda", "Mivora", "Odelle", "Odelle2", "Ondrel", "Pashet",   "Pellane",
                         "Quenna", "Tamsk",  "Torvia", "Urbeth",  "Velquine", "Zarnet"};
  int failures = 0;
  int index = 0;
  for (const char* name : names) {
    Canvas c(160, 224);
    Rgb hair = HueColour(index * 67, 230);
    Rgb dress = HueColour(index * 67 + 150, 210);
    c.Outline(0, 0, 160, 224, Scale(hair, 0.8));
    // Hair, face, body.
    c.FillEllipse(80, 62, 44, 46, hair);
    c.FillEllipse(80, 70, 32, 34, {255, 220, 190});
    c.FillEllipse(68, 66, 4, 6, {40, 40, 80});
    c.FillEllipse(92, 66, 4, 6, {40, 40, 80});
    c.FillRect(72, 86, 16, 3, {200, 90, 90});
    c.FillPolygon({80, 100, 140, 200, 20, 200}, dress);
    c.FillRect(20, 200, 120, 4, Scale(dress, 0.7));
    std::string upper;
    for (const char* p = name; *p; ++p) upper += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p);
    CentredText(c, 0, 209, 160, upper, {255, 255, 255}, 1);
    failures += Save(root, std::string("image/QV_cutin_") + name + ".bmp", c);
    ++index;
  }
  return failures;
}

}  // namespace

int GenerateImages(const std::string& root) {
  int failures = 0;
  failures += GenerateSystemSheet(root);
  failures += GenerateStageSheets(root);
  failures += GenerateTitlePictures(root);
  failures += GenerateLogo(root);
  failures += GenerateAttackNames(root);
  failures += GenerateMagicCircles(root);
  failures += GenerateCutIns(root);
  return failures;
}

}  // namespace assetgen
