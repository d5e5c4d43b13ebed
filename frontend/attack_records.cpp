// The attack records screen: the best capture time of every boss attack in
// whole seconds, one table per difficulty, with the name strip of the attack
// under the cursor. A row cursor over the 18 bosses, the difficulty row, the
// clear row and the back row; a column cursor over the eight attacks. The
// clear row empties the table shown, which reaches the play data when the
// screen is left.
#include "frontend/attack_records.h"

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"

namespace {

const char kHeading[] = "ATTACK TIME";
enum { HEADING_GLYPHS = 11, HEADING_X = 122, HEADING_Y = 8 };

struct Caption {
  const char* text;
  int count;
  int x;
};
const Caption kTableCaptions[ATTACK_RECORDS_TABLES] = {
    {"EASY", 4, 16}, {"NORMAL", 6, 51}, {"HARD", 4, 100},
};
enum { DIFFICULTY_ROW_Y = 203 };
const Caption kClearCaption = {"CLEAR", 5, 16};
enum { CLEAR_ROW_Y = 215 };
const Caption kBackCaption = {"EXIT", 4, 16};
enum { BACK_ROW_Y = 227 };

enum { NO_NAME_GLYPHS = 9, NO_TIME_GLYPHS = 2 };
enum { NUMBER_X = 16, NAME_X = 37, FIRST_CELL_X = 120, CELL_STEP = 24 };
enum { STRIP_X = 150, STRIP_Y = 220 };

// The table a screen shows, or nullptr for a heading outside the tables.
int (*ShownTable(const ObjectSlot& self))[ATTACK_BEST_ATTACKS] {
  if (self.heading < 0 || self.heading >= DIFFICULTY_COUNT) return nullptr;
  return gAttackBest[self.heading];
}

bool BossHasAnyTime(const int (*table)[ATTACK_BEST_ATTACKS], int boss) {
  if (!table || boss < 0 || boss >= ATTACK_BEST_BOSSES) return false;
  for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) {
    if (table[boss][k] != 0) return true;
  }
  return false;
}

// Left and right on a value between lo and hi; SE_CURSOR on every press,
// also at either end.
void StepWithLeftRight(int& value, int lo, int hi) {
  if (TakeLatchedPress(CONTROL_LATCH_BUTTON_2, BTN_LEFT)) {
    value = value - 1 < lo ? lo : value - 1;
    PlayMenuSound(SE_CURSOR);
  }
  if (TakeLatchedPress(CONTROL_LATCH_BUTTON_2, BTN_RIGHT)) {
    value = value + 1 > hi ? hi : value + 1;
    PlayMenuSound(SE_CURSOR);
  }
}

void DrawMinusGlyphs(int count, int x, int y, int font) {
  for (int i = 0; i < count; ++i) gGlyphBuffer[i] = GLYPH_MINUS;
  DrawGlyphText(MENU_TEXT_LAYER, count, x, y, MENU_TEXT_SPACING, font);
}

// The cell of boss b (1..18), attack k.
void DrawTimeCell(const ObjectSlot& self, const int (*table)[ATTACK_BEST_ATTACKS], int b, int k,
                  int y) {
  const bool selected = self.y == b - 1 && self.x == k;
  const int x = FIRST_CELL_X + CELL_STEP * k;
  const int blink = MenuRowFont(true, self.frameCount);
  if (gBossAttackExists[b][k] != 1 || !BossHasAnyTime(table, b)) {
    DrawMinusGlyphs(NO_TIME_GLYPHS, x, y, selected ? blink : MENU_FONT_LOCKED);
    return;
  }
  const int seconds = table[b][k] / 60;
  const int font = selected ? blink : MENU_FONT_VALUE;
  if (seconds == 0) {
    DrawMinusGlyphs(NO_TIME_GLYPHS, x, y, font);
    return;
  }
  DrawMenuNumber(seconds, 2, x, y, font);
  if (selected) {
    QueueImage(MENU_TEXT_LAYER, STRIP_X * 8, STRIP_Y * 8, gAttackNameStrips[b - 1][k], 1, 0, -1, 0);
  }
}

}  // namespace

const int gBossAttackExists[20][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},  // no boss 0
    {0, 1, 0, 0, 0, 0, 0, 0},  // boss 1
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 2
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 3
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 4
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 5
    {1, 1, 1, 1, 1, 1, 0, 0},  // boss 6
    {1, 1, 1, 1, 1, 1, 0, 0},  // boss 7
    {1, 1, 1, 1, 1, 1, 1, 0},  // boss 8
    {0, 1, 1, 1, 0, 0, 0, 0},  // boss 9
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 10
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 11
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 12
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 13
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 14
    {1, 1, 1, 1, 0, 0, 0, 0},  // boss 15
    {0, 1, 1, 1, 1, 0, 0, 0},  // boss 16
    {0, 1, 1, 1, 1, 1, 0, 0},  // boss 17
    {0, 1, 1, 1, 1, 1, 1, 1},  // boss 18
    {0, 0, 0, 0, 0, 0, 0, 0},  // no boss 19
};

int UpdateAttackRecordsScreen(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->typeCode != OBJ_ATTACK_RECORDS_MENU) return 0;
  ObjectSlot& self = *s;

  RunMenuFloorCycle(self.frameCount);
  MoveMenuCursor(self.y, ATTACK_RECORDS_BACK_ROW, CONTROL_LATCH_BUTTON_1);

  switch (self.y) {
    case ATTACK_RECORDS_DIFFICULTY_ROW:
      StepWithLeftRight(self.heading, 0, ATTACK_RECORDS_TABLES - 1);
      break;
    case ATTACK_RECORDS_CLEAR_ROW:
      // No sound and no question asked.
      if (TakeLatchedPress(CONTROL_LATCH_BUTTON_0, BTN_1)) {
        if (auto table = ShownTable(self)) {
          for (int b = 0; b < ATTACK_BEST_BOSSES; ++b) {
            for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) table[b][k] = 0;
          }
        }
      }
      break;
    case ATTACK_RECORDS_BACK_ROW:
      if (gPadBits & BTN_1) {
        LeaveMenuScreen(slot);
        return 0;
      }
      break;
    default:
      StepWithLeftRight(self.x, 0, ATTACK_BEST_ATTACKS - 1);
      break;
  }

  ReleaseLatchWhenClear(CONTROL_LATCH_BUTTON_0, BTN_1);
  ReleaseLatchWhenClear(CONTROL_LATCH_BUTTON_2, MENU_BITS_LEFT_RIGHT);
  if (gPadBits & BTN_2) LeaveMenuScreen(slot);
  return 0;
}

int DrawAttackRecordsScreen(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  if (!s || s->typeCode != OBJ_ATTACK_RECORDS_MENU) return 0;
  const ObjectSlot& self = *s;
  const int (*table)[ATTACK_BEST_ATTACKS] = ShownTable(self);
  const int blink = MenuRowFont(true, self.frameCount);

  DrawMenuBackdrop();
  DrawMenuCaption(kHeading, HEADING_GLYPHS, HEADING_X, HEADING_Y, MENU_FONT_HEADING);
  for (int b = 1; b <= ATTACK_RECORDS_BOSS_ROWS; ++b) {
    const int y = 11 + 10 * b;
    DrawMenuNumber(b, 2, NUMBER_X, y, MENU_FONT_HEADING);
    if (BossHasAnyTime(table, b)) {
      const int count = WriteNameCaption(b, 1);
      if (count > 0) DrawGlyphText(MENU_TEXT_LAYER, count, NAME_X, y, MENU_TEXT_SPACING, MENU_FONT_CHOICE_ON);
    } else {
      DrawMinusGlyphs(NO_NAME_GLYPHS, NAME_X, y, MENU_FONT_CHOICE_ON);
    }
    for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) DrawTimeCell(self, table, b, k, y);
  }
  for (int t = 0; t < ATTACK_RECORDS_TABLES; ++t) {
    const Caption& c = kTableCaptions[t];
    int font = MenuChoiceFont(t == self.heading);
    if (t == self.heading && self.y == ATTACK_RECORDS_DIFFICULTY_ROW) font = blink;
    DrawMenuCaption(c.text, c.count, c.x, DIFFICULTY_ROW_Y, font);
  }
  DrawMenuCaption(kClearCaption.text, kClearCaption.count, kClearCaption.x, CLEAR_ROW_Y,
                  MenuRowFont(self.y == ATTACK_RECORDS_CLEAR_ROW, self.frameCount));
  DrawMenuCaption(kBackCaption.text, kBackCaption.count, kBackCaption.x, BACK_ROW_Y,
                  MenuRowFont(self.y == ATTACK_RECORDS_BACK_ROW, self.frameCount));
  return 0;
}
