// The epilogue of the final stage: the lives bonus, the two pages and their
// layout, the waits for classed objects, the fade to black, the layers'
// sink and the hand-over to the ending roll, and what happens when the
// object table is full.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;
using world_fixture::PlaceObject;
using world_fixture::SoundPlaying;

enum { HALF_SLOT = 1, FULL_SLOT = 2, FLOW_SLOT = 3, HUD_SLOT = 4, FLASH_SLOT = 5 };

class EpilogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    world_fixture::ClearWorkTables();
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
    ASSERT_EQ(WritePlainFile("tally.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_TALLY] = LoadSound("tally.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_TALLY], 0);
    gFreeSlotCursor = 0;
    PlaceObject(HALF_SLOT, OBJ_HALF_SPEED_LAYER, 0, 0, 0).state = LAYER_SHOWN;
    PlaceObject(FULL_SLOT, OBJ_FULL_SPEED_LAYER, 0, 0, 0).state = LAYER_SHOWN;
    PlaceObject(HUD_SLOT, OBJ_HUD, 0, 0, 0);
    ObjectSlot& flash = PlaceObject(FLASH_SLOT, OBJ_SCREEN_FADE, 255, -2, 0);
    flash.state = 100;
    ObjectSlot& flow = PlaceObject(FLOW_SLOT, OBJ_STAGE_FLOW, 0, 0, 0);
    flow.subState = EPILOGUE_BONUS;
    flow.save2 = FLASH_SLOT;
    flow.frameCount = 1;
    gBackgroundSlots[0] = -1;
    gBackgroundSlots[1] = HALF_SLOT;
    gBackgroundSlots[2] = FULL_SLOT;
    gScoreWatcherSlot = HUD_SLOT;
    gStageFlowSlot = FLOW_SLOT;
    gStageNumber = 18;
    gStageReached = 18;
    gDifficulty = 1;
    gHitState = 0;
    gReplayState = REPLAY_OFF;
    gMissFlag = 0;
    gScore = 0;
    gLives = 0;
    for (int& c : gStageClears) c = -1;
  }
  void TearDown() override {
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
  }

  static ObjectSlot& Flow() { return gObjectSlots[FLOW_SLOT]; }
  // One frame of the flow as the update pass runs it (the frame count first);
  // whether the tally sound started in it.
  static bool Step() {
    world_fixture::StopAllSounds();
    Flow().frameCount = (Flow().frameCount + 1) % 65536;
    EXPECT_TRUE(RunEpilogueState(FLOW_SLOT));
    return SoundPlaying(SE_TALLY);
  }
  // Steps until the flow leaves `state`; the frames it took, or -1.
  static int StepWhile(int state, int limit = 5000) {
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (Flow().subState != state) return n;
    }
    return -1;
  }
  // Runs the text box's own update as the update pass would, until it is gone.
  static int LetPageRunOut() {
    const int box = FirstOfType(OBJ_TIMED_TEXT_BOX);
    int frames = 0;
    while (box >= 0 && gObjectSlots[box].typeCode == OBJ_TIMED_TEXT_BOX && frames < 2000) {
      GetUpdateRow(OBJ_TIMED_TEXT_BOX)->first(box);
      ++frames;
    }
    return frames;
  }
  ScratchDir dir_;
};

// ---------------------------------------------------------------- lives bonus
TEST_F(EpilogueTest, LivesBonusPaysEachLifeTenFramesApart) {
  struct Case {
    int lives;
    int firstFrame;          // the flow's frame count before the first step
    std::vector<int> paidAt; // steps (1-based) that paid a life
  };
  const Case cases[] = {
      {0, 1, {}},
      {3, 9, {1, 11, 21}},   // the first multiple of 10 comes at once
      {1, 1, {9}},
      {2, 0, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lives " + std::to_string(c.lives));
    SetUp();
    gLives = c.lives;
    gScore = 5;
    gObjectSlots[HUD_SLOT].state = 2;
    Flow().frameCount = c.firstFrame;
    std::vector<int> paid;
    int step = 0;
    while (Flow().subState == EPILOGUE_BONUS && step < 100) {
      ++step;
      const int score = gScore;
      const bool sound = Step();
      if (gScore != score) {
        EXPECT_EQ(gScore - score, 100000);
        EXPECT_TRUE(sound);
        EXPECT_EQ(gObjectSlots[HUD_SLOT].state, 999) << "no extend comes of the bonus";
        paid.push_back(step);
      } else {
        EXPECT_FALSE(sound);
      }
    }
    EXPECT_EQ(paid, c.paidAt);
    EXPECT_EQ(gLives, 0);
    EXPECT_EQ(gScore, 5 + 100000 * c.lives);
    // The first page comes in the frame of the last life.
    EXPECT_EQ(step, c.paidAt.empty() ? 1 : c.paidAt.back());
    EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_1);
    if (c.lives == 0) { EXPECT_EQ(gObjectSlots[HUD_SLOT].state, 2); }
  }
}

// Any classed object holds each page back, not only the text box.
TEST_F(EpilogueTest, ClassedObjectsHoldEveryPageBack) {
  ObjectSlot& vehicle = PlaceObject(20, OBJ_PLAYER_VEHICLE, 0, 0, 0);
  vehicle.hitClass = HIT_CLASS_OBSTACLE;
  PlaceObject(21, OBJ_ENEMY_1, 0, 0, 0).hitClass = HIT_CLASS_NONE;  // unclassed: no wait
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_BONUS);
  EXPECT_EQ(CountOfType(OBJ_TIMED_TEXT_BOX), 0);
  vehicle.typeCode = OBJ_NONE;
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_1);
  EXPECT_EQ(Flow().stateTimer, 0);
  // Page 1's box is classed; so is a stray bullet left after it.
  ObjectSlot& box = gObjectSlots[FirstOfType(OBJ_TIMED_TEXT_BOX)];
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_1);
  box.typeCode = OBJ_NONE;
  ObjectSlot& bullet = PlaceObject(22, OBJ_BULLET_1, 0, 0, 0);
  bullet.hitClass = HIT_CLASS_HAZARD;
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_1);
  bullet.typeCode = OBJ_NONE;
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_2);
  EXPECT_EQ(CountOfType(OBJ_TIMED_TEXT_BOX), 1);
}

// ---------------------------------------------------------------- the pages
TEST_F(EpilogueTest, PageBoxTypesOneGlyphAFrameForNineHundredFrames) {
  Step();
  ASSERT_EQ(Flow().subState, EPILOGUE_PAGE_1);
  const int slot = FirstOfType(OBJ_TIMED_TEXT_BOX);
  ASSERT_GE(slot, 0);
  const ObjectSlot& box = gObjectSlots[slot];
  EXPECT_EQ(box.x, 24);
  EXPECT_EQ(box.y, 28);
  EXPECT_EQ(box.speed, 1);
  EXPECT_EQ(box.stateTimer, 900);
  EXPECT_EQ(box.layer, 1900);
  EXPECT_EQ(box.hitClass, HIT_CLASS_ENEMY);
  EXPECT_EQ(gTextBox.advanceX, 8);
  EXPECT_EQ(gTextBox.lineHeight, 12);
  EXPECT_EQ(gTextBox.glyphsPerLine, 34);
  GetUpdateRow(OBJ_TIMED_TEXT_BOX)->first(slot);
  const int afterOne = box.state;
  for (int i = 0; i < 100; ++i) GetUpdateRow(OBJ_TIMED_TEXT_BOX)->first(slot);
  EXPECT_EQ(box.state - afterOne, 100) << "one more glyph each frame";
  EXPECT_EQ(LetPageRunOut() + 101, 900);
}

struct Layout {
  int glyphs;                 // before the end mark
  std::vector<int> fontOfLine; // the font set of each line's non-blank glyphs (-1: empty line)
};

// The glyphs of a page: their count, 14 lines of 34 with the last one short,
// one font per line, and the quotation glyphs around the thought.
TEST_F(EpilogueTest, PagesKeepTheirLayout) {
  struct Case {
    const char* name;
    int page, stage;
    int characters;
    Layout layout;
    std::vector<std::pair<int, int>> quotes;  // (line, column) of each quotation glyph, 0-based
  };
  const Case cases[] = {
      {"page 1", 0, 18, 480, {470, {4, -1, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3}}, {{8, 0}}},
      {"page 1 of stage 98", 0, 98, 480, {470, {4, -1, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3}},
       {{8, 0}}},
      {"page 2", 1, 18, 477, {469, {3, 3, -1, 1, 1, -1, 3, 3, 3, 3, 3, 3, 3, 3}},
       {{3, 0}, {4, 33}}},
  };
  const int quote = GlyphOf(']');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* text = EpiloguePageText(c.page, c.stage);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<int>(std::strlen(text)), c.characters);
    ResetTextBox(gTextBox);
    ASSERT_EQ(ConvertTextToGlyphs(gTextBox, text), c.layout.glyphs + 1);
    EXPECT_EQ(gTextBox.glyphs[c.layout.glyphs], -1);
    ASSERT_LT(c.layout.glyphs, TEXT_BOX_GLYPHS);
    const int lines = (c.layout.glyphs + 33) / 34;
    ASSERT_EQ(lines, 14);
    std::vector<int> quotes;
    for (int line = 0; line < lines; ++line) {
      SCOPED_TRACE("line " + std::to_string(line + 1));
      int font = -1;
      for (int col = 0; col < 34; ++col) {
        const int i = line * 34 + col;
        if (i >= c.layout.glyphs) break;
        const int g = gTextBox.glyphs[i];
        ASSERT_GE(g, 0);
        ASSERT_LT(g, GLYPH_COUNT);
        if (g == quote) quotes.push_back(line * 34 + col);
        if (g == GLYPH_BLANK) continue;
        if (font == -1) font = gTextBox.fontSets[i];
        EXPECT_EQ(gTextBox.fontSets[i], font) << "column " << col;
      }
      EXPECT_EQ(font, c.layout.fontOfLine[line]);
    }
    // Page 1: six blanks in the first font before the heading.
    if (c.page == 0) {
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(gTextBox.glyphs[i], GLYPH_BLANK);
        EXPECT_EQ(gTextBox.fontSets[i], 0);
      }
      EXPECT_NE(gTextBox.glyphs[6], GLYPH_BLANK);
    }
    // Every quotation glyph in the thought's font, the thought between two.
    ASSERT_EQ(quotes.size(), 2u);
    for (const auto& [line, col] : c.quotes) {
      EXPECT_EQ(gTextBox.glyphs[line * 34 + col], quote);
      EXPECT_EQ(gTextBox.fontSets[line * 34 + col], 1);
    }
  }
  // Stage 98's first page differs from stage 18's only within the thought.
  const std::string a = EpiloguePageText(0, 18), b = EpiloguePageText(0, 98);
  int first = -1, last = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  EXPECT_GT(first, static_cast<int>(a.find("@1")));
  EXPECT_LT(last, static_cast<int>(a.find("@3", a.find("@1"))));
  EXPECT_EQ(EpiloguePageText(2, 18), nullptr);
  EXPECT_EQ(EpiloguePageText(-1, 18), nullptr);
}

// ---------------------------------------------------------------- fade, sink, hand-over
TEST_F(EpilogueTest, AfterThePagesTheScreenDarkensTheLayersSinkAndTheRollStarts) {
  gLives = 2;
  Flow().frameCount = 9;
  ASSERT_EQ(StepWhile(EPILOGUE_BONUS), 11);
  EXPECT_EQ(gObjectSlots[FLASH_SLOT].typeCode, OBJ_SCREEN_FADE) << "the flash stays over the pages";
  LetPageRunOut();
  Step();
  ASSERT_EQ(Flow().subState, EPILOGUE_PAGE_2);
  LetPageRunOut();
  Step();
  ASSERT_EQ(Flow().subState, EPILOGUE_DARK);
  EXPECT_EQ(gObjectSlots[FLASH_SLOT].typeCode, OBJ_NONE) << "the white flash is removed";
  const int fade = Flow().save2;
  ASSERT_GE(fade, 0);
  const ObjectSlot& f = gObjectSlots[fade];
  EXPECT_EQ(f.typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(f.state, 0);
  EXPECT_EQ(f.stateTimer, 2);
  EXPECT_EQ(f.subState, 255);
  EXPECT_EQ(f.layer, 1998);
  EXPECT_EQ(static_cast<uint32_t>(f.colour), gColours[5]);
  EXPECT_EQ(Flow().stateTimer, 0);

  EXPECT_EQ(StepWhile(EPILOGUE_DARK), 240);
  EXPECT_EQ(Flow().subState, EPILOGUE_SINKING);
  EXPECT_EQ(gObjectSlots[HALF_SLOT].state, LAYER_SINKING);
  EXPECT_EQ(gObjectSlots[FULL_SLOT].state, LAYER_SINKING);
  // One layer hidden is not enough.
  gObjectSlots[HALF_SLOT].state = LAYER_HIDDEN;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_SINKING);
  EXPECT_EQ(gStageNumber, 18);
  gObjectSlots[FULL_SLOT].state = LAYER_HIDDEN;
  Step();
  // Hand-over in the same frame: the clear counted, stage 99 started.
  EXPECT_EQ(gStageNumber, 99);
  EXPECT_EQ(gStageClears[17], 1);
  EXPECT_EQ(gStageReached, 19);
  EXPECT_EQ(Flow().subState, 0);
  EXPECT_EQ(gRequestedScene, SceneOfStage(99));
  EXPECT_EQ(gObjectSlots[FLOW_SLOT].typeCode, OBJ_STAGE_FLOW) << "the flow object is kept";
  // The black fade is gone; the roll's own fade-in is the one left.
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  const ObjectSlot& rollFade = gObjectSlots[FirstOfType(OBJ_SCREEN_FADE)];
  EXPECT_EQ(rollFade.state, 255);
  EXPECT_EQ(rollFade.stateTimer, -2);
}

// A miss in the run keeps the clear out of the records; a playback counts nothing.
TEST_F(EpilogueTest, HandOverCountsTheClearOnlyForACleanRecordedRun) {
  struct Case {
    int missFlag;
    int replayState;
    int clears;
  };
  const Case cases[] = {{0, REPLAY_OFF, 1}, {1, REPLAY_OFF, -1}, {0, REPLAY_PLAYBACK_START, -1}};
  for (const Case& c : cases) {
    SetUp();
    gMissFlag = c.missFlag;
    gReplayState = c.replayState;
    Flow().subState = EPILOGUE_HAND_OVER;
    Step();
    EXPECT_EQ(gStageClears[17], c.clears);
    EXPECT_EQ(gStageNumber, 99);
  }
}

// ---------------------------------------------------------------- full table
TEST_F(EpilogueTest, FullTableShowsNoPageAndNoFadeButGoesOn) {
  world_fixture::FillFreeSlots(OBJ_SPARKLE);
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_1);
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_PAGE_2) << "no box: the wait ends at once";
  // The flash is removed and the black fade takes its slot.
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_DARK);
  EXPECT_EQ(Flow().save2, FLASH_SLOT);
  EXPECT_EQ(gObjectSlots[FLASH_SLOT].subState, 255);
  // With no flash to free a slot the fade is not made: save2 names nothing.
  SetUp();
  world_fixture::FillFreeSlots(OBJ_SPARKLE);
  gObjectSlots[FLASH_SLOT].typeCode = OBJ_SPARKLE;  // no flash to remove, no slot for the fade
  Flow().subState = EPILOGUE_PAGE_2;
  Step();
  EXPECT_EQ(Flow().subState, EPILOGUE_DARK);
  EXPECT_EQ(Flow().save2, -1);
  EXPECT_EQ(gObjectSlots[FLASH_SLOT].typeCode, OBJ_SPARKLE) << "nothing else is removed";
  EXPECT_EQ(StepWhile(EPILOGUE_DARK), 240);
}

// Outside its states the epilogue does nothing.
TEST_F(EpilogueTest, OtherStatesAreNotTheEpilogues) {
  for (int state : {0, 37, 38, 39, 44, 92, 95, 99}) {
    Flow().subState = state;
    EXPECT_FALSE(RunEpilogueState(FLOW_SLOT)) << state;
    EXPECT_EQ(Flow().subState, state);
  }
  EXPECT_FALSE(RunEpilogueState(-1));
  EXPECT_FALSE(RunEpilogueState(300));
  for (int state : {40, 41, 42, 43, 93, 94}) EXPECT_TRUE(IsEpilogueState(state)) << state;
}

}  // namespace
