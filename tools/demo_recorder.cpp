#include "tools/demo_recorder.h"

#include <algorithm>
#include <filesystem>

#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/update_pass.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace fs = std::filesystem;

namespace {

enum { DEMO_COUNT = 8, DEMO_FRAMES = 3600, DEMO_ATTEMPTS = 4, DEFAULT_DEMO_DIFFICULTY = 1 };

struct Demo {
  int stage = 0;
  int difficulty = DEFAULT_DEMO_DIFFICULTY;
  int frames = 0;
};

std::string SlotFile(const char* folder, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "replay%02d.dat", slot + 1);
  return (fs::path(folder) / name).string();
}

// Plays the recorded stage until the demo's length, the first miss or the
// end of the run; the frames played.
int RecordDemo(const Demo& demo, const PilotOptions& pilot) {
  gDifficulty = demo.difficulty;
  StartRecordedStage(demo.stage);
  gLives = 0;
  SetPilot(pilot);
  int frames = 0;
  while (frames < DEMO_FRAMES && gRunning != 0) {
    PilotStep();
    RunMainLoopFrame();
    ++frames;
    if (gHitState != 0 || gReplayState != REPLAY_RECORDING) break;
  }
  StopPilot();
  return frames;
}

// Back to the title as a player leaves a run.
void LeaveRun() {
  HeadlessSetKey(KEY_F12, 1);
  RunMainLoopFrame();
  HeadlessSetKey(KEY_F12, 0);
}

// The current folder, kept while the game plays in a scratch folder and
// made current again afterwards.
struct KeepFolder {
  fs::path folder;
  KeepFolder() {
    std::error_code ec;
    folder = fs::current_path(ec);
  }
  ~KeepFolder() {
    std::error_code ec;
    if (!folder.empty()) fs::current_path(folder, ec);
  }
};

// Records the demos in the running game; the demo files are left in the
// scratch folder's replay\.
int RecordInScratch(const fs::path& data, std::FILE* log) {
  Demo demos[DEMO_COUNT];
  LoadDemoHeadersFromArchive(1);
  for (int k = 0; k < DEMO_COUNT; ++k) {
    demos[k].stage = gReplayHeads[k].stageNumber;
    std::vector<ReplayRun> runs;
    const int difficulty = ReadReplayFile((data / SlotFile("demo", k)).string(), runs) ? runs[1].frames : -1;
    if (difficulty >= 0 && difficulty < DIFFICULTY_COUNT) demos[k].difficulty = difficulty;
  }
  for (ReplayHead& h : gReplayHeads) h = ReplayHead{};

  for (int k = 0; k < DEMO_COUNT; ++k) {
    Demo& demo = demos[k];
    if (demo.stage < REPLAY_STAGE_MIN || demo.stage > REPLAY_STAGE_MAX) {
      std::fprintf(stderr, "demo %d has no stage in demo\\head.dat\n", k + 1);
      return 2;
    }
    // A run that ends early in a miss is tried again (the clock, and so the
    // seed, has moved on); the longest one is kept.
    std::vector<ReplayRun> best;
    int score = 0;
    for (int attempt = 0; attempt < DEMO_ATTEMPTS && demo.frames < DEMO_FRAMES; ++attempt) {
      PilotOptions pilot;
      pilot.dodge = attempt % 2 == 0;
      pilot.tapFireA = attempt % 4 < 2;
      const int frames = RecordDemo(demo, pilot);
      if (frames > demo.frames) {
        demo.frames = frames;
        score = gScore;
        best.assign(gReplayRuns, gReplayRuns + REPLAY_RECORD_COUNT);
      }
      LeaveRun();
    }
    std::copy(best.begin(), best.end(), gReplayRuns);
    SaveOrLoadReplay(k, 0);
    std::error_code ec;
    if (!fs::exists(SlotFile("replay", k), ec)) {
      std::fprintf(stderr, "demo %d was not saved\n", k + 1);
      return 1;
    }
    if (log != nullptr) {
      std::fprintf(log, "demo %d: stage %d, difficulty %d, %d frames, score %d\n", k + 1, demo.stage,
                   demo.difficulty, demo.frames, score);
    }
  }
  return 0;
}

}  // namespace

int RecordDemoReplays(const std::string& dataFolder, std::FILE* log) {
  const KeepFolder keep;
  std::error_code ec;
  const fs::path data = fs::absolute(dataFolder, ec);
  const std::string scratch = EnterScratchFolder(data.string());
  if (scratch.empty()) {
    std::fprintf(stderr, "cannot make a scratch folder for %s\n", dataFolder.c_str());
    return 1;
  }
  StartHeadlessGame();
  gSkipRaster = 1;
  int status = RecordInScratch(data, log);
  EndPlatform();
  gSkipRaster = 0;

  // The folder's demo\head.dat stays as it is: it named the stages, and its
  // dates are the set's own (the game's header file holds the clock's).
  if (status == 0) {
    for (int k = 0; k < DEMO_COUNT; ++k) {
      const std::string name = SlotFile("", k);
      fs::copy_file(fs::path("replay") / name, data / "demo" / name, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        std::fprintf(stderr, "cannot write demo/%s: %s\n", name.c_str(), ec.message().c_str());
        status = 1;
        break;
      }
    }
  }
  LeaveScratchFolder(scratch);
  return status;
}

std::vector<AttractDemoPlay> PlayAttractDemos(const std::string& dataFolder, int frameLimit) {
  const KeepFolder keep;
  std::vector<AttractDemoPlay> plays;
  const std::string scratch = EnterScratchFolder(dataFolder);
  if (scratch.empty()) return plays;
  StartHeadlessGame();
  gSkipRaster = 1;
  HeadlessSetPadBits(0);
  // Every time the title starts the attract demo it moves on to the next
  // demo; the ninth time it is the first one again.
  int lastIndex = gAttractDemoIndex;
  int starts = 0;
  for (int frame = 0; frame < frameLimit && gRunning != 0; ++frame) {
    RunMainLoopFrame();
    if (gAttractDemoIndex != lastIndex) {
      lastIndex = gAttractDemoIndex;
      if (++starts > DEMO_COUNT) break;
      plays.push_back(AttractDemoPlay{});
    }
    if (gReplayState != REPLAY_PLAYING || plays.empty()) continue;
    AttractDemoPlay& p = plays.back();
    if (p.frames == 0) {
      p.stage = gReplayRuns[0].inputBits;
      p.recordedFrames = ReplayFrameCount(gReplayRuns);
    }
    p.frames += 1;
    if (gReplayCheckMismatch != 0) {
      p.mismatches += 1;
      if (p.firstMismatch == 0) p.firstMismatch = p.frames;
    }
  }
  EndPlatform();
  gSkipRaster = 0;
  LeaveScratchFolder(scratch);
  return plays;
}
