// Loading a scene's pictures after every image has been deleted, as a scene
// switch does: the common sheet and a stage sheet (1024 x 1024, 24-bit),
// read from the plain files of the generated data; with the file read, the
// decode and the release timed apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

struct InData {
  fs::path old;
  InData() : old(fs::current_path()) {
    fs::current_path(QV_ASSET_DIR);
    SetHostKind(HOST_HEADLESS);
    StartPlatform();
  }
  ~InData() {
    EndPlatform();
    fs::current_path(old);
  }
};

void BM_ReadSheetFile(benchmark::State& state) {
  InData in;
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    ReadAssetFile("image\\QV_STAGE01.bmp", bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadSheetFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeSheet(benchmark::State& state) {
  InData in;
  std::vector<uint8_t> bytes;
  ReadAssetFile("image\\QV_STAGE01.bmp", bytes);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  for (auto _ : state) {
    DecodeBmp(bytes.data(), int64_t(bytes.size()), pixels, &w, &h);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DecodeSheet)->Unit(benchmark::kMicrosecond);

void BM_SceneSwitchLoad(benchmark::State& state) {
  InData in;
  for (auto _ : state) {
    DeleteAllImages(0);
    int a = LoadImageFile("image\\QV_system.bmp", 0);
    int b = LoadImageFile("image\\QV_STAGE01.bmp", 0);
    benchmark::DoNotOptimize(a + b);
  }
  DeleteAllImages(0);
}
BENCHMARK(BM_SceneSwitchLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
