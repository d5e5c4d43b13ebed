// Start-up, the frame loop's hot keys and shut-down, on the headless host.
#include "core/main_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Holds a set of keys for a number of input reads, then releases them.
struct KeyScript {
  // -1 marks an unused entry. HoldKeys fills these without a bounds check, so a script may name at
  // most four keys.
  int keys[4] = {-1, -1, -1, -1};
  int readsLeft = 0;
  int reads = 0;
};
KeyScript gScript;

// Runs as the headless input hook. The hold state is taken before the countdown, so a script of 1
// read presses the keys for that read and releases them on the next. Once the count is 0, each
// further call sets the scripted keys to released.
void ScriptHook(int, void*) {
  gScript.reads += 1;
  bool hold = gScript.readsLeft > 0;
  if (gScript.readsLeft > 0) gScript.readsLeft -= 1;
  for (int k : gScript.keys) {
    if (k >= 0) HeadlessSetKey(k, hold ? 1 : 0);
  }
}

void HoldKeys(std::initializer_list<int> keys, int reads) {
  // The old keys are released here because the hook forgets them as soon as the script is
  // replaced. The new ones go down only when the hook next runs.
  for (int k : gScript.keys) {
    if (k >= 0) HeadlessSetKey(k, 0);
  }
  gScript = KeyScript{};
  int i = 0;
  for (int k : keys) gScript.keys[i++] = k;
  gScript.readsLeft = reads;
}

// Each test gets a freshly started game on the headless host, with a scripted keyboard that holds
// nothing until HoldKeys is called.
class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host is chosen and the hook installed before StartGame, so start-up already runs
    // headless and with an empty script.
    SetHostKind(HOST_HEADLESS);
    gScript = KeyScript{};
    HeadlessSetInputHook(ScriptHook, nullptr);
    ASSERT_EQ(StartGame(), 0);
    gModeNoticeTimer = 0;  // a notice left by an earlier test in this process
  }
  void TearDown() override {
    HeadlessSetInputHook(nullptr, nullptr);
    EndPlatform();
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so start-up and
  // shut-down both fall within its lifetime.
  ScratchDir dir_{true};
};

TEST_F(MainLoopTest, StartUpRecordsItsSettingsAndCreatesTheLogo) {
  const PlatformSettings* s = GetPlatformSettings();
  EXPECT_STREQ(s->title, "Quorvant");
  EXPECT_EQ(s->logOutput, 0);
  EXPECT_EQ(s->asyncLoad, 0);
  EXPECT_EQ(s->waitVSync, 0);
  EXPECT_EQ(s->colourReduction, 2);
  EXPECT_STREQ(s->archiveExt, "dat");
  EXPECT_EQ(s->screenWidth, 320);
  EXPECT_EQ(s->screenHeight, 240);
  EXPECT_GE(gInputSlot, 0);
  EXPECT_EQ(gRunning, 1);
  // Only the range is checked, so tests that count frames must compare with the value they find at
  // the start.
  EXPECT_GE(gFrameCounter, 0);
  EXPECT_LE(gFrameCounter, 65535);
}

TEST_F(MainLoopTest, StartUpLoadsTheLogoSceneBeforeTheLogoIsMade) {
  // The object-world reset switched to the logo scene; creating the logo then
  // marked nothing as loaded, so the first frame switches again.
  EXPECT_GT(gImageSets[OBJ_LOGO].width, 0);
  EXPECT_GE(gImageSets[OBJ_LOGO].frames[0], 0);
  EXPECT_EQ(gRequestedScene, SCENE_LOGO);
  EXPECT_EQ(gLoadedScene, SCENE_NONE);
  ASSERT_TRUE(IsValidSlot(gInputSlot));
  EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_LOGO);
  RunMainLoopFrame();
  EXPECT_EQ(gLoadedScene, SCENE_LOGO);
}

TEST_F(MainLoopTest, SineAndCosineTables) {
  // Comparing bytes demands the very same double, with no tolerance.
  EXPECT_EQ(std::memcmp(&gCosTable[0], &gSinTable[90], sizeof(double)), 0);
  EXPECT_EQ(gSinTable[180], 0.0);
  // Entry 180 is the negated entry 0. The comparison above accepts either zero, so the sign bit
  // needs its own check.
  EXPECT_TRUE(std::signbit(gSinTable[180]));
  EXPECT_NEAR(gSinTable[150], 0.50000004, 5e-9);
  // The cast truncates: a table value slightly below one half would give 7 here, and the small
  // excess keeps it at 8.
  EXPECT_EQ(static_cast<int>(16.0 * gSinTable[150]), 8);
  EXPECT_EQ(gColours[COLOUR_NEAR_BLACK], MakeColor(1, 0, 0));
}

TEST_F(MainLoopTest, FramesAdvanceTheCounterAndPresent) {
  int before = gFrameCounter;
  int presents = HeadlessPresentCount();
  for (int i = 0; i < 10; ++i) RunMainLoopFrame();
  // The counter wraps at 65536, so a start of 65530 ends at 4.
  EXPECT_EQ(gFrameCounter, (before + 10) % 65536);
  EXPECT_EQ(HeadlessPresentCount(), presents + 10);
  EXPECT_EQ(gRunning, 1);
}

TEST_F(MainLoopTest, AltEnterTogglesOnceAndShowsTheNotice) {
  for (int altKey : {KEY_LALT, KEY_RALT}) {
    int windowed = gWindowed;
    // The wait for released keys inside the first frame uses up these reads, so the second frame
    // finds the keys up. The timer then shows 299: it counted down and was not set again.
    HoldKeys({altKey, KEY_RETURN}, 5);
    RunMainLoopFrame();
    EXPECT_EQ(gWindowed, 1 - windowed);
    EXPECT_EQ(gModeNoticeTimer, 300);
    RunMainLoopFrame();
    EXPECT_EQ(gWindowed, 1 - windowed);  // released during the wait: acts once
    EXPECT_EQ(gModeNoticeTimer, 299);
  }
}

TEST_F(MainLoopTest, WindowScaleKeysDoNothingInFullScreen) {
  // The mode is set directly because start-up may leave either one. With the timer at 0 from
  // SetUp, any notice raised by F1 or F2 would show.
  gWindowed = 0;
  double scale = gWindowScale;
  HoldKeys({KEY_F1}, 3);
  RunMainLoopFrame();
  EXPECT_EQ(gWindowScale, scale);
  EXPECT_EQ(gModeNoticeTimer, 0);
  HoldKeys({KEY_F2}, 3);
  RunMainLoopFrame();
  EXPECT_EQ(gModeNoticeTimer, 0);
  // In window mode F1 grows the window by one step.
  gWindowed = 1;
  gWindowScale = 1.0;
  HoldKeys({KEY_F1}, 3);
  RunMainLoopFrame();
  // Where the largest scale is below 2 the window stays at 1.0, yet the notice appears in both
  // cases.
  EXPECT_EQ(gWindowScale, GetMaxWindowScale() >= 2 ? 2.0 : 1.0);
  EXPECT_EQ(gModeNoticeTimer, 300);
}

TEST_F(MainLoopTest, F11DoublesTheScreen) {
  gLargeScreen = 0;
  HoldKeys({KEY_F11}, 3);
  RunMainLoopFrame();
  EXPECT_EQ(gLargeScreen, 1);
  EXPECT_EQ(GetPlatformSettings()->emulate320x240, 1);
  EXPECT_EQ(gModeNoticeTimer, 300);
}

TEST_F(MainLoopTest, EscEndsTheLoopAndShutDownSavesBothFiles) {
  // The count is far larger than one frame should need, so Esc stays down for the whole frame.
  HoldKeys({KEY_ESCAPE}, 1000);
  RunMainLoopFrame();
  EXPECT_EQ(gRunning, 0);
  ShutDownGame();
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists("config.dat"));
  ASSERT_TRUE(fs::exists("playdata.dat"));
  // Both files have a fixed size, whatever was played; 131072 is 128 * 1024.
  EXPECT_EQ(fs::file_size("config.dat"), 2000u);
  EXPECT_EQ(fs::file_size("playdata.dat"), 131072u);
}

TEST_F(MainLoopTest, ClosedWindowEndsTheLoop) {
  HeadlessCloseWindow();
  RunMainLoopFrame();
  EXPECT_EQ(gRunning, 0);
}

TEST_F(MainLoopTest, F12ReturnsToTheTitle) {
  // These frames get the logo scene loaded first, so the -1 below can only come from the return to
  // the title.
  for (int i = 0; i < 3; ++i) RunMainLoopFrame();
  HoldKeys({KEY_F12}, 1);
  RunMainLoopFrame();
  EXPECT_EQ(gLoadedScene, -1);
  EXPECT_EQ(gRunning, 1);
  // The table was cleared and the title rebuilt without its intro wait.
  EXPECT_EQ(gObjectSlots[0].typeCode, OBJ_FLOOR);
  EXPECT_EQ(gObjectSlots[1].typeCode, OBJ_TITLE_MENU);
  // The menu takes over the input from the logo, whose slot has been cleared.
  EXPECT_EQ(gInputSlot, 1);
  EXPECT_EQ(gObjectSlots[1].timer, 0);
  // Type code 0 marks an empty slot, so nothing from before the return is left over.
  for (int i = 2; i < OBJECT_SLOT_COUNT; ++i) EXPECT_EQ(gObjectSlots[i].typeCode, 0) << i;
}

TEST_F(MainLoopTest, EscEndsTheFrameBeforeTheOtherHotKeys) {
  const int large = gLargeScreen;
  // All three keys are down in the same frame. An unchanged screen size, no notice and the logo
  // still in its slot show that F11 and F12 were not acted on.
  HoldKeys({KEY_ESCAPE, KEY_F11, KEY_F12}, 1000);
  RunMainLoopFrame();
  EXPECT_EQ(gRunning, 0);
  EXPECT_EQ(gLargeScreen, large);
  EXPECT_EQ(gModeNoticeTimer, 0);
  ASSERT_TRUE(IsValidSlot(gInputSlot));
  EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_LOGO);   // no return to the title
}

}  // namespace
