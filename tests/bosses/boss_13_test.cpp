// Boss 13: the three rings of minions of attack 0, their radius and turn,
// the bullets that start after 120 frames and the end of the attack; the
// walls of attack 1 around a random column, the pillar rows of attack 2
// with the world at the bullet speed, the stream and sparks of attack 3
// under the engine loop, the phase changes between them and the death;
// and the pillars rising once they come near. The random draws are checked
// against the generator seeded the same way.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::ExpectCaptured;
using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

constexpr uint32_t kSeed = 20261227;

// The boss stands with its centre at (1280, 900), depth 300.
constexpr BossPoint kCentre{1280, 900, 300};
// The pillar's picture: 88 x 40 pixels.
constexpr int kPillarW = 704;
constexpr int kPillarH = 320;

class BossThirteenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    world_fixture::SetSetSize(OBJ_SIDE_EXTENDING_PART, kPillarW, kPillarH);
    MakeBoss(OBJ_BOSS13, UpdateBoss13, kCentre.x, kCentre.y, kCentre.z);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // Boss 13 in an attack state with the clocks a phase change leaves.
  void Enter(int state, int attack) {
    EnterAttack(13, attack, state, 0);
    B().frameCount = state == 6 ? 1 : 0;
  }
  int Minion(int j) { return gBossWork[1][j]; }
};

// ---------------------------------------------------------------- attack 0

TEST_F(BossThirteenTest, FirstUpdateStartsAttackZeroWithEighteenMinions) {
  Run(1);
  EXPECT_EQ(Timer().save1, 13);
  EXPECT_EQ(Timer().save2, 0);
  EXPECT_EQ(B().state, 1);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().timer, 1000);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);  // it cannot be hurt while they orbit it
  ASSERT_EQ(CountOfType(OBJ_BOSS13_MINION), 18);
  for (int j = 0; j < 18; ++j) {
    SCOPED_TRACE(j);
    const ObjectSlot* m = SlotAt(Minion(j));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->typeCode, OBJ_BOSS13_MINION);
    EXPECT_EQ(m->x, kCentre.x);
    EXPECT_EQ(m->y, kCentre.y);
    EXPECT_EQ(m->z, kCentre.z);
    EXPECT_EQ(m->save0, boss);
    EXPECT_EQ(m->save1, OBJ_BOSS13);
    EXPECT_EQ(m->save2, j);
    EXPECT_EQ(m->guard, GUARD_NONE);
    EXPECT_EQ(m->lockState, 3);  // never locked on to
    EXPECT_EQ(m->scriptIndex, 0);
    EXPECT_EQ(m->scriptStep, -1);
  }
}

TEST_F(BossThirteenTest, AFullTableMakesFewerMinionsAndTheRestNeverCount) {
  // Stale entries from an earlier fight must not count as minions.
  for (int j = 0; j < 18; ++j) gBossWork[1][j] = 250 + j;
  int free = 0;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode != 0) continue;
    if (free++ < 5) continue;  // five stay free
    ResetObjectSlot(gObjectSlots[i]).typeCode = OBJ_BOSS13_MINION;
  }
  // The filler of the table stands in slots 250 on: those hold minions now.
  Run(1);
  int made = 0;
  for (int j = 0; j < 18; ++j) made += Minion(j) >= 0;
  EXPECT_EQ(made, 5);
  for (int j = 5; j < 18; ++j) EXPECT_EQ(Minion(j), -1) << j;
}

TEST_F(BossThirteenTest, RingsTurnOppositeWaysAtTheirRadius) {
  Run(1);
  struct Case {
    int updates;  // in attack 0, after the first
    int j;
    int x, y, z;
  };
  // Clock 0, radius 1.0: minion j takes point (j + 1) * 10 mod 60 of the
  // ellipse (800 wide, 15 deep), the upper and lower rings at 59 minus it
  // and half the size. Points 49: (-730, -6); 59: (-83, -14); 10: (692, -7).
  // Clock 199, radius 5.0: point 29 is (83, 14).
  const Case cases[] = {
      {1, 0, 1280 - 365, 500, 297},   {1, 5, 1238, 500, 293}, {1, 6, 1280 + 692, 900, 293},
      {1, 12, 1280 - 365, 1300, 297}, {200, 6, 1280 + 415, 900, 370},
  };
  for (const Case& c : cases) {
    SetUp();
    Run(1);
    Run(c.updates);
    SCOPED_TRACE(c.updates);
    SCOPED_TRACE(c.j);
    const ObjectSlot& m = gObjectSlots[Minion(c.j)];
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
    EXPECT_EQ(m.z, c.z);
  }
}

TEST_F(BossThirteenTest, TheRingsWidenEveryFourSecondsAndShrinkBack) {
  struct Case {
    int updates;  // in attack 0, after the first
    int radius;   // thousandths
    int change;
  };
  const Case cases[] = {
      {180, 1000, 0},    {181, 1200, 200}, {200, 5000, 200}, {201, 4980, -20},
      {400, 1000, -20},  {401, 1000, 0},   {421, 1200, 200},
  };
  Run(1);
  int done = 0;
  for (const Case& c : cases) {
    Run(c.updates - done);
    done = c.updates;
    EXPECT_EQ(B().timer, c.radius) << c.updates;
    EXPECT_EQ(B().subState, c.change) << c.updates;
  }
}

TEST_F(BossThirteenTest, LinesOfBulletsEveryThirtyFramesAfterTheFirst120) {
  Run(1);
  struct Case {
    int clock;
    int bullets;
  };
  // A line of one bullet per depth step 6, 5, ..., 1.
  const Case cases[] = {{119, 0}, {120, 6}, {149, 6}, {150, 12}, {180, 18}};
  int clock = 0;
  for (const Case& c : cases) {
    Run(c.clock - clock);
    clock = c.clock;
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), c.bullets) << c.clock;
  }
  const std::vector<int> line = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(line.size(), 18u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(gObjectSlots[line[k]].frameBase, 0);
    EXPECT_EQ(gObjectSlots[line[k]].spriteSpin, 10);
  }
}

TEST_F(BossThirteenTest, AttackZeroEndsOnlyAfter120FramesWhenTheRingsAreDown) {
  Run(1);
  TakeAll(OBJ_BOSS13_MINION);  // all shot down at once
  gScore = 0;
  Run(119);
  EXPECT_EQ(B().state, 1);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  const RunningAttack zero = Running();
  Run(1);
  EXPECT_EQ(B().state, 3);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().scriptIndex, 25);
  EXPECT_EQ(B().scriptStep, 9);
  EXPECT_EQ(B().scriptWait, 1);
  ExpectCaptured(zero);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);    // the line of this frame popped
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(c.x, kCentre.x);
  EXPECT_EQ(c.y, kCentre.y);
  EXPECT_EQ(c.z, kCentre.z);
  EXPECT_EQ(c.state, boss);
  EXPECT_EQ(c.subState, OBJ_BOSS13);
  EXPECT_EQ(c.spriteSpin, 355);
  EXPECT_EQ(c.save2, 1);
  // No backdrop, title or cut-in.
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  // It waits for its script.
  Run(50);
  EXPECT_EQ(B().state, 3);
}

TEST_F(BossThirteenTest, AMinionGoneBetweenUpdatesIsForgottenAtTheNextPlacement) {
  Run(1);
  const int shot = Minion(3);
  const int reused = Minion(7);
  gObjectSlots[shot].typeCode = 0;
  ResetObjectSlot(gObjectSlots[reused]).typeCode = OBJ_BULLET_1;  // its slot taken by another object
  gObjectSlots[reused].x = 77;
  Run(1);
  EXPECT_EQ(Minion(3), -1);
  EXPECT_EQ(Minion(7), -1);
  EXPECT_EQ(gObjectSlots[reused].x, 77);  // not placed
  EXPECT_GE(Minion(4), 0);
  // The attack goes on while one minion is left.
  for (int j = 0; j < 18; ++j) {
    if (j != 10 && Minion(j) >= 0) gObjectSlots[Minion(j)].typeCode = 0;
  }
  Run(200);
  EXPECT_EQ(B().state, 1);
  gObjectSlots[Minion(10)].typeCode = 0;
  Run(1);
  EXPECT_EQ(B().state, 3);
}

// ---------------------------------------------------------------- attacks 1-3

TEST_F(BossThirteenTest, WallsCloseInFromBothSidesOfARandomColumn) {
  B().state = 10;
  Run(1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(Timer().save2, 1);
  gBulletSpeed = 3;
  SeedRandom(kSeed);
  Run(59);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  Run(1);  // clock 60
  const std::vector<int> walls = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(walls.size(), 36u);
  Run(150);  // clock 210: the next walls
  const std::vector<int> all = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(all.size(), 72u);
  std::vector<int> second;
  for (int s : all) {
    bool old = false;
    for (int w : walls) old = old || w == s;
    if (!old) second.push_back(s);
  }
  ASSERT_EQ(second.size(), 36u);

  SeedRandom(kSeed);
  const int u1 = GetRandomUpTo(1760) + 400;
  const int u2 = GetRandomUpTo(1760) + 400;
  ASSERT_NE(u1, u2);
  const int draws[2] = {u1, u2};
  const std::vector<int>* made[2] = {&walls, &second};
  for (int w = 0; w < 2; ++w) {
    // Depth steps 3, 2, 1; for each six toward u + 320n, then six toward
    // u - 320n, at heights 0, 360, ..., 1800 on the player's plane.
    int k = 0;
    for (int n = 3; n >= 1; --n) {
      for (int side : {1, -1}) {
        for (int i = 0; i < 6; ++i) {
          const BossPoint to{draws[w] + side * 320 * n, 360 * i, kAim.z};
          const int slot = (*made[w])[k++];
          EXPECT_EQ(VelocityOf(slot), VelocityToward(OBJ_BULLET_4, n, kCentre, to))
              << "wall " << w << " step " << n << " side " << side << " row " << i;
          EXPECT_EQ(gObjectSlots[slot].frameBase, 0);
        }
      }
    }
  }
}

TEST_F(BossThirteenTest, TheFirstPhaseChangeHoldsTheScrollSpeedUntilTheLast) {
  Enter(4, 1);
  B().guard = GUARD_NONE;
  gScrollSpeedZ = 4;
  B().hitPoints = 25;  // below half of 52
  Run(59);
  EXPECT_EQ(B().state, 4);  // no test in the opening 60 frames
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 52});
  EXPECT_EQ(B().save2, 4);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);  // the walls of this frame popped
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);  // title picture 0

  gBulletSpeed = 6;
  Run(119);
  EXPECT_EQ(gScrollSpeedZ, 4);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  Run(1);
  EXPECT_EQ(gScrollSpeedZ, 6);  // the world scrolls at the bullet speed
  EXPECT_EQ(B().guard, GUARD_NONE);
  gScrollSpeedZ = 9;            // put back every update
  Run(40);                      // clock 160: a pillar row at 150
  EXPECT_EQ(gScrollSpeedZ, 6);
  EXPECT_EQ(CountOfType(OBJ_SIDE_EXTENDING_PART), 6);

  B().hitPoints = 20;
  B().frameCount = 99;
  const RunningAttack two = Running();
  Run(1);
  // The last attack is fought on what is left.
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(gScrollSpeedZ, 4);  // the saved speed is back
  EXPECT_EQ(CountOfType(OBJ_SIDE_EXTENDING_PART), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);  // the previous title went first
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);  // title picture 1
}

TEST_F(BossThirteenTest, PillarRowsComeAtAPeriodSetByTheBulletSpeed) {
  struct Case {
    int bulletSpeed;
    std::vector<int> rowClocks;  // up to clock 300
  };
  const Case cases[] = {
      {2, {180, 270}},             // 90
      {5, {120, 180, 240, 300}},   // 60
      {6, {150, 200, 250, 300}},   // 50
      {10, {150, 200, 250, 300}},  // never below 50
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(5, 2);
    gBulletSpeed = c.bulletSpeed;
    std::vector<int> rows;
    int pillars = 0;
    for (int clock = 1; clock <= 300; ++clock) {
      Run(1);
      const int n = CountOfType(OBJ_SIDE_EXTENDING_PART);
      if (n > pillars) rows.push_back(clock);
      pillars = n;
    }
    EXPECT_EQ(rows, c.rowClocks) << c.bulletSpeed;
  }
}

TEST_F(BossThirteenTest, APillarRowHasOneGapAndOneQuakeShiftedForThePan) {
  Enter(5, 2);
  gBulletSpeed = 6;
  gPanSpeedX = 2;
  B().stateTimer = 149;
  SeedRandom(kSeed);
  Run(1);  // clock 150
  SeedRandom(kSeed);
  const int gap = GetRandomUpTo(5);
  const std::vector<int> row = SlotsOfType(OBJ_SIDE_EXTENDING_PART);
  ASSERT_EQ(row.size(), 6u);
  // Shift -((360 * 2) / 6) * 8 = -960.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const ObjectSlot& p = gObjectSlots[row[i]];
    EXPECT_EQ(p.x, 1280 - (i - 3) * kPillarW - 960);
    EXPECT_EQ(p.y, 1920 - kPillarH);
    EXPECT_EQ(p.z, 400);
    EXPECT_EQ(p.state, i == gap ? 3 : 0);
    EXPECT_EQ(p.scriptSound, i == 5 - gap ? SE_QUAKE : -1);
  }
  // And an aimed bullet at the same clock.
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);

  // A full table ends the row at its first failure.
  SetUp();
  Enter(5, 2);
  B().stateTimer = 149;
  int free = 0;
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0) continue;
    if (free++ < 2) continue;
    ResetObjectSlot(s).typeCode = OBJ_DEBRIS;
  }
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_SIDE_EXTENDING_PART), 2);
}

TEST_F(BossThirteenTest, TheEngineLoopsFromTheStreamUntilTheBossDies) {
  ScratchDir dir;
  const std::vector<unsigned char> wav = world_fixture::SquareStereoWav(44100);
  ASSERT_EQ(WritePlainFile("loop.wav", wav.data(), static_cast<int>(wav.size())), 0);
  world_fixture::ClearSoundHandles();
  gSoundHandles[SE_MECHA_LOOP] = LoadSound("loop.wav", 3, -1);
  ASSERT_GE(gSoundHandles[SE_MECHA_LOOP], 0);

  Enter(6, 3);
  Run(119);
  EXPECT_EQ(B().state, 6);
  EXPECT_FALSE(world_fixture::SoundPlaying(SE_MECHA_LOOP));
  Run(1);
  EXPECT_EQ(B().state, 7);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().guard, GUARD_NONE);
  EXPECT_TRUE(world_fixture::SoundPlaying(SE_MECHA_LOOP));
  Run(300);  // no phase test: it goes on however hurt
  B().hitPoints = 1;
  Run(1);
  EXPECT_EQ(B().state, 7);
  EXPECT_TRUE(world_fixture::SoundPlaying(SE_MECHA_LOOP));

  const int x = B().x, y = B().y;
  B().typeCode = 0;  // destroyed
  UpdateBoss13(boss);
  EXPECT_FALSE(world_fixture::SoundPlaying(SE_MECHA_LOOP));
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  const std::vector<int> wrecks = SlotsOfType(OBJ_BOSS_WRECK);
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_EQ(gObjectSlots[wrecks[0]].x, x);
  EXPECT_EQ(gObjectSlots[wrecks[0]].y, y);
  world_fixture::StopAllSounds();
  world_fixture::ClearSoundHandles();
}

TEST_F(BossThirteenTest, StreamSparksDrawTheirHeadingThenTheirPicture) {
  Enter(7, 3);
  SeedRandom(kSeed);
  Run(3);
  const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
  const std::vector<int> sparks = SlotsOfType(OBJ_DRIFTING_EFFECT);
  ASSERT_EQ(bullets.size(), 3u);
  ASSERT_EQ(sparks.size(), 3u);
  for (int b : bullets) {
    EXPECT_EQ(VelocityOf(b), VelocityToward(OBJ_BULLET_5, 6, kCentre, kAim));
    EXPECT_EQ(gObjectSlots[b].alpha, 100);
    EXPECT_EQ(gObjectSlots[b].blendMode, 1);
  }
  SeedRandom(kSeed);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const int heading = GetRandomUpTo(359);
    const int frame = GetRandomUpTo(1);
    const ObjectSlot& s = gObjectSlots[sparks[k]];
    EXPECT_EQ(s.x, kCentre.x);
    EXPECT_EQ(s.y, kCentre.y);
    EXPECT_EQ(s.z, kCentre.z);
    EXPECT_EQ(s.heading, heading);
    EXPECT_EQ(s.frameBase, frame);
    EXPECT_EQ(s.speed, 40);
    EXPECT_EQ(s.turnRate, 0);
    EXPECT_EQ(s.accel, 0);
    EXPECT_EQ(s.spriteAngle, 0);
    EXPECT_EQ(s.spriteSpin, 20);
    EXPECT_EQ(s.scriptIndex, 28);
    EXPECT_EQ(s.scriptStep, 39);
  }

  // With room for the bullet only, the spark is skipped and draws nothing.
  SetUp();
  Enter(7, 3);
  int free = 0;
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0) continue;
    if (free++ < 1) continue;
    ResetObjectSlot(s).typeCode = OBJ_DEBRIS;
  }
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
  EXPECT_EQ(CountOfType(OBJ_DRIFTING_EFFECT), 0);
  const int next = GetRandomUpTo(359);
  SeedRandom(kSeed);
  EXPECT_EQ(next, GetRandomUpTo(359));
}

TEST_F(BossThirteenTest, NothingMovesWhileThePlayerIsDownButDeathStillCounts) {
  Run(1);
  const int x = gObjectSlots[Minion(6)].x;
  gHitState = 2;
  Run(30);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(gObjectSlots[Minion(6)].x, x);
  B().typeCode = 0;
  UpdateBoss13(boss);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

// ---------------------------------------------------------------- pillars

class PillarTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    world_fixture::SetSetSize(OBJ_SIDE_EXTENDING_PART, kPillarW, kPillarH);
    pillar = CreateObject(OBJ_SIDE_EXTENDING_PART, 1000, 1920 - kPillarH, 501);
    ASSERT_GE(pillar, 0);
    P().scriptSound = -1;
  }
  ObjectSlot& P() { return gObjectSlots[pillar]; }
  int pillar = -1;
};

TEST_F(PillarTest, RisesTenStepsOnceItComesToDepth500) {
  const int y0 = P().y;
  const int box0 = P().hitY2;
  UpdateSideExtendingPart(pillar);
  EXPECT_EQ(P().state, 0);  // 501: still waiting
  P().z = 500;
  UpdateSideExtendingPart(pillar);
  EXPECT_EQ(P().state, 1);
  EXPECT_EQ(P().stateTimer, 0);
  EXPECT_EQ(P().y, y0);
  struct Case {
    int updates;
    int state, risen, frameBase;
  };
  const Case cases[] = {{1, 1, 1, 0}, {9, 1, 9, 0}, {10, 2, 10, 1}, {20, 2, 10, 1}};
  int done = 0;
  for (const Case& c : cases) {
    for (; done < c.updates; ++done) UpdateSideExtendingPart(pillar);
    SCOPED_TRACE(c.updates);
    EXPECT_EQ(P().state, c.state);
    EXPECT_EQ(P().stateTimer, c.risen);
    EXPECT_EQ(P().y, y0 - 160 * c.risen);       // it grows upward
    EXPECT_EQ(P().hitY2, box0 + 160 * c.risen);  // its box keeps its bottom
    EXPECT_EQ(P().frameBase, c.frameBase);
  }
}

TEST_F(PillarTest, TheGapNeverRisesAndNothingMovesWhileThePlayerIsDown) {
  P().state = 3;
  P().z = 100;
  for (int i = 0; i < 20; ++i) UpdateSideExtendingPart(pillar);
  EXPECT_EQ(P().state, 3);
  EXPECT_EQ(P().y, 1920 - kPillarH);

  SetUp();
  P().z = 400;
  gHitState = 2;
  UpdateSideExtendingPart(pillar);
  EXPECT_EQ(P().state, 0);
  gHitState = 0;
  UpdateSideExtendingPart(pillar);
  UpdateSideExtendingPart(pillar);
  gHitState = 2;
  const int y = P().y;
  UpdateSideExtendingPart(pillar);
  EXPECT_EQ(P().y, y);
}

TEST_F(PillarTest, OnlyTheSoundingPillarIsHeardWhenItStartsRising) {
  ScratchDir dir;
  const std::vector<unsigned char> wav = world_fixture::SquareStereoWav(44100);
  ASSERT_EQ(WritePlainFile("quake.wav", wav.data(), static_cast<int>(wav.size())), 0);
  world_fixture::ClearSoundHandles();
  gSoundHandles[SE_QUAKE] = LoadSound("quake.wav", 3, -1);
  ASSERT_GE(gSoundHandles[SE_QUAKE], 0);
  P().z = 500;
  UpdateSideExtendingPart(pillar);  // no sound of its own
  EXPECT_FALSE(world_fixture::SoundPlaying(SE_QUAKE));
  const int loud = CreateObject(OBJ_SIDE_EXTENDING_PART, 0, 1600, 500);
  gObjectSlots[loud].scriptSound = SE_QUAKE;
  UpdateSideExtendingPart(loud);
  EXPECT_TRUE(world_fixture::SoundPlaying(SE_QUAKE));
  world_fixture::StopAllSounds();
  world_fixture::ClearSoundHandles();
}

}  // namespace
