// Replay checking: hash files, replay files, the headless playback and how
// two trails are told apart.
#include "tools/replay_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

const std::string kGoldenReplay = std::string(QV_SOURCE_DIR) + "/tests/tools/data/golden_stages_1_2.dat";

// A trail of `frames` made-up frames; with detail, three components each.
HashTrail MadeUpTrail(int frames, bool detail) {
  HashTrail t;
  t.detail = detail;
  t.componentCount = detail ? 3 : 0;
  for (int f = 0; f < frames; ++f) {
    StateHash h{};
    for (int g = 0; g < STATE_GROUP_COUNT; ++g) h.groups[g] = static_cast<uint32_t>(f * 10 + g);
    h.total = CombineStateGroups(h.groups);
    t.frames.push_back(h);
    if (detail) {
      for (int c = 0; c < 3; ++c) t.components.push_back(static_cast<uint32_t>(c == 1 ? f : 7));
    }
  }
  return t;
}

TEST(HashFileTest, TrailsComeBackAsTheyWentWithAndWithoutDetail) {
  for (bool detail : {false, true}) {
    const HashTrail t = MadeUpTrail(50, detail);
    HashTrail back;
    ASSERT_TRUE(DecodeHashTrail(EncodeHashTrail(t), back)) << detail;
    ASSERT_EQ(back.frames.size(), 50u);
    for (size_t f = 0; f < 50; ++f) {
      EXPECT_EQ(back.frames[f].total, t.frames[f].total);
      for (int g = 0; g < STATE_GROUP_COUNT; ++g) EXPECT_EQ(back.frames[f].groups[g], t.frames[f].groups[g]);
    }
    EXPECT_EQ(back.detail, detail);
    EXPECT_EQ(back.components, t.components);
  }
  // Detail stores only what changed: one component per frame after the first.
  EXPECT_EQ(EncodeHashTrail(MadeUpTrail(50, true)).size(),
            EncodeHashTrail(MadeUpTrail(50, false)).size() + 4 + 3 * 8 + 49 * (4 + 8));
}

TEST(HashFileTest, DamagedFilesAreRefused) {
  const std::vector<unsigned char> good = EncodeHashTrail(MadeUpTrail(4, true));
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"cut short", std::vector<unsigned char>(good.begin(), good.end() - 3)});
  cases.push_back({"header only", std::vector<unsigned char>(good.begin(), good.begin() + 20)});
  std::vector<unsigned char> magic = good;
  magic[0] = 'X';
  cases.push_back({"wrong magic", magic});
  std::vector<unsigned char> version = good;
  version[4] = 2;
  cases.push_back({"other version", version});
  std::vector<unsigned char> frames = good;
  frames[8] = 0xFF;
  frames[11] = 0x7F;
  cases.push_back({"frame count beyond the file", frames});
  std::vector<unsigned char> component = good;
  component[20 + 4 * 16 + 4] = 9;  // first changed component number out of range
  cases.push_back({"component out of range", component});
  std::vector<unsigned char> trailing = good;
  trailing.push_back(0);
  cases.push_back({"trailing byte", trailing});
  for (const Case& c : cases) {
    HashTrail t = MadeUpTrail(2, false);
    EXPECT_FALSE(DecodeHashTrail(c.bytes, t)) << c.what;
    EXPECT_TRUE(t.frames.empty()) << c.what;
  }
}

TEST(HashFileTest, TrailsPartAtTheFirstDifferingFrame) {
  const HashTrail a = MadeUpTrail(10, true);
  HashTrail b = a;
  TrailDifference d = CompareTrails(a, b);
  EXPECT_EQ(d.frame, 0);
  EXPECT_FALSE(d.lengthsDiffer);
  EXPECT_EQ(DescribeDifference(d, a, b), "10 frames agree");

  b.frames[6].groups[STATE_GROUP_GLOBALS] ^= 1;
  b.frames[8].groups[STATE_GROUP_OBJECTS] ^= 1;
  b.components[6 * 3 + 2] ^= 1;
  d = CompareTrails(a, b);
  EXPECT_EQ(d.frame, 7);
  EXPECT_EQ(d.groups[STATE_GROUP_GLOBALS], 1);
  EXPECT_EQ(d.groups[STATE_GROUP_OBJECTS], 0);
  EXPECT_EQ(d.components, std::vector<int>{2});
  EXPECT_EQ(DescribeDifference(d, a, b), "first difference after frame 7: globals (slot 2)");

  // Without detail on one side only the group is known; a shorter trail
  // is a difference of its own.
  HashTrail c = MadeUpTrail(8, false);
  c.frames[6].groups[STATE_GROUP_RANDOM] = 0;
  d = CompareTrails(a, c);
  EXPECT_EQ(d.frame, 7);
  EXPECT_TRUE(d.components.empty());
  EXPECT_TRUE(d.lengthsDiffer);
  const std::string text = DescribeDifference(d, a, c);
  EXPECT_NE(text.find("after frame 7: generator"), std::string::npos) << text;
  EXPECT_NE(text.find("10 frames expected, 8 played"), std::string::npos) << text;
}

TEST(ReplayFileTest, WrittenUpToTheLastRunAndReadBackWithZerosAfterIt) {
  ScratchDir dir;
  std::vector<ReplayRun> runs(REPLAY_RECORD_COUNT, ReplayRun{0, 0, 0});
  runs[0] = ReplayRun{1, 4242, 0};
  runs[1] = ReplayRun{REPLAY_FORMAT_VERSION, 1, 0};
  runs[REPLAY_FIRST_RUN - 1].inputBits = REPLAY_MARKER;
  runs[10] = ReplayRun{0x20, 30, 7};
  runs[11] = ReplayRun{0x24, 12, 9};
  runs[13] = ReplayRun{0x10, 5, 1};  // after an empty run: not part of the replay
  EXPECT_EQ(ReplayFrameCount(runs.data()), 42);
  runs[13] = ReplayRun{0, 0, 0};
  ASSERT_TRUE(WriteReplayFile("r.dat", runs.data()));
  std::ifstream in("r.dat", std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<int>(in.tellg()), 12 * 12);
  std::vector<ReplayRun> back;
  ASSERT_TRUE(ReadReplayFile("r.dat", back));
  ASSERT_EQ(back.size(), static_cast<size_t>(REPLAY_RECORD_COUNT));
  for (int r = 0; r < REPLAY_RECORD_COUNT; ++r) {
    ASSERT_EQ(back[r].inputBits, runs[r].inputBits) << r;
    ASSERT_EQ(back[r].frames, runs[r].frames) << r;
    ASSERT_EQ(back[r].check, runs[r].check) << r;
  }
  EXPECT_FALSE(ReadReplayFile("missing.dat", back));
}

// The golden replay played back headless, and again with one input run
// changed: the trails part at that run's first frame, in the aim cursor.
TEST(PlaybackTest, AChangedInputShowsAtItsFrameInTheCursorSlot) {
  std::vector<ReplayRun> runs;
  ASSERT_TRUE(ReadReplayFile(kGoldenReplay, runs));
  const int kFrames = 1500;
  const std::string scratch = EnterScratchFolder(QV_ASSET_DIR);
  ASSERT_FALSE(scratch.empty());

  ASSERT_TRUE(StartReplayPlayback(runs, 1));
  HashTrail golden;
  PlaybackLog log = RunPlayback(kFrames, &golden, true);
  EXPECT_EQ(log.frames, kFrames);
  EXPECT_TRUE(log.checkMismatchFrames.empty());
  const int cursor = gAimCursorSlot;

  // The first run after frame 900 gets up and left added (a move the
  // recording never made).
  int r = REPLAY_FIRST_RUN;
  int start = 1;
  while (start <= 900) start += runs[r++].frames;
  runs[r].inputBits ^= 0x8 | 0x2;
  ASSERT_TRUE(StartReplayPlayback(runs, 1));
  HashTrail changed;
  log = RunPlayback(kFrames, &changed, true);
  EndPlatform();
  gSkipRaster = 0;
  LeaveScratchFolder(scratch);

  const TrailDifference d = CompareTrails(golden, changed);
  EXPECT_EQ(d.frame, start);
  EXPECT_EQ(d.groups[STATE_GROUP_OBJECTS], 1);
  EXPECT_NE(std::find(d.components.begin(), d.components.end(), STATE_FIRST_SLOT + cursor), d.components.end())
      << DescribeDifference(d, golden, changed);
  // The generator stays in step: the check is drawn the same way.
  EXPECT_EQ(d.groups[STATE_GROUP_RANDOM], 0);
  EXPECT_TRUE(log.checkMismatchFrames.empty() || log.checkMismatchFrames.front() > start);
}

}  // namespace
