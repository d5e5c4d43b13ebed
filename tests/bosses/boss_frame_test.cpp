// The shared boss steps: death procedure, part follow, sparks, the boss
// centre and the full phase change with its staging objects.
#include "bosses/boss_frame.h"

#include <gtest/gtest.h>

#include "actors/services.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::ExpectCaptured;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using world_fixture::CountOfType;
using world_fixture::FirstOfType;

// Fills every free slot with a harmless placeholder object.
void FillTable() { world_fixture::FillFreeSlots(OBJ_DEBRIS); }

// Each test starts from a cleared object table that holds a single attack timer object, so slot
// numbers such as 20 or 40 can be picked freely and counts by type start at zero.
class BossFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  // The table is cleared first and the timer is created last, because the clear would remove a
  // timer made earlier. Image sets are zeroed too, so a box-shaped object has its centre at its
  // own x and y unless a test gives its type a size.
  void SetUp() override {
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    for (ImageSet& s : gImageSets) s = ImageSet{};
    gHitState = 0;
    gDifficulty = 1;
    gReplayState = REPLAY_OFF;
    gScore = 0;
    gBulletSpeed = 6;
    // -1 means that nothing is locked on, the same value the death procedure must restore when it
    // removes the locked object.
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    // A failed creation has to stop the test here, since Timer() uses this slot as an index
    // without checking it.
    ASSERT_GE(gAttackTimerSlot, 0);
  }
  // A boss-like object placed directly in a slot.
  int PlaceBoss(int slot, int type, int x, int y, int z) {
    // The slot is chosen by the caller and handed back unchanged. Bullets, fades and titles are
    // placed this way too. Hit points of 50 out of 50 put the phase threshold at 25.
    ObjectSlot& s = world_fixture::PlaceObject(slot, type, x, y, z);
    s.maxHitPoints = 50;
    s.hitPoints = 50;
    return slot;
  }
  ObjectSlot& Timer() { return gObjectSlots[gAttackTimerSlot]; }
};

// For a box the centre is the origin plus half the image size in integer division: 100 + 1001 / 2
// = 600 and 200 + 641 / 2 = 520. Depth is passed through.
TEST_F(BossFrameTest, CentreIsBoxMiddleOrCircleOrigin) {
  gImageSets[OBJ_BOSS03].width = 1001;
  gImageSets[OBJ_BOSS03].height = 641;
  PlaceBoss(10, OBJ_BOSS03, 100, 200, 300);
  BossPoint c = BossCentre(10);
  EXPECT_EQ(c.x, 600);
  EXPECT_EQ(c.y, 520);
  EXPECT_EQ(c.z, 300);
  // A circle's x and y already are its centre, so the image size must not be added.
  gObjectSlots[10].hitShape = HIT_SHAPE_CIRCLE;
  c = BossCentre(10);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, 200);
  // Negative halves truncate toward zero.
  gImageSets[OBJ_BOSS03].width = -7;
  // -7 / 2 is -3, giving 100 - 3 = 97. Rounding down, as a right shift does, would give 96.
  gObjectSlots[10].hitShape = HIT_SHAPE_BOX;
  EXPECT_EQ(BossCentre(10).x, 97);
}

TEST_F(BossFrameTest, DeathProcedureCapturesClearsAndLeavesWreck) {
  const int boss = PlaceBoss(20, OBJ_BOSS03, 1000, 900, 300);
  // The values differ from each other so that a field copied to the wrong place in the wreck shows
  // up.
  gObjectSlots[boss].frameBase = 4;
  gObjectSlots[boss].animFrames = 3;
  gObjectSlots[boss].animPeriod = 5;
  gObjectSlots[boss].spriteAngle = 33;
  gObjectSlots[boss].imageSet = 77;
  PlaceBoss(30, OBJ_SCREEN_FADE, 0, 0, 0);
  PlaceBoss(31, OBJ_ATTACK_TITLE, 0, 0, 0);
  // The stage work table remembers the slots of the backdrop and the title, and the death
  // procedure finds them through it.
  gStageWork[0] = 30;
  gStageWork[1] = 31;
  PlaceBoss(40, OBJ_BULLET_4, 5, 5, 100);
  PlaceBoss(41, OBJ_BULLET_5, 5, 5, 100);
  PlaceBoss(42, OBJ_BULLET_1, 5, 5, 100);
  StartBossAttack(3, 0);

  BulletTypes bullets;
  bullets.t[0] = OBJ_BULLET_4;
  bullets.t[1] = OBJ_BULLET_5;
  // While the slot still holds the boss type the call returns false and leaves the attack clock as
  // it was started.
  EXPECT_FALSE(RunBossDeathIfGone(boss, OBJ_BOSS03, bullets));
  EXPECT_EQ(Timer().timer, 1200);

  // Only the type code is cleared. Position and animation fields stay in the slot, and the wreck
  // is built from them.
  gObjectSlots[boss].typeCode = 0;  // destroyed by the enemy step
  // As both share one slot, the boss's fields must be saved before the wreck is created, or the
  // new object's values would be copied onto itself.
  gFreeSlotCursor = boss;           // the wreck takes the freed slot itself
  // The running attack is recorded before the call that ends it, so that the capture can be
  // checked against it afterwards.
  const RunningAttack zero = Running();
  EXPECT_TRUE(RunBossDeathIfGone(boss, OBJ_BOSS03, bullets));
  ExpectCaptured(zero);
  EXPECT_EQ(gObjectSlots[30].typeCode, 0);
  EXPECT_EQ(gObjectSlots[31].typeCode, 0);
  const int wreck = FirstOfType(OBJ_BOSS_WRECK);
  ASSERT_GE(wreck, 0);
  const ObjectSlot& w = gObjectSlots[wreck];
  EXPECT_EQ(w.x, 1000);
  EXPECT_EQ(w.y, 900);
  EXPECT_EQ(w.z, 300);
  EXPECT_EQ(w.imageSet, 77);
  EXPECT_EQ(w.frameBase, 4);
  EXPECT_EQ(w.animFrames, 3);
  EXPECT_EQ(w.animPeriod, 5);
  EXPECT_EQ(w.spriteAngle, 33);
  EXPECT_EQ(gObjectSlots[40].typeCode, 0);
  EXPECT_EQ(gObjectSlots[41].typeCode, 0);
  // This bullet type is not in the list, so it survives. The two listed bullets are removed and
  // each leaves a pop.
  EXPECT_EQ(gObjectSlots[42].typeCode, OBJ_BULLET_1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 2);
}

// A remembered slot number proves nothing by itself: the type in the slot must still match before
// it is removed, and -1 must be skipped. The last argument, false, turns the wreck off.
TEST_F(BossFrameTest, DeathLeavesReusedBackdropSlotsAlone) {
  const int boss = PlaceBoss(20, OBJ_BOSS03, 0, 0, 300);
  PlaceBoss(30, OBJ_ENEMY_1, 0, 0, 100);  // the backdrop's slot reused
  gStageWork[0] = 30;
  gStageWork[1] = -1;
  gObjectSlots[boss].typeCode = 0;
  EXPECT_TRUE(RunBossDeathIfGone(boss, OBJ_BOSS03, BulletTypes{}, false));
  EXPECT_EQ(gObjectSlots[30].typeCode, OBJ_ENEMY_1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 0);
}

TEST_F(BossFrameTest, DeathRemovesSomeTypesOutrightBeforeTheWreck) {
  const int boss = PlaceBoss(20, OBJ_BOSS07, 100, 200, 300);
  PlaceBoss(40, OBJ_BULLET_1, 5, 5, 100);
  PlaceBoss(41, OBJ_STEERED_BULLET, 5, 5, 100);
  PlaceBoss(42, OBJ_BULLET_4, 5, 5, 100);
  PlaceBoss(43, OBJ_BULLET_5, 5, 5, 100);
  // The locked object is one of those about to be removed, so the lock has to be released along
  // with it.
  gPlayerControl[CONTROL_LOCK_TARGET] = 41;
  gObjectSlots[boss].typeCode = 0;
  // The steered bullet is in both lists. Outright removal leaves no pop and runs first, so only
  // slot 42 pops; in the opposite order the count would be 2.
  EXPECT_TRUE(RunBossDeathIfGone(boss, OBJ_BOSS07, Bullets(OBJ_BULLET_4, OBJ_STEERED_BULLET), true,
                                 Bullets(OBJ_BULLET_1, OBJ_STEERED_BULLET)));
  EXPECT_EQ(gObjectSlots[40].typeCode, 0);
  EXPECT_EQ(gObjectSlots[41].typeCode, 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  EXPECT_EQ(gObjectSlots[42].typeCode, 0);
  EXPECT_EQ(gObjectSlots[43].typeCode, OBJ_BULLET_5);
  // Only the bullet that was still there pops; the wreck is left.
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossFrameTest, PhaseChangeCanStartItsClockEarlyAndRaiseACircle) {
  const int boss = PlaceBoss(20, OBJ_BOSS07, 700, 800, 300);
  // With a circular hit shape the boss's centre is its own position, so the magic circle is
  // expected at 700, 800, one depth step behind at 301.
  gObjectSlots[boss].hitShape = HIT_SHAPE_CIRCLE;
  PhaseChange pc;
  pc.boss = 7;
  pc.nextAttack = 5;
  pc.nextState = 11;
  pc.phaseClock = -60;
  pc.magicCircle = true;
  pc.circleSpin = 2;
  pc.circleFrameBase = 1;
  pc.circleScale = 5.0;
  RunFullPhaseChange(boss, pc);
  // The phase clock is written to the state timer as given, negative values included.
  EXPECT_EQ(gObjectSlots[boss].stateTimer, -60);
  const int circle = FirstOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_GE(circle, 0);
  const ObjectSlot& m = gObjectSlots[circle];
  EXPECT_EQ(m.x, 700);
  EXPECT_EQ(m.y, 800);
  EXPECT_EQ(m.z, 301);
  // The circle is tied to its boss by slot number and type code together, as the sparks are.
  EXPECT_EQ(m.state, boss);
  EXPECT_EQ(m.subState, OBJ_BOSS07);
  EXPECT_EQ(m.spriteSpin, 2);
  EXPECT_EQ(m.frameBase, 1);
  EXPECT_EQ(m.scale, 5.0);
  // It comes before the burst ring and the staging objects.
  EXPECT_LT(circle, FirstOfType(OBJ_BURST_RING));
  // Without the flag there is none.
  pc.nextAttack = 4;
  pc.nextState = 10;
  pc.phaseClock = 0;
  pc.magicCircle = false;
  RunFullPhaseChange(boss, pc);
  // The one circle counted is from the first change: the second adds none and does not take the
  // old one away.
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 1);
  EXPECT_EQ(gObjectSlots[boss].stateTimer, 0);
}

TEST_F(BossFrameTest, PartsFollowOnlyWhileTheirTypeHolds) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 1000, 800, 300);
  PlaceBoss(21, OBJ_BOSS02_SHIELD, 0, 0, 0);
  // The saved offsets count in steps of 8 for x and y but single steps for depth: 1000 + 10 * 8 =
  // 1080, 800 - 5 * 8 = 760 and 300 - 1 = 299.
  gObjectSlots[21].save0 = 10;
  gObjectSlots[21].save1 = -5;
  gObjectSlots[21].save2 = -1;
  PlaceBoss(22, OBJ_ENEMY_1, 7, 7, 7);  // reused by another type
  // Row 0 of the boss work table holds slots and row 1 the type expected in each. Column 0 is the
  // boss and the later columns are its parts.
  gBossWork[0][0] = boss;
  gBossWork[0][1] = 21;
  gBossWork[1][1] = OBJ_BOSS02_SHIELD;
  gBossWork[0][2] = 22;
  gBossWork[1][2] = OBJ_ENEMY_4;
  gBossWork[0][3] = 999;  // out of range
  gBossWork[1][3] = OBJ_ENEMY_4;
  FollowBossParts(boss);
  EXPECT_EQ(gObjectSlots[21].x, 1080);
  EXPECT_EQ(gObjectSlots[21].y, 760);
  EXPECT_EQ(gObjectSlots[21].z, 299);
  // The type in slot 22 differs from the recorded one, so the object there must not be moved.
  EXPECT_EQ(gObjectSlots[22].x, 7);
  EXPECT_EQ(LiveBossPart(1), 21);
  // -1 stands for no usable part: a changed type, a slot number outside the table, or a part index
  // of 64.
  EXPECT_EQ(LiveBossPart(2), -1);
  EXPECT_EQ(LiveBossPart(3), -1);
  EXPECT_EQ(LiveBossPart(64), -1);
}

TEST_F(BossFrameTest, SparksAreLinkedAndStopAtFullTable) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 0, 0, 300);
  SpawnBossSparks(boss, BossPoint{50, 60, 300});
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  const ObjectSlot& s = gObjectSlots[FirstOfType(OBJ_ORBITING_SPARKS)];
  EXPECT_EQ(s.state, boss);
  EXPECT_EQ(s.subState, OBJ_BOSS02);
  EXPECT_EQ(s.x, 50);
  EXPECT_EQ(s.y, 60);
  ClearObjectsExcept(-1);
  PlaceBoss(20, OBJ_BOSS02, 0, 0, 300);
  // The boss must be placed before the fill, which takes every slot still free.
  FillTable();
  gObjectSlots[5].typeCode = 0;  // room for one
  SpawnBossSparks(20, BossPoint{});
  // One spark of the usual four fits. The others are dropped without harm to the objects already
  // in the table.
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 1);
}

TEST_F(BossFrameTest, MagicCircleStandsOneDepthBehind) {
  const int boss = PlaceBoss(20, OBJ_BOSS07, 0, 0, 300);
  // Depth, spin, picture and scale come from the arguments, while the link fields are read from
  // the boss's slot.
  const int c = SpawnBossMagicCircle(boss, BossPoint{10, 20, 300}, 301, 3, 2, 1.5);
  ASSERT_GE(c, 0);
  EXPECT_EQ(gObjectSlots[c].state, boss);
  EXPECT_EQ(gObjectSlots[c].subState, OBJ_BOSS07);
  EXPECT_EQ(gObjectSlots[c].spriteSpin, 3);
  EXPECT_EQ(gObjectSlots[c].save2, 1);
  EXPECT_EQ(gObjectSlots[c].frameBase, 2);
  EXPECT_DOUBLE_EQ(gObjectSlots[c].scale, 1.5);
  EXPECT_EQ(gObjectSlots[c].z, 301);
}

TEST_F(BossFrameTest, ThresholdIsStrictlyBelowIntegerHalf) {
  ObjectSlot s{};
  struct Case {
    int hp, max;
    bool reached;
  } cases[] = {{25, 50, false}, {24, 50, true}, {15, 31, false}, {14, 31, true}, {0, 1, false}};
  for (const Case& c : cases) {
    s.hitPoints = c.hp;
    s.maxHitPoints = c.max;
    EXPECT_EQ(BossPhaseThresholdReached(s), c.reached) << c.hp << "/" << c.max;
  }
}

TEST_F(BossFrameTest, FullPhaseChangeStagesTheNextAttack) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 500, 600, 300);
  gObjectSlots[boss].hitPoints = 20;
  gObjectSlots[boss].stateTimer = 99;
  gObjectSlots[boss].guard = 0;
  PlaceBoss(40, OBJ_BULLET_4, 0, 0, 100);
  StartBossAttack(2, 1);
  PhaseChange pc;
  pc.boss = 2;
  pc.nextAttack = 2;
  // The listed bullet type is cleared by the change, so nothing of the old attack carries over
  // into the next one.
  pc.bullets.t[0] = OBJ_BULLET_4;
  pc.nextState = 5;
  // This choice sends patternClockValue to the boss's frameCount, which is why 76 is expected
  // there.
  pc.patternClock = PATTERN_CLOCK_FRAME_COUNT;
  pc.patternClockValue = 76;
  pc.titlePicture = 0;
  pc.cutInMotion = 0;
  pc.cutInSide = 6;
  const RunningAttack one = Running();
  RunFullPhaseChange(boss, pc);
  // The reference stays good for the second change as well, because the boss keeps its slot and is
  // altered in place.
  const ObjectSlot& b = gObjectSlots[boss];
  ExpectCaptured(one);
  EXPECT_EQ(Timer().save2, 2);               // attack 2 running
  EXPECT_EQ(Timer().timer, (6 + 7) * 60);
  EXPECT_EQ(gObjectSlots[40].typeCode, 0);   // its bullets cleared
  // restoreHitPoints is left at its default here, which refills 20 to the maximum of 50.
  EXPECT_EQ(b.hitPoints, 50);
  EXPECT_EQ(b.state, 5);
  EXPECT_EQ(b.stateTimer, 0);
  EXPECT_EQ(b.guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(b.frameCount, 76);
  const int ring = FirstOfType(OBJ_BURST_RING);
  ASSERT_GE(ring, 0);
  EXPECT_EQ(gObjectSlots[ring].x, 500);
  EXPECT_EQ(gObjectSlots[ring].y, 600);
  ASSERT_GE(gStageWork[0], 0);
  // The slot is taken from the stage work table, since the next change and the death procedure
  // rely on that record to find the backdrop.
  const ObjectSlot& fade = gObjectSlots[gStageWork[0]];
  EXPECT_EQ(fade.typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(fade.layer, 20);
  EXPECT_EQ(fade.state, 255);
  EXPECT_EQ(fade.stateTimer, -1);
  EXPECT_EQ(fade.subState, 128);
  ASSERT_GE(gStageWork[1], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].typeCode, OBJ_ATTACK_TITLE);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 0);

  // The next change, on the remaining half, removes the first backdrop and title.
  gObjectSlots[boss].hitPoints = 24;
  pc.nextAttack = 3;
  // Without the refill the boss enters the next attack with the 24 points it has left.
  pc.restoreHitPoints = false;
  pc.removePrevious = true;
  pc.nextState = 6;
  pc.patternClockValue = 1;
  pc.titlePicture = 1;
  RunFullPhaseChange(boss, pc);
  EXPECT_EQ(b.hitPoints, 24);
  EXPECT_EQ(b.frameCount, 1);
  // One of each shows that the old pair went before the new pair was recorded. Had the new slots
  // overwritten the record first, the old objects could no longer be found.
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[0]].typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 1);
}

TEST_F(BossFrameTest, CutInFollowsTheOption) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 0, 0, 300);
  PhaseChange pc;
  pc.boss = 2;
  pc.nextAttack = 2;
  pc.nextState = 5;
  pc.cutInMotion = 0;
  pc.cutInSide = 6;
  // Mode 0 suppresses only the cut-in; the ring, backdrop and title are still staged.
  gCutInMode = 0;
  RunFullPhaseChange(boss, pc);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  gCutInMode = 2;
  pc.removePrevious = true;
  RunFullPhaseChange(boss, pc);
  ASSERT_EQ(CountOfType(OBJ_CUT_IN), 1);
  const ObjectSlot& c = gObjectSlots[FirstOfType(OBJ_CUT_IN)];
  EXPECT_EQ(c.x, 2320);
  EXPECT_EQ(c.velX, -24);
}

TEST_F(BossFrameTest, FirstFormHandsOverAtItsCentre) {
  gImageSets[OBJ_BOSS04_FIRST_FORM].width = 400;
  gImageSets[OBJ_BOSS04_FIRST_FORM].height = 200;
  const int form = PlaceBoss(20, OBJ_BOSS04_FIRST_FORM, 1000, 800, 250);
  PlaceBoss(40, OBJ_BULLET_3, 0, 0, 100);
  StartBossAttack(4, 0);
  // Starting from true shows that the call writes false itself while the first form is alive,
  // rather than leaving the flag alone.
  bool handed = true;
  EXPECT_EQ(RunFirstFormHandOver(form, OBJ_BOSS04_FIRST_FORM, OBJ_BULLET_3, true, OBJ_BOSS04, 0,
                                 -100, 60, 0, &handed),
            -1);
  EXPECT_FALSE(handed);
  EXPECT_EQ(gObjectSlots[40].typeCode, OBJ_BULLET_3);
  // From here the form counts as gone, and the same call clears its bullets, captures the attack
  // and returns the new boss's slot instead of -1.
  gObjectSlots[form].typeCode = 0;
  const RunningAttack zero = Running();
  const int boss = RunFirstFormHandOver(form, OBJ_BOSS04_FIRST_FORM, OBJ_BULLET_3, true,
                                        OBJ_BOSS04, 0, -100, 60, 0, &handed);
  EXPECT_TRUE(handed);
  ASSERT_GE(boss, 0);
  EXPECT_EQ(gObjectSlots[boss].typeCode, OBJ_BOSS04);
  // The depth is carried over from the first form's slot, which still holds it after the type code
  // is cleared.
  EXPECT_EQ(gObjectSlots[boss].z, 250);
  EXPECT_EQ(gObjectSlots[boss].scriptIndex, 60);
  EXPECT_EQ(gObjectSlots[boss].scriptStep, -1);
  EXPECT_EQ(gObjectSlots[boss].scriptWait, 1);
  EXPECT_EQ(gObjectSlots[40].typeCode, 0);
  ExpectCaptured(zero);
  // The old attack's clock is stopped at the hand-over.
  EXPECT_EQ(Timer().timer, 0);
}

TEST_F(BossFrameTest, FullTableLeavesBackdropAndTitleMissing) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 0, 0, 300);
  FillTable();
  PhaseChange pc;
  pc.boss = 2;
  pc.nextAttack = 2;
  pc.nextState = 5;
  RunFullPhaseChange(boss, pc);
  // A failed creation is recorded as -1, so no stale slot number is left behind. The state change
  // and the next attack still go through, as the timer object already exists.
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gObjectSlots[boss].state, 5);
  EXPECT_EQ(Timer().save2, 2);
  // The next change finds nothing to remove and goes on.
  pc.removePrevious = true;
  pc.nextState = 6;
  RunFullPhaseChange(boss, pc);
  EXPECT_EQ(gObjectSlots[boss].state, 6);
  // All slots but the boss's and the timer's still hold debris, so neither change created or
  // removed anything.
  EXPECT_EQ(CountOfType(OBJ_DEBRIS), OBJECT_SLOT_COUNT - 2);
}

TEST_F(BossFrameTest, AimedBulletGetsVariantAndPlayerDownHolds) {
  const int boss = PlaceBoss(20, OBJ_BOSS02, 0, 0, 400);
  // The snapshot is reset so that fields from an earlier test cannot affect the aim.
  gPlayerSnapshot = ObjectSlot{};
  gPlayerSnapshot.typeCode = OBJ_PLAYER_FLYING;
  gImageSets[OBJ_PLAYER_FLYING].width = 160;
  gImageSets[OBJ_PLAYER_FLYING].height = 80;
  gPlayerSnapshot.x = 1000;
  gPlayerSnapshot.y = 900;
  gPlayerSnapshot.z = 40;
  // The aim point is the middle of the player's image, sized by the snapshot's type: 1000 + 160 /
  // 2 = 1080 and 900 + 80 / 2 = 940.
  const BossPoint aim = PlayerAimPoint();
  EXPECT_EQ(aim.x, 1080);
  EXPECT_EQ(aim.y, 940);
  EXPECT_EQ(aim.z, 40);
  const int b = FireAimedBullet(boss, OBJ_BULLET_4, 6, BossCentre(boss), aim);
  ASSERT_GE(b, 0);
  EXPECT_EQ(gObjectSlots[b].frameBase, 6);
  // The boss is at depth 400 and the target at 40, so the bullet has to move toward smaller z.
  EXPECT_LT(gObjectSlots[b].velZ, 0);
  // Being hit is not enough: state 1 lets the boss carry on, and state 2 makes it hold.
  gHitState = 1;
  EXPECT_FALSE(BossHoldsForPlayerDown());
  gHitState = 2;
  EXPECT_TRUE(BossHoldsForPlayerDown());
}

}  // namespace
