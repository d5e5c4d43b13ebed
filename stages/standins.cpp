// Stand-ins for the stage flows until their real code lands here: each does
// nothing and returns the neutral value (0, or -1 where -1 means "none").
#include "stages/services.h"

int UpdateStageFlow(int /*slot*/) { return 0; }
int UpdateHorizonStrip(int /*slot*/) { return 0; }
int UpdateHalfSpeedLayer(int /*slot*/) { return 0; }
int UpdateFullSpeedLayer(int /*slot*/) { return 0; }
int UpdatePlayerShip(int /*slot*/) { return 0; }
int RunStageEvent(int /*code*/, int /*x*/, int /*y*/, int /*z*/) { return -1; }
