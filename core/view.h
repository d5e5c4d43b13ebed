// The view of the play field: where the vanishing point and the horizon
// sit, how far the world pans and scrolls past the player each frame, the
// floor and ceiling colours with their targets and fade steps, and the
// height factor of the floor shadows. The floor object, the player forms,
// the stage flows and the run reset set these; the floor renderer and the
// depth draws read them.
#pragma once

enum { VIEW_COLOUR_CHANNELS = 3 };  // red, green, blue

// ---------------------------------------------------------------- view point
extern int gVanishX;                // x of the vanishing point, pixels (160 normally)
extern int gHorizonY;               // horizon row, pixels (230 in play, 160 at the title)
extern double gShadowFactor;        // floor-shadow height factor

// ---------------------------------------------------------------- pan
// Per-frame movement of world-fixed objects: sideways by gPanSpeedX pixels
// (8 field units each), up or down by gPanSpeedY.
extern int gPanSpeedX;
extern int gPanSpeedY;

// ---------------------------------------------------------------- floor and ceiling
extern int gFloorColour[VIEW_COLOUR_CHANNELS];          // draw brightness of the floor
extern int gFloorColourTarget[VIEW_COLOUR_CHANNELS];    // floor colour asked for
extern double gFloorColourStep[VIEW_COLOUR_CHANNELS];   // per-frame step (or blend start) of a fade
extern int gCeilingColour[VIEW_COLOUR_CHANNELS];        // draw brightness of the ceiling band
extern int gCeilingColourTarget[VIEW_COLOUR_CHANNELS];
extern double gCeilingColourStep[VIEW_COLOUR_CHANNELS];
extern int gCeilingMode;            // 1 ceiling band shown, 0 retracting
extern int gCeilingY;               // lowest row of the ceiling band; below 0 = no ceiling
