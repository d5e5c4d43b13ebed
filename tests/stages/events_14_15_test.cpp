// The timeline event scripts of stages 14 and 15: the crowned poles and the
// column rows placed by the sizes of each stage's own sheet, the formations
// and single enemies with their scripts, which codes take the pan shift,
// the codes shared with stages 7, 8 and 14, boss 7 as the mid-boss, boss
// 12 and its 43-part first form, boss 13 with its fading part, the floor's
// darkening, and how a full object table cuts every piece short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/view.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using event_fixture::Field;
using event_fixture::kAny;
using event_fixture::kGround;
using event_fixture::kH;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

// Fixture for the tables below. Several tests call SetUp() again inside their loop, so one table
// row cannot leave objects or globals for the next. Because SetUp() puts the stage number back to
// 14, a row for stage 15 has to set gStageNumber after that call, not before it.
class Stage1415EventsTest : public event_fixture::EventScriptTest {
 protected:
  // The base fixture runs first, so the two values set here are the ones a test starts with.
  void SetUp() override {
    EventScriptTest::SetUp();
    gFarZ = 1000;
    gStageNumber = 14;
  }
  // Any stage other than 14 goes to the stage 15 script, so a table row must hold 14 or 15. The
  // result is the script's own: a boss's slot for the boss codes, -1 for codes that start no boss.
  static int Run(int stage, int code, int x, int y) {
    return stage == 14 ? RunStage14Events(code, x, y) : RunStage15Events(code, x, y);
  }
  // Label for failure messages. The tables run many codes through one assertion, and without it a
  // failure would not tell which row broke.
  static std::string What(int stage, int code) {
    return "stage " + std::to_string(stage) + " code " + std::to_string(code);
  }
};

TEST_F(Stage1415EventsTest, TheStageSheetsGiveTheSizesTheScriptsPlaceBy) {
  struct Case {
    int stage, set, width, height;
  };
  // The later placement tests work from these numbers: 1920 - 1000 = 920 is the top of a stage 14
  // pole, 1920 - 952 = 968 the top of a standing stage 15 block. If a sheet changes, this test
  // fails first and explains the others.
  const Case cases[] = {
      {14, OBJ_OBSTACLE_2, 8, 1000}, {14, OBJ_OBSTACLE_3, 2080, 1328},
      {15, OBJ_OBSTACLE_2, 568, 1880}, {15, OBJ_OBSTACLE_3, 928, 1920},
      {15, OBJ_OBSTACLE_4, 928, 952},  {15, OBJ_OBSTACLE_6, 568, 952},
      {15, OBJ_OBSTACLE_7, 688, 576},
  };
  for (const Case& c : cases) {
    event_fixture::UseStageSheetSets(c.stage);
    EXPECT_EQ(gImageSets[c.set].width, c.width) << c.stage << " set " << c.set;
    EXPECT_EQ(gImageSets[c.set].height, c.height) << c.stage << " set " << c.set;
  }
  // Boss 12's first form keeps each picture group's size in place of its
  // frames g + 5 and g + 6.
  event_fixture::UseStageSheetSets(14);
  // Each row is a group's first frame, then its width and height. For group 10, frames[15] must be
  // 816 and frames[16] must be 736.
  const int groups[4][3] = {{0, 648, 912}, {10, 816, 736}, {20, 464, 1056}, {30, 392, 288}};
  for (const auto& g : groups) {
    EXPECT_EQ(gImageSets[OBJ_BOSS12_FIRST_FORM].frames[g[0] + 5], g[1]) << g[0];
    EXPECT_EQ(gImageSets[OBJ_BOSS12_FIRST_FORM].frames[g[0] + 6], g[2]) << g[0];
  }
}

TEST_F(Stage1415EventsTest, PolesAndColumnsStandWhereTheStageSheetsPutThem) {
  // Stage 14: a pole 8 wide (its set takes the width of its 1 x 1 shadow
  // cell) and 1000 high stands at y 920, its crown 960 to the left and
  // 1144 above it. Pixel (200, 150) with pan 2 at scroll 6: planeX 320,
  // panShift -8 * (760 * 2 / 6) = -2024 (eventX -1704).
  const std::vector<std::pair<Field, int>> crownBox = {
      {&ObjectSlot::hitX1, 520}, {&ObjectSlot::hitY1, 442}, {&ObjectSlot::hitX2, 1560},
      {&ObjectSlot::hitY2, 885}};
  // One pole and its crown, in the order the script makes them. The offsets 960 and 1144 are fixed
  // distances from the pole and do not follow the crown's size, as the odd-size test also shows
  // with a crown 301 wide.
  auto crowned = [](int poleX, std::vector<std::pair<Field, int>> box) {
    return std::vector<Obj>{Plain(OBJ_OBSTACLE_2, poleX, 920, 800),
                            Plain(OBJ_OBSTACLE_3, poleX - 960, 920 - 1144, 800, std::move(box))};
  };
  // Two crowned poles, the left one 2560 before the shift and the right one 5120 after it, each
  // moved back by 4, half the pole's width. Code 5 passes the pan shift, giving -2024 - 2560 - 4 =
  // -4588 for the left pole; code 6 passes 0 and stays put under the pan.
  auto pair = [&](int shift) {
    std::vector<Obj> out = crowned(shift - 2560 - 4, {});
    const std::vector<Obj> right = crowned(shift + 5120 - 4, {});
    out.insert(out.end(), right.begin(), right.end());
    return out;
  };
  // Objects in a row at y 0 and depth 800. For code 2 the x values come from a width of 568, not
  // from the 928 of the placed type: -2560 - 284 = -2844 and 5120 + 284 = 5404.
  auto ground = [](int type, std::initializer_list<int> xs) {
    std::vector<Obj> out;
    for (int x : xs) out.push_back(Plain(type, x, 0, 800));
    return out;
  };
  // Stage 15: 21 columns 928 wide from -8464; lower blocks at k = -4, 0, 4
  // (code 3) or -2, 2 (code 4), all hanging from the top.
  auto columns = [](std::initializer_list<int> blocks) {
    std::vector<Obj> out;
    for (int k = -10; k <= 10; ++k) {
      bool block = false;
      for (int b : blocks) block = block || b == k;
      out.push_back(Plain(block ? OBJ_OBSTACLE_4 : OBJ_OBSTACLE_3, 1280 - 464 + 928 * k, 0, 800));
    }
    return out;
  };
  // Hanging and standing blocks are the same type and differ in frameBase and y: 0 at the top of
  // the screen, 968 for a block 952 high whose foot is on 1920.
  const std::vector<std::pair<Field, int>> hanging = {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
                                                      {&ObjectSlot::frameBase, 0}};
  const std::vector<std::pair<Field, int>> standing = {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
                                                       {&ObjectSlot::frameBase, 1}};
  struct Case {
    int stage, code;
    std::vector<Obj> objects;
  };
  const Case cases[] = {
      {14, 3, crowned(-1704 - 4, crownBox)},
      {14, 5, pair(-2024)},
      {14, 6, pair(0)},
      {15, 2, ground(OBJ_OBSTACLE_3, {-2844, 5404})},  // by the width of type 102
      {15, 3, columns({-4, 0, 4})},
      {15, 4, columns({-2, 2})},
      {15, 5, {Plain(OBJ_OBSTACLE_6, 320, 0, 800, hanging)}},
      {15, 6, {Plain(OBJ_OBSTACLE_6, 320, 1920 - 952, 800, standing)}},
      {15, 7, {Plain(OBJ_OBSTACLE_6, 320 - 568, 0, 800, hanging), Plain(OBJ_OBSTACLE_6, 320, 0, 800, hanging),
               Plain(OBJ_OBSTACLE_6, 320 + 568, 0, 800, hanging)}},
      {15, 8, {Plain(OBJ_OBSTACLE_6, 320 - 568, 968, 800, standing), Plain(OBJ_OBSTACLE_6, 320, 968, 800, standing),
               Plain(OBJ_OBSTACLE_6, 320 + 568, 968, 800, standing)}},
  };
  // The order matters here: the sheet sizes and the pan speed go in after SetUp() and before the
  // event, since the script reads them while it places the objects.
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    event_fixture::UseStageSheetSets(c.stage);
    gPanSpeedX = 2;
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    ExpectObjects(c.objects, What(c.stage, c.code));
  }
}

// Sizes that do not divide evenly show in which order the script multiplies and divides. 301 * 3 /
// 4 is 225, while 301 / 4 * 3 would also be 225, but 100 * 2 / 3 is 66 and 1920 - 1001 is 919, so
// a rounded result would miss by one.
TEST_F(Stage1415EventsTest, OddSizesTruncate) {
  // Half of 301 is 150, a quarter 75, a third of 100 is 33; three quarters
  // of 301 is 225, two thirds of 100 is 66.
  gImageSets[OBJ_OBSTACLE_2].width = 301;
  gImageSets[OBJ_OBSTACLE_2].height = 1001;
  gImageSets[OBJ_OBSTACLE_3].width = 301;
  gImageSets[OBJ_OBSTACLE_3].height = 100;
  RunStage14Events(3, 0, 0);  // eventX -1280
  ExpectObjects({Plain(OBJ_OBSTACLE_2, -1430, 919, 800),
                 Plain(OBJ_OBSTACLE_3, -2390, -225, 800,
                       {{&ObjectSlot::hitX1, 75}, {&ObjectSlot::hitY1, 33}, {&ObjectSlot::hitX2, 225},
                        {&ObjectSlot::hitY2, 66}})},
                "stage 14 code 3");
  // A fresh start, so that Created() lists the columns of code 4 alone. They are 301 apart with a
  // half width of 150, and ten steps to either side make 3010.
  SetUp();
  gImageSets[OBJ_OBSTACLE_3].width = 301;
  RunStage15Events(4, 0, 0);
  const std::vector<int> got = Created();
  ASSERT_EQ(got.size(), 21u);
  EXPECT_EQ(gObjectSlots[got[0]].x, 1280 - 150 - 3010);
  EXPECT_EQ(gObjectSlots[got[20]].x, 1280 - 150 + 3010);
}

TEST_F(Stage1415EventsTest, FormationsAndSingleEnemies) {
  // The event at pixel (200, 150): eventX = planeX = 320, eventY = 240,
  // raw y 150. Depth 800 scales by 20 toward (1280, 1920): the corners
  // P(400, 800) = (-16320, -20480) ... P(2160, 1600) = (18880, -4480);
  // P(320, 240; 800) = (-17920, -31680); P(2560, 1200; 800) = (26880,
  // -12480), P(0, .) x = -24320; P(320, 1920; 150) = (-2320, 1920).
  auto circle = [](int x, int y, int parentSlot, int parentType) {
    return Plain(OBJ_MAGIC_CIRCLE, x, y, 800,
                 {{&ObjectSlot::state, parentSlot}, {&ObjectSlot::subState, parentType},
                  {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}});
  };
  // The corners run top left, bottom left, bottom right, top right. The factor 20 is 800 / 40: x
  // 400 becomes (400 - 1280) * 20 + 1280 = -16320, and y 1600 becomes (1600 - 1920) * 20 + 1920 =
  // -4480.
  const int cornerXY[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  // Four enemies with 5 hit points, one to a corner. They share script 69 but start 20 steps
  // apart: 0, 20, 40 and 60.
  std::vector<Obj> tough;
  for (int i = 0; i < 4; ++i) {
    tough.push_back(One(OBJ_ENEMY_8, cornerXY[i][0], cornerXY[i][1], 800, 69, 20 * i,
                        {{&ObjectSlot::hitPoints, 5}, {&ObjectSlot::maxHitPoints, 5}}));
  }
  // Enemy and circle are made in turn, so in an empty table enemy i lands in slot 2 * i and its
  // circle in the slot after it. That is why the circle's owner is 2 * i and not i.
  auto circled = [&](const int (&steps)[4]) {
    std::vector<Obj> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(One(OBJ_ENEMY_5, cornerXY[i][0], cornerXY[i][1], 800, 35, steps[i],
                        {{&ObjectSlot::fireCountdown, 60}}));
      out.push_back(circle(cornerXY[i][0], cornerXY[i][1], 2 * i, OBJ_ENEMY_5));
    }
    return out;
  };
  // The two codes differ in the starting steps alone: each entry for code 71 is the one for code
  // 70 plus 48.
  const int steps70[4] = {0, 36, 24, 12};
  const int steps71[4] = {48, 84, 72, 60};
  // Codes 22 and 23: the runner and four sparks on the ground line at
  // depth 150.
  auto runner = [](int type, int step) {
    std::vector<Obj> out = {One(type, -2320, 1920, 150, 71, step, {{&ObjectSlot::scriptSound, SE_APPEAR_H}})};
    for (int i = 0; i < 4; ++i) out.push_back(One(OBJ_DRIFTING_EFFECT, -2320, 1920, 150, 28, 10 * i));
    return out;
  };
  const std::vector<std::pair<Field, int>> lowRunner = {{&ObjectSlot::scriptSound, SE_APPEAR_G},
                                                        {&ObjectSlot::fireSound, SE_SHOT_D}};
  // The charm's round shape: half width 82, half height 48, and half the
  // distance to (82, 97), 127 / 2.
  const std::vector<std::pair<Field, int>> charm = {
      {&ObjectSlot::imageHandle, -1}, {&ObjectSlot::animFrame, 0}, {&ObjectSlot::animFrames, 4},
      {&ObjectSlot::animPeriod, 2},   {&ObjectSlot::hitShape, HIT_SHAPE_CIRCLE},
      {&ObjectSlot::hitX1, 82},       {&ObjectSlot::hitY1, 48},
      {&ObjectSlot::hitX2, 63},       {&ObjectSlot::hitY2, 82}};
  struct Case {
    int stage, code;
    std::vector<Obj> objects;
  };
  // In Row the start x values -26320 and 28880 match plane x -100 and 2660 at depth 800, just
  // outside the 0 to 2560 span: (-100 - 1280) * 20 + 1280 = -26320. Codes 20 and 21 are thus one
  // formation from the left and from the right.
  const Case cases[] = {
      {14, 1, {Plain(OBJ_OBSTACLE_1, 320, kGround, 800)}},
      {14, 2, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {14, 4, {Plain(OBJ_OBSTACLE_5, 320, kGround, 800)}},
      {14, 7, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 50, {{&ObjectSlot::bulletType, OBJ_BULLET_1}})}},
      {14, 8, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      {14, 10, tough},
      {14, 18, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 20)}},
      {14, 19, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 0)}},
      {14, 20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 40, 70, lowRunner)},
      {14, 21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 70, 70, lowRunner)},
      {14, 22, runner(OBJ_ENEMY_5, 40)},
      {14, 23, runner(OBJ_ENEMY_4, 60)},
      {14, 70, circled(steps70)},
      {14, 71, circled(steps71)},
      // Near the player's plane.
      {14, 72, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 20)}},
      {14, 73, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 30)}},
      {14, 74, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 0)}},
      {14, 77, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 30)}},
      {15, 1, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {15, 18, {One(OBJ_ENEMY_5, -17920, -31680, 800, 24, 20)}},
      {15, 19, {One(OBJ_ENEMY_4, 320, 240, 10, 24, 0)}},
      {15, 24, Row(OBJ_ENEMY_4, 4, 26880, -12480, 800, 78, 40, 30)},
      {15, 25, Row(OBJ_ENEMY_4, 4, -24320, -12480, 800, 78, 60, 30)},
      // It comes on with the scenery.
      {15, 33, {One(OBJ_ENEMY_4, 320, 240, 800, 0, 10, {{&ObjectSlot::velZ, -6}, {&ObjectSlot::fireCountdown, 40}})}},
      {15, 34, {One(OBJ_ENEMY_7, -17920, -31680, 800, 24, 40, {{&ObjectSlot::mirrored, 0}})}},
      {15, 35, {One(OBJ_ENEMY_7, -17920, -31680, 800, 24, 40, {{&ObjectSlot::mirrored, 1}})}},
      {15, 36, {Plain(OBJ_OBSTACLE_7, 320, 1920 - 48, 800, charm)}},
      {15, 37, {Plain(OBJ_OBSTACLE_7, 320, 48, 800, charm)}},
      {15, 38, {Plain(OBJ_OBSTACLE_7, 320, 240, 800, charm)}},
  };
  for (const Case& c : cases) {
    // The stage number is set inside the callable, so it holds at the moment the event runs,
    // whatever the helper prepares before calling it.
    const auto run = [&] {
      gStageNumber = c.stage;
      return Run(c.stage, c.code, 200, 150);
    };
    ExpectPlainEvent(run, c.objects, What(c.stage, c.code));
  }
}

// The sound must depend on the object: with no free slot the script makes no charm and has to stay
// silent, with one free slot it makes the charm and plays.
TEST_F(Stage1415EventsTest, TheCharmIsHeardOnlyWhenItIsMade) {
  ScratchDir dir;
  const std::vector<unsigned char> wav = world_fixture::SquareStereoWav(44100);
  ASSERT_EQ(WritePlainFile("charm.wav", wav.data(), static_cast<int>(wav.size())), 0);
  for (int freeSlots : {0, 1}) {
    SetUp();
    // The handle is loaded anew in each round, after SetUp() and after the old handles are
    // cleared, so SoundPlaying can report only what this round's event started.
    world_fixture::ClearSoundHandles();
    gSoundHandles[SE_CHARM] = LoadSound("charm.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_CHARM], 0);
    gStageNumber = 15;
    FillTable(freeSlots);
    RunStage15Events(36, 200, 150);
    EXPECT_EQ(world_fixture::SoundPlaying(SE_CHARM), freeSlots == 1) << freeSlots;
    // Stopped before the next round and cleared after the loop, so neither a playing sound nor a
    // handle to the scratch file's sound reaches another test.
    StopSoundHandle(gSoundHandles[SE_CHARM]);
  }
  world_fixture::ClearSoundHandles();
}

// The shift is -8 * (760 * 3 / 6) = -3040, and 320 - 3040 = -2720. A code that follows the pan
// shows -2720 or an offset from the shift; one that does not keeps 320 or its fixed place. Codes 5
// and 6 of stage 14 differ by exactly this -3040.
TEST_F(Stage1415EventsTest, OnlySomeCodesFollowThePan) {
  // Pan 3 at scroll 6: eventX -2720, planeX 320.
  struct Case {
    int stage, code;
    int x;  // of the first object made
  };
  const Case cases[] = {
      {14, 1, -2720},  {14, 2, -2720},  {14, 3, -2720 - kW / 2}, {14, 4, -2720},
      {14, 5, -3040 - 2560 - kW / 2},   {14, 6, -2560 - kW / 2},  {14, 7, 320},
      {14, 8, -2720},  {14, 18, 320},   {14, 74, 320},            {15, 1, -2720},
      {15, 2, -2560 - kW / 2},          {15, 5, 320},             {15, 7, 320 - kW},
      {15, 19, 320},   {15, 33, 320},   {15, 36, 320},            {15, 38, 320},
  };
  for (const Case& c : cases) {
    const auto run = [&] {
      gStageNumber = c.stage;
      Run(c.stage, c.code, 200, 150);
    };
    ExpectFirstXUnderPan(run, c.x, What(c.stage, c.code));
  }
}

TEST_F(Stage1415EventsTest, SharedCodesPlayAsTheStagesTheyComeFrom) {
  struct Case {
    int stage;
    int sameAs;
    std::vector<int> codes;
  };
  // Each row compares a stage with the one its codes are shared with. Some links form a chain:
  // code 9 of stage 15 is checked against stage 14, and code 9 of stage 14 against stage 7.
  // Changing a shared code in one stage therefore fails here until the other follows.
  const Case cases[] = {
      {14, 7, {9, 11, 12, 13, 14, 15, 16, 17, 24, 26, 27, 28, 30, 31, 32}},
      {14, 8, {33, 34, 38, 43, 44, 45, 46, 47, 48}},
      {14, 11, {1, 2, 4, 7, 8, 10, 18, 19, 20, 21, 22, 23, 70, 71, 72, 73, 74, 75, 76, 77}},
      {15, 14, {9, 11, 12, 13, 14, 15, 16, 17, 26, 27, 28, 30, 31, 32, 45, 46, 47, 48}},
      {15, 7, {20, 21, 22, 23}},
      {15, 8, {10}},
  };
  auto run = [](int stage, int code) {
    switch (stage) {
      case 7: return RunStage07Events(code, 200, 150);
      case 8: return RunStage08Events(code, 200, 150);
      case 11: return RunStage11Events(code, 200, 150);
      case 14: return RunStage14Events(code, 200, 150);
      default: return RunStage15Events(code, 200, 150);
    }
  };
  for (const Case& c : cases) {
    for (int code : c.codes) {
      // Both runs set their own stage number, so the source stage plays under its number and the
      // stage under test under its own; any dependence on gStageNumber shows up as a difference.
      const auto model = [&] {
        gStageNumber = c.sameAs;
        run(c.sameAs, code);
      };
      const auto again = [&] {
        gStageNumber = c.stage;
        return run(c.stage, code);
      };
      ExpectSameAs(model, again, What(c.stage, code));
    }
  }
}

TEST_F(Stage1415EventsTest, AFullTableCutsChainsShort) {
  struct Case {
    int stage, code, freeSlots;
    std::vector<int> types;
  };
  const int p = OBJ_OBSTACLE_2;
  const int c3 = OBJ_OBSTACLE_3;
  const int m = OBJ_MAGIC_CIRCLE;
  const int e = OBJ_DRIFTING_EFFECT;
  // Types are listed in the order made, so a row shows where the script stopped. Stage 15 code 3
  // with 7 free slots makes the columns k = -10 to -5 and then the block at k = -4. Running out of
  // slots must not change the result, which stays -1 as for a full formation.
  const Case cases[] = {
      // A pole without its crown ends the pair.
      {14, 3, 1, {p}},
      {14, 5, 1, {p}},
      {14, 5, 3, {p, c3, p}},
      {14, 6, 4, {p, c3, p, c3}},
      {14, 10, 2, {OBJ_ENEMY_8, OBJ_ENEMY_8}},
      {14, 20, 1, {OBJ_ENEMY_7}},
      {14, 22, 0, {}},
      {14, 22, 3, {OBJ_ENEMY_5, e, e}},
      {14, 70, 1, {OBJ_ENEMY_5}},
      {14, 71, 5, {OBJ_ENEMY_5, m, OBJ_ENEMY_5, m, OBJ_ENEMY_5}},
      {15, 2, 1, {c3}},
      {15, 3, 5, {c3, c3, c3, c3, c3}},
      {15, 3, 7, {c3, c3, c3, c3, c3, c3, OBJ_OBSTACLE_4}},
      {15, 7, 2, {OBJ_OBSTACLE_6, OBJ_OBSTACLE_6}},
      {15, 24, 3, {OBJ_ENEMY_4, OBJ_ENEMY_4, OBJ_ENEMY_4}},
      {15, 36, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    FillTable(c.freeSlots);
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << What(c.stage, c.code) << " with " << c.freeSlots << " free";
  }
}

// The boss stands one unit nearer than the player's plane: 40 - 1 = 39. The event returns the
// boss's slot, 0 in an empty table, and leaves the boss number 7 and attack 4 in the timer's save1
// and save2.
TEST_F(Stage1415EventsTest, BossSevenReturnsAsTheMidBossInFrontOfThePlayer) {
  gPlayerPlaneZ = 40;
  EXPECT_EQ(RunStage14Events(52, 200, 150), 0);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 7);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 4);
  std::vector<Obj> want = {
      Plain(OBJ_BOSS07, 2560, 960, 39,
            {{&ObjectSlot::scriptIndex, 19}, {&ObjectSlot::scriptStep, 49}, {&ObjectSlot::scriptWait, 1},
             {&ObjectSlot::state, 99}, {&ObjectSlot::hitPoints, 25}, {&ObjectSlot::maxHitPoints, 25},
             {&ObjectSlot::frameBase, 16}, {&ObjectSlot::animFrame, 0}, {&ObjectSlot::animFrames, 1},
             {&ObjectSlot::animPeriod, 60}, {&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
             {&ObjectSlot::bulletType, OBJ_BULLET_1}, {&ObjectSlot::scriptSound, SE_APPEAR_G}}),
      Plain(OBJ_ATTACHED_OBJECT, 1280, 960, 720,
            {{&ObjectSlot::animPeriod, 2}, {&ObjectSlot::state, 0}, {&ObjectSlot::subState, OBJ_BOSS07},
             {&ObjectSlot::save0, 200}, {&ObjectSlot::save1, -400}, {&ObjectSlot::save2, 5}})};
  // State 0 is the boss's slot and subState its type, the same way of naming an owner as on the
  // rider above.
  for (int i = 0; i < 4; ++i) {
    want.push_back(Plain(OBJ_ORBITING_SPARKS, 2660, 1870, 1,
                         {{&ObjectSlot::state, 0}, {&ObjectSlot::subState, OBJ_BOSS07}}));
  }
  ExpectObjects(want, "mid-boss");
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);

  struct Case {
    int freeSlots;
    int result;
    int sparks;
    bool forgotten;  // gStageWork entries 0 and 1 := -1
  };
  // The free slots are the last ones before the timer: 299 - freeSlots on.
  const Case cases[] = {
      {0, -1, 0, false},
      {1, 298, 0, false},  // no rider: the event ends there
      {2, 297, 0, true},   // rider, no spark: the entries are still forgotten
      {4, 295, 2, true},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    SCOPED_TRACE(c.freeSlots);
    EXPECT_EQ(RunStage14Events(52, 200, 150), c.result);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 4);  // attack 4 started all the same
    int sparks = 0;
    for (int t : CreatedTypes()) sparks += t == OBJ_ORBITING_SPARKS;
    EXPECT_EQ(sparks, c.sparks);
    EXPECT_EQ(gStageWork[0], c.forgotten ? -1 : 77);
    EXPECT_EQ(gStageWork[1], c.forgotten ? -1 : 77);
  }
  // The boss-rush flow runs the same event on stage 98's number.
  SetUp();
  // Set after SetUp(), which puts 14 back. The position in front of the player and the 25 hit
  // points must come out as in stage 14.
  gStageNumber = 98;
  EXPECT_EQ(RunStage14Events(52, 0, 0), 0);
  EXPECT_EQ(gObjectSlots[0].typeCode, OBJ_BOSS07);
  EXPECT_EQ(gObjectSlots[0].z, 39);
  EXPECT_EQ(gObjectSlots[0].hitPoints, 25);
}

// Unlike code 52, this one leaves the timer's save1 at -7, the value it also has after codes that
// do nothing. It still sets the two gStageWork entries to -1, but not when the boss could not be
// made.
TEST_F(Stage1415EventsTest, BossTwelveItselfStartsNoAttack) {
  EXPECT_EQ(RunStage14Events(50, 200, 150), 0);
  ExpectObjects({One(OBJ_BOSS12, 1280, 960, 720, 19, 0)}, "boss 12");
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
  SetUp();
  FillTable(0);
  EXPECT_EQ(RunStage14Events(50, 200, 150), -1);
  EXPECT_EQ(gStageWork[0], 77);
}

// Boss 12's first form: body parts A to S in row 0 of gBossWork, four
// chains of six in rows 1 to 4.
class BossTwelveFirstFormTest : public Stage1415EventsTest {
 protected:
  // The sheet sizes go in after the base SetUp(), because the parts are centred by the frame
  // entries that hold each group's size.
  void SetUp() override {
    Stage1415EventsTest::SetUp();
    event_fixture::UseStageSheetSets(14);
  }
};

TEST_F(BossTwelveFirstFormTest, FortyThreePartsCentredByTheirPictureGroups) {
  EXPECT_EQ(RunStage14Events(51, 200, 150), 0);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 12);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);
  // Centred on (1280, 960): group 0 at (956, 504), 10 at (872, 592), 20 at
  // (1048, 432), 30 at (1084, 816).
  const int at[4][2] = {{956, 504}, {872, 592}, {1048, 432}, {1084, 816}};
  // Kind is compared with subState, group picks the row of the position table, and parent is
  // compared with state. Since body part i sits in slot i here, a parent's index is also its slot
  // number.
  struct Part {
    int kind, frameBase, group, parent;  // parent: index into the body, -1 none
    int save0, save1, save2;             // kAny: not written
    int guard, mirrored;
  };
  const int n = kAny;
  // A parent stands earlier in the table than its children, so its slot is known when a child is
  // made; keep that order when adding parts. The last four, P to S, hang in mirrored pairs at
  // -1128 and 1128, two on part 0 and two on part 3.
  const Part body[19] = {
      {10, 10, 1, -1, n, n, n, 3, 0},        {30, 30, 3, 0, 0, -216, 1, 3, 0},
      {30, 30, 3, 1, 0, 0, 1, 3, 0},         {11, 11, 1, 2, 0, 216, 1, 2, 0},
      {30, 30, 3, 0, 0, -216, -1, 3, 0},     {30, 30, 3, 4, 0, 0, -1, 3, 0},
      {30, 30, 3, 5, 0, 0, -1, 3, 0},        {30, 30, 3, 6, 0, 0, -1, 3, 0},
      {0, 0, 0, 7, 0, 0, -1, 2, 0},          {30, 31, 3, 3, 0, -216, 1, 3, 0},
      {30, 31, 3, 9, 0, 0, 1, 3, 0},         {30, 31, 3, 10, 0, 0, 1, 3, 0},
      {30, 32, 3, 11, 0, 0, 1, 3, 0},        {30, 32, 3, 12, 0, 0, 1, 3, 0},
      {30, 32, 3, 13, 0, 0, 1, 3, 0},        {20, 20, 2, 0, -1128, -240, -4, 3, 0},
      {21, 20, 2, 0, 1128, -240, -4, 3, 1},  {22, 20, 2, 3, -1128, -240, 4, 2, 0},
      {23, 20, 2, 3, 1128, -240, 4, 2, 1},
  };
  ASSERT_EQ(Created().size(), 43u);
  for (int i = 0; i < 19; ++i) {
    SCOPED_TRACE("body part " + std::to_string(i));
    ASSERT_EQ(gBossWork[0][i], i);  // made in table order into free slots 0 on
    const ObjectSlot& s = gObjectSlots[i];
    const Part& w = body[i];
    EXPECT_EQ(s.typeCode, OBJ_BOSS12_FIRST_FORM);
    EXPECT_EQ(s.x, at[w.group][0]);
    EXPECT_EQ(s.y, at[w.group][1]);
    EXPECT_EQ(s.z, 800);
    EXPECT_EQ(s.subState, w.kind);
    EXPECT_EQ(s.frameBase, w.frameBase);
    EXPECT_EQ(s.state, w.parent < 0 ? 0 : w.parent);
    if (w.save0 != kAny) {
      EXPECT_EQ(s.save0, w.save0);
      EXPECT_EQ(s.save1, w.save1);
      EXPECT_EQ(s.save2, w.save2);
    }
    EXPECT_EQ(s.guard, w.guard);
    EXPECT_EQ(s.mirrored, w.mirrored);
    // Only the head runs a script and pays less.
    EXPECT_EQ(s.scriptIndex == 18, i == 0);
  }
  EXPECT_EQ(gObjectSlots[0].scriptStep, -1);
  EXPECT_EQ(gObjectSlots[0].scriptWait, 1);
  EXPECT_EQ(gObjectSlots[0].scoreValue, 10000);
  // Part I's box covers its whole picture.
  EXPECT_EQ(gObjectSlots[8].hitX1, 0);
  EXPECT_EQ(gObjectSlots[8].hitY1, 0);
  EXPECT_EQ(gObjectSlots[8].hitX2, 648);
  EXPECT_EQ(gObjectSlots[8].hitY2, 912);
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE("chain " + std::to_string(c) + " link " + std::to_string(k));
      // The chains follow the 19 body parts without a gap: chain 2, link 3 is slot 19 + 12 + 3 =
      // 34, and the last link is slot 42, which makes 43 parts. All six links name the limb, slot
      // 15 to 18, as their owner, not the link before them.
      const int slot = gBossWork[1 + c][k];
      ASSERT_EQ(slot, 19 + 6 * c + k);
      const ObjectSlot& s = gObjectSlots[slot];
      EXPECT_EQ(s.x, 1084);
      EXPECT_EQ(s.y, 816);
      EXPECT_EQ(s.subState, 31);
      EXPECT_EQ(s.frameBase, 33);
      EXPECT_EQ(s.state, 15 + c);  // P, Q, R, S
    }
  }
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(BossTwelveFirstFormTest, AFullTableEndsTheBodyButOnlyOneChain) {
  struct Case {
    int freeSlots;
    int result;      // the head's slot, or -1
    int bodyParts;   // made of A to S
    int chainLinks[4];
    bool forgotten;  // gStageWork entries 0 and 1 := -1
  };
  // A body that is one part short ends the event before the chains and before gStageWork is
  // written, as the row with 18 slots shows; 19 slots are enough for both entries to become -1.
  // With 28 slots, 9 are left after the body: six for the first chain and three for the second.
  const Case cases[] = {
      {0, -1, 0, {0, 0, 0, 0}, false},
      {1, 298, 1, {0, 0, 0, 0}, false},
      {18, 281, 18, {0, 0, 0, 0}, false},
      {19, 280, 19, {0, 0, 0, 0}, true},
      {28, 271, 19, {6, 3, 0, 0}, true},
      {43, 256, 19, {6, 6, 6, 6}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    SCOPED_TRACE(c.freeSlots);
    EXPECT_EQ(RunStage14Events(51, 200, 150), c.result);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);  // attack 0 started all the same
    int body = 0;
    // Entries without a part are negative, so counting those from 0 up gives the number of parts
    // made.
    for (int i = 0; i < 19; ++i) body += gBossWork[0][i] >= 0;
    EXPECT_EQ(body, c.bodyParts);
    for (int ch = 0; ch < 4; ++ch) {
      int links = 0;
      for (int k = 0; k < 6; ++k) links += gBossWork[1 + ch][k] >= 0;
      EXPECT_EQ(links, c.chainLinks[ch]) << "chain " << ch;
    }
    // Checks that the table holds no object beyond the ones recorded in gBossWork.
    EXPECT_EQ(static_cast<int>(Created().size()),
              c.bodyParts + c.chainLinks[0] + c.chainLinks[1] + c.chainLinks[2] + c.chainLinks[3]);
    EXPECT_EQ(gStageWork[0], c.forgotten ? -1 : 77);
    EXPECT_EQ(gStageWork[1], c.forgotten ? -1 : 77);
  }
}

// The part sits 160 above the boss, 960 - 160 = 800, and carries the same offset in save1; state
// and subState name the boss as its owner.
TEST_F(Stage1415EventsTest, BossThirteenComesWithItsFadingPart) {
  gStageNumber = 15;
  EXPECT_EQ(RunStage15Events(50, 200, 150), 0);
  ExpectObjects({One(OBJ_BOSS13, 1280, 960, 760, 25, 0),
                 Plain(OBJ_FADING_ATTACHED_PART, 1280, 800, 760,
                       {{&ObjectSlot::state, 0}, {&ObjectSlot::subState, OBJ_BOSS13},
                        {&ObjectSlot::alpha, 200}, {&ObjectSlot::save0, 0},
                        {&ObjectSlot::save1, -160}, {&ObjectSlot::save2, 1}})},
                "boss 13");
  EXPECT_EQ(gBossWork[0][0], 0);
  // No attack starts and the stage entries are left alone.
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
  EXPECT_EQ(gStageWork[0], 77);
  EXPECT_EQ(gStageWork[1], 77);

  struct Case {
    int freeSlots;
    int result;
    std::vector<int> types;
  };
  const Case cases[] = {
      {0, -1, {}},
      {1, 298, {OBJ_BOSS13}},  // the boss phase begins without the part
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage15Events(50, 200, 150), c.result) << c.freeSlots;
    EXPECT_EQ(CreatedTypes(), c.types) << c.freeSlots;
    // The boss's slot is recorded even when the part is missing, and a boss that could not be made
    // is recorded as -1, so the entry equals the result in both rows.
    EXPECT_EQ(gBossWork[0][0], c.result) << c.freeSlots;
  }
}

TEST_F(Stage1415EventsTest, DarkeningSetsTargetsAndRestartsTheFloorBlend) {
  const int floorSlot = CreateObject(OBJ_FLOOR, 0, 0, 0);
  ASSERT_EQ(gFloorSlot, floorSlot);
  ObjectSlot& floor = gObjectSlots[floorSlot];
  struct Case {
    int code;
    int g, b;
  };
  // The targets go down in quarters of the first pair: 188 = 4 * 47 and 236 = 4 * 59, then three,
  // two and one times 47 and 59. Red stays 0.
  const Case cases[] = {{60, 188, 236}, {61, 141, 177}, {62, 94, 118}, {63, 47, 59}};
  for (const Case& c : cases) {
    // Cleared before each code, since otherwise the 3 left by the code before would hide one that
    // does not restart the blend.
    floor.subState = 0;
    EXPECT_EQ(RunStage15Events(c.code, 200, 150), -1);
    EXPECT_EQ(floor.subState, 3) << c.code;
    for (const int* target : {gFloorColourTarget, gCeilingColourTarget}) {
      EXPECT_EQ(target[0], 0) << c.code;
      EXPECT_EQ(target[1], c.g) << c.code;
      EXPECT_EQ(target[2], c.b) << c.code;
    }
  }
  // The floor is still the one object in the table: the darkening codes change globals and the
  // floor's subState and create nothing.
  EXPECT_TRUE(Created() == std::vector<int>{floorSlot});

  // The blend takes 60 frames from the colours it starts at; a code in the
  // middle of it starts again from the colours reached, and the last code
  // before the first brightens again.
  gFloorColour[0] = gCeilingColour[0] = 0;
  gFloorColour[1] = gCeilingColour[1] = 188;
  gFloorColour[2] = gCeilingColour[2] = 236;
  RunStage15Events(63, 200, 150);
  // The first call takes over the starting colours and the blend moves from there, so 31 calls
  // leave it partway. The test asks for a value between 47 and 188 rather than an exact one.
  for (int i = 0; i < 31; ++i) UpdateFloor(floorSlot);  // start, then 30 of 60 steps
  const int midG = gFloorColour[1];
  EXPECT_GT(midG, 47);
  EXPECT_LT(midG, 188);
  RunStage15Events(60, 200, 150);
  UpdateFloor(floorSlot);  // the blend starts where it stands
  UpdateFloor(floorSlot);  // step 0: no change yet
  EXPECT_EQ(gFloorColour[1], midG);
  // After the start and step 0 above, 60 more calls bring both surfaces to the target; the one
  // floor object drives the ceiling's colour too.
  for (int i = 0; i < 60; ++i) UpdateFloor(floorSlot);
  EXPECT_EQ(gFloorColour[1], 188);
  EXPECT_EQ(gCeilingColour[2], 236);

  // Without a floor object only the targets change.
  SetUp();
  RunStage15Events(62, 200, 150);
  EXPECT_EQ(gFloorColourTarget[1], 94);
  EXPECT_TRUE(Created().empty());
}

TEST_F(Stage1415EventsTest, UnlistedCodesCreateNothing) {
  struct Case {
    int stage;
    std::vector<int> codes;
  };
  // The lists take 0, -1 and the gaps next to used ranges, such as 49, 53 and 78 in stage 14. They
  // also take codes that belong to the other stage: 60 darkens the floor in stage 15 but does
  // nothing in stage 14, and 51, 52 and 70 work the other way round.
  const Case cases[] = {
      {14, {0, 25, 29, 49, 53, 60, 69, 78, 99, -1}},
      {15, {0, 29, 39, 44, 49, 51, 52, 59, 64, 70, -1}},
  };
  for (const Case& c : cases) {
    for (int code : c.codes) {
      SetUp();
      gStageNumber = c.stage;
      EXPECT_EQ(Run(c.stage, code, 200, 150), -1) << What(c.stage, code);
      EXPECT_TRUE(Created().empty()) << What(c.stage, code);
      // The timer must keep -7 as well, because an attack could start without any object being
      // made, as the full-table boss tests show.
      EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7) << What(c.stage, code);
    }
  }
}

}  // namespace
