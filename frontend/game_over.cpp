// The end of a run: the continue countdown, the game-over caption, the name
// entry of a new high score and the high-score table, each holding the
// input while it acts and handing it on to the next screen it creates.
#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/services.h"
#include "platform/platform.h"

// The letters A-Z, a full stop and a blank, then the delete mark (the
// back-arrow glyph) and the end mark.
const int gNameEntryAlphabet[NAME_ENTRY_CHOICES] = {
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 0,  57, 52,
};

namespace {

enum { CHOICE_DELETE = 28, CHOICE_END = 29 };
enum { GLYPH_DELETE_MARK = 57 };  // never the first glyph of a name

enum {
  PROMPT_X = 1280, PROMPT_Y = -640,
  TABLE_X = 44, TABLE_Y_START = 200, TABLE_Y_FINAL = 49,
  GAME_OVER_FRAMES = 300, TABLE_FRAMES = 600, NAME_ENTRY_FRAMES = 1800,
  CONTINUE_LIVES = 3,
};

// The name the house keeps for itself, and the name given to a blank or
// reserved entry.
const int kReservedName[HIGH_SCORE_NAME_GLYPHS] = {GlyphOf('Q'), GlyphOf('R'), GlyphOf('V')};
const int kDefaultName[HIGH_SCORE_NAME_GLYPHS] = {GlyphOf('Y'), GlyphOf('O'), GlyphOf('U')};

bool ButtonHeld(int j) { return (gPadBits & gButtonMap[j]) != 0; }

// A press of logical button j that has not been taken yet.
bool FreshPress(int j) { return ButtonHeld(j) && gPlayerControl[CONTROL_LATCH_BUTTON_0 + j] == 0; }

void SetAllLatches() {
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_2] = 1;
}

// A press of logical button 0, 1 or 2 ends the screen at its next update
// (a count past its limit); the latches of released buttons are cleared.
void SkipOnPress(ObjectSlot& s) {
  for (int j = 0; j < 3; ++j) {
    if (FreshPress(j)) {
      gPlayerControl[CONTROL_LATCH_BUTTON_0 + j] = 1;
      s.frameCount = 999;
    }
  }
  for (int j = 0; j < 3; ++j) {
    if (!ButtonHeld(j)) gPlayerControl[CONTROL_LATCH_BUTTON_0 + j] = 0;
  }
}

// Creates the next screen, which takes the input; a full table ends the program.
void HandInputTo(int type, int x, int y) {
  gInputSlot = CreateObject(type, x, y, 0);
  if (gInputSlot < 0) gRunning = 0;
}

// The name being entered, or nullptr when the difficulty or the rank does
// not name an entry.
int* EnteredName() {
  if (gDifficulty < 0 || gDifficulty >= HIGH_SCORE_TABLES) return nullptr;
  if (gNewRankIndex < 0 || gNewRankIndex >= HIGH_SCORE_RANKS) return nullptr;
  return gHighScoreNames[gDifficulty][gNewRankIndex];
}

bool NameIs(const int* name, const int* other) {
  for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) {
    if (name[k] != other[k]) return false;
  }
  return true;
}

// A blank or reserved name becomes the default name (the glyphs entered so
// far stay otherwise).
void FinishEnteredName(int* name) {
  if (name == nullptr) return;
  static const int kBlank[HIGH_SCORE_NAME_GLYPHS] = {0, 0, 0};
  if (NameIs(name, kReservedName) || NameIs(name, kBlank)) {
    for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) name[k] = kDefaultName[k];
  }
}

int WrapChoice(int choice) {
  if (choice < 0) return NAME_ENTRY_CHOICES - 1;
  if (choice >= NAME_ENTRY_CHOICES) return 0;
  return choice;
}

// One cursor step left (-1) or right (+1): the delete mark is passed over
// while nothing is entered; with a full name only delete and end are offered.
int StepChoice(int choice, int step, int count) {
  choice = WrapChoice(choice + step);
  if (count == 0 && gNameEntryAlphabet[choice] == GLYPH_DELETE_MARK) choice = WrapChoice(choice + step);
  if (count == HIGH_SCORE_NAME_GLYPHS) {
    if (choice == 27) choice = CHOICE_END;
    if (choice == 0) choice = CHOICE_DELETE;
  }
  return choice;
}

}  // namespace

int UpdateContinuePrompt(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || slot != gInputSlot) return 0;

  // Continue where the run stands: new lives, score from 0, extends from the
  // first threshold, the input back to the fallen player.
  if ((gPadBits & BTN_1) != 0 && gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0) {
    gLives = CONTINUE_LIVES;
    gScore = 0;
    ObjectSlot* hud = SlotAt(gScoreWatcherSlot);
    if (hud != nullptr && hud->typeCode == OBJ_HUD) hud->state = 0;
    if (gContinues > 0) gContinues -= 1;
    gInputSlot = gSavedInputSlot;
    s->typeCode = 0;
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    return 0;
  }

  // A second button shortens the countdown by a second.
  if ((gPadBits & BTN_2) != 0 && gPlayerControl[CONTROL_LATCH_BUTTON_1] == 0) {
    s->timer -= 60;
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  }

  s->timer -= 1;
  if (s->timer > 0) {
    if ((gPadBits & BTN_1) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;
    if ((gPadBits & BTN_2) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
    return 0;
  }

  // No continue: the stage runs on behind the game over.
  ResumeStageForGameOver(gSavedInputSlot);
  HandInputTo(OBJ_GAME_OVER, PROMPT_X, PROMPT_Y);
  s->typeCode = 0;
  SetAllLatches();
  return 0;
}

int UpdateGameOver(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;

  // A played-back run enters nothing: straight to the table.
  if (IsReplayPlayback()) {
    s->typeCode = 0;
    SetAllLatches();
    HandInputTo(OBJ_HIGH_SCORE_TABLE, TABLE_X, TABLE_Y_START);
    PlayMusicTrack(BGM_RANKING, 1);
    gReplayState = REPLAY_OFF;
    return 0;
  }

  if (s->frameCount > GAME_OVER_FRAMES) {
    s->typeCode = 0;
    SetAllLatches();
    const int rank = InsertHighScore();
    HandInputTo(rank > 6 ? OBJ_HIGH_SCORE_TABLE : OBJ_NAME_ENTRY, TABLE_X, TABLE_Y_START);
    PlayMusicTrack(BGM_RANKING, 1);
    SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
    return 0;
  }

  if (slot != gInputSlot) return 0;
  SkipOnPress(*s);
  return 0;
}

int UpdateHighScoreTable(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;

  if (s->frameCount > TABLE_FRAMES) {
    DeleteAllImages(0);
    ClearObjectsExcept(slot);
    ClearPlayerShots();
    gFrameCounter = 0;
    PlayMusicTrack(BGM_STOP, 1);
    ReturnToTitle(1);
    gObjectSlots[slot].typeCode = 0;
    return 0;
  }

  if (s->y > TABLE_Y_FINAL) s->y -= 1;

  if (slot != gInputSlot) return 0;
  SkipOnPress(*s);
  return 0;
}

int UpdateNameEntry(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  int* name = EnteredName();

  if (s->frameCount > NAME_ENTRY_FRAMES) {
    FinishEnteredName(name);
    HandInputTo(OBJ_HIGH_SCORE_TABLE, TABLE_X, TABLE_Y_FINAL);
    s->typeCode = 0;
    return 0;
  }

  // Scrolling in; a press completes the scroll and enters nothing.
  if (s->y > TABLE_Y_FINAL) {
    s->y -= 1;
    if (gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0 && ButtonHeld(0)) {
      s->y = TABLE_Y_FINAL;
      gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    }
  }

  if (slot != gInputSlot) return 0;

  // The cursor and the glyph count are globals: bring them into range first.
  int count = gNameEntryGlyphs[4];
  if (count < 0) count = 0;
  if (count > HIGH_SCORE_NAME_GLYPHS) count = HIGH_SCORE_NAME_GLYPHS;
  int choice = gNameEntryChoice;
  if (choice < 0 || choice >= NAME_ENTRY_CHOICES) choice = CHOICE_END;

  if ((gPadBits & BTN_LEFT) != 0 && gPlayerControl[CONTROL_LATCH_BUTTON_1] == 0) {
    choice = StepChoice(choice, -1, count);
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  }
  if ((gPadBits & BTN_RIGHT) != 0 && gPlayerControl[CONTROL_LATCH_BUTTON_1] == 0) {
    choice = StepChoice(choice, 1, count);
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  }
  if ((gPadBits & (BTN_LEFT | BTN_RIGHT)) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
  if (!ButtonHeld(0)) gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;

  if (FreshPress(0)) {
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    if (choice == CHOICE_END) {
      s->frameCount = 9999;
    } else if (choice == CHOICE_DELETE) {
      if (count > 0) {
        count -= 1;
        if (name != nullptr) name[count] = 0;
      }
    } else if (count < HIGH_SCORE_NAME_GLYPHS) {
      // A full name takes no further glyph (the cursor offers only delete
      // and end then).
      if (name != nullptr) name[count] = gNameEntryAlphabet[choice];
      count += 1;
      if (count == HIGH_SCORE_NAME_GLYPHS) choice = CHOICE_END;
    }
  }

  gNameEntryGlyphs[4] = count;
  gNameEntryChoice = choice;
  return 0;
}

int SettleOpenNameEntry() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_NAME_ENTRY) continue;
    FinishEnteredName(EnteredName());
    return 1;
  }
  return 0;
}

int DrawContinuePrompt(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  DrawCaption(s->layer, "CONTINUE?", 9, 84, 80, 18, 6);
  // The countdown digit as one large glyph (digit d is glyph d + 1).
  const int glyph = s->timer / 60 + 1;
  if (glyph >= 0 && glyph < GLYPH_COUNT) {
    gGlyphBuffer[0] = glyph;
    DrawGlyphText(s->layer, 1, 151, 120, 18, 6);
  }
  DrawNumber(s->layer, gContinues, 2, 119, 155, 7, 0);
  DrawCaption(s->layer, "CREDIT(S)", 9, 140, 155, 7, 0);
  return 0;
}

int DrawGameOver(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  DrawCaption(s->layer, "GAME OVER", 9, 84, 100, 18, 6);
  return 0;
}

int DrawHighScoreTable(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const int x = s->x, y = s->y;
  const int layer = s->layer + 1;
  DrawCaption(layer, "RANK", 4, x + 17, y + 12, 7, 1);
  DrawCaption(layer, "SCORE", 5, x + 93, y + 12, 7, 4);
  DrawCaption(layer, "NAME", 4, x + 181, y + 12, 7, 2);
  static const char* const kRanks[HIGH_SCORE_RANKS] = {"1ST", "2ND", "3RD", "4TH",
                                                       "5TH", "6TH", "7TH"};
  for (int row = 0; row < HIGH_SCORE_RANKS; ++row) {
    DrawCaption(layer, kRanks[row], 3, x + 25, y + 31 + 14 * row, 7, 3);
  }
  const int table = s->subState;
  if (table >= 0 && table < HIGH_SCORE_TABLES) {
    for (int row = 0; row < HIGH_SCORE_RANKS; ++row) {
      const int rowY = y + 31 + 14 * row;
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS && k < GLYPH_BUFFER_SIZE; ++k) {
        gGlyphBuffer[k] = ValidGlyph(gHighScoreNames[table][row][k]);
      }
      DrawGlyphText(layer, HIGH_SCORE_NAME_GLYPHS, x + 181, rowY, 8, 0);
      int score = gHighScores[table][row];
      if (score > 99999999) score = 99999999;
      DrawNumber(layer, score, 8, x + 69, rowY, 8, 0);
    }
  }
  switch (gDifficulty) {
    case 0: DrawCaption(layer, " EASY ", 6, x + 90, y + 129, 7, 5); break;
    case 1: DrawCaption(layer, " NORMAL", 7, x + 90, y + 129, 7, 5); break;
    case 2: DrawCaption(layer, " HARD ", 6, x + 90, y + 129, 7, 5); break;
    case 3: DrawCaption(layer, "BOSS RUSH", 9, x + 90, y + 129, 7, 0); break;
    default: break;
  }
  if (s->typeCode == OBJ_NAME_ENTRY && (s->frameCount / 8) % 2 == 0 && gNameEntryChoice >= 0 &&
      gNameEntryChoice < NAME_ENTRY_CHOICES) {
    // The glyph under the cursor, after the glyphs entered so far.
    gGlyphBuffer[0] = ValidGlyph(gNameEntryAlphabet[gNameEntryChoice]);
    DrawGlyphText(layer, 1, x + 181 + 8 * gNameEntryGlyphs[4], y + 31 + 14 * gNewRankIndex, 8, 0);
  }
  // The table scrolls behind an invisible edge at row 200.
  QueueClipRect(s->layer - 1, 0, 0, 2559, 1592, 0);
  QueueClipRect(s->layer + 2, 0, 0, 2559, 1919, 0);
  return 0;
}
