// What every menu screen outside play shares: the press latches, the cursor
// move, the menu sounds, the floor colour cycle, leaving a screen for the
// title, and the text layout of the screen draws.
//
// The menus read the physical bits of gPadBits (directions, BTN_1 to confirm,
// BTN_2 to cancel or for a second action); the button assignment plays no
// part in menu navigation.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- press latches
// The press latches are entries of gPlayerControl (actors/services.h): the
// menus' BTN_1 actions use CONTROL_LATCH_BUTTON_0 (cleared when BTN_1 is
// released), the cursor moves CONTROL_LATCH_BUTTON_1 (cleared when up and
// down are released), left/right value changes CONTROL_LATCH_BUTTON_2
// (cleared when left and right are released), the music room's cursor moves
// CONTROL_LATCH_MUSIC_CURSOR.

// The direction bits.
enum {
  MENU_BITS_UP_DOWN = 0x8 | 0x1,
  MENU_BITS_LEFT_RIGHT = 0x2 | 0x4,
  MENU_BITS_DIRECTIONS = 0x8 | 0x1 | 0x2 | 0x4,
};

// True when the latch is free and any of `bits` is held in gPadBits; the
// latch is then set. A latch index outside gPlayerControl never acts.
bool TakeLatchedPress(int latch, int bits);
// Clears the latch when none of `bits` is held.
void ReleaseLatchWhenClear(int latch, int bits);
// The releases a menu's update ends with: the value-change latch when left
// and right are let go, the confirm latch when BTN_1 is.
void ReleaseChangeAndConfirmLatches();

// The cursor move of the menus: with the latch free, up moves the row up by
// one (below 0 it becomes lastRow), else down moves it down by one (past
// lastRow it becomes 0); each move sets the latch and plays SE_CURSOR. Then
// the latch is cleared when neither up nor down is held. Returns -1 for a
// move up, 1 for a move down, 0 for none. A row outside 0..lastRow is first
// brought back into range.
int MoveMenuCursor(int& row, int lastRow, int latch);

// Plays a menu sound wherever the camera looks.
void PlayMenuSound(int soundEffect);

// ---------------------------------------------------------------- floor colour cycle
// Every 60th frame (frameCount % 60 == 0) starts the floor's blend (its
// subState 3) and draws a new random target colour R, G, B, in this order.
// The three random numbers are drawn even when no floor object exists.
void RunMenuFloorCycle(int frameCount);

// ---------------------------------------------------------------- leaving
// Leaves the screen in `slot` for a new title without intro wait: every
// other object goes (the floor included), ReturnToTitle(1) builds the new
// floor and title, the screen ends itself and the configuration and play
// data are written.
void LeaveMenuScreen(int slot);

// ---------------------------------------------------------------- text layout
enum {
  MENU_TEXT_LAYER = 900,       // every glyph text, numbers, value bars
  MENU_BAR_NUMBER_LAYER = 901, // numbers over a bar
  MENU_BACKDROP_LAYER = 0,     // the full-screen box under the floor
  MENU_TEXT_SPACING = 7,       // pixels between glyphs
};
enum {
  MENU_FONT_VALUE = 0,         // the options' numbers and value captions
  MENU_FONT_HEADING = 1,
  MENU_FONT_CHOICE_OFF = 2,    // a choice of a row that is not in effect
  MENU_FONT_CHOICE_ON = 3,     // the choice in effect
  MENU_FONT_ROW = 4,           // the label of a row that is not selected
  MENU_FONT_LOCKED = 5,        // a row that cannot be chosen
};
// Where the back row's four-glyph caption stands.
enum { MENU_BACK_ROW_X = 176, MENU_BACK_ROW_Y = 220 };

// The font set of a row label: frameCount % 4 for the selected row (cycling
// through sets 0..3 every frame), MENU_FONT_ROW otherwise.
int MenuRowFont(bool selected, int frameCount);
// The font set of a choice caption.
int MenuChoiceFont(bool inEffect);

// The filled box over the whole screen in the near-black colour, layer 0.
void DrawMenuBackdrop();
// Writes the first `count` characters of `text` as glyphs and queues them on
// the text layer at (x, y) screen pixels.
void DrawMenuCaption(const char* text, int count, int x, int y, int fontSet);
// Queues glyph indices as they stand.
void DrawMenuGlyphs(const int* glyphs, int count, int x, int y, int fontSet);
// A number of `digits` digits on `layer` (MENU_TEXT_LAYER, or
// MENU_BAR_NUMBER_LAYER over a bar).
void DrawMenuNumber(int value, int digits, int x, int y, int fontSet,
                    int layer = MENU_TEXT_LAYER);
// A value bar in yellow on the text layer, screen pixels; nothing when the
// width or height is below 1.
void DrawMenuBar(int x, int y, int width, int height);
// The back row's caption at (176, 220): the selected row's blink font, else
// idleFont.
void DrawMenuBackRow(bool selected, int frameCount, int idleFont = MENU_FONT_ROW);
