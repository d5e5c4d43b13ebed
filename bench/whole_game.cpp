// The whole game as the test pilot plays it, on the headless host with every
// pixel drawn: from the program's start through the logo and the title, all
// stages, the final stage's eighteen bosses, the epilogue and the ending
// roll, to the high-score entry; once on the 320x240 screen and once in the
// side-by-side stereo view (640x480).
//
// Each frame's cost is the thread's processor time for the whole frame
// (update, draw, raster and the copy at present), taken with the thread
// clock so other programs on the machine do not count. Per stage the table
// gives the median, the 99th percentile and the worst frame as a share of
// the 16.67 ms of a frame at 60 Hz, and the frames over it; the frames that
// load pictures (a scene's first frame, a boss's sheet) are counted apart,
// in the last columns, since they read and decode files.
//
// The run also folds every 64th frame's back buffer into one hash, printed
// with the table: equal hashes before and after a change to the rasterizer,
// at every kernel level, mean the same pixels.
//
//   build/bench_whole_game [--kernel=N] [--runs=N] [--screens=single|stereo|both] [benchmark flags]
//
// --kernel picks the rasterizer's kernel level (0 plain code, 1 four
// pixels, 2 eight pixels; the default is the best the processor has);
// --runs plays the game that many times and keeps each frame's least time,
// which steadies the worst frames on a busy machine.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

constexpr double kFrameNs = 1e9 / 60.0;
constexpr int kHashEvery = 64;
constexpr int kFrameLimit = 400000;

int gKernel = -1;
int gRuns = 1;

int64_t ThreadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// How the pilot flies each stage, as the play-through tests fly it: boss
// 3's minions are shot down, boss 6 and boss 17 are aimed at first, from
// stage 9 on the pilot stands and fights (stages 14 and 15 only once their
// boss shows), the final stage's bosses are flown as in their own stages.
// Once the epilogue has begun the pilot holds its fire and lets the lives
// go, so the roll runs to the game's end.
PilotOptions StagePilot(bool bossShown, bool& epilogue, int& finalBoss) {
  if (epilogue) return PilotOptions{.fire = false};
  PilotOptions p{.keepLives = true, .collectItems = true};
  const int stage = gStageNumber;
  if (stage == 3) p.obstacleTarget = OBJ_BOSS03_MINION;
  if (stage == 7) p.preferredTarget = OBJ_BOSS06;
  if (stage == 17 || stage == 18) p.preferredTarget = OBJ_BOSS17;
  if ((stage >= 9 && stage <= 12) || ((stage == 14 || stage == 15) && bossShown)) p.dodge = false;
  if (stage != 18) return p;
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return p;
  const int state = flow->subState;
  if (state == EPILOGUE_BONUS) {
    epilogue = true;
    return PilotOptions{.fire = false};
  }
  // The boss of the final stage's sequence last made flies on through the
  // interlude after it.
  if (state >= 1 && state <= 36) finalBoss = (state + 1) / 2;
  if (finalBoss == 0) return p;
  return FinalStagePilot(finalBoss, SlotAt(flow->bossSlot));
}

bool SameOptions(const PilotOptions& a, const PilotOptions& b) {
  return a.fire == b.fire && a.tapFireA == b.tapFireA && a.steer == b.steer && a.dodge == b.dodge &&
         a.keepInReach == b.keepInReach && a.keepLives == b.keepLives && a.lives == b.lives && a.obstacleTarget == b.obstacleTarget &&
         a.preferredTarget == b.preferredTarget && a.collectItems == b.collectItems &&
         a.itemsToLeave == b.itemsToLeave;
}

// One play of the whole game, frame by frame.
struct Run {
  std::vector<int64_t> ns;      // each frame's processor time
  std::vector<uint8_t> stage;   // the stage it started in (0 the title, 99 the ending roll)
  std::vector<uint8_t> loads;   // whether it decoded pictures
  uint64_t hash = 1469598103934665603ull;
  bool finished = false;
};

void FoldBackBuffer(Run& run) {
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  if (px == nullptr) return;
  for (int64_t i = 0; i < int64_t(w) * h; ++i) {
    run.hash = (run.hash ^ px[i]) * 1099511628211ull;
  }
}

// One timed frame, filed under the stage it starts in.
void TimedFrame(Run& run, int stage) {
  const int64_t decoded = PicturesDecoded();
  const int64_t t0 = ThreadNs();
  RunMainLoopFrame();
  const int64_t t1 = ThreadNs();
  if (run.ns.size() % kHashEvery == 0) FoldBackBuffer(run);
  run.ns.push_back(t1 - t0);
  run.stage.push_back(uint8_t(std::clamp(stage, 0, 255)));
  run.loads.push_back(PicturesDecoded() != decoded);
}

void Tap(Run& run, int bits) {
  TapPad(bits, 1);
  TimedFrame(run, 0);
  TimedFrame(run, 0);
}

Run PlayWholeGame(bool stereo) {
  Run run;
  const std::string scratch = EnterScratchFolder(QV_ASSET_DIR);
  StartHeadlessGame();
  if (gKernel >= 0) RendererSetKernelLevel(gKernel);
  if (stereo) {
    gStereoMode = 1;
    ApplyScreenMode();
  }
  // The logo, cut short by a press; the title's intro, skipped by the
  // single-shot button; the menu's first entry, the start.
  StartPadTaps();
  for (int i = 0; i < 30; ++i) TimedFrame(run, 0);
  Tap(run, BTN_1);
  Tap(run, gButtonMap[0]);
  TimedFrame(run, 0);
  Tap(run, BTN_1);
  StopPadTaps();
  int stage = gStageNumber;
  bool bossShown = false;
  bool epilogue = false;
  int finalBoss = 0;
  PilotOptions flying{.steer = false};
  bool first = true;
  while (gRunning != 0 && int64_t(run.ns.size()) < kFrameLimit) {
    const int owner = InputOwnerType();
    if (owner == OBJ_NAME_ENTRY || owner == OBJ_HIGH_SCORE_TABLE) {
      run.finished = true;
      break;
    }
    if (gStageNumber != stage) bossShown = false;
    stage = gStageNumber;
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == OBJ_BOSS12 || s.typeCode == OBJ_BOSS13) bossShown = true;
    }
    const PilotOptions now = StagePilot(bossShown, epilogue, finalBoss);
    if (first || !SameOptions(now, flying)) SetPilot(now);
    first = false;
    flying = now;
    PilotStep();
    TimedFrame(run, stage);
  }
  StopPilot();
  EndPlatform();
  gStereoMode = 0;
  LeaveScratchFolder(scratch);
  return run;
}

// Each play runs in a child process, so every play starts as a fresh
// program does: a play leaves records in memory (the game's completions,
// for one) that a later start in the same process would see.
// Moves all the bytes through the pipe's end with op (read or write).
template <typename Byte, typename Op>
bool Whole(int fd, Byte* data, size_t bytes, Op op) {
  while (bytes > 0) {
    const ssize_t n = op(fd, data, bytes);
    if (n <= 0) return false;
    data += n;
    bytes -= size_t(n);
  }
  return true;
}
bool WriteAll(int fd, const void* data, size_t bytes) {
  return Whole(fd, static_cast<const char*>(data), bytes, [](int f, const char* p, size_t b) { return write(f, p, b); });
}
bool ReadAll(int fd, void* data, size_t bytes) {
  return Whole(fd, static_cast<char*>(data), bytes, [](int f, char* p, size_t b) { return read(f, p, b); });
}

bool PlayInChild(bool stereo, Run* out) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fd[0]);
    const Run run = PlayWholeGame(stereo);
    const uint64_t head[3] = {run.ns.size(), run.hash, run.finished ? 1u : 0u};
    const bool ok = WriteAll(fd[1], head, sizeof head) &&
                    WriteAll(fd[1], run.ns.data(), run.ns.size() * sizeof(int64_t)) &&
                    WriteAll(fd[1], run.stage.data(), run.stage.size()) && WriteAll(fd[1], run.loads.data(), run.loads.size());
    _exit(ok ? 0 : 1);
  }
  close(fd[1]);
  uint64_t head[3] = {0, 0, 0};
  bool ok = ReadAll(fd[0], head, sizeof head) && head[0] <= uint64_t(kFrameLimit) + 1;
  if (ok) {
    out->ns.resize(head[0]);
    out->stage.resize(head[0]);
    out->loads.resize(head[0]);
    out->hash = head[1];
    out->finished = head[2] != 0;
    ok = ReadAll(fd[0], out->ns.data(), head[0] * sizeof(int64_t)) && ReadAll(fd[0], out->stage.data(), head[0]) &&
         ReadAll(fd[0], out->loads.data(), head[0]);
  }
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Share(int64_t ns) { return 100.0 * double(ns) / kFrameNs; }

// Median, 99th percentile and worst of a list, and the frames over budget.
struct Spread {
  size_t n = 0;
  int64_t median = 0, p99 = 0, worst = 0, over = 0;
};
Spread SpreadOf(std::vector<int64_t> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.n = v.size();
  s.median = v[s.n / 2];
  s.p99 = v[(s.n * 99) / 100];
  s.worst = v[s.n - 1];
  s.over = std::count_if(v.begin(), v.end(), [](int64_t t) { return double(t) > kFrameNs; });
  return s;
}

void PrintRow(const std::string& label, const Spread& f, int64_t at, const Spread& l) {
  std::printf("%-7s %7zu %8.2f %7.2f %7.2f %5lld %7lld | %5zu %7.2f\n", label.c_str(), f.n, Share(f.median),
              Share(f.p99), Share(f.worst), static_cast<long long>(f.over), static_cast<long long>(at), l.n,
              Share(l.worst));
}

// The frames of a stage (-1 all), loads or the others, and the number of
// the worst of them.
std::vector<int64_t> FramesOf(const Run& run, int stage, bool loads, int64_t* worstAt) {
  std::vector<int64_t> v;
  int64_t worst = -1;
  for (size_t i = 0; i < run.ns.size(); ++i) {
    if ((stage >= 0 && run.stage[i] != stage) || (run.loads[i] != 0) != loads) continue;
    v.push_back(run.ns[i]);
    if (run.ns[i] > worst) {
      worst = run.ns[i];
      *worstAt = int64_t(i);
    }
  }
  return v;
}

void PrintTable(const char* name, const Run& run, int runs) {
  std::printf("\n%s: %zu frames%s, kernel level %d, sampled-frame hash %016llx\n", name, run.ns.size(),
              run.finished ? "" : " (did not reach the name entry)", RendererSetKernelLevel(gKernel),
              static_cast<unsigned long long>(run.hash));
  std::printf("frame time as %% of 16.67 ms (each frame's least of %d runs); 'over' frames above it; 'at' the "
              "worst frame's number; loads: frames that decoded pictures, and their worst\n",
              runs);
  std::printf("%-7s %7s %8s %7s %7s %5s %7s | %5s %7s\n", "stage", "frames", "median", "p99", "max", "over", "at",
              "loads", "max");
  std::vector<int> stages(run.stage.begin(), run.stage.end());
  std::sort(stages.begin(), stages.end());
  stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
  stages.push_back(-1);
  for (int stage : stages) {
    int64_t at = -1, loadAt = -1;
    const Spread frames = SpreadOf(FramesOf(run, stage, false, &at));
    const Spread loads = SpreadOf(FramesOf(run, stage, true, &loadAt));
    const std::string label = stage < 0 ? "all" : stage == 0 ? "title" : stage == 99 ? "ending" : std::to_string(stage);
    PrintRow(label, frames, at, loads);
  }
  std::fflush(stdout);
}

// Plays the game `runs` times and keeps each frame's least time: the plays
// are alike frame by frame, and the least time is the frame's own cost with
// the least of what other programs on the machine add.
void WholeGame(benchmark::State& state, bool stereo) {
  Run best;
  for (auto _ : state) {
    for (int i = 0; i < gRuns; ++i) {
      Run run;
      if (!PlayInChild(stereo, &run)) {
        state.SkipWithError("a play of the game did not come back");
        return;
      }
      if (i == 0) {
        best = run;
      } else if (run.ns.size() != best.ns.size() || run.hash != best.hash) {
        state.SkipWithError("two plays of the game differ");
        return;
      } else {
        for (size_t f = 0; f < run.ns.size(); ++f) best.ns[f] = std::min(best.ns[f], run.ns[f]);
      }
    }
  }
  if (!best.finished) state.SkipWithError("the pilot did not reach the name entry");
  int64_t at = 0;
  const Spread s = SpreadOf(FramesOf(best, -1, false, &at));
  state.counters["frames"] = double(best.ns.size());
  state.counters["worst_pct"] = Share(s.worst);
  state.counters["over_budget"] = double(s.over);
  PrintTable(stereo ? "stereo view, 640x480" : "single view, 320x240", best, gRuns);
}

void BM_WholeGameSingleView(benchmark::State& state) { WholeGame(state, false); }
void BM_WholeGameStereoView(benchmark::State& state) { WholeGame(state, true); }

}  // namespace

int main(int argc, char** argv) {
  std::string screens = "both";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--kernel=", 9) == 0) {
      gKernel = std::atoi(argv[i] + 9);
    } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      gRuns = std::max(1, std::atoi(argv[i] + 7));
    } else if (std::strncmp(argv[i], "--screens=", 10) == 0) {
      screens = argv[i] + 10;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (screens != "stereo") {
    benchmark::RegisterBenchmark("WholeGame/single_view", BM_WholeGameSingleView)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  if (screens != "single") {
    benchmark::RegisterBenchmark("WholeGame/stereo_view", BM_WholeGameStereoView)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
