// The platform layer: window, screen modes, images and drawing, sound and
// music, input, files and archives, clock, random numbers and the default
// font. Game code reaches SDL, vorbis and the operating system only through
// these functions.
//
// Conventions: every function that can fail returns -1 (or 0 where noted);
// handles are integers, negative = invalid, never reused within a run.
// Calls made before StartPlatform only record settings and never fail.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- hosts
// Two hosts stand behind the same calls: the SDL host (real window, audio
// device, keyboard and game controllers) and the headless host (no window,
// no device, a virtual clock, scripted input, a readable framebuffer, audio
// mixed into memory). Choose before StartPlatform; SDL is the default.
enum { HOST_SDL = 0, HOST_HEADLESS = 1 };
void SetHostKind(int kind);
int GetHostKind();

// ---------------------------------------------------------------- window and lifecycle
int SetWindowTitle(const char* title);
int ChangeWindowMode(int windowed);          // 1 window, 0 full screen; 0 = done, non-zero = refused
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
int SetEmulate320x240(int on);               // 1: a 640x480 mode that keeps a 320x240 target, shown twice as large
int SetWindowScale(double x, double y);      // y <= 0 means the same as x
int GetMaxWindowScale();                     // largest whole scale that fits the desktop, 1..8
int SetLogOutput(int on);
int SetAsyncLoad(int on);
int SetWaitForVSync(int on);
int SetColorReductionMode(int mode);
int StartPlatform();                         // 0, or -1 when the platform cannot start
int EndPlatform();
int ProcessWindowMessages();                 // -1 when the window was closed, else 0
int PresentFrame();                          // shows the back buffer; the back buffer keeps its pixels
void Sleep(int milliseconds);

// ---------------------------------------------------------------- images
// Pixels are 32-bit 0x00RRGGBB. Black (0,0,0) is transparent when a draw's
// transparency flag is set; (1,0,0) is opaque.
int LoadImageFile(const char* path, int flag);                    // archive-aware; -1 on failure
int DeriveSubImage(int x, int y, int width, int height, int source); // shares pixels; -1 if not inside
int GetImageSize(int handle, int* width, int* height);            // -1 for an invalid handle (sizes untouched)
int DeleteImage(int handle, int flag);
int DeleteAllImages(int flag);                                    // also frees captures and MakeGraph images
int MakeGraph(int width, int height);                             // a blank (black) image
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image); // current target's rectangle to image at (0,0)
// Load a BMP from memory (used by the file loaders and the tests).
int LoadImageFromMemory(const void* data, int size);

// ---------------------------------------------------------------- drawing
enum { DRAW_TARGET_BACK = -2, DRAW_TARGET_FRONT = -4 };
int SetDrawTarget(int target);               // -2 back buffer, -4 the last presented picture, or an image handle
int GetDrawTargetSize(int* width, int* height);
int ClearDrawTarget();                       // fills the target black, whole (clip ignored)
uint32_t MakeColor(int red, int green, int blue);

// Blend modes: 0 none, 1 alpha, 2 additive, 3 subtractive, 4 multiply; param clamped to 0..255.
int SetBlendMode(int mode, int param);
int SetDrawBrightness(int red, int green, int blue);
int SetClipRect(int x1, int y1, int x2, int y2);   // right and bottom exclusive; clipped to the target
int ResetClipRect();                                // the whole target

int DrawImage(int x, int y, int handle, int transFlag);
int DrawImageMirrored(int x, int y, int handle, int transFlag);
// Centred on (x, y), scaled, turned clockwise by angle (radians); turnFlag mirrors left-right.
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transFlag, int turnFlag);
// The picture's point (cx, cy) lands on (x, y); scaled and turned about it.
int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle, int handle,
                          int transFlag, int turnFlag);
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transFlag);
int PlotPixel(int x, int y, uint32_t colour);
int DrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness);
int DrawRect(int x1, int y1, int x2, int y2, uint32_t colour, int fill);   // right and bottom exclusive
int DrawCircleShape(int x, int y, int radius, uint32_t colour, int fill);
int DrawEllipse(int x, int y, int radiusX, int radiusY, uint32_t colour, int fill);

// Default font (16-pixel embedded glyphs). Text is UTF-8.
int DrawDefaultText(int x, int y, uint32_t colour, const char* text);
int DrawDefaultTextFormat(int x, int y, uint32_t colour, const char* format, ...);

// ---------------------------------------------------------------- sound and music
// Load modes: 0 decode into memory, 2 keep compressed and decode while playing.
int SetSoundLoadMode(int mode);
int LoadSound(const char* path, int bufferCount, int sharedHandle); // archive-aware; -1 on failure
int DeleteSound(int handle, int flag);
int SetSoundPosition(int samples, int handle);
int SetSoundLoopPoint(int milliseconds, int handle);
// Play types: 1 background (once), 3 loop. fromStart 1 = from the start, 0 = from the set position.
enum { PLAY_BACK = 1, PLAY_LOOP = 3 };
int PlaySoundHandle(int handle, int playType, int fromStart);
int StopSoundHandle(int handle);
int CheckSoundPlaying(int handle);            // 1 playing, 0 not, -1 invalid handle
// 0..255, clamped: amplitude gain sqrt(volume / 255), 255 full, 15 about -12 dB, 0 silent.
int SetSoundVolume(int volume, int handle);

// ---------------------------------------------------------------- input
// Pad bits of pad 1 combined with the keyboard.
enum {
  PAD_DOWN = 0x1, PAD_LEFT = 0x2, PAD_RIGHT = 0x4, PAD_UP = 0x8,
  PAD_BUTTON_1 = 0x10,  // buttons 1..10 are 0x10 << 0..9
  PAD_BUTTON_BITS = 0x3FF0,  // every button bit a pad or the keyboard can produce
};
enum { PAD_1_WITH_KEYBOARD = 4097 };
int GetPadState(int pad);
int ReadAllKeys(unsigned char keys[256]);     // 1 = held, indexed by PC scan code
int MapKeysToPadBits(int pad, int bits, int key1, int key2, int key3, int key4);
int SetPadDeadZone(int pad, double zone);
int GetStickState(int pad, int* x, int* y);   // -1000..1000 after the dead zone
int CheckAnyInputHeld();                      // non-zero when any key, pad or mouse button is held

// Scan codes the game tests.
enum {
  KEY_ESCAPE = 1, KEY_RETURN = 28, KEY_LALT = 56, KEY_F1 = 59, KEY_F2 = 60, KEY_F4 = 62,
  KEY_F5 = 63, KEY_F6 = 64, KEY_F7 = 65, KEY_F8 = 66, KEY_F11 = 87, KEY_F12 = 88, KEY_RALT = 184,
};

// ---------------------------------------------------------------- files
// Paths use '\' and mixed case; names are looked up without regard to case.
// The archive-aware reader reads "folder\name" from "folder.<ext>" when that
// archive exists, else the plain file. ArchiveOpen gives 0 when missing.
int SetArchiveKey(const char* key);
int SetArchiveExtension(const char* ext);
int ArchiveOpen(const char* path);
int ArchiveSize(int file);                    // bytes, -1 for a bad handle
int ArchiveRead(void* buffer, int bytes, int file);  // bytes read, -1 for a bad handle
int ArchiveClose(int file);
// Whole-file access to plain files of the working directory.
int ReadPlainFile(const char* path, void* buffer, int maxBytes);   // bytes read, -1 when it cannot be opened
// Writes to a temporary file in the same folder and renames it over the old
// one only when the whole write succeeded. 0, or -1 on any failure.
int WritePlainFile(const char* path, const void* data, int bytes);
int MakeFolder(const char* path);
// 1 when the working directory holds the data folder `name` (any case) or
// its archive "name.<ext>", else 0.
int CheckDataFolder(const char* name);
// The working directory's absolute path; 0, or -1 when it does not fit.
int GetWorkingFolder(char* out, int size);
// Writes a line for the player to standard error.
int ReportError(const char* text);

// ---------------------------------------------------------------- clock, date, locale
int GetMillisecondCount();                    // uptime-like; wraps at 2^31
struct LocalDateTime { int year, month, day, hour, minute, second; };
int GetLocalDateTime(LocalDateTime* out);
// Country name: "Japan" for a Japanese locale, else the system's name.
int GetCountryName(char* out, int size);

// ---------------------------------------------------------------- random
// MT19937 seeded by the 69069 rule; GetRandomUpTo(n) = (next * (n + 1)) >> 32.
// Seed 0 (an all-zero stream under that rule) seeds with the default 4357.
int SeedRandom(uint32_t seed);
int GetRandomUpTo(int n);
// Where the generator stands: the seed it was last seeded with (as used, so
// seed 0 reads as the default seed; 0 before any seeding) and the number of
// outputs drawn since. Two runs that drew the same numbers stand alike.
struct RandomPosition {
  uint32_t seed;
  uint64_t draws;
};
RandomPosition GetRandomPosition();

// ---------------------------------------------------------------- headless host
// Only meaningful on the headless host (tests and tools).
void HeadlessSetClock(int milliseconds);      // the virtual clock; Sleep advances it
void HeadlessSetPadBits(int bits);            // extra pad bits held
void HeadlessSetKey(int scanCode, int held);  // keyboard by scan code
void HeadlessSetStick(int x, int y);          // raw stick -1000..1000 before the dead zone
void HeadlessSetMouseHeld(int held);
void HeadlessCloseWindow();                   // the next ProcessWindowMessages reports a close
// on 1: the plain files, folders and archives of the working directory are
// kept in memory instead (emptied now), for fast tests and fuzzing; on 0:
// back to the disk. Either way the memory files are dropped.
void HeadlessUseMemoryFiles(int on);
// Called at every GetPadState, so a test can change the held input while the
// game polls inside its own loops (the hook gets the virtual clock).
void HeadlessSetInputHook(void (*hook)(int clockMs, void* user), void* user);
// The current back buffer (or the last presented frame) as 0x00RRGGBB pixels.
const uint32_t* HeadlessBackBuffer(int* width, int* height);
const uint32_t* HeadlessPresentedFrame(int* width, int* height);
int HeadlessPresentCount();
// Mixes the given number of stereo frames of the current audio into out (interleaved L, R).
void HeadlessMixAudio(int16_t* out, int frames);
void HeadlessSetLocale(const char* locale);   // overrides LC_ALL/LC_MESSAGES/LANG for the country query
// Recorded settings, so tests can check what the game asked for.
struct PlatformSettings {
  int windowed, screenWidth, screenHeight, colourBits, refreshRate, emulate320x240;
  double windowScaleX, windowScaleY;
  int logOutput, asyncLoad, waitVSync, colourReduction, started;
  int refuseWindowModeChange;                 // tests set this to make ChangeWindowMode refuse
  char title[64];
  char archiveKey[8];
  char archiveExt[8];
};
PlatformSettings* GetPlatformSettings();
