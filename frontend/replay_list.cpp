// The replay list and the attract demo. The list shows the eighteen replay
// slots with the stage and the time of saving, saves the replay buffer (the
// run recorded last, or the replay loaded last) into a slot with the confirm
// button and plays a slot back with the second button. The attract demo is
// the same screen created by an idle title with the demo's number: it
// plays that shipped demo replay in its first update, with no spare life.
//
// A slot that cannot be played (empty, its file missing, or a file the game
// refuses) starts nothing: the file operation has sounded the refusal, the
// list stays open, and a refused demo goes back to the title.
#include "actors/services.h"
#include "core/input.h"
#include "core/object.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"

namespace {

enum { SLOT_ROWS = REPLAY_SLOT_COUNT, BACK_ROW = REPLAY_SLOT_COUNT };
enum { STATE_READ_HEADERS = 0, STATE_READY = 1, STATE_FIRST_DEMO = 2 };

const char kHeading[] = "REPLAY LIST";        // 11 glyphs
const char kSlotCaption[] = "SLOT";           // 4
const char kStageCaption[] = "STAGE";         // 5
const char kDateSeparator[] = "/";            // 1
const char kSaveFooter[] = "BUTTON 1  SAVE";  // 14
const char kPlayFooter[] = "BUTTON 2  PLAY";  // 14

// Back to the title after a demo that could not be played; nothing is
// saved, as nothing was changed. The title silences every sound, so the
// refusal's sound is played again over it.
void EndRefusedDemo(int slot) {
  const int sound = gReplayLoadResult == REPLAY_LOAD_MISSING ? SE_HIT_DAMAGE : SE_FILE_ERROR;
  ClearObjectsExcept(slot);
  ReturnToTitle(1);
  if (ObjectSlot* s = SlotAt(slot)) s->typeCode = 0;
  PlayMenuSound(sound);
}

// Plays slot `row`; false when its load was refused and nothing started.
bool PlaySlot(int slot, int row, bool demo) {
  if (demo) {
    LoadDemoReplayFromArchive(row, 1);
  } else {
    SaveOrLoadReplay(row, 1);
  }
  if (gReplayLoadResult != REPLAY_LOAD_DONE) {
    if (demo) EndRefusedDemo(slot);
    return false;
  }
  StartLoadedReplay(demo);
  return true;
}

}  // namespace

void StartLoadedReplay(bool demo) {
  gStageNumber = ReplayStage();
  gDefaultDifficulty = gDifficulty;
  gDifficulty = ReplayDifficulty();
  // Set before the run is built, so it aims with the pad cursor whatever the
  // options say; the playback itself begins with the next input read.
  gReplayState = REPLAY_PLAYBACK_START;
  StartStage(0, 1);
  WaitForInputRelease();
  if (demo) gLives = 0;
}

int UpdateReplayScreen(int slot) {
  ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_REPLAY_MENU) return 0;

  RunMenuFloorCycle(self->frameCount);

  // The attract demo: its slot chosen and the play button forged, so the
  // slot plays in this update.
  bool demo = false;
  if (self->state >= STATE_FIRST_DEMO) {
    LoadDemoHeadersFromArchive(1);
    self->y = self->state - STATE_FIRST_DEMO;
    gPadBits &= ~(BTN_UP | BTN_DOWN);
    gPadBits |= BTN_2;
    self->state = STATE_READY;
    demo = true;
  }
  if (self->state == STATE_READ_HEADERS) {
    AccessReplayHeaders(1);
    self->state = STATE_READY;
  }

  if (demo && (self->y < 0 || self->y >= SLOT_ROWS)) {
    // Not a demo slot: nothing to play.
    EndRefusedDemo(slot);
    return 0;
  }
  MoveMenuCursor(self->y, BACK_ROW, CONTROL_LATCH_BUTTON_1);

  const int row = self->y;
  if (row < SLOT_ROWS) {
    if (gPadBits & BTN_2) {
      if (PlaySlot(slot, row, demo)) {
        // The table was cleared with this screen; the latches are released
        // as after any update, as the stage select releases them for the
        // run it starts, so a playback starts as its recording did.
        ReleaseChangeAndConfirmLatches();
        return 0;
      }
      if (demo) return 0;
    } else if (gPadBits & BTN_1) {
      SaveOrLoadReplay(row, 0);
    }
  } else if (gPadBits & BTN_1) {
    LeaveMenuScreen(slot);
    return 0;
  }

  ReleaseChangeAndConfirmLatches();
  return 0;
}

int DrawReplayScreen(int slot) {
  const ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_REPLAY_MENU) return 0;
  DrawMenuBackdrop();
  DrawMenuCaption(kHeading, 11, 122, 8, MENU_FONT_HEADING);
  for (int n = 0; n < SLOT_ROWS; ++n) {
    const int y = 24 + 10 * n;
    const int font = MenuRowFont(self->y == n, self->frameCount);
    const ReplayHead& h = gReplayHeads[n];
    DrawMenuCaption(kSlotCaption, 4, 16, y, font);
    DrawZeroPaddedNumber(MENU_TEXT_LAYER, n + 1, 2, 44, y, MENU_TEXT_SPACING, font);
    DrawMenuCaption(kStageCaption, 5, 74, y, font);
    // x of the stage number, then year, month, day, hour, minute, second;
    // each shows its last two digits.
    static const int kFieldX[7] = {109, 132, 153, 174, 202, 223, 244};
    const int fields[7] = {h.stageNumber, h.dateTime[0], h.dateTime[1], h.dateTime[2],
                           h.dateTime[3], h.dateTime[4], h.dateTime[5]};
    for (int f = 0; f < 7; ++f) {
      DrawZeroPaddedNumber(MENU_TEXT_LAYER, fields[f], 2, kFieldX[f], y, MENU_TEXT_SPACING, font);
    }
    DrawMenuCaption(kDateSeparator, 1, 146, y, font);
    DrawMenuCaption(kDateSeparator, 1, 167, y, font);
  }
  DrawMenuBackRow(self->y == BACK_ROW, self->frameCount);
  DrawMenuCaption(kSaveFooter, 14, 21, 205, MENU_FONT_VALUE);
  DrawMenuCaption(kPlayFooter, 14, 160, 205, MENU_FONT_VALUE);
  return 0;
}
