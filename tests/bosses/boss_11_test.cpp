// Boss 11 and its serpent first form: the head's guard, picture and sound at
// the ground line, its shots that raise the bullet speed, the dirt each
// segment throws up (one draw each, in slot order), the hand-over to the
// boss and the body falling apart behind it; the boss's star with its aimed
// shots, the crossing volleys, the swaying corridor of walls, the phase
// changes and the death.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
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
using boss_fixture::LeaveFree;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using world_fixture::CountOfType;
using world_fixture::SoundPlaying;

constexpr uint32_t kSeed = 20261227;

// A segment's picture is 160 high: its middle throws up dirt while within
// 80 of the ground line.
constexpr int kSegmentH = 160;
// The walls of attack 3 are 400 wide.
constexpr int kWallW = 400;

class BossElevenWorld : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    gImageSets[OBJ_BOSS11_FIRST_FORM].width = 160;
    gImageSets[OBJ_BOSS11_FIRST_FORM].height = kSegmentH;
    gImageSets[OBJ_BULLET_6].width = kWallW;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = world_fixture::SquareStereoWav(44100);
    ASSERT_EQ(WritePlainFile("effect.wav", wav.data(), static_cast<int>(wav.size())), 0);
    for (int i : {int{SE_SNAKE}, int{SE_BEAM}, int{SE_BOSS11_SHOT}}) {
      gSoundHandles[i] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[i], 0);
    }
  }
  void TearDown() override {
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
  }
  ScratchDir dir_;
};

// ---------------------------------------------------------------- first form

class SerpentTest : public BossElevenWorld {
 protected:
  // The head and `body` segments linked as the stage script links them,
  // all at (x, y, z) with their scripts not started.
  void MakeSerpent(int body, int x = 1000, int y = 1000, int z = 300) {
    StartBossAttack(11, 0);
    chain.clear();
    const int head = CreateObject(OBJ_BOSS11_FIRST_FORM, x, y, z);
    ASSERT_GE(head, 0);
    gObjectSlots[head].guard = GUARD_INTANGIBLE;
    gObjectSlots[head].frameBase = 2;
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = head;
    chain.push_back(head);
    for (int i = 1; i <= body; ++i) {
      const int s = CreateObject(OBJ_BOSS11_FIRST_FORM, x, y, z);
      ASSERT_GE(s, 0);
      ObjectSlot& o = gObjectSlots[s];
      o.guard = GUARD_INTANGIBLE;
      o.state = 1;
      o.frameBase = 1;
      o.save2 = chain.back();
      chain.push_back(s);
    }
  }
  ObjectSlot& Seg(int i) { return gObjectSlots[chain[i]]; }
  std::vector<int> chain;
};

TEST_F(SerpentTest, GuardPictureAndSoundFollowTheGroundLine) {
  MakeSerpent(1);
  struct Case {
    int segment, y, frameBefore;
    int frame, guard;
    bool sound;
  } cases[] = {
      // The head surfaces, stays up, dives, stays under.
      {0, 1919, 2, 0, GUARD_NONE, true},
      {0, 1000, 0, 0, GUARD_NONE, false},
      {0, 1920, 0, 2, GUARD_INTANGIBLE, true},
      {0, 2920, 2, 2, GUARD_INTANGIBLE, false},
      // A body segment only bounces shots above ground; it makes no sound.
      {1, 1919, 2, 1, GUARD_BOUNCE_BLINK, false},
      {1, 1920, 1, 2, GUARD_INTANGIBLE, false},
  };
  for (const Case& c : cases) {
    world_fixture::StopAllSounds();
    ObjectSlot& s = Seg(c.segment);
    s.y = c.y;
    s.frameBase = c.frameBefore;
    s.frameCount = 1;  // no shot, no dirt
    UpdateBoss11FirstForm(chain[c.segment]);
    const std::string at = std::to_string(c.segment) + " y " + std::to_string(c.y);
    EXPECT_EQ(s.frameBase, c.frame) << at;
    EXPECT_EQ(s.guard, c.guard) << at;
    EXPECT_EQ(SoundPlaying(SE_SNAKE), c.sound) << at;
  }
}

TEST_F(SerpentTest, HeadFiresAboveGroundAndRaisesTheBulletSpeedToFive) {
  MakeSerpent(1);
  struct Case {
    int frameCount, y, z, speedBefore;
    bool fires;
    int speedAfter;
  } cases[] = {
      {8, 1000, 300, 3, true, 4},  {16, 1000, 300, 4, true, 5}, {24, 1000, 300, 5, true, 5},
      {32, 1000, 300, 7, true, 7},  // a faster stage keeps its speed
      {0, 1000, 101, 1, true, 2},
      {4, 1000, 300, 3, false, 3},   // every eighth frame only
      {8, 1920, 300, 3, false, 3},   // not from under the ground line
      {8, 1000, 100, 3, false, 3},   // nor from depth 100 or nearer
  };
  for (const Case& c : cases) {
    ObjectSlot& head = Seg(0);
    head.frameCount = c.frameCount;
    head.y = c.y;
    head.z = c.z;
    gBulletSpeed = c.speedBefore;
    UpdateBoss11FirstForm(chain[0]);
    const std::string at = std::to_string(c.frameCount) + " " + std::to_string(c.y) + " " + std::to_string(c.z);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_1);
    ASSERT_EQ(shots.size(), c.fires ? 1u : 0u) << at;
    EXPECT_EQ(gBulletSpeed, c.speedAfter) << at;
    if (c.fires) {
      // Sent at the raised speed from the head's centre.
      const ObjectSlot& b = gObjectSlots[shots[0]];
      EXPECT_EQ(b.x, 1000) << at;
      EXPECT_EQ(b.velZ, -std::min(c.speedAfter, (c.z - 40) / 12)) << at;
    }
    TakeAll(OBJ_BULLET_1);
  }
}

TEST_F(SerpentTest, DirtWhileTheMiddleIsWithinHalfAHeightOfTheGround) {
  MakeSerpent(0);
  struct Case {
    int y, frameCount;
    bool dirt;
  } cases[] = {
      {1840, 2, false}, {1841, 2, true}, {1920, 0, true}, {1999, 2, true}, {2000, 2, false},
      {1920, 3, false},  // odd frames throw nothing
  };
  for (const Case& c : cases) {
    Seg(0).y = c.y;
    Seg(0).frameCount = c.frameCount;
    SeedRandom(kSeed);
    UpdateBoss11FirstForm(chain[0]);
    const std::vector<int> dirt = SlotsOfType(OBJ_BOSS_SCENERY);
    ASSERT_EQ(dirt.size(), c.dirt ? 1u : 0u) << c.y << " " << c.frameCount;
    if (c.dirt) {
      const ObjectSlot& d = gObjectSlots[dirt[0]];
      EXPECT_EQ(d.y, 2070);
      EXPECT_EQ(d.z, 301);
    }
    TakeAll(OBJ_BOSS_SCENERY);
  }
}

TEST_F(SerpentTest, EachSegmentInTheBandDrawsOnceInSlotOrder) {
  // Head and four body segments; the third body segment is high up and
  // throws nothing, so the fourth takes the next draw.
  MakeSerpent(4);
  const int xs[5] = {600, 900, 1400, 1700, 2100};
  const int ys[5] = {1900, 1950, 1880, 600, 1960};
  for (int i = 0; i < 5; ++i) {
    Seg(i).x = xs[i];
    Seg(i).y = ys[i];
    Seg(i).frameCount = 6;
  }
  SeedRandom(kSeed);
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(GetRandomUpTo(800));
  SeedRandom(kSeed);
  for (int slot : chain) UpdateBoss11FirstForm(slot);
  const std::vector<int> dirt = SlotsOfType(OBJ_BOSS_SCENERY);
  ASSERT_EQ(dirt.size(), 4u);
  const int throwers[4] = {0, 1, 2, 4};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gObjectSlots[dirt[k]].x, xs[throwers[k]] + draws[k] - 400) << k;
  }
  // The generator has moved on by exactly those four draws.
  SeedRandom(kSeed);
  for (int i = 0; i < 4; ++i) GetRandomUpTo(800);
  const int next = GetRandomUpTo(800);
  SeedRandom(kSeed);
  for (int slot : chain) UpdateBoss11FirstForm(slot);
  EXPECT_EQ(GetRandomUpTo(800), next);
}

TEST_F(SerpentTest, DestroyedHeadHandsOverToTheBossWithItsCircle) {
  MakeSerpent(2);
  for (int i = 0; i < 10; ++i) UpdateAttackTimer(gAttackTimerSlot);
  const int shot = CreateObject(OBJ_BULLET_1, 0, 0, 200);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = 77;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = 78;
  ObjectSlot& head = Seg(0);
  head.x = 1500;
  head.y = 1700;
  head.z = 260;
  head.typeCode = 0;
  const RunningAttack zero = Running();
  UpdateBoss11FirstForm(chain[0]);
  EXPECT_NE(gObjectSlots[shot].typeCode, OBJ_BULLET_1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 1);
  EXPECT_EQ(Timer().timer, 0);
  ExpectCaptured(zero);
  int taken = -1;
  boss_fixture::ExpectBossTookOver(OBJ_BOSS11, {1500, 1700, 260}, 21, 52, taken);
  ASSERT_GE(taken, 0);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(c.x, 1500);
  EXPECT_EQ(c.y, 1700);
  EXPECT_EQ(c.z, 260);
  EXPECT_EQ(c.state, taken);
  EXPECT_EQ(c.subState, OBJ_BOSS11);
  EXPECT_EQ(c.spriteSpin, 355);
  EXPECT_EQ(c.save0, 0);
  EXPECT_EQ(c.save1, 0);
  EXPECT_EQ(c.save2, 1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
}

TEST_F(SerpentTest, HandOverWithTheTableNearlyFull) {
  struct Case {
    int freeSlots;
    bool boss, circle;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    SetUp();
    MakeSerpent(0);
    Seg(0).typeCode = 0;
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = 77;
    LeaveFree(c.freeSlots);
    UpdateBoss11FirstForm(chain[0]);
    EXPECT_EQ(CountOfType(OBJ_BOSS11), c.boss ? 1 : 0) << c.freeSlots;
    EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), c.circle ? 1 : 0) << c.freeSlots;
    // Without a boss the stage entries are left alone; a missing circle
    // does not keep them.
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], c.boss ? -1 : 77) << c.freeSlots;
  }
}

TEST_F(SerpentTest, DestroyedBodySegmentStartsNothing) {
  MakeSerpent(2);
  for (int i = 0; i < 10; ++i) UpdateAttackTimer(gAttackTimerSlot);
  Seg(1).typeCode = 0;
  UpdateBoss11FirstForm(chain[1]);
  EXPECT_EQ(CountOfType(OBJ_BOSS11), 0);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], chain[0]);
  EXPECT_GT(Timer().timer, 0);
  // While the head lives, the segment behind the gap keeps going.
  for (int i = 0; i < 20; ++i) UpdateBoss11FirstForm(chain[2]);
  EXPECT_EQ(Seg(2).timer, 0);
  EXPECT_GT(Seg(2).hitPoints, 0);
}

TEST_F(SerpentTest, BodyHaltsAndFallsApartSevenFramesAPartFromTheHead) {
  MakeSerpent(4);
  for (int slot : chain) StartBossScript(slot, 20, 0);
  for (int i = 0; i < 30; ++i) UpdateObjects();
  Seg(0).hitPoints = 0;
  int scoreAfterHead = 0;  // the head's own score and the capture
  std::vector<int> goneAt(chain.size(), -1);
  for (int frame = 1; frame <= 60; ++frame) {
    UpdateObjects();
    if (frame == 1) scoreAfterHead = gScore;
    for (size_t k = 0; k < chain.size(); ++k) {
      if (goneAt[k] < 0 && gObjectSlots[chain[k]].typeCode != OBJ_BOSS11_FIRST_FORM) goneAt[k] = frame;
    }
    if (frame == 1) {
      for (size_t k = 1; k < chain.size(); ++k) {
        const ObjectSlot& m = Seg(static_cast<int>(k));
        EXPECT_EQ(m.velZ, 0) << k;
        EXPECT_EQ(m.speed, 0) << k;
        EXPECT_EQ(m.scriptIndex, 0) << k;
        EXPECT_EQ(m.scriptStep, -1) << k;
        EXPECT_EQ(m.scriptWait, 999) << k;
      }
    }
  }
  EXPECT_EQ(CountOfType(OBJ_BOSS11), 1);
  EXPECT_EQ(goneAt[0], 1);
  for (size_t k = 1; k < chain.size(); ++k) EXPECT_EQ(goneAt[k] - goneAt[k - 1], 7) << k;
  EXPECT_EQ(gScore, scoreAfterHead);  // the segments score nothing
}

TEST_F(SerpentTest, HoldsWhileThePlayerIsDownButStillHandsOver) {
  MakeSerpent(1);
  ObjectSlot& head = Seg(0);
  head.y = 1920;
  head.frameCount = 8;
  head.frameBase = 0;
  gHitState = 2;
  UpdateBoss11FirstForm(chain[0]);
  EXPECT_EQ(head.frameBase, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_SCENERY), 0);
  EXPECT_FALSE(SoundPlaying(SE_SNAKE));
  head.typeCode = 0;
  UpdateBoss11FirstForm(chain[0]);
  EXPECT_EQ(CountOfType(OBJ_BOSS11), 1);
}

// ---------------------------------------------------------------- boss 11

class BossElevenTest : public BossElevenWorld {
 protected:
  void SetUp() override {
    BossElevenWorld::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS11, UpdateBoss11, 1280, 500, 280));
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // The boss in an attack state with its clock at `clock`.
  void Enter(int state, int attack, int clock) {
    StartBossAttack(11, attack);
    B().state = state;
    B().stateTimer = clock;
    B().guard = GUARD_BOUNCE_BLINK;
  }
  const BossPoint kCentre{1280, 500, 280};
};

TEST_F(BossElevenTest, ArrivalStartsTheStarAfterItsWait) {
  B().state = 1;
  B().frameCount = 33;
  UpdateBoss11(boss);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().save0, kAim.x);
  EXPECT_EQ(B().save1, kAim.y - 1100);
  EXPECT_EQ(B().save2, kAim.z);
  EXPECT_EQ(Timer().save1, 11);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  // Sixty quiet updates, even below half its hit points.
  B().hitPoints = 10;
  for (int i = 0; i < 59; ++i) UpdateBoss11(boss);
  EXPECT_EQ(B().stateTimer, -1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5) + CountOfType(OBJ_BULLET_4), 0);
}

TEST_F(BossElevenTest, StarEdgesGoOutAtTheirBeatsTowardPointsAlongTheEdge) {
  Enter(4, 1, -1);
  B().save0 = -5;  // replaced at clock 0
  struct Edge {
    int clock, direction, zStep;
  } edges[] = {{0, 198, 2}, {40, 54, 3}, {60, 270, 4}, {72, 126, 5}, {80, 342, 6}};
  int px = kAim.x;
  int py = kAim.y - 1100;
  for (int clock = 0; clock < 120; ++clock) {
    UpdateBoss11(boss);
    ASSERT_EQ(B().stateTimer, clock);
    const std::vector<int> star = SlotsOfType(OBJ_BULLET_5);
    const Edge* edge = nullptr;
    for (const Edge& e : edges) {
      if (e.clock == clock) edge = &e;
    }
    ASSERT_EQ(star.size(), edge != nullptr ? 8u : 0u) << clock;
    for (size_t i = 0; i < star.size(); ++i) {
      const ObjectSlot& s = gObjectSlots[star[i]];
      // A twin sent from the centre toward the expected point flies alike.
      const int twin =
          SpawnObjectToward(OBJ_BULLET_5, edge->zStep, kCentre.x, kCentre.y, kCentre.z, px, py, kAim.z);
      ASSERT_GE(twin, 0);
      EXPECT_EQ(s.velX, gObjectSlots[twin].velX) << clock << " " << i;
      EXPECT_EQ(s.velY, gObjectSlots[twin].velY) << clock << " " << i;
      EXPECT_EQ(s.velZ, -edge->zStep) << clock << " " << i;
      EXPECT_EQ(s.frameBase, 1);
      EXPECT_EQ(s.spriteSpin, 30);
      gObjectSlots[twin].typeCode = 0;
      px = RToInt(RAdd(px, RMul(gSinTable[edge->direction], 300.0)));
      py = RToInt(RSub(py, RMul(gCosTable[edge->direction], 300.0)));
    }
    TakeAll(OBJ_BULLET_5);
    TakeAll(OBJ_BULLET_4);
  }
  // Five edges of 2400 close the star where it began, but for the 40
  // truncations.
  EXPECT_LE(std::abs(B().save0 - kAim.x), 40);
  EXPECT_LE(std::abs(B().save1 - (kAim.y - 1100)), 40);
}

TEST_F(BossElevenTest, StarPointFollowsThePlayerEveryCycle) {
  Enter(4, 1, 119);
  world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 700, 1500, 40);
  UpdateBoss11(boss);  // clock 120
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 8);
  // The point was set at (700, 400) and moved 8 x 300 along 198 degrees.
  EXPECT_NEAR(B().save0, 700 + 2400 * std::sin(198 * 3.14159265358979 / 180), 4);
  EXPECT_NEAR(B().save1, 400 - 2400 * std::cos(198 * 3.14159265358979 / 180), 4);
}

TEST_F(BossElevenTest, AimedShotsOfTheStarAtFourBeatsOfSixty) {
  struct Case {
    int clock;
    bool aimed;
  } cases[] = {{0, true}, {4, true}, {8, true}, {12, true}, {16, false}, {2, false},
               {60, true}, {64, true}, {72, true}, {76, false}, {100, false}};
  for (const Case& c : cases) {
    Enter(4, 1, c.clock - 1);
    UpdateBoss11(boss);
    const std::vector<int> aimed = SlotsOfType(OBJ_BULLET_4);
    ASSERT_EQ(aimed.size(), c.aimed ? 1u : 0u) << c.clock;
    if (c.aimed) {
      EXPECT_EQ(gObjectSlots[aimed[0]].frameBase, 3) << c.clock;
    }
    TakeAll(OBJ_BULLET_4);
    TakeAll(OBJ_BULLET_5);
  }
}

TEST_F(BossElevenTest, HalfHitPointsChangeIntoTheCrossingVolleys) {
  Enter(4, 1, 10);
  const int fade = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = fade;
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().frameCount = 50;
  B().hitPoints = 26;  // half is not below half
  UpdateBoss11(boss);
  EXPECT_EQ(B().state, 4);
  B().hitPoints = 25;
  const RunningAttack one = Running();
  UpdateBoss11(boss);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 52, .stateTimer = -60});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4) + CountOfType(OBJ_BULLET_5), 0);
  // The first titled attack: nothing earlier is removed.
  EXPECT_EQ(gObjectSlots[fade].typeCode, OBJ_SCREEN_FADE);
  EXPECT_NE(gStageWork[STAGE_WORK_ATTACK_BACKDROP], fade);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
}

TEST_F(BossElevenTest, CrossingVolleysDrawAnXOverThePlayer) {
  // At bullet speed 6 each volley is five bullets at depth steps 6 to 2.
  struct Case {
    int clock;
    bool volley;
    int x, y;  // the point the volley goes to
  } cases[] = {
      {0, true, kAim.x - 1024, kAim.y - 1024},
      {6, true, kAim.x - 512, kAim.y - 512},
      {24, true, kAim.x + 1024, kAim.y + 1024},
      {30, true, kAim.x + 1024, kAim.y - 1024},
      {54, true, kAim.x - 1024, kAim.y + 1024},
      {3, false, 0, 0},
      {60, false, 0, 0},
      {114, false, 0, 0},
      {120, true, kAim.x - 1024, kAim.y - 1024},
  };
  Enter(5, 2, -1);
  for (int clock = 0; clock <= 120; ++clock) {
    world_fixture::StopAllSounds();
    UpdateBoss11(boss);
    ASSERT_EQ(B().stateTimer, clock);
    EXPECT_EQ(B().guard, GUARD_NONE);
    const std::vector<int> volley = SlotsOfType(OBJ_BULLET_1);
    for (const Case& c : cases) {
      if (c.clock != clock) continue;
      ASSERT_EQ(volley.size(), c.volley ? 5u : 0u) << clock;
      EXPECT_EQ(SoundPlaying(SE_BEAM), c.volley) << clock;
      for (size_t i = 0; i < volley.size(); ++i) {
        const ObjectSlot& s = gObjectSlots[volley[i]];
        const int step = 6 - static_cast<int>(i);
        const int twin = SpawnObjectToward(OBJ_BULLET_1, step, kCentre.x, kCentre.y, kCentre.z, c.x, c.y, kAim.z);
        ASSERT_GE(twin, 0);
        EXPECT_EQ(s.velX, gObjectSlots[twin].velX) << clock << " " << i;
        EXPECT_EQ(s.velY, gObjectSlots[twin].velY) << clock << " " << i;
        EXPECT_EQ(s.velZ, -step) << clock << " " << i;
        EXPECT_EQ(s.spriteSpin, 30);
        gObjectSlots[twin].typeCode = 0;
      }
    }
    EXPECT_EQ(volley.size() % 5, 0u);
    TakeAll(OBJ_BULLET_1);
  }
}

TEST_F(BossElevenTest, VolleySizeFollowsTheBulletSpeed) {
  struct Case {
    int bulletSpeed, bullets;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 5}, {9, 8}};
  for (const Case& c : cases) {
    Enter(5, 2, -1);
    gBulletSpeed = c.bulletSpeed;
    UpdateBoss11(boss);
    EXPECT_EQ(TakeAll(OBJ_BULLET_1), c.bullets) << c.bulletSpeed;
  }
  // The opening wait: no volley, guard left at 2.
  Enter(5, 2, -60);
  UpdateBoss11(boss);
  EXPECT_EQ(TakeAll(OBJ_BULLET_1), 0);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
}

TEST_F(BossElevenTest, HalfAgainChangesIntoTheCorridorOnTheRemainingHalf) {
  Enter(5, 2, 7);
  const int oldFade = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  const int oldTitle = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 0);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = oldFade;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = oldTitle;
  CreateObject(OBJ_BULLET_1, 0, 0, 300);
  B().frameCount = 77;
  B().hitPoints = 20;
  const RunningAttack two = Running();
  UpdateBoss11(boss);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20});
  EXPECT_EQ(B().frameCount, 77);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
  // No phase test in the last attack.
  B().hitPoints = 1;
  for (int i = 0; i < 200; ++i) UpdateBoss11(boss);
  EXPECT_EQ(B().state, 6);
}

TEST_F(BossElevenTest, CorridorWallsSwayAndNarrowWithTheBulletSpeed) {
  // The sway centre: 1280 at clock 60 (sin 180), 640 at 90, 1920 at 150.
  struct Case {
    int clock, bulletSpeed;
    int right, left;  // the walls' x: xc + h - 200 and xc - h - 200
  } cases[] = {
      {60, 6, 1280 + 840 - 200, 1280 - 840 - 200},
      {90, 6, 640 + 840 - 200, 640 - 840 - 200},
      {150, 6, 1920 + 840 - 200, 1920 - 840 - 200},
      {60, 8, 1280 + 640 - 200, 1280 - 640 - 200},
      {60, 12, 1280 + 640 - 200, 1280 - 640 - 200},
      {60, 1, 1280 + 1340 - 200, 1280 - 1340 - 200},
      {75, 6, 827 + 840 - 200, 827 - 840 - 200},  // 1280 + 640 sin 225
  };
  for (const Case& c : cases) {
    Enter(6, 3, c.clock - 1);
    gBulletSpeed = c.bulletSpeed;
    UpdateBoss11(boss);
    const std::vector<int> walls = SlotsOfType(OBJ_BULLET_6);
    ASSERT_EQ(walls.size(), 2u) << c.clock << " " << c.bulletSpeed;
    for (int k = 0; k < 2; ++k) {
      const ObjectSlot& w = gObjectSlots[walls[k]];
      EXPECT_EQ(w.x, k == 0 ? c.right : c.left) << c.clock << " " << c.bulletSpeed;
      EXPECT_EQ(w.y, 0);
      EXPECT_EQ(w.z, 280);
      EXPECT_EQ(w.velX, 0);  // straight in depth
      EXPECT_EQ(w.velY, 0);
      EXPECT_LT(w.velZ, 0);
    }
    EXPECT_EQ(B().guard, GUARD_NONE);
    TakeAll(OBJ_BULLET_6);
    TakeAll(OBJ_BULLET_4);
  }
}

TEST_F(BossElevenTest, CorridorBeatsAndItsOpening) {
  struct Case {
    int clock;
    int walls, aimed;
  } cases[] = {{59, 0, 0}, {60, 2, 1}, {61, 0, 0}, {65, 2, 0}, {120, 2, 1}, {125, 2, 0}, {180, 2, 1}};
  for (const Case& c : cases) {
    Enter(6, 3, c.clock - 1);
    UpdateBoss11(boss);
    EXPECT_EQ(TakeAll(OBJ_BULLET_6), c.walls) << c.clock;
    EXPECT_EQ(TakeAll(OBJ_BULLET_4), c.aimed) << c.clock;
    EXPECT_EQ(B().guard, c.clock >= 60 ? GUARD_NONE : GUARD_BOUNCE_BLINK) << c.clock;
  }
}

TEST_F(BossElevenTest, AMissingWallEndsTheCorridorBeat) {
  // With one free slot the first wall is made and nothing after it: no
  // second wall, no sound, no aimed shot.
  struct Case {
    int freeSlots, walls, aimed;
    bool sound;
  } cases[] = {{0, 0, 0, false}, {1, 1, 0, false}, {2, 2, 0, true}, {3, 2, 1, true}};
  for (const Case& c : cases) {
    SetUp();
    Enter(6, 3, 59);
    LeaveFree(c.freeSlots);
    UpdateBoss11(boss);
    EXPECT_EQ(CountOfType(OBJ_BULLET_6), c.walls) << c.freeSlots;
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), c.aimed) << c.freeSlots;
    EXPECT_EQ(SoundPlaying(SE_BOSS11_SHOT), c.sound) << c.freeSlots;
    TearDown();
  }
}

// Mixes `frames` frames of the running sounds, as the device would play them.
void PlayOnFor(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  HeadlessMixAudio(out.data(), frames);
}

TEST_F(BossElevenTest, CorridorSoundStartsOnlyWhenSilentAndTheBeamRestarts) {
  // The effect lasts 44100 frames. Started at one beat and not again at the
  // next, it has ended 50000 frames on; started again, it still plays.
  Enter(6, 3, 59);
  UpdateBoss11(boss);
  ASSERT_TRUE(SoundPlaying(SE_BOSS11_SHOT));
  PlayOnFor(30000);
  for (int i = 0; i < 5; ++i) UpdateBoss11(boss);  // clock 65: the next beat
  ASSERT_EQ(CountOfType(OBJ_BULLET_6), 4);
  PlayOnFor(20000);
  EXPECT_FALSE(SoundPlaying(SE_BOSS11_SHOT));

  Enter(5, 2, -1);
  UpdateBoss11(boss);
  ASSERT_TRUE(SoundPlaying(SE_BEAM));
  PlayOnFor(30000);
  for (int i = 0; i < 6; ++i) UpdateBoss11(boss);  // clock 6: the next volley
  PlayOnFor(20000);
  EXPECT_TRUE(SoundPlaying(SE_BEAM));
}

TEST_F(BossElevenTest, DeathClearsAimedBulletsAndWallsAndLeavesAWreck) {
  Enter(6, 3, 100);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  CreateObject(OBJ_BULLET_6, 0, 0, 300);
  const int other = CreateObject(OBJ_BULLET_1, 0, 0, 300);
  B().typeCode = 0;
  UpdateBoss11(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4) + CountOfType(OBJ_BULLET_6), 0);
  EXPECT_EQ(gObjectSlots[other].typeCode, OBJ_BULLET_1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(Timer().timer, 0);
}

TEST_F(BossElevenTest, HoldsWhileThePlayerIsDown) {
  for (int state : {4, 5, 6}) {
    Enter(state, state - 3, 60);
    gHitState = 2;
    UpdateBoss11(boss);
    EXPECT_EQ(B().stateTimer, 60) << state;
    EXPECT_EQ(CountOfType(OBJ_BULLET_4) + CountOfType(OBJ_BULLET_5) + CountOfType(OBJ_BULLET_6), 0);
    gHitState = 0;
  }
}

}  // namespace
