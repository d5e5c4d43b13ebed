// The steps every boss update shares.
#include "bosses/boss_frame.h"
#include "bosses/chain_follower.h"

#include "actors/services.h"
#include "bosses/services.h"
#include "core/integer.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/update_pass.h"

// These are the building blocks a boss update calls once per frame: death test, aiming, attached
// parts, attack clock, phase changes and the hand-over from a first form. Nothing holds on to an
// object directly; other objects are named by slot number plus the type code recorded for them,
// and a link counts only while both still match. RunBossDeathIfGone has to come before the rest of
// an update, since a true result ends that update. The running attack's backdrop and title are
// shared through gStageWork, and a phase change replaces them after it has captured the old attack
// and started the next.
bool BossHoldsForPlayerDown() { return gHitState > 1; }

BossPoint BossCentre(int slot) {
  BossPoint p;
  const ObjectSlot* b = SlotAt(slot);
  // An invalid slot gives the point (0, 0, 0), not an error.
  if (b == nullptr) return p;
  const FieldPoint c = ObjectCentre(*b);
  p.x = c.x;
  p.y = c.y;
  p.z = b->z;
  return p;
}

BossPoint PlayerAimPoint() {
  const FieldPoint c = ImageBoxCentre(gPlayerSnapshot);
  BossPoint p;
  p.x = c.x;
  p.y = c.y;
  p.z = gPlayerSnapshot.z;
  return p;
}

int FireAimedBullet(int bossSlot, int type, int variant, const BossPoint& from, const BossPoint& to,
                    bool playSound) {
  const int bullet = SpawnObjectToward(type, gBulletSpeed, from.x, from.y, from.z, to.x, to.y, to.z);
  if (bullet < 0) return -1;
  gObjectSlots[bullet].frameBase = variant;
  const ObjectSlot* b = SlotAt(bossSlot);
  // The bullet does not depend on the boss: with an invalid boss slot it still flies, only
  // silently.
  if (playSound && b != nullptr) PlaySound(b->fireSound);
  return bullet;
}

void RemoveBossObject(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;
  // A slot number can be reused, so a lock-on left here would jump to whatever object takes the
  // slot next.
  if (gPlayerControl[CONTROL_LOCK_TARGET] == slot) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  s->typeCode = OBJ_NONE;
}

void ExplodeBossObject(int slot, int centreX, int centreY) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;
  CreateObject(OBJ_EXPLOSION, centreX, WrapSub(centreY, ImageSetFor(OBJ_EXPLOSION).height / 2), s->z);
  PlaySound(SE_EXPLOSION);
  gScore = WrapAdd(gScore, s->scoreValue);
  // The slot is freed last, so that the explosion cannot be created in it while its depth and
  // score value are still to be read.
  RemoveBossObject(slot);
}

void RemoveStageWorkObject(int index, int type) {
  if (index < 0 || index >= STAGE_WORK_COUNT) return;
  const int slot = gStageWork[index];
  if (slot == -1) return;
  const ObjectSlot* s = SlotAt(slot);
  // The entry outlives its object and the slot may since hold something else; the type test keeps
  // that newcomer from being removed.
  if (s != nullptr && s->typeCode == type) RemoveBossObject(slot);
}

void RemoveAttackBackdropAndTitle() {
  RemoveStageWorkObject(STAGE_WORK_ATTACK_BACKDROP, OBJ_SCREEN_FADE);
  RemoveStageWorkObject(STAGE_WORK_ATTACK_TITLE, OBJ_ATTACK_TITLE);
}

void LeaveBossWreck(int slot) {
  const ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return;
  // The freed boss slot may be the one the wreck takes: copy first.
  const ObjectSlot dead = *b;
  const int wreck = CreateObject(OBJ_BOSS_WRECK, dead.x, dead.y, dead.z);
  if (wreck < 0) return;
  ObjectSlot& w = gObjectSlots[wreck];
  w.imageSet = dead.imageSet;
  w.frameBase = dead.frameBase;
  w.animFrames = dead.animFrames;
  w.animPeriod = dead.animPeriod;
  w.spriteAngle = dead.spriteAngle;
}

bool RunBossDeathIfGone(int slot, int bossType, const BulletTypes& bullets, bool withWreck,
                        const BulletTypes& removedOutright) {
  const ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return true;
  if (b->typeCode == bossType) return false;
  CaptureBossAttack();
  // The outright removals below come before the conversion, so a type named in both lists vanishes
  // without an effect.
  RemoveAttackBackdropAndTitle();
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const int type = gObjectSlots[i].typeCode;
    // Free slots hold 0 and unused list entries are -1, so only positive codes may be compared.
    if (type <= 0) continue;
    for (int t : removedOutright.t) {
      if (t != type) continue;
      RemoveBossObject(i);
      break;
    }
  }
  // Freeing a slot with RemoveBossObject clears only its type code, so the dead boss's position
  // and picture can still be read here.
  if (withWreck) LeaveBossWreck(slot);
  ConvertObjectsToEffect(bullets.t[0], bullets.t[1], bullets.t[2], bullets.t[3], bullets.t[4]);
  return true;
}

int LiveBossPart(int column) {
  if (column < 1 || column >= 64) return -1;
  const int slot = gBossWork[BOSS_WORK_SLOTS][column];
  const ObjectSlot* p = SlotAt(slot);
  // The test against OBJ_NONE matters when the recorded type is itself 0: a free slot would
  // otherwise pass as a live part.
  if (p == nullptr || p->typeCode == OBJ_NONE || p->typeCode != gBossWork[BOSS_WORK_TYPES][column]) return -1;
  return slot;
}

void FollowBossParts(int bossSlot) {
  const ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return;
  for (int c = 1; c <= 3; ++c) {
    const int part = LiveBossPart(c);
    // A column naming the boss itself is skipped, or the boss would be shifted by its own offsets
    // on every call.
    if (part < 0 || part == bossSlot) continue;
    ObjectSlot& p = gObjectSlots[part];
    // The x and y offsets count in steps of 8 position units while depth is unscaled: save0 = -5
    // puts the part 40 units left of the boss. FollowBossParent, in contrast, adds its offsets as
    // they are.
    p.x = b->x + p.save0 * 8;
    p.y = b->y + p.save1 * 8;
    p.z = b->z + p.save2;
  }
}

void SpawnBossSparks(int bossSlot, const BossPoint& centre) {
  const ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    const int spark = CreateObject(OBJ_ORBITING_SPARKS, centre.x, centre.y, centre.z);
    if (spark < 0) return;
    // Slot and type together form the link that LinkedBossParent checks.
    gObjectSlots[spark].state = bossSlot;
    gObjectSlots[spark].subState = b->typeCode;
  }
}

int SpawnBossMagicCircle(int bossSlot, const BossPoint& centre, int z, int spin, int frameBase,
                         double scale) {
  const ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return -1;
  const int circle = CreateObject(OBJ_MAGIC_CIRCLE, centre.x, centre.y, z);
  if (circle < 0) return -1;
  ObjectSlot& c = gObjectSlots[circle];
  c.state = bossSlot;
  c.subState = b->typeCode;
  c.spriteSpin = spin;
  // With these offsets FollowBossParent puts the circle on the boss's x and y, one depth unit
  // further on, whatever z it was created with.
  c.save0 = 0;
  c.save1 = 0;
  c.save2 = 1;
  c.frameBase = frameBase;
  c.scale = scale;
  return circle;
}

bool BossPhaseThresholdReached(const ObjectSlot& boss) {
  // Integer division and a strict comparison: with a maximum of 101 the half is 50, so 50 hit
  // points are not enough and 49 are.
  return boss.hitPoints < boss.maxHitPoints / 2;
}

bool RunAttackClock(ObjectSlot& boss, int wait) {
  // The clock advances before the test: started at -60 with wait 0, it first returns true on the
  // 60th call. It stays true afterwards until the caller resets stateTimer.
  boss.stateTimer = WrapAdd(boss.stateTimer, 1);
  return boss.stateTimer >= wait;
}

void RunLightPhaseChange(int boss, int nextAttack, const BulletTypes& bullets) {
  // The capture names no attack, so it must run before StartBossAttack makes another one current.
  CaptureBossAttack();
  StartBossAttack(boss, nextAttack);
  ConvertObjectsToEffect(bullets.t[0], bullets.t[1], bullets.t[2], bullets.t[3], bullets.t[4]);
}

void RunFullPhaseChange(int bossSlot, const PhaseChange& change) {
  ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return;
  RunLightPhaseChange(change.boss, change.nextAttack, change.bullets);
  if (change.restoreHitPoints) b->hitPoints = b->maxHitPoints;
  b->state = change.nextState;
  b->stateTimer = change.phaseClock;
  b->guard = GUARD_BOUNCE_BLINK;
  if (change.patternClock == PATTERN_CLOCK_FRAME_COUNT) b->frameCount = change.patternClockValue;
  if (change.patternClock == PATTERN_CLOCK_TIMER) b->timer = change.patternClockValue;
  // State, clocks and guard are already set, so the boss's own set-up can rely on them or override
  // them.
  if (change.ownSetUp != nullptr) change.ownSetUp(bossSlot);
  if (change.magicCircle) {
    const BossPoint c = BossCentre(bossSlot);
    SpawnBossMagicCircle(bossSlot, c, WrapAdd(c.z, 1), change.circleSpin, change.circleFrameBase,
                         change.circleScale);
  }
  StageBossAttack(bossSlot, change.titlePicture, change.removePrevious, change.alsoRemoveEntry,
                  change.alsoRemoveType);
  if (change.cutInMotion >= 0) SpawnCutIn(change.cutInMotion, change.cutInSide);
}

void StageBossAttack(int bossSlot, int titlePicture, bool removePrevious, int alsoRemoveEntry, int alsoRemoveType) {
  const ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return;
  CreateObject(OBJ_BURST_RING, b->x, b->y, b->z);
  PlaySound(SE_SPELL);
  // Old objects must go before the new ones are recorded: the entries are overwritten below, and
  // the old slots could then no longer be found.
  if (removePrevious) {
    RemoveAttackBackdropAndTitle();
    if (alsoRemoveEntry >= 0) RemoveStageWorkObject(alsoRemoveEntry, alsoRemoveType);
  }
  SpawnAttackBackdrop();
  // The argument that is the depth for other objects carries the picture number here.
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, titlePicture);
}

int SpawnAttackBackdrop() {
  const int backdrop = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  if (backdrop >= 0) gObjectSlots[backdrop].layer = 20;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = backdrop;
  return backdrop;
}

const ObjectSlot* LinkedBossParent(const ObjectSlot& s) {
  const ObjectSlot* p = SlotAt(s.state);
  if (p == nullptr || p->typeCode == OBJ_NONE || p->typeCode != s.subState) return nullptr;
  return p;
}

void FollowBossParent(ObjectSlot& s, const ObjectSlot& parent) {
  s.x = WrapAdd(parent.x, s.save0);
  s.y = WrapAdd(parent.y, s.save1);
  s.z = WrapAdd(parent.z, s.save2);
}

void HaltAndFallApart(ObjectSlot& f, int beforeType) {
  f.velX = 0;
  f.velY = 0;
  f.velZ = 0;
  f.speed = 0;
  f.scriptIndex = 0;
  f.scriptStep = -1;
  f.scriptWait = 999;
  const ObjectSlot* before = SlotAt(f.save2);
  // While the object before still stands, the timer does not move. Once it is gone, a timer
  // starting at 0 reaches 7 on the seventh call and the hit points drop to 0, so the break travels
  // down the chain one follower at a time.
  if (before != nullptr && before->typeCode == beforeType) return;
  f.timer = WrapAdd(f.timer, 1);
  if (f.timer > 6) f.hitPoints = 0;
}

void StartBossScript(int slot, int script, int step) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;
  s->scriptIndex = script;
  // One step early, with a wait of 1, so that the next advance lands on `step`: step 0 is stored
  // as -1.
  s->scriptStep = step - 1;
  s->scriptWait = 1;
}

bool StepBossAnimation(ObjectSlot& s) {
  // A period of 0 or less means a still picture, and testing it first keeps it out of the multiple
  // test.
  if (s.animPeriod <= 0 || !IsMultiple(s.frameCount, s.animPeriod)) return true;
  ++s.animFrame;
  if (s.animFrame >= s.animFrames) {
    s.animFrame = 0;
    if (s.animLoop == 0) return false;
  }
  return true;
}

int RunFirstFormHandOver(int slot, int firstFormType, int bulletType, bool bulletsFirst,
                         int bossType, int dx, int dy, int script, int step, bool* handedOver) {
  if (handedOver != nullptr) *handedOver = false;
  const ObjectSlot* f = SlotAt(slot);
  if (f == nullptr || f->typeCode == firstFormType) return -1;
  if (handedOver != nullptr) *handedOver = true;
  // The centre from the first form's own image set (its type code is gone).
  int cx = f->x;
  int cy = f->y;
  // A circle's position is already its centre; for other shapes it is the corner, so a 96 wide
  // image adds 48 to x.
  if (f->hitShape != HIT_SHAPE_CIRCLE) {
    const ImageSet& set = ImageSetFor(firstFormType);
    cx += set.width / 2;
    cy += set.height / 2;
  }
  // Depth is copied out now because the new boss may be given the very slot `f` points to.
  const int z = f->z;
  if (bulletsFirst && bulletType >= 0) ConvertObjectsToEffect(bulletType);
  CaptureBossAttack();
  if (!bulletsFirst && bulletType >= 0) ConvertObjectsToEffect(bulletType);
  const int boss = CreateObject(bossType, cx + dx, cy + dy, z);
  // A failed creation returns a negative slot while *handedOver is already true, which tells it
  // apart from a first form still alive.
  if (boss >= 0) StartBossScript(boss, script, step);
  return boss;
}
