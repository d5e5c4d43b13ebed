// Fuzzes the replay files: the input is split into replay\head.dat and
// replay\replay01.dat (and read again as a demo replay); whatever loads is
// then played back, also across the end of the buffer.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "core/display_list.h"
#include "core/input.h"
#include "core/replay_files.h"
#include "platform/platform.h"

namespace {

bool EnterScratchFolder() {
  static bool ready = false;
  if (ready) return true;
  char templ[] = "/tmp/qv_replay_fuzz_XXXXXX";
  if (!mkdtemp(templ) || chdir(templ) != 0) return false;
  SetHostKind(HOST_HEADLESS);
  StartPlatform();
  MakeFolder("replay");
  MakeFolder("demo");
  ready = true;
  return true;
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
  if (!EnterScratchFolder()) return 0;
  if (size > 130000) size = 130000;
  size_t headBytes = size < 64 ? size : 64 + (data[0] % 2) * (REPLAY_HEADS_BYTES - 64);
  if (headBytes > size) headBytes = size;
  WritePlainFile("replay\\head.dat", data, static_cast<int>(headBytes));
  WritePlainFile("replay\\replay01.dat", data + headBytes, static_cast<int>(size - headBytes));
  WritePlainFile("demo\\head.dat", data, static_cast<int>(headBytes));
  WritePlainFile("demo\\replay01.dat", data + headBytes, static_cast<int>(size - headBytes));

  for (int mode : {1, 2}) {
    AccessReplayHeaders(mode == 1 ? 1 : 2);
    for (ReplayRun& r : gReplayRuns) r = ReplayRun{0x55, 0x55, 0x55};
    int result = mode == 1 ? SaveOrLoadReplay(0, 1) : LoadDemoReplayFromArchive(0, 0);
    Check(result == 0 || result == -1);
    Check(gReplayState == REPLAY_OFF);
    if (result != 0 || gReplayHeads[0].stageNumber <= 0) continue;
    if (size - headBytes < REPLAY_FILE_BYTES) {
      size_t firstUnread = (size - headBytes + 11) / 12;
      for (size_t r = firstUnread; r < REPLAY_RECORD_COUNT; ++r) Check(gReplayRuns[r].frames == 0);
    }
    if (gReplayRuns[0].inputBits > 0) {
      Check(IsPlayableReplay(gReplayRuns));
      gReplayState = REPLAY_PLAYBACK_START;
      PlayFrames(200);
      gReplayIndex = REPLAY_RECORD_COUNT - 3;
      gReplayRunLeft = 0;
      PlayFrames(10);
      Check(gReplayIndex == REPLAY_RECORD_COUNT);
      Check(gPadBits == RemapButtonBits(1, 0));
      gReplayState = REPLAY_OFF;
    }
  }
  // Saving what was read never crashes, whatever its header says.
  SaveOrLoadReplay(data[0] % 20 - 1, 0);
  return 0;
}
