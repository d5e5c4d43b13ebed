// Fuzzes the configuration load: the input is config.dat (with no
// playdata.dat), in the headless host's in-memory files; every setting the
// game indexes with must come out in range, and a save of what was loaded
// must load back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/config.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HeadlessUseMemoryFiles(1);   // empty: no playdata.dat, nothing on disk
  if (size > 4096) size = 4096;
  if (WritePlainFile("config.dat", data, static_cast<int>(size)) != 0) return 0;
  LoadConfig();
  Check(gDifficulty >= 0 && gDifficulty <= 3 && gDefaultDifficulty == gDifficulty);
  Check(gStickDeadZone >= 1 && gStickDeadZone <= 100);
  Check(gWindowed == 0 || gWindowed == 1);
  Check(gLargeScreen == 0 || gLargeScreen == 1);
  Check(gWindowScale >= 1.0);
  Check(gStereoMode >= 0 && gStereoMode <= 2);
  Check(gCutInMode >= 0 && gCutInMode <= 2);
  Check(gVoicesOn == 0 || gVoicesOn == 1);
  Check(gInvertAimY == 0 || gInvertAimY == 1);
  Check(gAnalogAim == 0 || gAnalogAim == 1);
  Check(gConfig.bgmVolume >= 0 && gConfig.bgmVolume <= 255);
  Check(gConfig.seVolume >= 0 && gConfig.seVolume <= 255);
  for (int t = 0; t < TRACK_COUNT; ++t) Check(gTrackLoopPos[t] >= 0);
  // Every button entry is one button bit a pad can press.
  for (int32_t entry : gConfig.buttonMap) {
    const uint32_t bits = static_cast<uint32_t>(entry);
    Check(bits != 0 && (bits & (bits - 1)) == 0 && (bits & ~uint32_t(PAD_BUTTON_BITS)) == 0);
  }
  // Short files: the ints they lack are the defaults.
  ConfigImage defaults;
  SetDefaultConfigImage(&defaults);
  if (size < 40) Check(gConfig.buttonMap[9] == defaults.buttonMap[9]);

  ConfigImage loaded = gConfig;
  int difficulty = gDifficulty;
  Check(SaveConfig() == 0);
  LoadConfig();
  Check(std::memcmp(loaded.buttonMap, gConfig.buttonMap, sizeof loaded.buttonMap) == 0);
  Check(std::memcmp(loaded.unused70, gConfig.unused70, sizeof loaded.unused70) == 0);
  Check(gConfig.bgmVolume == loaded.bgmVolume && gConfig.seVolume == loaded.seVolume);
  Check(gDifficulty == difficulty);
  return 0;
}
