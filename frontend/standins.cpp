// Stand-ins for the menus and game-flow screens until their real code lands:
// none are left.
#include "frontend/services.h"
