// The per-frame input read, the button assignment and the replay machine
// that records the logical input of a run or plays a recorded one back.
#pragma once

#include <cstdint>

// Bits of the input word. The four directions are fixed; the ten buttons
// can be reassigned through gButtonMap. Higher pad bits pass through.
enum {
  BTN_DOWN = 0x1, BTN_LEFT = 0x2, BTN_RIGHT = 0x4, BTN_UP = 0x8,
  BTN_1 = 0x10, BTN_2 = 0x20, BTN_3 = 0x40, BTN_4 = 0x80,
  BTN_5 = 0x100, BTN_6 = 0x200, BTN_7 = 0x400, BTN_8 = 0x800,
  BTN_PAUSE = 0x1000, BTN_10 = 0x2000,
};
enum { BUTTON_COUNT = 10, BUTTON_BITS = 0x3FF0 };
// Buttons 1 to 9 (0x10 .. 0x1000): any of them ends a playback and counts as held.
enum { BUTTONS_1_TO_9 = 0x1FF0 };

enum {
  REPLAY_OFF = 0,
  REPLAY_RECORD_START = 10,
  REPLAY_RECORDING = 11,
  REPLAY_PLAYBACK_START = 20,
  REPLAY_PLAYING = 21,
};

// One record of the replay buffer: a run of equal logical input words.
// Records 0 and 1 are the header, record 9 the marker before the first run.
struct ReplayRun {
  int32_t inputBits;
  int32_t frames;
  int32_t check;
};
enum {
  REPLAY_RECORD_COUNT = 10000,
  REPLAY_FIRST_RUN = 10,
  REPLAY_FORMAT_VERSION = 101,
  REPLAY_MARKER = -999999,
};
// The most frames one run record holds; a longer hold opens another run.
constexpr int32_t REPLAY_RUN_MAX_FRAMES = INT32_MAX;

extern int gPadBits;                        // this frame's input word
extern unsigned char gKeyState[256];        // 1 = key held, by scan code
extern int gStickX, gStickY;                // pad 1 stick, read only with analogue aiming
// Physical bit assigned to logical button j; lives in the configuration image.
extern int32_t (&gButtonMap)[BUTTON_COUNT];
extern int gReplayState;                    // REPLAY_...
extern ReplayRun gReplayRuns[REPLAY_RECORD_COUNT];
extern int gReplayIndex;                    // record of the current run
extern int gReplayRunLeft;                  // frames left of the current run in playback

// A playback is being started or played (live play, recording included, is
// below REPLAY_PLAYBACK_START): nothing it does is kept as the player's own.
inline bool IsReplayPlayback() { return gReplayState >= REPLAY_PLAYBACK_START; }

// The header of a replay buffer, records 0 and 1, by name: the stage the
// recording began at (0 or less: nothing playable or savable), the seed the
// generator was given, the score at the start (written, never read back),
// the format version and the difficulty. Without an argument, the buffer.
inline int32_t& ReplayStage(ReplayRun* runs = gReplayRuns) { return runs[0].inputBits; }
inline int32_t& ReplaySeed(ReplayRun* runs = gReplayRuns) { return runs[0].frames; }
inline int32_t& ReplayStartScore(ReplayRun* runs = gReplayRuns) { return runs[0].check; }
inline int32_t& ReplayVersion(ReplayRun* runs = gReplayRuns) { return runs[1].inputBits; }
inline int32_t& ReplayDifficulty(ReplayRun* runs = gReplayRuns) { return runs[1].frames; }
inline int32_t ReplayStage(const ReplayRun* runs) { return runs[0].inputBits; }
inline int32_t ReplaySeed(const ReplayRun* runs) { return runs[0].frames; }
inline int32_t ReplayVersion(const ReplayRun* runs) { return runs[1].inputBits; }
inline int32_t ReplayDifficulty(const ReplayRun* runs) { return runs[1].frames; }
// 1 in a frame whose playback check differed from the recorded one (the
// warning is queued in that frame only), else 0.
extern int gReplayCheckMismatch;

// Called after every poll of WaitForInputRelease with the number of polls
// so far (nullptr: none); lets a tool or test follow a long wait.
extern void (*gWaitPollObserver)(int poll);

int UpdateInputAndReplay();
// Whether the stick aims this run: the analogue option is on and the run is
// neither recorded nor played back (a replay holds the pad word alone, in
// which the stick counts as directions).
bool StickAimsTheRun();
// Whether the aim cursor inverts the vertical aim itself: the option is on
// and no replay runs. A recorded run holds the inverted word instead, and a
// playback acts on the recorded word alone.
bool InvertsAimLive();
// toPhysical 0: physical word -> logical word; 1: logical -> physical.
int RemapButtonBits(int toPhysical, int bits);
// Polls until nothing is held. 0, or -1 when Esc ended the program.
int WaitForInputRelease();
// Lowest held bit among 0x10 .. 0x100000, or -1.
int GetLowestPressedButton();
// True when `bits` is exactly one of the ten button bits (0x10 .. 0x2000):
// what a button-map entry holds when it has a button (0 is none).
bool IsSingleButtonBit(int bits);
// The next scene switch reloads every image.
void ForceSceneReload();
