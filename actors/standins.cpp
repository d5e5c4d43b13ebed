// Stand-ins for the actors until their real code lands here: each does
// nothing and returns the neutral value (0, or -1 where -1 means "none").
#include "actors/services.h"

#include "core/display_list.h"
#include "core/update_pass.h"

int gPanSpeedX = 0;
int gPanSpeedY = 0;
int gHorizonY = 230;
double gShadowFactor = 0.1;
int gShotType = 1;
int gShotCooldown = 10;
