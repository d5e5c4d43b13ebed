// Plain files: game paths with '\' and any case, and writes that never
// damage the old file.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string ReadRaw(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { SetInjectedWriteFailure(-1); }
  ScratchDir dir_;
};

TEST_F(FilesTest, GamePathsFindFilesWhateverTheCase) {
  fs::create_directories("Replay/Sub");
  WriteRaw("Replay/Head.DAT", "header");
  WriteRaw("Replay/Sub/x.bin", "deep");
  char out[512];
  ASSERT_TRUE(ResolvePlainPath("replay\\head.dat", out, sizeof out));
  EXPECT_STREQ(out, "Replay/Head.DAT");
  ASSERT_TRUE(ResolvePlainPath("REPLAY\\SUB\\X.BIN", out, sizeof out));
  EXPECT_STREQ(out, "Replay/Sub/x.bin");
  ASSERT_TRUE(ResolvePlainPath("replay/head.dat", out, sizeof out));
  EXPECT_FALSE(ResolvePlainPath("replay\\missing.dat", out, sizeof out));
  EXPECT_FALSE(ResolvePlainPath("nofolder\\head.dat", out, sizeof out));
  EXPECT_FALSE(ResolvePlainPath("", out, sizeof out));
  // A result that does not fit the buffer is refused, not cut short.
  char tiny[8];
  EXPECT_FALSE(ResolvePlainPath("replay\\head.dat", tiny, sizeof tiny));

  char buf[64] = {0};
  EXPECT_EQ(ReadPlainFile("rEpLaY\\hEaD.dAt", buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "header");
  EXPECT_EQ(ReadPlainFile("replay\\head.dat", buf, 3), 3);   // at most the buffer
  EXPECT_EQ(ReadPlainFile("replay\\nothere.dat", buf, sizeof buf), -1);
  EXPECT_EQ(ReadPlainFile("replay", buf, sizeof buf), -1);   // a folder is not a file
}

TEST_F(FilesTest, AnExactNameWinsOverOneThatDiffersInCase) {
  WriteRaw("data.bin", "lower");
  WriteRaw("DATA.bin", "upper");
  char buf[16] = {0};
  EXPECT_EQ(ReadPlainFile("DATA.bin", buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "upper");
}

TEST_F(FilesTest, WritesReplaceTheOldFileAndLeaveNoTemporary) {
  fs::create_directories("Replay");
  WriteRaw("Replay/Head.dat", "old contents");
  const std::string data = "new";
  ASSERT_EQ(WritePlainFile("replay\\head.dat", data.data(), static_cast<int>(data.size())), 0);
  // The existing file (in its own case) was replaced; no second file appeared.
  EXPECT_EQ(ReadRaw("Replay/Head.dat"), "new");
  EXPECT_EQ(Listing("Replay"), std::vector<std::string>{"Head.dat"});

  ASSERT_EQ(WritePlainFile("config.dat", data.data(), 3), 0);
  EXPECT_EQ(ReadRaw("config.dat"), "new");
  ASSERT_EQ(WritePlainFile("empty.dat", nullptr, 0), 0);
  EXPECT_EQ(fs::file_size("empty.dat"), 0u);
  EXPECT_EQ(WritePlainFile("bad.dat", data.data(), -1), -1);
  EXPECT_EQ(WritePlainFile("bad.dat", nullptr, 5), -1);
  EXPECT_FALSE(fs::exists("bad.dat"));
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = "the old save data";
  std::vector<char> data(1000, 'x');
  // Like a full disk at several points: before the first byte, inside, one short.
  for (int after : {0, 1, 512, 999}) {
    WriteRaw("playdata.dat", old);
    SetInjectedWriteFailure(after);
    EXPECT_EQ(WritePlainFile("playdata.dat", data.data(), 1000), -1) << after;
    SetInjectedWriteFailure(-1);
    EXPECT_EQ(ReadRaw("playdata.dat"), old) << after;
    EXPECT_EQ(Listing("."), std::vector<std::string>{"playdata.dat"}) << after;
  }
  // A limit the write does not reach lets it through.
  SetInjectedWriteFailure(1000);
  EXPECT_EQ(WritePlainFile("playdata.dat", data.data(), 1000), 0);
  EXPECT_EQ(fs::file_size("playdata.dat"), 1000u);
}

TEST_F(FilesTest, AWriteIntoAMissingFolderFailsCleanly) {
  const char data[] = "abc";
  EXPECT_EQ(WritePlainFile("replay\\replay01.dat", data, 3), -1);
  EXPECT_TRUE(Listing(".").empty());
  fs::create_directory("target");
  EXPECT_EQ(WritePlainFile("target", data, 3), -1);   // a folder is never overwritten
  EXPECT_TRUE(fs::is_directory("target"));
}

TEST_F(FilesTest, MakeFolderCreatesOnceAndMatchesCase) {
  EXPECT_EQ(MakeFolder("replay"), 0);
  EXPECT_TRUE(fs::is_directory("replay"));
  EXPECT_EQ(MakeFolder("REPLAY"), 0);   // the existing folder, not a second one
  EXPECT_EQ(Listing("."), std::vector<std::string>{"replay"});
  EXPECT_EQ(MakeFolder("Replay\\Deep\\Deeper"), 0);
  EXPECT_TRUE(fs::is_directory("replay/Deep/Deeper"));
  const char data[] = "abc";
  EXPECT_EQ(WritePlainFile("REPLAY\\deep\\deeper\\x.dat", data, 3), 0);
  EXPECT_EQ(ReadRaw("replay/Deep/Deeper/x.dat"), "abc");
  WriteRaw("plain", "file");
  EXPECT_EQ(MakeFolder("plain"), -1);   // a file of that name is in the way
  EXPECT_EQ(MakeFolder(""), -1);
}

// The headless host's in-memory files behave as the disk does for the game's
// readers and writers, and nothing reaches the disk while they are on.
TEST_F(FilesTest, MemoryFilesStandInForTheDisk) {
  WriteRaw("ondisk.dat", "disk");
  HeadlessUseMemoryFiles(1);
  char buf[64] = {0};
  EXPECT_EQ(ReadPlainFile("ondisk.dat", buf, sizeof buf), -1);   // the disk is out of sight
  const char data[] = "abcdef";
  EXPECT_EQ(WritePlainFile("replay\\replay01.dat", data, 6), -1);   // no such folder yet
  EXPECT_EQ(MakeFolder("Replay"), 0);
  EXPECT_EQ(WritePlainFile("replay\\replay01.dat", data, 6), 0);
  EXPECT_EQ(ReadPlainFile("REPLAY/Replay01.DAT", buf, sizeof buf), 6);   // any case, either separator
  EXPECT_EQ(std::string(buf, 6), "abcdef");
  EXPECT_EQ(ReadPlainFile("replay\\replay01.dat", buf, 2), 2);
  EXPECT_EQ(ReadPlainFile("replay", buf, sizeof buf), -1);            // a folder is not a file
  EXPECT_EQ(WritePlainFile("replay", data, 1), -1);                    // nor written over
  EXPECT_EQ(MakeFolder("replay\\replay01.dat"), -1);                   // a file is in the way
  EXPECT_EQ(WritePlainFile("empty.dat", nullptr, 0), 0);
  EXPECT_EQ(ReadPlainFile("empty.dat", buf, sizeof buf), 0);
  // A failed write keeps the old file.
  SetInjectedWriteFailure(3);
  EXPECT_EQ(WritePlainFile("replay\\replay01.dat", "xyz1234", 7), -1);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(ReadPlainFile("replay\\replay01.dat", buf, sizeof buf), 6);

  // The archive-aware reader finds members of an archive in memory first,
  // plain files otherwise; the data-folder check sees both.
  SetArchiveExtension("dat");
  SetArchiveKey("QVT");
  std::vector<uint8_t> image;
  ASSERT_TRUE(ArchiveBuild({{"tone.txt", {'i', 'n'}}}, "QVT", image));
  ASSERT_EQ(WritePlainFile("Sound.DAT", image.data(), static_cast<int>(image.size())), 0);
  ASSERT_EQ(MakeFolder("music"), 0);
  ASSERT_EQ(WritePlainFile("music\\a.txt", "plain", 5), 0);
  std::vector<uint8_t> got;
  ASSERT_TRUE(ReadAssetFile("sound\\TONE.txt", got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "in");
  EXPECT_FALSE(ReadAssetFile("sound\\other.txt", got));
  ASSERT_TRUE(ReadAssetFile("music\\a.txt", got));
  EXPECT_EQ(std::string(got.begin(), got.end()), "plain");
  AssetStream* stream = OpenAssetStream("music\\A.TXT");
  ASSERT_NE(stream, nullptr);
  char streamed[8] = {0};
  EXPECT_EQ(AssetStreamRead(stream, streamed, 8), 5);
  AssetStreamClose(stream);
  EXPECT_EQ(OpenAssetStream("music\\b.txt"), nullptr);
  const int handle = ArchiveOpen("sound\\tone.txt");
  EXPECT_GT(handle, 0);
  EXPECT_EQ(ArchiveSize(handle), 2);
  ArchiveClose(handle);
  EXPECT_EQ(CheckDataFolder("sound"), 1);
  EXPECT_EQ(CheckDataFolder("MUSIC"), 1);
  EXPECT_EQ(CheckDataFolder("image"), 0);

  // Turning them on again empties them; off, the disk is back as it was.
  HeadlessUseMemoryFiles(1);
  EXPECT_EQ(ReadPlainFile("empty.dat", buf, sizeof buf), -1);
  ASSERT_EQ(WritePlainFile("later.dat", data, 1), 0);
  HeadlessUseMemoryFiles(0);
  EXPECT_EQ(ReadPlainFile("later.dat", buf, sizeof buf), -1);
  EXPECT_EQ(Listing("."), std::vector<std::string>{"ondisk.dat"});
  EXPECT_EQ(ReadPlainFile("ondisk.dat", buf, sizeof buf), 4);
}

}  // namespace

namespace {

// One buffer read into again and again, as picture loading does: each read
// holds exactly its file, whether the buffer was larger or smaller before.
TEST_F(FilesTest, OneBufferReadsFileAfterFileExactly) {
  const std::string big(200000, 'b');
  std::string huge(300001, 'h');
  huge[300000] = 'z';
  WriteRaw("big.dat", big);
  WriteRaw("small.dat", "tiny");
  WriteRaw("empty.dat", "");
  WriteRaw("huge.dat", huge);
  std::vector<uint8_t> buffer;
  const struct {
    const char* path;
    const std::string* want;
  } reads[] = {{"big.dat", &big}, {"small.dat", nullptr}, {"empty.dat", nullptr}, {"huge.dat", &huge}, {"small.dat", nullptr}};
  for (const auto& r : reads) {
    ASSERT_TRUE(ReadAssetFile(r.path, buffer)) << r.path;
    const std::string want = r.want ? *r.want : ReadRaw(r.path);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), want) << r.path;
  }
  EXPECT_FALSE(ReadAssetFile("missing.dat", buffer));
}

}  // namespace
