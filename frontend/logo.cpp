// The start-up logo: fades the logo picture in and out, then hands over to
// the title.
#include "actors/services.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "frontend/services.h"
#include "platform/platform.h"

int UpdateLogoScreen(int slot) {
  if (slot < 0 || slot >= OBJECT_SLOT_COUNT) return 0;
  ObjectSlot& logo = gObjectSlots[slot];
  if (logo.frameCount < 70) {
    logo.alpha += 4;
    if (logo.alpha > 255) logo.alpha = 255;
  }
  if (logo.frameCount > 240) logo.alpha -= 4;
  if (logo.alpha < 1 || (gPadBits & (BTN_1 | BTN_2)) != 0) {
    WaitForInputRelease();
    DeleteAllImages(0);
    gLoadedScene = SCENE_NONE;
    gFrameCounter = 0;
    ClearObjectsExcept(-1);
    ClearPlayerShots();
    ReturnToTitle(0);
  }
  return 0;
}
