// The replay verifier's speed on the standard run, the golden replay of
// stages 1 and 2: frames per second played back with the state hash taken
// every frame, without the rasterizer (as the verifier runs) and with it,
// and the frames alone without the hash.
// The start-up and the playback starts are left out of the timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "platform/platform.h"
#include "tools/replay_check.h"

namespace {

const char* kGoldenReplay = QV_SOURCE_DIR "/tests/tools/data/golden_stages_1_2.dat";

void PlayGolden(benchmark::State& state, int skipRaster, bool hash = true) {
  std::vector<ReplayRun> runs;
  if (!ReadReplayFile(kGoldenReplay, runs)) {
    state.SkipWithError("the golden replay cannot be read");
    return;
  }
  const int frames = ReplayFrameCount(runs.data());
  const std::string scratch = EnterScratchFolder(QV_ASSET_DIR);
  int64_t played = 0;
  uint64_t fold = 0;
  // The game starts once; every later playback starts in the same session,
  // as the replay list starts one (it plays the same either way).
  bool started = StartReplayPlayback(runs, skipRaster);
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (!first) started = BeginReplayPlayback(runs);
    first = false;
    state.ResumeTiming();
    if (!started) {
      state.SkipWithError("the golden replay cannot be played");
      break;
    }
    for (int f = 0; f < frames && gRunning != 0; ++f) {
      RunMainLoopFrame();
      if (hash) fold ^= HashGameState().total;
      ++played;
    }
  }
  benchmark::DoNotOptimize(fold);
  gSkipRaster = 0;
  EndPlatform();
  LeaveScratchFolder(scratch);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
  state.counters["frames"] = static_cast<double>(frames);
}

// The state hash alone, on the state of the boss fight of stage 2.
void BM_StateHash(benchmark::State& state) {
  std::vector<ReplayRun> runs;
  if (!ReadReplayFile(kGoldenReplay, runs)) {
    state.SkipWithError("the golden replay cannot be read");
    return;
  }
  const std::string scratch = EnterScratchFolder(QV_ASSET_DIR);
  if (!StartReplayPlayback(runs, 1)) {
    state.SkipWithError("the golden replay cannot be played");
    LeaveScratchFolder(scratch);
    return;
  }
  RunPlayback(ReplayFrameCount(runs.data()) - 600, nullptr, false);
  uint64_t fold = 0;
  for (auto _ : state) fold ^= HashGameState().total;
  benchmark::DoNotOptimize(fold);
  gSkipRaster = 0;
  EndPlatform();
  LeaveScratchFolder(scratch);
}

void BM_VerifierWithoutRasterizer(benchmark::State& state) { PlayGolden(state, 1); }
// The same frames without the hash: what the game itself costs.
void BM_PlaybackWithoutRasterizerOrHash(benchmark::State& state) { PlayGolden(state, 1, false); }
void BM_PlaybackWithRasterizer(benchmark::State& state) { PlayGolden(state, 0); }

BENCHMARK(BM_StateHash);
BENCHMARK(BM_VerifierWithoutRasterizer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlaybackWithoutRasterizerOrHash)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlaybackWithRasterizer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
