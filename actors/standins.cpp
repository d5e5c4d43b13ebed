// Stand-ins for the actors until their real code lands here: each does
// nothing and returns the neutral value (0, or -1 where -1 means "none").
#include "actors/services.h"

#include "core/display_list.h"
#include "core/update_pass.h"

MoveStep gMoveScripts[MOVE_SCRIPT_COUNT][MOVE_SCRIPT_STEPS];
PlayerShot gPlayerShots[PLAYER_SHOT_COUNT];
SlotRef gShotTargets[PLAYER_SHOT_COUNT];
ObjectSlot gPlayerSnapshot;
int gPlayerControl[PLAYER_CONTROL_COUNT] = {-1};
int gAimX = 160;
int gAimY = 239;

int BuildMoveScripts() { return 0; }
void SetMoveStep(int /*script*/, int /*step*/, int /*opcode*/, int /*wait*/, int /*arg2*/, int /*arg3*/, int /*arg4*/, int /*arg5*/, int /*arg6*/, int /*arg7*/, int /*arg8*/, int /*arg9*/, int /*arg10*/) {}
int RunMoveScript(int /*slot*/) { return -1; }
void ResetPlayerShot(PlayerShot& /*shot*/) {}
int FindFreePlayerShot() { return -1; }
int FirePlayerShot(int /*type*/, int /*x*/, int /*y*/, int /*angle*/, int /*speed*/, int /*damage*/, int /*mirror*/) { return -1; }
int ClearPlayerShots() { return 0; }
int UpdatePlayerShots() { return 0; }
// Until the shot tests exist, this still gives the draw pass its order:
// the list sorted ascending, nearest first.
int TestShotHits() {
  SortOrderKeys(gDrawOrderList, gDrawOrderCount);
  return 0;
}
int TestShotAgainstObjects(int /*shot*/, int /*boxLeft*/, int /*boxTop*/, int /*boxRight*/, int /*boxBottom*/, int /*shotZ*/, int /*shotVelX*/, int /*shotVelY*/, int /*shotVelZ*/) { return -1; }
int TestPlayerHits() { return 0; }
int MoveObjectInDepth(int /*slot*/) { return 1; }
int UpdatePlayer(int /*slot*/) { return 0; }
void FollowHorizon(int /*slot*/, int /*centreY*/) {}
int FindLockOnTarget(int /*x*/, int /*y*/, int /*planeZ*/) { return -1; }
int UpdateDyingPlayer(int /*slot*/) { return 0; }
int UpdateDroppedHat(int /*slot*/) { return 0; }
int UpdateCarriedPlayer(int /*slot*/) { return 0; }
int UpdateFreeFlightPlayer(int /*slot*/) { return 0; }
int UpdatePlayerVehicle(int /*slot*/) { return 0; }
int UpdateAimCursorDigital(int /*slot*/) { return 0; }
int UpdateAimCursorAnalog(int /*slot*/) { return 0; }
int UpdateEnemy(int /*slot*/) { return 0; }
int UpdateWorldObject(int /*slot*/) { return 0; }
int UpdateSpark(int /*slot*/) { return 0; }
int UpdateBossWreck(int /*slot*/) { return 0; }
int UpdateDebris(int /*slot*/) { return 0; }
int UpdateDeathExplosion(int /*slot*/) { return 0; }
int UpdateDepthMover(int /*slot*/) { return 0; }
int UpdateScreenFade(int /*slot*/) { return 0; }
int UpdateTimedCaption(int /*slot*/) { return 0; }
int UpdateLinearMover(int /*slot*/) { return 0; }
int UpdateTimedTextBox(int /*slot*/) { return 0; }
int UpdateInPlayTextBox(int /*slot*/) { return 0; }
int UpdateBurstRing(int /*slot*/) { return 0; }
int UpdateAttackTitle(int /*slot*/) { return 0; }
int UpdateOrbitingSparks(int /*slot*/) { return 0; }
int UpdateFloor(int /*slot*/) { return 0; }

int gPanSpeedX = 0;
int gPanSpeedY = 0;
int gHorizonY = 230;
double gShadowFactor = 0.1;
int gCeilingMode = 0;
int gFloorColourTarget[3] = {100, 170, 100};
double gFloorColourStep[3] = {0.0, 0.0, 0.0};
int gCeilingColourTarget[3] = {100, 255, 100};
double gCeilingColourStep[3] = {0.0, 0.0, 0.0};
int gShotType = 1;
int gShotCooldown = 10;
