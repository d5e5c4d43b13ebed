// Boss 11 and its first form. The first form is a serpent of seventeen
// segments that dives in and out of the ground: the head can be hurt only
// above the ground line and fires at the player, the body only bounces
// shots, and every segment crossing the ground line throws up dirt. When
// the head is destroyed the body halts and falls apart from the head
// backward, and boss 11 rises where the head was, with its magic circle.
// Boss 11 draws a five-pointed star of bullets over the player between
// aimed shots, then crossing diagonal volleys, and last a corridor of two
// walls whose middle sways from side to side.
#include <initializer_list>
#include <iterator>

#include "bosses/boss_frame.h"
#include "bosses/chain_follower.h"
#include "bosses/services.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum { BOSS11_ROW = 11 };

// Boss 11's states.
enum {
  BOSS11_ENTERING = 0,
  BOSS11_ARRIVED = 1,
  BOSS11_STAR = 4,
  BOSS11_CROSS = 5,
  BOSS11_CORRIDOR = 6,
};

// First-form segments: the head, and the body segments that follow it.
enum { SEGMENT_HEAD = 0, SEGMENT_BODY = 1 };
// Segment pictures: the head above ground, a body segment above ground, and
// any segment underground.
enum { FRAME_HEAD = 0, FRAME_BODY = 1, FRAME_UNDERGROUND = 2 };

// The ground line: a segment whose y is on it or below is underground.
constexpr int kGroundY = 1920;
// Dirt thrown up by a segment crossing the ground line lands on this row.
constexpr int kDirtY = 2070;

// The star of attack 1: at each of these clock values (of a 120-frame
// cycle) eight bullets go out toward points 300 apart along direction d,
// at depth step s, so that the five edges of 2400 close into a star.
struct StarEdge {
  int clock;
  int direction;
  int zStep;
};
constexpr StarEdge kStarEdges[] = {
    {0, 198, 2}, {40, 54, 3}, {60, 270, 4}, {72, 126, 5}, {80, 342, 6},
};
constexpr int kStarBullets = 8;
constexpr double kStarStep = 300.0;
// How far above the player's aim point the star begins.
constexpr int kStarLift = 1100;
// The aimed shots of attack 1 fall at these clock values of 60.
constexpr int kStarAimedBeats[] = {0, 4, 8, 12};

void Boss11StarAttack(int slot, const BossPoint& c);
void Boss11CrossAttack(int slot, const BossPoint& c);
void Boss11CorridorAttack(int slot, const BossPoint& c);

// Boss 11's attacks. Attack 0 is its first form's, the serpent's: stage
// 12's event starts it as it brings the serpent in.
constexpr BossAttack kBoss11AttackRows[] = {
    {.seconds = 24},
    {.state = BOSS11_STAR, .seconds = 8, .run = Boss11StarAttack},
    {.state = BOSS11_CROSS, .seconds = 9, .titlePicture = 0, .cutInMotion = 3, .cutInSide = 0,
     .run = Boss11CrossAttack},
    {.state = BOSS11_CORRIDOR, .seconds = 25, .titlePicture = 1, .cutInMotion = 3, .cutInSide = 0,
     .run = Boss11CorridorAttack},
};

constexpr PhaseChange kBoss11IntoCross =
    IntoAttack(BOSS11_ROW, kBoss11AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_BULLET_5), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss11IntoCorridor =
    IntoAttack(BOSS11_ROW, kBoss11AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_1), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE, .removePrevious = true});

// Attacks 1 and 2 open with a 60-frame wait.
constexpr int kOpeningClock = -60;

// ---------------------------------------------------------------- first form

bool HeadAlive() {
  const ObjectSlot* head = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  return head != nullptr && head->typeCode == OBJ_BOSS11_FIRST_FORM;
}

// The head is gone: boss 11 rises at its centre with its magic circle. The
// fields are read first, for the freed slot may be taken by what follows.
void HandOverToBoss(const ObjectSlot& head) {
  const BossPoint at{head.x, head.y, head.z};
  const int bulletType = head.bulletType;
  CaptureBossAttack();
  ConvertObjectsToEffect(bulletType, OBJ_BULLET_1);
  const int boss = CreateObject(OBJ_BOSS11, at.x, at.y, at.z);
  if (boss < 0) return;
  StartBossScript(boss, 21, 0);
  // It turns 5 degrees a frame backwards.
  SpawnBossMagicCircle(boss, at, at.z, 355, 0, 1.0);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

void UpdateHead(ObjectSlot& f, const BossPoint& c) {
  // The sound marks every crossing of the ground line.
  if (f.y < kGroundY) {
    if (f.frameBase == FRAME_UNDERGROUND) PlaySound(SE_SNAKE);
    f.frameBase = FRAME_HEAD;
    f.guard = GUARD_NONE;
  } else {
    if (f.frameBase == FRAME_HEAD) PlaySound(SE_SNAKE);
    f.frameBase = FRAME_UNDERGROUND;
    f.guard = GUARD_INTANGIBLE;
  }
  if (f.y >= kGroundY || f.z <= 100 || !IsMultiple(f.frameCount, 8)) return;
  // Each shot raises the bullet speed of the whole stage until it is 5.
  if (gBulletSpeed <= 4) ++gBulletSpeed;
  const BossPoint aim = PlayerAimPoint();
  const int bullet = SpawnObjectToward(f.bulletType, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
  if (bullet >= 0) PlaySound(f.fireSound);
}

void UpdateBody(ObjectSlot& f) {
  if (f.y < kGroundY) {
    f.frameBase = FRAME_BODY;
    f.guard = GUARD_BOUNCE_BLINK;
  } else {
    f.frameBase = FRAME_UNDERGROUND;
    f.guard = GUARD_INTANGIBLE;
  }
  if (HeadAlive()) return;
  // The head is gone: the body halts, and each segment goes seven frames
  // after the one before it.
  HaltAndFallApart(f, OBJ_BOSS11_FIRST_FORM);
}

// Dirt where a segment's middle is within half its height of the ground
// line; one draw for each.
void ThrowDirt(const ObjectSlot& f, const BossPoint& c) {
  if (!IsMultiple(f.frameCount, 2)) return;
  const int h = ImageSetFor(OBJ_BOSS11_FIRST_FORM).height / 2;
  if (c.y <= WrapSub(kGroundY, h) || c.y >= WrapAdd(kGroundY, h)) return;
  const int spread = GetRandomUpTo(800);
  CreateObject(OBJ_BOSS_SCENERY, WrapSub(WrapAdd(c.x, spread), 400), kDirtY, WrapAdd(f.z, 1));
}

// ---------------------------------------------------------------- boss 11

// The star's pattern point: above the player's aim point, at its depth.
void SetStarPoint(ObjectSlot& b) {
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = WrapSub(aim.y, kStarLift);
  b.save2 = aim.z;
}

// In place: attack 1 begins after its opening wait. No sparks, no circle.
void Boss11Arrive(ObjectSlot& b) {
  StartListedBossAttack(gBoss11Attacks, 1);
  b.state = BOSS11_STAR;
  b.stateTimer = kOpeningClock;
  b.frameCount = 0;
  SetStarPoint(b);
}

// One edge of the star: eight bullets toward the pattern point, which moves
// 300 along the edge's direction after each.
void FireStarEdge(ObjectSlot& b, const BossPoint& c, const StarEdge& edge) {
  const double sine = gSinTable[edge.direction];
  const double cosine = gCosTable[edge.direction];
  for (int i = 0; i < kStarBullets; ++i) {
    const int bullet = SpawnObjectToward(OBJ_BULLET_5, edge.zStep, c.x, c.y, c.z, b.save0, b.save1, b.save2);
    if (ObjectSlot* s = SlotAt(bullet)) {
      s->frameBase = 1;
      s->spriteSpin = 30;
    }
    b.save0 = RToInt(RAdd(static_cast<double>(b.save0), RMul(sine, kStarStep)));
    b.save1 = RToInt(RSub(static_cast<double>(b.save1), RMul(cosine, kStarStep)));
  }
  PlaySound(SE_BOSS_SHOT);
}

// Attack 1: the star over the player, with aimed shots between.
void Boss11Star(int slot, ObjectSlot& b, const BossPoint& c) {
  const int k = SafeMod(b.stateTimer, 120);
  if (k == 0) SetStarPoint(b);
  for (const StarEdge& edge : kStarEdges) {
    if (edge.clock == k) FireStarEdge(b, c, edge);
  }
  const int beat = SafeMod(b.stateTimer, 60);
  for (int aimed : kStarAimedBeats) {
    if (aimed == beat) FireAimedBullet(slot, OBJ_BULLET_4, 3, c, PlayerAimPoint());
  }
}

// The beam sound starts again from its beginning.
void RestartBeamSound() {
  if (CheckSoundPlaying(gSoundHandles[SE_BEAM]) == 1) StopSoundHandle(gSoundHandles[SE_BEAM]);
  PlaySound(SE_BEAM);
}

// Attack 2: two diagonals of five volleys each cross over the player in
// every 120 frames; the second half of the cycle is quiet.
void Boss11Cross(ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 6)) return;
  const int k = SafeMod(b.stateTimer, 120);
  if (k >= 60) return;
  const bool first = k < 30;
  const BossPoint aim = PlayerAimPoint();
  if (k == 0 || k == 30) {
    b.save0 = first ? WrapSub(aim.x, 1024) : WrapAdd(aim.x, 1024);
    b.save1 = WrapSub(aim.y, 1024);
  }
  RestartBeamSound();
  SpawnVolleyToward(OBJ_BULLET_1, 2, gBulletSpeed, c.x, c.y, c.z, b.save0, b.save1, aim.z, 0, 30);
  b.save0 = first ? WrapAdd(b.save0, 512) : WrapSub(b.save0, 512);
  b.save1 = WrapAdd(b.save1, 512);
}

// Attack 3: every fifth frame two walls come straight in at the top of the
// field, the two sides of a corridor whose middle sways once every 120
// frames; it narrows as the bullet speed rises, to 1280 from 8 on.
void Boss11Corridor(int slot, ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 5)) return;
  const int narrowing = gBulletSpeed < 8 ? WrapSub(8, gBulletSpeed) : 0;
  const int h = WrapAdd(WrapMul(200, narrowing), 1280) / 2;
  const int angle = WrapMul(SafeMod(b.stateTimer, 120), 3);
  const int xc = RToInt(RAdd(RMul(RMul(gSinTable[angle], 2560.0), 0.25), 1280.0));
  const int halfW = ImageSetFor(OBJ_BULLET_6).width / 2;
  const int playerZ = PlayerAimPoint().z;
  for (const int wallX : {WrapSub(WrapAdd(xc, h), halfW), WrapSub(WrapSub(xc, h), halfW)}) {
    if (SpawnObjectToward(OBJ_BULLET_6, gBulletSpeed, wallX, 0, b.z, wallX, 0, playerZ) < 0) return;
  }
  if (CheckSoundPlaying(gSoundHandles[SE_BOSS11_SHOT]) == 0) PlaySound(SE_BOSS11_SHOT);
  if (SafeMod(b.stateTimer, 60) == 0) FireAimedBullet(slot, OBJ_BULLET_4, 3, c, PlayerAimPoint());
}

void Boss11StarAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b)) return;
  Boss11Star(slot, *b, c);
  if (BossPhaseThresholdReached(*b)) {
    RunFullPhaseChange(slot, kBoss11IntoCross);
    b->stateTimer = kOpeningClock;
  }
}

void Boss11CrossAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b)) return;
  b->guard = GUARD_NONE;
  Boss11Cross(*b, c);
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss11IntoCorridor);
}

// No phase test: it lasts until the boss is destroyed.
void Boss11CorridorAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b, 60)) return;
  b->guard = GUARD_NONE;
  Boss11Corridor(slot, *b, c);
}

}  // namespace

const BossAttackList gBoss11Attacks{.boss = BOSS11_ROW,
                                    .rows = kBoss11AttackRows,
                                    .count = static_cast<int>(std::size(kBoss11AttackRows)),
                                    .opening = 0};

int UpdateBoss11FirstForm(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f == nullptr) return 0;
  if (f->typeCode != OBJ_BOSS11_FIRST_FORM) {
    // Only the head hands over; a destroyed body segment does nothing.
    if (slot == gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]) HandOverToBoss(*f);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);
  if (f->state == SEGMENT_HEAD) UpdateHead(*f, c);
  if (f->state == SEGMENT_BODY) UpdateBody(*f);
  ThrowDirt(*f, c);
  return 0;
}

int UpdateBoss11(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS11, Bullets(OBJ_BULLET_4, OBJ_BULLET_6))) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS11_ENTERING: break;  // its script sets the arrival when in place
    case BOSS11_ARRIVED: Boss11Arrive(*b); break;
    default: RunBossAttackOfState(gBoss11Attacks, slot, c); break;
  }
  return 0;
}
