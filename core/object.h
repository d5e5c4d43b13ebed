// The object table: 300 slots of 90 ints, the factory that fills them, the
// type codes, collision classes and guards, the slot holders and the shared
// work tables that bosses, stages and menus keep their slot numbers in.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstring>

// ---------------------------------------------------------------- the slot record
// 90 signed 32-bit ints; ints 4 and 5 together hold the draw scale (a double).
struct ObjectSlot {
  int32_t x;                   // 0  field units; top-left of the sprite, centre for hit shape 1
  int32_t y;                   // 1  field units; menus: cursor row
  int32_t z;                   // 2  depth
  int32_t heading;             // 3  degrees, 0 up, clockwise
  double scale;                // 4-5
  int32_t frameCount;          // 6
  int32_t timer;               // 7
  int32_t mirrored;            // 8
  int32_t state;               // 9
  int32_t subState;            // 10
  int32_t stateTimer;          // 11
  int32_t save0;               // 12
  int32_t save1;               // 13
  int32_t save2;               // 14
  int32_t velX;                // 15
  int32_t velY;                // 16
  int32_t velZ;                // 17
  int32_t turnRate;            // 18
  int32_t alpha;               // 19
  int32_t alphaTarget;         // 20
  int32_t alphaStep;           // 21
  int32_t blendMode;           // 22
  int32_t lockState;           // 23
  int32_t screenX;             // 24
  int32_t screenY;             // 25
  int32_t speed;               // 26
  int32_t accel;               // 27
  int32_t spare28;             // 28
  int32_t linkPeriod;          // 29
  int32_t imageHandle;         // 30
  int32_t animFrame;           // 31
  int32_t animFrames;          // 32
  int32_t frameBase;           // 33
  int32_t animPeriod;          // 34
  int32_t blinkPeriod;         // 35
  int32_t animLoop;            // 36
  int32_t followHeading;       // 37
  int32_t spriteAngle;         // 38
  int32_t spriteSpin;          // 39
  int32_t headingSteerPeriod;  // 40
  int32_t headingSteerTarget;  // 41
  int32_t headingSteerStep;    // 42
  int32_t speedSteerPeriod;    // 43
  int32_t speedSteerTarget;    // 44
  int32_t speedSteerStep;      // 45
  int32_t angleSteerPeriod;    // 46
  int32_t angleSteerTarget;    // 47
  int32_t angleSteerStep;      // 48
  int32_t colour;              // 49
  int32_t typeCode;            // 50  0 = free slot
  int32_t imageSet;            // 51
  int32_t hitClass;            // 52
  int32_t bossSlot;            // 53
  int32_t layer;               // 54
  int32_t spare55;             // 55
  int32_t hitShape;            // 56
  int32_t hitX1;               // 57
  int32_t hitY1;               // 58
  int32_t hitX2;               // 59
  int32_t hitY2;               // 60  also the circle radius
  int32_t guard;               // 61
  int32_t offPlane;            // 62
  int32_t tripsPlayer;         // 63
  int32_t gravity;             // 64
  int32_t hitPoints;           // 65
  int32_t maxHitPoints;        // 66
  int32_t scoreValue;          // 67
  int32_t spare68;             // 68
  int32_t spare69;             // 69
  int32_t fireCountdown;       // 70
  int32_t bulletType;          // 71
  int32_t fireParam;           // 72
  int32_t waitKind;            // 73
  int32_t waitValue;           // 74
  int32_t scriptWait;          // 75
  int32_t scriptIndex;         // 76
  int32_t scriptStep;          // 77
  int32_t dormant;             // 78
  int32_t spare79;             // 79
  int32_t spare80;             // 80
  int32_t soundRequest;        // 81  1 play hitSound, 2 play damageSound
  int32_t hitSound;            // 82
  int32_t damageSound;         // 83
  int32_t scriptSound;         // 84
  int32_t fireSound;           // 85
  int32_t groundExplosion;     // 86
  int32_t spare87;             // 87
  int32_t noGroundClamp;       // 88
  int32_t spare89;             // 89  never reset
};
static_assert(sizeof(ObjectSlot) == 90 * 4, "an object slot is 90 ints");
static_assert(offsetof(ObjectSlot, scale) == 4 * 4, "the scale sits in ints 4-5");
static_assert(offsetof(ObjectSlot, typeCode) == 50 * 4, "typeCode is int 50");
static_assert(offsetof(ObjectSlot, spare89) == 89 * 4, "int 89 ends the record");

enum { OBJECT_SLOT_INTS = 90, OBJECT_SLOT_COUNT = 300 };

// The play field in field units (pixels x 8): 2560 x 1920, its ground line
// at the bottom (y 1920), its centre at (1280, 960).
enum {
  FIELD_WIDTH = 2560, FIELD_HEIGHT = 1920, FIELD_CENTRE_X = FIELD_WIDTH / 2,
  FIELD_CENTRE_Y = FIELD_HEIGHT / 2,
};

// Reads or writes int `index` (0..89) of a slot as the raw record; an index
// outside 0..89 reads 0 and writes nothing. Ints 4 and 5 are the two halves
// of the scale.
inline int32_t GetSlotInt(const ObjectSlot& s, int index) {
  if (index < 0 || index >= OBJECT_SLOT_INTS) return 0;
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&s) + index * 4, 4);
  return v;
}
inline void SetSlotInt(ObjectSlot& s, int index, int32_t value) {
  if (index < 0 || index >= OBJECT_SLOT_INTS) return;
  std::memcpy(reinterpret_cast<unsigned char*>(&s) + index * 4, &value, 4);
}

// A reference to an object that must survive slot reuse: valid only while the
// slot still holds the type code it had when the reference was taken.
struct SlotRef {
  int slot = -1;
  int typeCode = 0;
};
SlotRef MakeSlotRef(int slot);               // {slot, its type code}, or {-1, 0} for a bad slot
bool SlotRefAlive(const SlotRef& ref);       // slot in range and type code unchanged (and non-zero)

// ---------------------------------------------------------------- codes
enum {
  HIT_CLASS_NONE = 0, HIT_CLASS_OBSTACLE = 1, HIT_CLASS_ENEMY = 2, HIT_CLASS_ITEM = 3,
  HIT_CLASS_HAZARD = 4, HIT_CLASS_PLATFORM = 5, HIT_CLASS_BOSS_PART = 6,
};
enum {
  HIT_SHAPE_BOX = 0, HIT_SHAPE_CIRCLE = 1, HIT_SHAPE_SLOPE_2 = 2, HIT_SHAPE_SLOPE_3 = 3,
  HIT_SHAPE_SLOPE_4 = 4, HIT_SHAPE_SLOPE_5 = 5, HIT_SHAPE_BOX_FIXED = 6, HIT_SHAPE_LINE = 7,
};
enum { GUARD_NONE = 0, GUARD_BOUNCE = 1, GUARD_BOUNCE_BLINK = 2, GUARD_INTANGIBLE = 3 };

enum {
  OBJ_NONE = 0,
  OBJ_LOGO = 1, OBJ_SKY_BACKDROP = 2, OBJ_TITLE_MENU = 3, OBJ_OPTIONS_MENU = 4,
  OBJ_TITLE_MENU_ITEM = 5, OBJ_BANKING_SHIP = 6, OBJ_HORIZON_STRIP = 7, OBJ_HALF_SPEED_LAYER = 8,
  OBJ_FULL_SPEED_LAYER = 9, OBJ_PLAYER_SHIP = 10, OBJ_SPARK = 11, OBJ_DIRECTIONAL_ENEMY = 12,
  OBJ_HUD = 13, OBJ_ROTOR_ENEMY = 14, OBJ_FLAT_ENEMY_A = 15, OBJ_ROTATED_ENEMY = 16,
  OBJ_CONTINUE_PROMPT = 17, OBJ_GAME_OVER = 18, OBJ_HIGH_SCORE_TABLE = 19, OBJ_NAME_ENTRY = 20,
  OBJ_PAUSE = 21, OBJ_FLAT_ENEMY_B = 22, OBJ_FLAT_ENEMY_C = 23, OBJ_FLAT_ENEMY_D = 24,
  OBJ_BOSS_WRECK = 25, OBJ_DEBRIS = 26, OBJ_EXPLOSION = 27, OBJ_GROUND_EXPLOSION = 28,
  OBJ_BULLET_POP = 29, OBJ_FLAT_SPRITE_A = 30, OBJ_FLAT_SPRITE_B = 31, OBJ_SPARKLE = 32,
  OBJ_BONUS_TALLY = 33, OBJ_PLAYER_FLYING = 34, OBJ_PLAYER_DYING = 35, OBJ_PLAYER_HAT = 36,
  OBJ_PLAYER_FREE_FLIGHT = 37, OBJ_PLAYER_CARRIED = 38, OBJ_SCREEN_FADE = 39,
  OBJ_RESPAWN_CAPTION = 40, OBJ_STAGE_CAPTION = 41,
  OBJ_FLAT_BOX = 45, OBJ_FLAT_IMAGE = 46, OBJ_TIMED_TEXT_BOX = 47, OBJ_IN_PLAY_TEXT_BOX = 48,
  OBJ_PLAYER_VEHICLE = 49,
  OBJ_BOSS_HIT_PART = 99, OBJ_STAGE_FLOW = 100,
  OBJ_OBSTACLE_1 = 101, OBJ_OBSTACLE_2 = 102, OBJ_OBSTACLE_3 = 103, OBJ_OBSTACLE_4 = 104,
  OBJ_OBSTACLE_5 = 105, OBJ_OBSTACLE_6 = 106, OBJ_OBSTACLE_7 = 107, OBJ_OBSTACLE_8 = 108,
  OBJ_BURST_RING = 109, OBJ_BULLET_1 = 110, OBJ_BULLET_2 = 111, OBJ_BULLET_3 = 112,
  OBJ_BULLET_4 = 113, OBJ_BULLET_5 = 114, OBJ_STEERED_BULLET = 115, OBJ_BULLET_6 = 116,
  OBJ_ITEM = 117, OBJ_ATTACK_TITLE = 118, OBJ_ORBITING_SPARKS = 119,
  OBJ_ENEMY_1 = 120, OBJ_ENEMY_2 = 121, OBJ_ENEMY_3 = 122, OBJ_ENEMY_4 = 123, OBJ_ENEMY_5 = 124,
  OBJ_ENEMY_6 = 125, OBJ_ENEMY_7 = 126, OBJ_ENEMY_8 = 127, OBJ_ENEMY_9 = 128,
  OBJ_BOSS01 = 130, OBJ_BOSS_SCENERY = 131, OBJ_BOSS02 = 132, OBJ_BOSS02_SHIELD = 133,
  OBJ_DROPPER_ENEMY = 134, OBJ_BOSS03 = 135, OBJ_BOSS03_MINION = 136, OBJ_FALLING_OBJECT = 137,
  OBJ_CRAWLER_SPAWNER = 138, OBJ_CRAWLER = 139, OBJ_BOSS04_FIRST_FORM = 140, OBJ_BOSS04 = 141,
  OBJ_MAGIC_CIRCLE = 142, OBJ_BOSS05 = 143, OBJ_LARGE_ENEMY = 144, OBJ_BOSS05_MINION = 145,
  OBJ_TRAIL_EMITTER = 146, OBJ_STATIC_OBSTACLE = 147, OBJ_BOSS06 = 148,
  OBJ_BOSS06_FIRST_FORM = 149, OBJ_BOSS06_SATELLITE = 150, OBJ_PLAYER_TRACKER = 151,
  OBJ_BOSS06_MINION = 152, OBJ_BOSS07 = 153, OBJ_BOSS07_FLASH = 154,
  OBJ_AFTERIMAGE_MINION = 155, OBJ_BOSS08 = 156, OBJ_BOSS_FLASH = 157,
  OBJ_BOSS08_FIRST_FORM = 158, OBJ_FADE_SPAWNER = 159, OBJ_BOUNCING_MINION = 160,
  OBJ_BOSS09 = 161, OBJ_BOSS10 = 162, OBJ_DRIFTING_EFFECT = 163, OBJ_RING_SHOOTER = 164,
  OBJ_RING_SHOOTER_COMPANION = 165, OBJ_BOSS13 = 166, OBJ_BOSS13_MINION = 167,
  OBJ_SIDE_EXTENDING_PART = 168, OBJ_BOSS11 = 169, OBJ_BOSS11_FIRST_FORM = 170,
  OBJ_PLATFORM = 171, OBJ_ATTACHED_OBJECT = 172, OBJ_BOSS12 = 173, OBJ_GROWING_BEAM = 174,
  OBJ_STAGE_BOUND_EFFECT = 175, OBJ_BOSS12_FIRST_FORM = 176, OBJ_BOSS14 = 177, OBJ_TURRET = 178,
  OBJ_BOSS14_EFFECT = 179, OBJ_BOSS14_FIRST_FORM = 180, OBJ_FADING_ATTACHED_PART = 181,
  OBJ_BOSS16 = 182, OBJ_BOSS15 = 183, OBJ_BOSS17 = 184, OBJ_BOSS17_BULLET = 185,
  OBJ_HORIZON_PICTURE = 186, OBJ_BOSS15_FIRST_FORM = 187, OBJ_BOSS16_BULLET = 188,
  OBJ_TURRET_SPAWNER = 189, OBJ_BOSS18 = 190, OBJ_BOSS18_DESCENDER = 191,
  OBJ_BOSS18_SHOOTER = 192, OBJ_BOSS18_SHORT_PART = 193, OBJ_HOMING_PICKUP = 194,
  OBJ_CUT_IN = 195, OBJ_BANNER_LETTER = 196, OBJ_BOSS01_PART = 197,
  OBJ_FLOOR = 201, OBJ_AIM_CURSOR_PAD = 202, OBJ_AIM_CURSOR_STICK = 203,
  OBJ_BANNER_CARRIER = 204, OBJ_ATTACK_TIMER = 205,
  OBJ_ATTACK_RECORDS_MENU = 993, OBJ_MUSIC_ROOM_MENU = 994, OBJ_REPLAY_MENU = 995,
  OBJ_MUSIC_POSITION_MENU = 996, OBJ_STAGE_SELECT_MENU = 997, OBJ_TIMELINE_EDITOR = 998,
  OBJ_VIEW_TUNING_MENU = 999,
};

// Every type code of the game, ascending (156 codes).
extern const int kObjectTypeCodes[156];

// ---------------------------------------------------------------- the table
extern ObjectSlot gObjectSlots[OBJECT_SLOT_COUNT];
extern int gFreeSlotCursor;     // where the next free-slot search starts

// Shared work tables, -1 at a new run: boss slots and their parts (row 0
// slots, row 1 type codes at creation), boss paths (rows 62 and 63), stage
// registrations. Index them by the names below.
enum {
  BOSS_WORK_ROWS = 64, BOSS_WORK_COLUMNS = 64,
  // Rows.
  BOSS_WORK_SLOTS = 0,        // column 0 the current boss (or first form, carrier), 1.. its parts,
                              // minions or links; bosses 5, 12, 13, 14 also use rows 1-4 as part lists
  BOSS_WORK_TYPES = 1,        // the type codes of the row-0 slots when created (a SlotRef per column)
  BOSS_WORK_PATH_X = 62,      // a 60-point elliptical path of bosses 6 and 13: x offsets
  BOSS_WORK_PATH_Z = 63,      // and depth offsets
  // Columns.
  BOSS_WORK_BOSS = 0,         // row BOSS_WORK_SLOTS: the current boss
  BOSS_PATH_POINTS = 60,      // columns 0..59 of the path rows
};
extern int gBossWork[BOSS_WORK_ROWS][BOSS_WORK_COLUMNS];

// Entries of gStageWork. One entry serves different owners at different
// times (an attack in play, a bonus stage, the title); each name says whose.
enum {
  STAGE_WORK_COUNT = 64,
  STAGE_WORK_ATTACK_BACKDROP = 0,   // the running attack's tinted backdrop, or the stage-start carrier
  STAGE_WORK_BONUS_FORM = 0,        // bonus stages: the bonus player form (free flight or vehicle)
  STAGE_WORK_ATTACK_TITLE = 1,      // the running attack's title
  STAGE_WORK_ITEMS_KIND_0 = 1,      // bonus stages: items collected of kind k at [1 + k] (k 0..2)
  STAGE_WORK_ITEMS_KIND_1 = 2,
  STAGE_WORK_ITEMS_KIND_2 = 3,
  STAGE_WORK_ITEMS_LEFT = 4,        // bonus stages: items created and not collected
  STAGE_WORK_BOSS18_PICKUP = 2,     // boss 18's pickup
  STAGE_WORK_ATTACK_EFFECT = 2,     // bosses 8 and 17: the running attack's stage-bound effect
  STAGE_WORK_BOSS18_CIRCLE_0 = 3,   // boss 18's end: the two circles around the player
  STAGE_WORK_BOSS18_CIRCLE_1 = 4,
  STAGE_WORK_BOSS01_PART = 3,       // boss 1's part
  STAGE_WORK_HORIZON_PICTURE = 3,   // stage 17: the horizon picture
  STAGE_WORK_BOSS03_BULLET = 10,    // a tracked bullet of boss 3
  STAGE_WORK_PLATFORM_BAND_0 = 30,  // stage 13: the platform in depth band k at [30 + k] (k 0..2)
  STAGE_WORK_PLATFORM_BAND_1 = 31,
  STAGE_WORK_PLATFORM_BAND_2 = 32,
  STAGE_WORK_VEHICLE_MARK = 40,     // stage 13: 0 at set-up, -1 after every vehicle update
  STAGE_WORK_TITLE_ITEMS = 0,       // title: [0..4] the five menu items
  STAGE_WORK_TITLE_HISTORY = 30,    // title: [30..63] the direction history, [30] the newest
};
extern int gStageWork[STAGE_WORK_COUNT];

// The stage flow's memory of the corner formation (stages/services.h): for
// each slot the type code of the formation's enemy made there, 0 where it
// made none. A new run clears it.
extern int gCornerFormation[OBJECT_SLOT_COUNT];

// Slot holders.
extern int gFloorSlot;          // the floor object, written by its creation

// Depth constants of the object world: where enemies appear, and the depth
// step of a player shot per frame.
extern int gSpawnZ;             // 800
extern int gShotSpeedZ;         // 40

// The camera offset of the flat draws, field units.
extern int gCameraX;
extern int gCameraY;

// True when slot is 0..299 (use before indexing gObjectSlots with a number
// that comes from a field or a table).
inline bool IsValidSlot(int slot) { return slot >= 0 && slot < OBJECT_SLOT_COUNT; }
// The slot record, or nullptr when the number is outside 0..299.
inline ObjectSlot* SlotAt(int slot) { return IsValidSlot(slot) ? &gObjectSlots[slot] : nullptr; }

// The object factory: slot 0..299, or -1 when the table is full (sound 14
// played) or the type code has no initialisation (nothing created).
int CreateObject(int type, int x, int y, int z);
// The free-slot search; -1 and the refusal sound when every slot is in use.
int FindFreeSlot();
// Writes the reset values into ints 0-88; int 89 keeps what it held.
ObjectSlot& ResetObjectSlot(ObjectSlot& slot);
// Resets every slot but keepSlot (any value outside 0..299 resets all), cursor to 0.
int ClearObjectsExcept(int keepSlot);
// The start-up reset of the object world.
int ResetObjectTable();
