// The world the boss tests start from: the headless host and the movement
// scripts, an empty object table with the attack timer, empty image sets and
// work tables, the angle tables, the player standing at (1200, 1000) on the
// plane at depth 40, difficulty 1 and bullet speed 6; the same world around
// one boss under test, with the check of its phase change; the capture of an
// attack; and small read-backs of the objects a boss made and of the
// velocities it gave them. Header only.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace boss_fixture {

// The live slots of a type, in slot order.
inline std::vector<int> SlotsOfType(int type) {
  std::vector<int> out;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == type) out.push_back(i);
  }
  return out;
}

// Frees every object of the type; how many there were.
inline int TakeAll(int type) {
  int n = 0;
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != type) continue;
    s.typeCode = 0;
    ++n;
  }
  return n;
}

// Expects the four sparks an arrival makes, each circling the object in
// `slot` of type `type`.
inline void ExpectArrivalSparks(int slot, int type) {
  const std::vector<int> sparks = SlotsOfType(OBJ_ORBITING_SPARKS);
  ASSERT_EQ(sparks.size(), 4u);
  for (int s : sparks) {
    EXPECT_EQ(gObjectSlots[s].state, slot);
    EXPECT_EQ(gObjectSlots[s].subState, type);
  }
}

// Expects one boss of `type` to stand at `at`, kept in the boss work, set to
// start movement script `script` from its first step after one frame with
// `hitPoints`; writes its slot to `slot` (left alone when there is not one).
inline void ExpectBossTookOver(int type, const BossPoint& at, int script, int hitPoints,
                               int& slot) {
  const std::vector<int> bosses = SlotsOfType(type);
  ASSERT_EQ(bosses.size(), 1u);
  slot = bosses[0];
  const ObjectSlot& b = gObjectSlots[slot];
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], slot);
  EXPECT_EQ(b.x, at.x);
  EXPECT_EQ(b.y, at.y);
  EXPECT_EQ(b.z, at.z);
  EXPECT_EQ(b.scriptIndex, script);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(b.scriptWait, 1);
  EXPECT_EQ(b.hitPoints, hitPoints);
}

// The attack the timer runs, read before it ends: its boss and attack, the
// frames it has run, the frames left, the best time kept for it and the
// score then.
struct RunningAttack {
  int boss, attack, elapsed, timeLeft, best, score;
};
inline RunningAttack Running() {
  const ObjectSlot& t = gObjectSlots[gAttackTimerSlot];
  RunningAttack a{t.save1, t.save2, t.save0, t.timer, 0, gScore};
  if (gDifficulty >= 0 && gDifficulty < DIFFICULTY_COUNT && a.boss >= 0 && a.boss < ATTACK_BEST_BOSSES &&
      a.attack >= 0 && a.attack < ATTACK_BEST_ATTACKS) {
    a.best = gAttackBest[gDifficulty][a.boss][a.attack];
  }
  return a;
}

// Expects the attack `a` captured: the bonus for the whole seconds it had
// left paid and shown by the timer's result, and the frames it ran kept as
// its best time unless a shorter one was kept.
inline void ExpectCaptured(const RunningAttack& a) {
  SCOPED_TRACE(testing::Message() << "boss " << a.boss << " attack " << a.attack << " captured");
  ASSERT_GT(a.timeLeft, 0) << "the attack was not running";
  const ObjectSlot& t = gObjectSlots[gAttackTimerSlot];
  const int s = a.timeLeft / 60;
  const int bonus = 1000 * (s + 1) * (s + 2) / 2;
  EXPECT_EQ(gScore - a.score, bonus);
  EXPECT_EQ(t.state, bonus);
  EXPECT_GT(t.stateTimer, 0);  // the result shows
  ASSERT_GE(gDifficulty, 0);
  ASSERT_LT(gDifficulty, DIFFICULTY_COUNT);
  ASSERT_GE(a.boss, 0);
  ASSERT_LT(a.boss, ATTACK_BEST_BOSSES);
  ASSERT_GE(a.attack, 0);
  ASSERT_LT(a.attack, ATTACK_BEST_ATTACKS);
  EXPECT_EQ(gAttackBest[gDifficulty][a.boss][a.attack],
            a.best > 0 && a.best <= a.elapsed ? a.best : a.elapsed);
}

// A velocity of an object in field units per frame.
struct Velocity {
  int x, y, z;
  bool operator==(const Velocity&) const = default;
};
// The velocity an object of the type gets when sent from `from` toward
// `to` with the depth step (made and freed again).
inline Velocity VelocityToward(int type, int zStep, const BossPoint& from, const BossPoint& to) {
  const int ref = SpawnObjectToward(type, zStep, from.x, from.y, from.z, to.x, to.y, to.z);
  if (ref < 0) return {0, 0, 0};
  const Velocity v{gObjectSlots[ref].velX, gObjectSlots[ref].velY, gObjectSlots[ref].velZ};
  gObjectSlots[ref].typeCode = 0;
  return v;
}
inline Velocity VelocityOf(int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  return {s.velX, s.velY, s.velZ};
}

// The player's aim point in this world: its image set has no size, so the
// point is its position.
inline constexpr BossPoint kAim{1200, 1000, 40};

class BossWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartHeadlessPlatform();
    BuildMoveScripts();
  }
  void SetUp() override {
    world_fixture::BuildAngleTables();
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    world_fixture::ClearImageSets();
    gPlayerPlaneZ = 40;
    gFarZ = 1000;
    gFieldBounds[3] = 1920;
    gHitState = 0;
    gFreezeFlag = 0;
    gDifficulty = 1;
    gReplayState = REPLAY_OFF;
    gScore = 0;
    gBulletSpeed = 6;
    gFireInterval = 50;
    gScrollSpeedZ = 4;
    gPanSpeedX = 0;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 1200, 1000, 40);
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    ASSERT_GE(gAttackTimerSlot, 0);
  }
  ObjectSlot& Timer() { return gObjectSlots[gAttackTimerSlot]; }
};

// The world with one boss under test: `boss` is its slot, B() its record.
class OneBossTest : public BossWorldTest {
 protected:
  using Update = int (*)(int slot);
  // Makes the boss of `type` at (x, y, z), updated by `update` in Run.
  void MakeBoss(int type, Update update, int x, int y, int z) {
    update_ = update;
    boss = CreateObject(type, x, y, z);
    ASSERT_GE(boss, 0);
  }
  ObjectSlot& B() { return gObjectSlots[boss]; }
  // Its position as a point.
  BossPoint Centre() { return {B().x, B().y, B().z}; }
  // Runs n updates, advancing the frame counter as the update pass does.
  void Run(int n) {
    ASSERT_NE(update_, nullptr);
    for (int i = 0; i < n; ++i) {
      B().frameCount += 1;
      update_(boss);
    }
  }
  // What a phase change leaves the boss: the attack started next, the
  // state it fights it in, its hit points (refilled or kept) and its phase
  // clock.
  struct NextPhase {
    int attack, state, hitPoints;
    int stateTimer = 0;
  };
  // Expects the phase change from the attack that ran (`ended`, read before
  // the change) into `next`: that attack captured, the next one started for
  // the same boss, and the boss in its state and clock with its hit points,
  // guarded with the blink as the change leaves it.
  void ExpectPhaseChange(const RunningAttack& ended, const NextPhase& next) {
    SCOPED_TRACE(testing::Message() << "into attack " << next.attack);
    ExpectCaptured(ended);
    EXPECT_EQ(Timer().save1, ended.boss);
    EXPECT_EQ(Timer().save2, next.attack);
    EXPECT_EQ(Timer().save0, 0);
    EXPECT_EQ(B().state, next.state);
    EXPECT_EQ(B().stateTimer, next.stateTimer);
    EXPECT_EQ(B().hitPoints, next.hitPoints);
    EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  }
  // The boss in attack state `state` with its state clock at `stateTimer`,
  // the attack timer started on attack `attack` of boss `number`, guarded
  // with the blink as an attack leaves it.
  void EnterAttack(int number, int attack, int state, int stateTimer) {
    StartBossAttack(number, attack);
    B().state = state;
    B().stateTimer = stateTimer;
    B().guard = GUARD_BOUNCE_BLINK;
  }
  int boss = -1;

 private:
  Update update_ = nullptr;
};

// Fills every free slot but the first `n` with debris.
inline void LeaveFree(int n) {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0) continue;
    if (n > 0) {
      --n;
    } else {
      ResetObjectSlot(s).typeCode = OBJ_DEBRIS;
    }
  }
  gFreeSlotCursor = 0;
}

}  // namespace boss_fixture
