// The turret: how each state grows and shrinks it, where it holds still or
// flies on, when it changes state or is removed, its fire (the pop-up's one
// volley with its random targets drawn x before y for each bullet, boss
// 15's aimed bursts, the flash's single shot), the hit radius that follows
// its size, the depth range, the end of a one-shot animation and the hold
// while the player is down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::kAim;
using boss_fixture::SlotsOfType;
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

class TurretTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    ImageSetAt(OBJ_TURRET)->radius = 300;
  }
  // A turret at (600, 700, 500) in `state` at `scale`, moving by (3, -2, -4).
  int Make(int state, double scale) {
    slot = CreateObject(OBJ_TURRET, 600, 700, 500);
    EXPECT_GE(slot, 0);
    T().state = state;
    T().scale = scale;
    T().velX = 3;
    T().velY = -2;
    T().velZ = -4;
    return slot;
  }
  ObjectSlot& T() { return gObjectSlots[slot]; }
  bool Gone() const { return gObjectSlots[slot].typeCode != OBJ_TURRET; }
  int slot = -1;
};

TEST_F(TurretTest, EachStateGrowsOrShrinksItToItsBound) {
  struct Case {
    int state;
    double scale;
    int updates;
    double scaleAfter;  // -1: removed
    int stateAfter;
    bool moves;  // still flying by its velocities
  };
  const Case cases[] = {
      {0, 2.98, 1, 3.0, 0, false},
      {0, 3.0, 5, 3.0, 0, false},
      {1, 1.0, 9, 10.0, 1, true},
      {1, 1.0, 10, 10.0, 2, true},
      {2, 1.05, 1, 1.0, 2, true},
      {2, 1.0, 10, 1.0, 2, true},
      {50, 1.98, 1, 2.0, 50, false},
      {50, 2.0, 3, 2.0, 50, false},
      {65, 0.0, 6, 3.0, 65, true},
      {65, 0.0, 7, 3.0, 66, true},
      {66, 3.0, 2, 1.0, 66, true},
      {66, 3.0, 3, -1, 66, false},
      {66, 0.5, 1, -1, 66, false},
      {70, 0.0, 4, 2.0, 70, false},
      {70, 0.0, 5, 2.0, 71, false},
      {71, 0.25, 2, RSub(RSub(0.25, 0.1), 0.1), 71, true},
      {71, 0.25, 3, -1, 71, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Make(c.state, c.scale);
    for (int i = 0; i < c.updates; ++i) UpdateTurret(slot);
    SCOPED_TRACE(testing::Message() << "state " << c.state << " from " << c.scale << ", " << c.updates << " updates");
    if (c.scaleAfter < 0) {
      EXPECT_TRUE(Gone());
      continue;
    }
    ASSERT_FALSE(Gone());
    EXPECT_NEAR(T().scale, c.scaleAfter, 1e-5);
    EXPECT_EQ(T().state, c.stateAfter);
    if (c.moves) {
      EXPECT_EQ(T().x, 600 + 3 * c.updates);
      EXPECT_EQ(T().z, 500 - 4 * c.updates);
    } else {
      EXPECT_EQ(VelocityOf(slot), (Velocity{0, 0, 0}));
    }
  }
  // The ring turret grows 0.05 a frame from nothing: 3.0 in 60 frames.
  SetUp();
  Make(0, 0.0);
  for (int i = 0; i < 59; ++i) UpdateTurret(slot);
  EXPECT_LT(T().scale, 3.0);
  for (int i = 0; i < 5; ++i) UpdateTurret(slot);
  EXPECT_EQ(T().scale, 3.0);
}

TEST_F(TurretTest, ThePopUpFiresOnceAtFullSizeAimedThenAtTwoRandomPoints) {
  Make(1, 1.0);
  SeedRandom(178);
  const int x1 = GetRandomUpTo(7680), y1 = GetRandomUpTo(3840);
  const int x2 = GetRandomUpTo(7680), y2 = GetRandomUpTo(3840);
  SeedRandom(178);
  for (int i = 0; i < 9; ++i) UpdateTurret(slot);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  const BossPoint from{T().x, T().y, T().z};
  UpdateTurret(slot);
  const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(bullets.size(), 3u);
  const BossPoint targets[3] = {kAim, {x1 - 2560, y1 - 1920, 40}, {x2 - 2560, y2 - 1920, 40}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(VelocityOf(bullets[k]), VelocityToward(OBJ_BULLET_4, 2, from, targets[k])) << k;
    EXPECT_EQ(gObjectSlots[bullets[k]].frameBase, 7) << k;
  }
  // Shrinking it fires no more.
  for (int i = 0; i < 100; ++i) UpdateTurret(slot);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 3);
}

TEST_F(TurretTest, BossFifteensTurretFiresAimedBurstsOnItsOwnClock) {
  Make(50, 2.0);
  T().stateTimer = -3;
  std::vector<int> firedAt;
  for (int i = 0; i < 3 + 240; ++i) {
    const int before = CountOfType(OBJ_BULLET_4);
    UpdateTurret(slot);
    if (CountOfType(OBJ_BULLET_4) > before) firedAt.push_back(T().stateTimer);
  }
  // At 0 of every 120, then every 3 frames through 57.
  std::vector<int> want;
  for (int base : {0, 120}) {
    want.push_back(base);
    for (int k = 3; k <= 57; k += 3) want.push_back(base + k);
  }
  want.push_back(240);
  EXPECT_EQ(firedAt, want);
  // The offset to the player from its centre, kept with each shot.
  EXPECT_EQ(T().save0, kAim.x - 600);
  EXPECT_EQ(T().save1, kAim.y - 700);
  EXPECT_EQ(T().save2, 0);
  const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
  EXPECT_EQ(VelocityOf(bullets[0]), VelocityToward(OBJ_BULLET_4, gBulletSpeed, {600, 700, 500}, kAim));
  EXPECT_EQ(gObjectSlots[bullets[0]].frameBase, 0);
}

TEST_F(TurretTest, TheFlashFiresOnlyWhenFarEnough) {
  for (int z : {101, 100}) {
    SetUp();
    Make(65, 3.0);
    T().z = z;
    T().velZ = 0;
    UpdateTurret(slot);
    EXPECT_EQ(T().state, 66);
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), z > 100 ? 1 : 0) << z;
    if (z > 100) {
      const int b = SlotsOfType(OBJ_BULLET_4)[0];
      EXPECT_EQ(VelocityOf(b), VelocityToward(OBJ_BULLET_4, 1, {600, 700, z}, kAim));
      EXPECT_EQ(gObjectSlots[b].frameBase, 0);
    }
  }
}

TEST_F(TurretTest, ItsHitRadiusFollowsItsSize) {
  struct Case {
    int state;
    double scale;
  };
  for (const Case& c : {Case{0, 1.0}, Case{1, 2.5}, Case{2, 7.3}, Case{70, 0.7}}) {
    SetUp();
    Make(c.state, c.scale);
    UpdateTurret(slot);
    EXPECT_EQ(T().hitY2, RToInt(RMul(RMul(300.0, T().scale), 0.8))) << c.state;
  }
}

TEST_F(TurretTest, OutsideTheDepthRangeOrAtTheEndOfAOneShotAnimationItGoes) {
  struct Case {
    const char* what;
    int z, velZ;
    bool gone;
  };
  const Case cases[] = {
      {"beyond the far limit", 1000, 1, true},
      {"at the far limit", 999, 1, false},
      {"behind the camera", 0, -1, true},
      {"at 0", 1, -1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Make(2, 5.0);
    T().z = c.z;
    T().velZ = c.velZ;
    UpdateTurret(slot);
    EXPECT_EQ(Gone(), c.gone) << c.what;
  }
  SetUp();
  Make(0, 1.0);
  T().animLoop = 0;
  T().animFrames = 1;
  T().frameCount = 4;  // a multiple of its animation period
  UpdateTurret(slot);
  EXPECT_TRUE(Gone());
}

TEST_F(TurretTest, WhileThePlayerIsDownItOnlyTurns) {
  Make(1, 9.5);
  gHitState = 2;
  T().spriteAngle = 350;
  UpdateTurret(slot);
  EXPECT_EQ(T().spriteAngle, (350 + 45) % 360);
  EXPECT_EQ(T().scale, 9.5);
  EXPECT_EQ(T().x, 600);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
}

}  // namespace
