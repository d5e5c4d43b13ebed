// Fuzzes the replay files: the input is split into replay\head.dat and
// replay\replay01.dat (and read again as a demo replay), in the headless
// host's in-memory files; whatever loads is then played back, also across the
// end of the buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/display_list.h"
#include "core/input.h"
#include "core/replay_files.h"
#include "platform/platform.h"

namespace {

void StartOnce() {
  static bool started = false;
  if (started) return;
  SetHostKind(HOST_HEADLESS);
  StartPlatform();
  started = true;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void PlayFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    ClearDisplayList();
    UpdateInputAndReplay();
    Check(gReplayIndex >= REPLAY_FIRST_RUN - 1 && gReplayIndex <= REPLAY_RECORD_COUNT);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOnce();
  HeadlessUseMemoryFiles(1);
  MakeFolder("replay");
  MakeFolder("demo");
  if (size > 130000) size = 130000;
  size_t headBytes = size < 64 ? size : 64 + (data[0] % 2) * (REPLAY_HEADS_BYTES - 64);
  if (headBytes > size) headBytes = size;
  WritePlainFile("replay\\head.dat", data, static_cast<int>(headBytes));
  WritePlainFile("replay\\replay01.dat", data + headBytes, static_cast<int>(size - headBytes));
  WritePlainFile("demo\\head.dat", data, static_cast<int>(headBytes));
  WritePlainFile("demo\\replay01.dat", data + headBytes, static_cast<int>(size - headBytes));

  for (int mode : {1, 2}) {
    AccessReplayHeaders(mode == 1 ? 1 : 2);
    // A used slot names a stage a recording can start at.
    for (const ReplayHead& h : gReplayHeads) {
      Check(h.stageNumber == 0 || (h.stageNumber >= REPLAY_STAGE_MIN && h.stageNumber <= REPLAY_STAGE_MAX));
    }
    for (ReplayRun& r : gReplayRuns) r = ReplayRun{0x55, 0x55, 0x55};
    int result = mode == 1 ? SaveOrLoadReplay(0, 1) : LoadDemoReplayFromArchive(0, 0);
    Check(result == 0 || result == -1);
    Check(gReplayState == REPLAY_OFF);
    if (result != 0 || gReplayHeads[0].stageNumber <= 0) continue;
    if (size - headBytes < REPLAY_FILE_BYTES) {
      // The records the file did not reach are zero (compared in one go).
      static const ReplayRun kZero[REPLAY_RECORD_COUNT] = {};
      size_t firstUnread = (size - headBytes + 11) / 12;
      Check(std::memcmp(gReplayRuns + firstUnread, kZero, (REPLAY_RECORD_COUNT - firstUnread) * sizeof(ReplayRun)) == 0);
    }
    if (ReplayStage() > 0) {
      Check(IsPlayableReplay(gReplayRuns));
      gReplayState = REPLAY_PLAYBACK_START;
      PlayFrames(60);   // a second of play: the first runs and their checks
      // From record 9997 on, the last two runs take their frames (at least
      // one each), then one frame runs off the end of the buffer.
      gReplayIndex = REPLAY_RECORD_COUNT - 3;
      gReplayRunLeft = 0;
      int64_t toEnd = 1;
      for (int r = REPLAY_RECORD_COUNT - 2; r < REPLAY_RECORD_COUNT; ++r) {
        toEnd += gReplayRuns[r].frames > 0 ? gReplayRuns[r].frames : 1;
      }
      if (toEnd <= 1000) {
        PlayFrames(static_cast<int>(toEnd) - 1);
        Check(gReplayIndex == REPLAY_RECORD_COUNT - 1);
        PlayFrames(1);
        Check(gReplayIndex == REPLAY_RECORD_COUNT);
        PlayFrames(5);
        Check(gReplayIndex == REPLAY_RECORD_COUNT);
        Check(gPadBits == RemapButtonBits(1, 0));
      } else {
        PlayFrames(10);
        Check(gReplayIndex >= REPLAY_RECORD_COUNT - 2 && gReplayIndex < REPLAY_RECORD_COUNT);
      }
      gReplayState = REPLAY_OFF;
    }
  }
  // Saving what was read never crashes, whatever its header says.
  SaveOrLoadReplay(size > 0 ? data[0] % 20 - 1 : 0, 0);
  return 0;
}
