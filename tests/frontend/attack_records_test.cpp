// The attack records screen: the row and column cursors, the table switch,
// clearing a table, leaving; and the cells drawn from the best times and the
// table of which attacks exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "core/update_pass.h"
#include "frontend/attack_records.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::Glyph;
using world_fixture::QueuedGlyphs;

// Each test sets the cursor fields straight into the screen's object slot, runs one update or draw
// call by hand and reads the slot, the best-time table or the draw list back. In the slot, y is
// the row, x the attack column and heading the table on show; rows 0 to 17 stand for bosses 1 to
// 18, followed by the table switch, clear and back. The draw fixture builds on the same setup,
// while the last test runs the real main loop instead. Difficulty has to be set before the screen
// is created, because the opening table follows from it.
class AttackRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    std::memset(gAttackBest, 0, sizeof gAttackBest);
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ClearDisplayList();
    gRunning = 1;
    gPadBits = 0;
    gReplayState = REPLAY_OFF;
    gDifficulty = gDefaultDifficulty = 1;
    for (int& c : gPlayerControl) c = 0;
    for (int& w : gStageWork) w = -1;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
    ASSERT_EQ(WritePlainFile("cursor.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_CURSOR] = LoadSound("cursor.wav", 3, -1);
    gFloorSlot = CreateObject(OBJ_FLOOR, 0, 0, 0);
    screen_ = CreateObject(OBJ_ATTACK_RECORDS_MENU, 0, 0, 0);
    ASSERT_GE(screen_, 0);
    // Set only after the check above, so a failed creation never puts -1 here as the input owner.
    gInputSlot = screen_;
  }
  void TearDown() override {
    gPadBits = 0;
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
    ResetUpdateTable();
  }

  // Looks the slot up on every call, so it follows screen_ when a test creates a replacement
  // screen.
  ObjectSlot& Screen() { return gObjectSlots[screen_]; }
  // One update with `bits` held; whether SE_CURSOR started in it.
  bool Update(int bits = 0) {
    // Stopped first, so a cursor sound left over from an earlier update cannot count as started by
    // this one.
    StopSoundHandle(gSoundHandles[SE_CURSOR]);
    gPadBits = bits;
    UpdateAttackRecordsScreen(screen_);
    return world_fixture::SoundPlaying(SE_CURSOR);
  }
  // Holds the buttons for one update and releases them in a second, so the next press counts as
  // fresh. Only the sound of the first update is reported.
  bool Press(int bits) {
    const bool sounded = Update(bits);
    Update(0);
    return sounded;
  }

  ScratchDir dir_;
  int screen_ = -1;
};

// No update runs between creation and these checks, so they pin what creation alone puts in the
// slot.
TEST_F(AttackRecordsTest, OpensOnTheTableOfTheDifficulty) {
  EXPECT_EQ(Screen().heading, 1);
  EXPECT_EQ(Screen().x, 0);
  EXPECT_EQ(Screen().frameCount, 1);
}

TEST_F(AttackRecordsTest, RowCursorWrapsAndKeepsTheColumn) {
  struct Case {
    int from, bits, to;
  };
  // There are 21 rows, so up from 0 lands on 20 and down from 20 on 0. With both directions held,
  // up wins: 5 goes to 4.
  const Case cases[] = {
      {0, BTN_UP, 20}, {20, BTN_DOWN, 0}, {20, BTN_UP, 19}, {17, BTN_DOWN, 18},
      {5, BTN_UP | BTN_DOWN, 4},
  };
  Screen().x = 6;
  for (const Case& c : cases) {
    Screen().y = c.from;
    EXPECT_TRUE(Press(c.bits)) << c.from;
    EXPECT_EQ(Screen().y, c.to) << c.from;
    EXPECT_EQ(Screen().x, 6) << c.from;
  }
  // Held, the cursor moves once.
  Screen().y = 3;
  // If a held button repeated, 20 steps from row 3 would wrap round to row 2 instead of stopping
  // at 4.
  for (int f = 0; f < 20; ++f) Update(BTN_DOWN);
  EXPECT_EQ(Screen().y, 4);
}

TEST_F(AttackRecordsTest, LeftAndRightStayInTheirRangeAndSoundOnEveryPress) {
  struct Case {
    int row;
    int start;
    int bits;
    int expected;
  };
  // Rows 0..17 move the column cursor 0..7, row 18 the table 0..2.
  const Case cases[] = {
      {0, 0, BTN_LEFT, 0},  {0, 0, BTN_RIGHT, 1},  {17, 7, BTN_RIGHT, 7}, {9, 4, BTN_LEFT, 3},
      {18, 0, BTN_LEFT, 0}, {18, 0, BTN_RIGHT, 1}, {18, 2, BTN_RIGHT, 2}, {18, 2, BTN_LEFT, 1},
      {18, 1, BTN_LEFT | BTN_RIGHT, 0},
  };
  // A press against a limit leaves the value alone but must still sound. With both directions
  // held, left wins: table 1 goes to 0.
  for (const Case& c : cases) {
    Screen().y = c.row;
    // One reference serves for writing the start value and reading the result, on whichever field
    // the row controls.
    int& value = c.row == 18 ? Screen().heading : Screen().x;
    value = c.start;
    EXPECT_TRUE(Press(c.bits)) << c.row << " " << c.start;
    EXPECT_EQ(value, c.expected) << c.row << " " << c.start;
  }
  // The clear and back rows ignore left and right.
  Screen().y = 19;
  // Both values start inside their ranges, so a wrongly accepted right would show as column 4 or
  // table 2 and not be hidden by a limit.
  Screen().x = 3;
  Screen().heading = 1;
  EXPECT_FALSE(Press(BTN_RIGHT));
  EXPECT_EQ(Screen().x, 3);
  EXPECT_EQ(Screen().heading, 1);
  // Held, a value moves once.
  Screen().y = 2;
  // The column is still 3 from above; a repeating button would run it on to the limit of 7.
  for (int f = 0; f < 20; ++f) Update(BTN_RIGHT);
  EXPECT_EQ(Screen().x, 4);
}

TEST_F(AttackRecordsTest, ClearingEmptiesOnlyTheShownTableOncePerPress) {
  // Every cell carries its table's number, 100 for table 0 up to 103 for table 3, so a wrong clear
  // can be traced to its table.
  for (int d = 0; d < DIFFICULTY_COUNT; ++d)
    for (int b = 0; b < 20; ++b)
      for (int k = 0; k < 8; ++k) gAttackBest[d][b][k] = 100 + d;
  Screen().y = 19;
  Screen().heading = 1;
  // Update and not Press: the button must stay down into the next call, which checks that holding
  // it does not clear again.
  EXPECT_FALSE(Update(BTN_1));  // no sound
  for (int b = 0; b < 20; ++b)
    for (int k = 0; k < 8; ++k) ASSERT_EQ(gAttackBest[1][b][k], 0);
  for (int d : {0, 2, 3}) EXPECT_EQ(gAttackBest[d][19][7], 100 + d);
  // Still held: a new time is not cleared again.
  gAttackBest[1][4][2] = 500;
  Update(BTN_1);
  EXPECT_EQ(gAttackBest[1][4][2], 500);
  Update(0);
  Update(BTN_1);
  EXPECT_EQ(gAttackBest[1][4][2], 0);
  // Clearing leaves the screen open.
  EXPECT_EQ(CountOfType(OBJ_ATTACK_RECORDS_MENU), 1);
}

TEST_F(AttackRecordsTest, ATableOutsideTheTablesIsNeverCleared) {
  gAttackBest[3][1][1] = 77;
  Screen().y = 19;
  // Tables 0 to 3 are stored, so -1 and 4 lie just outside them. Press releases the button between
  // headings; otherwise the later ones would be ignored as still held and prove nothing.
  for (int heading : {-1, 4, 1000}) {
    Screen().heading = heading;
    Press(BTN_1);
  }
  EXPECT_EQ(gAttackBest[3][1][1], 77);
}

TEST_F(AttackRecordsTest, TheBackRowAndTheSecondButtonLeave) {
  struct Case {
    int row, bits;
  };
  const Case cases[] = {{20, BTN_1}, {20, BTN_2}, {0, BTN_2}, {18, BTN_2}, {19, BTN_2}};
  for (const Case& c : cases) {
    // Removes the title menu that the previous case opened, so the count of one below belongs to
    // this case.
    ClearObjectsExcept(-1);
    screen_ = CreateObject(OBJ_ATTACK_RECORDS_MENU, 0, 0, 0);
    Screen().y = c.row;
    // Table 1 is the one on show, so an unwanted clear would wipe this time.
    gAttackBest[1][2][0] = 999;
    // A single update, because the screen should be gone after it and a release update would run
    // on a slot it no longer holds.
    Update(c.bits);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_RECORDS_MENU), 0) << c.row << " " << c.bits;
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1) << c.row << " " << c.bits;
    // The second button on the clear row leaves without clearing.
    EXPECT_EQ(gAttackBest[1][2][0], 999);
  }
  // Other rows do nothing with BTN_1.
  ClearObjectsExcept(-1);
  screen_ = CreateObject(OBJ_ATTACK_RECORDS_MENU, 0, 0, 0);
  for (int row : {0, 17, 18}) {
    Screen().y = row;
    Press(BTN_1);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_RECORDS_MENU), 1) << row;
  }
}

TEST_F(AttackRecordsTest, TheExistenceTableRowByRow) {
  // Indexed by boss number, not by cursor row, with one character per attack: "01000000" for boss
  // 1 means only attack 1 exists. Entries 0 and 19 have none.
  const char* rows[20] = {
      "00000000", "01000000", "11110000", "11110000", "11110000", "11110000", "11111100",
      "11111100", "11111110", "01110000", "11110000", "11110000", "11110000", "11110000",
      "11110000", "11110000", "01111000", "01111100", "01111111", "00000000",
  };
  for (int b = 0; b < 20; ++b)
    for (int k = 0; k < 8; ++k) EXPECT_EQ(gBossAttackExists[b][k], rows[b][k] - '0') << b << " " << k;
}

// ---------------------------------------------------------------- the draw

class AttackRecordsDrawTest : public AttackRecordsTest {
 protected:
  enum { GLYPH_BASE = 7000 };
  std::vector<Glyph> Draw() {
    world_fixture::FillGlyphImages(GLYPH_BASE);
    // The handle encodes the cell: row 2, column 2 gives 9000 + 16 + 2 = 9018. The 144 strips take
    // 9000 to 9143, a range the glyph handles must stay out of.
    for (int r = 0; r < 18; ++r)
      for (int c = 0; c < 8; ++c) gAttackNameStrips[r][c] = 9000 + 8 * r + c;
    ClearDisplayList();
    DrawAttackRecordsScreen(screen_);
    return QueuedGlyphs(GLYPH_BASE);
  }
  // Picks the glyphs on exactly this y with x from the left edge up to but not including x +
  // width, then sorts them left to right so the queueing order does not matter.
  static std::vector<Glyph> At(const std::vector<Glyph>& all, int x, int y, int width) {
    std::vector<Glyph> out;
    for (const Glyph& g : all)
      if (g.y == y && g.x >= x && g.x < x + width) out.push_back(g);
    std::sort(out.begin(), out.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
    return out;
  }
  // The name strips queued: their handles.
  static std::vector<int> Strips() {
    std::vector<int> out;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      const DrawCommand& c = gDrawCommands[i];
      if (c.handle >= 9000 && c.handle < 9000 + 144) out.push_back(c.handle);
    }
    return out;
  }
};

TEST_F(AttackRecordsDrawTest, TimeCells) {
  struct Case {
    int boss, attack, frames;
    bool selected;
    const char* shown;  // digits, or "--"
    int font;
    bool strip;
  };
  // A cell shows whole seconds at 60 frames each, cut to two digits: 600 gives 10, and 6000 gives
  // 100, shown as 00. Below 60 frames it shows "--". The selected cell takes the blink font even
  // where the attack does not exist, as for boss 9, but the name strip needs both an existing
  // attack and a time of at least a second.
  const Case cases[] = {
      {2, 0, 600, false, "10", 0, false},  {2, 0, 600, true, "10", 3, true},
      {2, 0, 59, true, "--", 3, false},    {2, 0, 59, false, "--", 0, false},
      {2, 0, 60, true, "1", 3, true},      {2, 0, 6000, false, "00", 0, false},  // last two digits
      {1, 0, 600, false, "--", 5, false},  // boss 1 has no attack 0
      {1, 1, 600, true, "10", 3, true},    {9, 0, 600, true, "--", 3, false},
      {18, 7, 1200, true, "20", 3, true},
  };
  Screen().frameCount = 7;  // blink font 3
  for (const Case& c : cases) {
    std::memset(gAttackBest, 0, sizeof gAttackBest);
    gAttackBest[1][c.boss][c.attack] = c.frames;
    // A time of another attack, so the boss has times even where this one has none.
    gAttackBest[1][c.boss][(c.attack + 1) % 8] = 6000;
    // Boss numbers start at 1 and rows at 0. Row 20 has no time cell, so parking the cursor there
    // leaves every cell unselected.
    Screen().y = c.selected ? c.boss - 1 : 20;
    Screen().x = c.attack;
    const std::vector<Glyph> cell = At(Draw(), 120 + 24 * c.attack, 11 + 10 * c.boss, 14);
    std::string shown;
    // Digit glyphs sit one above their value: glyph 1 is 0, glyph 2 is 1.
    for (const Glyph& g : cell) shown += g.glyph == GLYPH_MINUS ? '-' : static_cast<char>('0' + g.glyph - 1);
    EXPECT_EQ(shown, c.shown) << c.boss << " " << c.attack << " " << c.frames;
    for (const Glyph& g : cell) EXPECT_EQ(g.font, c.font) << c.boss << " " << c.attack;
    const std::vector<int> strips = Strips();
    if (c.strip) {
      ASSERT_EQ(strips.size(), 1u) << c.boss;
      EXPECT_EQ(strips[0], 9000 + 8 * (c.boss - 1) + c.attack);
    } else {
      EXPECT_TRUE(strips.empty()) << c.boss << " " << c.attack;
    }
  }
}

TEST_F(AttackRecordsDrawTest, TheNameStripStandsAtTheBottom) {
  // Row 2 is boss 3, and 300 frames are 5 seconds, so the selected cell qualifies for its strip.
  gAttackBest[1][3][2] = 300;
  Screen().y = 2;
  Screen().x = 2;
  Draw();
  int found = 0;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    const DrawCommand& c = gDrawCommands[i];
    if (c.handle != 9000 + 8 * 2 + 2) continue;
    ++found;
    EXPECT_EQ(c.layer, 900);
    EXPECT_EQ(c.x, 150);
    EXPECT_EQ(c.y, 220);
  }
  EXPECT_EQ(found, 1);
}

TEST_F(AttackRecordsDrawTest, ABossWithoutTimesShowsMinusSignsInPlaceOfItsName) {
  gAttackBest[1][5][1] = 1;  // one frame: the boss has a time, shown as "--"
  gAttackBest[0][6][1] = 600;  // another table
  Screen().y = 20;
  const std::vector<Glyph> all = Draw();
  for (int b : {5, 6}) {
    const std::vector<Glyph> name = At(all, 37, 11 + 10 * b, 80);
    // Runs after Draw, so the glyph buffer compared below holds this boss's name. Boss 6 has no
    // time in the shown table and gets nine minus signs.
    const int count = b == 5 ? WriteNameCaption(b, 1) : 9;
    ASSERT_EQ(static_cast<int>(name.size()), count) << b;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(name[i].font, 3);
      if (b == 6) EXPECT_EQ(name[i].glyph, GLYPH_MINUS);
      else EXPECT_EQ(name[i].glyph, gGlyphBuffer[i]);
    }
    // Its cells: a time below a second is font 0, cells of a boss without times font 5.
    const std::vector<Glyph> cell = At(all, 120 + 24, 11 + 10 * b, 14);
    ASSERT_EQ(cell.size(), 2u);
    EXPECT_EQ(cell[0].font, b == 5 ? 0 : 5);
  }
  // Boss numbers in font 1, two places.
  const std::vector<Glyph> number = At(all, 16, 11 + 10 * 12, 14);
  ASSERT_EQ(number.size(), 2u);
  EXPECT_EQ(number[0].font, 1);
}

TEST_F(AttackRecordsDrawTest, DifficultyClearAndBackRows) {
  struct Case {
    int row, table, frameCount;
    int fonts[3];  // the three table captions
    int clearFont, backFont;
  };
  // The selected row's font agrees with frameCount modulo 4: frames 4, 5 and 6 give fonts 0, 1 and
  // 2. Away from row 18, the shown table's caption stays in font 3 and the others in 2.
  const Case cases[] = {
      {18, 0, 5, {1, 2, 2}, 4, 4},
      {20, 2, 6, {2, 2, 3}, 4, 2},
      {19, 1, 4, {2, 3, 2}, 0, 4},
      {3, 1, 4, {2, 3, 2}, 4, 4},
  };
  for (const Case& c : cases) {
    Screen().y = c.row;
    Screen().heading = c.table;
    Screen().frameCount = c.frameCount;
    const std::vector<Glyph> all = Draw();
    // Glyphs are 7 apart, so the captions span 16 to 43, 51 to 92 and 100 to 127 without
    // overlapping.
    const int xs[3] = {16, 51, 100}, counts[3] = {4, 6, 4};
    for (int t = 0; t < 3; ++t) {
      const std::vector<Glyph> cap = At(all, xs[t], 203, counts[t] * 7);
      ASSERT_EQ(static_cast<int>(cap.size()), counts[t]) << t;
      EXPECT_EQ(cap[0].font, c.fonts[t]) << c.row << " table " << t;
    }
    const std::vector<Glyph> clear = At(all, 16, 215, 100);
    ASSERT_EQ(clear.size(), 5u);
    EXPECT_EQ(clear[0].font, c.clearFont) << c.row;
    const std::vector<Glyph> back = At(all, 16, 227, 100);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].font, c.backFont) << c.row;
  }
  const std::vector<Glyph> heading = At(Draw(), 122, 8, 100);
  ASSERT_EQ(heading.size(), 11u);
  EXPECT_EQ(heading[0].font, 1);
}

// ---------------------------------------------------------------- on the screen

TEST(AttackRecordsShotTest, TheNormalTableOnTheHeadlessScreen) {
  SetHostKind(HOST_HEADLESS);
  ScratchDir dir(true);
  ASSERT_EQ(StartGame(), 0);
  ClearObjectsExcept(-1);
  ReturnToTitle(1);
  // Drops the title menu but keeps the floor, so the records screen is created with only the floor
  // beside it.
  ClearObjectsExcept(gFloorSlot);
  std::memset(gAttackBest, 0, sizeof gAttackBest);
  // Bosses 4, 8, 12 and 16 get no times and others get gaps, so the picture has both minus-sign
  // names and empty cells. Boss 7, attack 1 gets 60 * 20 + 7 = 1207 frames, shown as 20; the
  // cursor is put there so that its name strip appears.
  for (int b = 1; b <= 18; ++b)
    for (int k = 0; k < 8; ++k)
      if (b % 4 != 0 && (b + k) % 3 != 0) gAttackBest[1][b][k] = 60 * (10 + b + 3 * k) + 7;
  gAttackBest[1][2][1] = 30;  // below a second
  gDifficulty = 1;
  const int screen = CreateObject(OBJ_ATTACK_RECORDS_MENU, 0, 0, 0);
  ASSERT_GE(screen, 0);
  gInputSlot = screen;
  gObjectSlots[screen].y = 6;  // boss 7
  gObjectSlots[screen].x = 1;
  gPadBits = 0;
  for (int& c : gPlayerControl) c = 0;
  for (int i = 0; i < 30; ++i) RunMainLoopFrame();
  std::printf("saved %s\n", SaveHeadlessScreenshot("attack_records").c_str());
  EXPECT_GT(HeadlessScreenColourCount(), 8);
  EndPlatform();
}

}  // namespace
