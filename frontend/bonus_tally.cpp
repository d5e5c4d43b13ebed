// The tally at the end of a bonus stage: after a short wait it counts the
// collected items of the three kinds into the score, one a frame, and then
// gives the perfect bonus (points and a life) when no item was left behind,
// or marks the stage as missed. It carries a hit class only so that the
// stage waits for it; it removes itself when it is done.
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "frontend/services.h"

namespace {

enum {
  TALLY_WAIT = 0,
  TALLY_KIND_0 = 1,
  TALLY_KIND_1 = 2,
  TALLY_KIND_2 = 3,
  TALLY_VERDICT = 4,
  TALLY_PERFECT = 9,
};
enum { WAIT_FRAMES = 120, VERDICT_FRAMES = 150, PERFECT_FRAMES = 180 };
enum { PERFECT_BONUS = 100000, EXTEND_CAPTION_FRAMES = 120 };

// What one item of each kind is worth.
const int kItemValues[3] = {100, 1000, 10000};

// The perfect bonus: points, a life and the HUD's extend caption.
void PayPerfectBonus() {
  PlaySound(SE_PERFECT);
  gScore = WrapAdd(gScore, PERFECT_BONUS);
  gLives = WrapAdd(gLives, 1);
  ObjectSlot* hud = SlotAt(gScoreWatcherSlot);
  if (hud != nullptr && hud->typeCode == OBJ_HUD) hud->stateTimer = EXTEND_CAPTION_FRAMES;
  PlaySound(SE_EXTEND);
}

}  // namespace

int UpdateBonusTally(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  switch (s->state) {
    case TALLY_WAIT:
      if (s->frameCount > WAIT_FRAMES) s->state = TALLY_KIND_0;
      break;
    case TALLY_KIND_0:
    case TALLY_KIND_1:
    case TALLY_KIND_2: {
      // One item a frame; a kind with none left passes to the next in one
      // frame without a sound.
      const int k = s->state - TALLY_KIND_0;
      int& count = gStageWork[STAGE_WORK_ITEMS_KIND_0 + k];
      if (count > 0) {
        count -= 1;
        gScore = WrapAdd(gScore, kItemValues[k]);
        PlaySound(SE_TALLY);
      } else {
        s->state += 1;
        if (s->state == TALLY_VERDICT) s->frameCount = 0;
      }
      break;
    }
    case TALLY_VERDICT:
      if (s->frameCount <= VERDICT_FRAMES) break;
      if (gStageWork[STAGE_WORK_ITEMS_LEFT] != 0) {
        // An item was left behind: no bonus, and the stage is not clean.
        s->typeCode = OBJ_NONE;
        gMissFlag = 1;
        break;
      }
      s->state = TALLY_PERFECT;
      s->frameCount = 0;
      PayPerfectBonus();
      break;
    case TALLY_PERFECT:
      if (s->frameCount > PERFECT_FRAMES) s->typeCode = OBJ_NONE;
      break;
    default: break;
  }
  return 0;
}
