// Stage timelines: file names, the archive-aware and plain readers, the
// writer, short and damaged files, and the word on standard error about a
// timeline that is missing or short.
#include "core/timeline_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/int_files.h"
#include "tests/support/test_support.h"

namespace {

// Each test gets its own scratch directory and starts with write failures switched off, an empty
// data folder and a clean record of reported files. The dir_ member is built before SetUp runs and
// destroyed after TearDown, so the relative names used by the tests are made and read during its
// lifetime.
class TimelineFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SetInjectedWriteFailure(-1);
    MakeFolder("data");
    // A reader speaks about a damaged file once and remembers that here, per reader and per file.
    // Without the reset, a file reported in one test would stay silent in the next.
    for (auto& reader : gTimelineReported) {
      for (int& file : reader) file = 0;
    }
  }
  void TearDown() override { SetInjectedWriteFailure(-1); }
  ScratchDir dir_;
};

TEST_F(TimelineFilesTest, FileNames) {
  char name[64];
  // Stages 1 to 18 have files of their own. The cases sit on both edges of that range: 0 and 19
  // fall back to file 1, as do -7, 98 and 99.
  const struct { int stage; const char* archived; const char* plain; } cases[] = {
      {1, "data\\data01.dat", "data01.dat"},  {2, "data\\data02.dat", "data02.dat"},
      {18, "data\\data18.dat", "data18.dat"}, {99, "data\\data01.dat", "data01.dat"},
      {0, "data\\data01.dat", "data01.dat"},  {-7, "data\\data01.dat", "data01.dat"},
      {19, "data\\data01.dat", "data01.dat"}, {98, "data\\data01.dat", "data01.dat"},
  };
  for (const auto& c : cases) {
    TimelineFileName(c.stage, true, name, sizeof name);
    EXPECT_STREQ(name, c.archived) << c.stage;
    TimelineFileName(c.stage, false, name, sizeof name);
    EXPECT_STREQ(name, c.plain) << c.stage;
  }
}

TEST_F(TimelineFilesTest, ShortDamagedAndLongFiles) {
  std::mt19937 rng(7);
  // An event is three 32-bit integers, 12 bytes, and a full timeline is 5000 events, 60000 bytes.
  // The sizes step around one event (11, 12), 96 events (1151 to 1153) and files longer than the
  // table.
  const int sizes[] = {0, 1, 5, 11, 12, 1151, 1152, 1153, 5000, 60000, 119999, 120000, 130000};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    WriteRandomBytesTo({"data\\data01.dat", "data01.dat"}, size, rng);
    // Filled with fives first, so an event the reader leaves untouched is caught by the zero check
    // below.
    for (TimelineEvent& e : gTimeline) e = TimelineEvent{5, 5, 5};
    EXPECT_EQ(LoadStageDataFromArchive(1), 0);
    // Rounding up skips an event the file holds only in part: 1153 bytes give (1153 + 11) / 12 =
    // 97, so event 96, with one byte present, is left out and events from 97 on must have code 0.
    // From 60000 bytes on, the loop has nothing to check.
    for (int i = (size + 11) / 12; i < TIMELINE_EVENT_COUNT; ++i) ASSERT_EQ(gTimeline[i].code, 0) << i;
    for (TimelineEvent& e : gTimeline) e = TimelineEvent{5, 5, 5};
    EXPECT_EQ(LoadStageData(1), 0);
    for (int i = (size + 11) / 12; i < TIMELINE_EVENT_COUNT; ++i) ASSERT_EQ(gTimeline[i].code, 0) << i;
  }
}

TEST_F(TimelineFilesTest, ArchivedAndPlainReadsAndTheWriter) {
  std::vector<int32_t> t1(15000, 0), t18(15000, 0);
  // Integer 14999 is 3 * 4999 + 2, the y of the last event, so a read that stops early shows. In
  // t18, integer 3 is the code of event 1.
  t1[0] = 11; t1[14999] = 1;
  t18[0] = 18; t18[3] = 2;
  WriteIntsTo("data\\data01.dat", t1);
  WriteIntsTo("data\\data18.dat", t18);
  for (int stage : {1, 99, 0, -4}) {
    LoadStageDataFromArchive(stage);
    EXPECT_EQ(gTimeline[0].code, 11) << stage;
    EXPECT_EQ(gTimeline[4999].y, 1) << stage;
  }
  // File 18 holds 0 where file 1 held 1 in the last event, so the y check also shows that nothing
  // of the earlier load survives.
  LoadStageDataFromArchive(18);
  EXPECT_EQ(gTimeline[0].code, 18);
  EXPECT_EQ(gTimeline[1].code, 2);
  EXPECT_EQ(gTimeline[4999].y, 0);
  LoadStageDataFromArchive(7);   // missing: a stage without events
  for (const TimelineEvent& e : gTimeline) ASSERT_EQ(e.code, 0);

  // The plain reader and writer in the working directory.
  for (int i = 0; i < TIMELINE_EVENT_COUNT; ++i) gTimeline[i] = TimelineEvent{i, -i, i * 3};
  // Event i holds i, -i and 3i, so fields written in the wrong order would not go unnoticed. The
  // -i of event 4999 is integer 3 * 4999 + 1 = 14998.
  EXPECT_EQ(SaveStageData(12), 0);
  std::vector<int32_t> saved = ReadIntsOf("data12.dat", 100000);
  ASSERT_EQ(saved.size(), 15000u);
  EXPECT_EQ(saved[3 * 4999 + 1], -4999);
  // Cleared so that the load cannot pass on values still in memory from before the save.
  for (TimelineEvent& e : gTimeline) e = TimelineEvent{};
  EXPECT_EQ(LoadStageData(12), 0);
  EXPECT_EQ(gTimeline[4999].x, -4999);
  // Stage 13 has no plain file. The load still returns 0 and must wipe the -4999 left by stage 12.
  EXPECT_EQ(LoadStageData(13), 0);
  EXPECT_EQ(gTimeline[4999].x, 0);
  // The table now holds the zeros of stage 13, so a save that went through would change
  // data12.dat. A failed save has to return 99 and leave the earlier file as it was.
  SetInjectedWriteFailure(10);
  EXPECT_EQ(SaveStageData(12), 99);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(ReadIntsOf("data12.dat", 100000), saved);
}


struct DamagedTimelineCase {
  const char* what;
  bool archive;
  int stage;
  int bytes;            // -1: no file
  const char* said;     // what standard error holds after the path, or nullptr for nothing
};

TEST_F(TimelineFilesTest, AMissingOrShortTimelineIsNamedOnceOnStandardError) {
  // Each row has a stage to itself, because a file already reported would be silent on its first
  // load. In the 1200-byte row, 1200 / 12 = 100 whole events remain, which is the number the
  // message gives.
  const DamagedTimelineCase cases[] = {
      {"missing", true, 3, -1, "is missing or cannot be read"},
      {"empty", true, 4, 0, "is short (0 of 60000 bytes)"},
      {"short", true, 5, 1200, "is short (1200 of 60000 bytes); its stage plays with no events after event 100"},
      {"one byte short", true, 6, 59999, "is short (59999 of 60000 bytes)"},
      {"whole", true, 8, 60000, nullptr},
      {"longer", true, 9, 70000, nullptr},
      {"plain, missing", false, 10, -1, "is missing or cannot be read"},
      {"plain, short", false, 11, 12, "is short (12 of 60000 bytes)"},
      {"plain, whole", false, 14, 60000, nullptr},
  };
  for (const DamagedTimelineCase& c : cases) {
    SCOPED_TRACE(c.what);
    char path[64];
    TimelineFileName(c.stage, c.archive, path, sizeof path);
    if (c.bytes >= 0) {
      std::vector<unsigned char> bytes(static_cast<size_t>(c.bytes), 0);
      if (c.bytes >= 12) bytes[0] = 7;   // the first event's code
      ASSERT_EQ(WritePlainFile(path, bytes.data(), c.bytes), 0);
    }
    // The first load may speak; the second and third must be silent yet fill the table in the same
    // way.
    for (int load = 0; load < 3; ++load) {
      SCOPED_TRACE(load);
      testing::internal::CaptureStderr();
      EXPECT_EQ(c.archive ? LoadStageDataFromArchive(c.stage) : LoadStageData(c.stage), 0);
      const std::string said = testing::internal::GetCapturedStderr();
      // The stage plays on with what the file holds.
      EXPECT_EQ(gTimeline[0].code, c.bytes >= 12 ? 7 : 0);
      EXPECT_EQ(gTimeline[TIMELINE_EVENT_COUNT - 1].code, 0);
      if (c.said == nullptr || load > 0) {
        EXPECT_EQ(said, "");
      } else {
        // One line, naming the file and what is wrong with it.
        const std::string start = "Quorvant: the stage timeline " + std::string(path) + " " + c.said;
        // Only the beginning is compared, since the message may go on after the part a row quotes.
        EXPECT_EQ(said.substr(0, start.size()), start) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.back(), '\n');
      }
    }
  }
  // The other reader's file of the same stage is a file of its own.
  testing::internal::CaptureStderr();
  // The loop reported the archived file of stage 3, and that must not silence the plain reader for
  // the same stage.
  LoadStageData(3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("data03.dat is missing"), std::string::npos);
  // Stages without a file of their own read file 1, named once for all of them.
  testing::internal::CaptureStderr();
  // No test file 1 was written here, so these three loads miss the same file and must share a
  // single line.
  LoadStageDataFromArchive(99);
  LoadStageDataFromArchive(0);
  LoadStageDataFromArchive(1);
  const std::string first = testing::internal::GetCapturedStderr();
  EXPECT_NE(first.find("data\\data01.dat is missing"), std::string::npos) << first;
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
}

}  // namespace
