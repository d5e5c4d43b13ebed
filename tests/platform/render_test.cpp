// Exact pixel checks of the software renderer: colour key, blend modes,
// brightness, quarter turns, mirrored pivots, stretches, clipping, image
// handles and captures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/render_scene.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RendererStart(320, 240);
    DeleteAllImages(0);
    SetBlendMode(0, 255);
    SetDrawBrightness(255, 255, 255);
    SetDrawTarget(DRAW_TARGET_BACK);
    ResetClipRect();
  }
  void TearDown() override {
    SetBlendMode(0, 255);
    SetDrawBrightness(255, 255, 255);
    SetDrawTarget(DRAW_TARGET_BACK);
  }

  static uint32_t Back(int x, int y) {
    int w = 0, h = 0;
    const uint32_t* px = RendererBack(&w, &h);
    return px[y * w + x];
  }
  static void FillBack(uint32_t c) {
    int w = 0, h = 0;
    uint32_t* px = RendererBack(&w, &h);
    for (int i = 0; i < w * h; ++i) px[i] = c;
  }
  // Counts back-buffer pixels that differ from c.
  static int CountNot(uint32_t c) {
    int w = 0, h = 0;
    const uint32_t* px = RendererBack(&w, &h);
    int n = 0;
    for (int i = 0; i < w * h; ++i) n += px[i] != c;
    return n;
  }
  // A picture of w x h pixels (row-major) made by drawing into a blank image.
  static int Picture(int w, int h, const std::vector<uint32_t>& px) {
    int img = MakeGraph(w, h);
    EXPECT_GE(img, 0);
    EXPECT_EQ(SetDrawTarget(img), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) PlotPixel(x, y, px[size_t(y * w + x)]);
    SetDrawTarget(DRAW_TARGET_BACK);
    return img;
  }
  // A w x h picture whose pixel (i, j) is 0x100000 * (j + 1) + 0x10 * (i + 1): all distinct, none black.
  static int Numbered(int w, int h) {
    std::vector<uint32_t> px;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) px.push_back(Code(i, j));
    return Picture(w, h, px);
  }
  static uint32_t Code(int i, int j) { return 0x100000u * uint32_t(j + 1) + 0x10u * uint32_t(i + 1); }
};

TEST_F(RenderTest, ColourKeySkipsOnlyExactBlack) {
  int img = Picture(3, 1, {0x000000, 0x010000, 0xFFFFFF});
  FillBack(0x123456);
  ASSERT_EQ(DrawImage(10, 5, img, 1), 0);
  EXPECT_EQ(Back(10, 5), 0x123456u);
  EXPECT_EQ(Back(11, 5), 0x010000u);
  EXPECT_EQ(Back(12, 5), 0xFFFFFFu);
  ASSERT_EQ(DrawImage(10, 6, img, 0), 0);
  EXPECT_EQ(Back(10, 6), 0x000000u);
  // The key applies to the turned and stretched draws too.
  FillBack(0x123456);
  DrawImageRotatedAbout(20, 20, 0, 0, 1.0, kPi / 2, img, 1, 0);
  EXPECT_EQ(Back(19, 20), 0x123456u);
  EXPECT_EQ(Back(19, 21), 0x010000u);
  DrawImageStretched(30, 30, 36, 31, img, 1);
  EXPECT_EQ(Back(30, 30), 0x123456u);
  EXPECT_EQ(Back(31, 30), 0x123456u);
  EXPECT_EQ(Back(32, 30), 0x010000u);
}

struct BlendCase {
  int mode, param;
  uint32_t src, dst, want;
};

// src (200,100,50) over dst (60,120,180); every division truncates.
const BlendCase kBlendCases[] = {
    {0, 100, 0xC86432, 0x3C78B4, 0xC86432},
    {1, 100, 0xC86432, 0x3C78B4, 0x726F80},   // 78+36, 39+72, 19+109
    {1, 0, 0xC86432, 0x3C78B4, 0x3C78B4},
    {1, 255, 0xC86432, 0x3C78B4, 0xC86432},
    {1, 300, 0xC86432, 0x3C78B4, 0xC86432},   // parameter clamped to 255
    {2, 100, 0xC86432, 0x3C78B4, 0x8A9FC7},   // 60+78, 120+39, 180+19
    {2, 255, 0xC86432, 0x3C78B4, 0xFFDCE6},   // red clamps at 255
    {2, -5, 0xC86432, 0x3C78B4, 0x3C78B4},    // parameter clamped to 0
    {3, 100, 0xC86432, 0x3C78B4, 0x0051A1},   // red clamps at 0
    {3, 255, 0xC86432, 0xFFFFFF, 0x379BCD},
    {4, 100, 0xC86432, 0x3C78B4, 0x2F2F23},   // 12000/255, 12000/255, 9000/255
    {4, 255, 0xFFFFFF, 0x3C78B4, 0x3C78B4},
};

TEST_F(RenderTest, BlendModesGiveExactValuesForImagesAndShapes) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " param " << c.param);
    int img = Picture(1, 1, {c.src});
    FillBack(c.dst);
    ASSERT_EQ(SetBlendMode(c.mode, c.param), 0);
    DrawImage(0, 0, img, 1);
    DrawImageRotated(2, 0, 1.0, 0.0, img, 1, 0);   // 1x1 centred: lands on (2, 0)
    DrawImageStretched(4, 0, 6, 1, img, 1);
    PlotPixel(7, 0, c.src);
    DrawRect(8, 0, 10, 1, c.src, 1);
    DrawLineSegment(10, 0, 11, 0, c.src, 1);
    DrawCircleShape(13, 0, 0, c.src, 1);
    SetBlendMode(0, 0);
    for (int x : {0, 2, 4, 5, 7, 8, 9, 10, 11, 13}) EXPECT_EQ(Back(x, 0), c.want) << "x " << x;
    EXPECT_EQ(Back(1, 0), c.dst);
    EXPECT_EQ(Back(3, 0), c.dst);
    EXPECT_EQ(Back(6, 0), c.dst);
  }
  EXPECT_EQ(SetBlendMode(5, 0), -1);
}

TEST_F(RenderTest, AlphaMatchesTruncatedProductsForEveryValue) {
  // Row p of a 256x256 target gets a 0..255 ramp at alpha p over black:
  // every pixel must be v * p / 255, truncated.
  std::vector<uint32_t> ramp;
  for (uint32_t v = 0; v < 256; ++v) ramp.push_back((v << 16) | (v << 8) | v);
  int img = Picture(256, 1, ramp);
  int canvas = MakeGraph(256, 256);
  ASSERT_EQ(SetDrawTarget(canvas), 0);
  for (int p = 0; p < 256; ++p) {
    SetBlendMode(1, p);
    DrawImage(0, p, img, 0);
  }
  SetBlendMode(0, 0);
  // Read the canvas back through a capture-free path: draw it to the back buffer.
  SetDrawTarget(DRAW_TARGET_BACK);
  RendererStart(256, 256);
  DrawImage(0, 0, canvas, 0);
  int bad = 0;
  for (int p = 0; p < 256; ++p)
    for (uint32_t v = 0; v < 256; ++v) {
      uint32_t e = v * uint32_t(p) / 255;
      bad += Back(int(v), p) != ((e << 16) | (e << 8) | e);
    }
  EXPECT_EQ(bad, 0);
}

TEST_F(RenderTest, BrightnessScalesTheSourceBeforeBlending) {
  int img = Picture(2, 1, {0xC86432, 0x000000});
  FillBack(0x3C78B4);
  SetDrawBrightness(128, 255, 0);
  DrawImage(0, 0, img, 1);
  EXPECT_EQ(Back(0, 0), 0x646400u);   // 200*128/255 = 100
  EXPECT_EQ(Back(1, 0), 0x3C78B4u);   // the key is tested before brightness
  SetBlendMode(1, 100);
  DrawImage(0, 1, img, 1);
  EXPECT_EQ(Back(0, 1), 0x4B6F6Du);   // 39+36, 39+72, 0+109
  SetBlendMode(0, 0);
  DrawRect(0, 2, 1, 3, 0xC86432, 1);
  EXPECT_EQ(Back(0, 2), 0x646400u);
  SetDrawBrightness(300, -4, 255);    // clamped to 255, 0, 255
  DrawImage(0, 3, img, 1);
  EXPECT_EQ(Back(0, 3), 0xC80032u);
}

// Where target pixel centres carry picture pixel (i, j) under a quarter
// turn k about the integer pivot (cx, cy) placed on (x, y).
void QuarterTurnSpot(int k, int i, int j, int x, int y, int cx, int cy, int* tx, int* ty) {
  // Offsets doubled so the half-pixel centres stay whole.
  int ox = 2 * (i - cx) + 1, oy = 2 * (j - cy) + 1;
  for (int n = 0; n < k; ++n) {
    int t = ox;
    ox = -oy;
    oy = t;
  }
  // The centre x + ox / 2 (ox odd) lies in pixel x + (ox - 1) / 2.
  *tx = x + (ox - 1) / 2;
  *ty = y + (oy - 1) / 2;
}

TEST_F(RenderTest, QuarterTurnsArePixelPermutations) {
  const int w = 5, h = 3;
  int img = Numbered(w, h);
  for (int k = 0; k < 4; ++k) {
    // Both the exact quarter turn and the game's degree conversion.
    for (double angle : {k * kPi / 2, k * 90 * 3.141592654 * (1.0 / 180)}) {
      SCOPED_TRACE(testing::Message() << "turn " << k << " angle " << angle);
      FillBack(0);
      ASSERT_EQ(DrawImageRotatedAbout(100, 100, 1, 2, 1.0, angle, img, 0, 0), 0);
      EXPECT_EQ(CountNot(0), w * h);
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          int tx, ty;
          QuarterTurnSpot(k, i, j, 100, 100, 1, 2, &tx, &ty);
          EXPECT_EQ(Back(tx, ty), Code(i, j)) << i << "," << j;
        }
    }
  }
  // A quarter turn clockwise takes the top-left pixel to the top-right.
  FillBack(0);
  DrawImageRotatedAbout(10, 10, 0, 0, 1.0, kPi / 2, img, 0, 0);
  EXPECT_EQ(Back(9, 10), Code(0, 0));
  EXPECT_EQ(Back(9, 14), Code(4, 0));
  EXPECT_EQ(Back(7, 10), Code(0, 2));
}

TEST_F(RenderTest, UnturnedRotatedDrawsMatchPlainDraws) {
  int img = Numbered(4, 3);
  FillBack(0);
  DrawImageRotatedAbout(50, 50, 1, 2, 1.0, 0.0, img, 0, 0);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Back(49 + i, 48 + j), Code(i, j));
  EXPECT_EQ(CountNot(0), 12);
  // Centred draws: centre = (w / 2, h / 2) in whole pixels.
  int odd = Numbered(3, 3);
  FillBack(0);
  DrawImageRotated(20, 20, 1.0, 0.0, odd, 0, 0);
  EXPECT_EQ(Back(20, 20), Code(1, 1));
  EXPECT_EQ(Back(19, 19), Code(0, 0));
  EXPECT_EQ(Back(21, 21), Code(2, 2));
  EXPECT_EQ(CountNot(0), 9);
  FillBack(0);
  DrawImageRotated(20, 20, 1.0, 0.0, img, 0, 0);   // 4x3: centre (2, 1)
  EXPECT_EQ(Back(18, 19), Code(0, 0));
  EXPECT_EQ(Back(21, 21), Code(3, 2));
  EXPECT_EQ(CountNot(0), 12);
}

TEST_F(RenderTest, MirroredDrawsKeepTheirBox) {
  int img = Numbered(4, 2);
  FillBack(0);
  DrawImageMirrored(10, 10, img, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Back(10 + i, 10), Code(3 - i, 0));
  // Pivot (1, 0) is a point of the picture as drawn (mirrored): the box is
  // x 9..12 either way.
  FillBack(0);
  DrawImageRotatedAbout(10, 20, 1, 0, 1.0, 0.0, img, 0, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Back(9 + i, 20), Code(3 - i, 0));
    EXPECT_EQ(Back(9 + i, 21), Code(3 - i, 1));
  }
  EXPECT_EQ(CountNot(0), 8);
  // Mirrored, then turned a quarter clockwise: the drawn picture's top-left
  // (source top-right) goes to the top-right.
  FillBack(0);
  DrawImageRotatedAbout(10, 30, 0, 0, 1.0, kPi / 2, img, 0, 1);
  EXPECT_EQ(Back(9, 30), Code(3, 0));
  EXPECT_EQ(Back(9, 33), Code(0, 0));
  EXPECT_EQ(Back(8, 30), Code(3, 1));
  EXPECT_EQ(CountNot(0), 8);
  // A centred mirrored draw of an odd picture keeps the middle column.
  int odd = Numbered(3, 1);
  FillBack(0);
  DrawImageRotated(40, 40, 1.0, 0.0, odd, 0, 1);
  EXPECT_EQ(Back(39, 40), Code(2, 0));
  EXPECT_EQ(Back(40, 40), Code(1, 0));
  EXPECT_EQ(Back(41, 40), Code(0, 0));
}

TEST_F(RenderTest, ScalesFollowTheAffineMapping) {
  int img = Numbered(2, 2);
  FillBack(0);
  EXPECT_EQ(DrawImageRotatedAbout(10, 10, 0, 0, 0.0, 0.0, img, 0, 0), 0);
  EXPECT_EQ(CountNot(0), 0);
  // Twice as large: each picture pixel covers 2x2.
  DrawImageRotatedAbout(10, 10, 0, 0, 2.0, 0.0, img, 0, 0);
  EXPECT_EQ(CountNot(0), 16);
  EXPECT_EQ(Back(11, 11), Code(0, 0));
  EXPECT_EQ(Back(12, 10), Code(1, 0));
  EXPECT_EQ(Back(13, 13), Code(1, 1));
  // Scale -1 is a half turn about the pivot.
  FillBack(0);
  DrawImageRotatedAbout(50, 50, 0, 0, -1.0, 0.0, img, 0, 0);
  EXPECT_EQ(CountNot(0), 4);
  EXPECT_EQ(Back(49, 49), Code(0, 0));
  EXPECT_EQ(Back(48, 48), Code(1, 1));
  // Non-finite values draw nothing.
  FillBack(0);
  DrawImageRotatedAbout(50, 50, 0, 0, NAN, 0.0, img, 0, 0);
  DrawImageRotatedAbout(50, 50, 0, 0, 1.0, INFINITY, img, 0, 0);
  EXPECT_EQ(CountNot(0), 0);
}

// Checks a drawn picture against the ideal mapping: a target pixel whose
// centre falls clearly inside picture pixel (i, j) must show it, one whose
// centre falls clearly outside must be untouched; centres within a hair of a
// picture pixel edge may go either way.
struct Mapping {
  double px, py, cx, cy;       // target pivot, picture pivot
  double ixx, ixy, iyx, iyy;   // target offset -> picture offset
  bool mirror;
};

int CountMappingFaults(const Mapping& m, int w, int h, uint32_t (*code)(int, int)) {
  int tw = 0, th = 0;
  const uint32_t* px = RendererBack(&tw, &th);
  const double hair = 1e-3;
  int faults = 0;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      double dx = x + 0.5 - m.px, dy = y + 0.5 - m.py;
      double u = m.cx + m.ixx * dx + m.ixy * dy, v = m.cy + m.iyx * dx + m.iyy * dy;
      auto nearEdge = [&](double t) { return std::fabs(t - std::round(t)) < hair; };
      if (nearEdge(u) || nearEdge(v)) continue;
      bool inside = u > 0 && u < w && v > 0 && v < h;
      uint32_t got = px[y * tw + x];
      if (!inside) {
        faults += got != 0;
        continue;
      }
      int i = int(std::floor(u)), j = int(std::floor(v));
      if (m.mirror) i = w - 1 - i;
      faults += got != code(i, j);
    }
  return faults;
}

TEST_F(RenderTest, TurnedAndStretchedDrawsFollowTheIdealMapping) {
  const int w = 13, h = 7;
  int img = Numbered(w, h);
  uint32_t seed = 99;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % uint32_t(n));
  };
  for (int round = 0; round < 150; ++round) {
    FillBack(0);
    Mapping m{};
    int x = next(320), y = next(240), cx = next(w + 6) - 3, cy = next(h + 6) - 3;
    bool turn = next(3) != 0;
    SCOPED_TRACE(testing::Message() << "round " << round);
    if (turn) {
      double scale = (next(2) ? 1 : -1) * (0.2 + next(600) / 100.0);
      double angle = next(10000) / 10000.0 * 2 * kPi;
      m.mirror = next(2) != 0;
      ASSERT_EQ(DrawImageRotatedAbout(x, y, cx, cy, scale, angle, img, 0, m.mirror ? 1 : 0), 0);
      double s = std::sin(angle), c = std::cos(angle);
      m = {double(x), double(y), double(cx), double(cy), c / scale, s / scale, -s / scale, c / scale, m.mirror};
    } else {
      int x2 = x + next(200) - 100, y2 = y + next(160) - 80;
      if (x2 == x || y2 == y) continue;
      ASSERT_EQ(DrawImageStretched(x, y, x2, y2, img, 0), 0);
      m = {double(x), double(y), 0, 0, double(w) / (x2 - x), 0, 0, double(h) / (y2 - y), false};
    }
    EXPECT_EQ(CountMappingFaults(m, w, h, &Code), 0);
  }
}

TEST_F(RenderTest, ExtremeParametersNeverWriteOutsideTheTarget) {
  // The target is a cut of a larger sheet: a write outside the cut would
  // land on the sheet around it.
  int sheet = MakeGraph(64, 64);
  int target = DeriveSubImage(16, 16, 32, 32, sheet);
  int img = Numbered(9, 5);
  ASSERT_EQ(SetDrawTarget(target), 0);
  const int big = 2000000000;
  const int coords[] = {-big, -100000, -40, -1, 0, 5, 31, 32, 33, 1000, big};
  const double scales[] = {1e-9, 1e-4, 0.01, 1.0, -3.0, 97.5, 1e6, 1e12};
  int n = 0;
  for (int x : coords)
    for (int y : coords) {
      for (double sc : scales) {
        DrawImageRotatedAbout(x, y, (n * 7) % 11 - 1, (n * 3) % 7 - 1, sc, n * 0.7, img, n & 1, n & 2);
        DrawImageRotated(x, y, sc, -n * 1.3, img, 0, n & 1);
        ++n;
      }
      for (int x2 : coords) {
        DrawImageStretched(x, y, x2, y + (x2 & 63) - 20, img, 0);
        DrawRect(x, y, x2, y + 7, 0xFFFFFF, n & 1);
        DrawLineSegment(x, y, x2, 31 - y, 0xFFFFFF, 1);
        ++n;
      }
      DrawCircleShape(x, y, (x & 0xFFFF) + 1, 0xFFFFFF, n & 1);
      DrawEllipse(x, y, 40, (y & 0xFFF) + 1, 0xFFFFFF, n & 1);
      DrawImage(x, y, img, 0);
      DrawImageMirrored(x, y, img, 1);
      PlotPixel(x, y, 0xFFFFFF);
      DrawDefaultText(x, y, 0xFFFFFF, "Az");
    }
  SetDrawTarget(DRAW_TARGET_BACK);
  FillBack(0);
  DrawImage(0, 0, sheet, 0);
  int outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (!(x >= 16 && x < 48 && y >= 16 && y < 48)) outside += Back(x, y) != 0;
  EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, StretchedRectanglesIncludingReversedOnes) {
  int img = Numbered(2, 1);
  FillBack(0);
  DrawImageStretched(6, 0, 10, 2, img, 0);
  uint32_t a = Code(0, 0), b = Code(1, 0);
  EXPECT_EQ(Back(6, 0), a);
  EXPECT_EQ(Back(7, 1), a);
  EXPECT_EQ(Back(8, 0), b);
  EXPECT_EQ(Back(9, 1), b);
  EXPECT_EQ(CountNot(0), 8);
  // Reversed x: the same box [6, 10), mirrored.
  FillBack(0);
  DrawImageStretched(10, 0, 6, 2, img, 0);
  EXPECT_EQ(Back(6, 0), b);
  EXPECT_EQ(Back(7, 0), b);
  EXPECT_EQ(Back(8, 1), a);
  EXPECT_EQ(Back(9, 1), a);
  EXPECT_EQ(CountNot(0), 8);
  // Reversed y on a 1x2 picture flips it upside down.
  int tall = Numbered(1, 2);
  FillBack(0);
  DrawImageStretched(0, 13, 1, 10, tall, 0);
  EXPECT_EQ(Back(0, 10), Code(0, 1));
  EXPECT_EQ(Back(0, 12), Code(0, 0));
  EXPECT_EQ(CountNot(0), 3);
  // Empty rectangles draw nothing.
  FillBack(0);
  DrawImageStretched(5, 5, 5, 9, img, 0);
  EXPECT_EQ(CountNot(0), 0);
}

TEST_F(RenderTest, ClipRectIsExclusiveAndBoundedByTheTarget) {
  FillBack(0);
  ASSERT_EQ(SetClipRect(2, 3, 5, 7), 0);
  DrawRect(0, 0, 20, 20, 0xFFFFFF, 1);
  EXPECT_EQ(CountNot(0), 3 * 4);
  EXPECT_EQ(Back(2, 3), 0xFFFFFFu);
  EXPECT_EQ(Back(4, 6), 0xFFFFFFu);
  EXPECT_EQ(Back(5, 6), 0u);
  EXPECT_EQ(Back(4, 7), 0u);
  // Images, turned images, lines and circles honour it too. (Changing the
  // draw target resets the clip, so set it again after making the picture.)
  int img = Numbered(8, 8);
  SetClipRect(2, 3, 5, 7);
  FillBack(0);
  DrawImage(0, 0, img, 0);
  DrawImageRotated(4, 4, 3.0, 0.3, img, 0, 1);
  DrawLineSegment(0, 5, 30, 5, 0xFFFFFF, 1);
  DrawCircleShape(3, 5, 10, 0xFFFFFF, 1);
  int w = 0, h = 0;
  const uint32_t* px = RendererBack(&w, &h);
  int outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[y * w + x] != 0 && !(x >= 2 && x < 5 && y >= 3 && y < 7)) ++outside;
  EXPECT_EQ(outside, 0);
  // A rectangle beyond the target is cut to it; ClearDrawTarget ignores the clip.
  SetClipRect(-50, -50, 1000, 1000);
  FillBack(0);
  DrawRect(-10, -10, 400, 300, 0x0000FF, 1);
  EXPECT_EQ(CountNot(0x0000FF), 0);
  SetClipRect(0, 0, 1, 1);
  ClearDrawTarget();
  EXPECT_EQ(CountNot(0), 0);
  ResetClipRect();
  DrawRect(0, 0, 320, 240, 0x0000FF, 1);
  EXPECT_EQ(CountNot(0x0000FF), 0);
}

TEST_F(RenderTest, ShapesCoverExactPixels) {
  FillBack(0);
  // Outline boxes: right and bottom exclusive, every pixel drawn once.
  SetBlendMode(2, 255);
  DrawRect(10, 10, 14, 13, 0x010101, 0);
  DrawRect(30, 30, 26, 27, 0x010101, 0);   // corners in any order
  DrawCircleShape(100, 100, 6, 0x010101, 0);
  DrawEllipse(150, 100, 9, 4, 0x010101, 0);
  DrawLineSegment(200, 10, 210, 14, 0x010101, 1);
  SetBlendMode(0, 0);
  int w = 0, h = 0;
  const uint32_t* px = RendererBack(&w, &h);
  int doubled = 0;
  for (int i = 0; i < w * h; ++i) doubled += px[i] > 0x010101;
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(Back(10, 10), 0x010101u);
  EXPECT_EQ(Back(13, 12), 0x010101u);
  EXPECT_EQ(Back(11, 11), 0u);
  EXPECT_EQ(Back(14, 10), 0u);
  EXPECT_EQ(Back(26, 27), 0x010101u);
  EXPECT_EQ(Back(29, 29), 0x010101u);
  EXPECT_EQ(Back(100, 94), 0x010101u);
  EXPECT_EQ(Back(100, 100), 0u);
  EXPECT_EQ(Back(200, 10), 0x010101u);   // both line ends are drawn
  EXPECT_EQ(Back(210, 14), 0x010101u);
  // A filled circle of radius 2 is the 13 pixels with dx^2 + dy^2 <= 4.
  FillBack(0);
  DrawCircleShape(50, 50, 2, 0xFFFFFF, 1);
  EXPECT_EQ(CountNot(0), 13);
  EXPECT_EQ(Back(52, 50), 0xFFFFFFu);
  EXPECT_EQ(Back(51, 52), 0u);
  // An outline circle is the filled circle's border: the pixels with a
  // neighbour outside it, (+-2, 0), (0, +-2) and (+-1, +-1).
  FillBack(0);
  DrawCircleShape(50, 50, 2, 0xFFFFFF, 0);
  EXPECT_EQ(CountNot(0), 8);
  EXPECT_EQ(Back(51, 51), 0xFFFFFFu);
  EXPECT_EQ(Back(51, 50), 0u);
  EXPECT_EQ(Back(50, 50), 0u);
  // A line is as long as its longer side, ends included.
  FillBack(0);
  DrawLineSegment(5, 5, 12, 8, 0xFFFFFF, 1);
  EXPECT_EQ(CountNot(0), 8);
  DrawLineSegment(20, 20, 20, 20, 0xFFFFFF, 1);
  EXPECT_EQ(CountNot(0), 9);
  // Huge radii stay exact: a filled giant covers the screen, its outline
  // lies far outside it.
  FillBack(0);
  DrawCircleShape(160, 120, 2000000000, 0x00FF00, 0);
  DrawEllipse(160, 120, 2000000000, 1900000000, 0x00FF00, 0);
  EXPECT_EQ(CountNot(0), 0);
  DrawEllipse(160, 120, 2000000000, 1900000000, 0x00FF00, 1);
  EXPECT_EQ(CountNot(0x00FF00), 0);
  // A degenerate ellipse is a line.
  FillBack(0);
  DrawEllipse(50, 50, 3, 0, 0xFFFFFF, 1);
  EXPECT_EQ(CountNot(0), 7);
}

TEST_F(RenderTest, StaleAndInvalidHandlesDrawNothing) {
  int img = Numbered(2, 2);
  int w = 7, h = 9;
  ASSERT_EQ(GetImageSize(img, &w, &h), 0);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(DeleteImage(img, 0), 0);
  int next = Numbered(3, 3);
  EXPECT_NE(next, img);
  FillBack(0);
  EXPECT_EQ(DrawImage(0, 0, img, 0), -1);
  EXPECT_EQ(DrawImageRotated(10, 10, 1.0, 0.0, img, 0, 0), -1);
  EXPECT_EQ(DrawImageStretched(0, 0, 10, 10, img, 0), -1);
  EXPECT_EQ(DrawImage(0, 0, -1, 0), -1);
  EXPECT_EQ(CountNot(0), 0);
  w = 7;
  h = 9;
  EXPECT_EQ(GetImageSize(img, &w, &h), -1);
  EXPECT_EQ(GetImageSize(-1, &w, &h), -1);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(DeleteImage(img, 0), -1);
  // After deleting everything no old handle comes back, sub-images and
  // blank images included.
  int sub = DeriveSubImage(1, 1, 2, 2, next);
  ASSERT_GE(sub, 0);
  std::vector<int> before = {next, sub};
  DeleteAllImages(0);
  for (int old : before) EXPECT_EQ(GetImageSize(old, &w, &h), -1);
  for (int k = 0; k < 20; ++k) {
    int fresh = MakeGraph(1, 1);
    ASSERT_GE(fresh, 0);
    for (int old : before) EXPECT_NE(fresh, old);
    EXPECT_NE(fresh, img);
  }
  EXPECT_EQ(SetDrawTarget(sub), -1);
}

TEST_F(RenderTest, SubImagesShareThePixelsAndMustLieInside) {
  int sheet = MakeGraph(8, 6);
  ASSERT_GE(sheet, 0);
  EXPECT_EQ(DeriveSubImage(0, 0, 9, 6, sheet), -1);
  EXPECT_EQ(DeriveSubImage(5, 0, 4, 1, sheet), -1);
  EXPECT_EQ(DeriveSubImage(-1, 0, 2, 2, sheet), -1);
  EXPECT_EQ(DeriveSubImage(0, 5, 1, 2, sheet), -1);
  EXPECT_EQ(DeriveSubImage(0, 0, 0, 2, sheet), -1);
  EXPECT_EQ(DeriveSubImage(0, 0, 2, 2, -1), -1);
  int sub = DeriveSubImage(5, 3, 3, 3, sheet);
  ASSERT_GE(sub, 0);
  int subsub = DeriveSubImage(1, 1, 2, 2, sub);
  ASSERT_GE(subsub, 0);
  EXPECT_EQ(DeriveSubImage(2, 2, 2, 1, sub), -1);
  // Drawing into the sheet shows through the cut (and its cut), even after
  // the sheet's own handle is deleted.
  SetDrawTarget(sheet);
  PlotPixel(6, 4, 0xABCDEF);
  SetDrawTarget(DRAW_TARGET_BACK);
  DeleteImage(sheet, 0);
  FillBack(0);
  DrawImage(0, 0, subsub, 0);
  EXPECT_EQ(Back(0, 0), 0xABCDEFu);
  EXPECT_EQ(CountNot(0), 1);
}

// A cut of a loaded sheet drawn turned reads a copy of its own pixels; once
// the sheet is drawn on, or captured into, turned draws show its new pixels
// as straight draws do.
TEST_F(RenderTest, TurnedCutsOfASheetShowWhatIsDrawnOnTheSheet) {
  std::vector<uint32_t> px(size_t(600) * 50);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0x010101u * uint32_t(1 + i % 200);
  const int sheet = render_scene::LoadPicture(600, 50, px);
  const int cut = DeriveSubImage(300, 10, 20, 30, sheet);
  ASSERT_GE(cut, 0);
  // Unturned and unscaled, a turned draw shows what the straight draw does.
  auto turnedMatchesStraight = [&] {
    FillBack(0);
    DrawImage(0, 0, cut, 0);
    DrawImageRotated(110, 115, 1.0, 0.0, cut, 0, 0);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 20; ++x)
        if (Back(x, y) != Back(100 + x, 100 + y)) return false;
    return true;
  };
  EXPECT_TRUE(turnedMatchesStraight());
  // Drawn on through the sheet's own handle.
  SetDrawTarget(sheet);
  DrawRect(305, 12, 309, 30, 0xFF0000, 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  EXPECT_TRUE(turnedMatchesStraight());
  EXPECT_EQ(Back(105, 103), 0xFF0000u);
  // A capture into the sheet.
  const int other = render_scene::LoadPicture(600, 50, px);
  const int otherCut = DeriveSubImage(0, 0, 40, 40, other);
  DrawImageRotated(20, 20, 1.0, 0.5, otherCut, 0, 0);  // made its own copy
  FillBack(0x00FF00);
  ASSERT_EQ(CaptureScreenToImage(0, 0, 10, 10, other), 0);
  FillBack(0);
  DrawImageRotated(20, 20, 1.0, 0.0, otherCut, 0, 0);
  EXPECT_EQ(Back(0, 0), 0x00FF00u);
  EXPECT_EQ(Back(9, 9), 0x00FF00u);
  EXPECT_EQ(Back(10, 10), px[10 * 600 + 10]);
}

TEST_F(RenderTest, CaptureFromTheFrontBufferAndImageTargets) {
  FillBack(0);
  DrawRect(10, 20, 30, 40, 0x00FF00, 1);
  RendererCopyBackToFront();
  ClearDrawTarget();   // the back buffer no longer has the box
  ASSERT_EQ(SetDrawTarget(DRAW_TARGET_FRONT), 0);
  int pic = MakeGraph(320, 240);
  ASSERT_EQ(CaptureScreenToImage(0, 0, 320, 240, pic), 0);
  int part = MakeGraph(10, 10);
  ASSERT_EQ(CaptureScreenToImage(25, 35, 35, 45, part), 0);   // only 5x5 of it is green
  ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
  DrawImage(0, 0, pic, 1);
  EXPECT_EQ(Back(10, 20), 0x00FF00u);
  EXPECT_EQ(Back(29, 39), 0x00FF00u);
  EXPECT_EQ(CountNot(0), 20 * 20);
  ClearDrawTarget();
  DrawImage(100, 100, part, 0);
  EXPECT_EQ(Back(100, 100), 0x00FF00u);
  EXPECT_EQ(Back(104, 104), 0x00FF00u);
  EXPECT_EQ(Back(105, 104), 0u);
  EXPECT_EQ(CountNot(0), 25);
  // The front buffer is still the presented picture, and the target size
  // follows the target.
  int w = 0, h = 0;
  const uint32_t* front = RendererFront(&w, &h);
  EXPECT_EQ(front[20 * w + 10], 0x00FF00u);
  SetDrawTarget(part);
  GetDrawTargetSize(&w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  SetDrawTarget(DRAW_TARGET_BACK);
  GetDrawTargetSize(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(CaptureScreenToImage(0, 0, 10, 10, -5), -1);
}

TEST_F(RenderTest, DeletedTargetDrawsNothing) {
  int img = MakeGraph(4, 4);
  ASSERT_EQ(SetDrawTarget(img), 0);
  DeleteImage(img, 0);
  EXPECT_EQ(DrawRect(0, 0, 4, 4, 0xFFFFFF, 1), -1);
  EXPECT_EQ(ClearDrawTarget(), -1);
  SetDrawTarget(DRAW_TARGET_BACK);
  EXPECT_EQ(DrawRect(0, 0, 4, 4, 0xFFFFFF, 1), 0);
}

TEST_F(RenderTest, DefaultTextDrawsGlyphs) {
  FillBack(0);
  ASSERT_EQ(DrawDefaultText(10, 10, 0xFFFFFF, "A"), 0);
  int n = CountNot(0);
  EXPECT_GT(n, 10);
  // Everything lies in the 8x16 cell.
  int w = 0, h = 0;
  const uint32_t* px = RendererBack(&w, &h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[y * w + x]) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 18);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 26);
      }
  // A wide glyph of the warning text and a formatted line.
  FillBack(0);
  DrawDefaultText(0, 0, 0xFFFFFF, "\xE8\xAD\xA6");   // U+8B66
  int right = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) right += Back(x, y) != 0;
  EXPECT_GT(right, 0);
  FillBack(0);
  DrawDefaultTextFormat(0, 0, 0x00FF00, "BGM %3d", 128);
  EXPECT_GT(CountNot(0), 30);
  // A character the font lacks is a box 8 wide; the pen then moves on by 8.
  FillBack(0);
  DrawDefaultText(0, 0, 0xFFFFFF, "\xF0\x9F\x98\x80|");
  EXPECT_EQ(Back(1, 2), 0xFFFFFFu);
  EXPECT_EQ(Back(6, 13), 0xFFFFFFu);
  EXPECT_EQ(Back(3, 8), 0u);
  int bar = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) bar += Back(x, y) != 0;
  EXPECT_GT(bar, 8);   // '|' in the next cell
  EXPECT_EQ(CountNot(0), 32 + bar);   // the box outline: 6 + 6 across, 10 + 10 down
  // Broken UTF-8 and a line break neither crash nor stop the text.
  FillBack(0);
  EXPECT_EQ(DrawDefaultText(0, 0, 0xFFFFFF, "\xE8\xAD\nA\xC3"), 0);
  int second = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 8; ++x) second += Back(x, y) != 0;
  EXPECT_GT(second, 10);
}

TEST(RenderNoBuffers, DrawsFailWithoutBuffers) {
  RendererShutdown();
  EXPECT_EQ(DrawRect(0, 0, 4, 4, 0xFFFFFF, 1), -1);
  EXPECT_EQ(PlotPixel(0, 0, 0xFFFFFF), -1);
  EXPECT_EQ(ClearDrawTarget(), -1);
  EXPECT_EQ(MakeColor(300, 128, -1), 0xFF8000u);
  int w = 5, h = 5;
  EXPECT_EQ(RendererBack(&w, &h), nullptr);
  RendererStart(640, 480);
  EXPECT_EQ(GetDrawTargetSize(&w, &h), 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(DrawRect(0, 0, 4, 4, 0xFFFFFF, 1), 0);
}

// The present's copy takes every pixel of the back buffer, whatever its size.
TEST(RenderPresentCopy, TheFrontBufferTakesEveryPixel) {
  const int kSizes[][2] = {{1, 1}, {17, 3}, {15, 1}, {33, 5}, {320, 240}, {641, 3}};
  for (const auto& size : kSizes) {
    RendererStart(size[0], size[1]);
    int w = 0, h = 0;
    uint32_t* back = RendererBack(&w, &h);
    for (int i = 0; i < w * h; ++i) back[i] = 0x00A00000u + uint32_t(i * 7);
    RendererCopyBackToFront();
    const uint32_t* front = RendererFront(&w, &h);
    EXPECT_EQ(std::vector<uint32_t>(front, front + w * h), std::vector<uint32_t>(back, back + w * h))
        << size[0] << "x" << size[1];
  }
  RendererShutdown();
}

TEST(RenderWithHost, PresentKeepsTheBackBufferAndCapturesTheLastFrame) {
  StartHeadlessPlatform();
  SetBlendMode(0, 255);
  SetDrawBrightness(255, 255, 255);
  ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK), 0);
  ClearDrawTarget();
  DrawRect(5, 5, 15, 15, 0xFF8000, 1);
  ASSERT_EQ(PresentFrame(), 0);
  int w = 0, h = 0, fw = 0, fh = 0;
  const uint32_t* back = HeadlessBackBuffer(&w, &h);
  const uint32_t* front = HeadlessPresentedFrame(&fw, &fh);
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 240);
  ASSERT_EQ(fw, w);
  EXPECT_EQ(back[5 * w + 5], 0xFF8000u);   // the back buffer keeps its pixels
  EXPECT_EQ(std::vector<uint32_t>(back, back + w * h), std::vector<uint32_t>(front, front + w * h));
  // The next frame is drawn over; a capture of the front buffer still shows
  // the presented one.
  ClearDrawTarget();
  DrawRect(100, 100, 110, 110, 0x0000FF, 1);
  SetDrawTarget(DRAW_TARGET_FRONT);
  int pic = MakeGraph(320, 240);
  ASSERT_EQ(CaptureScreenToImage(0, 0, 320, 240, pic), 0);
  SetDrawTarget(DRAW_TARGET_BACK);
  ClearDrawTarget();
  DrawImage(0, 0, pic, 1);
  back = HeadlessBackBuffer(&w, &h);
  EXPECT_EQ(back[10 * w + 10], 0xFF8000u);
  EXPECT_EQ(back[105 * w + 105], 0u);
  DeleteAllImages(0);
  EndPlatform();
}

}  // namespace
