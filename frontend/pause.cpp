// The pause: one object per run watches the pause button and, when it is
// pressed, holds the game inside a loop of its own that shows the last
// presented picture frozen under a caption while the frame tail (volume
// keys, music fade, pacing, presenting, window messages, hot keys) keeps
// running, until the button is pressed again.
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/text.h"
#include "frontend/services.h"
#include "platform/platform.h"

namespace {

enum { PAUSE_WATCHING = 0, PAUSE_PAUSED = 1 };
enum { PAUSE_BUTTON = 8 };
enum { PAUSE_CAPTION_X = 145, PAUSE_CAPTION_Y = 120 };

// The pause button as it is held right now (the pad and keyboard read live,
// not this frame's input word).
bool PauseButtonHeld() { return (GetPadState(PAD_1_WITH_KEYBOARD) & gButtonMap[PAUSE_BUTTON]) != 0; }

// Reloads the scene's graphics when a screen-mode change asked for it.
void SceneCheck() {
  if (gRequestedScene != gLoadedScene) SwitchScene(gRequestedScene);
}

// F12 in the frame tail has already cleared the object table and opened the title.
bool BackToTitle() { return gKeyState[KEY_F12] == 1; }

// Runs the frame tail until the pause button is released. False when F12
// took the game back to the title meanwhile.
bool WaitForPauseRelease() {
  while (gRunning != 0) {
    SceneCheck();
    if (!PauseButtonHeld()) break;
    ReadAllKeys(gKeyState);
    EndFrame();
    if (BackToTitle()) return false;
  }
  return true;
}

// The frozen picture: the last presented frame in the single view; a blank
// image in the side-by-side views, where the eyes are drawn separately.
int TakeFrozenPicture() {
  int picture = -1;
  SetDrawTarget(DRAW_TARGET_FRONT);
  if (gStereoMode == 1 || gStereoMode == 2) {
    picture = MakeGraph(640, 480);
  } else {
    picture = MakeGraph(320, 240);
    CaptureScreenToImage(0, 0, 320, 240, picture);
  }
  SetDrawTarget(DRAW_TARGET_BACK);
  return picture;
}

}  // namespace

int UpdatePause(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;

  // 1. Watch.
  const bool pressed = PauseButtonHeld();
  if (s->state == PAUSE_WATCHING) {
    if (!pressed) return 0;
    s->state = PAUSE_PAUSED;
    PlaySound(SE_PAUSE);
  } else if (s->state != PAUSE_PAUSED) {
    return 0;
  }

  // 2. Held: nothing is drawn, the screen keeps the last presented picture.
  if (!WaitForPauseRelease()) return 0;

  // 3. The picture, taken after the release.
  const int picture = TakeFrozenPicture();

  // 4. Paused until the next press.
  while (gRunning != 0) {
    SceneCheck();
    ClearDisplayList();
    if (PauseButtonHeld()) break;
    ReadAllKeys(gKeyState);
    QueueImage(0, 0, 0, picture, 1, 0, -1, 1);
    DrawCaption(LAYER_PAUSE_CAPTION, "PAUSE", 5, PAUSE_CAPTION_X, PAUSE_CAPTION_Y, 7, 0);
    FlushDisplayList();
    EndFrame();
    if (BackToTitle()) {
      DeleteImage(picture, 0);
      return 0;
    }
  }

  // 5. Unpause on the press; play goes on after the release.
  PlaySound(SE_PAUSE);

  // 6.
  if (!WaitForPauseRelease()) {
    DeleteImage(picture, 0);
    return 0;
  }

  // 7.
  gObjectSlots[slot].state = PAUSE_WATCHING;
  DeleteImage(picture, 0);
  return 0;
}
