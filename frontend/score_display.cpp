// The score watcher of a run: keeps the high score the HUD shows, counts
// down the extend caption and gives an extra life each time the score
// passes the next of the thirty extend thresholds.
#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/services.h"

namespace {

enum { EXTEND_COUNT = 30, EXTEND_CAPTION_FRAMES = 120 };

// Score thresholds of the extra lives, ascending.
const int gExtendScores[EXTEND_COUNT] = {
    100000,  250000,  450000,  700000,  1000000,
    1300000, 1600000, 1900000, 2200000, 2500000, 2800000, 3100000, 3400000,
    3700000, 4000000, 4300000, 4600000, 4900000, 5200000, 5500000,
    6000000, 6500000, 7000000, 7500000, 8000000, 8500000, 9000000, 9500000, 10000000,
    11000000,
};

}  // namespace

int UpdateHud(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;

  // The shown high score is the better of the table's top entry and the
  // score; after a continue has reset the score it drops back to the top.
  if (s->scoreValue < gScore) s->scoreValue = gScore;
  if (gDifficulty >= 0 && gDifficulty < HIGH_SCORE_TABLES) {
    const int top = gHighScores[gDifficulty][0];
    if (s->scoreValue > top && s->scoreValue != gScore) s->scoreValue = top;
  }

  if (s->stateTimer > 0) s->stateTimer -= 1;

  // One extend per frame at most; a score equal to a threshold does not count.
  // A negative threshold index (a corrupted field) gives nothing.
  if (s->state >= 0 && s->state < EXTEND_COUNT && gExtendScores[s->state] < gScore) {
    gLives += 1;
    s->state += 1;
    s->stateTimer = EXTEND_CAPTION_FRAMES;
    PlaySound(SE_EXTEND);
  }
  return 0;
}

namespace {

// A HUD picture at a pixel position, screen-fixed.
void QueueHudImage(int layer, const ImageSet& set, int frame, int x, int y) {
  int handle = -1;
  if (!ImageSetFrame(set, frame, handle)) return;
  QueueImage(layer, x * 8, y * 8, handle, 1, 0, -1, 1);
}

}  // namespace

int DrawHud(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const int layer = s->layer;
  QueueHudImage(layer, set, 0, 8, 2);
  DrawNumber(layer, s->scoreValue, 9, 52, 2, 7, 0);  // the high score shown
  QueueHudImage(layer, set, 1, 200, 2);
  DrawNumber(layer, gScore, 9, 249, 2, 7, 0);
  if (gLives > 99) gLives = 99;
  int lives = gLives;
  int x = 8;
  while (lives > 0) {
    if (lives >= 10) {
      QueueHudImage(layer, set, 2, x, 218);
      lives -= 10;
      x += 8;
    } else {
      QueueHudImage(layer, set, 3, x, 227);
      lives -= 1;
      x += 7;
    }
  }
  if (s->stateTimer > 0) DrawCaption(layer, "EXTEND!", 7, 8, 208, 7, 3);
  if (gStageNumber < 90) {
    DrawCaption(layer, "STAGE", 5, 257, 230, 7, 0);
    DrawNumber(layer, gStageNumber, 3, 290, 230, 7, 0);
    DrawCaption(layer, "FPS", 3, 271, 220, 7, 1);
    DrawNumber(layer, gFramesPerSecond, 3, 290, 220, 7, 1);
  }
  return 0;
}
