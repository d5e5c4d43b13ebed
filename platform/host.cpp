// Settings, start and end of the platform, and the switch between the SDL
// host and the headless host.
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/internal.h"
#include "platform/platform.h"

#ifndef QV_DEFAULT_ARCHIVE_KEY
#define QV_DEFAULT_ARCHIVE_KEY "QVT"
#endif

namespace {

PlatformSettings MakeDefaultSettings() {
  PlatformSettings s{};
  s.windowed = 1;
  s.screenWidth = 320;
  s.screenHeight = 240;
  s.colourBits = 32;
  s.refreshRate = 60;
  s.emulate320x240 = 0;
  s.windowScaleX = 1.0;
  s.windowScaleY = 1.0;
  s.logOutput = 1;
  s.asyncLoad = 0;
  s.waitVSync = 1;
  s.colourReduction = 0;
  s.started = 0;
  s.refuseWindowModeChange = 0;
  s.title[0] = '\0';
  std::snprintf(s.archiveKey, sizeof s.archiveKey, "%s", QV_DEFAULT_ARCHIVE_KEY);
  std::snprintf(s.archiveExt, sizeof s.archiveExt, "%s", "dat");
  return s;
}

PlatformSettings gSettings = MakeDefaultSettings();
int gHostKind = HOST_SDL;
int gStartedKind = HOST_SDL;   // the host that is running while started
int gRendererWidth = 0, gRendererHeight = 0;

// Recreates the renderer's buffers when the logical size changed, then lets
// the host follow the new screen settings.
void ApplyScreenAfterStart() {
  if (!gSettings.started) return;
  int w = 0, h = 0;
  PlatformLogicalSize(&w, &h);
  if (w != gRendererWidth || h != gRendererHeight) {
    RendererStart(w, h);
    gRendererWidth = w;
    gRendererHeight = h;
  }
  HostApplyScreen();
}

}  // namespace

PlatformSettings* GetPlatformSettings() { return &gSettings; }

void SetHostKind(int kind) {
  if (kind == HOST_SDL || kind == HOST_HEADLESS) gHostKind = kind;
}

int GetHostKind() { return gHostKind; }

bool PlatformStarted() { return gSettings.started != 0; }

bool HostIsHeadless() { return (gSettings.started ? gStartedKind : gHostKind) == HOST_HEADLESS; }

void PlatformLogicalSize(int* width, int* height) {
  int w = 320, h = 240;
  if (!gSettings.emulate320x240 && gSettings.screenWidth == 640 && gSettings.screenHeight == 480) {
    w = 640;
    h = 480;
  }
  if (width) *width = w;
  if (height) *height = h;
}

void PlatformDisplaySize(int* width, int* height) {
  int w = 0, h = 0;
  PlatformLogicalSize(&w, &h);
  if (gSettings.emulate320x240) {
    w = 640;
    h = 480;
  }
  if (width) *width = w;
  if (height) *height = h;
}

// ---------------------------------------------------------------- the host switch

int HostStart() { return HostIsHeadless() ? HeadlessHostStart() : SdlHostStart(); }

void HostShutdown() {
  if (HostIsHeadless()) {
    HeadlessHostShutdown();
  } else {
    SdlHostShutdown();
  }
}

int HostPump() { return HostIsHeadless() ? HeadlessHostPump() : SdlHostPump(); }

void HostPresent(const uint32_t* pixels, int width, int height) {
  if (HostIsHeadless()) {
    HeadlessHostPresent(pixels, width, height);
  } else {
    SdlHostPresent(pixels, width, height);
  }
}

int HostApplyWindowMode(int windowed) {
  return HostIsHeadless() ? HeadlessHostApplyWindowMode(windowed) : SdlHostApplyWindowMode(windowed);
}

void HostApplyScreen() {
  if (!HostIsHeadless()) SdlHostApplyScreen();
}

void HostReadInput(HostInputState* out) {
  if (HostIsHeadless()) {
    HeadlessHostReadInput(out);
  } else {
    SdlHostReadInput(out);
  }
}

void HostSetTitle(const char* title) {
  if (!HostIsHeadless()) SdlHostSetTitle(title);
}

bool HostDesktopSize(int* width, int* height) {
  if (HostIsHeadless()) {
    // The headless host stands for an ordinary full-HD desktop.
    *width = 1920;
    *height = 1080;
    return true;
  }
  return SdlHostDesktopSize(width, height);
}

// ---------------------------------------------------------------- window and lifecycle

int SetWindowTitle(const char* title) {
  if (!title) title = "";
  std::snprintf(gSettings.title, sizeof gSettings.title, "%s", title);
  if (gSettings.started) HostSetTitle(gSettings.title);
  return 0;
}

int ChangeWindowMode(int windowed) {
  int want = windowed ? 1 : 0;
  if (!gSettings.started) {
    gSettings.windowed = want;
    return 0;
  }
  if (HostApplyWindowMode(want) != 0) return 1;
  gSettings.windowed = want;
  return 0;
}

int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
  // The game shows 320x240 or 640x480; a running host refuses other sizes
  // (before the start they are only recorded, and show as 320x240).
  bool known = (width == 320 && height == 240) || (width == 640 && height == 480);
  if (!known && gSettings.started) return -1;
  gSettings.screenWidth = width;
  gSettings.screenHeight = height;
  gSettings.colourBits = colourBits;
  gSettings.refreshRate = refreshRate;
  ApplyScreenAfterStart();
  return 0;
}

int SetEmulate320x240(int on) {
  gSettings.emulate320x240 = on ? 1 : 0;
  ApplyScreenAfterStart();
  return 0;
}

int SetWindowScale(double x, double y) {
  if (!(y > 0.0)) y = x;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    if (gSettings.started) return -1;
    x = y = 1.0;
  }
  gSettings.windowScaleX = x;
  gSettings.windowScaleY = y;
  ApplyScreenAfterStart();
  return 0;
}

int GetMaxWindowScale() {
  int dw = 0, dh = 0;
  if (!HostDesktopSize(&dw, &dh) || dw <= 0 || dh <= 0) return 1;
  int w = 0, h = 0;
  PlatformDisplaySize(&w, &h);
  int most = 1;
  for (int k = 2; k <= 8; ++k) {
    if (w * k <= dw && h * k <= dh) most = k;
  }
  return most;
}

int SetLogOutput(int on) {
  gSettings.logOutput = on ? 1 : 0;
  return 0;
}

int SetAsyncLoad(int on) {
  gSettings.asyncLoad = on ? 1 : 0;
  return 0;
}

int SetWaitForVSync(int on) {
  gSettings.waitVSync = on ? 1 : 0;
  if (gSettings.started) HostApplyScreen();
  return 0;
}

// A scene change frees every picture and loads the next scene's at once
// (megabytes each). Large blocks are kept in the heap rather than mapped
// and unmapped one by one, so the freed pages serve the new pictures
// instead of being handed back to the system and faulted in afresh.
static void KeepLargeBlocks() {
#if defined(__GLIBC__)
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

int SetColorReductionMode(int mode) {
  gSettings.colourReduction = mode;
  return 0;
}

int StartPlatform() {
  if (gSettings.started) return 0;
  KeepLargeBlocks();
  gStartedKind = gHostKind;
  int w = 0, h = 0;
  PlatformLogicalSize(&w, &h);
  RendererStart(w, h);
  gRendererWidth = w;
  gRendererHeight = h;
  // From here on HostIsHeadless() answers for the host that is running.
  gSettings.started = 1;
  if (HostStart() != 0) {
    gSettings.started = 0;
    RendererShutdown();
    gRendererWidth = gRendererHeight = 0;
    return -1;
  }
  AudioStart(gStartedKind == HOST_SDL);
  return 0;
}

int EndPlatform() {
  if (!gSettings.started) return 0;
  AudioShutdown();
  HostShutdown();
  RendererShutdown();
  gRendererWidth = gRendererHeight = 0;
  ResetInputSettings();
  gSettings.started = 0;
  return 0;
}

int ProcessWindowMessages() {
  if (!gSettings.started) return 0;
  int result = HostPump();
  AudioPump();
  return result;
}

int PresentFrame() {
  if (!gSettings.started) return -1;
  RendererCopyBackToFront();
  int w = 0, h = 0;
  const uint32_t* back = RendererBack(&w, &h);
  if (back && w > 0 && h > 0) HostPresent(back, w, h);
  AudioPump();
  return 0;
}
