// Replays through the real screens and files on the headless host: runs
// started from the stage select with random input, saved into slots of the
// replay list, played back in a new session of the game; and the attract
// demo of the idle title playing each of the eight demo replays.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/state_hash.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

using world_fixture::CountOfType;

// Runs one frame with `bits` held on the pad.
void Frame(int bits) {
  HeadlessSetPadBits(bits);
  RunMainLoopFrame();
}

// A press: held for one frame, then released for one.
void Press(int bits) {
  Frame(bits);
  Frame(0);
}

// What a frame left: the score, the object table and the whole state hash
// (the globals too, the menus' latches among them).
struct FrameState {
  int score;
  uint32_t objects;
  uint64_t total;
};
enum { MENU_DIRECTION_BITS = BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT };

FrameState Now() {
  const StateHash h = HashGameState();
  return FrameState{gScore, h.groups[STATE_GROUP_OBJECTS], h.total};
}

class ReplayRoundTripTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gWaitPollObserver = nullptr;
    HeadlessSetPadBits(0);
    EndPlatform();
    gSkipRaster = 0;
  }
  // A new session of the game, left on the title's menu.
  static void StartSession() {
    StartHeadlessGame();
    gSkipRaster = 1;
    // A press that a menu takes is released while the game waits for it.
    gWaitPollObserver = [](int) { HeadlessSetPadBits(0); };
    Press(BTN_1);  // past the logo
    for (int f = 0; f < 300 && CountOfType(OBJ_TITLE_MENU_ITEM) < 5; ++f) Press(BTN_1);
    ASSERT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
    ASSERT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 5);
    Frame(0);  // the menu's first frame frees the latches
  }
  // From the title's menu (cursor on start) to the stage select.
  static void OpenStageSelect() {
    Frame(0);  // a menu that just came up frees its latches first
    Press(BTN_DOWN);
    Press(BTN_1);
    ASSERT_EQ(CountOfType(OBJ_STAGE_SELECT_MENU), 1);
  }
  // From the title's menu to the replay list, by its hidden sequence.
  static void OpenReplayList() {
    int count = 0;
    const int* presses = TitleSequencePresses(1, &count);
    ASSERT_NE(presses, nullptr);
    static const int kBits[5] = {0, BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT};
    Frame(0);
    for (int i = 0; i < count; ++i) Press(kBits[presses[i]]);
    ASSERT_EQ(CountOfType(OBJ_REPLAY_MENU), 1);
    Frame(0);  // the headers are read
  }
  // Moves a menu's cursor down from row 0 to `row`.
  static void CursorTo(int row) {
    for (int i = 0; i < row; ++i) Press(BTN_DOWN);
  }
};

// Random pad input for a run: the three fire buttons at random, and on one
// spell in three random directions in place of the pilot's, so the run
// survives long enough; never the pause button.
int RandomInput(std::mt19937& rng, bool randomDirections) {
  static const int kDirections[] = {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT};
  static const int kButtons[] = {BTN_1, BTN_2, BTN_3};
  int bits = randomDirections ? 0 : (PilotInput() & MENU_DIRECTION_BITS);
  if (randomDirections) {
    for (int b : kDirections) bits |= rng() % 3 == 0 ? b : 0;
  }
  for (int b : kButtons) bits |= rng() % 2 == 0 ? b : 0;
  return bits;
}

TEST_F(ReplayRoundTripTest, RunsFromTheStageSelectSavedAndPlayedBackInANewSession) {
  ScratchDir dir(true);
  struct Case {
    int stage;
    int slot;
    int frames;
  };
  const Case kCases[] = {{1, 0, 1500}, {2, 4, 1200}, {3, 17, 900}};
  std::vector<std::vector<FrameState>> recorded;

  ASSERT_NO_FATAL_FAILURE(StartSession());
  for (int& c : gStageClears) c = 0;
  std::mt19937 rng(20261226);
  for (const Case& c : kCases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ASSERT_NO_FATAL_FAILURE(OpenStageSelect());
    CursorTo(c.stage - 1);
    Frame(BTN_1);  // starts the stage; recording begins with the next frame
    ASSERT_EQ(gStageNumber, c.stage);
    ASSERT_EQ(gReplayState, REPLAY_RECORD_START);
    std::vector<FrameState> trail;
    // The buttons change every few frames, so runs of several lengths are
    // recorded.
    SetPilot(PilotOptions{});
    int buttons = 0;
    bool randomDirections = false;
    for (int f = 0; f < c.frames; ++f) {
      if (f % 7 == 0) buttons = RandomInput(rng, false) & ~MENU_DIRECTION_BITS;
      if (f % 60 == 0) randomDirections = rng() % 3 == 0;
      const int directions = RandomInput(rng, randomDirections) & MENU_DIRECTION_BITS;
      Frame(buttons | directions);
      trail.push_back(Now());
      ASSERT_EQ(gReplayState, REPLAY_RECORDING) << "frame " << f + 1;
    }
    StopPilot();
    // A run that reached the continue prompt would part from its playback,
    // which offers none.
    ASSERT_EQ(CountOfType(OBJ_CONTINUE_PROMPT), 0);
    recorded.push_back(trail);
    // Back to the title (F12), then into the replay list to save the run.
    HeadlessSetKey(KEY_F12, 1);
    Frame(0);
    HeadlessSetKey(KEY_F12, 0);
    ASSERT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
    Frame(0);
    ASSERT_NO_FATAL_FAILURE(OpenReplayList());
    CursorTo(c.slot);
    Frame(BTN_1);  // save
    Frame(0);
    EXPECT_EQ(gReplayHeads[c.slot].stageNumber, c.stage);
    CursorTo(REPLAY_SLOT_COUNT - c.slot);  // on to the back row
    Press(BTN_1);
    ASSERT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  }
  EndPlatform();

  // A new session plays every slot back.
  ASSERT_NO_FATAL_FAILURE(StartSession());
  for (size_t k = 0; k < std::size(kCases); ++k) {
    const Case& c = kCases[k];
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ASSERT_NO_FATAL_FAILURE(OpenReplayList());
    ASSERT_EQ(gReplayHeads[c.slot].stageNumber, c.stage);
    CursorTo(c.slot);
    Frame(BTN_2);  // plays the slot
    ASSERT_EQ(gReplayState, REPLAY_PLAYBACK_START);
    ASSERT_EQ(gStageNumber, c.stage);
    int mismatches = 0;
    for (int f = 0; f < c.frames; ++f) {
      Frame(0);
      mismatches += gReplayCheckMismatch;
      const FrameState s = Now();
      ASSERT_EQ(s.score, recorded[k][f].score) << "frame " << f + 1;
      ASSERT_EQ(s.objects, recorded[k][f].objects) << "frame " << f + 1;
      ASSERT_EQ(s.total, recorded[k][f].total) << "frame " << f + 1;
    }
    EXPECT_EQ(mismatches, 0);
    // The frame the run was left in (F12) was recorded too; the frame after
    // it ends the playback and goes back to the title.
    Frame(0);
    EXPECT_EQ(gReplayState, REPLAY_PLAYING);
    Frame(0);
    EXPECT_EQ(gReplayState, REPLAY_OFF);
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
    Frame(0);
  }
}

// The idle title plays demo replays 1 to 8 in turn; each plays all its
// frames without a check mismatch and goes back to the title, with the
// difficulty as it was before; also with the vertical aim reversed and the
// stick aiming, which a playback does not read.
TEST_F(ReplayRoundTripTest, AttractDemoPlaysEachDemoToItsEndAndReturnsToTheTitle) {
  ScratchDir dir(true);
  const struct { int invertAimY, analogAim; } kOptions[] = {{0, 0}, {1, 1}};
  for (const auto& o : kOptions) {
  SCOPED_TRACE("invert " + std::to_string(o.invertAimY) + ", analog " + std::to_string(o.analogAim));
  ASSERT_NO_FATAL_FAILURE(StartSession());
  gInvertAimY = o.invertAimY;
  gAnalogAim = o.analogAim;
  gDifficulty = gDefaultDifficulty = 2;
  for (int demo = 0; demo < 8; ++demo) {
    SCOPED_TRACE("demo " + std::to_string(demo + 1));
    char name[32];
    std::snprintf(name, sizeof name, "demo/replay%02d.dat", demo + 1);
    std::vector<ReplayRun> runs;
    ASSERT_TRUE(ReadReplayFile(name, runs));
    const int frames = ReplayFrameCount(runs.data());
    ASSERT_GT(frames, 0);

    // 601 idle menu frames start the demo.
    int idle = 0;
    while (gReplayState != REPLAY_PLAYBACK_START && idle < 700) {
      Frame(0);
      ++idle;
    }
    ASSERT_EQ(gReplayState, REPLAY_PLAYBACK_START);
    // The session's start left the first title on its first idle frame; a
    // title after a demo brings its menu up first.
    EXPECT_EQ(idle, demo == 0 ? 600 : 602);
    EXPECT_EQ(gStageNumber, runs[0].inputBits);
    EXPECT_EQ(gDifficulty, runs[1].frames);
    EXPECT_EQ(gLives, 0);

    int played = 0;
    int mismatches = 0;
    while (gReplayState >= REPLAY_PLAYBACK_START && played < frames + 10) {
      Frame(0);
      ++played;
      mismatches += gReplayCheckMismatch;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(played, frames + 1);  // the frame after the last run ends it
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
    EXPECT_EQ(gDifficulty, 2);
    EXPECT_EQ(gAttractDemoIndex, (demo + 1) % 8);
  }
  gInvertAimY = gAnalogAim = 0;
  }
}

}  // namespace
