// Frame pacing on the headless clock, screen modes and the window scale.
#include "core/screen.h"

#include <gtest/gtest.h>

#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  // Pacing, mode and key state are globals that outlive a test, so each test starts from a window
  // at scale 1 with every key up.
  void SetUp() override {
    StartHeadlessPlatform();
    InitStartupTables();
    ResetFramePacing();
    gWindowed = 1;
    gLargeScreen = 0;
    gStereoMode = 0;
    gWindowScale = 1.0;
    gModeNoticeTimer = 0;
    for (int k = 0; k < 256; ++k) HeadlessSetKey(k, 0);
  }
  void TearDown() override { EndPlatform(); }
};

// The step lies a shade under 1000/60 ms, so the third due time truncates to 49 and the sixtieth
// to 999. Whole-number arithmetic, 1000 * n / 60, would give 50 and 1000 and fail here.
TEST_F(ScreenTest, FrameTimesTruncateTheirDueTimes) {
  EXPECT_EQ(gFrameTimes[0], 16);
  EXPECT_EQ(gFrameTimes[1], 33);
  EXPECT_EQ(gFrameTimes[2], 49);
  EXPECT_EQ(gFrameTimes[3], 66);
  EXPECT_EQ(gFrameTimes[58], 983);
  EXPECT_EQ(gFrameTimes[59], 999);
}

TEST_F(ScreenTest, EarlyFrameSleepsUntilOneMillisecondBeforeItsDueTime) {
  struct Case { int finishedAfter, expectedSleep; };
  // The sleep is the due time less the elapsed time less 1, never below 0. After 11 ms it is 16 -
  // 11 - 1 = 4; after 15 ms or more there is nothing left to wait.
  const Case cases[] = {{11, 4}, {15, 0}, {16, 0}, {20, 0}, {0, 15}};
  for (const Case& c : cases) {
    ResetFramePacing();
    // The start must be set after the reset, because the first group after a reset does not wait
    // at all.
    gPaceGroupStart = 100000;
    HeadlessSetClock(100000 + c.finishedAfter);
    int presents = HeadlessPresentCount();
    PaceFrame();
    EXPECT_EQ(GetMillisecondCount(), 100000 + c.finishedAfter + c.expectedSleep) << c.finishedAfter;
    // A late frame is still presented once; lateness drops only the sleep.
    EXPECT_EQ(HeadlessPresentCount(), presents + 1);
    EXPECT_EQ(gPaceFrameIndex, 1);
  }
}

TEST_F(ScreenTest, FirstGroupAfterResetRunsWithoutWaiting) {
  HeadlessSetClock(5000000);
  // Sixty frames make a group. The last of them returns the index to 0 and takes the current clock
  // as the start of the next group.
  for (int i = 0; i < 60; ++i) PaceFrame();
  EXPECT_EQ(GetMillisecondCount(), 5000000);
  EXPECT_EQ(gPaceFrameIndex, 0);
  EXPECT_EQ(gPaceGroupStart, 5000000);
  // The next group is paced: its first frame waits for its due time.
  PaceFrame();
  // The due time is 16 and the sleep stops 1 ms short of it.
  EXPECT_EQ(GetMillisecondCount(), 5000000 + 15);
}

TEST_F(ScreenTest, WrappedOrBackwardClockNeverWaitsLongerThanAFrame) {
  ResetFramePacing();
  gPaceGroupStart = 2000000000;
  HeadlessSetClock(100);  // far "before" the group start
  PaceFrame();
  // Without a limit, a start time far ahead of the clock would read as a huge time left and freeze
  // the game.
  EXPECT_LE(GetMillisecondCount() - 100, 17);
}

TEST_F(ScreenTest, PacingAndTheSecondCountRunOnAcrossTheClockWrap) {
  // The millisecond clock runs over 31 bits: 2^31 - 1 is followed by 0.
  const int kTop = 0x7FFFFFFF;
  ResetFramePacing();
  // From kTop - 7 it takes 7 ms to reach the top and one more to reach 0, so a clock of 2 means 10
  // ms elapsed. A plain subtraction would give a large negative number.
  gPaceGroupStart = kTop - 7;   // 8 ms before the wrap
  gSecondStartTime = kTop - 9;
  gFramesThisSecond = 30;
  HeadlessSetClock(2);          // 10 ms into the group, 12 ms after the count began
  PaceFrame();
  EXPECT_EQ(GetMillisecondCount(), 2 + 5);   // due 16: sleeps 16 - 10 - 1
  EXPECT_EQ(gFramesPerSecond, 1);
  EXPECT_EQ(gFramesThisSecond, 31);
  // 10 ms before the wrap plus 995 after it make 1005. The frame that closes the second publishes
  // the 31 counted so far and restarts the count at 0.
  HeadlessSetClock(995);        // 1005 ms after the count began
  PaceFrame();
  EXPECT_EQ(gFramesPerSecond, 31);
  EXPECT_EQ(gFramesThisSecond, 0);
  EXPECT_EQ(gSecondStartTime, 995);
}

TEST_F(ScreenTest, FramesPerSecondReadsOneUntilAFullSecondPassed) {
  HeadlessSetClock(10);
  ResetFramePacing();
  gPaceGroupStart = 10;
  gSecondStartTime = 10;
  int frames = 0;
  // The headless clock moves on through the sleeps in PaceFrame, so a pacing that never waited
  // would leave this loop running for ever.
  while (GetMillisecondCount() <= 1010) {
    EXPECT_EQ(gFramesPerSecond, 1);
    PaceFrame();
    ++frames;
  }
  EXPECT_GT(gFramesPerSecond, 50);
  EXPECT_LE(gFramesPerSecond, 61);
}

TEST_F(ScreenTest, ScreenModeFollowsLargeScreenAndStereo) {
  struct Case { int large, stereo, w, h, emulate; };
  // The large screen asks for 640x480 with emulation whatever the stereo mode. Stereo alone also
  // needs 640x480, but without emulation.
  const Case cases[] = {
      {0, 0, 320, 240, 0}, {0, 1, 640, 480, 0}, {0, 2, 640, 480, 0}, {1, 0, 640, 480, 1}, {1, 1, 640, 480, 1}};
  for (const Case& c : cases) {
    gLargeScreen = c.large;
    gStereoMode = c.stereo;
    ApplyScreenMode();
    const PlatformSettings* s = GetPlatformSettings();
    EXPECT_EQ(s->screenWidth, c.w);
    EXPECT_EQ(s->screenHeight, c.h);
    EXPECT_EQ(s->emulate320x240, c.emulate);
    EXPECT_EQ(gPaceFrameIndex, 0);
  }
}

TEST_F(ScreenTest, RefusedWindowModeChangeRestoresTheFlag) {
  // The platform keeps the window, so gWindowed must go back to 1. Otherwise the flag would
  // disagree with what is on screen.
  GetPlatformSettings()->refuseWindowModeChange = 1;
  gWindowed = 0;
  ApplyScreenMode();
  EXPECT_EQ(gWindowed, 1);
  GetPlatformSettings()->refuseWindowModeChange = 0;
}

TEST_F(ScreenTest, WindowScaleStepsStayWithinLimits) {
  gWindowScale = 1.0;
  ChangeWindowScale(1);
  EXPECT_EQ(gWindowScale, 1.0);
  EXPECT_EQ(gModeNoticeTimer, 300);  // the notice shows even when nothing changed
  // An argument of 0 steps up and 1 steps down. Twenty steps are meant to run into the upper
  // limit, the lower of 8 and what the platform allows.
  for (int i = 0; i < 20; ++i) ChangeWindowScale(0);
  EXPECT_LE(gWindowScale, 8.0);
  EXPECT_EQ(gWindowScale, static_cast<double>(GetMaxWindowScale() > 8 ? 8 : GetMaxWindowScale()));
  EXPECT_EQ(GetPlatformSettings()->windowScaleX, gWindowScale);
  // Full screen: nothing happens.
  gWindowed = 0;
  gModeNoticeTimer = 0;
  double before = gWindowScale;
  // The timer check below shows that full screen returns before the notice is started, unlike a
  // window already at its limit.
  ChangeWindowScale(1);
  EXPECT_EQ(gWindowScale, before);
  EXPECT_EQ(gModeNoticeTimer, 0);
}

TEST_F(ScreenTest, ClampWindowScaleMendsStoredValues) {
  EXPECT_EQ(ClampWindowScale(0.0), 1.0);
  EXPECT_EQ(ClampWindowScale(-3.0), 1.0);
  EXPECT_EQ(ClampWindowScale(1e9), static_cast<double>(GetMaxWindowScale() > 8 ? 8 : GetMaxWindowScale()));
  // This is NaN, for which every ordering comparison is false, so a clamp made only of less-than
  // and greater-than tests would let it through.
  EXPECT_EQ(ClampWindowScale(0.0 / 0.0), 1.0);
}

TEST_F(ScreenTest, ModeNoticeQueuesThreeLinesWhileItRuns) {
  ClearDisplayList();
  // Each glyph queues one draw command, and the scale of 1 from SetUp prints as one digit, so 29
  // commands are expected. A larger scale with more digits would change the sum.
  gModeNoticeTimer = 2;
  DrawModeNotice();
  EXPECT_EQ(gModeNoticeTimer, 1);
  // 11 + 4 glyphs, the scale's one digit, 13 glyphs.
  EXPECT_EQ(gDrawCommandCount, 11 + 4 + 1 + 13);
  ClearDisplayList();
  gModeNoticeTimer = 0;
  DrawModeNotice();
  EXPECT_EQ(gDrawCommandCount, 0);
}

}  // namespace
