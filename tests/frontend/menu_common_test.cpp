// What every menu screen builds on: the press latches and what clears them,
// the cursor rules (one move per press, wrap at both ends, up before down,
// SE_CURSOR on every move), the floor colour cycle, the order of leaving for
// the title, and the text layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/text.h"
#include "core/view.h"
#include "frontend/menu_common.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;

// An empty object table and display list, every latch free, no bit held and
// a loaded cursor sound, in a folder of its own.
class MenuCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ClearDisplayList();
    gRunning = 1;
    gPadBits = 0;
    gInputSlot = -1;
    gFloorSlot = -1;
    for (int& c : gPlayerControl) c = 0;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
    ASSERT_EQ(WritePlainFile("cursor.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_CURSOR] = LoadSound("cursor.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_CURSOR], 0);
  }
  void TearDown() override {
    gPadBits = 0;
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
  }

  // One cursor call with `bits` held; `sounded` tells whether SE_CURSOR
  // started in it.
  int Move(int& row, int lastRow, int latch, int bits, bool* sounded = nullptr) {
    StopSoundHandle(gSoundHandles[SE_CURSOR]);
    gPadBits = bits;
    const int moved = MoveMenuCursor(row, lastRow, latch);
    if (sounded) *sounded = world_fixture::SoundPlaying(SE_CURSOR);
    return moved;
  }

  ScratchDir dir_;
};

// ====================================================================== latches

// Each latch the screens use, with the bits that take it and the bits whose
// release clears it.
struct LatchCase {
  const char* use;
  int latch;
  int press;  // a bit that takes the latch
  int clear;  // the bits that must all be released
};
const LatchCase kLatches[] = {
    {"confirm", CONTROL_LATCH_BUTTON_0, BTN_1, BTN_1},
    {"cursor", CONTROL_LATCH_BUTTON_1, BTN_DOWN, MENU_BITS_UP_DOWN},
    {"cursor (title, music room)", CONTROL_LATCH_BUTTON_1, BTN_2, BTN_2},
    {"value", CONTROL_LATCH_BUTTON_2, BTN_RIGHT, MENU_BITS_LEFT_RIGHT},
    {"title directions", CONTROL_LATCH_BUTTON_2, BTN_UP, MENU_BITS_DIRECTIONS},
    {"music room cursor", CONTROL_LATCH_MUSIC_CURSOR, BTN_UP, MENU_BITS_UP_DOWN},
};

TEST_F(MenuCommonTest, LatchTakesOnePressUntilEveryClearingBitIsReleased) {
  for (const LatchCase& c : kLatches) {
    SCOPED_TRACE(c.use);
    for (int& v : gPlayerControl) v = 0;
    gPadBits = c.press;
    EXPECT_TRUE(TakeLatchedPress(c.latch, c.press));
    EXPECT_EQ(gPlayerControl[c.latch], 1);
    for (int frame = 0; frame < 30; ++frame) {
      EXPECT_FALSE(TakeLatchedPress(c.latch, c.press));
      ReleaseLatchWhenClear(c.latch, c.clear);
    }
    EXPECT_EQ(gPlayerControl[c.latch], 1);
    // Any one clearing bit still held keeps the latch, the pressed one
    // released or not.
    for (int bit = 1; bit <= 0x20; bit <<= 1) {
      if ((c.clear & bit) == 0) continue;
      gPadBits = bit;
      ReleaseLatchWhenClear(c.latch, c.clear);
      EXPECT_EQ(gPlayerControl[c.latch], 1) << "bit " << bit;
    }
    // Bits that do not clear it do not hold it either.
    gPadBits = ~c.clear & 0x3F;
    ReleaseLatchWhenClear(c.latch, c.clear);
    EXPECT_EQ(gPlayerControl[c.latch], 0);
    // The latch is the only control word touched.
    for (int i = 0; i < PLAYER_CONTROL_COUNT; ++i) {
      if (i != c.latch) {
        EXPECT_EQ(gPlayerControl[i], 0) << "word " << i;
      }
    }
    gPadBits = c.press;
    EXPECT_TRUE(TakeLatchedPress(c.latch, c.press));
  }
}

TEST_F(MenuCommonTest, LatchWithNothingHeldOrOutOfRangeNeverActs) {
  gPadBits = BTN_UP;
  EXPECT_FALSE(TakeLatchedPress(CONTROL_LATCH_BUTTON_0, BTN_1));  // another bit held
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 0);
  gPadBits = 0x3F;
  const int kOutOfRange[] = {-1, PLAYER_CONTROL_COUNT, 1 << 20};
  for (int latch : kOutOfRange) {
    EXPECT_FALSE(TakeLatchedPress(latch, 0x3F)) << latch;
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
    gPadBits = 0;
    ReleaseLatchWhenClear(latch, 0x3F);
    gPadBits = 0x3F;
  }
  for (int i = 0; i < PLAYER_CONTROL_COUNT; ++i) {
    EXPECT_EQ(gPlayerControl[i], i == CONTROL_LATCH_BUTTON_1 ? 1 : 0) << "word " << i;
  }
}

// ====================================================================== cursor

TEST_F(MenuCommonTest, CursorMoveTable) {
  struct Case {
    const char* what;
    int row, lastRow, bits;
    int rowAfter, moved;
  };
  const Case cases[] = {
      {"up", 3, 12, BTN_UP, 2, -1},
      {"down", 3, 12, BTN_DOWN, 4, 1},
      {"up from row 0 selects the back row", 0, 18, BTN_UP, 18, -1},
      {"down from the back row selects row 0", 18, 18, BTN_DOWN, 0, 1},
      {"up and down together: up by one", 7, 20, BTN_UP | BTN_DOWN, 6, -1},
      {"up and down on row 0: the last row", 0, 23, BTN_UP | BTN_DOWN, 23, -1},
      {"a single row wraps onto itself", 0, 0, BTN_DOWN, 0, 1},
      {"no direction", 5, 12, BTN_1 | BTN_2 | BTN_LEFT | BTN_RIGHT, 5, 0},
      {"a row past the last starts from row 0", 40, 18, BTN_DOWN, 1, 1},
      {"a negative row starts from row 0", -3, 18, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
    int row = c.row;
    bool sounded = false;
    EXPECT_EQ(Move(row, c.lastRow, CONTROL_LATCH_BUTTON_1, c.bits, &sounded), c.moved);
    EXPECT_EQ(row, c.rowAfter);
    EXPECT_EQ(sounded, c.moved != 0);  // SE_CURSOR for a move, nothing otherwise
    // The latch ends set exactly when up or down is still held.
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], (c.bits & MENU_BITS_UP_DOWN) ? 1 : 0);
  }
}

TEST_F(MenuCommonTest, HeldDirectionsMoveOnceUntilBothAreReleased) {
  const int latch = CONTROL_LATCH_BUTTON_1;
  int row = 3;
  bool sounded = false;
  EXPECT_EQ(Move(row, 12, latch, BTN_DOWN), 1);
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_EQ(Move(row, 12, latch, BTN_DOWN, &sounded), 0);
    EXPECT_FALSE(sounded);
  }
  EXPECT_EQ(row, 4);
  // Switching to up while down is held, then letting go of down while up is
  // held: the latch never frees, so nothing moves.
  EXPECT_EQ(Move(row, 12, latch, BTN_DOWN | BTN_UP), 0);
  EXPECT_EQ(Move(row, 12, latch, BTN_UP), 0);
  EXPECT_EQ(row, 4);
  // Left and right do not hold the cursor latch.
  EXPECT_EQ(Move(row, 12, latch, BTN_LEFT), 0);
  EXPECT_EQ(gPlayerControl[latch], 0);
  EXPECT_EQ(Move(row, 12, latch, BTN_UP, &sounded), -1);
  EXPECT_TRUE(sounded);
  EXPECT_EQ(row, 3);
}

TEST_F(MenuCommonTest, CursorIgnoresAPressHeldFromTheTitle) {
  // The title sets the latches when it is built; a direction still held from
  // before moves nothing until it is released.
  ClearObjectsExcept(-1);
  ReturnToTitle(1);
  int row = 0;
  EXPECT_EQ(Move(row, 18, CONTROL_LATCH_BUTTON_1, BTN_DOWN), 0);
  EXPECT_EQ(Move(row, 18, CONTROL_LATCH_BUTTON_1, 0), 0);
  EXPECT_EQ(Move(row, 18, CONTROL_LATCH_BUTTON_1, BTN_DOWN), 1);
  EXPECT_EQ(row, 1);
}

TEST_F(MenuCommonTest, MusicRoomCursorLatchIsItsOwn) {
  // The music room moves on latch [10] while [3] guards its BTN_2 action.
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  int row = 23;
  EXPECT_EQ(Move(row, 23, CONTROL_LATCH_MUSIC_CURSOR, BTN_DOWN), 1);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_MUSIC_CURSOR], 1);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 1);
  EXPECT_EQ(Move(row, 23, CONTROL_LATCH_MUSIC_CURSOR, 0), 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_MUSIC_CURSOR], 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 1);  // not cleared by the cursor
}

// ====================================================================== floor colour cycle

TEST_F(MenuCommonTest, FloorCycleActsOnEverySixtiethFrameOnly) {
  const int floor = CreateObject(OBJ_FLOOR, 0, 0, 0);
  ASSERT_EQ(gFloorSlot, floor);
  struct Case {
    int frame;
    bool acts;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{59, false}, Case{60, true},
                        Case{61, false}, Case{120, true}, Case{65520, true}, Case{65535, false}}) {
    SCOPED_TRACE(c.frame);
    gObjectSlots[floor].subState = 0;
    for (int& v : gFloorColourTarget) v = -7;
    SeedRandom(1234);
    const int r = GetRandomUpTo(255);
    const int g = GetRandomUpTo(255);
    const int b = GetRandomUpTo(255);
    SeedRandom(1234);
    RunMenuFloorCycle(c.frame);
    EXPECT_EQ(gObjectSlots[floor].subState, c.acts ? 3 : 0);
    if (c.acts) {
      EXPECT_EQ(gFloorColourTarget[0], r);
      EXPECT_EQ(gFloorColourTarget[1], g);
      EXPECT_EQ(gFloorColourTarget[2], b);
    } else {
      for (int v : gFloorColourTarget) EXPECT_EQ(v, -7);
      EXPECT_EQ(GetRandomUpTo(255), r);  // nothing drawn
    }
  }
}

TEST_F(MenuCommonTest, FloorCycleDrawsItsThreeNumbersWithoutAFloor) {
  // No floor, or a stale floor slot that names another object: nothing is
  // touched, but the sequence moves on by three draws as with a floor.
  const int other = CreateObject(OBJ_ENEMY_1, 0, 0, 0);
  ASSERT_GE(other, 0);
  const int kFloorSlots[] = {-1, other, OBJECT_SLOT_COUNT};
  for (int floorSlot : kFloorSlots) {
    SCOPED_TRACE(floorSlot);
    gFloorSlot = floorSlot;
    gObjectSlots[other].subState = 0;
    SeedRandom(99);
    for (int i = 0; i < 3; ++i) GetRandomUpTo(255);
    const int fourth = GetRandomUpTo(255);
    SeedRandom(99);
    RunMenuFloorCycle(180);
    EXPECT_EQ(gObjectSlots[other].subState, 0);
    EXPECT_EQ(GetRandomUpTo(255), fourth);
  }
}

// ====================================================================== leaving

int ConfigIntOnDisk(int index) {
  std::ifstream in("config.dat", std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  const size_t at = static_cast<size_t>(index) * 4;
  if (d.size() < at + 4) return -999;
  return static_cast<int>(d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
                          (static_cast<uint32_t>(d[at + 3]) << 24));
}

TEST_F(MenuCommonTest, LeavingKeepsItsSlotUntilTheNewTitleStands) {
  // The screen in slot 0, the first free slot once everything else is gone:
  // the new floor and title must not take it.
  const int screen = CreateObject(OBJ_OPTIONS_MENU, 0, 0, 0);
  ASSERT_EQ(screen, 0);
  CreateObject(OBJ_FLOOR, 0, 0, 0);
  CreateObject(OBJ_ENEMY_1, 0, 0, 0);
  gInputSlot = screen;
  gDefaultDifficulty = 1;
  gDifficulty = 3;
  gPadBits = BTN_1;  // the leaving press, still held
  LeaveMenuScreen(screen);

  EXPECT_EQ(gObjectSlots[screen].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_OPTIONS_MENU), 0);
  EXPECT_EQ(CountOfType(OBJ_ENEMY_1), 0);
  ASSERT_EQ(CountOfType(OBJ_FLOOR), 1);
  ASSERT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_NE(FirstOfType(OBJ_FLOOR), screen);
  EXPECT_NE(FirstOfType(OBJ_TITLE_MENU), screen);
  EXPECT_EQ(gFloorSlot, FirstOfType(OBJ_FLOOR));
  EXPECT_EQ(gInputSlot, FirstOfType(OBJ_TITLE_MENU));
  EXPECT_EQ(gObjectSlots[gInputSlot].timer, 0);  // the menu at once, no intro wait
  // The held press acts on nothing until it is released.
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 1);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_2], 1);
  EXPECT_FALSE(TakeLatchedPress(CONTROL_LATCH_BUTTON_0, BTN_1));
  // Written last: the files hold the run as the new title reset it.
  EXPECT_EQ(ConfigIntOnDisk(95), 1);  // difficulty
  std::ifstream play("playdata.dat", std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<int>(play.tellg()), SAVE_FILE_BYTES);
}

TEST_F(MenuCommonTest, LeavingFromAFullTableStillBuildsTheTitle) {
  // Every slot taken: clearing the others first leaves room for the title.
  const int screen = OBJECT_SLOT_COUNT - 1;
  world_fixture::FillFreeSlots(OBJ_ENEMY_1);
  gObjectSlots[screen].typeCode = OBJ_STAGE_SELECT_MENU;
  LeaveMenuScreen(screen);
  EXPECT_EQ(gObjectSlots[screen].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_ENEMY_1), 0);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_EQ(gRunning, 1);
}

// ====================================================================== text layout

TEST_F(MenuCommonTest, RowAndChoiceFonts) {
  struct Case {
    bool selected;
    int frame, font;
  };
  for (const Case& c :
       {Case{false, 0, 4}, Case{false, 7, 4}, Case{true, 0, 0}, Case{true, 5, 1}, Case{true, 6, 2},
        Case{true, 7, 3}, Case{true, 65535, 3}, Case{true, -3, 1}}) {
    EXPECT_EQ(MenuRowFont(c.selected, c.frame), c.font) << c.selected << "/" << c.frame;
  }
  EXPECT_EQ(MenuChoiceFont(true), 3);
  EXPECT_EQ(MenuChoiceFont(false), 2);
}

TEST_F(MenuCommonTest, BackdropAndBars) {
  DrawMenuBackdrop();
  DrawMenuBar(10, 20, 30, 4);
  DrawMenuBar(10, 20, 0, 4);  // an empty bar queues nothing
  DrawMenuBar(10, 20, 5, 0);
  DrawMenuBar(10, 20, -5, 4);
  ASSERT_EQ(gDrawCommandCount, 2);
  const DrawCommand& box = gDrawCommands[0];
  EXPECT_EQ(box.kind, DRAW_BOX);
  EXPECT_EQ(box.layer, 0);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 0);
  EXPECT_EQ(box.x2, 2552 / 8);  // the list keeps screen pixels
  EXPECT_EQ(box.y2, 1912 / 8);
  EXPECT_EQ(box.transFlag, 1);  // filled
  EXPECT_EQ(static_cast<uint32_t>(box.handle), gColours[COLOUR_NEAR_BLACK]);
  const DrawCommand& bar = gDrawCommands[1];
  EXPECT_EQ(bar.kind, DRAW_BOX);
  EXPECT_EQ(bar.layer, 900);
  EXPECT_EQ(bar.x, 10);
  EXPECT_EQ(bar.y, 20);
  EXPECT_EQ(bar.x2, 40);  // one pixel per unit
  EXPECT_EQ(bar.y2, 24);
  EXPECT_EQ(bar.transFlag, 1);
  EXPECT_EQ(static_cast<uint32_t>(bar.handle), gColours[COLOUR_YELLOW]);
}

TEST_F(MenuCommonTest, TextsGoToTheTextLayerSevenPixelsApart) {
  const int base = 5000;
  world_fixture::FillGlyphImages(base);
  struct Case {
    const char* what;
    bool selected;
    int frame, font;
  };
  for (const Case& c :
       {Case{"back row", false, 0, MENU_FONT_ROW}, Case{"selected back row", true, 6, 2}}) {
    SCOPED_TRACE(c.what);
    ClearDisplayList();
    DrawMenuBackRow(c.selected, c.frame);
    const std::vector<world_fixture::Glyph> glyphs = world_fixture::QueuedGlyphs(base);
    ASSERT_EQ(glyphs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(glyphs[i].layer, 900);
      EXPECT_EQ(glyphs[i].x, 176 + 7 * i);
      EXPECT_EQ(glyphs[i].y, 220);
      EXPECT_EQ(glyphs[i].font, c.font);
    }
  }

  // Glyph runs as they stand, at most a glyph buffer's worth; none for an
  // empty or missing run.
  ClearDisplayList();
  std::vector<int> run(GLYPH_BUFFER_SIZE + 10, 3);
  DrawMenuGlyphs(run.data(), static_cast<int>(run.size()), 10, 30, MENU_FONT_HEADING);
  DrawMenuGlyphs(nullptr, 5, 10, 40, MENU_FONT_HEADING);
  DrawMenuGlyphs(run.data(), 0, 10, 50, MENU_FONT_HEADING);
  std::vector<world_fixture::Glyph> glyphs = world_fixture::QueuedGlyphs(base);
  ASSERT_EQ(glyphs.size(), static_cast<size_t>(GLYPH_BUFFER_SIZE));
  EXPECT_EQ(glyphs.back().x, 10 + 7 * (GLYPH_BUFFER_SIZE - 1));
  EXPECT_EQ(glyphs.back().glyph, 3);
  EXPECT_EQ(glyphs.back().font, MENU_FONT_HEADING);

  // Numbers on the text layer, or on 901 over a bar.
  ClearDisplayList();
  DrawMenuNumber(42, 3, 100, 60, MENU_FONT_VALUE);
  DrawMenuNumber(42, 3, 100, 70, MENU_FONT_VALUE, MENU_BAR_NUMBER_LAYER);
  glyphs = world_fixture::QueuedGlyphs(base);
  ASSERT_FALSE(glyphs.empty());
  for (const world_fixture::Glyph& g : glyphs) {
    EXPECT_EQ(g.layer, g.y == 60 ? 900 : 901);
    EXPECT_EQ(g.font, MENU_FONT_VALUE);
  }
  EXPECT_EQ(world_fixture::DigitsInRow(glyphs, 60), world_fixture::DigitsInRow(glyphs, 70));
}

}  // namespace
