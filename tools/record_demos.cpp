// Demo recorder: records the attract demo's replays of a data folder with the
// game itself, so their random checks are the game's own, or checks them.
//
//   qv_record_demos <data folder>
//   qv_record_demos --check <data folder>
//
// The first records the eight demos into the folder's demo\ (the stages of
// its demo\head.dat, the difficulties of its demo\replayNN.dat), as the
// placeholder generator does for every set it writes; see
// tools/demo_recorder.h. Run it again on a set whose demos were recorded
// before the game changed.
//
// --check starts the game in the folder, leaves the title idle and lets the
// attract demo play all eight demos in turn, printing one line for each;
// it fails when a demo did not play to its end or any of its frames' random
// checks differed from the recorded ones (the playback shows "ERROR").
//
// Exit status: 0 done (or every demo played as recorded), 1 a demo could
// not be recorded or written (or did not play as recorded), 2 bad arguments
// or data.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/demo_recorder.h"

namespace {

// Eight demos of at most a minute each, and the title's idle spell, intro
// and high-score table around every one of them, with room to spare.
constexpr int kCheckFrameLimit = 100000;
constexpr int kDemoCount = 8;

int CheckDemos(const std::string& folder) {
  const std::vector<AttractDemoPlay> plays = PlayAttractDemos(folder, kCheckFrameLimit);
  int bad = 0;
  for (size_t k = 0; k < plays.size(); ++k) {
    const AttractDemoPlay& p = plays[k];
    const bool whole = p.frames > 0 && p.frames >= p.recordedFrames;
    std::printf("demo %zu: stage %d, %d of %d frames played, %d check mismatches", k + 1, p.stage,
                p.frames, p.recordedFrames, p.mismatches);
    if (p.firstMismatch > 0) std::printf(" (the first in frame %d)", p.firstMismatch);
    std::printf("%s\n", whole ? "" : ", not played to its end");
    bad += !whole || p.mismatches > 0;
  }
  if (plays.size() != kDemoCount) {
    std::printf("the attract demo showed %zu of the %d demos\n", plays.size(), kDemoCount);
    return 1;
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: qv_record_demos [--check] <data folder>\n");
    return 2;
  }
  if (check) return CheckDemos(argv[2]);
  return RecordDemoReplays(argv[1], stdout);
}
