// Multi-part boss figure draws.
#include "core/draw_boss_figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/scene.h"
#include "tests/support/world_fixture.h"

namespace {

// Places one object in slot 12, calls a figure's draw with that slot number, then reads back the
// commands it queued and the lock-on fields it wrote into the slot. Object positions are in
// eighths of a pixel, so expected command coordinates are divided by 8. At depth 40 offsets appear
// unscaled, and where a part's layer is checked it is 1100 minus the part's depth. Commands pile
// up until ClearDisplayList, so a test that counts or indexes them after another draw has to clear
// the list first.
class DrawBossFiguresTest : public world_fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{320, 400, 160, 200, 100});
  }
  // Each call refills slot 12, so a reference kept from an earlier call names the same object and
  // sees the new values.
  ObjectSlot& Figure(int type, int x, int y, int z) {
    return world_fixture::PlaceObject(12, type, x, y, z);
  }
};

TEST_F(DrawBossFiguresTest, FiguresBehindThePlaneDrawAndRecordNothing) {
  const struct { int type; int (*draw)(int); } members[] = {
      {OBJ_BOSS01, DrawBoss01},         {OBJ_BOSS06_FIRST_FORM, DrawBoss06FirstForm},
      {OBJ_BOSS07, DrawBoss07},         {OBJ_BOSS07_FLASH, DrawBoss07Flash},
      {OBJ_BOSS08_FIRST_FORM, DrawBoss08FirstForm},
      {OBJ_SIDE_EXTENDING_PART, DrawSideExtendingPart},
      {OBJ_BOSS12_FIRST_FORM, DrawBossFirstForm},
  };
  for (const auto& m : members) {
    ObjectSlot& s = Figure(m.type, 1000, 1000, 39);
    // State 1 with a timer of 3 would give the side part its column and Boss08 its five parts, so
    // an empty list shows that the depth check wins.
    s.state = 1;
    s.stateTimer = 3;
    s.screenX = 4321;
    s.screenY = 1234;
    EXPECT_EQ(m.draw(12), -1) << m.type;
    EXPECT_EQ(gDrawCommandCount, 0) << m.type;
    EXPECT_EQ(s.lockState, 0) << m.type;
    EXPECT_EQ(s.screenX, 4321) << m.type;
    EXPECT_EQ(s.screenY, 1234) << m.type;
  }
}

TEST_F(DrawBossFiguresTest, TheFiveSegmentFigureTurnsEachSegmentAboutItsCentre) {
  ObjectSlot& s = Figure(OBJ_BOSS06_FIRST_FORM, 1280, 1200, 40);
  s.hitShape = HIT_SHAPE_CIRCLE;
  DrawBoss06FirstForm(12);
  ASSERT_EQ(gDrawCommandCount, 6);
  for (int i = 0; i < 5; ++i) {
    // Segment i lies i units deeper than the object, so its layer is 1100 - (40 + i): 1060 for the
    // first, 1056 for the last.
    EXPECT_EQ(Cmd(i).layer, 1060 - i);
    EXPECT_EQ(Cmd(i).depth, 40 + i);
    EXPECT_EQ(Cmd(i).handle, OBJ_BOSS06_FIRST_FORM * 100 + i);
  }
  // Segment 3: field point (x + 8, y + 584) at depth z + 3, pivot (560, 648).
  int sx = 0, sy = 0;
  // The factor is taken at the segment's own depth 43, not at the object's 40, while the pivot
  // stays unscaled: 560 / 8 = 70 and 648 / 8 = 81.
  ProjectPoint(1280 + 8, 1200 + 584, GetDepthScale(40.0, 43), sx, sy);
  EXPECT_EQ(Cmd(3).x, sx / 8);
  EXPECT_EQ(Cmd(3).y, sy / 8);
  EXPECT_EQ(Cmd(3).x2, 560 / 8);
  EXPECT_EQ(Cmd(3).y2, 648 / 8);
  // Unprojected lock-on point; one shadow 1912 wide at z = 40.
  EXPECT_EQ(s.lockState, 1);
  EXPECT_EQ(s.screenX, 1280);
  EXPECT_EQ(s.screenY, 1200);
  const DrawCommand& shadow = Cmd(5);
  EXPECT_EQ(shadow.layer, 12);
  EXPECT_EQ(shadow.x, (1280 - 956) / 8);
  EXPECT_EQ(shadow.x2, (1280 - 956 + 1912) / 8);
}

TEST_F(DrawBossFiguresTest, TheThreeCopyFigureStacksInDepth) {
  ObjectSlot& s = Figure(OBJ_BOSS01, 1000, 1000, 100);
  s.animFrame = 7;  // not used
  DrawBoss01(12);
  ASSERT_GE(gDrawCommandCount, 3);
  // The copies stand 5 units in front of, at and 5 units behind depth 100, each with a fixed
  // frame. If animFrame were added, the frames would be 8, 7 and 9.
  const int layers[3] = {1005, 1000, 995}, depths[3] = {95, 100, 105}, frames[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Cmd(i).layer, layers[i]);
    EXPECT_EQ(Cmd(i).depth, depths[i]);
    EXPECT_EQ(Cmd(i).handle, OBJ_BOSS01 * 100 + frames[i]);
    EXPECT_EQ(Cmd(i).x2, 0);  // box figure: turns about its corner
  }
  // Camera-relative position moved on by half the size at the last copy's factor.
  const double d = GetDepthScale(40.0, 105);
  EXPECT_EQ(s.screenX, static_cast<int>(1000 + d * 160));
  EXPECT_EQ(s.screenY, static_cast<int>(1000 + d * 200));
  EXPECT_EQ(s.lockState, 1);
  // A draw raises lockState from 0 to 1 but must leave a 2 alone. The list is not cleared because
  // only the slot is read afterwards.
  s.lockState = 2;
  DrawBoss01(12);
  EXPECT_EQ(s.lockState, 2);
}

TEST_F(DrawBossFiguresTest, Boss07PivotsByFrameAndAddsSidePartsBelowFrameFour) {
  ObjectSlot& s = Figure(OBJ_BOSS07, 1280, 960, 40);
  s.hitShape = HIT_SHAPE_CIRCLE;
  // With animFrame at 0, k alone picks the frame. Frames 3 and 4 mark where the side parts end,
  // and 20 falls back to the set's own centre. For k = 5 the pivot is 216 / 8 = 27, 520 / 8 = 65.
  const struct { int k, cx, cy, parts; } cases[] = {
      {0, 160, 200, 3}, {3, 160, 200, 3}, {4, 160, 200, 1}, {5, 216, 520, 1}, {9, 216, 520, 1},
      {6, 216, 312, 1}, {10, 216, 312, 1}, {12, 456, 288, 1}, {19, 456, 288, 1}, {20, 160, 200, 1},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    s.frameBase = c.k;
    s.animFrame = 0;
    s.y = 2000;  // below the ground line: no shadow
    DrawBoss07(12);
    ASSERT_EQ(gDrawCommandCount, c.parts) << c.k;
    EXPECT_EQ(Cmd(0).x2, c.cx / 8) << c.k;
    EXPECT_EQ(Cmd(0).y2, c.cy / 8) << c.k;
    if (c.parts == 3) {
      EXPECT_EQ(Cmd(1).handle, OBJ_BOSS07 * 100 + 60);
      EXPECT_EQ(Cmd(1).x, (1280 - 264) / 8);
      EXPECT_EQ(Cmd(1).x2, 15);
      EXPECT_EQ(Cmd(2).handle, OBJ_BOSS07 * 100 + 61);
      EXPECT_EQ(Cmd(2).x, (1280 + 248) / 8);
    }
  }
  // The flash draws the same figure blended, without lock-on or shadow.
  ClearDisplayList();
  // The last case left frameBase at 20, so the three parts and frame 0 expected below rely on
  // PlaceObject setting it back to 0.
  ObjectSlot& f = Figure(OBJ_BOSS07_FLASH, 1280, 960, 40);
  f.imageSet = OBJ_BOSS07;
  f.alpha = 64;
  f.blendMode = 2;
  DrawBoss07Flash(12);
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_EQ(Count(DRAW_BLEND_IMAGE_ROTATED_ABOUT), 3);
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS07 * 100);
  EXPECT_EQ(Cmd(0).blendParam, 64);
  EXPECT_EQ(f.lockState, 0);
}

TEST_F(DrawBossFiguresTest, Boss07SidePartsTruncateTheMovedPointNotTheOffset) {
  // The side parts sit at trunc(sx + ox * d): with a fractional factor a
  // negative offset from a positive point rounds one unit further away than
  // sx + trunc(ox * d) would. Compare with single-precision arithmetic.
  const float v = static_cast<float>(gVanishX * 8), h = static_cast<float>(gHorizonY * 8);
  int checked = 0;
  for (int z = 41; z < 140; z += 3) {
    for (int x = 1000; x < 1800; x += 37) {
      ClearDisplayList();
      ObjectSlot& s = Figure(OBJ_BOSS07, x, 900, z);
      s.hitShape = HIT_SHAPE_CIRCLE;
      s.y = 2000;  // below the ground line: body and side parts only
      DrawBoss07(12);
      ASSERT_EQ(gDrawCommandCount, 3) << z << " " << x;
      const float d = static_cast<float>(GetDepthScale(40.0, z));
      const int sx = static_cast<int>(v - static_cast<float>(v - x) * d);
      const int sy = static_cast<int>(h - static_cast<float>(h - 2000) * d);
      const struct { int cmd, ox, oy; } parts[] = {{1, -264, -184}, {2, 248, -176}};
      for (const auto& p : parts) {
        // With sx = 1000 and d = 0.9, the offset -264 becomes -237.6: truncating the sum gives
        // 762, adding a truncated offset would give 763.
        const int px = static_cast<int>(static_cast<float>(sx) + static_cast<float>(p.ox) * d);
        const int py = static_cast<int>(static_cast<float>(sy) + static_cast<float>(p.oy) * d);
        // Dividing by 8 hides a one-unit difference unless it crosses a pixel boundary, which is
        // why the loops sweep so many depths and positions.
        ASSERT_EQ(Cmd(p.cmd).x, px / 8) << z << " " << x << " part " << p.cmd;
        ASSERT_EQ(Cmd(p.cmd).y, py / 8) << z << " " << x << " part " << p.cmd;
      }
      ++checked;
    }
  }
  // The sweep makes 33 * 22 = 726 passes; the bound catches loops that have shrunk until they test
  // little.
  EXPECT_GT(checked, 500);
}

TEST_F(DrawBossFiguresTest, Boss08FirstFormMovesItsPartsWithTheSubState) {
  ObjectSlot& s = Figure(OBJ_BOSS08_FIRST_FORM, 1000, 800, 40);
  s.state = 1;
  // Part C has its own depth and height for each sub-state: at 3 it stands at depth 38, layer
  // 1062, 304 units below y. 16 and -1 lead to the same fallback values.
  const struct { int p, cz, rise; } cases[] = {{15, 40, 0}, {3, 38, 304}, {7, 39, 400},
                                               {8, 40, 456}, {16, 40, 160}, {-1, 40, 160}};
  for (const auto& c : cases) {
    ClearDisplayList();
    s.subState = c.p;
    DrawBoss08FirstForm(12);
    ASSERT_EQ(gDrawCommandCount, 5) << c.p;
    const DrawCommand& partC = Cmd(2);
    EXPECT_EQ(partC.handle, OBJ_BOSS08_FIRST_FORM * 100 + 4);
    EXPECT_EQ(partC.depth, c.cz) << c.p;
    EXPECT_EQ(partC.layer, 1060 + (40 - c.cz)) << c.p;
    int sx = 0, sy = 0;
    ProjectPoint(1000 + 456, 800 + c.rise, GetDepthScale(40.0, c.cz), sx, sy);
    EXPECT_EQ(partC.y, sy / 8) << c.p;
  }
  // Parts A and B are held at their start offsets for P 0..6.
  ClearDisplayList();
  s.subState = 4;
  DrawBoss08FirstForm(12);
  // The held offsets are the q = 1 end of the slide formula used further down: 8 * (83 + 85) =
  // 1344 and 8 * (13 - 82) = -552. Its q = 0 end gives 680 and 104.
  EXPECT_EQ(Cmd(0).x, (1000 + 1344) / 8);
  EXPECT_EQ(Cmd(0).y, (800 + 464) / 8);
  EXPECT_EQ(Cmd(1).x, (1000 - 552) / 8);
  EXPECT_EQ(Cmd(1).y, (800 + 472) / 8);
  // At P 15 they have slid in.
  ClearDisplayList();
  s.subState = 15;
  DrawBoss08FirstForm(12);
  EXPECT_EQ(Cmd(0).x, (1000 + 680) / 8);
  EXPECT_EQ(Cmd(1).x, (1000 + 104) / 8);
  // Between P 6 and 15 the slide follows q = (15 - P) / 9 in single precision.
  for (int p = 7; p <= 14; ++p) {
    for (int z : {40, 47, 53, 61}) {
      ClearDisplayList();
      s.subState = p;
      s.z = z;
      DrawBoss08FirstForm(12);
      const float d = static_cast<float>(GetDepthScale(40.0, z));
      const float q = static_cast<float>(15 - p) / 9.0f;
      int sx = 0, sy = 0;
      ProjectPoint(1000, 800, d, sx, sy);
      // Here the scaled offset is truncated before it is added to sx, the opposite of the Boss07
      // side parts. At P = 12 and d = 1, q is 1/3 and the offsets are 901 and -114.
      const int ax = sx + static_cast<int>(8.0f * (83.0f * q + 85.0f) * d);
      const int bx = sx + static_cast<int>(8.0f * (13.0f - 82.0f * q) * d);
      EXPECT_EQ(Cmd(0).x, ax / 8) << p << " " << z;
      EXPECT_EQ(Cmd(1).x, bx / 8) << p << " " << z;
    }
  }
  s.z = 40;
  // Outside state 1: the one animated part at (x + 616, y - 264).
  ClearDisplayList();
  s.state = 0;
  s.timer = 12 * 7;
  DrawBoss08FirstForm(12);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS08_FIRST_FORM * 100 + 11);
  EXPECT_EQ(Cmd(0).x, (1000 + 616) / 8);
  EXPECT_EQ(Cmd(0).y, (800 - 264) / 8);
}

TEST_F(DrawBossFiguresTest, TheSideExtendingPartStandsOnAColumn) {
  ObjectSlot& s = Figure(OBJ_SIDE_EXTENDING_PART, 1000, 700, 40);
  s.state = 1;
  for (int pieces : {0, 3}) {
    ClearDisplayList();
    s.stateTimer = pieces;
    DrawSideExtendingPart(12);
    ASSERT_EQ(gDrawCommandCount, pieces + 2) << pieces;  // column, body, shadow
    for (int i = 0; i < pieces; ++i) {
      EXPECT_EQ(Cmd(i).handle, OBJ_SIDE_EXTENDING_PART * 100) << i;
      // The lowest piece starts one set height, 400, above the ground line at 1920, and each
      // further piece 160 higher: pixel rows 190, 170 and 150.
      EXPECT_EQ(Cmd(i).y, (1920 - 400 - 160 * i) / 8) << i;
    }
    EXPECT_EQ(Cmd(pieces).y, 700 / 8);
  }
  // Not in state 1: no column.
  ClearDisplayList();
  // stateTimer is still 3 from the loop, so the missing column is due to the state alone.
  s.state = 2;
  DrawSideExtendingPart(12);
  EXPECT_EQ(gDrawCommandCount, 2);
}

TEST_F(DrawBossFiguresTest, ShadowsNeedTheGroundLineAndRoomBelowTheHorizon) {
  // A figure at 1920, the ground line itself, still has a shadow; one unit lower it has none. The
  // last row fails through depth, not height.
  const struct { int y, z; bool shadow; } cases[] = {
      {1000, 40, true}, {1920, 40, true}, {1921, 40, false}, {1000, 100, false},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    Figure(OBJ_BOSS07, 1000, c.y, c.z).frameBase = 5;
    DrawBoss07(12);
    EXPECT_EQ(Count(DRAW_IMAGE_STRETCHED), c.shadow ? 1 : 0) << c.y << " " << c.z;
  }
}

TEST_F(DrawBossFiguresTest, TheShieldDrawsOnlyAsItsOwnType) {
  ObjectSlot& s = Figure(OBJ_BOSS02_SHIELD, 1000, 1000, 60);
  s.alpha = 100;
  s.blendMode = 2;
  EXPECT_EQ(DrawBoss02Shield(12), 0);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_BLEND_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(0).blendParam, 100);
  ClearDisplayList();
  // imageSet still names the shield, so the changed type code is what stops this draw.
  s.typeCode = OBJ_BOSS02;
  EXPECT_EQ(DrawBoss02Shield(12), -1);
  EXPECT_EQ(gDrawCommandCount, 0);
}

TEST_F(DrawBossFiguresTest, FirstFormsTakeTheirSizesFromTheBandOfTheirSubState) {
  ObjectSlot& s = Figure(OBJ_BOSS12_FIRST_FORM, 1000, 1000, 40);
  ImageSet* set = ImageSetAt(OBJ_BOSS12_FIRST_FORM);
  for (int band = 0; band < 4; ++band) {
    // Each band of ten entries holds its own sizes in places 5 to 9. Different numbers per band
    // show which one was read: band 2 has width 300 and height 180, so the lock-on point moves by
    // 150 and 90.
    set->frames[10 * band + 5] = 100 * (band + 1);  // width
    set->frames[10 * band + 6] = 60 * (band + 1);   // height
    set->frames[10 * band + 7] = 800;               // shadow width
    set->frames[10 * band + 8] = 200;               // shadow height
    set->frames[10 * band + 9] = 9000 + band;       // shadow image
  }
  // 5 and 35 lie one past sub-states that have a band, -1 and 99 far outside; all four fall back
  // to band 0.
  const struct { int subState, band; } cases[] = {
      {0, 0}, {4, 0}, {10, 1}, {14, 1}, {22, 2}, {34, 3}, {5, 0}, {35, 0}, {-1, 0}, {99, 0}};
  for (const auto& c : cases) {
    ClearDisplayList();
    s.subState = c.subState;
    s.frameBase = 10 * c.band;
    DrawBossFirstForm(12);
    ASSERT_EQ(gDrawCommandCount, 2) << c.subState;
    EXPECT_EQ(Cmd(0).handle, OBJ_BOSS12_FIRST_FORM * 100 + 10 * c.band);
    EXPECT_EQ(s.screenX, 1000 + 50 * (c.band + 1)) << c.subState;
    EXPECT_EQ(s.screenY, 1000 + 30 * (c.band + 1)) << c.subState;
    EXPECT_EQ(Cmd(1).handle, 9000 + c.band) << c.subState;
    EXPECT_EQ(Cmd(1).x2 - Cmd(1).x, 100) << c.subState;
  }
}

}  // namespace
