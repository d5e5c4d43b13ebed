// The ending roll (stage 99): the flying player leaves, a showcase figure
// stands on the player's plane, and a page comes every 360 frames. A page
// flies in one or two captions of banner letters; most also show an enemy
// of the game, whose pictures are cut afresh from its stage's sheet just
// before it is made. After the last page, or at once when button 1 is
// held, the run ends in game over.
#include "stages/ending_roll.h"

#include "actors/services.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/geometry.h"
#include "core/spawn.h"
#include "core/sound.h"
#include "core/text.h"
#include "core/update_pass.h"
#include "core/view.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

namespace {

// Zero frames makes ShowEnemy return before it touches the new object's animation fields, so the
// enemy keeps what its creation gave it. In an entry that does animate, a frameBase of -1 likewise
// means "leave it alone".
constexpr RollAnimation kKeep{0, 0, -1};
// The null text is what marks the caption as absent: ShowCaption returns on it before making a
// carrier, so the step of -1 never reaches a move script.
constexpr RollCaption kNone{-1, nullptr};

}  // namespace

// One row per enemy page in page order, because RollEnemyPageOf finds a row by subtracting the
// first enemy page. A row gives the sheet, the object type, the number of frames, their cells as
// x, y, width and height in sheet pixels, the shadow cell, the cell for frame 62 (zero width for
// none), the script step and the animation. The cells of one row share one size, since the set's
// size is read from frame 0 alone.
const RollEnemyPage gRollEnemyPages[ROLL_ENEMY_PAGES] = {
    // page 11
    {"image\\QV_STAGE02.bmp", OBJ_ENEMY_4, 2,
     {{0, 558, 82, 62}, {0, 621, 82, 62}},
     {0, 684, 82, 25}, {0, 0, 0, 0}, 0, kKeep},
    // page 12
    {"image\\QV_STAGE02.bmp", OBJ_ENEMY_4, 2,
     {{83, 558, 82, 77}, {83, 636, 82, 77}},
     {0, 684, 82, 25}, {0, 0, 0, 0}, 0, kKeep},
    // page 13
    {"image\\QV_STAGE04.bmp", OBJ_ENEMY_4, 4,
     {{0, 468, 68, 77}, {69, 468, 68, 77}, {166, 600, 68, 77}, {166, 678, 68, 77}},
     {166, 756, 68, 21}, {0, 0, 0, 0}, 0, kKeep},
    // page 14
    {"image\\QV_STAGE01.bmp", OBJ_ENEMY_2, 2,
     {{236, 437, 58, 63}, {295, 437, 58, 63}},
     {357, 487, 58, 16}, {0, 0, 0, 0}, 0, kKeep},
    // page 15
    {"image\\QV_STAGE03.bmp", OBJ_ENEMY_6, 1,
     {{0, 333, 109, 109}},
     {0, 443, 109, 24}, {0, 0, 0, 0}, 0, kKeep},
    // page 16
    {"image\\QV_STAGE12.bmp", OBJ_ENEMY_6, 2,
     {{237, 543, 102, 102}, {237, 646, 102, 102}},
     {237, 749, 102, 28}, {0, 0, 0, 0}, 0, kKeep},
    // page 17
    {"image\\QV_STAGE03.bmp", OBJ_ENEMY_1, 4,
     {{322, 0, 71, 38}, {322, 41, 71, 38}, {322, 82, 71, 38}, {322, 123, 71, 38}},
     {322, 164, 71, 15}, {0, 0, 0, 0}, 0, kKeep},
    // page 18
    {"image\\QV_STAGE11.bmp", OBJ_ENEMY_1, 4,
     {{321, 0, 81, 46}, {321, 47, 81, 46}, {321, 94, 81, 46}, {321, 141, 81, 46}},
     {322, 188, 81, 19}, {0, 0, 0, 0}, 0, kKeep},
    // page 19
    {"image\\QV_STAGE09.bmp", OBJ_ENEMY_1, 8,
     {{513, 0, 120, 120}, {513, 121, 120, 120}, {513, 242, 120, 120}, {513, 363, 120, 120},
      {513, 484, 120, 120}, {513, 605, 120, 120}, {513, 726, 120, 120}, {513, 847, 120, 120}},
     {513, 968, 120, 27}, {0, 0, 0, 0}, 0, {8, 2, -1}},
    // page 20
    {"image\\QV_STAGE10.bmp", OBJ_ENEMY_5, 2,
     {{83, 558, 82, 77}, {83, 636, 82, 77}},
     {0, 684, 82, 25}, {138, 480, 82, 77}, 0, kKeep},
    // page 21
    {"image\\QV_STAGE11.bmp", OBJ_ENEMY_8, 2,
     {{0, 438, 102, 92}, {103, 438, 102, 92}},
     {0, 531, 102, 26}, {0, 0, 0, 0}, 0, kKeep},
    // page 22
    {"image\\QV_STAGE15.bmp", OBJ_ENEMY_1, 4,
     {{158, 951, 86, 72}, {246, 951, 86, 72}, {334, 951, 86, 72}, {422, 951, 86, 72}},
     {69, 994, 86, 29}, {0, 0, 0, 0}, 0, {4, 4, -1}},
    // page 23
    {"image\\QV_STAGE05.bmp", OBJ_ENEMY_1, 6,
     {{166, 333, 84, 84}, {166, 418, 84, 84}, {166, 503, 84, 84}, {251, 436, 84, 84},
      {166, 503, 84, 84}, {166, 418, 84, 84}},
     {251, 521, 84, 16}, {0, 0, 0, 0}, 0, {6, 4, -1}},
    // page 24
    {"image\\QV_STAGE01.bmp", OBJ_ENEMY_1, 4,
     {{45, 655, 58, 63}, {45, 719, 58, 63}, {45, 783, 58, 63}, {45, 847, 58, 63}},
     {357, 487, 58, 16}, {0, 0, 0, 0}, 0, kKeep},
    // page 25
    {"image\\QV_STAGE01.bmp", OBJ_ENEMY_3, 4,
     {{0, 437, 58, 63}, {59, 437, 58, 63}, {118, 437, 58, 63}, {177, 437, 58, 63}},
     {357, 487, 58, 16}, {0, 0, 0, 0}, 0, kKeep},
    // page 26
    {"image\\QV_STAGE16.bmp", OBJ_ENEMY_3, 4,
     {{224, 750, 71, 92}, {296, 750, 71, 92}, {224, 843, 71, 92}, {296, 843, 71, 92}},
     {440, 574, 71, 25}, {0, 0, 0, 0}, 0, kKeep},
    // page 27
    {"image\\QV_STAGE16_2.bmp", OBJ_ENEMY_4, 2,
     {{0, 558, 82, 62}, {0, 621, 82, 62}},
     {0, 684, 82, 25}, {166, 621, 82, 62}, 0, kKeep},
    // page 28
    {"image\\QV_STAGE07.bmp", OBJ_ENEMY_3, 2,
     {{286, 951, 45, 45}, {334, 951, 45, 45}},
     {418, 780, 45, 22}, {0, 0, 0, 0}, 0, {2, 4, -1}},
    // page 29
    {"image\\QV_STAGE07.bmp", OBJ_ENEMY_3, 2,
     {{382, 951, 45, 45}, {430, 951, 45, 45}},
     {418, 780, 45, 22}, {0, 0, 0, 0}, 0, {2, 4, -1}},
    // page 30
    {"image\\QV_STAGE03.bmp", OBJ_DROPPER_ENEMY, 8,
     {{286, 602, 54, 72}, {343, 602, 54, 72}, {400, 602, 54, 72}, {457, 602, 54, 72},
      {286, 677, 54, 72}, {343, 677, 54, 72}, {400, 677, 54, 72}, {457, 677, 54, 72}},
     {229, 1002, 54, 21}, {0, 0, 0, 0}, 0, kKeep},
    // page 31
    {"image\\QV_STAGE05.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 951, 54, 72}, {343, 951, 54, 72}, {400, 951, 54, 72}, {457, 951, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 0, kKeep},
    // page 32
    {"image\\QV_STAGE10.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 951, 54, 72}, {343, 951, 54, 72}, {400, 951, 54, 72}, {457, 951, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 0, kKeep},
    // page 33
    {"image\\QV_STAGE11.bmp", OBJ_DROPPER_ENEMY, 4,
     {{1, 951, 54, 72}, {58, 951, 54, 72}, {115, 951, 54, 72}, {172, 951, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 0, kKeep},
    // page 34
    {"image\\QV_STAGE02.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 951, 54, 72}, {343, 951, 54, 72}, {400, 951, 54, 72}, {457, 951, 54, 72}},
     {229, 1002, 54, 21}, {71, 876, 155, 147}, 60, kKeep},
    // page 35
    {"image\\QV_STAGE03.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {229, 1002, 54, 21}, {0, 0, 0, 0}, 70, kKeep},
    // page 36
    {"image\\QV_STAGE04.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 80, kKeep},
    // page 37
    {"image\\QV_STAGE05.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 60, kKeep},
    // page 38
    {"image\\QV_STAGE07.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 70, kKeep},
    // page 39
    {"image\\QV_STAGE08.bmp", OBJ_DROPPER_ENEMY, 4,
     {{512, 730, 93, 72}, {512, 803, 93, 72}, {512, 876, 93, 72}, {512, 949, 93, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 80, {4, 4, 0}},
    // page 40
    {"image\\QV_STAGE09.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 60, kKeep},
    // page 41
    {"image\\QV_STAGE10.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 70, kKeep},
    // page 42
    {"image\\QV_STAGE11.bmp", OBJ_DROPPER_ENEMY, 8,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72},
      {286, 951, 54, 72}, {343, 951, 54, 72}, {400, 951, 54, 72}, {457, 951, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 80, kKeep},
    // page 43
    {"image\\QV_STAGE12.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 951, 54, 72}, {343, 951, 54, 72}, {400, 951, 54, 72}, {457, 951, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 60, kKeep},
    // page 44
    {"image\\QV_STAGE14.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 70, kKeep},
    // page 45
    {"image\\QV_STAGE15.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 80, kKeep},
    // page 46
    {"image\\QV_STAGE16_2.bmp", OBJ_DROPPER_ENEMY, 7,
     {{0, 853, 54, 72}, {55, 853, 54, 72}, {110, 853, 54, 72}, {165, 853, 54, 72},
      {0, 926, 54, 72}, {55, 926, 54, 72}, {110, 926, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 80, kKeep},
    // page 47
    {"image\\QV_STAGE16.bmp", OBJ_DROPPER_ENEMY, 4,
     {{196, 939, 78, 84}, {275, 939, 78, 84}, {354, 939, 78, 84}, {433, 939, 78, 84}},
     {433, 915, 78, 23}, {0, 0, 0, 0}, 60, kKeep},
    // page 48
    {"image\\QV_STAGE17.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 70, kKeep},
    // page 49
    {"image\\QV_STAGE17.bmp", OBJ_DROPPER_ENEMY, 4,
     {{196, 951, 78, 72}, {275, 951, 78, 72}, {354, 951, 78, 72}, {433, 951, 78, 72}},
     {385, 756, 78, 23}, {0, 0, 0, 0}, 80, kKeep},
    // page 50
    {"image\\QV_STAGE06.bmp", OBJ_PLAYER_FREE_FLIGHT, 6,
     {{0, 879, 122, 72}, {123, 879, 122, 72}, {246, 879, 122, 72}, {369, 879, 122, 72},
      {0, 952, 122, 72}, {123, 952, 122, 72}},
     {246, 952, 122, 23}, {0, 0, 0, 0}, 60, kKeep},
    // page 51
    {"image\\QV_STAGE18.bmp", OBJ_DROPPER_ENEMY, 4,
     {{286, 876, 54, 72}, {343, 876, 54, 72}, {400, 876, 54, 72}, {457, 876, 54, 72}},
     {418, 805, 54, 21}, {0, 0, 0, 0}, 60, kKeep},
};

// The row number is the page number, so rows 11 to 51 must stay in step with the enemy table
// above. An entry is the step at which the carrier enters script 11, then the text. A blank takes
// up a column but makes no letter.
constexpr RollCaption gRollCaptions[ROLL_PAGES][ROLL_CAPTIONS_PER_PAGE] = {
    {{10, "QUORVANT CREW"}, kNone},  // 0
    {{0, "STAFF LIST"}, {10, "GAME DIRECTION"}},  // 1
    {{10, "MUSIC"}, kNone},  // 2
    {{0, "GRAPHIC"}, {10, "TEAM"}},  // 3
    {{0, "SOUND EFFECTS"}, {10, "ENGINEERS"}},  // 4
    {{0, "PROGRAM"}, {10, "CREW"}},  // 5
    {{0, "STAGE DESIGNER"}, {10, "ARCHITECT"}},  // 6
    {{0, "TEST PLAY"}, {10, "VOLUNTEER"}},  // 7
    {{30, "SPECIAL THANKS"}, {10, "THE PLAYER"}},  // 8
    {{10, "AND THE ENEMIES."}, kNone},  // 9
    {{10, "CAST"}, kNone},  // 10
    {{20, "WASPER"}, kNone},  // 11
    {{20, "HORNET"}, kNone},  // 12
    {{20, "BEETLE"}, kNone},  // 13
    {{20, "GLIDEBUG"}, kNone},  // 14
    {{20, "ORBITER"}, kNone},  // 15
    {{20, "SPINNER"}, kNone},  // 16
    {{20, "MOTH"}, kNone},  // 17
    {{20, "KITE"}, kNone},  // 18
    {{20, "THUNDERDISC"}, kNone},  // 19
    {{20, "WRAITH"}, kNone},  // 20
    {{20, "IRON-GATEKEEPER"}, kNone},  // 21
    {{20, "SANDCRAWLER"}, kNone},  // 22
    {{20, "JELLYFISH"}, kNone},  // 23
    {{20, "GNATS"}, kNone},  // 24
    {{20, "GOLEMLING"}, kNone},  // 25
    {{20, "STONEHEAD"}, kNone},  // 26
    {{20, "MIRAGE-FLYER"}, kNone},  // 27
    {{20, "SPARK-CRYSTAL"}, kNone},  // 28
    {{20, "ICE-CRYSTAL"}, kNone},  // 29
    {{20, "DROPPER-ALPHA"}, kNone},  // 30
    {{20, "DROPPER-BETA"}, kNone},  // 31
    {{20, "DROPPER-MU"}, kNone},  // 32
    {{20, "DROPPER-COMMANDER"}, kNone},  // 33
    {{20, "TITAN"}, kNone},  // 34
    {{20, "GIANT"}, kNone},  // 35
    {{20, "DROPPER-ETA"}, kNone},  // 36
    {{20, "DROPPER-GRANDMASTER"}, kNone},  // 37
    {{20, "DROPPER-SENTINEL"}, kNone},  // 38
    {{20, "DROPPER-GAMMA"}, kNone},  // 39
    {{20, "DROPPER-DELTA"}, kNone},  // 40
    {{20, "DROPPER-LAMBDA"}, kNone},  // 41
    {{20, "DROPPER-ZEPHYR"}, kNone},  // 42
    {{20, "DROPPER-ZETA"}, kNone},  // 43
    {{20, "DROPPER-GUARDIAN"}, kNone},  // 44
    {{20, "DROPPER-EPSILON"}, kNone},  // 45
    {{20, "DROPPER-IOTA"}, kNone},  // 46
    {{20, "DROPPER-THETA"}, kNone},  // 47
    {{20, "DROPPER-KAPPA"}, kNone},  // 48
    {{20, "DROPPER-OMICRON"}, kNone},  // 49
    {{20, "FREE-FLIGHT-SHIP"}, kNone},  // 50
    {{20, "DROPPER-UPSILON"}, kNone},  // 51
    {{10, "THE END"}, kNone},  // 52
    {{0, "THANKS AGAIN"}, {10, "BYE"}},  // 53
};

// The number is the distance below the carrier of page 1's second caption, "GAME DIRECTION".
// CaptionsInFont names these two lines by index, so a third line would need adding there to be
// checked.
constexpr RollLine gRollPage1Lines[2] = {
    {200, "THE WHOLE TEAM TOGETHER"},
    {290, "THANKS TO EVERYONE..."},
};

namespace {

// Every caption is made of glyphs of the font.
constexpr bool FontHasEveryLetter(const char* text) {
  // Blanks are tested like other characters, so GlyphOf has to accept a space even though the
  // spawning loops skip it.
  for (const char* p = text; *p != '\0'; ++p) {
    if (GlyphOf(*p) < 0) return false;
  }
  return true;
}
// Runs at compile time through the static_assert below, which is why the captions and both lines
// are constexpr.
constexpr bool CaptionsInFont() {
  for (const auto& page : gRollCaptions) {
    for (const RollCaption& c : page) {
      // The null test has to come first: an absent caption has no text to walk through, and
      // reading it would stop the constant evaluation.
      if (c.text != nullptr && !FontHasEveryLetter(c.text)) return false;
    }
  }
  return FontHasEveryLetter(gRollPage1Lines[0].text) && FontHasEveryLetter(gRollPage1Lines[1].text);
}

// The roll goes from set-up to pages, then to waiting once the end mark answers, then to done.
// Button 1 jumps from pages straight to done, which has no case in RunEndingRollFlow, so the flow
// then stays idle.
enum {
  ROLL_SETUP = 0, ROLL_PAGES_STATE = 1, ROLL_WAITING = 2, ROLL_DONE = 10,
};
// Positions are in field units, eight to an image pixel. FRAME_62 is an index into an image set's
// frames, well apart from the frames 0 to 7 that a page can replace.
enum {
  ROLL_SCRIPT = 11, CAPTION_STEP = 20,
  ROLL_X = 1280, ROLL_Y = -3000, ROLL_DEPTH_BACK = 80,
  GAME_OVER_X = 1280, GAME_OVER_Y = -640,
  SHOWCASE_FRAME_BASE = 4, SHOWCASE_FRAMES = 4, SHOWCASE_PERIOD = 4,
  RECEDE_SPEED = 2,
  VANISH_X = 160, HORIZON_Y = 200,
  FRAME_62 = 62,
};
constexpr int kRollColour[3] = {100, 170, 100};

// Blanks count too, so the result is a number of columns rather than of letters: "THE END" gives 7
// and makes 6 letters.
int TextLength(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// A caption centred on its carrier, one letter per non-blank column.
void SpawnCentredCaption(int carrier, const char* text) {
  const int columns = TextLength(text);
  for (int i = 0; i < columns; ++i) {
    if (text[i] == ' ') continue;
    // Columns are numbered from 1, and the total goes with each letter so that the row can be
    // centred. For "THE END" the letters get columns 1, 2, 3, 5, 6 and 7 of 7; the skipped fourth
    // leaves the gap between the words.
    SpawnBannerLetterCentred(carrier, ValidGlyph(GlyphIndexOf(text[i])), columns, i + 1, 0, 0);
  }
}

// A small line starting at the carrier's x, dy below it.
void SpawnLeftLine(int carrier, const RollLine& line) {
  const int columns = TextLength(line.text);
  for (int i = 0; i < columns; ++i) {
    if (line.text[i] == ' ') continue;
    // The same column numbering as in the centred caption, but line.dy moves the row down, so page
    // 1's two lines sit at 200 and 290 under one carrier without overlapping the caption at 0.
    SpawnBannerLetter(carrier, ValidGlyph(GlyphIndexOf(line.text[i])), columns, i + 1, line.dy, 0);
  }
}

// The object of `type` where every page's objects come in, on script 11
// from `step`; its slot, or -1.
int SpawnOnRollScript(int type, int step) {
  // Enemies and caption carriers share this starting point; what sets them apart is the step at
  // which they enter the script.
  const int slot = CreateObject(type, ROLL_X, ROLL_Y, WrapSub(gSpawnZ, ROLL_DEPTH_BACK));
  // With a full table there is no object to start a script on. The invalid slot is still returned,
  // and both callers test for it.
  if (IsValidSlot(slot)) StartMoveScript(slot, ROLL_SCRIPT, step, 1);
  return slot;
}

// A carrier with its caption's letters (and page 1's lines on its second
// caption); a carrier that is not made makes no letters.
void ShowCaption(int page, int index) {
  const RollCaption& c = gRollCaptions[page][index];
  // Leaving here, before the carrier is made, keeps an empty entry from using up an object slot.
  if (c.text == nullptr) return;
  const int carrier = SpawnOnRollScript(OBJ_BANNER_CARRIER, c.step);
  if (!IsValidSlot(carrier)) return;
  SpawnCentredCaption(carrier, c.text);
  // Index 1 is the second caption of the page. The lines hang from its carrier, so they need no
  // script of their own and are not made if that carrier was not.
  if (page == 1 && index == 1) {
    for (const RollLine& line : gRollPage1Lines) SpawnLeftLine(carrier, line);
  }
}

// The cut yields a new image handle that the caller must store, as ReloadImageSet does, so that a
// later page can release it.
int Cut(const RollCell& c, int sheet) { return DeriveSubImage(c.x, c.y, c.w, c.h, sheet); }

// The enemy's image set cut afresh from the page's sheet: the old cells
// released, the new ones cut, the sizes taken from frame 0 and the shadow.
// A sheet that is missing or too small leaves invalid cells and zero sizes.
void ReloadImageSet(const RollEnemyPage& e) {
  // The set belongs to the type, not to one object. Pages that share a type, such as 30 to 49 with
  // OBJ_DROPPER_ENEMY, therefore overwrite one another's pictures in the same set.
  ImageSet* set = ImageSetAt(e.type);
  if (set == nullptr) return;
  // The clamp keeps both the row's cells and the set's frames within eight. Frames from n upward
  // are not touched: after page 30 with eight frames, page 31 replaces 0 to 3 and leaves 4 to 7 as
  // they were.
  const int n = ClampInt(e.frameCount, 0, 8);
  // Most rows have no cell for frame 62, and then the old picture is neither released nor
  // replaced. Pages 35 to 49 thus keep the one that page 34 cut.
  const bool has62 = e.frame62.w > 0;
  // The old handles must be released before the cuts below overwrite them, as the set holds the
  // handles needed to do so.
  for (int f = 0; f < n; ++f) DeleteImage(set->frames[f], 0);
  if (has62) DeleteImage(set->frames[FRAME_62], 0);
  DeleteImage(set->shadowHandle, 0);
  const int sheet = LoadImageFile(e.sheet, 0);
  // A cell listed twice is cut twice. Page 23 repeats two of its cells to play its frames forth
  // and back, and each frame number still gets a cut of its own.
  for (int f = 0; f < n; ++f) set->frames[f] = Cut(e.frames[f], sheet);
  if (has62) set->frames[FRAME_62] = Cut(e.frame62, sheet);
  set->shadowHandle = Cut(e.shadow, sheet);
  // The zeros are what the sizes fall back to when an image cannot be measured.
  int w = 0, h = 0, shadowW = 0, shadowH = 0;
  GetImageSize(set->frames[0], &w, &h);
  GetImageSize(set->shadowHandle, &shadowW, &shadowH);
  // Eight field units make one image pixel. Page 11's cell of 82 by 62 gives a width of 656 and a
  // height of 496, with the centre at 328 and 248; its shadow, 25 pixels high, gives 200.
  set->width = WrapMul(8, w);
  set->height = WrapMul(8, h);
  set->shadowHeight = WrapMul(8, shadowH);
  set->centred = 1;
  // The centre is worked out from the new width and height, so these two lines must stay after the
  // lines that set them.
  set->centreX = set->width / 2;
  set->centreY = set->height / 2;
}

void ShowEnemy(const RollEnemyPage& e) {
  // The pictures are replaced even if the object then cannot be made, so the set of this type has
  // changed either way.
  ReloadImageSet(e);
  ObjectSlot* enemy = SlotAt(SpawnOnRollScript(e.type, e.step));
  if (enemy == nullptr || e.anim.frames == 0) return;
  enemy->animFrame = 0;
  enemy->animFrames = e.anim.frames;
  enemy->animPeriod = e.anim.period;
  // Page 39 gives 0 here and so forces the base back to frame 0; the other animated rows give -1
  // and keep the base the object was created with.
  if (e.anim.frameBase >= 0) enemy->frameBase = e.anim.frameBase;
}

// The showcase, while the flow's save2 still names it.
ObjectSlot* Showcase(const ObjectSlot& flow) {
  ObjectSlot* s = SlotAt(flow.save2);
  // The type is checked as well as the slot, because a freed slot can be taken by another object,
  // which must not be sent away in the showcase's place.
  return s != nullptr && s->typeCode == OBJ_ENEMY_9 ? s : nullptr;
}

void SendShowcaseAway(const ObjectSlot& flow) {
  // Depth grows away from the player's plane, so a positive speed makes the figure recede. If the
  // showcase is gone or was never made, nothing happens.
  if (ObjectSlot* s = Showcase(flow)) s->velZ = RECEDE_SPEED;
}

// Game over takes the input; a full table ends the program.
void StartGameOver(ObjectSlot& flow) {
  // The input slot is overwritten even on failure; the test on the next line relies on finding the
  // invalid slot there.
  gInputSlot = CreateObject(OBJ_GAME_OVER, GAME_OVER_X, GAME_OVER_Y, 0);
  if (!IsValidSlot(gInputSlot)) gRunning = 0;
  flow.subState = ROLL_DONE;
}

void SetUpRoll(ObjectSlot& flow) {
  ObjectSlot* player = SlotAt(gInputSlot);
  // Only the flying form is removed. If another kind of object owns the input, both it and
  // gInputSlot stay as they are until the game-over screen takes over.
  if (player != nullptr && player->typeCode == OBJ_PLAYER_FLYING) {
    player->typeCode = OBJ_NONE;
    // Cleared together with the type, so that the input no longer points at a slot that a new
    // object may take.
    gInputSlot = -1;
  }
  ComputeLevelParameters();
  SetBackdropLayersState(LAYER_RISING);
  for (int c = 0; c < 3; ++c) {
    gFloorColourTarget[c] = kRollColour[c];
    gCeilingColourTarget[c] = kRollColour[c];
  }
  // From here on the timeline index serves as the number of the next page; no timeline record is
  // read by the roll.
  gTimelineIndex = 0;
  LoadFlowMusic("music\\QV_main.ogg", gStageMusicPos[0], BGM_MAIN);
  const ImageSet* set = ImageSetAt(OBJ_ENEMY_9);
  const int half = set == nullptr ? 0 : set->height / 2;
  // The y lies half the figure's height above the field's bottom edge. Without an image set, half
  // is 0 and the figure is placed on the edge itself.
  const int showcase = CreateObject(OBJ_ENEMY_9, ROLL_X, WrapSub(FIELD_HEIGHT, half), gPlayerPlaneZ);
  if (ObjectSlot* s = SlotAt(showcase)) {
    s->frameBase = SHOWCASE_FRAME_BASE;
    s->animFrame = 0;
    s->animFrames = SHOWCASE_FRAMES;
    s->animPeriod = SHOWCASE_PERIOD;
    StartMoveScript(*s, 0, 0, 1);
  }
  // Stored even when creation failed; Showcase then finds no object and gives null, so the later
  // calls need no test of their own.
  flow.save2 = showcase;
  gVanishX = VANISH_X;
  gHorizonY = HORIZON_Y;
  flow.subState = ROLL_PAGES_STATE;
  // Must be zero before RunPages follows in the same call: 0 is a multiple of the page period, so
  // page 0 comes at once. With 360 frames a page, page 1 follows at frame 360 and page 11 at 3960.
  flow.frameCount = 0;
}

void RunPages(ObjectSlot& flow) {
  int result = -1;
  if (IsMultiple(flow.frameCount, ROLL_PAGE_PERIOD)) {
    // The page number goes out as the event code. An ordinary page answers -1, and the end mark
    // answers something else, which is what ends the roll below.
    result = RunFlowEvent(gTimelineIndex, 0, 0, 0);
    // Moved on at once, so that a page is shown a single time and the next multiple of the period
    // finds the next one.
    gTimelineIndex = WrapAdd(gTimelineIndex, 1);
  }
  // Button 1 as the pad gives it, whatever it is assigned to.
  if ((gPadBits & BTN_1) != 0) {
    SendShowcaseAway(flow);
    StartGameOver(flow);
    // The held button is no new press for the game-over screen.
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    // Without this return, a button held on the very frame of the end mark would go on to set
    // ROLL_WAITING over ROLL_DONE, and a second game over would be started later.
    return;
  }
  if (result != -1) {
    SendShowcaseAway(flow);
    // Game over is not started yet: the waiting state first lets the objects still on screen go.
    flow.subState = ROLL_WAITING;
  }
}

}  // namespace

// A caption with a character the font lacks stops the build here instead of showing a wrong letter
// in the roll.
static_assert(CaptionsInFont(), "every caption letter is a glyph of the font");

const RollEnemyPage* RollEnemyPageOf(int page) {
  // The first row is page 11, so page 11 gives 0 and page 51 gives 40. Page 10 gives -1 and page
  // 52 gives 41; both fall outside the table and return null, which means a page with captions
  // alone.
  const int i = page - ROLL_FIRST_ENEMY_PAGE;
  if (i < 0 || i >= ROLL_ENEMY_PAGES) return nullptr;
  return &gRollEnemyPages[i];
}

int RunEndingRollPage(int page) {
  // Tested before the range check, which would otherwise answer -1 for a mark that is not a page
  // number. RunPages compares the 99 with -1 and makes no other use of it.
  if (page == ROLL_END_MARK) return 99;
  if (page < 0 || page >= ROLL_PAGES) return -1;
  // Captions are shown whether or not there is an enemy row, and also when the enemy could not be
  // made.
  if (const RollEnemyPage* e = RollEnemyPageOf(page)) ShowEnemy(*e);
  for (int i = 0; i < ROLL_CAPTIONS_PER_PAGE; ++i) ShowCaption(page, i);
  return -1;
}

int RunEndingRollFlow(int flowSlot) {
  ObjectSlot* fp = SlotAt(flowSlot);
  if (fp == nullptr) return 0;
  // While the hit state is above zero the whole roll stands still, set-up included: no page is
  // made and button 1 is not read.
  if (gHitState > 0) return -1;
  ObjectSlot& flow = *fp;
  switch (flow.subState) {
    case ROLL_SETUP:
      SetUpRoll(flow);
      // Pages start in the set-up frame itself, so button 1 held at that moment ends the roll
      // straight after page 0 is made.
      RunPages(flow);
      break;
    case ROLL_PAGES_STATE: RunPages(flow); break;
    case ROLL_WAITING:
      // The test is repeated on each call in this state, so game over comes on the first one that
      // finds no classed object left.
      if (!AnyClassedObject()) StartGameOver(flow);
      break;
    default: break;
  }
  return 0;
}
