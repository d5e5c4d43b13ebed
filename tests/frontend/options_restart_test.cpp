// The options screen in the whole game on the headless host: opened from the
// title with the pad, every row changed, left for the title; config.dat is on
// disk at that moment, the window and stereo changes were made at once, the
// new buttons fire and pause in a run, and a restart of the game from the
// same folder brings every setting back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/sound.h"
#include "frontend/options.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

// The pad as the game reads it: a list of (bits, reads) held in turn, one
// entry per live read of the pad (the frame's input read, the waits for a
// release and the pause's own reads); nothing once the list is used up.
struct PadScript {
  std::vector<std::pair<int, int>> steps;
  size_t at = 0;
  int readsInStep = 0;
};
PadScript gPad;

void PadHook(int /*clockMs*/, void* /*user*/) {
  int bits = 0;
  while (gPad.at < gPad.steps.size() && gPad.readsInStep >= gPad.steps[gPad.at].second) {
    ++gPad.at;
    gPad.readsInStep = 0;
  }
  if (gPad.at < gPad.steps.size()) {
    bits = gPad.steps[gPad.at].first;
    ++gPad.readsInStep;
  }
  HeadlessSetPadBits(bits);
}

void Script(std::vector<std::pair<int, int>> steps) {
  gPad = PadScript{};
  gPad.steps = std::move(steps);
}

int ShotsInFlight() {
  int n = 0;
  for (const PlayerShot& s : gPlayerShots) n += s.shotType != 0;
  return n;
}

class OptionsRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHostKind(HOST_HEADLESS);
    HeadlessSetInputHook(PadHook, nullptr);
    Script({});
  }
  void TearDown() override {
    HeadlessSetInputHook(nullptr, nullptr);
    HeadlessSetPadBits(0);
    EndPlatform();
  }

  void Frames(int n) {
    for (int i = 0; i < n && gRunning; ++i) RunMainLoopFrame();
  }
  // Holds `bits` for `frames` frames, then lets go for a frame. A wait for
  // the release inside one of them sees the pad let go.
  void Press(int bits, int frames = 1) {
    Script({{bits, frames}});
    Frames(frames + 1);
  }
  int InputType() { return IsValidSlot(gInputSlot) ? gObjectSlots[gInputSlot].typeCode : -1; }
  int Row() { return gObjectSlots[gInputSlot].y; }
  void ToRow(int row) {
    while (Row() != row) Press(row < Row() ? BTN_UP : BTN_DOWN);
  }

  // Start-up, the logo ended by a press, the intro skipped: the title menu.
  void StartToTitleMenu() {
    ASSERT_EQ(StartGame(), 0);
    Frames(2);
    Press(BTN_1);
    ASSERT_EQ(InputType(), OBJ_TITLE_MENU);
    Frames(1);
    Press(BTN_1);  // the intro skip
    Frames(1);
    ASSERT_EQ(gObjectSlots[gInputSlot].state, 1);
  }

  ScratchDir dir_{true};
};

TEST_F(OptionsRestartTest, SettingsMadeOnTheScreenAreSavedAppliedAndRestored) {
  namespace fs = std::filesystem;
  ASSERT_FALSE(fs::exists("config.dat"));
  StartToTitleMenu();
  for (int i = 0; i < 3; ++i) Press(BTN_DOWN);
  Press(BTN_1);
  ASSERT_EQ(InputType(), OBJ_OPTIONS_MENU);
  ASSERT_EQ(Row(), 0);

  // Aim, stick, dead zone, cut-ins, difficulty, the volumes.
  ToRow(OPTIONS_ROW_INVERT_AIM);
  Press(BTN_RIGHT);
  ToRow(OPTIONS_ROW_ANALOG_AIM);
  Press(BTN_RIGHT);
  ToRow(OPTIONS_ROW_DEAD_ZONE);
  Press(BTN_LEFT, 3);
  ToRow(OPTIONS_ROW_CUT_IN);
  Press(BTN_LEFT);
  Press(BTN_LEFT);
  ToRow(OPTIONS_ROW_DIFFICULTY);
  Press(BTN_RIGHT);
  ToRow(OPTIONS_ROW_MUSIC_VOLUME);
  Press(BTN_RIGHT, 40);
  ToRow(OPTIONS_ROW_SOUND_VOLUME);
  Press(BTN_LEFT, 5);
  // Shot on the third button (the third button's entry is left with none),
  // auto-fire on button 1, pause on button 4 (the fourth's entry, likewise).
  ToRow(OPTIONS_ROW_SHOT_BUTTON);
  Press(BTN_3);
  ToRow(OPTIONS_ROW_AUTO_FIRE_BUTTON);
  Press(BTN_1);
  ToRow(OPTIONS_ROW_PAUSE_BUTTON);
  Press(BTN_4);
  EXPECT_EQ(gButtonMap[0], BTN_3);
  EXPECT_EQ(gButtonMap[1], BTN_1);
  EXPECT_EQ(gButtonMap[2], 0);
  EXPECT_EQ(gButtonMap[3], 0);
  EXPECT_EQ(gButtonMap[8], BTN_4);
  std::printf("saved %s\n", SaveHeadlessScreenshot("options_screen").c_str());

  // Full screen and the swapped pair, switched at once.
  ToRow(OPTIONS_ROW_WINDOW);
  Press(BTN_RIGHT);
  EXPECT_EQ(gWindowed, 0);
  EXPECT_EQ(GetPlatformSettings()->windowed, 0);
  ToRow(OPTIONS_ROW_STEREO);
  Press(BTN_RIGHT);
  Press(BTN_RIGHT);
  EXPECT_EQ(gStereoMode, 2);
  EXPECT_EQ(GetPlatformSettings()->screenWidth, 640);
  EXPECT_EQ(GetPlatformSettings()->screenHeight, 480);
  Frames(1);  // the title scene's images come back in the new mode
  EXPECT_NE(gLoadedScene, -1);
  std::printf("saved %s\n", SaveHeadlessScreenshot("options_screen_stereo").c_str());

  // Back: up from row 0 is the back row.
  Press(BTN_UP);
  Press(BTN_UP);
  ASSERT_EQ(Row(), OPTIONS_ROW_BACK);
  Press(BTN_1);
  ASSERT_EQ(InputType(), OBJ_TITLE_MENU);
  ASSERT_TRUE(fs::exists("config.dat"));  // written on leaving, not only at shut-down
  ConfigImage onDisk{};
  {
    std::vector<unsigned char> bytes(CONFIG_FILE_BYTES);
    ASSERT_EQ(ReadPlainFile("config.dat", bytes.data(), CONFIG_FILE_BYTES), CONFIG_FILE_BYTES);
    DecodeInts(bytes.data(), CONFIG_FILE_BYTES, reinterpret_cast<int32_t*>(&onDisk),
               CONFIG_INT_COUNT);
  }
  EXPECT_EQ(onDisk.windowed, 0);
  EXPECT_EQ(onDisk.stereoMode, 2);
  EXPECT_EQ(onDisk.difficulty, 2);
  EXPECT_EQ(onDisk.buttonMap[0], BTN_3);

  // In a run: the third button fires single shots, button 2 (now a hidden
  // entry) nothing, button 1 auto-fires, button 4 pauses and the old pause
  // bit does not.
  Press(BTN_1);  // start
  ASSERT_EQ(CountOfType(OBJ_PLAYER_FLYING), 1);
  EXPECT_EQ(gDifficulty, 2);
  Frames(150);  // past the start hold
  ASSERT_EQ(ShotsInFlight(), 0);
  Press(BTN_2, 10);
  EXPECT_EQ(ShotsInFlight(), 0);
  Press(BTN_3);
  EXPECT_EQ(ShotsInFlight(), 1);
  Frames(120);
  ASSERT_EQ(ShotsInFlight(), 0);
  Press(BTN_1, 1);
  EXPECT_EQ(ShotsInFlight(), 1);
  Frames(120);

  // The frame's read and the pause's watch see the button; the pause then
  // waits for the release, stands for two frames and ends at the next press.
  int presents = HeadlessPresentCount();
  Script({{BTN_PAUSE, 2}});
  Frames(1);
  EXPECT_EQ(HeadlessPresentCount(), presents + 1);
  presents = HeadlessPresentCount();
  Script({{BTN_4, 2}, {0, 3}, {BTN_4, 1}});
  Frames(1);
  EXPECT_GT(HeadlessPresentCount(), presents + 1);
  EXPECT_EQ(gRunning, 1);

  // A new start in the same folder, every setting scrambled first.
  EndPlatform();
  gWindowed = 1;
  gStereoMode = 0;
  gInvertAimY = gAnalogAim = 0;
  gStickDeadZone = 50;
  gCutInMode = 2;
  gDifficulty = gDefaultDifficulty = 1;
  SetDefaultConfigImage(&gConfig);
  ASSERT_EQ(StartGame(), 0);
  EXPECT_EQ(gWindowed, 0);
  EXPECT_EQ(gStereoMode, 2);
  EXPECT_EQ(gInvertAimY, 1);
  EXPECT_EQ(gAnalogAim, 1);
  EXPECT_EQ(gStickDeadZone, 47);
  EXPECT_EQ(gCutInMode, 0);
  EXPECT_EQ(gDifficulty, 2);
  EXPECT_EQ(gDefaultDifficulty, 2);
  EXPECT_EQ(gConfig.bgmVolume, 55);
  EXPECT_EQ(gConfig.seVolume, 10);
  // Buttons left with none stay so.
  const int expectedMap[BUTTON_COUNT] = {BTN_3, BTN_1, 0, 0, BTN_5, BTN_6, BTN_7, BTN_8, BTN_4, BTN_10};
  for (int j = 0; j < BUTTON_COUNT; ++j) EXPECT_EQ(gButtonMap[j], expectedMap[j]) << j;
  // The screen comes up as it was left.
  EXPECT_EQ(GetPlatformSettings()->windowed, 0);
  EXPECT_EQ(GetPlatformSettings()->screenWidth, 640);
}

}  // namespace
