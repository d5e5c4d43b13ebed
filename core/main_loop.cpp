// Start-up, the frame loop, the frame tail and shut-down.
#include "core/main_loop.h"


#include "actors/services.h"
#include "core/config.h"
#include "core/data_check.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/trig.h"
#include "core/update_pass.h"
#include "frontend/services.h"
#include "platform/platform.h"

#ifndef QV_ARCHIVE_KEY
#define QV_ARCHIVE_KEY "QVT"
#endif

int gRunning = 1;
int gFrameCounter = 0;
int gSkipRaster = 0;
uint32_t gColours[8];
double gSinTable[360];
double gCosTable[360];
const char* gArchiveKey = QV_ARCHIVE_KEY;

int MakeColours() {
  static const int kRgb[8][3] = {
      {255, 255, 255}, {255, 128, 128}, {128, 128, 255}, {0, 255, 0},
      {255, 255, 0},   {1, 0, 0},       {128, 128, 128}, {255, 180, 180},
  };
  for (int i = 0; i < 8; ++i) gColours[i] = MakeColor(kRgb[i][0], kRgb[i][1], kRgb[i][2]);
  return 0;
}

int BindPauseKey() {
  MapKeysToPadBits(PAD_1_WITH_KEYBOARD, 0x1000, KEY_F4, -1, -1, -1);
  return 0;
}

int InitStartupTables() {
  MakeColours();
  LoadSoundEffects();
  BuildMoveScripts();
  // The sines of i * (3.141592654 / 180), each product rounded to single
  // precision first, are constants: no maths library decides their bits.
  for (int i = 0; i < 180; ++i) gSinTable[i] = kSineOfDegree[i];
  // The second half turn is the first negated, so entry 270 is minus entry 90. Both halves must be
  // filled before the cosine loop, which reads the whole table.
  for (int i = 0; i < 180; ++i) gSinTable[i + 180] = -gSinTable[i];
  // The cosine is the sine 90 degrees further on, wrapped at 360: entry 300 copies sine entry 30.
  for (int i = 0; i < 360; ++i) gCosTable[i] = gSinTable[(i + 90) % 360];
  BuildDepthScaleTable();
  for (int i = 0; i < 60; ++i) gFrameTimes[i] = RToInt(RMul(static_cast<double>(i + 1), 16.666666));
  ResetFramePacing();
  // At start-up this value does not last: StartGame calls ResetObjectTable afterwards, which draws
  // the counter again.
  gFrameCounter = GetRandomUpTo(255);
  return 0;
}

int DrawFrame() {
  if (gSkipRaster == 0) ClearDrawTarget();
  DrawObjects();
  DrawPlayerShots();
  return 0;
}

// Everything moves before the hit tests, so they compare positions of this same frame. The draw
// pass comes last and shows the result of the tests.
int RunFrame() {
  if (gMusicRequest != -1) PlayMusicTrack(gMusicRequest, 0);
  UpdateObjects();
  UpdatePlayerShots();
  TestShotHits();
  TestPlayerHits();
  DrawFrame();
  DrawModeNotice();
  return 0;
}

// RunMainLoopFrame ignores the result, so an exit has to clear gRunning as well as return -1.
int EndFrame() {
  UpdateVolumeOverlay();
  DrawMissingDataNotice();
  StepMusicFade();
  PaceFrame();
  if (ProcessWindowMessages() == -1) {
    gRunning = 0;
    return -1;
  }
  if (gKeyState[KEY_ESCAPE] != 0) {
    gRunning = 0;
    return -1;
  }
  if (gKeyState[KEY_RETURN] != 0 && (gKeyState[KEY_RALT] != 0 || gKeyState[KEY_LALT] != 0)) {
    ToggleWindowMode();
    gModeNoticeTimer = 300;
  }
  // F1 first; in window mode its wait for release re-reads the keys, so F2
  // is seen released afterwards.
  if (gKeyState[KEY_F1] != 0) ChangeWindowScale(0);
  if (gKeyState[KEY_F2] != 0) ChangeWindowScale(1);
  if (gKeyState[KEY_F11] != 0) {
    // Any non-zero value counts as on, so 0 becomes 1 while 1 or 5 becomes 0.
    gLargeScreen = 1 - (gLargeScreen != 0 ? 1 : 0);
    ApplyScreenMode();
    // Without this wait a held F11 would switch the screen again on the next frame.
    WaitForInputRelease();
    gModeNoticeTimer = 300;
  }
  // Reached by the key itself and by PlayFrame, which sets this key state when a playback ends or
  // a button interrupts it.
  if (gKeyState[KEY_F12] != 0) {
    SettleOpenNameEntry();
    DeleteAllImages(0);
    // The images have just been deleted, so the old scene must not go on counting as loaded;
    // SwitchScene runs only when the requested and loaded scenes differ.
    gLoadedScene = -1;
    ClearObjectsExcept(-1);
    ClearPlayerShots();
    ReturnToTitle(1);
    PlayMusicTrack(-1, 1);
  }
  return 0;
}

void RunMainLoopFrame() {
  if (gRequestedScene != gLoadedScene) SwitchScene(gRequestedScene);
  // Must come before the input read, because PlayFrame already queues its captions there and a
  // later clear would drop them.
  ClearDisplayList();
  UpdateInputAndReplay();
  RunFrame();
  FlushDisplayList();
  gFrameCounter = (gFrameCounter + 1) % 65536;
  EndFrame();
}

int StartGame() {
  gRunning = 1;
  SetWindowTitle("Quorvant");
  LoadConfig();
  gWindowScale = ClampWindowScale(gWindowScale);
  ApplyScreenMode();
  SetWindowScale(gWindowScale, -1.0);
  SetLogOutput(0);
  if (StartPlatform() == -1) return -1;
  SetArchiveKey(gArchiveKey);
  SetArchiveExtension("dat");
  CheckGameData();
  SetAsyncLoad(0);
  SetDrawTarget(DRAW_TARGET_BACK);
  SetWaitForVSync(0);
  SetColorReductionMode(2);
  BindPauseKey();
  SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
  // Seeded ahead of InitStartupTables and ResetObjectTable, which both draw from the generator.
  SeedRandom(static_cast<uint32_t>(GetMillisecondCount()));
  ResetFramePacing();
  InitStartupTables();
  // The program starts asking for the logo scene with nothing loaded, so the
  // object-world reset loads the logo scene and the common graphics.
  gRequestedScene = SCENE_LOGO;
  gLoadedScene = SCENE_NONE;
  ResetObjectTable();
  gInputSlot = CreateObject(OBJ_LOGO, 0, 0, 0);
  // Still returns 0, so WinMain skips the loop but goes through ShutDownGame.
  if (gInputSlot < 0) gRunning = 0;
  return 0;
}

void ShutDownGame() {
  SettleOpenNameEntry();
  DeleteAllImages(0);
  EndPlatform();
  SaveConfig();
}

int WinMain() {
  // A failed platform start leaves without ShutDownGame, so the configuration is not saved.
  if (StartGame() == -1) return -1;
  while (gRunning != 0) RunMainLoopFrame();
  ShutDownGame();
  return 0;
}
