// The view state of the play field, with its start-up values (the run reset
// sets them again for every run).
#include "core/view.h"

int gVanishX = 160;
int gHorizonY = 230;
double gShadowFactor = 0.1;

int gPanSpeedX = 0;
int gPanSpeedY = 0;

int gFloorColour[VIEW_COLOUR_CHANNELS] = {50, 50, 50};
int gFloorColourTarget[VIEW_COLOUR_CHANNELS] = {100, 170, 100};
double gFloorColourStep[VIEW_COLOUR_CHANNELS] = {0.0, 0.0, 0.0};
int gCeilingColour[VIEW_COLOUR_CHANNELS] = {100, 255, 100};
int gCeilingColourTarget[VIEW_COLOUR_CHANNELS] = {100, 255, 100};
double gCeilingColourStep[VIEW_COLOUR_CHANNELS] = {0.0, 0.0, 0.0};
int gCeilingMode = 0;
int gCeilingY = -1;
