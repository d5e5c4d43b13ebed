// The ending roll: its set-up, a page every 360 frames, the skip on button
// 1, the end mark and the wait for the last classed objects, game over; the
// pages' captions and enemies, the image sets cut afresh from the stage
// sheets (also from missing, damaged and too small sheets), and the
// placeholder sheets giving every page its pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "core/view.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "stages/ending_roll.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/assetgen/sheet_cells.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;
using world_fixture::PlaceObject;

enum { HALF_SLOT = 1, FULL_SLOT = 2, FLOW_SLOT = 3, PLAYER_SLOT = 4 };
enum { SENTINEL = 7777 };

std::vector<int> gPagesRun;
int gEndAt = 54;

int FakePages(int code, int /*x*/, int /*y*/, int /*z*/) {
  gPagesRun.push_back(code);
  return code == gEndAt ? 99 : -1;
}

class EndingRollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    world_fixture::ClearWorkTables();
    world_fixture::ClearImageSets();
    gFreeSlotCursor = 0;
    PlaceObject(HALF_SLOT, OBJ_HALF_SPEED_LAYER, 0, 0, 0).state = LAYER_HIDDEN;
    PlaceObject(FULL_SLOT, OBJ_FULL_SPEED_LAYER, 0, 0, 0).state = LAYER_HIDDEN;
    PlaceObject(FLOW_SLOT, OBJ_STAGE_FLOW, 0, 0, 0).frameCount = 77;
    PlaceObject(PLAYER_SLOT, OBJ_PLAYER_FLYING, 1280, 1920, 40);
    gBackgroundSlots[0] = -1;
    gBackgroundSlots[1] = HALF_SLOT;
    gBackgroundSlots[2] = FULL_SLOT;
    gStageFlowSlot = FLOW_SLOT;
    gInputSlot = PLAYER_SLOT;
    gStageNumber = 99;
    gStageReached = 19;
    gDifficulty = 1;
    gHitState = 0;
    gPadBits = 0;
    gRunning = 1;
    gPlayerPlaneZ = 40;
    gSpawnZ = 800;
    gTimelineIndex = 500;
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;
    world_fixture::SetSetSize(OBJ_ENEMY_9, 960, 800);
    gPagesRun.clear();
    gEndAt = 54;
  }
  void TearDown() override {
    SetStageEventRunner(nullptr);
    gRunning = 1;
    DeleteAllImages(0);
  }
  static ObjectSlot& Flow() { return gObjectSlots[FLOW_SLOT]; }
  static int Step() {
    Flow().frameCount = (Flow().frameCount + 1) % 65536;
    return RunEndingRollFlow(FLOW_SLOT);
  }
  static const ObjectSlot* Showcase() { return SlotAt(Flow().save2); }
};

// ---------------------------------------------------------------- set-up
TEST_F(EndingRollTest, SetUpShowsTheShowcaseAndPageZeroInTheSameUpdate) {
  gFloorColourTarget[1] = gCeilingColourTarget[1] = 0;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(CountOfType(OBJ_PLAYER_FLYING), 0) << "the flying player leaves";
  EXPECT_EQ(gInputSlot, -1);
  EXPECT_EQ(gObjectSlots[HALF_SLOT].state, LAYER_RISING);
  EXPECT_EQ(gObjectSlots[FULL_SLOT].state, LAYER_RISING);
  const int green[3] = {100, 170, 100};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(gFloorColourTarget[c], green[c]);
    EXPECT_EQ(gCeilingColourTarget[c], gFloorColourTarget[c]);
  }
  EXPECT_EQ(gVanishX, 160);
  EXPECT_EQ(gHorizonY, 200);
  const ObjectSlot* s = Showcase();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->typeCode, OBJ_ENEMY_9);
  EXPECT_EQ(s->hitPoints, 1);
  EXPECT_EQ(std::make_tuple(s->x, s->y, s->z), std::make_tuple(1280, 1920 - 400, 40));
  EXPECT_EQ(std::make_tuple(s->frameBase, s->animFrame, s->animFrames, s->animPeriod),
            std::make_tuple(4, 0, 4, 4));
  EXPECT_EQ(std::make_tuple(s->scriptIndex, s->scriptStep, s->scriptWait), std::make_tuple(0, -1, 1));
  EXPECT_EQ(Flow().subState, 1);
  EXPECT_EQ(Flow().frameCount, 0);
  // Page 0 came at once: its one carrier and 12 letters.
  EXPECT_EQ(gTimelineIndex, 1);
  EXPECT_EQ(CountOfType(OBJ_BANNER_CARRIER), 1);
  EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 12);
}

// Only the flying player is taken away; any other input owner stays.
TEST_F(EndingRollTest, OnlyAFlyingInputOwnerIsRemoved) {
  struct Case {
    int type;
    bool owns;
    bool removed;
  };
  const Case cases[] = {
      {OBJ_PLAYER_FLYING, true, true},
      {OBJ_PLAYER_FLYING, false, false},
      {OBJ_PLAYER_VEHICLE, true, false},
      {OBJ_PLAYER_FREE_FLIGHT, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    gObjectSlots[PLAYER_SLOT].typeCode = c.type;
    gInputSlot = c.owns ? PLAYER_SLOT : -1;
    Step();
    EXPECT_EQ(CountOfType(c.type), c.removed ? 0 : 1) << c.type;
    if (!c.removed) { EXPECT_EQ(gObjectSlots[PLAYER_SLOT].typeCode, c.type); }
    EXPECT_EQ(gInputSlot, c.owns && !c.removed ? PLAYER_SLOT : -1) << c.type;
  }
}

// ---------------------------------------------------------------- pages and the end
TEST_F(EndingRollTest, APageEvery360FramesThenTheEndMarkAndTheWait) {
  SetStageEventRunner(FakePages);
  gEndAt = 3;
  std::map<int, int> pageAt;  // page -> frames after the set-up
  for (int frame = 0; frame <= 1200; ++frame) {
    const size_t before = gPagesRun.size();
    Step();
    if (gPagesRun.size() > before) pageAt[gPagesRun.back()] = frame;
  }
  EXPECT_EQ(pageAt, (std::map<int, int>{{0, 0}, {1, 360}, {2, 720}, {3, 1080}}));
  // The end mark sends the showcase off; the roll waits for it.
  EXPECT_EQ(Flow().subState, 2);
  EXPECT_EQ(Showcase()->velZ, 2);
  EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 0);
  // Anything classed holds game over back; unclassed objects do not.
  gObjectSlots[Flow().save2].typeCode = OBJ_NONE;
  PlaceObject(40, OBJ_BANNER_CARRIER, 0, 0, 0);
  ObjectSlot& enemy = PlaceObject(41, OBJ_DROPPER_ENEMY, 0, 0, 0);
  enemy.hitClass = HIT_CLASS_ENEMY;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 0);
  enemy.typeCode = OBJ_NONE;
  Step();
  ASSERT_EQ(CountOfType(OBJ_GAME_OVER), 1);
  const ObjectSlot& over = gObjectSlots[gInputSlot];
  EXPECT_EQ(over.typeCode, OBJ_GAME_OVER);
  EXPECT_EQ(std::make_tuple(over.x, over.y), std::make_tuple(1280, -640));
  EXPECT_EQ(Flow().subState, 10);
  for (int i = 0; i < 400; ++i) Step();
  EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 1) << "one game over only";
  EXPECT_EQ(gPagesRun.size(), 4u);
}

// Button 1 held skips the roll: the showcase recedes, game over takes the
// input with the button latched. Exactly one game over, whenever it comes.
TEST_F(EndingRollTest, ButtonOneSkipsTheRoll) {
  struct Case {
    const char* name;
    int heldFrom;    // frames after the set-up
    int bits;
    int endAt;
    bool skipped;
  };
  const Case cases[] = {
      {"held at the start", 0, BTN_1, 54, true},
      {"held later", 500, BTN_1, 54, true},
      {"in the frame of the end mark", 720, BTN_1, 2, true},
      {"other buttons", 0, BTN_2 | BTN_3 | BTN_PAUSE | BTN_UP, 54, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetStageEventRunner(FakePages);
    gEndAt = c.endAt;
    for (int frame = 0; frame <= c.heldFrom + 5; ++frame) {
      gPadBits = frame >= c.heldFrom ? c.bits : 0;
      Step();
      if (frame == c.heldFrom && c.skipped) {
        EXPECT_EQ(Flow().subState, 10);
        EXPECT_EQ(gPagesRun.size(), static_cast<size_t>(c.heldFrom / 360 + 1))
            << "the page of the frame still comes";
      }
    }
    if (!c.skipped) {
      EXPECT_EQ(Flow().subState, 1);
      EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 0);
      continue;
    }
    EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 1);
    ASSERT_TRUE(IsValidSlot(gInputSlot));
    EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_GAME_OVER);
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
    EXPECT_EQ(Showcase()->velZ, 2);
  }
}

// While the player is down the roll stands still: no page, no skip.
TEST_F(EndingRollTest, StandsStillWhileThePlayerIsDown) {
  SetStageEventRunner(FakePages);
  Step();
  gHitState = 2;
  gPadBits = BTN_1;
  Flow().frameCount = 359;
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(gPagesRun.size(), 1u);
  EXPECT_EQ(Flow().subState, 1);
  EXPECT_EQ(CountOfType(OBJ_GAME_OVER), 0);
}

// A full table: no showcase (nothing recedes), and no game over, so the
// program ends after the frame.
TEST_F(EndingRollTest, FullTableEndsTheProgramWhenGameOverCannotCome) {
  SetStageEventRunner(FakePages);
  world_fixture::FillFreeSlots(OBJ_SPARKLE);
  gObjectSlots[PLAYER_SLOT].typeCode = OBJ_SPARKLE;
  gInputSlot = -1;
  gPadBits = BTN_1;
  Step();
  EXPECT_EQ(Flow().save2, -1);
  EXPECT_EQ(Flow().subState, 10);
  EXPECT_EQ(gInputSlot, -1);
  EXPECT_EQ(gRunning, 0);
}

// ---------------------------------------------------------------- the pages' objects
// Captions per page as carriers (script 11 start step, columns, letters);
// page 1's second carrier also has its two small lines.
struct CaptionRow {
  int step, columns, letters;
};
const std::vector<std::vector<CaptionRow>> kCaptions = {
    {{10, 13, 12}},                 // 0
    {{0, 10, 9}, {10, 14, 13}},     // 1
    {{10, 5, 5}},                   // 2
    {{0, 7, 7}, {10, 4, 4}},        // 3
    {{0, 13, 12}, {10, 9, 9}},      // 4
    {{0, 7, 7}, {10, 4, 4}},        // 5
    {{0, 14, 13}, {10, 9, 9}},      // 6
    {{0, 9, 8}, {10, 9, 9}},        // 7
    {{30, 14, 13}, {10, 10, 9}},    // 8
    {{10, 16, 14}},                 // 9
    {{10, 4, 4}},                   // 10
    {{20, 6, 6}}, {{20, 6, 6}}, {{20, 6, 6}}, {{20, 8, 8}}, {{20, 7, 7}},           // 11-15
    {{20, 7, 7}}, {{20, 4, 4}}, {{20, 4, 4}}, {{20, 11, 11}}, {{20, 6, 6}},         // 16-20
    {{20, 15, 15}}, {{20, 11, 11}}, {{20, 9, 9}}, {{20, 5, 5}}, {{20, 9, 9}},       // 21-25
    {{20, 9, 9}}, {{20, 12, 12}}, {{20, 13, 13}}, {{20, 11, 11}}, {{20, 13, 13}},   // 26-30
    {{20, 12, 12}}, {{20, 10, 10}}, {{20, 17, 17}}, {{20, 5, 5}}, {{20, 5, 5}},     // 31-35
    {{20, 11, 11}}, {{20, 19, 19}}, {{20, 16, 16}}, {{20, 13, 13}}, {{20, 13, 13}}, // 36-40
    {{20, 14, 14}}, {{20, 14, 14}}, {{20, 12, 12}}, {{20, 16, 16}}, {{20, 15, 15}}, // 41-45
    {{20, 12, 12}}, {{20, 13, 13}}, {{20, 13, 13}}, {{20, 15, 15}}, {{20, 16, 16}}, // 46-50
    {{20, 15, 15}},                 // 51
    {{10, 7, 6}},                   // 52
    {{0, 12, 11}, {10, 3, 3}},      // 53
};

// The enemy of each page from 11 to 51 and its start step on script 11.
const std::vector<std::pair<int, int>> kEnemies = {
    {123, 0}, {123, 0}, {123, 0}, {121, 0}, {125, 0}, {125, 0}, {120, 0}, {120, 0},  // 11-18
    {120, 0}, {124, 0}, {127, 0}, {120, 0}, {120, 0}, {120, 0}, {122, 0}, {122, 0},  // 19-26
    {123, 0}, {122, 0}, {122, 0}, {134, 0}, {134, 0}, {134, 0}, {134, 0}, {134, 60}, // 27-34
    {134, 70}, {134, 80}, {134, 60}, {134, 70}, {134, 80}, {134, 60}, {134, 70},     // 35-41
    {134, 80}, {134, 60}, {134, 70}, {134, 80}, {134, 80}, {134, 60}, {134, 70},     // 42-48
    {134, 80}, {37, 60}, {134, 60},                                                  // 49-51
};

TEST_F(EndingRollTest, EveryPageMakesItsCarriersLettersAndEnemy) {
  ASSERT_EQ(kCaptions.size(), 54u);
  ASSERT_EQ(kEnemies.size(), 41u);
  ScratchDir dir(true);
  for (int page = 0; page < 54; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    EXPECT_EQ(RunEndingRollPage(page), -1);
    // Carriers in slot order are the order they were made in.
    std::vector<int> carriers;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (gObjectSlots[i].typeCode == OBJ_BANNER_CARRIER) carriers.push_back(i);
    }
    const std::vector<CaptionRow>& want = kCaptions[page];
    ASSERT_EQ(carriers.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      const ObjectSlot& c = gObjectSlots[carriers[k]];
      EXPECT_EQ(std::make_tuple(c.x, c.y, c.z), std::make_tuple(1280, -3000, 720));
      EXPECT_EQ(std::make_tuple(c.scriptIndex, c.scriptStep, c.scriptWait),
                std::make_tuple(11, want[k].step - 1, 1));
      // The centred caption's letters stand 136 apart around the carrier, in
      // columns 1..c; page 1's lines ride lower.
      std::set<int> columns;
      int small = 0;
      for (const ObjectSlot& l : gObjectSlots) {
        if (l.typeCode != OBJ_BANNER_LETTER || l.subState != carriers[k]) continue;
        EXPECT_GT(l.frameBase, 0);
        EXPECT_LT(l.frameBase, 58);
        if (l.save1 != 0) {
          ++small;
          continue;
        }
        const int twice = l.save0 + 68 + 68 * want[k].columns;
        EXPECT_EQ(twice % 136, 0) << l.save0;
        columns.insert(twice / 136);
      }
      EXPECT_EQ(static_cast<int>(columns.size()), want[k].letters);
      if (!columns.empty()) {
        EXPECT_GE(*columns.begin(), 1);
        EXPECT_LE(*columns.rbegin(), want[k].columns);
      }
      EXPECT_EQ(small, page == 1 && k == 1 ? 20 + 19 : 0);
    }
    const int enemies = CountOfType(OBJ_ENEMY_1) + CountOfType(OBJ_ENEMY_2) +
                        CountOfType(OBJ_ENEMY_3) + CountOfType(OBJ_ENEMY_4) +
                        CountOfType(OBJ_ENEMY_5) + CountOfType(OBJ_ENEMY_6) +
                        CountOfType(OBJ_ENEMY_8) + CountOfType(OBJ_DROPPER_ENEMY) +
                        CountOfType(OBJ_PLAYER_FREE_FLIGHT);
    if (page < 11 || page > 51) {
      EXPECT_EQ(enemies, 0);
      continue;
    }
    ASSERT_EQ(enemies, 1);
    const auto [type, step] = kEnemies[page - 11];
    const ObjectSlot& e = gObjectSlots[FirstOfType(type)];
    EXPECT_EQ(std::make_tuple(e.x, e.y, e.z), std::make_tuple(1280, -3000, 720));
    EXPECT_EQ(std::make_tuple(e.scriptIndex, e.scriptStep, e.scriptWait),
              std::make_tuple(11, step - 1, 1));
    EXPECT_LT(FirstOfType(type), carriers[0]) << "the enemy comes before its caption";
  }
}

// Page 1's small lines: 7 px (56 units) from letter to letter from the
// carrier's x, at 200 and 290 below it.
TEST_F(EndingRollTest, PageOneHasTwoLeftAlignedLines) {
  RunEndingRollPage(1);
  std::map<int, std::set<int>> lines;
  for (const ObjectSlot& l : gObjectSlots) {
    if (l.typeCode == OBJ_BANNER_LETTER && l.save1 != 0) lines[l.save1].insert(l.save0);
  }
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& [dy, xs] : lines) {
    SCOPED_TRACE(dy);
    EXPECT_TRUE(dy == 200 || dy == 290);
    EXPECT_EQ(static_cast<int>(xs.size()), dy == 200 ? 20 : 19);
    for (int x : xs) {
      EXPECT_EQ(x % 56, 0);
      EXPECT_LT(x / 56, dy == 200 ? 23 : 21);
    }
    EXPECT_EQ(*xs.begin(), 0);
  }
}

TEST_F(EndingRollTest, OtherPageNumbersMakeNothing) {
  struct Case {
    int page, result;
  };
  for (const Case& c : {Case{54, 99}, Case{55, -1}, Case{99, -1}, Case{-1, -1}, Case{-54, -1},
                        Case{1000, -1}}) {
    world_fixture::ClearObjectSlots();
    EXPECT_EQ(RunEndingRollPage(c.page), c.result) << c.page;
    int made = 0;
    for (const ObjectSlot& s : gObjectSlots) made += s.typeCode != 0;
    EXPECT_EQ(made, 0) << c.page;
  }
}

// A carrier that cannot be made makes no letters; an enemy that cannot be
// made leaves its caption.
TEST_F(EndingRollTest, AFullTableLosesWhatItCannotHold) {
  ScratchDir dir(true);
  world_fixture::ClearObjectSlots();
  world_fixture::FillFreeSlots(OBJ_SPARKLE);
  EXPECT_EQ(RunEndingRollPage(11), -1);
  EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 0);
  // One free slot: the enemy takes it, the carrier is lost.
  gObjectSlots[10].typeCode = OBJ_NONE;
  RunEndingRollPage(11);
  EXPECT_EQ(gObjectSlots[10].typeCode, OBJ_ENEMY_4);
  EXPECT_EQ(CountOfType(OBJ_BANNER_CARRIER), 0);
  EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 0);
}

// ---------------------------------------------------------------- image sets
// Each page cuts its type's set afresh: n frames, frame 62 on pages 20, 27
// and 34, the shadow; the sizes follow frame 0 and the shadow cell; the
// frames above n keep what they held.
TEST_F(EndingRollTest, PagesCutTheirSetsFromTheSheets) {
  ScratchDir dir(true);
  for (int page = 11; page <= 51; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const RollEnemyPage* e = RollEnemyPageOf(page);
    ASSERT_NE(e, nullptr);
    ImageSet& set = *ImageSetAt(e->type);
    for (int& f : set.frames) f = SENTINEL;
    set.boxLeft = 11;
    set.radius = 12;
    world_fixture::ClearObjectSlots();
    RunEndingRollPage(page);
    for (int f = 0; f < e->frameCount; ++f) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(set.frames[f], &w, &h), 0) << "frame " << f;
      EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(e->frames[f].w, e->frames[f].h));
    }
    for (int f = e->frameCount; f < 62; ++f) EXPECT_EQ(set.frames[f], SENTINEL) << "frame " << f;
    const bool has62 = page == 20 || page == 27 || page == 34;
    EXPECT_EQ(e->frame62.w > 0, has62);
    if (has62) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(set.frames[62], &w, &h), 0);
      EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(e->frame62.w, e->frame62.h));
    } else {
      EXPECT_EQ(set.frames[62], SENTINEL);
    }
    int sw = 0, sh = 0;
    ASSERT_EQ(GetImageSize(set.shadowHandle, &sw, &sh), 0);
    EXPECT_EQ(std::make_tuple(sw, sh), std::make_tuple(e->shadow.w, e->shadow.h));
    EXPECT_EQ(set.width, 8 * e->frames[0].w);
    EXPECT_EQ(set.height, 8 * e->frames[0].h);
    EXPECT_EQ(set.shadowHeight, 8 * e->shadow.h);
    EXPECT_EQ(set.centred, 1);
    EXPECT_EQ(std::make_tuple(set.centreX, set.centreY), std::make_tuple(set.width / 2, set.height / 2));
    EXPECT_EQ(std::make_tuple(set.boxLeft, set.radius), std::make_tuple(11, 12)) << "the box stays";
  }
  // Page 39's dropper is as wide as its frames (93 px), not as its 54 px shadow.
  RunEndingRollPage(39);
  EXPECT_EQ(gImageSets[OBJ_DROPPER_ENEMY].width, 744);
  // Page 23 runs forward and back on six frames cut from four cells.
  const RollEnemyPage* p23 = RollEnemyPageOf(23);
  EXPECT_EQ(std::make_tuple(p23->frames[4].y, p23->frames[5].y),
            std::make_tuple(p23->frames[2].y, p23->frames[1].y));
}

// A dropper of an earlier page still in the field shows the later page's
// pictures: they belong to the set. The old cells are released.
TEST_F(EndingRollTest, AnEarlierEnemyShowsTheReloadedPictures) {
  ScratchDir dir(true);
  RunEndingRollPage(30);
  const int first = FirstOfType(OBJ_DROPPER_ENEMY);
  ASSERT_GE(first, 0);
  const int oldFrame = gImageSets[OBJ_DROPPER_ENEMY].frames[0];
  RunEndingRollPage(31);
  EXPECT_EQ(gObjectSlots[first].typeCode, OBJ_DROPPER_ENEMY);
  const int newFrame = gImageSets[OBJ_DROPPER_ENEMY].frames[0];
  EXPECT_NE(newFrame, oldFrame);
  int w = 0, h = 0;
  EXPECT_NE(GetImageSize(oldFrame, &w, &h), 0) << "released";
  EXPECT_EQ(GetImageSize(newFrame, &w, &h), 0);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A 24-bit picture of w x h, every pixel grey.
std::vector<uint8_t> SmallBmp(int w, int h) {
  const int row = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + static_cast<size_t>(row) * h, 0x80);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  for (size_t i = 0; i < 54; ++i) b[i] = 0;
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  return b;
}

// A missing, damaged or too small sheet gives invalid cells and zero sizes;
// the enemy is still made and drawing it draws nothing.
TEST_F(EndingRollTest, SheetsThatAreMissingDamagedOrSmallDrawNothing) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // empty: no file
  };
  std::vector<uint8_t> damaged = SmallBmp(600, 1024);
  damaged.resize(100);
  const Case cases[] = {{"missing", {}}, {"damaged", damaged}, {"small", SmallBmp(100, 100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (!c.file.empty()) WriteFile("image/QV_STAGE02.bmp", c.file);
    world_fixture::ClearObjectSlots();
    ImageSet& set = gImageSets[OBJ_ENEMY_4];
    set.width = 99;
    EXPECT_EQ(RunEndingRollPage(11), -1);
    EXPECT_EQ(std::make_tuple(set.frames[0], set.frames[1], set.shadowHandle),
              std::make_tuple(-1, -1, -1));
    EXPECT_EQ(std::make_tuple(set.width, set.height, set.shadowHeight), std::make_tuple(0, 0, 0));
    const int enemy = FirstOfType(OBJ_ENEMY_4);
    ASSERT_GE(enemy, 0);
    EXPECT_EQ(CountOfType(OBJ_BANNER_LETTER), 6);
    ClearDisplayList();
    DrawObjectBySlot(enemy);
    for (int i = 0; i < gDrawCommandCount; ++i) {
      if (gDrawCommands[i].kind >= DRAW_PIXEL) continue;  // shapes carry colours, not images
      int w = 0, h = 0;
      EXPECT_NE(GetImageSize(gDrawCommands[i].handle, &w, &h), 0) << "command " << i;
    }
  }
}

// ---------------------------------------------------------------- placeholder pictures
// Every cell a page cuts is a cell of the placeholder layout, and shows a picture.
TEST_F(EndingRollTest, PlaceholderSheetsGiveEveryPageItsPictures) {
  ScratchDir dir(true);
  std::set<std::tuple<std::string, int, int, int, int>> layout;
  for (int i = 0; i < assetgen::kSheetCellCount; ++i) {
    const assetgen::SheetCell& c = assetgen::kSheetCells[i];
    layout.insert({c.sheet, c.x, c.y, c.w, c.h});
  }
  for (int page = 11; page <= 51; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const RollEnemyPage* e = RollEnemyPageOf(page);
    const std::string sheet = std::string(e->sheet).substr(6);  // after "image\"
    std::vector<RollCell> cells(e->frames, e->frames + e->frameCount);
    cells.push_back(e->shadow);
    if (e->frame62.w > 0) cells.push_back(e->frame62);
    const int handle = LoadImageFile(e->sheet, 0);
    ASSERT_GE(handle, 0);
    for (const RollCell& c : cells) {
      EXPECT_TRUE(layout.count({sheet, c.x, c.y, c.w, c.h}))
          << sheet << " (" << c.x << ", " << c.y << ") " << c.w << "x" << c.h;
      ImageView v;
      ASSERT_TRUE(LookupImage(DeriveSubImage(c.x, c.y, c.w, c.h, handle), &v));
      int shown = 0;
      for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) shown += (v.pixels[y * v.pitch + x] & 0xFFFFFF) != 0;
      }
      EXPECT_GE(shown, v.width * v.height / 5) << "(" << c.x << ", " << c.y << ")";
    }
  }
}

}  // namespace
