// The program's spine: start-up, the frame loop, the frame tail with its hot
// keys, shut-down, and the start-up tables every other module reads.
#pragma once

#include <cstdint>

extern int gRunning;            // the main loop runs while non-zero
extern int gFrameCounter;       // +1 per frame, wraps 65535 -> 0
// 1: frames run without making pixels (the replay verifier, fast tests): the
// draw pass still runs and queues its commands (it also records the lock-on
// positions), but the display list is not executed, the screen is not
// cleared and no picture is presented. Play is the same either way.
extern int gSkipRaster;
extern uint32_t gColours[8];    // white, light red, light blue, green, yellow, near-black, grey, pink
extern double gSinTable[360];   // sine of whole degrees
extern double gCosTable[360];   // cosine of whole degrees (copies of the sine table)

enum {
  COLOUR_WHITE = 0, COLOUR_LIGHT_RED = 1, COLOUR_LIGHT_BLUE = 2, COLOUR_GREEN = 3,
  COLOUR_YELLOW = 4, COLOUR_NEAR_BLACK = 5, COLOUR_GREY = 6, COLOUR_PINK = 7,
};

// The archive key handed to the platform at start-up (three upper-case letters).
extern const char* gArchiveKey;

int WinMain();                  // -1 when the platform fails to start, else 0 after shut-down
int RunFrame();
int DrawFrame();
int EndFrame();                 // -1 when the game is to end
int InitStartupTables();
int MakeColours();
int BindPauseKey();
// One pass of the frame loop body (scene switch .. EndFrame); used by WinMain and the tests.
void RunMainLoopFrame();
// Start-up up to the creation of the logo object (steps 1-18); 0, or -1 when the platform failed.
int StartGame();
// Shut-down after the loop: delete images, end the platform, save both files.
void ShutDownGame();
