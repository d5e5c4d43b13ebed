// A heavy synthetic frame (bench/render_scene.h) drawn by our rasterizer and,
// for comparison, by SDL's own software renderer on a surface, at 320x240 and
// 640x480.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/render_scene.h"

namespace {

using namespace render_scene;

// The frame's pixels as first pinned (before any speed work), at 320x240 and
// 640x480: a faster renderer must draw exactly the same frame.
constexpr uint64_t kFrameHash320 = 0x0797f79ae493cea1ull;
constexpr uint64_t kFrameHash640 = 0x055d099ca2e4a85bull;

// ---------------------------------------------------------------- ours

void BM_OurRenderer(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  RendererStart(width, height);
  DeleteAllImages(0);
  const Images im = UploadImages();
  // The pictures and the command list are made once before the loop, so the timing covers only
  // DrawFrame.
  std::vector<Command> list = MakeCommands(width, height);
  for (auto _ : state) {
    DrawFrame(im, list, height);
    int w = 0, h = 0;
    benchmark::DoNotOptimize(RendererBack(&w, &h));
    benchmark::ClobberMemory();
  }
  // DrawFrame clears the target and draws the same list each time, so hashing after the loop
  // checks the last frame without adding to the timing. The pin is picked by width alone. At any
  // width other than 320 or 640 the hash is compared with itself, so a new size runs without a
  // pixel check until it gets its own pin.
  const uint64_t want = width == 320 ? kFrameHash320 : width == 640 ? kFrameHash640 : HashBack();
  if (HashBack() != want) state.SkipWithError("the frame's pixels changed");
  // The rate counts draw commands only; the 220 floor strips are drawn too but not counted.
  state.SetItemsProcessed(int64_t(state.iterations()) * kCommands);
  DeleteAllImages(0);
}

// ---------------------------------------------------------------- SDL's software renderer

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const std::vector<uint32_t>& px) {
  // The caller owns the texture and must destroy it before the renderer. Pixels are 0x00RRGGBB,
  // the same layout SpritePixels and StripPixels produce, so they are copied unconverted.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) return nullptr;
  // Rows are stepped by the surface's pitch, in 4-byte pixels, because SDL may pad a row beyond w.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)] = px[size_t(y * w + x)];
  // Black becomes the transparent colour, which cuts away the round sprites' corners. It must be
  // set before the texture is made, since the conversion turns the key into alpha.
  SDL_SetColorKey(s, SDL_TRUE, 0);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

// A surface of the benchmark's size and SDL's software renderer on it; the
// benchmark is skipped when SDL cannot make them.
struct SdlTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit SdlTarget(benchmark::State& state) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, int(state.range(0)), int(state.range(1)), 32, SDL_PIXELFORMAT_RGB888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // The constructor still completes here, so the user must test renderer and return before
    // drawing.
    if (!renderer) state.SkipWithError("SDL software renderer unavailable");
  }
  // The renderer draws into the surface, so it goes first.
  ~SdlTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

void BM_SdlSoftwareRenderer(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  SdlTarget sdl(state);
  if (!sdl.renderer) return;
  SDL_Renderer* r = sdl.renderer;
  SDL_Surface* target = sdl.surface;
  SDL_Texture* sprites[kSpriteCount];
  for (int i = 0; i < kSpriteCount; ++i)
    sprites[i] = MakeTexture(r, kSpriteSizes[i], kSpriteSizes[i], SpritePixels(kSpriteSizes[i]));
  SDL_Texture* strips[kStrips];
  for (int i = 0; i < kStrips; ++i) strips[i] = MakeTexture(r, 512, 1, StripPixels(i));
  std::vector<Command> list = MakeCommands(width, height);
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // The boxes of the previous frame leave their own draw colour behind, so black is set again
    // before each clear.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kStrips; ++i) {
      SDL_SetTextureColorMod(strips[i], 200, 180, 160);
      // At height 240 the strips fill rows 20 to 239, one each. At height 480 they are spread over
      // 460 rows and stay one pixel high, so strip 1 lands on row 22 and row 21 stays black.
      SDL_Rect dst{-96, 20 + i * (height - 20) / kStrips, 512, 1};
      SDL_RenderCopy(r, strips[i], nullptr, &dst);
    }
    for (const Command& c : list) {
      SDL_Texture* t = sprites[c.sprite];
      int size = kSpriteSizes[c.sprite];
      // Commands share the sprite textures, and blend mode and alpha stay on a texture between
      // draws. Each case that draws a sprite therefore sets both, or it would inherit those of an
      // earlier command.
      switch (c.kind) {
        case CMD_ROTATED_ALPHA:
        case CMD_ROTATED_ADD: {
          bool add = c.kind == CMD_ROTATED_ADD;
          SDL_SetTextureBlendMode(t, add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(t, Uint8(c.param));
          int s = int(size * c.scale);
          SDL_Rect dst{c.x - s / 2, c.y - s / 2, s, s};
          SDL_Point centre{s / 2, s / 2};
          // SDL takes degrees, while the command's angle is in radians.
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
          // The low bit of param chooses the fill, as in DrawFrame: 65 blends at alpha 65, 64
          // fills opaquely.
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
    // SDL may queue draws, so the flush makes the rasterizing happen inside the iteration being
    // timed.
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kCommands);
  // The textures must go while the renderer still exists; sdl's destructor destroys it on return.
  for (SDL_Texture* t : sprites) SDL_DestroyTexture(t);
  for (SDL_Texture* t : strips) SDL_DestroyTexture(t);
}

// The heaviest fight's draws: 760 additive, turned and scaled copies of a
// 190x190 round picture cut from a sheet 1024 pixels wide, at kernel level
// range(2) (-1 the best the processor has).
void BM_LargeTurnedPictures(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  RendererStart(width, height);
  DeleteAllImages(0);
  RendererSetKernelLevel(int(state.range(2)));
  constexpr int kSheet = 1024, kSide = 190;
  // The sheet around the picture is filled with a colour that is not black, so a sample taken
  // outside the cut-out would show instead of passing as transparent.
  std::vector<uint32_t> sheet(size_t(kSheet) * kSheet, 0x203040u);
  const std::vector<uint32_t> round = SpritePixels(kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) sheet[size_t(300 + y) * kSheet + size_t(500 + x)] = round[size_t(y * kSide + x)];
  // The origin 500, 300 must match the offsets used in the copy above.
  const int picture = DeriveSubImage(500, 300, kSide, kSide, LoadPicture(kSheet, kSheet, sheet));
  for (auto _ : state) {
    ClearDrawTarget();
    SetBlendMode(2, 96);
    for (int i = 0; i < 760; ++i) {
      const int x = (i * 37) % width, y = (i * 91) % height;
      DrawImageRotated(x, y, 0.6 + (i % 9) * 0.1, i * 0.37, picture, 1, i & 1);
    }
    SetBlendMode(0, 255);
    int w = 0, h = 0;
    benchmark::DoNotOptimize(RendererBack(&w, &h));
    benchmark::ClobberMemory();
  }
  // A counter is a double, exact for whole numbers only up to 2^53, so just the low 32 bits are
  // reported. Runs of one size at different kernel levels can be compared by it.
  state.counters["hash"] = double(HashBack() & 0xFFFFFFFFu);
  // The level outlives this benchmark, so it is put back to the best one for those that follow.
  RendererSetKernelLevel(-1);
  DeleteAllImages(0);
}

// The copy of the back buffer to the front one at every present.
void BM_PresentCopy(benchmark::State& state) {
  RendererStart(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    RendererCopyBackToFront();
    benchmark::ClobberMemory();
  }
}

// The heaviest fight's draws by SDL's software renderer: the same 760
// additive, turned and scaled copies of the 190x190 picture.
void BM_SdlLargeTurnedPictures(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  SdlTarget sdl(state);
  if (!sdl.renderer) return;
  SDL_Renderer* r = sdl.renderer;
  constexpr int kSide = 190;
  SDL_Texture* t = MakeTexture(r, kSide, kSide, SpritePixels(kSide));
  // One texture serves all the draws and nothing in the loop changes its state, so blend mode and
  // alpha are set once.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
  SDL_SetTextureAlphaMod(t, 96);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < 760; ++i) {
      const int x = (i * 37) % width, y = (i * 91) % height;
      // For i = 4 at 320x240 the scale is 1.0, so s is 190; x is 148 and y is 364 % 240 = 124,
      // which puts the corner at 53, 29.
      const int s = int(kSide * (0.6 + (i % 9) * 0.1));
      SDL_Rect dst{x - s / 2, y - s / 2, s, s};
      SDL_Point centre{s / 2, s / 2};
      SDL_RenderCopyEx(r, t, nullptr, &dst, i * 0.37 * 180 / kPi, &centre, (i & 1) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(sdl.surface->pixels);
    benchmark::ClobberMemory();
  }
  SDL_DestroyTexture(t);
}

BENCHMARK(BM_OurRenderer)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
// The third argument is the kernel level; 320x240 is run at three levels so their times and hashes
// can be set side by side.
BENCHMARK(BM_LargeTurnedPictures)
    ->Args({320, 240, -1})
    ->Args({320, 240, 1})
    ->Args({320, 240, 0})
    ->Args({640, 480, -1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentCopy)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlSoftwareRenderer)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlLargeTurnedPictures)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
