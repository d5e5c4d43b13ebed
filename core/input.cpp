#include "core/input.h"

#include "core/config.h"
#include "core/display_list.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/text.h"
#include "platform/platform.h"

int gPadBits = 0;
unsigned char gKeyState[256] = {};
int gStickX = 0;
int gStickY = 0;
int32_t (&gButtonMap)[BUTTON_COUNT] = gConfig.buttonMap;
int gReplayState = REPLAY_OFF;
ReplayRun gReplayRuns[REPLAY_RECORD_COUNT] = {};
int gReplayIndex = REPLAY_FIRST_RUN - 1;
int gReplayRunLeft = 0;
int gReplayCheckMismatch = 0;
void (*gWaitPollObserver)(int poll) = nullptr;

namespace {

// A caption of the replay playback on its warning layer.
void QueueReplayCaption(const char* text, int count, int x, int y, int fontSet) {
  DrawCaption(LAYER_REPLAY_WARNING, text, count, x, y, 7, fontSet);
}

void StartRecording() {
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{0, 0, 0};
  int seed = GetMillisecondCount();
  ReplayStage() = gStageNumber;
  ReplaySeed() = seed;
  ReplayStartScore() = gScore;
  SeedRandom(static_cast<uint32_t>(seed));
  ReplayVersion() = REPLAY_FORMAT_VERSION;
  ReplayDifficulty() = gDifficulty;
  gReplayIndex = REPLAY_FIRST_RUN - 1;
  gReplayRunLeft = 0;
  gReplayRuns[REPLAY_FIRST_RUN - 1].inputBits = REPLAY_MARKER;
  gReplayState = REPLAY_RECORDING;
}

void StartPlayback() {
  SeedRandom(static_cast<uint32_t>(ReplaySeed()));
  gReplayIndex = REPLAY_FIRST_RUN - 1;
  gReplayRunLeft = 0;
  gReplayState = REPLAY_PLAYING;
}

void RecordFrame(int check) {
  // A recording that outgrew the buffer is already marked invalid and
  // writes nothing more.
  if (gReplayIndex < 0 || gReplayIndex >= REPLAY_RECORD_COUNT) return;
  int logical = RemapButtonBits(0, gPadBits);
  ReplayRun& current = gReplayRuns[gReplayIndex];
  if (logical == current.inputBits && current.frames < REPLAY_RUN_MAX_FRAMES) {
    current.frames += 1;
    return;
  }
  gReplayIndex += 1;
  if (gReplayIndex < REPLAY_RECORD_COUNT) {
    gReplayRuns[gReplayIndex] = ReplayRun{logical, 1, check};
  } else {
    gReplayIndex = REPLAY_RECORD_COUNT;
    ReplayStage() = 0;
  }
}

// The vertical aim inverted in the word itself, so a recording holds the
// aim the game acted on: down (which wins over up) becomes up, up alone
// becomes down.
int InvertAimBits(int bits) {
  const int vertical = bits & (BTN_UP | BTN_DOWN);
  const int inverted = (vertical & BTN_DOWN) != 0 ? BTN_UP : (vertical != 0 ? BTN_DOWN : 0);
  return (bits & ~(BTN_UP | BTN_DOWN)) | inverted;
}

// The live input of this frame: the pad word, the keys and, when the stick
// aims the run, the stick.
void ReadLiveInput() {
  gPadBits = GetPadState(PAD_1_WITH_KEYBOARD);
  ReadAllKeys(gKeyState);
  if (StickAimsTheRun()) GetStickState(PAD_1_WITH_KEYBOARD, &gStickX, &gStickY);
}

void PlayFrame(int check) {
  if (gPadBits & BUTTONS_1_TO_9) gKeyState[KEY_F12] = 1;
  QueueReplayCaption("REPLAYING", 9, 129, 160, 3);
  if (gReplayRunLeft > 0 && gReplayIndex >= 0 && gReplayIndex < REPLAY_RECORD_COUNT) {
    gPadBits = gReplayRuns[gReplayIndex].inputBits;
  } else if (gReplayIndex + 1 < REPLAY_RECORD_COUNT && gReplayIndex >= -1) {
    gReplayIndex += 1;
    const ReplayRun& run = gReplayRuns[gReplayIndex];
    gPadBits = run.inputBits;
    // A run of no frames (or a damaged negative count) lasts this one frame.
    gReplayRunLeft = run.frames > 0 ? run.frames : 0;
    if (run.frames == 0 && gReplayIndex >= REPLAY_FIRST_RUN) {
      // The records after the last run are empty: the recorded play is over.
      // Its zero check was never drawn, so it is not compared; the frame
      // tail returns to the title as for a button pressed.
      gKeyState[KEY_F12] = 1;
    } else if (check != run.check) {
      gReplayCheckMismatch = 1;
      QueueReplayCaption("ERROR", 5, 10, 12, 1);
    }
  } else if (gReplayIndex == REPLAY_RECORD_COUNT - 1) {
    // The frame that runs off the end of the buffer keeps the live input
    // word, marks the replay invalid and ends the playback.
    gReplayIndex = REPLAY_RECORD_COUNT;
    ReplayStage() = 0;
    gReplayRunLeft = 0;
    gKeyState[KEY_F12] = 1;
  } else {
    // Past the end of the buffer: an empty input word, and the playback is
    // ended again; no record (nor the header) is read again.
    gReplayIndex = REPLAY_RECORD_COUNT;
    ReplayStage() = 0;
    gPadBits = 0;
    gReplayRunLeft = 0;
    gKeyState[KEY_F12] = 1;
  }
  gReplayRunLeft -= 1;
  gPadBits = RemapButtonBits(1, gPadBits);
}

}  // namespace

int RemapButtonBits(int toPhysical, int bits) {
  int result = bits & ~BUTTON_BITS;
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    if (toPhysical == 0) {
      if (bits & gButtonMap[j]) result |= 0x10 << j;
    } else {
      if (bits & (0x10 << j)) result |= gButtonMap[j];
    }
  }
  return result;
}

bool StickAimsTheRun() { return gAnalogAim == 1 && gReplayState == REPLAY_OFF; }

bool InvertsAimLive() { return gInvertAimY == 1 && gReplayState == REPLAY_OFF; }

int UpdateInputAndReplay() {
  gReplayCheckMismatch = 0;
  ReadLiveInput();
  if (gReplayState == REPLAY_RECORD_START) StartRecording();
  if (gReplayState == REPLAY_PLAYBACK_START) StartPlayback();
  // Exactly one draw per read in every state: playback depends on it.
  int check = GetRandomUpTo(255);
  if (gReplayState == REPLAY_RECORDING) {
    if (gInvertAimY == 1) gPadBits = InvertAimBits(gPadBits);
    RecordFrame(check);
  }
  if (gReplayState == REPLAY_PLAYING) PlayFrame(check);
  return 0;
}

int WaitForInputRelease() {
  int savedState = gReplayState;
  gReplayState = REPLAY_OFF;
  // In a run that is recorded or played back the polls draw nothing: how
  // long a key was held is not in the replay, so a draw per poll would put
  // the playback out of step.
  const bool inReplay = savedState != REPLAY_OFF;
  int stuck = 0;
  for (int poll = 1;; ++poll) {
    int held = 0;
    Sleep(16);
    if (inReplay) {
      ReadLiveInput();
    } else {
      UpdateInputAndReplay();
    }
    if (gPadBits & BUTTONS_1_TO_9) held += 1;
    if (CheckAnyInputHeld()) held += 1;
    if (held > 0) stuck += 1;
    if (stuck > 600 && held > 0) {
      uint32_t warn = MakeColor(255, 100, 100);
      uint32_t white = MakeColor(255, 255, 255);
      ClearDrawTarget();
      DrawDefaultText(100, 20, warn, "** 警告 **");
      DrawDefaultText(50, 40, white, "何かのキーが入力された");
      DrawDefaultText(50, 60, white, "　状態になっています。");
      DrawDefaultText(50, 80, white, "　解除してください。");
      DrawDefaultTextFormat(0, 0, warn, "%d", gPadBits);
      PresentFrame();
    }
    if (gWaitPollObserver != nullptr) gWaitPollObserver(poll);
    if (gKeyState[KEY_ESCAPE] == 1) {
      gRunning = 0;
      return -1;
    }
    if (ProcessWindowMessages() == -1) {
      gRunning = 0;
      break;
    }
    if (held == 0) break;
  }
  gReplayState = savedState;
  return 0;
}

int GetLowestPressedButton() {
  for (int bit = 0x10; bit <= 0x100000; bit <<= 1) {
    if (gPadBits & bit) return bit;
  }
  return -1;
}

// The ten button bits are every button bit a pad or the keyboard can produce.
static_assert(static_cast<int>(BUTTON_BITS) == static_cast<int>(PAD_BUTTON_BITS));

bool IsSingleButtonBit(int bits) {
  const uint32_t u = static_cast<uint32_t>(bits);
  return u != 0 && (u & (u - 1)) == 0 && (u & ~static_cast<uint32_t>(BUTTON_BITS)) == 0;
}

void ForceSceneReload() { gLoadedScene = SCENE_NONE; }
