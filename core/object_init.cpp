// The starting fields of every object type, as one data row per type code,
// and the shared rules the factory applies with them.
#include "core/integer.h"
#include "core/object_init.h"

#include <cstddef>
#include <cstdint>

#include "core/config.h"
#include "core/geometry.h"
#include "core/display_list.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

// Int index of a named slot field.
#define F(name) static_cast<int>(offsetof(ObjectSlot, name) / 4)
// Sounds: hit, damage, script, fire.
#define SOUNDS(h, d, s, f) .sounds = {h, d, s, f}
// These members sit between .sounds and .waitKind because C++ designated initialisers must follow
// the declaration order of ObjectInitRow. A row therefore has to place ANIM after SOUNDS and
// before .waitKind, .scale or .extras, or it will not compile.
#define ANIM(frames, period, loop) .animFrames = frames, .animPeriod = period, .animLoop = loop
// Two bare pairs without outer braces, so they can follow other pairs inside one .extras list.
// OBJ_MUSIC_ROOM_MENU, for example, ends up with {state, -1}, {save0, 320}, {save1, 240}.
#define MENU_EXTRAS {F(save0), 320}, {F(save1), 240}
// PLACE_XY drops the caller's z, so both cursors start at z 0, and the fixed layer 1900 keeps
// their layer independent of depth. BOX_CIRCLE_80 also ignores the image size.
#define SHIP_CURSOR(type_) \
  {.code = type_, .place = PLACE_XY, .layer = 1900, .box = BOX_CIRCLE_80, .guard = 3, .speed = 48, \
   .accel = 0, .animFrames = 4, .waitKind = -1, .extras = {{F(save0), 9999}, {F(save1), 9999}}}
// PLACE_PLAYER takes the depth from gPlayerPlaneZ and centres the image on the given point, so the
// z passed by the caller does not set the position. The one extra starts the object with state 1.
#define PLAYER_FORM(type_) \
  {.code = type_, .place = PLACE_PLAYER, .box = BOX_PLAYER, .speed = 48, .accel = 0, \
   .script = SCRIPT_NONE, .fireCountdown = -1, .animFrames = 4, .extras = {{F(state), 1}}}
// The box lies around the object's own position instead of starting at its top left corner: an
// image of 64 by 48 gives -32, -24, 32, 24. No .place is named, so the default of ObjectInitRow
// decides the position.
#define FREE_FLIGHT(type_) \
  {.code = type_, .box = BOX_HALF_CENTRED, .guard = 3, .speed = 48, .accel = 0, \
   .script = SCRIPT_NONE, .fireCountdown = -1}
// BOX_TEXT writes the constants 7, 9, 30, 20, so the box does not depend on an image size. The
// extra starts subState at 500.
#define TEXT_BOX(type_) \
  {.code = type_, .place = PLACE_XY, .layer = 1901, .imageSet = 0, .box = BOX_TEXT, .guard = 3, \
   .hitPoints = 0, .speed = 1, .accel = 0, .script = SCRIPT_NONE, .extras = {{F(subState), 500}}}
// The depth is gFarZ minus the offset and ignores the caller's position. The three rows pair
// offsets 0, 100 and 200 with layers 2, 4 and 6, so offset and layer should be changed together to
// keep depth and layer in step.
#define BACKDROP(type_, offset, lay) \
  {.code = type_, .place = PLACE_FAR, .farOffset = offset, .layer = lay, .imageSet = 3, .guard = 3, \
   .speed = 1, .accel = 0, .animPeriod = 255, .waitKind = -1}
// The variable arguments become the .extras list. SCENE_REQ_TITLE_KEEP asks for the title scene
// but leaves gLoadedScene alone, unlike the request made by OBJ_TITLE_MENU. The request stands
// after .extras because of the declaration order.
#define MENU_SCREEN(type_, ...) \
  {.code = type_, .place = PLACE_ZERO, .layer = 100, .imageSet = 0, .guard = 3, .waitKind = -1, \
   .extras = {__VA_ARGS__}, .sceneRequest = SCENE_REQ_TITLE_KEEP}
// The stage objects and bosses: fields follow the common rules of their rows.
#define OBSTACLE(type_, pl, bx, gd, ...) \
  {.code = type_, .place = pl, .hitClass = 1, .box = bx, .guard = gd, .score = 100, .speed = 0, \
   .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1, SOUNDS(SE_HIT_NO_DAMAGE, -1, -1, -1), \
   .extras = {__VA_ARGS__}}
// Only spriteSpin differs between the rows, 45 or 10. SCRIPT_START gives each new bullet script 1,
// and the fire countdown starts at -1.
#define BULLET(type_, spin) \
  {.code = type_, .hitClass = 4, .box = BOX_CIRCLE, .guard = 3, .speed = 1, .accel = 0, \
   .script = SCRIPT_START, .fireCountdown = -1, .extras = {{F(spriteSpin), spin}}}
// __VA_OPT__ adds the comma only when a row passes further extras; OBJ_ENEMY_6 does so to set
// spriteSpin. Hit and damage sounds are fixed at -1 here, which is why OBJ_ENEMY_7 and
// OBJ_ENEMY_8, which have both, are written out in full.
#define SMALL_ENEMY(type_, spd, bullet, snd, fire, frames, period, ...) \
  {.code = type_, .hitClass = 2, .box = BOX_CIRCLE, .guard = 0, .score = 300, .speed = spd, \
   .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = bullet, \
   SOUNDS(-1, -1, snd, fire), ANIM(frames, period, 1), .extras = {{F(noGroundClamp), 0} __VA_OPT__(,) __VA_ARGS__}}
// A scripted, shooting boss or large enemy with the usual hit and damage sounds.
#define FIGHTER(type_, pl, cls, bx, gd, hp, sc, bullet, snd, fire, frames, period, ...) \
  {.code = type_, .place = pl, .hitClass = cls, .box = bx, .guard = gd, .hitPoints = hp, .score = sc, \
   .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = bullet, \
   SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, snd, fire), ANIM(frames, period, 1), __VA_ARGS__}
// Fixes hit class 2, a score of 100000 and a single extra. The trailing arguments come after
// .extras, so they can only name later members such as .registration and .build. A boss that needs
// another extra or score has to use FIGHTER directly, as OBJ_BOSS16 does for frameBase. With no
// trailing arguments a comma is left at the end, which a braced list allows.
#define BOSS(type_, pl, bx, gd, hp, bullet, snd, fire, frames, period, ...) \
  FIGHTER(type_, pl, 2, bx, gd, hp, 100000, bullet, snd, fire, frames, period, \
          .extras = {{F(noGroundClamp), 0}}, __VA_ARGS__)
// A scripted object without fire or sounds.
#define DRIFTER(type_, cls, bx, frames, period, ...) \
  {.code = type_, .hitClass = cls, .box = bx, .guard = 3, .speed = 1, .accel = 0, \
   .script = SCRIPT_START, .fireCountdown = -1, ANIM(frames, period, 1), .extras = {__VA_ARGS__}}
// A still object without a script.
#define STILL(type_, cls, bx, gd, hp, sc, snd1, snd2, fire, frames, period, ...) \
  {.code = type_, .hitClass = cls, .box = bx, .guard = gd, .hitPoints = hp, .score = sc, .speed = 0, \
   .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1, SOUNDS(snd1, snd2, -1, fire), \
   ANIM(frames, period, 1), __VA_ARGS__}

// Rows are found by .code through gRowOfType, so their order does not affect the lookup. If two
// rows had the same code, the later one would win, because BuildRowIndex overwrites the entry. A
// member that a row leaves out takes the default from ObjectInitRow, so changing a default there
// changes every row that does not name the member.
const ObjectInitRow kRows[] = {
    // ---------------------------------------------- screens, flow objects, player, effects
    {.code = OBJ_LOGO, .place = PLACE_ZERO, .layer = 100, .waitKind = -1,
     .extras = {{F(alpha), 0}, {F(blendMode), 1}}, .sceneRequest = SCENE_REQ_LOGO},
    {.code = OBJ_TITLE_MENU, .place = PLACE_ZERO, .layer = 100, .waitKind = -1,
     .sceneRequest = SCENE_REQ_TITLE},
    {.code = OBJ_OPTIONS_MENU, .place = PLACE_ZERO, .layer = 100, .imageSet = 0, .waitKind = -1,
     .sceneRequest = SCENE_REQ_TITLE_KEEP},
    {.code = OBJ_TITLE_MENU_ITEM, .place = PLACE_MENU_ITEM, .layer = 100, .waitKind = -1,
     .extras = {{F(blendMode), 1}}},
    BACKDROP(OBJ_HORIZON_STRIP, 0, 2),
    BACKDROP(OBJ_HALF_SPEED_LAYER, 100, 4),
    BACKDROP(OBJ_FULL_SPEED_LAYER, 200, 6),
    {.code = OBJ_HUD, .place = PLACE_ZERO, .layer = 1900, .guard = 3, .waitKind = -1,
     .extras = {{F(scoreValue), VALUE_TOP_SCORE}}},
    {.code = OBJ_CONTINUE_PROMPT, .place = PLACE_XY, .layer = 1901, .guard = 3, .waitKind = -1,
     .extras = {{F(timer), 599}}},
    {.code = OBJ_GAME_OVER, .place = PLACE_XY, .layer = 1901, .guard = 3, .waitKind = -1},
    {.code = OBJ_HIGH_SCORE_TABLE, .place = PLACE_XY, .layer = 1910, .guard = 3, .waitKind = -1,
     .extras = {{F(subState), VALUE_DIFFICULTY}}},
    {.code = OBJ_NAME_ENTRY, .place = PLACE_XY, .layer = 1910, .guard = 3, .waitKind = -1,
     .extras = {{F(subState), VALUE_DIFFICULTY}}},
    {.code = OBJ_PAUSE, .place = PLACE_XY, .layer = 1999, .frameCount = 0, .guard = 3, .waitKind = -1},
    {.code = OBJ_BOSS_WRECK, .layer = 100, .hitClass = 2, .box = BOX_POINT, .waitKind = -1},
    {.code = OBJ_DEBRIS, .box = BOX_POINT, .guard = 3, .hitPoints = 0, .speed = 0, .accel = 0,
     .animPeriod = 2, .extras = {{F(blendMode), 1}, {F(spriteSpin), 30}}},
    {.code = OBJ_EXPLOSION, .place = PLACE_CENTRE, .guard = 3, .hitPoints = 0, .speed = 0, .accel = 0,
     ANIM(7, 3, 1)},
    {.code = OBJ_GROUND_EXPLOSION, .place = PLACE_CENTRE_X_TOP, .guard = 3, .speed = 0, .accel = 0,
     ANIM(4, 3, 0)},
    {.code = OBJ_BULLET_POP, .guard = 3, .hitPoints = 0, .speed = 0, .accel = 0, ANIM(4, 3, 0)},
    {.code = OBJ_BONUS_TALLY, .place = PLACE_ZERO, .layer = 1901, .frameCount = 0, .hitClass = 2,
     .guard = 3, .waitKind = -1},
    PLAYER_FORM(OBJ_PLAYER_FLYING),
    PLAYER_FORM(OBJ_PLAYER_DYING),
    {.code = OBJ_PLAYER_HAT, .layer = LAYER_DEPTH_1000, .box = BOX_CIRCLE, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_NONE},
    FREE_FLIGHT(OBJ_PLAYER_FREE_FLIGHT),
    {.code = OBJ_PLAYER_CARRIED, .frameCount = 0, .hitClass = 1, .box = BOX_PLAYER_CIRCLE, .guard = 3,
     .speed = 48, .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1},
    {.code = OBJ_SCREEN_FADE, .place = PLACE_ZERO, .layer = 1998, .imageSet = 0, .hitPoints = 0,
     .speed = 0, .accel = 0,
     .extras = {{F(state), VALUE_ARG_X}, {F(stateTimer), VALUE_ARG_Y}, {F(subState), VALUE_ARG_Z},
                {F(colour), VALUE_COLOUR_5}}},
    {.code = OBJ_RESPAWN_CAPTION, .place = PLACE_ZERO, .layer = 1902, .imageSet = 0, .hitPoints = 0,
     .speed = 0, .accel = 0, .extras = {{F(state), VALUE_ARG_X}, {F(stateTimer), 120}}},
    {.code = OBJ_STAGE_CAPTION, .place = PLACE_XY, .layer = 1901, .imageSet = 0, .hitPoints = 0,
     .speed = 0, .accel = 0, .extras = {{F(state), VALUE_ARG_Z}, {F(stateTimer), 120}}},
    {.code = OBJ_FLAT_BOX, .place = PLACE_XY, .layer = 500, .imageSet = 0, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_NONE},
    {.code = OBJ_FLAT_IMAGE, .place = PLACE_XY, .layer = 1900, .imageSet = 0, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_NONE, .extras = {{F(stateTimer), 60}}},
    TEXT_BOX(OBJ_TIMED_TEXT_BOX),
    TEXT_BOX(OBJ_IN_PLAY_TEXT_BOX),
    FREE_FLIGHT(OBJ_PLAYER_VEHICLE),

    // ---------------------------------------------- enemies, scenery, bullets, stage effects
    {.code = OBJ_BOSS_HIT_PART, .place = PLACE_XY, .layer = 1900, .imageSet = 0, .hitClass = 6,
     .box = BOX_FIXED_ZERO, .guard = 2, .speed = 1, .accel = 0, .script = SCRIPT_START,
     .fireCountdown = -1, .bulletType = 10, ANIM(4, 4, 1)},
    {.code = OBJ_STAGE_FLOW, .place = PLACE_ZERO, .layer = 100, .imageSet = 0, .waitKind = -1,
     .sceneRequest = SCENE_REQ_STAGE},
    OBSTACLE(OBJ_OBSTACLE_1, PLACE_GROUND, BOX_10, 0, {F(groundExplosion), 1}),
    OBSTACLE(OBJ_OBSTACLE_2, PLACE_ARGS, BOX_10, 2),
    OBSTACLE(OBJ_OBSTACLE_3, PLACE_ARGS, BOX_FULL, 2),
    OBSTACLE(OBJ_OBSTACLE_4, PLACE_ARGS, BOX_FULL, 2),
    OBSTACLE(OBJ_OBSTACLE_5, PLACE_GROUND, BOX_10, 0, {F(tripsPlayer), 1}),
    OBSTACLE(OBJ_OBSTACLE_6, PLACE_ARGS, BOX_10_MIDDLE, 0),
    OBSTACLE(OBJ_OBSTACLE_7, PLACE_ARGS, BOX_10, 2),
    OBSTACLE(OBJ_OBSTACLE_8, PLACE_GROUND, BOX_10, 0, {F(tripsPlayer), 1}),
    {.code = OBJ_BURST_RING, .box = BOX_5, .guard = 3, .speed = 0, .accel = 0, .script = SCRIPT_NONE,
     .fireCountdown = -1, .scale = 0.0,
     .extras = {{F(alpha), 200}, {F(blendMode), 2}, {F(spriteSpin), 2}, {F(colour), VALUE_COLOUR_0}}},
    BULLET(OBJ_BULLET_1, 45),
    BULLET(OBJ_BULLET_2, 45),
    BULLET(OBJ_BULLET_3, 10),
    BULLET(OBJ_BULLET_4, 45),
    BULLET(OBJ_BULLET_5, 10),
    BULLET(OBJ_STEERED_BULLET, 45),
    {.code = OBJ_BULLET_6, .hitClass = 4, .box = BOX_10, .guard = 3, .speed = 0, .accel = 0,
     .script = SCRIPT_NONE, .fireCountdown = -1,
     SOUNDS(SE_HIT_NO_DAMAGE, -1, -1, -1), ANIM(1, 99, 1)},
    {.code = OBJ_ITEM, .frameCount = 0, .hitClass = 3, .box = BOX_WIDE_CIRCLE, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1},
    {.code = OBJ_ATTACK_TITLE, .place = PLACE_XY, .layer = 1900, .box = BOX_CIRCLE, .guard = 3,
     .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .scale = 5.0,
     .extras = {{F(frameBase), VALUE_ARG_Z}}},
    DRIFTER(OBJ_ORBITING_SPARKS, 0, BOX_CIRCLE, 1, 4, {F(spriteSpin), 10}),
    SMALL_ENEMY(OBJ_ENEMY_1, 1, 110, SE_APPEAR_C, SE_SHOT_C, 4, 8),
    SMALL_ENEMY(OBJ_ENEMY_2, 1, 111, SE_APPEAR_E, SE_SHOT_E, 2, 16),
    SMALL_ENEMY(OBJ_ENEMY_3, 1, 110, SE_APPEAR_B, SE_SHOT_B, 4, 4),
    SMALL_ENEMY(OBJ_ENEMY_4, 1, 112, SE_APPEAR_A, SE_SHOT_A, 2, 4),
    SMALL_ENEMY(OBJ_ENEMY_5, 1, 112, SE_APPEAR_D, SE_SHOT_D, 2, 4),
    SMALL_ENEMY(OBJ_ENEMY_6, 1, 112, SE_APPEAR_B, SE_SHOT_B, 1, 255, {F(spriteSpin), 10}),
    {.code = OBJ_ENEMY_7, .hitClass = 2, .box = BOX_CIRCLE, .guard = 0, .score = 300, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 112,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, SE_APPEAR_D, SE_SHOT_D),
     ANIM(2, 4, 1), .extras = {{F(noGroundClamp), 0}}},
    {.code = OBJ_ENEMY_8, .hitClass = 2, .box = BOX_CIRCLE, .guard = 0, .score = 300, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 112,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, SE_APPEAR_D, SE_SHOT_D),
     ANIM(2, 4, 1), .extras = {{F(noGroundClamp), 0}}},
    SMALL_ENEMY(OBJ_ENEMY_9, 0, 110, SE_APPEAR_C, SE_SHOT_C, 4, 8),

    // ---------------------------------------------- bosses, forms, parts, minions, attacks
    BOSS(OBJ_BOSS01, PLACE_GROUND, BOX_10, 2, 50, 110, -1, SE_ENEMY_SHOT, 1, 4,
         .registration = REG_BOSS_COLUMN_0, .build = BUILD_BOSS01_PART),
    {.code = OBJ_BOSS_SCENERY, .place = PLACE_CENTRE, .box = BOX_CIRCLE, .guard = 3, .speed = 0,
     .accel = 0, .fireCountdown = -1, ANIM(4, 6, 0)},
    BOSS(OBJ_BOSS02, PLACE_ARGS, BOX_CIRCLE, 3, 50, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0, .build = BUILD_BOSS02_PARTS),
    FIGHTER(OBJ_BOSS02_SHIELD, PLACE_ARGS, 1, BOX_PLAIN_CIRCLE, 2, 30, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 4,
            .extras = {{F(blendMode), 1}, {F(spriteSpin), 45}, {F(noGroundClamp), 0}}),
    FIGHTER(OBJ_DROPPER_ENEMY, PLACE_ARGS, 2, BOX_CIRCLE, 0, 25, 50000, 112,
            SE_APPEAR_A, SE_SHOT_A, 4, 4,
            .extras = {{F(noGroundClamp), 0}}),
    BOSS(OBJ_BOSS03, PLACE_ARGS, BOX_CIRCLE, 2, 34, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    {.code = OBJ_BOSS03_MINION, .hitClass = 1, .box = BOX_PLAIN_CIRCLE, .guard = 2, .hitPoints = 30,
     .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 111,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_NO_DAMAGE, -1, SE_ENEMY_SHOT)},
    {.code = OBJ_FALLING_OBJECT, .place = PLACE_TENTH_CENTRE, .hitClass = 1, .box = BOX_10, .guard = 3,
     .speed = 0, .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1,
     SOUNDS(SE_HIT_NO_DAMAGE, -1, -1, -1),
     .scale = 0.1},
    {.code = OBJ_CRAWLER_SPAWNER, .place = PLACE_CENTRE_X_GROUND, .box = BOX_5, .guard = 3, .speed = 0,
     .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1,
     SOUNDS(SE_HIT_NO_DAMAGE, -1, -1, -1), ANIM(2, 1, 1)},
    {.code = OBJ_CRAWLER, .hitClass = 2, .box = BOX_CIRCLE, .guard = 0, .score = 5000, .speed = 32,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(2, 2, 1),
     .extras = {{F(followHeading), 1}}},
    FIGHTER(OBJ_BOSS04_FIRST_FORM, PLACE_ARGS, 2, BOX_CIRCLE, 2, 30, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 99,
            .extras = {{F(noGroundClamp), 0}}),
    BOSS(OBJ_BOSS04, PLACE_ARGS, BOX_CIRCLE, 2, 34, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    DRIFTER(OBJ_MAGIC_CIRCLE, 0, BOX_PLAIN_CIRCLE, 1, 4, {F(alpha), 180}),
    BOSS(OBJ_BOSS05, PLACE_ARGS, BOX_CIRCLE, 3, 34, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_1),
    FIGHTER(OBJ_LARGE_ENEMY, PLACE_CENTRE_X_GROUND, 2, BOX_4, 0, 30, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 255,
            .extras = {{F(noGroundClamp), 0}}, .registration = REG_BOSS_COLUMN_0),
    FIGHTER(OBJ_BOSS05_MINION, PLACE_ARGS, 2, BOX_CIRCLE, 3, 50, 0, 112, -1, SE_ENEMY_SHOT, 1, 255,
            .extras = {{F(noGroundClamp), 0}}),
    DRIFTER(OBJ_TRAIL_EMITTER, 4, BOX_CIRCLE, 1, 4),
    STILL(OBJ_STATIC_OBSTACLE, 1, BOX_10, 2, 1, 100, SE_HIT_NO_DAMAGE, -1, -1, 1, 4),
    BOSS(OBJ_BOSS06, PLACE_ARGS, BOX_CIRCLE, 2, 34, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_1, .build = BUILD_BOSS06_PATH),
    FIGHTER(OBJ_BOSS06_FIRST_FORM, PLACE_ARGS, 2, BOX_CIRCLE, 2, 30, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 255,
            .extras = {{F(noGroundClamp), 0}}, .registration = REG_BOSS_COLUMN_0),
    {.code = OBJ_BOSS06_SATELLITE, .place = PLACE_SAVE, .layer = 1100, .hitClass = 4, .box = BOX_CIRCLE,
     .guard = 3, .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 110,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, -1, SE_ENEMY_SHOT), ANIM(1, 255, 1),
     .extras = {{F(noGroundClamp), 0}}},
    {.code = OBJ_PLAYER_TRACKER, .place = PLACE_CENTRE, .hitClass = 1, .box = BOX_10, .guard = 2,
     .score = 100, .speed = 0, .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1,
     SOUNDS(SE_HIT_NO_DAMAGE, -1, -1, -1)},
    {.code = OBJ_BOSS06_MINION, .hitClass = 2, .box = BOX_CIRCLE, .guard = 3, .speed = 1, .accel = 0,
     .script = SCRIPT_START, .fireCountdown = VALUE_RANDOM_FIRE, .bulletType = 110,
     SOUNDS(-1, -1, -1, SE_ENEMY_SHOT), ANIM(2, 4, 1)},
    BOSS(OBJ_BOSS07, PLACE_ARGS, BOX_CIRCLE, 2, 34, 110, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_1),
    {.code = OBJ_BOSS07_FLASH, .imageSet = OBJ_BOSS07, .box = BOX_CIRCLE, .guard = 3, .hitPoints = 0,
     .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 110,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, -1, SE_ENEMY_SHOT), ANIM(4, 4, 1),
     .extras = {{F(alpha), 240}, {F(blendMode), 1}, {F(noGroundClamp), 0}}},
    FIGHTER(OBJ_AFTERIMAGE_MINION, PLACE_ARGS, 0, BOX_CIRCLE, 3, 1, 0, 110,
            SE_APPEAR_G, SE_ENEMY_SHOT, 1, 255,
            .extras = {{F(blendMode), 1}, {F(followHeading), 1}}),
    BOSS(OBJ_BOSS08, PLACE_ARGS, BOX_CIRCLE, 2, 34, 110, -1, SE_BOSS_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_1),
    {.code = OBJ_BOSS_FLASH, .imageSet = OBJ_BOSS08, .box = BOX_CIRCLE, .guard = 3, .hitPoints = 0,
     .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, .bulletType = 110,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, -1, SE_BOSS_SHOT), ANIM(4, 4, 1),
     .extras = {{F(alpha), 240}, {F(blendMode), 1}, {F(noGroundClamp), 0}}},
    {.code = OBJ_BOSS08_FIRST_FORM, .place = PLACE_CENTRE, .hitClass = 2, .box = BOX_SET, .guard = 2,
     .hitPoints = 30, .speed = 0, .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1,
     .bulletType = 110, SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, -1, SE_ENEMY_SHOT), ANIM(3, 4, 1)},
    FIGHTER(OBJ_FADE_SPAWNER, PLACE_ARGS, 0, BOX_CIRCLE, 3, 1, 0, 110,
            SE_APPEAR_G, SE_ENEMY_SHOT, 1, 255,
            .extras = {{F(followHeading), 1}}),
    {.code = OBJ_BOUNCING_MINION, .place = PLACE_CENTRE, .hitClass = 2, .box = BOX_SET, .guard = 0,
     .hitPoints = 4, .score = 5000, .speed = 0, .accel = 0, .script = SCRIPT_NONE, .fireCountdown = -1,
     .bulletType = 110,
     SOUNDS(SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, -1, SE_ENEMY_SHOT), ANIM(1, 99, 1),
     .extras = {{F(frameBase), 1}}},
    BOSS(OBJ_BOSS09, PLACE_ARGS, BOX_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    BOSS(OBJ_BOSS10, PLACE_ARGS, BOX_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    DRIFTER(OBJ_DRIFTING_EFFECT, 0, BOX_CIRCLE, 1, 4, {F(blendMode), 1}, {F(spriteSpin), 45}),
    FIGHTER(OBJ_RING_SHOOTER, PLACE_ARGS, 2, BOX_CIRCLE, 0, 30, 0, 110, -1, SE_ENEMY_SHOT, 1, 99,
            .extras = {{F(noGroundClamp), 0}}),
    FIGHTER(OBJ_RING_SHOOTER_COMPANION, PLACE_ARGS, 2, BOX_CIRCLE, 2, 50, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 99,
            .extras = {{F(noGroundClamp), 0}}),
    BOSS(OBJ_BOSS13, PLACE_ARGS, BOX_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0, .build = BUILD_BOSS13_PATH),
    FIGHTER(OBJ_BOSS13_MINION, PLACE_ARGS, 2, BOX_CIRCLE, 0, 5, 5000, 111, -1, SE_ENEMY_SHOT, 4, 4,
            .extras = {{F(noGroundClamp), 0}}),
    STILL(OBJ_SIDE_EXTENDING_PART, 1, BOX_10, 2, 1, 100, SE_HIT_NO_DAMAGE, -1, -1, 1, 99),
    BOSS(OBJ_BOSS11, PLACE_ARGS, BOX_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    FIGHTER(OBJ_BOSS11_FIRST_FORM, PLACE_ARGS, 2, BOX_CIRCLE, 2, 30, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 99),
    STILL(OBJ_PLATFORM, 5, BOX_10, 2, 1, 1, SE_HIT_NO_DAMAGE, -1, -1, 1, 4),
    DRIFTER(OBJ_ATTACHED_OBJECT, 0, BOX_CIRCLE, 4, 4),
    BOSS(OBJ_BOSS12, PLACE_ARGS, BOX_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    DRIFTER(OBJ_GROWING_BEAM, 0, BOX_CIRCLE_40, 1, 4),
    {.code = OBJ_STAGE_BOUND_EFFECT, .layer = 1, .box = BOX_PLAIN_CIRCLE, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(1, 60, 1),
     .extras = {{F(blendMode), 1}, {F(spriteSpin), 1}}},
    STILL(OBJ_BOSS12_FIRST_FORM, 2, BOX_NONE, 3, 30, 0,
          SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, SE_ENEMY_SHOT, 1, 60),
    BOSS(OBJ_BOSS14, PLACE_ARGS, BOX_TALL_CIRCLE, 2, 52, 111, -1, SE_ENEMY_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    DRIFTER(OBJ_TURRET, 4, BOX_CIRCLE, 1, 4, {F(spriteSpin), 45}),
    STILL(OBJ_BOSS14_EFFECT, 0, BOX_FULL, 3, 1, 0,
          SE_HIT_NO_DAMAGE, -1, -1, 1, 60, .extras = {{F(blendMode), 1}}),
    STILL(OBJ_BOSS14_FIRST_FORM, 2, BOX_NONE, 3, 10, 0,
          SE_HIT_NO_DAMAGE, SE_HIT_DAMAGE, SE_FIRE, 1, 60),
    DRIFTER(OBJ_FADING_ATTACHED_PART, 0, BOX_PLAIN_CIRCLE, 4, 4, {F(blendMode), 1}),
    FIGHTER(OBJ_BOSS16, PLACE_ARGS, 2, BOX_TALL_CIRCLE, 2, 36, 100000, 111,
            SE_CAT, SE_ENEMY_SHOT, 2, 16,
            .extras = {{F(frameBase), 4}, {F(noGroundClamp), 0}}),
    BOSS(OBJ_BOSS15, PLACE_ARGS, BOX_TALL_CIRCLE, 2, 52, 111, -1, SE_BOSS_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    BOSS(OBJ_BOSS17, PLACE_ARGS, BOX_TALL_CIRCLE, 2, 52, 111, SE_APPEAR_A, SE_ENEMY_SHOT, 4, 4),
    {.code = OBJ_BOSS17_BULLET, .place = PLACE_ARGS_AND_SAVE, .hitClass = 4, .box = BOX_CIRCLE,
     .guard = 3, .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1,
     .extras = {{F(spriteSpin), 10}}},
    {.code = OBJ_HORIZON_PICTURE, .layer = 3, .box = BOX_PLAIN_CIRCLE, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(1, 60, 1)},
    FIGHTER(OBJ_BOSS15_FIRST_FORM, PLACE_ARGS, 2, BOX_CIRCLE, 2, 20, 0, 110, -1,
            SE_ENEMY_SHOT, 1, 60,
            .extras = {{F(noGroundClamp), 0}}),
    FIGHTER(OBJ_BOSS16_BULLET, PLACE_ARGS, 2, BOX_CIRCLE, 0, 2, 0, 112,
            SE_APPEAR_A, SE_SHOT_A, 2, 4,
            .extras = {{F(noGroundClamp), 0}}),
    FIGHTER(OBJ_TURRET_SPAWNER, PLACE_ARGS, 2, BOX_CIRCLE, 3, 1, 0, 113,
            SE_APPEAR_A, SE_SHOT_A, 4, 2,
            .extras = {{F(noGroundClamp), 0}}),
    BOSS(OBJ_BOSS18, PLACE_ARGS, BOX_TALL_CIRCLE, 2, 52, 111, -1, SE_BOSS_SHOT, 4, 4,
         .registration = REG_BOSS_COLUMN_0),
    {.code = OBJ_BOSS18_DESCENDER, .place = PLACE_ARGS_AND_SAVE, .box = BOX_CIRCLE, .guard = 3,
     .speed = 1, .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(1, 60, 1), .scale = 0.1,
     .extras = {{F(alpha), 5}, {F(blendMode), 2}, {F(spriteSpin), 5}, {F(linkPeriod), 1}}},
    DRIFTER(OBJ_BOSS18_SHOOTER, 4, BOX_CIRCLE, 1, 4, {F(spriteSpin), 45}),
    {.code = OBJ_BOSS18_SHORT_PART, .place = PLACE_CENTRE_X_TOP, .box = BOX_5, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(7, 2, 0)},
    {.code = OBJ_HOMING_PICKUP, .frameCount = 0, .box = BOX_WIDE_CIRCLE, .guard = 3, .speed = 1,
     .accel = 0, .script = SCRIPT_START, .fireCountdown = -1, ANIM(8, 4, 1)},
    {.code = OBJ_CUT_IN, .layer = 30, .box = BOX_WIDE_CIRCLE, .guard = 3, .hitPoints = 0, .speed = 0,
     .accel = 0, ANIM(1, 60, 1), .extras = {{F(alpha), 0}, {F(blendMode), 1}}},
    {.code = OBJ_BANNER_LETTER, .place = PLACE_SAVE, .layer = 0, .box = BOX_WIDE_CIRCLE, .guard = 3,
     .speed = 0, .accel = 0, ANIM(1, 60, 1), .extras = {{F(alpha), 0}, {F(blendMode), 1}}},
    {.code = OBJ_BOSS01_PART, .box = BOX_WIDE_CIRCLE, .guard = 3, .speed = 0, .accel = 0,
     .fireCountdown = 120, .bulletType = 110, SOUNDS(-1, -1, -1, SE_ENEMY_SHOT), ANIM(1, 600, 1)},

    // ---------------------------------------------- floor, cursors, carrier, timer, menus
    {.code = OBJ_FLOOR, .place = PLACE_XY, .layer = 10, .guard = 3, .speed = 1, .accel = 0,
     .animFrames = 4, .waitKind = -1, .registration = REG_FLOOR},
    SHIP_CURSOR(OBJ_AIM_CURSOR_PAD),
    SHIP_CURSOR(OBJ_AIM_CURSOR_STICK),
    {.code = OBJ_BANNER_CARRIER, .layer = 1900, .box = BOX_CIRCLE_80, .guard = 3, .speed = 48,
     .accel = 0, .animFrames = 4, .waitKind = -1},
    {.code = OBJ_ATTACK_TIMER, .place = PLACE_ZERO, .layer = 1900, .guard = 3, .waitKind = -1,
     .extras = {{F(blendMode), 1}}},
    MENU_SCREEN(OBJ_ATTACK_RECORDS_MENU, {F(heading), VALUE_DIFFICULTY}, MENU_EXTRAS),
    MENU_SCREEN(OBJ_MUSIC_ROOM_MENU, {F(state), -1}, MENU_EXTRAS),
    MENU_SCREEN(OBJ_REPLAY_MENU, MENU_EXTRAS),
    MENU_SCREEN(OBJ_MUSIC_POSITION_MENU, MENU_EXTRAS),
    MENU_SCREEN(OBJ_STAGE_SELECT_MENU, MENU_EXTRAS),
    MENU_SCREEN(OBJ_TIMELINE_EDITOR, MENU_EXTRAS),
    MENU_SCREEN(OBJ_VIEW_TUNING_MENU, MENU_EXTRAS),
};
// Taken from the array itself, so adding a row needs no second edit. The count must stay within
// the range of short, because gRowOfType stores row index + 1 in that type.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// Type code -> row index + 1 (0 = no row), built on first use.
short gRowOfType[1000];
// Set once by BuildRowIndex and not cleared here. Since kRows is constant, the index does not need
// rebuilding.
bool gRowIndexBuilt = false;

// Turns the search by type code into one array read. A single pass over the rows fills the entry
// of each code found; codes without a row keep the zero that static storage starts with.
void BuildRowIndex() {
  for (int i = 0; i < kRowCount; ++i) {
    const int code = kRows[i].code;
    // Codes outside 0 to 999 are skipped to stay inside the array, so such a row could not be
    // found by type. Storing i + 1 keeps row 0 apart from "no row": the first row is stored as 1.
    if (code >= 0 && code < 1000) gRowOfType[code] = static_cast<short>(i + 1);
  }
  gRowIndexBuilt = true;
}

// The top score of the high-score table of the current difficulty; the
// difficulty comes from the configuration file, so it is checked first.
int TopScoreOfDifficulty() {
  // An index out of range would read past gHighScores. With 0 returned instead, OBJ_HUD simply
  // starts with a scoreValue of 0.
  if (gDifficulty < 0 || gDifficulty >= HIGH_SCORE_TABLES) return 0;
  // Nothing is searched here, so the result is the top score only as long as each table keeps its
  // best entry at index 0.
  return gHighScores[gDifficulty][0];
}

// Positions and depths come from timeline files and may be anything, so the
// offsets below wrap (core/integer.h) instead of overflowing.
int ResolveValue(int value, int x, int y, int z) {
  // The VALUE_ markers share the int range with ordinary numbers, so a literal in the table that
  // equals a marker would be replaced. Both .fireCountdown and the extras pass through here, and a
  // marker is read once, when the object is initialised; later changes of the difficulty or the
  // colours do not reach the object through it.
  switch (value) {
    case VALUE_ARG_X: return x;
    case VALUE_ARG_Y: return y;
    case VALUE_ARG_Z: return z;
    case VALUE_DIFFICULTY: return gDifficulty;
    case VALUE_TOP_SCORE: return TopScoreOfDifficulty();
    // The colour is converted to int because extras are written into the slot as ints.
    case VALUE_COLOUR_0: return static_cast<int>(gColours[COLOUR_WHITE]);
    case VALUE_COLOUR_5: return static_cast<int>(gColours[COLOUR_NEAR_BLACK]);
    // The 60 is added on top of the random draw, so a draw of 25 gives a countdown of 85. In the
    // table only OBJ_BOSS06_MINION uses this marker, so initialising other types takes no random
    // number here.
    case VALUE_RANDOM_FIRE: return WrapAdd(GetRandomUpTo(gFireInterval), 60);
    // Plain values, including the -1 of most fire countdowns, pass through unchanged.
    default: return value;
  }
}

// Turns the caller's point into the object's start position by the row's rule. The size is that of
// the type's own image set; where it is 0, the centring rules leave the point as given.
void Place(ObjectSlot& s, const ObjectInitRow& row, int x, int y, int z, int w, int h) {
  // Halves are cut to whole numbers: a width of 65 gives 32.
  const long long hw = w / 2;
  const long long hh = h / 2;
  switch (row.place) {
    case PLACE_ARGS: s.x = x; s.y = y; s.z = z; break;
    case PLACE_ZERO: s.x = 0; s.y = 0; s.z = 0; break;
    case PLACE_XY: s.x = x; s.y = y; s.z = 0; break;
    // The given point is the centre and the stored one the top left corner: x 320 with a width of
    // 64 is stored as 288.
    case PLACE_CENTRE: s.x = WrapSub(x, hw); s.y = WrapSub(y, hh); s.z = z; break;
    case PLACE_CENTRE_X_TOP: s.x = WrapSub(x, hw); s.y = 0; s.z = z; break;
    // The caller's y is ignored. The image is raised by its full height, so its bottom edge rests
    // on FIELD_HEIGHT.
    case PLACE_GROUND: s.x = x; s.y = WrapSub(FIELD_HEIGHT, h); s.z = z; break;
    case PLACE_CENTRE_X_GROUND: s.x = WrapSub(x, hw); s.y = WrapSub(FIELD_HEIGHT, h); s.z = z; break;
    case PLACE_PLAYER: s.x = WrapSub(x, hw); s.y = WrapSub(y, hh); s.z = gPlayerPlaneZ; break;
    case PLACE_MENU_ITEM: s.x = x; s.y = y; s.z = WrapAdd(gPlayerPlaneZ, 30); break;
    // The only rule that reads a further row member. It ignores all three arguments.
    case PLACE_FAR: s.x = 0; s.y = 0; s.z = WrapSub(gFarZ, row.farOffset); break;
    // Centres an image drawn at a tenth of its size: a width of 200 moves x by 10 instead of 100.
    // OBJ_FALLING_OBJECT, which uses it, starts at scale 0.1, so the rule and that scale belong
    // together.
    case PLACE_TENTH_CENTRE: s.x = WrapSub(x, hw / 10); s.y = WrapSub(y, hh / 10); s.z = z; break;
    // The object starts at the origin, and the arguments are only kept in save0 to save2. Extras
    // are applied later, so an extra for one of these fields would replace the saved argument.
    case PLACE_SAVE:
      s.x = 0; s.y = 0; s.z = 0;
      s.save0 = x; s.save1 = y; s.save2 = z;
      break;
    case PLACE_ARGS_AND_SAVE:
      s.x = x; s.y = y; s.z = z;
      s.save0 = x; s.save1 = y; s.save2 = z;
      break;
    // An unknown rule leaves the position that the slot already held.
    default: break;
  }
}

// Boss 1 builds its part, which runs movement script 0 and is registered in
// the stage work table.
void BuildBoss01Part(const ObjectSlot& boss) {
  // Uses the boss's stored position, not the caller's arguments. OBJ_BOSS01 is placed by
  // PLACE_GROUND, so boss.y is already FIELD_HEIGHT minus the image height, and this must run
  // after Place.
  const int part = CreateObject(OBJ_BOSS01_PART, WrapAdd(boss.x, 1464), WrapAdd(boss.y, 448),
                                WrapSub(boss.z, 10));
  // A negative result means there is no slot to work on. The boss stays valid without its part,
  // and the stage work entry keeps its previous value.
  if (part < 0) return;
  ObjectSlot& p = gObjectSlots[part];
  // Set after CreateObject, since initialising the part writes its row's values into the same
  // slot. Step -1 and wait 1 are the start values that SCRIPT_START uses too, but with script 0 in
  // place of script 1.
  p.scriptIndex = 0;
  p.scriptStep = -1;
  p.scriptWait = 1;
  gStageWork[STAGE_WORK_BOSS01_PART] = part;
}

// Boss 2 in stage 2 builds its shield and two side parts, registered by
// column in rows 0 (slot) and 1 (type code) of the boss work table.
void BuildBoss02Parts(int x, int y, int z) {
  // In other stages the boss appears alone, and columns 1 to 3 of the boss work table are left
  // untouched.
  if (gStageNumber != 2) return;
  // One unit less depth than the boss. The -1 in save2 below records the same offset from the
  // boss, with 0 for x and y.
  const int shield = CreateObject(OBJ_BOSS02_SHIELD, x, y, WrapSub(z, 1));
  if (shield >= 0) {
    ObjectSlot& s = gObjectSlots[shield];
    // Column 1 belongs to the shield here, and columns 2 and 3 to the side parts.
    // REG_BOSS_COLUMN_1 writes the same column 1, so a boss registered that way would replace the
    // shield's entry.
    gBossWork[BOSS_WORK_SLOTS][1] = shield;
    gBossWork[BOSS_WORK_TYPES][1] = s.typeCode;
    s.save0 = 0;
    s.save1 = 0;
    s.save2 = -1;
  }
  // The offsets are only stored in save0. Both side parts are created at the boss's own point, and
  // nothing here moves them apart.
  const int sideOffset[2] = {-150, 150};
  for (int i = 0; i < 2; ++i) {
    const int side = CreateObject(OBJ_ENEMY_4, x, y, z);
    // One failed part does not stop the other: if the left one gets no slot, the right one is
    // still built and registered in column 3.
    if (side < 0) continue;
    ObjectSlot& s = gObjectSlots[side];
    gBossWork[BOSS_WORK_SLOTS][2 + i] = side;
    gBossWork[BOSS_WORK_TYPES][2 + i] = s.typeCode;
    // OBJ_ENEMY_4 is an ordinary small enemy whose row has guard 0 and names no hit points. As a
    // boss part it gets 20 hit points and guard 2, with the maximum kept equal to the start value
    // as InitialiseObject does.
    s.hitPoints = 20;
    s.maxHitPoints = 20;
    s.guard = 2;
    s.save0 = sideOffset[i];
    s.save1 = 0;
    s.save2 = 0;
    // Replaces script 1, which SCRIPT_START gave this enemy, with script 0. Step and wait are set
    // again so that the new script begins from its start state.
    s.scriptIndex = 0;
    s.scriptStep = -1;
    s.scriptWait = 1;
  }
}

// The logo and title requests also set gLoadedScene to SCENE_NONE, while the other two leave it as
// it is. That is the whole difference between SCENE_REQ_TITLE and SCENE_REQ_TITLE_KEEP.
void RequestScene(int request) {
  switch (request) {
    case SCENE_REQ_LOGO: gRequestedScene = SCENE_LOGO; gLoadedScene = SCENE_NONE; break;
    case SCENE_REQ_TITLE: gRequestedScene = SCENE_TITLE; gLoadedScene = SCENE_NONE; break;
    case SCENE_REQ_TITLE_KEEP: gRequestedScene = SCENE_TITLE; break;
    case SCENE_REQ_STAGE: gRequestedScene = SCENE_STAGE01; break;
    // Rows without a request end here, so creating an ordinary object does not disturb a scene
    // change that is already pending.
    default: break;
  }
}

}  // namespace

// The returned pointer refers to the constant table, so it stays valid for the whole run and must
// not be freed. The result is null for a code outside 0 to 999 and for a code without a row.
const ObjectInitRow* FindObjectInitRow(int type) {
  // Must come before the lookup: an index that has not been built is all zeros and would report
  // every type as having no row.
  if (!gRowIndexBuilt) BuildRowIndex();
  if (type < 0 || type >= 1000) return nullptr;
  const int index = gRowOfType[type];
  // Undoes the + 1 from BuildRowIndex: a stored 1 is kRows[0], and a stored 0 means no row.
  return index > 0 ? &kRows[index - 1] : nullptr;
}

// Gives read access to the whole table in source order. The count may be left out by passing null.
const ObjectInitRow* ObjectInitRows(int* count) {
  if (count) *count = kRowCount;
  return kRows;
}

// Computes the box in locals and writes all five results at the end, so the output pointers must
// not be null. The size w and h drives most rules, and the four set values are used by BOX_SET
// alone. Divisions are whole-number divisions and cut off the remainder.
void ApplyHitBox(int rule, int w, int h, int setLeft, int setTop, int setRight, int setBottom,
                 int* shape, int* x1, int* y1, int* x2, int* y2) {
  // Rules that name only some of the values rely on these zeros. BOX_10, for example, keeps shape
  // 0 and a top edge of 0.
  int sh = 0, a = 0, b = 0, c = 0, d = 0;
  switch (rule) {
    // For an image of 60 by 40 the first pair is the middle, 30 and 20. The distance is taken from
    // half the width and the full height, so 30 and 40 give 50, and half of that is 25. The last
    // value is 30.
    case BOX_CIRCLE: sh = 1; a = w / 2; b = h / 2; c = GetDistance(0, 0, w / 2, h) / 2; d = w / 2; break;
    // Differs from BOX_CIRCLE only in the last value, which comes from the height instead of the
    // width.
    case BOX_TALL_CIRCLE: sh = 1; a = w / 2; b = h / 2; c = GetDistance(0, 0, w / 2, h) / 2; d = h / 2; break;
    // The last value is nearly the full width, but rounded down to an even number: a width of 65
    // gives 64.
    case BOX_WIDE_CIRCLE: sh = 1; a = w / 2; b = h / 2; c = GetDistance(0, 0, w / 2, h) / 2; d = (w / 2) * 2; break;
    case BOX_PLAIN_CIRCLE: sh = 1; a = w / 2; b = h / 2; c = w / 2; d = w / 2; break;
    case BOX_CIRCLE_40: sh = 1; a = -40; b = -40; c = 40; d = 40; break;
    case BOX_CIRCLE_80: sh = 1; a = -80; b = -80; c = 80; d = 80; break;
    case BOX_POINT: sh = 1; break;
    case BOX_HALF_CENTRED: sh = 1; a = -(w / 2); b = -(h / 2); c = w / 2; d = h / 2; break;
    case BOX_TEXT: sh = 1; a = 7; b = 9; c = 30; d = 20; break;
    // An image of 90 by 100 gives 30, 33, 60, 80. Multiplying before dividing keeps the rounding
    // loss small. BOX_PLAYER_CIRCLE has the same numbers with shape 1.
    case BOX_PLAYER: sh = 0; a = w / 3; b = h / 3; c = 2 * w / 3; d = 4 * h / 5; break;
    case BOX_PLAYER_CIRCLE: sh = 1; a = w / 3; b = h / 3; c = 2 * w / 3; d = 4 * h / 5; break;
    // Trims a tenth of the width from each side and keeps the full height: 100 by 80 gives 10, 0,
    // 90, 80. BOX_5 and BOX_4 trim a fifth and a quarter in the same way.
    case BOX_10: a = w / 10; c = 9 * w / 10; d = h; break;
    case BOX_5: a = w / 5; c = 4 * w / 5; d = h; break;
    case BOX_4: a = w / 4; c = 3 * w / 4; d = h; break;
    case BOX_FULL: c = w; d = h; break;
    // Also trims a quarter of the height at the top and bottom: 100 by 80 gives 10, 20, 90, 60.
    case BOX_10_MIDDLE: a = w / 10; b = h / 4; c = 9 * w / 10; d = 3 * h / 4; break;
    case BOX_SET: a = setLeft; b = setTop; c = setRight; d = setBottom; break;
    // The only rule with shape 6. The coordinates stay 0.
    case BOX_FIXED_ZERO: sh = 6; break;
    default: break;  // BOX_NONE
  }
  *shape = sh;
  *x1 = a;
  *y1 = b;
  *x2 = c;
  *y2 = d;
}

// Fills the two path rows of gBossWork by stepping through the sine and cosine tables. Boss 6
// passes 200 and 30, which scales x by 1600 and z by -30; boss 13 passes 100 and 15, for 800 and
// -15. Both use the same rows, so the path filled last replaces the earlier one.
void FillBossPath(int a, int b) {
  const double xScale = RMul(static_cast<double>(a), 8.0);
  const double zScale = -static_cast<double>(b);
  for (int i = 0; i < BOSS_PATH_POINTS; ++i) {
    // Each point lies 6 table entries after the previous one, so the tables must reach at least
    // index 6 * (BOSS_PATH_POINTS - 1).
    const int angle = 6 * i;
    gBossWork[BOSS_WORK_PATH_X][i] = RToInt(RMul(xScale, gSinTable[angle]));
    gBossWork[BOSS_WORK_PATH_Z][i] = RToInt(RMul(zScale, gCosTable[angle]));
  }
}

// Fills a slot from its type's row, then registers the object, requests a scene and builds any
// parts. The order matters: extras follow the common fields so that they can override them, and
// parts come last because they read the finished boss.
bool InitialiseObject(int slot, int type, int x, int y, int z) {
  const ObjectInitRow* row = FindObjectInitRow(type);
  // Both checks come before the first write, so a failed call changes no slot, no work table and
  // no scene request.
  if (row == nullptr || !IsValidSlot(slot)) return false;
  ObjectSlot& s = gObjectSlots[slot];
  const ImageSet& set = ImageSetFor(type);   // sizes of the type's own set (0 for codes 200 and up)
  // The size follows the type even when the row draws another set: OBJ_BOSS07_FLASH shows the
  // images of OBJ_BOSS07 but takes its box from its own set.
  const int w = set.width;
  const int h = set.height;

  s.typeCode = type;
  Place(s, *row, x, y, z, w, h);
  // The depth layers use the z argument, not s.z, which Place may have replaced. A larger z gives
  // a lower layer: z 300 becomes 800 here and 700 with LAYER_DEPTH_1000.
  if (row->layer == LAYER_DEPTH) {
    s.layer = WrapSub(1100, z);
  } else if (row->layer == LAYER_DEPTH_1000) {
    s.layer = WrapSub(1000, z);
  } else {
    s.layer = row->layer;
  }
  // IMAGE_OF_TYPE is a marker and not a set number. Other values, including 0, are taken as they
  // are.
  s.imageSet = row->imageSet == IMAGE_OF_TYPE ? type : row->imageSet;
  s.frameCount = row->frameCount;
  s.hitClass = row->hitClass;
  ApplyHitBox(row->box, w, h, set.boxLeft, set.boxTop, set.boxRight, set.boxBottom, &s.hitShape,
              &s.hitX1, &s.hitY1, &s.hitX2, &s.hitY2);
  s.guard = row->guard;
  s.hitPoints = row->hitPoints;
  // The row has one value for both fields, so an object starts with its full hit points.
  s.maxHitPoints = row->hitPoints;
  s.scoreValue = row->score;
  s.speed = row->speed;
  s.accel = row->accel;
  // Three outcomes: SCRIPT_START prepares script 1, SCRIPT_NONE only sets the wait to -1, and any
  // other value leaves the script fields as the slot held them.
  if (row->script == SCRIPT_START) {
    s.scriptWait = 1;
    s.scriptIndex = 1;
    s.scriptStep = -1;
  } else if (row->script == SCRIPT_NONE) {
    s.scriptWait = -1;
  }
  // Goes through ResolveValue because a row may hold VALUE_RANDOM_FIRE here instead of a number.
  s.fireCountdown = ResolveValue(row->fireCountdown, x, y, z);
  s.bulletType = row->bulletType;
  s.hitSound = row->sounds[0];
  s.damageSound = row->sounds[1];
  s.scriptSound = row->sounds[2];
  s.fireSound = row->sounds[3];
  s.animFrames = row->animFrames;
  s.animPeriod = row->animPeriod;
  s.animLoop = row->animLoop;
  s.waitKind = row->waitKind;
  s.scale = row->scale;
  for (const InitExtra& extra : row->extras) {
    // A negative field index ends the list, so a row's extras must be filled from the front
    // without gaps.
    if (extra.field < 0) break;
    // The field index counts ints from the start of the slot, as F computes it, so an extra can
    // only set a field of int size at such a position.
    SetSlotInt(s, extra.field, ResolveValue(extra.value, x, y, z));
  }

  // Stores the slot number so that other code can reach the object through the work table or
  // gFloorSlot. A newer object with the same registration replaces the older entry.
  switch (row->registration) {
    case REG_BOSS_COLUMN_0: gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot; break;
    case REG_BOSS_COLUMN_1: gBossWork[BOSS_WORK_SLOTS][1] = slot; break;
    case REG_FLOOR: gFloorSlot = slot; break;
    default: break;
  }
  RequestScene(row->sceneRequest);
  // Parts are created from inside the boss's own initialisation, so CreateObject is entered again
  // here. A part row with a .build of its own would nest further, and one that built its own
  // parent would not end.
  switch (row->build) {
    case BUILD_BOSS01_PART: BuildBoss01Part(s); break;
    case BUILD_BOSS02_PARTS: BuildBoss02Parts(x, y, z); break;
    case BUILD_BOSS06_PATH: FillBossPath(200, 30); break;
    case BUILD_BOSS13_PATH: FillBossPath(100, 15); break;
    default: break;
  }
  // Reports only that the object itself was initialised; parts that could not be created do not
  // change the result.
  return true;
}
