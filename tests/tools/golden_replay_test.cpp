// The golden replay: stages 1 and 2 through both bosses, recorded by the
// game from the stage select and played by the test pilot. A
// fresh recording must play back exactly, frame by frame, in the same
// process; the stored golden replay and its hash file are checked by the
// verifier (the verify_golden_replay test).
//
// To record the golden files again (after a deliberate change to stages 1
// or 2, in the same commit, saying why in its message):
//   QV_RECORD_GOLDEN=1 build/t_tools_golden_replay_test
// A change to the state hash itself (its list of globals, its function)
// changes only the hash file; the replay stays the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

const std::string kGoldenReplay = std::string(QV_SOURCE_DIR) + "/tests/tools/data/golden_stages_1_2.dat";
const std::string kGoldenHashes = std::string(QV_SOURCE_DIR) + "/tests/tools/data/golden_stages_1_2.hash";

// Records stages 1 and 2 from the stage select until stage 3 has started;
// the trail of every recorded frame.
HashTrail RecordStagesOneAndTwo() {
  StartHeadlessGame();
  gSkipRaster = 1;  // plays the same as drawn frames, only faster
  gDifficulty = 1;
  EXPECT_TRUE(BeginRecordedRun(1));
  SetPilot(PilotOptions{});
  HashTrail trail;
  bool first = true;
  const int frames = RunFramesUntil(
      [&] {
        if (!first) AppendFrameHash(trail);
        first = false;
        return gStageNumber == 3;
      },
      30000);
  StopPilot();
  EXPECT_GE(frames, 0) << "stage 3 was not reached";
  EXPECT_EQ(gReplayState, REPLAY_RECORDING) << "the run ended before stage 3";
  gReplayState = REPLAY_OFF;
  return trail;
}

TEST(GoldenReplayTest, StagesOneAndTwoRecordedPlayBackExactly) {
  ScratchDir dir(true);
  const HashTrail recorded = RecordStagesOneAndTwo();
  const std::vector<ReplayRun> runs(gReplayRuns, gReplayRuns + REPLAY_RECORD_COUNT);
  ASSERT_EQ(ReplayFrameCount(runs.data()), static_cast<int>(recorded.frames.size()));
  ASSERT_GT(recorded.frames.size(), 5000u);

  ASSERT_TRUE(StartReplayPlayback(runs, 1));
  HashTrail played;
  const PlaybackLog log = RunPlayback(ReplayFrameCount(runs.data()), &played, false);
  gSkipRaster = 0;
  EndPlatform();
  EXPECT_TRUE(log.checkMismatchFrames.empty());
  EXPECT_FALSE(log.endedEarly);
  const TrailDifference d = CompareTrails(recorded, played);
  EXPECT_TRUE(d.frame == 0 && !d.lengthsDiffer) << DescribeDifference(d, recorded, played);

  if (std::getenv("QV_RECORD_GOLDEN") != nullptr) {
    ASSERT_TRUE(WriteReplayFile(kGoldenReplay, runs.data()));
    ASSERT_TRUE(WriteHashFile(kGoldenHashes, recorded));
    std::printf("wrote %s and %s (%zu frames)\n", kGoldenReplay.c_str(), kGoldenHashes.c_str(),
                recorded.frames.size());
  }
}

}  // namespace
