// A music file with other data after its last Ogg page: the open reads the
// tail at most once beyond what the file alone costs, and the music plays
// as if the tail were not there.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A 1 s 44100 Hz stereo tone made once with the reference encoder.
const fs::path kTone =
    fs::path(QV_SOURCE_DIR) / "tests" / "platform" / "data" / "tone44k_stereo.ogg";

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& a,
                const std::vector<uint8_t>& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(a.data()), std::streamsize(a.size()));
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Every frame a source gives, interleaved stereo.
std::vector<int16_t> ReadAll(OggSource* s) {
  std::vector<int16_t> all;
  int16_t chunk[1024 * 2];
  for (int got; (got = OggRead(s, chunk, 1024)) > 0;) all.insert(all.end(), chunk, chunk + got * 2);
  return all;
}

// Where the last page of an Ogg file starts: its last capture pattern.
size_t LastPageStart(const std::vector<uint8_t>& ogg) {
  for (size_t i = ogg.size() - 4; i > 0; --i) {
    if (ogg[i] == 'O' && ogg[i + 1] == 'g' && ogg[i + 2] == 'g' && ogg[i + 3] == 'S') return i;
  }
  return 0;
}

class OggTailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    tone_ = ReadBytes(kTone);
    ASSERT_GT(tone_.size(), 100u);
    fs::create_directory("music");
    WriteBytes("music/plain.ogg", tone_, {});
  }
  void TearDown() override { EndPlatform(); }

  ScratchDir scratch_;
  std::vector<uint8_t> tone_;
};

TEST_F(OggTailTest, TheOpenReadsATailOnceAtMostAndTheMusicIgnoresIt) {
  OggSource* plain = OggOpenAsset("music\\plain.ogg");
  ASSERT_NE(plain, nullptr);
  const int64_t plainOpenBytes = OggBytesRead(plain);
  const int64_t plainLength = OggLength(plain);
  const std::vector<int16_t> plainPcm = ReadAll(plain);
  OggClose(plain);
  ASSERT_GT(plainLength, 40000);

  // The last page again with one byte of its body changed: a capture
  // pattern and a header that hold, a checksum that does not.
  const size_t last = LastPageStart(tone_);
  std::vector<uint8_t> damagedPage(tone_.begin() + std::ptrdiff_t(last), tone_.end());
  damagedPage.back() ^= 0x5A;
  std::vector<uint8_t> damagedPages;
  while (damagedPages.size() < (1u << 20)) {
    damagedPages.insert(damagedPages.end(), damagedPage.begin(), damagedPage.end());
  }
  std::vector<uint8_t> noise(1u << 20);
  uint32_t seed = 12345;
  for (uint8_t& b : noise) {
    seed = seed * 1664525u + 1013904223u;
    b = uint8_t(seed >> 24);
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> tail;
  };
  const Case cases[] = {
      {"4 MiB of zeros", std::vector<uint8_t>(4u << 20, 0)},
      {"pages that fail their checksum", damagedPages},
      {"noise", noise},
      {"the last page cut short",
       std::vector<uint8_t>(tone_.begin() + std::ptrdiff_t(last), tone_.end() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("music/padded.ogg", tone_, c.tail);
    OggSource* padded = OggOpenAsset("music\\padded.ogg");
    ASSERT_NE(padded, nullptr);
    const int64_t openBytes = OggBytesRead(padded);
    EXPECT_LE(openBytes, plainOpenBytes + int64_t(c.tail.size()));
    EXPECT_EQ(OggLength(padded), plainLength);
    EXPECT_EQ(ReadAll(padded), plainPcm);
    // A seek back to the start plays the same again, and nothing past the
    // last page is ever read.
    EXPECT_TRUE(OggSeek(padded, 0));
    EXPECT_EQ(ReadAll(padded), plainPcm);
    OggClose(padded);

    // The same file image decoded whole from memory.
    std::vector<uint8_t> image = tone_;
    image.insert(image.end(), c.tail.begin(), c.tail.end());
    std::vector<int16_t> whole, plainWhole;
    ASSERT_TRUE(DecodeOgg(image.data(), int64_t(image.size()), whole, nullptr));
    ASSERT_TRUE(DecodeOgg(tone_.data(), int64_t(tone_.size()), plainWhole, nullptr));
    EXPECT_EQ(whole, plainWhole);
  }
}

// A file that starts like Ogg but holds no whole page is refused, from a
// file and from memory.
TEST_F(OggTailTest, AFileWithNoWholePageIsRefused) {
  std::vector<uint8_t> cut(tone_.begin(), tone_.begin() + 20);
  WriteBytes("music/cut.ogg", cut, std::vector<uint8_t>(1u << 20, 0));
  EXPECT_EQ(OggOpenAsset("music\\cut.ogg"), nullptr);
  std::vector<uint8_t> image = cut;
  image.resize(image.size() + (1u << 20), 0);
  EXPECT_EQ(OggOpenMemory(image.data(), int64_t(image.size())), nullptr);
}

}  // namespace
