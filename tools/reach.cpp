// Reachability check: plays every boss stage (and the final stage) on the
// headless host without pixels, each boss attack for a long time with a
// player who never shoots and cannot be hit, and prints per attack the
// share of frames in which the boss (or the first-form object that must
// fall) was within the player's lock-on reach, and the longest stretch out
// of it (tools/reach_check.h tells how).
//
//   qv_reach [options]
//
// Options:
//   --data DIR          the game data (asset folders or archives); default: here
//   --frames N          frames played per attack (default 20000)
//   --stage S           this stage only (repeatable); default: every boss stage and 18
//   --still             the player stays where the stage puts it
//   --whole-timeline    play every timeline record, ordinary events included
//   --difficulty D      0..3 (default 1)
//
// Exit status: 0 every boss stays within reach, 1 a boss went out of reach
// for good or a stage stalled, 2 bad arguments or data.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/reach_check.h"
#include "tools/replay_check.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qv_reach [--data DIR] [--frames N] [--stage S]... [--still]\n"
               "                [--whole-timeline] [--difficulty D]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = ".";
  ReachOptions options;
  std::vector<int> stages;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--data" && hasValue) {
      dataDir = argv[++i];
    } else if (a == "--frames" && hasValue) {
      options.framesPerAttack = std::atoi(argv[++i]);
    } else if (a == "--stage" && hasValue) {
      stages.push_back(std::atoi(argv[++i]));
    } else if (a == "--difficulty" && hasValue) {
      options.difficulty = std::atoi(argv[++i]);
    } else if (a == "--still") {
      options.follow = false;
    } else if (a == "--whole-timeline") {
      options.wholeTimeline = true;
    } else {
      return Usage();
    }
  }
  if (options.framesPerAttack < 1 || options.difficulty < 0 || options.difficulty > 3) return Usage();
  const std::vector<int> known = ReachStages();
  if (stages.empty()) stages = known;
  for (int s : stages) {
    bool ok = false;
    for (int k : known) ok = ok || k == s;
    if (!ok) {
      std::fprintf(stderr, "qv_reach: stage %d has no boss\n", s);
      return 2;
    }
  }
  const std::string folder = EnterScratchFolder(dataDir);
  if (folder.empty()) {
    std::fprintf(stderr, "qv_reach: cannot make a scratch folder for %s\n", dataDir.c_str());
    return 2;
  }
  std::vector<ReachRun> runs;
  bool fault = false;
  for (int stage : stages) {
    runs.push_back(MeasureStageReach(stage, options));
    const ReachRun& run = runs.back();
    fault = fault || !run.finished;
    for (const AttackReach& a : run.attacks) fault = fault || IsReachFault(a);
    std::fprintf(stderr, "stage %d: %d frames%s\n", stage, run.frames,
                 run.finished ? "" : " (stalled)");
  }
  EndPlatform();
  LeaveScratchFolder(folder);
  std::printf("%s", FormatReachTable(runs).c_str());
  return fault ? 1 : 0;
}
