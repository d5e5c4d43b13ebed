// Boss 12 and its giant first form: the core opening and shooting in turns,
// links and feet swinging inside their windows, the legs laid from foot to
// body, the hand-over at the core and the giant crumbling from it; the
// boss's crosses, the sweeping lines picked by the generator, the grid with
// its drawn gap and spins, the backward scroll and scenery of its own stage,
// the phase changes and the glow's growing box.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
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
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

// The seed is set twice in a test: once to draw the expected numbers by hand, then again just
// before the boss runs, so that both read the same sequence.
constexpr uint32_t kSeed = 20261227;


// The picture sizes of the four groups of the first form, as the stage's
// sheet gives them.
constexpr int kGroupW[4] = {648, 816, 464, 392};
// Both tables are indexed by kind / 10, so a part of kind 31 is 392 wide and 288 high.
constexpr int kGroupH[4] = {912, 736, 1056, 288};

// Parts of the giant are linked by slot number: state holds the parent's slot and save0 to save2
// the offset from it. A parent must therefore be made before its children.
class BossTwelveFirstFormTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    ImageSet* set = ImageSetAt(OBJ_BOSS12_FIRST_FORM);
    // The groups lie ten entries apart in frames. The update must find the same sizes that Part
    // and Centre use, or the centres worked out here would not match the parts' positions.
    for (int g = 0; g < 4; ++g) {
      set->frames[10 * g + VARIANT_WIDTH] = kGroupW[g];
      set->frames[10 * g + VARIANT_HEIGHT] = kGroupH[g];
    }
  }
  // A part of `kind` with its picture centred on (cx, cy) at depth z,
  // following `parent` by the offsets.
  int Part(int kind, int cx, int cy, int z, int parent = 0, int dx = 0, int dy = 0, int dz = 0) {
    const int g = kind / 10;
    // A slot's x and y are the picture's top left corner, so half the size comes off. Kind 10
    // centred on (1280, 960) is created at (872, 592).
    const int s = CreateObject(OBJ_BOSS12_FIRST_FORM, cx - kGroupW[g] / 2, cy - kGroupH[g] / 2, z);
    EXPECT_GE(s, 0);
    ObjectSlot& p = gObjectSlots[s];
    p.subState = kind;
    // Without a parent this is 0, a real slot number and not a "none" mark; the crumbling test
    // depends on what that slot holds.
    p.state = parent;
    p.save0 = dx;
    p.save1 = dy;
    p.save2 = dz;
    // Speed is cleared so that a speed seen after an update came from that update.
    p.velX = p.velY = p.velZ = 0;
    return s;
  }
  // The giant's frame: a body and a core in gBossWork's core column.
  void Body() {
    body = Part(10, 1280, 960, 300);
    gObjectSlots[body].scoreValue = 10000;
    gBossWork[0][0] = body;
    // The offsets agree with the position given: 960 - 260 = 700 and 300 - 1 = 299. The core
    // starts exactly on its place and has no reason to swing.
    core = Part(0, 1280, 700, 299, body, 0, -260, -1);
    gBossWork[0][8] = core;
  }
  // Runs n updates of one part, advancing its frame counter.
  void Run(int slot, int n) {
    // The counter goes up before the update, so a test that wants the update to see frame 60 sets
    // 59 and runs once.
    for (int i = 0; i < n; ++i) {
      gObjectSlots[slot].frameCount += 1;
      UpdateBoss12FirstForm(slot);
    }
  }
  // Adds back the halves that Part took off; kind must be the slot's own, since the size is looked
  // up from it.
  FieldPoint Centre(int slot, int kind) {
    const int g = kind / 10;
    return {gObjectSlots[slot].x + kGroupW[g] / 2, gObjectSlots[slot].y + kGroupH[g] / 2};
  }
  int body = -1;
  int core = -1;
};

// ---------------------------------------------------------------- first form

struct CoreCase {
  // The count the update sees, not the one stored before the run.
  int frameCount;
  bool open;
  bool shoots;
};

// The cases sit on both sides of each edge: 59 is closed and 60 open, 119 still open and 120
// closed again. While open, the core fires at 60, 70 and 180 but not at 65 or 119.
TEST_F(BossTwelveFirstFormTest, TheCoreOpensEveryOtherSecondAndThenShoots) {
  Body();
  const CoreCase cases[] = {{10, false, false}, {59, false, false}, {60, true, true}, {65, true, false},
                            {70, true, true},   {119, true, false}, {120, false, false}, {180, true, true}};
  for (const CoreCase& c : cases) {
    SCOPED_TRACE(c.frameCount);
    gObjectSlots[core].frameCount = c.frameCount - 1;
    // Read before the update, so the expected aim starts from where the core stood when it fired.
    const FieldPoint at = Centre(core, 0);
    Run(core, 1);
    const ObjectSlot& k = gObjectSlots[core];
    EXPECT_EQ(k.frameBase, c.open ? 1 : 0);
    EXPECT_EQ(k.guard, c.open ? GUARD_NONE : GUARD_BOUNCE_BLINK);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_2);
    ASSERT_EQ(shots.size(), c.shoots ? 1u : 0u);
    if (c.shoots) {
      EXPECT_EQ(VelocityOf(shots[0]), VelocityToward(OBJ_BULLET_2, 6, {at.x, at.y, k.z}, kAim));
    }
    // Shots are cleared so that the next case counts just its own.
    TakeAll(OBJ_BULLET_2);
  }
}

struct SwingCase {
  int kind;
  int ownDx, ownDy;  // own centre from its place
  int wantDx, wantDy;  // centre from its place after the update
  // Speed after the update: 8 back toward the place on an axis where the window was passed,
  // otherwise 0.
  int velX, velY;
};

// The window is 96 either way for links, body parts and the core, and 288 sideways for feet. A
// part beyond it is first put back on the edge and then moved by its new speed: at -97 it goes to
// -96, gets speed 8 and ends at -88. Exactly 96 counts as inside.
TEST_F(BossTwelveFirstFormTest, LinksAndFeetSwingInsideTheirWindows) {
  Body();
  // Places relative to the body's centre (1280, 960); feet keep to the
  // ground line, so only their x is checked.
  const SwingCase cases[] = {
      {30, 50, -50, 50, -50, 0, 0},        // inside: it drifts on
      {30, -97, 0, -96 + 8, 0, 8, 0},      // left of the window
      {30, 97, 0, 96 - 8, 0, -8, 0},       // right of it
      {30, 0, -97, 0, -96 + 8, 0, 8},      // above
      {30, 0, 97, 0, 96 - 8, 0, -8},       // below
      {11, -200, 200, -96 + 8, 96 - 8, 8, -8},
      {0, 96, -96, 96, -96, 0, 0},         // on the edge: still inside
      {20, -289, 0, -288 + 8, 0, 8, 0},
      {22, 250, 0, 250, 0, 0, 0},
  };
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.ownDx << "," << c.ownDy);
    // The part's place is its parent's centre plus the offset, here (1380, 760).
    const int tx = 1280 + 100, ty = 960 - 200;
    // The starting depth of 250 differs from the expected 303, so the depth check fails unless the
    // update sets it.
    const int part = Part(c.kind, tx + c.ownDx, ty + c.ownDy, 250, body, 100, -200, 3);
    UpdateBoss12FirstForm(part);
    const FieldPoint now = Centre(part, c.kind);
    EXPECT_EQ(now.x - tx, c.wantDx);
    EXPECT_EQ(gObjectSlots[part].velX, c.velX);
    if (c.kind < 20 || c.kind > 23) {
      EXPECT_EQ(now.y - ty, c.wantDy);
      EXPECT_EQ(gObjectSlots[part].velY, c.velY);
    }
    EXPECT_EQ(gObjectSlots[part].z, 303);  // parent's depth + its offset
    // The part is freed by hand so that it is gone before the next case. The kind 0 case is a
    // core, which can also leave shots behind.
    gObjectSlots[part].typeCode = 0;
    TakeAll(OBJ_BULLET_2);
  }
}

TEST_F(BossTwelveFirstFormTest, FeetStandOnTheGroundWithTheirLegsLaidToTheBody) {
  Body();
  const int foot = Part(21, 1280 + 1128, 1500, 296, body, 1128, -240, -4);
  // Row 2 lists this foot's six leg segments. The two bad entries must be skipped without shifting
  // the others: each segment is placed by its index in the row, not by how many came before it.
  gBossWork[2][0] = Part(31, 0, 0, 0, foot);
  gBossWork[2][1] = -1;  // a missing segment
  gBossWork[2][2] = Part(31, 0, 0, 0, foot);
  gBossWork[2][3] = 999;  // out of range
  gBossWork[2][4] = Part(31, 0, 0, 0, foot);
  gBossWork[2][5] = Part(31, 0, 0, 0, foot);
  const int footX = gObjectSlots[foot].x;
  // Taken before the update, so its y is still the given 1500. The checks below use its x, and
  // take y from the foot after it has been put on the ground.
  const FieldPoint f = Centre(foot, 21);
  UpdateBoss12FirstForm(foot);
  const ObjectSlot& ft = gObjectSlots[foot];
  // The ground line is 1920, so a foot 1056 high has its top at 864 whatever y it was given.
  EXPECT_EQ(ft.y, 1920 - 1056);
  EXPECT_EQ(ft.x, footX);  // inside its window: no swing
  const ObjectSlot& b = gObjectSlots[body];
  const int px = b.x + 816 / 2, qy = b.y + 736 / 2;
  for (int i : {0, 2, 4, 5}) {
    SCOPED_TRACE(i);
    const ObjectSlot& seg = gObjectSlots[gBossWork[2][i]];
    // Segments lie at sevenths of the way from foot to body, in whole numbers. For i = 0 the
    // centre is 2408 + (1280 - 2408) / 7 = 2247, and the corner is 196 further left at 2051.
    EXPECT_EQ(seg.x, f.x + (i + 1) * (px - f.x) / 7 - 392 / 2);
    // Across, the leg starts at the foot's centre, but in height it starts at the foot's top edge:
    // for i = 0, 864 + 96 / 7 = 877, less 144 gives 733.
    EXPECT_EQ(seg.y, ft.y + (i + 1) * (qy - ft.y) / 7 - 288 / 2);
    EXPECT_EQ(seg.z, 296 + (i + 1) * (300 - 296) / 7);
  }
  // A segment stands still by itself.
  ObjectSlot& seg = gObjectSlots[gBossWork[2][0]];
  // A speed is planted here to show that the segment's own update clears it before it can move the
  // segment; the foot does the placing.
  seg.velX = 30;
  seg.velY = -30;
  const int sx = seg.x;
  UpdateBoss12FirstForm(gBossWork[2][0]);
  EXPECT_EQ(seg.velX, 0);
  EXPECT_EQ(seg.x, sx);
}

TEST_F(BossTwelveFirstFormTest, DestroyingTheCoreBringsTheBossOutOfIt) {
  Body();
  // An attack must be running, since the core's end is checked as a capture of it.
  StartBossAttack(12, 0);
  CreateObject(OBJ_BULLET_2, 0, 0, 300);
  // Leftover values that are not -1, so the checks below show that the hand-over resets both
  // entries.
  gStageWork[0] = 5;
  gStageWork[1] = 6;
  const FieldPoint c = Centre(core, 0);
  const int z = gObjectSlots[core].z;
  gObjectSlots[core].hitPoints = 0;
  // Taken before the update, because the capture is judged against how things stood beforehand.
  const RunningAttack zero = Running();
  UpdateBoss12FirstForm(core);
  ExpectCaptured(zero);  // the core itself scores nothing
  EXPECT_EQ(CountOfType(OBJ_BULLET_2), 0);
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 1);
  const std::vector<int> bosses = SlotsOfType(OBJ_BOSS12);
  ASSERT_EQ(bosses.size(), 1u);
  const ObjectSlot& b = gObjectSlots[bosses[0]];
  // The boss's x and y are set straight to the core's centre, with no half picture taken off.
  EXPECT_EQ(b.x, c.x);
  EXPECT_EQ(b.y, c.y);
  EXPECT_EQ(b.z, z);
  EXPECT_EQ(b.scriptIndex, 19);
  EXPECT_EQ(b.scriptStep, -1);
  // This entry named the body until now; the hand-over points it at the new boss.
  EXPECT_EQ(gBossWork[0][0], bosses[0]);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
}

TEST_F(BossTwelveFirstFormTest, AFullTableStillResetsTheStageEntries) {
  Body();
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  gStageWork[0] = 5;
  gStageWork[1] = 6;
  // Hit points that fall past zero must count as destroyed just as zero does.
  gObjectSlots[core].hitPoints = -3;
  UpdateBoss12FirstForm(core);
  // The explosion could not be made, the freed slot went to the boss.
  EXPECT_EQ(CountOfType(OBJ_BOSS12), 1);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(BossTwelveFirstFormTest, TheGiantCrumblesFromTheCoreOutward) {
  Body();
  const int link = Part(30, 1280, 1300, 301, body, 0, 340, 1);
  const int tip = Part(30, 1280, 1300, 302, link, 0, 0, 1);
  gObjectSlots[body].scriptIndex = 18;
  gObjectSlots[link].velX = 8;
  // The core's slot is emptied while gBossWork still names it; finding no core there is what sets
  // the giant crumbling.
  gObjectSlots[core].typeCode = 0;  // gone
  // Slot 0 holds the attack timer: the body, whose parent is "slot 0",
  // counts twice per update and goes on the fourth.
  ASSERT_NE(gObjectSlots[0].typeCode, OBJ_BOSS12_FIRST_FORM);
  int bodyGone = -1, linkGone = -1, tipGone = -1;
  // Thirty updates leave room past the last expected fall at 16.
  for (int f = 1; f <= 30; ++f) {
    // Parents go before children here, so a child already counts in the update its parent falls
    // in. The link counts from 4 to 10, seven times, and goes; the tip does the same from 10 to
    // 16. The body, counting by two, reaches 8 on its fourth update.
    for (int s : {body, link, tip}) {
      // A fallen part's slot is free and may be taken by an explosion, so it must not be updated
      // as a part again.
      if (gObjectSlots[s].typeCode == OBJ_BOSS12_FIRST_FORM) Run(s, 1);
    }
    if (bodyGone < 0 && gObjectSlots[body].typeCode != OBJ_BOSS12_FIRST_FORM) bodyGone = f;
    if (linkGone < 0 && gObjectSlots[link].typeCode != OBJ_BOSS12_FIRST_FORM) linkGone = f;
    if (tipGone < 0 && gObjectSlots[tip].typeCode != OBJ_BOSS12_FIRST_FORM) tipGone = f;
    // The first update already stops the link's swing and replaces the body's movement script,
    // well before the parts fall.
    if (f == 1) {
      EXPECT_EQ(gObjectSlots[link].velX, 0);
      EXPECT_EQ(gObjectSlots[body].scriptIndex, 0);
      EXPECT_EQ(gObjectSlots[body].scriptWait, 999);
      EXPECT_EQ(gObjectSlots[link].timer, 0);  // its parent still stands
    }
  }
  EXPECT_EQ(bodyGone, 4);
  // Each link counts from the update its parent went in: six updates later.
  EXPECT_EQ(linkGone, 4 + 6);
  EXPECT_EQ(tipGone, 4 + 6 + 6);
  EXPECT_EQ(gScore, 10000);  // the body's score; the others score nothing
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 3);
}

TEST_F(BossTwelveFirstFormTest, NothingMovesWhileThePlayerIsDown) {
  Body();
  // With no hit points and 5000 off its place, the core would be destroyed or swing back if its
  // update acted at all.
  gObjectSlots[core].hitPoints = 0;
  gObjectSlots[core].x += 5000;
  gHitState = 2;
  UpdateBoss12FirstForm(core);
  UpdateBoss12FirstForm(body);
  EXPECT_EQ(gObjectSlots[core].typeCode, OBJ_BOSS12_FIRST_FORM);
  EXPECT_EQ(CountOfType(OBJ_BOSS12), 0);
}

// ---------------------------------------------------------------- boss 12

class BossTwelveTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    gCutInMode = 2;
    // A stage other than 14, so the scroll change and scenery of the last attack stay off unless a
    // test sets 14 itself.
    gStageNumber = 18;
    gImageSets[OBJ_OBSTACLE_2].width = 8;
    gImageSets[OBJ_OBSTACLE_2].height = 1000;
    gImageSets[OBJ_OBSTACLE_3].width = 2080;
    gImageSets[OBJ_OBSTACLE_3].height = 1328;
    MakeBoss(OBJ_BOSS12, UpdateBoss12, 1280, 960, 250);
    ASSERT_EQ(gBossWork[0][0], boss);
  }
  // The tests pair state 4 with attack 1, 5 with 2 and 6 with 3. stateTimer is the attack's clock,
  // while frameCount is the boss's separate counter.
  void Enter(int state, int attack, int stateTimer, int frameCount) {
    EnterAttack(12, attack, state, stateTimer);
    B().frameCount = frameCount;
  }
};

TEST_F(BossTwelveTest, ArrivalStartsTheCrossesWithSparks) {
  B().state = 1;
  UpdateBoss12(boss);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(Timer().save1, 12);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  EXPECT_EQ(B().save0, kAim.x);
  // The stored point is the player's aim point raised by 1100, as y grows downward.
  EXPECT_EQ(B().save1, kAim.y - 1100);
  EXPECT_EQ(B().save2, kAim.z);
}

TEST_F(BossTwelveTest, AttackOneCrossesBulletsOverThePlayer) {
  // Each cross is two strokes of five points, given as offsets from the player.
  static const int kDiag[10][2] = {{800, 800}, {400, 400}, {0, 0}, {-400, -400}, {-800, -800},
                                   {-800, 800}, {-400, 400}, {0, 0}, {400, -400}, {800, -800}};
  static const int kUpright[10][2] = {{800, 0}, {400, 0}, {0, 0}, {-400, 0}, {-800, 0},
                                      {0, 800}, {0, 400}, {0, 0}, {0, -400}, {0, -800}};
  for (int speed : {6, 1}) {
    SCOPED_TRACE(speed);
    gBulletSpeed = speed;
    // Half the bullet speed, but at least 1: speed 6 gives 3, while speed 1 would give 0 and is
    // raised to 1.
    const int zStep = speed / 2 > 1 ? speed / 2 : 1;
    Enter(4, 1, -60, 0);
    Run(60);  // clock 0
    std::vector<int> made;
    for (int t = 0; t < 120; ++t) {
      // The 60 updates above already brought the clock to 0, so the first pass looks at the
      // bullets without another update.
      if (t > 0) Run(1);
      for (int s : SlotsOfType(OBJ_BULLET_5)) {
        made.push_back(t);
        // A bullet leaves every four updates: t = 36 is the tenth point of the first cross, and t
        // = 72 the fourth of the second.
        const int k = (t % 60) / 4;
        const int(*offsets)[2] = t < 60 ? kDiag : kUpright;
        EXPECT_EQ(gObjectSlots[s].frameBase, t < 60 ? 0 : 1) << t;
        EXPECT_EQ(VelocityOf(s), VelocityToward(OBJ_BULLET_5, zStep, Centre(),
                                                {kAim.x + offsets[k][0], kAim.y + offsets[k][1], 40}))
            << t;
        gObjectSlots[s].typeCode = 0;
      }
    }
    std::vector<int> expected;
    for (int t = 0; t <= 36; t += 4) expected.push_back(t);
    for (int t = 60; t <= 96; t += 4) expected.push_back(t);
    EXPECT_EQ(made, expected);
  }
}

TEST_F(BossTwelveTest, AttackOneEndsInAFullChangeWithALargeCircle) {
  Enter(4, 1, 10, 33);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  // The attack ends at half, 26 or less being reached here by 25, and the next attack starts
  // refilled to 52.
  B().hitPoints = 25;  // below half of 52
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 52, .stateTimer = -60});
  // This change restarts the boss's counter; the one into attack 3 leaves it running.
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  ASSERT_GE(gStageWork[1], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 0);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 1);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& m = gObjectSlots[circles[0]];
  EXPECT_EQ(m.z, 250);
  EXPECT_EQ(m.scale, 4.0);
  EXPECT_EQ(m.spriteSpin, 5);
  EXPECT_EQ(m.frameBase, 1);
  EXPECT_EQ(m.state, boss);
  EXPECT_EQ(m.subState, OBJ_BOSS12);
  EXPECT_GT(circles[0], world_fixture::FirstOfType(OBJ_CUT_IN));  // made after the cut-in
}

// The generator picks the side and slant of every sweep; the line's three
// bullets go to the sweep point and beside it.
TEST_F(BossTwelveTest, SweepsFollowTheDraws) {
  // The four draws are taken in advance, one for each sweep, and the generator is then set back
  // for the boss.
  SeedRandom(kSeed);
  int kinds[4];
  for (int& k : kinds) k = GetRandomUpTo(3);
  SeedRandom(kSeed);
  Enter(5, 2, -1, 0);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const int k = kinds[n];
    // Draws 0 and 2 start at the left edge, 1 and 3 at the right; 0 and 3 lean one way, 1 and 2
    // the other.
    const bool fromLeft = k == 0 || k == 2;
    const int slant = k == 0 || k == 3 ? 1 : -1;
    int px = fromLeft ? 0 : 2560;
    for (int t = 0; t < 120; ++t) {
      Run(1);
      EXPECT_EQ(B().guard, GUARD_NONE);
      const std::vector<int> out = SlotsOfType(OBJ_BULLET_2);
      // Each sweep lasts 120 updates and fires in the first 70. Earlier bullets were taken away as
      // they came, so nothing may be left now.
      if (t >= 70) {
        EXPECT_TRUE(out.empty()) << t;
        continue;
      }
      if (t == 0) {
        EXPECT_EQ(B().subState, k);
      }
      ASSERT_EQ(out.size(), 3u) << t;
      // Slots are reused in turn, so the three are compared as a set.
      std::vector<Velocity> got;
      for (int s : out) got.push_back(VelocityOf(s));
      TakeAll(OBJ_BULLET_2);
      // For draw 0 at the start the three points are (0, 960), (580, 480) and (-580, 1440): a
      // slanted line through the sweep point.
      const BossPoint to[3] = {{px, 960, 40}, {px + 580 * slant, 480, 40}, {px - 580 * slant, 1440, 40}};
      std::vector<Velocity> want;
      for (const BossPoint& p : to) want.push_back(VelocityToward(OBJ_BULLET_2, 6, Centre(), p));
      const auto less = [](const Velocity& a, const Velocity& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
      };
      std::sort(got.begin(), got.end(), less);
      std::sort(want.begin(), want.end(), less);
      EXPECT_EQ(got, want) << t;
      // The limit is tested before the step, so the point overshoots it once: from the left it
      // stops at 52 * 48 = 2496, from the right at 64, and stands there for the rest of the
      // firing.
      if (fromLeft && px < 2460) px += 48;
      if (!fromLeft && px > 100) px -= 48;
    }
  }
  // Four sweeps drew four numbers.
  const int next = GetRandomUpTo(1000000);
  SeedRandom(kSeed);
  for (int i = 0; i < 4; ++i) GetRandomUpTo(3);
  EXPECT_EQ(GetRandomUpTo(1000000), next);
}

TEST_F(BossTwelveTest, AttackTwoEndsWithTheGlowOnTheRemainingHalf) {
  Enter(5, 2, 10, 77);
  gStageWork[0] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  gStageWork[1] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 0);
  CreateObject(OBJ_BULLET_2, 0, 0, 300);
  // Under half already, and this change does not refill it: attack 3 starts with the same 20.
  B().hitPoints = 20;
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20, .stateTimer = -60});
  EXPECT_EQ(B().frameCount, 78);  // left as it was
  EXPECT_EQ(CountOfType(OBJ_BULLET_2), 0);
  // The count stays at one, so the old fade and title are not left standing beside new ones.
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 1);
  const std::vector<int> glows = SlotsOfType(OBJ_GROWING_BEAM);
  ASSERT_EQ(glows.size(), 1u);
  const ObjectSlot& g = gObjectSlots[glows[0]];
  EXPECT_EQ(g.state, boss);
  EXPECT_EQ(g.subState, OBJ_BOSS12);
  EXPECT_EQ(g.save2, 2);
  EXPECT_EQ(g.x, 1280);
}

// The grid draws its gap first, then one spin angle per bullet made, in
// cell order.
TEST_F(BossTwelveTest, TheGridLeavesTheDrawnGapAndSpinsItsBullets) {
  SeedRandom(kSeed);
  const int gap = GetRandomUpTo(47);
  std::vector<int> angles;
  for (int i = 0; i < 47; ++i) angles.push_back(GetRandomUpTo(359));
  // The second grid's gap comes after the first grid's 47 angles, so those must be drawn first to
  // reach it.
  const int gap2 = GetRandomUpTo(47);
  SeedRandom(kSeed);
  Enter(6, 3, -1, 0);
  Run(1);  // clock 0
  std::vector<int> out = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(out.size(), 47u);
  // i counts bullets and k counts cells; i stands still at the gap, which keeps each angle with
  // its bullet.
  int i = 0;
  for (int k = 0; k < 48; ++k) {
    if (k == gap) continue;
    SCOPED_TRACE(k);
    const ObjectSlot& s = gObjectSlots[out[i]];
    // Cells are 320 square, eight to a row in six rows, and bullets aim at their centres: cell 10
    // is (800, 480).
    const int cx = 320 * (k % 8) + 160, cy = 320 * (k / 8) + 160;
    EXPECT_EQ(VelocityOf(out[i]), VelocityToward(OBJ_STEERED_BULLET, 2, Centre(), {cx, cy, 150}));
    EXPECT_EQ(s.spriteAngle, angles[i]);
    EXPECT_EQ(s.spriteSpin, 10);
    EXPECT_EQ(s.frameBase, 0);
    EXPECT_EQ(s.save0, cx);
    EXPECT_EQ(s.save1, cy);
    EXPECT_EQ(s.save2, 150);
    EXPECT_EQ(s.scriptIndex, 19);
    EXPECT_EQ(s.scriptStep, 89);
    ++i;
  }
  TakeAll(OBJ_STEERED_BULLET);
  Run(100);  // clock 100: the next grid, the other colour
  out = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(out.size(), 47u);
  EXPECT_EQ(gObjectSlots[out[0]].frameBase, 1);
  // The first bullet belongs to cell 0 unless the gap fell there.
  const int firstCell = gap2 == 0 ? 1 : 0;
  EXPECT_EQ(VelocityOf(out[0]), VelocityToward(OBJ_STEERED_BULLET, 2, Centre(),
                                               {320 * firstCell + 160, 160, 150}));
}

TEST_F(BossTwelveTest, AFullTableDrawsOnlyForTheBulletsMade) {
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  // Ten free slots allow ten of the 47 bullets.
  for (int s = 100; s < 110; ++s) gObjectSlots[s].typeCode = 0;
  SeedRandom(kSeed);
  Enter(6, 3, -1, 0);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 10);
  const int next = GetRandomUpTo(1000000);
  SeedRandom(kSeed);
  // One draw for the gap and ten for angles; a bullet that finds no slot must not use up a number.
  for (int i = 0; i < 11; ++i) GetRandomUpTo(i == 0 ? 47 : 359);
  EXPECT_EQ(GetRandomUpTo(1000000), next);
}

struct GridPeriodCase {
  int bulletSpeed, period;
};

// The period is 160 less ten times the bullet speed: 2 gives 140 and 13 gives 30. Speed 14 would
// give 20 and 30 a negative number, so both are held at 22.
TEST_F(BossTwelveTest, GridPeriodHasAFloorOfTwentyTwo) {
  for (const GridPeriodCase& c : {GridPeriodCase{2, 140}, GridPeriodCase{6, 100},
                                  GridPeriodCase{13, 30}, GridPeriodCase{14, 22}, GridPeriodCase{30, 22}}) {
    SCOPED_TRACE(c.bulletSpeed);
    gBulletSpeed = c.bulletSpeed;
    // Starting with the clock already at 0 skips the grid due there, so the first one seen comes a
    // full period later.
    Enter(6, 3, 0, 0);
    std::vector<int> grids;
    for (int t = 1; t <= 2 * c.period; ++t) {
      Run(1);
      if (TakeAll(OBJ_STEERED_BULLET) > 0) grids.push_back(t);
    }
    EXPECT_EQ(grids, (std::vector<int>{c.period, 2 * c.period}));
  }
}

TEST_F(BossTwelveTest, InItsOwnStageTheWorldScrollsBackPastScenery) {
  gStageNumber = 14;
  gScrollSpeedZ = 4;
  Enter(6, 3, -60, 0);
  std::vector<int> speeds;
  for (int t = -60; t < 60; ++t) {
    Run(1);
    // The remainder is 0 for negative multiples too, so samples fall at -60, -45 and so on up to
    // 45, eight in total.
    if (t % 15 == 0) speeds.push_back(gScrollSpeedZ);
  }
  // Lowered at -60, -45, ... by one, held at -1.
  EXPECT_EQ(speeds, (std::vector<int>{3, 2, 1, 0, -1, -1, -1, -1}));
  // Pairs at clock -60 and 0 before the clock advanced.
  const std::vector<int> poles = SlotsOfType(OBJ_OBSTACLE_2);
  const std::vector<int> crowns = SlotsOfType(OBJ_OBSTACLE_3);
  ASSERT_EQ(poles.size(), 4u);
  ASSERT_EQ(crowns.size(), 4u);
  const ObjectSlot& p = gObjectSlots[poles[0]];
  // The pole is centred on -2560, so half of its width of 8 comes off.
  EXPECT_EQ(p.x, -2560 - 4);
  EXPECT_EQ(p.y, 1920 - 1000);
  EXPECT_EQ(p.z, 30);
  EXPECT_EQ(gObjectSlots[poles[1]].x, 5120 - 4);
  const ObjectSlot& c = gObjectSlots[crowns[0]];
  EXPECT_EQ(c.x, p.x - 960);
  EXPECT_EQ(c.y, p.y - 1144);
  // The hit box spans the middle half of the crown's width, 2080 / 4 to 3 * 2080 / 4, and the
  // middle third of its height, 1328 / 3 = 442 to 2 * 1328 / 3 = 885, rounded down.
  EXPECT_EQ(c.hitX1, 520);
  EXPECT_EQ(c.hitY1, 442);
  EXPECT_EQ(c.hitX2, 1560);
  EXPECT_EQ(c.hitY2, 885);
  // Killing the boss pops the scenery with its bullets.
  B().typeCode = 0;
  UpdateBoss12(boss);
  EXPECT_EQ(CountOfType(OBJ_OBSTACLE_2), 0);
  EXPECT_EQ(CountOfType(OBJ_OBSTACLE_3), 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossTwelveTest, ElsewhereTheLastAttackLeavesTheScrollAlone) {
  gStageNumber = 18;
  gScrollSpeedZ = 4;
  Enter(6, 3, -60, 0);
  // This takes the clock well past -60 and 0, where stage 14 makes its pairs.
  Run(200);
  EXPECT_EQ(gScrollSpeedZ, 4);
  EXPECT_EQ(CountOfType(OBJ_OBSTACLE_2), 0);
}

TEST_F(BossTwelveTest, AfterTwoMinutesAimedBulletsJoinTheGrid) {
  Enter(6, 3, 7199, 0);
  Run(1);  // 7200: not yet
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  // The clock at 7200 is also a grid time, so the grid bullets are cleared away first.
  TakeAll(OBJ_STEERED_BULLET);
  Run(10);  // 7210
  const std::vector<int> out = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(VelocityOf(out[0]), VelocityToward(OBJ_BULLET_5, 6, Centre(), kAim));
  EXPECT_EQ(gObjectSlots[out[0]].frameBase, 0);
}

// ---------------------------------------------------------------- glow

TEST_F(BossTwelveTest, TheGlowGrowsSidewaysThenUpAndDown) {
  const int glow = CreateObject(OBJ_GROWING_BEAM, 1280, 960, 252);
  ASSERT_GE(glow, 0);
  ObjectSlot& g = gObjectSlots[glow];
  // The box starts 40 from the centre; the steps below grow from that.
  ASSERT_EQ(g.hitX1, -40);
  struct Step {
    int after;  // updates run
    int x1, x2, y1, y2;
  };
  // Sideways it grows 64 an update, 40 to 104 at first, up to 3648. From update 62 it grows 24 up
  // and down, 40 to 64, and ends 1920 up but 1536 down.
  const Step steps[] = {
      {1, -104, 104, -40, 40},
      {61, -3648, 3648, -40, 40},
      {62, -3648, 3648, -64, 64},
      {200, -3648, 3648, -1920, 1536},
  };
  int done = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    // after is a running total, so done carries over and each step adds just the missing updates.
    for (; done < s.after; ++done) UpdateGrowingBeam(glow);
    EXPECT_EQ(g.hitX1, s.x1);
    EXPECT_EQ(g.hitX2, s.x2);
    EXPECT_EQ(g.hitY1, s.y1);
    EXPECT_EQ(g.hitY2, s.y2);
  }
  gHitState = 2;
  // A planted value: growth would move it away from 0, so it shows that the glow stands still
  // while the player is down.
  g.hitX1 = 0;
  UpdateGrowingBeam(glow);
  EXPECT_EQ(g.hitX1, 0);
}

}  // namespace
