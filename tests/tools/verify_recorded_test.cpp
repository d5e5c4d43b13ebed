// The verifier on replays recorded as a player records them: a run started
// from the stage select, its hash trail taken frame by frame while it is
// recorded, saved into a slot of the replay list by the game, then checked
// by qv_verify against that trail. One run is left with F12; one ends at
// the continue prompt, where a playback (which offers no continue) shows
// the game over and ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

bool ContinuePromptShown() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_CONTINUE_PROMPT) return true;
  }
  return false;
}

// qv_verify's exit status on the files, with what it printed.
int Verify(const std::string& replay, const std::string& hashes, std::string& printed) {
  const std::string out = "verify_output.txt";
  const std::string command = std::string(QV_BUILD_DIR) + "/qv_verify --quiet --data " + QV_ASSET_DIR + " " +
                              replay + " " + hashes + " > " + out + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Case {
  const char* name;
  int stage;
  int difficulty;
  bool toContinuePrompt;  // else: made-up play for a while
  int slot;
};

TEST(VerifyRecordedTest, RunsRecordedFromTheStageSelectVerifyAgainstTheirRecordedTrails) {
  ScratchDir dir(true);
  const Case kCases[] = {
      {"left with F12", 2, 1, false, 0},
      {"ended at the continue prompt", 1, 3, true, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    StartHeadlessGame();
    gSkipRaster = 1;
    gDifficulty = c.difficulty;
    ASSERT_TRUE(BeginRecordedRun(c.stage));
    HashTrail trail;
    std::mt19937 rng(5);
    int bits = 0;
    for (int f = 0; f < 6000; ++f) {
      if (c.toContinuePrompt) {
        // Steering from side to side, never firing: the player runs out of lives.
        bits = f % 50 < 25 ? BTN_LEFT : BTN_RIGHT;
      } else if (f % 8 == 0) {
        bits = static_cast<int>(rng() & (BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT | BTN_1 | BTN_2));
      }
      HeadlessSetPadBits(bits);
      RunMainLoopFrame();
      AppendFrameHash(trail);
      if (c.toContinuePrompt ? ContinuePromptShown() : f == 1500) break;
    }
    ASSERT_EQ(ContinuePromptShown(), c.toContinuePrompt);
    // Left with F12: the frame is recorded too, and ends on the title.
    HeadlessSetPadBits(0);
    HeadlessSetKey(KEY_F12, 1);
    RunMainLoopFrame();
    HeadlessSetKey(KEY_F12, 0);
    ASSERT_EQ(ReplayFrameCount(gReplayRuns), static_cast<int>(trail.frames.size()) + 1);
    SaveOrLoadReplay(c.slot, 0);
    EndPlatform();
    gSkipRaster = 0;

    char replay[32];
    std::snprintf(replay, sizeof replay, "replay/replay%02d.dat", c.slot + 1);
    ASSERT_TRUE(WriteHashFile("recorded.hash", trail));
    std::string printed;
    EXPECT_EQ(Verify(replay, "recorded.hash", printed), 0) << printed;
    EXPECT_NE(printed.find("pass: "), std::string::npos) << printed;
    EXPECT_EQ(printed.find("game over") != std::string::npos, c.toContinuePrompt) << printed;
  }
}

}  // namespace
