// Spawn helpers: depth projection, banner letters, aimed, angled and volley
// spawns and the conversion of objects into pops.
#include "core/spawn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

// A typeCode of 0 marks a free slot, so this counts every object of whatever type. Taking it
// before and after a call shows whether a refused spawn left something behind in the table.
int LiveCount() {
  int n = 0;
  for (const ObjectSlot& s : gObjectSlots) n += s.typeCode != 0;
  return n;
}

// The spawn helpers work on globals, so SetUp rebuilds the trig tables, the player plane, the
// object table and the bullet speed before each test. A test may therefore change gBulletSpeed
// freely. TearDown only empties the object table.
class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const double kDegree = 3.141592654 / 180.0;
    for (int i = 0; i < 180; ++i) gSinTable[i] = std::sin(RMul(static_cast<double>(i), kDegree));
    // The second half is the first with its sign flipped, so entry 180 is the negated entry 0 and
    // not a small remainder of sin(pi). The cosine loop reads both halves and has to come last:
    // the cosine of 270 wraps round to sine entry 0.
    for (int i = 0; i < 180; ++i) gSinTable[i + 180] = -gSinTable[i];
    for (int i = 0; i < 360; ++i) gCosTable[i] = gSinTable[(i + 90) % 360];
    gPlayerPlaneZ = 40;
    ClearObjectsExcept(-1);
    gBulletSpeed = 6;
  }
  void TearDown() override { ClearObjectsExcept(-1); }
};

// The point (1280, 1920) stays put at every depth, and offsets from it scale by z / 40, where 40
// is the player plane from SetUp. For x = 0 at depth 800 the offset of -1280 grows 20 times to
// -25600, which gives -24320.
TEST_F(SpawnTest, ProjectToDepth) {
  int x = 0, y = 0;
  for (int z : {0, 40, 800, 1000}) {
    ProjectToDepth(1280, 1920, z, x, y);
    EXPECT_EQ(x, 1280);
    EXPECT_EQ(y, 1920);
  }
  ProjectToDepth(0, 960, 800, x, y);
  EXPECT_EQ(x, -24320);
  EXPECT_EQ(y, -17280);
  ProjectToDepth(1281, 1921, 20, x, y);  // (-1 * 20) / 40 truncates to 0
  EXPECT_EQ(x, 1280);
  EXPECT_EQ(y, 1920);
}

// save0 receives the letter's horizontal offset from the banner's centre. With five columns 136
// apart that is (column - 3) * 136, so column 1 gives -272 and column 3 gives 0.
TEST_F(SpawnTest, BannerLetters) {
  const int expected[5] = {-272, -136, 0, 136, 272};
  for (int column = 1; column <= 5; ++column) {
    SpawnBannerLetterCentred(9, 20 + column, 5, column, 100, 300);
  }
  int found = 0;
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_BANNER_LETTER) continue;
    // The frame passed in was 20 + column, so the column can be recovered from the object itself
    // and the check does not depend on which slots the letters took.
    int column = s.frameBase - 20;
    ASSERT_GE(column, 1);
    ASSERT_LE(column, 5);
    EXPECT_EQ(s.save0, expected[column - 1]) << column;
    EXPECT_EQ(s.subState, 9);
    ++found;
  }
  EXPECT_EQ(found, 5);
  ClearObjectsExcept(-1);
  // Centring column 3 among 999 would give (3 - 500) * 136. The expected 112 shows that this
  // variant does not centre on its third argument.
  SpawnBannerLetter(4, 7, 999, 3, 0, 0);
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BANNER_LETTER) {
      EXPECT_EQ(s.save0, 112);
    }
  }
  EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 1);
}

TEST_F(SpawnTest, AimedSpawnReachesItsTarget) {
  // Flies from (0, 0, 800) to (1000, 0, 40). The depth of 760 at 6 per frame takes 760 / 6 = 126
  // whole frames, and the sideways distance is spread over those. The velocity is rounded to 8,
  // while the stored speed is cut to 7.
  int slot = SpawnObjectToward(OBJ_BULLET_1, 6, 0, 0, 800, 1000, 0, 40);
  ASSERT_GE(slot, 0);
  const ObjectSlot& s = gObjectSlots[slot];
  EXPECT_EQ(s.typeCode, OBJ_BULLET_1);
  EXPECT_EQ(s.velX, 8);       // 1000 / 126 = 7.94, rounded
  EXPECT_EQ(s.velY, 0);
  EXPECT_EQ(s.velZ, -6);
  EXPECT_EQ(s.heading, 90);
  EXPECT_EQ(s.speed, 7);      // 1000 / 126
  EXPECT_EQ(s.turnRate, 0);
  EXPECT_EQ(s.accel, 0);

  gBulletSpeed = 10;  // no step limit
  // A depth of 2 at step 1 takes two frames, so the sideways distances of -3 and 3 become -1.5 and
  // 1.5 per frame, the two halves that show the rounding direction.
  slot = SpawnObjectToward(OBJ_BULLET_1, 1, 0, 0, 2, -3, 3, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gObjectSlots[slot].velX, -2);  // half away from zero
  EXPECT_EQ(gObjectSlots[slot].velY, 2);
  EXPECT_EQ(gObjectSlots[slot].velZ, -1);
}

// The velocity is a distance divided by a frame count, so a step or a frame count of 0 has to be
// refused. Each refusal returns -1, and the equal live count at the end shows that no half-made
// object keeps a slot.
TEST_F(SpawnTest, AimedSpawnUndoesItselfWhenItCannotMove) {
  int before = LiveCount();
  EXPECT_EQ(SpawnObjectToward(OBJ_BULLET_1, 6, 0, 0, 50, 100, 100, 40), -1);  // step limited to 0
  // Lifts the step limit that decided the case above, so that the following calls fail for their
  // own reasons.
  gBulletSpeed = 10;
  EXPECT_EQ(SpawnObjectToward(OBJ_BULLET_1, 0, 0, 0, 800, 100, 100, 40), -1);  // step 0
  EXPECT_EQ(SpawnObjectToward(OBJ_BULLET_1, 20, 0, 0, 50, 100, 100, 40), -1);  // 10 / 20 = 0 frames
  EXPECT_EQ(SpawnObjectToward(OBJ_BULLET_1, 4, 0, 0, 50, 100, 100, 50), -1);   // same depth
  EXPECT_EQ(LiveCount(), before);
}

TEST_F(SpawnTest, ChildAtAngle) {
  ObjectSlot& parent = gObjectSlots[250];
  parent.typeCode = OBJ_ENEMY_1;
  parent.bulletType = OBJ_BULLET_2;
  parent.spriteAngle = 90;
  parent.mirrored = 0;
  // The child takes its type from the parent's bulletType. With the sixth argument at 1 the
  // parent's spriteAngle of 90 is added to the angle of 0, and heading 90 points along positive x.
  int slot = SpawnChildAtAngle(250, 10, 100, 200, 0, 1, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_BULLET_2);
  EXPECT_EQ(gObjectSlots[slot].heading, 90);
  EXPECT_EQ(gObjectSlots[slot].velX, 10);
  EXPECT_EQ(gObjectSlots[slot].velY, 0);

  parent.mirrored = 1;
  // With the sixth argument at 0 the parent's spriteAngle, still 90, is left out and the heading
  // stays 180, which points along positive y. The mirrored flag is passed on to the child without
  // turning the heading.
  slot = SpawnChildAtAngle(250, 10, 100, 200, 180, 0, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gObjectSlots[slot].heading, 180);
  EXPECT_EQ(gObjectSlots[slot].mirrored, 1);
  EXPECT_EQ(gObjectSlots[slot].velY, 10);

  // A heading that comes out negative stays inside the sine tables.
  parent.mirrored = 0;
  // -400 wraps to 320. The exact velocity is about (-6.43, -7.66), so -6 and -7 show that the
  // parts are cut toward zero here, unlike the rounded ones of an aimed spawn.
  slot = SpawnChildAtAngle(250, 10, 0, 0, -400, 0, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gObjectSlots[slot].heading, 320);
  EXPECT_EQ(gObjectSlots[slot].velX, -6);
  EXPECT_EQ(gObjectSlots[slot].velY, -7);

  // The two indexes just outside the table, below slot 0 and above slot 299, are refused.
  EXPECT_EQ(SpawnChildAtAngle(-1, 10, 0, 0, 0, 0, 0), -1);
  EXPECT_EQ(SpawnChildAtAngle(300, 10, 0, 0, 0, 0, 0), -1);
}

TEST_F(SpawnTest, VolleyFastestFirst) {
  // The last two arguments end up in the bullet's frameBase and spriteSpin.
  SpawnVolleyToward(OBJ_BULLET_4, 3, 1, 0, 0, 800, 0, 0, 40, 2, 5);
  ASSERT_EQ(CountOfType(OBJ_BULLET_4), 1);
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_BULLET_4) continue;
    EXPECT_EQ(s.velZ, -1);
    EXPECT_EQ(s.frameBase, 2);
    EXPECT_EQ(s.spriteSpin, 5);
  }
  ClearObjectsExcept(-1);
  SpawnVolleyToward(OBJ_BULLET_4, 1, 3, 0, 0, 800, 0, 0, 40, 0, 0);
  std::vector<int> steps;
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BULLET_4) steps.push_back(s.velZ);
  }
  // The velocities are gathered in slot order, so this checks the order of creation too: the
  // bullet with step 3 took the lowest slot, then came steps 2 and 1.
  EXPECT_EQ(steps, (std::vector<int>{-3, -2, -1}));
  ClearObjectsExcept(-1);
  SpawnVolleyToward(OBJ_BULLET_4, 0, -5, 0, 0, 800, 0, 0, 40, 0, 0);  // both become 1
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);
}

// A pop belongs at the centre of the object it replaces. With hitShape 0 the position is a corner
// and the image centre is added: 1000 + 40 = 1040 and 500 + 24 = 524. With hitShape 1 the position
// is taken over unchanged.
TEST_F(SpawnTest, ConvertObjectsToPops) {
  // The image sets are global and the fixture does not rebuild them, so the entry changed here is
  // put back further down.
  ImageSet saved110 = gImageSets[OBJ_BULLET_1];
  gImageSets[OBJ_BULLET_1].centreX = 40;
  gImageSets[OBJ_BULLET_1].centreY = 24;
  int a = CreateObject(OBJ_BULLET_1, 1000, 500, 300);
  int b = CreateObject(OBJ_BULLET_2, 700, 600, 200);
  // The control object: its type is not among the codes passed first, so it has to survive that
  // call.
  int c = CreateObject(OBJ_BULLET_3, 100, 100, 100);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  gObjectSlots[a].x = 1000;
  gObjectSlots[a].y = 500;
  gObjectSlots[a].hitShape = 0;
  gObjectSlots[b].x = 700;
  gObjectSlots[b].y = 600;
  gObjectSlots[b].hitShape = 1;  // already the centre
  ConvertObjectsToEffect(OBJ_BULLET_1, OBJ_BULLET_2, -1, -1, -1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_2), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 1);
  ASSERT_EQ(CountOfType(OBJ_BULLET_POP), 2);
  bool sawA = false, sawB = false;
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_BULLET_POP) continue;
    // A pop keeps the depth of its object, which tells the two apart whatever slots they landed
    // in.
    if (s.z == 300) {
      sawA = true;
      EXPECT_EQ(s.x, 1040);
      EXPECT_EQ(s.y, 524);
    } else if (s.z == 200) {
      sawB = true;
      EXPECT_EQ(s.x, 700);
      EXPECT_EQ(s.y, 600);
    }
  }
  EXPECT_TRUE(sawA);
  EXPECT_TRUE(sawB);
  gImageSets[OBJ_BULLET_1] = saved110;

  // A code of 0 never matches: free slots stay free.
  int live = LiveCount();
  // Free slots have typeCode 0, so matching that code would turn the whole empty part of the table
  // into pops.
  ConvertObjectsToEffect(0, -1, 200, 1000, -7);
  EXPECT_EQ(LiveCount(), live);
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 2);

  // Fewer codes: the rest default to -1.
  ConvertObjectsToEffect(OBJ_BULLET_3);
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 3);
}

TEST_F(SpawnTest, FullTable) {
  // Every slot holds a bullet: the first conversion finds no room for its pop
  // but still frees the bullet; the later ones reuse the freed slots.
  for (ObjectSlot& s : gObjectSlots) s.typeCode = OBJ_BULLET_1;
  ConvertObjectsToEffect(OBJ_BULLET_1, -1, -1, -1, -1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  // One less than the table size, because only the first bullet goes without a pop.
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), OBJECT_SLOT_COUNT - 1);

  // One free slot: the volley's fastest bullet takes it, the rest are lost.
  ClearObjectsExcept(-1);
  for (ObjectSlot& s : gObjectSlots) s.typeCode = OBJ_ENEMY_1;
  gObjectSlots[123].typeCode = 0;
  // The result is 0 although the bullet went into slot 123, so it must not be read as a slot
  // index.
  EXPECT_EQ(SpawnVolleyToward(OBJ_BULLET_4, 1, 3, 0, 0, 800, 0, 0, 40, 4, 1), 0);
  ASSERT_EQ(gObjectSlots[123].typeCode, OBJ_BULLET_4);
  EXPECT_EQ(gObjectSlots[123].velZ, -3);
  EXPECT_EQ(gObjectSlots[123].frameBase, 4);
  // The volley used up the last free slot, so from here on every spawn meets a full table and has
  // to leave it unchanged.
  EXPECT_EQ(SpawnObjectToward(OBJ_BULLET_4, 4, 0, 0, 800, 0, 0, 40), -1);
  ObjectSlot& parent = gObjectSlots[5];
  parent.bulletType = OBJ_BULLET_2;
  EXPECT_EQ(SpawnChildAtAngle(5, 10, 0, 0, 0, 0, 0), -1);
  SpawnBannerLetter(0, 1, 0, 1, 0, 0);
  EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 0);
}

}  // namespace
