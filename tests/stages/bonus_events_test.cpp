// The event scripts of the two bonus stages: stage 6's items on the player's
// plane and its closing event; stage 13's items, decorations, platforms with
// what goes with them, and its closing event; a full object table; and the
// platforms' registration in the depth bands in front of the player.
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "stages/services.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::PlaceObject;

enum { FORM_SLOT = 5 };

class BonusEventsTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    world_fixture::ClearWorkTables();
    gFreeSlotCursor = 0;
    gScrollSpeedZ = 6;
    gPanSpeedX = 0;
    gSpawnZ = 800;
    gStageWork[STAGE_WORK_ITEMS_LEFT] = 5;
    world_fixture::SetSetSize(OBJ_PLATFORM, 2560, 504);
    world_fixture::SetSetSize(OBJ_ITEM, 360, 360);
  }
  // The live objects in slot order (a fresh table fills slots in order).
  static std::vector<const ObjectSlot*> Made() {
    std::vector<const ObjectSlot*> made;
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode != 0) made.push_back(&s);
    }
    return made;
  }
  static int SlotOf(const ObjectSlot* s) { return static_cast<int>(s - gObjectSlots); }
  // Leaves exactly `free` slots free.
  static void LeaveFree(int free) {
    for (int i = free; i < OBJECT_SLOT_COUNT; ++i) {
      if (gObjectSlots[i].typeCode == 0) gObjectSlots[i].typeCode = OBJ_EXPLOSION;
    }
  }
};

// ---------------------------------------------------------------- stage 6
// Items lie on the player's plane position of the event (no pan shift) at
// the spawn depth; other codes make nothing; a stopped scroll makes nothing.
TEST_F(BonusEventsTest, StageSixItemsAreLaidWhereTheEventSays) {
  gPanSpeedX = 3;  // would shift an enemy by -3040
  struct Case {
    int code;
    int kind;  // -1: nothing made
  };
  const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, -1}, {4, -1}, {49, -1}, {51, -1}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    gPanSpeedX = 3;
    EXPECT_EQ(RunStage06Events(c.code, 160, 100), -1);
    const auto made = Made();
    if (c.kind < 0) {
      EXPECT_TRUE(made.empty());
      EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 5);
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->typeCode, OBJ_ITEM);
    EXPECT_EQ(made[0]->x, 0);     // 8 x 160 - 1280
    EXPECT_EQ(made[0]->y, -160);  // 8 x 100 - 960
    EXPECT_EQ(made[0]->z, 800);
    EXPECT_EQ(made[0]->state, c.kind);
    EXPECT_EQ(made[0]->frameBase, c.kind);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 6);
  }
}

// The closing event of both stages: the tally at the origin, returned; the
// craft in gStageWork[0] sets off only when it is still the stage's own
// craft; with a full table nothing happens at all.
TEST_F(BonusEventsTest, ClosingEventBringsTheTallyAndSendsTheCraftOff) {
  struct Case {
    int stage;
    int formType;  // what the slot in gStageWork[0] holds
    int formSlot;
    bool departs;
  };
  const Case cases[] = {
      {6, OBJ_PLAYER_FREE_FLIGHT, FORM_SLOT, true},
      {13, OBJ_PLAYER_VEHICLE, FORM_SLOT, true},
      {6, OBJ_PLAYER_VEHICLE, FORM_SLOT, false},  // another stage's craft
      {13, OBJ_PLAYER_FLYING, FORM_SLOT, false},  // the craft was lost
      {6, OBJ_NONE, FORM_SLOT, false},            // a freed slot
      {13, OBJ_PLAYER_VEHICLE, -1, false},        // no craft was made
      {6, OBJ_PLAYER_FREE_FLIGHT, 300, false},    // no slot at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 1000 + c.formType);
    SetUp();
    ObjectSlot& form = PlaceObject(FORM_SLOT, c.formType, 1280, 1632, 40);
    form.state = 3;
    form.scriptIndex = 7;
    form.scriptStep = 12;
    form.scriptWait = 0;
    gStageWork[STAGE_WORK_BONUS_FORM] = c.formSlot;
    const int tally =
        c.stage == 6 ? RunStage06Events(50, 320, 240) : RunStage13Events(50, 320, 240, 797);
    const ObjectSlot* t = SlotAt(tally);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->typeCode, OBJ_BONUS_TALLY);
    EXPECT_EQ(t->x, 0);
    EXPECT_EQ(t->y, 0);
    EXPECT_EQ(t->z, 0);
    EXPECT_EQ(t->hitClass, 2);
    EXPECT_EQ(form.state, c.departs ? 4 : 3);
    EXPECT_EQ(form.scriptIndex, c.departs ? 49 : 7);
    EXPECT_EQ(form.scriptStep, c.departs ? (c.stage == 6 ? 49 : 89) : 12);
    EXPECT_EQ(form.scriptWait, c.departs ? 1 : 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 5);
  }
  for (int stage : {6, 13}) {
    SCOPED_TRACE(stage);
    SetUp();
    ObjectSlot& form =
        PlaceObject(FORM_SLOT, stage == 6 ? OBJ_PLAYER_FREE_FLIGHT : OBJ_PLAYER_VEHICLE, 0, 0, 40);
    form.state = 3;
    gStageWork[STAGE_WORK_BONUS_FORM] = FORM_SLOT;
    LeaveFree(0);
    EXPECT_EQ(stage == 6 ? RunStage06Events(50, 0, 0) : RunStage13Events(50, 0, 0, 0), -1);
    EXPECT_EQ(form.state, 3);
    EXPECT_EQ(CountOfType(OBJ_BONUS_TALLY), 0);
  }
}

// ---------------------------------------------------------------- stage 13
// Every code of stage 13 at one position: what it makes, in order, where,
// with which picture and kind, and which object it answers with.
TEST_F(BonusEventsTest, StageThirteenCodes) {
  enum { X = 3000, Y = 1500, Z = 777 };
  struct Made {
    int type;
    int x, y, z;
    int frameBase;
  };
  struct Case {
    int code;
    std::vector<Made> made;
    int answer;     // index into made, or -1
    int itemsMade;  // added to the placed-item count
  };
  const int px = X - 1280;  // the platform's left edge: centred on x
  const int onTop = Y - 360;
  const int ground = 1920 - 360;
  auto platform = [&](int p) { return Made{OBJ_PLATFORM, px, Y, Z, p}; };
  auto item = [&](int kind, int y) { return Made{OBJ_ITEM, X, y, Z, kind}; };
  auto posts = [&](int f, int g) {
    return std::vector<Made>{{OBJ_OBSTACLE_1, X - 2560, -1, 800, f},
                             {OBJ_OBSTACLE_1, X + 2560, -1, 800, g}};
  };
  auto with = [](Made first, std::vector<Made> rest) {
    rest.insert(rest.begin(), first);
    return rest;
  };
  const Case cases[] = {
      {1, {{OBJ_ITEM, X, Y, 800, 0}}, 0, 1},
      {2, {{OBJ_ITEM, X, Y, 800, 1}}, 0, 1},
      {3, {{OBJ_ITEM, X, Y, 800, 2}}, 0, 1},
      {5, {{OBJ_OBSTACLE_1, X, -1, 800, 0}}, -1, 0},
      {6, {{OBJ_OBSTACLE_1, X, -1, 800, 1}}, -1, 0},
      {7, {{OBJ_OBSTACLE_1, X, -1, 800, 2}}, -1, 0},
      {8, {{OBJ_OBSTACLE_1, X, -1, 800, 3}}, -1, 0},
      {10, {platform(0)}, 0, 0},
      {11, {platform(0), item(0, onTop)}, 0, 1},
      {12, {platform(0), item(1, onTop)}, 0, 1},
      {13, {platform(0), item(2, onTop)}, 0, 1},
      {15, with(platform(0), posts(0, 0)), 0, 0},
      {16, with(platform(0), posts(1, 1)), 0, 0},
      {20, {platform(1)}, 0, 0},
      {21, {platform(1), item(0, onTop)}, 0, 1},
      {22, {platform(1), item(1, onTop)}, 0, 1},
      {23, {platform(1), item(2, onTop)}, 0, 1},
      {25, with(platform(1), posts(0, 0)), 0, 0},
      {26, with(platform(1), posts(1, 1)), 0, 0},
      {30, {platform(2)}, 0, 0},
      {31, {platform(2), item(0, onTop)}, 0, 1},
      {32, {platform(2), item(1, onTop)}, 0, 1},
      {33, {platform(2), item(2, onTop)}, 0, 1},
      {34, {platform(2), item(2, ground)}, 0, 1},  // on the road below the platform
      {35, with(platform(2), posts(0, 0)), 0, 0},
      {36, with(platform(2), posts(1, 1)), 0, 0},
      {38, with(platform(2), posts(2, 3)), 0, 0},
      // Codes without a row.
      {0, {}, -1, 0},
      {4, {}, -1, 0},
      {9, {}, -1, 0},
      {14, {}, -1, 0},
      {17, {}, -1, 0},
      {24, {}, -1, 0},
      {27, {}, -1, 0},
      {37, {}, -1, 0},
      {39, {}, -1, 0},
      {51, {}, -1, 0},
      {61, {}, -1, 0},
      {-10, {}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    const int answer = RunStage13Events(c.code, X, Y, Z);
    const auto made = BonusEventsTest::Made();
    ASSERT_EQ(made.size(), c.made.size());
    for (size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE(i);
      const ObjectSlot& o = *made[i];
      const Made& m = c.made[i];
      EXPECT_EQ(o.typeCode, m.type);
      EXPECT_EQ(o.x, m.x);
      if (m.y >= 0) { EXPECT_EQ(o.y, m.y); }  // posts stand where the factory puts ground objects
      EXPECT_EQ(o.z, m.z);
      EXPECT_EQ(o.frameBase, m.frameBase);
      if (m.type == OBJ_ITEM) { EXPECT_EQ(o.state, m.frameBase); }
      if (m.type == OBJ_PLATFORM) {
        EXPECT_EQ(o.state, 0);
        EXPECT_EQ(o.hitClass, HIT_CLASS_PLATFORM);
      }
      if (m.type == OBJ_OBSTACLE_1) { EXPECT_EQ(o.hitClass, HIT_CLASS_NONE); }  // a decoration
    }
    EXPECT_EQ(answer, c.answer < 0 ? -1 : SlotOf(made[c.answer]));
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 5 + c.itemsMade);
  }
}

// With the table (nearly) full a platform event makes what fits, in order:
// without a platform nothing else; an item is counted only when made; the
// second post only after the first.
TEST_F(BonusEventsTest, StageThirteenWithAFullTable) {
  struct Case {
    int code;
    int free;
    int platforms, items, posts;
    bool answers;
  };
  const Case cases[] = {
      {11, 0, 0, 0, 0, false}, {11, 1, 1, 0, 0, true}, {11, 2, 1, 1, 0, true},
      {15, 1, 1, 0, 0, true},  {15, 2, 1, 0, 1, true}, {15, 3, 1, 0, 2, true},
      {34, 1, 1, 0, 0, true},  {1, 0, 0, 0, 0, false}, {5, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code * 10 + c.free);
    SetUp();
    LeaveFree(c.free);
    const int answer = RunStage13Events(c.code, 1280, 1600, 790);
    EXPECT_EQ(CountOfType(OBJ_PLATFORM), c.platforms);
    EXPECT_EQ(CountOfType(OBJ_ITEM), c.items);
    EXPECT_EQ(CountOfType(OBJ_OBSTACLE_1), c.posts);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 5 + c.items);
    if (c.answers) {
      ASSERT_NE(SlotAt(answer), nullptr);
      EXPECT_EQ(SlotAt(answer)->typeCode, OBJ_PLATFORM);
    } else {
      EXPECT_EQ(answer, -1);
    }
  }
}

// ---------------------------------------------------------------- platforms
// A platform registers while its depth is 26..84 (bands of 15 from the
// player's plane, truncated toward zero); the later update of two in one
// band stands; a platform its own step removed does not register.
TEST_F(BonusEventsTest, PlatformsRegisterInTheBandsInFrontOfThePlayer) {
  struct Case {
    int z;
    int band;  // -1 none
  };
  const Case cases[] = {{-100, -1}, {25, -1}, {26, 0}, {40, 0},  {54, 0},  {55, 1},
                        {69, 1},    {70, 2},  {84, 2}, {85, -1}, {800, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    SetUp();
    PlaceObject(12, OBJ_PLATFORM, 0, 1600, c.z);
    EXPECT_EQ(UpdatePlatform(12), 0);
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(gStageWork[STAGE_WORK_PLATFORM_BAND_0 + b], b == c.band ? 12 : -1) << "band " << b;
    }
  }
  SetUp();
  PlaceObject(12, OBJ_PLATFORM, 0, 1600, 30);
  PlaceObject(9, OBJ_PLATFORM, 0, 1600, 50);
  UpdatePlatform(12);
  UpdatePlatform(9);
  EXPECT_EQ(gStageWork[STAGE_WORK_PLATFORM_BAND_0], 9);
  PlaceObject(14, OBJ_PLATFORM, 0, 1600, 41).typeCode = 0;
  UpdatePlatform(14);
  UpdatePlatform(-1);
  UpdatePlatform(300);
  EXPECT_EQ(gStageWork[STAGE_WORK_PLATFORM_BAND_0], 9);
}

}  // namespace
