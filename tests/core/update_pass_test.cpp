// The update pass and the draw dispatch: order of updates, listing, freeze,
// player-down state, blinking, dormancy and the dispatch by type code.
#include "core/update_pass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actors/services.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

// Update functions are plain function pointers that receive only a slot, so the test functions
// leave their traces in these globals. A test puts functions into rows, places objects, runs
// UpdateObjects and then compares gCalls with the expected order.
std::vector<int> gCalls;  // slots (or markers) recorded by the test update functions
// -1 means there is nothing to create. CreateInSlot sets it back to -1 once it has filled the
// slot, so one request makes one object.
int gCreateAt = -1;       // slot the creating update function fills
int gCreateType = 0;

int RecordUpdate(int slot) {
  gCalls.push_back(slot);
  return 0;
}
int RecordFirst(int slot) {
  // The 1000 marks a call of the first function and 2000 one of the second, with the slot in the
  // remainder.
  gCalls.push_back(1000 + slot);
  // Non-zero on purpose: RecordSecond writes down the velocity it finds, so 0, 0 proves the
  // clearing in between, while 5, 6 would mean it was skipped.
  gObjectSlots[slot].velX = 5;
  gObjectSlots[slot].velY = 6;
  return 0;
}
int RecordSecond(int slot) {
  gCalls.push_back(2000 + slot);
  // What the second function finds in the slot.
  gCalls.push_back(gObjectSlots[slot].velX);
  gCalls.push_back(gObjectSlots[slot].velY);
  return 0;
}
int FreeSelf(int slot) {
  // A type code of 0 marks a free slot. The depth stays in place, so the pass can still make a key
  // for it.
  gObjectSlots[slot].typeCode = 0;
  return 0;
}
int MoveDeeper(int slot) {
  // The change shows in the key whether the depth was taken before or after the update.
  gObjectSlots[slot].z += 10;
  return 0;
}
// Makes an object the way the factory does: takes the slot, lists its key.
int CreateInSlot(int slot) {
  gCalls.push_back(slot);
  // Does nothing when the slot is already taken, so a live object is not overwritten.
  if (gCreateAt >= 0 && gObjectSlots[gCreateAt].typeCode == 0) {
    // The reset comes before the type is set; it clears what an earlier object left, including the
    // frame count that the tests expect to start from 0.
    ResetObjectSlot(gObjectSlots[gCreateAt]);
    gObjectSlots[gCreateAt].typeCode = gCreateType;
    gObjectSlots[gCreateAt].z = 77;
    // This key is in addition to the one the pass appends when it reaches the slot, which is how
    // an object can be listed twice.
    AppendDrawOrderKey(77, gCreateAt);
    gCreateAt = -1;
  }
  return 0;
}

class UpdatePassTest : public world_fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Use writes into the shared update table, so it is restored before and after each test.
    // Otherwise a recording function would stay in its row for the tests that follow.
    ResetUpdateTable();
    ClearDrawOrderList();
    gCalls.clear();
    gCreateAt = -1;
    gHitState = 0;
    gFreezeFlag = 0;
    for (int set = 0; set < IMAGE_SET_COUNT; ++set) {
      world_fixture::FillImageSet(*ImageSetAt(set), 100, 99,
                                  world_fixture::SetMetrics{128, 128, 64, 64, 64});
    }
  }
  void TearDown() override { ResetUpdateTable(); }

  // A live object of the given type at depth z.
  ObjectSlot& Place(int slot, int type, int z = 100) {
    // Only the fields below are written; the rest keep what the slot held. Tests that reuse a slot
    // with other values therefore clear the slots first.
    ObjectSlot& s = gObjectSlots[slot];
    s.typeCode = type;
    // Type codes from IMAGE_SET_COUNT on have no image set of their own and borrow set 0.
    s.imageSet = type < IMAGE_SET_COUNT ? type : 0;
    s.z = z;
    s.x = 1000;
    s.y = 1000;
    return s;
  }
  // Puts a test function into the update row of a type (one function).
  void Use(int type, UpdateFunction f, UpdateFunction second = nullptr) {
    // The row is changed in place. Its clearVelocityBetween flag is left alone, and a call without
    // a second function removes the one the row had.
    UpdateRow* row = GetUpdateRow(type);
    row->first = f;
    row->second = second;
  }
  std::vector<int> ListedSlots() const {
    std::vector<int> out;
    // Read from the keys in list order, duplicates included, so the result shows both what was
    // listed and when.
    for (int i = 0; i < gDrawOrderCount; ++i) out.push_back(OrderKeyIndex(gDrawOrderList[i]));
    return out;
  }
};

TEST_F(UpdatePassTest, ListsOccupiedSlotsInSlotOrderWithTheirDepthAfterTheUpdate) {
  Use(OBJ_SPARK, MoveDeeper);
  // Placed as 7, 3, 250 so that slot order and order of placing differ.
  Place(7, OBJ_SPARK, 100);
  Place(3, OBJ_SPARK, 50);
  Place(250, OBJ_FLAT_SPRITE_A, -20);  // no update function: aged and listed
  EXPECT_EQ(UpdateObjects(), 0);
  ASSERT_EQ(ListedSlots(), (std::vector<int>{3, 7, 250}));
  // MoveDeeper took the depth from 50 to 60 before the key was made. The next key, 110 * 65536 + 7
  // = 7208967, spells out the layout: depth above the low 16 bits, slot within them.
  EXPECT_EQ(gDrawOrderList[0], MakeOrderKey(60, 3));
  EXPECT_EQ(gDrawOrderList[1], (110 << 16) + 7);
  EXPECT_EQ(gDrawOrderList[2], MakeOrderKey(-20, 250));
  EXPECT_EQ(gObjectSlots[250].frameCount, 1);
  // The pass empties the list before it refills it.
  UpdateObjects();
  // Three and not six: the second pass started from an empty list.
  EXPECT_EQ(gDrawOrderCount, 3);
}

TEST_F(UpdatePassTest, KeysOfNegativeDepthsSortBelowEveryOtherDepth) {
  // Keys keep the slot in the low 16 bits and order by depth, then slot.
  const int32_t keys[] = {MakeOrderKey(-32768, 0), MakeOrderKey(-1000, 0),
                          MakeOrderKey(-1, 299),    MakeOrderKey(0, 0),
                          MakeOrderKey(0, 299),     MakeOrderKey(1, 0),
                          MakeOrderKey(32767, 5)};
  // The order must hold as signed integers. Depth -1 with slot 299 gives -65536 + 299 = -65237,
  // still below the 0 of depth 0 and slot 0, so the highest slot used here does not spill into the
  // next depth.
  for (int i = 0; i + 1 < 7; ++i) EXPECT_LT(keys[i], keys[i + 1]) << i;
  EXPECT_EQ(OrderKeyIndex(MakeOrderKey(-1, 299)), 299);
  EXPECT_EQ(OrderKeyIndex(MakeOrderKey(-32768, 7)), 7);
  EXPECT_EQ(MakeOrderKey(-1, 299), -65536 + 299);
}

TEST_F(UpdatePassTest, FrameCountWrapsAt65536AndANegativeCountClimbsTowardZero) {
  // The count goes up by one and wraps with a remainder that keeps its sign: 65535 becomes 65536
  // and then 0, while -5 becomes -4. Masking with 0xFFFF would turn -5 into 65532 instead.
  Place(0, OBJ_FLAT_SPRITE_A).frameCount = 65535;
  Place(1, OBJ_FLAT_SPRITE_A).frameCount = -5;
  Place(2, OBJ_FLAT_SPRITE_A).frameCount = -65536;
  UpdateObjects();
  EXPECT_EQ(gObjectSlots[0].frameCount, 0);
  EXPECT_EQ(gObjectSlots[1].frameCount, -4);
  EXPECT_EQ(gObjectSlots[2].frameCount, -65535);
}

TEST_F(UpdatePassTest, HitStateOneBecomesTwoAtTheStartOfThePass) {
  // State 1 lasts only until the next pass begins, and state 2 stays until something else changes
  // it.
  const struct { int before, after; } cases[] = {{0, 0}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    gHitState = c.before;
    UpdateObjects();
    EXPECT_EQ(gHitState, c.after) << c.before;
  }
}

TEST_F(UpdatePassTest, AnObjectCreatedAboveTheUpdatingSlotIsUpdatedAndListedTwice) {
  Use(OBJ_SPARK, CreateInSlot);
  Use(OBJ_FLAT_ENEMY_A, RecordUpdate);
  // Layer 50 sets the maker apart, since the draws of the new object are counted below by layer
  // 100.
  Place(5, OBJ_SPARK).layer = 50;
  gCreateAt = 10;
  gCreateType = OBJ_FLAT_ENEMY_A;
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{5, 10}));  // the new object was updated in this pass
  // The update of slot 5 lists 10 at once, then the pass appends 5, and on reaching slot 10 it
  // updates that object and appends 10 again. A slot's own key thus comes after its update.
  EXPECT_EQ(ListedSlots(), (std::vector<int>{10, 5, 10}));
  EXPECT_EQ(gObjectSlots[10].frameCount, 1);
  // Drawn twice in that frame.
  DrawObjects();
  int newObjectDraws = 0;
  for (int i = 0; i < gDrawCommandCount; ++i) newObjectDraws += gDrawCommands[i].layer == 100;
  EXPECT_EQ(newObjectDraws, 2);
}

TEST_F(UpdatePassTest, AnObjectCreatedBelowTheUpdatingSlotIsListedOnceAndWaitsForTheNextFrame) {
  Use(OBJ_SPARK, CreateInSlot);
  Use(OBJ_FLAT_ENEMY_A, RecordUpdate);
  Place(5, OBJ_SPARK);
  gCreateAt = 2;
  gCreateType = OBJ_FLAT_ENEMY_A;
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{5}));
  // The pass had already gone by slot 2, so only the key from the creation is there and the frame
  // count is still 0.
  EXPECT_EQ(ListedSlots(), (std::vector<int>{2, 5}));
  EXPECT_EQ(gObjectSlots[2].frameCount, 0);
  gCalls.clear();
  // The request was used up in the first pass, so this one creates nothing and simply visits both
  // objects in slot order.
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{2, 5}));
}

TEST_F(UpdatePassTest, TheFactoryListsWhatItCreatesDuringThePass) {
  // With the real factory: an object made above the updating slot is listed twice.
  struct Maker {
    static int Make(int) {
      // Points the factory at slot 20, above the updating slot 5, so that the pass still has the
      // new object ahead of it.
      gFreeSlotCursor = 20;
      gCalls.push_back(CreateObject(OBJ_SCREEN_FADE, 0, 0, 0));
      return 0;
    }
  };
  Use(OBJ_SPARK, Maker::Make);
  Place(5, OBJ_SPARK);
  UpdateObjects();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0], 20);
  EXPECT_EQ(ListedSlots(), (std::vector<int>{20, 5, 20}));
}

TEST_F(UpdatePassTest, ASlotFreedInItsOwnUpdateIsListedAndDrawsNothing) {
  Use(OBJ_FLAT_ENEMY_A, FreeSelf);
  Place(4, OBJ_FLAT_ENEMY_A);
  UpdateObjects();
  // The key is appended even though the update freed the slot. Drawing copes because it looks at
  // the type code at that moment and finds 0.
  EXPECT_EQ(ListedSlots(), (std::vector<int>{4}));
  DrawObjects();
  EXPECT_EQ(gDrawCommandCount, 0);
}

TEST_F(UpdatePassTest, TheTypeFoundOnArrivalChoosesBothUpdatesAndVelocityIsClearedBetween) {
  // The static obstacle row: first, then velX = velY = 0, then second.
  Use(OBJ_STATIC_OBSTACLE, RecordFirst, RecordSecond);
  // Use does not touch this flag, so the check confirms that the table itself asks for the
  // clearing.
  ASSERT_EQ(GetUpdateRow(OBJ_STATIC_OBSTACLE)->clearVelocityBetween, 1);
  Place(8, OBJ_STATIC_OBSTACLE);
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{1008, 2008, 0, 0}));
  // A first function that frees the slot does not stop the second of the row.
  gCalls.clear();
  // Slot 8 is emptied first, otherwise its calls would come before those of slot 9 in gCalls.
  ResetObjectSlot(gObjectSlots[8]);
  // The row is chosen once, before the first function runs. Setting the type to 0 in that function
  // therefore does not keep RecordSecond from being called.
  Use(OBJ_BOSS01, [](int slot) { gObjectSlots[slot].typeCode = 0; return 0; }, RecordSecond);
  GetUpdateRow(OBJ_BOSS01)->clearVelocityBetween = 0;
  Place(9, OBJ_BOSS01);
  UpdateObjects();
  ASSERT_FALSE(gCalls.empty());
  EXPECT_EQ(gCalls[0], 2009);  // the second function ran for slot 9
}

TEST_F(UpdatePassTest, TwoUpdateRowsCallTheirFunctionsInTheTablesOrder) {
  struct Row { int type; UpdateFunction first, second; int clear; };
  // The order matters for a pair: the second function works on what the first left in the slot.
  // These are the rows as SetUp restored them, without test functions.
  const Row rows[] = {
      {OBJ_BOSS01, UpdateEnemy, UpdateBoss01, 0},
      {OBJ_BOSS18, UpdateEnemy, UpdateBoss18, 0},
      {OBJ_DROPPER_ENEMY, UpdateEnemy, UpdateDropperEnemy, 0},
      {OBJ_CRAWLER_SPAWNER, UpdateCrawlerSpawner, UpdateWorldObject, 0},
      {OBJ_TRAIL_EMITTER, UpdateTrailEmitter, UpdateEnemy, 0},
      {OBJ_PLAYER_TRACKER, UpdatePlayerTracker, UpdateWorldObject, 0},
      {OBJ_STATIC_OBSTACLE, UpdateEnemy, UpdateWorldObject, 1},
      {OBJ_SIDE_EXTENDING_PART, UpdateWorldObject, UpdateSideExtendingPart, 0},
      {OBJ_PLATFORM, UpdateWorldObject, UpdatePlatform, 0},
      {OBJ_GROWING_BEAM, UpdateAttachedObject, UpdateGrowingBeam, 0},
      {OBJ_RING_SHOOTER, UpdateEnemy, UpdateBoss10FirstForm, 0},
      {OBJ_RING_SHOOTER_COMPANION, UpdateEnemy, UpdateBoss10FirstForm, 0},
      {OBJ_FADE_SPAWNER, UpdateEnemy, UpdateFadeSpawner, 0},
      {OBJ_BOSS12_FIRST_FORM, UpdateBoss12FirstForm, nullptr, 0},
      {OBJ_BOSS14_FIRST_FORM, UpdateBoss14FirstForm, nullptr, 0},
      {OBJ_FLOOR, UpdateFloor, nullptr, 0},
      {OBJ_SKY_BACKDROP, nullptr, nullptr, 0},
      {OBJ_SPARKLE, nullptr, nullptr, 0},
  };
  for (const Row& r : rows) {
    const UpdateRow* row = GetUpdateRow(r.type);
    EXPECT_EQ(row->first, r.first) << r.type;
    EXPECT_EQ(row->second, r.second) << r.type;
    EXPECT_EQ(row->clearVelocityBetween, r.clear) << r.type;
  }
  // Codes outside the table have no update.
  for (int code : std::vector<int>{-1, 0, 42, 998, 1000, 5000}) {
    // The returned pointer is read without a null check, so even a negative or far too large code
    // must yield a readable row.
    EXPECT_EQ(GetUpdateRow(code)->first, nullptr) << code;
  }
}

TEST_F(UpdatePassTest, TheFreezeStopsAllButTheSixExemptTypes) {
  const int exempt[] = {OBJ_BOSS17, OBJ_BURST_RING, OBJ_ATTACK_TITLE, OBJ_STAGE_BOUND_EFFECT,
                        OBJ_MAGIC_CIRCLE, OBJ_ORBITING_SPARKS};
  const int frozen[] = {OBJ_ENEMY_1, OBJ_BOSS18, OBJ_PLAYER_FLYING, OBJ_HUD, OBJ_FLOOR,
                        OBJ_STAGE_FLOW, OBJ_BULLET_1};
  // The exempt types take slots 0 to 5 and the frozen ones 6 to 12, so a slot number alone tells
  // the groups apart in the checks.
  int slot = 0;
  for (int t : exempt) {
    Use(t, RecordUpdate);
    Place(slot++, t);
  }
  for (int t : frozen) {
    Use(t, RecordUpdate);
    Place(slot++, t);
  }
  gFreezeFlag = 1;
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(gDrawOrderCount, slot);  // every object is still listed
  for (int i = 0; i < slot; ++i) {
    // A frozen object does not age either, which holds its animation and timers that depend on the
    // frame count.
    EXPECT_EQ(gObjectSlots[i].frameCount, i < 6 ? 1 : 0) << i;
  }
  // The flag is read per slot: an exempt update that clears it lets the rest run.
  gCalls.clear();
  // This type sits in slot 0, so the flag is cleared before the other slots are reached and all 13
  // objects run.
  Use(OBJ_BOSS17, [](int s) { gFreezeFlag = 0; gCalls.push_back(s); return 0; });
  UpdateObjects();
  EXPECT_EQ(gCalls.size(), static_cast<size_t>(slot));
}

// The player down suspends the stop (the stop itself stays set), and a
// respawn within the pass brings it back for the later slots.
TEST_F(UpdatePassTest, TheFreezeHoldsNobodyWhileThePlayerIsDown) {
  struct Case {
    const char* name;
    int hitState;
    std::vector<int> calls;
  } cases[] = {
      {"alive", 0, {1}},
      {"hit in the last frame", 1, {0, 1, 2, 3}},
      {"down", 2, {0, 1, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gCalls.clear();
    // Of these four types only the one in slot 1 is exempt from the freeze, which is why the
    // living player's case lists just that slot.
    Use(OBJ_PLAYER_DYING, RecordUpdate);
    Use(OBJ_BOSS17, RecordUpdate);
    Use(OBJ_PAUSE, RecordUpdate);
    Use(OBJ_BULLET_1, RecordUpdate);
    Place(0, OBJ_PLAYER_DYING);
    Place(1, OBJ_BOSS17);
    Place(2, OBJ_PAUSE);
    Place(3, OBJ_BULLET_1);
    gFreezeFlag = 1;
    // A state of 1 becomes 2 at the start of the pass, before a slot is visited, so it lifts the
    // freeze for the whole pass just as 2 does.
    gHitState = k.hitState;
    UpdateObjects();
    EXPECT_EQ(gCalls, k.calls);
    EXPECT_EQ(gFreezeFlag, 1);
  }
  gCalls.clear();
  // Slot 0 runs because the player is down and then ends that state. The freeze flag is still 1
  // from the loop, so slots 2 and 3 are held again and only the exempt slot 1 follows.
  Use(OBJ_PLAYER_DYING, [](int s) { gHitState = 0; gCalls.push_back(s); return 0; });
  gHitState = 2;
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{0, 1}));
  gHitState = 0;
}

TEST_F(UpdatePassTest, AFrozenEnemyKeepsItsCountAndPositionAndIsStillDrawn) {
  Place(3, OBJ_ENEMY_1, 100).frameCount = 7;
  Place(4, OBJ_BOSS17, 200);
  // Had this function run, the depth would have moved from 100 to 110, so the unchanged depth
  // below shows that it was held back.
  Use(OBJ_ENEMY_1, MoveDeeper);
  Use(OBJ_BOSS17, RecordUpdate);
  gFreezeFlag = 1;
  for (int frame = 0; frame < 3; ++frame) {
    // Emptied in each round so that a command from an earlier frame cannot pass for one of this
    // frame.
    ClearDisplayList();
    UpdateObjects();
    DrawObjects();
    EXPECT_EQ(gObjectSlots[3].frameCount, 7);
    EXPECT_EQ(gObjectSlots[3].z, 100);
    bool drawn = false;
    // Projected objects go on layer 1100 - z, so the enemy at depth 100 is found on layer 1000.
    for (int i = 0; i < gDrawCommandCount; ++i) drawn |= gDrawCommands[i].layer == 1000;
    EXPECT_TRUE(drawn);
  }
  EXPECT_EQ(gCalls, (std::vector<int>{4, 4, 4}));
}

TEST_F(UpdatePassTest, BlinkingAndDormancyDecideWhatIsDrawn) {
  struct Case {
    int blinkPeriod, frameCount, dormant;
    bool drawn;
  };
  // An object is hidden when its period is above 0 and frameCount % blinkPeriod is 1: 5 % 2 hides,
  // 2 % 3 does not, and a period of 1 leaves remainder 0. The sign has to be tested as well, since
  // a period of 0 cannot divide and 1 % -2 is also 1. Dormant hides at 1 but not at 2.
  const Case cases[] = {
      {2, 4, 0, true},  {2, 5, 0, false}, {2, -1, 0, true},  // -1 % 2 is -1, not 1
      {1, 1, 0, true},  {3, 1, 0, false}, {3, 2, 0, true},
      {0, 1, 0, true},  {-2, 1, 0, true},  // a period of 0 or less never blinks
      {1, 0, 1, false}, {1, 0, 2, true},
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    ObjectSlot& s = Place(0, OBJ_FLAT_SPRITE_A);
    s.blinkPeriod = c.blinkPeriod;
    s.frameCount = c.frameCount;
    s.dormant = c.dormant;
    ClearDisplayList();
    ClearDrawOrderList();
    // The key is added by hand, because a run of UpdateObjects would raise the frame count before
    // it is tested.
    AppendDrawOrderKey(s.z, 0);
    DrawObjects();
    EXPECT_EQ(gDrawCommandCount > 0, c.drawn)
        << c.blinkPeriod << " " << c.frameCount << " " << c.dormant;
  }
  // A dormant object is still updated.
  world_fixture::ClearObjectSlots();
  Use(OBJ_FLAT_SPRITE_A, RecordUpdate);
  Place(6, OBJ_FLAT_SPRITE_A).dormant = 1;
  UpdateObjects();
  EXPECT_EQ(gCalls, (std::vector<int>{6}));
}

TEST_F(UpdatePassTest, SomeTypesDrawWithAFixedBlendMode) {
  // The first three types queue a mode other than the one in their field, for instance 1 for an
  // enemy whose field says 3. The other three queue the field as it is, and alpha passes through
  // in both groups.
  const struct { int type, fieldMode, queuedMode; } cases[] = {
      {OBJ_ENEMY_1, 3, 1}, {OBJ_ENEMY_9, 0, 1}, {OBJ_TURRET, 4, 2},
      {OBJ_BULLET_5, 3, 3}, {OBJ_BOSS16, 4, 4}, {OBJ_DEBRIS, 2, 2},
  };
  for (const auto& c : cases) {
    world_fixture::ClearObjectSlots();
    ObjectSlot& s = Place(0, c.type);
    s.blendMode = c.fieldMode;
    s.alpha = 77;
    ClearDisplayList();
    DrawObjectBySlot(0);
    ASSERT_GE(gDrawCommandCount, 1) << c.type;
    EXPECT_EQ(gDrawCommands[0].kind, DRAW_BLEND_IMAGE_ROTATED_ABOUT) << c.type;
    EXPECT_EQ(gDrawCommands[0].blendMode, c.queuedMode) << c.type;
    EXPECT_EQ(gDrawCommands[0].blendParam, 77) << c.type;
  }
}

TEST_F(UpdatePassTest, TheStageBoundEffectIsFlatWhileItsStateIsNonZero) {
  ObjectSlot& s = Place(0, OBJ_STAGE_BOUND_EFFECT, 300);
  // A layer of its own, far from the projected 1100 - 300 = 800, makes it clear which of the two
  // ways of drawing was taken.
  s.layer = 1;
  s.state = 0;
  DrawObjectBySlot(0);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(gDrawCommands[0].layer, 800);  // projected: 1100 - z
  EXPECT_EQ(gDrawCommands[0].depth, 300);
  ClearDisplayList();
  s.state = 2;
  DrawObjectBySlot(0);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(gDrawCommands[0].layer, 1);  // flat, on its own layer
  // The flat way turns world units into pixels at 8 to 1, with no perspective: 1000 / 8 = 125.
  EXPECT_EQ(gDrawCommands[0].x, 1000 / 8);
  EXPECT_EQ(gDrawCommands[0].depth, -1);
}

TEST_F(UpdatePassTest, TypesWithoutADrawQueueNothing) {
  for (int code : std::vector<int>{0, OBJ_STAGE_FLOW, OBJ_AIM_CURSOR_PAD, OBJ_AIM_CURSOR_STICK,
                   OBJ_BANNER_CARRIER, 42, 999, 4321, -3}) {
    world_fixture::ClearObjectSlots();
    Place(0, code);
    ClearDisplayList();
    DrawObjectBySlot(0);
    EXPECT_EQ(gDrawCommandCount, 0) << code;
  }
}

TEST_F(UpdatePassTest, TheDrawPassWalksTheListInItsOrder) {
  Place(1, OBJ_FLAT_SPRITE_A).layer = 111;
  Place(2, OBJ_FLAT_SPRITE_A).layer = 222;
  // With equal depths and the order 2, 1, 2, the result can come only from the list itself:
  // drawing neither sorts nor drops repeated slots.
  AppendDrawOrderKey(0, 2);
  AppendDrawOrderKey(0, 1);
  AppendDrawOrderKey(0, 2);
  DrawObjects();
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_EQ(gDrawCommands[0].layer, 222);
  EXPECT_EQ(gDrawCommands[1].layer, 111);
  EXPECT_EQ(gDrawCommands[2].layer, 222);
}

TEST_F(UpdatePassTest, AFullDrawOrderListRefusesFurtherKeys) {
  // The remainder keeps the slots within 0 to 299 while the list fills to its capacity.
  for (int i = 0; i < DRAW_ORDER_CAPACITY; ++i) ASSERT_EQ(AppendDrawOrderKey(0, i % 300), 0);
  EXPECT_EQ(AppendDrawOrderKey(0, 1), -1);
  // A refused key leaves the count alone, so the entries already listed stay usable.
  EXPECT_EQ(gDrawOrderCount, DRAW_ORDER_CAPACITY);
}

// A sprite drawn into a fresh image: a filled disc with a ring and a band.
int MakeSprite(int size, uint32_t body, uint32_t ring) {
  const int image = MakeGraph(size, size);
  // The shapes go to the current target, so it has to be set back at the end or later drawing
  // would land in this sprite.
  SetDrawTarget(image);
  DrawCircleShape(size / 2, size / 2, size / 2 - 1, ring, 1);
  // Three pixels smaller in radius than the disc below it, which leaves the ring: for size 48 the
  // radii are 23 and 20.
  DrawCircleShape(size / 2, size / 2, size / 2 - 4, body, 1);
  DrawRect(2, size / 2 - 2, size - 2, size / 2 + 2, ring, 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  return image;
}

// Runs the whole path of a frame without the fixture, so it does its own setup: create objects,
// update them, sort the keys, queue the commands, flush them to the back buffer and look at the
// pixels. The picture is saved for viewing as well.
TEST(UpdatePassFrame, OneHeadlessFrameOfAFieldIsSavedAsAPicture) {
  ScratchDir dir(true);
  StartHeadlessPlatform();
  gRequestedScene = SCENE_STAGE01;
  SwitchScene(SCENE_STAGE01);
  ResetUpdateTable();
  world_fixture::ClearObjectSlots();
  gFreeSlotCursor = 0;
  ClearDrawOrderList();
  gHitState = 0;
  gFreezeFlag = 0;
  // A raised view: the horizon in the middle of the screen.
  world_fixture::SetUpProjection(120, (240.0 - 120) / 130.0);
  gFloorColour[0] = 100;
  gFloorColour[1] = 170;
  gFloorColour[2] = 100;
  gScore = 123450;
  gLives = 3;
  gStageNumber = 1;
  // Three kinds of enemy sprite with a soft floor shadow.
  const uint32_t colours[3][2] = {{MakeColor(230, 60, 60), MakeColor(255, 220, 120)},
                                  {MakeColor(70, 120, 240), MakeColor(200, 230, 255)},
                                  {MakeColor(240, 200, 40), MakeColor(120, 60, 20)}};
  const int shadow = MakeGraph(48, 16);
  SetDrawTarget(shadow);
  DrawEllipse(24, 8, 23, 7, MakeColor(20, 30, 20), 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  for (int k = 0; k < 3; ++k) {
    // Relies on the three enemy codes following one another and on the image set having the same
    // index as the type.
    ImageSet* set = ImageSetAt(OBJ_ENEMY_2 + k);
    set->frames[0] = MakeSprite(48, colours[k][0], colours[k][1]);
    set->shadowHandle = shadow;
    // Sizes are in world units, 8 to a pixel, so the 48-pixel sprite is 384 wide with its centre
    // at 192.
    set->width = set->height = 48 * 8;
    set->centreX = set->centreY = 24 * 8;
    set->shadowHeight = 16 * 8;
  }
  ASSERT_GE(CreateObject(OBJ_FLOOR, 0, 0, 0), 0);
  struct Placed { int type, x, y, z; } enemies[] = {
      {OBJ_ENEMY_2, 400, 1300, 60},   {OBJ_ENEMY_3, 1900, 1500, 90},
      {OBJ_ENEMY_4, 700, 900, 160},   {OBJ_ENEMY_2, 2000, 700, 260},
      {OBJ_ENEMY_3, 1100, 1100, 420}, {OBJ_ENEMY_4, 1500, 1700, 700},
  };
  // Slots are kept in the order of the table, so the first is the nearest enemy, at depth 60,
  // whose pixel is checked at the end.
  std::vector<int> enemySlots;
  for (const Placed& e : enemies) {
    const int slot = CreateObject(e.type, e.x, e.y, e.z);
    ASSERT_GE(slot, 0);
    ObjectSlot& s = gObjectSlots[slot];
    // Written again after the creation, so the pose does not depend on what the factory does with
    // the position for a type.
    s.x = e.x;
    s.y = e.y;
    s.z = e.z;
    s.frameBase = 0;
    s.animFrame = 0;
    s.animFrames = 1;
    // Posed for the picture: no movement script, no motion.
    s.scriptWait = 0;
    s.speed = 0;
    s.accel = 0;
    enemySlots.push_back(slot);
  }
  const int player = CreateObject(OBJ_PLAYER_FLYING, 1280, 1500, 0);
  ASSERT_GE(player, 0);
  gObjectSlots[player].guard = 0;
  const int hud = CreateObject(OBJ_HUD, 0, 0, 0);
  ASSERT_GE(hud, 0);
  gObjectSlots[hud].scoreValue = 500000;

  // The order counts: the update fills the key list, sorting arranges it by depth, and only then
  // does DrawObjects turn it into commands. Flushing comes last because it is what puts those
  // commands on the screen.
  UpdateObjects();
  SortOrderKeys(gDrawOrderList, gDrawOrderCount);  // what the shot test does
  ClearDisplayList();
  ClearDrawTarget();
  DrawObjects();
  DrawPlayerShots();
  // Taken before the flush; the loop over the shadows below uses this number to read the commands
  // afterwards.
  const int queued = gDrawCommandCount;
  FlushDisplayList();
  const std::string path = SaveHeadlessScreenshot("world_frame");
  std::printf("saved %s (%d commands)\n", path.c_str(), queued);

  // Every enemy was drawn and recorded a lock-on point; the near ones cast shadows.
  int shadows = 0;
  // Shadows are recognised by their layer, 12.
  for (int i = 0; i < queued; ++i) shadows += gDrawCommands[i].layer == 12;
  EXPECT_GE(shadows, 3);
  for (int slot : enemySlots) EXPECT_EQ(gObjectSlots[slot].lockState, 1) << slot;
  // The nearest enemy shows its body colour on screen.
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  ASSERT_NE(px, nullptr);
  int sx = 0, sy = 0;
  const double d = GetDepthScale(40.0, 60);
  const bool circle = gObjectSlots[enemySlots[0]].hitShape == HIT_SHAPE_CIRCLE;
  // A circle's position is its centre, while other shapes are placed by their corner, so half the
  // sprite is added: 24 * 8 = 192 gives 592 and 1492.
  const int ax = 400 + (circle ? 0 : 24 * 8), ay = 1300 + (circle ? 0 : 24 * 8);
  // Pulls the point toward the middle of the view at 1280, 960 by the depth scale, then goes to
  // pixels. At a scale of 1 an x of 400 lands on 50; as the scale falls toward 0 it approaches
  // 160.
  sx = static_cast<int>(1280 - (1280 - ax) * d) / 8;
  sy = static_cast<int>(960 - (960 - ay) * d) / 8;
  // Checked before the index is formed, so a wrong projection fails the test instead of reading
  // outside the buffer.
  ASSERT_TRUE(sx >= 0 && sx < w && sy - 8 >= 0 && sy < h);
  // Eight pixels above the centre, because the middle of the sprite is covered by the band in the
  // ring colour. The mask drops the top byte, leaving only the colour to compare.
  EXPECT_EQ(px[(sy - 8) * w + sx] & 0xFFFFFF, colours[0][0] & 0xFFFFFF);
  EndPlatform();
}

}  // namespace
