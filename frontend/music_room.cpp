// The music room: a cursor over a stop row, the 22 tracks and a back row.
// A track that has been heard in the game can be played again here, and a
// played row shows the cut-in picture that belongs to it once the last boss
// has been beaten. Tracks not yet heard are listed as a row of minus signs.
// Also the 19 name captions of the bosses, whose first glyphs make the short
// form the music room and the records screen show.
#include "frontend/music_room.h"

#include <cstring>

#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"
#include "platform/platform.h"

namespace {

// ---------------------------------------------------------------- name captions
struct NameCaption {
  const char* text;  // the long form
  int shortCount;    // the short form is its first shortCount glyphs
  int longCount;
};
constexpr NameCaption kNameCaptions[NAME_CAPTION_COUNT] = {
    {"SENTINEL MK", 8, 11},          {"VESNA", 5, 5},
    {"KORIN", 5, 5},                 {"TORVIA RIME", 6, 11},
    {"GALEBORNE THE SWIFT", 9, 19},  {"LUMEN OF ORCHIDS", 5, 16},
    {"TOLLA SEASONG", 5, 13},        {"TEMPO MACHINA", 5, 13},
    {"MIVORA ARGENTA", 6, 14},       {"LYS OF VOLUMES", 3, 14},
    {"ASTRA COMETA", 5, 12},         {"CINDRA STARGAZER", 6, 16},
    {"URBETH THE TALL", 6, 15},      {"FONTIS RIVERA", 6, 13},
    {"ECLIPSA UMBRALE", 7, 15},      {"NYX DUSKWIND", 3, 12},
    {"ONDREL UMBRAX", 6, 13},        {"ODELLE THE LAST", 6, 15},
    {"AURORA ASCENDANT", 6, 16},
};
constexpr bool CaptionsFit() {
  for (const NameCaption& c : kNameCaptions) {
    int n = 0;
    while (c.text[n] != '\0') {
      if (GlyphOf(c.text[n]) < 0) return false;
      ++n;
    }
    if (n != c.longCount || c.shortCount > c.longCount || c.longCount > GLYPH_BUFFER_SIZE) return false;
  }
  return true;
}
static_assert(CaptionsFit(), "every caption is as long as its count, in the font's glyphs");

// ---------------------------------------------------------------- rows
enum {
  ROW_STOP = 0,
  ROW_MAIN = 1,
  ROW_BONUS = 2,
  ROW_RANKING = 3,
  ROW_EPILOGUE = 4,
  ROW_FIRST_BOSS = 5,
  ROW_LAST_BOSS = 22,
};

// The fixed captions of rows 0..4 and the heading.
struct RowCaption {
  const char* text;
  int count;
};
const RowCaption kFixedRowCaptions[ROW_EPILOGUE + 1] = {
    {"STOP", 4}, {"MAIN", 4}, {"BONUS", 5}, {"RANKING", 7}, {"EPILOGUE", 8},
};
const char kHeading[] = "MUSIC ROOM";
enum { HEADING_GLYPHS = 10, HEADING_X = 125, HEADING_Y = 8 };
enum { NOT_HEARD_GLYPHS = 7 };

// The picture files by picture number (the row that shows them).
const char* const kPictureFiles[ROW_LAST_BOSS + 1] = {
    nullptr,
    "image\\QV_cutin_Odelle2.bmp",
    "image\\QV_cutin_Brisca2.bmp",
    nullptr,
    nullptr,
    nullptr,
    "image\\QV_cutin_Quenna.bmp",
    "image\\QV_cutin_Pashet.bmp",
    "image\\QV_cutin_Torvia.bmp",
    "image\\QV_cutin_Ismenda.bmp",
    "image\\QV_cutin_Corvel.bmp",
    "image\\QV_cutin_Hadrie.bmp",
    "image\\QV_cutin_Zarnet.bmp",
    "image\\QV_cutin_Mivora.bmp",
    "image\\QV_cutin_Efka.bmp",
    "image\\QV_cutin_Doriel.bmp",
    "image\\QV_cutin_Pellane.bmp",
    "image\\QV_cutin_Urbeth.bmp",
    "image\\QV_cutin_Granisse.bmp",
    "image\\QV_cutin_Velquine.bmp",
    "image\\QV_cutin_Odelle.bmp",
    "image\\QV_cutin_Tamsk.bmp",
    "image\\QV_cutin_Ondrel.bmp",
};

int HeardFlag(int row) { return row >= 0 && row < MUSIC_TRACK_COUNT ? gTrackHeard[row] : 0; }

// Rows 0, 1 and the back row are always there; the others once heard.
bool RowHeard(int row) {
  if (row == ROW_STOP || row == ROW_MAIN || row == MUSIC_ROOM_BACK_ROW) return true;
  return HeardFlag(row) != 0;
}

// The picture object the screen shows, or nullptr.
ObjectSlot* ShownPicture(const ObjectSlot& self) {
  ObjectSlot* p = SlotAt(self.state);
  return p && p->typeCode == OBJ_CUT_IN ? p : nullptr;
}

// Ends the picture object. A slot that no longer holds a picture is left
// alone: it may have been given to another object.
void RemovePicture(ObjectSlot& self) {
  if (self.state == -1) return;
  if (ObjectSlot* p = ShownPicture(self)) p->typeCode = 0;
  self.state = -1;
}

// A new picture always starts behind the texts.
void ShowPicture(ObjectSlot& self, int picture) {
  self.state = ShowMusicRoomCutIn(picture);
  if (self.state == -1) return;
  if (ObjectSlot* p = SlotAt(self.state)) p->layer = MENU_TEXT_LAYER - 1;
  self.heading = 0;
}

// Rows 1 and 2: the core's tracks 1 and 2 replay whatever the music handle
// holds, so the room loads the file itself. A file that cannot be loaded
// leaves the room silent, and the picture still changes.
void PlayLoadedTrack(ObjectSlot& self, const char* file, int loopTrack, int picture) {
  if (LoadMusicFile(file, loopTrack) != -1) gMusicRequest = BGM_MAIN;
  RemovePicture(self);
  ShowPicture(self, picture);
}

// The BTN_1 action of the cursor row; true when the screen has left.
bool ActOnRow(ObjectSlot& self, int slot) {
  const int row = self.y;
  if (row == ROW_STOP) {
    if ((gPadBits & BTN_1) == 0) return false;
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    PlayMusicTrack(BGM_STOP, 1);
    return false;
  }
  if (row == MUSIC_ROOM_BACK_ROW) {
    if ((gPadBits & BTN_1) == 0) return false;
    LeaveMenuScreen(slot);
    return true;
  }
  if (row != ROW_MAIN && HeardFlag(row) != 1) return false;  // not heard yet: no sound
  if (!TakeLatchedPress(CONTROL_LATCH_BUTTON_0, BTN_1)) return false;
  switch (row) {
    case ROW_MAIN: PlayLoadedTrack(self, "music\\QV_main.ogg", BGM_MAIN, row); break;
    case ROW_BONUS: PlayLoadedTrack(self, "music\\QV_bonus.ogg", BGM_BONUS, row); break;
    case ROW_RANKING:
    case ROW_EPILOGUE: gMusicRequest = row; break;  // the picture stays
    default:
      gMusicRequest = row;
      RemovePicture(self);
      ShowPicture(self, row);  // the first boss row has none
      break;
  }
  return false;
}

int RowFont(const ObjectSlot& self, int row) {
  if (self.y == row) return MenuRowFont(true, self.frameCount);
  return RowHeard(row) ? MENU_FONT_ROW : MENU_FONT_CHOICE_OFF;
}

void DrawRow(const ObjectSlot& self, int row, int x, int y) {
  const int font = RowFont(self, row);
  if (!RowHeard(row)) {
    for (int i = 0; i < NOT_HEARD_GLYPHS; ++i) gGlyphBuffer[i] = GLYPH_MINUS;
    DrawGlyphText(MENU_TEXT_LAYER, NOT_HEARD_GLYPHS, x, y, MENU_TEXT_SPACING, font);
  } else if (row <= ROW_EPILOGUE) {
    const RowCaption& c = kFixedRowCaptions[row];
    DrawMenuCaption(c.text, c.count, x, y, font);
  } else {
    const int count = WriteNameCaption(gTrackCaptionCodes[row], 1);
    if (count > 0) DrawGlyphText(MENU_TEXT_LAYER, count, x, y, MENU_TEXT_SPACING, font);
  }
}

}  // namespace

const int gTrackCaptionCodes[30] = {
    0, 0, 0, 0, 0,                                         // rows 0..4
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,     // rows 5..19
    18, 16, 17,                                            // rows 20..22
    0, 0, 0, 0, 0, 0, 0,                                   // rows 23..29
};

int WriteNameCaption(int code, int shortForm) {
  if (code < 1 || code > NAME_CAPTION_COUNT) return 0;
  const NameCaption& c = kNameCaptions[code - 1];
  const int count = shortForm != 0 ? c.shortCount : c.longCount;
  return FillGlyphBuffer(c.text, count);
}

const char* MusicRoomPictureFile(int picture) {
  if (picture < 0 || picture > ROW_LAST_BOSS) return nullptr;
  return kPictureFiles[picture];
}

int ShowMusicRoomCutIn(int picture) {
  // Shown only once the last boss has been defeated on difficulty 1.
  if (gSaveData.completions[1] == 0) return -1;
  if (picture < 1 || picture > ROW_LAST_BOSS) return -1;
  ImageSet& set = gImageSets[MUSIC_ROOM_PICTURE_SET];
  // The frame is emptied before it is loaded again, also for a row without
  // a picture.
  DeleteImage(set.frames[picture], 0);
  const char* file = MusicRoomPictureFile(picture);
  if (!file) return -1;
  set.frames[picture] = LoadImageFile(file, 0);
  // An unreadable picture measures nothing and sizes the set to 0.
  int width = 0, height = 0;
  GetImageSize(set.frames[picture], &width, &height);
  set.width = width * 8;
  set.height = height * 8;
  set.centred = 1;
  set.boxLeft = -set.width / 2;
  set.boxTop = -set.height / 2;
  set.boxRight = set.width / 2;
  set.boxBottom = set.height / 2;
  set.centreX = set.width / 2;
  set.centreY = set.height / 2;
  set.radius = set.width / 2;
  const int slot = CreateObject(OBJ_CUT_IN, FIELD_CENTRE_X, FIELD_CENTRE_Y, gPlayerPlaneZ);
  ObjectSlot* p = SlotAt(slot);
  if (!p) return -1;
  p->velX = p->velY = p->velZ = 0;
  p->state = MUSIC_ROOM_PICTURE_MODE;
  p->alpha = 1;
  p->layer = 2000;
  p->frameBase = picture;
  return slot;
}

int UpdateMusicRoomScreen(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->typeCode != OBJ_MUSIC_ROOM_MENU) return 0;
  ObjectSlot& self = *s;

  RunMenuFloorCycle(self.frameCount);
  if (MoveMenuCursor(self.y, MUSIC_ROOM_BACK_ROW, CONTROL_LATCH_MUSIC_CURSOR) != 0) {
    RemovePicture(self);
  }

  // BTN_2 puts the picture in front of the texts or back behind them.
  if (TakeLatchedPress(CONTROL_LATCH_BUTTON_1, BTN_2)) {
    if (ObjectSlot* p = ShownPicture(self)) {
      self.heading = self.heading == 0 ? 1 : 0;
      p->layer = self.heading == 1 ? MENU_TEXT_LAYER + 1 : MENU_TEXT_LAYER - 1;
    }
  }

  if (ActOnRow(self, slot)) return 0;

  ReleaseChangeAndConfirmLatches();
  ReleaseLatchWhenClear(CONTROL_LATCH_BUTTON_1, BTN_2);
  ReleaseLatchWhenClear(CONTROL_LATCH_MUSIC_CURSOR, MENU_BITS_UP_DOWN);
  return 0;
}

int DrawMusicRoomScreen(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  if (!s || s->typeCode != OBJ_MUSIC_ROOM_MENU) return 0;
  const ObjectSlot& self = *s;
  DrawMenuBackdrop();
  DrawMenuCaption(kHeading, HEADING_GLYPHS, HEADING_X, HEADING_Y, MENU_FONT_HEADING);
  for (int row = 0; row < MUSIC_ROOM_BACK_ROW; ++row) {
    if (row < 20) {
      DrawRow(self, row, 16, 24 + 10 * row);
    } else {
      DrawRow(self, row, 176, 34 + 10 * (row - 20));
    }
  }
  DrawMenuBackRow(self.y == MUSIC_ROOM_BACK_ROW, self.frameCount);
  return 0;
}
