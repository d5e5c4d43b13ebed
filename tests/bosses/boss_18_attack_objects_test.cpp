// The last boss's attack objects: the beam's travel, growth, burn, shake and
// shrink (plain, aimed and sweeping), the shooter's bullets, the short
// part's life, the homing pickup's fall, bounces, rest and flight, the hold
// while the player is down, and that only the beam draws random numbers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;
using world_fixture::SetSetSize;
using world_fixture::SoundPlaying;
using world_fixture::StopAllSounds;

// Half of this, 80, is the offset between a snapshot's own x, y and the player's centre. The aimed
// beam steers by the former and the pickup by the latter, so the two tests place the player
// differently.
constexpr int kPlayerW = 160;  // the player's set is 160 x 160
// The beam's expected hitY2 is radius * scale * 0.7, so 100 gives 140 at scale 2.0 and 70 at scale
// 1.0.
constexpr int kBeamRadius = 100;
constexpr int kShooterRadius = 50;
constexpr int kShortPartW = 200;

using boss_fixture::TakeAll;

// Each test builds its objects by hand, drives them with Frame() or a direct update call, and
// reads the slots back. The object table, image sets, shake offsets and sound handles are globals
// shared by the whole process, so SetUp gives each test the same starting values.
class Boss18AttackObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ResetFlightWorld();
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gFreezeFlag = 0;
    gBulletSpeed = 6;
    // The depth at which a beam fired away from the player comes to rest; the travel test expects
    // this 800 as restZ.
    gSpawnZ = 800;
    gShakeX = gShakeY = 0;
    SetSetSize(OBJ_BOSS18_DESCENDER, 200, 200);
    gImageSets[OBJ_BOSS18_DESCENDER].radius = kBeamRadius;
    SetSetSize(OBJ_BOSS18_SHOOTER, 100, 100);
    gImageSets[OBJ_BOSS18_SHOOTER].radius = kShooterRadius;
    SetSetSize(OBJ_BOSS18_SHORT_PART, kShortPartW, 1920);
    SetSetSize(OBJ_HOMING_PICKUP, 64, 64);
    SetSetSize(OBJ_PLAYER_FLYING, kPlayerW, kPlayerW);
    // The last argument is the player's depth. Beams fired at the player and the falling pickup
    // both stop at 40, so the expected depths and update counts below depend on it.
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 1200, 900, 40);
    world_fixture::ClearSoundHandles();
    // The file has to be written before LoadSound can open it. An ASSERT is used because every
    // sound check would be meaningless without a loaded handle.
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    // Only the two sounds the tests ask about get a handle: the pickup being taken and its bounce.
    for (int i : {int{SE_PICKUP}, int{SE_METAL_KAN}}) {
      gSoundHandles[i] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[i], 0);
    }
  }
  void TearDown() override {
    world_fixture::ClearSoundHandles();
    gShakeX = gShakeY = 0;
  }

  // Runs a whole update pass, so objects spawned by the one under test, such as bullets and trail
  // pieces, are in play too and must be taken away where a test counts them.
  static void Frame() { world_fixture::UpdatePassFrame(); }
  static int Make(int type, int x, int y, int z) {
    return world_fixture::MakeObject(type, x, y, z);
  }
  static ObjectSlot& At(int slot) { return gObjectSlots[slot]; }
  // A slot counts as alive only while it still holds the same type, so a freed slot that was
  // refilled with something else reads as gone.
  static bool Alive(int slot, int type) { return gObjectSlots[slot].typeCode == type; }

  // A beam resting at (x, y, z) in `state`, as it is when its travel ends.
  static int RestingBeam(int state, int x, int y, int z) {
    // Only the state and its timer are set here. Scale, speed and velocity stay as Make leaves
    // them, so a test that depends on one of those must set it after this call.
    const int b = Make(OBJ_BOSS18_DESCENDER, x, y, z);
    At(b).state = state;
    At(b).stateTimer = 0;
    return b;
  }

  // Members are constructed before SetUp runs, so the sound bytes are ready when it writes them
  // out.
  std::vector<unsigned char> wav_ = world_fixture::SquareStereoWav(44100);
  ScratchDir dir_;
};

// ---------------------------------------------------------------- beam: travel

TEST_F(Boss18AttackObjectsTest, BeamHeadStopsOnThePlayerPlaneOrAtTheSpawnDepth) {
  struct Case {
    // velZ is the depth step per update. With -20, the 360 units from 400 to 40 take exactly 18
    // steps; with -7, 51 steps reach 43 and the next would give 36, so the beam must be put back
    // on 40. With 30, 17 steps from 300 would give 810, held at 800.
    int state, z, velZ;
    int restState, restZ;
  };
  const Case cases[] = {
      {0, 400, -20, 1, 40},   // fired at the player: lands on the plane exactly
      {10, 400, -7, 11, 40},  // the last step crosses the plane and lands on it
      {0, 300, 30, 1, 800},   // fired away: held at the spawn depth
      {50, 400, -20, 51, 40}, {55, 300, 30, 56, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.z);
    ClearObjectsExcept(-1);
    const int b = Make(OBJ_BOSS18_DESCENDER, 1000, 900, c.z);
    At(b).state = c.state;
    At(b).velX = 3;
    At(b).velZ = c.velZ;
    // A value other than zero, so that the later check for 0 proves the timer is restarted on
    // arrival and was not merely left alone.
    At(b).stateTimer = 77;
    int updates = 0;
    // The cap turns a beam that never comes to rest into a failed state check instead of an
    // endless loop. The other loops in these tests are bounded for the same reason.
    while (At(b).state == c.state && updates < 200) {
      EXPECT_EQ(At(b).hitClass, HIT_CLASS_NONE);
      EXPECT_DOUBLE_EQ(At(b).scale, 0.1) << "no growth on the way";
      Frame();
      ++updates;
    }
    ASSERT_TRUE(Alive(b, OBJ_BOSS18_DESCENDER));
    EXPECT_EQ(At(b).state, c.restState);
    EXPECT_EQ(At(b).z, c.restZ);
    EXPECT_EQ(At(b).velX, 0);
    EXPECT_EQ(At(b).velY, 0);
    EXPECT_EQ(At(b).velZ, 0);
    EXPECT_EQ(At(b).stateTimer, 0);
    EXPECT_GT(At(b).x, 1000) << "it drifted sideways while travelling";
    // Held where it stopped from then on.
    const int z = At(b).z;
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(At(b).z, z);
  }
}

// ---------------------------------------------------------------- beam: burn

TEST_F(Boss18AttackObjectsTest, PlainBeamGrowsBurnsAndShrinksWithTheShakeInDrawOrder) {
  // The same seed is set again after the run, so the expected shake can be replayed draw by draw.
  SeedRandom(1818);
  const int b = RestingBeam(1, 1000, 900, 40);
  At(b).velX = 9;  // a plain beam stands still however it came
  // One entry per update that the beam survives. The update that removes it leaves the loop before
  // reaching the push, which is why 221 updates give 220 entries.
  std::vector<std::pair<int, int>> shakes;
  int firstHarmful = -1, lastHarmful = -1, shrinkFrom = -1, goneAt = -1;
  for (int u = 1; u <= 260 && goneAt < 0; ++u) {
    Frame();
    if (!Alive(b, OBJ_BOSS18_DESCENDER)) {
      goneAt = u;
      break;
    }
    ObjectSlot& s = At(b);
    EXPECT_EQ(s.x, 1000);
    EXPECT_EQ(s.y, 900);
    EXPECT_EQ(s.z, 40);
    // The multiplications use the Real helpers in this order so that rounding at the in-between
    // scales matches; at scale 2.0 it comes to 100 * 2.0 * 0.7 = 140.
    EXPECT_EQ(s.hitY2, RToInt(RMul(RMul(kBeamRadius, s.scale), 0.7)));
    if (s.hitClass == HIT_CLASS_HAZARD) {
      if (firstHarmful < 0) firstHarmful = u;
      lastHarmful = u;
      EXPECT_DOUBLE_EQ(s.scale, 2.0);
      EXPECT_EQ(s.hitY2, 140);
    }
    if (s.state == 2 && shrinkFrom < 0) shrinkFrom = u;
    shakes.emplace_back(gShakeX, gShakeY);
  }
  // 0.05 steps in single precision leave 0.1 + 38 steps just short of 2.0.
  EXPECT_EQ(firstHarmful, 39);
  // Update 180 already switches to state 2 and is harmless, so the beam hurts from update 39
  // through 179, 141 updates in all.
  EXPECT_EQ(lastHarmful, 179);
  EXPECT_EQ(shrinkFrom, 180) << "the 180th update ends the burn";
  EXPECT_EQ(goneAt, 180 + 41) << "40 shrinking updates leave a sliver, the 41st removes it";
  EXPECT_EQ(gShakeX, 0);
  EXPECT_EQ(gShakeY, 0);

  // Two draws per update, x first: +-2 while it grows and burns, +-1 while
  // it shrinks; none in the update that removes it.
  SeedRandom(1818);
  ASSERT_EQ(shakes.size(), 220u);
  for (int u = 1; u <= 220; ++u) {
    // Update 180 still shakes at the full range although it ends the burn. Subtracting half the
    // range centres the draw: 0 to 4 becomes -2 to 2, and 0 to 2 becomes -1 to 1.
    const int range = u <= 180 ? 4 : 2;
    // The two draws are separate statements because C++ does not fix the order in which function
    // arguments are evaluated. Drawing inside make_pair could swap x and y.
    const int x = GetRandomUpTo(range);
    const int y = GetRandomUpTo(range);
    ASSERT_EQ(shakes[u - 1], std::make_pair(x - range / 2, y - range / 2)) << "update " << u;
  }
}

TEST_F(Boss18AttackObjectsTest, AimedBeamTurnsOnceAtFullSizeTowardThePlayersOwnPosition) {
  struct Case {
    int playerX, playerY;  // the snapshot's own x, y (its centre is 80 further)
    // Headings are degrees clockwise from straight up, with y growing downward: 0 gives (0, -8),
    // 90 gives (8, 0), and 225 points down and left. The speed is 8, so a diagonal gives 8 * 0.707
    // = 5.66 per axis.
    int heading, velX, velY;
  };
  const Case cases[] = {
      {1000, 500, 0, 0, -8},  // straight up: the centre would lean right
      {1500, 900, 90, 8, 0},
      {600, 1300, 225, -5, 5},  // 5.66 truncated toward zero on both axes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    ClearObjectsExcept(-1);
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, c.playerX, c.playerY, 40);
    const int b = RestingBeam(11, 1000, 900, 40);
    int u = 0;
    // The beam becomes harmful in the same update in which it turns, so the hit class marks the
    // turn. Until then it must have neither velocity nor movement.
    while (At(b).hitClass != HIT_CLASS_HAZARD && u < 100) {
      Frame();
      ++u;
      if (At(b).hitClass != HIT_CLASS_HAZARD) {
        EXPECT_EQ(At(b).velX, 0);
        EXPECT_EQ(At(b).velY, 0);
        EXPECT_EQ(At(b).x, 1000);
        EXPECT_EQ(At(b).y, 900);
      }
    }
    ASSERT_EQ(u, 39);
    EXPECT_EQ(At(b).heading, c.heading);
    EXPECT_EQ(At(b).velX, c.velX);
    EXPECT_EQ(At(b).velY, c.velY);
    EXPECT_EQ(At(b).x, 1000 + c.velX) << "it moves in the update it turns";
    EXPECT_EQ(At(b).y, 900 + c.velY);
    // The player moves away: the beam keeps its course through the burn and
    // the shrink.
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 2400, 100, 40);
    // Starts at 1 because the turning update has already moved the beam once, as checked above.
    int moved = 1;
    while (Alive(b, OBJ_BOSS18_DESCENDER) && moved < 300) {
      Frame();
      if (!Alive(b, OBJ_BOSS18_DESCENDER)) break;
      ++moved;
      ASSERT_EQ(At(b).velX, c.velX);
      ASSERT_EQ(At(b).velY, c.velY);
      ASSERT_EQ(At(b).x, 1000 + moved * c.velX);
      ASSERT_EQ(At(b).y, 900 + moved * c.velY);
      ASSERT_EQ(At(b).z, 40);
    }
    // Updates 39 to 180 make 142 moves and the 40 shrinking updates add 40 more, 182 in total. The
    // update that removes the beam is not counted.
    EXPECT_EQ(moved, 180 - 39 + 1 + 40) << "drifting from the turn until removed";
  }
}

// ---------------------------------------------------------------- beam: sweep

TEST_F(Boss18AttackObjectsTest, SweepingBeamCrossesToTheFieldEdgeWithoutShakingTheScreen) {
  struct Case {
    int state, startX;
    int fullX;       // x after the update that starts the sweep
    // One more than the number of moves: from 2160, four steps of 100 reach 2560 and the fifth
    // update finds it at the edge and stops it without moving. From 2100, five steps reach 2600
    // and the sixth update stops it there.
    int stopUpdate;  // updates after that one until it turns harmless
    int stopX;
  };
  const Case cases[] = {
      {51, 2060, 2160, 5, 2560},  // stops on reaching 2560 exactly
      {51, 2000, 2100, 6, 2600},  // or the first update past it
      {56, 500, 400, 5, 0},
      {56, 530, 430, 6, -70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startX);
    ClearObjectsExcept(-1);
    SeedRandom(55);
    // Shake values that are not zero show both kinds of interference: a sweep that shakes the
    // screen and one that resets the shake when it ends.
    gShakeX = 7;
    gShakeY = -7;
    const int b = RestingBeam(c.state, c.startX, 900, 40);
    // The sweep's step per update. State 51 moves right by it and state 56 moves left.
    At(b).speed = 100;
    int u = 0;
    while (At(b).hitClass != HIT_CLASS_HAZARD && u < 100) {
      Frame();
      ++u;
    }
    ASSERT_EQ(u, 18) << "0.1 to 1.0 by 0.05";
    EXPECT_DOUBLE_EQ(At(b).scale, 1.0);
    EXPECT_EQ(At(b).x, c.fullX);
    EXPECT_EQ(At(b).hitY2, 70);
    int sweep = 0;
    while (At(b).state == c.state && sweep < 100) {
      Frame();
      ++sweep;
    }
    EXPECT_EQ(sweep, c.stopUpdate);
    EXPECT_EQ(At(b).state, c.state + 1);
    EXPECT_EQ(At(b).hitClass, HIT_CLASS_NONE);
    EXPECT_EQ(At(b).x, c.stopX);
    EXPECT_EQ(At(b).velX, 0);
    int shrink = 0;
    while (Alive(b, OBJ_BOSS18_DESCENDER) && shrink < 100) {
      Frame();
      ++shrink;
      if (Alive(b, OBJ_BOSS18_DESCENDER)) {
        EXPECT_EQ(At(b).x, c.stopX);
      }
    }
    // A sweeping beam only grows to 1.0, and 1.0 / 0.05 is 20 steps, where the full-size beam
    // needs 41.
    EXPECT_EQ(shrink, 20) << "the 20th shrink step removes it";
    EXPECT_EQ(gShakeX, 7);
    EXPECT_EQ(gShakeY, -7);
    // If the sweep had drawn anything, this value would come from later in the sequence than the
    // first draw after reseeding. The wide range makes a chance match unlikely.
    const int next = GetRandomUpTo(1000000);
    SeedRandom(55);
    EXPECT_EQ(next, GetRandomUpTo(1000000)) << "a sweep draws nothing";
  }
}

TEST_F(Boss18AttackObjectsTest, BeamOutsideTheDepthRangeIsRemoved) {
  const int near = RestingBeam(1, 1000, 900, 40);
  const int far = RestingBeam(12, 1000, 900, 40);
  // One step of -50 from depth 40 would give -10, so this beam survives only because its resting
  // state ignores velZ.
  At(near).velZ = -50;  // state 1 holds it: it stays
  // State 12 shrinks by 0.05 per update, so starting from 2.0 rules out shrinking as the reason
  // for its removal. Only the depth of 1001 is left.
  At(far).scale = 2.0;
  At(far).velZ = 0;
  At(far).z = 1001;
  Frame();
  EXPECT_TRUE(Alive(near, OBJ_BOSS18_DESCENDER));
  EXPECT_FALSE(Alive(far, OBJ_BOSS18_DESCENDER));
}

// A beam that shook the screen and leaves the depth range takes its shake
// with it, as one that shrinks away does; a sweeping beam never shook it.
TEST_F(Boss18AttackObjectsTest, ABeamThatLeavesTheDepthRangeStillsTheScreenItShook) {
  struct Case {
    // The shrinking states: 2 for the plain beam, 12 for the aimed one, 52 and 57 for the two
    // sweeps.
    int state;
    bool stills;
  };
  const Case cases[] = {{12, true}, {2, true}, {52, false}, {57, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ClearObjectsExcept(-1);
    const int b = RestingBeam(c.state, 1000, 900, 40);
    At(b).scale = 2.0;
    At(b).z = 1001;
    gShakeX = 7;
    gShakeY = -7;
    Frame();
    EXPECT_FALSE(Alive(b, OBJ_BOSS18_DESCENDER));
    EXPECT_EQ(gShakeX, c.stills ? 0 : 7);
    EXPECT_EQ(gShakeY, c.stills ? 0 : -7);
  }
}

// ---------------------------------------------------------------- shooter

TEST_F(Boss18AttackObjectsTest, ShooterFiresOnMultiplesOfItsPeriodNegativeCountsIncluded) {
  struct Case {
    // The counter goes up before it is tested, so a start on a multiple does not fire at once: -60
    // in state 1 first fires at -40, in update 20. State 1 fires every 20 counts, state 2 every
    // 10, and state 0 not at all. From -45, state 1 fires at -40, -20 and 0, which are updates 5,
    // 25 and 45.
    int state, counter;
    std::vector<int> fireUpdates;  // within the first 60
  };
  const Case cases[] = {
      {1, -45, {5, 25, 45}},
      {1, -60, {20, 40, 60}},
      {2, -45, {5, 15, 25, 35, 45, 55}},
      {2, -180, {10, 20, 30, 40, 50, 60}},
      {0, -40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 1000 - c.counter);
    ClearObjectsExcept(-1);
    const int s = Make(OBJ_BOSS18_SHOOTER, 1300, 700, 500);
    At(s).state = c.state;
    At(s).stateTimer = c.counter;
    At(s).frameBase = 2;
    // The shooter has to ignore these velocities; its x and z are checked after every update.
    At(s).velX = 40;
    At(s).velZ = 10;
    std::vector<int> fired;
    for (int u = 1; u <= 60; ++u) {
      Frame();
      ASSERT_TRUE(Alive(s, OBJ_BOSS18_SHOOTER));
      EXPECT_EQ(At(s).x, 1300);
      EXPECT_EQ(At(s).z, 500);
      const int bullet = FirstOfType(OBJ_BULLET_5);
      if (bullet >= 0) {
        fired.push_back(u);
        const ObjectSlot& t = At(bullet);
        EXPECT_EQ(t.velX, 0);
        EXPECT_EQ(t.velY, 0);
        EXPECT_EQ(t.velZ, -1) << "straight down onto the player's depth";
        EXPECT_EQ(t.frameBase, 3);
        EXPECT_EQ(t.spriteSpin, 5);
        // Removing the bullet right after the checks lets the next update's search find only a new
        // one, and the count proves that a single bullet was fired. The reference t must not be
        // read after this.
        EXPECT_EQ(TakeAll(OBJ_BULLET_5), 1);
      }
    }
    EXPECT_EQ(fired, c.fireUpdates);
    EXPECT_EQ(At(s).hitY2, 40);
    // Checked for state 0 as well, so the shooter is harmful even when it does not fire.
    EXPECT_EQ(At(s).hitClass, HIT_CLASS_HAZARD);
  }
}

TEST_F(Boss18AttackObjectsTest, ShooterWithAFullTableSkipsItsBullet) {
  const int s = Make(OBJ_BOSS18_SHOOTER, 1300, 700, 500);
  At(s).state = 2;
  // The next update brings the counter to 0, a multiple of the period, so a shot is due exactly
  // when no slot is free. The counter must still advance.
  At(s).stateTimer = -1;
  world_fixture::FillFreeSlots(OBJ_SPARK);
  Frame();
  EXPECT_TRUE(Alive(s, OBJ_BOSS18_SHOOTER));
  EXPECT_EQ(At(s).stateTimer, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
}

// ---------------------------------------------------------------- short part

TEST_F(Boss18AttackObjectsTest, ShortPartIsHarmfulFromItsThirdUpdateAndGoneInItsThirteenth) {
  const int p = Make(OBJ_BOSS18_SHORT_PART, 1000, 500, 300);
  // The x given to Make is the centre, so 1000 becomes 1000 - 100 = 900. The y of 500 is ignored
  // and the part starts at the top of the field.
  EXPECT_EQ(At(p).x, 1000 - kShortPartW / 2);
  EXPECT_EQ(At(p).y, 0);
  // Must have no effect, since y is expected to stay 0 for the part's whole life.
  At(p).velY = 30;
  struct Row {
    int frame;
    bool harmful;
  };
  // One row per update. Each frame lasts two updates, and the part turns harmful when frame 2
  // appears in update 3.
  const Row rows[] = {{1, false}, {1, false}, {2, true}, {2, true}, {3, true}, {3, true},
                      {4, true},  {4, true},  {5, true}, {5, true}, {6, true}, {6, true}};
  int u = 0;
  for (const Row& r : rows) {
    Frame();
    ++u;
    ASSERT_TRUE(Alive(p, OBJ_BOSS18_SHORT_PART)) << "update " << u;
    EXPECT_EQ(At(p).animFrame, r.frame) << "update " << u;
    EXPECT_EQ(At(p).hitClass == HIT_CLASS_HAZARD, r.harmful) << "update " << u;
    EXPECT_EQ(At(p).y, 0);
    EXPECT_EQ(At(p).z, 300);
  }
  Frame();
  EXPECT_FALSE(Alive(p, OBJ_BOSS18_SHORT_PART)) << "removed in update 13";
}

// ---------------------------------------------------------------- homing pickup

TEST_F(Boss18AttackObjectsTest, PickupFallsBouncingToThePlayerPlaneLeavingATrail) {
  // Ten units above the floor at 1920 and already moving down, so it has time for several bounces
  // before its depth runs from 200 down to 40.
  const int p = Make(OBJ_HOMING_PICKUP, 1000, 1910, 200);
  At(p).velX = 33;
  At(p).velY = 9;
  int bounces = 0;
  int trails = 0;
  int u = 0;
  while (At(p).state == 0 && u < 300) {
    const int velYBefore = At(p).velY;
    // Silencing everything before each update means that a playing bounce sound can only come from
    // this update, which makes it a dependable sign of a bounce.
    StopAllSounds();
    Frame();
    ++u;
    ASSERT_TRUE(Alive(p, OBJ_HOMING_PICKUP));
    const ObjectSlot& s = At(p);
    EXPECT_EQ(s.x, 1000) << "no sideways drift while falling";
    const bool bounced = SoundPlaying(SE_METAL_KAN);
    if (bounced) {
      ++bounces;
      EXPECT_EQ(s.y, 1920) << "update " << u;
      // It leaves at the speed it hit, unless that bounce was its landing.
      EXPECT_EQ(s.velY, s.state == 0 ? -(velYBefore + 1) : 0);
    } else if (s.state == 0) {
      EXPECT_LT(s.y, 1920);
      EXPECT_EQ(s.velY, velYBefore + 1) << "falling by 1 more each update";
    }
    const int trail = FirstOfType(OBJ_BULLET_1);
    // Trail pieces are taken away as soon as they are seen, so any found here is new. One every 8
    // updates over 160 updates gives the 20 counted at the end, the landing update included.
    EXPECT_EQ(trail >= 0, u % 8 == 0) << "update " << u;
    if (trail >= 0) {
      ++trails;
      EXPECT_EQ(At(trail).hitClass, HIT_CLASS_NONE);
      EXPECT_EQ(At(trail).animLoop, 0);
      EXPECT_EQ(At(trail).spriteSpin, 0);
      EXPECT_EQ(At(trail).x, 1000);
      EXPECT_EQ(At(trail).z, s.z);
      TakeAll(OBJ_BULLET_1);
    }
  }
  EXPECT_EQ(u, 160) << "one depth unit per update from 200 to 40";
  EXPECT_GE(bounces, 3);
  EXPECT_EQ(trails, 20);
  EXPECT_EQ(At(p).state, 1);
  // Landing sets the length of the rest, the same 120 updates that the next test counts through.
  EXPECT_EQ(At(p).timer, 120);
  EXPECT_EQ(At(p).z, 40);
  EXPECT_EQ(At(p).velX, 0);
  EXPECT_EQ(At(p).velY, 0);
  EXPECT_EQ(At(p).velZ, 0);
}

TEST_F(Boss18AttackObjectsTest, PickupRestsThenFliesToTheAimPointAndIsTaken) {
  struct Case {
    int aimX, aimY;     // the player's centre
    // Counts only the updates the pickup survives, so the one that takes it is left out; 0 means
    // it is taken in the first update after the rest.
    int flightUpdates;  // from the first move until it is taken
    // In the last case 20 steps of 16 bring x to 1320. On y, 12 steps reach 1192, the 13th gives
    // 1208 and the 14th goes back to 1192, so it alternates around 1200 and stands at 1192 after
    // an even number of steps.
    int lastX, lastY;   // where it was when taken
  };
  const Case cases[] = {
      {1600, 1000, 33, 1528, 1000},  // 600 away: 33 steps of 16 leave 72
      {1000, 1000, 0, 1000, 1000},   // already there: taken at once
      {1400, 1200, 20, 1320, 1192},  // 16 on both axes: y overshoots and swings about its target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aimX * 10000 + c.aimY);
    ClearObjectsExcept(-1);
    // The snapshot takes the player's corner, so half the set size is taken off to put the centre
    // on the aim point: an aim of 1600 needs an x of 1520.
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, c.aimX - kPlayerW / 2,
                                     c.aimY - kPlayerW / 2, 40);
    const int p = Make(OBJ_HOMING_PICKUP, 1000, 1000, 40);
    At(p).state = 1;
    At(p).timer = 120;
    for (int u = 1; u <= 120; ++u) {
      Frame();
      TakeAll(OBJ_BULLET_1);
      ASSERT_TRUE(Alive(p, OBJ_HOMING_PICKUP));
      ASSERT_EQ(At(p).x, 1000) << "resting, update " << u;
    }
    // The 120th update ends the rest but does not move the pickup yet; the first step belongs to
    // the next update.
    EXPECT_EQ(At(p).state, 2);
    StopAllSounds();
    int flight = 0;
    int lastX = At(p).x, lastY = At(p).y;
    while (Alive(p, OBJ_HOMING_PICKUP) && flight < 100) {
      // Read before the update, because the slot's position no longer counts once the pickup has
      // been removed.
      lastX = At(p).x;
      lastY = At(p).y;
      Frame();
      TakeAll(OBJ_BULLET_1);
      if (Alive(p, OBJ_HOMING_PICKUP)) {
        ++flight;
        EXPECT_FALSE(SoundPlaying(SE_PICKUP));
      }
    }
    EXPECT_FALSE(Alive(p, OBJ_HOMING_PICKUP));
    EXPECT_EQ(flight, c.flightUpdates);
    EXPECT_EQ(lastX, c.lastX);
    EXPECT_EQ(lastY, c.lastY);
    EXPECT_TRUE(SoundPlaying(SE_PICKUP));
    EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  }
}

// ---------------------------------------------------------------- all four

TEST_F(Boss18AttackObjectsTest, PlayerDownHoldsThemAllButTheBeamAndShooterKeepTurning) {
  struct Case {
    int type, state;
    // The update functions are called directly because the test needs their return value, -1 while
    // held and 0 when they run, which Frame() does not hand back.
    int (*update)(int);
    bool turns;  // spin and animation run before the hold
  };
  const Case cases[] = {
      {OBJ_BOSS18_DESCENDER, 1, UpdateBoss18Beam, true},
      {OBJ_BOSS18_SHOOTER, 2, UpdateBoss18Shooter, true},
      {OBJ_BOSS18_SHORT_PART, 0, UpdateBoss18ShortPart, false},
      {OBJ_HOMING_PICKUP, 0, UpdateHomingPickup, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ClearObjectsExcept(-1);
    const int s = Make(c.type, 1000, 900, 300);
    At(s).state = c.state;
    At(s).spriteSpin = 7;
    // With a period of 1, a single call is enough to advance the animation by one frame, just as a
    // spin of 7 turns the sprite angle from 0 to 7.
    At(s).animPeriod = 1;
    At(s).animFrames = 8;
    At(s).velX = 5;
    At(s).velZ = -5;
    // A copy, not a reference: a reference would follow the update and compare the slot with
    // itself.
    const ObjectSlot before = At(s);
    gHitState = 2;
    EXPECT_EQ(c.update(s), -1);
    // Reset before the first ASSERT, which would leave the test at once with the player still
    // marked as down.
    gHitState = 0;
    ASSERT_TRUE(Alive(s, c.type));
    EXPECT_EQ(At(s).x, before.x);
    EXPECT_EQ(At(s).z, before.z);
    EXPECT_EQ(At(s).velX, before.velX);
    EXPECT_EQ(At(s).stateTimer, before.stateTimer);
    EXPECT_DOUBLE_EQ(At(s).scale, before.scale);
    EXPECT_EQ(At(s).spriteAngle, c.turns ? 7 : 0);
    EXPECT_EQ(At(s).animFrame, c.turns ? 1 : 0);
    EXPECT_EQ(c.update(s), 0) << "runs again once the player is back";
  }
}

TEST_F(Boss18AttackObjectsTest, OnlyTheBeamDrawsRandomNumbers) {
  SeedRandom(4242);
  const int shooter = Make(OBJ_BOSS18_SHOOTER, 1300, 700, 500);
  At(shooter).state = 2;
  Make(OBJ_BOSS18_SHORT_PART, 1000, 500, 300);
  const int pickup = Make(OBJ_HOMING_PICKUP, 1000, 1500, 100);
  // Enough for the pickup's whole life: 60 updates from depth 100 to 40, 120 at rest, and 120 left
  // for the flight. Bullets and trail pieces are not taken away here, so their updates are covered
  // by the check as well.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_FALSE(Alive(pickup, OBJ_HOMING_PICKUP)) << "it reached the player";
  const int next = GetRandomUpTo(1000000);
  SeedRandom(4242);
  EXPECT_EQ(next, GetRandomUpTo(1000000));
}

}  // namespace
