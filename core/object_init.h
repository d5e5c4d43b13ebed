// The starting fields of every object type: one row per type code, applied
// by the factory to a freshly reset slot, plus the few shared rules (hit
// boxes from the image-set sizes, centring, ground placement, registrations
// in the work tables, scene requests and the parts some bosses build).
#pragma once

#include <climits>

// Where x, y and z go.
enum {
  PLACE_ARGS = 0,             // x, y, z
  PLACE_ZERO,                 // 0, 0, 0
  PLACE_XY,                   // x, y, 0
  PLACE_CENTRE,               // x - w/2, y - h/2, z
  PLACE_CENTRE_X_TOP,         // x - w/2, 0, z
  PLACE_GROUND,               // x, 1920 - h, z
  PLACE_CENTRE_X_GROUND,      // x - w/2, 1920 - h, z
  PLACE_PLAYER,               // x - w/2, y - h/2, the player's plane
  PLACE_MENU_ITEM,            // x, y, the player's plane + 30
  PLACE_FAR,                  // 0, 0, the far depth - farOffset
  PLACE_TENTH_CENTRE,         // x - (w/2)/10, y - (h/2)/10, z (a sprite drawn at scale 0.1)
  PLACE_SAVE,                 // 0, 0, 0; x, y, z into save0, save1, save2
  PLACE_ARGS_AND_SAVE,        // x, y, z, and also into save0, save1, save2
};

// Hit shape and box (w, h: the type's image-set size; D = distance (0,0)-(w/2,h)).
enum {
  BOX_NONE = 0,               // shape 0, all 0
  BOX_CIRCLE,                 // 1: w/2, h/2, D/2, w/2
  BOX_TALL_CIRCLE,            // 1: w/2, h/2, D/2, h/2
  BOX_WIDE_CIRCLE,            // 1: w/2, h/2, D/2, (w/2)*2
  BOX_PLAIN_CIRCLE,           // 1: w/2, h/2, w/2, w/2
  BOX_CIRCLE_40,              // 1: -40, -40, 40, 40
  BOX_CIRCLE_80,              // 1: -80, -80, 80, 80
  BOX_POINT,                  // 1: all 0 (radius 0)
  BOX_HALF_CENTRED,           // 1: -w/2, -h/2, w/2, h/2
  BOX_TEXT,                   // 1: 7, 9, 30, 20
  BOX_PLAYER,                 // 0: w/3, h/3, 2w/3, 4h/5
  BOX_PLAYER_CIRCLE,          // 1: w/3, h/3, 2w/3, 4h/5
  BOX_10,                     // 0: w/10, 0, 9w/10, h
  BOX_5,                      // 0: w/5, 0, 4w/5, h
  BOX_4,                      // 0: w/4, 0, 3w/4, h
  BOX_FULL,                   // 0: 0, 0, w, h
  BOX_10_MIDDLE,              // 0: w/10, h/4, 9w/10, 3h/4
  BOX_SET,                    // 0: the image set's own box
  BOX_FIXED_ZERO,             // 6: all 0
};

enum { SCRIPT_KEEP = 0, SCRIPT_START, SCRIPT_NONE };   // script fields untouched / script 1 next update / wait -1
enum { LAYER_DEPTH = -1, LAYER_DEPTH_1000 = -2 };       // 1100 - z argument / 1000 - z argument
enum { IMAGE_OF_TYPE = -1 };
enum { REG_NONE = 0, REG_BOSS_COLUMN_0, REG_BOSS_COLUMN_1, REG_FLOOR };
enum { SCENE_REQ_NONE = 0, SCENE_REQ_LOGO, SCENE_REQ_TITLE, SCENE_REQ_TITLE_KEEP, SCENE_REQ_STAGE };
enum { BUILD_NONE = 0, BUILD_BOSS01_PART, BUILD_BOSS02_PARTS, BUILD_BOSS06_PATH, BUILD_BOSS13_PATH };

// Values of the extra fields taken from the arguments or from game state.
enum : int {
  VALUE_ARG_X = INT_MIN + 1,
  VALUE_ARG_Y,
  VALUE_ARG_Z,
  VALUE_DIFFICULTY,
  VALUE_TOP_SCORE,            // entry 0 of the high-score table of the difficulty
  VALUE_COLOUR_0,             // gColours[0]
  VALUE_COLOUR_5,             // gColours[5]
  VALUE_RANDOM_FIRE,          // GetRandomUpTo(gFireInterval) + 60 (one draw)
};

struct InitExtra {
  int field = -1;             // int index in the slot, -1 = end
  int value = 0;
};
enum { INIT_EXTRA_COUNT = 6 };

struct ObjectInitRow {
  int code = 0;
  int place = PLACE_ARGS;
  int farOffset = 0;
  int layer = LAYER_DEPTH;
  int imageSet = IMAGE_OF_TYPE;
  int frameCount = 1;
  int hitClass = 0;
  int box = BOX_NONE;
  int guard = 0;
  int hitPoints = 1;          // also the maximum
  int score = 0;
  int speed = 16;
  int accel = 4;
  int script = SCRIPT_KEEP;
  int fireCountdown = 0;
  int bulletType = 0;
  int sounds[4] = {-1, -1, -1, -1};   // hit, damage, script, fire
  int animFrames = 1;
  int animPeriod = 4;
  int animLoop = 1;
  int waitKind = 0;
  double scale = 1.0;
  InitExtra extras[INIT_EXTRA_COUNT] = {};
  int registration = REG_NONE;
  int sceneRequest = SCENE_REQ_NONE;
  int build = BUILD_NONE;
};

// The row of a type code, or nullptr for a code without an initialisation.
const ObjectInitRow* FindObjectInitRow(int type);
// Every row, in code order.
const ObjectInitRow* ObjectInitRows(int* count);

// The per-type step of the factory on a freshly reset slot: writes the row,
// the work-table registrations and scene requests, builds the parts. false
// (and nothing written) for a type code without an initialisation.
bool InitialiseObject(int slot, int type, int x, int y, int z);

// Hit shape and box of a rule for a sprite of w x h (set: the image set, for BOX_SET).
void ApplyHitBox(int rule, int w, int h, int setLeft, int setTop, int setRight, int setBottom,
                 int* shape, int* x1, int* y1, int* x2, int* y2);
// Fills gBossWork rows 62 and 63 with the 60-point path x = trunc(a*8*sin 6i), z = trunc(-b*cos 6i).
void FillBossPath(int a, int b);
