// Stand-ins for the bosses until their real code lands here: each does
// nothing and returns 0.
#include "bosses/services.h"

int UpdateBoss17(int /*slot*/) { return 0; }
