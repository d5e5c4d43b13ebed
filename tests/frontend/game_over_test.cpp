// The end of a run: the continue countdown, the game over, the high-score
// insertion, the name entry and the high-score table, and the hand-over of
// the input along that chain.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

class GameOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    SetDefaultConfigImage(&gConfig);
    SetDefaultHighScores();
    for (int& v : gPlayerControl) v = 0;
    gDifficulty = 1;
    gPadBits = 0;
    gReplayState = REPLAY_OFF;
    gRunning = 1;
    gScore = 0;
    gLives = 0;
    gContinues = 3;
    gStageReached = 4;
    gNewRankIndex = 999;
    gInputSlot = -1;
    gSavedInputSlot = -1;
    gScoreWatcherSlot = CreateObject(OBJ_HUD, 0, 0, 0);
    ASSERT_GE(gScoreWatcherSlot, 0);
  }
  void TearDown() override { gRunning = 1; }

  static ObjectSlot& S(int slot) { return gObjectSlots[slot]; }

  // What the update pass does for one slot: raise the frame count, then run
  // the update of the slot's type.
  static void Step(int slot, int pad = 0) {
    gPadBits = pad;
    ObjectSlot& s = gObjectSlots[slot];
    s.frameCount = (s.frameCount + 1) % 65536;
    switch (s.typeCode) {
      case OBJ_CONTINUE_PROMPT: UpdateContinuePrompt(slot); break;
      case OBJ_GAME_OVER: UpdateGameOver(slot); break;
      case OBJ_HIGH_SCORE_TABLE: UpdateHighScoreTable(slot); break;
      case OBJ_NAME_ENTRY: UpdateNameEntry(slot); break;
      default: break;
    }
  }
  // Steps the input owner.
  static void StepOwner(int pad = 0) {
    ASSERT_TRUE(IsValidSlot(gInputSlot));
    Step(gInputSlot, pad);
  }
  // A screen created by `creator` the way the game makes it, holding the input.
  static int Open(int type, int x, int y) {
    gInputSlot = CreateObject(type, x, y, 0);
    return gInputSlot;
  }
  static bool LatchesSet() {
    return gPlayerControl[CONTROL_LATCH_BUTTON_0] == 1 && gPlayerControl[CONTROL_LATCH_BUTTON_1] == 1 && gPlayerControl[CONTROL_LATCH_BUTTON_2] == 1;
  }
  static int InputType() { return IsValidSlot(gInputSlot) ? S(gInputSlot).typeCode : -1; }

  // The fallen player and its continue prompt.
  int OpenPrompt() {
    fallen_ = CreateObject(OBJ_PLAYER_DYING, 0, 0, 0);
    EXPECT_GE(fallen_, 0);
    gSavedInputSlot = fallen_;
    return Open(OBJ_CONTINUE_PROMPT, 1280, -640);
  }

  // A name entry for a score of the current difficulty.
  int OpenNameEntry(int score) {
    gScore = score;
    EXPECT_LE(InsertHighScore(), 6);
    return Open(OBJ_NAME_ENTRY, 44, 200);
  }
  // A fresh table with a name entry for a score of 5000, scrolled in, with
  // `typed` glyphs confirmed, then (preset[0] >= 0) the name overwritten.
  int OpenTypedNameEntry(int typed, const int preset[3]) {
    world_fixture::ClearObjectSlots();
    SetDefaultHighScores();
    const int entry = OpenNameEntry(5000);
    Settle(entry);
    gNameEntryChoice = 0;
    for (int n = 0; n < typed; ++n) Confirm();
    if (preset[0] >= 0) {
      for (int k = 0; k < 3; ++k) gHighScoreNames[1][gNewRankIndex][k] = preset[k];
    }
    return entry;
  }
  // Scrolled in, with the latches of the hand-over released.
  static void Settle(int entry) {
    S(entry).y = 49;
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
  }
  // Presses and releases logical button 0 on the input owner.
  static void Confirm() {
    StepOwner(BTN_1);
    StepOwner(0);
  }
  static void Press(int bits) {
    StepOwner(bits);
    StepOwner(0);
  }

  ScratchDir dir_;
  int fallen_ = -1;
};

// ---------------------------------------------------------------- the continue prompt
TEST_F(GameOverTest, PromptCountsDown599UpdatesThenHandsOverToTheGameOver) {
  const int prompt = OpenPrompt();
  ASSERT_GE(prompt, 0);
  EXPECT_EQ(S(prompt).timer, 599);
  EXPECT_EQ(S(prompt).timer / 60, 9);
  for (int n = 1; n <= 598; ++n) {
    Step(prompt);
    ASSERT_EQ(S(prompt).typeCode, OBJ_CONTINUE_PROMPT) << n;
  }
  EXPECT_EQ(S(prompt).timer, 1);
  EXPECT_EQ(S(prompt).timer / 60, 0);
  Step(prompt);
  EXPECT_EQ(S(prompt).typeCode, 0);
  EXPECT_EQ(InputType(), OBJ_GAME_OVER);
  EXPECT_EQ(S(gInputSlot).x, 1280);
  EXPECT_EQ(S(gInputSlot).y, -640);
  EXPECT_TRUE(LatchesSet());
  EXPECT_EQ(gContinues, 3);
}

TEST_F(GameOverTest, PromptStandsStillWithoutTheInput) {
  const int prompt = OpenPrompt();
  gInputSlot = fallen_;
  for (int n = 0; n < 700; ++n) Step(prompt, n % 2 ? BTN_1 : BTN_2);
  EXPECT_EQ(S(prompt).typeCode, OBJ_CONTINUE_PROMPT);
  EXPECT_EQ(S(prompt).timer, 599);
  EXPECT_EQ(gLives, 0);
}

TEST_F(GameOverTest, SecondButtonRemovesASecondPerPress) {
  struct Case {
    int framesLeft;  // timer before the press
    bool ends;
    int after;       // timer after the update when it goes on
  } cases[] = {{599, false, 538}, {200, false, 139}, {62, false, 1}, {61, true, 0}, {10, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesLeft);
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    for (int& v : gPlayerControl) v = 0;
    const int prompt = OpenPrompt();
    S(prompt).timer = c.framesLeft;
    Step(prompt, BTN_2);
    if (c.ends) {
      EXPECT_EQ(S(prompt).typeCode, 0);
      EXPECT_EQ(InputType(), OBJ_GAME_OVER);
    } else {
      EXPECT_EQ(S(prompt).timer, c.after);
    }
  }
}

TEST_F(GameOverTest, AHeldSecondButtonShortensOnce) {
  const int prompt = OpenPrompt();
  for (int n = 0; n < 10; ++n) Step(prompt, BTN_2);
  EXPECT_EQ(S(prompt).timer, 599 - 60 - 10);
  Step(prompt, 0);
  Step(prompt, BTN_2);
  EXPECT_EQ(S(prompt).timer, 599 - 120 - 12);
}

TEST_F(GameOverTest, ContinueRestoresTheRunAndGivesTheInputBack) {
  const int prompt = OpenPrompt();
  gScore = 123456;
  S(gScoreWatcherSlot).state = 5;
  gContinues = 1;
  Step(prompt);
  Step(prompt, BTN_1);
  EXPECT_EQ(S(prompt).typeCode, 0);
  EXPECT_EQ(gLives, 3);
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(S(gScoreWatcherSlot).state, 0);
  EXPECT_EQ(gContinues, 0);
  EXPECT_EQ(gInputSlot, fallen_);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
}

TEST_F(GameOverTest, ContinueUsesThePhysicalButtonsWhateverTheAssignment) {
  gButtonMap[0] = BTN_3;
  gButtonMap[1] = BTN_4;
  const int prompt = OpenPrompt();
  Step(prompt, BTN_3);
  Step(prompt, BTN_4);
  EXPECT_EQ(S(prompt).typeCode, OBJ_CONTINUE_PROMPT);
  EXPECT_EQ(S(prompt).timer, 597);
  Step(prompt, BTN_1);
  EXPECT_EQ(S(prompt).typeCode, 0);
  EXPECT_EQ(gLives, 3);
}

TEST_F(GameOverTest, AButtonHeldIntoThePromptMustBeReleasedFirst) {
  const int prompt = OpenPrompt();
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  for (int n = 0; n < 5; ++n) Step(prompt, BTN_1 | BTN_2);
  EXPECT_EQ(S(prompt).typeCode, OBJ_CONTINUE_PROMPT);
  EXPECT_EQ(S(prompt).timer, 594);
  Step(prompt, 0);
  Step(prompt, BTN_1);
  EXPECT_EQ(S(prompt).typeCode, 0);
}

TEST_F(GameOverTest, AFullTableEndsTheProgramWhenTheGameOverCannotBeMade) {
  const int prompt = OpenPrompt();
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == 0) s.typeCode = OBJ_SPARK;
  }
  S(prompt).timer = 1;
  Step(prompt);
  EXPECT_EQ(gRunning, 0);
  EXPECT_EQ(gInputSlot, -1);
  EXPECT_EQ(S(prompt).typeCode, 0);
}

// ---------------------------------------------------------------- the game over
TEST_F(GameOverTest, DuringPlaybackTheGameOverGoesStraightToTheTable) {
  for (int state : {REPLAY_PLAYBACK_START, REPLAY_PLAYING}) {
    SCOPED_TRACE(state);
    SetDefaultHighScores();
    gReplayState = state;
    gScore = 99999999;
    const int over = Open(OBJ_GAME_OVER, 1280, -640);
    Step(over);
    EXPECT_EQ(S(over).typeCode == OBJ_GAME_OVER, false);
    EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
    EXPECT_EQ(S(gInputSlot).x, 44);
    EXPECT_EQ(S(gInputSlot).y, 200);
    EXPECT_EQ(gReplayState, REPLAY_OFF);
    EXPECT_EQ(gHighScores[1][0], 12000);
    EXPECT_EQ(gNewRankIndex, 999);
    EXPECT_TRUE(LatchesSet());
    world_fixture::ClearObjectSlots();
  }
}

TEST_F(GameOverTest, GameOverLasts300UpdatesThenRanksTheScore) {
  struct Case {
    int score;
    int type;
    int rank;
  } cases[] = {
      {1000, OBJ_HIGH_SCORE_TABLE, 999},  // equal to the seventh: no rank
      {1001, OBJ_NAME_ENTRY, 6},
      {10000, OBJ_NAME_ENTRY, 2},         // equal to the second: below it
      {12001, OBJ_NAME_ENTRY, 0},
      {0, OBJ_HIGH_SCORE_TABLE, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    SetDefaultHighScores();
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    for (int& v : gPlayerControl) v = 0;
    gScore = c.score;
    const int over = Open(OBJ_GAME_OVER, 1280, -640);
    for (int n = 1; n < 300; ++n) {
      Step(over);
      ASSERT_EQ(S(over).typeCode, OBJ_GAME_OVER) << n;
    }
    Step(over);
    EXPECT_NE(S(over).typeCode, OBJ_GAME_OVER);
    EXPECT_EQ(InputType(), c.type);
    EXPECT_EQ(S(gInputSlot).y, 200);
    EXPECT_EQ(S(gInputSlot).subState, 1);
    EXPECT_EQ(gNewRankIndex, c.rank);
    EXPECT_TRUE(LatchesSet());
    if (c.rank <= 6) {
      EXPECT_EQ(gHighScores[1][c.rank], c.score);
      EXPECT_EQ(gHighScoreStages[1][c.rank], 4);
      EXPECT_EQ(gNameEntryChoice, 29);
    }
  }
  // The entry equal to an older one goes below it.
  SetDefaultHighScores();
  gScore = 10000;
  EXPECT_EQ(InsertHighScore(), 2);
  EXPECT_EQ(gHighScores[1][1], 10000);
  EXPECT_EQ(gHighScores[1][3], 8000);
  EXPECT_EQ(gHighScores[1][6], 2000);
}

TEST_F(GameOverTest, AFreshPressOfAnyOfTheThreeButtonsEndsTheGameOverAtTheNextUpdate) {
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    world_fixture::ClearObjectSlots();
    for (int& v : gPlayerControl) v = 0;
    gScore = 0;
    const int over = Open(OBJ_GAME_OVER, 1280, -640);
    Step(over);
    Step(over, gButtonMap[j]);
    EXPECT_EQ(S(over).typeCode, OBJ_GAME_OVER);
    Step(over, gButtonMap[j]);
    EXPECT_NE(S(over).typeCode, OBJ_GAME_OVER);
    EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
  }
  // A button held over from the hand-over does nothing until released.
  world_fixture::ClearObjectSlots();
  for (int& v : gPlayerControl) v = 1;
  const int over = Open(OBJ_GAME_OVER, 1280, -640);
  for (int n = 0; n < 20; ++n) Step(over, BTN_1 | BTN_2 | BTN_3);
  EXPECT_EQ(S(over).frameCount, 21);
  Step(over, 0);
  Step(over, BTN_3);
  Step(over, BTN_3);
  EXPECT_NE(S(over).typeCode, OBJ_GAME_OVER);
}

TEST_F(GameOverTest, TheGameOverWithoutTheInputStillRunsOut) {
  const int over = CreateObject(OBJ_GAME_OVER, 1280, -640, 0);
  gInputSlot = gScoreWatcherSlot;
  for (int n = 0; n < 299; ++n) Step(over, BTN_1);
  EXPECT_EQ(S(over).typeCode, OBJ_GAME_OVER);
  Step(over);
  EXPECT_NE(S(over).typeCode, OBJ_GAME_OVER);
  EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
}

// ---------------------------------------------------------------- the score table
TEST_F(GameOverTest, TableScrollsInThenReturnsToTheTitleAfter600Updates) {
  const int table = Open(OBJ_HIGH_SCORE_TABLE, 44, 200);
  EXPECT_EQ(S(table).layer, 1910);
  for (int n = 1; n <= 151; ++n) Step(table);
  EXPECT_EQ(S(table).y, 49);
  for (int n = 152; n < 600; ++n) Step(table);
  EXPECT_EQ(S(table).y, 49);
  EXPECT_EQ(S(table).typeCode, OBJ_HIGH_SCORE_TABLE);
  gFrameCounter = 77;
  Step(table);
  EXPECT_EQ(S(table).typeCode, 0);
  EXPECT_EQ(InputType(), OBJ_TITLE_MENU);
  EXPECT_EQ(S(gInputSlot).timer, 0);  // no intro wait
  EXPECT_EQ(gFrameCounter, 0);
  int live = 0;
  for (const ObjectSlot& s : gObjectSlots) live += s.typeCode != 0;
  EXPECT_EQ(live, 2);  // the new floor and title
  EXPECT_EQ(gLoadedScene, SCENE_NONE);
}

TEST_F(GameOverTest, APressLeavesTheTableAtTheNextUpdateScrolledInOrNot) {
  const int table = Open(OBJ_HIGH_SCORE_TABLE, 44, 200);
  Step(table);
  Step(table, BTN_2);
  EXPECT_EQ(S(table).typeCode, OBJ_HIGH_SCORE_TABLE);
  EXPECT_EQ(S(table).y, 198);
  Step(table, BTN_2);
  EXPECT_EQ(InputType(), OBJ_TITLE_MENU);
}

// ---------------------------------------------------------------- the name entry
TEST_F(GameOverTest, AnImmediateConfirmClosesTheEntryWithTheDefaultName) {
  const int entry = OpenNameEntry(50000);
  const int rank = gNewRankIndex;
  ASSERT_EQ(rank, 0);
  // The hand-over latched the button; a press while it scrolls only
  // completes the scroll.
  Step(entry, BTN_1);
  EXPECT_EQ(S(entry).y, 199);
  Step(entry, 0);
  Step(entry, BTN_1);
  EXPECT_EQ(S(entry).y, 49);
  Step(entry, BTN_1);
  EXPECT_EQ(S(entry).frameCount, 5);
  EXPECT_EQ(S(entry).typeCode, OBJ_NAME_ENTRY);
  EXPECT_EQ(gNameEntryGlyphs[4], 0);
  Step(entry, 0);
  Step(entry, BTN_1);
  EXPECT_EQ(S(entry).frameCount, 9999);
  Step(entry, BTN_1);
  EXPECT_EQ(S(entry).typeCode, 0);
  EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
  EXPECT_EQ(S(gInputSlot).y, 49);
  const int name[3] = {gHighScoreNames[1][rank][0], gHighScoreNames[1][rank][1],
                       gHighScoreNames[1][rank][2]};
  EXPECT_EQ(name[0], 35);
  EXPECT_EQ(name[1], 25);
  EXPECT_EQ(name[2], 31);
  // The table it opens does not scroll.
  Step(gInputSlot);
  EXPECT_EQ(S(gInputSlot).y, 49);
}

TEST_F(GameOverTest, TypingThreeGlyphsPutsTheCursorOnEnd) {
  const int entry = OpenNameEntry(5000);
  const int rank = gNewRankIndex;
  ASSERT_EQ(rank, 4);
  S(entry).y = 49;
  for (int n = 0; n < 3; ++n) StepOwner(0);  // release what the hand-over latched
  Press(BTN_RIGHT);                           // 29 -> 0 (A)
  EXPECT_EQ(gNameEntryChoice, 0);
  Confirm();
  Press(BTN_RIGHT);                           // B
  Press(BTN_RIGHT);                           // C
  Confirm();
  EXPECT_EQ(gNameEntryGlyphs[4], 2);
  Press(BTN_LEFT);                            // B
  Confirm();
  EXPECT_EQ(gHighScoreNames[1][rank][0], gNameEntryAlphabet[0]);
  EXPECT_EQ(gHighScoreNames[1][rank][1], gNameEntryAlphabet[2]);
  EXPECT_EQ(gHighScoreNames[1][rank][2], gNameEntryAlphabet[1]);
  EXPECT_EQ(gNameEntryGlyphs[4], 3);
  EXPECT_EQ(gNameEntryChoice, 29);
  Confirm();
  EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
  EXPECT_EQ(gHighScoreNames[1][rank][0], 11);
  EXPECT_EQ(gHighScoreNames[1][rank][1], 13);
  EXPECT_EQ(gHighScoreNames[1][rank][2], 12);
  EXPECT_EQ(S(entry).typeCode == OBJ_NAME_ENTRY, false);
}

TEST_F(GameOverTest, CursorMovesWrapAndSkipTheDeleteMarkWhileTheNameIsEmpty) {
  OpenNameEntry(5000);
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
  // count 0: delete (the glyph-57 entry) is passed over both ways.
  ASSERT_EQ(gNameEntryAlphabet[28], 57);
  Press(BTN_LEFT);
  EXPECT_EQ(gNameEntryChoice, 27);
  Press(BTN_RIGHT);
  EXPECT_EQ(gNameEntryChoice, 29);
  Press(BTN_RIGHT);
  EXPECT_EQ(gNameEntryChoice, 0);
  Press(BTN_LEFT);
  EXPECT_EQ(gNameEntryChoice, 29);
  // A held direction moves once; both held: only left acts.
  for (int n = 0; n < 10; ++n) StepOwner(BTN_LEFT);
  EXPECT_EQ(gNameEntryChoice, 27);
  StepOwner(0);
  StepOwner(BTN_LEFT | BTN_RIGHT);
  EXPECT_EQ(gNameEntryChoice, 26);
}

TEST_F(GameOverTest, DeleteRemovesTheLastGlyphAndDoesNothingOnAnEmptyName) {
  Settle(OpenNameEntry(5000));
  const int rank = gNewRankIndex;
  Press(BTN_RIGHT);  // A
  Confirm();
  ASSERT_EQ(gNameEntryGlyphs[4], 1);
  // With one glyph the delete mark is offered: 0 -> 29 -> 28.
  Press(BTN_LEFT);
  Press(BTN_LEFT);
  ASSERT_EQ(gNameEntryChoice, 28);
  Confirm();
  EXPECT_EQ(gNameEntryGlyphs[4], 0);
  EXPECT_EQ(gHighScoreNames[1][rank][0], 0);
  EXPECT_EQ(gNameEntryChoice, 28);
  Confirm();
  EXPECT_EQ(gNameEntryGlyphs[4], 0);
  EXPECT_EQ(gNameEntryChoice, 28);
  EXPECT_EQ(gHighScoreNames[1][rank][0], 0);
}

TEST_F(GameOverTest, AFullNameOffersOnlyDeleteAndEnd) {
  Settle(OpenNameEntry(5000));
  gNameEntryChoice = 0;
  for (int n = 0; n < 3; ++n) Confirm();
  ASSERT_EQ(gNameEntryChoice, 29);
  const struct {
    int bits;
    int to;
  } moves[] = {{BTN_LEFT, 28}, {BTN_LEFT, 29}, {BTN_RIGHT, 28}, {BTN_RIGHT, 29}, {BTN_LEFT, 28}};
  for (const auto& m : moves) {
    Press(m.bits);
    EXPECT_EQ(gNameEntryChoice, m.to);
  }
  // A corrupted cursor with a full name enters nothing past the third glyph.
  gNameEntryChoice = 5;
  Confirm();
  EXPECT_EQ(gNameEntryGlyphs[4], 3);
}

TEST_F(GameOverTest, WhenTimeRunsOutTheTypedGlyphsStayAndABlankOrReservedNameIsReplaced) {
  struct Case {
    int typed;       // glyphs entered before the time runs out
    int preset[3];   // written straight into the entry (-1: leave what was typed)
    int want[3];
  } cases[] = {
      {1, {-1, -1, -1}, {11, 0, 0}},
      {0, {-1, -1, -1}, {35, 25, 31}},
      {0, {27, 28, 32}, {35, 25, 31}},   // the reserved name
      {0, {27, 28, 31}, {27, 28, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const int entry = OpenTypedNameEntry(c.typed, c.preset);
    const int rank = gNewRankIndex;
    while (S(entry).typeCode == OBJ_NAME_ENTRY && S(entry).frameCount <= 1800) StepOwner(0);
    ASSERT_EQ(S(entry).frameCount, 1801);
    EXPECT_EQ(S(entry).typeCode, 0);
    EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(gHighScoreNames[1][rank][k], c.want[k]) << k;
  }
}

// Leaving a name entry before it closes (F12 back to the title, or quitting)
// names the entry as a close would: never a blank or the reserved name.
TEST_F(GameOverTest, ANameEntryLeftEarlyNamesItsEntryAsAClose) {
  struct Case {
    bool byF12;
    int typed;
    int preset[3];
    int want[3];
  } cases[] = {
      {true, 0, {-1, -1, -1}, {35, 25, 31}},
      {true, 2, {-1, -1, -1}, {11, 11, 0}},
      {true, 0, {27, 28, 32}, {35, 25, 31}},
      {false, 0, {-1, -1, -1}, {35, 25, 31}},
      {false, 1, {-1, -1, -1}, {11, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.byF12 << " " << c.typed);
    OpenTypedNameEntry(c.typed, c.preset);
    const int rank = gNewRankIndex;
    if (c.byF12) {
      gKeyState[KEY_F12] = 1;
      EndFrame();
      gKeyState[KEY_F12] = 0;
      EXPECT_EQ(InputType(), OBJ_TITLE_MENU);
    } else {
      EXPECT_EQ(SettleOpenNameEntry(), 1);
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(gHighScoreNames[1][rank][k], c.want[k]) << k;
  }
  // Without a name entry nothing is touched.
  world_fixture::ClearObjectSlots();
  SetDefaultHighScores();
  gHighScoreNames[1][0][0] = 0;
  gHighScoreNames[1][0][1] = 0;
  gHighScoreNames[1][0][2] = 0;
  gNewRankIndex = 0;
  EXPECT_EQ(SettleOpenNameEntry(), 0);
  EXPECT_EQ(gHighScoreNames[1][0][0], 0);
}

// The whole chain from the countdown to the title, with the input handed on
// at every step.
TEST_F(GameOverTest, TheChainRunsFromThePromptToTheTitle) {
  OpenPrompt();
  gScore = 30000;
  StepOwner(BTN_2);
  for (int n = 0; n < 600 && InputType() == OBJ_CONTINUE_PROMPT; ++n) StepOwner(0);
  ASSERT_EQ(InputType(), OBJ_GAME_OVER);
  StepOwner(0);
  StepOwner(BTN_1);
  StepOwner(BTN_1);
  ASSERT_EQ(InputType(), OBJ_NAME_ENTRY);
  EXPECT_EQ(gHighScores[1][0], 30000);
  for (int n = 0; n < 200; ++n) StepOwner(0);
  Confirm();
  ASSERT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
  EXPECT_EQ(S(gInputSlot).y, 49);
  // The entry closed before it saw the button released: the table must see
  // the release before it takes a press.
  Confirm();
  EXPECT_EQ(InputType(), OBJ_HIGH_SCORE_TABLE);
  Confirm();
  EXPECT_EQ(InputType(), OBJ_TITLE_MENU);
  EXPECT_EQ(gRunning, 1);
}

}  // namespace
