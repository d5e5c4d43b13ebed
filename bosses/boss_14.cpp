// Boss 14 and its first form.
//
// The first form is a body that drops from the sky onto the ground with six
// heads on jointed necks of six links. Each head bounces about inside a
// window of its own beside the body and fires in its odd 30-frame periods;
// a destroyed head lets its neck fall apart from the head back. The body
// counts the heads and links still standing and gives way to boss 14 when
// none is left.
//
// Boss 14 fights three attacks: two counter-rotating crosses of bullets over
// the player, turrets popping up across the field under a row of caution
// banners, and two rings of turrets circling it while it sprays random
// bullets (on difficulty 2 the turrets change rows).
//
// Random draws, in order: the first form's heads draw one number at each
// bounce off an edge of their window (top, bottom, left, right, in that
// order within an update); attack 2 draws x then y of each new turret;
// attack 3 on difficulty 2 draws a row at every half turn of an outer
// turret, then x then y of each random bullet.
#include <algorithm>
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "stages/services.h"

namespace {

enum { BOSS14_ROW = 14 };

// Boss 14's states.
enum {
  BOSS14_ENTERING = 0,
  BOSS14_ARRIVED = 1,
  BOSS14_CROSSES = 4,
  BOSS14_POP_UPS = 5,
  BOSS14_RINGS = 6,
  BOSS14_SHIFTING_RINGS = 10,
};

// The first form's part kinds (its subState), which are also the first
// frames of their picture groups in set 180.
enum { KIND_HEAD = 0, KIND_BODY = 10, KIND_LINK = 20 };
enum { HEADS = 6, LINKS = 6 };
constexpr int kGroundLine = FIELD_HEIGHT;
// The body bounces once its bottom passes this line.
constexpr int kBounceLine = 2048;

// Where head i's neck meets the body (from the body's centre) and where the
// head's window is centred (from that shoulder).
constexpr int kShoulderX[HEADS] = {-576, -400, -184, 184, 400, 576};
constexpr int kShoulderY[HEADS] = {-192, -336, -416, -416, -336, -192};
constexpr int kWindowX[HEADS] = {-1600, -800, -240, 240, 800, 1600};
constexpr int kWindowY[HEADS] = {-240, -400, -1040, -1040, -400, -240};
constexpr int kWindowHalfWidth = 480;
constexpr int kWindowHalfHeight = 960;

// Attack 3's turret table: turret i's slot in row 1, its row (0 upper, 1
// lower) in row 2, for i = 0..15; the outer ring is 0..7.
enum { RING_SLOT_ROW = 1, RING_ROW_ROW = 2, RING_TURRETS = 16, OUTER_TURRETS = 8 };
constexpr int kRingGrowth = 50;
constexpr int kRingRadiusMax = 11000;  // thousandths

// The caution banners: where each starts and which way it drifts.
struct Banner {
  int x, y, frameBase, step;
};
constexpr Banner kBanners[9] = {
    {-1312, 168, 0, 90}, {432, 168, 0, 90},  {2176, 168, 0, 90},  {-1312, 1384, 0, 90}, {432, 1384, 0, 90},
    {2176, 1384, 0, 90}, {-920, 464, 1, 95}, {824, 464, 1, 95},   {2568, 464, 1, 95},
};

void Boss14CrossAttack(int slot, const BossPoint& c);
void Boss14PopUpAttack(int slot, const BossPoint& c);
void Boss14RingAttack(int slot, const BossPoint& c);

// Boss 14's attacks. Attack 0 is its first form's: stage 16's event starts
// it as it brings the form in. Attacks 2 and 3 show their cut-in after the
// caution row (and the rings), so their phase changes show none. On
// difficulty 2 attack 3's rings shift (state 10).
constexpr BossAttack kBoss14AttackRows[] = {
    {.seconds = 22},
    {.state = BOSS14_CROSSES, .seconds = 5, .run = Boss14CrossAttack},
    {.state = BOSS14_POP_UPS, .seconds = 7, .titlePicture = 0, .cutInMotion = 4, .cutInSide = 0,
     .run = Boss14PopUpAttack},
    {.state = BOSS14_RINGS, .seconds = 15, .titlePicture = 1, .cutInMotion = 4, .cutInSide = 0,
     .run = Boss14RingAttack},
};

constexpr PhaseChange kBoss14IntoPopUps = WithoutCutIn(
    IntoAttack(BOSS14_ROW, kBoss14AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false}));

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss14IntoRings = WithoutCutIn(
    IntoAttack(BOSS14_ROW, kBoss14AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_TURRET), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE, .removePrevious = true}));

// ---------------------------------------------------------------- first form

// The picture size of a part kind (its variant record of set 180); any
// other kind reads the heads'.
ImageSetVariant GroupOf(int kind) {
  const int v = kind == KIND_BODY ? 1 : kind == KIND_LINK ? 2 : 0;
  return ImageSetVariantOf(ImageSetFor(OBJ_BOSS14_FIRST_FORM), v);
}

FieldPoint PartCentre(const ObjectSlot& s) {
  const ImageSetVariant g = GroupOf(s.subState);
  return {WrapAdd(s.x, g.width / 2), WrapAdd(s.y, g.height / 2)};
}

// The first-form part in a slot, or nullptr when the slot holds none.
ObjectSlot* FirstFormPart(int slot) {
  ObjectSlot* s = SlotAt(slot);
  return s != nullptr && s->typeCode == OBJ_BOSS14_FIRST_FORM ? s : nullptr;
}

// The body while gBossWork's boss entry holds it.
ObjectSlot* LiveBody() { return FirstFormPart(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]); }

// The part in column `column` of head i's row (the head in column 0, link j
// in column j), or nullptr.
ObjectSlot* NeckPart(int head, int column) {
  if (head < 0 || head >= HEADS || column < 0 || column > LINKS) return nullptr;
  return FirstFormPart(gBossWork[1 + head][column]);
}

void CountPartLost() {
  if (ObjectSlot* body = LiveBody()) body->hitPoints = WrapSub(body->hitPoints, 1);
}

// The body is gone: boss 14 takes its place at the body's centre.
void HandOverToBoss14(int slot, const FieldPoint& c) {
  const int z = gObjectSlots[slot].z;
  ExplodeBossObject(slot, c.x, c.y);
  CaptureBossAttack();
  ConvertObjectsToEffect(OBJ_BULLET_1);
  SpawnBoss14WithRider(c.x, c.y, z, nullptr);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

// One bounce of a head: its corner `pos` goes half `size` before `edge`, it
// drifts sideways at random (one draw) and heads back in at `speed`.
void BounceOffEdge(int edge, int size, int speed, int32_t& pos, int32_t& vel, int32_t& drift) {
  pos = WrapSub(edge, size / 2);
  drift = GetRandomUpTo(16) - 8;
  vel = speed;
}

// A head bounces off the edges of its window, each bounce sending it back
// in at 8 a frame with a random sideways drift.
void BounceHead(ObjectSlot& h, int i, const FieldPoint& body, const FieldPoint& c) {
  const int wx = WrapAdd(WrapAdd(body.x, kShoulderX[i]), kWindowX[i]);
  const int wy = WrapAdd(WrapAdd(body.y, kShoulderY[i]), kWindowY[i]);
  const int top = WrapSub(wy, kWindowHalfHeight);
  const int bottom = WrapAdd(wy, kWindowHalfHeight);
  const int left = WrapSub(wx, kWindowHalfWidth);
  const int right = WrapAdd(wx, kWindowHalfWidth);
  const ImageSetVariant g = GroupOf(KIND_HEAD);
  if (top > c.y && h.velY < 0) BounceOffEdge(top, g.height, 8, h.y, h.velY, h.velX);
  if (bottom < c.y) BounceOffEdge(bottom, g.height, -8, h.y, h.velY, h.velX);
  if (left > c.x) BounceOffEdge(left, g.width, 8, h.x, h.velX, h.velY);
  if (right < c.x) BounceOffEdge(right, g.width, -8, h.x, h.velX, h.velY);
}

// Link j of a neck lies at j/7 of the way from its head to the shoulder.
void PlaceLink(ObjectSlot& link, const ObjectSlot& head, const ObjectSlot& body, const FieldPoint& b) {
  const int i = link.state;
  const int j = link.stateTimer;
  const ImageSetVariant g = GroupOf(KIND_LINK);
  link.velX = 0;
  link.velY = 0;
  link.z = WrapSub(WrapAdd(body.z, j), 7);
  const int hx = WrapAdd(head.x, g.width / 2);
  const int hy = WrapAdd(head.y, g.height / 2);
  const int sx = WrapAdd(b.x, kShoulderX[i]);
  const int sy = WrapAdd(b.y, kShoulderY[i]);
  link.x = WrapSub(WrapAdd(hx, SafeDiv(WrapMul(WrapSub(sx, hx), j), 7)), g.width / 2);
  link.y = WrapSub(WrapAdd(hy, SafeDiv(WrapMul(WrapSub(sy, hy), j), 7)), g.height / 2);
}

// The body falls, pulling the heads along, bounces off the ground once and
// comes to stand on the ground line.
void MoveBody(ObjectSlot& body) {
  const int height = GroupOf(KIND_BODY).height;
  if (body.velY > 0) {
    for (int i = 0; i < HEADS; ++i) {
      if (ObjectSlot* h = NeckPart(i, 0)) h->velY = -1;
    }
    body.velY = WrapAdd(body.velY, 1);
    if (WrapAdd(body.y, height) > kBounceLine) {
      body.velY = -8;
      PlaySound(SE_GROUND_HIT);
      // The heads are flung down and come back up by their windows.
      for (int i = 0; i < HEADS; ++i) {
        if (ObjectSlot* h = NeckPart(i, 0)) {
          h->velX = 0;
          h->velY = 256;
        }
      }
    }
  }
  if (body.velY < 0 && WrapAdd(body.y, height) < kGroundLine) {
    body.y = WrapSub(kGroundLine, height);
    body.velY = 0;
  }
}

// A head can be hurt once its first 120 frames are over, and fires every
// 20 frames in its odd 30-frame periods.
void HeadAttacks(ObjectSlot& h, const FieldPoint& c) {
  if (!RunAttackClock(h)) return;
  h.guard = GUARD_NONE;
  if (SafeDiv(h.frameCount, 30) % 2 == 0) {
    h.frameBase = 0;
    return;
  }
  h.frameBase = 1;
  if (!IsMultiple(h.frameCount, 20)) return;
  const BossPoint aim = PlayerAimPoint();
  if (SpawnObjectToward(OBJ_BULLET_1, gBulletSpeed, c.x, c.y, h.z, aim.x, aim.y, aim.z) >= 0) {
    PlaySound(h.fireSound);
  }
}

// ---------------------------------------------------------------- boss 14

// Nine caution banners drifting across the field: six to the right, three
// between them to the left.
void SpawnCautionRow() {
  PlaySound(SE_CAUTION);
  for (const Banner& b : kBanners) {
    const int slot = CreateObject(OBJ_BOSS14_EFFECT, b.x, b.y, gPlayerPlaneZ);
    ObjectSlot* banner = SlotAt(slot);
    if (banner == nullptr) continue;
    banner->frameBase = b.frameBase;
    StartBossScript(slot, 17, b.step);
  }
}

// The cut-in of attack 2 or 3, over the caution row.
void SpawnBoss14CutIn(int attack) {
  const BossAttack* row = BossAttackRow(gBoss14Attacks, attack);
  if (row == nullptr) return;
  if (ObjectSlot* c = SlotAt(SpawnCutIn(row->cutInMotion, row->cutInSide))) c->layer = 1900;
}

void Boss14Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  StartListedBossAttack(gBoss14Attacks, 1);
  b.state = BOSS14_CROSSES;
  b.stateTimer = -60;
  b.frameCount = 0;
  SpawnBossMagicCircle(slot, c, c.z, 355, 0, 4.0);
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
}

// A bullet of attack 1 or 3 toward (x, y) on the player's plane, colour 7.
int SpawnBoss14Bullet(const BossPoint& c, int zStep, int x, int y) {
  const int bullet = SpawnObjectToward(OBJ_BULLET_4, zStep, c.x, c.y, c.z, x, y, gPlayerSnapshot.z);
  if (ObjectSlot* s = SlotAt(bullet)) s->frameBase = 7;
  return bullet;
}

// Attack 1: in the first half of every 120 frames, a volley every 4 frames
// at a point taken at the start of the half: one bullet at the point and
// two crosses around it, the inner one (radius 800) turning back by 4
// degrees a volley, the outer one (radius 1600) forward.
void Boss14Crosses(ObjectSlot& b, const BossPoint& c) {
  const int t = SafeMod(b.stateTimer, 120);
  if (t >= 60 || !IsMultiple(b.stateTimer, 4)) return;
  if (t == 0) {
    const BossPoint aim = PlayerAimPoint();
    b.save0 = aim.x;
    b.save1 = aim.y;
    b.save2 = 0;
  }
  if (SpawnBoss14Bullet(c, gBulletSpeed, b.save0, b.save1) >= 0) PlaySound(SE_BOSS14_SHOT);
  for (int i = 0; i < 4; ++i) {
    const int a = NormalizeAngle(WrapAdd(b.save2, 90 * i));
    SpawnBoss14Bullet(c, gBulletSpeed, WrapAdd(b.save0, RToInt(RMul(gSinTable[a], 800.0))),
                      WrapAdd(b.save1, RToInt(RMul(-gCosTable[a], 800.0))));
  }
  for (int j = 0; j < 4; ++j) {
    const int a = NormalizeAngle(360 - NormalizeAngle(WrapAdd(b.save2, 90 * j + 45)));
    SpawnBoss14Bullet(c, gBulletSpeed, WrapAdd(b.save0, RToInt(RMul(gSinTable[a], 1600.0))),
                      WrapAdd(b.save1, RToInt(RMul(-gCosTable[a], 1600.0))));
  }
  b.save2 = NormalizeAngle(WrapAdd(b.save2, 356));
}

// A point of a field three times the screen, x drawn first.
struct RandomPoint {
  int x, y;
};
RandomPoint DrawFieldPoint() {
  const int x = GetRandomUpTo(7680);
  const int y = GetRandomUpTo(3840);
  return {x - 2560, y - 1920};
}

// Attack 2: a turret straight ahead in depth at a random point, faster as
// the bullets get faster.
void Boss14PopUps(ObjectSlot& b) {
  const int period = std::max(4, WrapMul(2, WrapSub(16, gBulletSpeed)));
  if (!IsMultiple(b.stateTimer, period)) return;
  const RandomPoint p = DrawFieldPoint();
  PlaySound(SE_HEAVY_BLAST);
  const int turret = SpawnObjectToward(OBJ_TURRET, 1, p.x, p.y, b.z, p.x, p.y, gPlayerSnapshot.z);
  if (ObjectSlot* t = SlotAt(turret)) {
    t->state = 1;
    t->alpha = 100;
  }
}

// Into attack 3: the rings of sixteen turrets, growing around the boss.
void Boss14IntoRings(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  RunFullPhaseChange(slot, kBoss14IntoRings);
  b.state = gDifficulty == 2 ? BOSS14_SHIFTING_RINGS : BOSS14_RINGS;
  b.stateTimer = -120;
  SpawnCautionRow();
  // Entries of turrets that could not be made stay empty.
  for (int i = 0; i < RING_TURRETS; ++i) gBossWork[RING_SLOT_ROW][i] = -1;
  for (int i = 0; i < RING_TURRETS; ++i) {
    const int turret = CreateObject(OBJ_TURRET, c.x, c.y, c.z);
    ObjectSlot* t = SlotAt(turret);
    if (t == nullptr) break;
    t->state = 0;
    t->scale = 0.0;
    t->alpha = 200;
    t->save0 = slot;
    t->save1 = OBJ_BOSS14;
    t->save2 = i;
    gBossWork[RING_SLOT_ROW][i] = turret;
    gBossWork[RING_ROW_ROW][i] = i % 2;
  }
  SpawnBoss14CutIn(3);
}

// Attack 3's rings: eight turrets 45 degrees apart on the outer ring, eight
// on the inner one turning the other way at 0.6 of the radius, all on two
// rows; the depth swings around the boss's.
void PlaceRings(ObjectSlot& b) {
  int d = NormalizeAngle(b.stateTimer);
  b.subState = kRingGrowth;
  b.timer = WrapAdd(b.timer, kRingGrowth);
  if (b.timer >= kRingRadiusMax) {
    b.timer = kRingRadiusMax;
    b.subState = 0;
  }
  const double g = RMul(static_cast<double>(b.timer), 0.001);
  for (int i = 0; i < RING_TURRETS; ++i) {
    d = (d + 45) % 360;
    if (b.state == BOSS14_SHIFTING_RINGS && i < OUTER_TURRETS && d == 180) {
      const int row = GetRandomUpTo(1);
      gBossWork[RING_ROW_ROW][i] = row;
      gBossWork[RING_ROW_ROW][i + OUTER_TURRETS] = row;
    }
    int& entry = gBossWork[RING_SLOT_ROW][i];
    if (entry < 0) continue;
    ObjectSlot* t = SlotAt(entry);
    if (t == nullptr || t->typeCode != OBJ_TURRET) {
      entry = -1;
      continue;
    }
    const int target = gBossWork[RING_ROW_ROW][i] == 0 ? FIELD_CENTRE_Y - 480 : FIELD_CENTRE_Y + 480;
    if (b.state == BOSS14_RINGS) {
      t->y = target;
    } else {
      t->y = WrapAdd(t->y, 8 * Sign(WrapSub(target, t->y)));
    }
    const double bz = static_cast<double>(b.z);
    if (i < OUTER_TURRETS) {
      t->x = RToInt(RAdd(1280.0, RMul(RMul(gSinTable[d], g), 800.0)));
      t->z = RToInt(RSub(bz, RMul(RMul(gCosTable[d], g), 15.0)));
      if (d == 340 && b.timer >= 8000) PlaySound(SE_SWING_B);
    } else {
      const int e = 359 - d;
      t->x = RToInt(RAdd(1280.0, RMul(RMul(RMul(gSinTable[e], g), 800.0), 0.6)));
      t->z = RToInt(RSub(bz, RMul(RMul(RMul(gCosTable[e], g), 15.0), 0.6)));
    }
    // A turret swinging past the player's plane waits on it.
    if (t->z < gPlayerPlaneZ) t->z = gPlayerPlaneZ;
  }
}

// Attack 3's spray: random bullets from the boss, fewer on difficulty 2.
void Boss14Spray(ObjectSlot& b, const BossPoint& c) {
  const int period = std::max(4, WrapMul(4, WrapSub(16, gBulletSpeed)));
  if (!IsMultiple(b.stateTimer, period)) return;
  const int count = b.state == BOSS14_RINGS ? 8 : 5;
  for (int k = 0; k < count; ++k) {
    const RandomPoint p = DrawFieldPoint();
    SpawnBoss14Bullet(c, 2, p.x, p.y);
  }
  PlaySound(b.fireSound);
}

// The opening wait of a phase: the clock runs; whether it is over.
bool ClockRuns(ObjectSlot& b) {
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  return b.stateTimer >= 0;
}

void Boss14CrossAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!ClockRuns(b)) return;
  Boss14Crosses(b, c);
  if (BossPhaseThresholdReached(b)) {
    RunFullPhaseChange(slot, kBoss14IntoPopUps);
    b.stateTimer = -120;
    SpawnCautionRow();
    SpawnBoss14CutIn(2);
  }
}

void Boss14PopUpAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!ClockRuns(b)) return;
  b.guard = GUARD_NONE;
  Boss14PopUps(b);
  if (BossPhaseThresholdReached(b)) Boss14IntoRings(slot, c);
}

// Attack 3, with plain or shifting rings.
void Boss14RingAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  PlaceRings(b);
  if (!ClockRuns(b)) return;
  b.guard = GUARD_NONE;
  Boss14Spray(b, c);
}

}  // namespace

const BossAttackList gBoss14Attacks{.boss = BOSS14_ROW,
                                    .rows = kBoss14AttackRows,
                                    .count = static_cast<int>(std::size(kBoss14AttackRows)),
                                    .opening = 0};

int SpawnBoss14WithRider(int x, int y, int z, bool* riderMade) {
  if (riderMade != nullptr) *riderMade = false;
  const int slot = CreateObject(OBJ_BOSS14, x, y, z);
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartBossScript(slot, 17, 0);
  const int riderZ = WrapSub(gSpawnZ, 80);
  ObjectSlot* rider =
      SpawnRider(slot, OBJ_ATTACHED_OBJECT, FIELD_CENTRE_X, FIELD_CENTRE_Y, riderZ, 0, -400, 0);
  if (rider == nullptr) return slot;
  rider->animPeriod = 2;
  if (riderMade != nullptr) *riderMade = true;
  return slot;
}

int UpdateBoss14FirstForm(int slot) {
  ObjectSlot* p = FirstFormPart(slot);
  if (p == nullptr) return 0;
  ObjectSlot& s = *p;
  if (BossHoldsForPlayerDown()) return 0;
  if (s.hitPoints > 0) PlayPendingHitSound(slot);
  const FieldPoint c = PartCentre(s);
  const int kind = s.subState;

  if (kind == KIND_BODY && s.hitPoints <= 0) {
    HandOverToBoss14(slot, c);
    return 0;
  }
  if (kind == KIND_HEAD && s.hitPoints <= 0) {
    ExplodeBossObject(slot, c.x, c.y);
    CountPartLost();
    return 0;
  }
  if ((kind == KIND_HEAD || kind == KIND_LINK) && (s.state < 0 || s.state >= HEADS)) return 0;
  if (kind == KIND_LINK) {
    if (s.stateTimer < 1 || s.stateTimer > LINKS) return 0;
    if (NeckPart(s.state, 0) == nullptr) {
      // The neck falls apart from the head back, a link about every 7 frames.
      s.velX = s.velY = s.velZ = 0;
      if (NeckPart(s.state, s.stateTimer - 1) == nullptr) {
        s.timer = WrapAdd(s.timer, 1);
        if (s.timer > 6) {
          ExplodeBossObject(slot, c.x, c.y);
          CountPartLost();
        }
      }
      return 0;
    }
  }

  const ObjectSlot* body = LiveBody();
  if (body != nullptr && kind != KIND_BODY) {
    const FieldPoint b = PartCentre(*body);
    if (kind == KIND_HEAD) {
      s.z = WrapAdd(body->z, s.save2);
      BounceHead(s, s.state, b, c);
    } else if (kind == KIND_LINK) {
      PlaceLink(s, *NeckPart(s.state, 0), *body, b);
    }
  }
  s.x = WrapAdd(s.x, s.velX);
  s.y = WrapAdd(s.y, s.velY);
  if (kind == KIND_BODY) MoveBody(s);
  if (kind == KIND_HEAD) HeadAttacks(s, c);
  return 0;
}

int UpdateBoss14(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS14, Bullets(OBJ_BULLET_4, OBJ_TURRET))) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  ObjectSlot& b = *p;
  const BossPoint c = BossCentre(slot);

  switch (b.state) {
    case BOSS14_ENTERING: break;  // its script sets the arrival when in place
    case BOSS14_ARRIVED: Boss14Arrive(slot, c); break;
    case BOSS14_SHIFTING_RINGS: Boss14RingAttack(slot, c); break;
    default: RunBossAttackOfState(gBoss14Attacks, slot, c); break;
  }
  return 0;
}
