// Fuzz target: the WAV reader must refuse or read any input without a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> out;
  int rate = 0;
  if (DecodeWavWithRate(data, int64_t(size), out, &rate)) {
    // A read sound is whole stereo frames at a sensible rate.
    if (out.empty() || (out.size() & 1) != 0 || rate < 1000 || rate > 384000) __builtin_trap();
  } else if (!out.empty()) {
    __builtin_trap();
  }
  return 0;
}
