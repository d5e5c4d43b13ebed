// Boss 12 and its first form. The first form is a jointed giant of 43
// parts that walks in on four feet: a body that runs the walk, links that
// swing loosely behind their parents, feet on the ground with legs drawn
// from foot to body, and a core that opens every other second to shoot and
// to be shot. When the core is destroyed the boss comes out of it and the
// giant crumbles from the core outward. The boss crosses bullets over the
// player, sweeps slanted lines of bullets across the field, and at last
// hangs a grid of bullets with one gap before the player while, in its own
// stage, the world scrolls backward past scenery and a glow spreads behind
// it. The glow's box grows until it covers the field.
#include <initializer_list>
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "stages/services.h"

namespace {

enum { BOSS12_ROW = 12 };

// Boss 12's states.
enum {
  BOSS12_ENTERING = 0,
  BOSS12_ARRIVED = 1,
  BOSS12_CROSSES = 4,
  BOSS12_SWEEPS = 5,
  BOSS12_GRID = 6,
};

// The kinds of the first form's parts (their subState); the tens digit is
// the picture group whose size the part has.
enum {
  KIND_CORE = 0,
  KIND_BODY = 10,
  KIND_HIP = 11,
  KIND_FOOT_FIRST = 20,
  KIND_FOOT_LAST = 23,
  KIND_LINK = 30,
  KIND_LEG = 31,
};

// Where the first form keeps its core, and its legs: the foot of kind
// 20 + r owns row r + 1, one leg segment per column.
enum { CORE_COLUMN = 8, LEG_SEGMENTS = 6 };

// How far a part may swing from its place before it is pulled back.
constexpr int kLinkWindow = 96;
constexpr int kFootWindow = 288;
constexpr int kSwingSpeed = 8;

// A part's picture size in field units, by the group of its kind.
struct GroupSize {
  int width = 0;
  int height = 0;
};
GroupSize SizeOfKind(int kind) {
  int group = 0;
  if (kind >= 0 && kind <= 34 && kind % 10 <= 4) group = kind / 10;
  const ImageSetVariant v = ImageSetVariantOf(ImageSetFor(OBJ_BOSS12_FIRST_FORM), group);
  return GroupSize{v.width, v.height};
}

// The middle of a part's picture.
FieldPoint PartCentre(const ObjectSlot& p) {
  const GroupSize g = SizeOfKind(p.subState);
  return FieldPoint{WrapAdd(p.x, g.width / 2), WrapAdd(p.y, g.height / 2)};
}

// The part in a slot while it is one, else nullptr.
ObjectSlot* LivePart(int slot) {
  ObjectSlot* p = SlotAt(slot);
  return p != nullptr && p->typeCode == OBJ_BOSS12_FIRST_FORM ? p : nullptr;
}

// The core is destroyed: it explodes, its attack is captured and the boss
// comes out of its centre.
void HandOver(int slot, const FieldPoint& c) {
  const int z = gObjectSlots[slot].z;
  ExplodeBossObject(slot, c.x, c.y);
  CaptureBossAttack();
  ConvertObjectsToEffect(OBJ_BULLET_2);
  const int boss = CreateObject(OBJ_BOSS12, c.x, c.y, z);
  if (boss >= 0) StartBossScript(boss, 19, 0);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

// Counts one of a crumbling part's last frames; it explodes after the
// seventh. Whether it exploded.
bool CrumbleStep(int slot, ObjectSlot& p, const FieldPoint& c) {
  p.timer = WrapAdd(p.timer, 1);
  if (p.timer <= 6) return false;
  ExplodeBossObject(slot, c.x, c.y);
  return true;
}

// The core is gone: the part stops, and once its parent is gone too (the
// body at once) it crumbles.
void BreakUp(int slot, ObjectSlot& p, const FieldPoint& c) {
  p.velX = 0;
  p.velY = 0;
  p.velZ = 0;
  p.speed = 0;
  p.scriptIndex = 0;
  p.scriptStep = -1;
  p.scriptWait = 999;
  if (p.subState == KIND_BODY && CrumbleStep(slot, p, c)) return;
  if (LivePart(p.state) == nullptr) CrumbleStep(slot, p, c);
}

// One axis of a part's window: a centre `own` beyond target +- window is put
// back on that edge (`pos`, the part's corner, half `size` before it) and
// swings back in.
void PullBackOnAxis(int own, int target, int window, int size, int32_t& pos, int32_t& vel) {
  if (own < WrapSub(target, window)) {
    pos = WrapSub(WrapSub(target, window), size / 2);
    vel = kSwingSpeed;
  } else if (own > WrapAdd(target, window)) {
    pos = WrapSub(WrapAdd(target, window), size / 2);
    vel = -kSwingSpeed;
  }
}

// A link or foot: at its depth behind its parent, and pulled back onto the
// edge of its window around its place when it has swung out of it.
void FollowParent(ObjectSlot& p, const FieldPoint& own, const ObjectSlot& parent,
                  const FieldPoint& parentCentre, int window) {
  const GroupSize g = SizeOfKind(p.subState);
  p.z = WrapAdd(parent.z, p.save2);
  const int tx = WrapAdd(parentCentre.x, p.save0);
  const int ty = WrapAdd(parentCentre.y, p.save1);
  PullBackOnAxis(own.x, tx, window, g.width, p.x, p.velX);
  PullBackOnAxis(own.y, ty, window, g.height, p.y, p.velY);
}

// The core opens for the odd seconds of its clock and then shoots every
// 10 frames; closed it cannot be hurt.
void CoreStep(ObjectSlot& p, const FieldPoint& own) {
  const bool open = SafeMod(SafeDiv(p.frameCount, 60), 2) != 0;
  p.frameBase = open ? 1 : 0;
  p.guard = open ? GUARD_NONE : GUARD_BOUNCE_BLINK;
  if (!open || !IsMultiple(p.frameCount, 10)) return;
  const BossPoint aim = PlayerAimPoint();
  const int bullet = SpawnObjectToward(OBJ_BULLET_2, gBulletSpeed, own.x, own.y, p.z, aim.x, aim.y, aim.z);
  if (bullet >= 0) PlaySound(p.fireSound);
}

// A foot stands on the ground line; its six leg segments are laid on the
// line from it to its parent, a seventh of the way apart.
void FootStep(ObjectSlot& foot, const FieldPoint& own, const ObjectSlot* parent) {
  const GroupSize feet = SizeOfKind(KIND_FOOT_FIRST);
  foot.y = WrapSub(1920, feet.height);
  if (parent == nullptr) return;
  const GroupSize body = SizeOfKind(KIND_BODY);
  const GroupSize leg = SizeOfKind(KIND_LEG);
  const int row = foot.subState - KIND_FOOT_FIRST + 1;
  const int fx = own.x;
  const int px = WrapAdd(parent->x, body.width / 2);
  const int fy = foot.y;
  const int qy = WrapAdd(parent->y, body.height / 2);
  const int fz = foot.z;
  for (int i = 0; i < LEG_SEGMENTS; ++i) {
    ObjectSlot* seg = LivePart(gBossWork[row][i]);
    if (seg == nullptr) continue;
    const int k = i + 1;
    seg->x = WrapSub(WrapAdd(fx, SafeDiv(WrapMul(k, WrapSub(px, fx)), 7)), leg.width / 2);
    seg->y = WrapSub(WrapAdd(fy, SafeDiv(WrapMul(k, WrapSub(qy, fy)), 7)), leg.height / 2);
    seg->z = WrapAdd(fz, SafeDiv(WrapMul(k, WrapSub(parent->z, fz)), 7));
  }
}

// ---------------------------------------------------------------- boss 12

// Attack 1's crosses: a diagonal one, then an upright one, a bullet every
// 4 frames around the player.
struct Offset {
  int dx, dy;
};
constexpr Offset kCrosses[2][10] = {
    {{800, 800}, {400, 400}, {0, 0}, {-400, -400}, {-800, -800},
     {-800, 800}, {-400, 400}, {0, 0}, {400, -400}, {800, -800}},
    {{800, 0}, {400, 0}, {0, 0}, {-400, 0}, {-800, 0},
     {0, 800}, {0, 400}, {0, 0}, {0, -400}, {0, -800}},
};

void Crosses(int slot, const BossPoint& c);
void Sweeps(int slot, const BossPoint& c);
void Grid(int slot, const BossPoint& c);

// Boss 12's attacks. Attack 0 is its first form's: stage 14's event starts
// it as it brings the form in.
constexpr BossAttack kBoss12AttackRows[] = {
    {.seconds = 27},
    {.state = BOSS12_CROSSES, .seconds = 7, .run = Crosses},
    {.state = BOSS12_SWEEPS, .seconds = 16, .titlePicture = 0, .cutInMotion = 1, .cutInSide = 4, .run = Sweeps},
    {.state = BOSS12_GRID, .seconds = 8, .titlePicture = 1, .cutInMotion = 1, .cutInSide = 4, .run = Grid},
};

constexpr PhaseChange kBoss12IntoSweeps =
    IntoAttack(BOSS12_ROW, kBoss12AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_5), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false, .phaseClock = -60});

// The grid is fought on the half the boss has left.
constexpr PhaseChange kBoss12IntoGrid =
    IntoAttack(BOSS12_ROW, kBoss12AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_2), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE, .patternClockValue = 0,
                           .removePrevious = true, .phaseClock = -60});

// Attack 1: the two crosses around the aim point in every 120 frames,
// their depth step half the bullet speed.
void Crosses(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  const int half = gBulletSpeed / 2;
  const int zStep = half > 1 ? half : 1;
  if (!RunAttackClock(b)) return;
  const int t = SafeMod(b.stateTimer, 120);
  for (int cross = 0; cross < 2; ++cross) {
    const int k = t - 60 * cross;
    if (k < 0 || k > 36 || k % 4 != 0) continue;
    const Offset& o = kCrosses[cross][k / 4];
    const int bullet = SpawnObjectToward(OBJ_BULLET_5, zStep, c.x, c.y, c.z, WrapAdd(aim.x, o.dx),
                                         WrapAdd(aim.y, o.dy), aim.z);
    if (ObjectSlot* s = SlotAt(bullet)) {
      s->frameBase = cross;
      PlaySound(b.fireSound);
    }
  }
  if (!BossPhaseThresholdReached(b)) return;
  RunFullPhaseChange(slot, kBoss12IntoSweeps);
  SpawnBossMagicCircle(slot, c, c.z, 5, 1, 4.0);
}

// Attack 2: for 70 of every 120 frames a slanted line of three bullets
// sweeps across the field from the side the draw picks.
void Sweeps(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  const int t = SafeMod(b.stateTimer, 120);
  if (t < 70) {
    if (t == 0) {
      b.subState = GetRandomUpTo(3);
      b.save0 = b.subState == 0 || b.subState == 2 ? 0 : FIELD_WIDTH;
      b.save1 = FIELD_CENTRE_Y;
      PlaySound(SE_BEAM);
    }
    const bool fromLeft = b.subState == 0 || b.subState == 2;
    // Kinds 0 and 3 slant one way, 1 and 2 the other.
    const int slant = b.subState == 0 || b.subState == 3 ? 1 : -1;
    const Offset line[3] = {{0, 0}, {580 * slant, -480}, {-580 * slant, 480}};
    for (const Offset& o : line) {
      SpawnObjectToward(OBJ_BULLET_2, gBulletSpeed, c.x, c.y, c.z, WrapAdd(b.save0, o.dx),
                        WrapAdd(b.save1, o.dy), aim.z);
    }
    const int step = WrapMul(8, gBulletSpeed);
    if (fromLeft && b.save0 < 2460) b.save0 = WrapAdd(b.save0, step);
    if (!fromLeft && b.save0 > 100) b.save0 = WrapSub(b.save0, step);
  }
  if (!BossPhaseThresholdReached(b)) return;
  RunFullPhaseChange(slot, kBoss12IntoGrid);
  const int glow = CreateObject(OBJ_GROWING_BEAM, c.x, c.y, c.z);
  if (ObjectSlot* g = SlotAt(glow)) {
    g->state = slot;
    g->subState = OBJ_BOSS12;
    g->save0 = 0;
    g->save1 = 0;
    g->save2 = 2;
  }
}

// In its own stage the last attack runs the scroll down to -1 and sends
// scenery pairs from behind the player into the distance.
void ReverseScroll(const ObjectSlot& b) {
  if (gStageNumber != 14) return;
  if (gScrollSpeedZ > -1 && IsMultiple(b.stateTimer, 15)) gScrollSpeedZ = WrapSub(gScrollSpeedZ, 1);
  if (!IsMultiple(b.stateTimer, 60)) return;
  const int z = WrapSub(gPlayerPlaneZ, 10);
  for (int x : {-2560, 5120}) SpawnToppedObstacle(x, z, 960, true);
}

// Attack 3: a grid of 48 cells before the player, all but one filled with
// a steered bullet that stops at depth 150 in its cell, hangs and then
// comes at the player; after two minutes aimed bullets as well.
void Grid(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  ReverseScroll(b);
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  const int reduced = WrapSub(160, WrapMul(10, gBulletSpeed));
  const int m = reduced > 22 ? reduced : 22;
  if (IsMultiple(b.stateTimer, m)) {
    const int gap = GetRandomUpTo(47);
    const int parity = SafeMod(SafeDiv(b.stateTimer, m), 2);
    for (int k = 0; k < 48; ++k) {
      if (k == gap) continue;
      const int cellX = 320 * (k % 8) + 160;
      const int cellY = 320 * (k / 8) + 160;
      const int bullet = SpawnObjectToward(OBJ_STEERED_BULLET, 2, c.x, c.y, c.z, cellX, cellY, 150);
      ObjectSlot* s = SlotAt(bullet);
      if (s == nullptr) continue;
      const int angle = GetRandomUpTo(359);
      s->frameBase = parity;
      s->spriteAngle = angle;
      s->spriteSpin = 10;
      s->save0 = cellX;
      s->save1 = cellY;
      s->save2 = 150;
      StartBossScript(bullet, 19, 90);
    }
    PlaySound(SE_BOSS_SHOT);
  }
  if (b.stateTimer > 7200 && IsMultiple(b.stateTimer, 10)) {
    FireAimedBullet(slot, OBJ_BULLET_5, 0, c, PlayerAimPoint());
  }
}

// One side of the glow's box moved by `step` toward `limit`, stopping there
// (a side already beyond it stays).
int GrowToward(int v, int step, int limit) {
  if (step < 0) return v <= limit ? v : (WrapAdd(v, step) > limit ? WrapAdd(v, step) : limit);
  return v >= limit ? v : (WrapAdd(v, step) < limit ? WrapAdd(v, step) : limit);
}

}  // namespace

const BossAttackList gBoss12Attacks{.boss = BOSS12_ROW,
                                    .rows = kBoss12AttackRows,
                                    .count = static_cast<int>(std::size(kBoss12AttackRows)),
                                    .opening = 0};

int UpdateBoss12FirstForm(int slot) {
  ObjectSlot* part = SlotAt(slot);
  if (part == nullptr || part->typeCode != OBJ_BOSS12_FIRST_FORM) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  ObjectSlot& p = *part;
  if (p.hitPoints > 0) PlayPendingHitSound(slot);
  const FieldPoint own = PartCentre(p);
  const ObjectSlot* parent = LivePart(p.state);
  const FieldPoint parentCentre = parent != nullptr ? PartCentre(*parent) : FieldPoint{};

  if (p.subState == KIND_CORE && p.hitPoints <= 0) {
    HandOver(slot, own);
    return 0;
  }
  if (LivePart(gBossWork[BOSS_WORK_SLOTS][CORE_COLUMN]) == nullptr) {
    BreakUp(slot, p, own);
    return 0;
  }

  const int kind = p.subState;
  const bool foot = kind >= KIND_FOOT_FIRST && kind <= KIND_FOOT_LAST;
  if (kind == KIND_BODY) {
    UpdateEnemy(slot);  // its movement script walks the giant
    return 0;
  }
  if (kind == KIND_CORE || kind == KIND_HIP || kind == KIND_LINK || foot) {
    if (parent != nullptr) FollowParent(p, own, *parent, parentCentre, foot ? kFootWindow : kLinkWindow);
  } else if (kind == KIND_LEG) {
    p.velX = 0;
    p.velY = 0;
  } else {
    return 0;
  }
  p.x = WrapAdd(p.x, p.velX);
  p.y = WrapAdd(p.y, p.velY);
  if (kind == KIND_CORE) CoreStep(p, own);
  if (foot) FootStep(p, own, parent);
  return 0;
}

int UpdateBoss12(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return -1;
  if (RunBossDeathIfGone(slot, OBJ_BOSS12,
                         Bullets(OBJ_BULLET_5, OBJ_STEERED_BULLET, OBJ_OBSTACLE_2, OBJ_OBSTACLE_3))) {
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS12_ARRIVED: {
      StartListedBossAttack(gBoss12Attacks, 1);
      b->state = BOSS12_CROSSES;
      b->stateTimer = -60;
      b->frameCount = 0;
      SpawnBossSparks(slot, c);
      const BossPoint aim = PlayerAimPoint();
      b->save0 = aim.x;
      b->save1 = WrapSub(aim.y, 1100);
      b->save2 = aim.z;
      break;
    }
    // Entering has no attack: its movement script brings it in.
    default: RunBossAttackOfState(gBoss12Attacks, slot, c); break;
  }
  return 0;
}

int UpdateGrowingBeam(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_GROWING_BEAM) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  ObjectSlot& s = *p;
  s.hitX1 = GrowToward(s.hitX1, -64, -3648);
  s.hitX2 = GrowToward(s.hitX2, 64, 3648);
  if (s.stateTimer > 60) {
    s.hitY1 = GrowToward(s.hitY1, -24, -1920);
    s.hitY2 = GrowToward(s.hitY2, 24, 1536);
  }
  s.stateTimer = WrapAdd(s.stateTimer, 1);
  return 0;
}
