// The title: the intro picture, then the five-entry menu over the scrolling
// floor with its decorative bullets, the choices that start a run or open
// the other screens, the attract demo after a long idle spell, and the
// direction sequences typed on the menu that open the hidden screens or
// change the continues and the voices.
#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/text.h"
#include "frontend/menu_common.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "stages/services.h"

int gAttractDemoIndex = 0;

namespace {

enum { TITLE_INTRO = 0, TITLE_MENU = 1 };
enum { TITLE_ENTRIES = 5, TITLE_LAST_ENTRY = TITLE_ENTRIES - 1 };
enum { ENTRY_START = 0, ENTRY_STAGE_SELECT = 1, ENTRY_ATTACK_RECORDS = 2, ENTRY_OPTIONS = 3,
       ENTRY_QUIT = 4 };
enum { ATTRACT_DEMO_IDLE_FRAMES = 600, ATTRACT_DEMO_COUNT = 8 };
enum { ATTACK_RECORDS_BACK_ROW = 20 };

// Direction codes of the history.
enum { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// The hidden sequences, first press first. None of them holds another as a
// run of consecutive presses, so typing one never sets off another on the
// way.
const int kReplayListPresses[18] = {
    DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP,
    DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_UP,
};
const int kMusicRoomPresses[4] = {DIR_DOWN, DIR_RIGHT, DIR_DOWN, DIR_RIGHT};
const int kTwentyContinuesPresses[8] = {
    DIR_UP, DIR_UP, DIR_DOWN, DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_LEFT, DIR_RIGHT,
};
const int kNinetyNineContinuesPresses[16] = {
    DIR_LEFT, DIR_LEFT, DIR_RIGHT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_UP, DIR_DOWN,
    DIR_LEFT, DIR_LEFT, DIR_RIGHT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_UP, DIR_DOWN,
};
const int kVoicesPresses[8] = {
    DIR_RIGHT, DIR_LEFT, DIR_RIGHT, DIR_LEFT, DIR_UP, DIR_DOWN, DIR_UP, DIR_DOWN,
};

// True when the newest `count` history entries, newest first, are the
// presses from the last to the first.
bool HistoryEndsWith(const int* presses, int count) {
  if (count <= 0 || count > TITLE_HISTORY_LENGTH) return false;
  for (int k = 0; k < count; ++k) {
    if (gStageWork[STAGE_WORK_TITLE_HISTORY + k] != presses[count - 1 - k]) return false;
  }
  return true;
}

// After a match the newest press is forgotten, so nothing else matches in
// this update and the sequence must be typed whole to match again.
void ForgetNewestPress() { gStageWork[STAGE_WORK_TITLE_HISTORY] = DIR_NONE; }

void ClearDirectionHistory() {
  for (int i = 0; i < TITLE_HISTORY_LENGTH; ++i) gStageWork[STAGE_WORK_TITLE_HISTORY + i] = DIR_NONE;
}

// Ends the title object; the update must not touch the slot afterwards.
void EndTitle(ObjectSlot& title) { title.typeCode = 0; }

void RemoveMenuItems() {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_TITLE_MENU_ITEM) s.typeCode = 0;
  }
}

// Creates a screen and gives it the input; a full table ends the program.
int OpenScreen(int type) {
  gInputSlot = CreateObject(type, 0, 0, 0);
  if (gInputSlot < 0) gRunning = 0;
  return gInputSlot;
}

// The screens that live on the stage-1 scene.
void SwitchToStageOneScene() {
  gStageNumber = 1;
  gScrollSpeedZ = 3;
  gRequestedScene = SCENE_STAGE01;
  SwitchScene(SCENE_STAGE01);
}

void CreateMenuItems() {
  for (int i = 0; i < TITLE_ENTRIES; ++i) {
    const int item = CreateObject(OBJ_TITLE_MENU_ITEM, 0, 1100 + 150 * i, 0);
    gStageWork[STAGE_WORK_TITLE_ITEMS + i] = item;
    if (item < 0) {
      gRunning = 0;
      continue;
    }
    gObjectSlots[item].frameBase = i;
  }
}

// A bullet from far away flying straight at the viewer.
void SpawnDecorativeBullet() {
  const int x = GetRandomUpTo(7680) - 2560;
  const int y = GetRandomUpTo(3840) - 1920;
  const int zStep = GetRandomUpTo(2) + 1;
  const int bullet = SpawnObjectToward(OBJ_BULLET_4, zStep, x, y, gPlayerPlaneZ + 200, x, y, 0);
  ObjectSlot* b = SlotAt(bullet);
  if (!b) return;
  b->frameBase = GetRandomUpTo(5);
  b->spriteSpin = GetRandomUpTo(10) - 5;
}

// The menu's directions: at most one per frame, up, down, left, right.
void TakeDirection(ObjectSlot& title) {
  if (gPlayerControl[CONTROL_LATCH_BUTTON_2] == 0) {
    int code = DIR_NONE;
    if (gPadBits & BTN_UP) {
      code = DIR_UP;
    } else if (gPadBits & BTN_DOWN) {
      code = DIR_DOWN;
    } else if (gPadBits & BTN_LEFT) {
      code = DIR_LEFT;
    } else if (gPadBits & BTN_RIGHT) {
      code = DIR_RIGHT;
    }
    if (code != DIR_NONE) {
      gPlayerControl[CONTROL_LATCH_BUTTON_2] = 1;
      if (code == DIR_UP) {
        title.subState -= 1;
        if (title.subState < 0) title.subState = TITLE_LAST_ENTRY;
      } else if (code == DIR_DOWN) {
        title.subState += 1;
        if (title.subState > TITLE_LAST_ENTRY) title.subState = 0;
      }
      PlayMenuSound(SE_CURSOR);
      title.timer = 0;
      PushTitleDirection(code);
    }
  }
  if ((gPadBits & MENU_BITS_DIRECTIONS) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_2] = 0;
}

void MarkSelectedItem(const ObjectSlot& title) {
  for (int i = 0; i < TITLE_ENTRIES; ++i) {
    ObjectSlot* item = SlotAt(gStageWork[STAGE_WORK_TITLE_ITEMS + i]);
    if (!item || item->typeCode != OBJ_TITLE_MENU_ITEM) continue;
    item->state = i == title.subState ? 1 : 0;
  }
}

// The menu choice. Returns true when the title is gone (or the program is
// ending) and the update must stop.
bool TakeChoice(ObjectSlot& title) {
  WaitForInputRelease();
  switch (title.subState) {
    case ENTRY_START:
      gStageNumber = 1;
      // Clears the whole table, this title included.
      StartStage(0, 1);
      return true;
    case ENTRY_STAGE_SELECT:
      RemoveMenuItems();
      OpenScreen(OBJ_STAGE_SELECT_MENU);
      SwitchToStageOneScene();
      EndTitle(title);
      return true;
    case ENTRY_ATTACK_RECORDS: {
      RemoveMenuItems();
      ObjectSlot* screen = SlotAt(OpenScreen(OBJ_ATTACK_RECORDS_MENU));
      if (!screen) return true;
      screen->y = ATTACK_RECORDS_BACK_ROW;
      EndTitle(title);
      return true;
    }
    case ENTRY_OPTIONS:
      RemoveMenuItems();
      OpenScreen(OBJ_OPTIONS_MENU);
      EndTitle(title);
      return true;
    case ENTRY_QUIT:
      gRunning = 0;
      return true;
    default:
      return false;
  }
}

// A screen of the stage-1 scene opened by a hidden sequence. The replay
// list starts as the list itself (state 0); the music room keeps the
// factory's state -1, its "no picture shown" mark, since a 0 there would name
// slot 0 as its picture.
void OpenHiddenScreen(ObjectSlot& title, int type) {
  WaitForInputRelease();
  ObjectSlot* screen = SlotAt(OpenScreen(type));
  if (screen && type == OBJ_REPLAY_MENU) screen->state = 0;
  SwitchToStageOneScene();
  EndTitle(title);
  gTimelineIndex = 0;
}

void CreateTitleCutIn(int z) {
  ObjectSlot* cutIn = SlotAt(CreateObject(OBJ_CUT_IN, 2400, 960, z));
  if (!cutIn) return;
  cutIn->velX = -8;
  cutIn->velY = 0;
  cutIn->velZ = 0;
  cutIn->state = 10;
  cutIn->alpha = 255;
  cutIn->layer = 2000;
}

// Returns true when the title is gone.
bool TestHiddenSequences(ObjectSlot& title) {
  if (HistoryEndsWith(kReplayListPresses, 18)) {
    ForgetNewestPress();
    OpenHiddenScreen(title, OBJ_REPLAY_MENU);
    return true;
  }
  if (HistoryEndsWith(kMusicRoomPresses, 4)) {
    ForgetNewestPress();
    OpenHiddenScreen(title, OBJ_MUSIC_ROOM_MENU);
    return true;
  }
  if (gStartContinues < 20 && HistoryEndsWith(kTwentyContinuesPresses, 8)) {
    ForgetNewestPress();
    gStartContinues = 20;
    PlayMenuSound(SE_EXTEND);
    CreateTitleCutIn(gPlayerPlaneZ - 1);
  }
  if (gStartContinues < 99 && HistoryEndsWith(kNinetyNineContinuesPresses, 16)) {
    ForgetNewestPress();
    gStartContinues = 99;
    PlayMenuSound(SE_EXTEND);
    CreateTitleCutIn(gPlayerPlaneZ);
  }
  if (HistoryEndsWith(kVoicesPresses, 8)) {
    ForgetNewestPress();
    if (gVoicesOn == 0) {
      gVoicesOn = 1;
      PlayMenuSound(SE_VOICE_READY);
    } else {
      gVoicesOn = 0;
      PlayMenuSound(SE_VOICE_OUCH);
    }
  }
  return false;
}

}  // namespace

const int* TitleSequencePresses(int order, int* count) {
  struct Sequence {
    const int* presses;
    int count;
  };
  static const Sequence kSequences[5] = {
      {kReplayListPresses, 18},     {kMusicRoomPresses, 4},     {kTwentyContinuesPresses, 8},
      {kNinetyNineContinuesPresses, 16}, {kVoicesPresses, 8},
  };
  if (order < 1 || order > 5) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = kSequences[order - 1].count;
  return kSequences[order - 1].presses;
}

void PushTitleDirection(int code) {
  if (code < DIR_UP || code > DIR_RIGHT) return;
  for (int i = int{STAGE_WORK_TITLE_HISTORY} + int{TITLE_HISTORY_LENGTH} - 1; i > STAGE_WORK_TITLE_HISTORY; --i) {
    gStageWork[i] = gStageWork[i - 1];
  }
  gStageWork[STAGE_WORK_TITLE_HISTORY] = code;
}

int UpdateTitleScreen(int slot) {
  ObjectSlot* self = SlotAt(slot);
  if (!self || self->typeCode != OBJ_TITLE_MENU) return 0;
  ObjectSlot& title = *self;

  // 1. The intro: wait, then bring up the menu.
  bool menuCameUp = false;
  if (title.state == TITLE_INTRO) {
    if (title.timer > 0) title.timer -= 1;
    if (title.timer < 1) {
      title.state = TITLE_MENU;
      CreateMenuItems();
      ClearDirectionHistory();
      menuCameUp = true;
    }
  }
  if (title.state == TITLE_MENU && (title.subState < 0 || title.subState > TITLE_LAST_ENTRY)) {
    title.subState = 0;
  }

  // 2. The menu.
  if (title.state == TITLE_MENU && !menuCameUp) {
    RunMenuFloorCycle(title.frameCount);
    if (title.frameCount % 5 == 0) SpawnDecorativeBullet();
    title.timer += 1;
    TakeDirection(title);
  }

  // 3. The items follow the cursor.
  if (title.state == TITLE_MENU) MarkSelectedItem(title);

  // 4. The attract demo after a long idle spell.
  // A demo that cannot be played (missing or refused) is passed over without
  // a sound: the title stays, its idle count starts again and the next idle
  // spell tries the next demo.
  if (title.timer > ATTRACT_DEMO_IDLE_FRAMES) {
    if (gAttractDemoIndex < 0 || gAttractDemoIndex >= ATTRACT_DEMO_COUNT) gAttractDemoIndex = 0;
    const bool playable = DemoReplayCanPlay(gAttractDemoIndex);
    if (playable) {
      ObjectSlot* demo = SlotAt(OpenScreen(OBJ_REPLAY_MENU));
      if (demo) demo->state = gAttractDemoIndex + 2;
      EndTitle(title);
    } else {
      title.timer = 0;
    }
    gAttractDemoIndex = (gAttractDemoIndex + 1) % ATTRACT_DEMO_COUNT;
    if (playable) return 0;
  }

  // 5. The intro skip, by the assigned single-shot button.
  if (title.state == TITLE_INTRO && gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0 &&
      (gPadBits & gButtonMap[0]) != 0) {
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
    title.timer = 0;
  }

  // 6. The menu choice.
  if (title.state == TITLE_MENU && gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0 &&
      gPlayerControl[CONTROL_LATCH_BUTTON_1] == 0 && (gPadBits & (BTN_1 | BTN_2)) != 0) {
    if (TakeChoice(title)) return 0;
  }

  // 7. The latches.
  if ((gPadBits & BTN_1) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;
  if ((gPadBits & BTN_2) == 0) gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;

  // 8. The hidden sequences.
  TestHiddenSequences(title);
  return 0;
}

int UpdateTitleMenuItem(int slot) {
  ObjectSlot* item = SlotAt(slot);
  if (!item) return 0;
  item->velZ = item->state == 1 ? -2 : 2;
  item->z += item->velZ;
  if (item->z < gPlayerPlaneZ) item->z = gPlayerPlaneZ;
  if (item->z > gPlayerPlaneZ + 30) item->z = gPlayerPlaneZ + 30;
  item->alpha = 255 - 5 * (item->z - gPlayerPlaneZ);
  return 0;
}

int DrawTitleScreen(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  int handle = -1;
  if (s->state == 0) {
    if (ImageSetFrame(ImageSetFor(2), 0, handle)) QueueImage(1, 0, 0, handle, 0, 0, -1, 0);
  } else if (s->state == 1) {
    if (ImageSetFrame(ImageSetFor(3), 0, handle)) QueueImage(LAYER_HUD, 0, 0, handle, 1, 0, -1, 0);
    DrawCaption(LAYER_MENU_CAPTION, "PRESS SHOT KEY!", 15, 205, 230, 7, 0);
    // The version label at the top right.
    DrawCaption(LAYER_MENU_CAPTION, "VER ", 4, 261, 0, 7, 3);
    DrawNumber(LAYER_MENU_CAPTION, 1, 1, 289, 0, 7, 3);
    DrawCaption(LAYER_MENU_CAPTION, ".", 1, 296, 0, 7, 3);
    DrawZeroPaddedNumber(LAYER_MENU_CAPTION, 1, 2, 303, 0, 7, 3);
  }
  return 0;
}
