// Whole frames pinned by the hash of their pixels: the benchmark's heavy
// frame, and a mixed frame that walks every blend mode, brightness, colour
// key, mirror and turn, stretch, shape and clip. The renderer's speed work
// must leave every pixel as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bench/render_scene.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

using render_scene::HashBack;

// Draws two scenes at each listed size and at every kernel level the renderer reports, then
// compares a hash of the back buffer with a stored value. Because all levels share the same
// expected hash, a pass also shows that they agree with each other. The mixed scene comes from
// fixed-seed integer generators, so the order and number of their draws are part of the expected
// result. Images are deleted before each scene, and the mixed scene uploads its own.
struct Frame {
  int width, height;
  uint64_t benchHash, mixedHash;
};
constexpr Frame kFrames[] = {
    {320, 240, 0x0797f79ae493cea1ull, 0x12489a0f85b43b3aull},
    {640, 480, 0x055d099ca2e4a85bull, 0x837516d811d47cf1ull},
};

// Pictures of odd sizes with black (keyed) runs and single black pixels.
std::vector<uint32_t> NoisyPixels(int w, int h, uint32_t seed) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (size_t i = 0; i < px.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t r = seed >> 8;
    // Every fifth row from row 1 is wholly black, as are about two in seven of the other pixels.
    // Setting the low bit of each channel keeps the rest from being 0, so no pixel is keyed by
    // accident.
    px[i] = (r % 7 < 2 || (i / size_t(w)) % 5 == 1) ? 0 : (r & 0xFFFFFF) | 0x010101;
  }
  return px;
}

// Adding, removing or reordering a next() call shifts every later choice and changes both mixed
// hashes. The frame size alters only the modulus of some draws, so both sizes run the same
// sequence of modes and shapes.
void DrawMixedFrame(int width, int height) {
  uint32_t seed = 777;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so they are dropped. The 24 bits left just
    // cover the largest request, 0x1000000 for a colour.
    return int((seed >> 8) % uint32_t(n));
  };
  const int kSizes[][2] = {{1, 1}, {13, 7}, {16, 16}, {33, 17}, {5, 40}, {64, 48}};
  std::vector<int> pics;
  for (int i = 0; i < 6; ++i)
    pics.push_back(render_scene::UploadImage(kSizes[i][0], kSizes[i][1], NoisyPixels(kSizes[i][0], kSizes[i][1], 31u * i + 5)));
  const int canvas = MakeGraph(40, 30);
  ClearDrawTarget();
  for (int i = 0; i < 1500; ++i) {
    const int mode = next(5), param = next(256);
    const int pic = pics[size_t(next(int(pics.size())))];
    const int trans = next(3) != 0, turn = next(2);
    // At width 320, x runs from -40 to 359, so pictures also hang over the edges.
    const int x = next(width + 80) - 40, y = next(height + 80) - 40;
    const uint32_t colour = uint32_t(next(0x1000000));
    SetBlendMode(mode, param);
    // Several draws for one call are taken last argument first, each into
    // its own local: an argument list leaves their order open.
    if (next(3) == 0) {
      const int b = next(256), g = next(256), r = next(256);
      SetDrawBrightness(r, g, b);
    } else {
      SetDrawBrightness(255, 255, 255);
    }
    if (next(10) == 0) {
      // The corners are not sorted, so x1 may exceed x2 and y1 may exceed y2.
      const int y2 = next(height), x2 = next(width), y1 = next(height), x1 = next(width);
      SetClipRect(x1, y1, x2, y2);
    } else {
      ResetClipRect();
    }
    const double quarter = render_scene::kPi / 2;
    switch (next(12)) {
      case 0: DrawImage(x, y, pic, trans); break;
      case 1: DrawImageMirrored(x, y, pic, trans); break;
      case 2: {
        const int angle = next(3600), scale = next(300);
        DrawImageRotated(x, y, 0.25 + scale / 100.0, angle * render_scene::kPi / 1800, pic, trans, turn);
        break;
      }
      case 3: {
        const int angle = next(4), scale = next(3);
        // Exact quarter turns at whole scales 1 to 3, apart from the arbitrary angles of case 2.
        DrawImageRotated(x, y, 1.0 + scale, angle * quarter, pic, trans, turn);
        break;
      }
      case 4: {
        const int angle = next(628), scale = next(200), cy = next(20), cx = next(20);
        // The pivot runs from -5 to 14 on each axis, so it can lie outside a small picture.
        DrawImageRotatedAbout(x, y, cx - 5, cy - 5, 0.5 + scale / 100.0, angle / 100.0, pic, trans, turn);
        break;
      }
      case 5: {
        const int h = next(90), w = next(120);
        // The right edge falls between x - 30 and x + 89: w = 30 gives zero width, and less puts
        // it left of x.
        DrawImageStretched(x, y, x + w - 30, y + h - 20, pic, trans);
        break;
      }
      case 6: {
        const int fill = next(2), h = next(60), w = next(100);
        DrawRect(x, y, x + w - 20, y + h - 10, colour, fill);
        break;
      }
      case 7: {
        const int fill = next(2), ry = next(30), rx = next(40);
        DrawEllipse(x, y, rx, ry, colour, fill);
        break;
      }
      case 8: {
        const int fill = next(2), r = next(35);
        DrawCircleShape(x, y, r, colour, fill);
        break;
      }
      case 9: {
        const int y2 = next(height), x2 = next(width);
        DrawLineSegment(x, y, x2, y2, colour, 1);
        break;
      }
      case 10: PlotPixel(x, y, colour); break;
      default: {
        // Draw into a picture, then draw the picture turned onto the screen.
        SetDrawTarget(canvas);
        // The canvas is not cleared between uses, so earlier drawings can show through. This draw
        // still uses the blend mode and brightness chosen above.
        DrawImageRotated(20, 15, 1.5, next(360) * render_scene::kPi / 180, pic, trans, turn);
        // Back to the screen before the canvas becomes the source; later steps and the hash rely
        // on this target too.
        SetDrawTarget(DRAW_TARGET_BACK);
        const int onParam = next(256), onMode = next(5);
        SetBlendMode(onMode, onParam);
        const int angle = next(360), scale = next(100);
        DrawImageRotated(x, y, 0.75 + scale / 50.0, angle * render_scene::kPi / 180, canvas, 1, 0);
        break;
      }
    }
  }
  SetBlendMode(0, 255);
  SetDrawBrightness(255, 255, 255);
  ResetClipRect();
}

TEST(RenderFrameTest, FramesKeepTheirPixelsAtEveryKernelLevel) {
  const int best = RendererSetKernelLevel(-1);
  for (int level = 0; level <= best; ++level)
  for (const Frame& f : kFrames) {
    // Checking the returned level keeps a refused one from passing under another's results.
    ASSERT_EQ(RendererSetKernelLevel(level), level);
    RendererStart(f.width, f.height);
    DeleteAllImages(0);
    const render_scene::Images im = render_scene::UploadImages();
    render_scene::DrawFrame(im, render_scene::MakeCommands(f.width, f.height), f.height);
    // The message prints the actual hash; std::hex comes after the sizes so they stay decimal.
    EXPECT_EQ(HashBack(), f.benchHash) << "level " << level << " " << f.width << "x" << f.height << std::hex << " 0x" << HashBack();
    DeleteAllImages(0);
    DrawMixedFrame(f.width, f.height);
    EXPECT_EQ(HashBack(), f.mixedHash) << "level " << level << " " << f.width << "x" << f.height << std::hex << " 0x" << HashBack();
    DeleteAllImages(0);
  }
  RendererSetKernelLevel(-1);
}

}  // namespace
