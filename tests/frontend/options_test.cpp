// The options screen: the cursor over its 13 rows, the discrete rows (one
// change per press, a sound only for a change), the held rows (a step every
// frame, silent, within their limits), the window and stereo rows switching
// the screen at once, the button rows with their de-duplication over all ten
// buttons, the button captions, leaving, and the layout of the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/options.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

constexpr int kGlyphBase = 50000;

// The default configuration, the screen in a fresh table with the cursor on
// row 0, every latch free, nothing held, the cursor and refusal sounds
// loaded so that a test can tell whether they started.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ClearDisplayList();
    SetDefaultConfigImage(&gConfig);
    gWindowed = 1;
    gLargeScreen = 0;
    gStereoMode = 0;
    gInvertAimY = 0;
    gAnalogAim = 0;
    gStickDeadZone = 50;
    gCutInMode = 2;
    gDifficulty = gDefaultDifficulty = 1;
    gMusicFade = gMusicFadeTarget = gMusicFadeMax;
    GetPlatformSettings()->refuseWindowModeChange = 0;
    ApplyScreenMode();
    gRunning = 1;
    gPadBits = 0;
    gFloorSlot = -1;
    for (int& c : gPlayerControl) c = 0;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
    ASSERT_EQ(WritePlainFile("beep.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_CURSOR] = LoadSound("beep.wav", 3, -1);
    gSoundHandles[SE_REFUSED] = LoadSound("beep.wav", 3, -1);
    screen_ = CreateObject(OBJ_OPTIONS_MENU, 0, 0, 0);
    ASSERT_GE(screen_, 0);
    gInputSlot = screen_;
    world_fixture::FillGlyphImages(kGlyphBase);
  }
  void TearDown() override {
    gPadBits = 0;
    GetPlatformSettings()->refuseWindowModeChange = 0;
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
  }

  ObjectSlot& Screen() { return gObjectSlots[screen_]; }
  // One update with `bits` held; the sounds are stopped first, so
  // Sounded() tells what this update played.
  void Frame(int bits) {
    StopSoundHandle(gSoundHandles[SE_CURSOR]);
    StopSoundHandle(gSoundHandles[SE_REFUSED]);
    gPadBits = bits;
    Screen().frameCount += 1;
    UpdateOptionsScreen(screen_);
  }
  void Tap(int bits) {
    Frame(bits);
    Frame(0);
  }
  bool Sounded(int se) { return world_fixture::SoundPlaying(se); }
  void OnRow(int row) { Screen().y = row; }

  ScratchDir dir_;
  int screen_ = -1;
};

// ====================================================================== cursor

TEST_F(OptionsTest, CursorWrapsOverThirteenRowsOncePerPress) {
  struct Case {
    int from, bits, to;
  };
  const Case cases[] = {
      {0, BTN_UP, 12},   {12, BTN_DOWN, 0}, {6, BTN_DOWN, 7}, {6, BTN_UP | BTN_DOWN, 5},  // up wins
      {40, BTN_DOWN, 1},  // a row out of range counts as row 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Frame(0);
    OnRow(c.from);
    Frame(c.bits);
    EXPECT_EQ(Screen().y, c.to);
    EXPECT_TRUE(Sounded(SE_CURSOR));
    Frame(c.bits);  // still held: no second move
    EXPECT_EQ(Screen().y, c.to);
    EXPECT_FALSE(Sounded(SE_CURSOR));
  }
}

// ====================================================================== discrete rows

// A press on a discrete row from a starting value: the value after it,
// whether the cursor sound played, and what else the row keeps in step.
struct DiscreteCase {
  const char* what;
  int row;
  int* setting;
  int from;
  int bits;
  int to;
};

TEST_F(OptionsTest, DiscreteRowsChangeOncePerPressWithASoundOnlyForAChange) {
  const DiscreteCase cases[] = {
      {"window: left when windowed", OPTIONS_ROW_WINDOW, &gWindowed, 1, BTN_LEFT, 1},
      {"window: right to full screen", OPTIONS_ROW_WINDOW, &gWindowed, 1, BTN_RIGHT, 0},
      {"window: right when full", OPTIONS_ROW_WINDOW, &gWindowed, 0, BTN_RIGHT, 0},
      {"window: left to window", OPTIONS_ROW_WINDOW, &gWindowed, 0, BTN_LEFT, 1},
      {"window: both, right first", OPTIONS_ROW_WINDOW, &gWindowed, 1, BTN_LEFT | BTN_RIGHT, 0},
      {"stereo: left at 0", OPTIONS_ROW_STEREO, &gStereoMode, 0, BTN_LEFT, 0},
      {"stereo: right at 2", OPTIONS_ROW_STEREO, &gStereoMode, 2, BTN_RIGHT, 2},
      {"stereo: right", OPTIONS_ROW_STEREO, &gStereoMode, 1, BTN_RIGHT, 2},
      {"stereo: both, left first", OPTIONS_ROW_STEREO, &gStereoMode, 1, BTN_LEFT | BTN_RIGHT, 0},
      {"invert: right sets", OPTIONS_ROW_INVERT_AIM, &gInvertAimY, 0, BTN_RIGHT, 1},
      {"invert: right when set", OPTIONS_ROW_INVERT_AIM, &gInvertAimY, 1, BTN_RIGHT, 1},
      {"invert: both, right first", OPTIONS_ROW_INVERT_AIM, &gInvertAimY, 0, BTN_LEFT | BTN_RIGHT,
       1},
      {"stick: left clears", OPTIONS_ROW_ANALOG_AIM, &gAnalogAim, 1, BTN_LEFT, 0},
      {"stick: left when clear", OPTIONS_ROW_ANALOG_AIM, &gAnalogAim, 0, BTN_LEFT, 0},
      {"cut-in: left at 0", OPTIONS_ROW_CUT_IN, &gCutInMode, 0, BTN_LEFT, 0},
      {"cut-in: right at 2", OPTIONS_ROW_CUT_IN, &gCutInMode, 2, BTN_RIGHT, 2},
      {"cut-in: both, left first", OPTIONS_ROW_CUT_IN, &gCutInMode, 1, BTN_LEFT | BTN_RIGHT, 0},
      {"difficulty: left at 0", OPTIONS_ROW_DIFFICULTY, &gDifficulty, 0, BTN_LEFT, 0},
      {"difficulty: right at 2", OPTIONS_ROW_DIFFICULTY, &gDifficulty, 2, BTN_RIGHT, 2},
      {"difficulty: right", OPTIONS_ROW_DIFFICULTY, &gDifficulty, 1, BTN_RIGHT, 2},
  };
  for (const DiscreteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(0);
    gWindowed = 1;
    gStereoMode = 0;
    ApplyScreenMode();
    *c.setting = c.from;
    OnRow(c.row);
    Frame(c.bits);
    EXPECT_EQ(*c.setting, c.to);
    EXPECT_EQ(Sounded(SE_CURSOR), c.to != c.from);
    EXPECT_FALSE(Sounded(SE_REFUSED));
    if (c.row == OPTIONS_ROW_DIFFICULTY) {
      EXPECT_EQ(gDefaultDifficulty, c.to);
    }
    EXPECT_EQ(Screen().y, c.row);  // left and right never move the cursor
  }
}

TEST_F(OptionsTest, AHeldPressStepsOnceAndTheNextNeedsARelease) {
  OnRow(OPTIONS_ROW_CUT_IN);
  gCutInMode = 0;
  for (int f = 0; f < 5; ++f) Frame(BTN_RIGHT);
  EXPECT_EQ(gCutInMode, 1);
  // Changing hands from right to left without letting go of both still
  // counts as the same press.
  Frame(BTN_RIGHT | BTN_LEFT);
  Frame(BTN_LEFT);
  EXPECT_EQ(gCutInMode, 1);
  Frame(0);
  Frame(BTN_RIGHT);
  EXPECT_EQ(gCutInMode, 2);
}

TEST_F(OptionsTest, DifficultyChangeIsWhatTheTitleRestores) {
  OnRow(OPTIONS_ROW_DIFFICULTY);
  Tap(BTN_LEFT);
  EXPECT_EQ(gDifficulty, 0);
  EXPECT_EQ(gDefaultDifficulty, 0);
  ReturnToTitle(1);
  EXPECT_EQ(gDifficulty, 0);
}

// ====================================================================== screen modes

TEST_F(OptionsTest, WindowRowSwitchesTheScreenAtOnce) {
  OnRow(OPTIONS_ROW_WINDOW);
  gLoadedScene = SCENE_TITLE;
  Frame(BTN_RIGHT);
  EXPECT_EQ(gWindowed, 0);
  EXPECT_EQ(GetPlatformSettings()->windowed, 0);
  EXPECT_EQ(gLoadedScene, SCENE_NONE);  // the scene's images come back next frame
  Frame(0);
  Frame(BTN_LEFT);
  EXPECT_EQ(gWindowed, 1);
  EXPECT_EQ(GetPlatformSettings()->windowed, 1);
}

TEST_F(OptionsTest, ARefusedWindowChangeIsUndoneWithTheRefusalSound) {
  OnRow(OPTIONS_ROW_WINDOW);
  GetPlatformSettings()->refuseWindowModeChange = 1;
  Frame(BTN_RIGHT);
  EXPECT_EQ(gWindowed, 1);
  EXPECT_EQ(GetPlatformSettings()->windowed, 1);
  EXPECT_TRUE(Sounded(SE_CURSOR));
  EXPECT_TRUE(Sounded(SE_REFUSED));
}

TEST_F(OptionsTest, StereoPairNeedsTheLargeModeAndLeavesItAtZero) {
  OnRow(OPTIONS_ROW_STEREO);
  const PlatformSettings* s = GetPlatformSettings();
  Tap(BTN_RIGHT);
  EXPECT_EQ(gStereoMode, 1);
  EXPECT_EQ(s->screenWidth, 640);
  EXPECT_EQ(s->screenHeight, 480);
  // 1 -> 2 swaps the eyes only: no mode change, no reload.
  gLoadedScene = SCENE_TITLE;
  Tap(BTN_RIGHT);
  EXPECT_EQ(gStereoMode, 2);
  EXPECT_EQ(gLoadedScene, SCENE_TITLE);
  Tap(BTN_LEFT);
  EXPECT_EQ(gStereoMode, 1);
  EXPECT_EQ(gLoadedScene, SCENE_TITLE);
  EXPECT_EQ(s->screenWidth, 640);
  Tap(BTN_LEFT);
  EXPECT_EQ(gStereoMode, 0);
  EXPECT_EQ(s->screenWidth, 320);
  EXPECT_EQ(s->screenHeight, 240);
  EXPECT_EQ(gLoadedScene, SCENE_NONE);
}

TEST_F(OptionsTest, StereoOffInFullScreenEndsInTheSmallFullScreen) {
  gWindowed = 0;
  gStereoMode = 1;
  ApplyScreenMode();
  OnRow(OPTIONS_ROW_STEREO);
  Frame(BTN_LEFT);
  EXPECT_EQ(gStereoMode, 0);
  EXPECT_EQ(gWindowed, 0);
  const PlatformSettings* s = GetPlatformSettings();
  EXPECT_EQ(s->windowed, 0);
  EXPECT_EQ(s->screenWidth, 320);
  EXPECT_EQ(s->screenHeight, 240);
}

// ====================================================================== held rows

struct HeldCase {
  const char* what;
  int row;
  int from;
  int bits;
  int frames;
  int to;
};

TEST_F(OptionsTest, HeldRowsStepEveryFrameWithinTheirLimitsSilently) {
  const HeldCase cases[] = {
      {"dead zone down", OPTIONS_ROW_DEAD_ZONE, 50, BTN_LEFT, 3, 47},
      {"dead zone floor", OPTIONS_ROW_DEAD_ZONE, 2, BTN_LEFT, 5, 1},
      {"dead zone ceiling", OPTIONS_ROW_DEAD_ZONE, 98, BTN_RIGHT, 5, 100},
      {"dead zone both held", OPTIONS_ROW_DEAD_ZONE, 50, BTN_LEFT | BTN_RIGHT, 4, 50},
      {"dead zone both at the floor", OPTIONS_ROW_DEAD_ZONE, 1, BTN_LEFT | BTN_RIGHT, 1, 2},
      {"music up to 255", OPTIONS_ROW_MUSIC_VOLUME, 250, BTN_RIGHT, 10, 255},
      {"music down to 0", OPTIONS_ROW_MUSIC_VOLUME, 3, BTN_LEFT, 10, 0},
      {"music both at 255", OPTIONS_ROW_MUSIC_VOLUME, 255, BTN_LEFT | BTN_RIGHT, 1, 255},
      {"sound up", OPTIONS_ROW_SOUND_VOLUME, 15, BTN_RIGHT, 20, 35},
      {"sound floor", OPTIONS_ROW_SOUND_VOLUME, 1, BTN_LEFT, 3, 0},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.what);
    int* value = c.row == OPTIONS_ROW_DEAD_ZONE      ? &gStickDeadZone
                 : c.row == OPTIONS_ROW_MUSIC_VOLUME ? &gConfig.bgmVolume
                                                     : &gConfig.seVolume;
    *value = c.from;
    OnRow(c.row);
    bool anySound = false;
    for (int f = 0; f < c.frames; ++f) {
      Frame(c.bits);
      anySound = anySound || Sounded(SE_CURSOR);
    }
    EXPECT_EQ(*value, c.to);
    EXPECT_FALSE(anySound);
    Frame(0);
  }
}

TEST_F(OptionsTest, MusicRowEndsAFadeEvenAtTheLimit) {
  OnRow(OPTIONS_ROW_MUSIC_VOLUME);
  gConfig.bgmVolume = 255;
  gMusicFade = 40;
  gMusicFadeTarget = 0;
  Frame(BTN_RIGHT);
  EXPECT_EQ(gConfig.bgmVolume, 255);
  EXPECT_EQ(gMusicFade, 100);
  EXPECT_EQ(gMusicFadeTarget, 100);
  // The sound row leaves the music fade alone.
  OnRow(OPTIONS_ROW_SOUND_VOLUME);
  gMusicFade = 40;
  gMusicFadeTarget = 0;
  Frame(BTN_RIGHT);
  EXPECT_EQ(gMusicFade, 40);
}

TEST_F(OptionsTest, DeadZoneIsNotAppliedToTheStickOnThisScreen) {
  // The stick is read through the dead zone the title set (0.5): a push of
  // 600 gives 200. Lowering the option to 1 here changes nothing yet.
  SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
  HeadlessSetStick(600, 0);
  OnRow(OPTIONS_ROW_DEAD_ZONE);
  for (int f = 0; f < 60; ++f) Frame(BTN_LEFT);
  EXPECT_EQ(gStickDeadZone, 1);
  int x = 0, y = 0;
  GetStickState(PAD_1_WITH_KEYBOARD, &x, &y);
  EXPECT_EQ(x, 200);
  HeadlessSetStick(0, 0);
}

// ====================================================================== button rows

// The default map: every logical button on its own bit.
void DefaultMap() {
  for (int j = 0; j < BUTTON_COUNT; ++j) gButtonMap[j] = BTN_1 << j;
}

// What a saved map may hold: every entry one button bit or 0 (none), and no
// bit held by two entries.
bool MapHoldsNoSharedButton() {
  std::set<int> bits;
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    if (gButtonMap[j] == 0) continue;
    if (!IsSingleButtonBit(gButtonMap[j]) || !bits.insert(gButtonMap[j]).second) return false;
  }
  return true;
}

struct AssignCase {
  const char* what;
  int row;
  int held;       // gPadBits
  int entry;      // the entry that changes
  int bit;        // what it holds after
  int displaced;  // the entry that held that bit, left with none (-1 none)
};

TEST_F(OptionsTest, ButtonRowsTakeTheLowestHeldButton) {
  const AssignCase cases[] = {
      {"shot to the third button", OPTIONS_ROW_SHOT_BUTTON, BTN_3, 0, BTN_3, 2},
      {"two held: the lower", OPTIONS_ROW_AUTO_FIRE_BUTTON, BTN_1 | BTN_4, 1, BTN_1, 0},
      {"cancel button is assigned", OPTIONS_ROW_SHOT_BUTTON, BTN_2, 0, BTN_2, 1},
      {"confirm button is assigned", OPTIONS_ROW_PAUSE_BUTTON, BTN_1, 8, BTN_1, 0},
      {"F4 / pad 9 on pause", OPTIONS_ROW_PAUSE_BUTTON, BTN_PAUSE, 8, BTN_PAUSE, -1},
      {"directions count for nothing", OPTIONS_ROW_SHOT_BUTTON, BTN_UP | BTN_6, 0, BTN_6, 5},
      {"tenth button", OPTIONS_ROW_AUTO_FIRE_BUTTON, BTN_10, 1, BTN_10, 9},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.what);
    DefaultMap();
    OnRow(c.row);
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;  // the cursor stays on the row
    Frame(c.held);
    EXPECT_EQ(gObjectSlots[screen_].typeCode, OBJ_OPTIONS_MENU);  // nothing leaves
    for (int j = 0; j < BUTTON_COUNT; ++j) {
      const int expected = j == c.entry ? c.bit : (j == c.displaced ? 0 : BTN_1 << j);
      EXPECT_EQ(gButtonMap[j], expected) << j;
    }
    Frame(0);
  }
}

TEST_F(OptionsTest, ButtonRowsIgnoreWhatASavedMapCouldNotKeep) {
  // A bit above the ten buttons, or only directions: the entry stays.
  for (int held : {0x4000, 0x100000, BTN_LEFT | BTN_RIGHT, 0}) {
    SCOPED_TRACE(held);
    DefaultMap();
    OnRow(OPTIONS_ROW_SHOT_BUTTON);
    Frame(held);
    EXPECT_EQ(gButtonMap[0], BTN_1);
    Frame(0);
  }
  // A higher bit held with a button: the button is the lowest, and is taken.
  DefaultMap();
  Frame(0x4000 | BTN_5);
  EXPECT_EQ(gButtonMap[0], BTN_5);
}

TEST_F(OptionsTest, EveryHiddenButtonHoldingTheBitGivesItUp) {
  // Each of the ten entries is searched: the one holding the bit the single
  // shot takes is left with none; the others keep theirs.
  for (int j = 1; j < BUTTON_COUNT; ++j) {
    SCOPED_TRACE(j);
    DefaultMap();
    ASSERT_TRUE(AssignButton(0, BTN_1 << j));
    EXPECT_EQ(gButtonMap[0], BTN_1 << j);
    EXPECT_EQ(gButtonMap[j], 0);
    for (int k = 1; k < BUTTON_COUNT; ++k) {
      if (k != j) {
        EXPECT_EQ(gButtonMap[k], BTN_1 << k) << k;
      }
    }
  }
}

TEST_F(OptionsTest, EveryOtherHolderOfTheBitIsLeftWithNone) {
  struct Case {
    const char* what;
    int map[BUTTON_COUNT];
    int entry, bit;
    int expected[BUTTON_COUNT];
  };
  const Case cases[] = {
      // Entries 3 and 5 shared a bit (an edited file): both give it up.
      {"two holders",
       {0x10, 0x20, 0x40, 0x80, 0x100, 0x80, 0x400, 0x800, 0x1000, 0x2000},
       0,
       0x80,
       {0x80, 0x20, 0x40, 0, 0x100, 0, 0x400, 0x800, 0x1000, 0x2000}},
      // The entry had none: the one that held the bit now has none instead.
      {"from none",
       {0, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000},
       0,
       0x20,
       {0x20, 0, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}},
      // Entries that already have none stay so.
      {"others with none",
       {0x10, 0, 0, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000},
       8,
       0x40,
       {0x10, 0, 0, 0x80, 0x100, 0x200, 0x400, 0x800, 0x40, 0x2000}},
      // Same bit again: nothing moves.
      {"no change",
       {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000},
       8,
       0x1000,
       {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::copy(std::begin(c.map), std::end(c.map), gButtonMap);
    ASSERT_TRUE(AssignButton(c.entry, c.bit));
    for (int j = 0; j < BUTTON_COUNT; ++j) EXPECT_EQ(gButtonMap[j], c.expected[j]) << j;
  }
}

TEST_F(OptionsTest, AnyRunOfAssignmentsLeavesNoButtonShared) {
  DefaultMap();
  std::mt19937 rng(7);
  const int entries[3] = {0, 1, 8};
  for (int n = 0; n < 2000; ++n) {
    const int entry = entries[rng() % 3];
    const int bit = BTN_1 << (rng() % BUTTON_COUNT);
    ASSERT_TRUE(AssignButton(entry, bit));
    ASSERT_EQ(gButtonMap[entry], bit);
    ASSERT_TRUE(MapHoldsNoSharedButton()) << n;
  }
}

TEST_F(OptionsTest, AssignmentRefusesBadEntriesAndBits) {
  DefaultMap();
  EXPECT_FALSE(AssignButton(-1, BTN_3));
  EXPECT_FALSE(AssignButton(10, BTN_3));
  EXPECT_FALSE(AssignButton(0, 0));
  EXPECT_FALSE(AssignButton(0, BTN_1 | BTN_2));
  EXPECT_FALSE(AssignButton(0, 0x4000));
  EXPECT_FALSE(AssignButton(0, BTN_UP));
  RemoveDuplicateButton(-1);
  RemoveDuplicateButton(BUTTON_COUNT);
  for (int j = 0; j < BUTTON_COUNT; ++j) EXPECT_EQ(gButtonMap[j], BTN_1 << j);
}

// ====================================================================== captions

TEST_F(OptionsTest, ButtonCaptionGlyphCounts) {
  struct Case {
    int bit, count;
  };
  const Case cases[] = {
      {0x10, 1},  {0x20, 1},  {0x40, 1},   {0x80, 1},      {0x100, 1},    {0x200, 1},
      {0x400, 1}, {0x800, 1}, {0x2000, 1}, {0x1000, 5},    {0, 6},        {0x4000, 6},
      {0x30, 6},  {0x1, 6},   {-1, 6},     {INT32_MIN, 6}, {0x100000, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    for (int& g : gGlyphBuffer) g = -7;
    EXPECT_EQ(WriteButtonCaption(c.bit, 2), 2 + c.count);
    EXPECT_EQ(gGlyphBuffer[1], -7);
    for (int i = 2; i < 2 + c.count; ++i) EXPECT_GE(gGlyphBuffer[i], 0);
    EXPECT_EQ(gGlyphBuffer[2 + c.count], -7);
  }
  // The nine one-glyph captions are nine different glyphs.
  std::set<int> glyphs;
  for (int bit : {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x2000}) {
    WriteButtonCaption(bit, 0);
    glyphs.insert(gGlyphBuffer[0]);
  }
  EXPECT_EQ(glyphs.size(), 9u);
  EXPECT_EQ(glyphs.count(GLYPH_BLANK), 0u);
}

TEST_F(OptionsTest, ButtonCaptionStaysInsideTheBuffer) {
  for (int& g : gGlyphBuffer) g = -7;
  EXPECT_EQ(WriteButtonCaption(0, GLYPH_BUFFER_SIZE - 2), GLYPH_BUFFER_SIZE + 4);
  EXPECT_GE(gGlyphBuffer[GLYPH_BUFFER_SIZE - 1], 0);
  EXPECT_EQ(gGlyphBuffer[GLYPH_BUFFER_SIZE - 3], -7);
  for (int& g : gGlyphBuffer) g = -7;
  EXPECT_EQ(WriteButtonCaption(BTN_PAUSE, -3), 2);
  EXPECT_GE(gGlyphBuffer[0], 0);
  EXPECT_GE(gGlyphBuffer[1], 0);
  EXPECT_EQ(gGlyphBuffer[2], -7);
  // Two captions one after the other.
  const int next = WriteButtonCaption(BTN_3, 0);
  EXPECT_EQ(WriteButtonCaption(BTN_PAUSE, next), 6);
}

// ====================================================================== leaving

int ConfigIntOnDisk(int index) {
  std::vector<unsigned char> d(CONFIG_FILE_BYTES);
  if (ReadPlainFile("config.dat", d.data(), CONFIG_FILE_BYTES) != CONFIG_FILE_BYTES) return -999;
  const size_t at = static_cast<size_t>(index) * 4;
  return static_cast<int>(d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
                          (static_cast<uint32_t>(d[at + 3]) << 24));
}

TEST_F(OptionsTest, LeavingByBackRowOrCancelWritesTheSettings) {
  struct Case {
    int row, bits;
    bool leaves;
  };
  const Case cases[] = {
      {OPTIONS_ROW_BACK, BTN_1, true},
      {OPTIONS_ROW_BACK, BTN_2, true},
      {OPTIONS_ROW_CUT_IN, BTN_2, true},
      {OPTIONS_ROW_WINDOW, BTN_2, true},
      {OPTIONS_ROW_CUT_IN, BTN_1, false},
      {OPTIONS_ROW_SHOT_BUTTON, BTN_2, false},
      {OPTIONS_ROW_AUTO_FIRE_BUTTON, BTN_2, false},
      {OPTIONS_ROW_PAUSE_BUTTON, BTN_2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 100 + c.bits);
    ClearObjectsExcept(-1);
    std::remove("config.dat");
    screen_ = CreateObject(OBJ_OPTIONS_MENU, 0, 0, 0);
    gCutInMode = 1;
    gStickDeadZone = 33;
    OnRow(c.row);
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
    Frame(c.bits);
    EXPECT_EQ(CountOfType(OBJ_OPTIONS_MENU), c.leaves ? 0 : 1);
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), c.leaves ? 1 : 0);
    if (c.leaves) {
      EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_TITLE_MENU);
      EXPECT_EQ(ConfigIntOnDisk(99), 1);   // cut-in mode
      EXPECT_EQ(ConfigIntOnDisk(89), 33);  // dead zone
    } else {
      EXPECT_EQ(ConfigIntOnDisk(99), -999);  // nothing written yet
    }
    for (int& l : gPlayerControl) l = 0;
  }
}

// ====================================================================== draw

// The glyph runs on one row, left to right: where each starts, how many
// glyphs, the font and the layer.
struct GlyphRun {
  int x, count, font, layer;
};
std::vector<GlyphRun> RunsOnRow(int y) {
  std::vector<world_fixture::Glyph> row;
  for (const world_fixture::Glyph& g : world_fixture::QueuedGlyphs(kGlyphBase)) {
    if (g.y == y) row.push_back(g);
  }
  std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  std::vector<GlyphRun> runs;
  for (const auto& g : row) {
    if (!runs.empty() && g.x == runs.back().x + 7 * runs.back().count &&
        g.font == runs.back().font && g.layer == runs.back().layer) {
      ++runs.back().count;
    } else {
      runs.push_back({g.x, 1, g.font, g.layer});
    }
  }
  return runs;
}

TEST_F(OptionsTest, DrawLaysOutEveryRowWithItsGlyphCounts) {
  gStickDeadZone = 100;  // three digits, so the number is one run
  gConfig.bgmVolume = 200;
  gConfig.seVolume = 0;  // neither bar nor number
  gButtonMap[0] = BTN_3;
  gButtonMap[1] = 0;
  Screen().y = OPTIONS_ROW_STEREO;
  Screen().frameCount = 6;  // the selected label in font set 2
  ClearDisplayList();
  DrawOptionsScreen(screen_);

  struct Expect {
    int y;
    std::vector<GlyphRun> runs;
  };
  const int F = MENU_FONT_ROW, ON = MENU_FONT_CHOICE_ON, OFF = MENU_FONT_CHOICE_OFF;
  const Expect rows[] = {
      {8, {{139, 6, MENU_FONT_HEADING, 900}}},
      {28, {{16, 11, F, 900}, {130, 6, ON, 900}, {200, 11, OFF, 900}}},
      {41, {{16, 7, 2, 900}, {130, 4, ON, 900}, {165, 5, OFF, 900}, {207, 8, OFF, 900}}},
      {54, {{16, 8, F, 900}, {130, 6, ON, 900}, {179, 7, OFF, 900}}},
      {67, {{16, 5, F, 900}, {130, 7, ON, 900}, {186, 6, OFF, 900}}},
      {80, {{16, 12, F, 900}, {130, 3, 0, 901}}},
      {93, {{16, 6, F, 900}, {130, 3, OFF, 900}, {158, 6, OFF, 900}, {207, 2, ON, 900}}},
      {106, {{16, 10, F, 900}, {130, 4, OFF, 900}, {165, 6, ON, 900}, {214, 4, OFF, 900}}},
      {123, {{16, 6, MENU_FONT_HEADING, 900}}},
      {136, {{16, 3, F, 900}, {50, 3, 0, 901}}},
      {149, {{16, 2, F, 900}}},
      {166, {{16, 14, MENU_FONT_HEADING, 900}}},
      {179, {{16, 4, F, 900}, {100, 1, 0, 900}}},
      {192, {{16, 9, F, 900}, {100, 6, 0, 900}}},
      {205, {{16, 5, F, 900}, {100, 5, 0, 900}}},
      {220, {{176, 4, F, 900}}},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.y);
    const std::vector<GlyphRun> got = RunsOnRow(e.y);
    ASSERT_EQ(got.size(), e.runs.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, e.runs[i].x) << i;
      EXPECT_EQ(got[i].count, e.runs[i].count) << i;
      EXPECT_EQ(got[i].font, e.runs[i].font) << i;
      EXPECT_EQ(got[i].layer, e.runs[i].layer) << i;
    }
  }

  // The backdrop and the two bars in field units; the empty sound bar is left out.
  std::vector<DrawCommand> boxes;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    if (gDrawCommands[i].kind == DRAW_BOX) boxes.push_back(gDrawCommands[i]);
  }
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].layer, 0);
  EXPECT_EQ(boxes[1].layer, 900);
  EXPECT_EQ(boxes[1].x, 130);
  EXPECT_EQ(boxes[1].y, 80);
  EXPECT_EQ(boxes[1].x2, 230);
  EXPECT_EQ(boxes[1].y2, 87);
  EXPECT_EQ(boxes[1].handle, static_cast<int>(gColours[COLOUR_YELLOW]));
  EXPECT_EQ(boxes[2].x, 50);
  EXPECT_EQ(boxes[2].y, 136);
  EXPECT_EQ(boxes[2].x2, 250);
  EXPECT_EQ(boxes[2].y2, 143);
}

TEST_F(OptionsTest, SelectedLabelCyclesThroughFourFontSets) {
  Screen().y = OPTIONS_ROW_BACK;
  for (int f = 0; f < 8; ++f) {
    Screen().frameCount = f;
    ClearDisplayList();
    DrawOptionsScreen(screen_);
    const std::vector<GlyphRun> back = RunsOnRow(220);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].font, f % 4);
    EXPECT_EQ(RunsOnRow(28)[0].font, MENU_FONT_ROW);
  }
}

TEST_F(OptionsTest, AutoFireLeftWithNoButtonStaysSoAcrossARestart) {
  // The single shot takes the auto-fire's button on the screen.
  DefaultMap();
  OnRow(OPTIONS_ROW_SHOT_BUTTON);
  Frame(BTN_2);
  Frame(0);
  EXPECT_EQ(gButtonMap[0], BTN_2);
  EXPECT_EQ(gButtonMap[1], 0);
  // It answers to no pad button: no physical word gives logical button 1.
  EXPECT_EQ(RemapButtonBits(0, BUTTON_BITS) & BTN_2, 0);
  // Its row shows the six-glyph caption of no button.
  ClearDisplayList();
  DrawOptionsScreen(screen_);
  const std::vector<GlyphRun> autoFire = RunsOnRow(192);
  ASSERT_EQ(autoFire.size(), 2u);
  EXPECT_EQ(autoFire[1].count, 6);
  // Saved and loaded again (the next start), the map is as it was left.
  ASSERT_EQ(SaveConfig(), 0);
  DefaultMap();
  LoadConfig();
  EXPECT_EQ(gButtonMap[0], BTN_2);
  EXPECT_EQ(gButtonMap[1], 0);
  for (int j = 2; j < BUTTON_COUNT; ++j) EXPECT_EQ(gButtonMap[j], BTN_1 << j) << j;
  // Until it is given a button again.
  OnRow(OPTIONS_ROW_AUTO_FIRE_BUTTON);
  Frame(BTN_5);
  EXPECT_EQ(gButtonMap[1], BTN_5);
  EXPECT_EQ(gButtonMap[4], 0);
}

}  // namespace
