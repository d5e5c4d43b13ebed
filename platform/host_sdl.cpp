// The SDL host: one window that shows each finished frame (a streaming
// texture scaled with nearest-neighbour sampling), the keyboard by PC scan
// code, game controllers through SDL's mapping database (opened at start and
// when plugged in) and the mouse buttons.
#include <cstdio>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Once this many controllers are open, OpenController ignores further ones until a slot is free.
constexpr int kMaxControllers = 4;

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
// The size of the current texture, or 0 by 0 when there is none. A mismatch with the wanted size
// makes the callers build a new one.
int gTextureWidth = 0, gTextureHeight = 0;
// The setting last asked of the renderer; SdlHostApplyScreen compares against it so that it calls
// SDL only on a change.
bool gVSyncOn = false;
// Set by a quit event and cleared when SdlHostPump reports it, so each request is reported once.
bool gCloseRequested = false;
// Tells ShutDownAll that there are SDL subsystems to give back.
bool gSubsystemsUp = false;

struct Controller {
  SDL_GameController* handle = nullptr;
  // SDL's instance id, which stays the same while the controller is connected; device indexes can
  // shift when another one comes or goes.
  SDL_JoystickID id = -1;
};
Controller gControllers[kMaxControllers];

// SDL scancode -> PC set-1 scan code (extended keys as 0x80 + code).
unsigned char gScanCodes[SDL_NUM_SCANCODES];

// Fills the table on the first call and returns at once afterwards, so callers need not care about
// the order. Several SDL keys may share a PC code, as both Return keys do with 0x1C. The up arrow
// shows the extended form: 0x80 + 0x48 = 0xC8.
void BuildScanCodeTable() {
  static bool built = false;
  if (built) return;
  built = true;
  struct Pair {
    SDL_Scancode sdl;
    unsigned char pc;
  };
  static const Pair kPairs[] = {
      {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
      {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
      {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
      {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
      {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
      {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
      {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_RETURN2, 0x1C},
      {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20},
      {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
      {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
      {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
      {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34},
      {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
      {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
      {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
      {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
      {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
      {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
      {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
      {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
      {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
      {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
      {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65},
      {SDL_SCANCODE_F15, 0x66}, {SDL_SCANCODE_INTERNATIONAL2, 0x70}, {SDL_SCANCODE_LANG3, 0x70},
      {SDL_SCANCODE_LANG4, 0x70}, {SDL_SCANCODE_INTERNATIONAL1, 0x73}, {SDL_SCANCODE_INTERNATIONAL4, 0x79},
      {SDL_SCANCODE_INTERNATIONAL5, 0x7B}, {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
      {SDL_SCANCODE_KP_EQUALSAS400, 0x8D}, {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_LANG5, 0x94},
      {SDL_SCANCODE_STOP, 0x95}, {SDL_SCANCODE_AUDIONEXT, 0x99}, {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_AUDIOMUTE, 0xA0},
      {SDL_SCANCODE_CALCULATOR, 0xA1}, {SDL_SCANCODE_AUDIOPLAY, 0xA2}, {SDL_SCANCODE_AUDIOSTOP, 0xA4},
      {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0}, {SDL_SCANCODE_AC_HOME, 0xB2},
      {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
      {SDL_SCANCODE_SYSREQ, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
      {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
      {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
      {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
      {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
      {SDL_SCANCODE_APPLICATION, 0xDD}, {SDL_SCANCODE_MENU, 0xDD}, {SDL_SCANCODE_POWER, 0xDE},
      {SDL_SCANCODE_SLEEP, 0xDF}, {SDL_SCANCODE_AC_SEARCH, 0xE5}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
      {SDL_SCANCODE_AC_REFRESH, 0xE7}, {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9},
      {SDL_SCANCODE_AC_BACK, 0xEA}, {SDL_SCANCODE_COMPUTER, 0xEB}, {SDL_SCANCODE_MAIL, 0xEC},
      {SDL_SCANCODE_MEDIASELECT, 0xED},
  };
  // Zero marks a key without a PC code, and the readers of the table rely on that.
  std::memset(gScanCodes, 0, sizeof gScanCodes);
  for (const Pair& p : kPairs) gScanCodes[p.sdl] = p.pc;
}

// Asks SDL as well as the flag, so the input calls do nothing once the video has been shut down
// elsewhere.
bool VideoUp() { return gSubsystemsUp && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // The same controller can be reported twice, by the loop in SdlHostStart and by SDL's own added
  // event, so one that is already open is skipped.
  for (const Controller& c : gControllers) {
    if (c.handle && c.id == id) return;
  }
  for (Controller& c : gControllers) {
    if (!c.handle) {
      c.handle = SDL_GameControllerOpen(deviceIndex);
      // When opening fails the handle stays null, which leaves the slot free for the next try.
      c.id = c.handle ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.handle)) : -1;
      return;
    }
  }
}

// Takes the instance id that a removal event carries, not a device index as OpenController does.
void CloseController(SDL_JoystickID id) {
  for (Controller& c : gControllers) {
    if (c.handle && c.id == id) {
      SDL_GameControllerClose(c.handle);
      c.handle = nullptr;
      c.id = -1;
    }
  }
}

// The first open controller stands for pad 1.
SDL_GameController* FirstController() {
  // Slot order decides: when the controller in the first slot is unplugged the next one takes
  // over, and a newly connected one fills the free slot and comes first again.
  for (const Controller& c : gControllers) {
    if (c.handle) return c.handle;
  }
  return nullptr;
}

int AxisToRange(Sint16 v) {
  // Scales to thousandths and drops the fraction: 32767 gives 1000, 16384 gives 500 and -32768
  // gives -1000.
  int r = static_cast<int>(v) * 1000 / 32767;
  return r < -1000 ? -1000 : (r > 1000 ? 1000 : r);
}

// The window's size in window mode: the shown size times the scale.
void WindowSize(int* w, int* h) {
  const PlatformSettings* s = GetPlatformSettings();
  int dw = 0, dh = 0;
  PlatformDisplaySize(&dw, &dh);
  double sx = s->windowScaleX, sy = s->windowScaleY;
  // Written as a negated comparison so that a NaN also becomes 1. With the upper limit below, the
  // scale lies between 1 and 8: 320x240 at 2.5 gives 800x600.
  if (!(sx >= 1.0)) sx = 1.0;
  if (!(sy >= 1.0)) sy = 1.0;
  if (sx > 8.0) sx = 8.0;
  if (sy > 8.0) sy = 8.0;
  *w = static_cast<int>(std::lround(dw * sx));
  *h = static_cast<int>(std::lround(dh * sy));
}

// Replaces the screen texture and needs a live renderer. The old texture is destroyed first, so
// after a failure there is none at all.
bool MakeTexture(int w, int h) {
  if (gTexture) SDL_DestroyTexture(gTexture);
  gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!gTexture) {
    // The zero size differs from that of a real frame, so the next SdlHostPresent tries again.
    gTextureWidth = gTextureHeight = 0;
    return false;
  }
  SDL_SetTextureBlendMode(gTexture, SDL_BLENDMODE_NONE);
  // Nearest-neighbour whatever the scale-quality hint says.
  SDL_SetTextureScaleMode(gTexture, SDL_ScaleModeNearest);
  gTextureWidth = w;
  gTextureHeight = h;
  return true;
}

// Each part is checked and then cleared, so this serves a start that failed halfway as well as a
// normal end, and a second call does nothing.
void ShutDownAll() {
  for (Controller& c : gControllers) {
    if (c.handle) SDL_GameControllerClose(c.handle);
    c.handle = nullptr;
    c.id = -1;
  }
  // Goes before the renderer, because destroying a renderer also frees its textures and would
  // leave this pointer stale.
  if (gTexture) SDL_DestroyTexture(gTexture);
  gTexture = nullptr;
  gTextureWidth = gTextureHeight = 0;
  if (gRenderer) SDL_DestroyRenderer(gRenderer);
  gRenderer = nullptr;
  if (gWindow) SDL_DestroyWindow(gWindow);
  gWindow = nullptr;
  if (gSubsystemsUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  gSubsystemsUp = false;
}

// Says on standard error why the window could not be made, so a failed
// start is never silent, then gives the start's failure result.
int FailStart(const char* what) {
  std::fprintf(stderr, "Quorvant: could not %s: %s\n", what, SDL_GetError());
  return -1;
}

}  // namespace

int SdlHostStart() {
  BuildScanCodeTable();
  gCloseRequested = false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Keeps a full-screen window on show when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return FailStart("start the video");
  gSubsystemsUp = true;
  // Without controller support the game still runs on the keyboard.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  const PlatformSettings* s = GetPlatformSettings();
  int w = 0, h = 0;
  WindowSize(&w, &h);
  // Made as a window, then taken to full screen (below, once the renderer
  // exists: making it may rebuild the window) the same way as a later
  // switch, which also covers the desktop when no window manager does.
  gWindow = SDL_CreateWindow(s->title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
  if (!gWindow) {
    // The message is printed before the cleanup, whose SDL calls could replace the error text.
    FailStart("open the window");
    ShutDownAll();
    return -1;
  }
  gVSyncOn = s->waitVSync != 0;
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (gVSyncOn ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  gRenderer = SDL_CreateRenderer(gWindow, -1, rflags);
  // Without an accelerated renderer the game falls back to drawing in software.
  if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!gRenderer) {
    FailStart("make a renderer");
    ShutDownAll();
    return -1;
  }
  // When full screen is refused the window is put back, and the setting is corrected so that it
  // matches what is on show.
  if (!s->windowed && SdlHostApplyWindowMode(0) != 0) {
    SdlHostApplyWindowMode(1);
    GetPlatformSettings()->windowed = 1;
  }
  // The texture has the game's logical size; the scaling to the window happens in SdlHostPresent.
  int lw = 0, lh = 0;
  PlatformLogicalSize(&lw, &lh);
  if (!MakeTexture(lw, lh)) {
    FailStart("make the screen texture");
    ShutDownAll();
    return -1;
  }
  // The keyboard is read as key states, so text input, which SDL may have switched on with the
  // video, is not needed.
  SDL_StopTextInput();
  // Controller support may have failed to start above, and then there is nothing to list.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  }
  // Shows black until the first frame arrives.
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gRenderer);
  SDL_RenderPresent(gRenderer);
  return 0;
}

void SdlHostShutdown() {
  ShutDownAll();
  gCloseRequested = false;
}

// Empties the event queue, keeps the list of controllers up to date and returns -1 once for a
// close request, otherwise 0.
int SdlHostPump() {
  if (!VideoUp()) return 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        gCloseRequested = true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added controller this field is a device index; for a removed one, below, it is
        // the instance id.
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
      default:
        break;
    }
  }
  if (gCloseRequested) {
    gCloseRequested = false;
    return -1;
  }
  return 0;
}

// Uploads the frame, fits it into the output with its aspect kept, and shows it centred on black.
void SdlHostPresent(const uint32_t* pixels, int width, int height) {
  if (!gRenderer || !pixels || width <= 0 || height <= 0) return;
  if ((width != gTextureWidth || height != gTextureHeight) && !MakeTexture(width, height)) return;
  // The pitch is in bytes at 4 per pixel: 1280 for a frame 320 wide.
  SDL_UpdateTexture(gTexture, nullptr, pixels, width * 4);
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(gRenderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  SDL_Rect dst{0, 0, ow, oh};
  bool fullScreen = (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
  // Integer division gives the largest whole multiple that fits: 320x240 on 1920x1080 gives min(6,
  // 4) = 4, so 1280x960 at (320, 60). It is 0 when the output is smaller than the frame, which
  // then takes the other branch.
  int k = std::min(ow / width, oh / height);
  if (fullScreen && k >= 1) {
    // Whole multiples keep every pixel the same size.
    dst.w = width * k;
    dst.h = height * k;
  } else {
    // Aspect kept, letterboxed.
    double scale = std::min(static_cast<double>(ow) / width, static_cast<double>(oh) / height);
    // For 320x240 in a 1000x600 window the scale is min(3.125, 2.5) = 2.5, so the picture is
    // 800x600 and starts at x = 100.
    dst.w = static_cast<int>(std::lround(width * scale));
    dst.h = static_cast<int>(std::lround(height * scale));
  }
  dst.x = (ow - dst.w) / 2;
  dst.y = (oh - dst.h) / 2;
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  // Clears the whole output in each frame, because the bars beside the picture are not drawn
  // otherwise and a presented buffer's old contents cannot be relied on.
  SDL_RenderClear(gRenderer);
  SDL_RenderCopy(gRenderer, gTexture, nullptr, &dst);
  SDL_RenderPresent(gRenderer);
}

// Returns 0 when the mode was taken, or 1 when SDL refused it or there is no window. The caller
// records the setting.
int SdlHostApplyWindowMode(int windowed) {
  if (!gWindow) return 1;
  if (!windowed && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) == 0) {
    // Cover the desktop first: without a window manager the full-screen
    // request alone leaves the window where it was, while SDL already draws
    // at the desktop's size.
    int display = SDL_GetWindowDisplayIndex(gWindow);
    SDL_Rect bounds{0, 0, 0, 0};
    // A negative index means that the display is unknown, and the first one is used instead.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
      SDL_SetWindowPosition(gWindow, bounds.x, bounds.y);
      SDL_SetWindowSize(gWindow, bounds.w, bounds.h);
    }
  }
  // The desktop variant keeps the display's own resolution instead of switching the video mode.
  const bool refused =
      SDL_SetWindowFullscreen(gWindow, windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  // A window (kept or restored) has the shown size times the scale.
  if (windowed || refused) {
    // After a refused switch this also undoes the enlargement to the desktop's size made above.
    int w = 0, h = 0;
    WindowSize(&w, &h);
    SDL_SetWindowSize(gWindow, w, h);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return refused ? 1 : 0;
}

// Brings the window, the vertical sync and the texture in line with the settings, touching just
// what differs.
void SdlHostApplyScreen() {
  if (!gWindow) return;
  const PlatformSettings* s = GetPlatformSettings();
  // A full-screen window keeps its size; the new scale is used when it returns to a window.
  if ((SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) == 0) {
    int w = 0, h = 0;
    WindowSize(&w, &h);
    int cw = 0, ch = 0;
    SDL_GetWindowSize(gWindow, &cw, &ch);
    // Resizing also centres the window, so it is left where the player put it unless the size
    // really changed.
    if (cw != w || ch != h) {
      SDL_SetWindowSize(gWindow, w, h);
      SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  bool vsync = s->waitVSync != 0;
  if (gRenderer && vsync != gVSyncOn) {
    SDL_RenderSetVSync(gRenderer, vsync ? 1 : 0);
    gVSyncOn = vsync;
  }
  int lw = 0, lh = 0;
  PlatformLogicalSize(&lw, &lh);
  // The logical size can change without the window changing, so the texture is checked on its own.
  if (gRenderer && (lw != gTextureWidth || lh != gTextureHeight)) MakeTexture(lw, lh);
}

void SdlHostReadInput(HostInputState* out) {
  // Everything starts as released, so without video or a controller the caller still gets a
  // complete state.
  std::memset(out, 0, sizeof *out);
  if (!VideoUp()) return;
  BuildScanCodeTable();
  // Nested polling loops read the input without the message pump; keep
  // their view fresh. Queued events (a close) wait for SdlHostPump.
  SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state) {
    for (int i = 0; i < count && i < SDL_NUM_SCANCODES; ++i) {
      // Keys are only ever set here, so where two SDL keys share a PC code, holding either one is
      // enough.
      if (state[i] && gScanCodes[i]) out->keys[gScanCodes[i]] = 1;
    }
  }
  if (SDL_GameController* c = FirstController()) {
    int bits = 0;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= PAD_DOWN;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= PAD_LEFT;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= PAD_RIGHT;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= PAD_UP;
    // The position in this list is the pad's button number: A sets PAD_BUTTON_1, B the next bit,
    // and the right stick's press PAD_BUTTON_1 shifted by 9.
    static const SDL_GameControllerButton kButtons[10] = {
        SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    };
    for (int i = 0; i < 10; ++i) {
      if (SDL_GameControllerGetButton(c, kButtons[i])) bits |= PAD_BUTTON_1 << i;
    }
    out->padBits = bits;
    out->stickX = AxisToRange(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    out->stickY = AxisToRange(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  }
  // SDL returns a mask of the held buttons, so any mouse button counts as held.
  out->mouseHeld = SDL_GetMouseState(nullptr, nullptr) != 0 ? 1 : 0;
}

void SdlHostSetTitle(const char* title) {
  if (gWindow) SDL_SetWindowTitle(gWindow, title ? title : "");
}

// Also works before the host has started, since it brings the video up for the query if needed.
// The outputs are written only on success.
bool SdlHostDesktopSize(int* width, int* height) {
  bool temporary = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    temporary = true;
  }
  SDL_Rect r{0, 0, 0, 0};
  int display = gWindow ? SDL_GetWindowDisplayIndex(gWindow) : 0;
  if (display < 0) display = 0;
  // The usable bounds leave out areas such as a task bar, so a window chosen by this size fits
  // beside them. The full desktop mode is the fallback.
  bool ok = SDL_GetDisplayUsableBounds(display, &r) == 0 && r.w > 0 && r.h > 0;
  if (!ok) {
    SDL_DisplayMode mode;
    ok = SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (ok) {
      r.w = mode.w;
      r.h = mode.h;
    }
  }
  // Undoes just the start made above; a running host keeps its video.
  if (temporary) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!ok) return false;
  *width = r.w;
  *height = r.h;
  return true;
}

// Builds the table itself, so it can be called before the host starts. Returns 0 for a code out of
// range or a key without a PC code.
int SdlScanCodeToPc(int sdlScancode) {
  BuildScanCodeTable();
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  return gScanCodes[sdlScancode];
}
