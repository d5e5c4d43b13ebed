// The turret: a hazard of bosses 14, 15 and 16 that grows, fires and
// shrinks by its state. Its size sets its hit radius; it flies by its
// velocities in depth unless its state holds it still.
//
// By state:
//   0  boss 14's ring turret, placed by the boss every frame: grows to 3.0;
//   1  boss 14's pop-up: grows by 1.0 a frame flying at the player, at full
//      size (10.0) fires once (one aimed bullet, then two at random points,
//      x drawn before y for each) and goes on shrinking (state 2) to 1.0;
//   50 boss 15's: grows to 2.0 and fires aimed bursts on its own clock;
//   65 boss 15's: grows to 3.0, then fires once (when not too near) and
//      shrinks away (66);
//   70 boss 16's: grows to 2.0, then shrinks away (71).
// A turret leaving the depth range is removed.
#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum {
  TURRET_RING = 0,
  TURRET_POP_UP = 1,
  TURRET_POP_UP_SHRINK = 2,
  TURRET_BURSTS = 50,
  TURRET_FLASH = 65,
  TURRET_FLASH_SHRINK = 66,
  TURRET_BLINK = 70,
  TURRET_BLINK_SHRINK = 71,
};

void Hold(ObjectSlot& t) { t.velX = t.velY = t.velZ = 0; }

// A bullet of type 113 from the turret's centre c toward (x, y, z) with
// depth step zStep and colour `variant`; its slot or -1.
int TurretBullet(const BossPoint& c, int zStep, int x, int y, int z, int variant) {
  const int bullet = SpawnObjectToward(OBJ_BULLET_4, zStep, c.x, c.y, c.z, x, y, z);
  if (ObjectSlot* b = SlotAt(bullet)) b->frameBase = variant;
  return bullet;
}

// The pop-up's one volley at full size.
void PopUpVolley(const BossPoint& c) {
  const BossPoint aim = PlayerAimPoint();
  TurretBullet(c, 2, aim.x, aim.y, aim.z, 7);
  for (int k = 0; k < 2; ++k) {
    const int x = GetRandomUpTo(7680);
    const int y = GetRandomUpTo(3840);
    TurretBullet(c, 2, x - 2560, y - 1920, gPlayerSnapshot.z, 7);
  }
}

// Boss 15's turret: an aimed shot with a sound every 120 frames of its
// clock, then one every 3 frames for the next 59, the offset to the player
// kept each time.
void Bursts(ObjectSlot& t, const BossPoint& c) {
  if (!RunAttackClock(t)) return;
  const int k = SafeMod(t.stateTimer, 120);
  const bool opening = k == 0;
  if (!opening && !(k >= 1 && k <= 59 && IsMultiple(t.stateTimer, 3))) return;
  const BossPoint aim = PlayerAimPoint();
  t.save0 = WrapSub(aim.x, c.x);
  t.save1 = WrapSub(aim.y, c.y);
  t.save2 = 0;
  const int bullet = TurretBullet(c, gBulletSpeed, aim.x, aim.y, aim.z, 0);
  if (opening && bullet >= 0) PlaySound(SE_BEAM);
}

// How a state changes the turret's size at each update, and what happens
// at its bound.
enum {
  SIZE_GROW_TO = 0,    // grows up to the bound and stays there
  SIZE_GROW_TURN = 1,  // grows past the bound: set to it, next state, its shot
  SIZE_SHRINK_TO = 2,  // shrinks down to the bound and stays there
  SIZE_SHRINK_OUT = 3, // shrinks to 0 or below: removed
};
enum { SHOT_NONE = 0, SHOT_POP_UP_VOLLEY = 1, SHOT_FLASH = 2 };
struct TurretState {
  int state;
  double step;  // added to the size every update (negative: shrinks)
  int rule;
  double bound;
  int next;     // SIZE_GROW_TURN: the state after the bound
  int shot;     // SIZE_GROW_TURN: fired on turning
  bool holds;   // velocities cleared every update
};
constexpr TurretState kTurretStates[] = {
    {TURRET_RING, 0.05, SIZE_GROW_TO, 3.0, 0, SHOT_NONE, true},
    {TURRET_POP_UP, 1.0, SIZE_GROW_TURN, 10.0, TURRET_POP_UP_SHRINK, SHOT_POP_UP_VOLLEY, false},
    {TURRET_POP_UP_SHRINK, -0.1, SIZE_SHRINK_TO, 1.0, 0, SHOT_NONE, false},
    {TURRET_BURSTS, 0.05, SIZE_GROW_TO, 2.0, 0, SHOT_NONE, true},
    {TURRET_FLASH, 0.5, SIZE_GROW_TURN, 3.0, TURRET_FLASH_SHRINK, SHOT_FLASH, false},
    {TURRET_FLASH_SHRINK, -1.0, SIZE_SHRINK_OUT, 0.0, 0, SHOT_NONE, false},
    {TURRET_BLINK, 0.5, SIZE_GROW_TURN, 2.0, TURRET_BLINK_SHRINK, SHOT_NONE, true},
    {TURRET_BLINK_SHRINK, -0.1, SIZE_SHRINK_OUT, 0.0, 0, SHOT_NONE, false},
};

const TurretState* FindTurretState(int state) {
  for (const TurretState& row : kTurretStates) {
    if (row.state == state) return &row;
  }
  return nullptr;
}

void Fire(int shot, const ObjectSlot& t, const BossPoint& c) {
  if (shot == SHOT_POP_UP_VOLLEY) PopUpVolley(c);
  if (shot == SHOT_FLASH && t.z > 100) {
    const BossPoint aim = PlayerAimPoint();
    TurretBullet(c, 1, aim.x, aim.y, aim.z, 0);
  }
}

// One state step; false when it removed the turret. A state not in the
// table leaves the size alone.
bool StepState(int slot, ObjectSlot& t, const BossPoint& c) {
  const TurretState* row = FindTurretState(t.state);
  if (row == nullptr) return true;
  t.scale = RAdd(t.scale, row->step);
  switch (row->rule) {
    case SIZE_GROW_TO:
      if (t.scale > row->bound) t.scale = row->bound;
      break;
    case SIZE_GROW_TURN:
      if (t.scale > row->bound) {
        t.scale = row->bound;
        t.state = row->next;
        Fire(row->shot, t, c);
      }
      break;
    case SIZE_SHRINK_TO:
      if (t.scale < row->bound) t.scale = row->bound;
      break;
    case SIZE_SHRINK_OUT:
      if (t.scale <= row->bound) {
        RemoveBossObject(slot);
        return false;
      }
      break;
    default: break;
  }
  if (row->holds) Hold(t);
  return true;
}

}  // namespace

int UpdateTurret(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_TURRET) return 0;
  ObjectSlot& t = *p;
  t.spriteAngle = WrapAdd(t.spriteAngle, t.spriteSpin) % 360;
  if (!StepBossAnimation(t)) {
    RemoveBossObject(slot);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c{t.x, t.y, t.z};
  const bool bursts = t.state == TURRET_BURSTS;
  if (!StepState(slot, t, c)) return 0;
  MoveObjectInDepth(slot);
  if (bursts) Bursts(t, c);
  t.hitY2 = RToInt(RMul(RMul(static_cast<double>(ImageSetFor(OBJ_TURRET).radius), t.scale), 0.8));
  if (t.z < 0 || t.z > gFarZ) RemoveBossObject(slot);
  return 0;
}
