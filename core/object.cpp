// The object table, the free-slot search, the slot reset, the factory frame
// and the start-up reset of the object world.
#include "core/object.h"

#include "core/player_state.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/main_loop.h"
#include "core/object_init.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"

ObjectSlot gObjectSlots[OBJECT_SLOT_COUNT];
int gFreeSlotCursor = 0;
int gBossWork[BOSS_WORK_ROWS][BOSS_WORK_COLUMNS];
int gStageWork[STAGE_WORK_COUNT];
int gCornerFormation[OBJECT_SLOT_COUNT];
int gFloorSlot = -1;
int gSpawnZ = 800;
// With these values the way from depth 40 to the spawn depth takes (800 - 40) / 40 = 19 steps.
int gShotSpeedZ = 40;
int gCameraX = 0;
int gCameraY = 0;

// The codes have gaps (42 to 44, 50 to 98, 129, 198 to 200, 206 to 992), so a position in this
// list is not a type code: entry 41 holds 45.
const int kObjectTypeCodes[156] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
    41,  45,  46,  47,  48,  49,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 131, 132, 133,
    134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153,
    154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173,
    174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193,
    194, 195, 196, 197, 201, 202, 203, 204, 205, 993, 994, 995, 996, 997, 998, 999,
};

// A bad slot number gives the default {-1, 0} and a free slot gives type code 0. SlotRefAlive
// rejects both, so callers need not check the slot first.
SlotRef MakeSlotRef(int slot) {
  SlotRef ref;
  if (!IsValidSlot(slot)) return ref;
  ref.slot = slot;
  ref.typeCode = gObjectSlots[slot].typeCode;
  return ref;
}

// Only the type code is compared. A reference {12, 110} is dead once slot 12 is reset to 0 or
// holds type 27.
bool SlotRefAlive(const SlotRef& ref) {
  if (!IsValidSlot(ref.slot)) return false;
  int code = gObjectSlots[ref.slot].typeCode;
  return code != 0 && code == ref.typeCode;
}

// Also the way a slot is released, since it sets typeCode to 0 and FindFreeSlot takes such a slot
// as free. It does not touch the draw order.
ObjectSlot& ResetObjectSlot(ObjectSlot& s) {
  s.x = 0;
  s.y = 0;
  s.z = 0;
  s.heading = 0;
  s.scale = 1.0;
  s.frameCount = 0;
  s.timer = 0;
  s.mirrored = 0;
  s.state = 0;
  s.subState = 0;
  s.stateTimer = 0;
  s.save0 = 0;
  s.save1 = 0;
  s.save2 = 0;
  s.velX = 0;
  s.velY = 0;
  s.velZ = 0;
  s.turnRate = 0;
  s.alpha = 255;
  s.alphaTarget = 255;
  s.alphaStep = 0;
  s.blendMode = 0;
  s.lockState = 0;
  s.screenX = 0;
  s.screenY = 0;
  s.speed = 16;
  s.accel = 4;
  s.spare28 = 1;
  s.linkPeriod = 0;
  s.imageHandle = -1;
  s.animFrame = 0;
  s.animFrames = 1;
  s.frameBase = 0;
  s.animPeriod = 4;
  s.blinkPeriod = 1;
  s.animLoop = 1;
  s.followHeading = 0;
  s.spriteAngle = 0;
  s.spriteSpin = 0;
  s.headingSteerPeriod = -1;
  s.headingSteerTarget = 0;
  s.headingSteerStep = 0;
  s.speedSteerPeriod = -1;
  s.speedSteerTarget = 0;
  s.speedSteerStep = 0;
  s.angleSteerPeriod = -1;
  s.angleSteerTarget = 0;
  s.angleSteerStep = 0;
  s.colour = 0;
  s.typeCode = 0;
  s.imageSet = 0;
  s.hitClass = 0;
  // None is -1 here, because 0 is a valid slot number.
  s.bossSlot = -1;
  s.layer = 100;
  s.spare55 = 0;
  s.hitShape = 0;
  s.hitX1 = 0;
  s.hitY1 = 0;
  s.hitX2 = 0;
  s.hitY2 = 0;
  s.guard = 0;
  s.offPlane = 1;
  s.tripsPlayer = 0;
  s.gravity = 0;
  s.hitPoints = 1;
  s.maxHitPoints = 1;
  s.scoreValue = 0;
  s.spare68 = 0;
  s.spare69 = 0;
  s.fireCountdown = 0;
  s.bulletType = 0;
  s.fireParam = 0;
  s.waitKind = -1;
  s.waitValue = 0;
  s.scriptWait = 0;
  s.scriptIndex = 0;
  s.scriptStep = 0;
  s.dormant = 0;
  s.spare79 = 0;
  s.spare80 = 0;
  s.soundRequest = 0;
  s.hitSound = -1;
  s.damageSound = -1;
  s.scriptSound = -1;
  s.fireSound = -1;
  s.groundExplosion = 0;
  s.spare87 = 0;
  s.noGroundClamp = 1;
  // spare89 keeps what it held.
  return s;
}

// Searches the table as a ring from the cursor: with 298 and 299 in use it goes on at 0. The
// cursor stays on the slot it finds, so the next search begins there and steps past it only if it
// has been filled.
int FindFreeSlot() {
  // The start must lie inside the table, because the loop ends on a full table only when the
  // cursor comes round to it again.
  if (gFreeSlotCursor < 0 || gFreeSlotCursor >= OBJECT_SLOT_COUNT) gFreeSlotCursor = 0;
  const int start = gFreeSlotCursor;
  for (;;) {
    if (gObjectSlots[gFreeSlotCursor].typeCode == 0) return gFreeSlotCursor;
    gFreeSlotCursor += 1;
    if (gFreeSlotCursor >= OBJECT_SLOT_COUNT) gFreeSlotCursor = 0;
    if (gFreeSlotCursor == start) {
      PlaySound(SE_REFUSED);
      return -1;
    }
  }
}

int CreateObject(int type, int x, int y, int z) {
  const int slot = FindFreeSlot();
  if (slot < 0) return -1;
  // Resetting first means that a field the initialisation leaves alone holds its reset value and
  // not that of the slot's last object; int 89 is the exception.
  ObjectSlot& s = ResetObjectSlot(gObjectSlots[slot]);
  // A type without an initialisation leaves the slot free: nothing was made.
  if (!InitialiseObject(slot, type, x, y, z)) return -1;
  // The depth is read from the slot after the initialisation, not from the argument, so a depth
  // changed there is the one that orders the drawing.
  AppendDrawOrderKey(s.z, slot);
  return slot;
}

int ClearObjectsExcept(int keepSlot) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (i != keepSlot) ResetObjectSlot(gObjectSlots[i]);
  }
  // The kept object may itself sit in slot 0; the next search then steps over it, as its type code
  // is not 0.
  gFreeSlotCursor = 0;
  return 0;
}

// Leaves gFreeSlotCursor as it is, since FindFreeSlot can start from any position.
int ResetObjectTable() {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) ResetObjectSlot(gObjectSlots[i]);
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) ResetPlayerShot(gPlayerShots[i]);
  ClearDisplayList();
  ClearDrawTarget();
  ResetPlayerRecord();
  ClearTileMap();
  // StartGame sets the loaded scene to SCENE_NONE beforehand so that this test succeeds and the
  // first scene is loaded here, before the logo object is created.
  if (gRequestedScene != gLoadedScene) SwitchScene(gRequestedScene);
  gFreezeFlag = 0;
  gFrameCounter = GetRandomUpTo(65535);
  return 0;
}
