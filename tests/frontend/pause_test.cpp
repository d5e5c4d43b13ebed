// The pause: the press and release loops, the frozen picture taken from the
// last presented frame, the caption, the frame tail running throughout, and
// the ways out (the button again, F12, a closed window).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_captions.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/sound.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::SilentMonoWav;

// The scripted input: the hook runs at every live pad read with the number
// of the read (1 = the first read of the update).
struct Script {
  int reads = 0;
  std::function<void(int)> onRead;
};
Script gScript;
void RunScript(int /*clockMs*/, void* /*user*/) {
  ++gScript.reads;
  if (gScript.onRead) gScript.onRead(gScript.reads);
}

uint32_t PresentedPixel(int x, int y) {
  int w = 0, h = 0;
  const uint32_t* p = HeadlessPresentedFrame(&w, &h);
  if (p == nullptr || x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFFu;
  return p[y * w + x] & 0xFFFFFFu;
}

void FillBackBuffer(int r, int g, int b) {
  SetDrawTarget(DRAW_TARGET_BACK);
  DrawRect(0, 0, 320, 240, MakeColor(r, g, b), 1);
}

// Every glyph of the first `sets` font sets a full white 7x9 cell; false
// when the picture cannot be made.
bool MakeGlyphsWhite(int sets) {
  const int glyph = MakeGraph(7, 9);
  if (glyph < 0) return false;
  SetDrawTarget(glyph);
  DrawRect(0, 0, 7, 9, MakeColor(255, 255, 255), 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  for (int set = 0; set < sets && set < GLYPH_FONT_SETS; ++set) {
    for (int g = 0; g < GLYPHS_PER_SET; ++g) gGlyphImages[set][g] = glyph;
  }
  return true;
}

// An empty object table, the default configuration, mono sound, the title
// scene loaded and no key down.
void ResetPauseWorld() {
  world_fixture::ClearObjectSlots();
  gFreeSlotCursor = 0;
  SetDefaultConfigImage(&gConfig);
  gStereoMode = 0;
  gRunning = 1;
  gRequestedScene = gLoadedScene = SCENE_TITLE;
  std::memset(gKeyState, 0, sizeof(gKeyState));
}

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    ResetPauseWorld();
    HeadlessSetPadBits(0);
    gScript = Script{};
    HeadlessSetInputHook(RunScript, nullptr);
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = SilentMonoWav();
    ASSERT_EQ(WritePlainFile("pause.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_PAUSE] = LoadSound("pause.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_PAUSE], 0);
    pause_ = CreateObject(OBJ_PAUSE, 0, 0, 0);
    ASSERT_EQ(pause_, 0);
    other_ = CreateObject(OBJ_HUD, 0, 0, 0);
    ASSERT_GE(other_, 0);
  }
  void TearDown() override {
    HeadlessSetInputHook(nullptr, nullptr);
    HeadlessSetPadBits(0);
    HeadlessSetKey(KEY_F12, 0);
    world_fixture::ClearSoundHandles();
    gRunning = 1;
  }
  // True once per start of the pause sound.
  static bool SoundStarted() {
    const bool on = CheckSoundPlaying(gSoundHandles[SE_PAUSE]) == 1;
    StopSoundHandle(gSoundHandles[SE_PAUSE]);
    return on;
  }

  ScratchDir dir_;
  int pause_ = -1;
  int other_ = -1;
};

// Reads of a whole pause: 1 the press; 2, 3 held; 4 released; 5..9 paused;
// 10 the second press; 11 still held; 12 released.
void PressHoldReleaseTwice(int read) {
  const bool held = read <= 3 || read == 10 || read == 11;
  HeadlessSetPadBits(held ? BTN_PAUSE : 0);
}

TEST_F(PauseTest, NoPressReturnsAtOnce) {
  const int presents = HeadlessPresentCount();
  UpdatePause(pause_);
  EXPECT_EQ(gScript.reads, 1);
  EXPECT_EQ(gObjectSlots[pause_].state, 0);
  EXPECT_EQ(HeadlessPresentCount(), presents);
  EXPECT_FALSE(SoundStarted());
}

TEST_F(PauseTest, AWholePauseRunsTheFrameTailAndSoundsOnBothEdges) {
  std::vector<int> soundAt;
  gScript.onRead = [&](int read) {
    PressHoldReleaseTwice(read);
    if (SoundStarted()) soundAt.push_back(read);
  };
  const int presents = HeadlessPresentCount();
  UpdatePause(pause_);
  EXPECT_EQ(gScript.reads, 12);
  // Two frame tails while held, five paused, one while the second press is held.
  EXPECT_EQ(HeadlessPresentCount() - presents, 2 + 5 + 1);
  EXPECT_EQ(soundAt, (std::vector<int>{2, 11}));
  EXPECT_EQ(gObjectSlots[pause_].state, 0);
  EXPECT_EQ(gObjectSlots[pause_].typeCode, OBJ_PAUSE);
  EXPECT_EQ(gObjectSlots[other_].typeCode, OBJ_HUD);
  EXPECT_EQ(gRunning, 1);
}

TEST_F(PauseTest, ThePictureIsTheFrameShownAtTheReleaseWithTheCaptionOverIt) {
  ASSERT_TRUE(MakeGlyphsWhite(1));

  FillBackBuffer(200, 0, 0);
  PresentFrame();
  uint32_t pausedPixel = 0, captionPixel = 0;
  gScript.onRead = [&](int read) {
    PressHoldReleaseTwice(read);
    // While held the frame tail presents a new picture: that one is frozen.
    if (read == 2) FillBackBuffer(0, 200, 0);
    // Paused: whatever is drawn before the flush is covered by the picture.
    if (read == 5) FillBackBuffer(0, 0, 200);
    if (read == 7) {
      pausedPixel = PresentedPixel(10, 10);
      captionPixel = PresentedPixel(146, 121);
    }
  };
  UpdatePause(pause_);
  EXPECT_EQ(pausedPixel, 0x00C800u);
  EXPECT_EQ(captionPixel, 0xFFFFFFu);
}

// The box round every pixel that is not black on a picture of the screen.
struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // x1, y1 inclusive
  bool Empty() const { return x1 < x0; }
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};
Box InkBox(const uint32_t* (*picture)(int*, int*)) {
  int w = 0, h = 0;
  const uint32_t* px = picture(&w, &h);
  Box b;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((px[y * w + x] & 0xFFFFFFu) == 0) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x);
      b.y1 = std::max(b.y1, y);
    }
  }
  return b;
}

// Paused during the comeback after a lost life, the pause caption stands
// clear of the whole comeback message, not between its rows.
TEST_F(PauseTest, ThePauseCaptionStandsClearOfTheComebackMessage) {
  ASSERT_TRUE(MakeGlyphsWhite(GLYPH_FONT_SETS));
  // The message alone, drawn on a black screen.
  const int caption = CreateObject(OBJ_RESPAWN_CAPTION, -1, 0, 0);
  ASSERT_GE(caption, 0);
  ClearDisplayList();
  ClearDrawTarget();
  DrawRespawnCaption(caption);
  FlushDisplayList();
  const Box message = InkBox(HeadlessBackBuffer);
  // The pause caption alone, over a black frozen picture.
  FillBackBuffer(0, 0, 0);
  PresentFrame();
  Box pause;
  gScript.onRead = [&](int read) {
    PressHoldReleaseTwice(read);
    if (read == 7) pause = InkBox(HeadlessPresentedFrame);
  };
  UpdatePause(pause_);
  ASSERT_FALSE(message.Empty());
  ASSERT_FALSE(pause.Empty());
  EXPECT_FALSE(message.Meets(pause)) << "message rows " << message.y0 << ".." << message.y1
                                     << ", pause rows " << pause.y0 << ".." << pause.y1;
}

TEST_F(PauseTest, AnotherPauseButtonAssignmentIsHonoured) {
  gButtonMap[8] = BTN_2;
  HeadlessSetPadBits(BTN_PAUSE);
  UpdatePause(pause_);
  EXPECT_EQ(gObjectSlots[pause_].state, 0);
  EXPECT_EQ(gScript.reads, 1);

  gScript.onRead = [](int read) {
    const int r = read - 1;  // the reads of the first call are counted too
    HeadlessSetPadBits((r <= 2 || r == 5) ? BTN_2 : 0);
  };
  UpdatePause(pause_);
  EXPECT_EQ(gScript.reads, 1 + 6);
  EXPECT_EQ(gObjectSlots[pause_].state, 0);
}

// The input step of a played-back replay sets the F12 byte for the press of
// the pause button; the pause reads the keys again before any frame tail, so
// the playback pauses instead of ending.
TEST_F(PauseTest, AStaleF12ByteFromThePlaybackDoesNotEndTheRun) {
  gKeyState[KEY_F12] = 1;
  gScript.onRead = PressHoldReleaseTwice;
  UpdatePause(pause_);
  EXPECT_EQ(gScript.reads, 12);
  EXPECT_EQ(gObjectSlots[pause_].typeCode, OBJ_PAUSE);
  EXPECT_EQ(gObjectSlots[other_].typeCode, OBJ_HUD);
}

// F12 in each of the three loops goes back to the title and leaves the pause.
TEST_F(PauseTest, F12InAnyLoopReturnsToTheTitle) {
  for (int f12Read : {2, 6, 11}) {
    SCOPED_TRACE(f12Read);
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    gRunning = 1;
    gRequestedScene = gLoadedScene = SCENE_TITLE;
    pause_ = CreateObject(OBJ_PAUSE, 0, 0, 0);
    ASSERT_GE(pause_, 0);
    gScript = Script{};
    gScript.onRead = [f12Read](int read) {
      PressHoldReleaseTwice(read);
      HeadlessSetKey(KEY_F12, read == f12Read ? 1 : 0);
    };
    UpdatePause(pause_);
    EXPECT_EQ(gScript.reads, f12Read);
    bool title = false;
    for (const ObjectSlot& s : gObjectSlots) title = title || s.typeCode == OBJ_TITLE_MENU;
    EXPECT_TRUE(title);
    EXPECT_NE(gObjectSlots[pause_].typeCode, OBJ_PAUSE);
    HeadlessSetKey(KEY_F12, 0);
    std::memset(gKeyState, 0, sizeof(gKeyState));
  }
}

TEST_F(PauseTest, AClosedWindowEndsThePauseAndTheProgram) {
  std::vector<int> soundAt;
  gScript.onRead = [&](int read) {
    PressHoldReleaseTwice(read);
    if (SoundStarted()) soundAt.push_back(read);
    if (read == 6) HeadlessCloseWindow();
  };
  UpdatePause(pause_);
  EXPECT_EQ(gRunning, 0);
  EXPECT_EQ(gScript.reads, 6);
  EXPECT_EQ(gObjectSlots[pause_].state, 0);
  EXPECT_EQ(gObjectSlots[pause_].typeCode, OBJ_PAUSE);
  // The leaving sound plays although no further loop runs.
  EXPECT_EQ(soundAt, (std::vector<int>{2}));
  EXPECT_TRUE(SoundStarted());
}

TEST_F(PauseTest, AnotherStateDoesNothing) {
  gObjectSlots[pause_].state = 7;
  HeadlessSetPadBits(BTN_PAUSE);
  UpdatePause(pause_);
  EXPECT_EQ(gScript.reads, 1);
  EXPECT_EQ(gObjectSlots[pause_].state, 7);
  EXPECT_EQ(UpdatePause(-1), 0);
  EXPECT_EQ(UpdatePause(OBJECT_SLOT_COUNT), 0);
}

// A screen-mode change while paused forces a scene reload, which the pause
// loop makes at once; the pause goes on showing its caption.
TEST(PauseSceneTest, ASceneReloadDuringThePauseIsMadeInTheLoop) {
  ScratchDir dir(true);
  StartHeadlessPlatform();
  ResetPauseWorld();
  const int pause = CreateObject(OBJ_PAUSE, 0, 0, 0);
  ASSERT_GE(pause, 0);
  gScript = Script{};
  int loadedAtRead7 = -99;
  gScript.onRead = [&](int read) {
    PressHoldReleaseTwice(read);
    if (read == 6) gLoadedScene = -1;
    if (read == 7) loadedAtRead7 = gLoadedScene;
  };
  HeadlessSetInputHook(RunScript, nullptr);
  UpdatePause(pause);
  HeadlessSetInputHook(nullptr, nullptr);
  HeadlessSetPadBits(0);
  EXPECT_EQ(loadedAtRead7, SCENE_TITLE);
  EXPECT_EQ(gScript.reads, 12);
  EXPECT_EQ(gObjectSlots[pause].state, 0);
}

}  // namespace
