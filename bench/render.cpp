// A heavy synthetic frame: the floor strips and 3000 mixed draw commands
// (turned and scaled alpha and additive sprites of 16-64 pixels, stretched
// shadows, boxes and plain sprites), drawn by our rasterizer and, for
// comparison, by SDL's own software renderer on a surface, at 320x240 and
// 640x480.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int kCommands = 3000;
constexpr int kSpriteSizes[] = {16, 24, 32, 40, 48, 56, 64};
constexpr int kSpriteCount = int(sizeof kSpriteSizes / sizeof kSpriteSizes[0]);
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
std::vector<Command> MakeCommands(int width, int height) {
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
std::vector<uint32_t> SpritePixels(int size) {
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

std::vector<uint32_t> StripPixels(int row) {
  std::vector<uint32_t> px(512);
  for (int x = 0; x < 512; ++x) px[size_t(x)] = ((x / 48 + row / 8) & 1) ? 0x808080 : 0x404040;
  return px;
}

// ---------------------------------------------------------------- ours

int UploadImage(int w, int h, const std::vector<uint32_t>& px) {
  int img = MakeGraph(w, h);
  SetDrawTarget(img);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PlotPixel(x, y, px[size_t(y * w + x)]);
  SetDrawTarget(DRAW_TARGET_BACK);
  return img;
}

void BM_OurRenderer(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  RendererStart(width, height);
  DeleteAllImages(0);
  int sprites[kSpriteCount];
  for (int i = 0; i < kSpriteCount; ++i)
    sprites[i] = UploadImage(kSpriteSizes[i], kSpriteSizes[i], SpritePixels(kSpriteSizes[i]));
  int strips[220];
  for (int i = 0; i < 220; ++i) strips[i] = UploadImage(512, 1, StripPixels(i));
  std::vector<Command> list = MakeCommands(width, height);
  for (auto _ : state) {
    ClearDrawTarget();
    SetDrawBrightness(200, 180, 160);
    for (int i = 0; i < 220; ++i) DrawImage(-96, 20 + i * (height - 20) / 220, strips[i], 1);
    SetDrawBrightness(255, 255, 255);
    for (const Command& c : list) {
      int img = sprites[c.sprite];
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
    int w = 0, h = 0;
    benchmark::DoNotOptimize(RendererBack(&w, &h));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCommands);
  DeleteAllImages(0);
}

// ---------------------------------------------------------------- SDL's software renderer

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const std::vector<uint32_t>& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] = px[size_t(y * w + x)];
  SDL_SetColorKey(s, SDL_TRUE, 0);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

void BM_SdlSoftwareRenderer(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!r) {
    state.SkipWithError("SDL software renderer unavailable");
    if (target) SDL_FreeSurface(target);
    return;
  }
  SDL_Texture* sprites[kSpriteCount];
  for (int i = 0; i < kSpriteCount; ++i)
    sprites[i] = MakeTexture(r, kSpriteSizes[i], kSpriteSizes[i], SpritePixels(kSpriteSizes[i]));
  SDL_Texture* strips[220];
  for (int i = 0; i < 220; ++i) strips[i] = MakeTexture(r, 512, 1, StripPixels(i));
  std::vector<Command> list = MakeCommands(width, height);
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < 220; ++i) {
      SDL_SetTextureColorMod(strips[i], 200, 180, 160);
      SDL_Rect dst{-96, 20 + i * (height - 20) / 220, 512, 1};
      SDL_RenderCopy(r, strips[i], nullptr, &dst);
    }
    for (const Command& c : list) {
      SDL_Texture* t = sprites[c.sprite];
      int size = kSpriteSizes[c.sprite];
      switch (c.kind) {
        case CMD_ROTATED_ALPHA:
        case CMD_ROTATED_ADD: {
          bool add = c.kind == CMD_ROTATED_ADD;
          SDL_SetTextureBlendMode(t, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(t, Uint8(c.param));
          int s = int(size * c.scale);
          SDL_Rect dst{c.x - s / 2, c.y - s / 2, s, s};
          SDL_Point centre{s / 2, s / 2};
          SDL_RenderCopyEx(r, t, nullptr, &dst, c.angle * 180 / kPi, &centre, add ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
          break;
        }
        case CMD_SHADOW: {
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(t, 128);
          SDL_Rect dst{c.x, c.y, c.x2 - c.x, c.y2 - c.y};
          SDL_RenderCopy(r, t, nullptr, &dst);
          break;
        }
        case CMD_BOX: {
          SDL_SetRenderDrawBlendMode(r, c.param & 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(r, Uint8(c.colour >> 16), Uint8(c.colour >> 8), Uint8(c.colour), Uint8(c.param));
          SDL_Rect box{c.x, c.y, c.x2 - c.x, c.y2 - c.y};
          SDL_RenderFillRect(r, &box);
          break;
        }
        default: {
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(t, 255);
          SDL_Rect dst{c.x, c.y, size, size};
          SDL_RenderCopy(r, t, nullptr, &dst);
          break;
        }
      }
    }
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCommands);
  for (SDL_Texture* t : sprites) SDL_DestroyTexture(t);
  for (SDL_Texture* t : strips) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

BENCHMARK(BM_OurRenderer)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftwareRenderer)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
