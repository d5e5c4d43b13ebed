// The attract demo's replays made with the game: the placeholder set's play
// back as they were recorded, recording them again writes the same files,
// the check finds the one frame whose recorded check was changed, and a set
// whose demo headers name no stage is refused.
#include "tools/demo_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutBytes(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int32_t IntAt(const std::vector<char>& bytes, size_t offset) {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + b])) << (8 * b);
  return static_cast<int32_t>(v);
}

void SetIntAt(std::vector<char>& bytes, size_t offset, int32_t value) {
  for (int b = 0; b < 4; ++b) bytes[offset + b] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * b)) & 0xFF);
}

std::string DemoName(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "replay%02d.dat", slot + 1);
  return name;
}

class DemoRecorderTest : public ::testing::Test {
 protected:
  // A data folder of the test's own: the placeholder set's folders shown
  // through links, its demo folder a copy that may be changed.
  void SetUp() override {
    set_ = fs::current_path() / "set";
    fs::create_directories(set_);
    for (const char* folder : {"image", "sound", "music", "data", "LOGO"}) {
      fs::create_directory_symlink(fs::path(PlaceholderAssetDir()) / folder, set_ / folder);
    }
    fs::copy(fs::path(PlaceholderAssetDir()) / "demo", set_ / "demo");
  }
  fs::path Demo(const std::string& name) const { return set_ / "demo" / name; }

  ScratchDir dir_;
  fs::path set_;
};

TEST_F(DemoRecorderTest, ThePlaceholderSetPlaysEveryDemoAsRecorded) {
  const std::vector<char> head = Bytes(Demo("head.dat"));
  const std::vector<AttractDemoPlay> plays = PlayAttractDemos(PlaceholderAssetDir(), 100000);
  ASSERT_EQ(plays.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("demo " + std::to_string(k + 1));
    EXPECT_EQ(plays[k].stage, IntAt(head, k * 64));
    EXPECT_GT(plays[k].recordedFrames, 200);
    EXPECT_EQ(plays[k].frames, plays[k].recordedFrames);
    EXPECT_EQ(plays[k].mismatches, 0);
  }
}

TEST_F(DemoRecorderTest, RecordingAgainWritesTheSameFiles) {
  // Removed first, so the files are written anew (a missing file gives the
  // demo difficulty 1, as the generator's files do).
  for (int k = 0; k < 8; ++k) fs::remove(Demo(DemoName(k)));
  ASSERT_EQ(RecordDemoReplays(set_.string(), nullptr), 0);
  for (const std::string& name : {DemoName(0), DemoName(1), DemoName(2), DemoName(3), DemoName(4),
                                  DemoName(5), DemoName(6), DemoName(7), std::string("head.dat")}) {
    EXPECT_EQ(Bytes(Demo(name)), Bytes(fs::path(PlaceholderAssetDir()) / "demo" / name)) << name;
  }
}

TEST_F(DemoRecorderTest, AChangedCheckShowsInItsFrameOnly) {
  // Demo 3's thirteenth run: its recorded check no longer matches the draw.
  const int demo = 2;
  const int run = 12;
  std::vector<char> bytes = Bytes(Demo(DemoName(demo)));
  int startFrame = 1;
  for (int r = 10; r < run; ++r) startFrame += IntAt(bytes, r * 12 + 4);
  ASSERT_GT(IntAt(bytes, run * 12 + 4), 0);
  SetIntAt(bytes, run * 12 + 8, (IntAt(bytes, run * 12 + 8) + 1) % 256);
  PutBytes(Demo(DemoName(demo)), bytes);

  const std::vector<AttractDemoPlay> plays = PlayAttractDemos(set_.string(), 100000);
  ASSERT_EQ(plays.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("demo " + std::to_string(k + 1));
    // The input is the same, so the play goes on as recorded.
    EXPECT_EQ(plays[k].frames, plays[k].recordedFrames);
    EXPECT_EQ(plays[k].mismatches, k == demo ? 1 : 0);
    EXPECT_EQ(plays[k].firstMismatch, k == demo ? startFrame : 0);
  }
}

TEST_F(DemoRecorderTest, HeadersWithoutAStageAreRefused) {
  // Demo 5's header names stage 0: nothing is recorded nor written.
  std::vector<char> head = Bytes(Demo("head.dat"));
  SetIntAt(head, 4 * 64, 0);
  PutBytes(Demo("head.dat"), head);
  const std::vector<char> before = Bytes(Demo(DemoName(0)));
  EXPECT_EQ(RecordDemoReplays(set_.string(), nullptr), 2);
  EXPECT_EQ(Bytes(Demo(DemoName(0))), before);
  EXPECT_EQ(Bytes(Demo("head.dat")), head);
}

}  // namespace
