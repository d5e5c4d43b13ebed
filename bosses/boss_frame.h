// The skeleton shared by the boss updates: the death procedure, the hold
// while the player is down, the boss centre and the player aim point, aimed
// bullets, parts that ride on the boss, arrival sparks and magic circles,
// and the phase changes that capture one attack and start the next.
#pragma once

#include "core/object.h"

struct BossPoint {
  int x = 0;
  int y = 0;
  int z = 0;
};

// True while the player is down: the boss update stops after its death test.
bool BossHoldsForPlayerDown();

// The centre of the boss: (x, y) for a circle shape, else the middle of the
// image set of its type code; at its depth.
BossPoint BossCentre(int slot);
// The middle of the player's sprite at the player's depth.
BossPoint PlayerAimPoint();

// An aimed bullet of `type` from `from` toward `to` at the bullet speed; when
// created it gets colour variant `variant` and, with playSound, the boss's
// fire sound plays. The bullet's slot or -1.
int FireAimedBullet(int bossSlot, int type, int variant, const BossPoint& from, const BossPoint& to,
                    bool playSound = true);

// Removes an object (type code 0), clearing the lock-on target first when
// it names the object.
void RemoveBossObject(int slot);

// A shot-down minion or part ends: an explosion at (centreX, centreY)
// raised by half the explosion's height, at the object's depth, the
// explosion sound, its score value paid, and the object removed (clearing
// the lock-on target first when it names it).
void ExplodeBossObject(int slot, int centreX, int centreY);

// Removes the running attack's backdrop and title (gStageWork entries
// STAGE_WORK_ATTACK_BACKDROP and STAGE_WORK_ATTACK_TITLE) when they still
// hold them.
void RemoveAttackBackdropAndTitle();
// Removes the object named by gStageWork[index] (0..63) when the entry is
// not -1 and its slot still holds an object of `type`; the entry is kept.
void RemoveStageWorkObject(int index, int type);

// Bullet types cleared at a death or a phase change (-1 = none).
struct BulletTypes {
  int t[5] = {-1, -1, -1, -1, -1};
};
// The list of up to five bullet types, the rest -1 (none):
// Bullets(OBJ_BULLET_4, OBJ_BULLET_5).
constexpr BulletTypes Bullets(int a = -1, int b = -1, int c = -1, int d = -1, int e = -1) {
  return BulletTypes{{a, b, c, d, e}};
}

// The wreck a dead boss leaves at its slot's own x, y, z, with the boss's
// picture, frame base, animation and sprite angle (nothing when the table
// is full).
void LeaveBossWreck(int slot);

// Death procedure: when the slot no longer holds bossType it captures the
// attack, removes backdrop and title, removes every object of the types in
// `removedOutright` without an effect, leaves a wreck (withWreck) with the
// boss's picture and clears the bullets; true then (the update ends).
bool RunBossDeathIfGone(int slot, int bossType, const BulletTypes& bullets, bool withWreck = true,
                        const BulletTypes& removedOutright = BulletTypes{});

// Moves the parts of columns 1..3 of gBossWork that still hold their
// recorded type onto the boss, by their offsets.
void FollowBossParts(int bossSlot);
// The part of column 1..63 of gBossWork when it still holds the type
// recorded for it; else -1.
int LiveBossPart(int column);

// Four orbiting sparks around the boss centre (stops at the first failure).
void SpawnBossSparks(int bossSlot, const BossPoint& centre);
// A magic circle at (centre, z) linked to the boss; its slot or -1.
int SpawnBossMagicCircle(int bossSlot, const BossPoint& centre, int z, int spin, int frameBase,
                         double scale);

// True when the hit points have fallen below half their maximum.
bool BossPhaseThresholdReached(const ObjectSlot& boss);
// Runs an attack's clock (stateTimer) one frame on; whether it has reached
// `wait`. A phase change can start the clock below 0, so that the attack
// waits before it acts.
bool RunAttackClock(ObjectSlot& boss, int wait = 0);

// One timed attack of a boss, a row of the boss's own attack list; the
// row's place in the list is its attack number (the column of the best-time
// table), so an attack number the boss never uses keeps an empty row.
//   state    the boss state the attack runs in (the one its phase change
//            sets); -1 for an attack that is not a state of the boss (it
//            runs through the whole fight, or in the first form)
//   seconds  base seconds c of the time limit, (c + 8 - difficulty) seconds
//   titlePicture  the attack title's picture; -1: the attack shows none
//   cutInMotion, cutInSide  the cut-in that opens it; -1: none
//   run      the attack's frame, called by the boss update while the boss is
//            in `state`, with the boss centre; nullptr where the attack has
//            no pattern of the boss's own (its parts or minions fire)
struct BossAttack {
  int state = -1;
  int seconds = 0;
  int titlePicture = -1;
  int cutInMotion = -1;
  int cutInSide = 0;
  void (*run)(int bossSlot, const BossPoint& centre) = nullptr;
};

// A boss's attack list: its attack-table row (boss number 1..18), its
// attacks (attack 0 first) and the attack its fight opens with when the
// stage brings the boss in: the stage event (or the final stage's flow)
// starts it through StartOpeningBossAttack before it makes the boss; -1
// where the boss starts its first attack itself.
struct BossAttackList {
  int boss = 0;
  const BossAttack* rows = nullptr;
  int count = 0;
  int opening = -1;
};

// The attack table: boss number 0..19 to the boss's attack list (none for
// 0 and 19). Each boss keeps its attacks, their time limits among them, in
// its own file; the table only finds the list by boss number.
extern const BossAttackList* const gAttackTable[20];
// The attack lists of the bosses, each defined in the boss's own file.
extern const BossAttackList gBoss01Attacks;
extern const BossAttackList gBoss02Attacks;
extern const BossAttackList gBoss03Attacks;
extern const BossAttackList gBoss04Attacks;
extern const BossAttackList gBoss05Attacks;
extern const BossAttackList gBoss06Attacks;
extern const BossAttackList gBoss07Attacks;
extern const BossAttackList gBoss08Attacks;
extern const BossAttackList gBoss09Attacks;
extern const BossAttackList gBoss10Attacks;
extern const BossAttackList gBoss11Attacks;
extern const BossAttackList gBoss12Attacks;
extern const BossAttackList gBoss13Attacks;
extern const BossAttackList gBoss14Attacks;
extern const BossAttackList gBoss15Attacks;
extern const BossAttackList gBoss16Attacks;
extern const BossAttackList gBoss17Attacks;
extern const BossAttackList gBoss18Attacks;

// The row of attack `attack` of a list, or nullptr outside it.
const BossAttack* BossAttackRow(const BossAttackList& list, int attack);
// Starts attack `attack` of the list (its time limit from its row).
void StartListedBossAttack(const BossAttackList& list, int attack);
// Runs the attack of the list whose state is the boss's state and which has
// a frame of its own; false when there is none.
bool RunBossAttackOfState(const BossAttackList& list, int bossSlot, const BossPoint& centre);

// Which pattern clock a phase change sets besides the phase clock.
enum { PATTERN_CLOCK_NONE = 0, PATTERN_CLOCK_FRAME_COUNT = 1, PATTERN_CLOCK_TIMER = 2 };

// One phase change of a boss, written as a row with designated initialisers,
// e.g. PhaseChange{.boss = 2, .nextAttack = 2, .bullets = Bullets(OBJ_BULLET_4),
// .nextState = 5, ...}; fields left out keep the defaults below. A boss
// writes its changes through IntoAttack, which fills the attack, the state,
// the title and the cut-in from the attack's row of its list.
struct PhaseChange {
  int boss = 0;               // attack-table row
  int nextAttack = 0;
  BulletTypes bullets;        // of the ending phase
  bool restoreHitPoints = true;
  int nextState = 0;
  int patternClock = PATTERN_CLOCK_NONE;
  int patternClockValue = 0;
  bool removePrevious = false;  // the previous backdrop and title go first
  int titlePicture = 0;
  int cutInMotion = -1;       // -1: no cut-in
  int cutInSide = 0;
  int phaseClock = 0;         // where the next phase's clock starts
  // A magic circle at the boss centre, one depth unit behind, made once the
  // guard is set (before the burst ring); circleSpin is its turn per frame.
  bool magicCircle = false;
  int circleSpin = 0;
  int circleFrameBase = 0;
  double circleScale = 1.0;
  // The boss's own set-up (its minions), run once the guard is set, before
  // the magic circle and the burst ring; nullptr for none.
  void (*ownSetUp)(int bossSlot) = nullptr;
  // With removePrevious: a further gStageWork entry whose object goes with
  // the previous backdrop and title while it holds alsoRemoveType (-1: none).
  int alsoRemoveEntry = -1;
  int alsoRemoveType = 0;
};

// The phase change `change` into attack `attack` of a boss's list (rows,
// boss): the attack number, the boss state and the staging (title picture
// and cut-in) are the attack's row's. An attack outside the list does not
// compile.
template <int N>
constexpr PhaseChange IntoAttack(int boss, const BossAttack (&rows)[N], int attack, PhaseChange change) {
  if (attack < 0 || attack >= N || rows[attack].state < 0 || rows[attack].titlePicture < 0) {
    throw "a phase change into an attack that has no state or title of its own";
  }
  const BossAttack& row = rows[attack];
  change.boss = boss;
  change.nextAttack = attack;
  change.nextState = row.state;
  change.titlePicture = row.titlePicture;
  change.cutInMotion = row.cutInMotion;
  change.cutInSide = row.cutInSide;
  return change;
}

// The phase change without the cut-in, for a boss that shows its attack's
// cut-in itself after its own staging.
constexpr PhaseChange WithoutCutIn(PhaseChange change) {
  change.cutInMotion = -1;
  change.cutInSide = 0;
  return change;
}

// The full phase change: capture, next attack, bullets cleared, hit points,
// state, the boss's own set-up, burst ring, sound, backdrop, title and cut-in.
void RunFullPhaseChange(int bossSlot, const PhaseChange& change);
// The staging of an attack: the burst ring at the boss, the spell sound,
// the previous backdrop and title removed (removePrevious, with the object
// of gStageWork[alsoRemoveEntry] while it holds alsoRemoveType), a new attack
// backdrop and the attack title with picture titlePicture, both recorded in
// gStageWork. The full phase change ends with it (before its cut-in).
void StageBossAttack(int bossSlot, int titlePicture, bool removePrevious, int alsoRemoveEntry = -1,
                     int alsoRemoveType = 0);
// The tinted backdrop of a running attack, drawn behind every 3D object:
// its slot (or -1), also kept in gStageWork[STAGE_WORK_ATTACK_BACKDROP].
int SpawnAttackBackdrop();
// The light phase change: capture, next attack, bullets cleared.
void RunLightPhaseChange(int boss, int nextAttack, const BulletTypes& bullets);

// Hand-over of a first form: when the slot no longer holds firstFormType,
// clears its bullets (bulletType, -1 for none; before or after the capture
// as bulletsFirst says), captures its attack and creates bossType at the
// first form's centre plus (dx, dy), its depth, on movement script `script`
// from `step`. The new boss's slot, or -1 (also when nothing was due);
// *handedOver tells whether the first form was gone.
int RunFirstFormHandOver(int slot, int firstFormType, int bulletType, bool bulletsFirst,
                         int bossType, int dx, int dy, int script, int step, bool* handedOver);

// Objects linked to a parent (magic circles, attached objects, hit parts)
// keep the parent's slot in `state` and the type it had in `subState`; their
// offsets from it are save0..save2. The parent while its slot still holds
// the linked type, else nullptr.
const ObjectSlot* LinkedBossParent(const ObjectSlot& s);
// Puts a linked object on its parent by its offsets.
void FollowBossParent(ObjectSlot& s, const ObjectSlot& parent);

// Starts movement script n at step s on the object (next frame's step).
void StartBossScript(int slot, int script, int step);

// One animation step: on every animPeriod-th frameCount the frame advances,
// wrapping at animFrames; false when a one-shot animation (animLoop 0) has
// just ended (its owner is then removed).
bool StepBossAnimation(ObjectSlot& s);

// The screen shake of the last boss's beams. A beam shakes the screen while
// it grows, burns and shrinks in place (plain or aimed; a sweeping beam
// never does) and sets the shake anew in each of those updates, so once no
// such beam is left the screen must stand still, however they were taken
// away (a phase change, the end of the fight, their own end), or the whole
// picture stays shifted.
bool BeamShakesScreen(const ObjectSlot& s);
// gShakeX and gShakeY := 0 when no beam is left that shakes the screen.
void SettleScreenShake();
