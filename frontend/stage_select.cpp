// The stage select: a row for each of the eighteen stages and a back row.
// An opened stage (its clear count 0 or more) starts a new run there, and
// that run is recorded into the replay buffer from its first frame, where
// the replay list can save it. A closed stage refuses the press.
#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"

namespace {

enum { STAGE_ROWS = 18, BACK_ROW = 18 };

// The heading; the row caption is its first five glyphs.
const char kHeading[] = "STAGE SELECT";
enum { HEADING_GLYPHS = 12, ROW_CAPTION_GLYPHS = 5 };

bool StageIsOpen(int row) {
  return row >= 0 && row < STAGE_ROWS && row < STAGE_CLEAR_COUNT && gStageClears[row] >= 0;
}

// The font of stage row `row`: the blink font under the cursor, else the
// locked font for a closed stage and font set 0 for an open one.
int StageRowFont(int row, int cursor, int frameCount) {
  if (row == cursor) return MenuRowFont(true, frameCount);
  return StageIsOpen(row) ? MENU_FONT_VALUE : MENU_FONT_LOCKED;
}

}  // namespace

void StartRecordedStage(int stage) {
  gStageNumber = stage;
  // Set before the run is built, so the run reads its input as the replay
  // holds it (the stick as directions); the recording itself begins with
  // the next input read.
  gReplayState = REPLAY_RECORD_START;
  StartStage(0, 1);
  WaitForInputRelease();
}

int UpdateStageSelectScreen(int slot) {
  ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_STAGE_SELECT_MENU) return 0;

  RunMenuFloorCycle(self->frameCount);
  MoveMenuCursor(self->y, BACK_ROW, CONTROL_LATCH_BUTTON_1);

  const int row = self->y;
  if (row < STAGE_ROWS) {
    if (TakeLatchedPress(CONTROL_LATCH_BUTTON_0, BTN_1)) {
      if (StageIsOpen(row)) {
        // Clears this screen with the rest of the table; by the time the
        // wait returns nothing is held, so only the latches are left to
        // release.
        StartRecordedStage(row + 1);
        ReleaseChangeAndConfirmLatches();
        return 0;
      }
      PlayMenuSound(SE_REFUSED);
    }
  } else if (gPadBits & BTN_1) {
    LeaveMenuScreen(slot);
    return 0;
  }

  ReleaseChangeAndConfirmLatches();
  if (gPadBits & BTN_2) LeaveMenuScreen(slot);
  return 0;
}

int DrawStageSelectScreen(int slot) {
  const ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_STAGE_SELECT_MENU) return 0;
  DrawMenuBackdrop();
  DrawMenuCaption(kHeading, HEADING_GLYPHS, 118, 8, MENU_FONT_HEADING);
  for (int s = 1; s <= STAGE_ROWS; ++s) {
    const int y = 14 + 10 * s;
    const int font = StageRowFont(s - 1, self->y, self->frameCount);
    DrawMenuCaption(kHeading, ROW_CAPTION_GLYPHS, 16, y, font);
    DrawMenuNumber(s, 2, 58, y, font);
    if (StageIsOpen(s - 1)) DrawMenuNumber(gStageClears[s - 1], 3, 100, y, MENU_FONT_VALUE);
  }
  DrawMenuBackRow(self->y == BACK_ROW, self->frameCount, MENU_FONT_VALUE);
  return 0;
}
