// The placeholder asset generator: writes a complete asset tree (pictures,
// sound effects, music, stage timelines and demo replays) in the layout the
// game loads, so that the game runs and the tests have fixtures without the
// real data files. Every run writes the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/sheet_cells.h"

namespace assetgen {

// ---------------------------------------------------------------- output helpers
// Little-endian byte writer.
struct Bytes {
  std::vector<uint8_t> data;
  void U8(int v) { data.push_back(static_cast<uint8_t>(v & 0xFF)); }
  void U16(int v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U8(static_cast<int>(v & 0xFF));
    U8(static_cast<int>((v >> 8) & 0xFF));
    U8(static_cast<int>((v >> 16) & 0xFF));
    U8(static_cast<int>((v >> 24) & 0xFF));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Text(const char* s) {
    while (*s) U8(*s++);
  }
};

// Writes a whole file under the output root (relative path with '/'),
// creating its folder. Returns false on failure.
bool WriteOutputFile(const std::string& root, const std::string& relPath,
                     const std::vector<uint8_t>& bytes);

// ---------------------------------------------------------------- pictures
struct Rgb {
  int r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  void Plot(int x, int y, Rgb c);
  Rgb Get(int x, int y) const;
  void Fill(Rgb c);
  void FillRect(int x, int y, int w, int h, Rgb c);
  void Outline(int x, int y, int w, int h, Rgb c);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgb c);
  void Ring(double cx, double cy, double r0, double r1, Rgb c);
  void Line(double x0, double y0, double x1, double y1, Rgb c, double thickness = 1.0);
  // Filled convex or concave polygon (even-odd rule), points as x,y pairs.
  void FillPolygon(const std::vector<double>& pts, Rgb c);
  // Text in the built-in 5x7 font, each font pixel drawn as a scale x scale
  // block, characters 6 x scale apart. Returns the width drawn.
  int Text(int x, int y, const std::string& text, Rgb c, int scale = 1);
  // Same, clipped to the rectangle (cx, cy, cw, ch).
  int TextClipped(int x, int y, const std::string& text, Rgb c, int scale, int cx, int cy,
                  int cw, int ch);
  // 24-bit bottom-up BMP file image.
  std::vector<uint8_t> EncodeBmp() const;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;  // r, g, b per pixel, top-down
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
};

// Width in pixels of a text at scale 1 (6 per character, minus the last gap).
int TextWidth(const std::string& text);
// 7 rows of 5 bits (bit 4 = leftmost column) for a character; a blank for
// characters the font lacks.
const uint8_t* GlyphRows(char ch);

// A colour from a hue in degrees, full saturation, brightness v (0..255).
Rgb HueColour(int hue, int v = 255);

// ---------------------------------------------------------------- generators
// Each returns the number of files it failed to write (0 = all written).
int GenerateImages(const std::string& root);
int GenerateSounds(const std::string& root);
int GenerateMusic(const std::string& root);
int GenerateData(const std::string& root);

}  // namespace assetgen
