// Frame pacing against the millisecond clock, screen modes, the window hot
// keys and the short notice that confirms a mode change.
#include "core/screen.h"

#include <cstdint>

#include "core/input.h"
#include "core/main_loop.h"
#include "core/real.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "platform/platform.h"

int gFrameTimes[60];
int gPaceFrameIndex = 0;
int gPaceGroupStart = 0;
int gFramesPerSecond = 1;
int gFramesThisSecond = 1;
int gSecondStartTime = 0;

int gWindowed = 1;
int gLargeScreen = 0;
int gStereoMode = 0;
double gWindowScale = 1.0;
int gModeNoticeTimer = 0;

namespace {

// Clock differences that stay right when the millisecond count wraps: the
// clock runs over 31 bits (0 .. 2^31 - 1), so differences are taken modulo
// 2^31 and are never negative.
int ClockDiff(int later, int earlier) {
  return static_cast<int>((static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier)) & 0x7FFFFFFFu);
}

// A notice caption of the screen-mode change, at the top left.
template <int N>
void QueueNotice(const char (&text)[N], int y) {
  DrawCaption(999, text, N - 1, 0, y, 7, 1);
}

}  // namespace

double ClampWindowScale(double scale) {
  double most = static_cast<double>(GetMaxWindowScale());
  if (most > 8.0) most = 8.0;
  if (most < 1.0) most = 1.0;
  if (!(scale >= 1.0)) return 1.0;  // also catches a NaN read from a file
  if (scale > most) return most;
  return scale;
}

int ResetFramePacing() {
  gPaceFrameIndex = 0;
  gPaceGroupStart = 0;
  gFramesPerSecond = 1;
  gFramesThisSecond = 1;
  gSecondStartTime = 0;
  return 0;
}

int PaceFrame() {
  int now = GetMillisecondCount();
  int elapsed = ClockDiff(now, gPaceGroupStart);
  int index = (gPaceFrameIndex >= 0 && gPaceFrameIndex < 60) ? gPaceFrameIndex : 0;
  int due = gFrameTimes[index];
  // A clock that went backwards or wrapped reads as a late frame: never wait
  // more than one frame.
  if (elapsed >= 0 && due > elapsed) {
    int wait = due - elapsed - 1;
    if (wait > 17) wait = 17;
    if (wait > 0) Sleep(wait);
  }
  if (gSkipRaster == 0) PresentFrame();
  int t = GetMillisecondCount();
  gPaceFrameIndex = index + 1;
  if (gPaceFrameIndex >= 60) {
    gPaceFrameIndex = 0;
    gPaceGroupStart = t;
  }
  if (ClockDiff(t, gSecondStartTime) > 1000) {
    gFramesPerSecond = gFramesThisSecond;
    gFramesThisSecond = 0;
    gSecondStartTime = t;
  } else {
    gFramesThisSecond += 1;
  }
  return 0;
}

int ApplyScreenMode() {
  if (ChangeWindowMode(gWindowed != 0 ? 1 : 0) != 0) {
    gWindowed = 1 - (gWindowed != 0 ? 1 : 0);
    PlaySound(SE_REFUSED);
  }
  if (gLargeScreen != 0) {
    SetScreenMode(640, 480, 32, 60);
    SetEmulate320x240(1);
  } else {
    if (gStereoMode == 1 || gStereoMode == 2) {
      SetScreenMode(640, 480, 32, 60);
    } else {
      SetScreenMode(320, 240, 32, 60);
    }
    SetEmulate320x240(0);
  }
  // The largest window that fits depends on the screen size just chosen.
  double fitting = ClampWindowScale(gWindowScale);
  if (fitting != gWindowScale) {
    gWindowScale = fitting;
    SetWindowScale(gWindowScale, -1.0);
  }
  SetDrawTarget(DRAW_TARGET_BACK);
  ResetFramePacing();
  ForceSceneReload();
  return 0;
}

int ToggleWindowMode() {
  gWindowed = 1 - (gWindowed != 0 ? 1 : 0);
  ApplyScreenMode();
  WaitForInputRelease();
  return 0;
}

int ChangeWindowScale(int direction) {
  if (gWindowed == 0) return 0;
  if (direction == 0) {
    gWindowScale = RAdd(gWindowScale, 1.0);
  } else if (direction == 1) {
    gWindowScale = RSub(gWindowScale, 1.0);
  }
  // The scale is saved and re-applied at every start, so it stays within
  // what the desktop can show.
  gWindowScale = ClampWindowScale(gWindowScale);
  SetWindowScale(gWindowScale, -1.0);
  WaitForInputRelease();
  gModeNoticeTimer = 300;
  return 0;
}

int DrawModeNotice() {
  if (gModeNoticeTimer <= 0) return 0;
  gModeNoticeTimer -= 1;
  if (gWindowed == 1) {
    QueueNotice("WINDOW MODE", 0);
  } else {
    QueueNotice("FULL SCREEN", 0);
  }
  QueueNotice("SIZE", 10);
  int scale = RToInt(gWindowScale);
  DrawNumber(999, scale, 2, 35, 10, 7, 1);
  if (gLargeScreen == 0) {
    QueueNotice("NORMAL SCREEN", 20);
  } else {
    QueueNotice("LARGE SCREEN", 20);
  }
  return 0;
}
