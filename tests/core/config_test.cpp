// config.dat and playdata.dat: defaults, mended values, the save rules,
// byte-exact round trips, damaged files and the high-score insertion.
#include "core/config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "actors/services.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/sound.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/int_files.h"
#include "tests/support/test_support.h"

namespace {

// A save file the game could have written: random where the game keeps the
// ints as read, and values play can give in every field the game reads.
std::vector<int32_t> GoodSaveInts(std::mt19937& rng) {
  // Every int starts out random, and the loops below then overwrite the fields that a load checks.
  // What stays random, such as the stage beside a score or the gaps between blocks, has to come
  // back from a load and save unchanged.
  std::vector<int32_t> save(SAVE_INT_COUNT);
  for (int32_t& v : save) v = static_cast<int32_t>(rng());
  // The file is treated as one flat array of ints, so the indices below count ints, not bytes.
  auto at = [&](int index) -> int32_t& { return save[static_cast<size_t>(index)]; };
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 7; ++j) {
      // A table takes 256 ints and a rank takes 5: score, stage reached, then three name glyphs.
      // The modulus keeps the score between 0 and INT32_MAX, as a negative one would be replaced
      // on load.
      at(i * 256 + j * 5) = static_cast<int32_t>(rng() % 0x80000000u);   // score
      // Glyphs run from 0 to 57. A 58 would load as 0, and the saved bytes would then differ from
      // the ones written.
      for (int k = 0; k < 3; ++k) at(i * 256 + j * 5 + 2 + k) = static_cast<int32_t>(rng() % 58);
    }
  }
  // Tracks 0 and 1 load as heard whatever the file says, so they must be stored as 1 for the round
  // trip to match.
  for (int t = 0; t < 30; ++t) at(2560 + t) = t < 2 ? 1 : static_cast<int32_t>(rng() % 2);
  // The remainder is 0 to 1000, so the stored count is -1 (locked) to 999, the whole range a load
  // accepts.
  for (int s = 0; s < 20; ++s) at(2816 + s) = static_cast<int32_t>(rng() % 1001) - 1;
  for (int d = 0; d < 4; ++d) at(3072 + d) = static_cast<int32_t>(rng() % 0x80000000u);
  // Four blocks of 256 ints, one for each difficulty. The first 160 of a block are 20 bosses times
  // 8 attacks, and the other 96 keep their random values.
  for (int i = 5120; i < 6144; ++i) {
    if ((i - 5120) % 256 < 160) at(i) = static_cast<int32_t>(rng() % 0x80000000u);   // best times
  }
  // The ends of every range.
  at(0) = INT32_MAX;
  // Int 5 is the score of rank 1 in table 0. The three clear counts that follow are the largest,
  // the locked and the open but never cleared value.
  at(5) = 0;
  at(2816) = 999;
  at(2817) = -1;
  at(2818) = 0;
  at(3073) = INT32_MAX;
  at(5120 + 8) = INT32_MAX;
  return save;
}

// Builds the 500 ints of a default config.dat by copying the image's memory, so a test can change
// one index and write the result. The copy is sized by the image, so the vector must be at least
// as large as ConfigImage.
std::vector<int32_t> DefaultConfigInts() {
  ConfigImage image;
  SetDefaultConfigImage(&image);
  std::vector<int32_t> ints(CONFIG_INT_COUNT);
  std::memcpy(ints.data(), &image, sizeof(image));
  return ints;
}

// Fixture that puts the shared globals in a known state before each test, since they outlive the
// test that changed them. The scratch directory is a member, so it exists before SetUp runs and
// lasts until after TearDown.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SetInjectedWriteFailure(-1);
    SetDefaultHighScores();
    // Zero means open, not locked (-1), so a load that failed to write the clear counts would show
    // up in the tests that expect -1.
    for (int& c : gStageClears) c = 0;
    std::memset(&gConfig, 0, sizeof(gConfig));
    std::memset(&gSaveData, 0, sizeof(gSaveData));
  }
  // Repeated here so that a test that stops early on a failed ASSERT can't leave a write limit set
  // for the next one.
  void TearDown() override { SetInjectedWriteFailure(-1); }
  ScratchDir dir_;
};

TEST_F(ConfigTest, MissingFilesGiveTheDefaults) {
  // Set to something other than the default 1, so that the value checked after the load must come
  // from the load.
  gDifficulty = 0;
  LoadConfig();
  // Button j defaults to one bit, from 0x10 for j = 0 up to 0x2000 for j = 9.
  for (int j = 0; j < 10; ++j) EXPECT_EQ(gConfig.buttonMap[j], 0x10 << j);
  EXPECT_EQ(gConfig.bgmVolume, 15);
  EXPECT_EQ(gConfig.seVolume, 15);
  EXPECT_EQ(gWindowed, 1);
  EXPECT_EQ(gWindowScale, 2.0);
  EXPECT_EQ(gLargeScreen, 0);
  EXPECT_EQ(gDifficulty, 1);
  EXPECT_EQ(gDefaultDifficulty, 1);
  EXPECT_EQ(gCutInMode, 2);
  EXPECT_EQ(gStickDeadZone, 50);
  EXPECT_EQ(gVoicesOn, 0);
  EXPECT_EQ(gStereoMode, 0);
  EXPECT_EQ(gTrackLoopPos[1], 23776);
  EXPECT_EQ(gTrackLoopPos[22], 9669);
  EXPECT_EQ(gTrackLoopPos[23], 0);
  EXPECT_EQ(gMusicFade, 100);
  // No playdata.dat: everything locked, two tracks heard, the default tables.
  for (int s = 0; s < STAGE_CLEAR_COUNT; ++s) EXPECT_EQ(gStageClears[s], -1);
  for (int t = 0; t < TRACK_COUNT; ++t) EXPECT_EQ(gTrackHeard[t], t < 2 ? 1 : 0) << t;
  for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
    for (int j = 0; j < ATTACK_BEST_BOSSES; ++j) {
      // ASSERT stops at the first wrong entry instead of reporting hundreds of them.
      for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) ASSERT_EQ(gAttackBest[i][j][k], 0);
    }
    const int scores[7] = {12000, 10000, 8000, 6000, 4000, 2000, 1000};
    const int stages[7] = {2, 2, 2, 1, 1, 1, 1};
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(gHighScores[i][r], scores[r]);
      EXPECT_EQ(gHighScoreStages[i][r], stages[r]);
    }
  }
}

// One stored int and what the game takes from it.
struct StoredValue {
  // Counted in ints from the start of config.dat, so index 89 lies at byte 356.
  int index;
  int stored;
  const char* what;
};

TEST_F(ConfigTest, StoredValuesAreMendedOnLoad) {
  const StoredValue cases[] = {
      {89, 0, "dead zone 0"},     {89, 101, "dead zone 101"}, {93, 0, "window scale 0"},
      {92, 7, "windowed 7"},      {94, 5, "doubling 5"},      {95, 7, "difficulty 7"},
      {95, -1, "difficulty -1"},  {90, 300, "music volume"},  {91, -5, "effect volume"},
      {96, 5, "stereo mode 5"},   {99, -3, "cut-in mode"},    {97, 2, "aim inversion 2"},
      {98, -1, "analogue aim"},   {88, 9, "voices 9"},        {45, -100, "loop point"},
  };
  // Each pass damages one int of a fresh default file. The same checks then serve for every case:
  // exact values where a bad int falls back to the default, and ranges where it is pulled to the
  // nearest limit.
  for (const StoredValue& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> ints = DefaultConfigInts();
    ints[static_cast<size_t>(c.index)] = c.stored;
    WriteIntsTo("config.dat", ints);
    LoadConfig();
    EXPECT_EQ(gStickDeadZone, 50);
    EXPECT_GE(gWindowScale, 1.0);
    EXPECT_EQ(gWindowed, 1);
    EXPECT_EQ(gLargeScreen, 0);
    EXPECT_EQ(gDifficulty, 1);
    EXPECT_EQ(gDefaultDifficulty, 1);
    EXPECT_GE(gConfig.bgmVolume, 0);
    EXPECT_LE(gConfig.bgmVolume, 255);
    EXPECT_GE(gConfig.seVolume, 0);
    EXPECT_LE(gConfig.seVolume, 255);
    EXPECT_GE(gStereoMode, 0);
    EXPECT_LE(gStereoMode, 2);
    EXPECT_GE(gCutInMode, 0);
    EXPECT_LE(gCutInMode, 2);
    EXPECT_EQ(gInvertAimY, 0);
    EXPECT_EQ(gAnalogAim, 0);
    EXPECT_EQ(gVoicesOn, 0);
    // Index 45 is the loop point of track 5, since the loop points start at int 40.
    for (int t = 0; t < TRACK_COUNT; ++t) EXPECT_GE(gTrackLoopPos[t], 0);
  }
  // The exact mended values the rules give.
  std::vector<int32_t> ints = DefaultConfigInts();
  // These five fields are clamped, not reset: volume 300 becomes 255 and -5 becomes 0, stereo mode
  // 5 becomes 2, cut-in mode -3 becomes 0. A window scale of 0 becomes 1.0, although the default
  // is 2.0.
  ints[93] = 0;
  ints[90] = 300;
  ints[91] = -5;
  ints[96] = 5;
  ints[99] = -3;
  WriteIntsTo("config.dat", ints);
  LoadConfig();
  EXPECT_EQ(gWindowScale, 1.0);
  EXPECT_EQ(gConfig.bgmVolume, 255);
  EXPECT_EQ(gConfig.seVolume, 0);
  EXPECT_EQ(gStereoMode, 2);
  EXPECT_EQ(gCutInMode, 0);
}

TEST_F(ConfigTest, InRangeValuesAreTakenAsStored) {
  std::vector<int32_t> ints = DefaultConfigInts();
  // The values given to ints 0 and 88 to 99 all differ from the defaults, so a load that ignored
  // the file could not pass. Several sit on a limit, such as dead zone 100, difficulty 3 and
  // stereo mode 2.
  ints[0] = 0x40;
  ints[88] = 1;
  ints[89] = 100;
  ints[90] = 200;
  ints[91] = 0;
  ints[92] = 0;
  ints[93] = 3;
  ints[94] = 1;
  ints[95] = 3;
  ints[96] = 2;
  ints[97] = 1;
  ints[98] = 1;
  ints[99] = 1;
  ints[40 + 7] = 777;
  WriteIntsTo("config.dat", ints);
  LoadConfig();
  EXPECT_EQ(gConfig.buttonMap[0], 0x40);
  EXPECT_EQ(gVoicesOn, 1);
  EXPECT_EQ(gStickDeadZone, 100);
  EXPECT_EQ(gConfig.bgmVolume, 200);
  EXPECT_EQ(gConfig.seVolume, 0);
  EXPECT_EQ(gWindowed, 0);
  EXPECT_EQ(gWindowScale, 3.0);
  EXPECT_EQ(gLargeScreen, 1);
  EXPECT_EQ(gDifficulty, 3);
  EXPECT_EQ(gStereoMode, 2);
  EXPECT_EQ(gInvertAimY, 1);
  EXPECT_EQ(gAnalogAim, 1);
  EXPECT_EQ(gCutInMode, 1);
  EXPECT_EQ(gTrackLoopPos[7], 777);
}

struct ButtonEntryCase {
  int32_t stored;
  // True if the entry loads unchanged, false if the button goes back to its own default.
  bool kept;
};

TEST_F(ConfigTest, ButtonMapEntriesThatNoPadCanPressFallBack) {
  // 0 is a button left with none by the options screen, and stays so.
  const ButtonEntryCase cases[] = {
      {0x10, true},       {0x2000, true},        {0x200, true},   {0, true},
      {0x30, false},      {0x1FF0, false},       {0x1, false},    {0x8, false},
      {0x4000, false},    {0x100000, false},     {-1, false},     {INT32_MIN, false},
      {0x3FF0, false},    {0x10 | 0x4000, false},
  };
  // An entry is kept if it is 0 or exactly one bit from 0x10 to 0x2000. 0x30 fails because it has
  // two bits, while 0x8 and 0x4000 are single bits just outside the range.
  for (const ButtonEntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.stored);
    std::vector<int32_t> ints = DefaultConfigInts();
    ints[0] = c.stored;   // fire A
    // A second slot with another default (0x10 << 8 = 0x1000) shows that the fallback belongs to
    // the slot and isn't one value shared by all.
    ints[8] = c.stored;   // pause
    ints[3] = 0x40;       // a valid entry elsewhere stays as it is
    WriteIntsTo("config.dat", ints);
    LoadConfig();
    EXPECT_EQ(gConfig.buttonMap[0], c.kept ? c.stored : 0x10);
    EXPECT_EQ(gConfig.buttonMap[8], c.kept ? c.stored : 0x1000);
    EXPECT_EQ(gConfig.buttonMap[3], 0x40);
  }
  // The repaired map is what the next save writes.
  ASSERT_EQ(SaveConfig(), 0);
  // The last case was rejected, so the map in memory now holds the repaired entries. This copy is
  // compared with what the reload reads from disk.
  ConfigImage saved = gConfig;
  LoadConfig();
  EXPECT_EQ(std::memcmp(saved.buttonMap, gConfig.buttonMap, sizeof saved.buttonMap), 0);
  EXPECT_EQ(gConfig.buttonMap[0], 0x10);
}

TEST_F(ConfigTest, ShortLongAndEmptyConfigFiles) {
  // Only the button map stored (40 bytes and a stray half int): the rest defaults.
  std::vector<int32_t> ints = DefaultConfigInts();
  // The default map in reverse, from 0x2000 down to 0x10. Every entry is valid and none equals the
  // default of its slot, so each one proves that it was read.
  for (int j = 0; j < 10; ++j) ints[static_cast<size_t>(j)] = 0x2000 >> j;
  ints[10] = 0x12345678;
  // The last argument is a length in bytes: ten whole ints and two bytes of ints[10], which must
  // not reach any field.
  WriteIntsTo("config.dat", ints, 42);
  LoadConfig();
  for (int j = 0; j < 10; ++j) EXPECT_EQ(gConfig.buttonMap[j], 0x2000 >> j);
  EXPECT_EQ(gConfig.bgmVolume, 15);
  EXPECT_EQ(gWindowed, 1);
  EXPECT_EQ(gWindowScale, 2.0);
  EXPECT_EQ(gCutInMode, 2);
  EXPECT_EQ(gTrackLoopPos[2], 3280);

  // An empty file has to behave like a missing one.
  WriteIntsTo("config.dat", ints, 0);
  LoadConfig();
  for (int j = 0; j < 10; ++j) EXPECT_EQ(gConfig.buttonMap[j], 0x10 << j);

  std::vector<int32_t> longer = DefaultConfigInts();
  longer[92] = 0;
  longer[499] = 0x7F7F7F7F;
  // 900 ints make 3600 bytes, well past the 500 ints the game uses. Int 499 is the last one read
  // and lands in zero100[399], as that array starts at int 100.
  longer.resize(900, 0x7F7F7F7F);
  WriteIntsTo("config.dat", longer);
  LoadConfig();
  EXPECT_EQ(gWindowed, 0);
  EXPECT_EQ(gConfig.zero100[399], 0x7F7F7F7F);  // read (nothing past int 499), never saved back
  ASSERT_EQ(SaveConfig(), 0);
  // The read limit is above the 3600 bytes written before, so a save that left the old tail in
  // place would be noticed.
  EXPECT_EQ(ReadBytesOf("config.dat", 5000).size(), 2000u);
}

TEST_F(ConfigTest, RandomAndDamagedFilesNeverBreakTheLoad) {
  std::mt19937 rng(12345);
  // Besides tiny files that end inside an int, the sizes lie on and around the full lengths: 2000
  // bytes for config.dat and 131072 for playdata.dat.
  const int sizes[] = {0, 1, 3, 4, 1999, 2000, 2001, 4096, 131071, 131072, 140000};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> junk(static_cast<size_t>(size));
    for (unsigned char& b : junk) b = static_cast<unsigned char>(rng());
    ASSERT_EQ(WritePlainFile("config.dat", junk.data(), size), 0);
    ASSERT_EQ(WritePlainFile("playdata.dat", junk.data(), size), 0);
    // Damage isn't reported as an error: the load still returns 0. It reads playdata.dat too,
    // which is why the track flags and names can be checked below.
    EXPECT_EQ(LoadConfig(), 0);
    EXPECT_GE(gDifficulty, 0);
    EXPECT_LE(gDifficulty, 3);
    EXPECT_GE(gStickDeadZone, 1);
    EXPECT_LE(gStickDeadZone, 100);
    EXPECT_TRUE(gWindowed == 0 || gWindowed == 1);
    EXPECT_TRUE(gLargeScreen == 0 || gLargeScreen == 1);
    EXPECT_GE(gWindowScale, 1.0);
    for (int t = 0; t < TRACK_COUNT; ++t) EXPECT_TRUE(gTrackHeard[t] == 0 || gTrackHeard[t] == 1);
    for (auto& table : gHighScoreNames) {
      for (auto& entry : table) {
        for (int g : entry) {
          EXPECT_GE(g, 0);
          EXPECT_LT(g, 58);
        }
      }
    }
    // Runs the insertion on whatever tables and difficulty the junk produced. The result is a rank
    // or 999, so it is never negative.
    EXPECT_EQ(InsertHighScore() >= 0, true);
  }
}

TEST_F(ConfigTest, SavingZeroesTheUnusedRangesAndKeeps70To87) {
  std::vector<int32_t> ints = DefaultConfigInts();
  for (int i = 10; i < 40; ++i) ints[static_cast<size_t>(i)] = 7;
  // Each int gets its own value, so a range that came back shifted by one would fail as well.
  for (int i = 70; i < 88; ++i) ints[static_cast<size_t>(i)] = 1000 + i;
  for (int i = 100; i < 500; ++i) ints[static_cast<size_t>(i)] = 9;
  WriteIntsTo("config.dat", ints);
  LoadConfig();
  gDifficulty = 2;
  gTrackLoopPos[3] = 4444;
  // The file stores whole numbers, so 2.75 is cut down to 2, not rounded to 3.
  gWindowScale = 2.75;
  ASSERT_EQ(SaveConfig(), 0);
  // Asking for 16 bytes more than the file should have lets the size check catch a file that is
  // too long.
  std::vector<int32_t> saved = ReadIntsOf("config.dat", CONFIG_FILE_BYTES + 16);
  ASSERT_EQ(saved.size(), 500u);
  for (int i = 10; i < 40; ++i) EXPECT_EQ(saved[static_cast<size_t>(i)], 0) << i;
  for (int i = 70; i < 88; ++i) EXPECT_EQ(saved[static_cast<size_t>(i)], 1000 + i) << i;
  for (int i = 100; i < 500; ++i) EXPECT_EQ(saved[static_cast<size_t>(i)], 0) << i;
  EXPECT_EQ(saved[43], 4444);
  EXPECT_EQ(saved[93], 2);
  EXPECT_EQ(saved[95], 2);
  // The save file goes with it.
  EXPECT_EQ(ReadBytesOf("playdata.dat", 200000).size(), 131072u);
}

TEST_F(ConfigTest, ByteExactRoundTripOfBothFiles) {
  std::mt19937 rng(99);
  std::vector<int32_t> config = DefaultConfigInts();
  // Any assignment of pad buttons, two logical buttons on one bit included.
  for (int j = 0; j < 10; ++j) config[static_cast<size_t>(j)] = static_cast<int32_t>(0x10u << (rng() % 10));
  // Loop points are kept from 0 to 59999, because a negative one would be mended on load and break
  // the comparison.
  for (int t = 0; t < 30; ++t) config[static_cast<size_t>(40 + t)] = static_cast<int32_t>(rng() % 60000);
  for (int i = 70; i < 88; ++i) config[static_cast<size_t>(i)] = static_cast<int32_t>(rng());
  // Every setting must lie in its accepted range. One mended value would be saved in place of the
  // stored one, and the files would no longer match.
  config[88] = 1; config[89] = 37; config[90] = 254; config[91] = 3; config[92] = 0; config[93] = 4;
  config[94] = 1; config[95] = 0; config[96] = 1; config[97] = 1; config[98] = 1; config[99] = 0;

  // A good save: any ints where the game keeps what it does not read, and
  // what play can give in every field it reads.
  std::vector<int32_t> save = GoodSaveInts(rng);
  WriteIntsTo("config.dat", config);
  WriteIntsTo("playdata.dat", save);
  std::vector<unsigned char> configBytes = ReadBytesOf("config.dat", 3000);
  std::vector<unsigned char> saveBytes = ReadBytesOf("playdata.dat", 200000);
  // One LoadConfig and one SaveConfig cover both files, so nothing in between may change the
  // globals.
  LoadConfig();
  EXPECT_EQ(gStickDeadZone, 37);
  ASSERT_EQ(SaveConfig(), 0);
  EXPECT_EQ(ReadBytesOf("config.dat", 3000), configBytes);
  EXPECT_EQ(ReadBytesOf("playdata.dat", 200000), saveBytes);
  // Little-endian on disk whatever the machine.
  EXPECT_EQ(configBytes[89 * 4], 37);
  // 37 fits in the low byte, so the next byte must be 0. These are the bytes the test wrote, and
  // the comparison above ties the saved file to them.
  EXPECT_EQ(configBytes[89 * 4 + 1], 0);
}

TEST_F(ConfigTest, PlayDataContents) {
  std::vector<int32_t> save(SAVE_INT_COUNT, 0);
  save[2560 + 5] = 2;        // not a flag: loads as 0
  save[2560 + 6] = 1;
  save[2560 + 0] = 0;        // tracks 0 and 1 are always heard
  save[2816 + 3] = 12;
  save[2816 + 19] = -1;
  save[3072 + 2] = 5;        // completions stay in the image
  // Best times are indexed by difficulty, boss and attack: 5120 + 2 * 256 + 7 * 8 + 3 = 5691 is
  // gAttackBest[2][7][3].
  save[5120 + 2 * 256 + 7 * 8 + 3] = 4321;
  // Table 1, rank 6 starts at int 256 + 30 = 286, with the score first, then the stage and the
  // three glyphs.
  save[1 * 256 + 6 * 5 + 0] = 777;
  save[1 * 256 + 6 * 5 + 1] = 3;
  save[1 * 256 + 6 * 5 + 2] = 36;
  save[1 * 256 + 6 * 5 + 3] = 58;    // outside the glyphs: a blank
  save[1 * 256 + 6 * 5 + 4] = -4;
  WriteIntsTo("playdata.dat", save);
  LoadPlayData();
  EXPECT_EQ(gTrackHeard[5], 0);
  EXPECT_EQ(gTrackHeard[6], 1);
  EXPECT_EQ(gTrackHeard[0], 1);
  EXPECT_EQ(gTrackHeard[1], 1);
  EXPECT_EQ(gStageClears[3], 12);
  EXPECT_EQ(gStageClears[19], -1);
  EXPECT_EQ(gStageClears[0], 0);
  EXPECT_EQ(gSaveData.completions[2], 5);
  EXPECT_EQ(gAttackBest[2][7][3], 4321);
  EXPECT_EQ(gHighScores[1][6], 777);
  EXPECT_EQ(gHighScoreStages[1][6], 3);
  EXPECT_EQ(gHighScoreNames[1][6][0], 36);
  EXPECT_EQ(gHighScoreNames[1][6][1], 0);
  EXPECT_EQ(gHighScoreNames[1][6][2], 0);

  // A short file: what it lacks is as in a new image (locked stages, default tables).
  SetDefaultHighScores();
  // 2600 ints reach past the scores and the track flags (2560 to 2589) but end before the clear
  // counts at 2816. The first two groups therefore come from the file, and the rest must be as
  // new.
  WriteIntsTo("playdata.dat", save, 2600 * 4);
  LoadPlayData();
  EXPECT_EQ(gHighScores[1][6], 777);
  EXPECT_EQ(gTrackHeard[6], 1);
  for (int s = 0; s < STAGE_CLEAR_COUNT; ++s) EXPECT_EQ(gStageClears[s], -1);
  EXPECT_EQ(gAttackBest[2][7][3], 0);
  EXPECT_EQ(gSaveData.completions[2], 0);
  SetDefaultHighScores();
  WriteIntsTo("playdata.dat", save, 100);
  LoadPlayData();
  // 25 ints hold only the first five ranks of table 0, so table 1 keeps the default 1000 that was
  // set just before the load.
  EXPECT_EQ(gHighScores[1][6], 1000);
  EXPECT_EQ(gHighScores[0][0], 0);   // the 25 ints the file holds
}

// Everything the game reads from playdata.dat, as it stands after a load.
struct PlayDataGlobals {
  int scores[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS];
  int stages[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS];
  int names[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS][HIGH_SCORE_NAME_GLYPHS];
  int clears[STAGE_CLEAR_COUNT];
  int best[DIFFICULTY_COUNT][ATTACK_BEST_BOSSES][ATTACK_BEST_ATTACKS];
  int heard[TRACK_COUNT];
  int completions[DIFFICULTY_COUNT];
  // Comparing raw bytes works because the members are all int arrays, with no padding between
  // them. A member that brought padding would make equal snapshots compare unequal.
  bool operator==(const PlayDataGlobals& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
// Copies the globals into one value so that two loads can be compared. The struct starts
// uninitialised, so a member added to it needs a copy here too, or the comparison would read
// indeterminate bytes.
PlayDataGlobals TakePlayDataGlobals() {
  PlayDataGlobals g;
  std::memcpy(g.scores, gHighScores, sizeof g.scores);
  std::memcpy(g.stages, gHighScoreStages, sizeof g.stages);
  std::memcpy(g.names, gHighScoreNames, sizeof g.names);
  std::memcpy(g.clears, gStageClears, sizeof g.clears);
  std::memcpy(g.best, gAttackBest, sizeof g.best);
  std::memcpy(g.heard, gTrackHeard, sizeof g.heard);
  std::memcpy(g.completions, gSaveData.completions, sizeof g.completions);
  return g;
}
// A start-up load: the high-score globals hold the default tables, which a
// missing file (and so a damaged field) takes.
PlayDataGlobals LoadPlayDataAtStart(const std::vector<int32_t>& save) {
  // Without this reset a case would start from the scores the previous load left behind.
  SetDefaultHighScores();
  WriteIntsTo("playdata.dat", save);
  LoadPlayData();
  return TakePlayDataGlobals();
}

// One field of a good save file set to `stored`, and what the game reads.
struct DamagedSaveField {
  const char* what;
  int index;                  // int of playdata.dat
  int32_t stored;
  // Picks the damaged field out of a snapshot. It takes the snapshot as an argument, so the same
  // function can read the loaded one and patch the expected one.
  int* (*field)(PlayDataGlobals&);
  int32_t read;
};

TEST_F(ConfigTest, DamagedSaveFieldsTakeWhatAMissingFileGives) {
  using G = PlayDataGlobals;
  // The pairs around a limit show the rule: a clear count of 999 is kept, while 1000 becomes
  // locked (-1) and isn't clamped to 999. A bad score takes the default of its own rank, 12000 at
  // the top and 1000 at rank 6.
  const DamagedSaveField cases[] = {
      {"negative top score", 1 * 256, -1, [](G& g) { return &g.scores[1][0]; }, 12000},
      {"most negative score", 3 * 256 + 6 * 5, INT32_MIN, [](G& g) { return &g.scores[3][6]; }, 1000},
      {"score 0", 2 * 5, 0, [](G& g) { return &g.scores[0][2]; }, 0},
      {"largest score", 2 * 256 + 4 * 5, INT32_MAX, [](G& g) { return &g.scores[2][4]; }, INT32_MAX},
      {"clear count -2", 2816, -2, [](G& g) { return &g.clears[0]; }, -1},
      {"clear count 1000", 2816 + 17, 1000, [](G& g) { return &g.clears[17]; }, -1},
      {"most negative clear count", 2816 + 19, INT32_MIN, [](G& g) { return &g.clears[19]; }, -1},
      {"largest clear count", 2816 + 5, 999, [](G& g) { return &g.clears[5]; }, 999},
      {"locked", 2816 + 6, -1, [](G& g) { return &g.clears[6]; }, -1},
      {"open, never cleared", 2816 + 7, 0, [](G& g) { return &g.clears[7]; }, 0},
      {"negative best time", 5120 + 2 * 256 + 7 * 8 + 3, -1, [](G& g) { return &g.best[2][7][3]; }, 0},
      {"most negative best time", 5120 + 3 * 256 + 19 * 8 + 7, INT32_MIN,
       [](G& g) { return &g.best[3][19][7]; }, 0},
      {"longest best time", 5120 + 8 + 1, INT32_MAX, [](G& g) { return &g.best[0][1][1]; }, INT32_MAX},
      {"negative completions", 3072 + 1, -1, [](G& g) { return &g.completions[1]; }, 0},
      {"heard flag 2", 2560 + 5, 2, [](G& g) { return &g.heard[5]; }, 0},
      {"heard flag -1", 2560 + 29, -1, [](G& g) { return &g.heard[29]; }, 0},
      {"name glyph past the font", 6 * 5 + 3, 58, [](G& g) { return &g.names[0][6][1]; }, 0},
      // The stage a score reached is kept as read: nothing in the game reads it.
      {"stage reached", 5 + 1, -77, [](G& g) { return &g.stages[0][1]; }, -77},
  };
  std::mt19937 rng(31);
  const std::vector<int32_t> good = GoodSaveInts(rng);
  // The undamaged load is the reference. Each case changes one field of a copy of it and expects
  // the whole snapshot to match.
  const PlayDataGlobals asStored = LoadPlayDataAtStart(good);
  for (const DamagedSaveField& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> damaged = good;
    damaged[static_cast<size_t>(c.index)] = c.stored;
    PlayDataGlobals loaded = LoadPlayDataAtStart(damaged);
    EXPECT_EQ(*c.field(loaded), c.read);
    // Nothing else moves.
    PlayDataGlobals expected = asStored;
    *c.field(expected) = c.read;
    EXPECT_TRUE(loaded == expected);
  }
}

// A save made of random bytes: every field the game reads is in its range.
TEST_F(ConfigTest, ARandomSaveFileGivesOnlyValuesPlayCanGive) {
  // One generator runs through all four passes, so each pass gets different bytes, while the fixed
  // seed makes a failure repeatable.
  std::mt19937 rng(4242);
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    // The file has its full length, so the fields are read from random bytes and not filled in
    // because the file ended early.
    WriteRandomBytesTo({"playdata.dat"}, SAVE_FILE_BYTES, rng);
    SetDefaultHighScores();
    LoadPlayData();
    for (int i = 0; i < HIGH_SCORE_TABLES; ++i) {
      for (int j = 0; j < HIGH_SCORE_RANKS; ++j) EXPECT_GE(gHighScores[i][j], 0);
    }
    for (int c : gStageClears) {
      EXPECT_GE(c, STAGE_LOCKED);
      EXPECT_LE(c, STAGE_CLEARS_MAX);
    }
    for (auto& table : gAttackBest) {
      for (auto& boss : table) {
        for (int t : boss) EXPECT_GE(t, 0);
      }
    }
    for (int c : gSaveData.completions) EXPECT_GE(c, 0);
  }
}

TEST_F(ConfigTest, FailedWritesKeepTheOldFiles) {
  // No files exist yet, so this fills the zeroed globals with defaults, and the save below creates
  // both files.
  LoadConfig();
  ASSERT_EQ(SaveConfig(), 0);
  std::vector<unsigned char> oldConfig = ReadBytesOf("config.dat", 3000);
  std::vector<unsigned char> oldSave = ReadBytesOf("playdata.dat", 200000);
  ASSERT_EQ(oldConfig.size(), 2000u);
  // These two changes make the state in memory differ from both files, so a write that got through
  // would be visible.
  gDifficulty = 0;
  gStageClears[0] = 99;
  // The write fails part way (a full disk): 99, and playdata.dat is not tried.
  SetInjectedWriteFailure(1000);
  // The limit of 1000 is less than the 2000 bytes of config.dat, so the first of the two files
  // already fails.
  EXPECT_EQ(SaveConfig(), 99);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(ReadBytesOf("config.dat", 3000), oldConfig);
  EXPECT_EQ(ReadBytesOf("playdata.dat", 200000), oldSave);
  // config.dat fits, playdata.dat fails: SaveConfig still reports 0, the old save stays.
  SetInjectedWriteFailure(5000);
  // 5000 lets config.dat through but not the 131072 bytes of playdata.dat. Only a direct call to
  // SavePlayData reports the failure; a caller of SaveConfig can't tell.
  EXPECT_EQ(SavePlayData(), 99);
  EXPECT_EQ(SaveConfig(), 0);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(ReadBytesOf("playdata.dat", 200000), oldSave);
  // The new difficulty, 0 instead of 1, reached config.dat although the other file failed.
  EXPECT_NE(ReadBytesOf("config.dat", 3000), oldConfig);
  EXPECT_EQ(SavePlayData(), 0);
  EXPECT_NE(ReadBytesOf("playdata.dat", 200000), oldSave);
}

struct InsertCase {
  int score;
  // Position from 0 (best) to 6, or 999 if the score doesn't enter the table.
  int rank;
};

TEST_F(ConfigTest, InsertHighScore) {
  // A tie ranks below the older score: 1000 equals the last entry and stays out, 1001 takes rank
  // 6, 10000 goes to rank 2 and 12000 to rank 1.
  const InsertCase cases[] = {{1000, 999}, {1001, 6}, {10000, 2}, {99999, 0}, {0, 999}, {12000, 1}};
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.score);
    SetDefaultHighScores();
    for (int& p : gPlayerControl) p = 0;
    gDifficulty = 1;
    gScore = c.score;
    gStageReached = 9;
    // A value other than 29, so the check below shows that a ranked score resets it.
    gNameEntryChoice = 3;
    EXPECT_EQ(InsertHighScore(), c.rank);
    EXPECT_EQ(gNewRankIndex, c.rank);
    if (c.rank == 999) {
      // A score that misses the table leaves the button latches and the last rank alone; a ranked
      // one sets all three latches.
      EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 0);
      EXPECT_EQ(gHighScores[1][6], 1000);
      continue;
    }
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 1);
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_2], 1);
    EXPECT_EQ(gNameEntryChoice, 29);
    EXPECT_EQ(gHighScores[1][c.rank], c.score);
    EXPECT_EQ(gHighScoreStages[1][c.rank], 9);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(gHighScoreNames[1][c.rank][k], 0);
    for (int r = 0; r + 1 < 7; ++r) EXPECT_GE(gHighScores[1][r], gHighScores[1][r + 1]);
    EXPECT_EQ(gHighScores[0][6], 1000);   // other tables untouched
  }
  // 10000 stays below the old 10000; 99999 pushes everything down one rank.
  SetDefaultHighScores();
  // Difficulty 1 and stage 9 still hold from the loop. Rank 1 keeping stage 2 therefore shows that
  // the old 10000 stayed there and the new one went below it.
  gScore = 10000;
  InsertHighScore();
  EXPECT_EQ(gHighScores[1][1], 10000);
  EXPECT_EQ(gHighScoreStages[1][1], 2);
  EXPECT_EQ(gHighScores[1][3], 8000);
  SetDefaultHighScores();
  int oldNames[7][3];
  std::memcpy(oldNames, gHighScoreNames[1], sizeof(oldNames));
  gScore = 99999;
  InsertHighScore();
  // The new score takes the top, and the old last entry, 1000, drops off.
  const int expected[7] = {99999, 12000, 10000, 8000, 6000, 4000, 2000};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(gHighScores[1][r], expected[r]);
  // Names must move down with their scores. Rank 0 is left out because it belongs to the new
  // entry.
  for (int r = 1; r < 7; ++r) EXPECT_EQ(gHighScoreNames[1][r][0], oldNames[r - 1][0]);
  // A difficulty outside the tables inserts nothing.
  gDifficulty = 9;
  // This score would top the table, so only the difficulty can be the reason for 999. Both sides
  // of the range are tried, 9 and -1.
  gScore = 1000000;
  EXPECT_EQ(InsertHighScore(), 999);
  gDifficulty = -1;
  EXPECT_EQ(InsertHighScore(), 999);
}

}  // namespace
