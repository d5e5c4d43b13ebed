// Scenes, image sets and the common graphics loaded at every scene switch.
#pragma once

#include <cstddef>

// One image set: 75 ints. Sizes and offsets in field units (pixels x 8).
struct ImageSet {
  int frames[63];      // frame image handles
  int shadowHandle;    // floor-shadow image
  int width;           // pixel width x 8
  int height;          // pixel height x 8
  int centred;         // 1 = the box is relative to the sprite centre
  int boxLeft;
  int boxTop;
  int boxRight;
  int boxBottom;
  int centreX;         // rotation-centre offset
  int centreY;
  int radius;          // circle hit radius
  int shadowHeight;    // scaled by gShadowFactor when drawn
};
static_assert(sizeof(ImageSet) == 75 * 4, "ImageSet is 75 ints");

// A variant record of ten ints: the first forms of bosses 12 and 14 (sets 176
// and 180) keep variant v in ints 10v to 10v + 9 of their frames area, chosen
// by the object's subState band, in place of one list of frames.
struct ImageSetVariant {
  int frames[5];     // frame image handles; only as many as the variant has
  int width;         // 8 x the pixel width of the variant's first frame
  int height;        // 8 x its pixel height
  int shadowWidth;   // 8 x the pixel width of the variant's shadow cell
  int shadowHeight;  // 8 x its pixel height
  int shadowHandle;  // the variant's shadow image
};
static_assert(sizeof(ImageSetVariant) == 10 * 4, "ImageSetVariant is 10 ints");
enum { IMAGE_SET_VARIANT_INTS = 10, IMAGE_SET_VARIANT_COUNT = 6 };
// Where the fields of variant v lie in ImageSet.frames: 10v + the field's offset.
enum {
  VARIANT_FIRST_FRAME = 0, VARIANT_WIDTH = 5, VARIANT_HEIGHT = 6, VARIANT_SHADOW_WIDTH = 7,
  VARIANT_SHADOW_HEIGHT = 8, VARIANT_SHADOW_HANDLE = 9,
};
static_assert(offsetof(ImageSetVariant, width) == VARIANT_WIDTH * sizeof(int));
static_assert(offsetof(ImageSetVariant, shadowHandle) == VARIANT_SHADOW_HANDLE * sizeof(int));

enum { IMAGE_SET_COUNT = 200, SHOT_IMAGE_SET_COUNT = 10 };
enum { GLYPH_FONT_SETS = 10, GLYPHS_PER_SET = 58 };
enum { FLOOR_STRIP_ROWS = 220 };
enum { ATTACK_NAME_ROWS = 18, ATTACK_NAME_COLUMNS = 8 };

extern ImageSet gImageSets[IMAGE_SET_COUNT];          // by image-set number (normally the type code)
extern ImageSet gShotImageSets[SHOT_IMAGE_SET_COUNT]; // by player-shot type
extern int gGlyphImages[GLYPH_FONT_SETS][GLYPHS_PER_SET];
extern int gFloorStrips[2][FLOOR_STRIP_ROWS];
extern int gAttackNameStrips[ATTACK_NAME_ROWS][ATTACK_NAME_COLUMNS];  // [boss - 1][attack]
extern int gRequestedScene;   // the scene asked for
extern int gLoadedScene;      // the scene whose images are loaded; -1 = none (forces a reload)

// Scene numbers: stage n (1..18) is scene n + 9.
enum {
  SCENE_NONE = -1,
  SCENE_LOGO = 0,
  SCENE_TITLE = 1,
  SCENE_STAGE01 = 10,
  SCENE_STAGE02 = 11,
  SCENE_STAGE03 = 12,
  SCENE_STAGE04 = 13,
  SCENE_STAGE05 = 14,
  SCENE_STAGE06 = 15,
  SCENE_STAGE07 = 16,
  SCENE_STAGE08 = 17,
  SCENE_STAGE09 = 18,
  SCENE_STAGE10 = 19,
  SCENE_STAGE11 = 20,
  SCENE_STAGE12 = 21,
  SCENE_STAGE13 = 22,
  SCENE_STAGE14 = 23,
  SCENE_STAGE15 = 24,
  SCENE_STAGE16 = 25,
  SCENE_STAGE17 = 26,
  SCENE_STAGE18 = 27,
  SCENE_STAGE98 = 107,          // boss rush
  SCENE_STAGE99 = 108,          // ending roll
};
// The image set of an image-set number or type code; numbers outside
// 0..199 give a shared empty set (sizes 0, invalid handles).
const ImageSet& ImageSetFor(int index);
// Writable access; nullptr outside 0..199.
ImageSet* ImageSetAt(int index);
// Variant v of a set's variant records, copied out of its frames area; a v
// outside 0..5 reads variant 0.
ImageSetVariant ImageSetVariantOf(const ImageSet& set, int v);

// A point of the field, field units.
struct FieldPoint {
  int x = 0;
  int y = 0;
};
struct ObjectSlot;
// The centre of an object: its position for a circle-shaped object (hit
// shape 1), else the middle of the image box of its type code. The sums wrap
// like every game int (core/integer.h).
FieldPoint ObjectCentre(const ObjectSlot& s);
// The middle of the image box of the object's type code, whatever its hit
// shape: the player's aim point is ImageBoxCentre(gPlayerSnapshot).
FieldPoint ImageBoxCentre(const ObjectSlot& s);

void SwitchScene(int scene);
void LoadCommonGraphics();
void SetUpLogoGraphics();
// Scenes 27 and 107: the boss sheet loaded next to the player's sets of the
// final stage, chosen by the stage flow's sub-state. The result is the stage
// whose boss part is loaded (1..17), or one of these:
enum {
  BOSS_SHEET_NONE = 0,              // the final stage's player sets alone
  BOSS_SHEET_FINAL_STAGE = 18,      // the whole final-stage set (the last boss)
  BOSS_SHEET_STAGE16_SECOND = 100,  // the second sheet of stage 16
};
int BossSheetForSubState(int flowSubState);
// The sub-state of the object in gStageFlowSlot; 0 unless that slot is
// 0..299 and holds the stage-flow controller.
int BossSceneSubState();
void SetUpBossSceneGraphics(int flowSubState);
