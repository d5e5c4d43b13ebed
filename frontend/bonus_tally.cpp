// The tally at the end of a bonus stage: after a short wait it counts the
// collected items of the three kinds into the score, one a frame, and then
// gives the perfect bonus (points and a life) when no item was left behind,
// or marks the stage as missed. It carries a hit class only so that the
// stage waits for it; it removes itself when it is done.
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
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

namespace {

// A tally picture at a field position: transparent, moved by the shake.
void QueueTallyImage(int layer, const ImageSet& set, int frame, int x8, int y8) {
  int handle = -1;
  if (!ImageSetFrame(set, frame, handle)) return;
  QueueImage(layer, x8, y8, handle, 1, 0, -1, 0);
}

}  // namespace

int DrawBonusTally(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& items = ImageSetFor(OBJ_ITEM);
  const int layer = s->layer;
  static const int kValues[3] = {100, 1000, 10000};
  for (int k = 0; k < 3; ++k) QueueTallyImage(layer, items, k, 64, 256 + 400 * k);
  for (int k = 0; k < 3; ++k) QueueTallyImage(layer, items, 4, 464, 256 + 400 * k);
  for (int k = 0; k < 3; ++k) DrawNumber(layer, gStageWork[STAGE_WORK_ITEMS_KIND_0 + k], 3, 108, 47 + 50 * k, 16, 6);
  for (int k = 0; k < 3; ++k) QueueTallyImage(layer, items, 5, 1424, 256 + 400 * k);
  for (int k = 0; k < 3; ++k) {
    int64_t value = static_cast<int64_t>(gStageWork[STAGE_WORK_ITEMS_KIND_0 + k]) * kValues[k];
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    // Six places (a row of twelve items is worth 120000), right-aligned where
    // five places would end.
    DrawNumber(layer, static_cast<int>(value), 6, 228 - 16, 47 + 50 * k, 16, 6);
  }
  if (s->state == 9) DrawCaption(layer, "PERFECT BONUS UP", 16, 32, 190, 16, 6);
  return 0;
}
