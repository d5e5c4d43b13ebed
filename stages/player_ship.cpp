// The player ship, a player form steered straight by the pad: eight
// directions at the slot's speed, the mapped shot button, the snapshot that
// enemies read, and the change into the continue prompt when it is spent.
#include <algorithm>
#include <cstring>

#include "actors/services.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "stages/services.h"

int UpdatePlayerShip(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr || slot != gInputSlot) return -1;
  ObjectSlot& s = *sp;
  const ImageSet& set = ImageSetFor(s.typeCode);

  const int dx = ((gPadBits & BTN_RIGHT) != 0 ? 1 : 0) - ((gPadBits & BTN_LEFT) != 0 ? 1 : 0);
  const int dy = ((gPadBits & BTN_DOWN) != 0 ? 1 : 0) - ((gPadBits & BTN_UP) != 0 ? 1 : 0);
  s.velX = WrapMul(dx, s.speed);
  s.velY = WrapMul(dy, s.speed);
  s.x = ClampInt(WrapAdd(s.x, s.velX), 0, std::max(0, FIELD_WIDTH - set.width));
  s.y = ClampInt(WrapAdd(s.y, s.velY), 0, std::max(0, FIELD_HEIGHT - set.height));

  if ((gPadBits & gButtonMap[0]) != 0) {
    if (gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0 && gPlayerControl[CONTROL_FIRE_DISABLED] == 0) {
      gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
      FireOneShot(s, s.x + set.width / 2, s.y + set.height / 2);
    }
  } else {
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;
  }

  std::memcpy(&gPlayerSnapshot, &s, sizeof(ObjectSlot));
  if (gPlayerSnapshot.hitPoints < 1) s.typeCode = OBJ_CONTINUE_PROMPT;
  return 0;
}
