// The rasterizer's pixel kernels against the blend rules, for every source
// channel value, every blend parameter and a spread of target values, at
// every kernel level: plain integer code, four pixels at a time and eight
// pixels at a time where the processor has the wider instructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bench/render_scene.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

uint32_t Channel(uint32_t c, int k) { return (c >> (8 * k)) & 0xFF; }

// One pixel by the rules: brightness first, then the blend.
uint32_t Expected(int mode, int p, const int bright[3], uint32_t s, uint32_t d) {
  uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    const uint32_t sc = Channel(s, k) * uint32_t(bright[2 - k]) / 255, dc = Channel(d, k);
    uint32_t o = 0;
    switch (mode) {
      case 0: o = sc; break;
      case 1: o = sc * uint32_t(p) / 255 + dc * uint32_t(255 - p) / 255; break;
      case 2: o = dc + sc * uint32_t(p) / 255; o = o > 255 ? 255 : o; break;
      case 3: { const int v = int(dc) - int(sc * uint32_t(p) / 255); o = uint32_t(v < 0 ? 0 : v); break; }
      default: o = dc * sc / 255; break;
    }
    out |= o << (8 * k);
  }
  return out;
}

uint32_t SourceValue(int i) { return (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t((i * 37) & 255); }
uint32_t TargetValue(int i, int shift) {
  return (uint32_t((i * 11 + shift * 16) & 255) << 16) | (uint32_t(((i + shift * 16) & 255) ^ 0xA5) << 8) |
         uint32_t((255 - i - shift) & 255);
}

TEST(RenderKernelsTest, EveryLevelFollowsTheBlendRulesForAllValues) {
  RendererStart(64, 16);
  DeleteAllImages(0);
  std::vector<uint32_t> px(256);
  for (int i = 0; i < 256; ++i) px[size_t(i)] = SourceValue(i);
  const int picture = render_scene::UploadImage(16, 16, px);
  const int best = RendererSetKernelLevel(-1);
  const int kBright[2][3] = {{255, 255, 255}, {200, 255, 17}};
  int wrong = 0;
  for (int level = 0; level <= best; ++level) {
    ASSERT_EQ(RendererSetKernelLevel(level), level);
    for (int mode = 0; mode <= 4; ++mode) {
      for (const auto& bright : kBright) {
        const int lastParam = (mode == 0 || mode == 4) ? 0 : 255;  // the parameter only weighs in 1..3
        for (int p = 0; p <= lastParam; ++p) {
          for (int shift = 0; shift < 16; shift += (mode == 0 || mode == 4) ? 1 : 5) {
            int w = 0, h = 0;
            uint32_t* back = RendererBack(&w, &h);
            for (int y = 0; y < 16; ++y)
              for (int x = 0; x < 48; ++x) back[y * w + x] = TargetValue(y * 16 + x % 16, shift);
            SetBlendMode(mode, p);
            SetDrawBrightness(bright[0], bright[1], bright[2]);
            DrawImageRotated(8, 8, 1.0, 0.0, picture, 1, 0);  // mapped rows
            DrawImage(16, 0, picture, 1);                     // straight copy
            DrawImageStretched(32, 0, 48, 16, picture, 1);    // stretched rows
            SetBlendMode(0, 255);
            SetDrawBrightness(255, 255, 255);
            for (int y = 0; y < 16; ++y) {
              for (int x = 0; x < 48; ++x) {
                const int i = y * 16 + x % 16;
                const uint32_t want = Expected(mode, p, bright, SourceValue(i), TargetValue(i, shift));
                if (back[y * w + x] != want && ++wrong <= 5) {
                  ADD_FAILURE() << "level " << level << " mode " << mode << " p " << p << " x " << x << " y " << y
                                << std::hex << ": 0x" << back[y * w + x] << " want 0x" << want;
                }
              }
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  RendererSetKernelLevel(-1);
  DeleteAllImages(0);
}

// Every span length from 1 to 47, as mapped rows (stretched and turned) and as
// straight and mirrored copies cut by the clip rectangle, in the two blend
// modes the game uses most: every level draws what the plain code draws.
// Lengths around the group sizes find a last group laid over the wrong
// pixels, or lanes kept or blended twice.
TEST(RenderKernelsTest, EverySpanLengthDrawsAsThePlainCode) {
  constexpr int kW = 96, kH = 40;
  RendererStart(kW, kH);
  DeleteAllImages(0);
  std::vector<uint32_t> px(47 * 20);
  for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 7 == 3) ? 0 : SourceValue(int(i * 29 % 256));
  const int picture = render_scene::UploadImage(47, 20, px);
  auto drawAll = [&](int length, int mode) {
    int w = 0, h = 0;
    uint32_t* back = RendererBack(&w, &h);
    for (int i = 0; i < w * h; ++i) back[i] = TargetValue(i % 256, i / 256);
    SetBlendMode(mode, 150);
    DrawImageStretched(1, 0, 1 + length, 20, picture, 1);
    DrawImageRotated(70, 30, length / 47.0 + 0.02, 0.05 * length, picture, 1, length & 1);
    SetClipRect(0, 20, length, 40);
    DrawImage(0, 20, picture, 1);
    SetClipRect(48, 20, 48 + length, 40);
    DrawImageMirrored(48, 20, picture, 1);
    ResetClipRect();
    SetBlendMode(0, 255);
    return std::vector<uint32_t>(back, back + w * h);
  };
  const int best = RendererSetKernelLevel(-1);
  int wrong = 0;
  for (int mode = 1; mode <= 2; ++mode) {
    for (int length = 1; length <= 47; ++length) {
      RendererSetKernelLevel(0);
      const std::vector<uint32_t> want = drawAll(length, mode);
      for (int level = 1; level <= best; ++level) {
        RendererSetKernelLevel(level);
        const std::vector<uint32_t> got = drawAll(length, mode);
        for (size_t i = 0; i < got.size(); ++i) {
          if (got[i] != want[i] && ++wrong <= 5) {
            ADD_FAILURE() << "level " << level << " mode " << mode << " length " << length << " at x " << i % kW
                          << " y " << i / kW << std::hex << ": 0x" << got[i] << " want 0x" << want[i];
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  RendererSetKernelLevel(-1);
  DeleteAllImages(0);
}

// Turned, scaled and stretched pictures of every size, cut from a wide
// loaded sheet (so drawn from copies of their own): every level draws what
// the plain code draws, and what the same pictures draw as pictures of
// their own, in every blend mode, with and without the colour key and the
// brightness, mirrored and not. The scales reach both sides of the longest
// step the sample lanes carry (sixteen picture pixels per target pixel)
// and far past it.
TEST(RenderKernelsTest, LargePicturesCutFromASheetDrawAsThePlainCode) {
  constexpr int kW = 400, kH = 300, kSheetW = 1024, kSheetH = 420;
  RendererStart(kW, kH);
  DeleteAllImages(0);
  std::vector<uint32_t> sheet(size_t(kSheetW) * kSheetH);
  uint32_t seed = 99;
  for (size_t i = 0; i < sheet.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    sheet[i] = (seed >> 29) == 0 ? 0 : SourceValue(int(seed >> 24)) ^ (seed & 0x0F0F0F);
  }
  const int sheetImage = render_scene::LoadPicture(kSheetW, kSheetH, sheet);
  struct Cut {
    int x, y, w, h;
  };
  const Cut kCuts[] = {{3, 5, 130, 90}, {200, 11, 200, 200}, {411, 1, 300, 140}, {0, 400, 700, 20}, {890, 2, 129, 418}};
  std::vector<int> cuts, own;
  for (const Cut& c : kCuts) {
    cuts.push_back(DeriveSubImage(c.x, c.y, c.w, c.h, sheetImage));
    std::vector<uint32_t> px;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) px.push_back(sheet[size_t(c.y + y) * kSheetW + size_t(c.x + x)]);
    own.push_back(render_scene::UploadImage(c.w, c.h, px));
  }
  const double kScales[] = {1.0, 0.37, 2.3, 1.0 / 15.9, 1.0 / 16.1, 1.0 / 40};
  auto drawAll = [&](const std::vector<int>& pictures, int mode) {
    int w = 0, h = 0;
    uint32_t* back = RendererBack(&w, &h);
    for (int i = 0; i < w * h; ++i) back[i] = TargetValue(i % 256, i / 256);
    for (size_t k = 0; k < pictures.size(); ++k) {
      for (int j = 0; j < 10; ++j) {
        SetBlendMode(mode, 40 + 50 * j % 216);
        if (j % 3 == 1) {
          SetDrawBrightness(200, 90, 255);
        } else {
          SetDrawBrightness(255, 255, 255);
        }
        const int x = int(k) * 83 + j * 17 - 40, y = j * 31 + 10;
        DrawImageRotated(x, y, kScales[j % 6], 0.7 * j + 0.1 * double(k), pictures[k], j & 1, (j >> 1) & 1);
      }
      DrawImageStretched(-30 + int(k) * 60, 280, 40 + int(k) * 75, 130, pictures[k], int(k) & 1);
      DrawImageStretched(int(k) * 20, 2, int(k) * 20 + 12, 10, pictures[k], 1);  // 11 to 58 pixels a step
    }
    SetBlendMode(0, 255);
    SetDrawBrightness(255, 255, 255);
    return std::vector<uint32_t>(back, back + w * h);
  };
  const int best = RendererSetKernelLevel(-1);
  int wrong = 0;
  for (int mode = 0; mode <= 4; ++mode) {
    RendererSetKernelLevel(0);
    const std::vector<uint32_t> want = drawAll(own, mode);
    for (int level = 0; level <= best; ++level) {
      RendererSetKernelLevel(level);
      for (const std::vector<int>* pictures : {&cuts, &own}) {
        const std::vector<uint32_t> got = drawAll(*pictures, mode);
        for (size_t i = 0; i < got.size(); ++i) {
          if (got[i] != want[i] && ++wrong <= 5) {
            ADD_FAILURE() << "level " << level << " mode " << mode << (pictures == &cuts ? " cut" : " own")
                          << " at x " << i % kW << " y " << i / kW << std::hex << ": 0x" << got[i] << " want 0x"
                          << want[i];
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  RendererSetKernelLevel(-1);
  DeleteAllImages(0);
}

}  // namespace
