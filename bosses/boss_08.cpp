// Boss 8 and its first form. The first form swoops in and out, firing
// aimed shots, and can be hurt only while it holds its pose; shot down, it
// leaves the boss behind. The boss fires rings around the player, a
// lattice of steered bullets that lines a square at the player's depth,
// crosses, groups that burst eight ways, a pinwheel through the field
// centre and parallel volleys while it leaves afterimages. In stage 9 it
// withdraws after its second attack while the stage goes on, and comes
// back when the stage flow calls it (state 90).
#include <algorithm>

#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"

namespace {

enum { BOSS08_ROW = 8 };

enum {
  B8_ARRIVED = 1,
  B8_START = 2,
  B8_ATTACK_1 = 4,
  B8_ATTACK_2 = 5,
  B8_ATTACK_3 = 6,
  B8_ATTACK_4 = 7,
  B8_ATTACK_5 = 8,
  B8_ATTACK_6 = 9,
};

enum { FIRST_FORM_ATTACKING = 0, FIRST_FORM_POSING = 1 };

// The boss leaves its first form's centre this far above.
constexpr int kRiseFromFirstForm = 264;

// The running attack's backdrop, title and stage-bound effect are removed
// (each while its entry still names that object) and forgotten.
void RemoveAttackDressing() {
  static const int kDressing[3][2] = {{STAGE_WORK_ATTACK_BACKDROP, OBJ_SCREEN_FADE},
                                      {STAGE_WORK_ATTACK_TITLE, OBJ_ATTACK_TITLE},
                                      {STAGE_WORK_ATTACK_EFFECT, OBJ_STAGE_BOUND_EFFECT}};
  for (const auto& [entry, type] : kDressing) {
    const ObjectSlot* s = SlotAt(gStageWork[entry]);
    if (s != nullptr && s->typeCode == type) RemoveBossObject(gStageWork[entry]);
    gStageWork[entry] = -1;
  }
}

// The boss's magic circle (its slot in the boss's subState) while it is
// still the circle made for this boss; else nullptr.
ObjectSlot* BossCircle(int bossSlot) {
  const ObjectSlot& b = gObjectSlots[bossSlot];
  ObjectSlot* c = SlotAt(b.subState);
  if (c == nullptr || c->typeCode != OBJ_MAGIC_CIRCLE || c->state != bossSlot) return nullptr;
  return LinkedBossParent(*c) == &b ? c : nullptr;
}

void Attack1Frame(int slot, const BossPoint& c);
void Attack2Frame(int slot, const BossPoint& c);
void Attack3Frame(int slot, const BossPoint& c);
void Attack4Frame(int slot, const BossPoint& c);
void Attack5Frame(int slot, const BossPoint& c);
void Attack6Frame(int slot, const BossPoint& c);

// Boss 8's attacks. Attack 0 is its first form's: stage 9's event starts it
// as it brings the form in. Attack 2 ends in a withdrawal in stage 9, and
// the boss starts attack 3 when the stage flow recalls it.
constexpr BossAttack kBoss08AttackRows[] = {
    {.seconds = 19},
    {.state = B8_ATTACK_1, .seconds = 2, .run = Attack1Frame},
    {.state = B8_ATTACK_2, .seconds = 6, .titlePicture = 0, .cutInMotion = 2, .cutInSide = 4, .run = Attack2Frame},
    {.state = B8_ATTACK_3, .seconds = 10, .run = Attack3Frame},
    {.state = B8_ATTACK_4, .seconds = 15, .titlePicture = 1, .cutInMotion = 2, .cutInSide = 4, .run = Attack4Frame},
    {.state = B8_ATTACK_5, .seconds = 12, .titlePicture = 2, .cutInMotion = 2, .cutInSide = 4, .run = Attack5Frame},
    {.state = B8_ATTACK_6, .seconds = 10, .titlePicture = 3, .cutInMotion = 2, .cutInSide = 4, .run = Attack6Frame},
};

// One change into attack 2, 4, 5 or 6 (its state, title and cut-in are the
// attack's row's).
struct Boss08Change {
  int nextAttack;
  BulletTypes bullets;  // of the ending attack
  bool restoreHitPoints;
  int frameCount;       // the pattern clock the attack starts from
  double circleScale;
  bool newCircle;       // a new circle; else the one there is grows to circleScale
  bool removePrevious;  // the previous backdrop, title and effect go first
};

constexpr Boss08Change kIntoAttack2{.nextAttack = 2,
                                    .bullets = Bullets(OBJ_BULLET_4, OBJ_BULLET_5),
                                    .restoreHitPoints = true,
                                    .frameCount = 23,
                                    .circleScale = 2.0,
                                    .newCircle = true,
                                    .removePrevious = false};
constexpr Boss08Change kIntoAttack4{.nextAttack = 4,
                                    .bullets = Bullets(OBJ_BULLET_5),
                                    .restoreHitPoints = true,
                                    .frameCount = 1,
                                    .circleScale = 3.0,
                                    .newCircle = true,
                                    .removePrevious = false};
constexpr Boss08Change kIntoAttack5{.nextAttack = 5,
                                    .bullets = Bullets(OBJ_STEERED_BULLET),
                                    .restoreHitPoints = true,
                                    .frameCount = 1,
                                    .circleScale = 4.0,
                                    .newCircle = false,
                                    .removePrevious = true};
// The last attack is fought on the half that is left.
constexpr Boss08Change kIntoAttack6{.nextAttack = 6,
                                    .bullets = Bullets(OBJ_BULLET_5, OBJ_STEERED_BULLET),
                                    .restoreHitPoints = false,
                                    .frameCount = 1,
                                    .circleScale = 5.0,
                                    .newCircle = false,
                                    .removePrevious = true};

// The dressing of a new attack: the circle, the burst ring and its sound,
// the backdrop, the title, the cut-in and the stage-bound effect.
void DressAttack(int slot, const Boss08Change& change, const BossAttack& attack) {
  ObjectSlot& b = gObjectSlots[slot];
  if (change.newCircle) {
    const BossPoint c = BossCentre(slot);
    b.subState = SpawnBossMagicCircle(slot, c, WrapAdd(b.z, 1), 2, 1, change.circleScale);
  } else if (ObjectSlot* circle = BossCircle(slot)) {
    circle->scale = change.circleScale;
  }
  CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
  PlaySound(SE_SPELL);
  if (change.removePrevious) RemoveAttackDressing();
  const int backdrop = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  if (backdrop >= 0) gObjectSlots[backdrop].layer = 20;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = backdrop;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, attack.titlePicture);
  SpawnCutIn(attack.cutInMotion, attack.cutInSide);
  const int effect = CreateObject(OBJ_STAGE_BOUND_EFFECT, FIELD_CENTRE_X, FIELD_CENTRE_Y, 500);
  if (ObjectSlot* e = SlotAt(effect)) {
    e->state = 1;  // drawn flat on the screen
    e->layer = 25;
    e->spriteSpin = 359;
    e->subState = gStageNumber;
    e->scale = 1.8;
    e->alpha = 64;
  }
  gStageWork[STAGE_WORK_ATTACK_EFFECT] = effect;
  b.stateTimer = 0;
}

void ChangeAttack(int slot, const Boss08Change& change) {
  const BossAttack* attack = BossAttackRow(gBoss08Attacks, change.nextAttack);
  if (attack == nullptr) return;
  ObjectSlot& b = gObjectSlots[slot];
  RunLightPhaseChange(BOSS08_ROW, change.nextAttack, change.bullets);
  if (change.restoreHitPoints) b.hitPoints = b.maxHitPoints;
  b.state = attack->state;
  b.stateTimer = 0;
  b.frameCount = change.frameCount;
  b.guard = GUARD_BOUNCE_BLINK;
  DressAttack(slot, change, *attack);
}

BossPoint At(int x, int y, int z) { return BossPoint{x, y, z}; }

// A bullet of `type` from `from` toward `to` at the bullet speed with
// colour variant `variant`, not turning (with `sound`, the boss's fire
// sound when it was made); its slot or -1.
int Fire(int slot, int type, int variant, const BossPoint& from, const BossPoint& to, bool sound) {
  const int bullet = FireAimedBullet(slot, type, variant, from, to, sound);
  if (ObjectSlot* s = SlotAt(bullet)) s->spriteSpin = 0;
  return bullet;
}

// ---------------------------------------------------------------- attack 1
// Rings of twelve around the player at each beat of the 30-frame cycle.
struct Ring {
  int beat, radius, firstAngle, variant;
};
const Ring kAttack1Rings[4] = {{4, 800, 0, 3}, {8, 1600, 15, 2}, {12, 2400, 0, 3}, {16, 3200, 15, 2}};

void Attack1(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int beat = SafeMod(b.frameCount, 30);
  const BossPoint aim = PlayerAimPoint();
  if (beat == 0) Fire(slot, OBJ_BULLET_5, 2, c, aim, true);
  for (const Ring& r : kAttack1Rings) {
    if (r.beat != beat) continue;
    const double radius = static_cast<double>(r.radius);
    for (int k = 0; k < 12; ++k) {
      const int a = r.firstAngle + 30 * k;
      const int dx = RToInt(RMul(radius, gSinTable[a]));
      const int dy = RToInt(RMul(radius, gCosTable[a]));
      Fire(slot, OBJ_BULLET_5, r.variant, c, At(WrapAdd(aim.x, dx), WrapSub(aim.y, dy), aim.z), false);
    }
    PlaySound(b.fireSound);
  }
}

// ---------------------------------------------------------------- the lattice
// 56 steered bullets that fly to the border of a square at the player's
// depth (356..2204 across, 36..1884 down) and of a small inner square.
struct LatticeLine {
  bool across;  // a row of targets along x at height `at`, else a column along y at x `at`
  int at;
  int spriteAngle;
};
const LatticeLine kOuterLines[4] = {{true, 36, 90}, {true, 1884, 270}, {false, 356, 0}, {false, 2204, 180}};
const LatticeLine kInnerLines[4] = {{true, 708, 90}, {true, 1212, 270}, {false, 1028, 0}, {false, 1532, 180}};

void FireLatticeBullet(const BossPoint& c, const LatticeLine& line, int i, int pz) {
  const int tx = line.across ? FIELD_CENTRE_X - 168 * i : line.at;
  const int ty = line.across ? line.at : FIELD_CENTRE_Y + 168 * i;
  const int bullet = SpawnObjectToward(OBJ_STEERED_BULLET, 2, c.x, c.y, c.z, tx, ty, pz);
  ObjectSlot* s = SlotAt(bullet);
  if (s == nullptr) return;
  s->hitY2 /= 2;
  s->save0 = tx;
  s->save1 = ty;
  s->save2 = pz;
  s->animFrame = i % 4;  // keeps the sign: a negative start runs through the frames below 4 first
  s->animFrames = 4;
  s->frameBase = 4;
  s->animPeriod = 2;
  s->spriteAngle = line.spriteAngle;
  s->spriteSpin = 0;
  StartBossScript(bullet, 52, 70);
}

void FireLattice(const BossPoint& c) {
  const int pz = gPlayerSnapshot.z;
  for (int i = -5; i <= 5; ++i) {
    for (const LatticeLine& line : kOuterLines) FireLatticeBullet(c, line, i, pz);
  }
  for (int j = -1; j <= 1; ++j) {
    for (const LatticeLine& line : kInnerLines) FireLatticeBullet(c, line, j, pz);
  }
  PlaySound(SE_BARRIER);
}

// ---------------------------------------------------------------- attack 2
void Attack2(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int t = SafeMod(b.stateTimer, 700);
  if (t > 180 && IsMultiple(b.stateTimer, 8)) Fire(slot, OBJ_BULLET_5, 2, c, PlayerAimPoint(), true);
  if (t == 70) FireLattice(c);
}

// The end of attack 2: the boss withdraws in stage 9, else attack 3 begins.
void EndAttack2(int slot) {
  ObjectSlot& b = gObjectSlots[slot];
  ConvertObjectsToEffect(OBJ_STEERED_BULLET, OBJ_BULLET_5);
  b.hitPoints = b.maxHitPoints;
  RemoveAttackDressing();
  if (BossCircle(slot) != nullptr) RemoveBossObject(b.subState);
  CaptureBossAttack();
  if (gStageNumber == 9) {
    // Back to the distance, shots bouncing, until the stage flow calls.
    b.frameBase = 8;
    StartBossScript(slot, 39, 20);
    b.state = BOSS08_WAITING;
  } else {
    StartListedBossAttack(gBoss08Attacks, 3);
    b.state = B8_ATTACK_3;
    b.stateTimer = 0;
    b.guard = GUARD_BOUNCE_BLINK;
  }
  b.frameCount = 1;
  PlaySound(SE_BIG_EXPLOSION);
}

// ---------------------------------------------------------------- attack 3
// Aimed at the player, then four around it diagonally, then four in a cross.
struct Cross {
  int beat, count;
  int dx[4], dy[4];
};
const Cross kAttack3Crosses[3] = {
    {0, 1, {0}, {0}},
    {4, 4, {-300, -300, 300, 300}, {-300, 300, -300, 300}},
    {8, 4, {0, 0, -500, 500}, {-500, 500, 0, 0}},
};

void Attack3(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int beat = SafeMod(b.frameCount, 30);
  const BossPoint aim = PlayerAimPoint();
  for (const Cross& cross : kAttack3Crosses) {
    if (cross.beat != beat) continue;
    bool firstMade = false;
    for (int i = 0; i < cross.count; ++i) {
      const BossPoint to = At(WrapAdd(aim.x, cross.dx[i]), WrapAdd(aim.y, cross.dy[i]), aim.z);
      const bool made = Fire(slot, OBJ_BULLET_5, 0, c, to, false) >= 0;
      if (i == 0) firstMade = made;
    }
    if (firstMade) PlaySound(b.fireSound);
  }
}

// ---------------------------------------------------------------- attack 4
// Groups of eight toward the player and the eight points around it, 1600
// off, that burst eight ways at depth 100.
void Attack4(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (IsMultiple(b.stateTimer, 20)) {
    static const int kGroups[9][2] = {{0, 0},      {-1600, -1600}, {0, -1600}, {1600, -1600}, {-1600, 0},
                                      {1600, 0},   {-1600, 1600},  {0, 1600},  {1600, 1600}};
    for (const auto& [dx, dy] : kGroups) {
      const BossPoint to = At(WrapAdd(aim.x, dx), WrapAdd(aim.y, dy), 100);
      for (int k = 0; k < 8; ++k) {
        const int bullet = Fire(slot, OBJ_STEERED_BULLET, 2, c, to, false);
        ObjectSlot* s = SlotAt(bullet);
        if (s == nullptr) continue;
        s->spriteAngle = 0;
        StartBossScript(bullet, 38, 5 * k);
      }
    }
    PlaySound(b.fireSound);
  }
  // After 3200 frames aimed shots join in.
  if (b.stateTimer > 3200 && IsMultiple(b.stateTimer, 10)) Fire(slot, OBJ_BULLET_5, 0, c, aim, true);
}

// ---------------------------------------------------------------- attack 5
// A shot through the field centre and a pinwheel of four arms around it,
// bending by 10 degrees per 360 of radius.
void Attack5(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int t = b.stateTimer;
  const int period = std::max(WrapSub(23, gBulletSpeed), 2);
  const int pz = gPlayerSnapshot.z;
  if (SafeMod(t, 700) > 180 && IsMultiple(t, period)) {
    Fire(slot, OBJ_BULLET_5, 0, c, At(FIELD_CENTRE_X, FIELD_CENTRE_Y, pz), true);
    int a = SafeMod(t, 360);
    int bAngle = SafeMod(WrapAdd(t, 90), 360);
    for (int i = 1; i <= 7; ++i) {
      const double r = static_cast<double>(360 * i);
      const int arms[2][2] = {{a, 0}, {bAngle, 1}};
      for (const auto& [angle, variant] : arms) {
        const int u = RToInt(RMul(r, gSinTable[angle]));
        const int v = RToInt(RMul(-r, gCosTable[angle]));
        Fire(slot, OBJ_BULLET_5, variant, c, At(FIELD_CENTRE_X + u, FIELD_CENTRE_Y + v, pz), false);
        Fire(slot, OBJ_BULLET_5, variant, c, At(FIELD_CENTRE_X - u, FIELD_CENTRE_Y - v, pz), false);
      }
      a = (a + 350) % 360;
      bAngle = (bAngle + 350) % 360;
    }
  }
  if (SafeMod(t, 700) == 70) FireLattice(c);
}

// ---------------------------------------------------------------- attack 6
// Ten bullets in parallel from points around the boss to the same points
// around the player, each turned to its side.
struct ParallelShot {
  int dx, dy, spriteAngle;
};
const ParallelShot kAttack6Shots[10] = {
    {0, 0, 0},        {0, -232, 0},       {216, 48, 20},   {288, -184, 20},  {400, 152, 40},
    {536, -32, 40},   {-216, 48, 340},    {-288, -184, 340}, {-400, 152, 320}, {-536, -32, 320},
};

void Attack6(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  ObjectSlot* flash = SlotAt(CreateObject(OBJ_BOSS_FLASH, b.x, b.y, b.z));
  if (flash != nullptr) {
    flash->animFrame = b.animFrame;
    flash->frameBase = b.frameBase;
    flash->animPeriod = b.animPeriod;
    flash->mirrored = b.mirrored;
  }
  if (!IsMultiple(b.stateTimer, 16)) return;
  const BossPoint aim = PlayerAimPoint();
  const int variant = 2 + SafeMod(b.stateTimer / 128, 2);  // the colour switches every 128 frames
  for (const ParallelShot& shot : kAttack6Shots) {
    const BossPoint from = At(WrapAdd(c.x, shot.dx), WrapAdd(c.y, shot.dy), c.z);
    const BossPoint to = At(WrapAdd(aim.x, shot.dx), WrapAdd(aim.y, shot.dy), aim.z);
    if (ObjectSlot* s = SlotAt(Fire(slot, OBJ_BULLET_5, variant, from, to, false))) {
      s->spriteAngle = shot.spriteAngle;
    }
  }
  PlaySound(b.fireSound);
}

// The opening wait of an attack: nothing until the phase clock reaches
// `from`, then open to damage every frame.
bool OpenedAt(ObjectSlot& b, int from) {
  if (b.stateTimer < from) return false;
  b.guard = GUARD_NONE;
  return true;
}

// Each attack's frame: the phase clock, the opening wait, the pattern and
// the change into the next attack.
void Attack1Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (b->stateTimer >= 60) Attack1(slot, c);
  if (BossPhaseThresholdReached(*b)) ChangeAttack(slot, kIntoAttack2);
}

void Attack2Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (OpenedAt(*b, 60)) Attack2(slot, c);
  if (BossPhaseThresholdReached(*b)) EndAttack2(slot);
}

void Attack3Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (OpenedAt(*b, 120)) Attack3(slot, c);
  if (BossPhaseThresholdReached(*b)) ChangeAttack(slot, kIntoAttack4);
}

void Attack4Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (OpenedAt(*b, 120)) Attack4(slot, c);
  if (BossPhaseThresholdReached(*b)) ChangeAttack(slot, kIntoAttack5);
}

void Attack5Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (OpenedAt(*b, 60)) Attack5(slot, c);
  if (BossPhaseThresholdReached(*b)) {
    ChangeAttack(slot, kIntoAttack6);
    // Close in, then the dashes.
    StartBossScript(slot, 39, 50);
  }
}

void Attack6Frame(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->stateTimer += 1;
  if (OpenedAt(*b, 90)) Attack6(slot, c);
}

}  // namespace

const BossAttackList gBoss08Attacks{.boss = BOSS08_ROW,
                                    .rows = kBoss08AttackRows,
                                    .count = static_cast<int>(std::size(kBoss08AttackRows)),
                                    .opening = 0};

int UpdateBoss08FirstForm(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f == nullptr) return 0;
  if (f->typeCode != OBJ_BOSS08_FIRST_FORM) {
    // Not shot down but gone beyond the spawn depth: no record, no bonus.
    if (f->z > gSpawnZ) AbandonBossAttack();
    const int boss = RunFirstFormHandOver(slot, OBJ_BOSS08_FIRST_FORM, f->bulletType, false, OBJ_BOSS08, 0,
                                          -kRiseFromFirstForm, 39, 0, nullptr);
    if (boss >= 0) gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = boss;
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  const BossPoint c = BossCentre(slot);
  if (f->state == FIRST_FORM_ATTACKING) {
    f->timer = WrapAdd(f->timer, 1);
    const int beat = SafeMod(f->frameCount, 60);
    if (f->z > 140 && (beat == 10 || beat == 20 || beat == 30)) {
      if (gBulletSpeed <= 2) gBulletSpeed = 3;
      const BossPoint aim = PlayerAimPoint();
      const int bullet = SpawnObjectToward(f->bulletType, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
      if (bullet >= 0) PlaySound(f->fireSound);
    }
  } else if (f->state == FIRST_FORM_POSING) {
    f->timer = WrapAdd(f->timer, 1);
    const int d = WrapAbs(WrapSub(60, f->timer));
    f->subState = d >= 0 && d < 64 ? d / 4 + 1 : 0;
  }
  return 0;
}

int UpdateBoss08(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (b->typeCode != OBJ_BOSS08) {
    RemoveAttackDressing();
    RunBossDeathIfGone(slot, OBJ_BOSS08, Bullets(OBJ_BULLET_5));
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  const BossPoint c = BossCentre(slot);
  switch (b->state) {
    case B8_ARRIVED: b->state = B8_START; break;
    case B8_START:
      StartListedBossAttack(gBoss08Attacks, 1);
      b->state = B8_ATTACK_1;
      b->stateTimer = 0;
      b->frameCount = 0;
      SpawnBossSparks(slot, c);
      break;
    case BOSS08_RECALLED:
      StartListedBossAttack(gBoss08Attacks, 3);
      b->frameBase = 0;
      // It comes back and starts attack 3 once it is in place.
      StartBossScript(slot, 39, 30);
      b->state = BOSS08_WAITING;
      break;
    // 99: withdrawn, or waiting for its script.
    default: RunBossAttackOfState(gBoss08Attacks, slot, c); break;
  }
  return 0;
}
