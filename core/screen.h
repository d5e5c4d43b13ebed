// Frame pacing, screen modes and the mode notice.
#pragma once

extern int gFrameTimes[60];     // due times within a group of 60 frames (ms)
extern int gPaceFrameIndex;
extern int gPaceGroupStart;
extern int gFramesPerSecond;
extern int gFramesThisSecond;
extern int gSecondStartTime;

extern int gWindowed;           // 1 window, 0 full screen
extern int gLargeScreen;        // 1 = doubled 320x240 picture on a 640x480 mode
extern int gStereoMode;         // 0 single view, 1 and 2 side by side
extern double gWindowScale;     // window magnification, 1.0 .. the largest that fits
extern int gModeNoticeTimer;    // frames left of the mode notice

int PaceFrame();
int ResetFramePacing();
int ApplyScreenMode();
int ToggleWindowMode();
int ChangeWindowScale(int direction);   // 0 larger, 1 smaller
int DrawModeNotice();
// Clamps a window scale to 1.0 .. the largest that fits the desktop (at most 8).
double ClampWindowScale(double scale);
