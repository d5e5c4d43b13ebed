// WAV reader: RIFF/WAVE files with PCM 8, 16, 24 or 32-bit integer samples
// or 32-bit float samples (plain or WAVE_FORMAT_EXTENSIBLE), mono or stereo,
// at any sensible rate. The result is 44100 Hz interleaved 16-bit stereo.
//
// Every chunk is checked against the file: a header or chunk that runs past
// the end, an unknown format, a zero or unusual channel count, a block size
// that does not match the sample size, or a file without samples is refused.
#include <cmath>
#include <cstring>

#include "platform/internal.h"

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// Longest sound accepted, in output frames (ten minutes at 44100 Hz).
constexpr int64_t kMaxOutFrames = int64_t(44100) * 600;

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int16_t FloatToS16(float f) {
  if (!(f == f)) return 0;  // NaN
  float v = std::floor(f * 32768.0f + 0.5f);
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return int16_t(v);
}

// One sample of the given layout at p, as 16-bit.
int16_t ReadSample(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    uint32_t u = Read32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return FloatToS16(f);
  }
  switch (bits) {
    case 8: return int16_t((int(p[0]) - 128) * 256);
    case 16: return int16_t(Read16(p));
    case 24: return int16_t(Read16(p + 1));            // the upper 16 of 24 bits
    default: return int16_t(Read16(p + 2));            // 32: the upper 16 bits
  }
}

struct WavFormat {
  int channels = 0, rate = 0, bits = 0, blockAlign = 0;
  bool isFloat = false;
};

bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat* f) {
  if (size < 16) return false;
  uint16_t tag = Read16(p);
  f->channels = Read16(p + 2);
  uint32_t rate = Read32(p + 4);
  f->blockAlign = Read16(p + 12);
  f->bits = Read16(p + 14);
  if (tag == kFormatExtensible) {
    if (size < 40) return false;
    uint16_t extra = Read16(p + 16);
    if (extra < 22) return false;
    uint16_t validBits = Read16(p + 18);
    if (validBits > f->bits) return false;
    static const uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) return false;
    tag = Read16(p + 24);
  }
  if (tag == kFormatPcm) {
    if (f->bits != 8 && f->bits != 16 && f->bits != 24 && f->bits != 32) return false;
    f->isFloat = false;
  } else if (tag == kFormatFloat) {
    if (f->bits != 32) return false;
    f->isFloat = true;
  } else {
    return false;
  }
  if (f->channels < 1 || f->channels > 2) return false;
  if (rate < uint32_t(kMinRate) || rate > uint32_t(kMaxRate)) return false;
  f->rate = int(rate);
  if (f->blockAlign != f->channels * (f->bits / 8)) return false;
  return true;
}

}  // namespace

bool ResampleStereoTo44k(const int16_t* in, int64_t frames, int rate, std::vector<int16_t>& out,
                         int64_t maxFrames) {
  out.clear();
  if (frames <= 0 || rate < kMinRate || rate > kMaxRate) return false;
  if (rate == 44100) {
    if (frames > maxFrames) return false;
    out.assign(in, in + frames * 2);
    return true;
  }
  if (frames >= (int64_t(1) << 30)) return false;
  // Output frame i stands at source frame i * rate / 44100, computed exactly
  // each time (no accumulated step), and interpolates with the next frame.
  const int64_t outFrames = (frames * 44100 + rate - 1) / rate;
  if (outFrames > maxFrames || outFrames <= 0) return false;
  out.resize(size_t(outFrames) * 2);
  for (int64_t i = 0; i < outFrames; ++i) {
    const int64_t at = i * rate;
    int64_t idx = at / 44100;
    if (idx >= frames) idx = frames - 1;
    const int64_t next = idx + 1 < frames ? idx + 1 : idx;
    const int64_t frac = (at % 44100) * 65536 / 44100;
    for (int c = 0; c < 2; ++c) {
      // Neighbours may differ by up to 65535 and frac reaches 65535: the
      // product needs more than 32 bits.
      const int64_t a = in[idx * 2 + c];
      const int64_t b = in[next * 2 + c];
      out[size_t(i) * 2 + c] = int16_t(a + (((b - a) * frac) >> 16));
    }
  }
  return true;
}

bool DecodeWavWithRate(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k,
                       int* sourceRate) {
  stereo44k.clear();
  if (data == nullptr || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  const int64_t riffEnd = int64_t(Read32(data + 4)) + 8;
  if (riffEnd < 12 || riffEnd > size) return false;

  WavFormat fmt;
  bool haveFormat = false;
  const uint8_t* samples = nullptr;
  int64_t sampleBytes = 0;
  int64_t at = 12;
  while (at + 8 <= riffEnd) {
    const uint8_t* ck = data + at;
    const int64_t ckSize = Read32(ck + 4);
    const int64_t body = at + 8;
    if (ckSize > riffEnd - body) return false;        // chunk runs past the end
    if (std::memcmp(ck, "fmt ", 4) == 0) {
      if (haveFormat) return false;                   // two formats: which one?
      if (!ParseFormat(data + body, uint32_t(ckSize), &fmt)) return false;
      haveFormat = true;
    } else if (std::memcmp(ck, "data", 4) == 0) {
      if (samples != nullptr) return false;
      samples = data + body;
      sampleBytes = ckSize;
    }
    at = body + ckSize + (ckSize & 1);                // chunks are padded to even sizes
  }
  if (!haveFormat || samples == nullptr) return false;
  const int64_t frames = sampleBytes / fmt.blockAlign;
  if (frames <= 0) return false;
  // Reject before allocating when even the source is overlong.
  if (frames > kMaxOutFrames * int64_t(kMaxRate) / 44100) return false;

  std::vector<int16_t> stereo(size_t(frames) * 2);
  const int bytes = fmt.bits / 8;
  for (int64_t i = 0; i < frames; ++i) {
    const uint8_t* p = samples + i * fmt.blockAlign;
    int16_t l = ReadSample(p, fmt.bits, fmt.isFloat);
    int16_t r = fmt.channels == 2 ? ReadSample(p + bytes, fmt.bits, fmt.isFloat) : l;
    stereo[size_t(i) * 2] = l;
    stereo[size_t(i) * 2 + 1] = r;
  }
  if (!ResampleStereoTo44k(stereo.data(), frames, fmt.rate, stereo44k, kMaxOutFrames)) {
    stereo44k.clear();
    return false;
  }
  if (sourceRate) *sourceRate = fmt.rate;
  return true;
}

bool DecodeWav(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k) {
  return DecodeWavWithRate(data, size, stereo44k, nullptr);
}
