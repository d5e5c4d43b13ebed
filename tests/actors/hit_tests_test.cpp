// The hit tests: the shapes, the shot test's depth window, classes, guards,
// homing arrival and bounce, and the player test's items, platforms, trips
// and the player going down.
#include "actors/hit_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "actors/player_shots.h"
#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

// Default type code of the targets below. The homing tests also store it in their SlotRef links,
// next to the slot number, so a link counts as current only while the slot still holds this type.
constexpr int kEnemy = OBJ_ENEMY_1;

// ---------------------------------------------------------------- shapes
HitBox Around(int x, int y, int half = 2) { return HitBox{x - half, y - half, x + half, y + half}; }

// Edges are inclusive on all four sides: a box ending at 100 meets one starting at 100, while one
// ending at 99 misses it.
TEST(HitShapes, BoxesTouchingAtAnEdgeOverlap) {
  const HitBox b{100, 100, 200, 200};
  struct Case {
    HitBox a;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 100, 100}, true},      // corner touches
      {{200, 200, 300, 300}, true},  // opposite corner touches
      {{0, 150, 99, 160}, false},    // one unit left
      {{201, 150, 300, 160}, false}, // one unit right
      {{150, 0, 160, 99}, false},    // one unit above
      {{150, 201, 160, 300}, false}, // one unit below
      {{120, 120, 130, 130}, true},  // inside
      {{0, 0, 300, 300}, true},      // around
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitBoxesOverlap(c.a, b), c.overlap) << c.a.left << "," << c.a.top;
    // The same pair with the arguments swapped, as the answer must not depend on which box comes
    // first.
    EXPECT_EQ(HitBoxesOverlap(b, c.a), c.overlap) << c.a.left << "," << c.a.top;
  }
}

// u and v are offsets from the square's top-left corner, with v growing downwards. Points on the
// diagonal belong to the solid half: for shape 2 at u = 50 the limit is h - u = 50, so v = 50 hits
// and v = 49 misses.
TEST(HitShapes, DiagonalHalvesOfASquare) {
  const HitBox square{1000, 1000, 1100, 1100};  // q = 1
  struct Case {
    int shape, u, v;
    bool hit;
  };
  const Case cases[] = {
      // 2: lower-right, v >= h - u
      {2, 90, 90, true}, {2, 10, 10, false}, {2, 50, 50, true}, {2, 50, 49, false},
      // 3: lower-left, v >= u
      {3, 10, 90, true}, {3, 90, 10, false}, {3, 50, 50, true}, {3, 50, 49, false},
      // 4: upper-right, v <= u
      {4, 90, 10, true}, {4, 10, 90, false}, {4, 50, 50, true}, {4, 50, 51, false},
      // 5: upper-left, v <= h - u
      {5, 10, 10, true}, {5, 90, 90, false}, {5, 50, 50, true}, {5, 50, 51, false},
      // other shapes are not slopes
      {0, 50, 50, false}, {6, 50, 50, false}, {1, 50, 50, false},
  };
  for (const Case& c : cases) {
    const int px = square.left + c.u;
    const int py = square.top + c.v;
    // The probe box reaches 2 units around the point and so overlaps the square in each of these
    // cases. The diagonal or the shape number alone decides the result.
    EXPECT_EQ(SlopeShapeHit(c.shape, Around(px, py), px, py, square), c.hit)
        << "shape " << c.shape << " at " << c.u << "," << c.v;
  }
}

TEST(HitShapes, SlopeIsTruncatedBeforeItIsMultiplied) {
  const HitBox wide{0, 0, 200, 100};  // q = 100 / 200 = 0
  // Shape 3 then hits wherever v >= 0; shape 2 only where v >= h.
  EXPECT_TRUE(SlopeShapeHit(3, Around(190, 0), 190, 0, wide));
  // With q = 0 the limit for shape 2 is h - 0 * 190 = 100, so 99 misses. An exact slope of 0.5
  // would put the limit at 5 and turn this into a hit.
  EXPECT_FALSE(SlopeShapeHit(2, Around(190, 99), 190, 99, wide));
  EXPECT_TRUE(SlopeShapeHit(2, Around(10, 100), 10, 100, wide));
  const HitBox tall{0, 0, 40, 100};  // q = 2 (2.5 truncated)
  // An exact slope of 2.5 would ask for v >= 50 here, so the hit at v = 40 holds only with the
  // truncated slope.
  EXPECT_TRUE(SlopeShapeHit(3, Around(20, 40), 20, 40, tall));   // 40 >= 2 * 20
  EXPECT_FALSE(SlopeShapeHit(3, Around(20, 39), 20, 39, tall));
  // A point in the solid part still needs the boxes to overlap.
  EXPECT_FALSE(SlopeShapeHit(3, HitBox{-50, 90, -10, 95}, 0, 95, HitBox{0, 0, 100, 100}));
  // A box of width 0 has no slope: never hit, no division by zero.
  for (int shape = 2; shape <= 5; ++shape) {
    // The probe box overlaps this zero-width box, so the miss has to come from the width check and
    // not from the box check.
    EXPECT_FALSE(SlopeShapeHit(shape, Around(0, 50), 0, 50, HitBox{0, 0, 0, 100})) << shape;
  }
}

// A segment hits when the box meets its span and the box's centre is at most 40 units above or
// below the line at that x. The ends may come in either order, and a segment with equal x values
// never hits.
TEST(HitShapes, Segment) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2, px, py;
    bool hit;
  };
  // Some rows isolate one rule. For "left of the span" the extended line runs straight through
  // (500, 500), so only the span can reject it. For "flat line far" the box 430..530 touches the
  // line at 530, but the distance of 50 is over 40. For "slope truncated to 1" the integer slope
  // 1500 / 1000 = 1 puts the line at y = 500 and hits, where the exact slope would give 750.
  const Case cases[] = {
      {"on the line", 0, 0, 1000, 1000, 500, 500, true},
      {"40 below", 0, 0, 1000, 1000, 500, 540, true},
      {"41 below", 0, 0, 1000, 1000, 500, 541, false},
      {"40 above", 0, 0, 1000, 1000, 500, 460, true},
      {"ends swapped", 1000, 1000, 0, 0, 500, 540, true},
      {"equal x", 500, 0, 500, 1000, 500, 500, false},
      {"flat line", 0, 500, 1000, 500, 500, 530, true},
      {"flat line far", 0, 530, 1000, 530, 500, 480, false},
      {"left of the span", 600, 600, 1000, 1000, 500, 500, false},
      {"rising line", 0, 1000, 1000, 0, 500, 500, true},
      {"slope truncated to 1", 0, 0, 1000, 1500, 500, 500, true},
      {"below the y span", 0, 0, 1000, 400, 500, 500, false},
      {"y span below the box, falling line", 0, 700, 1000, 600, 500, 500, false},
  };
  for (const Case& c : cases) {
    const HitBox box = Around(c.px, c.py, 50);
    EXPECT_EQ(SegmentShapeHit(c.x1, c.y1, c.x2, c.y2, box, c.px, c.py), c.hit) << c.what;
  }
}

// ---------------------------------------------------------------- world fixture
class HitWorldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartHeadlessPlatform();
    InitStartupTables();
  }
  // Table-driven tests call this again for each row, so it has to reset whatever a row can change:
  // slots, shots, draw order, speeds, player state and the random seed.
  void SetUp() override {
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    ClearDrawOrderList();
    ClearPlayerShots();
    // Nearest depth at which the shot test still looks at an object, and also the depth at which
    // PlacePlayer and PlaceOnPlane put theirs.
    gPlayerPlaneZ = 40;
    gSpawnZ = 800;
    gScrollSpeedZ = 0;
    gPanSpeedX = 0;
    gHitState = 0;
    gInputSlot = -1;
    gVoicesOn = 0;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    std::memset(gStageWork, 0, sizeof gStageWork);
    for (ImageSet& s : gShotImageSets) s = ImageSet{};
    // Gives the placed shots a box of 40 by 40 from their own position. The edge cases below, such
    // as a target at x + 40 hitting and one at x + 41 missing, depend on this size.
    gShotImageSets[1].boxLeft = 0;
    gShotImageSets[1].boxTop = 0;
    gShotImageSets[1].boxRight = 40;
    gShotImageSets[1].boxBottom = 40;
    for (int& h : gSoundHandles) h = -1;
    // The fixed seed lets FixtureDraws tell in advance which numbers the tested code will draw.
    SeedRandom(12345);
  }
  void TearDown() override {
    // Sounds are stopped before the handles are overwritten with -1, since afterwards there would
    // be no handle left to stop them by.
    for (int h : gSoundHandles) {
      if (h >= 0) StopSoundHandle(h);
    }
    for (int& h : gSoundHandles) h = -1;
    gShotImageSets[1] = ImageSet{};
    ClearPlayerShots();
    world_fixture::ClearObjectSlots();
    ClearDrawOrderList();
    gHitState = 0;
    gInputSlot = -1;
    gScrollSpeedZ = 0;
  }

  // A shootable object listed for the shot test, box 0..100 square around (x, y).
  static ObjectSlot& PlaceTarget(int slot, int x, int y, int z, int hitClass = HIT_CLASS_ENEMY,
                                 int shape = HIT_SHAPE_BOX) {
    ObjectSlot& s = world_fixture::PlaceObject(slot, kEnemy, x, y, z);
    s.hitClass = hitClass;
    s.hitShape = shape;
    s.hitX1 = 0;
    s.hitY1 = 0;
    s.hitX2 = 100;
    s.hitY2 = 100;
    // One hit of damage 1 takes this from 5 to 4, which is how most shot tests tell a hit from a
    // miss.
    s.hitPoints = 5;
    // 1 is the value a target returns to when a homing link is released. The homing tests set 2
    // for a target that is locked.
    s.lockState = 1;
    // The shot test finds objects through the draw order list, so an object placed without this
    // call is never met by a shot's box.
    AppendDrawOrderKey(z, slot);
    return s;
  }

  // A flying shot with its box (x, y)..(x + 40, y + 40).
  static PlayerShot& PlaceShot(int i, int x, int y, int z, int velZ = 40, int damage = 1) {
    return world_fixture::PlaceFlyingShot(i, x, y, z, velZ, damage);
  }

  // The player (flying form) in slot `slot` with its box 100..200 square.
  static ObjectSlot& PlacePlayer(int slot, int type = OBJ_PLAYER_FLYING) {
    ObjectSlot& p = world_fixture::PlaceObject(slot, type, 0, 0, 40);
    p.hitX1 = 100;
    p.hitY1 = 100;
    p.hitX2 = 200;
    p.hitY2 = 200;
    p.hitPoints = 1;
    p.state = 1;
    // A non-zero counter, like the state of 1 above, so that the reset to 0 when the player goes
    // down can be seen.
    p.frameCount = 77;
    // The player test finds the player through gInputSlot. A test that needs another value there
    // must set it after this helper has run.
    gInputSlot = slot;
    return p;
  }

  // Something on the player's plane whose box covers the player's.
  static ObjectSlot& PlaceOnPlane(int slot, int hitClass, int type = kEnemy) {
    // With the offsets below, the box is 120..170 in both directions, inside the player's
    // 100..200. No draw order key is added, because the player test does not need one.
    ObjectSlot& s = world_fixture::PlaceObject(slot, type, 120, 120, 40);
    s.hitClass = hitClass;
    s.hitShape = HIT_SHAPE_BOX;
    s.hitX1 = 0;
    s.hitY1 = 0;
    s.hitX2 = 50;
    s.hitY2 = 50;
    s.offPlane = 0;
    return s;
  }

  // Loads a short sound into effect slot `index`.
  int LoadEffect(int index) {
    // The file is written once per run and loaded again on each call. This works because Dir()
    // also keeps a single directory for the whole run; callers use Dir() before the first load.
    static bool written = false;
    if (!written) {
      const std::vector<unsigned char> wav = world_fixture::SquareStereoWav(44100);
      MakeFolder("sound");
      EXPECT_EQ(WritePlainFile("sound\\hit.wav", wav.data(), static_cast<int>(wav.size())), 0);
      written = true;
    }
    gSoundHandles[index] = LoadSound("sound\\hit.wav", 3, -1);
    return gSoundHandles[index];
  }

  // The next random numbers of a generator seeded like the fixture's.
  static std::vector<int> FixtureDraws(int n) {
    // Seeding before and after the draws leaves the generator at its start, so the returned
    // numbers are the ones the tested code gets next. The call must come before the code under
    // test, and the limit of 180 must match the one used for a bounce.
    SeedRandom(12345);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(GetRandomUpTo(180));
    SeedRandom(12345);
    return out;
  }

  static ScratchDir& Dir() {
    static ScratchDir dir;
    return dir;
  }
};

// ---------------------------------------------------------------- the shot test
TEST_F(HitWorldTest, SortsTheDrawOrderNearestFirst) {
  // Two entries share depth 500; the lower slot, 1, has to come before 9. The negative depth sorts
  // ahead of the positive ones.
  const int z[] = {500, 40, -3, 500, 200};
  const int slot[] = {9, 4, 2, 1, 7};
  for (int i = 0; i < 5; ++i) AppendDrawOrderKey(z[i], slot[i]);
  // No shot is flying, yet the list is sorted all the same.
  EXPECT_EQ(TestShotHits(), 0);
  const int wantSlots[] = {2, 4, 7, 1, 9};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(OrderKeyIndex(gDrawOrderList[i]), wantSlots[i]) << i;
}

TEST_F(HitWorldTest, DepthWindowOfOneFrame) {
  struct Case {
    int z, velZ, scroll;
    bool hit;
  };
  const Case cases[] = {
      {230, 0, 0, true},  {250, 0, 0, false}, {240, 0, 0, true},  {200, 0, 0, true},
      {199, 0, 0, false},
      {195, -43, 0, true},   // came from 238 this frame
      {195, -3, 0, false},   // came from 198
      {195, 0, 43, true},    // the scroll brought it from 238
      {260, 40, 0, true},    // receding: it was at 220
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& t = PlaceTarget(10, 0, 0, c.z);
    t.velZ = c.velZ;
    gScrollSpeedZ = c.scroll;
    PlaceShot(0, 0, 0, 240, 40);
    TestShotHits();
    EXPECT_EQ(t.hitPoints, c.hit ? 4 : 5) << "z " << c.z << " velZ " << c.velZ;
  }
}

TEST_F(HitWorldTest, ObjectsBehindThePlaneAreSkipped) {
  ObjectSlot& t = PlaceTarget(10, 0, 0, 39);
  PlaceShot(0, 0, 0, 40, 40);  // its window 0..40 reaches 39
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 5);
  // The first pass missed, so the same shot is still flying. Only the target's depth has changed,
  // to exactly the player's plane.
  t.z = 40;
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
}

TEST_F(HitWorldTest, ClassesAndGuardsThatAShotPasses) {
  struct Case {
    const char* what;
    int hitClass, guard;
    bool tested;
  };
  const Case cases[] = {
      {"none", HIT_CLASS_NONE, GUARD_NONE, false},
      {"obstacle", HIT_CLASS_OBSTACLE, GUARD_NONE, true},
      {"enemy", HIT_CLASS_ENEMY, GUARD_NONE, true},
      {"item", HIT_CLASS_ITEM, GUARD_NONE, false},
      {"hazard", HIT_CLASS_HAZARD, GUARD_NONE, true},
      {"platform", HIT_CLASS_PLATFORM, GUARD_NONE, false},
      {"boss part", HIT_CLASS_BOSS_PART, GUARD_NONE, true},
      {"intangible enemy", HIT_CLASS_ENEMY, GUARD_INTANGIBLE, false},
      {"intangible hazard", HIT_CLASS_HAZARD, GUARD_INTANGIBLE, false},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& t = PlaceTarget(10, 0, 0, 230, c.hitClass);
    t.guard = c.guard;
    PlaceShot(0, 0, 0, 240);
    TestShotHits();
    EXPECT_EQ(t.hitPoints, c.tested ? 4 : 5) << c.what;
    // A passed object must leave the shot flying in state 1 as well as keep its own points. A
    // tested one sends the shot into the bounce state, 2.
    EXPECT_EQ(gPlayerShots[0].state, c.tested ? 2 : 1) << c.what;
  }
}

TEST_F(HitWorldTest, ShapesOfTheShotTest) {
  // The shot's box is (1000, 1000)..(1040, 1040): centre (1020, 1020), half width 20.
  struct Case {
    const char* what;
    // For a circle hitY2 is the radius; for boxes and slopes it is the lower edge.
    int shape, x, y, hitY2;
    int damageTaken;  // 0 = no hit
  };
  // The circle's reach is the shot's half width 20 plus radius 10 plus 240, so 270 hits and 271
  // misses. The slopes stand on a box 100 wide and 200 high, so q = 2, and the shot's centre lies
  // at u = 20, v = 120. Shape 3 needs v >= 40 and hits; shape 4 needs v <= 40 and misses. Boxes
  // and circles take the shot's full damage of 3, slopes and the fixed box only 1 point.
  const Case cases[] = {
      {"box, edges touch", HIT_SHAPE_BOX, 1040, 1040, 100, 3},
      {"box, one unit off", HIT_SHAPE_BOX, 1041, 900, 100, 0},
      {"circle at its reach", HIT_SHAPE_CIRCLE, 1020 + 20 + 10 + 240, 1020, 10, 3},
      {"circle past its reach", HIT_SHAPE_CIRCLE, 1020 + 20 + 10 + 241, 1020, 10, 0},
      {"slope 3, solid part", HIT_SHAPE_SLOPE_3, 1000, 900, 200, 1},
      {"slope 4, open part", HIT_SHAPE_SLOPE_4, 1000, 900, 200, 0},
      {"fixed box", HIT_SHAPE_BOX_FIXED, 1000, 1000, 100, 1},
      {"line (player test only)", HIT_SHAPE_LINE, 1000, 1000, 100, 0},
      {"unknown shape", 9, 1000, 1000, 100, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& t = PlaceTarget(10, c.x, c.y, 230, HIT_CLASS_ENEMY, c.shape);
    t.hitPoints = 10;
    t.hitY2 = c.hitY2;
    PlaceShot(0, 1000, 1000, 240, 40, 3);
    TestShotHits();
    EXPECT_EQ(10 - t.hitPoints, c.damageTaken) << c.what;
  }
}

// A timeline may place an object far out in the field (stage 14, record 6,
// code 11 at x -1191449126, y 597 does), and a homing shot follows it
// there: the box sums wrap like every other sum of positions.
TEST_F(HitWorldTest, ShotsAndObjectsFarOutInTheField) {
  // Signed overflow is undefined in C++, so the box sums for such positions have to be computed in
  // a way that defines the wrap.
  constexpr int kFar = -1191449126;
  constexpr int kMax = 2147483647;
  struct Case {
    const char* what;
    int shotX, shotY, x, y;
    bool hit;
  };
  const Case cases[] = {
      {"at the timeline's x", kFar, 597, kFar + 40, 597, true},
      {"beside it", kFar, 597, kFar + 41, 597, false},
      {"at the right end of the range", kMax - 100, kMax - 100, kMax - 150, kMax - 150, true},
      // Its box's right edge wraps round to the far left: it meets nothing.
      {"a shot whose box wraps round", kMax - 30, 0, kMax - 100, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& t = PlaceTarget(10, c.x, c.y, 230);
    PlaceShot(0, c.shotX, c.shotY, 240);
    TestShotHits();
    EXPECT_EQ(t.hitPoints, c.hit ? 4 : 5) << c.what;
  }
}

// Three conditions must hold together: a non-zero shot type, state 1 and damage above zero. A
// negative damage would otherwise add hit points to the target.
TEST_F(HitWorldTest, OnlyFlyingShotsWithDamageAreTested) {
  struct Case {
    const char* what;
    int shotType, state, damage;
    bool tested;
  };
  const Case cases[] = {
      {"flying", 1, 1, 1, true},  {"free", 0, 1, 1, false},     {"new", 1, 0, 1, false},
      {"bounced", 1, 2, 1, false}, {"no damage", 1, 1, 0, false}, {"negative damage", 1, 1, -2, false},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
    PlayerShot& s = PlaceShot(0, 0, 0, 240);
    s.shotType = c.shotType;
    s.state = c.state;
    s.damage = c.damage;
    TestShotHits();
    EXPECT_EQ(t.hitPoints != 5, c.tested) << c.what;
  }
}

TEST_F(HitWorldTest, BounceDrawsOneNumberAndFliesSideways) {
  const std::vector<int> draws = FixtureDraws(2);
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  PlayerShot& s = PlaceShot(0, 0, 0, 240);
  // Set to a non-zero value so that the restart of the counter at the bounce shows.
  s.frameCount = 9;
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
  EXPECT_EQ(t.soundRequest, 2);
  EXPECT_EQ(s.shotType, 1);
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(s.frameCount, 0);
  EXPECT_EQ(s.velZ, 0);
  // The draw picks an angle on the upper half circle. A draw of 0 gives 270 degrees and velocity
  // (-400, 0), 90 gives 0 degrees and (0, -400), and 180 gives 90 degrees and (400, 0).
  const int d = (draws[0] + 270) % 360;
  EXPECT_EQ(s.velX, RToInt(RMul(gSinTable[d], 400.0))) << d;
  EXPECT_EQ(s.velY, RToInt(RMul(-gCosTable[d], 400.0))) << d;
  EXPECT_LE(s.velY, 0);  // from left through up to right
  // Each component is turned into an integer on its own, so the length can differ slightly from
  // 400.
  EXPECT_NEAR(std::hypot(s.velX, s.velY), 400.0, 2.0);
  EXPECT_EQ(GetRandomUpTo(180), draws[1]);  // exactly one number was drawn

  // A bounced shot never hits again.
  s.x = 0;
  s.y = 0;
  s.z = 240;
  // Position and speed are back to values that hit before, so only state 2 can keep the shot from
  // hitting again.
  s.velZ = 40;
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
}

TEST_F(HitWorldTest, BounceDirectionsGoFromLeftThroughUpToRight) {
  int leftmost = 0, rightmost = 0;
  // The seed from SetUp makes these 2000 draws the same on each run, so the checks on the extreme
  // directions cannot fail by chance.
  for (int n = 0; n < 2000; ++n) {
    PlaceShot(0, 0, 0, 240);
    BounceShot(0);
    const PlayerShot& s = gPlayerShots[0];
    ASSERT_LE(s.velY, 0) << n;
    ASSERT_NEAR(std::hypot(s.velX, s.velY), 400.0, 2.0) << n;
    leftmost = std::min(leftmost, s.velX);
    rightmost = std::max(rightmost, s.velX);
  }
  EXPECT_LE(leftmost, -399);
  EXPECT_GE(rightmost, 399);
  // Straight up is a whole -400, not 399: the product is rounded first.
  EXPECT_EQ(RToInt(RMul(-gCosTable[0], 400.0)), -400);
}

TEST_F(HitWorldTest, TheLastHitPointEndsTheShotWithoutADraw) {
  const std::vector<int> draws = FixtureDraws(1);
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  t.hitPoints = 1;
  PlayerShot& s = PlaceShot(0, 0, 0, 240);
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 0);
  EXPECT_EQ(t.soundRequest, 2);
  EXPECT_EQ(t.typeCode, kEnemy);  // it explodes at its own next update
  EXPECT_EQ(s.shotType, 0);
  // The first number is still unused. A draw on this path would shift the random numbers of
  // everything that runs after it.
  EXPECT_EQ(GetRandomUpTo(180), draws[0]);
}

TEST_F(HitWorldTest, GuardedObjectsTakeNoDamageAndBounceTheShot) {
  for (int guard : {GUARD_BOUNCE, GUARD_BOUNCE_BLINK}) {
    SetUp();
    const std::vector<int> draws = FixtureDraws(2);
    ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
    t.guard = guard;
    // With a single point left, damage of any size would show up as a kill.
    t.hitPoints = 1;
    PlayerShot& s = PlaceShot(0, 0, 0, 240);
    TestShotHits();
    EXPECT_EQ(t.hitPoints, 1) << guard;
    // Request 1 goes with a guarded hit, while a hit that does damage asks for 2.
    EXPECT_EQ(t.soundRequest, 1) << guard;
    EXPECT_EQ(s.state, 2) << guard;
    // The bounce off a guard draws exactly one number, just like a bounce off a damaged object.
    EXPECT_EQ(GetRandomUpTo(180), draws[1]) << guard;
  }
}

// Both depths, 210 and 235, lie in the shot's window 200..240. The sort puts slot 20 first and the
// shot stops at its first hit, so neither list order nor slot number protects the nearer object.
TEST_F(HitWorldTest, OnlyTheNearerOfTwoObjectsIsHit) {
  ObjectSlot& far = PlaceTarget(3, 0, 0, 235);   // listed first, lower slot
  ObjectSlot& near = PlaceTarget(20, 0, 0, 210);
  PlaceShot(0, 0, 0, 240);
  TestShotHits();
  EXPECT_EQ(near.hitPoints, 4);
  EXPECT_EQ(far.hitPoints, 5);
  // The list is now nearest first: a test of the same box finds slot 20 again.
  PlaceShot(1, 0, 0, 240);
  // The function applies the hit itself and returns the slot it hit, which is why the near object
  // drops from 4 to 3 here.
  EXPECT_EQ(TestShotAgainstObjects(1, 0, 0, 40, 40, 240, 0, 0, 40), 20);
  EXPECT_EQ(near.hitPoints, 3);
  EXPECT_EQ(far.hitPoints, 5);
  // Nothing in the window: -1.
  PlaceShot(2, 0, 0, 600);
  EXPECT_EQ(TestShotAgainstObjects(2, 0, 0, 40, 40, 600, 0, 0, 40), -1);
}

// Shots are handled one after the other within the pass, and each sees the damage done before it.
// Shot 0 takes the points from 2 to 1 and bounces; shot 1 takes the last one and is freed.
TEST_F(HitWorldTest, TwoShotsHitTheSameObjectInOneFrame) {
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  t.hitPoints = 2;
  PlayerShot& a = PlaceShot(0, 0, 0, 240);
  PlayerShot& b = PlaceShot(1, 10, 10, 240);
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 0);
  EXPECT_EQ(a.state, 2);       // the first bounced
  EXPECT_EQ(b.shotType, 0);    // the second killed it
}

TEST_F(HitWorldTest, AHomingShotHitsItsTargetOnArrivalWhateverTheShape) {
  for (int shape : {static_cast<int>(HIT_SHAPE_BOX), static_cast<int>(HIT_SHAPE_CIRCLE), static_cast<int>(HIT_SHAPE_LINE), 9}) {
    SetUp();
    // The target is 90000 units away in x and y, so no shape could meet the shot's box. The hit
    // comes from the link and the depth alone.
    ObjectSlot& t = PlaceTarget(10, 90000, 90000, 240, HIT_CLASS_ENEMY, shape);
    t.lockState = 2;
    PlayerShot& s = PlaceShot(0, 0, 0, 240, 40, 2);
    gShotTargets[0] = SlotRef{10, kEnemy};
    TestShotHits();
    EXPECT_EQ(t.hitPoints, 3) << shape;  // the shot's own damage
    EXPECT_EQ(t.lockState, 1) << shape;  // released
    EXPECT_EQ(gShotTargets[0].slot, -1) << shape;
    EXPECT_EQ(s.state, 2) << shape;
  }
  // Not yet at its depth: no hit.
  SetUp();
  // One unit beyond the shot's depth of 240. The shot arrives only once the target's depth is no
  // greater than its own, and until then the lock stays at 2.
  ObjectSlot& t = PlaceTarget(10, 90000, 90000, 241);
  t.lockState = 2;
  PlaceShot(0, 0, 0, 240);
  gShotTargets[0] = SlotRef{10, kEnemy};
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 5);
  EXPECT_EQ(t.lockState, 2);
}

TEST_F(HitWorldTest, TheArrivalRuleComparesTheSlotOnly) {
  // The slot was taken by another object since the link was made: that
  // object is hit on arrival, and the stale link is not released.
  ObjectSlot& t = PlaceTarget(10, 90000, 90000, 100);
  // The slot now holds a type that differs from the link's kEnemy. Its depth of 100 is also well
  // below the shot's window 200..240, so arrival has no near limit of this kind.
  t.typeCode = OBJ_ENEMY_2;
  t.lockState = 1;
  PlaceShot(0, 0, 0, 240);
  gShotTargets[0] = SlotRef{10, kEnemy};
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
  EXPECT_EQ(gShotTargets[0].slot, 10);
}

TEST_F(HitWorldTest, AHitOnAnotherObjectReleasesTheLink) {
  // Placed without a draw order key and at depth 700, so this shot cannot hit it. Its lock must
  // still drop from 2 to 1, or it would stay locked by a shot that has already bounced off
  // something else.
  ObjectSlot& locked = world_fixture::PlaceObject(50, kEnemy, 0, 0, 700);
  locked.hitClass = HIT_CLASS_ENEMY;
  locked.lockState = 2;
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  PlaceShot(0, 0, 0, 240);
  gShotTargets[0] = SlotRef{50, kEnemy};
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
  EXPECT_EQ(locked.lockState, 1);
  EXPECT_EQ(gShotTargets[0].slot, -1);
}

TEST_F(HitWorldTest, AnObjectFreedThisFrameIsStillTested) {
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  // Type 0 marks a free slot. The shot test goes by the draw order list and does not look at the
  // type, whereas the player test skips such slots.
  t.typeCode = 0;
  PlaceShot(0, 0, 0, 240);
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
}

TEST_F(HitWorldTest, BadListEntriesAndShotNumbersAreHarmless) {
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  // These keys go straight into the list and name slots beyond the object table, so a slot number
  // taken from a key must be checked before it is used as an index.
  gDrawOrderList[gDrawOrderCount++] = MakeOrderKey(230, 0xFFFF);  // no such slot
  gDrawOrderList[gDrawOrderCount++] = MakeOrderKey(230, 300);
  PlaceShot(0, 0, 0, 240);
  // Shot numbers -1 and 4 lie outside the shot table. The call must return -1 before it touches
  // the target, whose points stay at 5.
  EXPECT_EQ(TestShotAgainstObjects(-1, 0, 0, 40, 40, 240, 0, 0, 40), -1);
  EXPECT_EQ(TestShotAgainstObjects(4, 0, 0, 40, 40, 240, 0, 0, 40), -1);
  EXPECT_EQ(t.hitPoints, 5);
  EXPECT_EQ(TestShotHits(), 0);
  EXPECT_EQ(t.hitPoints, 4);
  // A count below zero or above the capacity must not lead to reads outside the list; the pass
  // still returns 0.
  gDrawOrderCount = -5;
  EXPECT_EQ(TestShotHits(), 0);
  gDrawOrderCount = DRAW_ORDER_CAPACITY + 10;
  EXPECT_EQ(TestShotHits(), 0);
  gDrawOrderCount = 0;
}

TEST_F(HitWorldTest, AShotWithoutAnImageSetHasAnEmptyBox) {
  gShotImageSets[1] = ImageSet{};
  ObjectSlot& t = PlaceTarget(10, 0, 0, 230);
  PlaceShot(0, 100, 100, 240);  // box (100,100)..(100,100): touches the target's corner
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
}

TEST_F(HitWorldTest, AShotFiredInTheUpdatePassIsTestedWhereItStarts) {
  // Fired (state 0) during the update pass; the shot update only makes it
  // flying, and the test in the same frame sweeps depths 0..40 at its start.
  gShotImageSets[1].width = 40;
  gShotImageSets[1].height = 40;
  ObjectSlot& t = PlaceTarget(10, 900, 900, 40);
  ASSERT_EQ(FirePlayerShot(1, 1000, 1000, 0, 48, 1, 0), 0);
  // This step has to run between firing and testing: it turns state 0 into the flying state 1, and
  // the shot test ignores shots in state 0.
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[0].z, 40);
  // The firing position is the shot's centre, so half the image width comes off: 1000 - 20 = 980.
  // The box 980..1020 then reaches the target's 900..1000.
  EXPECT_EQ(gPlayerShots[0].x, 980);
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
  EXPECT_EQ(gPlayerShots[0].state, 2);
}

TEST_F(HitWorldTest, StandingShotsAreStillTestedWhileThePlayerIsDown) {
  // A non-zero gHitState does not stop the shot test, although the value 1 makes the player test
  // return -1.
  gHitState = 2;
  ObjectSlot& t = PlaceTarget(10, 0, 0, 240);
  PlaceShot(0, 0, 0, 240);
  TestShotHits();
  EXPECT_EQ(t.hitPoints, 4);
}

// ---------------------------------------------------------------- the player test
TEST_F(HitWorldTest, WhoCanBeHit) {
  struct Case {
    const char* what;
    int type, guard, hitState, inputSlot;
    int result;
  };
  const Case cases[] = {
      {"flying", OBJ_PLAYER_FLYING, GUARD_NONE, 0, 5, 0},
      {"free flight", OBJ_PLAYER_FREE_FLIGHT, GUARD_NONE, 0, 5, 0},
      {"vehicle", OBJ_PLAYER_VEHICLE, GUARD_NONE, 0, 5, 0},
      {"dying", OBJ_PLAYER_DYING, GUARD_NONE, 0, 5, -1},
      {"carried", OBJ_PLAYER_CARRIED, GUARD_NONE, 0, 5, -1},
      {"blinking", OBJ_PLAYER_FLYING, GUARD_BOUNCE_BLINK, 0, 5, -1},
      {"down", OBJ_PLAYER_FLYING, GUARD_NONE, 1, 5, -1},
      {"no input slot", OBJ_PLAYER_FLYING, GUARD_NONE, 0, -1, -1},
      {"input slot past the table", OBJ_PLAYER_FLYING, GUARD_NONE, 0, 300, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& p = PlacePlayer(5, c.type);
    p.guard = c.guard;
    gHitState = c.hitState;
    // Written after PlacePlayer, which sets gInputSlot to the player's slot itself.
    gInputSlot = c.inputSlot;
    ObjectSlot& e = PlaceOnPlane(20, HIT_CLASS_ENEMY);
    // 0 means the test ran and -1 that there is no player who can be hit. In the -1 rows the enemy
    // must stay unmarked too, or it would be passed by later.
    EXPECT_EQ(TestPlayerHits(), c.result) << c.what;
    EXPECT_EQ(p.typeCode, c.result == 0 ? OBJ_PLAYER_DYING : c.type) << c.what;
    EXPECT_EQ(e.offPlane, c.result == 0 ? 1 : 0) << c.what;
  }
}

TEST_F(HitWorldTest, WhatThePlayerPasses) {
  struct Case {
    const char* what;
    int typeCode, hitClass, guard, offPlane;
    bool touches;
  };
  // Intangible enemies and obstacles let the player through, but an intangible hazard still hits,
  // unlike in the shot test. Only an offPlane of exactly 1 takes an object off the plane.
  const Case cases[] = {
      {"enemy", kEnemy, HIT_CLASS_ENEMY, GUARD_NONE, 0, true},
      {"free slot", 0, HIT_CLASS_ENEMY, GUARD_NONE, 0, false},
      {"no class", kEnemy, HIT_CLASS_NONE, GUARD_NONE, 0, false},
      {"off the plane", kEnemy, HIT_CLASS_ENEMY, GUARD_NONE, 1, false},
      {"intangible enemy", kEnemy, HIT_CLASS_ENEMY, GUARD_INTANGIBLE, 0, false},
      {"intangible obstacle", kEnemy, HIT_CLASS_OBSTACLE, GUARD_INTANGIBLE, 0, false},
      {"intangible hazard", kEnemy, HIT_CLASS_HAZARD, GUARD_INTANGIBLE, 0, true},
      {"guarded enemy", kEnemy, HIT_CLASS_ENEMY, GUARD_BOUNCE_BLINK, 0, true},
      {"boss part", kEnemy, HIT_CLASS_BOSS_PART, GUARD_NONE, 0, true},
      {"off-plane value 2 counts as on", kEnemy, HIT_CLASS_ENEMY, GUARD_NONE, 2, true},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& p = PlacePlayer(5);
    ObjectSlot& o = PlaceOnPlane(20, c.hitClass);
    o.typeCode = c.typeCode;
    o.guard = c.guard;
    o.offPlane = c.offPlane;
    // The result is 0 whether or not something was touched, so a touch has to be read from the
    // player's type and gHitState.
    EXPECT_EQ(TestPlayerHits(), 0) << c.what;
    EXPECT_EQ(p.typeCode == OBJ_PLAYER_DYING, c.touches) << c.what;
    EXPECT_EQ(gHitState, c.touches ? 1 : 0) << c.what;
  }
}

TEST_F(HitWorldTest, ShapesOfThePlayerTest) {
  // The player's box is (100, 100)..(200, 200), centre (150, 150).
  struct Case {
    const char* what;
    int shape, x, y, hitX1, hitY1, hitX2, hitY2;
    bool hit;
  };
  // The circle's reach is its radius 30 plus 80, so a distance of 110 hits and 111 misses; the
  // player's half width is not added. On the slopes the centre is at u = 150, v = 150 with h =
  // 200: shape 2 needs v >= 50 and hits, shape 5 needs v <= 50 and misses. A line takes its ends
  // from the hit fields as they are, so its object's position of 99999 has no effect.
  const Case cases[] = {
      {"box, edges touch", HIT_SHAPE_BOX, 200, 200, 0, 0, 50, 50, true},
      {"box, one unit off", HIT_SHAPE_BOX, 201, 150, 0, 0, 50, 50, false},
      {"box with offsets", HIT_SHAPE_BOX, 0, 0, 150, 150, 160, 160, true},
      {"fixed box", HIT_SHAPE_BOX_FIXED, 150, 150, 0, 0, 10, 10, true},
      {"fixed box off", HIT_SHAPE_BOX_FIXED, 150, 300, 0, 0, 10, 10, false},
      {"circle at its reach", HIT_SHAPE_CIRCLE, 150 + 30 + 80, 150, 0, 0, 0, 30, true},
      {"circle past its reach", HIT_SHAPE_CIRCLE, 150 + 30 + 81, 150, 0, 0, 0, 30, false},
      {"slope 2, solid part", HIT_SHAPE_SLOPE_2, 0, 0, 0, 0, 200, 200, true},
      {"slope 5, open part", HIT_SHAPE_SLOPE_5, 0, 0, 0, 0, 200, 200, false},
      {"line through the centre", HIT_SHAPE_LINE, 99999, 99999, 0, 0, 300, 300, true},
      {"flat line 90 above the centre", HIT_SHAPE_LINE, 0, 0, 0, 60, 300, 60, false},
      {"vertical line", HIT_SHAPE_LINE, 0, 0, 150, 0, 150, 300, false},
      {"unknown shape", 9, 150, 150, 0, 0, 50, 50, false},
      // Far out, with the player's box moved out there too.
      {"box far out", HIT_SHAPE_BOX, -1191449126, 597, 0, 0, 50, 50, true},
  };
  for (const Case& c : cases) {
    SetUp();
    ObjectSlot& p = PlacePlayer(5);
    // Only the far-out row has a negative x, so the sign serves as the switch for moving the
    // player there.
    if (c.x < 0) {
      p.x = c.x - 100;  // the player's box (x + 100, y + 100)..(x + 200, y + 200) touches it
      p.y = c.y - 100;
    }
    ObjectSlot& o = PlaceOnPlane(20, HIT_CLASS_ENEMY);
    o.hitShape = c.shape;
    o.x = c.x;
    o.y = c.y;
    o.hitX1 = c.hitX1;
    o.hitY1 = c.hitY1;
    o.hitX2 = c.hitX2;
    o.hitY2 = c.hitY2;
    TestPlayerHits();
    EXPECT_EQ(p.typeCode == OBJ_PLAYER_DYING, c.hit) << c.what;
  }
}

TEST_F(HitWorldTest, ItemsAreCollectedAndCounted) {
  Dir();
  const int pickup = LoadEffect(SE_PICKUP);
  ObjectSlot& p = PlacePlayer(5);
  // Counts down by one for each item removed, the unknown kind included: three items take it from
  // 10 to 7.
  gStageWork[4] = 10;
  ObjectSlot& a = PlaceOnPlane(20, HIT_CLASS_ITEM, OBJ_ITEM);
  a.state = 0;
  ObjectSlot& b = PlaceOnPlane(21, HIT_CLASS_ITEM, OBJ_ITEM);
  b.state = 2;
  b.guard = GUARD_INTANGIBLE;  // items are collected whatever their guard
  ObjectSlot& c = PlaceOnPlane(22, HIT_CLASS_ITEM, OBJ_ITEM);
  c.state = 7;                 // no such kind: removed, counted nowhere
  // An item of state n is counted in entry n + 1, so state 7 would land here. The marker value
  // shows that an unknown kind writes nothing.
  gStageWork[8] = 123;
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(a.typeCode, 0);
  EXPECT_EQ(b.typeCode, 0);
  EXPECT_EQ(c.typeCode, 0);
  EXPECT_EQ(gStageWork[1], 1);
  EXPECT_EQ(gStageWork[2], 0);
  EXPECT_EQ(gStageWork[3], 1);
  EXPECT_EQ(gStageWork[4], 7);
  EXPECT_EQ(gStageWork[8], 123);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_FLYING);
  EXPECT_EQ(gHitState, 0);
  ASSERT_GE(pickup, 0);
  EXPECT_EQ(CheckSoundPlaying(pickup), 1);
}

TEST_F(HitWorldTest, PlatformsDoNothing) {
  ObjectSlot& p = PlacePlayer(5);
  ObjectSlot& o = PlaceOnPlane(20, HIT_CLASS_PLATFORM, OBJ_PLATFORM);
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_FLYING);
  // A platform is not even marked as touched, so it neither stops the player test nor changes for
  // the next one.
  EXPECT_EQ(o.offPlane, 0);
  EXPECT_EQ(o.typeCode, OBJ_PLATFORM);
}

TEST_F(HitWorldTest, ItemsBeforeTheEnemyAreCollectedThenThePlayerGoesDown) {
  // Slots are visited in ascending order, and the first deadly touch ends the pass. The item in
  // slot 10 is collected and the platform in 11 passed, the enemy in 20 brings the player down,
  // and slots 25 and 30 are not reached.
  PlacePlayer(5);
  ObjectSlot& before = PlaceOnPlane(10, HIT_CLASS_ITEM, OBJ_ITEM);
  ObjectSlot& platform = PlaceOnPlane(11, HIT_CLASS_PLATFORM, OBJ_PLATFORM);
  ObjectSlot& enemy = PlaceOnPlane(20, HIT_CLASS_ENEMY);
  ObjectSlot& second = PlaceOnPlane(25, HIT_CLASS_ENEMY);
  ObjectSlot& after = PlaceOnPlane(30, HIT_CLASS_ITEM, OBJ_ITEM);
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(before.typeCode, 0);
  EXPECT_EQ(platform.offPlane, 0);
  EXPECT_EQ(enemy.offPlane, 1);
  EXPECT_EQ(second.offPlane, 0);  // at most one death per frame
  EXPECT_EQ(after.typeCode, OBJ_ITEM);
  EXPECT_EQ(gStageWork[1], 1);
}

TEST_F(HitWorldTest, TheObstacleTripsThePlayerOnce) {
  Dir();
  ObjectSlot& p = PlacePlayer(5);
  p.subState = 0;
  // This timer and the two animation values below differ from what a trip sets, so each reset can
  // be seen.
  p.timer = 50;
  p.animFrame = 3;
  p.animPeriod = 2;
  ObjectSlot& o = PlaceOnPlane(20, HIT_CLASS_OBSTACLE, OBJ_OBSTACLE_5);
  o.tripsPlayer = 1;
  ObjectSlot& e = PlaceOnPlane(30, HIT_CLASS_ENEMY);  // the test ends at the trip
  gVoicesOn = 1;
  const int ouch = LoadEffect(SE_VOICE_OUCH);
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(p.subState, 3);
  EXPECT_EQ(p.timer, 0);
  EXPECT_EQ(p.animFrame, 0);
  EXPECT_EQ(p.animPeriod, 6);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_FLYING);
  EXPECT_EQ(p.hitPoints, 1);
  EXPECT_EQ(gHitState, 0);
  // The mark makes one obstacle trip the player once. Without it the obstacle would trip the
  // player again on each frame they overlap.
  EXPECT_EQ(o.offPlane, 1);
  EXPECT_EQ(e.offPlane, 0);
  ASSERT_GE(ouch, 0);
  EXPECT_EQ(CheckSoundPlaying(ouch), 1);

  // Once touched it is off the plane: the same frame's second test passes it
  // and meets the enemy behind it.
  p.subState = 0;
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(p.subState, 0);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_DYING);
}

TEST_F(HitWorldTest, VoicesOnlyWhenTheyAreOn) {
  Dir();
  for (int voices : {0, 1}) {
    SetUp();
    // Voices and sound handles are set after SetUp, which switches the voices off and clears the
    // handles.
    gVoicesOn = voices;
    const int ouch = LoadEffect(SE_VOICE_OUCH);
    const int ahh = LoadEffect(SE_VOICE_AHH);
    ASSERT_GE(ouch, 0);
    ASSERT_GE(ahh, 0);
    ObjectSlot& p = PlacePlayer(5);
    ObjectSlot& o = PlaceOnPlane(20, HIT_CLASS_OBSTACLE, OBJ_OBSTACLE_8);
    o.tripsPlayer = 1;
    TestPlayerHits();
    // CheckSoundPlaying gives 1 for a playing sound and 0 otherwise, so the loop value is also the
    // expected result.
    EXPECT_EQ(CheckSoundPlaying(ouch), voices) << voices;
    EXPECT_EQ(CheckSoundPlaying(ahh), 0) << voices;
    p.subState = 0;
    PlaceOnPlane(21, HIT_CLASS_HAZARD);
    TestPlayerHits();
    EXPECT_EQ(CheckSoundPlaying(ahh), voices) << voices;
    // Both sounds are stopped here because the next round's SetUp only overwrites the handles with
    // -1.
    StopSoundHandle(ouch);
    StopSoundHandle(ahh);
  }
}

TEST_F(HitWorldTest, ThePlayerGoesDown) {
  ObjectSlot& p = PlacePlayer(5);
  // Moves the player's box to (1100, 2100)..(1200, 2200), with its centre at (1150, 2150). The
  // enemy has to move along to keep touching it.
  p.x = 1000;
  p.y = 2000;
  p.z = 40;
  p.hitPoints = 3;
  gPanSpeedX = 7;
  gScrollSpeedZ = 6;
  ObjectSlot& e = PlaceOnPlane(20, HIT_CLASS_ENEMY);
  e.x = 1120;
  e.y = 2120;
  const int drawsBefore = gDrawOrderCount;
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(p.hitPoints, 2);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_DYING);
  EXPECT_EQ(p.state, 0);
  EXPECT_EQ(p.frameCount, 0);
  EXPECT_EQ(gHitState, 1);
  // The player's slot keeps the pan and scroll speeds, which are then zeroed so the world stands
  // still. They must be saved before they are cleared. save2 holds the slot of the hat.
  EXPECT_EQ(p.save0, 7);
  EXPECT_EQ(p.save1, 6);
  EXPECT_EQ(gPanSpeedX, 0);
  EXPECT_EQ(gScrollSpeedZ, 0);
  EXPECT_EQ(e.offPlane, 1);
  ObjectSlot* hat = SlotAt(p.save2);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->typeCode, OBJ_PLAYER_HAT);
  // Creating the hat adds its draw order key at once.
  EXPECT_EQ(gDrawOrderCount, drawsBefore + 1);
  // Created at the centre of the player's box and the player's depth.
  const int hatSlot = CreateObject(OBJ_PLAYER_HAT, 1150, 2150, 40);
  ASSERT_GE(hatSlot, 0);
  // Comparing with a second hat created at the expected point keeps this check valid whatever
  // offset CreateObject applies to the position.
  EXPECT_EQ(gObjectSlots[hatSlot].x, hat->x);
  EXPECT_EQ(gObjectSlots[hatSlot].y, hat->y);
  EXPECT_EQ(gObjectSlots[hatSlot].z, hat->z);

  // Down: nothing touches the player any more.
  ObjectSlot& other = PlaceOnPlane(21, HIT_CLASS_ENEMY);
  other.x = 1120;
  other.y = 2120;
  EXPECT_EQ(TestPlayerHits(), -1);
  EXPECT_EQ(other.offPlane, 0);
}

TEST_F(HitWorldTest, AFullTableLosesTheHat) {
  // Fills the whole table. The player and the enemy then replace two of these objects, so no slot
  // is free when the hat is to be created.
  for (int s = 0; s < OBJECT_SLOT_COUNT; ++s) world_fixture::PlaceObject(s, OBJ_SPARK, 0, 0, 900);
  ObjectSlot& p = PlacePlayer(5);
  PlaceOnPlane(20, HIT_CLASS_ENEMY);
  EXPECT_EQ(TestPlayerHits(), 0);
  EXPECT_EQ(p.typeCode, OBJ_PLAYER_DYING);
  // The player still goes down, but save2 is -1, so code that reads the hat's slot has to allow
  // for there being none.
  EXPECT_EQ(p.save2, -1);
}

}  // namespace
