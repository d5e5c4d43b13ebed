// Timeline event dispatch: every timeline record of a stage goes to that
// stage's event script. Also the placement values that all the scripts
// compute first, the field's edge tables and the movement-script start.
#include <cstdint>

#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "actors/services.h"
#include "stages/services.h"

// Edges of the visible field at depths 200, 400, 600, 800 and 1000.
const int gEdgeLeftX[EDGE_DEPTHS] = {-5120, -11520, -17920, -24320, -30720};
const int gEdgeRightX[EDGE_DEPTHS] = {7680, 14080, 20480, 26880, 33280};
const int gEdgeTopY[EDGE_DEPTHS] = {-7040, -15840, -24640, -33440, -42240};
const int gEdgeBottomY[EDGE_DEPTHS] = {1920, 1920, 1920, 1920, 1920};
const int gLowFlightY[EDGE_DEPTHS] = {-1000, -2500, -4000, -5500, -7000};

namespace {

// 32-bit wrapping arithmetic: timeline values come from a file and may be anything.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division; the one overflowing quotient wraps as the machine would.
int32_t WrapDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return WrapMul(a, -1);
  return a / b;
}

}  // namespace

bool ComputeEventPlacement(int x, int y, EventPlacement& out) {
  if (gScrollSpeedZ == 0) return false;
  const int32_t travel = WrapMul(WrapSub(gSpawnZ, gPlayerPlaneZ), gPanSpeedX);
  out.panShift = WrapMul(-8, WrapDiv(travel, gScrollSpeedZ));
  out.planeX = WrapSub(WrapMul(8, x), 1280);
  out.eventX = WrapAdd(out.planeX, out.panShift);
  out.eventY = WrapSub(WrapMul(8, y), 960);
  out.spawnZ = gSpawnZ;
  return true;
}

void StartMoveScript(int slot, int script, int step, int wait) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;
  s->scriptIndex = script;
  s->scriptStep = step - 1;
  s->scriptWait = wait;
}

int EventScriptStageOf(int stageNumber) {
  if (stageNumber >= 2 && stageNumber <= 17) return stageNumber;
  if (stageNumber == 99) return 99;
  if (stageNumber == 18 || stageNumber == 98) return 0;
  return 1;
}

int RunStageEvent(int code, int x, int y, int z) {
  const int stage = EventScriptStageOf(gStageNumber);
  switch (stage) {
    case 1:
    case 2:
    case 3:
    case 4: return RunStageEvents01To04(stage, code, x, y);
    case 5: return RunStage05Events(code, x, y);
    case 6: return RunStage06Events(code, x, y);
    case 7: return RunStage07Events(code, x, y);
    case 8: return RunStage08Events(code, x, y);
    case 9: return RunStage09Events(code, x, y);
    case 10: return RunStage10Events(code, x, y);
    case 11: return RunStage11Events(code, x, y);
    case 12: return RunStage12Events(code, x, y);
    case 13: return RunStage13Events(code, x, y, z);
    case 14: return RunStage14Events(code, x, y);
    case 15: return RunStage15Events(code, x, y);
    case 16: return RunStage16Events(code, x, y);
    case 17: return RunStage17Events(code, x, y);
    case 99: return RunEndingRollPage(code);
    default: return -1;  // stages without timeline events
  }
}
