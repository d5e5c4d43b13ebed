// Demo recorder: records the attract demo's replays of a data folder with the
// game itself, so their random checks are the game's own.
//
//   qv_record_demos <data folder>
//
// For each of the eight demos in the folder's demo\head.dat (the stage) and
// demo\replayNN.dat (the difficulty, 1 when the file gives none), it starts
// the game on the headless host, starts the stage as the stage select does
// (recording from its first frame) with no spare life, as the attract demo
// plays it, lets the test pilot play for a minute or until its first miss,
// saves the recording through the game's replay writer and puts the files
// into the folder's demo\. The game runs in a scratch folder, so no settings
// or save files of the data folder are read or written.
// Exit status: 0 done, 1 a demo could not be recorded or written, 2 bad
// arguments or data.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_record_demos <data folder>\n");
    return 2;
  }
  std::error_code ec;
  const fs::path data = fs::absolute(argv[1], ec);
  const std::string scratch = EnterScratchFolder(data.string());
  if (scratch.empty()) {
    std::fprintf(stderr, "qv_record_demos: cannot make a scratch folder for %s\n", argv[1]);
    return 2;
  }
  StartHeadlessGame();
  gSkipRaster = 1;

  Demo demos[DEMO_COUNT];
  LoadDemoHeadersFromArchive(1);
  for (int k = 0; k < DEMO_COUNT; ++k) {
    demos[k].stage = gReplayHeads[k].stageNumber;
    std::vector<ReplayRun> runs;
    const int difficulty = ReadReplayFile((data / SlotFile("demo", k)).string(), runs) ? ReplayDifficulty(runs.data()) : -1;
    if (difficulty >= 0 && difficulty < DIFFICULTY_COUNT) demos[k].difficulty = difficulty;
  }
  for (ReplayHead& h : gReplayHeads) h = ReplayHead{};

  int status = 0;
  for (int k = 0; k < DEMO_COUNT && status == 0; ++k) {
    Demo& demo = demos[k];
    if (demo.stage < REPLAY_STAGE_MIN || demo.stage > REPLAY_STAGE_MAX) {
      std::fprintf(stderr, "qv_record_demos: demo %d has no stage in demo\\head.dat\n", k + 1);
      status = 2;
      break;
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
    if (!fs::exists(SlotFile("replay", k), ec)) {
      std::fprintf(stderr, "qv_record_demos: demo %d was not saved\n", k + 1);
      status = 1;
      break;
    }
    std::printf("demo %d: stage %d, difficulty %d, %d frames, score %d\n", k + 1, demo.stage,
                demo.difficulty, demo.frames, score);
  }
  EndPlatform();
  gSkipRaster = 0;

  if (status == 0) {
    fs::create_directories(data / "demo", ec);
    std::vector<std::string> names = {"head.dat"};
    for (int k = 0; k < DEMO_COUNT; ++k) names.push_back(fs::path(SlotFile("", k)).filename().string());
    for (const std::string& name : names) {
      fs::copy_file(fs::path("replay") / name, data / "demo" / name, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        std::fprintf(stderr, "qv_record_demos: cannot write demo/%s: %s\n", name.c_str(),
                     ec.message().c_str());
        status = 1;
        break;
      }
    }
  }
  LeaveScratchFolder(scratch);
  return status;
}
