// The player's shared state: see player_state.h.
#include "core/player_state.h"

#include <cstring>

#include "core/view.h"

PlayerShot gPlayerShots[PLAYER_SHOT_COUNT];
SlotRef gShotTargets[PLAYER_SHOT_COUNT];
ObjectSlot gPlayerSnapshot;
int gPlayerControl[PLAYER_CONTROL_COUNT] = {-1};
int gAimX = 160;
int gAimY = 239;
int gSavedInputSlot = -1;
int gShotType = 1;
int gShotCooldown = 10;
// Left, top, right and bottom of the field; [3] is the ground line.
int gFieldBounds[4] = {0, 0, FIELD_WIDTH, FIELD_HEIGHT};

void ResetPlayerShot(PlayerShot& shot) {
  std::memset(&shot, 0, sizeof shot);
  shot.animFrames = 1;
  shot.animPeriod = 4;
  shot.animLoop = 1;
}

int ClearPlayerShots() {
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    ResetPlayerShot(gPlayerShots[i]);
    gShotTargets[i] = SlotRef{-1, 0};
  }
  return 0;
}
