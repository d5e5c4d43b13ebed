// The final stage and stage 98 played by the test pilot on the headless
// host: the bosses come one after another in their order, each fought
// through its attacks, the next one made as soon as the previous fight has
// left nothing classed; after the last boss the interlude (the flash, the
// vehicle driving off, the last scripted object) and the epilogue starts.
// The pilot flies each boss as it does in the boss's own stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "stages/services.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::BossInSight;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;

constexpr int kEpilogueState = 40;

// One fight of the sequence: the flow state that makes the boss, its type
// and number, the attacks it must show in order, and how the pilot flies it
// (as in the boss's own stage). From the boss's own state `standFrom` on
// (-1 never) the pilot stops dodging and takes the stream head-on.
struct Fight {
  int state, type, number;
  std::vector<int> attacks;
  PilotOptions pilot;
  int standFrom = -1;
};

const PilotOptions kPlain{.keepLives = true};
const PilotOptions kStanding{.dodge = false, .keepLives = true};
const PilotOptions kMinions{.keepLives = true, .obstacleTarget = OBJ_BOSS03_MINION};
const PilotOptions kVisits{.keepLives = true, .preferredTarget = OBJ_BOSS06};
const PilotOptions kKnives{.keepLives = true, .preferredTarget = OBJ_BOSS17};

// Most bosses come without the first form or opening phase of their own
// stage and start at their attack 1.
const std::vector<int> kThree = {1, 2, 3};
const std::vector<int> kFour = {0, 1, 2, 3};

const ObjectSlot* Flow() {
  const ObjectSlot* f = SlotAt(gStageFlowSlot);
  return f != nullptr && f->typeCode == OBJ_STAGE_FLOW ? f : nullptr;
}

// What one sequence showed: a log per fight, the boss types in the order
// the flow made them with the stage reached at each, the flow states in
// the order they came, and whether the vehicle drove in the interlude.
struct SequenceLog {
  std::vector<StageLog> fights;
  std::vector<int> fightFrames;
  std::vector<int> bossTypes;
  std::vector<int> reached;
  std::vector<int> states;
  bool vehicleSeen = false;
  int frames = -1;
};

// Plays the sequence from the start of the stage until the epilogue
// starts. `shot` is taken in the fight of state `shotState` once the boss
// has been up for a while and shows clear of the player, `drive` when the
// vehicle has come near.
SequenceLog PlaySequence(const std::vector<Fight>& fights, Snapshot* shot, int shotState,
                         Snapshot* drive = nullptr) {
  SequenceLog log;
  log.fights.resize(fights.size());
  log.fightFrames.assign(fights.size(), 0);
  std::vector<AttackWatch> watches(fights.size());
  int current = -1;
  bool standing = false;
  log.frames = RunFramesUntil(
      [&] {
        const ObjectSlot* flow = Flow();
        if (flow == nullptr) return false;
        const int state = flow->subState;
        if (log.states.empty() || log.states.back() != state) {
          log.states.push_back(state);
          // The fight's watch starts before the boss state runs (boss 1's
          // attack starts there); the state leaves for its wait once the
          // boss is made.
          const ObjectSlot* b = SlotAt(flow->bossSlot);
          for (size_t i = 0; i < fights.size(); ++i) {
            if (state == fights[i].state) {
              current = static_cast<int>(i);
              standing = false;
              SetPilot(fights[i].pilot);
            }
            if (state == fights[i].state + 1 && b != nullptr) {
              log.bossTypes.push_back(b->typeCode);
              log.reached.push_back(gStageReached);
            }
          }
        }
        if (const ObjectSlot* v = SlotAt(flow->bossSlot); state == 39 && v != nullptr) {
          log.vehicleSeen = log.vehicleSeen || v->typeCode == OBJ_PLAYER_VEHICLE;
          if (drive != nullptr) drive->TakeIf(v->typeCode == OBJ_PLAYER_VEHICLE && v->z < 250);
          return false;
        }
        if (current >= 0) {
          const size_t i = static_cast<size_t>(current);
          const Fight& f = fights[i];
          watches[i].Look(f.type, f.number, log.fights[i]);
          log.fightFrames[i] += 1;
          const ObjectSlot* b = SlotAt(flow->bossSlot);
          const bool bossUp = b != nullptr && b->typeCode == f.type && state == f.state + 1;
          if (bossUp && f.standFrom >= 0 && b->state == f.standFrom && !standing) {
            standing = true;
            SetPilot(kStanding);
          }
          if (shot != nullptr && f.state == shotState && bossUp) {
            shot->TakeIf(flow->stateTimer > 301 && BossInSight(*b) && gHitState == 0);
          }
        }
        return state == kEpilogueState;
      },
      25000 * static_cast<int>(fights.size() + 1));
  return log;
}

// The states from the stage's set-up to the epilogue: each boss state is
// followed by its wait, the waits by the next boss in the order.
std::vector<int> ExpectedStates(const std::vector<Fight>& fights) {
  std::vector<int> states = {0, 99};
  for (const Fight& f : fights) {
    states.push_back(f.state);
    states.push_back(f.state + 1);
  }
  for (int s : {37, 38, 39, kEpilogueState}) states.push_back(s);
  return states;
}

void ExpectFought(const std::vector<Fight>& fights, const SequenceLog& log) {
  ASSERT_GE(log.frames, 0) << "the sequence stopped short";
  std::vector<int> types;
  for (const Fight& f : fights) types.push_back(f.type);
  EXPECT_EQ(log.bossTypes, types);
  EXPECT_EQ(log.states, ExpectedStates(fights));
  EXPECT_TRUE(log.vehicleSeen);
  for (size_t i = 0; i < fights.size(); ++i) {
    SCOPED_TRACE(testing::Message()
                 << "boss " << fights[i].number << " of state " << fights[i].state);
    const StageLog& l = log.fights[i];
    std::printf("boss %d (state %d): %d frames, attacks", fights[i].number, fights[i].state,
                log.fightFrames[i]);
    for (size_t k = 0; k < l.attacks.size(); ++k)
      std::printf(" %d:%d", l.attacks[k], l.outcomes[k]);
    std::printf(", misses %d\n", l.misses);
    EXPECT_TRUE(l.bossSeen);
    EXPECT_EQ(l.attacks, fights[i].attacks);
  }
  std::printf("%d frames\n", log.frames);
}

// Plays on from the epilogue's start: its pages go by on their own and the
// ending roll starts in the same run. Stage 18's clear counts only with no
// miss in the whole stage; stage 98 keeps no clear.
void ExpectEpiloguePlayed(int stage, const SequenceLog& log) {
  int misses = 0;
  for (const StageLog& l : log.fights) misses += l.misses;
  const int before = stage == 18 ? gStageClears[17] : 0;
  // The lives are paid out as score one by one: a pilot that kept them
  // topped up would hold the epilogue for ever. The player is disarmed.
  SetPilot(PilotOptions{.fire = false});
  const int frames = RunFramesUntil([] { return gStageNumber == 99; }, 20000);
  ASSERT_GE(frames, 0) << "the epilogue did not end";
  std::printf("epilogue: %d frames\n", frames);
  EXPECT_EQ(gLives, 0);
  EXPECT_EQ(gLoadedScene, SceneOfStage(99));
  const ObjectSlot* flow = Flow();
  ASSERT_NE(flow, nullptr);
  if (stage == 18) {
    EXPECT_EQ(gStageClears[17], misses == 0 ? 1 : before);
  }
}

TEST_F(PlayThroughTest, StageEighteenSendsItsBossesInTheFinalOrder) {
  StartRunAtStage(18, 1);
  const std::vector<Fight> fights = {
      {1, OBJ_BOSS01, 1, {1}, kPlain},
      {31, OBJ_BOSS16, 16, kThree, kPlain},
      {3, OBJ_BOSS02, 2, kThree, kPlain},
      {17, OBJ_BOSS09, 9, {1, 2, 3}, kStanding},
      {5, OBJ_BOSS03, 3, kThree, kMinions},
      {7, OBJ_BOSS04, 4, kThree, kPlain},
      {25, OBJ_BOSS13, 13, kThree, kPlain, 7},
      {9, OBJ_BOSS05, 5, kThree, kPlain},
      {27, OBJ_BOSS14, 14, kThree, kPlain},
      {23, OBJ_BOSS12, 12, kThree, kStanding},
      {21, OBJ_BOSS11, 11, kThree, kStanding},
      {19, OBJ_BOSS10, 10, kThree, kStanding},
      {13, OBJ_BOSS07, 7, kFour, kPlain},
      {29, OBJ_BOSS15, 15, {1, 2, 3}, kKnives},
      {33, OBJ_BOSS17, 17, {1, 2, 3}, kKnives},
      {11, OBJ_BOSS06, 6, kThree, kVisits},
      {15, OBJ_BOSS08, 8, {1, 2, 3, 4, 5, 6}, kStanding},
      {35, OBJ_BOSS18, 18, {1, 2, 3, 4, 5, 6, 7}, kStanding},
  };
  const int completions = gSaveData.completions[1];
  Snapshot shot{"stage18_boss16"};
  Snapshot drive{"stage18_vehicle"};
  const SequenceLog log = PlaySequence(fights, &shot, 31, &drive);
  ExpectFought(fights, log);
  EXPECT_EQ(log.reached, std::vector<int>(fights.size(), 18));
  EXPECT_EQ(gSaveData.completions[1], completions + 1);
  EXPECT_TRUE(drive.taken);
  EXPECT_TRUE(shot.taken);
  EXPECT_EQ(gStageNumber, 18);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE18);
  ExpectEpiloguePlayed(18, log);
}

TEST_F(PlayThroughTest, StageNinetyEightSendsItsBossesInNumberOrder) {
  StartRunAtStage(98, 1);
  const std::vector<Fight> fights = {
      {1, OBJ_BOSS01, 1, {1}, kPlain},
      {3, OBJ_BOSS02, 2, kThree, kPlain},
      {5, OBJ_BOSS03, 3, kThree, kMinions},
      {7, OBJ_BOSS04, 4, kThree, kPlain},
      {9, OBJ_BOSS05, 5, kThree, kPlain},
      {11, OBJ_BOSS06, 6, kThree, kVisits},
      {13, OBJ_BOSS07, 7, kFour, kPlain},
      {15, OBJ_BOSS08, 8, {1, 2, 3, 4, 5, 6}, kStanding},
      {17, OBJ_BOSS09, 9, {1, 2, 3}, kStanding},
      {19, OBJ_BOSS10, 10, kThree, kStanding},
      {21, OBJ_BOSS11, 11, kThree, kStanding},
      {23, OBJ_BOSS12, 12, kThree, kStanding},
      {25, OBJ_BOSS13, 13, kThree, kPlain, 7},
      {27, OBJ_BOSS14, 14, kThree, kPlain},
      {29, OBJ_BOSS15, 15, {1, 2, 3}, kKnives},
      // Boss 7 once more, as stage 14's mid-boss.
      {50, OBJ_BOSS07, 7, {4, 5}, kPlain},
      // Bosses 16 and 17 come as the mid-bosses of stages 16 and 17: boss
      // 16 fights its attack 4 alone; boss 17's column runs with no attack
      // started (the stage event that starts it in stage 17 is not here),
      // then its hail, attack 5.
      {31, OBJ_BOSS16, 16, {4}, kPlain},
      {33, OBJ_BOSS17, 17, {5}, kKnives},
      {35, OBJ_BOSS18, 18, {1, 2, 3, 4, 5, 6, 7}, kStanding},
  };
  const int completions = gSaveData.completions[1];
  Snapshot shot{"stage98_boss09"};
  const SequenceLog log = PlaySequence(fights, &shot, 17);
  ExpectFought(fights, log);
  // Each boss is fought at the stage where it is met.
  EXPECT_EQ(log.reached,
            (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 14, 16, 17, 18}));
  EXPECT_EQ(gSaveData.completions[1], completions + 1);
  EXPECT_TRUE(shot.taken);
  EXPECT_EQ(gStageNumber, 98);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE98);
  ExpectEpiloguePlayed(98, log);
}

}  // namespace
