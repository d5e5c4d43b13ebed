// The special stage enemies: the dropper's left object, the crawler spawner,
// crawler heads, trails and their death, the player tracker, afterimage
// minions, fade spawners and bouncing minions, and that none of them draws
// a random number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FillFreeSlots;
using world_fixture::FirstOfType;
using world_fixture::SetSetSize;
using world_fixture::SoundPlaying;
using world_fixture::StopAllSounds;

// Runs the special stage enemies against picture sizes chosen here, so that expected corners,
// centres and ground contacts can be worked out by hand. Some tests call a single update function
// to isolate one decision; others run Frame, the whole update pass, where slot order and world
// movement count too. The kinds pass work on through slot fields: save2 names the slot a crawler
// follows, or the type a minion or fade spawner turns into. Script position and lock-on are
// checked across these hand-overs.
constexpr int kPlayerW = 160;  // the player's set is 160 x 160
// Objects are made by their centre but stored by their top left corner: a spawner made at x 1000
// has x 900. Its height puts its y at 1920 - 160 = 1760 on the ground line.
constexpr int kSpawnerW = 200, kSpawnerH = 160;
constexpr int kCrawlerH = 64;
constexpr int kTrackerW = 320, kTrackerH = 240;
constexpr int kBouncerW = 128, kBouncerH = 96;

class SpecialEnemiesTest : public ::testing::Test {
 protected:
  // The move scripts are built once for the whole suite; the world, the table and the sounds are
  // set up again for each test.
  static void SetUpTestSuite() { BuildMoveScripts(); }
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ResetFlightWorld();
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gFreezeFlag = 0;
    gScore = 0;
    gBulletSpeed = 6;
    gFireInterval = 90;
    gScrollSpeedZ = 0;
    // The sizes must be in place before a test makes anything, because Make uses them to turn a
    // centre into a corner.
    SetSetSize(OBJ_DROPPER_ENEMY, 256, 256);
    SetSetSize(OBJ_CRAWLER_SPAWNER, kSpawnerW, kSpawnerH);
    SetSetSize(OBJ_CRAWLER, 64, kCrawlerH);
    SetSetSize(OBJ_PLAYER_TRACKER, kTrackerW, kTrackerH);
    SetSetSize(OBJ_AFTERIMAGE_MINION, 96, 96);
    SetSetSize(OBJ_FADE_SPAWNER, 96, 96);
    SetSetSize(OBJ_BOUNCING_MINION, kBouncerW, kBouncerH);
    SetSetSize(OBJ_EXPLOSION, 64, 48);
    SetSetSize(OBJ_ENEMY_1, 64, 64);
    SetSetSize(OBJ_ENEMY_5, 64, 64);
    SetSetSize(OBJ_MAGIC_CIRCLE, 64, 64);
    SetSetSize(OBJ_PLAYER_FLYING, kPlayerW, kPlayerW);
    PlacePlayerCentre(1280, 960, 12);
    world_fixture::ClearSoundHandles();
    // One short wave serves the three effects the tests listen for. Without loaded handles,
    // SoundPlaying could not tell a requested effect from a silent one.
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    for (int i : {int{SE_EXPLOSION}, int{SE_JUMP}, int{SE_HIT_DAMAGE}}) {
      gSoundHandles[i] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[i], 0);
    }
  }
  void TearDown() override { world_fixture::ClearSoundHandles(); }

  // The player seen with its centre at (x, y), moving at speed.
  static void PlacePlayerCentre(int x, int y, int speed) {
    // The snapshot holds the top left corner, so half the set is taken off: a centre of (1280,
    // 960) is stored as (1200, 880).
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, x - kPlayerW / 2, y - kPlayerW / 2, 40);
    gPlayerSnapshot.speed = speed;
  }
  static void Frame() { world_fixture::UpdatePassFrame(); }
  static int Make(int type, int x, int y, int z) {
    return world_fixture::MakeObject(type, x, y, z);
  }
  static ObjectSlot& At(int slot) { return gObjectSlots[slot]; }

  std::vector<unsigned char> wav_ = world_fixture::SquareStereoWav(44100);
  ScratchDir dir_;
};

// ---------------------------------------------------------------- dropper

TEST_F(SpecialEnemiesTest, DropperLeavesItsObjectWhereverItsLifeEnds) {
  // The SCRIPT_ENDED case depends on this step of the built script; if the script changes, this
  // fails first and says why.
  ASSERT_EQ(gMoveScripts[70][33].opcode, 0) << "step 33 of script 70 ends the object";
  enum How { KILLED, SCRIPT_ENDED, PAST_FAR_LIMIT, BEHIND_VIEWER };
  struct Case {
    How how;
    int leaves;  // groundExplosion
    int endZ;    // where the left object appears
  };
  const Case cases[] = {
      {KILLED, OBJ_ENEMY_1, 500},         {SCRIPT_ENDED, OBJ_ENEMY_1, 500},
      {PAST_FAR_LIMIT, OBJ_ENEMY_1, 1005}, {BEHIND_VIEWER, OBJ_ENEMY_1, -7},
      {KILLED, 0, 0},                      {SCRIPT_ENDED, 0, 0},
      {PAST_FAR_LIMIT, 0, 0},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    gScore = 0;
    const int d = Make(OBJ_DROPPER_ENEMY, 1400, 900, 500);
    ObjectSlot& s = At(d);
    // For the dropper groundExplosion is the type of object to leave, and 0 means that it leaves
    // none.
    s.groundExplosion = c.leaves;
    s.speed = 0;
    StartBossScript(d, 0, 0);  // holds
    switch (c.how) {
      case KILLED: s.hitPoints = 0; break;
      case SCRIPT_ENDED: StartBossScript(d, 70, 33); break;
      // The end is caused by the move itself: 995 + 10 = 1005 passes the far limit, and in the
      // next case 3 - 10 = -7 falls behind the viewer. The left object appears at that new depth,
      // not at the last one in range.
      case PAST_FAR_LIMIT: s.z = 995; s.velZ = 10; break;
      case BEHIND_VIEWER: s.z = 3; s.velZ = -10; break;
    }
    // The order matters: UpdateEnemy moves the dropper and may free its slot, and
    // UpdateDropperEnemy then notices the end and reads the last position from the freed slot.
    UpdateEnemy(d);
    UpdateDropperEnemy(d);
    EXPECT_EQ(CountOfType(OBJ_DROPPER_ENEMY), 0) << c.how;
    if (c.how == KILLED) {
      EXPECT_EQ(gScore, 50000) << c.how;
    }
    const int left = FirstOfType(OBJ_ENEMY_1);
    if (c.leaves == 0) {
      EXPECT_EQ(left, -1) << c.how;
      continue;
    }
    ASSERT_GE(left, 0) << c.how;
    EXPECT_EQ(At(left).x, 1400) << c.how;
    EXPECT_EQ(At(left).y, 900) << c.how;
    EXPECT_EQ(At(left).z, c.endZ) << c.how;
    // The left object cannot be hit at first and starts at step 89 of script 70, with a wait of 1,
    // whichever way the dropper ended.
    EXPECT_EQ(At(left).guard, GUARD_INTANGIBLE) << c.how;
    EXPECT_EQ(At(left).scriptIndex, 70) << c.how;
    EXPECT_EQ(At(left).scriptStep, 89) << c.how;
    EXPECT_EQ(At(left).scriptWait, 1) << c.how;
  }
}

TEST_F(SpecialEnemiesTest, DropperLeavesNothingWhileThePlayerIsDownOrTheTableIsFull) {
  const int d = Make(OBJ_DROPPER_ENEMY, 1400, 900, 500);
  At(d).groundExplosion = OBJ_ENEMY_1;
  At(d).hitPoints = 0;
  // With no hit points left the dropper would die at once, but the hold comes first: it keeps its
  // slot and nothing is left behind.
  gHitState = 2;
  UpdateEnemy(d);
  UpdateDropperEnemy(d);
  EXPECT_EQ(At(d).typeCode, OBJ_DROPPER_ENEMY);
  EXPECT_EQ(CountOfType(OBJ_ENEMY_1), 0);

  // With every other slot taken, the left object takes the dropper's own
  // freed slot, at the dropper's last place.
  gHitState = 0;
  FillFreeSlots(OBJ_FLAT_BOX);
  UpdateEnemy(d);
  EXPECT_EQ(At(d).typeCode, OBJ_NONE);
  UpdateDropperEnemy(d);
  ASSERT_EQ(At(d).typeCode, OBJ_ENEMY_1);
  EXPECT_EQ(At(d).x, 1400);
  EXPECT_EQ(At(d).z, 500);
  EXPECT_EQ(At(d).guard, GUARD_INTANGIBLE);
  EXPECT_EQ(At(d).scriptStep, 89);

  // A type the factory cannot make: nothing is left, nothing is written.
  ClearObjectsExcept(-1);
  const int e = Make(OBJ_DROPPER_ENEMY, 1400, 900, 500);
  At(e).groundExplosion = 42;
  At(e).hitPoints = 0;
  UpdateEnemy(e);
  EXPECT_EQ(UpdateDropperEnemy(e), 0);
  for (const ObjectSlot& o : gObjectSlots) {
    // The explosion is allowed because the dropper was shot down; what must not appear is a slot
    // with another type.
    EXPECT_TRUE(o.typeCode == OBJ_NONE || o.typeCode == OBJ_EXPLOSION) << o.typeCode;
  }
}

// ---------------------------------------------------------------- crawler spawner

TEST_F(SpecialEnemiesTest, SpawnerLaunchesOneCrawlerAtItsFirstTenthFrame) {
  // The y of 0 passed in has no effect on the result: the spawner is set on the ground line, at
  // 1920 less its height.
  const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
  ObjectSlot& s = At(sp);
  ASSERT_EQ(s.x, 1000 - kSpawnerW / 2);
  ASSERT_EQ(s.y, 1920 - kSpawnerH);
  for (int f = 1; f <= 9; ++f) {
    // The frame count is set by hand because the function is called outside the pass. Counts 1 to
    // 9 must launch nothing and leave state at 0.
    s.frameCount = f;
    UpdateCrawlerSpawner(sp);
  }
  EXPECT_EQ(CountOfType(OBJ_CRAWLER), 0);
  EXPECT_EQ(s.state, 0);
  s.frameCount = 10;
  UpdateCrawlerSpawner(sp);
  EXPECT_EQ(s.state, 1);
  const int c = FirstOfType(OBJ_CRAWLER);
  ASSERT_GE(c, 0);
  EXPECT_EQ(At(c).x, 1000);         // the spawner's centre
  EXPECT_EQ(At(c).y, 1919);         // one unit above the ground line
  EXPECT_EQ(At(c).z, 800);
  EXPECT_EQ(At(c).speed, 72);
  EXPECT_EQ(At(c).heading, 0);
  EXPECT_EQ(At(c).stateTimer, 0);
  // save2 makes the crawler follow the spawner's slot, from which it takes its depth.
  EXPECT_EQ(At(c).save2, sp);
  // These are further tenth frames, and state 1 is what blocks a second launch at each of them.
  for (int f = 20; f <= 100; f += 10) {
    s.frameCount = f;
    UpdateCrawlerSpawner(sp);
  }
  EXPECT_EQ(CountOfType(OBJ_CRAWLER), 1);
}

TEST_F(SpecialEnemiesTest, CrawlerCurvesTowardThePlayersSide) {
  struct Case {
    int playerX;  // the player's x (its left edge), as the spawner compares it
    int turn;
  };
  // The crawler stands at x 1000.
  const Case cases[] = {{999, -2}, {1000, 2}, {1001, 2}, {-5000, -2}, {5000, 2}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, c.playerX, 900, 40);
    const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
    At(sp).frameCount = 10;
    UpdateCrawlerSpawner(sp);
    const int cr = FirstOfType(OBJ_CRAWLER);
    ASSERT_GE(cr, 0);
    // A player at or right of the spawner's centre gives a turn of 2, one to the left gives -2.
    // Equality goes to the right, so 999 and 1000 are the values that pin the boundary.
    EXPECT_EQ(At(cr).turnRate, c.turn) << c.playerX;
  }
}

TEST_F(SpecialEnemiesTest, SpawnerWaitsWhilePlayerIsDownAndNeverRetriesAFailedLaunch) {
  const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
  At(sp).frameCount = 10;
  gHitState = 2;
  EXPECT_EQ(UpdateCrawlerSpawner(sp), -1);
  EXPECT_EQ(At(sp).state, 0);
  gHitState = 0;
  FillFreeSlots(OBJ_FLAT_BOX);
  UpdateCrawlerSpawner(sp);
  // The launch failed for lack of a slot, yet state moves on to 1, so the spawner's one attempt is
  // used up.
  EXPECT_EQ(At(sp).state, 1);
  // Slots are freed again so that a crawler would fit at frame 20; its absence then comes from the
  // state and not from a full table.
  for (ObjectSlot& o : gObjectSlots) {
    if (o.typeCode == OBJ_FLAT_BOX) o.typeCode = OBJ_NONE;
  }
  At(sp).frameCount = 20;
  UpdateCrawlerSpawner(sp);
  EXPECT_EQ(CountOfType(OBJ_CRAWLER), 0);
}

// ---------------------------------------------------------------- crawler flight

TEST_F(SpecialEnemiesTest, CrawlerHeadArcsOverLayingSegmentsAndComesDown) {
  // The scroll keeps changing the spawner's depth, so the checks that head and trail share it mean
  // something.
  gScrollSpeedZ = 2;
  // The player's left edge is at 2000 - 80 = 1920, right of the spawner, so the head turns by 2
  // degrees per flight frame.
  PlacePlayerCentre(2000, 960, 12);
  const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
  int head = -1;
  // The launch waits for a tenth frame count, so 20 frames are ample. The head has a later slot
  // than the spawner and takes its first flight step in the same pass.
  for (int f = 0; f < 20 && head < 0; ++f) {
    Frame();
    head = FirstOfType(OBJ_CRAWLER);
  }
  ASSERT_GE(head, 0);
  ObjectSlot& h = At(head);
  // Its first frame: heading 2, the velocity of heading 2 at speed 72.
  EXPECT_EQ(h.heading, 2);
  EXPECT_EQ(h.spriteAngle, 2);
  EXPECT_EQ(h.velX, 2);    // 72 sin 2 = 2.51
  EXPECT_EQ(h.velY, -71);  // -72 cos 2 = -71.96
  Frame();
  EXPECT_EQ(h.x, 1002);
  // The velocity set in one frame is applied in the next, so the head has moved by -71 once while
  // its heading has been turned twice.
  EXPECT_EQ(h.y, 1919 - 71);
  EXPECT_EQ(h.heading, 4);

  int frames = 0;
  while (h.state == 0 && frames < 400) {
    const int before = h.heading;
    Frame();
    ++frames;
    // It follows the spawner's depth, and so does its trail.
    EXPECT_EQ(h.z, At(sp).z);
    // The landing test looks at the heading before the turn, and accepts it only when it points
    // downward, strictly between 90 and 270.
    if (h.state == 1) {
      EXPECT_GE(before, 91);
      EXPECT_LE(before, 269);
    }
  }
  ASSERT_EQ(h.state, 1) << "the head came down";
  EXPECT_GE(h.y + kCrawlerH / 2, 1920);
  EXPECT_EQ(h.velX, 0);
  EXPECT_EQ(h.velY, 0);
  EXPECT_EQ(h.speed, 0);
  EXPECT_EQ(h.guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(h.frameBase, 2);

  // Segment k was laid in flight frame 6k, with the heading before that frame's turn.
  std::vector<int> headings;
  for (const ObjectSlot& o : gObjectSlots) {
    if (o.typeCode != OBJ_CRAWLER || &o == &h) continue;
    EXPECT_EQ(o.save2, head);
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.guard, GUARD_BOUNCE_BLINK);
    EXPECT_EQ(o.frameBase, 2);
    EXPECT_EQ(o.spriteAngle, o.heading);
    EXPECT_EQ(o.z, h.z);
    headings.push_back(o.heading);
  }
  ASSERT_EQ(static_cast<int>(headings.size()), h.stateTimer / 6);
  // Heading grows by 2 per flight frame. The first segment comes in flight frame 6, after five
  // turns, so it holds 10; the second holds 22. Comparing in table order works because later
  // segments were given later slots.
  for (size_t k = 0; k < headings.size(); ++k) EXPECT_EQ(headings[k], 12 * static_cast<int>(k + 1) - 2);

  // Once down it stays, and the trail keeps following.
  const int x = h.x, y = h.y;
  // Ten more frames with the scroll still running: x and y must stay fixed on the ground while the
  // depth goes on following the spawner.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(h.x, x);
  EXPECT_EQ(h.y, y);
  EXPECT_EQ(h.z, At(sp).z);
}

TEST_F(SpecialEnemiesTest, CrawlerHeadComesDownOnlyPointingDownwardOnTheGround) {
  struct Case {
    int heading;
    int y;
    int imageSet;
    bool down;
  };
  // Ground test: y + H/2 >= 1920 with H of the image set in imageSet.
  const Case cases[] = {
      {180, 1888, OBJ_CRAWLER, true},  {180, 1887, OBJ_CRAWLER, false},
      {91, 1888, OBJ_CRAWLER, true},   {269, 1888, OBJ_CRAWLER, true},
      {90, 2400, OBJ_CRAWLER, false},  {270, 2400, OBJ_CRAWLER, false},
      {0, 2400, OBJ_CRAWLER, false},   {180, 1840, OBJ_CRAWLER_SPAWNER, true},
      {180, 1839, OBJ_CRAWLER_SPAWNER, false},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
    const int cr = Make(OBJ_CRAWLER, 1000, c.y, 800);
    ObjectSlot& h = At(cr);
    h.save2 = sp;
    h.speed = 72;
    h.turnRate = 2;
    h.heading = c.heading;
    h.imageSet = c.imageSet;
    // With 5 already counted, the next flight frame is the sixth, which lays a segment. Landing
    // and flying on therefore differ in timer, heading and number of crawlers at once.
    h.stateTimer = 5;
    UpdateCrawler(cr);
    // With the crawler's own set, 1888 + 32 reaches 1920 and 1887 + 32 does not. With the
    // spawner's taller set the boundary is 1840, since 1840 + 80 = 1920, which shows that the
    // height comes from imageSet and not from the type.
    EXPECT_EQ(h.state, c.down ? 1 : 0) << c.heading << " " << c.y;
    if (c.down) {
      EXPECT_EQ(h.stateTimer, 5) << c.heading;
      EXPECT_EQ(h.heading, c.heading) << c.heading;
      EXPECT_EQ(CountOfType(OBJ_CRAWLER), 1) << c.heading;
    } else {
      // Flight frame 6: a segment, then the turn.
      EXPECT_EQ(h.stateTimer, 6) << c.heading;
      EXPECT_EQ(h.heading, (c.heading + 2) % 360) << c.heading;
      EXPECT_EQ(CountOfType(OBJ_CRAWLER), 2) << c.heading;
    }
  }
}

TEST_F(SpecialEnemiesTest, ShootingTheHeadKillsItsWholeTrailForOneScore) {
  // The slot numbers are chosen for the pass order: the pass goes upward, so slot 150 sees the
  // dead head of slot 100 in the same frame, while slot 50 was updated before the head died. Slots
  // 120 and 151 form a second crawler that must not be affected.
  const int sp = 10, head = 100, early = 50, late = 150, other = 151, otherHead = 120;
  ObjectSlot& spawner = world_fixture::PlaceObject(sp, OBJ_CRAWLER_SPAWNER, 900, 1760, 800);
  spawner.hitPoints = 1;
  spawner.animFrames = 2;
  spawner.animLoop = 1;
  // State 1 marks its launch as used, so no new crawler joins the ones placed by hand.
  spawner.state = 1;
  auto crawler = [&](int slot, int state, int follows) -> ObjectSlot& {
    ObjectSlot& c = world_fixture::PlaceObject(slot, OBJ_CRAWLER, 1000, 1000, 800);
    // Heads (state 0) and segments (state 1) both carry a score value of 5000, so a segment that
    // scored when it died would show in the total.
    c.hitPoints = 1;
    c.scoreValue = 5000;
    c.hitClass = state == 0 ? HIT_CLASS_ENEMY : HIT_CLASS_NONE;
    c.guard = state == 0 ? GUARD_NONE : GUARD_BOUNCE_BLINK;
    c.state = state;
    c.save2 = follows;
    c.speed = 72;
    c.turnRate = 2;
    c.animFrames = 2;
    c.animLoop = 1;
    c.frameBase = state == 0 ? 0 : 2;
    return c;
  };
  ObjectSlot& h = crawler(head, 0, sp);
  crawler(early, 1, head);
  crawler(late, 1, head);
  crawler(otherHead, 0, sp);
  crawler(other, 1, otherHead);
  h.hitPoints = 0;
  h.velX = 30;
  gPlayerControl[CONTROL_LOCK_TARGET] = head;

  Frame();
  EXPECT_EQ(h.state, 2);
  // The hit points go back to 1 in the dying frame, so the next updates do not treat the head as
  // freshly killed and score it again.
  EXPECT_EQ(h.hitPoints, 1);
  EXPECT_EQ(h.velX, 0);
  EXPECT_EQ(h.turnRate, 0);
  EXPECT_EQ(h.hitClass, HIT_CLASS_NONE);
  EXPECT_EQ(h.guard, GUARD_INTANGIBLE);
  EXPECT_EQ(h.frameBase, 4);
  // The head's death has the explosion sound but creates no explosion object; the crawler itself
  // changes to frame base 4.
  EXPECT_TRUE(SoundPlaying(SE_EXPLOSION));
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
  EXPECT_EQ(At(late).state, 2) << "a later slot dies in the same pass";
  EXPECT_EQ(At(early).state, 1) << "an earlier slot dies in its next update";
  Frame();
  for (int s : {early, late}) {
    EXPECT_EQ(At(s).state, 2) << s;
    EXPECT_EQ(At(s).guard, GUARD_INTANGIBLE) << s;
    EXPECT_EQ(At(s).hitClass, HIT_CLASS_NONE) << s;
    EXPECT_EQ(At(s).frameBase, 4) << s;
  }
  EXPECT_EQ(At(other).state, 1) << "another head's trail lives on";
  EXPECT_EQ(At(otherHead).state, 0);
  // Head and two segments died, three crawlers worth 5000 each, but the score is added once, for
  // the head.
  EXPECT_EQ(gScore, 5000);

  // A segment whose head's slot now holds another type lives on.
  ObjectSlot& reused = world_fixture::PlaceObject(head, OBJ_ENEMY_1, 0, 0, 800);
  // State 2 is the value a segment takes as a dead head, so this tests that the followed slot's
  // type is compared as well.
  reused.state = 2;
  reused.hitPoints = 1;
  crawler(early, 1, head);
  Frame();
  EXPECT_EQ(At(early).state, 1);
}

TEST_F(SpecialEnemiesTest, CrawlerRemoval) {
  struct Case {
    int state;
    int frameCount;
    int followedZ;   // the spawner's depth
    bool removed;
  };
  const Case cases[] = {
      {0, 600, 800, false}, {0, 601, 800, true},  {1, 601, 800, true},
      {2, 601, 800, false},  // a dead crawler only drifts with the world
      {0, 10, -1, true},     {1, 10, -1, true},   {0, 10, 1001, true},
      {0, 10, 0, false},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    // The crawler in slot 1 follows slot 0 and takes its depth while alive. Its own z of 500 is in
    // range, so a removal at -1 or 1001 can only come from the followed depth.
    world_fixture::PlaceObject(0, OBJ_CRAWLER_SPAWNER, 900, 1760, c.followedZ);
    ObjectSlot& s = world_fixture::PlaceObject(1, OBJ_CRAWLER, 1000, 1000, 500);
    s.hitPoints = 1;
    s.state = c.state;
    s.save2 = 0;
    s.frameCount = c.frameCount;
    s.animFrames = 1;
    s.animLoop = 1;
    gPlayerControl[CONTROL_LOCK_TARGET] = 1;
    UpdateCrawler(1);
    // An age of 600 still lives and 601 does not, for heads and segments alike. State 2 has no age
    // limit, and depth 0 still counts as in range.
    EXPECT_EQ(s.typeCode == OBJ_NONE, c.removed) << c.state << " " << c.frameCount << " " << c.followedZ;
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], c.removed ? -1 : 1);
  }
}

TEST_F(SpecialEnemiesTest, CrawlerFreedByTheWorldStepLaysNoSegment) {
  // The world step takes 3 - 6 = -3 and frees the crawler within its own update. The update must
  // then return without laying the segment that was due.
  gScrollSpeedZ = 6;
  const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
  const int cr = Make(OBJ_CRAWLER, 1000, 1000, 3);
  At(cr).save2 = sp;
  At(cr).stateTimer = 5;  // the next flight frame would lay a segment
  EXPECT_EQ(UpdateCrawler(cr), -1);
  EXPECT_EQ(CountOfType(OBJ_CRAWLER), 0);
}

TEST_F(SpecialEnemiesTest, CrawlerHoldsWhileThePlayerIsDown) {
  const int sp = Make(OBJ_CRAWLER_SPAWNER, 1000, 0, 800);
  const int cr = Make(OBJ_CRAWLER, 1000, 1000, 700);
  ObjectSlot& h = At(cr);
  h.save2 = sp;
  h.speed = 72;
  h.turnRate = 2;
  h.stateTimer = 5;
  h.frameCount = 900;
  gHitState = 2;
  EXPECT_EQ(UpdateCrawler(cr), -1);
  // It does not even follow the spawner, whose depth is 800, while the player is down.
  EXPECT_EQ(h.z, 700);
  EXPECT_EQ(h.stateTimer, 5);
  EXPECT_EQ(h.heading, 0);
  EXPECT_EQ(h.typeCode, OBJ_CRAWLER) << "not even the age limit applies";
}

// ---------------------------------------------------------------- player tracker

TEST_F(SpecialEnemiesTest, TrackerSlidesOnItsAxisAtTwiceThePlayersSpeed) {
  struct Case {
    int state, dx, dy, speed;
    int velX, velY;
  };
  // dx, dy: the player's centre from the tracker's.
  const Case cases[] = {
      {1, 0, 0, 12, 0, 0},      {1, 100, 50, 12, 24, 0},  {1, -100, 50, 12, -24, 0},
      {1, 10, 0, 12, 10, 0},    {1, -24, 0, 12, -24, 0},  {1, 100, 0, 0, 0, 0},
      {2, 100, -30, 12, 0, -24}, {2, 100, 7, 12, 0, 7},   {2, 0, 0, 12, 0, 0},
      {0, 100, 100, 12, 0, 0},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int t = Make(OBJ_PLAYER_TRACKER, 1000, 900, 800);
    ASSERT_EQ(At(t).x, 1000 - kTrackerW / 2);
    ASSERT_EQ(At(t).y, 900 - kTrackerH / 2);
    At(t).state = c.state;
    // Leftover velocity on both axes: the update has to write a 0 to the axis it does not use, or
    // the tracker would drift along it at 99.
    At(t).velX = At(t).velY = 99;
    PlacePlayerCentre(1000 + c.dx, 900 + c.dy, c.speed);
    EXPECT_EQ(UpdatePlayerTracker(t), 0);
    // The move is the distance to the player's centre, limited to twice the player's speed: 100
    // becomes 24 at speed 12, but 10 stays 10, so the tracker does not overshoot. At player speed
    // 0 the limit is 0 and it stands still.
    EXPECT_EQ(At(t).velX, c.velX) << c.state << " " << c.dx << " " << c.dy;
    EXPECT_EQ(At(t).velY, c.velY) << c.state << " " << c.dx << " " << c.dy;
  }
}

TEST_F(SpecialEnemiesTest, TrackerLinesUpWithThePlayerAndStaysOnTheGround) {
  const int t = Make(OBJ_PLAYER_TRACKER, 1000, 900, 800);
  At(t).state = 1;
  PlacePlayerCentre(1100, 900, 12);
  // The tracker starts at x 1000 - 160 = 840 and lines up at 1100 - 160 = 940. Four steps of 24
  // reach 936, the fifth is the 4 that remain, and then it rests.
  const int expected[] = {864, 888, 912, 936, 940, 940};
  for (int x : expected) {
    Frame();
    EXPECT_EQ(At(t).x, x);
  }
  // The ground clamp acts before the world step applies the velocity.
  struct Case {
    int y, endY;
  };
  // The lowest y is 1920 - 240 = 1680, where the bottom edge meets the ground. There is no limit
  // upward: -400 stays.
  const Case cases[] = {{1680, 1680}, {1681, 1680}, {2500, 1680}, {-400, -400}};
  for (const Case& c : cases) {
    At(t).y = c.y;
    UpdatePlayerTracker(t);
    EXPECT_EQ(At(t).y, c.endY) << c.y;
  }
  // While the player is down even the old velocity is left alone, and it is not set to 0.
  At(t).velX = 5;
  gHitState = 2;
  EXPECT_EQ(UpdatePlayerTracker(t), -1);
  EXPECT_EQ(At(t).velX, 5);
}

// ---------------------------------------------------------------- afterimage minion

TEST_F(SpecialEnemiesTest, MinionLeavesAnAfterimageEveryEighthFrame) {
  const int m = Make(OBJ_AFTERIMAGE_MINION, 1000, 900, 200);
  At(m).speed = 0;
  StartBossScript(m, 0, 0);
  // Frame counts 8, 16 and 24 fall into this range, which gives three afterimages besides the
  // minion itself.
  for (int i = 0; i < 23; ++i) Frame();  // frame counts 2..24
  EXPECT_EQ(CountOfType(OBJ_AFTERIMAGE_MINION), 1 + 3);
  for (const ObjectSlot& o : gObjectSlots) {
    if (o.typeCode != OBJ_AFTERIMAGE_MINION || &o == &At(m)) continue;
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.x, 1000);
    EXPECT_EQ(o.scriptIndex, 0);
    // An afterimage shares the minion's type but has no hit class, so state 1 and not the type
    // tells the two apart.
    EXPECT_EQ(o.hitClass, HIT_CLASS_NONE);
    EXPECT_LT(o.y, 900) << "it drifts up on its creation speed";
  }
}

TEST_F(SpecialEnemiesTest, AfterimageFadesThroughItsThreeFramesAndGoes) {
  const int a = Make(OBJ_AFTERIMAGE_MINION, 1000, 900, 200);
  At(a).state = 1;
  StartBossScript(a, 0, 0);
  std::vector<int> frameOf;
  for (int u = 1; u <= 64 && At(a).typeCode == OBJ_AFTERIMAGE_MINION; ++u) {
    Frame();
    // The update that removes the afterimage records nothing, so frameOf holds the living updates
    // alone: 63 of them, since alpha is 255 - 252 = 3 at the 63rd and would be -1 at the 64th.
    if (At(a).typeCode != OBJ_AFTERIMAGE_MINION) break;
    frameOf.push_back(At(a).frameBase);
    EXPECT_EQ(At(a).y, 900 - u) << u;
    EXPECT_EQ(At(a).alpha, 255 - 4 * u) << u;
  }
  ASSERT_EQ(frameOf.size(), 63u) << "gone in its 64th update";
  for (int u = 1; u <= 63; ++u) {
    // The picture changes with the fade: alpha is 163 at update 23 and 159 at update 24, then 83
    // at update 43 and 79 at update 44.
    const int want = u < 24 ? 0 : (u < 44 ? 1 : 2);
    EXPECT_EQ(frameOf[u - 1], want) << u;
  }
  EXPECT_EQ(CountOfType(OBJ_AFTERIMAGE_MINION), 0);
}

TEST_F(SpecialEnemiesTest, MinionTurnsIntoItsEnemyCarryingOnTheScript) {
  struct Case {
    bool fullTable;
    int frameCount;
  };
  // Frame count 16 is one at which a minion leaves an afterimage, so it shows that the change into
  // the enemy comes first and ends the update.
  const Case cases[] = {{false, 15}, {false, 16}, {true, 16}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int m = Make(OBJ_AFTERIMAGE_MINION, 1000, 900, 200);
    ObjectSlot& s = At(m);
    s.state = 2;
    s.frameCount = c.frameCount;
    s.save2 = OBJ_ENEMY_5;
    s.bulletType = OBJ_BULLET_2;
    s.fireSound = SE_ENEMY_SHOT;
    s.scriptIndex = 42;
    s.scriptStep = 72;
    s.scriptWait = 5;
    gPlayerControl[CONTROL_LOCK_TARGET] = m;
    if (c.fullTable) FillFreeSlots(OBJ_FLAT_BOX);
    EXPECT_EQ(UpdateAfterimageMinion(m), -1);
    EXPECT_EQ(CountOfType(OBJ_AFTERIMAGE_MINION), 0) << "no afterimage in the turning frame";
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
    const int e = FirstOfType(OBJ_ENEMY_5);
    if (c.fullTable) {
      // The minion is gone although no enemy could be made: the enemy is created while the minion
      // still holds its slot, so that slot does not help in a full table.
      EXPECT_EQ(e, -1);
      continue;
    }
    ASSERT_GE(e, 0);
    EXPECT_EQ(At(e).x, 1000);
    EXPECT_EQ(At(e).y, 900);
    EXPECT_EQ(At(e).z, 200);
    EXPECT_EQ(At(e).bulletType, OBJ_BULLET_2);
    EXPECT_EQ(At(e).fireSound, SE_ENEMY_SHOT);
    // The enemy carries on at the same script, step and remaining wait instead of starting the
    // script over.
    EXPECT_EQ(At(e).scriptIndex, 42);
    EXPECT_EQ(At(e).scriptStep, 72);
    EXPECT_EQ(At(e).scriptWait, 5);
  }
}

TEST_F(SpecialEnemiesTest, MinionOnItsStageScriptBecomesAShootableEnemy) {
  const int m = Make(OBJ_AFTERIMAGE_MINION, 1000, 900, 200);
  At(m).bulletType = OBJ_BULLET_2;
  At(m).fireSound = SE_ENEMY_SHOT;
  At(m).save2 = OBJ_ENEMY_5;
  StartBossScript(m, 42, 0);
  int frames = 0;
  // The limit of 300 frames turns a script that never reaches its state step into a failed check
  // instead of an endless loop.
  while (At(m).typeCode == OBJ_AFTERIMAGE_MINION && frames < 300) {
    Frame();
    ++frames;
  }
  ASSERT_LT(frames, 300) << "script 42 sets state 2 after the entry move";
  const int e = FirstOfType(OBJ_ENEMY_5);
  ASSERT_GE(e, 0);
  EXPECT_EQ(CountOfType(OBJ_ENEMY_5), 1);
  EXPECT_EQ(At(e).hitClass, HIT_CLASS_ENEMY);
  EXPECT_EQ(At(e).bulletType, OBJ_BULLET_2);
  EXPECT_EQ(At(e).scriptIndex, 42);
  // The enemy goes on with the step after the state step: sideways at speed 40.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(At(e).typeCode, OBJ_ENEMY_5);
  EXPECT_EQ(At(e).heading, 270);
  EXPECT_EQ(At(e).speed, 40);
  // Only fading afterimages are left of the minion.
  for (const ObjectSlot& o : gObjectSlots) {
    if (o.typeCode == OBJ_AFTERIMAGE_MINION) {
      // State 1 is the fading afterimage; a minion left in state 0 or 2 would mean that the change
      // did not free it.
      EXPECT_EQ(o.state, 1);
    }
  }
}

// ---------------------------------------------------------------- fade spawner

TEST_F(SpecialEnemiesTest, FadeSpawnerFlashesInAndOutAndPutsItsObjectInItsPlace) {
  const int f = Make(OBJ_FADE_SPAWNER, 1000, 900, 300);
  // save2 is the type to make at the end; imageSet gives the spawner that type's picture
  // meanwhile.
  At(f).save2 = OBJ_ENEMY_5;
  At(f).imageSet = OBJ_ENEMY_5;
  At(f).bulletType = OBJ_BULLET_2;
  At(f).speed = 0;
  StartBossScript(f, 0, 0);
  std::vector<int> timer;
  int full = 0;
  for (int u = 1; u <= 32; ++u) {
    Frame();
    ASSERT_EQ(At(f).typeCode, OBJ_FADE_SPAWNER) << u;
    timer.push_back(At(f).timer);
    // The comparison counts as 1 or 0, so full is the number of updates that end at 255.
    full += At(f).timer == 255;
    EXPECT_EQ(At(f).state, u < 16 ? 0 : (u < 32 ? 1 : 2)) << u;
  }
  EXPECT_EQ(timer[0], 16);
  EXPECT_EQ(timer[14], 240);
  EXPECT_EQ(timer[15], 255);
  // Up by 16 per update: 240 at the 15th, and the 16th would make 256, so it is held at 255 and
  // the state turns to 1. Then down by 16: 255 - 16 = 239 at the 17th, and 255 - 256 = -1 at the
  // 32nd, which sets state 2.
  EXPECT_EQ(timer[16], 239);
  EXPECT_EQ(timer[31], -1);
  EXPECT_EQ(full, 1) << "the full level shows for exactly one update";
  EXPECT_EQ(CountOfType(OBJ_ENEMY_5), 0);
  // The 33rd update, alone (a later slot's magic circle would already
  // have taken its first scale step in a whole pass).
  At(f).frameCount += 1;
  UpdateEnemy(f);
  UpdateFadeSpawner(f);
  EXPECT_EQ(At(f).typeCode == OBJ_FADE_SPAWNER, false);
  const int e = FirstOfType(OBJ_ENEMY_5);
  ASSERT_GE(e, 0);
  EXPECT_EQ(At(e).x, 1000);
  EXPECT_EQ(At(e).y, 900);
  EXPECT_EQ(At(e).bulletType, OBJ_BULLET_2);
  EXPECT_EQ(At(e).scriptIndex, 0);
  const int circle = FirstOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_GE(circle, 0);
  const ObjectSlot& m = At(circle);
  // The circle is linked to the new enemy by slot and type, so it follows the enemy and not the
  // spawner. Its depth offset of 1 gives 301, one behind the enemy's 300.
  EXPECT_EQ(m.state, e);
  EXPECT_EQ(m.subState, OBJ_ENEMY_5);
  EXPECT_EQ(m.frameBase, 1);
  EXPECT_EQ(m.timer, 1);
  EXPECT_EQ(m.spriteSpin, 0);
  EXPECT_EQ(m.save0, 0);
  EXPECT_EQ(m.save1, 0);
  EXPECT_EQ(m.save2, 1);
  EXPECT_EQ(m.z, 301);
  EXPECT_DOUBLE_EQ(m.scale, 0.1);
}

TEST_F(SpecialEnemiesTest, FadeSpawnerHandOverCases) {
  struct Case {
    int state;
    int freeSlots;  // -1: no limit
    bool made, circle;
  };
  const Case cases[] = {
      {2, -1, true, true},   {12, -1, true, false},  // 12 passes its hit points, no circle
      {2, 1, true, false},   // the circle alone fails
      {2, 0, false, false},  {12, 0, false, false},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int f = Make(OBJ_FADE_SPAWNER, 1000, 900, 300);
    ObjectSlot& s = At(f);
    s.state = c.state;
    s.save2 = OBJ_ENEMY_5;
    s.hitPoints = 3;
    s.maxHitPoints = 7;
    s.scriptIndex = 32;
    s.scriptStep = 4;
    s.scriptWait = 2;
    if (c.freeSlots >= 0) {
      FillFreeSlots(OBJ_FLAT_BOX);
      // Frees as many of the filler boxes as the case asks for, starting from the lowest slot;
      // with 0 the loop does not run and the table stays full.
      for (int i = 0, n = 0; n < c.freeSlots; ++i) {
        if (gObjectSlots[i].typeCode == OBJ_FLAT_BOX) {
          gObjectSlots[i].typeCode = OBJ_NONE;
          ++n;
        }
      }
    }
    EXPECT_EQ(UpdateFadeSpawner(f), -1);
    // The spawner goes in all five cases, also when the table had no room for its object.
    EXPECT_NE(s.typeCode, OBJ_FADE_SPAWNER) << c.state << " " << c.freeSlots;
    const int e = FirstOfType(OBJ_ENEMY_5);
    EXPECT_EQ(e >= 0, c.made) << c.state << " " << c.freeSlots;
    // With one free slot the enemy is made first and takes it, so the circle fails; the spawner's
    // own slot is not yet free at that point.
    EXPECT_EQ(FirstOfType(OBJ_MAGIC_CIRCLE) >= 0, c.circle) << c.state << " " << c.freeSlots;
    if (e < 0) continue;
    EXPECT_EQ(At(e).scriptIndex, 32);
    EXPECT_EQ(At(e).scriptStep, 4);
    EXPECT_EQ(At(e).scriptWait, 2);
    if (c.state == 12) {
      EXPECT_EQ(At(e).hitPoints, 3);
      EXPECT_EQ(At(e).maxHitPoints, 7);
    } else {
      // In state 2 the new enemy keeps the hit points it was created with; 7 would mean the
      // spawner's had been copied.
      EXPECT_NE(At(e).maxHitPoints, 7);
    }
  }
}

TEST_F(SpecialEnemiesTest, FadeSpawnerHoldsWhileThePlayerIsDown) {
  const int f = Make(OBJ_FADE_SPAWNER, 1000, 900, 300);
  At(f).timer = 100;
  gHitState = 2;
  EXPECT_EQ(UpdateFadeSpawner(f), -1);
  EXPECT_EQ(At(f).timer, 100);
  // State 2 is the hand-over state, so without the hold this update would make the enemy and free
  // the spawner.
  At(f).state = 2;
  At(f).save2 = OBJ_ENEMY_5;
  UpdateFadeSpawner(f);
  EXPECT_EQ(At(f).typeCode, OBJ_FADE_SPAWNER);
}

// ---------------------------------------------------------------- bouncing minion

TEST_F(SpecialEnemiesTest, BouncerAimsAtTheCentreLineOnItsFirstUpdate) {
  struct Case {
    int z, bulletSpeed, centreX;
    int velX;
    bool sound;
  };
  const Case cases[] = {
      {720, 6, 704, 4, true},    // 576 / 120 = 4.8
      {720, 6, 1900, -5, true},  // -620 / 120 = -5.17
      {720, 6, 1280, 0, true},
      {0, 6, 704, 0, false},     // at depth 0
      {720, 0, 704, 0, false},   // no z speed
      {4, 6, 704, 0, true},      // closer than one z step: no frames to divide by
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    // The wave may still be playing from the case before, which would make a silent first update
    // look as if it had jumped with sound.
    StopAllSounds();
    gBulletSpeed = c.bulletSpeed;
    const int b = Make(OBJ_BOUNCING_MINION, c.centreX, 1920 - kBouncerH / 2, c.z);
    ASSERT_EQ(At(b).x, c.centreX - kBouncerW / 2);
    EXPECT_EQ(UpdateBouncingMinion(b), 0);
    const ObjectSlot& s = At(b);
    EXPECT_EQ(s.state, 1) << c.z << " " << c.bulletSpeed;
    EXPECT_EQ(s.velZ, -c.bulletSpeed) << c.z;
    EXPECT_EQ(s.velY, -128) << c.z;
    // The sideways speed spreads the distance to x 1280 over the frames left to depth 0: 1280 -
    // 704 = 576 over 720 / 6 = 120 frames. The result is cut toward zero on both sides, so 4.8
    // becomes 4 and -5.17 becomes -5.
    EXPECT_EQ(s.velX, c.velX) << c.z << " " << c.bulletSpeed << " " << c.centreX;
    EXPECT_EQ(SoundPlaying(SE_JUMP), c.sound) << c.z << " " << c.bulletSpeed;
  }
}

TEST_F(SpecialEnemiesTest, BouncerHopsSquatsAndHopsAgain) {
  const int b = Make(OBJ_BOUNCING_MINION, 704, 1920 - kBouncerH / 2, 720);
  ObjectSlot& s = At(b);
  const int ground = 1920 - kBouncerH;
  ASSERT_EQ(s.y, ground);
  // The leading entries fill index 0, so y[66] is the position after update 66.
  std::vector<int> y{0}, frameBase{0}, state{0};  // index = update number
  for (int u = 1; u <= 80; ++u) {
    // Stopped before each frame, so that SoundPlaying tells whether the jump sound began in this
    // very update.
    StopAllSounds();
    Frame();
    ASSERT_EQ(s.typeCode, OBJ_BOUNCING_MINION) << u;
    y.push_back(s.y);
    frameBase.push_back(s.frameBase);
    state.push_back(s.state);
    // The first update just sets the velocity; movement starts with the second, which is why u - 1
    // steps count.
    EXPECT_EQ(s.x, 640 + 4 * (u - 1)) << u;
    EXPECT_EQ(s.z, 720 - 6 * (u - 1)) << u;
    EXPECT_EQ(SoundPlaying(SE_JUMP), u == 1 || u == 76) << u;
  }
  // Up for 32 frames to 2112 above the ground, then down again.
  EXPECT_EQ(y[1], ground);
  EXPECT_EQ(y[2], ground - 128);
  // The jump starts at -128 and gravity adds 4 per frame, so the climb is 128 + 124 + ... + 4 =
  // 2112 over 32 moves. The next move is 0, hence the same height in updates 33 and 34.
  EXPECT_EQ(y[33], ground - 2112);
  EXPECT_EQ(y[34], ground - 2112);
  for (int u = 2; u <= 65; ++u) EXPECT_LT(y[u], ground) << u;
  EXPECT_EQ(frameBase[2], 1);   // rising fast
  EXPECT_EQ(frameBase[33], 0);  // at the top
  EXPECT_EQ(frameBase[40], 2);  // falling fast
  // Lands in update 66, squats 10 updates sinking under gravity, jumps from
  // one unit above the ground.
  EXPECT_EQ(y[66], ground);
  EXPECT_EQ(state[66], 2);
  EXPECT_EQ(frameBase[66], 0);
  // The landing clears the fall speed, and gravity then builds up from 0 again: 0 + 4 + ... + 32 =
  // 144 over the nine updates 67 to 75. The jump puts it back above the ground line.
  EXPECT_EQ(y[75], ground + 144);
  EXPECT_EQ(state[75], 2);
  EXPECT_EQ(y[76], ground - 1);
  EXPECT_EQ(state[76], 1);
  EXPECT_EQ(y[77], ground - 1 - 128);
}

TEST_F(SpecialEnemiesTest, BouncerShotDownExplodesAndScores) {
  const int b = Make(OBJ_BOUNCING_MINION, 704, 1872, 500);
  At(b).hitPoints = 0;
  // A hit sound is still waiting to be played when the minion dies, and the death must not swallow
  // it.
  At(b).soundRequest = 2;
  gPlayerControl[CONTROL_LOCK_TARGET] = b;
  EXPECT_EQ(UpdateBouncingMinion(b), -1);
  EXPECT_EQ(At(b).typeCode, OBJ_NONE);
  EXPECT_EQ(gScore, 5000);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  EXPECT_TRUE(SoundPlaying(SE_EXPLOSION));
  EXPECT_TRUE(SoundPlaying(SE_HIT_DAMAGE)) << "the pending hit sound plays first";
  const int x = FirstOfType(OBJ_EXPLOSION);
  ASSERT_GE(x, 0);
  // At the centre (704, 1872) less half the explosion's height, centred.
  EXPECT_EQ(At(x).x, 704 - 32);
  EXPECT_EQ(At(x).y, 1872 - 24 - 24);
  EXPECT_EQ(At(x).z, 500);

  // A full table: no explosion, but the score and the sound all the same.
  ClearObjectsExcept(-1);
  gScore = 0;
  const int c = Make(OBJ_BOUNCING_MINION, 704, 1872, 500);
  At(c).hitPoints = 0;
  FillFreeSlots(OBJ_FLAT_BOX);
  UpdateBouncingMinion(c);
  // Score and removal do not depend on whether the explosion found a slot.
  EXPECT_EQ(gScore, 5000);
  EXPECT_EQ(At(c).typeCode, OBJ_NONE);
}

TEST_F(SpecialEnemiesTest, BouncerRemovalAndPlayerDown) {
  struct Case {
    int z, frameCount;
    bool removed;
  };
  const Case cases[] = {{500, 600, false}, {500, 601, true}, {1001, 10, true}, {-1, 10, true}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    // With a bullet speed of 0 the first update gives the minion no z speed, so the depth that is
    // tested is the one it was made at.
    gBulletSpeed = 0;
    const int b = Make(OBJ_BOUNCING_MINION, 704, 1872, c.z);
    At(b).frameCount = c.frameCount;
    UpdateBouncingMinion(b);
    EXPECT_EQ(At(b).typeCode == OBJ_NONE, c.removed) << c.z << " " << c.frameCount;
  }
  ClearObjectsExcept(-1);
  const int b = Make(OBJ_BOUNCING_MINION, 704, 1872, 500);
  At(b).spriteSpin = 5;
  At(b).velY = 40;
  At(b).hitPoints = 0;
  gHitState = 2;
  EXPECT_EQ(UpdateBouncingMinion(b), -1);
  EXPECT_EQ(At(b).spriteAngle, 5) << "it spins while the player is down";
  // velY is 40, yet y stays at 1872 - 48 = 1824: nothing moves while the player is down apart from
  // the spin.
  EXPECT_EQ(At(b).y, 1824);
  EXPECT_EQ(At(b).state, 0);
  EXPECT_EQ(At(b).typeCode, OBJ_BOUNCING_MINION) << "and cannot die then";
}

// ---------------------------------------------------------------- replays

// All seven kinds on their creators' scripts through one run of the pass.
void PlaceSpecialScene() {
  // The returned slots are used without a check, so the caller has to clear the table first. Six
  // objects are placed here; the seventh kind, the crawler, comes from the spawner during the run.
  const int d = CreateObject(OBJ_DROPPER_ENEMY, 2660, 1870, 1);
  gObjectSlots[d].groundExplosion = OBJ_ENEMY_1;
  StartBossScript(d, 70, 0);
  CreateObject(OBJ_CRAWLER_SPAWNER, 700, 0, 800);
  const int t = CreateObject(OBJ_PLAYER_TRACKER, 1800, 1200, 800);
  gObjectSlots[t].state = 1;
  const int m = CreateObject(OBJ_AFTERIMAGE_MINION, 900, 700, 200);
  gObjectSlots[m].save2 = OBJ_ENEMY_5;
  gObjectSlots[m].bulletType = OBJ_BULLET_2;
  StartBossScript(m, 42, 3);
  const int f = CreateObject(OBJ_FADE_SPAWNER, 1500, 800, 250);
  gObjectSlots[f].save2 = OBJ_ENEMY_5;
  gObjectSlots[f].imageSet = OBJ_ENEMY_5;
  StartBossScript(f, 32, 0);
  CreateObject(OBJ_BOUNCING_MINION, 400, 1800, 720);
}

TEST_F(SpecialEnemiesTest, SpecialEnemiesDrawNoRandomNumbersAndReplayAlike) {
  gScrollSpeedZ = 4;
  PlacePlayerCentre(1100, 1400, 12);
  std::vector<ObjectSlot> first;
  for (int run = 0; run < 2; ++run) {
    ClearObjectsExcept(-1);
    gScore = 0;
    // Both runs start from the same seed and an emptied table, so a difference between them can
    // only come from state that outlives this reset.
    SeedRandom(4242);
    PlaceSpecialScene();
    bool sawEnemy = false;
    int mostCrawlers = 0;
    for (int i = 0; i < 400; ++i) {
      Frame();
      sawEnemy = sawEnemy || CountOfType(OBJ_ENEMY_5) > 0;
      mostCrawlers = std::max(mostCrawlers, CountOfType(OBJ_CRAWLER));
    }
    // If the 400 frames drew nothing, the next number is still the first one of seed 4242, which
    // the reseeding below produces again for comparison.
    const int next = GetRandomUpTo(1000000);
    SeedRandom(4242);
    EXPECT_EQ(next, GetRandomUpTo(1000000)) << "no draw in 400 frames";
    std::vector<ObjectSlot> table(gObjectSlots, gObjectSlots + OBJECT_SLOT_COUNT);
    if (run == 0) {
      first = table;
      // These two checks keep the replay from passing on an idle scene: an enemy must have
      // appeared, and more than one crawler means that a head laid its trail.
      EXPECT_TRUE(sawEnemy);
      EXPECT_GT(mostCrawlers, 1);
    } else {
      // The comparison is by bytes over the whole table, so fields left behind in freed slots have
      // to match too, and not just the living objects.
      EXPECT_EQ(std::memcmp(first.data(), table.data(), sizeof(ObjectSlot) * OBJECT_SLOT_COUNT), 0);
    }
  }
}

}  // namespace
