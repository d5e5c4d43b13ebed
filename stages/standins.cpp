// Stand-ins for the stage flows until their real code lands here: each does
// nothing and returns the neutral value (0, or -1 where -1 means "none").
#include "stages/services.h"

int RunEpilogueState(int /*flowSlot*/) { return 0; }
int RunEndingRollFlow(int /*flowSlot*/) { return 0; }
int RunEndingRollPage(int /*page*/) { return -1; }
