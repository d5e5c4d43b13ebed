// The hit-box part riding on its boss: it follows the parent by its
// offsets, holds while the player is down, and ends with the parent (gone,
// or its slot taken by something else) or once its hit points are gone,
// letting go of the player's lock-on.
#include <gtest/gtest.h>

#include "bosses/services.h"
#include "core/object.h"
#include "core/update_pass.h"
#include "tests/support/boss_fixture.h"

namespace {

class BossHitPartTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    boss = CreateObject(OBJ_BOSS06, 1000, 800, 300);
    part = CreateObject(OBJ_BOSS_HIT_PART, 0, 0, 0);
    ASSERT_GE(boss, 0);
    ASSERT_GE(part, 0);
    P().state = boss;
    P().subState = OBJ_BOSS06;
    P().save0 = 120;
    P().save1 = -64;
    P().save2 = -1;
  }
  ObjectSlot& P() { return gObjectSlots[part]; }
  ObjectSlot& B() { return gObjectSlots[boss]; }
  int boss = -1;
  int part = -1;
};

TEST_F(BossHitPartTest, RidesOnItsParentByItsOffsets) {
  P().hitX2 = 200;
  P().hitY2 = 90;
  UpdateBossHitPart(part);
  EXPECT_EQ(P().typeCode, OBJ_BOSS_HIT_PART);
  EXPECT_EQ(P().x, 1120);
  EXPECT_EQ(P().y, 736);
  EXPECT_EQ(P().z, 299);
  B().x = -50;
  B().y = 1900;
  B().z = 44;
  UpdateBossHitPart(part);
  EXPECT_EQ(P().x, 70);
  EXPECT_EQ(P().y, 1836);
  EXPECT_EQ(P().z, 43);
  // Its box and its own fields stay as they are.
  EXPECT_EQ(P().hitShape, HIT_SHAPE_BOX_FIXED);
  EXPECT_EQ(P().hitClass, HIT_CLASS_BOSS_PART);
  EXPECT_EQ(P().hitX2, 200);
  EXPECT_EQ(P().hitY2, 90);
  EXPECT_EQ(P().hitPoints, 1);
}

TEST_F(BossHitPartTest, EndsWithItsParentOrItsHitPoints) {
  struct Case {
    const char* what;
    int parentType;  // what the parent slot holds
    int link;        // the part's parent slot (-2: the boss's)
    int hitPoints;
    int hitState;
    bool ends;
  };
  const Case cases[] = {
      {"riding", OBJ_BOSS06, -2, 1, 0, false},
      {"parent destroyed", 0, -2, 1, 0, true},
      {"parent slot taken by another type", OBJ_BULLET_1, -2, 1, 0, true},
      {"no parent", OBJ_BOSS06, -1, 1, 0, true},
      {"parent beyond the table", OBJ_BOSS06, OBJECT_SLOT_COUNT, 1, 0, true},
      {"parent far beyond", OBJ_BOSS06, 1 << 30, 1, 0, true},
      {"shot down", OBJ_BOSS06, -2, 0, 0, true},
      {"shot below zero", OBJ_BOSS06, -2, -3, 0, true},
      {"parent gone while the player is down", 0, -2, 1, 2, true},
      {"shot down while the player is down", OBJ_BOSS06, -2, 0, 2, true},
      {"riding while the player is down", OBJ_BOSS06, -2, 5, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    B().typeCode = c.parentType;
    P().state = c.link == -2 ? boss : c.link;
    P().hitPoints = c.hitPoints;
    gHitState = c.hitState;
    gPlayerControl[CONTROL_LOCK_TARGET] = part;
    UpdateBossHitPart(part);
    EXPECT_EQ(P().typeCode, c.ends ? 0 : OBJ_BOSS_HIT_PART);
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], c.ends ? -1 : part);
  }
}

TEST_F(BossHitPartTest, HoldsStillWhileThePlayerIsDown) {
  UpdateBossHitPart(part);
  B().x = 2000;
  gHitState = 2;
  UpdateBossHitPart(part);
  EXPECT_EQ(P().x, 1120);
  gHitState = 0;
  UpdateBossHitPart(part);
  EXPECT_EQ(P().x, 2120);
}

}  // namespace
