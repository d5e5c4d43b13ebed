// The corner formation of stages 4, 5, 16 and 17 (event 49): four enemies
// at the corners of the view at depth 400 that hold their course for ever.
// The player cannot bring them down: pressed into each corner of the field
// with both fire buttons, the player's centre stays 160 field units (half
// its width) from the enemy's screen point, twice the lock-on reach, and
// the straight shots pass it too far inside the view. So they stay; the
// stage flow's fights do not wait for them (a fight that waited for every
// classed object to go would wait for ever) and, when one ends, take them
// away without a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "actors/player_shots.h"
#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tests/support/play_through.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

// The timeline sends nothing else: no other enemy to lock on to or to
// carry a homing shot past a corner.
int NoEvents(int, int, int, int) { return -1; }

// How near the player's centre must come to an enemy's screen point to
// lock on to it, in field units.
constexpr int kLockReach = 80;

class CornerFormationTest : public play_through::PlayThroughTest {
 protected:
  void TearDown() override {
    HeadlessSetPadBits(0);
    SetStageEventRunner(nullptr);
    gSkipRaster = 0;
    play_through::PlayThroughTest::TearDown();
  }
};

TEST_F(CornerFormationTest, PlayerPressedIntoEachCornerCannotHitItsEnemy) {
  gSkipRaster = 1;
  StartRunAtStage(16, 1);
  SetStageEventRunner(NoEvents);
  // The start wait and the player's start hold.
  ASSERT_EQ(RunFramesUntil([] { return false; }, 300), -1);
  ASSERT_NE(gScrollSpeedZ, 0);
  RunStageEvent(49, 160, 120, 0);

  // The enemies in the order they are made, with the pad directions that
  // push the cursor (and the player after it) into their corner.
  struct Corner {
    const char* name;
    int x, y;  // the enemy's place when made
    int pad;
    bool left, top;
  };
  const Corner kCorners[4] = {
      {"top left", gEdgeLeftX[1], gEdgeTopY[1], BTN_LEFT | BTN_UP, true, true},
      {"bottom left", gEdgeLeftX[1], gEdgeBottomY[1], BTN_LEFT | BTN_DOWN, true, false},
      {"top right", gEdgeRightX[1], gEdgeTopY[1], BTN_RIGHT | BTN_UP, false, true},
      {"bottom right", gEdgeRightX[1], gEdgeBottomY[1], BTN_RIGHT | BTN_DOWN, false, false},
  };
  int slots[4] = {-1, -1, -1, -1};
  int found = 0;
  for (int i = 0; i < OBJECT_SLOT_COUNT && found < 4; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    if (s.typeCode == OBJ_ENEMY_7 && s.z == 400) slots[found++] = i;
  }
  ASSERT_EQ(found, 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(gObjectSlots[slots[c]].x, kCorners[c].x) << kCorners[c].name;
  }

  const ImageSet& player = ImageSetFor(OBJ_PLAYER_FLYING);
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(kCorners[c].name);
    const int slot = slots[c];
    const ObjectSlot& enemy = gObjectSlots[slot];
    int nearest = INT_MAX;
    int shotsFlying = 0;
    bool locked = false;
    bool reachedCorner = false;
    int frame = 0;
    RunFramesUntil(
        [&] {
          ++frame;
          int bits = kCorners[c].pad | gButtonMap[1];
          if (frame % 2 == 0) bits |= gButtonMap[0];
          HeadlessSetPadBits(bits);
          const ObjectSlot* p = SlotAt(gInputSlot);
          if (p != nullptr && enemy.typeCode == OBJ_ENEMY_7) {
            const int cx = p->x + player.width / 2;
            const int cy = p->y + player.height / 2;
            nearest = std::min(nearest, GetDistance(cx, cy, enemy.screenX, enemy.screenY));
            const bool atX = kCorners[c].left ? p->x == 0 : p->x == FIELD_WIDTH - player.width;
            const bool atY = kCorners[c].top ? p->y == 0 : p->y == FIELD_HEIGHT - player.height;
            reachedCorner = reachedCorner || (atX && atY);
          }
          for (const PlayerShot& shot : gPlayerShots) shotsFlying += shot.shotType != 0;
          locked = locked || gPlayerControl[CONTROL_LOCK_TARGET] == slot || enemy.lockState == 2;
          return false;
        },
        600);
    EXPECT_TRUE(reachedCorner);
    EXPECT_GT(shotsFlying, 0);
    EXPECT_FALSE(locked);
    EXPECT_EQ(enemy.typeCode, OBJ_ENEMY_7);
    EXPECT_EQ(enemy.hitPoints, 1);
    // At the bottom the player's centre comes as near as half its width,
    // straight beside the enemy.
    if (!kCorners[c].top) {
      EXPECT_EQ(nearest, player.width / 2);
    }
    EXPECT_GE(nearest, kLockReach);
  }
  // They are the only classed objects left, all four remembered as the
  // formation's.
  int classed = 0;
  for (const ObjectSlot& s : gObjectSlots) classed += s.typeCode != 0 && s.hitClass != HIT_CLASS_NONE;
  EXPECT_EQ(classed, 4);
  for (int slot : slots) EXPECT_TRUE(IsCornerEnemy(slot)) << slot;
  // A fight in this state does not wait for them: stage 16's mid-boss fight
  // ends in the next frame, and they are gone without an explosion or score.
  HeadlessSetPadBits(0);
  ObjectSlot& flow = gObjectSlots[gStageFlowSlot];
  ASSERT_EQ(flow.typeCode, OBJ_STAGE_FLOW);
  flow.subState = FLOW_FIGHT;
  flow.stateTimer = 0;
  const int score = gScore;
  ASSERT_EQ(RunFramesUntil([] { return false; }, 1), -1);
  EXPECT_EQ(flow.subState, 11) << "the timeline goes on after the mid-boss";
  for (int slot : slots) {
    EXPECT_EQ(gObjectSlots[slot].typeCode, 0) << slot;
    EXPECT_FALSE(IsCornerEnemy(slot)) << slot;
  }
  EXPECT_EQ(world_fixture::CountOfType(OBJ_EXPLOSION), 0);
  EXPECT_FALSE(AnyClassedObject());
  EXPECT_LE(gScore - score, 2 * gScrollSpeedZ) << "only the frame's distance score (doubled on the ground)";
}

}  // namespace
