// Opening the main music file for streaming when other data follows its last
// Ogg page: the time of one open, and the bytes it reads from the file, for
// a tail of 0 to 64 MiB of zeros. The file is written once per tail size,
// outside the timing, into a scratch folder.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

const char* kMainMusic = QV_ASSET_DIR "/music/QV_main.ogg";

void BM_OpenMusicWithATail(benchmark::State& state) {
  const int64_t tail = state.range(0) << 20;
  std::ifstream in(kMainMusic, std::ios::binary);
  const std::vector<char> music((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  if (music.empty()) {
    state.SkipWithError("the placeholder main music is missing");
    return;
  }
  const fs::path old = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("qv_bench_music_" + std::to_string(getpid()));
  fs::create_directories(dir / "music");
  {
    std::ofstream out(dir / "music" / "padded.ogg", std::ios::binary | std::ios::trunc);
    out.write(music.data(), std::streamsize(music.size()));
    const std::vector<char> zeros(1 << 20, 0);
    for (int64_t left = tail; left > 0; left -= int64_t(zeros.size())) {
      out.write(zeros.data(), std::streamsize(std::min<int64_t>(left, int64_t(zeros.size()))));
    }
  }
  fs::current_path(dir);
  SetHostKind(HOST_HEADLESS);
  StartPlatform();
  int64_t bytesRead = 0;
  for (auto _ : state) {
    OggSource* s = OggOpenAsset("music\\padded.ogg");
    if (s == nullptr) {
      state.SkipWithError("the padded music does not open");
      break;
    }
    bytesRead = OggBytesRead(s);
    OggClose(s);
  }
  EndPlatform();
  fs::current_path(old);
  fs::remove_all(dir);
  state.counters["file_bytes"] = double(int64_t(music.size()) + tail);
  state.counters["bytes_read_per_open"] = double(bytesRead);
}
BENCHMARK(BM_OpenMusicWithATail)
    ->Arg(0)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
