// The scene switch, the image sets and the common graphics.
#include "core/scene.h"

#include <cstring>

#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "graphics/services.h"
#include "platform/platform.h"

// Fills the image tables for one scene at a time. SwitchScene deletes the loaded images, loads the
// common graphics again and then runs the set-up function of the scene asked for. The common
// pictures are whole files or rectangles cut from a sheet, with gSheet carrying the system sheet's
// handle to the cutting helpers. Rectangles are given in pixels, but sizes and boxes are stored in
// field units, eight to a pixel. The boss scenes also depend on the stage-flow object, whose
// sub-state decides which boss sheet is loaded.
ImageSet gImageSets[IMAGE_SET_COUNT];
ImageSet gShotImageSets[SHOT_IMAGE_SET_COUNT];
int gGlyphImages[GLYPH_FONT_SETS][GLYPHS_PER_SET];
int gFloorStrips[2][FLOOR_STRIP_ROWS];
int gAttackNameStrips[ATTACK_NAME_ROWS][ATTACK_NAME_COLUMNS];
int gRequestedScene = SCENE_LOGO;  // the program starts with the logo scene
int gLoadedScene = SCENE_NONE;

namespace {

// An image set with no pictures: invalid handles, every size 0.
ImageSet EmptyImageSet() {
  ImageSet s;
  std::memset(&s, 0, sizeof(s));
  // The memset left 0 in the handles, but the mark for an invalid handle is -1.
  for (int& f : s.frames) f = -1;
  s.shadowHandle = -1;
  return s;
}

// Has to stay above kImageTablesReady: initialisers within one source file run in order of
// definition, and InitImageTables copies this set.
const ImageSet kEmptyImageSet = EmptyImageSet();

// Before any scene is loaded no handle is valid: every table starts empty.
bool InitImageTables() {
  for (ImageSet& s : gImageSets) s = kEmptyImageSet;
  for (ImageSet& s : gShotImageSets) s = kEmptyImageSet;
  for (auto& set : gGlyphImages) for (int& h : set) h = -1;
  for (auto& strips : gFloorStrips) for (int& h : strips) h = -1;
  for (auto& row : gAttackNameStrips) for (int& h : row) h = -1;
  return true;
}
// The value itself carries nothing; its initialiser is there to run InitImageTables at start-up.
const bool kImageTablesReady = InitImageTables();

int gSheet = -1;  // the system sheet of the current scene

inline int Cut(int x, int y, int w, int h) { return DeriveSubImage(x, y, w, h, gSheet); }

// The size of a picture in field units; 0 x 0 when it cannot be read.
void PictureSize8(int handle, int& w8, int& h8) {
  int w = 0, h = 0;
  if (GetImageSize(handle, &w, &h) != 0) {
    w = 0;
    h = 0;
  }
  w8 = w * 8;
  h8 = h * 8;
}

// shadowHeight is not a parameter and keeps its old value, so a set that needs one assigns it
// separately, as CutShotSet does.
void SetSizes(ImageSet& s, int w, int h, int centred, int left, int top, int right, int bottom,
              int cx, int cy, int radius) {
  s.width = w;
  s.height = h;
  s.centred = centred;
  s.boxLeft = left;
  s.boxTop = top;
  s.boxRight = right;
  s.boxBottom = bottom;
  s.centreX = cx;
  s.centreY = cy;
  s.radius = radius;
}

void CutGlyphs() {
  // Sets 6 to 9 are filled only in part. Without this clear, gaps such as entries 40 and 41 of set
  // 6 would keep handles from the previous scene.
  for (auto& set : gGlyphImages) for (int& h : set) h = -1;
  // Each of these six sets is one row of 58 glyphs: set 5 lies at y = 1014 and its last glyph ends
  // at x = 406.
  for (int set = 0; set <= 5; ++set) {
    for (int i = 0; i < GLYPHS_PER_SET; ++i) gGlyphImages[set][i] = Cut(7 * i, 969 + 9 * set, 7, 9);
  }
  // Cells lie 18 by 23 pixels apart, but only 16 by 21 are cut. Row 1, column 2 becomes entry 15,
  // taken from x = 37, y = 817.
  for (int r = 0; r <= 2; ++r) {
    for (int c = 0; c <= 12; ++c) gGlyphImages[6][13 * r + c] = Cut(18 * c + 1, 794 + 23 * r, 16, 21);
  }
  gGlyphImages[6][39] = Cut(275, 794, 16, 21);
  gGlyphImages[6][42] = Cut(362, 793, 16, 21);
  // Entry 0 is the same cell as entry 0 of set 6, so the ten-column grid starts at entry 1: row 2,
  // column 3 is entry 24.
  gGlyphImages[7][0] = Cut(1, 794, 16, 21);
  for (int r = 0; r <= 3; ++r) {
    for (int c = 0; c <= 9; ++c) gGlyphImages[7][1 + 10 * r + c] = Cut(834 + 18 * c, 60 + 23 * r, 16, 21);
  }
  gGlyphImages[7][42] = Cut(996, 129, 16, 21);
  // Both sets hold 48 glyphs in rows of 16; entries 48 to 57 stay at -1.
  for (int set = 8; set <= 9; ++set) {
    int y0 = set == 8 ? 151 : 199;
    for (int r = 0; r <= 2; ++r) {
      for (int c = 0; c <= 15; ++c) gGlyphImages[set][16 * r + c] = Cut(833 + 12 * c, y0 + 16 * r, 11, 15);
    }
  }
}

void LoadTitlePicture() {
  char country[260];
  std::memset(country, 0, sizeof(country));
  int result = GetCountryName(country, static_cast<int>(sizeof(country)));
  // Guarantees a terminated string for strcmp, whatever the call wrote.
  country[sizeof(country) - 1] = '\0';
  // The English picture is the fallback: a negative result or a name other than exactly "Japan"
  // selects it.
  bool japan = result >= 0 && std::strcmp(country, "Japan") == 0;
  gImageSets[2].frames[0] =
      LoadImageFile(japan ? "image\\QV_title_alpha.bmp" : "image\\QV_title_english.bmp", 0);
}

void CutEffectAndPlayerSets() {
  ImageSet& debris = gImageSets[OBJ_DEBRIS];
  for (int k = 0; k < 4; ++k) debris.frames[k] = Cut(414, 455 + 64 * k, 61, 61);
  // A cell of 61 pixels is 488 field units wide, and as the set is centred its box runs from -244
  // to 244.
  SetSizes(debris, 488, 488, 1, -244, -244, 244, 244, 244, 244, 244);

  ImageSet& explosion = gImageSets[OBJ_EXPLOSION];
  for (int k = 0; k < 4; ++k) explosion.frames[k] = Cut(413, 710 + 64 * k, 99, 63);
  SetSizes(explosion, 792, 504, 0, 0, 0, 791, 503, 396, 252, 396);

  ImageSet& ground = gImageSets[OBJ_GROUND_EXPLOSION];
  for (int k = 0; k < 4; ++k) ground.frames[k] = Cut(513 + 124 * k, 344, 123, 240);
  SetSizes(ground, 984, 1920, 0, 0, 0, 983, 1919, 492, 960, 492);

  ImageSet& pop = gImageSets[OBJ_BULLET_POP];
  for (int k = 0; k < 4; ++k) pop.frames[k] = Cut(953, 736 + 72 * k, 71, 71);
  SetSizes(pop, 568, 568, 1, -284, -284, 284, 284, 284, 284, 284);

  ImageSet& player = gImageSets[OBJ_PLAYER_FLYING];
  // Frames are numbered down the columns, 4c + r: column 2, row 3 is frame 11, cut at x = 82, y =
  // 648.
  for (int c = 0; c <= 9; ++c) {
    for (int r = 0; r <= 3; ++r) player.frames[4 * c + r] = Cut(41 * c, 441 + 69 * r, 40, 68);
  }
  for (int k = 0; k < 4; ++k) player.frames[40 + k] = Cut(41 * k, 717, 40, 68);
  // Frames 44 to 47 show the cells of frames 27 down to 24 again, which is column 6 in reverse
  // order.
  player.frames[44] = Cut(246, 648, 40, 68);
  player.frames[45] = Cut(246, 579, 40, 68);
  player.frames[46] = Cut(246, 510, 40, 68);
  player.frames[47] = Cut(246, 441, 40, 68);
  player.shadowHandle = Cut(235, 796, 40, 16);
  SetSizes(player, 320, 544, 0, 0, 0, 320, 544, 160, 272, 272);
  // Has to follow SetSizes and the shadow cut, so that the copy includes them. Later changes to
  // one set do not reach the other.
  gImageSets[OBJ_PLAYER_DYING] = player;

  ImageSet& hat = gImageSets[OBJ_PLAYER_HAT];
  hat.frames[0] = Cut(410, 441, 59, 12);
  SetSizes(hat, 472, 96, 1, -236, -48, 236, 48, 236, 48, 236);
}

void LoadBurstRing() {
  ImageSet& ring = gImageSets[OBJ_BURST_RING];
  static const char* const kFiles[4] = {
      "image\\QV_magiccircle_big1.bmp", "image\\QV_magiccircle_big2.bmp",
      "image\\QV_magiccircle_big3.bmp", "image\\QV_magiccircle_big4.bmp",
  };
  for (int k = 0; k < 4; ++k) ring.frames[k] = LoadImageFile(kFiles[k], 0);
  int w = 0, h = 0;
  // The first picture's size serves for all four frames; if it cannot be read, the whole box is 0.
  PictureSize8(ring.frames[0], w, h);
  SetSizes(ring, w, h, 1, -w / 2, -h / 2, w / 2, h / 2, w / 2, h / 2, w / 2);
}

void CutShotSet() {
  ImageSet& shot = gShotImageSets[1];
  for (int k = 0; k < 4; ++k) shot.frames[k] = Cut(295, 793 + 35 * k, 65, 32);
  shot.shadowHandle = Cut(295, 933, 65, 19);
  const int w = 520, h = 256;
  // The box reaches a third of the size beyond the picture on every side: with integer division,
  // -173 to 693 across and -85 to 341 down.
  SetSizes(shot, w, h, 0, -w / 3, -h / 3, w + w / 3, h + h / 3, 260, 128, 260);
  shot.shadowHeight = 152;
}

void CutFloorStrips() {
  for (int k = 0; k < 2 * FLOOR_STRIP_ROWS; ++k) {
    // Sheet rows 0 to 439 become strips one pixel high; row 230 is strip 10 of the second group.
    gFloorStrips[k / FLOOR_STRIP_ROWS][k % FLOOR_STRIP_ROWS] = Cut(0, k, 512, 1);
  }
}

void CutAttackNameStrips() {
  int list = LoadImageFile("image\\QV_spellcardlist.bmp", 0);
  for (int r = 0; r < ATTACK_NAME_ROWS; ++r) {
    for (int c = 0; c < ATTACK_NAME_COLUMNS; ++c) {
      // Calls DeriveSubImage directly because Cut would take the strips from the system sheet
      // instead of this list.
      gAttackNameStrips[r][c] = DeriveSubImage(161 * c, 14 * r, 161, 14, list);
    }
  }
}

}  // namespace

const ImageSet& ImageSetFor(int index) {
  if (index < 0 || index >= IMAGE_SET_COUNT) return kEmptyImageSet;
  return gImageSets[index];
}

// Returns null for a bad number where ImageSetFor returns the shared empty set, so that no caller
// can write into that set.
ImageSet* ImageSetAt(int index) {
  if (index < 0 || index >= IMAGE_SET_COUNT) return nullptr;
  return &gImageSets[index];
}

ImageSetVariant ImageSetVariantOf(const ImageSet& set, int v) {
  if (v < 0 || v >= IMAGE_SET_VARIANT_COUNT) v = 0;
  ImageSetVariant out;
  // With v at most 5 the copy ends at int 59, inside the 63 ints of frames.
  std::memcpy(&out, &set.frames[IMAGE_SET_VARIANT_INTS * v], sizeof out);
  return out;
}

FieldPoint ObjectCentre(const ObjectSlot& s) {
  if (s.hitShape == HIT_SHAPE_CIRCLE) return {s.x, s.y};
  return ImageBoxCentre(s);
}

FieldPoint ImageBoxCentre(const ObjectSlot& s) {
  const ImageSet& set = ImageSetFor(s.typeCode);
  // A type code without an image set has size 0, which leaves the object's own position.
  return {WrapAdd(s.x, set.width / 2), WrapAdd(s.y, set.height / 2)};
}

void LoadCommonGraphics() {
  (void)kImageTablesReady;
  // Has to be loaded before the calls below, as Cut takes its rectangles from this handle.
  gSheet = LoadImageFile("image\\QV_system.bmp", 0);
  CutGlyphs();
  LoadTitlePicture();
  gImageSets[OBJ_TITLE_MENU].frames[0] = Cut(0, 863, 220, 103);
  ImageSet& hud = gImageSets[OBJ_HUD];
  hud.frames[0] = Cut(442, 1012, 27, 12);
  hud.frames[1] = Cut(470, 1012, 42, 12);
  hud.frames[2] = Cut(407, 1005, 8, 19);
  hud.frames[3] = Cut(416, 1014, 7, 10);
  CutEffectAndPlayerSets();
  LoadBurstRing();
  CutShotSet();
  CutFloorStrips();
  CutAttackNameStrips();
}

void SetUpLogoGraphics() {
  ImageSet& logo = gImageSets[OBJ_LOGO];
  logo.frames[0] = LoadImageFile("LOGO\\logo_rqn.bmp", 0);
  int w = 0, h = 0;
  PictureSize8(logo.frames[0], w, h);
  SetSizes(logo, w, h, 0, 0, 0, w, h, w / 2, h / 2, h / 2);
}

// Sub-states come in pairs for each sheet. Stages 6 and 13 have no boss sheet here, hence the
// jumps from 5 to 7 and from 12 to 14. Sheet 17 returns at 33 after the second sheet of stage 16,
// and an unlisted value, 0 included, gives sheet 1.
int BossSheetForSubState(int subState) {
  switch (subState) {
    case 1: case 2: return 1;
    case 3: case 4: return 2;
    case 5: case 6: return 3;
    case 7: case 8: return 4;
    case 9: case 10: return 5;
    case 11: case 12: return 7;
    case 13: case 14: return 8;
    case 15: case 16: return 9;
    case 17: case 18: return 10;
    case 19: case 20: return 11;
    case 21: case 22: return 12;
    case 23: case 24: return 14;
    case 25: case 26: return 15;
    case 27: case 28: return 16;
    case 29: case 30: return 17;
    case 31: case 32: return BOSS_SHEET_STAGE16_SECOND;
    case 33: case 34: return 17;
    case 35: case 36: return BOSS_SHEET_FINAL_STAGE;
    case 37: case 38: return BOSS_SHEET_NONE;
    case 50: case 51: return 14;
    default: return 1;
  }
}

int BossSceneSubState() {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  // The type is checked too, because gStageFlowSlot can outlast its controller: ReturnToTitle does
  // not reset it.
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return 0;
  return flow->subState;
}

void SetUpBossSceneGraphics(int subState) {
  typedef void (*StageSetUp)(int);
  // Indexed by the sheet number itself, whereas kStageSetUps in SwitchScene starts at stage 1. No
  // sub-state leads to the null entries 6 and 13.
  static const StageSetUp kBossSetUps[18] = {
      nullptr,              SetUpStage01Graphics, SetUpStage02Graphics, SetUpStage03Graphics,
      SetUpStage04Graphics, SetUpStage05Graphics, nullptr,              SetUpStage07Graphics,
      SetUpStage08Graphics, SetUpStage09Graphics, SetUpStage10Graphics, SetUpStage11Graphics,
      SetUpStage12Graphics, nullptr,              SetUpStage14Graphics, SetUpStage15Graphics,
      SetUpStage16Graphics, SetUpStage17Graphics,
  };
  int sheet = BossSheetForSubState(subState);
  if (sheet == BOSS_SHEET_FINAL_STAGE) {
    SetUpStage18Graphics(0);
    return;
  }
  // BOSS_SHEET_NONE fails the range test below, so for sub-states 37 and 38 this call is the only
  // one made.
  SetUpStage18Graphics(1);
  if (sheet == BOSS_SHEET_STAGE16_SECOND) {
    SetUpStage16SecondGraphics();
  } else if (sheet > 0 && sheet < 18 && kBossSetUps[sheet] != nullptr) {
    kBossSetUps[sheet](1);
  }
}

void SwitchScene(int scene) {
  // Ends the handles of the previous scene, which is why the common graphics are loaded again at
  // every switch.
  DeleteAllImages(0);
  LoadCommonGraphics();
  typedef void (*StageSetUp)(int);
  static const StageSetUp kStageSetUps[16] = {
      SetUpStage01Graphics, SetUpStage02Graphics, SetUpStage03Graphics, SetUpStage04Graphics,
      SetUpStage05Graphics, SetUpStage06Graphics, SetUpStage07Graphics, SetUpStage08Graphics,
      SetUpStage09Graphics, SetUpStage10Graphics, SetUpStage11Graphics, SetUpStage12Graphics,
      SetUpStage13Graphics, SetUpStage14Graphics, SetUpStage15Graphics, SetUpStage16Graphics,
  };
  if (scene == SCENE_LOGO) {
    SetUpLogoGraphics();
  } else if (scene == SCENE_TITLE) {
    SetUpTitleGraphics();
  } else if (scene >= SCENE_STAGE01 && scene <= SCENE_STAGE16) {
    // Scene 12 picks entry 2, the set-up of stage 3; the argument 0 asks for the stage's own set,
    // where the boss scenes pass 1.
    kStageSetUps[scene - SCENE_STAGE01](0);
  } else if (scene == SCENE_STAGE17) {
    SetUpStage17Graphics(0);
  } else if (scene == SCENE_STAGE18 || scene == SCENE_STAGE98) {
    // The boss the flow is at picks the sheet; without a flow object the
    // first boss's sheet is used.
    SetUpBossSceneGraphics(BossSceneSubState());
  } else if (scene == SCENE_STAGE99) {
    SetUpStage99Graphics(0);
  }
  // A number that matches no branch is recorded as well, with only the common graphics loaded.
  gLoadedScene = scene;
}
