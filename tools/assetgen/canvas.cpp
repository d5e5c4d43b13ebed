// Pixel canvas with a few drawing primitives, a 5x7 pixel font and the BMP
// writer used for every placeholder picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

// Draws the generated pictures in memory and turns them into BMP bytes, which a separate helper
// writes to disk. The shape and text methods all reach the pixel buffer through Plot, so its clip
// test and colour clamping hold for every one of them. Text goes from the string glyphs below to
// packed bit rows, built once on first use, and then to small filled rectangles. The clip
// rectangle is shared state: it spans the whole canvas except while TextClipped is drawing. Shapes
// are decided at pixel centres, which is why 0.5 recurs in the geometry.
struct GlyphDef {
  char ch;
  // FontTable reads characters 0 to 4 of all seven strings, so a new glyph needs seven rows of
  // five characters; an omitted row would be a null pointer there.
  const char* rows[7];
};

// 5 columns x 7 rows; '#' = ink. Lower-case e, u, r, d, l are the game's
// special glyphs (a small e and the four arrows).
const GlyphDef kFont[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", "#...#", ".#.#.", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {';', {".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."}},
    {']', {".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."}},
    {'[', {".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
    {'u', {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "..#.."}},
    {'r', {".....", "..#..", "...#.", "#####", "...#.", "..#..", "....."}},
    {'d', {"..#..", "..#..", "..#..", "..#..", "#.#.#", ".###.", "..#.."}},
    {'l', {".....", "..#..", ".#...", "#####", ".#...", "..#..", "....."}},
    {'@', {".###.", "#...#", "#.###", "#.#.#", "#.###", "#....", ".###."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'\'', {".##..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
};

// Glyphs packed by character code, so a lookup is a plain index. Codes below 128 that kFont lacks
// keep their zeroed rows and therefore draw as blanks.
struct FontTable {
  uint8_t rows[128][7];
  FontTable() {
    std::memset(rows, 0, sizeof(rows));
    for (const GlyphDef& g : kFont) {
      unsigned char c = static_cast<unsigned char>(g.ch);
      for (int r = 0; r < 7; ++r) {
        uint8_t bits = 0;
        for (int k = 0; k < 5; ++k) {
          // The leftmost column goes to bit 4, the order TextClipped tests with the same 0x10 >> k
          // mask: "#...#" becomes 0x11 and "..##." becomes 0x06.
          if (g.rows[r][k] == '#') bits |= static_cast<uint8_t>(0x10 >> k);
        }
        rows[c][r] = bits;
      }
    }
  }
};

// The table is a function static, built on the first call and kept until the program ends, so the
// row pointers GlyphRows hands out stay valid.
const FontTable& Font() {
  static const FontTable table;
  return table;
}

}  // namespace

const uint8_t* GlyphRows(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  // The table has 128 entries; a higher code, such as a byte of a UTF-8 sequence, becomes a space
  // instead of indexing past its end.
  if (c >= 128) c = ' ';
  // Lower-case letters borrow the capitals, except the five that have glyphs of their own.
  // Ordinary words are affected by this: "Score" draws S, C, O, the right arrow and the small e.
  if (c >= 'a' && c <= 'z' && c != 'e' && c != 'u' && c != 'r' && c != 'd' && c != 'l') {
    c = static_cast<unsigned char>(c - 'a' + 'A');
  }
  return Font().rows[c];
}

int TextWidth(const std::string& text) {
  // Without this the formula would give -1 for an empty text. Three characters give 3 * 6 - 1 =
  // 17.
  if (text.empty()) return 0;
  return static_cast<int>(text.size()) * 6 - 1;
}

// Splits the colour circle into six 60-degree sectors; in each, one channel stays at v, one at 0
// and the third rises (t) or falls (q) with the fraction f. Hue 90 at v 255 is sector 1 with f
// 0.5, giving {127, 255, 0}.
Rgb HueColour(int hue, int v) {
  // The second step brings negative hues into range, since % keeps the sign: -30 becomes 330,
  // which falls in sector 5, the default case.
  hue = ((hue % 360) + 360) % 360;
  double h = hue / 60.0;
  int sector = static_cast<int>(h);
  double f = h - sector;
  int p = 0;
  int q = static_cast<int>(v * (1.0 - f));
  int t = static_cast<int>(v * f);
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 3, 0) {
  // The clip limits start at 0 in the class, which would make Plot reject every pixel; here they
  // open to the full canvas.
  clipX1_ = width;
  clipY1_ = height;
}

void Canvas::Plot(int x, int y, Rgb c) {
  // This is the only bounds check for drawing. It suffices because the clip rectangle is kept
  // inside the canvas, both here and in TextClipped.
  if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
  size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
  // Clamping comes before the narrowing cast, so a computed channel of 300 saturates at 255
  // instead of wrapping to 44.
  pixels_[i] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
  pixels_[i + 1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
  pixels_[i + 2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
}

Rgb Canvas::Get(int x, int y) const {
  // Reads are bounded by the canvas and not by the clip rectangle; outside it the answer is black,
  // the same as an untouched pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
  size_t i = (static_cast<size_t>(y) * width_ + x) * 3;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Canvas::Fill(Rgb c) { FillRect(0, 0, width_, height_, c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Plot(i, j, c);
  }
}

void Canvas::Outline(int x, int y, int w, int h, Rgb c) {
  // With a height of 0 the bottom edge would land on y - 1, outside the rectangle, so empty sizes
  // must stop here.
  if (w <= 0 || h <= 0) return;
  for (int i = x; i < x + w; ++i) {
    Plot(i, y, c);
    Plot(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    Plot(x, j, c);
    Plot(x + w - 1, j, c);
  }
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  // Floor and ceil make the scanned box slightly generous; the centre test below decides what is
  // drawn. Radius 1 around (5, 5) fills the four pixels 4..5 by 4..5.
  int y0 = static_cast<int>(std::floor(cy - ry));
  int y1 = static_cast<int>(std::ceil(cy + ry));
  int x0 = static_cast<int>(std::floor(cx - rx));
  int x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx;
      double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Plot(x, y, c);
    }
  }
}

void Canvas::Ring(double cx, double cy, double r0, double r1, Rgb c) {
  int y0 = static_cast<int>(std::floor(cy - r1));
  int y1 = static_cast<int>(std::ceil(cy + r1));
  int x0 = static_cast<int>(std::floor(cx - r1));
  int x1 = static_cast<int>(std::ceil(cx + r1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double dx = x + 0.5 - cx;
      double dy = y + 0.5 - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      // Both radii are inclusive, and r0 = 0 gives a filled disc.
      if (d >= r0 && d <= r1) Plot(x, y, c);
    }
  }
}

void Canvas::Line(double x0, double y0, double x1, double y1, Rgb c, double thickness) {
  double len = std::hypot(x1 - x0, y1 - y0);
  // Samples lie at most half a pixel apart, so the stroke has no gaps: length 10 gives 21 steps.
  // The + 1 also keeps the division below valid for a line of zero length.
  int steps = static_cast<int>(len * 2) + 1;
  double r = thickness / 2.0;
  for (int s = 0; s <= steps; ++s) {
    double t = static_cast<double>(s) / steps;
    double x = x0 + (x1 - x0) * t;
    double y = y0 + (y1 - y0) * t;
    if (thickness <= 1.0) {
      // Floor rather than a bare cast, which would pull -0.5 to 0 and draw an off-canvas point in
      // the first column.
      Plot(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
    } else {
      FillEllipse(x, y, r, r, c);
    }
  }
}

// Scanline fill: for each pixel row it collects where the edges cross the row's centre line, sorts
// those x values and fills between pairs. The last point joins back to the first, so callers need
// not repeat it.
void Canvas::FillPolygon(const std::vector<double>& pts, Rgb c) {
  size_t n = pts.size() / 2;
  if (n < 3) return;
  double minY = pts[1], maxY = pts[1];
  for (size_t i = 0; i < n; ++i) {
    minY = std::min(minY, pts[2 * i + 1]);
    maxY = std::max(maxY, pts[2 * i + 1]);
  }
  std::vector<double> xs;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      double ax = pts[2 * i], ay = pts[2 * i + 1];
      double bx = pts[2 * ((i + 1) % n)], by = pts[2 * ((i + 1) % n) + 1];
      // One end counts as inclusive and the other as exclusive, so a vertex exactly on the line is
      // not counted twice where two edges pass through it. Horizontal edges never qualify, which
      // keeps by - ay from being zero in the division.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
        xs.push_back(ax + (sy - ay) * (bx - ax) / (by - ay));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Keeps the pixels whose centres lie within the span: crossings at 2.3 and 5.7 fill x = 2 to
      // 5.
      int xa = static_cast<int>(std::ceil(xs[k] - 0.5));
      int xb = static_cast<int>(std::floor(xs[k + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) Plot(x, y, c);
    }
  }
}

int Canvas::Text(int x, int y, const std::string& text, Rgb c, int scale) {
  return TextClipped(x, y, text, c, scale, 0, 0, width_, height_);
}

int Canvas::TextClipped(int x, int y, const std::string& text, Rgb c, int scale, int cx, int cy,
                        int cw, int ch) {
  // Saved and put back after the loop, because FillRect obeys the clip through Plot. An early
  // return in between would leave later drawing confined to this rectangle.
  int ox0 = clipX0_, oy0 = clipY0_, ox1 = clipX1_, oy1 = clipY1_;
  clipX0_ = std::max(0, cx);
  clipY0_ = std::max(0, cy);
  // Limiting the rectangle to the canvas upholds what Plot relies on. A rectangle wholly outside
  // leaves an empty clip, and nothing is drawn.
  clipX1_ = std::min(width_, cx + cw);
  clipY1_ = std::min(height_, cy + ch);
  int pen = x;
  for (char chr : text) {
    const uint8_t* rows = GlyphRows(chr);
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        if (rows[r] & (0x10 >> k)) FillRect(pen + k * scale, y + r * scale, scale, scale, c);
      }
    }
    pen += 6 * scale;
  }
  clipX0_ = ox0;
  clipY0_ = oy0;
  clipX1_ = ox1;
  clipY1_ = oy1;
  // The full text width, whatever was clipped away: three characters at scale 2 return 34.
  return TextWidth(text) * scale;
}

std::vector<uint8_t> Canvas::EncodeBmp() const {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  int rowBytes = (width_ * 3 + 3) & ~3;
  uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * height_;
  Bytes b;
  b.data.reserve(54 + imageBytes);
  // File header.
  b.U8('B');
  b.U8('M');
  // The pixel data follows 14 bytes of file header and 40 of info header, hence 54 here and as the
  // data offset below.
  b.U32(54 + imageBytes);
  b.U16(0);
  b.U16(0);
  b.U32(54);
  // Info header (40 bytes), bottom-up rows.
  b.U32(40);
  b.I32(width_);
  b.I32(height_);
  b.U16(1);
  b.U16(24);
  b.U32(0);  // no compression
  b.U32(imageBytes);
  b.I32(2835);  // 72 dpi
  b.I32(2835);
  b.U32(0);
  b.U32(0);
  // A positive height in the header means the bottom row is stored first, while pixels_ runs
  // top-down, so rows are written in reverse.
  for (int y = height_ - 1; y >= 0; --y) {
    const uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * 3];
    for (int x = 0; x < width_; ++x) {
      b.U8(row[x * 3 + 2]);  // blue
      b.U8(row[x * 3 + 1]);  // green
      b.U8(row[x * 3]);      // red
    }
    for (int p = width_ * 3; p < rowBytes; ++p) b.U8(0);
  }
  return b.data;
}

bool WriteOutputFile(const std::string& root, const std::string& relPath,
                     const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  // relPath must be relative, since joining an absolute path would discard root.
  fs::path path = fs::path(root) / relPath;
  std::error_code ec;
  // The error code overload does not throw on a filesystem error, and ec is not examined: if the
  // folder could not be made, opening the file fails and the function returns false.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace assetgen
