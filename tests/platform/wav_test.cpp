// The WAV reader: the formats it takes and the damaged files it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace {

// Builds small WAV files in memory, some well formed and some damaged, and checks what the decoder
// makes of them. The byte writers append little-endian fields, BuildWav assembles them into a RIFF
// file as a WavLayout directs, and Decode hands the bytes to DecodeWav. Good files go through
// ExpectDecodes, which compares interleaved 16-bit stereo at 44100 Hz with hand-worked values.
// Damaged ones start from a file that first decodes, so that a refusal comes from the one thing
// changed.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// Low half first keeps the whole value little-endian: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}
// Overwrites four bytes in place without growing the vector, so at + 4 must not exceed its size.
void Patch32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The defaults describe a valid 16-bit mono PCM file at 44100 Hz; a test changes just the fields
// it is about.
struct WavLayout {
  uint16_t tag = 1;         // 1 PCM, 3 float
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int blockAlign = -1;      // -1: the right one
  bool extensible = false;
  uint16_t subTag = 1;
  bool badGuid = false;
  bool dataFirst = false;   // the data chunk before the format chunk
  bool listChunk = false;   // an unknown odd-sized chunk before the data
};

// A WAV file with the given sample bytes.
std::vector<uint8_t> BuildWav(const WavLayout& s, const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> fmt;
  // The right frame size is channels times whole bytes per sample, 2 * (16 / 8) = 4 for 16-bit
  // stereo. Zero channels or 12 bits would give a misleading product, so those tests set
  // blockAlign themselves.
  uint16_t align = s.blockAlign >= 0 ? uint16_t(s.blockAlign) : uint16_t(s.channels * (s.bits / 8));
  // In an extensible file the outer tag is fixed at 0xFFFE, so s.tag is not written and subTag
  // alone tells PCM from float.
  Put16(fmt, s.extensible ? 0xFFFE : s.tag);
  Put16(fmt, s.channels);
  Put32(fmt, s.rate);
  Put32(fmt, s.rate * align);
  Put16(fmt, align);
  Put16(fmt, s.bits);
  if (s.extensible) {
    // The 22 bytes counted here are 2 for valid bits, 4 for the speaker mask and 16 for the GUID,
    // whose first two bytes are subTag and the other 14 the tail below. The format chunk grows
    // from 16 to 40 bytes.
    Put16(fmt, 22);
    Put16(fmt, s.bits);
    Put32(fmt, s.channels == 2 ? 3 : 4);
    Put16(fmt, s.subTag);
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, uint8_t(s.badGuid ? 0x72 : 0x71)};
    fmt.insert(fmt.end(), tail, tail + 14);
  }
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // The RIFF size is not known yet; Patch32 fills it in once all the chunks are written.
  Put32(b, 0);
  PutTag(b, "WAVE");
  auto putFmt = [&] {
    PutTag(b, "fmt ");
    Put32(b, uint32_t(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
  };
  auto putData = [&] {
    PutTag(b, "data");
    Put32(b, uint32_t(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's own size, so a
    // reader has to step over it separately.
    if (samples.size() & 1) b.push_back(0);
  };
  if (s.dataFirst) {
    putData();
    putFmt();
  } else {
    putFmt();
    if (s.listChunk) {
      PutTag(b, "LIST");
      // The size says 3 while four bytes follow; a reader that skips only 3 would look for the
      // next chunk one byte early.
      Put32(b, 3);
      b.push_back('a');
      b.push_back('b');
      b.push_back('c');
      b.push_back(0);  // pad byte
    }
    putData();
  }
  Patch32(b, 4, uint32_t(b.size() - 8));
  return b;
}

std::vector<uint8_t> Bytes16(const std::vector<int>& v) {
  std::vector<uint8_t> b;
  // Negative values go through int16_t to their two's complement bits: -2 becomes 0xFFFE, stored
  // as FE FF.
  for (int x : v) Put16(b, uint16_t(int16_t(x)));
  return b;
}

std::vector<uint8_t> BytesFloat(const std::vector<float>& v) {
  std::vector<uint8_t> b;
  for (float f : v) {
    uint32_t u;
    // Copies the bit pattern rather than converting the number: 0.5f is 0x3F000000, stored as 00
    // 00 00 3F.
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}

bool Decode(const std::vector<uint8_t>& file, std::vector<int16_t>& out) {
  return DecodeWav(file.data(), int64_t(file.size()), out);
}

struct ValidCase {
  const char* name;
  WavLayout layout;
  std::vector<uint8_t> samples;
  std::vector<int> expected;  // interleaved L, R at 44100 Hz
};

void ExpectDecodes(const std::vector<ValidCase>& cases) {
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> out;
    // A failed ASSERT returns from this helper at once, so the remaining cases in the list are not
    // run.
    ASSERT_TRUE(Decode(BuildWav(c.layout, c.samples), out));
    std::vector<int> got(out.begin(), out.end());
    EXPECT_EQ(got, c.expected);
  }
}

TEST(WavReader, ReadsEveryFormat) {
  WavLayout mono8;
  mono8.bits = 8;
  WavLayout stereo16;
  stereo16.channels = 2;
  WavLayout mono24;
  mono24.bits = 24;
  WavLayout mono32;
  mono32.bits = 32;
  WavLayout float32;
  float32.tag = 3;
  float32.bits = 32;
  WavLayout extPcm = stereo16;
  extPcm.extensible = true;
  WavLayout extFloat = float32;
  extFloat.extensible = true;
  extFloat.subTag = 3;
  WavLayout dataFirst = stereo16;
  dataFirst.dataFirst = true;
  WavLayout withList;
  withList.listChunk = true;
  WavLayout oddData;
  oddData.bits = 8;
  oddData.listChunk = true;
  const float nan = std::numeric_limits<float>::quiet_NaN();

  // Mono samples appear twice in the expected values, once per side. 8-bit samples are centred on
  // 128 and scaled by 256, so 255 gives 127 * 256 = 32512. Floats are scaled by 32768, so 1.0
  // would give 32768 and is clamped to 32767.
  const std::vector<ValidCase> cases = {
      {"8-bit mono is unsigned", mono8, {0, 128, 255}, {-32768, -32768, 0, 0, 32512, 32512}},
      {"16-bit stereo", stereo16, Bytes16({1, -2, 32767, -32768}), {1, -2, 32767, -32768}},
      {"24-bit keeps the upper 16 bits", mono24,
       {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x00, 0x01, 0x00},
       {32767, 32767, -32768, -32768, 1, 1}},
      {"32-bit integer", mono32, {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00},
       {32767, 32767, 1, 1}},
      {"32-bit float, clamped, NaN silent", float32, BytesFloat({0.5f, -1.0f, 1.0f, 2.0f, nan}),
       {16384, 16384, -32768, -32768, 32767, 32767, 32767, 32767, 0, 0}},
      {"extensible PCM", extPcm, Bytes16({100, 200}), {100, 200}},
      {"extensible float", extFloat, BytesFloat({-0.5f}), {-16384, -16384}},
      {"data before the format", dataFirst, Bytes16({7, 8}), {7, 8}},
      {"unknown odd-sized chunk skipped", withList, Bytes16({-5}), {-5, -5}},
      {"odd-sized data chunk with its pad byte", oddData, {128, 129, 130}, {0, 0, 256, 256, 512, 512}},
  };
  ExpectDecodes(cases);
}

TEST(WavReader, ResamplesOtherRatesLinearly) {
  WavLayout half;
  half.rate = 22050;
  std::vector<int16_t> out;
  int rate = 0;
  auto file = BuildWav(half, Bytes16({0, 1000}));
  // The rate handed back is the file's own, although the samples in out are already at 44100 Hz.
  ASSERT_TRUE(DecodeWavWithRate(file.data(), int64_t(file.size()), out, &rate));
  EXPECT_EQ(rate, 22050);
  // Halfway points interpolated; the last frame holds.
  std::vector<int> got(out.begin(), out.end());
  // Two source frames at half the rate give four output frames, at source positions 0, 0.5, 1 and
  // 1.5. The last has no right-hand neighbour and repeats 1000.
  EXPECT_EQ(got, (std::vector<int>{0, 0, 500, 500, 1000, 1000, 1000, 1000}));

  // 48000 Hz: one second becomes one second.
  WavLayout fast;
  fast.rate = 48000;
  std::vector<int> ramp(48000);
  // The modulo keeps the ramp within the 16-bit range; the first 20000 frames hold their own
  // index, which lets the check below read a source position straight from the sample.
  for (int i = 0; i < 48000; ++i) ramp[size_t(i)] = i % 20000;
  ASSERT_TRUE(Decode(BuildWav(fast, Bytes16(ramp)), out));
  EXPECT_EQ(out.size() / 2, 44100u);
  // Output frame 441 (0.01 s) sits on source frame 480.
  EXPECT_EQ(out[441 * 2], 480);
}

TEST(WavReader, ResamplesFullSwingNeighboursWithoutOverflow) {
  // At 11025 Hz the step reaches 3/4 of a source frame: a full-swing
  // difference times that fraction does not fit in 32 bits.
  WavLayout stereo16;
  stereo16.channels = 2;
  stereo16.rate = 11025;
  WavLayout mono8;
  mono8.bits = 8;
  mono8.rate = 11025;
  // Each source frame yields four output frames, and fractions round down, not towards zero: a
  // quarter of the way from -32768 to 32767 is -16384.25, expected as -16385. The final source
  // frame is held for its four outputs.
  const std::vector<ValidCase> cases = {
      {"16-bit, rising on the left and falling on the right", stereo16,
       Bytes16({-32768, 32767, 32767, -32768}),
       {-32768, 32767, -16385, 16383, -1, -1, 16383, -16385,
        32767, -32768, 32767, -32768, 32767, -32768, 32767, -32768}},
      {"8-bit, from the lowest to the highest sample", mono8, {0, 255},
       {-32768, -32768, -16448, -16448, -128, -128, 16192, 16192,
        32512, 32512, 32512, 32512, 32512, 32512, 32512, 32512}},
  };
  ExpectDecodes(cases);
}

TEST(WavReader, RefusesDamagedFiles) {
  WavLayout ok;
  const std::vector<uint8_t> good = BuildWav(ok, Bytes16({1, 2, 3, 4}));
  std::vector<int16_t> out;
  ASSERT_TRUE(Decode(good, out));
  // Offsets in the good file: "fmt " at 12, its size at 16, format at 20; "data" at 36, size at 40.
  auto with32 = [&](size_t at, uint32_t v) {
    auto b = good;
    Patch32(b, at, v);
    return b;
  };
  auto with16 = [&](size_t at, uint16_t v) {
    auto b = good;
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
    return b;
  };
  auto withTag = [&](size_t at, const char* tag) {
    auto b = good;
    std::memcpy(b.data() + at, tag, 4);
    return b;
  };
  // Sets the RIFF size to match the bytes present, so that a refusal is due to the chunks inside
  // and not to the outer size.
  auto fixRiff = [](std::vector<uint8_t> b) {
    Patch32(b, 4, uint32_t(b.size() - 8));
    return b;
  };
  // The block align is given a plausible value here, leaving the channel count as the only fault.
  WavLayout zeroCh;
  zeroCh.channels = 0;
  zeroCh.blockAlign = 2;
  WavLayout threeCh;
  threeCh.channels = 3;
  WavLayout bits12;
  bits12.bits = 12;
  bits12.blockAlign = 2;
  // The right value is 2; the six data bytes used with it still make whole 3-byte frames.
  WavLayout badAlign;
  badAlign.blockAlign = 3;
  WavLayout float16;
  float16.tag = 3;
  WavLayout adpcm;
  adpcm.tag = 2;
  WavLayout badGuid;
  badGuid.extensible = true;
  badGuid.badGuid = true;
  WavLayout extMu;
  extMu.extensible = true;
  extMu.subTag = 7;
  WavLayout rateZero;
  rateZero.rate = 0;
  WavLayout rateHuge;
  rateHuge.rate = 10000000;
  WavLayout stereo;
  stereo.channels = 2;

  // Two format chunks.
  std::vector<uint8_t> twoFmt(good.begin(), good.begin() + 36);
  // Repeats everything from the first format chunk on, giving fmt, fmt, data.
  twoFmt.insert(twoFmt.end(), good.begin() + 12, good.end());
  // No data chunk / no format chunk.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  std::vector<uint8_t> noFmt(good.begin(), good.begin() + 12);
  noFmt.insert(noFmt.end(), good.begin() + 36, good.end());
  // An overlong sound: 601 s at 1000 Hz resamples past ten minutes.
  WavLayout slow;
  slow.rate = 1000;
  // One byte per frame makes 601000 bytes exactly 601 seconds, or 26504100 output frames against
  // 26460000 for ten minutes.
  slow.bits = 8;

  // The good file is 52 bytes with a correct RIFF size of 44 and 8 data bytes, so a RIFF size of
  // 52 overshoots by 8 and a data size of 9 by one. Block align sits at offset 32, 12 bytes into
  // the format body.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 11)},
      {"not RIFF", withTag(0, "RIFX")},
      {"not WAVE", withTag(8, "AVI ")},
      {"RIFF size past the end", with32(4, uint32_t(good.size()))},
      {"RIFF size huge", with32(4, 0xFFFFFFF0u)},
      {"RIFF size too small", with32(4, 2)},
      {"format chunk size huge", with32(16, 0xFFFFFFF0u)},
      {"format chunk too short", fixRiff(with32(16, 14))},
      {"data chunk past the end", with32(40, 9)},
      {"data chunk size huge", with32(40, 0x7FFFFFFFu)},
      {"data smaller than one frame", fixRiff([&] {
         auto b = BuildWav(stereo, Bytes16({5}));
         return b;
       }())},
      {"zero channels", BuildWav(zeroCh, Bytes16({1, 2}))},
      {"three channels", BuildWav(threeCh, Bytes16({1, 2, 3}))},
      {"12-bit samples", BuildWav(bits12, Bytes16({1, 2}))},
      {"bad block align", BuildWav(badAlign, {1, 2, 3, 4, 5, 6})},
      {"zero block align", with16(32, 0)},
      {"16-bit float", BuildWav(float16, Bytes16({1, 2}))},
      {"compressed format", BuildWav(adpcm, Bytes16({1, 2}))},
      {"extensible with a foreign GUID", BuildWav(badGuid, Bytes16({1, 2}))},
      {"extensible with an unknown sub-format", BuildWav(extMu, Bytes16({1, 2}))},
      {"rate zero", BuildWav(rateZero, Bytes16({1, 2}))},
      {"rate ten million", BuildWav(rateHuge, Bytes16({1, 2}))},
      {"two format chunks", fixRiff(twoFmt)},
      {"no data chunk", fixRiff(noData)},
      {"no format chunk", fixRiff(noFmt)},
      {"longer than ten minutes", BuildWav(slow, std::vector<uint8_t>(601000, 128))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand so that the empty check proves a refused file clears earlier output.
    out.assign(4, 1);
    EXPECT_FALSE(Decode(c.file, out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(WavReader, EveryTruncationIsRefused) {
  WavLayout s;
  s.channels = 2;
  s.listChunk = true;
  const auto file = BuildWav(s, Bytes16({1, 2, 3, 4, 5, 6}));
  std::vector<int16_t> out;
  ASSERT_TRUE(Decode(file, out));
  // The RIFF size is left as it was, so every cut claims more bytes than it has, even one that
  // loses only the last byte of sample data.
  for (size_t n = 0; n < file.size(); ++n) {
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(n));
    EXPECT_FALSE(Decode(cut, out)) << n;
  }
  EXPECT_FALSE(DecodeWav(nullptr, 100, out));
}

}  // namespace
