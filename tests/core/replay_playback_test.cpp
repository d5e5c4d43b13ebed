// A recorded run played back later in the same session must repeat the
// recording frame by frame, whatever the runs in between left behind.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "core/state_hash.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

// Runs frames and takes the state hash after each one; also counts the
// frames in which the playback's own check differed.
struct Played {
  std::vector<uint64_t> hashes;
  int checkMismatches = 0;
};

Played PlayFrames(int frames) {
  Played p;
  for (int f = 0; f < frames && gRunning != 0; ++f) {
    PilotStep();
    RunMainLoopFrame();
    p.hashes.push_back(HashGameState().total);
    p.checkMismatches += gReplayCheckMismatch;
  }
  return p;
}

// One frame with F12 held: back to the title, as a player leaves a run.
void LeaveRunWithF12() {
  HeadlessSetKey(KEY_F12, 1);
  RunMainLoopFrame();
  HeadlessSetKey(KEY_F12, 0);
}

class ReplayPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadlessGame(); }
  void TearDown() override {
    StopPilot();
    EndPlatform();
  }
  // A stage-1 run recorded as the stage select starts one, with fire B
  // pressed in its first frame and held (the run's latch keeps it from
  // firing until it is let go), then played by the pilot; the recording
  // stays in the replay buffer.
  Played Record(int frames) {
    gDifficulty = 1;
    EXPECT_TRUE(BeginRecordedRun(1));
    HeadlessSetPadBits(gButtonMap[1]);
    Played p = PlayFrames(60);
    SetPilot(PilotOptions{});
    const Played rest = PlayFrames(frames - 60);
    p.hashes.insert(p.hashes.end(), rest.hashes.begin(), rest.hashes.end());
    p.checkMismatches += rest.checkMismatches;
    StopPilot();
    LeaveRunWithF12();
    return p;
  }
  // The buffer played back as the replay list plays a slot.
  Played PlayBack(const std::vector<ReplayRun>& runs, int frames) {
    EXPECT_TRUE(BeginReplayPlayback(runs));
    return PlayFrames(frames);
  }
  ScratchDir dir_{true};
};

TEST_F(ReplayPlaybackTest, APlaybackAfterARunLeftWithFireBHeldRepeatsTheRecording) {
  const int kFrames = 1500;
  const Played recorded = Record(kFrames);
  const std::vector<ReplayRun> runs(gReplayRuns, gReplayRuns + REPLAY_RECORD_COUNT);

  // Another run, left with F12 while fire B is held and its cool-down runs.
  StartRunAtStage(1, 1);
  PlayFrames(130);  // the start hold; fire B is released from the start
  HeadlessSetPadBits(gButtonMap[1]);
  PlayFrames(3);
  ASSERT_GT(gPlayerControl[6], 0);
  LeaveRunWithF12();
  HeadlessSetPadBits(0);

  const Played played = PlayBack(runs, kFrames);
  ASSERT_EQ(played.hashes.size(), recorded.hashes.size());
  for (size_t f = 0; f < played.hashes.size(); ++f) {
    ASSERT_EQ(played.hashes[f], recorded.hashes[f]) << "first difference after frame " << f + 1;
  }
  EXPECT_EQ(played.checkMismatches, 0);
}

}  // namespace
