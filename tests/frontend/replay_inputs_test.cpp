// Replays whatever the player does around them, through the stage select
// and the replay list on the headless host: runs recorded under each input
// option (vertical aim normal or reversed, the pad or the stick of the
// virtual game controller) and played back under every other, and the
// window keys pressed, for several lengths, while a run is recorded or
// played back. Every frame's state hash must be the recording's.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "core/state_hash.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

enum { DIRECTION_BITS = BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT };

// What the player holds in one frame: directions, fire buttons, the stick.
struct Held {
  int bits;
  int stickX;
  int stickY;
};

// A fixed, made-up play: held directions and stick positions that change
// every few frames (the stick often past the pad's dead zone), and the two
// fire buttons at random; never a button that ends a playback unless
// `buttons` is set.
std::vector<Held> MadeUpPlay(int frames, uint32_t seed, bool buttons) {
  std::mt19937 rng(seed);
  std::vector<Held> play;
  Held h{0, 0, 0};
  for (int f = 0; f < frames; ++f) {
    if (f % 9 == 0) {
      h.bits = 0;
      for (int b : {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT}) h.bits |= rng() % 3 == 0 ? b : 0;
      h.stickX = static_cast<int>(rng() % 2001) - 1000;
      h.stickY = static_cast<int>(rng() % 2001) - 1000;
    }
    int bits = h.bits;
    if (buttons) {
      for (int b : {BTN_1, BTN_2}) bits |= rng() % 2 == 0 ? b : 0;
    }
    play.push_back(Held{bits, h.stickX, h.stickY});
  }
  return play;
}

void Hold(const Held& h) {
  HeadlessSetPadBits(h.bits);
  HeadlessSetStick(h.stickX, h.stickY);
}

// The input options of the options screen that change how input is read.
struct InputOptions {
  int invertAimY;
  int analogAim;
  const char* name;
};
const InputOptions kInputOptions[] = {
    {0, 0, "normal, digital"}, {1, 0, "reverse, digital"}, {0, 1, "normal, analog"}, {1, 1, "reverse, analog"}};

void SetInputOptions(const InputOptions& o) {
  gInvertAimY = o.invertAimY;
  gAnalogAim = o.analogAim;
}

// A window key, by the keys held for it. The screen-mode changes (F11,
// Alt+Enter) ask for the scene's pictures to be loaded again, so the scene
// shows as not loaded at the end of their frame, until the next frame
// loads it.
struct WindowKey {
  const char* name;
  int keys[2];  // -1: none
  bool reloadsScene;
};
const WindowKey kWindowKeys[] = {{"F1", {KEY_F1, -1}, false},
                                 {"F2", {KEY_F2, -1}, false},
                                 {"F11", {KEY_F11, -1}, true},
                                 {"Alt+Enter", {KEY_LALT, KEY_RETURN}, true}};

// Where a key is pressed in a run and for how many polls of the wait for
// release it stays held.
struct KeyPress {
  int frame;
  int polls;
};

const WindowKey* gPressed = nullptr;
// Whether the trails keep every component's hash.
bool gDetailTrails = false;
int gHeldPolls = 0;

void SetKeys(const WindowKey& key, int held) {
  for (int k : key.keys) {
    if (k >= 0) HeadlessSetKey(k, held);
  }
}

// Holds the key for the frame, to be let go at the given poll of the wait
// it starts, with everything else the player holds (the wait lasts until
// nothing is held).
void PressWindowKey(const WindowKey& key, int polls) {
  gPressed = &key;
  gHeldPolls = polls;
  gWaitPollObserver = [](int poll) {
    if (gPressed == nullptr || poll < gHeldPolls) return;
    SetKeys(*gPressed, 0);
    HeadlessSetPadBits(0);
    HeadlessSetStick(0, 0);
  };
  SetKeys(key, 1);
}

class ReplayInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessGame();
    gSkipRaster = 1;
  }
  void TearDown() override {
    gWaitPollObserver = nullptr;
    gPressed = nullptr;
    gDetailTrails = false;
    HeadlessSetPadBits(0);
    HeadlessSetStick(0, 0);
    gInvertAimY = gAnalogAim = 0;
    gSkipRaster = 0;
    EndPlatform();
  }
  ScratchDir dir_{true};

  // Runs the play from the next frame on, pressing window keys where asked,
  // and takes every frame's hash.
  static HashTrail Run(const std::vector<Held>& play, const WindowKey* key = nullptr,
                       const std::vector<KeyPress>& presses = {}) {
    HashTrail trail;
    trail.detail = gDetailTrails;
    for (int f = 0; f < static_cast<int>(play.size()); ++f) {
      Hold(play[static_cast<size_t>(f)]);
      for (const KeyPress& p : presses) {
        if (key != nullptr && p.frame == f) PressWindowKey(*key, p.polls);
      }
      RunMainLoopFrame();
      if (key != nullptr) SetKeys(*key, 0);
      AppendFrameHash(trail);
    }
    HeadlessSetPadBits(0);
    HeadlessSetStick(0, 0);
    return trail;
  }

  // A run of the stage recorded from the stage select; the replay buffer as
  // it stands after it.
  static std::vector<ReplayRun> Record(int stage, const std::vector<Held>& play, HashTrail& trail,
                                       const WindowKey* key = nullptr, const std::vector<KeyPress>& presses = {}) {
    gDifficulty = 1;
    EXPECT_TRUE(BeginRecordedRun(stage));
    trail = Run(play, key, presses);
    EXPECT_EQ(gReplayState, REPLAY_RECORDING);
    return std::vector<ReplayRun>(gReplayRuns, gReplayRuns + REPLAY_RECORD_COUNT);
  }

  // The replay played from the replay list while the player holds `live`
  // (directions and the stick, which a playback does not read).
  static HashTrail PlayBack(const std::vector<ReplayRun>& runs, const std::vector<Held>& live,
                            const WindowKey* key = nullptr, const std::vector<KeyPress>& presses = {}) {
    EXPECT_TRUE(BeginReplayPlayback(runs));
    HashTrail trail = Run(live, key, presses);
    EXPECT_EQ(gReplayState, REPLAY_PLAYING);
    return trail;
  }

  static void ExpectSameTrail(const HashTrail& recorded, const HashTrail& played, const std::string& what) {
    const TrailDifference d = CompareTrails(recorded, played);
    EXPECT_TRUE(d.frame == 0 && !d.lengthsDiffer) << what << ": " << DescribeDifference(d, recorded, played);
  }

  // The same, every component of every frame, but for the scene's loaded
  // mark in the frames of a key that asks for the scene to be loaded again.
  static void ExpectSameTrailPastKeys(const HashTrail& recorded, const HashTrail& played, const WindowKey& key,
                                      const std::vector<KeyPress>& presses, const std::string& what) {
    ASSERT_EQ(recorded.frames.size(), played.frames.size()) << what;
    ASSERT_TRUE(recorded.detail && played.detail && recorded.componentCount == played.componentCount);
    const size_t n = static_cast<size_t>(recorded.componentCount);
    int differences = 0;
    for (size_t f = 0; f < recorded.frames.size(); ++f) {
      bool pressed = false;
      for (const KeyPress& p : presses) pressed = pressed || static_cast<size_t>(p.frame) == f;
      for (size_t c = 0; c < n; ++c) {
        if (recorded.components[f * n + c] == played.components[f * n + c]) continue;
        const std::string name = StateComponentName(static_cast<int>(c));
        if (pressed && key.reloadsScene && name == "gLoadedScene") continue;
        if (++differences <= 5) ADD_FAILURE() << what << ": frame " << f + 1 << ", " << name;
      }
    }
    EXPECT_EQ(differences, 0) << what;
  }
};

// Stage 1 aims the flying player with the cursor; stage 13 steers the
// vehicle, which the stick steers otherwise than the pad.
TEST_F(ReplayInputsTest, ARunRecordedUnderEachInputOptionPlaysBackUnderEveryOther) {
  const int kFrames = 600;
  for (int stage : {1, 13}) {
    const std::vector<Held> play = MadeUpPlay(kFrames, 7u + static_cast<uint32_t>(stage), true);
    const std::vector<Held> live = MadeUpPlay(kFrames, 99u, false);
    for (const InputOptions& recordedWith : kInputOptions) {
      SetInputOptions(recordedWith);
      HashTrail recorded;
      const std::vector<ReplayRun> runs = Record(stage, play, recorded);
      for (const InputOptions& playedWith : kInputOptions) {
        SetInputOptions(playedWith);
        const HashTrail played = PlayBack(runs, live);
        ExpectSameTrail(recorded, played, "stage " + std::to_string(stage) + " recorded " + recordedWith.name +
                                              ", played " + playedWith.name);
      }
    }
  }
}

// With the vertical aim reversed, the recording holds the aim the game
// acted on: down (which wins over up) recorded as up, up as down.
TEST_F(ReplayInputsTest, ReversedAimIsRecordedAsTheAimActedOn) {
  const struct { int held, recorded; } kCases[] = {
      {BTN_DOWN, BTN_UP}, {BTN_UP, BTN_DOWN}, {BTN_UP | BTN_DOWN, BTN_UP},
      {BTN_DOWN | BTN_LEFT | BTN_1, BTN_UP | BTN_LEFT | BTN_1}, {BTN_RIGHT, BTN_RIGHT}, {0, 0},
  };
  gInvertAimY = 1;
  gDifficulty = 1;
  ASSERT_TRUE(BeginRecordedRun(1));
  for (const auto& c : kCases) {
    HeadlessSetPadBits(c.held);
    RunMainLoopFrame();
    EXPECT_EQ(gPadBits, c.recorded) << c.held;
    EXPECT_EQ(gReplayRuns[gReplayIndex].inputBits, c.recorded) << c.held;
  }
}

// F1, F2, F11 and Alt+Enter held for one, a few and many polls of their
// wait for release, in a recording and in a playback: the run is the one
// without them, frame for frame, and so is the replay.
TEST_F(ReplayInputsTest, WindowKeysDuringARecordingOrAPlaybackLeaveTheRunAsItIs) {
  const int kFrames = 400;
  gDetailTrails = true;
  const std::vector<Held> play = MadeUpPlay(kFrames, 31u, true);
  const std::vector<Held> none(kFrames, Held{0, 0, 0});
  HashTrail plain;
  const std::vector<ReplayRun> runs = Record(1, play, plain);
  const int frames = ReplayFrameCount(runs.data());
  ASSERT_EQ(frames, kFrames);
  for (const WindowKey& key : kWindowKeys) {
    SCOPED_TRACE(key.name);
    // Pressed an odd number of times, so F11 and Alt+Enter leave the screen
    // mode changed; a new session starts from the same clock, so the
    // recording is seeded as the plain one was.
    StartHeadlessGame();
    gSkipRaster = 1;
    HashTrail withKeys;
    const std::vector<KeyPress> whileRecorded = {{130, 1}, {210, 4}, {300, 25}};
    const std::vector<ReplayRun> again = Record(1, play, withKeys, &key, whileRecorded);
    ExpectSameTrailPastKeys(plain, withKeys, key, whileRecorded, std::string("recorded with ") + key.name);
    for (int r = 0; r < REPLAY_FIRST_RUN + frames; ++r) {
      const ReplayRun& a = runs[static_cast<size_t>(r)];
      const ReplayRun& b = again[static_cast<size_t>(r)];
      ASSERT_TRUE(a.inputBits == b.inputBits && a.frames == b.frames && a.check == b.check) << "record " << r;
    }
    const std::vector<KeyPress> whilePlayed = {{140, 2}, {260, 9}, {350, 1}};
    const HashTrail played = PlayBack(runs, none, &key, whilePlayed);
    ExpectSameTrailPastKeys(plain, played, key, whilePlayed, std::string("played with ") + key.name);
  }
}

}  // namespace
