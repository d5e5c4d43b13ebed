// Replay slots and headers and demo replays.
#include "core/replay_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "core/config.h"
#include "core/sound.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/int_files.h"
#include "tests/support/test_support.h"

namespace {

// A short 16-bit stereo WAV (a square wave) for the feedback sounds.
std::vector<unsigned char> MakeWav(int frames, int amplitude) {
  // Builds the file byte by byte with each number little-endian, as RIFF requires. One frame is
  // two 16-bit samples, 4 bytes, so 44100 frames make 176400 bytes of sample data.
  std::vector<unsigned char> w;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto put16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(t[i])); };
  uint32_t data = static_cast<uint32_t>(frames) * 4;
  // The RIFF size leaves out the tag and the size field themselves: 4 bytes for WAVE, 24 for the
  // fmt chunk and 8 for the head of the data chunk give the 36.
  tag("RIFF"); put32(36 + data); tag("WAVE");
  tag("fmt "); put32(16); put16(1); put16(2); put32(44100); put32(44100 * 4); put16(4); put16(16);
  tag("data"); put32(data);
  for (int f = 0; f < frames; ++f) {
    // The sign flips after every 50 frames, so a period is 100 frames, or 441 Hz at 44100 frames a
    // second.
    int v = ((f / 50) % 2) ? amplitude : -amplitude;
    // The cast wraps a negative sample modulo 2^32 and put16 keeps the low 16 bits, its two's
    // complement form: -8000 is stored as 0xE0C0. The same value goes to both channels.
    put16(static_cast<uint32_t>(v)); put16(static_cast<uint32_t>(v));
  }
  return w;
}

bool FileExists(const char* path) {
  unsigned char b;
  // Asks for zero bytes, so the answer depends on the result code and not on content; b only
  // supplies a valid address.
  return ReadPlainFile(path, &b, 0) >= 0;
}

// A replay file image: header for stage, version and difficulty, runs after.
std::vector<int32_t> ReplayImage(int stage, int version, int difficulty, int runs) {
  // Three ints make one record. Starting from zeros matters, because the records after the last
  // run must read as unused.
  std::vector<int32_t> ints(REPLAY_RECORD_COUNT * 3, 0);
  ints[0] = stage;
  ints[1] = 4242;
  ints[3] = version;
  ints[4] = difficulty;
  // Int 27 is the first int of record 9, the last record before the runs start at record 10.
  ints[27] = REPLAY_MARKER;
  for (int r = 0; r < runs; ++r) {
    // Run r goes to record 10 + r as input bits, frame count and a third int. The count is r + 1,
    // so it tells the run's position: with 50 runs the last is record 59 and holds 50 frames.
    ints[static_cast<size_t>((10 + r) * 3)] = 0x10 << (r % 4);
    ints[static_cast<size_t>((10 + r) * 3 + 1)] = r + 1;
    ints[static_cast<size_t>((10 + r) * 3 + 2)] = r % 256;
  }
  return ints;
}

// Gives each test a silent platform, loaded feedback sounds, empty slot headers and fresh replay
// and demo folders. The tests then drive the save and load calls and read the outcome from the
// return value, the sound played, the replay buffer and the files.
class ReplayFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    // The injected failure is global state and has to be off before the sound file is written
    // below; TearDown switches it off again in case a test stopped early.
    SetInjectedWriteFailure(-1);
    // Handles of sounds that are not loaded here stay at -1, so no handle from an earlier test is
    // left in the table.
    for (int& h : gSoundHandles) h = -1;
    MakeFolder("sound");
    std::vector<unsigned char> wav = MakeWav(44100, 8000);
    ASSERT_EQ(WritePlainFile("sound\\feedback.wav", wav.data(), static_cast<int>(wav.size())), 0);
    for (int se : {SE_FILE_SAVED, SE_FILE_ERROR, SE_HIT_DAMAGE}) {
      gSoundHandles[se] = LoadSound("sound\\feedback.wav", 3, -1);
      ASSERT_GE(gSoundHandles[se], 0);
    }
    for (ReplayHead& h : gReplayHeads) h = ReplayHead{};
    MakeFolder("replay");
    MakeFolder("demo");
  }
  void TearDown() override {
    SetInjectedWriteFailure(-1);
    for (int& h : gSoundHandles) h = -1;
  }
  // Which feedback sound is playing; stops them all for the next step.
  int Feedback() {
    // Returns 0 for silence and the sound's own number when one plays. Several sounds are packed
    // in steps of 100, so an unexpected second sound changes the value and fails a comparison with
    // a single number.
    int playing = 0;
    for (int se : {SE_FILE_SAVED, SE_FILE_ERROR, SE_HIT_DAMAGE}) {
      if (CheckSoundPlaying(gSoundHandles[se]) == 1) playing = playing * 100 + se;
      // Without the stop, a sound from this step would still be playing at the next call and be
      // taken for that step's answer.
      StopSoundHandle(gSoundHandles[se]);
    }
    return playing;
  }
  // Puts into the global buffer what a file of the same image would hold. Record 0 then has the
  // stage as its inputBits, and record 1 has version 101 as inputBits and the difficulty as
  // frames, which is how later checks read header values through run fields.
  void FillBuffer(int stage, int difficulty) {
    std::vector<int32_t> ints = ReplayImage(stage, 101, difficulty, 50);
    for (int r = 0; r < REPLAY_RECORD_COUNT; ++r) {
      gReplayRuns[r] = ReplayRun{ints[static_cast<size_t>(r * 3)], ints[static_cast<size_t>(r * 3 + 1)],
                                 ints[static_cast<size_t>(r * 3 + 2)]};
    }
  }
  // Being a member, it is constructed before SetUp runs, so the relative paths used there already
  // lead into the scratch directory.
  ScratchDir dir_;
};

// Slots count from 0 while file names count from 1 with two digits, so slot 17 is file 18. The
// flag picks the folder.
TEST_F(ReplayFilesTest, FileNames) {
  char name[64];
  ReplayFileName(0, false, name, sizeof name);
  EXPECT_STREQ(name, "replay\\replay01.dat");
  ReplayFileName(17, true, name, sizeof name);
  EXPECT_STREQ(name, "demo\\replay18.dat");
}

// Mode 0 saves the buffer to a slot and stamps that slot's header; mode 1 loads it back.
TEST_F(ReplayFilesTest, SaveStampsTheSlotAndLoadsBack) {
  FillBuffer(5, 2);
  gReplayState = REPLAY_RECORDING;
  ASSERT_EQ(SaveOrLoadReplay(2, 0), 0);
  EXPECT_EQ(gReplayState, REPLAY_OFF);
  EXPECT_EQ(Feedback(), SE_FILE_SAVED);
  LocalDateTime now{};
  GetLocalDateTime(&now);
  EXPECT_EQ(gReplayHeads[2].stageNumber, 5);
  EXPECT_EQ(gReplayHeads[2].dateTime[0], now.year);
  EXPECT_EQ(gReplayHeads[2].dateTime[1], now.month);
  std::vector<int32_t> file = ReadIntsOf("replay\\replay03.dat", 200000);
  // 10000 records of 3 ints, the whole buffer and not just the 50 runs in use.
  ASSERT_EQ(file.size(), 30000u);
  EXPECT_EQ(file, ReplayImage(5, 101, 2, 50));
  std::vector<int32_t> head = ReadIntsOf("replay\\head.dat", 5000);
  // 18 slots of 16 ints each, so slot 2 starts at int 32 with its stage, followed by the year.
  ASSERT_EQ(head.size(), 288u);
  EXPECT_EQ(head[2 * 16], 5);
  EXPECT_EQ(head[2 * 16 + 1], now.year);
  EXPECT_EQ(head[0], 0);

  // Overwrites both the buffer and the headers, so the values checked below can only have come
  // from the files.
  for (ReplayRun& r : gReplayRuns) r = ReplayRun{1, 2, 3};
  for (ReplayHead& h : gReplayHeads) h = ReplayHead{};
  EXPECT_EQ(AccessReplayHeaders(1), 0);
  EXPECT_EQ(gReplayHeads[2].stageNumber, 5);
  EXPECT_EQ(SaveOrLoadReplay(2, 1), 0);
  // A successful load is silent, unlike a successful save.
  EXPECT_EQ(Feedback(), 0);
  EXPECT_EQ(gReplayRuns[0].inputBits, 5);
  // The middle int of record 1 is the difficulty, 2 here.
  EXPECT_EQ(gReplayRuns[1].frames, 2);
  EXPECT_EQ(gReplayRuns[59].frames, 50);
  // The filler value 2 is gone, so the load replaces the records behind the last run as well.
  EXPECT_EQ(gReplayRuns[60].frames, 0);
}

TEST_F(ReplayFilesTest, InvalidBufferIsNotSaved) {
  FillBuffer(5, 1);
  ASSERT_EQ(SaveOrLoadReplay(0, 0), 0);
  EXPECT_EQ(Feedback(), SE_FILE_SAVED);
  std::vector<int32_t> headBefore = ReadIntsOf("replay\\head.dat", 5000);
  // Record 0 holds the stage, and stage 0 lies outside 1 to 18. The save is refused with the error
  // sound, yet the call still returns 0.
  gReplayRuns[0].inputBits = 0;   // an overlong recording
  EXPECT_EQ(SaveOrLoadReplay(1, 0), 0);
  EXPECT_EQ(Feedback(), SE_FILE_ERROR);
  EXPECT_FALSE(FileExists("replay\\replay02.dat"));
  EXPECT_EQ(gReplayHeads[1].stageNumber, 0);
  EXPECT_EQ(ReadIntsOf("replay\\head.dat", 5000), headBefore);   // rewritten unchanged
}

TEST_F(ReplayFilesTest, FailedSaveKeepsTheSlot) {
  FillBuffer(4, 1);
  ASSERT_EQ(SaveOrLoadReplay(6, 0), 0);
  Feedback();
  std::vector<int32_t> oldFile = ReadIntsOf("replay\\replay07.dat", 200000);
  std::vector<int32_t> oldHead = ReadIntsOf("replay\\head.dat", 5000);
  ReplayHead oldSlot = gReplayHeads[6];
  // Stage 9 differs from the stored stage 4, so any part of the new recording reaching the slot
  // would show up in the comparisons.
  FillBuffer(9, 0);
  // With the header file removed, finding it again afterwards proves that the failed save wrote it
  // anew.
  std::filesystem::remove("replay/head.dat");
  ASSERT_FALSE(FileExists("replay\\head.dat"));
  // Under this setting the 120000-byte replay file fails, while the header file of 288 ints, 1152
  // bytes, still gets written.
  SetInjectedWriteFailure(60000);
  EXPECT_EQ(SaveOrLoadReplay(6, 0), 0);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(Feedback(), SE_FILE_ERROR);
  EXPECT_EQ(gReplayHeads[6].stageNumber, oldSlot.stageNumber);
  EXPECT_EQ(ReadIntsOf("replay\\replay07.dat", 200000), oldFile);
  EXPECT_EQ(ReadIntsOf("replay\\head.dat", 5000), oldHead);   // rewritten, unchanged
  // A missing folder is made.
  ScratchDir fresh;
  FillBuffer(9, 0);
  EXPECT_EQ(SaveOrLoadReplay(0, 0), 0);
  EXPECT_TRUE(FileExists("replay\\replay01.dat"));
  EXPECT_TRUE(FileExists("replay\\head.dat"));
}

TEST_F(ReplayFilesTest, LoadFromEmptySlotOrMissingFile) {
  FillBuffer(3, 1);
  // Stage 0 marks the slot as empty. The load then gives the error sound but returns 0 and leaves
  // the buffer as it was, unlike a file refused for its content.
  gReplayHeads[4].stageNumber = 0;
  EXPECT_EQ(SaveOrLoadReplay(4, 1), 0);
  EXPECT_EQ(Feedback(), SE_FILE_ERROR);
  EXPECT_EQ(gReplayRuns[0].inputBits, 3);
  EXPECT_EQ(gReplayRuns[59].frames, 50);

  gReplayHeads[4].stageNumber = 7;   // the header says so, the file was deleted
  EXPECT_EQ(SaveOrLoadReplay(4, 1), 0);
  // A missing file has its own sound, which tells it apart from an empty slot.
  EXPECT_EQ(Feedback(), SE_HIT_DAMAGE);
  EXPECT_EQ(gReplayRuns[0].inputBits, 3);
  EXPECT_TRUE(FileExists("replay\\head.dat"));   // written after a load, refused or not

  // A mode other than 0, 1 and 2 neither saves nor loads; the header file is still written.
  WriteIntsTo("replay\\replay05.dat", ReplayImage(9, 101, 1, 5));
  std::filesystem::remove("replay/head.dat");
  EXPECT_EQ(SaveOrLoadReplay(4, 3), 0);
  EXPECT_EQ(Feedback(), 0);
  EXPECT_EQ(gReplayRuns[0].inputBits, 3);
  EXPECT_EQ(ReadIntsOf("replay\\replay05.dat", 200000), ReplayImage(9, 101, 1, 5));
  EXPECT_TRUE(FileExists("replay\\head.dat"));
}

struct HeaderCase {
  int stage, version, difficulty;
  bool loads;
};

// Accepted are stages 1 to 18, versions up to 101 and difficulties 0 to 3. The same image goes
// into both folders because mode 1 reads from replay and mode 2 from demo.
TEST_F(ReplayFilesTest, VersionStageAndDifficultyChecks) {
  const HeaderCase cases[] = {
      {1, 101, 0, true},   {18, 100, 3, true},  {7, 0, 1, true},     {7, 102, 1, false},
      {0, 101, 1, false},  {19, 101, 1, false}, {-3, 101, 1, false}, {99, 101, 1, false},
      {5, 101, 4, false},  {5, 101, -1, false}, {5, 2000000000, 1, false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.version << " " << c.difficulty);
    WriteIntsTo("replay\\replay09.dat", ReplayImage(c.stage, c.version, c.difficulty, 20));
    WriteIntsTo("demo\\replay09.dat", ReplayImage(c.stage, c.version, c.difficulty, 20));
    for (int mode : {1, 2}) {
      // The slot must not look empty, or the load would stop before it examined the file.
      gReplayHeads[8].stageNumber = 1;
      // Fifty old runs reach record 59 and the file has only 20, which end at record 29; record 30
      // therefore shows whether old data survives.
      FillBuffer(2, 1);
      ReplayHead before = gReplayHeads[8];
      int r = SaveOrLoadReplay(8, mode);
      int fb = Feedback();
      if (c.loads) {
        EXPECT_EQ(r, 0);
        EXPECT_EQ(fb, 0);
        EXPECT_EQ(gReplayRuns[0].inputBits, c.stage);
        EXPECT_EQ(gReplayRuns[29].frames, 20);
        EXPECT_EQ(gReplayRuns[30].frames, 0);   // the old buffer's run 30 is gone
      } else {
        // Refused content returns -1 and clears the buffer, so a partly checked recording cannot
        // be played.
        EXPECT_EQ(r, -1);
        EXPECT_EQ(fb, SE_FILE_ERROR);
        EXPECT_EQ(gReplayRuns[0].inputBits, 0);
      }
      EXPECT_EQ(gReplayHeads[8].stageNumber, before.stageNumber);
    }
  }
  // A refused load writes no header file.
  ScratchDir fresh;
  MakeFolder("replay");
  WriteIntsTo("replay\\replay01.dat", ReplayImage(3, 102, 1, 5));
  gReplayHeads[0].stageNumber = 3;
  EXPECT_EQ(SaveOrLoadReplay(0, 1), -1);
  EXPECT_FALSE(FileExists("replay\\head.dat"));
  // Demo mode never writes one either.
  EXPECT_EQ(SaveOrLoadReplay(0, 2), 0);
  // This directory has no demo file, so the call above took the missing-file path, which returns
  // 0.
  EXPECT_FALSE(FileExists("replay\\head.dat"));
}

struct RunCase {
  const char* name;
  int record, frames;   // record < 0: the image as recorded
  bool loads;
};

// A frame count must lie between 1 and the maximum until the first zero count, and after that the
// rest must be zero. The check runs through to record 9999, the last one.
TEST_F(ReplayFilesTest, RunLengthChecks) {
  // ReplayImage gives 20 runs in records 10..29 and zero records after them.
  const RunCase cases[] = {
      {"as recorded", -1, 0, true},
      {"the longest run a record holds", 29, REPLAY_RUN_MAX_FRAMES, true},
      {"a one-frame run", 10, 1, true},
      {"the most negative count", 17, INT32_MIN, false},
      {"a negative count at the end of the runs", 29, -1, false},
      {"a negative count in the zero records", 5000, -1, false},
      {"a run of no frames between runs", 15, 0, false},
      {"a run after the zero records", 9999, 3, false},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> ints = ReplayImage(4, 101, 1, 20);
    // The frame count is the middle int of a record, so record 29 is changed at int 88.
    if (c.record >= 0) ints[static_cast<size_t>(c.record * 3 + 1)] = c.frames;
    WriteIntsTo("replay\\replay02.dat", ints);
    WriteIntsTo("demo\\replay02.dat", ints);
    for (int mode : {1, 2}) {
      gReplayHeads[1].stageNumber = 4;
      int r = SaveOrLoadReplay(1, mode);
      int fb = Feedback();
      EXPECT_EQ(r, c.loads ? 0 : -1);
      EXPECT_EQ(fb, c.loads ? 0 : SE_FILE_ERROR);
      EXPECT_EQ(gReplayRuns[0].inputBits, c.loads ? 4 : 0);
    }
  }
}

// The valid slots are 0 to 17. A bad slot is turned away in every mode before the buffer or a file
// is touched.
TEST_F(ReplayFilesTest, SlotOutOfRangeIsRefused) {
  FillBuffer(3, 1);
  for (int slot : {-1, 18, 1000, -2147483647}) {
    for (int mode : {0, 1, 2}) {
      EXPECT_EQ(SaveOrLoadReplay(slot, mode), -1);
      EXPECT_EQ(Feedback(), SE_FILE_ERROR);
    }
    EXPECT_EQ(LoadDemoReplayFromArchive(slot, 0), -1);
    Feedback();
  }
  EXPECT_FALSE(FileExists("replay\\head.dat"));
  EXPECT_EQ(gReplayRuns[0].inputBits, 3);
}

TEST_F(ReplayFilesTest, ShortDamagedAndLongFiles) {
  std::mt19937 rng(7);
  // The sizes sit around the edges of an int, a 12-byte record, the 1152-byte header file and the
  // 120000-byte replay file.
  const int sizes[] = {0, 1, 5, 11, 12, 1151, 1152, 1153, 5000, 60000, 119999, 120000, 130000};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    WriteRandomBytesTo({"replay\\head.dat", "demo\\head.dat", "replay\\replay01.dat", "demo\\replay01.dat"},
                       size, rng);
    for (ReplayHead& h : gReplayHeads) h.stageNumber = 77;
    EXPECT_EQ(AccessReplayHeaders(1), 0);
    // A slot header takes 64 bytes, and the rounded-up division skips a slot the file fills in
    // part: 12 bytes give 1, so slots 1 to 17 must be empty. The 77 set above shows that they were
    // really cleared.
    for (int s = (size + 63) / 64; s < REPLAY_SLOT_COUNT; ++s) EXPECT_EQ(gReplayHeads[s].stageNumber, 0) << s;
    EXPECT_EQ(AccessReplayHeaders(2), 0);
    EXPECT_EQ(LoadDemoHeadersFromArchive(1), 0);
    gReplayHeads[0].stageNumber = 1;
    FillBuffer(2, 1);
    int r = SaveOrLoadReplay(0, 1);
    // The bytes are random, so both acceptance and refusal are allowed; what counts is the state
    // of the buffer afterwards.
    EXPECT_TRUE(r == 0 || r == -1);
    // Records wholly past the end of the file must be zero, not left over from FillBuffer: 5000
    // bytes touch 417 records, so the check starts at record 417.
    for (int i = (size + 11) / 12; i < REPLAY_RECORD_COUNT; ++i) ASSERT_EQ(gReplayRuns[i].frames, 0) << i;
    gReplayHeads[0].stageNumber = 1;
    r = LoadDemoReplayFromArchive(0, 0);
    EXPECT_TRUE(r == 0 || r == -1);
    for (int i = (size + 11) / 12; i < REPLAY_RECORD_COUNT; ++i) ASSERT_EQ(gReplayRuns[i].frames, 0) << i;
    Feedback();
  }
}

// One int of slot 4's header in a good header file set to `stored`; whether
// the slot then reads as empty.
struct DamagedHeadCase {
  const char* what;
  int index;   // int of the slot's header; -1: the file as saved
  int32_t stored;
  bool empty;
};

// A slot is kept when its stage is 0 to 18 and its date fields are in range, with second 60
// allowed. One bad field empties the slot without disturbing its neighbours.
TEST_F(ReplayFilesTest, DamagedHeaderEntriesReadAsEmptySlots) {
  const DamagedHeadCase cases[] = {
      {"as saved", -1, 0, false},           {"stage 18", 0, 18, false},
      {"stage 19", 0, 19, true},            {"stage 58", 0, 58, true},
      {"stage -1", 0, -1, true},            {"stage 0", 0, 0, true},
      {"year 1900", 1, 1900, false},        {"year 9999", 1, 9999, false},
      {"year 1899", 1, 1899, true},         {"negative year", 1, -2026, true},
      {"year 10000", 1, 10000, true},       {"month 0", 2, 0, true},
      {"month 12", 2, 12, false},           {"month 13", 2, 13, true},
      {"day 0", 3, 0, true},                {"day 31", 3, 31, false},
      {"day 32", 3, 32, true},              {"hour 24", 4, 24, true},
      {"negative hour", 4, -1, true},       {"minute 60", 5, 60, true},
      {"leap second", 6, 60, false},        {"second 61", 6, 61, true},
      {"most negative second", 6, INT32_MIN, true},
      {"an int the game does not read", 9, -12345, false},
  };
  // Slot 4 saved on 2026-12-27 at 17:30:59; slot 0 saved when the clock could
  // not be read (all of its date zero); ints 7-15 hold whatever they held.
  std::vector<int32_t> good(REPLAY_SLOT_COUNT * REPLAY_HEAD_INTS, 0);
  const int32_t slot4[REPLAY_HEAD_INTS] = {7, 2026, 12, 27, 17, 30, 59, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::copy(std::begin(slot4), std::end(slot4), good.begin() + 4 * REPLAY_HEAD_INTS);
  // A stage with an all-zero date is valid, although a zero month beside a real year is not.
  good[0] = 18;
  good[17 * REPLAY_HEAD_INTS + 8] = 77;   // an empty slot's unread int
  for (const DamagedHeadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> file = good;
    if (c.index >= 0) file[static_cast<size_t>(4 * REPLAY_HEAD_INTS + c.index)] = c.stored;
    WriteIntsTo("replay\\head.dat", file);
    WriteIntsTo("demo\\head.dat", file);
    std::vector<int32_t> expected = file;
    // Emptying clears the stage and the six date ints but keeps ints 7 to 15 as the file had them.
    if (c.empty) std::fill_n(expected.begin() + 4 * REPLAY_HEAD_INTS, 7, 0);
    // Each of the three header reads.
    for (int read = 0; read < 3; ++read) {
      SCOPED_TRACE(read);
      // The value 99 is in none of the files, so a read that did nothing would fail the
      // comparison.
      for (ReplayHead& h : gReplayHeads) h = ReplayHead{99, {99, 99, 99, 99, 99, 99}, {}};
      if (read == 0) AccessReplayHeaders(1);
      if (read == 1) AccessReplayHeaders(2);
      if (read == 2) LoadDemoHeadersFromArchive(1);
      std::vector<int32_t> heads(expected.size());
      // Compares the headers as raw ints, which relies on a ReplayHead being exactly 16 ints with
      // no padding.
      std::memcpy(heads.data(), gReplayHeads, sizeof gReplayHeads);
      EXPECT_EQ(heads, expected);
    }
  }
}

TEST_F(ReplayFilesTest, DemoHeadersAndReplaysThroughTheAssetReader) {
  std::vector<int32_t> head(288, 0);
  head[16 * 3] = 6;
  WriteIntsTo("demo\\head.dat", head);
  WriteIntsTo("demo\\replay04.dat", ReplayImage(6, 101, 0, 12));
  EXPECT_EQ(LoadDemoHeadersFromArchive(0), 0);   // only mode 1 reads
  EXPECT_EQ(gReplayHeads[3].stageNumber, 0);
  EXPECT_EQ(LoadDemoHeadersFromArchive(1), 0);
  EXPECT_EQ(gReplayHeads[3].stageNumber, 6);
  gReplayState = REPLAY_PLAYING;
  EXPECT_EQ(LoadDemoReplayFromArchive(3, 123), 0);
  EXPECT_EQ(gReplayState, REPLAY_OFF);
  EXPECT_EQ(Feedback(), 0);
  EXPECT_EQ(gReplayRuns[0].inputBits, 6);
  // Twelve runs fill records 10 to 21, and the last has 12 frames.
  EXPECT_EQ(gReplayRuns[21].frames, 12);
  EXPECT_FALSE(FileExists("replay\\head.dat"));
  // Empty slot, then a missing file.
  EXPECT_EQ(LoadDemoReplayFromArchive(4, 0), 0);
  EXPECT_EQ(Feedback(), SE_FILE_ERROR);
  // The header now claims a stage, but there is no demo file for slot 4, so this is the
  // missing-file case.
  gReplayHeads[4].stageNumber = 2;
  EXPECT_EQ(LoadDemoReplayFromArchive(4, 0), 0);
  EXPECT_EQ(Feedback(), SE_HIT_DAMAGE);
  EXPECT_EQ(gReplayRuns[0].inputBits, 6);
  // The plain demo mode reads the same headers.
  for (ReplayHead& h : gReplayHeads) h = ReplayHead{};
  AccessReplayHeaders(5);
  EXPECT_EQ(gReplayHeads[3].stageNumber, 6);
  // No header file at all: 18 empty slots.
  ScratchDir fresh;
  AccessReplayHeaders(1);
  for (const ReplayHead& h : gReplayHeads) EXPECT_EQ(h.stageNumber, 0);
  // A nonzero stage shows that a missing header file actively empties the slots and does not just
  // leave them alone.
  gReplayHeads[0].stageNumber = 4;
  LoadDemoHeadersFromArchive(1);
  EXPECT_EQ(gReplayHeads[0].stageNumber, 0);
}

}  // namespace
