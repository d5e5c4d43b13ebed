// The shared idiom of the menu screens: latches, cursor, sounds, the floor
// colour cycle, leaving for the title and the text layout.
#include "frontend/menu_common.h"

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_hud.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/text.h"
#include "platform/platform.h"

namespace {

// Guards the array access in both latch functions, so an index outside gPlayerControl is never
// read or written.
bool IsLatchIndex(int latch) { return latch >= 0 && latch < PLAYER_CONTROL_COUNT; }

// The back row's caption.
const char kBackCaption[] = "EXIT";

}  // namespace

// ---------------------------------------------------------------- latches and cursor
bool TakeLatchedPress(int latch, int bits) {
  if (!IsLatchIndex(latch)) return false;
  // The latch stays at 1 while the button is held, so one press acts once however many frames it
  // lasts.
  if (gPlayerControl[latch] != 0 || (gPadBits & bits) == 0) return false;
  gPlayerControl[latch] = 1;
  return true;
}

void ReleaseLatchWhenClear(int latch, int bits) {
  if (!IsLatchIndex(latch)) return;
  // With several bits in the mask, all of them must be up before the latch clears.
  if ((gPadBits & bits) == 0) gPlayerControl[latch] = 0;
}

// BTN_2 is not covered here; a screen that latches it must release that latch itself, as
// UpdateMusicRoomScreen does.
void ReleaseChangeAndConfirmLatches() {
  ReleaseLatchWhenClear(CONTROL_LATCH_BUTTON_2, MENU_BITS_LEFT_RIGHT);
  ReleaseLatchWhenClear(CONTROL_LATCH_BUTTON_0, BTN_1);
}

int MoveMenuCursor(int& row, int lastRow, int latch) {
  if (lastRow < 0) lastRow = 0;
  // row is the caller's own variable, so the correction sticks even when no direction is pressed.
  if (row < 0 || row > lastRow) row = 0;
  int moved = 0;
  if (TakeLatchedPress(latch, BTN_UP)) {
    row -= 1;
    if (row < 0) row = lastRow;
    PlayMenuSound(SE_CURSOR);
    moved = -1;
  }
  // A move up has just set the latch, so with both directions held this take fails and the row
  // moves once per call.
  if (TakeLatchedPress(latch, BTN_DOWN)) {
    row += 1;
    if (row > lastRow) row = 0;
    PlayMenuSound(SE_CURSOR);
    moved = 1;
  }
  ReleaseLatchWhenClear(latch, MENU_BITS_UP_DOWN);
  return moved;
}

void PlayMenuSound(int soundEffect) { PlaySound(soundEffect); }

// ---------------------------------------------------------------- floor colour cycle
void RunMenuFloorCycle(int frameCount) {
  // Frame 0 passes as well, so a blend starts on the first frame.
  if (frameCount % 60 != 0) return;
  ObjectSlot* floor = SlotAt(gFloorSlot);
  // The slot may hold another object by now, whose subState must not be overwritten.
  if (floor && floor->typeCode == OBJ_FLOOR) floor->subState = 3;
  // One draw per statement: the order R, G, B is part of the game's sequence.
  gFloorColourTarget[0] = GetRandomUpTo(255);
  gFloorColourTarget[1] = GetRandomUpTo(255);
  gFloorColourTarget[2] = GetRandomUpTo(255);
}

// ---------------------------------------------------------------- leaving
void LeaveMenuScreen(int slot) {
  // While this slot is still occupied, the new floor and title cannot take it.
  ClearObjectsExcept(slot);
  ReturnToTitle(1);
  if (ObjectSlot* s = SlotAt(slot)) s->typeCode = 0;
  SaveConfig();
}

// ---------------------------------------------------------------- text layout
int MenuRowFont(bool selected, int frameCount) {
  if (!selected) return MENU_FONT_ROW;
  int f = frameCount % 4;
  // The remainder keeps the sign of frameCount: -3 gives -3, which becomes 1.
  if (f < 0) f += 4;
  return f;
}

int MenuChoiceFont(bool inEffect) { return inEffect ? MENU_FONT_CHOICE_ON : MENU_FONT_CHOICE_OFF; }

void DrawMenuBackdrop() {
  // Box corners are in eighths of a pixel, as in DrawMenuBar: 2552 by 1912 is 319 by 239 pixels.
  QueueBox(MENU_BACKDROP_LAYER, 0, 0, 2552, 1912, gColours[COLOUR_NEAR_BLACK], 1, -1, 0);
}

void DrawMenuCaption(const char* text, int count, int x, int y, int fontSet) {
  DrawCaption(MENU_TEXT_LAYER, text, count, x, y, MENU_TEXT_SPACING, fontSet);
}

void DrawMenuGlyphs(const int* glyphs, int count, int x, int y, int fontSet) {
  if (!glyphs || count <= 0) return;
  // Glyphs beyond the shared buffer's size are dropped from the end.
  if (count > GLYPH_BUFFER_SIZE) count = GLYPH_BUFFER_SIZE;
  for (int i = 0; i < count; ++i) gGlyphBuffer[i] = glyphs[i];
  DrawGlyphText(MENU_TEXT_LAYER, count, x, y, MENU_TEXT_SPACING, fontSet);
}

void DrawMenuNumber(int value, int digits, int x, int y, int fontSet, int layer) {
  DrawNumber(layer, value, digits, x, y, MENU_TEXT_SPACING, fontSet);
}

void DrawMenuBar(int x, int y, int width, int height) {
  if (width < 1 || height < 1) return;
  // For example, x 10 with width 5 spans 80 to 120.
  QueueBox(MENU_TEXT_LAYER, x * 8, y * 8, (x + width) * 8, (y + height) * 8,
           gColours[COLOUR_YELLOW], 1, -1, 0);
}

void DrawMenuBackRow(bool selected, int frameCount, int idleFont) {
  // The 4 is the length of kBackCaption and must change with it.
  DrawMenuCaption(kBackCaption, 4, MENU_BACK_ROW_X, MENU_BACK_ROW_Y,
                  selected ? MenuRowFont(true, frameCount) : idleFont);
}
