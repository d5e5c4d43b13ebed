// Stage 7 played by the test pilot on the headless host: its obstacles and
// formations, boss 6's two visits (each driven off at half its hit points
// for half its score, then leaving into the distance), the first form with
// its satellites, boss 6's three attacks, the clear and the start of
// stage 8. On the way screenshots of boss 6's attacks are saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::BossInSight;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

// What one visit of boss 6 showed.
struct Visit {
  int slot = -1;
  int state = 0;           // the visitor's attack state (10 or 20)
  bool drivenOff = false;  // it turned to leave from its attack state
  int payOnLeaving = 0;    // what the score rose by in that frame
  bool gone = false;       // it has left the object table
};

// Follows boss 6's visits between frames: a boss 6 in a visitor state is a
// visit; it is driven off when it turns to state 99 from there.
class VisitWatch {
 public:
  void Look() {
    for (Visit& v : visits) {
      if (v.gone) continue;
      const ObjectSlot& s = gObjectSlots[v.slot];
      if (s.typeCode != OBJ_BOSS06) {
        v.gone = true;
        continue;
      }
      if (s.state == 99 && !v.drivenOff && lastState_[v.slot] == v.state) {
        v.drivenOff = true;
        v.payOnLeaving = gScore - lastScore_;
      }
    }
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      const ObjectSlot& s = gObjectSlots[i];
      const bool visitor = s.typeCode == OBJ_BOSS06 && (s.state == 10 || s.state == 20);
      if (visitor && !Following(i)) visits.push_back(Visit{.slot = i, .state = s.state});
      lastState_[i] = s.typeCode == OBJ_BOSS06 ? s.state : -1;
    }
    lastScore_ = gScore;
  }
  std::vector<Visit> visits;

 private:
  bool Following(int slot) const {
    for (const Visit& v : visits) {
      if (v.slot == slot && !v.gone) return true;
    }
    return false;
  }
  int lastState_[OBJECT_SLOT_COUNT] = {};
  int lastScore_ = 0;
};

// Boss 6 itself (not a visitor) while gBossWork's boss column names it.
const ObjectSlot* Boss06() {
  const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][1]);
  return b != nullptr && b->typeCode == OBJ_BOSS06 && b->state >= 2 && b->state <= 6 ? b : nullptr;
}

TEST_F(PlayThroughTest, StageSevenWithBossSixsVisitsIntoStageEight) {
  StartRunAtStage(7, 1);
  // The visitor leaves unless it is driven off in time: the pilot aims at
  // boss 6 before anything else.
  SetPilot(PilotOptions{.keepLives = true, .preferredTarget = OBJ_BOSS06});
  Snapshot circle{"boss06_attack2"};
  Snapshot path{"boss06_attack3"};
  StageLog seven;
  AttackWatch watch;
  VisitWatch visits;
  bool satellitesSeen = false;
  bool visitsOverBeforeTheForm = true;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS06, 6, seven);
        visits.Look();
        if (CountOfType(OBJ_BOSS06_FIRST_FORM) > 0) {
          satellitesSeen = satellitesSeen || CountOfType(OBJ_BOSS06_SATELLITE) == 2;
          for (const Visit& v : visits.visits) visitsOverBeforeTheForm = visitsOverBeforeTheForm && v.gone;
        }
        const ObjectSlot* b = Boss06();
        circle.TakeIf(b != nullptr && b->state == 5 && b->stateTimer > 150 && BossInSight(*b));
        path.TakeIf(b != nullptr && b->state == 6 && b->stateTimer > 180 && CountOfType(OBJ_BOSS06_MINION) >= 10);
        return gStageNumber == 8;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 7 did not end";
  std::printf("stage 7: %d frames, %d misses\n", frames, seven.misses);
  for (size_t i = 0; i < seven.attacks.size() && i < seven.outcomes.size(); ++i) {
    std::printf("  attack %d: %s\n", seven.attacks[i],
                seven.outcomes[i] > 0 ? "captured" : seven.outcomes[i] < 0 ? "failed" : "ran out");
  }

  // Two visits, attack 5 then attack 4, each driven off for half its score
  // (50000 besides the capture bonus) and gone before the stage's boss.
  ASSERT_EQ(visits.visits.size(), 2u);
  EXPECT_EQ(visits.visits[0].state, 10);
  EXPECT_EQ(visits.visits[1].state, 20);
  for (const Visit& v : visits.visits) {
    SCOPED_TRACE(v.state);
    EXPECT_TRUE(v.drivenOff);
    EXPECT_GE(v.payOnLeaving, 50000);
    EXPECT_TRUE(v.gone);
  }
  EXPECT_TRUE(visitsOverBeforeTheForm);
  EXPECT_TRUE(satellitesSeen);
  EXPECT_TRUE(circle.taken);
  EXPECT_TRUE(path.taken);
  // The first form circles above the view for half of every turn, out of
  // the aim cursor's reach, and its time may run out before the pilot
  // brings it down; every other attack is captured or failed.
  ExpectStagePlayed(7, seven, {5, 4, 0, 1, 2, 3}, true);
  for (size_t i = 0; i < seven.attacks.size() && i < seven.outcomes.size(); ++i) {
    if (seven.attacks[i] != 0) {
      EXPECT_NE(seven.outcomes[i], 0) << "attack " << seven.attacks[i] << " ran out";
    }
  }
}

}  // namespace
