// The start-up logo and the title: intro wait and skip, the five entries
// and their cursor, the idle spell that starts the attract demo, the choices
// and the hidden sequences.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;

// Drives the logo and title updates by hand on a headless platform and checks what they leave in
// the global object table, the stage work array and the scene and replay state. One base fixture
// puts those globals into a known state, and the logo and title fixtures build on it. Title tests
// build the screen through ReturnToTitle, then feed it pad bits frame by frame through the update
// pass. Held input is latched, so a press has to be followed by a frame without input before the
// next one counts. The hidden sequence tests sit on top of that and type direction codes, which
// the title matches against the end of its press history in gStageWork.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ClearDisplayList();
    // The expected depths and alphas of the menu entries rest on this value: an entry at depth 40
    // is fully opaque and stands at the player plane.
    gPlayerPlaneZ = 40;
    gHitState = 0;
    gFreezeFlag = 0;
    gRunning = 1;
    gPadBits = 0;
    gReplayState = REPLAY_OFF;
    gInputSlot = -1;
    gFloorSlot = -1;
    gStageNumber = 5;
    gAnalogAim = 0;
    gDefaultDifficulty = 1;
    gDifficulty = 1;
    gStartContinues = 9;
    gVoicesOn = 0;
    gAttractDemoIndex = 0;
    // The intro skip follows this mapping and not the menus' fixed confirm bit, so the tests that
    // never touch the mapping need a known button here.
    gButtonMap[0] = BTN_1;
    for (int& c : gPlayerControl) c = 0;
    // The title keeps the slots of its five entries in gStageWork[0..4]; filling the array with -1
    // beforehand means that valid slot numbers found there later must come from the title.
    for (int& w : gStageWork) w = -1;
  }
  void TearDown() override {
    gPadBits = 0;
    // The update table is global and TitleTest blanks two of its rows, so it is put back here for
    // whichever test runs next in the same process.
    ResetUpdateTable();
  }
};

// ====================================================================== logo

class LogoTest : public MenuTest {};

// The alpha moves by 4 a frame. Frame 63 gives 63 * 4 = 252 and frame 64 would give 256, held at
// 255. The fade out starts at frame 241 with 255 - 4 = 251, reaches 3 at frame 303, and would fall
// below zero at frame 304, where the title takes over.
TEST_F(LogoTest, FadesInStandsFadesOutAndHandsOverAtFrame304) {
  const int logo = CreateObject(OBJ_LOGO, 0, 0, 0);
  ASSERT_EQ(logo, 0);
  gObjectSlots[logo].frameCount = 0;
  int endFrame = -1;
  for (int f = 1; f <= 400 && endFrame < 0; ++f) {
    // UpdateLogoScreen is called directly and not through the update pass, so the test advances
    // the frame count that the fade is computed from.
    gObjectSlots[logo].frameCount = f;
    UpdateLogoScreen(logo);
    if (f == 63) {
      EXPECT_EQ(gObjectSlots[logo].alpha, 252);
    }
    if (f == 64 || f == 240) {
      EXPECT_EQ(gObjectSlots[logo].alpha, 255);
    }
    if (f == 241) {
      EXPECT_EQ(gObjectSlots[logo].alpha, 251);
    }
    if (gObjectSlots[logo].typeCode != OBJ_LOGO) endFrame = f;
  }
  EXPECT_EQ(endFrame, 304);
  ASSERT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_EQ(CountOfType(OBJ_FLOOR), 1);
  EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_TITLE_MENU);
  // The title that follows the logo gets the full intro wait of 240 frames, unlike one reached by
  // coming back from another screen.
  EXPECT_EQ(gObjectSlots[gInputSlot].timer, 240);
  EXPECT_EQ(gRequestedScene, SCENE_TITLE);
  // The hand-over only requests the title scene; nothing has loaded it at this point.
  EXPECT_EQ(gLoadedScene, SCENE_NONE);
}

// Frame 10 lies well inside the fade in, so the logo could not have ended by itself. The table is
// cleared for each button so that the counts belong to one run.
TEST_F(LogoTest, EitherButtonEndsItAtOnce) {
  for (int bits : {BTN_1, BTN_2}) {
    ClearObjectsExcept(-1);
    const int logo = CreateObject(OBJ_LOGO, 0, 0, 0);
    gObjectSlots[logo].frameCount = 10;
    gPadBits = bits;
    UpdateLogoScreen(logo);
    EXPECT_EQ(CountOfType(OBJ_LOGO), 0) << bits;
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1) << bits;
  }
}

// ====================================================================== title

class TitleTest : public MenuTest {
 protected:
  // The screens the title opens stand still here; they are tested on their own.
  void SetUp() override {
    // The base set-up comes first; the two rows are blanked afterwards. With no update functions,
    // a screen the title opens keeps the state it was created with, which the tests read after the
    // whole pass has run.
    MenuTest::SetUp();
    for (int type : {OBJ_STAGE_SELECT_MENU, OBJ_REPLAY_MENU}) {
      GetUpdateRow(type)->first = nullptr;
      GetUpdateRow(type)->second = nullptr;
    }
  }
  // A new title as ReturnToTitle builds it.
  int NewTitle(int noIntroWait) {
    // ReturnToTitle leaves the slot of the new title in gInputSlot. It also sets the input
    // latches, so a press in the very next frame is not taken.
    ReturnToTitle(noIntroWait);
    return gInputSlot;
  }
  // One frame of the update pass with `bits` held.
  void Frame(int bits = 0) {
    gPadBits = bits;
    UpdateObjects();
  }
  // A title whose menu is up, with the latches of ReturnToTitle released.
  int MenuTitle() {
    // The first frame brings the menu up because the intro wait is skipped; the second is a menu
    // frame without input that lets go of the latches. Without it the first Tap of a test could be
    // swallowed.
    const int t = NewTitle(1);
    Frame();
    Frame();
    EXPECT_EQ(gObjectSlots[t].state, 1);
    return t;
  }
  // A press and its release.
  void Tap(int bits) {
    // The empty second frame is what allows the next Tap to register. It is also an idle frame, so
    // the title's idle count stands at 1, not 0, after a direction has been tapped.
    Frame(bits);
    Frame();
  }
  ObjectSlot& T(int slot) { return gObjectSlots[slot]; }

  ScratchDir dir_{true};  // with the demo replays an idle title plays
};

// The menu appears within the 240th frame itself: after 239 frames the state is still 0. The
// history cells are filled with 1 first, so finding zeros there proves that building the menu
// wipes them.
TEST_F(TitleTest, IntroWaitsTwoHundredFortyFramesThenBuildsTheMenu) {
  const int t = NewTitle(0);
  ASSERT_GE(t, 0);
  for (int i = STAGE_WORK_TITLE_HISTORY; i < 64; ++i) gStageWork[i] = 1;
  for (int f = 1; f < 240; ++f) {
    Frame();
    ASSERT_EQ(T(t).state, 0) << f;
  }
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 0);
  Frame();
  EXPECT_EQ(T(t).state, 1);
  ASSERT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 5);
  for (int i = 0; i < 5; ++i) {
    const ObjectSlot& item = gObjectSlots[gStageWork[i]];
    EXPECT_EQ(item.typeCode, OBJ_TITLE_MENU_ITEM);
    EXPECT_EQ(item.x, 0);
    EXPECT_EQ(item.y, 1100 + 150 * i);
    EXPECT_EQ(item.frameBase, i);
    // The state of an entry is its selected flag, and a new menu has the cursor on entry 0.
    EXPECT_EQ(item.state, i == 0 ? 1 : 0);
  }
  for (int i = STAGE_WORK_TITLE_HISTORY; i < 64; ++i) EXPECT_EQ(gStageWork[i], 0) << i;
  // The bullets start only from the next menu frame on.
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(T(t).timer, 0);
}

TEST_F(TitleTest, BackFromAScreenTheMenuComesUpAtOnce) {
  const int t = NewTitle(1);
  Frame();
  EXPECT_EQ(T(t).state, 1);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 5);
}

// The skip does not build the menu directly: it sets the timer to 0, and the menu comes up one
// frame later. Without a skip the two frames take the timer from 240 to 238.
TEST_F(TitleTest, IntroSkipByTheAssignedSingleShotButton) {
  struct Case { int mapped, pressed; bool skips; };
  const Case cases[] = {
      {BTN_1, BTN_1, true},
      {BTN_3, BTN_3, true},
      {BTN_3, BTN_1, false},  // the menus' confirm bit is not the skip
      {0, static_cast<int>(BUTTON_BITS) | BTN_1 | BTN_2, false},  // unassigned: the wait must run out
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    gButtonMap[0] = c.mapped;
    const int t = NewTitle(0);
    Frame();  // releases the latch ReturnToTitle set
    Frame(c.pressed);
    EXPECT_EQ(T(t).state, 0) << c.mapped;
    EXPECT_EQ(T(t).timer, c.skips ? 0 : 238) << c.mapped;
    Frame(c.pressed);  // still held: the menu comes up, the held button chooses nothing
    EXPECT_EQ(T(t).state, c.skips ? 1 : 0) << c.mapped;
    EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU) << c.mapped;
    // The held button must not reach the menu as a choice; the title is still in its slot and the
    // program still runs.
    EXPECT_EQ(gRunning, 1) << c.mapped;
  }
}

// Thirty frames of held input move no cursor and choose nothing. A single empty frame then
// releases the latch, and the next press on entry 0 starts the run.
TEST_F(TitleTest, ButtonHeldFromTheLeftScreenDoesNothingUntilReleased) {
  const int t = NewTitle(1);
  for (int f = 0; f < 30; ++f) Frame(BTN_1 | BTN_DOWN);
  EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU);
  EXPECT_EQ(T(t).subState, 0);  // the direction latch holds too
  Frame();
  Frame(BTN_1);
  EXPECT_EQ(FirstOfType(OBJ_TITLE_MENU), -1);  // start: the table was rebuilt
  EXPECT_EQ(CountOfType(OBJ_PLAYER_FLYING), 1);
}

TEST_F(TitleTest, CursorWrapsAndSideDirectionsOnlyResetTheIdleCount) {
  const int t = MenuTitle();
  Tap(BTN_UP);
  // The cursor is held in subState, 0 to 4 from top to bottom, and wraps at both ends.
  EXPECT_EQ(T(t).subState, 4);  // up on start: quit
  Tap(BTN_DOWN);
  EXPECT_EQ(T(t).subState, 0);  // down on quit: start
  Tap(BTN_DOWN);
  Tap(BTN_DOWN);
  EXPECT_EQ(T(t).subState, 2);
  Frame();
  Frame();
  Frame();
  EXPECT_GT(T(t).timer, 0);
  Frame(BTN_LEFT);
  EXPECT_EQ(T(t).subState, 2);
  EXPECT_EQ(T(t).timer, 0);
  // The newest press is stored first, as a code: 1 up, 2 down, 3 left, 4 right. Left and right do
  // not move the cursor, but they enter the history because the hidden sequences use them.
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], 3);
  // One direction per frame, up first; held on, nothing more until all four are released.
  Frame(BTN_LEFT | BTN_UP);
  EXPECT_EQ(T(t).subState, 2);
  Frame();
  // Three directions arrive together but only up is taken: the cursor goes from 2 to 1, and the
  // history gains one entry, code 1, in front of the earlier 3.
  Frame(BTN_UP | BTN_DOWN | BTN_RIGHT);
  EXPECT_EQ(T(t).subState, 1);
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], 1);
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY + 1], 3);
  // Right is pressed while the latch from the frame before is still set, so nothing is pushed and
  // the newest entry stays 1.
  Frame(BTN_RIGHT);
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gObjectSlots[gStageWork[i]].state, i == 1 ? 1 : 0) << i;
  }
}

// The history fills gStageWork[30] to [63], which is 34 cells. Forty pushes therefore drop the six
// oldest, n = 0 to 5.
TEST_F(TitleTest, HistoryKeepsThirtyFourNewestFirst) {
  for (int i = STAGE_WORK_TITLE_HISTORY; i < 64; ++i) gStageWork[i] = 0;
  for (int n = 0; n < 40; ++n) PushTitleDirection(1 + n % 4);
  // The newest press (n = 39, code 4) at [30], the 34th newest (n = 6, code 3) at [63].
  EXPECT_EQ(gStageWork[30], 4);
  EXPECT_EQ(gStageWork[31], 3);
  EXPECT_EQ(gStageWork[63], 3);
  // The cell just below the history gets a marker value, so a push that wrote one place too low
  // would show.
  gStageWork[29] = 77;
  // Codes outside 1 to 4 are ignored and shift nothing: after pushing 0 and 5 the newest entry is
  // still 4.
  PushTitleDirection(0);
  PushTitleDirection(5);
  EXPECT_EQ(gStageWork[30], 4);
  PushTitleDirection(2);
  EXPECT_EQ(gStageWork[29], 77);  // outside the history
  EXPECT_EQ(gStageWork[30], 2);
  EXPECT_EQ(gStageWork[31], 4);
}

// A selected entry moves 2 nearer per frame down to depth 40, the others 2 away up to 70. Alpha is
// 255 less 5 for each step of depth beyond 40, so depth 68 gives 255 - 140 = 115 and depth 70
// gives 105. A starting depth of 200 is pulled straight back to 70.
TEST_F(TitleTest, MenuItemsComeForwardWhenSelected) {
  struct Case { int state, z, z2, alpha; };
  for (const Case& c : {Case{1, 70, 68, 115}, Case{1, 41, 40, 255}, Case{1, 40, 40, 255},
                        Case{0, 40, 42, 245}, Case{0, 69, 70, 105}, Case{0, 70, 70, 105},
                        Case{1, 200, 70, 105}}) {
    ObjectSlot& item = ResetObjectSlot(gObjectSlots[7]);
    item.typeCode = OBJ_TITLE_MENU_ITEM;
    item.state = c.state;
    item.z = c.z;
    UpdateTitleMenuItem(7);
    EXPECT_EQ(item.z, c.z2) << c.state << "/" << c.z;
    EXPECT_EQ(item.alpha, c.alpha) << c.state << "/" << c.z;
    // The velocity keeps its sign and size even when the depth is already at its limit.
    EXPECT_EQ(item.velZ, c.state == 1 ? -2 : 2);
  }
  // From the back, 15 frames bring the selected entry to the player plane.
  ObjectSlot& item = gObjectSlots[7];
  item.state = 1;
  item.z = 70;
  for (int f = 0; f < 14; ++f) UpdateTitleMenuItem(7);
  EXPECT_EQ(item.z, 42);
  UpdateTitleMenuItem(7);
  EXPECT_EQ(item.z, 40);
  // Slot numbers just outside the table, -1 and OBJECT_SLOT_COUNT, are turned away with 0.
  EXPECT_EQ(UpdateTitleMenuItem(-1), 0);
  EXPECT_EQ(UpdateTitleMenuItem(OBJECT_SLOT_COUNT), 0);
}

TEST_F(TitleTest, DecorativeBulletsEveryFifthMenuFrame) {
  const int t = MenuTitle();
  int bullets = CountOfType(OBJ_BULLET_4);
  int made = 0;
  for (int f = 0; f < 20; ++f) {
    // The count is predicted before the pass runs, because the pass has already advanced it when
    // the title updates. The remainder allows for the counter wrapping at 65536.
    const int fc = (T(t).frameCount + 1) % 65536;
    Frame();
    const int now = CountOfType(OBJ_BULLET_4);
    if (fc % 5 == 0) {
      EXPECT_EQ(now, bullets + 1) << fc;
      ++made;
    }
    bullets = now;
  }
  // Any 20 frames in a row hold exactly four multiples of 5, so the result does not depend on the
  // count the title starts with.
  EXPECT_EQ(made, 4);
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_BULLET_4) continue;
    EXPECT_GE(s.frameBase, 0);
    EXPECT_LE(s.frameBase, 5);
    EXPECT_GE(s.spriteSpin, -5);
    EXPECT_LE(s.spriteSpin, 5);
    EXPECT_GE(s.velZ, -3);
    EXPECT_LE(s.velZ, -1);
    EXPECT_EQ(s.velX, 0);
    EXPECT_EQ(s.velY, 0);
  }
}

// The idle timer may stand at 600 without effect; the frame after that opens the replay screen.
// The demo number is passed as the screen's state plus 2, since state 0 is the ordinary list. Nine
// rounds show the wrap: round 8 gives state 8 % 8 + 2 = 2 again and leaves the index at 1.
TEST_F(TitleTest, The601stIdleFrameStartsTheAttractDemoInTurn) {
  for (int occasion = 0; occasion < 9; ++occasion) {
    ClearObjectsExcept(-1);
    const int t = MenuTitle();
    // A side press half-way restarts the count.
    for (int f = 0; f < 300; ++f) Frame();
    Tap(BTN_RIGHT);
    const int start = T(t).timer;  // one idle frame after the press
    ASSERT_EQ(start, 1);
    // From a timer of 1, these 599 frames bring it to exactly 600 with the title still there.
    for (int f = start; f < 600; ++f) {
      Frame();
      ASSERT_EQ(T(t).typeCode, OBJ_TITLE_MENU) << occasion << "/" << f;
    }
    EXPECT_EQ(T(t).timer, 600);
    Frame();
    EXPECT_EQ(T(t).typeCode, 0) << occasion;
    ASSERT_GE(gInputSlot, 0);
    EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_REPLAY_MENU);
    EXPECT_EQ(gObjectSlots[gInputSlot].state, occasion % 8 + 2) << occasion;
    EXPECT_EQ(gAttractDemoIndex, (occasion + 1) % 8);
  }
  // An index out of 0..7 plays demo 0.
  ClearObjectsExcept(-1);
  const int t = MenuTitle();
  gAttractDemoIndex = 12;
  T(t).timer = 600;
  Frame();
  ASSERT_GE(gInputSlot, 0);
  EXPECT_EQ(gObjectSlots[gInputSlot].state, 2);
  EXPECT_EQ(gAttractDemoIndex, 1);
}

// The demo folder of the scratch folder made anew from the placeholder
// demos; `change` then edits it.
void RemakeDemoFolder(const std::function<void(const std::filesystem::path&)>& change) {
  namespace fs = std::filesystem;
  // Removing a link this way deletes the link and not what it points to. The tests then edit a
  // real copy, so the shared placeholder demos are left alone.
  fs::remove_all("demo");  // the link to the placeholder set, or a copy made before
  fs::copy(fs::path(PlaceholderAssetDir()) / "demo", "demo");
  change("demo");
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The title stays in its own slot and remains the input owner when a demo cannot be played. It
// moves the demo index on, so a bad demo is not tried again at the next idle spell, and it
// restarts its idle count.
TEST_F(TitleTest, ADemoThatCannotBePlayedIsPassedOverWithoutASound) {
  namespace fs = std::filesystem;
  // The screens run for real here, and every sound effect is a silent one
  // whose start can be seen.
  ResetUpdateTable();
  // These handles must be loaded for the silence check to mean anything: only a loaded sound can
  // be seen playing.
  const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
  ASSERT_EQ(WritePlainFile("silent.wav", wav.data(), static_cast<int>(wav.size())), 0);
  for (int& h : gSoundHandles) h = LoadSound("silent.wav", 3, -1);
  auto anySoundPlaying = [] {
    for (int se = 0; se < SOUND_EFFECT_COUNT; ++se) {
      if (world_fixture::SoundPlaying(se)) return true;
    }
    return false;
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
  };
  const Case cases[] = {
      {"no demo folder", [](const fs::path& d) { fs::remove_all(d); }},
      {"the first demo's file missing", [](const fs::path& d) { fs::remove(d / "replay01.dat"); }},
      {"the first demo's file refused",
       [](const fs::path& d) { WriteBytes(d / "replay01.dat", std::vector<unsigned char>(12, 0xFF)); }},
      {"the headers name no stage for it",
       [](const fs::path& d) {
         std::ifstream in(d / "head.dat", std::ios::binary);
         std::vector<unsigned char> head((std::istreambuf_iterator<char>(in)), {});
         in.close();
         // A fatal assertion leaves only this lambda, not the test, and needs it to return void.
         // The four bytes zeroed below are the stage number of the first header.
         ASSERT_GE(head.size(), 4u);
         for (int k = 0; k < 4; ++k) head[static_cast<size_t>(k)] = 0;
         WriteBytes(d / "head.dat", head);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemakeDemoFolder(c.change);
    ClearObjectsExcept(-1);
    gAttractDemoIndex = 0;
    const int t = MenuTitle();
    T(t).timer = 600;
    Frame();
    // The first frame passes the demo over and resets the timer; this second one is an ordinary
    // idle frame, which is why the timer reads 1 below.
    Frame();
    EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU);
    EXPECT_EQ(gInputSlot, t);
    EXPECT_EQ(CountOfType(OBJ_REPLAY_MENU), 0);
    EXPECT_EQ(T(t).timer, 1);  // the idle count starts again
    EXPECT_EQ(gAttractDemoIndex, 1);
    EXPECT_FALSE(anySoundPlaying());
    // The next idle spell plays the next demo where there is one.
    T(t).timer = 600;
    Frame();
    // Only the case without a folder has no second demo either. In the others demo 1 is intact, so
    // its playback starts and the index moves on to 2.
    if (fs::exists("demo")) {
      EXPECT_EQ(gReplayState, REPLAY_PLAYBACK_START);
      EXPECT_EQ(gAttractDemoIndex, 2);
    } else {
      EXPECT_EQ(gInputSlot, t);
      EXPECT_EQ(gReplayState, REPLAY_OFF);
    }
    // The playback begun by the second demo would otherwise still be in force when the next case
    // builds its title.
    gReplayState = REPLAY_OFF;
  }
  world_fixture::StopAllSounds();
  world_fixture::ClearSoundHandles();
}

TEST_F(TitleTest, FloorGetsANewTargetEverySixtyMenuFrames) {
  // The targets are random. A fixed seed makes the run repeatable, which matters because a new
  // target equal to the old one in all three parts would count as no change.
  SeedRandom(4321);
  const int t = MenuTitle();
  ASSERT_GE(gFloorSlot, 0);
  int changes = 0;
  for (int f = 0; f < 180; ++f) {
    const int before[3] = {gFloorColourTarget[0], gFloorColourTarget[1], gFloorColourTarget[2]};
    Frame();
    const bool changed = before[0] != gFloorColourTarget[0] || before[1] != gFloorColourTarget[1] ||
                         before[2] != gFloorColourTarget[2];
    const bool due = T(t).frameCount % 60 == 0;
    EXPECT_EQ(changed, due) << T(t).frameCount;
    if (due) {
      EXPECT_EQ(gObjectSlots[gFloorSlot].subState, 3);
      ++changes;
    }
  }
  // A window of 180 frames holds exactly three multiples of 60, wherever the title's count starts.
  EXPECT_EQ(changes, 3);
}

// Either button starts the run. The earlier stage number, 7, must not survive, and the object
// table is rebuilt from slot 0 in a fixed order, which puts the flying player, the new input
// owner, in slot 6. Unlike a start from the stage select, nothing is recorded.
TEST_F(TitleTest, StartChoiceBeginsARunFromStageOne) {
  for (int button : {BTN_1, BTN_2}) {
    ClearObjectsExcept(-1);
    const int t = MenuTitle();
    ASSERT_EQ(T(t).subState, 0);
    gStageNumber = 7;
    Frame(button);
    EXPECT_EQ(gStageNumber, 1);
    EXPECT_EQ(gStageReached, 1);
    const int expected[11] = {OBJ_FLOOR, OBJ_PAUSE, OBJ_HORIZON_STRIP, OBJ_HALF_SPEED_LAYER,
                              OBJ_FULL_SPEED_LAYER, OBJ_AIM_CURSOR_PAD, OBJ_PLAYER_FLYING,
                              OBJ_STAGE_FLOW, OBJ_HUD, OBJ_ATTACK_TIMER, OBJ_SCREEN_FADE};
    for (int s = 0; s < 11; ++s) EXPECT_EQ(gObjectSlots[s].typeCode, expected[s]) << s;
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 0);
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 0);
    EXPECT_EQ(gInputSlot, 6);
    EXPECT_EQ(gReplayState, REPLAY_OFF);
    EXPECT_EQ(gLoadedScene, SCENE_STAGE01);
    EXPECT_EQ(gRunning, 1);
  }
}

TEST_F(TitleTest, ScreenChoicesRemoveTheItemsAndHandOverTheInput) {
  struct Case { int cursor, type, scene, row; };
  const Case cases[] = {
      {1, OBJ_STAGE_SELECT_MENU, SCENE_STAGE01, 0},
      {2, OBJ_ATTACK_RECORDS_MENU, SCENE_TITLE, 20},
      {3, OBJ_OPTIONS_MENU, SCENE_TITLE, 0},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    gLoadedScene = SCENE_TITLE;
    gRequestedScene = SCENE_TITLE;
    // A speed other than the expected 3 is set beforehand, so the check for the stage select
    // proves that the choice set it.
    gScrollSpeedZ = 2;
    const int t = MenuTitle();
    for (int i = 0; i < c.cursor; ++i) Tap(BTN_DOWN);
    ASSERT_EQ(T(t).subState, c.cursor);
    Frame(BTN_1);
    EXPECT_EQ(T(t).typeCode, 0) << c.cursor;
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU_ITEM), 0) << c.cursor;
    ASSERT_GE(gInputSlot, 0);
    EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, c.type) << c.cursor;
    EXPECT_EQ(gObjectSlots[gInputSlot].y, c.row) << c.cursor;
    EXPECT_EQ(gRequestedScene, c.scene) << c.cursor;
    EXPECT_EQ(CountOfType(OBJ_FLOOR), 1) << c.cursor;
    // The stage select is shown over the stage 1 scene, which is already loaded within the frame
    // of the choice.
    if (c.cursor == 1) {
      EXPECT_EQ(gLoadedScene, SCENE_STAGE01);
      EXPECT_EQ(gStageNumber, 1);
      EXPECT_EQ(gScrollSpeedZ, 3);
    }
    EXPECT_EQ(gRunning, 1);
  }
}

TEST_F(TitleTest, QuitAndAFullTableEndTheProgram) {
  {
    const int t = MenuTitle();
    Tap(BTN_UP);
    ASSERT_EQ(T(t).subState, 4);
    Frame(BTN_2);
    EXPECT_EQ(gRunning, 0);
  }
  {
    // The records screen cannot be made: the title stays, the program ends.
    ClearObjectsExcept(-1);
    gRunning = 1;
    const int t = MenuTitle();
    Tap(BTN_DOWN);
    Tap(BTN_DOWN);
    for (ObjectSlot& s : gObjectSlots) {
      // The title removes its entries by type before it makes the new screen. Under another type
      // they stay, so their slots cannot be reused for it.
      if (s.typeCode == OBJ_TITLE_MENU_ITEM) s.typeCode = OBJ_ENEMY_1;  // no room is freed
    }
    while (CreateObject(OBJ_ENEMY_1, 0, 0, 0) >= 0) {
    }
    gPadBits = BTN_1;
    // The title is updated alone, since a full pass would also run the enemies filling the table,
    // and one of them might give up its slot.
    UpdateTitleScreen(t);
    EXPECT_EQ(gRunning, 0);
    EXPECT_EQ(gInputSlot, -1);
    EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU);
  }
}

// Types the presses through the pad, one press and release each.
class HiddenSequenceTest : public TitleTest {
 protected:
  void Type(const int* presses, int count) {
    // The table turns history codes into pad bits; index 0 is only a filler because the codes
    // start at 1.
    static const int kBits[5] = {0, BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT};
    for (int i = 0; i < count; ++i) Tap(kBits[presses[i]]);
  }
  void TypeOrder(int order) {
    int n = 0;
    const int* p = TitleSequencePresses(order, &n);
    Type(p, n);
  }
  // Types all but the last press, then pushes the last one and runs the
  // title's update once by itself, so nothing it creates has moved yet.
  void TypeOrderThenMatch(int title, int order) {
    int n = 0;
    const int* p = TitleSequencePresses(order, &n);
    Type(p, n - 1);
    // The last press goes straight into the history and the pad stays empty, which works because
    // the title matches against the history and not against the pad.
    PushTitleDirection(p[n - 1]);
    gPadBits = 0;
    UpdateTitleScreen(title);
  }
};

// If a shorter sequence lay inside a longer one, typing the longer one would set off the shorter
// on the way. Each pair is compared at each offset where the second still fits, so a sequence
// longer than the first is not compared at all.
TEST_F(HiddenSequenceTest, SequencesHaveTheirLengthsAndNoneHoldsAnother) {
  const int lengths[5] = {18, 4, 8, 16, 8};
  for (int a = 1; a <= 5; ++a) {
    int na = 0;
    const int* pa = TitleSequencePresses(a, &na);
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(na, lengths[a - 1]);
    for (int i = 0; i < na; ++i) EXPECT_TRUE(pa[i] >= 1 && pa[i] <= 4);
    for (int b = 1; b <= 5; ++b) {
      if (a == b) continue;
      int nb = 0;
      const int* pb = TitleSequencePresses(b, &nb);
      for (int start = 0; start + nb <= na; ++start) {
        EXPECT_NE(std::memcmp(pa + start, pb, nb * sizeof(int)), 0)
            << "sequence " << b << " inside " << a << " at " << start;
      }
    }
  }
  // The count starts at 7 to show that an unknown order number really writes 0 to it, besides
  // returning null.
  int n = 7;
  EXPECT_EQ(TitleSequencePresses(0, &n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(TitleSequencePresses(6, &n), nullptr);
}

TEST_F(HiddenSequenceTest, ReplayListAndMusicRoomOpenOnTheStageOneScene) {
  struct Case { int order, type, state; };
  for (const Case& c : {Case{1, OBJ_REPLAY_MENU, 0}, Case{2, OBJ_MUSIC_ROOM_MENU, -1}}) {
    ClearObjectsExcept(-1);
    gTimelineIndex = 77;
    gScrollSpeedZ = 2;
    const int t = MenuTitle();
    int n = 0;
    const int* p = TitleSequencePresses(c.order, &n);
    Type(p, n - 1);
    EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU) << c.order;
    // The last press is a single frame and not a Tap, so the new screen is examined right after
    // the title has given way to it.
    Frame(p[n - 1] == 1 ? BTN_UP : p[n - 1] == 2 ? BTN_DOWN : p[n - 1] == 3 ? BTN_LEFT : BTN_RIGHT);
    EXPECT_EQ(T(t).typeCode, 0) << c.order;
    ASSERT_GE(gInputSlot, 0);
    EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, c.type) << c.order;
    EXPECT_EQ(gObjectSlots[gInputSlot].state, c.state) << c.order;
    EXPECT_EQ(gStageNumber, 1);
    EXPECT_EQ(gScrollSpeedZ, 3);
    EXPECT_EQ(gRequestedScene, SCENE_STAGE01);
    EXPECT_EQ(gLoadedScene, SCENE_STAGE01);
    EXPECT_EQ(gTimelineIndex, 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], 0);
    EXPECT_EQ(CountOfType(OBJ_FLOOR), 1);
  }
}

TEST_F(HiddenSequenceTest, ContinuesRiseToTwentyThenNinetyNineOnly) {
  const int t = MenuTitle();
  TypeOrderThenMatch(t, 3);
  EXPECT_EQ(gStartContinues, 20);
  // A sequence that takes effect wipes the history, so its presses cannot count towards a second
  // match.
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], 0);
  int cut = FirstOfType(OBJ_CUT_IN);
  ASSERT_GE(cut, 0);
  EXPECT_EQ(gObjectSlots[cut].x, 2400);
  EXPECT_EQ(gObjectSlots[cut].y, 960);
  EXPECT_EQ(gObjectSlots[cut].z, 39);
  EXPECT_EQ(gObjectSlots[cut].velX, -8);
  EXPECT_EQ(gObjectSlots[cut].velY, 0);
  EXPECT_EQ(gObjectSlots[cut].velZ, 0);
  EXPECT_EQ(gObjectSlots[cut].state, 10);
  EXPECT_EQ(gObjectSlots[cut].alpha, 255);
  EXPECT_EQ(gObjectSlots[cut].layer, 2000);
  // The cut-in is removed by hand so that one found later can only come from a later sequence.
  gObjectSlots[cut].typeCode = 0;

  // Once set, the sequence for 20 is refused: nothing happens, the history stays.
  int n = 0;
  const int* p = TitleSequencePresses(3, &n);
  TypeOrder(3);
  EXPECT_EQ(gStartContinues, 20);
  // The last press is still at the front of the history, which shows that the refused sequence was
  // not taken: a match would have left 0 there.
  EXPECT_EQ(gStageWork[STAGE_WORK_TITLE_HISTORY], p[n - 1]);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);

  TypeOrderThenMatch(t, 4);
  EXPECT_EQ(gStartContinues, 99);
  cut = FirstOfType(OBJ_CUT_IN);
  ASSERT_GE(cut, 0);
  EXPECT_EQ(gObjectSlots[cut].z, 40);
  gObjectSlots[cut].typeCode = 0;

  TypeOrder(3);
  TypeOrder(4);
  EXPECT_EQ(gStartContinues, 99);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU);
  // A new run takes them.
  gStageNumber = 1;
  StartStage(0, 1);
  // The sequences change only the number a run starts with; it reaches gContinues when StartStage
  // begins a new run.
  EXPECT_EQ(gContinues, 99);
}

TEST_F(HiddenSequenceTest, VoicesToggleEachTimeTheWholeSequenceIsTyped) {
  MenuTitle();
  int n = 0;
  const int* p = TitleSequencePresses(5, &n);
  TypeOrder(5);
  EXPECT_EQ(gVoicesOn, 1);
  // Only the last press again: the history no longer ends in the sequence.
  Type(p + n - 1, 1);
  EXPECT_EQ(gVoicesOn, 1);
  TypeOrder(5);
  EXPECT_EQ(gVoicesOn, 0);
  TypeOrder(5);
  EXPECT_EQ(gVoicesOn, 1);
}

TEST_F(HiddenSequenceTest, PressesBeforeTheMenuCameUpDoNotCount) {
  const int t = NewTitle(0);
  int n = 0;
  const int* p = TitleSequencePresses(2, &n);
  for (int i = 0; i < n - 1; ++i) PushTitleDirection(p[i]);
  // This cuts the intro short: the next frame brings the menu up and clears the history, including
  // the presses pushed above. The final press then finds no sequence to complete.
  T(t).timer = 1;
  Frame();
  ASSERT_EQ(T(t).state, 1);
  Frame();
  Type(p + n - 1, 1);
  EXPECT_EQ(T(t).typeCode, OBJ_TITLE_MENU);
  EXPECT_EQ(CountOfType(OBJ_MUSIC_ROOM_MENU), 0);
}

TEST_F(HiddenSequenceTest, AChoiceAndASequenceInOneFrameOpenOneScreen) {
  const int t = MenuTitle();
  int n = 0;
  const int* p = TitleSequencePresses(2, &n);
  Type(p, n - 1);
  // Bring the cursor to options without disturbing the history's end.
  T(t).subState = 3;
  // This mapping holds as long as sequence 2 ends in down or right.
  const int lastBit = p[n - 1] == 2 ? BTN_DOWN : BTN_RIGHT;
  Frame(lastBit | BTN_1);
  // Only the sum is checked: whether the choice or the sequence wins is left open, but the two
  // must not both open a screen.
  EXPECT_EQ(CountOfType(OBJ_OPTIONS_MENU) + CountOfType(OBJ_MUSIC_ROOM_MENU), 1);
}

}  // namespace
