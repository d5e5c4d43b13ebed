// Input word, button assignment, replay recording and playback, and the
// wait for released input.
#include "core/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config.h"
#include "core/display_list.h"
#include "core/main_loop.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

int gReleaseAfterPolls = 1;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SetDefaultConfigImage(&gConfig);
    gReplayState = REPLAY_OFF;
    gAnalogAim = 0;
    gRunning = 1;
    gWaitPollObserver = nullptr;
    HeadlessSetPadBits(0);
    HeadlessSetKey(KEY_ESCAPE, 0);
    HeadlessSetMouseHeld(0);
    gStageNumber = 3;
    gScore = 1234;
    gDifficulty = 2;
  }
  void TearDown() override {
    gWaitPollObserver = nullptr;
    HeadlessSetPadBits(0);
    HeadlessSetKey(KEY_ESCAPE, 0);
    gReplayState = REPLAY_OFF;
  }
  // One frame's read with the given pad bits held.
  static int Frame(int bits) {
    HeadlessSetPadBits(bits);
    ClearDisplayList();
    UpdateInputAndReplay();
    return gPadBits;
  }
  // Commands queued this frame on the warning layer at row y.
  static int GlyphsAtRow(int y) {
    int n = 0;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      if (gDrawCommands[i].layer == LAYER_REPLAY_WARNING && gDrawCommands[i].y == y) ++n;
    }
    return n;
  }
};

// A made-up input sequence with runs of different lengths, buttons and
// directions mixed.
std::vector<int> InputSequence() {
  std::vector<int> seq;
  const int pattern[][2] = {{0, 5}, {0x10, 3}, {0x11, 1}, {0x4, 7}, {0x30, 2}, {0, 1},
                            {0x1000, 1}, {0x8 | 0x20, 4}, {0x10, 1}, {0x20, 1}, {0x10, 1}, {0, 6}};
  for (const auto& p : pattern) {
    for (int i = 0; i < p[1]; ++i) seq.push_back(p[0]);
  }
  return seq;
}

// Game-side randomness that depends on the input, as play would draw it.
int GameDraws(int bits) {
  int sum = 0;
  int n = (bits & 0x10) ? 3 : 1;
  for (int i = 0; i < n; ++i) sum += GetRandomUpTo(99);
  return sum;
}

TEST_F(InputTest, RemapButtonBitsBothWays) {
  EXPECT_EQ(RemapButtonBits(0, 0x3FFF), 0x3FFF);   // the default map is the identity
  EXPECT_EQ(RemapButtonBits(1, 0x1234F), 0x1234F);
  gButtonMap[0] = 0x40;   // fire A on the third physical button
  gButtonMap[2] = 0x10;
  EXPECT_EQ(RemapButtonBits(0, 0x40 | 0x4), 0x10 | 0x4);
  EXPECT_EQ(RemapButtonBits(1, 0x10 | 0x8), 0x40 | 0x8);
  EXPECT_EQ(RemapButtonBits(1, 0x40), 0x10);
  // Two logical buttons on one physical bit: both come out of one press.
  gButtonMap[1] = 0x40;
  EXPECT_EQ(RemapButtonBits(0, 0x40), 0x10 | 0x20);
  // Pad bits above the ten buttons pass through.
  EXPECT_EQ(RemapButtonBits(0, 0x4000), 0x4000);
}

TEST_F(InputTest, GetLowestPressedButton) {
  const struct { int bits, expected; } cases[] = {
      {0x30, 0x10}, {0x1 | 0x8, -1}, {0x100000, 0x100000}, {0x200000, -1}, {0x2000 | 0x800, 0x800}, {0, -1},
  };
  for (const auto& c : cases) {
    gPadBits = c.bits;
    EXPECT_EQ(GetLowestPressedButton(), c.expected) << c.bits;
  }
}

TEST_F(InputTest, OneRandomDrawPerReadInEveryState) {
  // Off: one draw.
  SeedRandom(777);
  Frame(0);
  int after = GetRandomUpTo(1000000);
  SeedRandom(777);
  GetRandomUpTo(255);
  EXPECT_EQ(after, GetRandomUpTo(1000000));

  // Record start: reseeded from the clock, then one draw, which is the first run's check.
  HeadlessSetClock(4321);
  gReplayState = REPLAY_RECORD_START;
  Frame(0x10);
  after = GetRandomUpTo(1000000);
  ASSERT_EQ(gReplayRuns[0].frames, 4321);
  SeedRandom(4321);
  int check = GetRandomUpTo(255);
  EXPECT_EQ(gReplayRuns[10].check, check);
  EXPECT_EQ(after, GetRandomUpTo(1000000));

  // Playback start: reseeded from record 0, one draw.
  gReplayState = REPLAY_PLAYBACK_START;
  Frame(0);
  after = GetRandomUpTo(1000000);
  SeedRandom(4321);
  GetRandomUpTo(255);
  EXPECT_EQ(after, GetRandomUpTo(1000000));
}

TEST_F(InputTest, RecordingHeaderAndRuns) {
  HeadlessSetClock(99);
  gReplayState = REPLAY_RECORD_START;
  for (int bits : InputSequence()) Frame(bits);
  EXPECT_EQ(gReplayState, REPLAY_RECORDING);
  EXPECT_EQ(gReplayRuns[0].inputBits, 3);
  EXPECT_EQ(gReplayRuns[0].frames, 99);
  EXPECT_EQ(gReplayRuns[0].check, 1234);
  EXPECT_EQ(gReplayRuns[1].inputBits, 101);
  EXPECT_EQ(gReplayRuns[1].frames, 2);
  EXPECT_EQ(gReplayRuns[9].inputBits, -999999);
  // The first frame always opens run 10, even with no input.
  EXPECT_EQ(gReplayRuns[10].inputBits, 0);
  EXPECT_EQ(gReplayRuns[10].frames, 5);
  EXPECT_EQ(gReplayRuns[11].inputBits, 0x10);
  EXPECT_EQ(gReplayRuns[11].frames, 3);
  EXPECT_EQ(gReplayIndex, 21);   // 12 runs from record 10
  EXPECT_EQ(gReplayRuns[22].frames, 0);
}

TEST_F(InputTest, RunLengths) {
  gReplayState = REPLAY_RECORD_START;
  for (int i = 0; i < 1000; ++i) Frame(0x20);
  EXPECT_EQ(gReplayIndex, 10);
  EXPECT_EQ(gReplayRuns[10].inputBits, 0x20);
  EXPECT_EQ(gReplayRuns[10].frames, 1000);

  gReplayState = REPLAY_RECORD_START;
  for (int i = 0; i < 40; ++i) Frame((i % 2) ? 0x10 : 0);
  EXPECT_EQ(gReplayIndex, 49);
  for (int r = 10; r < 50; ++r) {
    EXPECT_EQ(gReplayRuns[r].frames, 1);
    EXPECT_EQ(gReplayRuns[r].inputBits, ((r - 10) % 2) ? 0x10 : 0);
  }
}

// Records, saves into a slot, loads and plays back: the same words and no
// check differs, also with fire A reassigned before the playback.
TEST_F(InputTest, RecordSaveLoadPlayBack) {
  ScratchDir dir;
  for (int remap = 0; remap < 2; ++remap) {
    SCOPED_TRACE(remap);
    SetDefaultConfigImage(&gConfig);
    std::vector<int> seq = InputSequence();
    std::vector<int> draws;
    HeadlessSetClock(5000 + remap);
    gReplayState = REPLAY_RECORD_START;
    for (int bits : seq) {
      Frame(bits);
      draws.push_back(GameDraws(gPadBits));
    }
    gReplayState = REPLAY_OFF;
    ASSERT_EQ(SaveOrLoadReplay(4, 0), 0);
    for (ReplayRun& r : gReplayRuns) r = ReplayRun{7, 7, 7};
    for (ReplayHead& h : gReplayHeads) h.stageNumber = 0;
    AccessReplayHeaders(1);
    ASSERT_EQ(gReplayHeads[4].stageNumber, 3);
    ASSERT_EQ(SaveOrLoadReplay(4, 1), 0);

    if (remap) gButtonMap[0] = 0x40;
    gReplayState = REPLAY_PLAYBACK_START;
    for (size_t i = 0; i < seq.size(); ++i) {
      int live = (i % 3 == 0) ? 0x4 : 0;   // live directions are ignored in playback
      int got = Frame(live);
      int expected = seq[i];
      if (remap && (expected & 0x10)) expected = (expected & ~0x10) | 0x40;
      ASSERT_EQ(got, expected) << "frame " << i;
      ASSERT_EQ(gReplayCheckMismatch, 0) << "frame " << i;
      ASSERT_EQ(GlyphsAtRow(12), 0);
      ASSERT_EQ(GlyphsAtRow(160), 9);   // the caption every frame
      int logical = RemapButtonBits(0, got);
      ASSERT_EQ(GameDraws(logical), draws[i]) << "frame " << i;
    }
  }
}

// A hot key's wait while recording, held for a few polls, draws nothing
// from the generator, so a playback without it (or with a wait of another
// length) keeps every check.
TEST_F(InputTest, WaitsDuringRecordingAndPlaybackKeepThePlaybackInStep) {
  std::vector<int> seq = InputSequence();
  gReplayState = REPLAY_RECORD_START;
  for (size_t i = 0; i < seq.size(); ++i) {
    Frame(seq[i]);
    if (i == 10) {
      gReleaseAfterPolls = 4;
      gWaitPollObserver = [](int poll) {
        if (poll >= gReleaseAfterPolls) HeadlessSetPadBits(0);
      };
      HeadlessSetPadBits(BTN_1);
      WaitForInputRelease();
    }
  }
  gReplayState = REPLAY_PLAYBACK_START;
  int mismatches = 0;
  for (size_t i = 0; i < seq.size(); ++i) {
    Frame(0);
    ASSERT_EQ(gPadBits, seq[i]);
    mismatches += gReplayCheckMismatch;
    if (i == 3) {
      gReleaseAfterPolls = 9;
      HeadlessSetPadBits(BTN_1);
      WaitForInputRelease();
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(InputTest, RemappedWhileRecordingPlaysBackLogically) {
  gButtonMap[0] = 0x40;   // fire A and button 3 swapped
  gButtonMap[2] = 0x10;
  gReplayState = REPLAY_RECORD_START;
  Frame(0x40);
  Frame(0x40);
  EXPECT_EQ(gReplayRuns[10].inputBits, 0x10);
  SetDefaultConfigImage(&gConfig);
  gReplayState = REPLAY_PLAYBACK_START;
  EXPECT_EQ(Frame(0), 0x10);
  EXPECT_EQ(Frame(0), 0x10);
}

// A hand-made buffer: runs of 3 and 2 frames, the second with a wrong check.
TEST_F(InputTest, PlaybackRunLengthsAndCheckWarning) {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  gReplayRuns[0] = ReplayRun{1, 31337, 0};
  gReplayRuns[1] = ReplayRun{101, 1, 0};
  gReplayRuns[9].inputBits = REPLAY_MARKER;
  SeedRandom(31337);
  int c1 = GetRandomUpTo(255);
  gReplayRuns[10] = ReplayRun{0x10, 3, c1};
  gReplayRuns[11] = ReplayRun{0x22, 2, 256};   // never drawn: always differs
  gReplayState = REPLAY_PLAYBACK_START;
  const int expected[] = {0x10, 0x10, 0x10, 0x22, 0x22, 0, 0};
  for (int f = 0; f < 7; ++f) {
    EXPECT_EQ(Frame(0), expected[f]) << f;
    // The records after the last run are zero: one-frame empty runs whose
    // check of 0 need not match, so the warning is looked at only before.
    if (f >= 5) continue;
    int warn = (f == 3) ? 1 : 0;
    EXPECT_EQ(gReplayCheckMismatch, warn) << f;
    EXPECT_EQ(GlyphsAtRow(12), warn ? 5 : 0) << f;
  }
  EXPECT_EQ(gReplayIndex, 13);
}

// A buffer filled by hand (not through the file check) with damaged run
// lengths: each lasts one frame, and the run counter never overflows.
TEST_F(InputTest, PlaybackOfNegativeRunLengthsLastsOneFrameEach) {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  gReplayRuns[0] = ReplayRun{1, 77, 0};
  gReplayRuns[1] = ReplayRun{101, 1, 0};
  gReplayRuns[9].inputBits = REPLAY_MARKER;
  gReplayRuns[10] = ReplayRun{0x10, INT32_MIN, 0};
  gReplayRuns[11] = ReplayRun{0x20, -1, 0};
  gReplayRuns[12] = ReplayRun{0x40, 2, 0};
  gReplayState = REPLAY_PLAYBACK_START;
  const int expected[] = {0x10, 0x20, 0x40, 0x40, 0};
  for (int f = 0; f < 5; ++f) {
    EXPECT_EQ(Frame(0), expected[f]) << f;
    EXPECT_GE(gReplayRunLeft, -1) << f;
  }
  EXPECT_EQ(gReplayIndex, 13);
}

// A hold longer than one record can count goes on in a second run of the
// same word, and plays back as one unbroken hold.
TEST_F(InputTest, RunLongerThanARecordHoldsOpensAnotherRun) {
  gReplayState = REPLAY_RECORD_START;
  Frame(0x10);
  gReplayRuns[10].frames = REPLAY_RUN_MAX_FRAMES - 1;
  Frame(0x10);
  EXPECT_EQ(gReplayRuns[10].frames, REPLAY_RUN_MAX_FRAMES);
  Frame(0x10);
  EXPECT_EQ(gReplayRuns[10].frames, REPLAY_RUN_MAX_FRAMES);
  EXPECT_EQ(gReplayIndex, 11);
  EXPECT_EQ(gReplayRuns[11].inputBits, 0x10);
  EXPECT_EQ(gReplayRuns[11].frames, 1);
}

TEST_F(InputTest, ButtonDuringPlaybackSetsF12) {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  gReplayRuns[0] = ReplayRun{1, 5, 0};
  gReplayRuns[10] = ReplayRun{0, 100, 0};
  gReplayState = REPLAY_PLAYBACK_START;
  Frame(0x1 | 0x2 | 0x4 | 0x8);
  EXPECT_EQ(gKeyState[KEY_F12], 0);
  Frame(0x2000);   // button 10 is not one of 1..9
  EXPECT_EQ(gKeyState[KEY_F12], 0);
  Frame(0x20);
  EXPECT_EQ(gKeyState[KEY_F12], 1);
  EXPECT_EQ(gPadBits, 0);   // the recorded word, not the live one
  Frame(0x1000);
  EXPECT_EQ(gKeyState[KEY_F12], 1);
  Frame(0);
  EXPECT_EQ(gKeyState[KEY_F12], 0);   // read fresh every frame
}

TEST_F(InputTest, RecordingStopsAtTheBufferEnd) {
  gReplayState = REPLAY_RECORD_START;
  Frame(0);
  gReplayIndex = REPLAY_RECORD_COUNT - 1;
  gReplayRuns[REPLAY_RECORD_COUNT - 1] = ReplayRun{0x8, 4, 9};
  Frame(0x8);
  EXPECT_EQ(gReplayRuns[REPLAY_RECORD_COUNT - 1].frames, 5);
  Frame(0x4);   // would need record 10000: the recording becomes invalid
  EXPECT_EQ(gReplayRuns[0].inputBits, 0);
  EXPECT_EQ(gReplayIndex, REPLAY_RECORD_COUNT);
  for (int i = 0; i < 20; ++i) Frame(i % 2 ? 0x4 : 0x10);
  EXPECT_EQ(gReplayIndex, REPLAY_RECORD_COUNT);
  EXPECT_EQ(gReplayRuns[REPLAY_RECORD_COUNT - 1].inputBits, 0x8);
  EXPECT_EQ(gReplayRuns[REPLAY_RECORD_COUNT - 1].frames, 5);
  // An invalid recording cannot be saved.
  ScratchDir dir;
  gReplayState = REPLAY_OFF;
  EXPECT_EQ(SaveOrLoadReplay(0, 0), 0);
  EXPECT_EQ(ReadPlainFile("replay\\replay01.dat", gReplayRuns, 0), -1);
}

TEST_F(InputTest, PlaybackEndsCleanlyAtTheBufferEnd) {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0x10, 1, 0};
  gReplayRuns[0] = ReplayRun{2, 8, 0};
  gReplayRuns[1] = ReplayRun{101, 1, 0};
  gReplayRuns[9].inputBits = REPLAY_MARKER;
  gReplayRuns[REPLAY_RECORD_COUNT - 1] = ReplayRun{0x20, 2, 0};
  gReplayState = REPLAY_PLAYBACK_START;
  Frame(0);
  gReplayIndex = REPLAY_RECORD_COUNT - 2;
  gReplayRunLeft = 0;
  EXPECT_EQ(Frame(0), 0x20);
  EXPECT_EQ(Frame(0), 0x20);
  // The frame that runs off the end keeps the live word (here a direction).
  EXPECT_EQ(Frame(0x4), 0x4);
  EXPECT_EQ(gReplayIndex, REPLAY_RECORD_COUNT);
  EXPECT_EQ(gReplayRuns[0].inputBits, 0);
  // Past the last record: an empty word, the header is never fed as input.
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(Frame(0x4), 0) << i;
    EXPECT_EQ(gReplayIndex, REPLAY_RECORD_COUNT);
  }
  EXPECT_EQ(gReplayRuns[0].inputBits, 0);
  EXPECT_EQ(gReplayState, REPLAY_PLAYING);
}

TEST_F(InputTest, AnalogueStickOnlyWithAnalogueAim) {
  HeadlessSetStick(1000, -1000);
  gStickX = gStickY = 12345;
  Frame(0);
  EXPECT_EQ(gStickX, 12345);
  gAnalogAim = 1;
  Frame(0);
  EXPECT_GT(gStickX, 0);
  EXPECT_LT(gStickY, 0);
  HeadlessSetStick(0, 0);
}

// One poll; it draws one number outside a replay and none while a run is
// recorded or played back.
TEST_F(InputTest, WaitWithNothingHeldPollsOnce) {
  const struct { int state, draws; } kCases[] = {
      {REPLAY_OFF, 1}, {REPLAY_RECORD_START, 0}, {REPLAY_RECORDING, 0},
      {REPLAY_PLAYBACK_START, 0}, {REPLAY_PLAYING, 0},
  };
  for (const auto& c : kCases) {
    HeadlessSetClock(1000);
    SeedRandom(55);
    int presents = HeadlessPresentCount();
    gReplayState = c.state;
    EXPECT_EQ(WaitForInputRelease(), 0);
    EXPECT_EQ(GetMillisecondCount(), 1016);
    EXPECT_EQ(gReplayState, c.state);
    EXPECT_EQ(HeadlessPresentCount(), presents);
    EXPECT_EQ(GetRandomPosition().draws, static_cast<uint64_t>(c.draws)) << "state " << c.state;
  }
}

int gPollsSeen = 0;
int gPresentsAt600 = -1;
int gReleaseAfter = 0;

void ReleaseObserver(int poll) {
  gPollsSeen = poll;
  if (poll == 600) gPresentsAt600 = HeadlessPresentCount();
  if (poll == gReleaseAfter) HeadlessSetPadBits(0);
}

TEST_F(InputTest, StuckKeyWarningFromThe601stPoll) {
  HeadlessSetClock(0);
  SeedRandom(3);
  gPollsSeen = 0;
  gPresentsAt600 = -1;
  gReleaseAfter = 605;
  gWaitPollObserver = ReleaseObserver;
  HeadlessSetPadBits(0x10);
  SetDrawTarget(DRAW_TARGET_BACK);
  ClearDrawTarget();
  int presents = HeadlessPresentCount();
  gReplayState = REPLAY_PLAYING;
  EXPECT_EQ(WaitForInputRelease(), 0);
  EXPECT_EQ(gReplayState, REPLAY_PLAYING);
  EXPECT_EQ(gPollsSeen, 606);
  EXPECT_EQ(gPresentsAt600, presents);            // nothing shown in the first 600 polls
  EXPECT_EQ(HeadlessPresentCount(), presents + 5);  // polls 601..605
  EXPECT_EQ(GetMillisecondCount(), 606 * 16);
  int w = 0, h = 0;
  const uint32_t* px = HeadlessPresentedFrame(&w, &h);
  ASSERT_NE(px, nullptr);
  int lit = 0;
  for (int i = 0; i < w * h; ++i) lit += (px[i] & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 100);
  SaveHeadlessScreenshot("input_stuck_key_warning");
  // 606 polls of a playback, none of them drawing.
  EXPECT_EQ(GetRandomPosition().draws, 0u);
}

TEST_F(InputTest, EscEndsTheWait) {
  HeadlessSetPadBits(0x10);
  HeadlessSetKey(KEY_ESCAPE, 1);
  gReplayState = REPLAY_RECORDING;
  EXPECT_EQ(WaitForInputRelease(), -1);
  EXPECT_EQ(gRunning, 0);
  EXPECT_EQ(gReplayState, REPLAY_OFF);   // the program is ending: not restored
}

TEST_F(InputTest, ClosedWindowEndsTheWait) {
  HeadlessSetPadBits(0x10);
  HeadlessCloseWindow();
  gReplayState = REPLAY_RECORDING;
  EXPECT_EQ(WaitForInputRelease(), 0);
  EXPECT_EQ(gRunning, 0);
  EXPECT_EQ(gReplayState, REPLAY_RECORDING);
}

TEST_F(InputTest, ForceSceneReload) {
  gLoadedScene = SCENE_TITLE;
  ForceSceneReload();
  EXPECT_EQ(gLoadedScene, SCENE_NONE);
}

}  // namespace
