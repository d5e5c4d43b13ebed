// Fuzz target: the BMP reader must refuse or decode any byte string without
// reading outside it, and a decoded picture must have width x height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (DecodeBmp(data, int64_t(size), pixels, &w, &h)) {
    if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * size_t(h)) std::abort();
    for (uint32_t p : pixels)
      if (p > 0xFFFFFF) std::abort();
  }
  return 0;
}
