// Starting fields of the object types, against fixture image sets.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/object_init.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Every image set of the fixture is 165 x 97 field units, so that each
// division truncates: w/2 82, h/2 48, w/10 16, 9w/10 148, w/5 33, 4w/5 132,
// w/4 41, 3w/4 123, h/4 24, 3h/4 72, w/3 55, h/3 32, 2w/3 110, 4h/5 77, and
// D = distance (0,0)-(82,97) = 127, D/2 = 63. Sets 158 and 160 carry the
// box (11, 12)-(130, 90).
constexpr int kW = 165;
constexpr int kH = 97;

// Fixture that rebuilds the global tables the object code reads before each test. It has no
// teardown, so a test may leave globals changed, but a loop inside one test must clear the
// objects, and where it matters the work rows, itself.
class ObjectInitTest : public ::testing::Test {
 protected:
  // The platform starts first, then the image sizes are laid down, then the objects and work
  // tables are emptied. A test can therefore create objects at once and expect the first one in
  // slot 0.
  void SetUp() override {
    StartHeadlessPlatform();
    // Wipes every field, so the stored boxes of all sets start at zero and only the sets filled in
    // below carry one.
    std::memset(gImageSets, 0, sizeof(gImageSets));
    for (int i = 0; i < IMAGE_SET_COUNT; ++i) {
      gImageSets[i].width = kW;
      gImageSets[i].height = kH;
    }
    // The rows for OBJ_BOSS08_FIRST_FORM and OBJ_BOUNCING_MINION expect exactly 11, 12, 130, 90.
    // The numbers match none of the fractions of the width or height, so a box computed from the
    // size instead of read from the set would show up.
    for (int i : {158, 160}) {
      gImageSets[i].boxLeft = 11;
      gImageSets[i].boxTop = 12;
      gImageSets[i].boxRight = 130;
      gImageSets[i].boxBottom = 90;
    }
    // -1 is no slot index, so no slot is spared. Tests that expect a creation to return slot 0
    // depend on this.
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    // The work tables hold slot indices, and 0 is a real slot. They are filled with -1 so that an
    // entry nobody wrote can be told from one that names the first slot.
    for (auto& row : gBossWork) for (int& v : row) v = -1;
    for (int& v : gStageWork) v = -1;
    // In stage 2 OBJ_BOSS02 also creates parts. Stage 1 keeps a creation in the table tests down
    // to the object itself, apart from OBJ_BOSS01, which builds its part here too.
    gStageNumber = 1;
    gDifficulty = 1;
    // Upper bound of the random share in the fire countdown of OBJ_BOSS06_MINION. The test of that
    // type sets its own value.
    gFireInterval = 50;
    gFloorSlot = -1;
  }
};

// One row of the main table, filled by position. The macros below expand to several neighbouring
// values, so reordering, adding or removing a field here shifts every row and every macro that
// spans the place.
struct Expected {
  int type;
  int ax, ay, az;              // arguments
  // Position and layer after creation, which may differ from the arguments: some types centre the
  // picture, some stand on the ground line and some ignore the arguments and start at 0.
  int x, y, z, layer, imageSet, frameCount;
  // The meaning of the four coordinates depends on shape. With shape 0 they are left, top, right
  // and bottom; in the circle-like rows of shape 1, y2 holds the radius. A single hp value stands
  // for both the current and the maximum hit points.
  int hitClass, shape, x1, y1, x2, y2, guard, hp, score;
  // The three script fields come from START, NOSCRIPT or KEEP in the rows, in the order wait,
  // index, step.
  int speed, accel, scriptWait, scriptIndex, scriptStep, fire, bullet;
  // Sound numbers, with -1 in rows that have none. QUIET and HITS fill all four in this order.
  int hitSound, damageSound, scriptSound, fireSound;
  int animFrames, animPeriod, animLoop, waitKind;
  double scale;
};

// Hit boxes of the fixture size.
#define CIRCLE 1, 82, 48, 63, 82
// Differs from CIRCLE in the last value alone: half the height, 97 / 2 = 48, takes the place of
// half the width, 82.
#define TALL 1, 82, 48, 63, 48
// The last value is the whole width rounded down to an even number, 165 to 164, which is twice the
// truncated half width.
#define WIDE 1, 82, 48, 63, 164
// The third value is half the width, 82, where CIRCLE has half the diagonal, 63.
#define PLAIN 1, 82, 48, 82, 82
// Shape 0 from a tenth to nine tenths of the width over the full height: 165 / 10 = 16 and 9 * 165
// / 10 = 148, both truncated.
#define BOX10 0, 16, 0, 148, 97
// As BOX10 but with a fifth cut from each side: 33 to 132.
#define BOX5 0, 33, 0, 132, 97
// As BOX10 but with a quarter cut from each side: 41 to 123.
#define BOX4 0, 41, 0, 123, 97
// The whole picture, with no margin on any side.
#define FULL 0, 0, 0, 165, 97
// All five values zero, shape included, for types whose row sets no hit box.
#define NOBOX 0, 0, 0, 0, 0
// Wait 1, index 1, step -1: the state of an object whose script has yet to take its first step.
#define START 1, 1, -1
// A wait of -1 sets these rows apart from KEEP, whose three values are all 0.
#define NOSCRIPT -1, 0, 0
#define KEEP 0, 0, 0
#define QUIET -1, -1, -1, -1
// Hit sound 11, damage sound 12, no script sound, and the fire sound as the parameter, the one
// value that varies among the rows using it.
#define HITS(f) 11, 12, -1, f
// Three different values, so that a row which mixes up x, y and z fails. They also make derived
// numbers easy to trace: a layer of 800 is 1100 - 300.
#define ARGS 1000, 900, 300

// Worked rows: OBJ_EXPLOSION is centred, so x is 1000 - 82 = 918 and y is 900 - 48 = 852.
// OBJ_OBSTACLE_1 stands on the ground line, so y is 1920 - 97 = 1823. OBJ_PLAYER_HAT has layer
// 1000 - 300 = 700, where most enemies count from 1100. OBJ_PLAYER_DYING stores z 40, yet its
// layer of 1100 follows from the argument 0. The flash types name the image set of another type,
// so imageSet isn't always the type code. OBJ_HUD and OBJ_BOSS06_MINION have tests of their own.
const Expected kExpected[] = {
    // screens, flow objects, player forms, effects
    {OBJ_LOGO, ARGS, 0, 0, 0, 100, 1, 1, 0, NOBOX, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_TITLE_MENU, ARGS, 0, 0, 0, 100, 3, 1, 0, NOBOX, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_OPTIONS_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_TITLE_MENU_ITEM, ARGS, 1000, 900, 70, 100, 5, 1, 0, NOBOX, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_HORIZON_STRIP, ARGS, 0, 0, 1000, 2, 3, 1, 0, NOBOX, 3, 1, 0, 1, 0, KEEP, 0, 0, QUIET, 1, 255, 1, -1, 1.0},
    {OBJ_HALF_SPEED_LAYER, ARGS, 0, 0, 900, 4, 3, 1, 0, NOBOX, 3, 1, 0, 1, 0, KEEP, 0, 0, QUIET, 1, 255, 1, -1, 1.0},
    {OBJ_FULL_SPEED_LAYER, ARGS, 0, 0, 800, 6, 3, 1, 0, NOBOX, 3, 1, 0, 1, 0, KEEP, 0, 0, QUIET, 1, 255, 1, -1, 1.0},
    {OBJ_CONTINUE_PROMPT, ARGS, 1000, 900, 0, 1901, 17, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_HIGH_SCORE_TABLE, ARGS, 1000, 900, 0, 1910, 19, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_PAUSE, ARGS, 1000, 900, 0, 1999, 21, 0, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_BOSS_WRECK, ARGS, 1000, 900, 300, 100, 25, 1, 2, 1, 0, 0, 0, 0, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_DEBRIS, ARGS, 1000, 900, 300, 800, 26, 1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 2, 1, 0, 1.0},
    {OBJ_EXPLOSION, ARGS, 918, 852, 300, 800, 27, 1, 0, NOBOX, 3, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 7, 3, 1, 0, 1.0},
    {OBJ_GROUND_EXPLOSION, ARGS, 918, 0, 300, 800, 28, 1, 0, NOBOX, 3, 1, 0, 0, 0, KEEP, 0, 0, QUIET, 4, 3, 0, 0, 1.0},
    {OBJ_BULLET_POP, ARGS, 1000, 900, 300, 800, 29, 1, 0, NOBOX, 3, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 4, 3, 0, 0, 1.0},
    {OBJ_BONUS_TALLY, ARGS, 0, 0, 0, 1901, 33, 0, 2, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_PLAYER_FLYING, 1280, 1920, 40, 1198, 1872, 40, 1060, 34, 1, 0, 0, 55, 32, 110, 77, 0, 1, 0, 48, 0, NOSCRIPT, -1, 0, QUIET, 4, 4, 1, 0, 1.0},
    {OBJ_PLAYER_DYING, 1280, 1920, 0, 1198, 1872, 40, 1100, 35, 1, 0, 0, 55, 32, 110, 77, 0, 1, 0, 48, 0, NOSCRIPT, -1, 0, QUIET, 4, 4, 1, 0, 1.0},
    {OBJ_PLAYER_HAT, ARGS, 1000, 900, 300, 700, 36, 1, 0, CIRCLE, 3, 1, 0, 1, 0, NOSCRIPT, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_PLAYER_FREE_FLIGHT, ARGS, 1000, 900, 300, 800, 37, 1, 0, 1, -82, -48, 82, 48, 3, 1, 0, 48, 0, NOSCRIPT, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_PLAYER_CARRIED, ARGS, 1000, 900, 300, 800, 38, 0, 1, 1, 55, 32, 110, 77, 3, 1, 0, 48, 0, NOSCRIPT, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_SCREEN_FADE, 255, -4, 0, 0, 0, 0, 1998, 0, 1, 0, NOBOX, 0, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_RESPAWN_CAPTION, -1, 5, 6, 0, 0, 0, 1902, 0, 1, 0, NOBOX, 0, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_STAGE_CAPTION, 1280, 960, 7, 1280, 960, 0, 1901, 0, 1, 0, NOBOX, 0, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_FLAT_BOX, ARGS, 1000, 900, 0, 500, 0, 1, 0, NOBOX, 3, 1, 0, 1, 0, NOSCRIPT, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_IN_PLAY_TEXT_BOX, ARGS, 1000, 900, 0, 1901, 0, 1, 0, 1, 7, 9, 30, 20, 3, 0, 0, 1, 0, NOSCRIPT, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_PLAYER_VEHICLE, ARGS, 1000, 900, 300, 800, 49, 1, 0, 1, -82, -48, 82, 48, 3, 1, 0, 48, 0, NOSCRIPT, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_STAGE_FLOW, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 0, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_FLOOR, ARGS, 1000, 900, 0, 10, 201, 1, 0, NOBOX, 3, 1, 0, 1, 0, KEEP, 0, 0, QUIET, 4, 4, 1, -1, 1.0},
    {OBJ_AIM_CURSOR_STICK, ARGS, 1000, 900, 0, 1900, 203, 1, 0, 1, -80, -80, 80, 80, 3, 1, 0, 48, 0, KEEP, 0, 0, QUIET, 4, 4, 1, -1, 1.0},
    {OBJ_BANNER_CARRIER, ARGS, 1000, 900, 300, 1900, 204, 1, 0, 1, -80, -80, 80, 80, 3, 1, 0, 48, 0, KEEP, 0, 0, QUIET, 4, 4, 1, -1, 1.0},
    {OBJ_ATTACK_TIMER, ARGS, 0, 0, 0, 1900, 205, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_VIEW_TUNING_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    // enemies, scenery, bullets, stage effects
    {OBJ_BOSS_HIT_PART, ARGS, 1000, 900, 0, 1900, 0, 1, 6, 6, 0, 0, 0, 0, 2, 1, 0, 1, 0, START, -1, 10, QUIET, 4, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_1, ARGS, 1000, 1823, 300, 800, 101, 1, 1, BOX10, 0, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_2, ARGS, 1000, 900, 300, 800, 102, 1, 1, BOX10, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_4, ARGS, 1000, 900, 300, 800, 104, 1, 1, FULL, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_5, ARGS, 1000, 1823, 300, 800, 105, 1, 1, BOX10, 0, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_6, ARGS, 1000, 900, 300, 800, 106, 1, 1, 0, 16, 24, 148, 72, 0, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_8, ARGS, 1000, 1823, 300, 800, 108, 1, 1, BOX10, 0, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_BURST_RING, ARGS, 1000, 900, 300, 800, 109, 1, 0, BOX5, 3, 1, 0, 0, 0, NOSCRIPT, -1, 0, QUIET, 1, 4, 1, 0, 0.0},
    {OBJ_BULLET_2, ARGS, 1000, 900, 300, 800, 111, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BULLET_6, ARGS, 1000, 900, 300, 800, 116, 1, 4, BOX10, 3, 1, 0, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 99, 1, 0, 1.0},
    {OBJ_ITEM, ARGS, 1000, 900, 300, 800, 117, 0, 3, WIDE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_ATTACK_TITLE, 1000, 900, 3, 1000, 900, 0, 1900, 118, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 5.0},
    {OBJ_ORBITING_SPARKS, ARGS, 1000, 900, 300, 800, 119, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_ENEMY_1, ARGS, 1000, 900, 300, 800, 120, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 110, -1, -1, 25, 26, 4, 8, 1, 0, 1.0},
    {OBJ_ENEMY_2, ARGS, 1000, 900, 300, 800, 121, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 111, -1, -1, 29, 30, 2, 16, 1, 0, 1.0},
    {OBJ_ENEMY_3, ARGS, 1000, 900, 300, 800, 122, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 110, -1, -1, 23, 24, 4, 4, 1, 0, 1.0},
    {OBJ_ENEMY_6, ARGS, 1000, 900, 300, 800, 125, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 112, -1, -1, 23, 24, 1, 255, 1, 0, 1.0},
    {OBJ_ENEMY_8, ARGS, 1000, 900, 300, 800, 127, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 112, 11, 12, 27, 28, 2, 4, 1, 0, 1.0},
    {OBJ_ENEMY_9, ARGS, 1000, 900, 300, 800, 128, 1, 2, CIRCLE, 0, 1, 300, 0, 0, START, -1, 110, -1, -1, 25, 26, 4, 8, 1, 0, 1.0},
    // bosses, forms, parts, minions, attack objects
    {OBJ_BOSS_SCENERY, ARGS, 918, 852, 300, 800, 131, 1, 0, CIRCLE, 3, 1, 0, 0, 0, KEEP, -1, 0, QUIET, 4, 6, 0, 0, 1.0},
    {OBJ_BOSS02_SHIELD, ARGS, 1000, 900, 300, 800, 133, 1, 1, PLAIN, 2, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 4, 1, 0, 1.0},
    {OBJ_DROPPER_ENEMY, ARGS, 1000, 900, 300, 800, 134, 1, 2, CIRCLE, 0, 25, 50000, 1, 0, START, -1, 112, 11, 12, 21, 22, 4, 4, 1, 0, 1.0},
    {OBJ_BOSS03_MINION, ARGS, 1000, 900, 300, 800, 136, 1, 1, PLAIN, 2, 30, 0, 1, 0, START, -1, 111, 11, 11, -1, 16, 1, 4, 1, 0, 1.0},
    {OBJ_FALLING_OBJECT, ARGS, 992, 896, 300, 800, 137, 1, 1, BOX10, 3, 1, 0, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 0.1},
    {OBJ_CRAWLER_SPAWNER, ARGS, 918, 1823, 300, 800, 138, 1, 0, BOX5, 3, 1, 0, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 2, 1, 1, 0, 1.0},
    {OBJ_CRAWLER, ARGS, 1000, 900, 300, 800, 139, 1, 2, CIRCLE, 0, 1, 5000, 32, 0, START, -1, 0, QUIET, 2, 2, 1, 0, 1.0},
    {OBJ_BOSS04_FIRST_FORM, ARGS, 1000, 900, 300, 800, 140, 1, 2, CIRCLE, 2, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 99, 1, 0, 1.0},
    {OBJ_BOSS05, ARGS, 1000, 900, 300, 800, 143, 1, 2, CIRCLE, 3, 34, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_LARGE_ENEMY, ARGS, 918, 1823, 300, 800, 144, 1, 2, BOX4, 0, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 255, 1, 0, 1.0},
    {OBJ_TRAIL_EMITTER, ARGS, 1000, 900, 300, 800, 146, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BOSS06_SATELLITE, ARGS, 0, 0, 0, 1100, 150, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 110, HITS(16), 1, 255, 1, 0, 1.0},
    {OBJ_PLAYER_TRACKER, ARGS, 918, 852, 300, 800, 151, 1, 1, BOX10, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_BOSS07, ARGS, 1000, 900, 300, 800, 153, 1, 2, CIRCLE, 2, 34, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS07_FLASH, ARGS, 1000, 900, 300, 800, 153, 1, 0, CIRCLE, 3, 0, 0, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_AFTERIMAGE_MINION, ARGS, 1000, 900, 300, 800, 155, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 110, 11, 12, 33, 16, 1, 255, 1, 0, 1.0},
    {OBJ_BOSS_FLASH, ARGS, 1000, 900, 300, 800, 156, 1, 0, CIRCLE, 3, 0, 0, 1, 0, START, -1, 110, HITS(60), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS08_FIRST_FORM, ARGS, 918, 852, 300, 800, 158, 1, 2, 0, 11, 12, 130, 90, 2, 30, 0, 0, 0, NOSCRIPT, -1, 110, HITS(16), 3, 4, 1, 0, 1.0},
    {OBJ_BOUNCING_MINION, ARGS, 918, 852, 300, 800, 160, 1, 2, 0, 11, 12, 130, 90, 0, 4, 5000, 0, 0, NOSCRIPT, -1, 110, HITS(16), 1, 99, 1, 0, 1.0},
    {OBJ_BOSS10, ARGS, 1000, 900, 300, 800, 162, 1, 2, CIRCLE, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_RING_SHOOTER_COMPANION, ARGS, 1000, 900, 300, 800, 165, 1, 2, CIRCLE, 2, 50, 0, 1, 0, START, -1, 110, HITS(16), 1, 99, 1, 0, 1.0},
    {OBJ_BOSS13_MINION, ARGS, 1000, 900, 300, 800, 167, 1, 2, CIRCLE, 0, 5, 5000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_SIDE_EXTENDING_PART, ARGS, 1000, 900, 300, 800, 168, 1, 1, BOX10, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 99, 1, 0, 1.0},
    {OBJ_PLATFORM, ARGS, 1000, 900, 300, 800, 171, 1, 5, BOX10, 2, 1, 1, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_GROWING_BEAM, ARGS, 1000, 900, 300, 800, 174, 1, 0, 1, -40, -40, 40, 40, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_STAGE_BOUND_EFFECT, ARGS, 1000, 900, 300, 1, 175, 1, 0, PLAIN, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 60, 1, 0, 1.0},
    {OBJ_BOSS12_FIRST_FORM, ARGS, 1000, 900, 300, 800, 176, 1, 2, NOBOX, 3, 30, 0, 0, 0, NOSCRIPT, -1, 0, HITS(16), 1, 60, 1, 0, 1.0},
    {OBJ_BOSS14, ARGS, 1000, 900, 300, 800, 177, 1, 2, TALL, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS14_EFFECT, ARGS, 1000, 900, 300, 800, 179, 1, 0, FULL, 3, 1, 0, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 60, 1, 0, 1.0},
    {OBJ_BOSS14_FIRST_FORM, ARGS, 1000, 900, 300, 800, 180, 1, 2, NOBOX, 3, 10, 0, 0, 0, NOSCRIPT, -1, 0, HITS(74), 1, 60, 1, 0, 1.0},
    {OBJ_BOSS16, ARGS, 1000, 900, 300, 800, 182, 1, 2, TALL, 2, 36, 100000, 1, 0, START, -1, 111, 11, 12, 76, 16, 2, 16, 1, 0, 1.0},
    {OBJ_BOSS17, ARGS, 1000, 900, 300, 800, 184, 1, 2, TALL, 2, 52, 100000, 1, 0, START, -1, 111, 11, 12, 21, 16, 4, 4, 1, 0, 1.0},
    {OBJ_BOSS17_BULLET, ARGS, 1000, 900, 300, 800, 185, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_HORIZON_PICTURE, ARGS, 1000, 900, 300, 3, 186, 1, 0, PLAIN, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 60, 1, 0, 1.0},
    {OBJ_BOSS16_BULLET, ARGS, 1000, 900, 300, 800, 188, 1, 2, CIRCLE, 0, 2, 0, 1, 0, START, -1, 112, 11, 12, 21, 22, 2, 4, 1, 0, 1.0},
    {OBJ_TURRET_SPAWNER, ARGS, 1000, 900, 300, 800, 189, 1, 2, CIRCLE, 3, 1, 0, 1, 0, START, -1, 113, 11, 12, 21, 22, 4, 2, 1, 0, 1.0},
    {OBJ_BOSS18_DESCENDER, ARGS, 1000, 900, 300, 800, 191, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 60, 1, 0, 0.1},
    {OBJ_BOSS18_SHORT_PART, ARGS, 918, 0, 300, 800, 193, 1, 0, BOX5, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 7, 2, 0, 0, 1.0},
    {OBJ_HOMING_PICKUP, ARGS, 1000, 900, 300, 800, 194, 0, 0, WIDE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 8, 4, 1, 0, 1.0},
    {OBJ_CUT_IN, ARGS, 1000, 900, 300, 30, 195, 1, 0, WIDE, 3, 0, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 60, 1, 0, 1.0},
    {OBJ_BANNER_LETTER, ARGS, 0, 0, 0, 0, 196, 1, 0, WIDE, 3, 1, 0, 0, 0, KEEP, 0, 0, QUIET, 1, 60, 1, 0, 1.0},
    {OBJ_BOSS01_PART, ARGS, 1000, 900, 300, 800, 197, 1, 0, WIDE, 3, 1, 0, 0, 0, KEEP, 120, 110, -1, -1, -1, 16, 1, 600, 1, 0, 1.0},
    // the remaining rows
    {OBJ_GAME_OVER, ARGS, 1000, 900, 0, 1901, 18, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_NAME_ENTRY, ARGS, 1000, 900, 0, 1910, 20, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_FLAT_IMAGE, ARGS, 1000, 900, 0, 1900, 0, 1, 0, NOBOX, 3, 1, 0, 1, 0, NOSCRIPT, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_TIMED_TEXT_BOX, ARGS, 1000, 900, 0, 1901, 0, 1, 0, 1, 7, 9, 30, 20, 3, 0, 0, 1, 0, NOSCRIPT, 0, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_AIM_CURSOR_PAD, ARGS, 1000, 900, 0, 1900, 202, 1, 0, 1, -80, -80, 80, 80, 3, 1, 0, 48, 0, KEEP, 0, 0, QUIET, 4, 4, 1, -1, 1.0},
    {OBJ_ATTACK_RECORDS_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_MUSIC_ROOM_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_REPLAY_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_MUSIC_POSITION_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_STAGE_SELECT_MENU, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_TIMELINE_EDITOR, ARGS, 0, 0, 0, 100, 0, 1, 0, NOBOX, 3, 1, 0, 16, 4, KEEP, 0, 0, QUIET, 1, 4, 1, -1, 1.0},
    {OBJ_OBSTACLE_3, ARGS, 1000, 900, 300, 800, 103, 1, 1, FULL, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_OBSTACLE_7, ARGS, 1000, 900, 300, 800, 107, 1, 1, BOX10, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_BULLET_1, ARGS, 1000, 900, 300, 800, 110, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BULLET_3, ARGS, 1000, 900, 300, 800, 112, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BULLET_4, ARGS, 1000, 900, 300, 800, 113, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BULLET_5, ARGS, 1000, 900, 300, 800, 114, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_STEERED_BULLET, ARGS, 1000, 900, 300, 800, 115, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_ENEMY_4, ARGS, 1000, 900, 300, 800, 123, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 112, -1, -1, 21, 22, 2, 4, 1, 0, 1.0},
    {OBJ_ENEMY_5, ARGS, 1000, 900, 300, 800, 124, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 112, -1, -1, 27, 28, 2, 4, 1, 0, 1.0},
    {OBJ_ENEMY_7, ARGS, 1000, 900, 300, 800, 126, 1, 2, CIRCLE, 0, 1, 300, 1, 0, START, -1, 112, 11, 12, 27, 28, 2, 4, 1, 0, 1.0},
    {OBJ_BOSS01, ARGS, 1000, 1823, 300, 800, 130, 1, 2, BOX10, 2, 50, 100000, 1, 0, START, -1, 110, HITS(16), 1, 4, 1, 0, 1.0},
    {OBJ_BOSS02, ARGS, 1000, 900, 300, 800, 132, 1, 2, CIRCLE, 3, 50, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS03, ARGS, 1000, 900, 300, 800, 135, 1, 2, CIRCLE, 2, 34, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS04, ARGS, 1000, 900, 300, 800, 141, 1, 2, CIRCLE, 2, 34, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_MAGIC_CIRCLE, ARGS, 1000, 900, 300, 800, 142, 1, 0, PLAIN, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_BOSS05_MINION, ARGS, 1000, 900, 300, 800, 145, 1, 2, CIRCLE, 3, 50, 0, 1, 0, START, -1, 112, HITS(16), 1, 255, 1, 0, 1.0},
    {OBJ_STATIC_OBSTACLE, ARGS, 1000, 900, 300, 800, 147, 1, 1, BOX10, 2, 1, 100, 0, 0, NOSCRIPT, -1, 0, 11, -1, -1, -1, 1, 4, 1, 0, 1.0},
    {OBJ_BOSS06, ARGS, 1000, 900, 300, 800, 148, 1, 2, CIRCLE, 2, 34, 100000, 1, 0, START, -1, 110, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS06_FIRST_FORM, ARGS, 1000, 900, 300, 800, 149, 1, 2, CIRCLE, 2, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 255, 1, 0, 1.0},
    {OBJ_BOSS08, ARGS, 1000, 900, 300, 800, 156, 1, 2, CIRCLE, 2, 34, 100000, 1, 0, START, -1, 110, HITS(60), 4, 4, 1, 0, 1.0},
    {OBJ_FADE_SPAWNER, ARGS, 1000, 900, 300, 800, 159, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 110, 11, 12, 33, 16, 1, 255, 1, 0, 1.0},
    {OBJ_BOSS09, ARGS, 1000, 900, 300, 800, 161, 1, 2, CIRCLE, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_DRIFTING_EFFECT, ARGS, 1000, 900, 300, 800, 163, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_RING_SHOOTER, ARGS, 1000, 900, 300, 800, 164, 1, 2, CIRCLE, 0, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 99, 1, 0, 1.0},
    {OBJ_BOSS13, ARGS, 1000, 900, 300, 800, 166, 1, 2, CIRCLE, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS11, ARGS, 1000, 900, 300, 800, 169, 1, 2, CIRCLE, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS11_FIRST_FORM, ARGS, 1000, 900, 300, 800, 170, 1, 2, CIRCLE, 2, 30, 0, 1, 0, START, -1, 110, HITS(16), 1, 99, 1, 0, 1.0},
    {OBJ_ATTACHED_OBJECT, ARGS, 1000, 900, 300, 800, 172, 1, 0, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 4, 4, 1, 0, 1.0},
    {OBJ_BOSS12, ARGS, 1000, 900, 300, 800, 173, 1, 2, CIRCLE, 2, 52, 100000, 1, 0, START, -1, 111, HITS(16), 4, 4, 1, 0, 1.0},
    {OBJ_TURRET, ARGS, 1000, 900, 300, 800, 178, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
    {OBJ_FADING_ATTACHED_PART, ARGS, 1000, 900, 300, 800, 181, 1, 0, PLAIN, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 4, 4, 1, 0, 1.0},
    {OBJ_BOSS15, ARGS, 1000, 900, 300, 800, 183, 1, 2, TALL, 2, 52, 100000, 1, 0, START, -1, 111, HITS(60), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS15_FIRST_FORM, ARGS, 1000, 900, 300, 800, 187, 1, 2, CIRCLE, 2, 20, 0, 1, 0, START, -1, 110, HITS(16), 1, 60, 1, 0, 1.0},
    {OBJ_BOSS18, ARGS, 1000, 900, 300, 800, 190, 1, 2, TALL, 2, 52, 100000, 1, 0, START, -1, 111, HITS(60), 4, 4, 1, 0, 1.0},
    {OBJ_BOSS18_SHOOTER, ARGS, 1000, 900, 300, 800, 192, 1, 4, CIRCLE, 3, 1, 0, 1, 0, START, -1, 0, QUIET, 1, 4, 1, 0, 1.0},
};

// Creates each type alone and compares the finished slot with its row. The EXPECT checks go on
// after a mismatch, so one run lists every wrong field of every type.
TEST_F(ObjectInitTest, RowsGiveTheFieldsOfEachTypeFromItsImageSet) {
  for (const Expected& e : kExpected) {
    // Frees the slots of the previous row, including the part that OBJ_BOSS01 brings along, so the
    // store can't fill up during the loop.
    ClearObjectsExcept(-1);
    const int slot = CreateObject(e.type, e.ax, e.ay, e.az);
    // Stops the test when nothing was created, since a negative index must not reach the slot
    // array on the next line.
    ASSERT_GE(slot, 0) << e.type;
    const ObjectSlot& s = gObjectSlots[slot];
    const std::string t = "type " + std::to_string(e.type);
    EXPECT_EQ(s.typeCode, e.type) << t;
    EXPECT_EQ(s.x, e.x) << t;
    EXPECT_EQ(s.y, e.y) << t;
    EXPECT_EQ(s.z, e.z) << t;
    EXPECT_EQ(s.layer, e.layer) << t;
    EXPECT_EQ(s.imageSet, e.imageSet) << t;
    EXPECT_EQ(s.frameCount, e.frameCount) << t;
    EXPECT_EQ(s.hitClass, e.hitClass) << t;
    EXPECT_EQ(s.hitShape, e.shape) << t;
    EXPECT_EQ(s.hitX1, e.x1) << t;
    EXPECT_EQ(s.hitY1, e.y1) << t;
    EXPECT_EQ(s.hitX2, e.x2) << t;
    EXPECT_EQ(s.hitY2, e.y2) << t;
    EXPECT_EQ(s.guard, e.guard) << t;
    EXPECT_EQ(s.hitPoints, e.hp) << t;
    // Compared with the same value as the current hit points: an object starts with full health.
    EXPECT_EQ(s.maxHitPoints, e.hp) << t;
    EXPECT_EQ(s.scoreValue, e.score) << t;
    EXPECT_EQ(s.speed, e.speed) << t;
    EXPECT_EQ(s.accel, e.accel) << t;
    EXPECT_EQ(s.scriptWait, e.scriptWait) << t;
    EXPECT_EQ(s.scriptIndex, e.scriptIndex) << t;
    EXPECT_EQ(s.scriptStep, e.scriptStep) << t;
    EXPECT_EQ(s.fireCountdown, e.fire) << t;
    EXPECT_EQ(s.bulletType, e.bullet) << t;
    EXPECT_EQ(s.hitSound, e.hitSound) << t;
    EXPECT_EQ(s.damageSound, e.damageSound) << t;
    EXPECT_EQ(s.scriptSound, e.scriptSound) << t;
    EXPECT_EQ(s.fireSound, e.fireSound) << t;
    EXPECT_EQ(s.animFrames, e.animFrames) << t;
    EXPECT_EQ(s.animPeriod, e.animPeriod) << t;
    EXPECT_EQ(s.animLoop, e.animLoop) << t;
    EXPECT_EQ(s.waitKind, e.waitKind) << t;
    // Compared exactly, not within a tolerance. This holds for 0.1 as well, because the same
    // literal gives the same double on both sides.
    EXPECT_EQ(s.scale, e.scale) << t;
  }
}

// The per-type fields of the "other" columns, by field name.
struct Extra {
  // One check of one int field. Unlike the main table, each row brings its own arguments, so that
  // fields copied from an argument can be told from constants.
  int type;
  int ax, ay, az;
  // A pointer to member, which lets a single loop check a different field in each row. It can name
  // int fields only, so the scale, a double, can't be listed here.
  int ObjectSlot::*field;
  int want;
};
// A type may appear several times, once per field. Arguments are zero unless the field depends on
// them: OBJ_SCREEN_FADE with 0, 4, 240 must put them into state, stateTimer and subState in that
// order, and OBJ_ATTACK_TITLE takes its frameBase from the third argument, 6.
const Extra kExtras[] = {
    {OBJ_LOGO, 0, 0, 0, &ObjectSlot::alpha, 0},
    {OBJ_LOGO, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_TITLE_MENU_ITEM, 1, 2, 3, &ObjectSlot::blendMode, 1},
    {OBJ_CONTINUE_PROMPT, 0, 0, 0, &ObjectSlot::timer, 599},
    {OBJ_HIGH_SCORE_TABLE, 0, 0, 0, &ObjectSlot::subState, 1},   // gDifficulty
    {OBJ_NAME_ENTRY, 0, 0, 0, &ObjectSlot::subState, 1},
    {OBJ_DEBRIS, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_DEBRIS, 0, 0, 0, &ObjectSlot::spriteSpin, 30},
    {OBJ_PLAYER_FLYING, 0, 0, 0, &ObjectSlot::state, 1},
    {OBJ_PLAYER_DYING, 0, 0, 0, &ObjectSlot::state, 1},
    {OBJ_SCREEN_FADE, 0, 4, 240, &ObjectSlot::state, 0},
    {OBJ_SCREEN_FADE, 0, 4, 240, &ObjectSlot::stateTimer, 4},
    {OBJ_SCREEN_FADE, 0, 4, 240, &ObjectSlot::subState, 240},
    {OBJ_RESPAWN_CAPTION, -1, 0, 0, &ObjectSlot::state, -1},
    {OBJ_RESPAWN_CAPTION, -1, 0, 0, &ObjectSlot::stateTimer, 120},
    {OBJ_STAGE_CAPTION, 1280, 960, 105, &ObjectSlot::state, 105},
    {OBJ_STAGE_CAPTION, 1280, 960, 105, &ObjectSlot::stateTimer, 120},
    {OBJ_FLAT_IMAGE, 0, 0, 0, &ObjectSlot::stateTimer, 60},
    {OBJ_TIMED_TEXT_BOX, 0, 0, 0, &ObjectSlot::subState, 500},
    {OBJ_AIM_CURSOR_PAD, 0, 0, 0, &ObjectSlot::save0, 9999},
    {OBJ_AIM_CURSOR_PAD, 0, 0, 0, &ObjectSlot::save1, 9999},
    {OBJ_BANNER_CARRIER, 0, 0, 0, &ObjectSlot::save0, 0},
    {OBJ_ATTACK_TIMER, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_ATTACK_RECORDS_MENU, 0, 0, 0, &ObjectSlot::heading, 1},
    {OBJ_ATTACK_RECORDS_MENU, 0, 0, 0, &ObjectSlot::save0, 320},
    {OBJ_MUSIC_ROOM_MENU, 0, 0, 0, &ObjectSlot::state, -1},
    {OBJ_MUSIC_ROOM_MENU, 0, 0, 0, &ObjectSlot::save1, 240},
    {OBJ_REPLAY_MENU, 0, 0, 0, &ObjectSlot::save0, 320},
    {OBJ_STAGE_SELECT_MENU, 0, 0, 0, &ObjectSlot::save1, 240},
    {OBJ_OBSTACLE_1, 0, 0, 0, &ObjectSlot::groundExplosion, 1},
    {OBJ_OBSTACLE_2, 0, 0, 0, &ObjectSlot::groundExplosion, 0},
    {OBJ_OBSTACLE_5, 0, 0, 0, &ObjectSlot::tripsPlayer, 1},
    {OBJ_OBSTACLE_8, 0, 0, 0, &ObjectSlot::tripsPlayer, 1},
    {OBJ_OBSTACLE_6, 0, 0, 0, &ObjectSlot::tripsPlayer, 0},
    {OBJ_BURST_RING, 0, 0, 0, &ObjectSlot::alpha, 200},
    {OBJ_BURST_RING, 0, 0, 0, &ObjectSlot::blendMode, 2},
    {OBJ_BURST_RING, 0, 0, 0, &ObjectSlot::spriteSpin, 2},
    {OBJ_BULLET_1, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_BULLET_3, 0, 0, 0, &ObjectSlot::spriteSpin, 10},
    {OBJ_BULLET_5, 0, 0, 0, &ObjectSlot::spriteSpin, 10},
    {OBJ_STEERED_BULLET, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_ATTACK_TITLE, 0, 0, 6, &ObjectSlot::frameBase, 6},
    {OBJ_ORBITING_SPARKS, 0, 0, 0, &ObjectSlot::spriteSpin, 10},
    {OBJ_ENEMY_1, 0, 0, 0, &ObjectSlot::noGroundClamp, 0},
    {OBJ_ENEMY_6, 0, 0, 0, &ObjectSlot::spriteSpin, 10},
    {OBJ_BOSS02_SHIELD, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_BOSS02_SHIELD, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_BOSS03_MINION, 0, 0, 0, &ObjectSlot::noGroundClamp, 1},
    {OBJ_CRAWLER, 0, 0, 0, &ObjectSlot::followHeading, 1},
    {OBJ_MAGIC_CIRCLE, 0, 0, 0, &ObjectSlot::alpha, 180},
    {OBJ_BOSS06_SATELLITE, 7, 8, 9, &ObjectSlot::save0, 7},
    {OBJ_BOSS06_SATELLITE, 7, 8, 9, &ObjectSlot::save2, 9},
    {OBJ_BOSS06_MINION, 0, 0, 0, &ObjectSlot::noGroundClamp, 1},
    {OBJ_BOSS07_FLASH, 0, 0, 0, &ObjectSlot::alpha, 240},
    {OBJ_BOSS_FLASH, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_AFTERIMAGE_MINION, 0, 0, 0, &ObjectSlot::followHeading, 1},
    {OBJ_FADE_SPAWNER, 0, 0, 0, &ObjectSlot::noGroundClamp, 1},
    {OBJ_BOUNCING_MINION, 0, 0, 0, &ObjectSlot::frameBase, 1},
    {OBJ_DRIFTING_EFFECT, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_BOSS11_FIRST_FORM, 0, 0, 0, &ObjectSlot::noGroundClamp, 1},
    {OBJ_BOSS11, 0, 0, 0, &ObjectSlot::noGroundClamp, 0},
    {OBJ_STAGE_BOUND_EFFECT, 0, 0, 0, &ObjectSlot::spriteSpin, 1},
    {OBJ_TURRET, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_FADING_ATTACHED_PART, 0, 0, 0, &ObjectSlot::blendMode, 1},
    {OBJ_BOSS16, 0, 0, 0, &ObjectSlot::frameBase, 4},
    {OBJ_BOSS17_BULLET, 4, 5, 6, &ObjectSlot::save1, 5},
    {OBJ_BOSS17_BULLET, 4, 5, 6, &ObjectSlot::x, 4},
    {OBJ_BOSS18_DESCENDER, 4, 5, 6, &ObjectSlot::save2, 6},
    {OBJ_BOSS18_DESCENDER, 0, 0, 0, &ObjectSlot::alpha, 5},
    {OBJ_BOSS18_DESCENDER, 0, 0, 0, &ObjectSlot::blendMode, 2},
    {OBJ_BOSS18_DESCENDER, 0, 0, 0, &ObjectSlot::spriteSpin, 5},
    {OBJ_BOSS18_DESCENDER, 0, 0, 0, &ObjectSlot::linkPeriod, 1},
    {OBJ_BOSS18_SHOOTER, 0, 0, 0, &ObjectSlot::spriteSpin, 45},
    {OBJ_CUT_IN, 0, 0, 0, &ObjectSlot::alpha, 0},
    {OBJ_BANNER_LETTER, 7, 8, 9, &ObjectSlot::save1, 8},
    {OBJ_BANNER_LETTER, 7, 8, 9, &ObjectSlot::blendMode, 1},
};

// Goes through kExtras with a fresh object for each row, then checks the two colours apart, since
// their values exist only after MakeColours has run.
TEST_F(ObjectInitTest, OtherColumnsOfTheRows) {
  for (const Extra& e : kExtras) {
    ClearObjectsExcept(-1);
    const int slot = CreateObject(e.type, e.ax, e.ay, e.az);
    ASSERT_GE(slot, 0) << e.type;
    // The member access in e.field binds tighter than the .* operator, so this reads the field
    // that the row points to, without parentheses.
    EXPECT_EQ(gObjectSlots[slot].*e.field, e.want) << "type " << e.type;
  }
  // Colours come from the start-up colour table.
  MakeColours();
  // The objects are created after MakeColours because creation copies the colour into the slot;
  // one made earlier would keep whatever the table held then.
  ClearObjectsExcept(-1);
  EXPECT_EQ(gObjectSlots[CreateObject(OBJ_SCREEN_FADE, 255, -4, 0)].colour,
            static_cast<int>(gColours[5]));
  // Made without clearing first, so this object takes the slot after the fade. The check goes
  // through the index that CreateObject returns and doesn't depend on which slot that is.
  EXPECT_EQ(gObjectSlots[CreateObject(OBJ_BURST_RING, 0, 0, 0)].colour, static_cast<int>(gColours[0]));
}

// Codes that have no initialisation: creating them makes nothing.
bool HasNoInitialisation(int code) {
  // Fourteen codes. The row count tested below subtracts the same 14, so a code that gains a row
  // must leave this list and the count must change with it.
  for (int c : {2, 6, 10, 11, 12, 14, 15, 16, 22, 23, 24, 30, 31, 32}) {
    if (c == code) return true;
  }
  return false;
}

// Checks the row table from both sides: each listed code has a row or is one of the exceptions,
// and the total and the probes at the end catch rows that belong to no listed code.
TEST_F(ObjectInitTest, EveryListedTypeHasARowAndTheOthersHaveNone) {
  for (int code : kObjectTypeCodes) {
    const ObjectInitRow* row = FindObjectInitRow(code);
    if (HasNoInitialisation(code)) {
      EXPECT_EQ(row, nullptr) << code;
    } else {
      // An ASSERT, because the next line reads through the pointer.
      ASSERT_NE(row, nullptr) << code;
      // Guards against a lookup that finds a neighbouring row, which a check for null alone would
      // let pass.
      EXPECT_EQ(row->code, code);
    }
  }
  int count = 0;
  ObjectInitRows(&count);
  // 142 rows. Together with the loop above, an extra row for a code that isn't listed shows up
  // here.
  EXPECT_EQ(count, 156 - 14);
  // Values below the range, in the gaps between used codes (42, 129, 198, 200, 206, 992), just
  // past the end and far beyond it. The lookup must answer null for each instead of reading
  // outside its table.
  for (int code : {-1, 0, 42, 129, 198, 200, 206, 992, 1000, 1 << 30}) {
    EXPECT_EQ(FindObjectInitRow(code), nullptr) << code;
  }
}

// Every int outside the main columns keeps its reset value unless the row
// names it: a stray extra in a row shows up here.
struct Named { int type; int ObjectSlot::*field; int value; };
// Types stand here as bare numbers, and the values assume the arguments 1000, 900, 300. A field
// without an entry is expected to hold its reset value, so a new per-type field needs an entry.
// The many noGroundClamp entries of 0 are needed because a reset slot has 1 there. -5 and -10 are
// marks for two colours that aren't known until run time, so neither can be used as a real
// expected value.
const Named kNamed[] = {
    {1, &ObjectSlot::alpha, 0}, {1, &ObjectSlot::blendMode, 1}, {5, &ObjectSlot::blendMode, 1},
    {17, &ObjectSlot::timer, 599}, {19, &ObjectSlot::subState, 1}, {20, &ObjectSlot::subState, 1},
    {26, &ObjectSlot::blendMode, 1}, {26, &ObjectSlot::spriteSpin, 30},
    {34, &ObjectSlot::state, 1}, {35, &ObjectSlot::state, 1},
    {39, &ObjectSlot::state, 1000}, {39, &ObjectSlot::stateTimer, 900}, {39, &ObjectSlot::subState, 300},
    {39, &ObjectSlot::colour, -5},   // gColours[5], filled in by the test
    {40, &ObjectSlot::state, 1000}, {40, &ObjectSlot::stateTimer, 120},
    {41, &ObjectSlot::state, 300}, {41, &ObjectSlot::stateTimer, 120},
    {46, &ObjectSlot::stateTimer, 60}, {47, &ObjectSlot::subState, 500}, {48, &ObjectSlot::subState, 500},
    {101, &ObjectSlot::groundExplosion, 1}, {105, &ObjectSlot::tripsPlayer, 1},
    {108, &ObjectSlot::tripsPlayer, 1},
    {109, &ObjectSlot::alpha, 200}, {109, &ObjectSlot::blendMode, 2}, {109, &ObjectSlot::spriteSpin, 2},
    {109, &ObjectSlot::colour, -10},  // gColours[0]
    {110, &ObjectSlot::spriteSpin, 45}, {111, &ObjectSlot::spriteSpin, 45},
    {112, &ObjectSlot::spriteSpin, 10}, {113, &ObjectSlot::spriteSpin, 45},
    {114, &ObjectSlot::spriteSpin, 10}, {115, &ObjectSlot::spriteSpin, 45},
    {118, &ObjectSlot::frameBase, 300}, {119, &ObjectSlot::spriteSpin, 10},
    {120, &ObjectSlot::noGroundClamp, 0}, {121, &ObjectSlot::noGroundClamp, 0},
    {122, &ObjectSlot::noGroundClamp, 0}, {123, &ObjectSlot::noGroundClamp, 0},
    {124, &ObjectSlot::noGroundClamp, 0}, {125, &ObjectSlot::noGroundClamp, 0},
    {125, &ObjectSlot::spriteSpin, 10}, {126, &ObjectSlot::noGroundClamp, 0},
    {127, &ObjectSlot::noGroundClamp, 0}, {128, &ObjectSlot::noGroundClamp, 0},
    {130, &ObjectSlot::noGroundClamp, 0}, {132, &ObjectSlot::noGroundClamp, 0},
    {133, &ObjectSlot::blendMode, 1}, {133, &ObjectSlot::spriteSpin, 45},
    {133, &ObjectSlot::noGroundClamp, 0}, {134, &ObjectSlot::noGroundClamp, 0},
    {135, &ObjectSlot::noGroundClamp, 0}, {139, &ObjectSlot::followHeading, 1},
    {140, &ObjectSlot::noGroundClamp, 0}, {141, &ObjectSlot::noGroundClamp, 0},
    {142, &ObjectSlot::alpha, 180}, {143, &ObjectSlot::noGroundClamp, 0},
    {144, &ObjectSlot::noGroundClamp, 0}, {145, &ObjectSlot::noGroundClamp, 0},
    {148, &ObjectSlot::noGroundClamp, 0}, {149, &ObjectSlot::noGroundClamp, 0},
    {150, &ObjectSlot::save0, 1000}, {150, &ObjectSlot::save1, 900}, {150, &ObjectSlot::save2, 300},
    {150, &ObjectSlot::noGroundClamp, 0}, {153, &ObjectSlot::noGroundClamp, 0},
    {154, &ObjectSlot::alpha, 240}, {154, &ObjectSlot::blendMode, 1}, {154, &ObjectSlot::noGroundClamp, 0},
    {155, &ObjectSlot::blendMode, 1}, {155, &ObjectSlot::followHeading, 1},
    {156, &ObjectSlot::noGroundClamp, 0},
    {157, &ObjectSlot::alpha, 240}, {157, &ObjectSlot::blendMode, 1}, {157, &ObjectSlot::noGroundClamp, 0},
    {159, &ObjectSlot::followHeading, 1}, {160, &ObjectSlot::frameBase, 1},
    {161, &ObjectSlot::noGroundClamp, 0}, {162, &ObjectSlot::noGroundClamp, 0},
    {163, &ObjectSlot::blendMode, 1}, {163, &ObjectSlot::spriteSpin, 45},
    {164, &ObjectSlot::noGroundClamp, 0}, {165, &ObjectSlot::noGroundClamp, 0},
    {166, &ObjectSlot::noGroundClamp, 0}, {167, &ObjectSlot::noGroundClamp, 0},
    {169, &ObjectSlot::noGroundClamp, 0}, {173, &ObjectSlot::noGroundClamp, 0},
    {175, &ObjectSlot::blendMode, 1}, {175, &ObjectSlot::spriteSpin, 1},
    {177, &ObjectSlot::noGroundClamp, 0}, {178, &ObjectSlot::spriteSpin, 45},
    {179, &ObjectSlot::blendMode, 1}, {181, &ObjectSlot::blendMode, 1},
    {182, &ObjectSlot::frameBase, 4}, {182, &ObjectSlot::noGroundClamp, 0},
    {183, &ObjectSlot::noGroundClamp, 0}, {184, &ObjectSlot::noGroundClamp, 0},
    {185, &ObjectSlot::save0, 1000}, {185, &ObjectSlot::save1, 900}, {185, &ObjectSlot::save2, 300},
    {185, &ObjectSlot::spriteSpin, 10},
    {187, &ObjectSlot::noGroundClamp, 0}, {188, &ObjectSlot::noGroundClamp, 0},
    {189, &ObjectSlot::noGroundClamp, 0}, {190, &ObjectSlot::noGroundClamp, 0},
    {191, &ObjectSlot::save0, 1000}, {191, &ObjectSlot::save1, 900}, {191, &ObjectSlot::save2, 300},
    {191, &ObjectSlot::alpha, 5}, {191, &ObjectSlot::blendMode, 2}, {191, &ObjectSlot::spriteSpin, 5},
    {191, &ObjectSlot::linkPeriod, 1}, {192, &ObjectSlot::spriteSpin, 45},
    {195, &ObjectSlot::alpha, 0}, {195, &ObjectSlot::blendMode, 1},
    {196, &ObjectSlot::save0, 1000}, {196, &ObjectSlot::save1, 900}, {196, &ObjectSlot::save2, 300},
    {196, &ObjectSlot::alpha, 0}, {196, &ObjectSlot::blendMode, 1},
    {202, &ObjectSlot::save0, 9999}, {202, &ObjectSlot::save1, 9999},
    {203, &ObjectSlot::save0, 9999}, {203, &ObjectSlot::save1, 9999},
    {205, &ObjectSlot::blendMode, 1},
    {993, &ObjectSlot::heading, 1}, {994, &ObjectSlot::state, -1},
    {993, &ObjectSlot::save0, 320}, {993, &ObjectSlot::save1, 240},
    {994, &ObjectSlot::save0, 320}, {994, &ObjectSlot::save1, 240},
    {995, &ObjectSlot::save0, 320}, {995, &ObjectSlot::save1, 240},
    {996, &ObjectSlot::save0, 320}, {996, &ObjectSlot::save1, 240},
    {997, &ObjectSlot::save0, 320}, {997, &ObjectSlot::save1, 240},
    {998, &ObjectSlot::save0, 320}, {998, &ObjectSlot::save1, 240},
    {999, &ObjectSlot::save0, 320}, {999, &ObjectSlot::save1, 240},
};

// Compares the slots int by int rather than by field name, so a field that no table mentions is
// checked as well. What is left out is the list of covered fields and the scale.
TEST_F(ObjectInitTest, FieldsOutsideTheRowsKeepTheirResetValues) {
  // Must run before the first creation and before the expected values are worked out, as both read
  // gColours.
  MakeColours();
  // The ints the main row table checks, plus the scale and the spare 89.
  const std::vector<int ObjectSlot::*> covered = {
      &ObjectSlot::x, &ObjectSlot::y, &ObjectSlot::z, &ObjectSlot::frameCount, &ObjectSlot::typeCode,
      &ObjectSlot::imageSet, &ObjectSlot::hitClass, &ObjectSlot::layer, &ObjectSlot::hitShape,
      &ObjectSlot::hitX1, &ObjectSlot::hitY1, &ObjectSlot::hitX2, &ObjectSlot::hitY2, &ObjectSlot::guard,
      &ObjectSlot::hitPoints, &ObjectSlot::maxHitPoints, &ObjectSlot::scoreValue, &ObjectSlot::speed,
      &ObjectSlot::accel, &ObjectSlot::scriptWait, &ObjectSlot::scriptIndex, &ObjectSlot::scriptStep,
      &ObjectSlot::fireCountdown, &ObjectSlot::bulletType, &ObjectSlot::hitSound,
      &ObjectSlot::damageSound, &ObjectSlot::scriptSound, &ObjectSlot::fireSound,
      &ObjectSlot::animFrames, &ObjectSlot::animPeriod, &ObjectSlot::animLoop, &ObjectSlot::waitKind,
      &ObjectSlot::spare89};
  // Serves only as an object to measure field addresses in; its values are never read.
  ObjectSlot probe{};
  // Turns a pointer to member into the position used by GetSlotInt: the byte distance from the
  // start of the slot divided by 4. A field 24 bytes in is int 6. It relies on 4-byte ints.
  auto indexOf = [&probe](int ObjectSlot::*f) {
    return static_cast<int>((reinterpret_cast<const unsigned char*>(&(probe.*f)) -
                             reinterpret_cast<const unsigned char*>(&probe)) / 4);
  };
  // The yardstick for all types. It comes from ResetObjectSlot itself, so a changed reset value
  // needs no change in this test unless kNamed lists the field.
  ObjectSlot reset{};
  ResetObjectSlot(reset);
  for (int code : kObjectTypeCodes) {
    if (HasNoInitialisation(code)) continue;
    ClearObjectsExcept(-1);
    // Set again for each type so that OBJ_BOSS02 is made without its parts, whatever an earlier
    // creation did to the stage number.
    gStageNumber = 1;
    // The same arguments as in the main table; the 1000, 900 and 300 in kNamed are these values
    // copied into fields.
    const int slot = CreateObject(code, 1000, 900, 300);
    ASSERT_GE(slot, 0) << code;
    const ObjectSlot& s = gObjectSlots[slot];
    for (int i = 0; i < OBJECT_SLOT_INTS; ++i) {
      // The scale is an 8-byte double and so fills two int positions. Its halves mean nothing as
      // ints.
      if (i == 4 || i == 5) continue;   // the scale, checked by the row table
      bool skip = false;
      // Fields the main table already checks are passed over, since their expected values aren't
      // repeated in kNamed.
      for (auto f : covered) skip = skip || indexOf(f) == i;
      if (skip) continue;
      int want = GetSlotInt(reset, i);
      // Runs through the whole list without stopping, so if a type and field were entered twice,
      // the later entry would count.
      for (const Named& n : kNamed) {
        if (n.type == code && indexOf(n.field) == i) {
          // Replaces the two marks by the colours now in the table; any other value is taken as it
          // stands.
          want = n.value == -5 ? static_cast<int>(gColours[5])
                 : n.value == -10 ? static_cast<int>(gColours[0]) : n.value;
        }
      }
      EXPECT_EQ(GetSlotInt(s, i), want) << "type " << code << " int " << i;
    }
  }
}

// Feeds in the ends of the int range and expects results modulo 2 to the 32nd. Signed overflow is
// undefined in C++, so the creation code has to do these sums in a way that wraps.
TEST_F(ObjectInitTest, ExtremeArgumentsWrapInsteadOfOverflowing) {
  // Takes a sum done in 64 bits, where it can't overflow here, and keeps its low 32 bits. 1100 -
  // INT32_MIN is 2147484748, which comes out as -2147482548.
  auto wrap = [](long long v) { return static_cast<int>(static_cast<uint32_t>(v)); };
  const int lo = INT32_MIN;
  const int hi = INT32_MAX;
  const ObjectSlot& debris = gObjectSlots[CreateObject(OBJ_DEBRIS, 0, 0, lo)];
  EXPECT_EQ(debris.layer, wrap(1100LL - lo));
  const ObjectSlot& hat = gObjectSlots[CreateObject(OBJ_PLAYER_HAT, 0, 0, lo)];
  EXPECT_EQ(hat.layer, wrap(1000LL - lo));
  // Subtracting half the picture from the lowest int passes the lower end: for x, -2147483648 - 82
  // wraps to 2147483566, and for y, with 48, to 2147483600.
  const ObjectSlot& blast = gObjectSlots[CreateObject(OBJ_EXPLOSION, lo, lo, 0)];
  EXPECT_EQ(blast.x, wrap(static_cast<long long>(lo) - kW / 2));
  EXPECT_EQ(blast.y, wrap(static_cast<long long>(lo) - kH / 2));
  // The three objects above still hold slots, and the boss below is expected in slot 0.
  ClearObjectsExcept(-1);
  // The highest x and the lowest z push both offsets of the part over an edge: x + 1464 becomes
  // -2147482185 and z - 10 becomes 2147483638.
  const int boss = CreateObject(OBJ_BOSS01, hi, 0, lo);
  ASSERT_EQ(boss, 0);
  // Creating the boss leaves the slot index of its part in gStageWork[3], the one way this test
  // reaches the part.
  const ObjectSlot& part = gObjectSlots[gStageWork[3]];
  EXPECT_EQ(part.x, wrap(hi + 1464LL));
  EXPECT_EQ(part.z, wrap(lo - 10LL));
}

// Covers every code that has a row, including those with no line in the main table, and also shows
// that creation returns the requested type.
TEST_F(ObjectInitTest, OnlyFiveTypesStartWithFrameCountZero) {
  for (int code : kObjectTypeCodes) {
    if (FindObjectInitRow(code) == nullptr) continue;
    ClearObjectsExcept(-1);
    // Bosses write slot indices here during creation. The rows are emptied so that no type starts
    // with entries of the one before it.
    for (auto& row : gBossWork) for (int& v : row) v = -1;
    const int slot = CreateObject(code, 1000, 900, 300);
    ASSERT_GE(slot, 0) << code;
    // The same types whose main-table rows have 0 in the frameCount column; a type that joins them
    // must be added in both places.
    const bool zero = code == 21 || code == 33 || code == 38 || code == 117 || code == 194;
    EXPECT_EQ(gObjectSlots[slot].frameCount, zero ? 0 : 1) << code;
    EXPECT_EQ(gObjectSlots[slot].typeCode, code);
  }
}

// Changes the width of the image sets and reads the radius back, which separates w / 2 from w
// rounded to even.
TEST_F(ObjectInitTest, BulletRadiusIsHalfTheWidthAndTheItemsIsTheWidthMadeEven) {
  // An even and an odd width, then the two smallest. 65 gives 32 for the bullet and 64 for the
  // item; 1 gives 0 for both.
  for (int w : {64, 65, 1, 0}) {
    // For these two types the image set has the same number as the type, so the type code can
    // serve as the index.
    gImageSets[OBJ_BULLET_1].width = w;
    gImageSets[OBJ_ITEM].width = w;
    ClearObjectsExcept(-1);
    EXPECT_EQ(gObjectSlots[CreateObject(OBJ_BULLET_1, 0, 0, 0)].hitY2, w / 2) << w;
    // Clearing the lowest bit rounds an odd width down and leaves an even one alone.
    EXPECT_EQ(gObjectSlots[CreateObject(OBJ_ITEM, 0, 0, 0)].hitY2, w & ~1) << w;
  }
}

// The y argument must have no effect on these types, whether it lies above the picture, on it or
// below the ground line.
TEST_F(ObjectInitTest, GroundObjectsStandOnTheGroundLineWhateverY) {
  for (int type : {OBJ_OBSTACLE_1, OBJ_OBSTACLE_5, OBJ_OBSTACLE_8, OBJ_BOSS01, OBJ_CRAWLER_SPAWNER,
                   OBJ_LARGE_ENEMY}) {
    for (int y : {-500, 0, 960, 5000}) {
      ClearObjectsExcept(-1);
      const ObjectSlot& s = gObjectSlots[CreateObject(type, 0, y, 300)];
      // The bottom edge, top plus height, has to be 1920. With the height of 97 the object stands
      // at 1823 for each of the four y values.
      EXPECT_EQ(s.y + kH, 1920) << type << " y " << y;
    }
  }
}

// The difficulty is used as an index into the score tables, so the HUD has to give 0 for values
// outside them instead of reading past the array.
TEST_F(ObjectInitTest, HudTakesTheTopScoreOfTheDifficultyAndSurvivesABadDifficulty) {
  // Gives each table a different top entry, 1000 for the first and 3000 for the third, so that
  // reading the wrong table is noticed.
  for (int d = 0; d < HIGH_SCORE_TABLES; ++d) gHighScores[d][0] = 1000 * (d + 1);
  struct Case { int difficulty; int score; };
  // Indices 0, 2 and 3 are inside and give 1000, 3000 and 4000. 4 is the first one past the end,
  // and -1 and 1 << 30 test both far sides.
  for (const Case& c : {Case{0, 1000}, Case{2, 3000}, Case{3, 4000}, Case{4, 0}, Case{-1, 0},
                        Case{1 << 30, 0}}) {
    gDifficulty = c.difficulty;
    ClearObjectsExcept(-1);
    EXPECT_EQ(gObjectSlots[CreateObject(OBJ_HUD, 0, 0, 0)].scoreValue, c.score) << c.difficulty;
  }
  ClearObjectsExcept(-1);
  // Made with arguments other than zero to show that they are ignored. This check also covers the
  // main fields of the type, as the main table has no row for it.
  const ObjectSlot& hud = gObjectSlots[CreateObject(OBJ_HUD, 100, 200, 300)];
  EXPECT_EQ(hud.x, 0);
  EXPECT_EQ(hud.y, 0);
  EXPECT_EQ(hud.z, 0);
  EXPECT_EQ(hud.layer, 1900);
  EXPECT_EQ(hud.imageSet, OBJ_HUD);
  EXPECT_EQ(hud.guard, 3);
  EXPECT_EQ(hud.frameCount, 1);
  EXPECT_EQ(hud.speed, 16);
  EXPECT_EQ(hud.waitKind, -1);
}

// Creating a screen object has a side effect on two globals: the scene it asks for and, for some
// types, the scene counted as loaded.
TEST_F(ObjectInitTest, ScreensRequestTheirScenes) {
  struct Case { int type; int loadedBefore; int requested; int loadedAfter; };
  // The logo and the title menu set the loaded scene to SCENE_NONE even when it is the very scene
  // they request. The other screens leave it alone, whether it matches the request or not.
  const Case cases[] = {
      {OBJ_LOGO, SCENE_LOGO, SCENE_LOGO, SCENE_NONE},
      {OBJ_TITLE_MENU, SCENE_TITLE, SCENE_TITLE, SCENE_NONE},
      {OBJ_OPTIONS_MENU, SCENE_TITLE, SCENE_TITLE, SCENE_TITLE},
      {OBJ_ATTACK_RECORDS_MENU, SCENE_TITLE, SCENE_TITLE, SCENE_TITLE},
      {OBJ_VIEW_TUNING_MENU, 12, SCENE_TITLE, 12},
      {OBJ_STAGE_FLOW, 15, SCENE_STAGE01, 15},
      {OBJ_HUD, 15, 33, 15},   // not a screen: nothing requested
  };
  for (const Case& c : cases) {
    // A value none of the screens in the table requests, so if it is still there afterwards,
    // nothing was requested. The HUD row expects just that.
    gRequestedScene = 33;
    gLoadedScene = c.loadedBefore;
    ClearObjectsExcept(-1);
    ASSERT_GE(CreateObject(c.type, 0, 0, 0), 0);
    EXPECT_EQ(gRequestedScene, c.requested) << c.type;
    EXPECT_EQ(gLoadedScene, c.loadedAfter) << c.type;
  }
}

TEST_F(ObjectInitTest, FloorRegistersItsSlot) {
  // Takes slot 0, so the floor lands in slot 1 and its index can't be mistaken for a zero left in
  // the variable.
  CreateObject(OBJ_ENEMY_1, 0, 0, 0);
  const int floor = CreateObject(OBJ_FLOOR, 0, 0, 0);
  EXPECT_EQ(floor, 1);
  EXPECT_EQ(gFloorSlot, 1);
}

// A boss type puts its slot into column 0 or column 1 of row 0, or into neither. Checking both
// columns each time catches a type that writes to the wrong one or to both.
TEST_F(ObjectInitTest, BossesRegisterInRowZero) {
  const int column0[] = {130, 132, 135, 141, 144, 149, 161, 162, 166, 169, 173, 177, 183, 190};
  const int column1[] = {143, 148, 153, 156};
  // Types that must leave both columns at -1.
  const int none[] = {140, 158, 170, 176, 180, 182, 184, 187, 133, 152, 197};
  // Gives each type a fresh start and returns its slot. The work rows are emptied here because an
  // entry from the previous type would otherwise pass for this one's.
  auto make = [](int type) {
    ClearObjectsExcept(-1);
    for (auto& row : gBossWork) for (int& v : row) v = -1;
    CreateObject(OBJ_ENEMY_1, 0, 0, 0);   // slot 0 taken: the boss gets slot 1
    return CreateObject(type, 0, 0, 500);
  };
  for (int type : column0) {
    EXPECT_EQ(make(type), 1);
    EXPECT_EQ(gBossWork[0][0], 1) << type;
    EXPECT_EQ(gBossWork[0][1], -1) << type;
  }
  for (int type : column1) {
    EXPECT_EQ(make(type), 1);
    EXPECT_EQ(gBossWork[0][0], -1) << type;
    EXPECT_EQ(gBossWork[0][1], 1) << type;
  }
  for (int type : none) {
    EXPECT_EQ(make(type), 1);
    EXPECT_EQ(gBossWork[0][0], -1) << type;
    EXPECT_EQ(gBossWork[0][1], -1) << type;
  }
}

// The part is made while the boss is being initialised, and its draw key enters the list before
// the boss's own.
TEST_F(ObjectInitTest, BossOneBuildsItsPartKeyedFirst) {
  const int boss = CreateObject(OBJ_BOSS01, 3000, 100, 600);
  ASSERT_EQ(boss, 0);
  const ObjectSlot& b = gObjectSlots[boss];
  // The y argument of 100 is ignored: 1920 - 97 = 1823. The part is placed from this value, not
  // from the argument.
  EXPECT_EQ(b.y, 1920 - kH);
  const int part = gStageWork[3];
  ASSERT_EQ(part, 1);
  const ObjectSlot& p = gObjectSlots[part];
  EXPECT_EQ(p.typeCode, OBJ_BOSS01_PART);
  // Offsets from the finished boss: x is 3000 + 1464 = 4464, y is 1823 + 448 = 2271 and z is 600 -
  // 10 = 590.
  EXPECT_EQ(p.x, 3000 + 1464);
  EXPECT_EQ(p.y, 1920 - kH + 448);
  EXPECT_EQ(p.z, 590);
  // The part made on its own has wait 0 and step 0, as its main-table row shows. The boss changes
  // them afterwards to wait 1 and step -1.
  EXPECT_EQ(p.scriptIndex, 0);
  EXPECT_EQ(p.scriptStep, -1);
  EXPECT_EQ(p.scriptWait, 1);
  EXPECT_EQ(gBossWork[0][0], boss);
  ASSERT_EQ(gDrawOrderCount, 2);
  // A draw key is built from z and slot index. The part, with slot 1 and z 590, comes first
  // although the boss has the lower slot.
  EXPECT_EQ(gDrawOrderList[0], MakeOrderKey(590, part));
  EXPECT_EQ(gDrawOrderList[1], MakeOrderKey(600, boss));
}

// A full store must cost the boss its part and nothing else: its own fields, its registration and
// its draw key still have to be there.
TEST_F(ObjectInitTest, BossOneWithoutRoomForItsPartIsStillComplete) {
  // A slot counts as taken when its type code isn't 0, so writing the code is enough to fill it.
  // One slot is left for the boss.
  for (int i = 0; i < OBJECT_SLOT_COUNT - 1; ++i) gObjectSlots[i].typeCode = OBJ_ENEMY_1;
  const int boss = CreateObject(OBJ_BOSS01, 3000, 100, 600);
  EXPECT_EQ(boss, OBJECT_SLOT_COUNT - 1);
  EXPECT_EQ(gObjectSlots[boss].typeCode, OBJ_BOSS01);
  EXPECT_EQ(gObjectSlots[boss].hitPoints, 50);
  EXPECT_EQ(gBossWork[0][0], boss);
  // Still the value from SetUp, so a part that couldn't be made leaves no index behind.
  EXPECT_EQ(gStageWork[3], -1);
  // One key, the boss's own; the part that found no slot must not add one.
  EXPECT_EQ(gDrawOrderCount, 1);
}

// First shows that other stages give the boss alone, then checks each part in stage 2. Without the
// first half, parts made in every stage would go unnoticed.
TEST_F(ObjectInitTest, BossTwoBuildsShieldAndSidePartsOnlyInStageTwo) {
  for (int stage : {1, 18, 98}) {
    gStageNumber = stage;
    ClearObjectsExcept(-1);
    for (auto& row : gBossWork) for (int& v : row) v = -1;
    EXPECT_EQ(CreateObject(OBJ_BOSS02, 1280, 900, 700), 0);
    // A type code of 0 marks a free slot, so nothing was created beside the boss.
    EXPECT_EQ(gObjectSlots[1].typeCode, 0) << stage;
    EXPECT_EQ(gBossWork[0][0], 0);
    EXPECT_EQ(gBossWork[0][1], -1) << stage;
  }
  gStageNumber = 2;
  ClearObjectsExcept(-1);
  // The three creations above may have left their keys in the list, and the count of 4 at the end
  // has to start from an empty one.
  ClearDrawOrderList();
  for (auto& row : gBossWork) for (int& v : row) v = -1;
  ASSERT_EQ(CreateObject(OBJ_BOSS02, 1280, 900, 700), 0);
  EXPECT_EQ(gBossWork[0][0], 0);
  const int types[] = {OBJ_BOSS02_SHIELD, OBJ_ENEMY_4, OBJ_ENEMY_4};
  // The counter serves as slot index and as column at once: the boss has slot 0 and column 0, and
  // its parts follow in both. Row 0 holds the slot of a part and row 1 its type.
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(gBossWork[0][c], c);
    EXPECT_EQ(gBossWork[1][c], types[c - 1]);
    EXPECT_EQ(gObjectSlots[c].typeCode, types[c - 1]);
    EXPECT_EQ(gObjectSlots[c].x, 1280);
    EXPECT_EQ(gObjectSlots[c].y, 900);
  }
  const ObjectSlot& shield = gObjectSlots[1];
  // One less than the boss's 700, while the side parts share its z.
  EXPECT_EQ(shield.z, 699);
  EXPECT_EQ(shield.save0, 0);
  EXPECT_EQ(shield.save1, 0);
  EXPECT_EQ(shield.save2, -1);
  for (int c = 2; c <= 3; ++c) {
    const ObjectSlot& side = gObjectSlots[c];
    EXPECT_EQ(side.z, 700);
    // The boss overrides the row of OBJ_ENEMY_4 here: made on its own, that type has 1 hit point
    // and guard 0.
    EXPECT_EQ(side.hitPoints, 20);
    EXPECT_EQ(side.maxHitPoints, 20);
    EXPECT_EQ(side.guard, 2);
    // This value tells the two side parts apart, -150 for the first and 150 for the second. It
    // isn't added to x at creation, as both still stand at 1280.
    EXPECT_EQ(side.save0, c == 2 ? -150 : 150);
    EXPECT_EQ(side.save1, 0);
    EXPECT_EQ(side.save2, 0);
    EXPECT_EQ(side.scriptIndex, 0);
    EXPECT_EQ(side.scriptStep, -1);
    EXPECT_EQ(side.scriptWait, 1);
  }
  // The parts' keys come before the boss's.
  ASSERT_EQ(gDrawOrderCount, 4);
  // The key list ends with slot 0, the boss, as with OBJ_BOSS01.
  EXPECT_EQ(OrderKeyIndex(gDrawOrderList[3]), 0);
}

// Parts are made one at a time, in column order, so a shortage drops the later ones and keeps
// those that found room.
TEST_F(ObjectInitTest, BossTwoSkipsOnlyThePartsThatFindNoSlot) {
  gStageNumber = 2;
  // Room for the boss and one part: the shield is made, the side parts are not.
  for (int i = 2; i < OBJECT_SLOT_COUNT; ++i) gObjectSlots[i].typeCode = OBJ_ENEMY_1;
  ASSERT_EQ(CreateObject(OBJ_BOSS02, 0, 0, 500), 0);
  EXPECT_EQ(gBossWork[0][1], 1);
  EXPECT_EQ(gBossWork[1][1], OBJ_BOSS02_SHIELD);
  // Neither the slot nor the type of a missing part is recorded, so both rows keep -1 in its
  // column.
  EXPECT_EQ(gBossWork[0][2], -1);
  EXPECT_EQ(gBossWork[1][2], -1);
  EXPECT_EQ(gBossWork[0][3], -1);
}

// Creating either boss writes a closed path of 60 points into work rows 62 for x and 63 for z. The
// corner points are checked as plain numbers, then every point against the formula.
TEST_F(ObjectInitTest, BossPathsFollowTheSingleRoundedTables) {
  // Has to come before the bosses, which read the sine and cosine tables while they are created.
  InitStartupTables();
  struct Point { int index; int x; int z; };
  CreateObject(OBJ_BOSS06, 0, 0, 500);
  // Point i uses table entry 6 * i, so 15, 30 and 45 are a quarter, a half and three quarters of
  // the way round. With x = 1600 sin and z = -30 cos, point 15 is at 1600, 0 and point 30 at 0,
  // 30.
  for (const Point& p : {Point{0, 0, -30}, Point{15, 1600, 0}, Point{30, 0, 30}, Point{45, -1600, 0}}) {
    EXPECT_EQ(gBossWork[62][p.index], p.x) << p.index;
    EXPECT_EQ(gBossWork[63][p.index], p.z) << p.index;
  }
  ClearObjectsExcept(-1);
  // Overwrites the same two rows with a path of half the size, 800 by 15, so no reset is needed in
  // between.
  CreateObject(OBJ_BOSS13, 0, 0, 500);
  for (const Point& p : {Point{0, 0, -15}, Point{15, 800, 0}, Point{30, 0, 15}, Point{45, -800, 0}}) {
    EXPECT_EQ(gBossWork[62][p.index], p.x) << p.index;
    EXPECT_EQ(gBossWork[63][p.index], p.z) << p.index;
  }
  // Every point is the truncated single-rounded product.
  for (int i = 0; i < 60; ++i) {
    // Repeats the calculation with the same rounding helpers, because an ordinary double product
    // could differ just before truncation and give a value that is one off.
    EXPECT_EQ(gBossWork[62][i], RToInt(RMul(800.0, gSinTable[6 * i]))) << i;
    EXPECT_EQ(gBossWork[63][i], RToInt(RMul(-15.0, gCosTable[6 * i]))) << i;
  }
  // The entry after the last point keeps its -1, so the path writes exactly 60 points and no more.
  EXPECT_EQ(gBossWork[62][60], -1);
}

// The number of draws matters as much as their values: one draw too many or too few in a creation
// shifts every random number that follows.
TEST_F(ObjectInitTest, OnlyTheSixthBossMinionDrawsARandomNumber) {
  gFireInterval = 40;
  // Records the reference: the first number after this seed with a limit of 40, and the one that
  // follows it.
  SeedRandom(12345);
  const int first = GetRandomUpTo(40);
  const int after = GetRandomUpTo(1000000);
  // Back to the same seed, so the creation must draw the number just recorded.
  SeedRandom(12345);
  const int slot = CreateObject(OBJ_BOSS06_MINION, 0, 0, 500);
  EXPECT_EQ(gObjectSlots[slot].fireCountdown, first + 60);
  // The next number matches only if the creation took exactly one from the generator.
  EXPECT_EQ(GetRandomUpTo(1000000), after);
  {
    // The fixed fields are checked here because the random countdown keeps this type out of the
    // main table.
    const ObjectSlot& m = gObjectSlots[slot];
    EXPECT_EQ(m.hitClass, 2);
    EXPECT_EQ(m.hitShape, 1);
    EXPECT_EQ(m.hitY2, kW / 2);
    EXPECT_EQ(m.guard, 3);
    EXPECT_EQ(m.hitPoints, 1);
    EXPECT_EQ(m.speed, 1);
    EXPECT_EQ(m.accel, 0);
    EXPECT_EQ(m.scriptWait, 1);
    EXPECT_EQ(m.scriptIndex, 1);
    EXPECT_EQ(m.scriptStep, -1);
    EXPECT_EQ(m.bulletType, 110);
    EXPECT_EQ(m.hitSound, -1);
    EXPECT_EQ(m.damageSound, -1);
    EXPECT_EQ(m.fireSound, 16);
    EXPECT_EQ(m.animFrames, 2);
    // 1100 - 500, the same rule as for the enemies of the main table.
    EXPECT_EQ(m.layer, 600);
    EXPECT_EQ(m.waitKind, 0);
  }
  // The countdown spans 60 .. 60 + the fire interval.
  for (int seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    ClearObjectsExcept(-1);
    const int fire = gObjectSlots[CreateObject(OBJ_BOSS06_MINION, 0, 0, 500)].fireCountdown;
    EXPECT_GE(fire, 60);
    EXPECT_LE(fire, 100);
  }

  // Every other creation leaves the generator alone.
  SeedRandom(999);
  // The first number after the seed. It must still be the next one after all the creations below.
  const int untouched = GetRandomUpTo(1000000);
  SeedRandom(999);
  // Stage 2 makes OBJ_BOSS02 build its shield and side parts, so their creation is shown to draw
  // nothing either.
  gStageNumber = 2;
  for (int code : kObjectTypeCodes) {
    if (code == OBJ_BOSS06_MINION) continue;
    ClearObjectsExcept(-1);
    CreateObject(code, 100, 200, 300);
  }
  EXPECT_EQ(GetRandomUpTo(1000000), untouched);
}

// A type code of 200 or more must not be used as an index into the image sets. Here its size
// counts as zero and the position isn't shifted.
TEST_F(ObjectInitTest, TypesFromTwoHundredUpReadZeroSizes) {
  // Sets 0..199 are all 165 x 97 here; a type of 200 and up has no set.
  const ObjectSlot& cursor = gObjectSlots[CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0)];
  EXPECT_EQ(cursor.x, 1280);
  EXPECT_EQ(cursor.y, 1912);
  // The fixed 80 of this type. Half the fixture width would give 82, so a size read from the sets
  // would be noticed.
  EXPECT_EQ(cursor.hitY2, 80);
}

}  // namespace
