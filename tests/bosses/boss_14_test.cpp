// Boss 14 and its first form. The first form: the body's fall, single
// bounce and stand on the ground line; the heads bouncing off the edges of
// their windows (one draw per bounce, in edge order), the links laid on the
// line from head to shoulder, the heads' guard and fire periods, a broken
// neck falling apart from the head back, and the hand-over once every head
// and link is gone. Boss 14: the arrival with its magic circle, attack 1's
// two crosses, the caution banners and the cut-in of the phase changes,
// attack 2's turrets at random points, attack 3's rings of turrets (rows
// redrawn on difficulty 2) and its random spray, and the death. The random
// draws are checked against the generator seeded the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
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

constexpr uint32_t kSeed = 1414;

// Picture groups of set 180: heads 568 x 896, the body 1784 x 1352, links
// 400 x 640 (smaller than the heads here, so a size taken from the wrong
// group shows).
constexpr int kHeadW = 568, kHeadH = 896, kBodyW = 1784, kBodyH = 1352, kLinkW = 400, kLinkH = 640;

class BossFourteenTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    gSpawnZ = 800;
    ImageSet& set = *ImageSetAt(OBJ_BOSS14_FIRST_FORM);
    const int sizes[3][2] = {{kHeadW, kHeadH}, {kBodyW, kBodyH}, {kLinkW, kLinkH}};
    for (int v = 0; v < 3; ++v) {
      set.frames[10 * v + VARIANT_WIDTH] = sizes[v][0];
      set.frames[10 * v + VARIANT_HEIGHT] = sizes[v][1];
    }
    ImageSetAt(OBJ_TURRET)->radius = 300;
    gCutInMode = 1;
  }
  // A first-form part of `kind` at (x, y, z) in a fresh slot.
  static int Part(int kind, int x, int y, int z) {
    const int slot = CreateObject(OBJ_BOSS14_FIRST_FORM, x, y, z);
    EXPECT_GE(slot, 0);
    gObjectSlots[slot].subState = kind;
    gObjectSlots[slot].frameBase = kind;
    return slot;
  }
  // The body standing with its centre at (1280, 1000), depth 300.
  static int StandingBody() {
    const int body = Part(10, 1280 - kBodyW / 2, 1000 - kBodyH / 2, 300);
    gObjectSlots[body].hitPoints = 42;
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = body;
    return body;
  }
  // The whole first form as stage 16's event builds it.
  static int BuildFirstForm() {
    gStageNumber = 16;
    return RunStage16Events(51, 200, 150);
  }
  // Boss 14 at (1280, 900, 300) in `state` with its clock at `clock`.
  int Boss(int state, int clock) {
    boss = CreateObject(OBJ_BOSS14, 1280, 900, 300);
    EXPECT_GE(boss, 0);
    B().state = state;
    B().stateTimer = clock;
    B().guard = GUARD_BOUNCE_BLINK;
    return boss;
  }
  ObjectSlot& B() { return gObjectSlots[boss]; }
  int boss = -1;
};

// ---------------------------------------------------------------- first form

TEST_F(BossFourteenTest, TheBodyFallsBouncesOnceAndStandsOnTheGroundLine) {
  const int body = BuildFirstForm();
  ASSERT_GE(body, 0);
  ObjectSlot& b = gObjectSlots[body];
  // It falls 80, 81, 82 ... a frame: after 117 frames its top is at
  // -15360 + 80 * 117 + 117 * 116 / 2 = 786, its bottom past 2048.
  for (int frame = 1; frame <= 116; ++frame) world_fixture::UpdatePassFrame();
  EXPECT_EQ(b.y, -15360 + 80 * 116 + 116 * 115 / 2);
  EXPECT_EQ(b.velY, 80 + 116);
  world_fixture::UpdatePassFrame();
  EXPECT_EQ(b.y, 786);
  EXPECT_EQ(b.velY, -8);
  // The heads are flung down at 256 a frame.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gObjectSlots[gBossWork[1 + i][0]].velY, 256) << i;
  // It rises 8 a frame until its bottom is above the ground line.
  for (int frame = 118; frame <= 144; ++frame) world_fixture::UpdatePassFrame();
  EXPECT_EQ(b.y, 786 - 8 * 27);
  EXPECT_EQ(b.velY, -8);
  world_fixture::UpdatePassFrame();
  EXPECT_EQ(b.y, 1920 - kBodyH);
  EXPECT_EQ(b.velY, 0);
  for (int frame = 0; frame < 200; ++frame) world_fixture::UpdatePassFrame();
  EXPECT_EQ(b.y, 1920 - kBodyH);
  // Every head has come back into its window by now.
  const int shoulderX[6] = {-576, -400, -184, 184, 400, 576};
  const int windowX[6] = {-1600, -800, -240, 240, 800, 1600};
  for (int i = 0; i < 6; ++i) {
    const ObjectSlot& h = gObjectSlots[gBossWork[1 + i][0]];
    const int cx = h.x + kHeadW / 2;
    const int wx = 1280 + shoulderX[i] + windowX[i];
    EXPECT_LE(std::abs(cx - wx), 480 + 8) << i;
    EXPECT_EQ(h.z, b.z - 7) << i;
  }
}

TEST_F(BossFourteenTest, HeadsBounceOffTheirWindowEdgesOneDrawEach) {
  // Head 0's window: centre (1280 - 576 - 1600, 1000 - 192 - 240) =
  // (-896, 568); top -392, bottom 1528, left -1376, right -416.
  struct Case {
    const char* what;
    int cx, cy, velX, velY;
    int draws;
    bool bouncedY, bouncedX;  // which edges it met (bottom or top; left or right)
    int snapY, snapX;         // where it was put on the edge met
    int velYAfter, velXAfter; // the fixed part of the new velocity
  };
  const Case cases[] = {
      {"inside", -896, 568, 3, -2, 0, false, false, 0, 0, 0, 0},
      {"above, rising", -896, -500, 0, -3, 1, true, false, -392 - 448, 0, 8, 0},
      {"above, falling", -896, -500, 0, 5, 0, false, false, 0, 0, 0, 0},
      {"below", -896, 1600, 0, 256, 1, true, false, 1528 - 448, 0, -8, 0},
      {"left", -1500, 568, -4, 0, 1, false, true, 0, -1376 - 284, 0, 8},
      {"right", 0, 568, 4, 0, 1, false, true, 0, -416 - 284, 0, -8},
      {"below and right", 0, 1600, 4, 9, 2, true, true, 1528 - 448, -416 - 284, -8, -8},
  };
  for (const Case& c : cases) {
    SetUp();
    const int body = StandingBody();
    const int head = Part(0, c.cx - kHeadW / 2, c.cy - kHeadH / 2, 300);
    ObjectSlot& h = gObjectSlots[head];
    h.state = 0;
    h.save2 = -7;
    h.stateTimer = -120;
    h.velX = c.velX;
    h.velY = c.velY;
    gBossWork[1][0] = head;
    SeedRandom(kSeed);
    int d[2] = {};
    for (int& v : d) v = GetRandomUpTo(16);
    SeedRandom(kSeed);
    const uint64_t before = GetRandomPosition().draws;
    UpdateBoss14FirstForm(head);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GetRandomPosition().draws - before, static_cast<uint64_t>(c.draws));
    EXPECT_EQ(h.z, gObjectSlots[body].z - 7);
    // The draws go to the other axis: the first to the edge met first
    // (bottom before right).
    int velX = c.velX, velY = c.velY;
    int k = 0;
    if (c.bouncedY) {
      velY = c.velYAfter;
      velX = d[k++] - 8;
    }
    if (c.bouncedX) {
      velX = c.velXAfter;
      velY = d[k++] - 8;
    }
    EXPECT_EQ(h.velX, velX);
    EXPECT_EQ(h.velY, velY);
    const int y0 = c.bouncedY ? c.snapY : c.cy - kHeadH / 2;
    const int x0 = c.bouncedX ? c.snapX : c.cx - kHeadW / 2;
    EXPECT_EQ(h.y, y0 + velY);
    EXPECT_EQ(h.x, x0 + velX);
  }
}

TEST_F(BossFourteenTest, LinksLieOnTheLineFromTheirHeadToTheShoulder) {
  const int body = StandingBody();
  // Head 4: shoulder (1280 + 400, 1000 - 336) = (1680, 664).
  const int head = Part(0, 3000, -2000, 300);
  gObjectSlots[head].state = 4;
  gBossWork[5][0] = head;
  // The head point takes the links' half size: (3000 + 200, -2000 + 320).
  const int hx = 3200, hy = -1680;
  for (int j = 1; j <= 6; ++j) {
    const int link = Part(20, 0, 0, 0);
    ObjectSlot& l = gObjectSlots[link];
    l.state = 4;
    l.stateTimer = j;
    l.velX = 50;
    l.velY = 50;
    gBossWork[5][j] = link;
    UpdateBoss14FirstForm(link);
    EXPECT_EQ(l.x, hx + (1680 - hx) * j / 7 - kLinkW / 2) << j;
    EXPECT_EQ(l.y, hy + (664 - hy) * j / 7 - kLinkH / 2) << j;
    EXPECT_EQ(l.z, gObjectSlots[body].z + j - 7) << j;
    EXPECT_EQ(l.velX, 0);
    EXPECT_EQ(l.velY, 0);
  }
}

TEST_F(BossFourteenTest, HeadsAreGuardedForTheirFirst120FramesAndFireInOddPeriods) {
  struct Case {
    int clock, frameCount;
    int guard, frameBase;
    bool fires;
  };
  const Case cases[] = {
      {-120, 40, GUARD_BOUNCE_BLINK, 0, false},
      {-2, 40, GUARD_BOUNCE_BLINK, 0, false},
      {-1, 40, GUARD_NONE, 1, true},
      {5, 20, GUARD_NONE, 0, false},   // even period
      {5, 30, GUARD_NONE, 1, false},   // odd, not on 20
      {5, 60, GUARD_NONE, 0, false},   // on 20 but even
      {5, 100, GUARD_NONE, 1, true},
      {5, 119, GUARD_NONE, 1, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const int head = Part(0, 1000, 500, 300);
    ObjectSlot& h = gObjectSlots[head];
    h.state = 0;
    h.guard = GUARD_BOUNCE_BLINK;
    h.stateTimer = c.clock;
    h.frameCount = c.frameCount;
    UpdateBoss14FirstForm(head);
    SCOPED_TRACE(testing::Message() << "clock " << c.clock << " frame " << c.frameCount);
    EXPECT_EQ(h.stateTimer, c.clock + 1);
    EXPECT_EQ(h.guard, c.guard);
    EXPECT_EQ(h.frameBase, c.frameBase);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_1);
    ASSERT_EQ(shots.size(), c.fires ? 1u : 0u);
    if (c.fires) {
      const BossPoint from{1000 + kHeadW / 2, 500 + kHeadH / 2, 300};
      EXPECT_EQ(VelocityOf(shots[0]), VelocityToward(OBJ_BULLET_1, gBulletSpeed, from, kAim));
    }
  }
}

TEST_F(BossFourteenTest, ABrokenNeckFallsApartFromTheHeadBack) {
  ASSERT_GE(BuildFirstForm(), 0);
  const int bodySlot = gBossWork[0][0];
  std::vector<int> neck;
  for (int j = 0; j <= 6; ++j) neck.push_back(gBossWork[3][j]);
  gObjectSlots[neck[0]].hitPoints = 0;
  std::vector<int> goneAt(7, -1);
  for (int frame = 1; frame <= 60; ++frame) {
    world_fixture::UpdatePassFrame();
    for (int j = 0; j <= 6; ++j) {
      const ObjectSlot& s = gObjectSlots[neck[j]];
      const bool holds = s.typeCode == OBJ_BOSS14_FIRST_FORM && s.state == 2 && s.subState == (j == 0 ? 0 : 20);
      if (!holds && goneAt[j] < 0) goneAt[j] = frame;
    }
  }
  // The head at once, then a link every 6 frames of the broken neck's count.
  EXPECT_EQ(goneAt, (std::vector<int>{1, 7, 13, 19, 25, 31, 37}));
  EXPECT_EQ(gObjectSlots[bodySlot].hitPoints, 42 - 7);
  EXPECT_EQ(gScore, 0);
  // The other necks stand.
  for (int i : {0, 1, 3, 4, 5}) {
    for (int j = 0; j <= 6; ++j) {
      EXPECT_EQ(gObjectSlots[gBossWork[1 + i][j]].typeCode, OBJ_BOSS14_FIRST_FORM) << i << " " << j;
    }
  }
}

TEST_F(BossFourteenTest, TheFirstFormGivesWayToBossFourteenOnceEveryPartIsGone) {
  ASSERT_GE(BuildFirstForm(), 0);
  const int bodySlot = gBossWork[0][0];
  for (int i = 0; i < 6; ++i) gObjectSlots[gBossWork[1 + i][0]].hitPoints = 0;
  gStageWork[0] = 55;
  gStageWork[1] = 56;
  // The last links go in frame 37; the body hands over in its next update.
  for (int frame = 1; frame <= 37; ++frame) world_fixture::UpdatePassFrame();
  EXPECT_EQ(gObjectSlots[bodySlot].typeCode, OBJ_BOSS14_FIRST_FORM);
  EXPECT_EQ(gObjectSlots[bodySlot].hitPoints, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS14), 0);
  const int bodyY = gObjectSlots[bodySlot].y;
  EXPECT_EQ(bodyY, -15360 + 80 * 37 + 37 * 36 / 2);
  EXPECT_EQ(gScore, 0);  // heads and links score nothing
  const int stray = CreateObject(OBJ_BULLET_1, 0, 0, 500);
  ASSERT_GE(stray, 0);
  // The body's own update, so that nothing moves the new boss yet.
  UpdateBoss14FirstForm(bodySlot);
  EXPECT_EQ(CountOfType(OBJ_BOSS14_FIRST_FORM), 0);
  const std::vector<int> bosses = SlotsOfType(OBJ_BOSS14);
  ASSERT_EQ(bosses.size(), 1u);
  const ObjectSlot& boss = gObjectSlots[bosses[0]];
  // At the body's centre and depth, on its entry script.
  EXPECT_EQ(boss.x, 1280 - kBodyW / 2 + kBodyW / 2);
  EXPECT_EQ(boss.y, bodyY + kBodyH / 2);
  EXPECT_EQ(boss.z, 100);
  EXPECT_EQ(boss.scriptIndex, 17);
  EXPECT_EQ(gBossWork[0][0], bosses[0]);
  const std::vector<int> riders = SlotsOfType(OBJ_ATTACHED_OBJECT);
  ASSERT_EQ(riders.size(), 1u);
  const ObjectSlot& r = gObjectSlots[riders[0]];
  EXPECT_EQ(std::vector<int>({r.animPeriod, r.state, r.subState, r.save0, r.save1, r.save2}),
            std::vector<int>({2, bosses[0], OBJ_BOSS14, 0, -400, 0}));
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_NE(gObjectSlots[stray].typeCode, OBJ_BULLET_1);  // popped
  // The body's 10000 besides the capture's time bonus.
  EXPECT_GE(gScore, 10000);
}

TEST_F(BossFourteenTest, FirstFormHoldsWhileThePlayerIsDown) {
  const int head = Part(0, 1000, 500, 300);
  gObjectSlots[head].hitPoints = 0;
  gHitState = 2;
  UpdateBoss14FirstForm(head);
  EXPECT_EQ(gObjectSlots[head].typeCode, OBJ_BOSS14_FIRST_FORM);
  gHitState = 0;
  UpdateBoss14FirstForm(head);
  EXPECT_EQ(gObjectSlots[head].typeCode, OBJ_NONE);
}

// ---------------------------------------------------------------- boss 14

TEST_F(BossFourteenTest, ArrivalStartsAttackOneWithAMagicCircle) {
  Boss(1, 7);
  UpdateBoss14(boss);
  EXPECT_EQ(Timer().save1, 14);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(std::make_pair(B().save0, B().save1), std::make_pair(kAim.x, kAim.y));
  EXPECT_EQ(B().save2, 0);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(std::vector<int>({c.x, c.y, c.z, c.state, c.subState, c.spriteSpin, c.save0, c.save1, c.save2}),
            std::vector<int>({1280, 900, 300, boss, OBJ_BOSS14, 355, 0, 0, 1}));
  EXPECT_EQ(c.scale, 4.0);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
}

TEST_F(BossFourteenTest, AttackOneFiresTwoCrossesTurningApart) {
  Boss(4, -1);
  B().save0 = 999;  // replaced at the start of the half
  UpdateBoss14(boss);
  const BossPoint c{1280, 900, 300};
  // One at the point, the inner cross at 0, 90, 180, 270 degrees, the outer
  // at 315, 225, 135, 45, every one colour 7.
  const int r45 = RToInt(RMul(gSinTable[45], 1600.0));
  const std::vector<std::pair<int, int>> targets = {
      {1200, 1000},      {1200, 200},       {2000, 1000},      {1200, 1800},      {400, 1000},
      {1200 - r45, 1000 - r45}, {1200 - r45, 1000 + r45}, {1200 + r45, 1000 + r45}, {1200 + r45, 1000 - r45}};
  std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(bullets.size(), targets.size());
  std::vector<Velocity> want;
  for (const auto& t : targets) want.push_back(VelocityToward(OBJ_BULLET_4, gBulletSpeed, c, {t.first, t.second, 40}));
  for (size_t i = 0; i < bullets.size(); ++i) {
    EXPECT_EQ(VelocityOf(bullets[i]), want[i]) << i;
    EXPECT_EQ(gObjectSlots[bullets[i]].frameBase, 7) << i;
  }
  EXPECT_EQ(B().save2, 356);
  // Volleys every 4 frames in the first half of every 120: 15 of them.
  boss_fixture::TakeAll(OBJ_BULLET_4);
  for (int k = 1; k < 120; ++k) UpdateBoss14(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 14 * 9);
  EXPECT_EQ(B().save2, 300);  // 15 turns of 356
  // A new half takes the aim point again and starts the crosses at 0.
  gPlayerSnapshot.x = 500;
  UpdateBoss14(boss);
  EXPECT_EQ(B().save0, 500);
  EXPECT_EQ(B().save2, 356);
}

TEST_F(BossFourteenTest, IntoAttackTwoUnderTheCautionBanners) {
  Boss(4, 30);
  B().frameCount = 77;
  B().hitPoints = 25;
  const int oldBullet = CreateObject(OBJ_BULLET_4, 0, 0, 500);
  UpdateBoss14(boss);
  EXPECT_EQ(Timer().save1, 14);
  EXPECT_EQ(Timer().save2, 2);
  EXPECT_EQ(B().state, 5);
  EXPECT_EQ(B().stateTimer, -120);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().hitPoints, 52);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_NE(gObjectSlots[oldBullet].typeCode, OBJ_BULLET_4);
  const std::vector<int> banners = SlotsOfType(OBJ_BOSS14_EFFECT);
  const int want[9][4] = {{-1312, 168, 0, 90}, {432, 168, 0, 90},  {2176, 168, 0, 90},
                          {-1312, 1384, 0, 90}, {432, 1384, 0, 90}, {2176, 1384, 0, 90},
                          {-920, 464, 1, 95},  {824, 464, 1, 95},  {2568, 464, 1, 95}};
  ASSERT_EQ(banners.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const ObjectSlot& b = gObjectSlots[banners[i]];
    EXPECT_EQ(std::vector<int>({b.x, b.y, b.z, b.frameBase, b.scriptIndex, b.scriptStep}),
              std::vector<int>({want[i][0], want[i][1], 40, want[i][2], 17, want[i][3] - 1}))
        << i;
  }
  const std::vector<int> cutIns = SlotsOfType(OBJ_CUT_IN);
  ASSERT_EQ(cutIns.size(), 1u);
  EXPECT_EQ(gObjectSlots[cutIns[0]].layer, 1900);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
}

TEST_F(BossFourteenTest, AttackTwoPlacesTurretsAtRandomPointsFasterWithFasterBullets) {
  Boss(5, -1);
  SeedRandom(kSeed);
  const int x0 = GetRandomUpTo(7680), y0 = GetRandomUpTo(3840), x1 = GetRandomUpTo(7680), y1 = GetRandomUpTo(3840);
  SeedRandom(kSeed);
  // Bullet speed 6: every 2 * (16 - 6) = 20 frames.
  for (int k = 0; k <= 20; ++k) UpdateBoss14(boss);
  EXPECT_EQ(B().guard, GUARD_NONE);
  const std::vector<int> turrets = SlotsOfType(OBJ_TURRET);
  ASSERT_EQ(turrets.size(), 2u);
  const int xs[2] = {x0 - 2560, x1 - 2560}, ys[2] = {y0 - 1920, y1 - 1920};
  for (int i = 0; i < 2; ++i) {
    const ObjectSlot& t = gObjectSlots[turrets[i]];
    EXPECT_EQ(std::vector<int>({t.x, t.y, t.z, t.state, t.alpha}), std::vector<int>({xs[i], ys[i], 300, 1, 100}))
        << i;
    // Straight ahead in depth toward the player's plane.
    EXPECT_EQ(VelocityOf(turrets[i]), VelocityToward(OBJ_TURRET, 1, {xs[i], ys[i], 300}, {xs[i], ys[i], 40}));
  }
  struct Case {
    int bulletSpeed, period;
  };
  for (const Case& c : {Case{2, 28}, Case{13, 6}, Case{14, 4}, Case{15, 4}, Case{30, 4}}) {
    SetUp();
    Boss(5, 0);
    gBulletSpeed = c.bulletSpeed;
    std::vector<int> at;
    for (int k = 1; k <= 60; ++k) {
      const int before = CountOfType(OBJ_TURRET);
      UpdateBoss14(boss);
      if (CountOfType(OBJ_TURRET) > before) at.push_back(B().stateTimer);
    }
    ASSERT_GE(at.size(), 2u) << c.bulletSpeed;
    EXPECT_EQ(at[0], c.period) << c.bulletSpeed;
    EXPECT_EQ(at[1] - at[0], c.period) << c.bulletSpeed;
  }
}

TEST_F(BossFourteenTest, IntoAttackThreeOnTheHalfLeftWithSixteenRingTurrets) {
  for (int difficulty : {1, 2}) {
    SetUp();
    gDifficulty = difficulty;
    Boss(5, 10);
    B().hitPoints = 20;
    B().frameCount = 33;
    const int oldTurret = CreateObject(OBJ_TURRET, 0, 0, 500);
    const int oldFade = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = oldFade;
    for (int i = 0; i < 16; ++i) gBossWork[1][i] = 123;  // left over from the first form
    UpdateBoss14(boss);
    SCOPED_TRACE(difficulty);
    EXPECT_EQ(Timer().save2, 3);
    EXPECT_EQ(B().state, difficulty == 2 ? 10 : 6);
    EXPECT_EQ(B().stateTimer, -120);
    EXPECT_EQ(B().hitPoints, 20);
    EXPECT_EQ(B().frameCount, 33);
    EXPECT_NE(gObjectSlots[oldTurret].typeCode, OBJ_TURRET);
    EXPECT_NE(gObjectSlots[oldFade].typeCode, OBJ_SCREEN_FADE);
    EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
    EXPECT_EQ(CountOfType(OBJ_BOSS14_EFFECT), 9);
    EXPECT_EQ(CountOfType(OBJ_CUT_IN), 1);
    for (int i = 0; i < 16; ++i) {
      const ObjectSlot* t = SlotAt(gBossWork[1][i]);
      ASSERT_NE(t, nullptr) << i;
      EXPECT_EQ(std::vector<int>({t->typeCode, t->x, t->y, t->z, t->state, t->alpha, t->save0, t->save1, t->save2}),
                std::vector<int>({OBJ_TURRET, 1280, 900, 300, 0, 200, boss, OBJ_BOSS14, i}))
          << i;
      EXPECT_EQ(t->scale, 0.0);
      EXPECT_EQ(gBossWork[2][i], i % 2) << i;
    }
  }
  // With room for five turrets (after the burst ring, backdrop, title and
  // nine banners) the rest of the ring stays empty, whatever it held.
  SetUp();
  Boss(5, 10);
  B().hitPoints = 20;
  for (int i = 0; i < 16; ++i) gBossWork[1][i] = 123;
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  for (int i = 0; i < 3 + 9 + 5; ++i) gObjectSlots[OBJECT_SLOT_COUNT - 1 - i].typeCode = 0;
  UpdateBoss14(boss);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 5);
  for (int i = 0; i < 16; ++i) {
    if (i < 5) {
      EXPECT_EQ(gObjectSlots[gBossWork[1][i]].typeCode, OBJ_TURRET) << i;
    } else {
      EXPECT_EQ(gBossWork[1][i], -1) << i;
    }
  }
}

TEST_F(BossFourteenTest, RingTurretsCircleOnTwoRowsAndWaitOnThePlayersPlane) {
  Boss(6, 0);
  B().timer = 10950;  // full radius 11.0 after this update
  std::vector<int> turrets;
  for (int i = 0; i < 16; ++i) {
    const int t = CreateObject(OBJ_TURRET, 0, 0, 0);
    gObjectSlots[t].state = 0;
    gBossWork[1][i] = t;
    gBossWork[2][i] = i % 2;
    turrets.push_back(t);
  }
  // Turret 5 was popped and its slot taken by something else.
  gObjectSlots[turrets[5]].typeCode = OBJ_BULLET_4;
  UpdateBoss14(boss);
  EXPECT_EQ(B().timer, 11000);
  EXPECT_EQ(B().subState, 0);
  EXPECT_EQ(gBossWork[1][5], -1);
  for (int i = 0; i < 16; ++i) {
    if (i == 5) continue;
    const int d = 45 * (i + 1) % 360;
    const ObjectSlot& t = gObjectSlots[turrets[i]];
    const double g = RMul(11000.0, 0.001);
    int x = 0, z = 0;
    if (i < 8) {
      x = RToInt(RAdd(1280.0, RMul(RMul(gSinTable[d], g), 800.0)));
      z = RToInt(RSub(300.0, RMul(RMul(gCosTable[d], g), 15.0)));
    } else {
      x = RToInt(RAdd(1280.0, RMul(RMul(RMul(gSinTable[359 - d], g), 800.0), 0.6)));
      z = RToInt(RSub(300.0, RMul(RMul(RMul(gCosTable[359 - d], g), 15.0), 0.6)));
    }
    EXPECT_EQ(t.x, x) << i;
    EXPECT_EQ(t.y, i % 2 == 0 ? 480 : 1440) << i;
    EXPECT_EQ(t.z, z < 40 ? 40 : z) << i;
  }
  // A growing ring: 50 thousandths a frame from the boss's timer.
  SetUp();
  Boss(6, -120);
  const int t = CreateObject(OBJ_TURRET, 0, 0, 0);
  gBossWork[1][0] = t;
  gBossWork[2][0] = 1;
  UpdateBoss14(boss);
  EXPECT_EQ(B().timer, 50);
  EXPECT_EQ(B().subState, 50);
  // d = 240 + 45 = 285 for turret 0 (the clock -120 taken into 0..359).
  const double g = RMul(50.0, 0.001);
  EXPECT_EQ(gObjectSlots[t].x, RToInt(RAdd(1280.0, RMul(RMul(gSinTable[285], g), 800.0))));
  EXPECT_EQ(gObjectSlots[t].y, 1440);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);  // no spray in the opening wait
}

TEST_F(BossFourteenTest, OnDifficultyTwoTurretsRedrawTheirRowAtHalfTurnsAndSlideToIt) {
  gDifficulty = 2;
  Boss(10, 0);
  std::vector<int> turrets;
  for (int i = 0; i < 16; ++i) {
    const int t = CreateObject(OBJ_TURRET, 0, 960, 0);
    gBossWork[1][i] = t;
    gBossWork[2][i] = 0;
    turrets.push_back(t);
  }
  SeedRandom(kSeed);
  const int row = GetRandomUpTo(1);
  SeedRandom(kSeed);
  const uint64_t before = GetRandomPosition().draws;
  UpdateBoss14(boss);
  // Only outer turret 3 stands at 180 degrees (45 * 4): one draw, for it
  // and its inner partner 11.
  EXPECT_EQ(GetRandomPosition().draws - before, 1u);
  EXPECT_EQ(gBossWork[2][3], row);
  EXPECT_EQ(gBossWork[2][11], row);
  for (int i = 0; i < 16; ++i) {
    const int target = gBossWork[2][i] == 0 ? 480 : 1440;
    EXPECT_EQ(gObjectSlots[turrets[i]].y, 960 + (target > 960 ? 8 : -8)) << i;
  }
}

TEST_F(BossFourteenTest, AttackThreeSpraysRandomBulletsFewerOnDifficultyTwo) {
  for (int difficulty : {1, 2}) {
    SetUp();
    gDifficulty = difficulty;
    // Bullet speed 6: every 4 * (16 - 6) = 40 frames; clock 39 becomes 40.
    Boss(difficulty == 2 ? 10 : 6, 39);
    const int count = difficulty == 2 ? 5 : 8;
    SeedRandom(kSeed);
    std::vector<std::pair<int, int>> targets;
    for (int k = 0; k < count; ++k) {
      const int x = GetRandomUpTo(7680);
      const int y = GetRandomUpTo(3840);
      targets.push_back({x - 2560, y - 1920});
    }
    SeedRandom(kSeed);
    UpdateBoss14(boss);
    SCOPED_TRACE(difficulty);
    EXPECT_EQ(B().guard, GUARD_NONE);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
    ASSERT_EQ(bullets.size(), targets.size());
    for (size_t k = 0; k < bullets.size(); ++k) {
      EXPECT_EQ(VelocityOf(bullets[k]),
                VelocityToward(OBJ_BULLET_4, 2, {1280, 900, 300}, {targets[k].first, targets[k].second, 40}))
          << k;
      EXPECT_EQ(gObjectSlots[bullets[k]].frameBase, 7);
    }
    UpdateBoss14(boss);
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), count);
  }
}

TEST_F(BossFourteenTest, DeathPopsBulletsAndTurretsAndLeavesAWreck) {
  Boss(6, 100);
  const int bullet = CreateObject(OBJ_BULLET_4, 0, 0, 500);
  const int turret = CreateObject(OBJ_TURRET, 0, 0, 500);
  B().typeCode = 0;
  UpdateBoss14(boss);
  EXPECT_NE(gObjectSlots[bullet].typeCode, OBJ_BULLET_4);
  EXPECT_NE(gObjectSlots[turret].typeCode, OBJ_TURRET);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

}  // namespace
