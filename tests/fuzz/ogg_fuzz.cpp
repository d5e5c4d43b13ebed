// Fuzz target: Ogg Vorbis from memory, decoded whole and read as a stream
// with seeks, must fail cleanly or decode without a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> whole;
  if (DecodeOgg(data, int64_t(size), whole, nullptr)) {
    if (whole.empty() || (whole.size() & 1) != 0) __builtin_trap();
  }
  OggSource* s = OggOpenMemory(data, int64_t(size));
  if (s == nullptr) return 0;
  int16_t buf[512 * 2];
  int64_t length = OggLength(s);
  for (int i = 0; i < 64; ++i) {
    int got = OggRead(s, buf, 512);
    if (got > 512) __builtin_trap();
    if (got <= 0) break;
  }
  if (length > 0) {
    OggSeek(s, length / 2);
    OggRead(s, buf, 512);
    OggSeek(s, 0);
    OggRead(s, buf, 512);
  }
  OggSeek(s, -1);
  OggSeek(s, int64_t(1) << 40);
  OggClose(s);
  return 0;
}
