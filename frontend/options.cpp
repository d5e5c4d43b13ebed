// The options screen: window or full screen, the side-by-side stereo view,
// vertical aim inversion, stick aiming and its dead zone, the boss cut-ins,
// the difficulty, the music and sound-effect volumes and the buttons of the
// single shot, the auto-fire and the pause. The window and stereo rows switch
// the screen at once; every setting reaches config.dat when the screen is
// left for the title.
//
// Three kinds of row: the rows of a few discrete values change once per
// left or right press (latch gPlayerControl[4]) and sound the cursor only
// when the value changes; the dead zone and the volumes change every frame a
// direction is held, silently; the button rows take the lowest button held.
#include "frontend/options.h"

#include <cstdint>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"

namespace {

enum {
  LATCH_CURSOR = CONTROL_LATCH_BUTTON_1,
  LATCH_VALUE = CONTROL_LATCH_BUTTON_2,
  LATCH_CONFIRM = CONTROL_LATCH_BUTTON_0
};

// ---------------------------------------------------------------- captions
struct Caption {
  const char* text;
  int count;
};
template <int N>
constexpr Caption Text(const char (&text)[N]) {
  return {text, N - 1};
}

// A value of a discrete row with its caption and where it stands.
struct Choice {
  int value;
  Caption caption;
  int x;
};

struct RowLayout {
  int y;
  Caption label;  // at x 16; none on the back row
};

const RowLayout kRows[OPTIONS_ROW_COUNT] = {
    {28, Text("SCREEN MODE")}, {41, Text("3D VIEW")},      {54, Text("INVERT Y")},
    {67, Text("STICK")},       {80, Text("STICK MARGIN")}, {93, Text("CUT-IN")},
    {106, Text("DIFFICULTY")}, {136, Text("BGM")},         {149, Text("SE")},
    {179, Text("SHOT")},       {192, Text("AUTO FIRE")},   {205, Text("PAUSE")},
    {220, Text("")},
};
enum { LABEL_X = 16, HEADING_X = 139, HEADING_Y = 8 };
enum { DEAD_ZONE_BAR_X = 130, VOLUME_BAR_X = 50, BAR_HEIGHT = 7, BAR_DIGITS = 3 };
enum { BUTTON_CAPTION_X = 100 };

const Caption kHeading = Text("CONFIG");
const Caption kVolumeHeading = Text("VOLUME");
const Caption kButtonHeading = Text("KEY ASSIGNMENT");
enum { VOLUME_HEADING_Y = 123, BUTTON_HEADING_Y = 166 };

const Choice kWindowChoices[] = {{1, Text("WINDOW"), 130}, {0, Text("FULL SCREEN"), 200}};
const Choice kStereoChoices[] = {
    {0, Text("NONE"), 130}, {1, Text("L + R"), 165}, {2, Text("CROSSING"), 207}};
const Choice kInvertChoices[] = {{0, Text("NORMAL"), 130}, {1, Text("REVERSE"), 179}};
const Choice kStickChoices[] = {{0, Text("DIGITAL"), 130}, {1, Text("ANALOG"), 186}};
const Choice kCutInChoices[] = {
    {0, Text("OFF"), 130}, {1, Text("SPRITE"), 158}, {2, Text("HQ"), 207}};
const Choice kDifficultyChoices[] = {
    {0, Text("EASY"), 130}, {1, Text("NORMAL"), 165}, {2, Text("HARD"), 214}};

// The discrete rows: the setting each shows and its choices.
struct ChoiceRow {
  int row;
  const int* setting;
  const Choice* choices;
  int choiceCount;
};
template <int N>
constexpr ChoiceRow Choices(int row, const int* setting, const Choice (&choices)[N]) {
  return {row, setting, choices, N};
}
const ChoiceRow kChoiceRows[] = {
    Choices(OPTIONS_ROW_WINDOW, &gWindowed, kWindowChoices),
    Choices(OPTIONS_ROW_STEREO, &gStereoMode, kStereoChoices),
    Choices(OPTIONS_ROW_INVERT_AIM, &gInvertAimY, kInvertChoices),
    Choices(OPTIONS_ROW_ANALOG_AIM, &gAnalogAim, kStickChoices),
    Choices(OPTIONS_ROW_CUT_IN, &gCutInMode, kCutInChoices),
    Choices(OPTIONS_ROW_DIFFICULTY, &gDifficulty, kDifficultyChoices),
};

// The caption of one input bit: the nine one-glyph buttons, pad button 9 /
// F4, and anything else.
const char kButtonGlyphs[] = "12345678";  // 0x10 .. 0x800
const char kTenthButtonGlyph = '0';       // 0x2000
const Caption kPauseButtonCaption = Text("9(F4)");
const Caption kNoButtonCaption = Text("NO KEY");

// ---------------------------------------------------------------- value changes
// A discrete row's press: with the value latch free, the first of the two
// directions held (in the row's order) takes the latch. -1 left, 1 right, 0 none.
int TakeValuePress(bool rightFirst) {
  const int first = rightFirst ? BTN_RIGHT : BTN_LEFT;
  const int second = rightFirst ? BTN_LEFT : BTN_RIGHT;
  if (TakeLatchedPress(LATCH_VALUE, first)) return first == BTN_RIGHT ? 1 : -1;
  if (TakeLatchedPress(LATCH_VALUE, second)) return second == BTN_RIGHT ? 1 : -1;
  return 0;
}

// One step of a value toward `direction` within lo..hi; a value already at
// (or beyond) the limit in that direction stays. True when it changed.
bool StepWithin(int& value, int direction, int lo, int hi) {
  if (direction < 0 && value > lo) {
    value -= 1;
    return true;
  }
  if (direction > 0 && value < hi) {
    value += 1;
    return true;
  }
  return false;
}

// Sets a two-valued setting; true when it changed.
bool SetTo(int& value, int to) {
  if (value == to) return false;
  value = to;
  return true;
}

void ChangeWindowModeRow() {
  const int press = TakeValuePress(true);
  // Right is full screen, left the window.
  if (press != 0 && SetTo(gWindowed, press > 0 ? 0 : 1)) {
    PlayMenuSound(SE_CURSOR);
    ApplyScreenMode();  // a refused change is undone there, with SE_REFUSED
  }
}

void ChangeStereoRow() {
  const int press = TakeValuePress(false);
  if (press == 0 || !StepWithin(gStereoMode, press, 0, 2)) return;
  PlayMenuSound(SE_CURSOR);
  if (press < 0 && gStereoMode == 0) {
    // Back to the single view: a full screen passes through the window on
    // its way back to 320 x 240.
    if (gWindowed == 0) {
      gWindowed = 1;
      ApplyScreenMode();
      gWindowed = 0;
    }
    ApplyScreenMode();
  } else if (press > 0 && gStereoMode == 1) {
    ApplyScreenMode();  // the pair needs the 640 x 480 mode; 1 <-> 2 needs none
  }
}

void ChangeFlagRow(int& flag) {
  const int press = TakeValuePress(true);
  if (press != 0 && SetTo(flag, press > 0 ? 1 : 0)) PlayMenuSound(SE_CURSOR);
}

void ChangeSteppedRow(int& value, int hi) {
  const int press = TakeValuePress(false);
  if (press != 0 && StepWithin(value, press, 0, hi)) PlayMenuSound(SE_CURSOR);
}

void ChangeDifficultyRow() {
  const int press = TakeValuePress(false);
  if (press == 0) return;
  if (StepWithin(gDifficulty, press, 0, 2)) PlayMenuSound(SE_CURSOR);
  // The choice is also what every return to the title restores.
  gDefaultDifficulty = gDifficulty;
}

// A held row: left then right, each once per frame while held (both act when
// both are held); `stepped` runs after each step, also at a limit.
template <typename AfterStep>
void HoldRow(int& value, int lo, int hi, AfterStep stepped) {
  if (gPadBits & BTN_LEFT) {
    if (value > lo) value -= 1;
    stepped();
  }
  if (gPadBits & BTN_RIGHT) {
    if (value < hi) value += 1;
    stepped();
  }
}

void ChangeDeadZoneRow() {
  // Applied only when the next run with stick aiming starts.
  HoldRow(gStickDeadZone, OPTIONS_DEAD_ZONE_MIN, OPTIONS_DEAD_ZONE_MAX, [] {});
}

void ChangeMusicVolumeRow() {
  HoldRow(gConfig.bgmVolume, 0, OPTIONS_VOLUME_MAX, [] {
    // Heard at once, at full level: any fade ends here.
    gMusicFade = gMusicFadeMax;
    gMusicFadeTarget = gMusicFadeMax;
    ApplyMusicVolume(gConfig.bgmVolume);
  });
}

void ChangeSoundVolumeRow() {
  HoldRow(gConfig.seVolume, 0, OPTIONS_VOLUME_MAX, [] { ApplySoundVolume(); });
}

void ChangeButtonRow(int entry) {
  const int bit = GetLowestPressedButton();
  if (bit != -1) AssignButton(entry, bit);
}

// ---------------------------------------------------------------- draw
void DrawCaptionAt(const Caption& c, int x, int y, int fontSet) {
  DrawMenuCaption(c.text, c.count, x, y, fontSet);
}

// A bar one pixel wide per unit with the number over it; nothing at 0.
void DrawValueBar(int x, int y, int value) {
  if (value == 0) return;
  DrawMenuBar(x, y, value, BAR_HEIGHT);
  DrawMenuNumber(value, BAR_DIGITS, x, y, MENU_FONT_VALUE, MENU_BAR_NUMBER_LAYER);
}

void DrawButtonCaption(int entry, int y) {
  const int count = WriteButtonCaption(gButtonMap[entry], 0);
  DrawGlyphText(MENU_TEXT_LAYER, count, BUTTON_CAPTION_X, y, MENU_TEXT_SPACING, MENU_FONT_VALUE);
}

}  // namespace

// ---------------------------------------------------------------- buttons
int OptionsRowButton(int row) {
  switch (row) {
    case OPTIONS_ROW_SHOT_BUTTON: return 0;
    case OPTIONS_ROW_AUTO_FIRE_BUTTON: return 1;
    case OPTIONS_ROW_PAUSE_BUTTON: return 8;
    default: return -1;
  }
}

bool AssignButton(int entry, int bit) {
  if (entry < 0 || entry >= BUTTON_COUNT || !IsSingleButtonBit(bit)) return false;
  gButtonMap[entry] = bit;
  RemoveDuplicateButton(entry);
  return true;
}

void RemoveDuplicateButton(int entry) {
  if (entry < 0 || entry >= BUTTON_COUNT) return;
  for (int i = 0; i < BUTTON_COUNT; ++i) {
    if (i != entry && gButtonMap[i] == gButtonMap[entry]) gButtonMap[i] = 0;
  }
}

int WriteButtonCaption(int bit, int index) {
  int glyphs[6] = {};
  int count = 0;
  if (bit == BTN_10) {
    glyphs[count++] = GlyphOf(kTenthButtonGlyph);
  } else if (bit >= BTN_1 && bit <= BTN_8 && IsSingleButtonBit(bit)) {
    int j = 0;
    while ((BTN_1 << j) != bit) ++j;
    glyphs[count++] = GlyphOf(kButtonGlyphs[j]);
  } else {
    const Caption& c = bit == BTN_PAUSE ? kPauseButtonCaption : kNoButtonCaption;
    for (int i = 0; i < c.count; ++i) glyphs[count++] = ValidGlyph(GlyphOf(c.text[i]));
  }
  for (int i = 0; i < count; ++i) {
    const int at = index + i;
    if (at >= 0 && at < GLYPH_BUFFER_SIZE) gGlyphBuffer[at] = glyphs[i];
  }
  return index + count;
}

// ---------------------------------------------------------------- update
int UpdateOptionsScreen(int slot) {
  ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_OPTIONS_MENU) return 0;
  ObjectSlot& screen = *self;

  RunMenuFloorCycle(screen.frameCount);
  MoveMenuCursor(screen.y, OPTIONS_ROW_BACK, LATCH_CURSOR);

  switch (screen.y) {
    case OPTIONS_ROW_WINDOW: ChangeWindowModeRow(); break;
    case OPTIONS_ROW_STEREO: ChangeStereoRow(); break;
    case OPTIONS_ROW_INVERT_AIM: ChangeFlagRow(gInvertAimY); break;
    case OPTIONS_ROW_ANALOG_AIM: ChangeFlagRow(gAnalogAim); break;
    case OPTIONS_ROW_DEAD_ZONE: ChangeDeadZoneRow(); break;
    case OPTIONS_ROW_CUT_IN: ChangeSteppedRow(gCutInMode, 2); break;
    case OPTIONS_ROW_DIFFICULTY: ChangeDifficultyRow(); break;
    case OPTIONS_ROW_MUSIC_VOLUME: ChangeMusicVolumeRow(); break;
    case OPTIONS_ROW_SOUND_VOLUME: ChangeSoundVolumeRow(); break;
    case OPTIONS_ROW_SHOT_BUTTON:
    case OPTIONS_ROW_AUTO_FIRE_BUTTON:
    case OPTIONS_ROW_PAUSE_BUTTON: ChangeButtonRow(OptionsRowButton(screen.y)); break;
    case OPTIONS_ROW_BACK:
      if (gPadBits & BTN_1) {
        LeaveMenuScreen(slot);
        return 0;
      }
      break;
    default: break;
  }

  ReleaseLatchWhenClear(LATCH_VALUE, MENU_BITS_LEFT_RIGHT);
  ReleaseLatchWhenClear(LATCH_CONFIRM, BTN_1);

  // BTN_2 leaves, except on the button rows, where it is a button like any other.
  if ((gPadBits & BTN_2) != 0 && OptionsRowButton(screen.y) < 0) LeaveMenuScreen(slot);
  return 0;
}

// ---------------------------------------------------------------- draw
int DrawOptionsScreen(int slot) {
  const ObjectSlot* self = SlotAt(slot);
  if (!self) return 0;
  const int cursor = self->y;
  const int frameCount = self->frameCount;

  DrawMenuBackdrop();
  DrawCaptionAt(kHeading, HEADING_X, HEADING_Y, MENU_FONT_HEADING);

  for (int row = 0; row < OPTIONS_ROW_BACK; ++row) {
    DrawCaptionAt(kRows[row].label, LABEL_X, kRows[row].y, MenuRowFont(row == cursor, frameCount));
    for (const ChoiceRow& r : kChoiceRows) {
      if (r.row != row) continue;
      for (int c = 0; c < r.choiceCount; ++c) {
        const Choice& choice = r.choices[c];
        DrawCaptionAt(choice.caption, choice.x, kRows[row].y,
                      MenuChoiceFont(*r.setting == choice.value));
      }
    }
    switch (row) {
      case OPTIONS_ROW_DEAD_ZONE:
        DrawValueBar(DEAD_ZONE_BAR_X, kRows[row].y, gStickDeadZone);
        break;
      case OPTIONS_ROW_MUSIC_VOLUME:
        DrawValueBar(VOLUME_BAR_X, kRows[row].y, gConfig.bgmVolume);
        break;
      case OPTIONS_ROW_SOUND_VOLUME:
        DrawValueBar(VOLUME_BAR_X, kRows[row].y, gConfig.seVolume);
        break;
      default: break;
    }
    const int entry = OptionsRowButton(row);
    if (entry >= 0) DrawButtonCaption(entry, kRows[row].y);
  }
  DrawMenuBackRow(cursor == OPTIONS_ROW_BACK, frameCount);

  DrawCaptionAt(kVolumeHeading, LABEL_X, VOLUME_HEADING_Y, MENU_FONT_HEADING);
  DrawCaptionAt(kButtonHeading, LABEL_X, BUTTON_HEADING_Y, MENU_FONT_HEADING);
  return 0;
}
