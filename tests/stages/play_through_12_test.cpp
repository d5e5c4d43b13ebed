// Stage 12 played by the test pilot on the headless host: its gates,
// ground obstacles and formations, boss 11's first form (the serpent of
// seventeen segments), which hands over to boss 11 when its head is
// destroyed, boss 11's three attacks, the clear and the start of the bonus
// stage 13. On the way a frame of the stage and one of boss 11 drawing its
// star are saved.
#include <gtest/gtest.h>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::ObstacleNearWithEnemies;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

// Whether the boss shows on the screen away from the player's figure.
bool ClearOfThePlayer(const ObjectSlot& b) {
  const FieldPoint player = ImageBoxCentre(gPlayerSnapshot);
  const int dx = b.screenX - player.x;
  const int dy = b.screenY - player.y;
  return b.lockState != 0 && (dx > 240 || dx < -240 || dy > 360 || dy < -360);
}

TEST_F(PlayThroughTest, StageTwelveThroughBossElevenIntoStageThirteen) {
  StartRunAtStage(12, 1);
  // The boss's walls and volleys come thick and fast: the pilot does not
  // step aside from them, which would lose it the time to bring the boss
  // down in attack 2.
  const PilotOptions fight{.dodge = false, .keepLives = true};
  SetPilot(fight);
  Snapshot scenery{"stage12_frame"};
  Snapshot star{"boss11_attack1"};
  bool serpentSeen = false;
  bool headBefore = false;
  bool handedOver = false;  // boss 11 came in the frame the head went
  bool resumed = false;
  StageLog twelve;
  AttackWatch watch;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS11, 11, twelve);
        const int segments = CountOfType(OBJ_BOSS11_FIRST_FORM);
        const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
        const bool head = b != nullptr && b->typeCode == OBJ_BOSS11_FIRST_FORM;
        serpentSeen = serpentSeen || (head && segments == 17);
        if (headBefore && !head && CountOfType(OBJ_BOSS11) == 1) handedOver = true;
        headBefore = head;
        scenery.TakeIf(gStageNumber == 12 && ObstacleNearWithEnemies(OBJ_OBSTACLE_3, 70, 140));
        const bool boss = b != nullptr && b->typeCode == OBJ_BOSS11;
        // The pilot keeps the player under its target: for the picture of
        // the star it lets the cursor rest while the boss flies on, until
        // an edge of the star is out with the boss clear of the player.
        const bool starOut = boss && b->state == 4 && b->stateTimer >= 0;
        if (starOut && !star.taken) SetPilot(PilotOptions{.steer = false, .dodge = false, .keepLives = true});
        star.TakeIf(starOut && b->stateTimer % 120 >= 84 && ClearOfThePlayer(*b) && gHitState == 0 &&
                    CountOfType(OBJ_RESPAWN_CAPTION) == 0 && CountOfType(OBJ_BULLET_5) >= 32);
        if (star.taken && !resumed) {
          SetPilot(fight);
          resumed = true;
        }
        return gStageNumber == 13;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 12 did not end";
  EXPECT_TRUE(serpentSeen);
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(scenery.taken);
  EXPECT_TRUE(star.taken);
  ExpectStagePlayed(12, twelve, {0, 1, 2, 3});
}

}  // namespace
