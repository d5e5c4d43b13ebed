// The heavy synthetic frame of the renderer benchmark, shared with the test
// that pins its pixels: the floor strips and 3000 mixed draw commands
// (turned and scaled alpha and additive sprites of 16-64 pixels, stretched
// shadows, boxes and plain sprites), from a fixed little generator of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace render_scene {

constexpr int kCommands = 3000;
constexpr int kSpriteSizes[] = {16, 24, 32, 40, 48, 56, 64};
constexpr int kSpriteCount = int(sizeof kSpriteSizes / sizeof kSpriteSizes[0]);
constexpr int kStrips = 220;
constexpr double kPi = 3.14159265358979323846;

enum { CMD_ROTATED_ALPHA, CMD_ROTATED_ADD, CMD_SHADOW, CMD_BOX, CMD_PLAIN };

struct Command {
  int kind;
  int sprite;
  int x, y, x2, y2;
  double scale, angle;
  int param;
  uint32_t colour;
};

// Deterministic list (own little generator; the game's is not involved).
inline std::vector<Command> MakeCommands(int width, int height) {
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
  };
  std::vector<Command> list;
  for (int i = 0; i < kCommands; ++i) {
    Command c{};
    int r = next(100);
    c.kind = r < 40 ? CMD_ROTATED_ALPHA : r < 65 ? CMD_ROTATED_ADD : r < 80 ? CMD_SHADOW : r < 90 ? CMD_BOX : CMD_PLAIN;
    c.sprite = next(kSpriteCount);
    c.x = next(width + 40) - 20;
    c.y = next(height + 40) - 20;
    c.scale = 0.5 + next(100) / 100.0;
    c.angle = next(360) * kPi / 180;
    c.param = 64 + next(192);
    int w = 8 + next(48), h = 4 + next(12);
    c.x2 = c.x + w;
    c.y2 = c.y + h;
    c.colour = uint32_t(next(0x1000000));
    list.push_back(c);
  }
  return list;
}

// A round sprite: a colour gradient inside, black (transparent) corners.
inline std::vector<uint32_t> SpritePixels(int size) {
  std::vector<uint32_t> px(size_t(size) * size_t(size), 0);
  double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = x + 0.5 - r, dy = y + 0.5 - r;
      if (dx * dx + dy * dy <= r * r)
        px[size_t(y * size + x)] = (uint32_t(40 + 200 * x / size) << 16) | (uint32_t(40 + 200 * y / size) << 8) | 0x60;
    }
  return px;
}

inline std::vector<uint32_t> StripPixels(int row) {
  std::vector<uint32_t> px(512);
  for (int x = 0; x < 512; ++x) px[size_t(x)] = ((x / 48 + row / 8) & 1) ? 0x808080 : 0x404040;
  return px;
}

inline int UploadImage(int w, int h, const std::vector<uint32_t>& px) {
  int img = MakeGraph(w, h);
  SetDrawTarget(img);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PlotPixel(x, y, px[size_t(y * w + x)]);
  SetDrawTarget(DRAW_TARGET_BACK);
  return img;
}

// A 24-bit BMP file of the pixels, as the game's pictures are stored.
inline std::vector<uint8_t> BmpFile(int w, int h, const std::vector<uint32_t>& px) {
  const int rowBytes = (w * 3 + 3) & ~3;
  const uint32_t size = uint32_t(54 + rowBytes * h);
  std::vector<uint8_t> f(size, 0);
  auto put = [&f](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(w), 4);
  put(22, uint32_t(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) put(54 + size_t(h - 1 - y) * size_t(rowBytes) + size_t(x) * 3, px[size_t(y * w + x)], 3);
  return f;
}

// The pixels as a loaded picture (one that is never drawn on, as the game's
// sheets are), through the file decoder.
inline int LoadPicture(int w, int h, const std::vector<uint32_t>& px) {
  const std::vector<uint8_t> file = BmpFile(w, h, px);
  return LoadImageFromMemory(file.data(), int(file.size()));
}

// The pictures of the frame, uploaded into our renderer.
struct Images {
  int sprites[kSpriteCount];
  int strips[kStrips];
};

inline Images UploadImages() {
  Images im;
  for (int i = 0; i < kSpriteCount; ++i)
    im.sprites[i] = UploadImage(kSpriteSizes[i], kSpriteSizes[i], SpritePixels(kSpriteSizes[i]));
  for (int i = 0; i < kStrips; ++i) im.strips[i] = UploadImage(512, 1, StripPixels(i));
  return im;
}

// One whole frame into the back buffer of a renderer started at width x height.
inline void DrawFrame(const Images& im, const std::vector<Command>& list, int height) {
  ClearDrawTarget();
  SetDrawBrightness(200, 180, 160);
  for (int i = 0; i < kStrips; ++i) DrawImage(-96, 20 + i * (height - 20) / kStrips, im.strips[i], 1);
  SetDrawBrightness(255, 255, 255);
  for (const Command& c : list) {
    int img = im.sprites[c.sprite];
    switch (c.kind) {
      case CMD_ROTATED_ALPHA:
        SetBlendMode(1, c.param);
        DrawImageRotated(c.x, c.y, c.scale, c.angle, img, 1, 0);
        SetBlendMode(0, 0);
        break;
      case CMD_ROTATED_ADD:
        SetBlendMode(2, c.param);
        DrawImageRotatedAbout(c.x, c.y, 8, 8, c.scale, c.angle, img, 1, 1);
        SetBlendMode(0, 0);
        break;
      case CMD_SHADOW:
        SetBlendMode(1, 128);
        DrawImageStretched(c.x, c.y, c.x2, c.y2, img, 1);
        SetBlendMode(0, 0);
        break;
      case CMD_BOX:
        SetBlendMode(c.param & 1 ? 1 : 0, c.param);
        DrawRect(c.x, c.y, c.x2, c.y2, c.colour, 1);
        SetBlendMode(0, 0);
        break;
      default:
        DrawImage(c.x, c.y, img, 1);
        break;
    }
  }
}

// FNV-1a over the back buffer's pixels.
inline uint64_t HashBack() {
  int w = 0, h = 0;
  const uint32_t* px = RendererBack(&w, &h);
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; px && i < size_t(w) * size_t(h); ++i) {
    for (int k = 0; k < 4; ++k) {
      hash ^= (px[i] >> (8 * k)) & 0xFF;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

}  // namespace render_scene
