// The start-up check of the data folders: the report on standard error, the
// notice in the window, and a game that runs on without its data.
#include "core/data_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/object.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the given colour in a headless picture.
int PixelsOf(const uint32_t* (*picture)(int*, int*), uint32_t colour) {
  // A null picture counts as 0 because the loop tests px first. The whole 32-bit value is
  // compared, so the colour has to come from MakeColor.
  int w = 0, h = 0;
  const uint32_t* px = picture(&w, &h);
  int n = 0;
  for (int i = 0; px && i < w * h; ++i) n += px[i] == colour;
  return n;
}

TEST(DataCheck, AnEmptyFolderIsReportedAndTheGameRunsOn) {
  ScratchDir dir;
  SetHostKind(HOST_HEADLESS);
  testing::internal::CaptureStderr();
  ASSERT_EQ(StartGame(), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(fs::current_path().string()), std::string::npos) << err;
  EXPECT_NE(err.find("image, LOGO, sound, music, data, demo"), std::string::npos) << err;
  EXPECT_NE(err.find("qv_make_assets"), std::string::npos) << err;
  // One bit stands for each folder, so all of them missing gives (1 << count) - 1, which is 63 for
  // the six names above.
  EXPECT_EQ(gMissingDataFolders, (1 << DATA_FOLDER_COUNT) - 1);
  EXPECT_EQ(gMissingDataNoticeTimer, -1);   // nothing else can show: for ever
  const uint32_t white = MakeColor(255, 255, 255);
  // 700 frames outlast the 600 of a timed notice, so text that is still visible afterwards proves
  // the notice is permanent.
  for (int i = 0; i < 700; ++i) RunMainLoopFrame();
  EXPECT_EQ(gRunning, 1);
  EXPECT_GT(PixelsOf(HeadlessPresentedFrame, white), 200);
  EXPECT_GT(PixelsOf(HeadlessPresentedFrame, MakeColor(255, 100, 100)), 50);   // the heading
  EndPlatform();
}

struct FolderCase {
  const char* name;
  std::vector<const char*> folders;    // made as folders
  std::vector<const char*> archives;   // made as files
  int missing;                         // bits of kDataFolders
  int timer;
};

TEST(DataCheck, FoldersAndArchivesInAnyCase) {
  const int kAll = (1 << DATA_FOLDER_COUNT) - 1;
  // Bit i of missing is the folder's place in the order image, LOGO, sound, music, data, demo.
  // Music and demo give (1 << 3) | (1 << 5) = 40.
  const FolderCase cases[] = {
      {"everything as folders", {"image", "LOGO", "sound", "music", "data", "demo"}, {}, 0, 0},
      {"archives and other cases", {"Image", "logo", "SOUND"}, {"music.dat", "DATA.DAT", "Demo.dat"}, 0, 0},
      {"music and demo missing", {"image", "LOGO", "sound", "data"}, {}, (1 << 3) | (1 << 5), 600},
      {"pictures missing: the notice stays", {"LOGO", "sound", "music", "data", "demo"}, {}, 1 << 0, -1},
      {"a plain file named like a folder", {}, {"image", "sound.txt"}, kAll, -1},
      {"a folder named like an archive", {"image.dat"}, {}, kAll, -1},
  };
  StartHeadlessPlatform();
  SetArchiveExtension("dat");
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case; folders left over from the first case would hide what later ones
    // lack.
    ScratchDir dir;
    for (const char* f : c.folders) ASSERT_EQ(MakeFolder(f), 0);
    for (const char* a : c.archives) ASSERT_EQ(WritePlainFile(a, "x", 1), 0);
    // Capturing begins after the files are made, so err holds only what the check prints and may
    // be tested for emptiness.
    testing::internal::CaptureStderr();
    int count = CheckGameData();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gMissingDataFolders, c.missing);
    EXPECT_EQ(gMissingDataNoticeTimer, c.timer);
    // The return value is the number of set bits: mask 40 gives 2.
    EXPECT_EQ(count, __builtin_popcount(static_cast<unsigned>(c.missing)));
    EXPECT_EQ(err.empty(), c.missing == 0) << err;
  }
}

TEST(DataCheck, APartialSetShowsTheNoticeForTenSeconds) {
  StartHeadlessPlatform();
  SetArchiveExtension("dat");
  ScratchDir dir;
  for (const char* f : {"image", "LOGO", "sound", "music", "data"}) ASSERT_EQ(MakeFolder(f), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(CheckGameData(), 1);
  // The colon before and the full stop after the name show that demo is the only folder listed.
  EXPECT_NE(testing::internal::GetCapturedStderr().find(": demo."), std::string::npos);
  SetDrawTarget(DRAW_TARGET_BACK);
  const uint32_t white = MakeColor(255, 255, 255);
  int shown = 0;
  for (int frame = 0; frame < 700; ++frame) {
    // Without clearing, the text of an earlier frame would still be counted once the notice has
    // ended.
    ClearDrawTarget();
    DrawMissingDataNotice();
    // The comparison binds before +=, so this adds 1 per frame with white pixels, not the number
    // of pixels.
    shown += PixelsOf(HeadlessBackBuffer, white) > 0;
  }
  // 600 frames are ten seconds at 60 frames per second; the last 100 draws must show nothing and
  // leave the timer at 0.
  EXPECT_EQ(shown, 600);
  EXPECT_EQ(gMissingDataNoticeTimer, 0);
}

}  // namespace
