// Stand-ins for the menus and game-flow screens until their real code lands
// here: each does nothing and returns 0.
#include "frontend/services.h"

int UpdateStageSelectScreen(int /*slot*/) { return 0; }
int UpdateReplayScreen(int /*slot*/) { return 0; }
int DrawStageSelectScreen(int /*slot*/) { return 0; }
int DrawReplayScreen(int /*slot*/) { return 0; }
