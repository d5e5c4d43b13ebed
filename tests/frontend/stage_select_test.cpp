// The stage select and the replay list on the headless host with the
// placeholder assets: cursor rules, starts and refusals, saving, loading
// refusals, and the attract demo's start.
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
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

using world_fixture::CountOfType;

// The menu screen of `type` in a fresh table (with a floor), as the title
// opens it.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessGame();
    gWaitPollObserver = [](int) { HeadlessSetPadBits(0); };
    for (int& c : gStageClears) c = -1;
    for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  }
  void TearDown() override {
    gWaitPollObserver = nullptr;
    HeadlessSetPadBits(0);
    EndPlatform();
  }
  int Open(int type, int state = 0) {
    ClearObjectsExcept(-1);
    gFloorSlot = CreateObject(OBJ_FLOOR, 0, 0, 0);
    screen_ = CreateObject(type, 0, 0, 0);
    gInputSlot = screen_;
    gObjectSlots[screen_].state = state;
    for (int& c : gPlayerControl) c = 0;
    gReplayState = REPLAY_OFF;
    return screen_;
  }
  // One update of the screen with `bits` as the frame's input.
  void Update(int bits) {
    gPadBits = bits;
    HeadlessSetPadBits(bits);
    if (gObjectSlots[screen_].typeCode == OBJ_STAGE_SELECT_MENU) {
      UpdateStageSelectScreen(screen_);
    } else {
      UpdateReplayScreen(screen_);
    }
  }
  bool ScreenAlive(int type) const { return gObjectSlots[screen_].typeCode == type; }
  int Cursor() const { return gObjectSlots[screen_].y; }
  // Which of the sounds is playing; stops them for the next step.
  static bool Playing(int se) {
    const bool on = CheckSoundPlaying(gSoundHandles[se]) == 1;
    StopSoundHandle(gSoundHandles[se]);
    return on;
  }
  ScratchDir dir_{true};
  int screen_ = -1;
};

// ====================================================================== stage select

TEST_F(ScreenTest, StageSelectCursorRules) {
  struct Case {
    const char* what;
    int from;
    std::vector<int> frames;  // input of successive frames
    int to;
  };
  const Case kCases[] = {
      {"up from stage 1 to the back row", 0, {BTN_UP}, 18},
      {"down from the back row to stage 1", 18, {BTN_DOWN}, 0},
      {"up and down together: up", 5, {BTN_UP | BTN_DOWN}, 4},
      {"a held direction moves once", 3, {BTN_DOWN, BTN_DOWN, BTN_DOWN}, 4},
      {"released between presses", 3, {BTN_DOWN, 0, BTN_DOWN}, 5},
      {"left and right move nothing", 7, {BTN_LEFT, 0, BTN_RIGHT}, 7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Open(OBJ_STAGE_SELECT_MENU);
    gObjectSlots[screen_].y = c.from;
    for (int bits : c.frames) Update(bits);
    EXPECT_EQ(Cursor(), c.to);
    EXPECT_TRUE(Playing(SE_CURSOR) == (c.from != c.to));
  }
}

TEST_F(ScreenTest, StageSelectStartsOpenedStagesAndRefusesClosedOnes) {
  struct Case {
    const char* what;
    int clears;     // of the stage under the cursor (stage 4)
    int bits;
    int latch;      // latch [2] before the frame
    bool started;
    bool refused;
    bool left;
  };
  const Case kCases[] = {
      {"cleared stage starts", 3, BTN_1, 0, true, false, false},
      {"opened with count 0 starts", 0, BTN_1, 0, true, false, false},
      {"closed stage refuses", -1, BTN_1, 0, false, true, false},
      {"a press already taken does nothing", 3, BTN_1, 1, false, false, false},
      {"closed with the press taken: no sound", -1, BTN_1, 1, false, false, false},
      {"the second button leaves", 3, BTN_2, 0, false, false, true},
      {"the second button leaves a closed row", -1, BTN_2, 0, false, false, true},
      {"both buttons on an opened stage start it", 3, BTN_1 | BTN_2, 0, true, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    gStageClears[3] = c.clears;
    Open(OBJ_STAGE_SELECT_MENU);
    gObjectSlots[screen_].y = 3;
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = c.latch;
    gStageNumber = 1;
    Update(c.bits);
    EXPECT_EQ(gStageNumber == 4 && gReplayState == REPLAY_RECORD_START, c.started);
    EXPECT_EQ(Playing(SE_REFUSED), c.refused);
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU) == 1, c.left);
    EXPECT_EQ(ScreenAlive(OBJ_STAGE_SELECT_MENU), !c.started && !c.left);
    if (c.started) {
      ASSERT_GE(gInputSlot, 0);
      EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_PLAYER_FLYING);
    }
    gStageClears[3] = -1;
  }
}

TEST_F(ScreenTest, StageSelectBackRowLeavesWithoutALatchAndTheHeldPressOpensNothing) {
  gStageClears[0] = 1;
  Open(OBJ_STAGE_SELECT_MENU);
  gObjectSlots[screen_].y = 17;
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;  // the press began on stage 18
  Update(BTN_1 | BTN_DOWN);                    // onto the back row: leaves at once
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_EQ(CountOfType(OBJ_STAGE_SELECT_MENU), 0);
  // The title ignores the held button until it is let go.
  const int title = gInputSlot;
  for (int f = 0; f < 3; ++f) {
    gPadBits = BTN_1;
    UpdateTitleScreen(title);
  }
  EXPECT_EQ(gObjectSlots[title].typeCode, OBJ_TITLE_MENU);
}

// The recording starts with the stage's first frame: the seed is taken and
// the first run opened at the next input read.
TEST_F(ScreenTest, StageSelectRecordsFromTheStagesFirstFrame) {
  gStageClears[1] = 2;
  gDifficulty = 2;
  Open(OBJ_STAGE_SELECT_MENU);
  gObjectSlots[screen_].y = 1;
  Update(BTN_1);
  HeadlessSetPadBits(BTN_LEFT);
  RunMainLoopFrame();
  EXPECT_EQ(gReplayState, REPLAY_RECORDING);
  EXPECT_EQ(gReplayRuns[0].inputBits, 2);
  EXPECT_EQ(gReplayRuns[1].inputBits, REPLAY_FORMAT_VERSION);
  EXPECT_EQ(gReplayRuns[1].frames, 2);
  EXPECT_EQ(gReplayRuns[REPLAY_FIRST_RUN].inputBits, BTN_LEFT);
  EXPECT_EQ(gReplayRuns[REPLAY_FIRST_RUN].frames, 1);
}

// ====================================================================== replay list

// A replay buffer of `frames` frames of no input at the stage.
void FillBuffer(int stage, int difficulty, int frames) {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  gReplayRuns[0] = ReplayRun{stage, 4242, 0};
  gReplayRuns[1] = ReplayRun{REPLAY_FORMAT_VERSION, difficulty, 0};
  gReplayRuns[REPLAY_FIRST_RUN - 1].inputBits = REPLAY_MARKER;
  gReplayRuns[REPLAY_FIRST_RUN] = ReplayRun{0, frames, 0};
}

std::vector<unsigned char> FileBytes(const char* path) {
  std::vector<unsigned char> bytes(REPLAY_FILE_BYTES + 100);
  const int got = ReadPlainFile(path, bytes.data(), static_cast<int>(bytes.size()));
  bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return bytes;
}

TEST_F(ScreenTest, ReplayListSavesTheBufferAndRefusesAnEmptyOne) {
  Open(OBJ_REPLAY_MENU);
  Update(0);  // reads the (missing) headers: 18 empty slots
  for (const ReplayHead& h : gReplayHeads) EXPECT_EQ(h.stageNumber, 0);

  // Nothing recorded yet: refused, nothing written.
  gObjectSlots[screen_].y = 2;
  Update(BTN_1);
  EXPECT_TRUE(Playing(SE_FILE_ERROR));
  EXPECT_EQ(gReplayHeads[2].stageNumber, 0);
  EXPECT_TRUE(FileBytes("replay\\replay03.dat").empty());

  // A recording is saved; held on, it is saved again each frame.
  FillBuffer(7, 1, 300);
  Update(BTN_1);
  EXPECT_TRUE(Playing(SE_FILE_SAVED));
  Update(BTN_1);
  EXPECT_EQ(gReplayHeads[2].stageNumber, 7);
  EXPECT_EQ(FileBytes("replay\\replay03.dat").size(), static_cast<size_t>(REPLAY_FILE_BYTES));
  EXPECT_TRUE(ScreenAlive(OBJ_REPLAY_MENU));

  // A save that cannot write the file keeps the old file and header.
  const std::vector<unsigned char> before = FileBytes("replay\\replay03.dat");
  std::filesystem::create_directory("replay/replay03.dat.tmp");
  FillBuffer(9, 0, 50);
  Update(BTN_1);
  EXPECT_TRUE(Playing(SE_FILE_ERROR));
  EXPECT_EQ(gReplayHeads[2].stageNumber, 7);
  EXPECT_EQ(FileBytes("replay\\replay03.dat"), before);
  AccessReplayHeaders(1);
  EXPECT_EQ(gReplayHeads[2].stageNumber, 7);
}

// A slot that cannot be played starts nothing: the list stays, with the
// file operation's sound.
TEST_F(ScreenTest, ReplayListRefusesSlotsThatCannotBePlayed) {
  struct Case {
    const char* what;
    int headStage;                    // header of slot 5
    std::vector<int32_t> file;        // replay06.dat; empty: no file
    int sound;
  };
  auto image = [](int stage, int version, int difficulty, int frames) {
    std::vector<int32_t> ints(REPLAY_RECORD_COUNT * 3, 0);
    ints[0] = stage;
    ints[3] = version;
    ints[4] = difficulty;
    ints[27] = REPLAY_MARKER;
    ints[30] = 0;
    ints[31] = frames;
    return ints;
  };
  std::vector<int32_t> shortFile = image(3, 101, 1, 100);
  shortFile.resize(4);  // cut inside the header: difficulty and version read 0, no runs
  shortFile[3] = 0;
  const Case kCases[] = {
      {"empty slot", 0, image(3, 101, 1, 100), SE_FILE_ERROR},
      {"header used over a missing file", 3, {}, SE_HIT_DAMAGE},
      {"newer format", 3, image(3, 102, 1, 100), SE_FILE_ERROR},
      {"stage 0", 3, image(0, 101, 1, 100), SE_FILE_ERROR},
      {"stage 19", 3, image(19, 101, 1, 100), SE_FILE_ERROR},
      {"difficulty 4", 3, image(3, 101, 4, 100), SE_FILE_ERROR},
      {"negative run length", 3, image(3, 101, 1, -5), SE_FILE_ERROR},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("replay");
    MakeFolder("replay");
    for (ReplayHead& h : gReplayHeads) h = ReplayHead{};
    gReplayHeads[5].stageNumber = c.headStage;
    AccessReplayHeaders(0);
    if (!c.file.empty()) {
      std::vector<unsigned char> bytes(c.file.size() * 4);
      EncodeInts(c.file.data(), static_cast<int>(c.file.size()), bytes.data());
      WritePlainFile("replay\\replay06.dat", bytes.data(), static_cast<int>(bytes.size()));
    }
    FillBuffer(2, 1, 10);  // the run recorded last
    Open(OBJ_REPLAY_MENU);
    gObjectSlots[screen_].y = 5;
    gStageNumber = 1;
    Update(BTN_2);
    EXPECT_TRUE(Playing(c.sound));
    EXPECT_TRUE(ScreenAlive(OBJ_REPLAY_MENU));
    EXPECT_EQ(gReplayState, REPLAY_OFF);
    EXPECT_EQ(gStageNumber, 1);
  }
}

TEST_F(ScreenTest, ReplayListPlaysASlotAndItsBackRowTakesOnlyTheFirstButton) {
  FillBuffer(3, 2, 40);
  Open(OBJ_REPLAY_MENU);
  Update(0);
  gObjectSlots[screen_].y = 11;
  Update(BTN_1);  // saved into slot 12
  Update(0);
  gObjectSlots[screen_].y = 18;
  Update(BTN_2);  // nothing on the back row
  EXPECT_TRUE(ScreenAlive(OBJ_REPLAY_MENU));
  gObjectSlots[screen_].y = 11;
  gDifficulty = gDefaultDifficulty = 0;
  FillBuffer(1, 0, 5);
  Update(BTN_2);
  EXPECT_EQ(gReplayState, REPLAY_PLAYBACK_START);
  EXPECT_EQ(gStageNumber, 3);
  EXPECT_EQ(gDifficulty, 2);
  EXPECT_EQ(gDefaultDifficulty, 0);
  EXPECT_EQ(gLives, 2);  // not the demo: the spare lives stay
  // The playback's 40 frames, then the title with the difficulty as before.
  int frames = 0;
  while (gReplayState >= REPLAY_PLAYBACK_START && frames < 100) {
    HeadlessSetPadBits(0);
    RunMainLoopFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 41);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_EQ(gDifficulty, 0);

  Open(OBJ_REPLAY_MENU);
  gObjectSlots[screen_].y = 18;
  Update(BTN_1);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_FALSE(ScreenAlive(OBJ_REPLAY_MENU));
}

TEST_F(ScreenTest, AttractDemoPlaysTheDemoOfItsNumberOrGoesBackToTheTitle) {
  std::vector<ReplayRun> runs;
  ASSERT_TRUE(ReadReplayFile("demo/replay08.dat", runs));
  Open(OBJ_REPLAY_MENU, 7 + 2);
  Update(BTN_UP);  // the demo's own play button; the live directions are dropped
  EXPECT_EQ(gReplayState, REPLAY_PLAYBACK_START);
  EXPECT_EQ(gStageNumber, runs[0].inputBits);
  EXPECT_EQ(gLives, 0);
  EXPECT_EQ(gReplayRuns[0].frames, runs[0].frames);

  // Without demo files the demo goes back to the title.
  std::filesystem::remove("demo");  // the scratch folder's link to the data
  Open(OBJ_REPLAY_MENU, 0 + 2);
  Update(0);
  EXPECT_TRUE(Playing(SE_FILE_ERROR));
  EXPECT_EQ(gReplayState, REPLAY_OFF);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_FALSE(ScreenAlive(OBJ_REPLAY_MENU));
}

// Pictures of both screens as the title opens them (on the stage-1 scene).
TEST_F(ScreenTest, ScreenshotsOfTheStageSelectAndTheReplayList) {
  const int kClears[6] = {12, 7, 5, 0, -1, -1};
  for (int s = 0; s < 6; ++s) gStageClears[s] = kClears[s];
  Open(OBJ_STAGE_SELECT_MENU);
  gObjectSlots[screen_].y = 2;
  gRequestedScene = SCENE_STAGE01;
  for (int f = 0; f < 3; ++f) RunMainLoopFrame();
  EXPECT_FALSE(SaveHeadlessScreenshot("stage_select").empty());

  FillBuffer(4, 1, 100);
  Open(OBJ_REPLAY_MENU);
  Update(0);
  gObjectSlots[screen_].y = 3;
  Update(BTN_1);  // slot 4 saved now
  FillBuffer(1, 1, 100);
  gObjectSlots[screen_].y = 0;
  Update(BTN_1);
  Update(0);
  gReplayHeads[9] = ReplayHead{12, {2013, 5, 17, 9, 5, 3}, {}};
  gObjectSlots[screen_].y = 9;
  gRequestedScene = SCENE_STAGE01;
  for (int f = 0; f < 3; ++f) RunMainLoopFrame();
  EXPECT_FALSE(SaveHeadlessScreenshot("replay_list").empty());
}

}  // namespace
