// Boss 18 fought by the test pilot on the headless host, brought in by the
// final stage's own flow (the seventeen bosses before it skipped in its
// order): its seven attacks in order with the four shooters around it, the
// only boss 18 there is, the completion counted once for the difficulty
// played in the update its seventh attack breaks, the player disarmed with
// the aim point held, the pickup that reaches the player, the last title and
// cut-in, the player's own beam, the boss gone with its wreck, the stage
// going on to its interlude, and the count still there after the game is
// started again. Frames of the boss in three attacks and of the player's
// beam are saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "stages/services.h"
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

// The final stage's flow state that fights boss 18 (its scene part).
constexpr int kBoss18FlowState = 35;
// The flow's wait after the stage caption, before the first boss.
constexpr int kOpeningWait = 99;
// The flow's first state after boss 18's fight.
constexpr int kInterlude = 37;
constexpr int kFightFrameLimit = 40000;

const ObjectSlot* Boss18() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS18) return &s;
  }
  return nullptr;
}

// A beam grown to most of its size on the player's plane.
bool BeamGrown() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS18_DESCENDER && (s.state == 1 || s.state == 11) && s.scale >= 1.5f) return true;
  }
  return false;
}

int LiveShots() {
  int n = 0;
  for (const PlayerShot& s : gPlayerShots) n += s.shotType != 0;
  return n;
}

// Sends boss 18 next: the final stage's flow, still in its opening wait,
// skips the other seventeen bosses of its order and brings boss 18 in
// itself (scene, card and flash included). False when there is no flow in
// that wait.
bool SendBoss18Next() {
  ObjectSlot* flow = SlotAt(gStageFlowSlot);
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW || flow->subState != kOpeningWait) return false;
  const int* entry = std::find(gFinalBossOrder, gFinalBossOrder + BOSS_ORDER_LENGTH, kBoss18FlowState);
  flow->timer = static_cast<int>(entry - gFinalBossOrder);
  return entry != gFinalBossOrder + BOSS_ORDER_LENGTH;
}

TEST_F(PlayThroughTest, BossEighteenFoughtToItsEndAndTheCompletionKept) {
  StartRunAtStage(18, 1);
  ASSERT_EQ(RunFramesUntil([] { return false; }, 10), -1);
  const int before = gSaveData.completions[1];
  ASSERT_TRUE(SendBoss18Next());
  ASSERT_GE(RunFramesUntil([] { return Boss18() != nullptr; }, 200), 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS01), 0);
  // The arms and curtains leave no way out that the dodge finds: dodging,
  // the pilot would never aim again. It stands and shoots, and is hit.
  SetPilot(PilotOptions{.dodge = false, .keepLives = true});

  StageLog log;
  AttackWatch watch;
  Snapshot arms{"boss18_attack2"};
  Snapshot curtains{"boss18_attack4"};
  Snapshot grown{"boss18_attack5"};
  Snapshot beam{"boss18_player_beam"};
  std::vector<int> states;
  int maxShooters = 0;
  int maxBosses = 0;
  int countedAtState = -1;
  int countAfter = before;
  int disarmedFrame = -1;
  int frame = 0;
  bool aimHeld = true;
  bool shotAfterDisarm = false;
  bool pickupSeen = false;
  bool lastTitleSeen = false;
  bool lastCutInSeen = false;
  bool playerBeamSeen = false;
  const int frames = RunFramesUntil(
      [&] {
        ++frame;
        watch.Look(OBJ_BOSS18, 18, log);
        const ObjectSlot* b = Boss18();
        if (b == nullptr) return true;
        if (states.empty() || states.back() != b->state) {
          states.push_back(b->state);
          if (b->state == 11) {
            countedAtState = gSaveData.completions[1];
            disarmedFrame = frame;
          }
        }
        countAfter = gSaveData.completions[1];
        maxShooters = std::max(maxShooters, CountOfType(OBJ_BOSS18_SHOOTER));
        maxBosses = std::max(maxBosses, CountOfType(OBJ_BOSS18));
        if (disarmedFrame >= 0) {
          aimHeld = aimHeld && gAimX == 640 && gAimY == 960 && gPlayerControl[CONTROL_FIRE_DISABLED] == 1;
          // Shots in flight at the disarm are gone within two seconds; no new ones come.
          if (frame > disarmedFrame + 120 && LiveShots() > 0) shotAfterDisarm = true;
          if (b->state == 11 && CountOfType(OBJ_HOMING_PICKUP) > 0) pickupSeen = true;
          const ObjectSlot* title = SlotAt(gStageWork[STAGE_WORK_ATTACK_TITLE]);
          if (b->state >= 12 && title != nullptr && title->typeCode == OBJ_ATTACK_TITLE && title->frameBase == 10) {
            lastTitleSeen = true;
          }
          if (b->state == 12 && CountOfType(OBJ_CUT_IN) > 0) lastCutInSeen = true;
          for (const ObjectSlot& s : gObjectSlots) {
            if (s.typeCode == OBJ_BOSS18_DESCENDER && s.save2 == gPlayerSnapshot.z + 1) playerBeamSeen = true;
          }
        }
        arms.TakeIf(b->state == 5 && b->stateTimer > 60 && b->lockState != 0 && CountOfType(OBJ_BULLET_4) >= 40);
        curtains.TakeIf(b->state == 7 && BossInSight(*b) && CountOfType(OBJ_BULLET_4) >= 40);
        grown.TakeIf(b->state == 8 && b->lockState != 0 && BeamGrown() && gHitState == 0);
        beam.TakeIf(b->state == 13 && b->stateTimer >= 40);
        return false;
      },
      kFightFrameLimit);
  StopPilot();
  ASSERT_GE(frames, 0) << "boss 18 was not beaten";
  std::printf("boss 18: %d frames, %d misses; attacks", frames, log.misses);
  for (size_t i = 0; i < log.attacks.size(); ++i) std::printf(" %d:%d", log.attacks[i], log.outcomes[i]);
  std::printf("\n");

  EXPECT_EQ(log.attacks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The arrival (state 1) lasts within the update in which the script sets it.
  EXPECT_EQ(states, (std::vector<int>{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(maxShooters, 4);
  EXPECT_EQ(maxBosses, 1);
  EXPECT_EQ(countedAtState, before + 1);
  EXPECT_EQ(countAfter, before + 1);
  EXPECT_TRUE(aimHeld);
  EXPECT_FALSE(shotAfterDisarm);
  EXPECT_TRUE(pickupSeen);
  EXPECT_TRUE(lastTitleSeen);
  EXPECT_TRUE(lastCutInSeen);
  EXPECT_TRUE(playerBeamSeen);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_TRUE(arms.taken);
  EXPECT_TRUE(curtains.taken);
  EXPECT_TRUE(grown.taken);
  EXPECT_TRUE(beam.taken);
  // With the boss gone and its bullets faded, the stage goes on to its interlude.
  EXPECT_GE(RunFramesUntil([] { return SlotAt(gStageFlowSlot)->subState == kInterlude; }, 3000), 0);

  // Leaving the game writes the save files; the next start reads the count back.
  ShutDownGame();
  std::memset(&gSaveData, 0, sizeof gSaveData);
  StartHeadlessGame();
  EXPECT_EQ(gSaveData.completions[1], before + 1);
}

}  // namespace
