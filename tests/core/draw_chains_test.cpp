// Chain, beam and aimed figure draws.
#include "core/draw_chains.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/screen.h"
#include "tests/support/world_fixture.h"

namespace {

// Draws figures that trail a row of links through depth and checks how many links are queued,
// where they lie and what ends the row. A body comes first in the queue, followed by its shadow,
// and then each link with its own shadow, so link k of such a chain is command 2 + 2 * k. Beams
// have no body and are counted by their blended command kind instead. The save fields hold the far
// end, and the frame-rate globals and the boss cell are shared state that is set before each test.
class DrawChainsTest : public world_fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The horizon in the middle, so deep shadows reach the floor.
    world_fixture::SetUpProjection(120, 0.5);
    // A full rate and a frame count other than 0 keep the slow-rate thinning of beams out of the
    // tests that do not ask for it.
    gFramesPerSecond = 60;
    gFramesThisSecond = 10;
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{128, 128, 64, 64, 64});
    gBossWork[0][0] = -1;
  }
  ObjectSlot& At(int slot, int type, int x, int y, int z) {
    ObjectSlot& s = world_fixture::PlaceObject(slot, type, x, y, z);
    s.hitShape = HIT_SHAPE_CIRCLE;
    return s;
  }
};

TEST_F(DrawChainsTest, ASatelliteChainsBackToItsAnchorOnTheBoss) {
  ObjectSlot& boss = At(5, OBJ_BOSS06_FIRST_FORM, 1280, 800, 140);
  gBossWork[0][0] = 5;
  // Riding: the anchor is the satellite's own place and depth.
  ObjectSlot& sat = At(20, OBJ_BOSS06_SATELLITE, 1280 + 300, 800 + 100, 140);
  // For a satellite the save fields are offsets from the boss in the cell, so the anchor is (1580,
  // 900) at depth 140 + 0, exactly where the satellite stands. With no depth between them there
  // are no links.
  sat.save0 = 300;
  sat.save1 = 100;
  sat.save2 = 0;
  DrawBoss06Satellite(20);
  ASSERT_EQ(gDrawCommandCount, 2);  // body and shadow
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS06_SATELLITE * 100);
  EXPECT_EQ(Cmd(1).layer, 12);
  EXPECT_EQ(sat.lockState, 1);
  // Flown out 100 units in front of the anchor: 100 links, each with its shadow.
  ClearDisplayList();
  sat.z = 40;
  sat.x = 1000;
  sat.y = 1200;
  DrawBoss06Satellite(20);
  ASSERT_EQ(gDrawCommandCount, 2 + 200);
  for (int k = 0; k < 100; ++k) {
    const DrawCommand& link = Cmd(2 + 2 * k);
    const int depth = 41 + k;
    // Links start one unit behind the body, at depth 41, and only that first one uses frame 1.
    EXPECT_EQ(link.handle, OBJ_BOSS06_SATELLITE * 100 + (k == 0 ? 1 : 2)) << k;
    EXPECT_EQ(link.layer, 1100 - depth) << k;
    EXPECT_EQ(link.depth, depth) << k;
    EXPECT_EQ(Cmd(3 + 2 * k).kind, DRAW_IMAGE_STRETCHED) << k;
    EXPECT_EQ(Cmd(3 + 2 * k).depth, depth) << k;
  }
  // The last link sits on the anchor.
  const int ax = boss.x + 300, ay = boss.y + 100;
  int sx = 0, sy = 0;
  ProjectPoint(ax, ay, GetDepthScale(40.0, 140), sx, sy);
  // Command 200 is link 99 at depth 141 - 1 = 140, the anchor's own depth, so it must project to
  // the anchor's pixel.
  EXPECT_EQ(Cmd(2 + 2 * 99).x, sx / 8);
  EXPECT_EQ(Cmd(2 + 2 * 99).y, sy / 8);
}

TEST_F(DrawChainsTest, WithoutABossInItsCellTheSatelliteDrawsNothing) {
  ObjectSlot& sat = At(20, OBJ_BOSS06_SATELLITE, 1000, 1000, 60);
  // None of these values leads to a boss, and the draw must give up before it queues even the
  // body.
  for (int cell : {-1, 300, -7}) {
    gBossWork[0][0] = cell;
    DrawBoss06Satellite(20);
    EXPECT_EQ(gDrawCommandCount, 0) << cell;
    EXPECT_EQ(sat.lockState, 0);
  }
}

TEST_F(DrawChainsTest, ABoss01PartLinksToItsStoredAnchorAtItsOwnParallax) {
  ObjectSlot& part = At(30, OBJ_BOSS01_PART, 1000, 1000, 60);
  // Unlike the satellite's, these are a position and not offsets from a boss. Depths 60 to 70 make
  // 10 links, each with a shadow.
  part.save0 = 1200;
  part.save1 = 1100;
  part.save2 = 70;
  DrawBoss01Part(30);
  ASSERT_EQ(gDrawCommandCount, 2 + 20);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Cmd(2 + 2 * k).handle, OBJ_BOSS01_PART * 100 + 1);
    EXPECT_EQ(Cmd(2 + 2 * k).depth, 60);
  }
  // Below the ground line: the body alone, no shadow and no chain.
  ClearDisplayList();
  part.y = 1921;
  DrawBoss01Part(30);
  EXPECT_EQ(gDrawCommandCount, 1);
  // A shadow too near the horizon also ends the draw after the body.
  ClearDisplayList();
  part.y = 1000;
  // The ground line is at pixel 1920 / 8 = 240, which leaves only 5 pixels below the horizon even
  // before depth shrinks them.
  gHorizonY = 235;
  DrawBoss01Part(30);
  EXPECT_EQ(gDrawCommandCount, 1);
}

TEST_F(DrawChainsTest, AChainStopsWhenTheDisplayListIsFull) {
  // Leaves 11 free places. Body and shadow take two, four links with shadows take eight, and the
  // last place is filled by a link whose shadow no longer fits. Without a stop at the limit the
  // loop would run on for almost two billion links.
  for (int i = 0; i < DRAW_COMMAND_LIMIT - 11; ++i) QueueBlendMode(0, 0, 0);
  ObjectSlot& part = At(30, OBJ_BOSS01_PART, 1000, 1000, 40);
  part.save0 = 1000;
  part.save1 = 1000;
  part.save2 = 2000000000;  // an anchor absurdly far away
  DrawBoss01Part(30);
  EXPECT_EQ(gDrawCommandCount, DRAW_COMMAND_LIMIT);
}

TEST_F(DrawChainsTest, ABeamAtItsStartDepthIsOneLink) {
  ObjectSlot& b = At(40, OBJ_BOSS18_DESCENDER, 900, 700, 300);
  b.save0 = 1500;
  b.save1 = 500;
  b.save2 = 300;
  b.linkPeriod = 1;
  b.alpha = 200;
  b.blendMode = 2;
  b.scale = 2.0;
  DrawBoss18Beam(40);
  ASSERT_EQ(Count(DRAW_BLEND_IMAGE_ROTATED_ABOUT), 1);
  int sx = 0, sy = 0;
  const double d = GetDepthScale(40.0, 300);
  ProjectPoint(1500, 500, d, sx, sy);
  EXPECT_EQ(Cmd(0).x, sx / 8);
  EXPECT_EQ(Cmd(0).y, sy / 8);
  // A beam's first link is drawn at a tenth of its size, and it stands at the save position rather
  // than at x, y.
  EXPECT_NEAR(Cmd(0).scale, 2.0 * d * 0.1, 1e-6);
  EXPECT_EQ(Cmd(0).blendParam, 200);
  EXPECT_EQ(Cmd(0).blendMode, 2);
  EXPECT_EQ(Cmd(0).depth, 300);
  EXPECT_EQ(b.lockState, 0);
}

TEST_F(DrawChainsTest, ABeamOfPeriodTwoSkipsEveryOtherLinkButGrowsOnEach) {
  ObjectSlot& b = At(40, OBJ_BOSS18_DESCENDER, 1000, 1000, 60);
  b.save0 = 1000;
  b.save1 = 1000;
  b.save2 = 90;  // the head is nearer than the start: m runs 90, 89, ... 60
  b.linkPeriod = 2;
  DrawBoss18Beam(40);
  ASSERT_EQ(Count(DRAW_BLEND_IMAGE_ROTATED_ABOUT), 16);  // links 0, 2, ..., 30
  int link = 0;
  double f = 0.1;
  for (int i = 0; i <= 30; ++i) {
    if (i % 2 == 0) {
      const DrawCommand* c = nullptr;
      int seen = 0;
      for (int k = 0; k < gDrawCommandCount; ++k) {
        // seen counts blended commands only, so the search finds the link-th drawn link whatever
        // else lies between them in the queue.
        if (gDrawCommands[k].kind == DRAW_BLEND_IMAGE_ROTATED_ABOUT && seen++ == link) c = &gDrawCommands[k];
      }
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->layer, 1100 - (90 - i)) << i;
      EXPECT_NEAR(c->scale, GetDepthScale(40.0, 90 - i) * f, 1e-6) << i;
      ++link;
    }
    // Growth goes on for skipped links too: link 2 has 0.2, not 0.15, and full size is reached at
    // link 18.
    f = f + 0.05 > 1.0 ? 1.0 : f + 0.05;
  }
}

TEST_F(DrawChainsTest, ASlowFrameRateThinsTheBeamAndEndsItsBlending) {
  ObjectSlot& b = At(40, OBJ_BOSS18_DESCENDER, 1000, 1000, 60);
  b.save0 = 1000;
  b.save1 = 1000;
  b.save2 = 60;
  b.linkPeriod = 1;
  b.blendMode = 2;
  gFramesPerSecond = 30;
  gFramesThisSecond = 0;
  // The frame count stays at 0, so each draw counts as the start of a new slow second and
  // lengthens the period by one. Blending lasts while the period is 2 and is switched off when it
  // reaches 3.
  const int periods[3] = {2, 3, 4}, modes[3] = {2, 0, 0};
  for (int second = 0; second < 3; ++second) {
    DrawBoss18Beam(40);
    EXPECT_EQ(b.linkPeriod, periods[second]);
    EXPECT_EQ(b.blendMode, modes[second]);
  }
  // Only the first frame of a second counts, and only below 40 frames.
  gFramesThisSecond = 5;
  DrawBoss18Beam(40);
  gFramesThisSecond = 0;
  gFramesPerSecond = 40;
  DrawBoss18Beam(40);
  EXPECT_EQ(b.linkPeriod, 4);
}

TEST_F(DrawChainsTest, ABeamWithoutAPositivePeriodDrawsEveryLink) {
  ObjectSlot& b = At(40, OBJ_BOSS18_DESCENDER, 1000, 1000, 60);
  b.save0 = 1000;
  b.save1 = 1000;
  b.save2 = 64;
  // A period of 0 cannot be used as a divisor. Depths 64 down to 60 are five links, and all five
  // are drawn.
  for (int period : {0, -3}) {
    ClearDisplayList();
    b.linkPeriod = period;
    DrawBoss18Beam(40);
    EXPECT_EQ(Count(DRAW_BLEND_IMAGE_ROTATED_ABOUT), 5) << period;
  }
}

TEST_F(DrawChainsTest, TheAimedBulletPicksItsImageByDistanceFlown) {
  ObjectSlot& b = At(50, OBJ_BOSS17_BULLET, 1280 + 800, 960, 40);
  b.save0 = 1280;
  b.save1 = 960;
  b.save2 = 40;
  b.velZ = -4;
  b.frameBase = 10;
  DrawAimedBullet(50);
  ASSERT_GE(gDrawCommandCount, 1);
  // Frame 4 is as far as distance takes it: 800 / 40 would be 20. At 100 units, further down, 100
  // / 40 truncates to 2 and gives frame 12.
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS17_BULLET * 100 + 14);
  EXPECT_EQ(Cmd(0).x2, 8);
  EXPECT_EQ(b.screenX, 2080);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(GetAngleToPoint(1280, 960, 2080, 960)));
  // Near the launch point: distance / 40.
  ClearDisplayList();
  b.x = 1280 + 100;
  DrawAimedBullet(50);
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS17_BULLET * 100 + 12);
  // Resting in depth: frame 5 whatever the distance.
  ClearDisplayList();
  b.velZ = 0;
  DrawAimedBullet(50);
  EXPECT_EQ(Cmd(0).handle, OBJ_BOSS17_BULLET * 100 + 15);
}

TEST_F(DrawChainsTest, TheHorizonPictureFollowsTheVanishingPoint) {
  ObjectSlot& p = At(60, OBJ_HORIZON_PICTURE, 1280, 960, 500);
  p.layer = 3;
  EXPECT_EQ(DrawHorizonPicture(60), 0);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE);
  // The vanishing point is already in pixels, so nothing is divided by 8 and the object's own x, y
  // and z play no part.
  EXPECT_EQ(Cmd(0).x, gVanishX);
  EXPECT_EQ(Cmd(0).y, gHorizonY);
  EXPECT_EQ(Cmd(0).handle, OBJ_HORIZON_PICTURE * 100);
  EXPECT_EQ(Cmd(0).depth, -1);
  EXPECT_EQ(Cmd(0).layer, 3);
}

}  // namespace
