// The placeholder asset generator: the tree it writes holds every file the
// game loads, in the formats and sizes the game expects, and two runs give
// the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/sound.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The game names files with backslashes; the tree uses folders.
std::string AssetPath(const std::string& gamePath) {
  std::string p = gamePath;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  return PlaceholderAssetDir() + "/" + p;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t U32At(const std::vector<uint8_t>& d, size_t at) {
  if (at + 4 > d.size()) return 0;
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
int32_t I32At(const std::vector<uint8_t>& d, size_t at) { return static_cast<int32_t>(U32At(d, at)); }
int U16At(const std::vector<uint8_t>& d, size_t at) {
  if (at + 2 > d.size()) return 0;
  return d[at] | (d[at + 1] << 8);
}

struct BmpInfo {
  bool ok = false;
  int width = 0, height = 0, bits = 0;
};

BmpInfo ReadBmpHeader(const std::string& path) {
  std::vector<uint8_t> d = ReadAll(path);
  BmpInfo info;
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return info;
  info.width = I32At(d, 18);
  info.height = I32At(d, 22);
  info.bits = U16At(d, 28);
  size_t rowBytes = (static_cast<size_t>(info.width) * 3 + 3) & ~static_cast<size_t>(3);
  info.ok = U32At(d, 10) == 54 && d.size() == 54 + rowBytes * static_cast<size_t>(info.height);
  return info;
}

// Samples of an Ogg Vorbis file: the granule position of its last page.
int64_t OggSampleCount(const std::string& path) {
  std::vector<uint8_t> d = ReadAll(path);
  if (d.size() < 27 || d[0] != 'O' || d[1] != 'g' || d[2] != 'g' || d[3] != 'S') return -1;
  for (size_t i = d.size() - 27 + 1; i-- > 0;) {
    if (d[i] == 'O' && d[i + 1] == 'g' && d[i + 2] == 'g' && d[i + 3] == 'S') {
      int64_t granule = 0;
      for (int k = 7; k >= 0; --k) granule = (granule << 8) | d[i + 6 + k];
      return granule;
    }
  }
  return -1;
}

// A stage's timeline file (data/dataNN.dat).
std::vector<uint8_t> ReadTimelineFile(int stage) {
  char name[32];
  std::snprintf(name, sizeof name, "data/data%02d.dat", stage);
  return ReadAll(PlaceholderAssetDir() + "/" + name);
}

// Where each event code of a stage's timeline first comes (record index)
// and how often it comes; `whole` when the file has its full 60000 bytes.
struct Timeline {
  bool whole = false;
  std::map<int, int> first, count;
};
Timeline ReadTimeline(int stage) {
  const std::vector<uint8_t> d = ReadTimelineFile(stage);
  Timeline t;
  t.whole = d.size() == 60000u;
  for (size_t r = 0; r + 12 <= d.size(); r += 12) {
    const int code = I32At(d, r);
    if (code == 0) continue;
    if (t.first.count(code) == 0) t.first[code] = static_cast<int>(r / 12);
    ++t.count[code];
  }
  return t;
}

// Every file of a folder tree, relative path -> bytes.
std::map<std::string, std::vector<uint8_t>> ReadTree(const std::string& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), root).generic_string()] = ReadAll(entry.path().string());
  }
  return files;
}

TEST(AssetGen, HasEverySoundEffectAsPcmWave) {
  for (const SoundEffectFile& f : kSoundEffectFiles) {
    SCOPED_TRACE(f.path);
    std::vector<uint8_t> d = ReadAll(AssetPath(f.path));
    ASSERT_GE(d.size(), 44u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 12), "WAVE");
    EXPECT_EQ(U16At(d, 20), 1);          // PCM
    EXPECT_EQ(U16At(d, 22), 1);          // mono
    EXPECT_EQ(U32At(d, 24), 44100u);     // rate
    EXPECT_EQ(U16At(d, 34), 16);         // bits
    EXPECT_EQ(U32At(d, 40), d.size() - 44);
    double seconds = (d.size() - 44) / 2.0 / 44100.0;
    if (f.index == SE_MECHA_LOOP) {
      EXPECT_GT(seconds, 1.0);  // looped from 1000 ms
    } else {
      EXPECT_GE(seconds, 0.1);
    }
  }
}

TEST(AssetGen, MusicFilesAreLongEnoughForTheirLoopPoints) {
  // Loop points of tracks 5..22 (milliseconds), as the default configuration
  // sets them.
  const int loopMs[23] = {0,     23776, 3280,  0,     0,     13032, 12949, 18287,
                          10020, 29394, 49555, 18978, 34591, 9945,  21194, 25628,
                          52306, 9753,  11637, 29368, 6671,  6571,  9669};
  for (int track = 3; track <= 22; ++track) {
    const char* file = MusicTrackFile(track);
    ASSERT_NE(file, nullptr) << track;
    SCOPED_TRACE(file);
    int64_t samples = OggSampleCount(AssetPath(file));
    ASSERT_GT(samples, 0);
    EXPECT_GT(samples, static_cast<int64_t>(loopMs[track]) * 441 / 10 + 44100);
  }
  // The stage music holds five sections; the last starts at sample 5525500.
  EXPECT_GT(OggSampleCount(AssetPath("music\\QV_main.ogg")), 5525500 + 44100 * 20);
  EXPECT_GT(OggSampleCount(AssetPath("music\\QV_bonus.ogg")), 3280 * 441 / 10 + 44100);
}

TEST(AssetGen, PicturesHaveTheLayoutSizes) {
  struct Expect {
    const char* path;
    int minWidth, minHeight;
  };
  // The common sheet is exactly 1024 square; the stage sheets must hold
  // their farthest cells (stage 1's boss reaches x 657, the final stage's
  // last-boss backdrop x 1024).
  BmpInfo system = ReadBmpHeader(AssetPath("image\\QV_system.bmp"));
  ASSERT_TRUE(system.ok);
  EXPECT_EQ(system.width, 1024);
  EXPECT_EQ(system.height, 1024);
  EXPECT_EQ(system.bits, 24);
  const Expect pictures[] = {
      {"LOGO\\logo_rqn.bmp", 1, 1},          {"image\\QV_title_english.bmp", 320, 240},
      {"image\\QV_title_alpha.bmp", 320, 240}, {"image\\QV_spellcardlist.bmp", 1288, 252},
      {"image\\QV_STAGE01.bmp", 657, 1023},   {"image\\QV_STAGE18.bmp", 1024, 1024},
      {"image\\QV_STAGE99.bmp", 512, 332},    {"image\\QV_magiccircle_big1.bmp", 1, 1},
  };
  for (const Expect& e : pictures) {
    SCOPED_TRACE(e.path);
    BmpInfo info = ReadBmpHeader(AssetPath(e.path));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.bits, 24);
    EXPECT_GE(info.width, e.minWidth);
    EXPECT_GE(info.height, e.minHeight);
  }
}

TEST(AssetGen, HasEveryPictureTheScenesLoad) {
  std::vector<std::string> names = {"QV_system", "QV_title_alpha", "QV_title_english",
                                    "QV_spellcardlist", "QV_STAGE16_2", "QV_STAGE99"};
  for (int s = 1; s <= 18; ++s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "QV_STAGE%02d", s);
    names.push_back(buf);
  }
  for (const char* c : {"Brisca", "Brisca2", "Corvel", "Doriel", "Efka", "Granisse", "Hadrie",
                        "Ismenda", "Mivora", "Odelle", "Odelle2", "Ondrel", "Pashet", "Pellane",
                        "Quenna", "Tamsk", "Torvia", "Urbeth", "Velquine", "Zarnet"}) {
    names.push_back(std::string("QV_cutin_") + c);
  }
  for (const char* m : {"1w", "2w", "3w", "1p", "2p", "1r", "2r", "7", "_big1", "_big2", "_big3", "_big4"}) {
    names.push_back(std::string("QV_magiccircle") + m);
  }
  for (const std::string& n : names) {
    EXPECT_TRUE(ReadBmpHeader(PlaceholderAssetDir() + "/image/" + n + ".bmp").ok) << n;
  }
}

TEST(AssetGen, TimelinesAndDemosHaveTheFileSizes) {
  for (int stage = 1; stage <= 18; ++stage) {
    char name[32];
    std::snprintf(name, sizeof name, "data/data%02d.dat", stage);
    std::vector<uint8_t> d = ReadAll(PlaceholderAssetDir() + "/" + name);
    EXPECT_EQ(d.size(), 60000u) << name;
    // Every stage but the final one (which plays no timeline) has events,
    // the last of which begins its boss phase or bonus tally.
    int events = 0, lastCode = 0;
    for (size_t r = 0; r + 12 <= d.size(); r += 12) {
      int code = I32At(d, r);
      if (code != 0) {
        ++events;
        lastCode = code;
      }
    }
    if (stage != 18) {
      EXPECT_GT(events, 10) << name;
      // Boss events are 20 (stages 1, 2), 50 or 51; the bonus tally is 50.
      EXPECT_TRUE(lastCode == 20 || lastCode == 50 || lastCode == 51) << name << " ends with " << lastCode;
    } else {
      EXPECT_EQ(events, 0);
    }
  }
  std::vector<uint8_t> head = ReadAll(PlaceholderAssetDir() + "/demo/head.dat");
  ASSERT_EQ(head.size(), 1152u);
  for (int slot = 0; slot < 8; ++slot) {
    SCOPED_TRACE(slot);
    int stage = I32At(head, slot * 64);
    EXPECT_GT(stage, 0);
    char name[32];
    std::snprintf(name, sizeof name, "demo/replay%02d.dat", slot + 1);
    std::vector<uint8_t> d = ReadAll(PlaceholderAssetDir() + "/" + name);
    ASSERT_EQ(d.size(), 120000u);
    EXPECT_EQ(I32At(d, 0), stage);       // record 0: stage
    EXPECT_EQ(I32At(d, 12), 101);        // record 1: format version
    EXPECT_EQ(I32At(d, 9 * 12), -999999);  // record 9: the run before the first frame
    EXPECT_GT(I32At(d, 10 * 12 + 4), 0);   // first run has frames
  }
  EXPECT_EQ(I32At(head, 8 * 64), 0);  // slots 9..18 are empty
}

// Every stage with a boss plays every event code its script makes
// something of, and one it ignores, before its boss event; where the boss
// comes as a first form (51), the boss at once (50) would end the timeline
// as well. Stage 10 plays its minion (51) before its boss too.
// Stage 9's boss comes first as its first form (51), and stages 11 and 12
// bring boss 10's and boss 11's first forms (51). Stage 14 plays boss 7 as the
// mid-boss once and then boss 12's first form; boss 12 on its own (50)
// never comes. Stage 15 plays every code before boss 13. Stages 16 and 17
// play the mid-boss (52) once before the stage boss's first form (51),
// and leave out the stage boss without its first form (50).
TEST(AssetGen, TimelinesPlayEveryCodeBeforeTheirBoss) {
  struct Case {
    int stage;
    std::vector<int> codes;  // handled, before the boss event
    int ignored;
    int boss;
    std::vector<int> leftOut;
    bool bossOnce;    // the boss event comes only once
    int midBossLead;  // records from the one mid-boss (52) to the boss, at least; 0: none
  } cases[] = {
      {3, {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 9, 50, {}, false, 0},
      {4, {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 49}, 9, 50, {}, false, 0},
      {5, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
           21, 22, 23, 24, 26, 27, 28, 41, 42, 43, 44, 45, 46, 47, 48, 49, 60, 69, 70},
       25, 50, {}, false, 0},
      {7, {1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19,
           20, 21, 22, 23, 24, 26, 27, 28, 30, 31, 32, 48, 49},
       25, 50, {}, false, 0},
      {8, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
           26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48},
       49, 50, {}, false, 0},
      {9, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
           25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
           60, 70, 71, 72, 73, 74, 75, 76, 77},
       49, 51, {}, false, 0},
      {10, {1,  2,  3,  4,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
            22, 23, 24, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46,
            47, 48, 51, 52, 60, 61, 62, 63, 70, 71, 72, 73, 74, 75, 76, 77, 80, 81, 82},
       25, 50, {}, false, 0},
      {11, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
            26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47, 48, 52, 70, 71, 72, 73, 74,
            75, 76, 77},
       25, 51, {50}, false, 0},
      {12, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
            26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47, 48, 70, 71, 72, 73, 74, 75,
            76, 77},
       25, 51, {50}, false, 0},
      {14, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
            20, 21, 22, 23, 24, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
            41, 42, 43, 44, 45, 46, 47, 48, 52, 70, 71, 72, 73, 74, 75, 76, 77},
       25, 51, {50}, true, 1200},
      {15, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
            22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 45, 46, 47, 48, 60,
            61, 62, 63},
       29, 50, {}, true, 0},
      {16, {1, 2, 3, 4, 5, 7, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 26, 27, 49, 52, 70, 71, 72, 73,
            74, 75, 76, 77},
       6, 51, {50}, true, 1000},
      {17, {1,  2,  3,  4,  5,  7,  8,  11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 26, 27, 28,
            29, 30, 31, 32, 33, 34, 35, 36, 49, 52, 53, 70, 71, 72, 73, 74, 75, 76, 77},
       9, 51, {50}, true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const Timeline t = ReadTimeline(c.stage);
    ASSERT_TRUE(t.whole);
    ASSERT_EQ(t.first.count(c.boss), 1u);
    if (c.bossOnce) {
      EXPECT_EQ(t.count.at(c.boss), 1);
    }
    const int boss = t.first.at(c.boss);
    for (int code : c.codes) {
      ASSERT_EQ(t.first.count(code), 1u) << code;
      EXPECT_LT(t.first.at(code), boss) << code;
    }
    ASSERT_EQ(t.first.count(c.ignored), 1u);
    EXPECT_LT(t.first.at(c.ignored), boss);
    for (int code : c.leftOut) EXPECT_EQ(t.first.count(code), 0u) << code;
    if (c.midBossLead > 0) {
      ASSERT_EQ(t.first.count(52), 1u);
      EXPECT_EQ(t.count.at(52), 1);
      EXPECT_GE(boss - t.first.at(52), c.midBossLead);
    }
  }
}

// The corner formation (49) comes once in each stage that has it, before
// the fight that takes it away: stages 4 and 5 shortly before their boss,
// stage 16 before its mid-boss (52), stage 17 after its mid-boss and
// before the stage boss's first form (51).
TEST(AssetGen, TheCornerFormationComesOnceBeforeAFight) {
  struct Case {
    int stage, after, before;  // the fights it comes between (0: the start)
  } cases[] = {{4, 0, 50}, {5, 0, 50}, {16, 0, 52}, {17, 52, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const Timeline t = ReadTimeline(c.stage);
    ASSERT_EQ(t.count.count(49), 1u);
    EXPECT_EQ(t.count.at(49), 1);
    ASSERT_EQ(t.first.count(c.before), 1u);
    EXPECT_LT(t.first.at(49), t.first.at(c.before));
    if (c.after != 0) {
      ASSERT_EQ(t.first.count(c.after), 1u);
      EXPECT_GT(t.first.at(49), t.first.at(c.after));
    }
  }
}

// Stage 15 darkens its floor in four steps, in order, well before the boss.
TEST(AssetGen, StageFifteenTimelineDarkensTheFloorInOrder) {
  const Timeline t = ReadTimeline(15);
  ASSERT_TRUE(t.whole);
  for (int code = 60; code <= 63; ++code) {
    ASSERT_EQ(t.count.count(code), 1u) << code;
    EXPECT_EQ(t.count.at(code), 1) << code;
  }
  ASSERT_EQ(t.first.count(50), 1u);
  EXPECT_LT(t.first.at(60), t.first.at(61));
  EXPECT_LT(t.first.at(61), t.first.at(62));
  EXPECT_LT(t.first.at(62), t.first.at(63));
  EXPECT_GE(t.first.at(50) - t.first.at(63), 300);
}

// Stage 17's horizon picture (53) comes once, early.
TEST(AssetGen, StageSeventeenTimelineRaisesItsHorizonPictureEarly) {
  const Timeline t = ReadTimeline(17);
  ASSERT_TRUE(t.whole);
  ASSERT_EQ(t.count.count(53), 1u);
  EXPECT_EQ(t.count.at(53), 1);
  EXPECT_LT(t.first.at(53), 100);
}

// The bonus stages' timelines play every code their scripts make something
// of, one they ignore and (stage 13) relative ones before the tally, which
// comes only once the last item has had time to reach the player: 190
// frames at stage 6's scroll of 4, 51 records of 15 depth units at stage
// 13's scroll of 5. Stage 6's items lie where the free-flight craft can
// reach them without meeting the field's edges.
TEST(AssetGen, BonusStageTimelinesPlayEveryCodeBeforeTheTally) {
  struct Case {
    int stage;
    std::vector<int> codes;  // handled, the tally 50 last
    int ignored;
    int lastItemLead;  // records from the last event to the tally, at least
  } cases[] = {
      {6, {1, 2, 3}, 4, 190},
      {13,
       {1,  2,  3,  5,  6,  7,  8,  10, 11, 12, 13, 15, 16, 20,
        21, 22, 23, 25, 26, 30, 31, 32, 33, 34, 35, 36, 38},
       4,
       51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    const std::vector<uint8_t> d = ReadTimelineFile(c.stage);
    ASSERT_EQ(d.size(), 60000u);
    std::map<int, int> first;  // code -> first record
    int lastEvent = -1, tally = -1, relative = 0;
    for (size_t r = 0; r + 12 <= d.size(); r += 12) {
      const int record = static_cast<int>(r / 12);
      const int code = I32At(d, r);
      if (code == 0) continue;
      if (first.count(code) == 0) first[code] = record;
      if (code == 50) {
        if (tally < 0) tally = record;
        continue;
      }
      if (tally < 0) lastEvent = record;
      if (code > 50) ++relative;
      if (c.stage == 6 && code >= 1 && code <= 3) {
        const int x = 8 * I32At(d, r + 4) - 1280, y = 8 * I32At(d, r + 8) - 960;
        EXPECT_TRUE(x >= 400 && x <= 2160 && y >= 400 && y <= 1500) << "record " << record;
      }
    }
    ASSERT_GE(tally, 0);
    for (int code : c.codes) {
      ASSERT_EQ(first.count(code), 1u) << code;
      EXPECT_LT(first[code], tally) << code;
    }
    ASSERT_EQ(first.count(c.ignored), 1u);
    EXPECT_LT(first[c.ignored], tally);
    EXPECT_GE(tally - lastEvent, c.lastItemLead);
    if (c.stage == 13) { EXPECT_GT(relative, 0); }
  }
}

// Boss 6 visits stage 7 twice, first with code 49, then with code 48,
// each visit once. A visitor that is not driven off stays about 1020
// records; one still leaving when the next boss event starts its attack
// would abandon that attack as it goes, so the events stand further apart.
TEST(AssetGen, StageSevenTimelineHasTwoVisitsBeforeItsBoss) {
  const std::vector<uint8_t> d = ReadTimelineFile(7);
  ASSERT_EQ(d.size(), 60000u);
  std::vector<std::pair<int, int>> bossEvents;  // {code, record}
  for (size_t r = 0; r + 12 <= d.size(); r += 12) {
    const int code = I32At(d, r);
    if (code == 48 || code == 49 || code == 50) bossEvents.push_back({code, static_cast<int>(r / 12)});
  }
  ASSERT_EQ(bossEvents.size(), 3u);
  EXPECT_EQ(bossEvents[0].first, 49);
  EXPECT_EQ(bossEvents[1].first, 48);
  EXPECT_EQ(bossEvents[2].first, 50);
  EXPECT_GE(bossEvents[1].second - bossEvents[0].second, 1100);
  EXPECT_GE(bossEvents[2].second - bossEvents[1].second, 1100);
}

// Stage 9: the first form, then a good run of ordinary events for the
// time the boss is withdrawn, then the marker that calls it back, and the
// boss that comes at once last of all (the flow reads no further once the
// boss is called back).
TEST(AssetGen, StageNineTimelineCallsItsBossBack) {
  const std::vector<uint8_t> d = ReadTimelineFile(9);
  ASSERT_EQ(d.size(), 60000u);
  std::vector<std::pair<int, int>> marks;  // {code, record} of 50, 51, 62
  int withdrawnEvents = 0;
  int lastRecord = -1;
  for (size_t r = 0; r + 12 <= d.size(); r += 12) {
    const int code = I32At(d, r);
    if (code == 0) continue;
    lastRecord = static_cast<int>(r / 12);
    if (code == 50 || code == 51 || code == 62) {
      marks.push_back({code, lastRecord});
    } else if (marks.size() == 1) {
      ++withdrawnEvents;
    }
  }
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].first, 51);
  EXPECT_EQ(marks[1].first, 62);
  EXPECT_EQ(marks[2].first, 50);
  EXPECT_EQ(marks[2].second, lastRecord);
  EXPECT_GE(withdrawnEvents, 20);
  EXPECT_GE(marks[1].second - marks[0].second, 600);
}

TEST(AssetGen, TheGameLoadsTheGeneratedFiles) {
  StartHeadlessPlatform();
  {
    ScratchDir dir(true);
    int image = LoadImageFile("image\\QV_system.bmp", 0);
    ASSERT_GE(image, 0);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(image, &w, &h), 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 1024);
    EXPECT_GE(LoadImageFile("LOGO\\logo_rqn.bmp", 0), 0);
    SetSoundLoadMode(0);
    EXPECT_GE(LoadSound("sound\\hit14_shot.wav", 3, -1), 0);
    SetSoundLoadMode(2);
    int music = LoadSound("music\\QV_main.ogg", 3, -1);
    EXPECT_GE(music, 0);
    if (music >= 0) {
      EXPECT_EQ(SetSoundPosition(5525500, music), 0);
    }
    DeleteAllImages(0);
  }
  EndPlatform();
}

TEST(AssetGen, TwoRunsWriteTheSameBytes) {
  fs::path base = fs::temp_directory_path() / ("qv_assetgen_" + std::to_string(getpid()));
  fs::remove_all(base);
  std::string tool = std::string(QV_BUILD_DIR) + "/qv_make_assets";
  ASSERT_TRUE(fs::exists(tool));
  std::string a = (base / "a").string(), b = (base / "b").string();
  ASSERT_EQ(std::system((tool + " " + a).c_str()), 0);
  ASSERT_EQ(std::system((tool + " " + b).c_str()), 0);
  auto treeA = ReadTree(a);
  auto treeB = ReadTree(b);
  EXPECT_GT(treeA.size(), 150u);
  ASSERT_EQ(treeA.size(), treeB.size());
  for (const auto& [name, bytes] : treeA) {
    auto it = treeB.find(name);
    ASSERT_NE(it, treeB.end()) << name;
    EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
  }
  // The build's own asset tree holds the same files.
  auto built = ReadTree(PlaceholderAssetDir());
  for (const auto& [name, bytes] : treeA) EXPECT_TRUE(built.count(name)) << name;
  fs::remove_all(base);
}

}  // namespace
