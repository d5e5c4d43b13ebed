// The options screen's rows, its button assignment and the captions of the
// assigned buttons. The screen's update and draw are declared with the other
// screens in frontend/services.h.
#pragma once

// The rows, top to bottom; the cursor (the screen object's y) is one of them.
enum {
  OPTIONS_ROW_WINDOW = 0,      // window (1) or full screen (0)
  OPTIONS_ROW_STEREO = 1,      // single view, side-by-side pair, swapped pair
  OPTIONS_ROW_INVERT_AIM = 2,  // vertical aim input inverted
  OPTIONS_ROW_ANALOG_AIM = 3,  // the stick drives the aim cursor
  OPTIONS_ROW_DEAD_ZONE = 4,   // the stick's dead zone, 1..100 hundredths
  OPTIONS_ROW_CUT_IN = 5,      // boss cut-ins: off, sheet sprite, picture files
  OPTIONS_ROW_DIFFICULTY = 6,
  OPTIONS_ROW_MUSIC_VOLUME = 7,       // 0..255
  OPTIONS_ROW_SOUND_VOLUME = 8,       // 0..255
  OPTIONS_ROW_SHOT_BUTTON = 9,        // the button of logical button 0
  OPTIONS_ROW_AUTO_FIRE_BUTTON = 10,  // logical button 1
  OPTIONS_ROW_PAUSE_BUTTON = 11,      // logical button 8
  OPTIONS_ROW_BACK = 12,
  OPTIONS_ROW_COUNT = 13,
};
enum { OPTIONS_DEAD_ZONE_MIN = 1, OPTIONS_DEAD_ZONE_MAX = 100, OPTIONS_VOLUME_MAX = 255 };

// The logical button (gButtonMap entry) a button row assigns, or -1 for any
// other row.
int OptionsRowButton(int row);

// Gives logical button `entry` (0..9) the physical bit `bit`. Only one of the
// ten button bits (0x10 .. 0x2000) alone is taken, the kind of entry a saved
// button map keeps; anything else, or an entry outside 0..9, changes nothing
// and returns false. Any other button that held the bit is left with none
// (RemoveDuplicateButton).
bool AssignButton(int entry, int bit);
// Every button i = 0..9 other than `entry` that holds the same bit as
// `entry` is set to 0: it answers to no button (its row shows the no-button
// caption) until it is given one again. An entry outside 0..9 changes nothing.
void RemoveDuplicateButton(int entry);

// Writes the caption of the input bit `bit` into gGlyphBuffer from `index`
// and returns the index after it: one glyph for each of the bits 0x10 ..
// 0x800 and 0x2000 (nine different glyphs), five for 0x1000 (pad button 9
// or F4), six for any other value (0, no button, included). Glyphs that
// would fall outside the buffer are not written.
int WriteButtonCaption(int bit, int index);
