// The stage graphics set-ups, loaded from the placeholder assets: every frame
// of every set the stage fills is a valid image of the right cell, every
// size is the stage's, and bossOnly leaves the stage part alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/config.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "graphics/services.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

// The layout the placeholder sheets were drawn from: an independent list of
// the cells of every sheet.
#include "tools/assetgen/sheet_cells.h"

namespace {

const int kSentinel = -7777;
const int NONE = kSentinel;  // no shadow: shadowHeight untouched
const int PIC = -1;          // sized by its whole pictures (checked on its own)

// Top-left, centred, backdrop; top-left box without centre or radius;
// variant records (the frames list names the handle ints).
enum { TL = 0, C = 1, BD = 2, TLB = 3, VAR = 4 };

struct Expect {
  int set;
  int shape;
  std::vector<int> frames;  // the frames written
  int width, height, shadowHeight;
  int radiusHalfHeight = 0;
  int boxInset = 0;              // a top-left box this far inside the sprite
  bool shadowWidthKept = false;  // the shadow gave the shadow height only
};

std::vector<int> Frames(int count, std::vector<int> extra = {}) {
  std::vector<int> out;
  for (int f = 0; f < count; ++f) out.push_back(f);
  for (int f : extra) out.push_back(f);
  return out;
}

struct Stage {
  int number;
  std::vector<Expect> boss;
  std::vector<Expect> stage;
};

// Sizes in field units (backdrops in pixels), worked out from the cells.
const std::vector<Expect> kBackdrops = {
    {7, BD, Frames(1), 320, 240, NONE},
    {8, BD, Frames(1), 512, 46, NONE},
    {9, BD, Frames(1), 512, 40, NONE},
};

// Expectations shared by several stages (the same values in each).
const std::vector<Expect> kBullets110To112 = {
    {110, C, Frames(1), 432, 432, 136},
    {111, C, Frames(1), 432, 432, 136},
    {112, C, Frames(1), 432, 432, 136},
};
const std::vector<Expect> kBullets113To114 = {
    {113, C, Frames(16), 360, 360, 176},
    {114, C, Frames(8), 360, 360, 176},
};
const std::vector<Expect> kBullet115 = {{115, C, Frames(1), 360, 360, 176}};
const std::vector<Expect> kTwoTitlesAnd119 = {
    {118, C, Frames(2), 1288, 112, NONE},
    {119, C, Frames(1), 216, 216, NONE},
};
const std::vector<Expect> kSides101To102 = {
    {101, TL, Frames(1), 568, 1920, 200},
    {102, TL, Frames(1), 568, 1880, 200},
};
const std::vector<Expect> kStage105 = {{105, TL, Frames(1), 520, 280, 144}};
const std::vector<Expect> kStage106 = {{106, TL, Frames(1), 520, 280, 144}};
const std::vector<Expect> kStage123 = {{123, C, Frames(2), 656, 496, 200}};
const std::vector<Expect> kStage124 = {{124, C, Frames(2), 656, 616, 200}};
const std::vector<Expect> kStage125 = {{125, C, Frames(1), 872, 872, 192}};
const std::vector<Expect> kStage126 = {{126, C, Frames(4), 544, 616, 168}};
const std::vector<Expect> kLateSides = {{105, TL, Frames(1), 432, 640, 136}};
const std::vector<Expect> kWhiteOrPinkCircles = {{142, C, Frames(2), PIC, PIC, NONE}};
const std::vector<Expect> kSmallBullets114To115 = {
    {114, C, Frames(8), 168, 168, 80},
    {115, C, Frames(8), 168, 168, 80},
};
const std::vector<Expect> kPairBullet115 = {{115, C, Frames(2), 432, 432, 136}};
const std::vector<Expect> kNarrow101 = {{101, TL, Frames(1), 184, 1920, 72}};
const std::vector<Expect> kBlock106 = {{106, TL, Frames(1), 568, 520, 160}};
const std::vector<Expect> kStage124Fade = {{124, C, Frames(2, {62}), 656, 616, 200}};
const std::vector<Expect> kStage147 = {{147, TL, Frames(2), 928, 1640, 8}};
const std::vector<Expect> kWide120 = {{120, C, Frames(4), 648, 368, 152}};
const std::vector<Expect> kPair126And127 = {
    {126, C, Frames(2), 544, 616, 168},
    {127, C, Frames(2), 816, 736, 208},
};
// A boss set of 54x72 frames and the cut-in on its first frame.
std::vector<Expect> BossAndCutIn(int boss, int frames) {
  return {{boss, C, Frames(frames), 432, 576, 168}, {195, C, Frames(1), 432, 576, NONE}};
}

std::vector<Expect> Join(std::initializer_list<std::vector<Expect>> parts) {
  std::vector<Expect> out;
  for (const std::vector<Expect>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
std::vector<Expect> Join(std::vector<Expect> a, const std::vector<Expect>& b) { return Join({a, b}); }

const std::vector<Stage>& Stages() {
  static const std::vector<Stage> stages = {
      {1,
       {
           {110, C, Frames(1), 432, 432, 136},
           {111, C, Frames(1), 432, 432, 136},
           {130, TL, Frames(3), 4096, 1160, 416},
           {197, C, Frames(2), 360, 344, 144},
           {131, TL, Frames(4), 432, 432, 136},
       },
       Join({kBackdrops,
             {
                 {101, TL, Frames(1), 520, 1920, 144},
                 {102, TL, Frames(1), 352, 1888, 128},
                 {103, TL, Frames(1), 3712, 688, 128},
             },
             kStage105, kStage106,
             {
                 {108, TL, Frames(1), 944, 448, 152},
                 {112, C, Frames(1), 432, 432, 136},
                 {120, C, Frames(4), 464, 504, 128},
                 {121, C, Frames(2), 464, 504, 128},
                 {122, C, Frames(4), 464, 504, 128},
             },
             kStage123})},
      {2,
       Join({kBullets110To112, kBullets113To114, kTwoTitlesAnd119,
             {
                 {132, C, Frames(8, {62}), 432, 576, 168},
                 {133, C, Frames(1), 1240, 1176, NONE},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kSides101To102, kStage105, kStage106,
             {
                 {120, C, Frames(1), 944, 448, 152},
                 {122, C, Frames(4), 464, 504, 128},
             },
             kStage123, kStage124})},
      {3,
       Join({{{102, TL, Frames(1), 568, 1880, 200}},
             kBullets110To112, kBullets113To114, kTwoTitlesAnd119,
             {
                 {135, C, Frames(4), 432, 576, 168},
                 {136, C, Frames(2), 1240, 1176, NONE},
                 {137, TL, Frames(2), 568, 1808, 200},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops,
             {{101, TL, Frames(1), 1136, 1536, 296}},
             kStage105, kStage106,
             {
                 {120, C, Frames(4), 568, 304, 120},
                 {122, C, Frames(4), 464, 504, 128},
             },
             kStage123, kStage124, kStage125,
             {{134, C, Frames(8), 432, 576, 168}}})},
      {4,
       Join({kBullets110To112, kBullets113To114, kBullet115, kTwoTitlesAnd119,
             {
                 {141, C, Frames(4), 432, 576, 168},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops,
             {
                 {101, TL, Frames(1), 568, 1920, 200},
                 {102, TL, Frames(2), 568, 1880, 200},
             },
             kStage105, kStage106,
             {
                 {120, C, Frames(4), 568, 304, 120},
                 {122, C, Frames(4), 464, 504, 128},
             },
             kStage123, kStage124, kStage125, kStage126,
             {
                 {134, C, Frames(8), 432, 576, 168},
                 {138, TL, Frames(2), 568, 200, 200},
                 {139, C, Frames(6), 568, 568, 200},
                 {140, TL, Frames(4), 1024, 1176, 216},
             }})},
      {5,
       Join({kBullets110To112, kBullets113To114, kBullet115, kTwoTitlesAnd119,
             {
                 {142, C, Frames(1), PIC, PIC, NONE},
                 {143, C, Frames(4), 432, 576, 168},
                 {144, TL, Frames(1), 1024, 1176, 152},
                 {145, C, Frames(2), 376, 264, 120},
                 {146, C, Frames(2), 360, 360, 176},
                 {191, C, Frames(2), 432, 432, 136},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kSides101To102, kStage105,
             {
                 {107, TL, Frames(1), 640, 776, 112},
                 {120, C, Frames(4), 672, 672, 128},
             },
             kStage123, kStage124, kStage125, kStage126,
             {
                 {134, C, Frames(4), 432, 576, 168},
                 {147, TL, Frames(1), 640, 776, 112},
             }})},
      {6,
       {},
       Join({kBackdrops,
             {
                 {37, C, Frames(6), 976, 576, 184},
                 {38, C, Frames(5), 320, 544, 128},
                 {117, C, Frames(7), 360, 360, 176},
             },
             kStage123})},
      {7,
       Join({kBullets110To112, kBullets113To114, kBullet115, kTwoTitlesAnd119,
             {
                 {142, C, Frames(2), PIC, PIC, NONE},
                 {148, C, Frames(4), 432, 576, 168},
                 {152, C, Frames(4), 360, 360, 176},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kSides101To102, kLateSides, kStage123, kStage124, kStage126,
             {
                 {149, C, Frames(5), 1912, 1016, 504},
                 {150, C, Frames(3), 360, 320, 192},
                 {151, TL, Frames(1), 432, 640, 136},
             }})},
      {8,
       Join({kBullets110To112, kBullets113To114,
             {
                 {115, C, Frames(8), 168, 168, 80},
                 {118, C, Frames(3), 1288, 112, NONE},
                 {119, C, Frames(1), 216, 216, NONE},
                 {142, C, Frames(2), PIC, PIC, NONE},
                 {153, C, Frames(20, {60, 61}), 432, 576, 168},
                 {172, C, Frames(4), 216, 216, NONE},
                 {195, C, Frames(1), 888, 576, NONE},
             }}),
       Join({kBackdrops, kSides101To102, kLateSides,
             {{106, TL, Frames(1), 432, 464, 136}},
             kStage123, kStage124, kStage126,
             {{155, C, Frames(3), 576, 576, 200}}})},
      {9,
       Join({kBullets110To112,
             {{113, C, Frames(8), 360, 360, 176}},
             kSmallBullets114To115,
             {
                 {118, C, Frames(4), 1288, 112, NONE},
                 {119, C, Frames(1), 216, 216, NONE},
             },
             kWhiteOrPinkCircles,
             {
                 {156, C, Frames(12), 432, 576, 168},
                 {175, C, Frames(1), 1552, 1552, NONE},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kNarrow101,
             {
                 {102, TL, Frames(1), 376, 1880, 136},
                 {103, TL, Frames(8), 960, 960, 216},
                 {104, TL, Frames(2), 928, 952, 8},
             },
             kLateSides, kBlock106, kStage123, kStage124, kStage126,
             {{158, TL, Frames(7, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), 1584, 792, 336, 0, 160}}})},
      {10,
       Join({kBullets110To112,
             {{113, C, Frames(8), 360, 360, 176}},
             kSmallBullets114To115, kTwoTitlesAnd119, kWhiteOrPinkCircles, BossAndCutIn(161, 4)}),
       Join({kBackdrops, kNarrow101,
             {
                 {102, TL, Frames(1), 568, 1880, 136},
                 {103, TL, Frames(1), 928, 280, 8},
             },
             kStage147,
             {{105, TL, Frames(1), 432, 640, 112}},
             kBlock106, kStage123, kStage124Fade, kStage126,
             {
                 {134, C, Frames(4), 432, 576, 168},
                 {160, TL, Frames(3), 728, 1352, 176, 0, 160},
             }})},
      {11,
       Join({kBullets110To112, kBullets113To114, kPairBullet115,
             {{116, C, Frames(14), 2280, 360, 8, 0, 0, true}},
             kTwoTitlesAnd119, kWhiteOrPinkCircles, BossAndCutIn(162, 8)}),
       Join({kBackdrops, kNarrow101,
             {
                 {102, TL, Frames(1), 8, 1544, 8},
                 {103, TL, Frames(1), 2232, 1520, 400},
             },
             kStage147,
             {
                 {105, TL, Frames(1), 432, 672, 120},
                 {106, TL, Frames(1), 520, 272, 144},
             },
             kWide120, kStage123, kStage124Fade, kPair126And127,
             {
                 {134, C, Frames(8), 432, 576, 168},
                 {163, C, Frames(2), 432, 432, 136},
                 {164, C, Frames(2), 1096, 1120, 224},
                 {165, C, Frames(1), 368, 360, 136},
             }})},
      {12,
       Join({kBullets110To112,
             {
                 {113, C, Frames(16), 360, 360, 176},
                 {114, C, Frames(8), 168, 168, 80},
             },
             kPairBullet115,
             {{116, TL, Frames(1), 648, 1920, 200}},
             kTwoTitlesAnd119, kWhiteOrPinkCircles, BossAndCutIn(169, 4)}),
       Join({kBackdrops,
             {
                 {101, TL, Frames(1), 568, 1920, 184},
                 {102, TL, Frames(1), 352, 1888, 128},
                 {103, TL, Frames(1), 3712, 688, 128},
                 {105, TL, Frames(1), 520, 416, 144},
                 {106, TL, Frames(1), 432, 432, 136},
             },
             kWide120, kStage123, kStage124Fade,
             {{125, C, Frames(2), 816, 816, 224}},
             kPair126And127,
             {
                 {131, TL, Frames(4), 408, 408, 144},
                 {170, C, Frames(3), 864, 864, 272},
             }})},
      {13,
       {},
       Join({kBackdrops,
             {
                 {49, C, Frames(6), 976, 576, 184},
                 {38, C, Frames(5), 320, 544, 128},
                 {101, TL, Frames(4), 368, 1920, 176},
                 {117, C, Frames(7), 360, 360, 176},
                 {171, TL, Frames(4), 2560, 504, 312},
             }})},
      {14,
       Join({kBullets110To112, kBullets113To114,
             {
                 {115, C, Frames(8), 168, 168, 80},
                 {118, C, Frames(3), 1288, 112, NONE},
                 {119, C, Frames(1), 216, 216, NONE},
                 {142, C, Frames(2), PIC, PIC, NONE},
                 {153, C, Frames(20, {60, 61}), 432, 576, 168},
                 {172, C, Frames(4), 216, 216, NONE},
                 {173, C, Frames(4), 432, 576, 168},
                 {174, C, Frames(1), 8, 576, 8},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kNarrow101,
             {
                 {102, TL, Frames(1), 8, 1000, 8},
                 {103, TL, Frames(1), 2080, 1328, 368},
             },
             kStage147,
             {
                 {105, TL, Frames(1), 648, 344, 216},
                 {106, TL, Frames(1), 520, 272, 144},
             },
             kWide120, kStage123, kStage124Fade, kPair126And127,
             {
                 {134, C, Frames(8), 432, 576, 168},
                 {155, C, Frames(3), 576, 576, 200},
                 {175, C, Frames(1), PIC, PIC, NONE},
                 {176, VAR, {0, 1, 9, 10, 11, 19, 20, 29, 30, 31, 32, 33, 39}, 0, 0, NONE},
             }})},
      {15,
       Join({kBullets110To112,
             {
                 {113, C, Frames(16), 360, 360, 176},
                 {114, C, Frames(1), 960, 960, 280},
                 {115, C, Frames(8), 168, 168, 80},
             },
             kTwoTitlesAnd119, kWhiteOrPinkCircles,
             {
                 {163, C, Frames(2), 536, 536, 536},
                 {166, C, Frames(4), 432, 576, 168},
                 {168, TLB, Frames(2), 704, 320, 160},
                 {181, C, Frames(4), 432, 576, NONE},
                 {195, C, Frames(1), 432, 576, NONE},
             }}),
       Join({kBackdrops, kSides101To102,
             {
                 {103, TL, Frames(1), 928, 1920, 8},
                 {104, TL, Frames(2), 928, 952, 8},
             },
             kLateSides,
             {
                 {106, TL, Frames(2), 568, 952, 8},
                 {107, C, Frames(4), 688, 576, 232},
             },
             kStage123, kStage124, kStage126,
             {{167, C, Frames(4), 688, 576, 232}}})},
      {16,
       Join({kBullets110To112,
             {
                 {113, C, Frames(16), 360, 360, 176},
                 {114, C, Frames(8), 168, 168, 88},
                 {118, C, Frames(3), 1288, 112, NONE},
                 {119, C, Frames(1), 216, 216, NONE},
                 {142, C, Frames(2), PIC, PIC, NONE},
                 {172, C, Frames(4), 168, 168, NONE},
                 {177, C, Frames(4), 624, 672, 184},
                 {178, C, Frames(1), 616, 616, 184},
                 {179, TL, Frames(2), 8, 288, 8},
                 {181, C, Frames(4), 432, 576, NONE},
                 {195, C, Frames(1), 624, 672, NONE},
             }}),
       Join({kBackdrops,
             {
                 {101, TL, Frames(1), 568, 1920, 200},
                 {102, TL, Frames(2), 568, 1880, 200},
             },
             kStage105,
             {
                 {106, TL, Frames(2), 568, 944, 200},
                 {115, TL, Frames(2), 568, 1880, 200},
                 {120, C, Frames(4), 568, 368, 120},
                 {122, C, Frames(4), 568, 736, 200},
             },
             kStage123, kStage124, kStage125, kStage126,
             {
                 {134, C, Frames(8), 432, 576, 168},
                 {138, TL, Frames(2), 568, 200, 200},
                 {139, C, Frames(6), 568, 568, 200},
                 {180, VAR, {0, 1, 9, 10, 19, 20, 29}, 0, 0, NONE},
                 {182, C, Frames(7), 432, 576, 168},
             }})},
  };
  return stages;
}

void FillSentinel(ImageSet& s) {
  for (int& f : s.frames) f = kSentinel;
  s.shadowHandle = kSentinel;
  s.width = s.height = s.centred = kSentinel;
  s.boxLeft = s.boxTop = s.boxRight = s.boxBottom = kSentinel;
  s.centreX = s.centreY = s.radius = s.shadowHeight = kSentinel;
}

bool IsSentinel(const ImageSet& s) {
  for (int f : s.frames) if (f != kSentinel) return false;
  return s.shadowHandle == kSentinel && s.width == kSentinel && s.height == kSentinel &&
         s.radius == kSentinel && s.boxLeft == kSentinel && s.shadowHeight == kSentinel;
}

// Marks every set that a stage of these tests may fill.
void ResetStageSets() {
  for (int n = 100; n < IMAGE_SET_COUNT; ++n) FillSentinel(gImageSets[n]);
  for (int n : {7, 8, 9, 37, 38, 49}) FillSentinel(gImageSets[n]);
}

typedef void (*SetUp)(int);
SetUp SetUpOf(int stage) {
  switch (stage) {
    case 1: return SetUpStage01Graphics;
    case 2: return SetUpStage02Graphics;
    case 3: return SetUpStage03Graphics;
    case 4: return SetUpStage04Graphics;
    case 5: return SetUpStage05Graphics;
    case 6: return SetUpStage06Graphics;
    case 7: return SetUpStage07Graphics;
    case 8: return SetUpStage08Graphics;
    case 9: return SetUpStage09Graphics;
    case 10: return SetUpStage10Graphics;
    case 11: return SetUpStage11Graphics;
    case 12: return SetUpStage12Graphics;
    case 13: return SetUpStage13Graphics;
    case 14: return SetUpStage14Graphics;
    case 15: return SetUpStage15Graphics;
    case 16: return SetUpStage16Graphics;
    default: return nullptr;
  }
}

void CheckSet(const Expect& e) {
  SCOPED_TRACE("set " + std::to_string(e.set));
  const ImageSet& s = gImageSets[e.set];
  std::set<int> written(e.frames.begin(), e.frames.end());
  for (int f = 0; f < 63; ++f) {
    int w = 0, h = 0;
    if (written.count(f)) {
      EXPECT_EQ(GetImageSize(s.frames[f], &w, &h), 0) << "frame " << f;
    } else if (e.shape != VAR) {  // variant records hold sizes between their handles
      EXPECT_EQ(s.frames[f], kSentinel) << "frame " << f;
    }
  }
  if (e.width == PIC || e.shape == VAR) return;
  EXPECT_EQ(s.width, e.width);
  EXPECT_EQ(s.height, e.height);
  EXPECT_EQ(s.shadowHeight, e.shadowHeight);
  if (e.shadowHeight == NONE) {
    EXPECT_EQ(s.shadowHandle, kSentinel);
  } else {
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(s.shadowHandle, &w, &h), 0);
    if (!e.shadowWidthKept) {
      EXPECT_EQ(8 * w, e.width);
    }
    EXPECT_EQ(8 * h, e.shadowHeight);
  }
  if (e.shape == BD) {
    EXPECT_EQ(s.centred, kSentinel);
    EXPECT_EQ(s.boxLeft, kSentinel);
    EXPECT_EQ(s.radius, kSentinel);
    return;
  }
  const int hw = e.width / 2, hh = e.height / 2;
  EXPECT_EQ(s.centred, e.shape == C ? 1 : 0);
  if (e.shape == TLB) {
    EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom),
              std::make_tuple(0, 0, e.width, e.height));
    EXPECT_EQ(std::make_tuple(s.centreX, s.centreY, s.radius),
              std::make_tuple(kSentinel, kSentinel, kSentinel));
    return;
  }
  if (e.shape == C) {
    EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom),
              std::make_tuple(-hw, -hh, hw, hh));
  } else {
    const int in = e.boxInset;
    EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom),
              std::make_tuple(in, in, e.width - in, e.height - in));
  }
  EXPECT_EQ(s.centreX, hw);
  EXPECT_EQ(s.centreY, hh);
  EXPECT_EQ(s.radius, e.radiusHalfHeight ? hh : hw);
}

// A centred set of width x height field units: box, centre and radius follow.
void ExpectCentredSize(const ImageSet& s, int width, int height) {
  const int hw = width / 2, hh = height / 2;
  EXPECT_EQ(std::make_tuple(s.width, s.height, s.centred, s.radius),
            std::make_tuple(width, height, 1, hw));
  EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom),
            std::make_tuple(-hw, -hh, hw, hh));
  EXPECT_EQ(std::make_tuple(s.centreX, s.centreY), std::make_tuple(hw, hh));
}

void SwitchToStage(int stage) { SwitchScene(SCENE_STAGE01 + stage - 1); }

// Where a cell lies on its sheet: the offset of its pixels from those of a
// cell whose place is known.
struct Rect {
  int x, y, w, h;
  bool operator<(const Rect& o) const {
    return std::tie(x, y, w, h) < std::tie(o.x, o.y, o.w, o.h);
  }
};
bool CellRect(int handle, const ImageView& anchor, int anchorX, int anchorY, Rect& out) {
  ImageView v;
  if (!LookupImage(handle, &v) || v.pitch != anchor.pitch) return false;
  long long off = (v.pixels - anchor.pixels) + static_cast<long long>(anchorY) * anchor.pitch + anchorX;
  if (off < 0) return false;
  out = {static_cast<int>(off % v.pitch), static_cast<int>(off / v.pitch), v.width, v.height};
  return true;
}

// The cells of a stage sheet; with ownSetsOnly, without those that only the
// ending roll cuts (its sets are numbered from 1000 in the layout).
std::set<Rect> LayoutCells(int stage, bool ownSetsOnly) {
  char name[32];
  std::snprintf(name, sizeof name, "QV_STAGE%02d.bmp", stage);
  std::set<Rect> cells;
  for (int i = 0; i < assetgen::kSheetCellCount; ++i) {
    const assetgen::SheetCell& c = assetgen::kSheetCells[i];
    if (std::string(c.sheet) != name || (ownSetsOnly && c.set >= 1000)) continue;
    cells.insert({c.x, c.y, c.w, c.h});
  }
  return cells;
}

class StageGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    savedMode_ = gCutInMode;
    ResetStageSets();
  }
  void TearDown() override {
    gCutInMode = savedMode_;
    DeleteAllImages(0);
  }
  int savedMode_ = 0;
};

// Each stage scene from the placeholder assets: every set of both parts has
// its frames and sizes, no other set from 100 up is touched, and every cell
// cut is a cell of the sheet's layout, which the stage uses whole.
TEST_F(StageGraphicsTest, EveryStageSceneCutsItsLayout) {
  ScratchDir dir(true);
  gCutInMode = 1;
  // The sets from 100 up that the common graphics fill at every switch.
  std::set<int> common;
  LoadCommonGraphics();
  for (int n = 100; n < IMAGE_SET_COUNT; ++n) {
    if (!IsSentinel(gImageSets[n])) common.insert(n);
  }
  for (const Stage& st : Stages()) {
    SCOPED_TRACE("stage " + std::to_string(st.number));
    ResetStageSets();
    SwitchToStage(st.number);
    EXPECT_EQ(gLoadedScene, SCENE_STAGE01 + st.number - 1);
    std::set<int> filled;
    for (const Expect& e : Join(st.boss, st.stage)) {
      CheckSet(e);
      filled.insert(e.set);
    }
    for (int n = 100; n < IMAGE_SET_COUNT; ++n) {
      if (!filled.count(n) && !common.count(n)) {
        EXPECT_TRUE(IsSentinel(gImageSets[n])) << "set " << n;
      }
    }
    // Set 7 is the sheet's cell at (0, 0).
    ImageView anchor;
    ASSERT_TRUE(LookupImage(gImageSets[7].frames[0], &anchor));
    std::set<Rect> layout = LayoutCells(st.number, false);
    ASSERT_FALSE(layout.empty());
    std::set<Rect> used;
    for (const Expect& e : Join(st.boss, st.stage)) {
      // Attack-name strips and whole pictures are not on the sheet.
      if (e.set == 118 || e.width == PIC) continue;
      const ImageSet& s = gImageSets[e.set];
      std::vector<int> handles;
      for (int f : e.frames) handles.push_back(s.frames[f]);
      if (e.shadowHeight != NONE) handles.push_back(s.shadowHandle);
      for (int h : handles) {
        // Handles shared with the flying player's set come from the system sheet.
        if (h == gImageSets[34].frames[24] || h == gImageSets[34].shadowHandle) continue;
        Rect r{};
        ASSERT_TRUE(CellRect(h, anchor, 0, 0, r)) << "set " << e.set;
        EXPECT_TRUE(layout.count(r)) << "set " << e.set << " cuts " << r.w << "x" << r.h << " at ("
                                     << r.x << "," << r.y << ")";
        used.insert(r);
      }
    }
    for (const Rect& r : LayoutCells(st.number, true)) {
      EXPECT_TRUE(used.count(r)) << "layout cell " << r.w << "x" << r.h << " at (" << r.x << ","
                                 << r.y << ") is not cut";
    }
  }
}

// Particular cells: frame 62 of set 132 is the shield's cell, frames 2 and 3
// of set 139 repeat frames 0 and 1, set 137 is measured on its shorter frame
// 1, set 102 of stage 4 steps left, the bullet sets carry two sizes.
TEST_F(StageGraphicsTest, ParticularCells) {
  ScratchDir dir(true);
  struct Cell {
    int stage, set, frame, x, y, w, h;
  } cells[] = {
      {2, 132, 62, 71, 876, 155, 147}, {2, 133, 0, 71, 876, 155, 147}, {2, 132, 4, 286, 951, 54, 72},
      {2, 195, 0, 286, 951, 54, 72},   {2, 113, 7, 370, 828, 45, 45},  {2, 113, 8, 418, 828, 21, 21},
      {2, 113, 15, 562, 876, 21, 21},  {3, 136, 1, 71, 876, 1, 1},     {3, 137, 1, 225, 359, 71, 226},
      {3, 195, 0, 286, 876, 54, 72},   {4, 102, 1, 368, 333, 71, 240}, {4, 139, 2, 152, 405, 71, 71},
      {4, 139, 3, 224, 405, 71, 71},   {4, 139, 5, 224, 477, 71, 71},  {4, 138, 1, 224, 574, 71, 25},
      {4, 140, 3, 368, 600, 128, 147}, {1, 131, 3, 59, 969, 58, 54},   {1, 120, 3, 45, 847, 58, 63},
      {5, 146, 1, 370, 732, 45, 45},   {5, 191, 0, 403, 114, 54, 54},  {5, 191, 1, 458, 59, 54, 54},
      {5, 120, 3, 251, 436, 84, 84},   {5, 120, 2, 166, 503, 84, 84},  {6, 38, 4, 362, 647, 40, 68},
      {6, 37, 5, 123, 952, 122, 72},   {7, 149, 0, 167, 876, 116, 127}, {7, 149, 4, 273, 496, 239, 183},
      {7, 150, 2, 233, 442, 45, 40},   {7, 102, 0, 331, 0, 71, 240},   {8, 153, 5, 1, 923, 54, 100},
      {8, 153, 11, 457, 951, 54, 72},  {8, 153, 19, 286, 560, 111, 72}, {8, 153, 61, 229, 983, 30, 31},
      {8, 115, 7, 490, 852, 21, 21},   {8, 195, 0, 400, 335, 111, 72},
      // Boss 8's frames 4-11 take the cells of row 951 as 1, 2, 1, 2, 3, 4, 3, 4.
      {9, 156, 4, 286, 951, 54, 72},   {9, 156, 6, 286, 951, 54, 72},  {9, 156, 7, 343, 951, 54, 72},
      {9, 156, 8, 400, 951, 54, 72},   {9, 156, 10, 400, 951, 54, 72}, {9, 156, 11, 457, 951, 54, 72},
      // The first form of boss 8 in four sizes, frames 7-9 skipped.
      {9, 158, 2, 314, 533, 198, 99},  {9, 158, 3, 1, 876, 198, 99},   {9, 158, 4, 200, 876, 82, 78},
      {9, 158, 6, 211, 542, 102, 57},  {9, 158, 10, 235, 633, 41, 47}, {9, 158, 15, 445, 633, 41, 47},
      {9, 158, 16, 235, 681, 41, 47},  {9, 158, 19, 361, 681, 41, 47}, {9, 115, 4, 418, 852, 21, 21},
      {9, 103, 7, 513, 847, 120, 120}, {9, 104, 1, 395, 454, 116, 119}, {9, 195, 0, 286, 876, 54, 72},
      {10, 124, 62, 138, 480, 82, 77}, {10, 147, 1, 395, 369, 116, 205}, {10, 160, 2, 421, 585, 91, 169},
      {10, 134, 3, 457, 951, 54, 72},
      // Set 116 repeats one cell in frames 1-12.
      {11, 116, 0, 513, 886, 285, 45}, {11, 116, 1, 513, 932, 285, 45}, {11, 116, 12, 513, 932, 285, 45},
      {11, 116, 13, 513, 978, 285, 45}, {11, 115, 1, 284, 716, 54, 54}, {11, 163, 1, 284, 716, 54, 54},
      {11, 162, 7, 457, 951, 54, 72},  {11, 134, 4, 1, 951, 54, 72},   {11, 120, 3, 321, 141, 81, 46},
      {11, 124, 62, 138, 480, 82, 77}, {11, 164, 1, 375, 575, 137, 140},
      {12, 170, 2, 1, 876, 1, 1},      {12, 170, 1, 112, 876, 108, 108}, {12, 131, 3, 342, 702, 51, 51},
      {12, 125, 1, 237, 646, 102, 102}, {12, 114, 5, 442, 852, 21, 21}, {12, 113, 15, 562, 876, 21, 21},
      {12, 195, 0, 286, 951, 54, 72},  {12, 124, 62, 138, 480, 82, 77},
      {13, 101, 3, 463, 0, 46, 240},   {13, 38, 4, 362, 647, 40, 68},  {13, 49, 5, 123, 952, 122, 72},
      {13, 171, 3, 0, 525, 320, 63},
      // Boss 7's frames of five sizes in the mid-boss set of stage 14.
      {14, 153, 12, 351, 630, 111, 72}, {14, 153, 15, 115, 951, 111, 72}, {14, 153, 17, 237, 705, 111, 72},
      {14, 153, 19, 1, 951, 111, 72},  {14, 153, 61, 229, 983, 30, 31}, {14, 174, 0, 358, 951, 153, 72},
      {14, 176, 11, 103, 438, 102, 92}, {14, 176, 31, 463, 659, 49, 36}, {14, 176, 33, 458, 132, 49, 36},
      {14, 176, 39, 463, 733, 48, 16}, {14, 124, 62, 138, 480, 82, 77}, {14, 172, 3, 252, 570, 27, 27},
      {15, 163, 1, 0, 956, 67, 67},    {15, 168, 1, 236, 574, 88, 240}, {15, 167, 3, 422, 951, 86, 72},
      {15, 106, 1, 206, 454, 71, 119}, {15, 181, 3, 172, 876, 54, 72},
      {16, 102, 1, 368, 333, 71, 240}, {16, 115, 1, 368, 333, 71, 240}, {16, 139, 3, 224, 405, 71, 71},
      {16, 182, 6, 110, 926, 54, 72},  {16, 180, 1, 296, 637, 71, 112}, {16, 180, 10, 0, 549, 223, 169},
      {16, 180, 29, 368, 574, 71, 25}, {16, 122, 3, 296, 843, 71, 92},  {16, 179, 1, 393, 637, 119, 113},
      {16, 114, 7, 490, 852, 21, 21},  {16, 181, 3, 165, 780, 54, 72},  {16, 195, 0, 196, 939, 78, 84},
  };
  gCutInMode = 0;
  for (int stage = 1; stage <= 16; ++stage) {
    SwitchToStage(stage);
    ImageView anchor;
    ASSERT_TRUE(LookupImage(gImageSets[7].frames[0], &anchor));
    for (const Cell& c : cells) {
      if (c.stage != stage) continue;
      SCOPED_TRACE("stage " + std::to_string(stage) + " set " + std::to_string(c.set) + " frame " +
                   std::to_string(c.frame));
      Rect r{};
      ASSERT_TRUE(CellRect(gImageSets[c.set].frames[c.frame], anchor, 0, 0, r));
      EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h), std::make_tuple(c.x, c.y, c.w, c.h));
    }
  }
  // The 1x1 shadow cells: set 116's is the top-left pixel of its frame 0,
  // set 102's that of set 103's shadow.
  SwitchToStage(11);
  ImageView anchor;
  ASSERT_TRUE(LookupImage(gImageSets[7].frames[0], &anchor));
  Rect r{};
  ASSERT_TRUE(CellRect(gImageSets[116].shadowHandle, anchor, 0, 0, r));
  EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h), std::make_tuple(513, 886, 1, 1));
  ASSERT_TRUE(CellRect(gImageSets[102].shadowHandle, anchor, 0, 0, r));
  EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h), std::make_tuple(233, 524, 1, 1));
  // Further shadow cells: 1x1 cells and a second cut of a frame's cell.
  struct Shadow {
    int stage, set, x, y, w, h;
  } shadows[] = {
      {14, 102, 219, 332, 1, 1},   {14, 174, 358, 951, 1, 1}, {15, 163, 138, 436, 67, 67},
      {15, 168, 327, 794, 88, 20}, {16, 179, 393, 637, 1, 1}, {16, 114, 490, 816, 21, 11},
  };
  for (const Shadow& sh : shadows) {
    SCOPED_TRACE("stage " + std::to_string(sh.stage) + " set " + std::to_string(sh.set));
    SwitchToStage(sh.stage);
    ASSERT_TRUE(LookupImage(gImageSets[7].frames[0], &anchor));
    ASSERT_TRUE(CellRect(gImageSets[sh.set].shadowHandle, anchor, 0, 0, r));
    EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h), std::make_tuple(sh.x, sh.y, sh.w, sh.h));
  }
  // Set 163 of stage 15 cuts frame 0's cell twice: two handles.
  SwitchToStage(15);
  EXPECT_NE(gImageSets[163].shadowHandle, gImageSets[163].frames[0]);
}

// The first forms of bosses 12 and 14 keep variant records in their frames
// area: each variant's sizes come from its first frame and its shadow cell.
// Set 176 then takes its box, centre and radius from its own width and
// height, which no set-up writes; set 180 writes nothing more.
TEST_F(StageGraphicsTest, VariantRecordsOfTheFirstForms) {
  ScratchDir dir(true);
  struct Variant {
    int frames;  // handles written from int 10v on
    int width, height, shadowWidth, shadowHeight;
  };
  struct Case {
    int stage, set;
    std::vector<Variant> variants;
  } cases[] = {
      {14, 176, {{2, 648, 912, 648, 216}, {2, 816, 736, 816, 208}, {1, 464, 1056, 464, 136},
                 {4, 392, 288, 384, 128}}},
      {16, 180, {{2, 568, 896, 568, 200}, {1, 1784, 1352, 1784, 256}, {1, 568, 896, 568, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set));
    // Nothing but the variants is written: the set's own fields stay.
    FillSentinel(gImageSets[c.set]);
    gImageSets[c.set].width = 320;
    gImageSets[c.set].height = 96;
    SwitchToStage(c.stage);
    const ImageSet& s = gImageSets[c.set];
    std::set<int> written;
    for (size_t v = 0; v < c.variants.size(); ++v) {
      SCOPED_TRACE("variant " + std::to_string(v));
      const Variant& e = c.variants[v];
      const ImageSetVariant r = ImageSetVariantOf(s, static_cast<int>(v));
      EXPECT_EQ(std::make_tuple(r.width, r.height, r.shadowWidth, r.shadowHeight),
                std::make_tuple(e.width, e.height, e.shadowWidth, e.shadowHeight));
      int w = 0, h = 0;
      for (int f = 0; f < e.frames; ++f) {
        EXPECT_EQ(GetImageSize(r.frames[f], &w, &h), 0) << f;
        written.insert(IMAGE_SET_VARIANT_INTS * static_cast<int>(v) + f);
      }
      ASSERT_EQ(GetImageSize(r.shadowHandle, &w, &h), 0);
      EXPECT_EQ(std::make_tuple(8 * w, 8 * h), std::make_tuple(e.shadowWidth, e.shadowHeight));
      for (int k = VARIANT_WIDTH; k <= VARIANT_SHADOW_HANDLE; ++k) {
        written.insert(IMAGE_SET_VARIANT_INTS * static_cast<int>(v) + k);
      }
    }
    for (int i = 0; i < 63; ++i) {
      if (!written.count(i)) {
        EXPECT_EQ(s.frames[i], kSentinel) << "int " << i;
      }
    }
    EXPECT_EQ(std::make_tuple(s.width, s.height, s.shadowHandle, s.shadowHeight),
              std::make_tuple(320, 96, kSentinel, kSentinel));
    if (c.set == 176) {
      EXPECT_EQ(s.centred, 1);
      EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom),
                std::make_tuple(-160, -48, 160, 48));
      EXPECT_EQ(std::make_tuple(s.centreX, s.centreY, s.radius), std::make_tuple(160, 48, 160));
    } else {
      EXPECT_EQ(std::make_tuple(s.centred, s.boxLeft, s.centreX, s.radius),
                std::make_tuple(kSentinel, kSentinel, kSentinel, kSentinel));
    }
  }
  // With the set's own size still 0, as nothing ever writes it, set 176's
  // box, centre and radius are 0.
  FillSentinel(gImageSets[176]);
  gImageSets[176].width = gImageSets[176].height = 0;
  SwitchToStage(14);
  const ImageSet& s = gImageSets[176];
  EXPECT_EQ(std::make_tuple(s.boxLeft, s.boxTop, s.boxRight, s.boxBottom, s.centreX, s.centreY, s.radius),
            std::make_tuple(0, 0, 0, 0, 0, 0, 0));
}

// Stage 14 loads its third magic circle twice: set 142's frame 0 and set
// 175's frame 0 are two handles of one picture, and set 175 is measured on
// its own.
TEST_F(StageGraphicsTest, StageFourteenLoadsItsCircleTwice) {
  ScratchDir dir(true);
  SwitchToStage(14);
  const int circle = gImageSets[142].frames[0], bound = gImageSets[175].frames[0];
  EXPECT_NE(circle, bound);
  int w = 0, h = 0, bw = 0, bh = 0;
  ASSERT_EQ(GetImageSize(circle, &w, &h), 0);
  ASSERT_EQ(GetImageSize(bound, &bw, &bh), 0);
  EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(bw, bh));
  ExpectCentredSize(gImageSets[175], 8 * bw, 8 * bh);
  EXPECT_EQ(gImageSets[175].frames[1], kSentinel);
  // With bossOnly 1 the stage part, set 175 among it, is left alone.
  FillSentinel(gImageSets[175]);
  SetUpStage14Graphics(1);
  EXPECT_TRUE(IsSentinel(gImageSets[175]));
}

// The placeholder sheets of stages 9 to 12, whose layout lets cells overlap
// and has one-pixel shadow cells, show a picture in every cell they cut: a
// cell is never all see-through black, and a cell of some size is at least a
// fifth picture.
TEST_F(StageGraphicsTest, EveryCutOfTheLaterSheetsShowsAPicture) {
  ScratchDir dir(true);
  gCutInMode = 1;
  for (const Stage& st : Stages()) {
    if (st.number < 9) continue;  // sheets of stages 9 on
    SCOPED_TRACE("stage " + std::to_string(st.number));
    SwitchToStage(st.number);
    for (const Expect& e : Join(st.boss, st.stage)) {
      if (e.set == 118 || e.width == PIC || e.shape == BD) continue;
      std::vector<int> handles;
      for (int f : e.frames) handles.push_back(gImageSets[e.set].frames[f]);
      if (e.shadowHeight != NONE) handles.push_back(gImageSets[e.set].shadowHandle);
      for (size_t k = 0; k < handles.size(); ++k) {
        ImageView v;
        ASSERT_TRUE(LookupImage(handles[k], &v));
        int shown = 0;
        for (int y = 0; y < v.height; ++y) {
          for (int x = 0; x < v.width; ++x) shown += (v.pixels[y * v.pitch + x] & 0xFFFFFF) != 0;
        }
        const int area = v.width * v.height;
        EXPECT_GE(shown, area < 64 ? 1 : area / 5)
            << "set " << e.set << (k + 1 == handles.size() && e.shadowHeight != NONE ? " shadow" : " frame")
            << " " << (k < e.frames.size() ? e.frames[k] : -1) << ": " << shown << " of " << area;
      }
    }
  }
}

// Frame 62 of set 124 is written alone by the stages with fade spawners; the
// stage before them keeps what an earlier scene left there.
TEST_F(StageGraphicsTest, FadeSpawnerFrameOnlyWhereTheStageHasOne) {
  ScratchDir dir(true);
  gCutInMode = 1;
  SwitchToStage(10);
  const int fromStage10 = gImageSets[124].frames[62];
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(fromStage10, &w, &h), 0);
  EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(82, 77));
  EXPECT_EQ(gImageSets[124].frames[2], kSentinel);
  EXPECT_EQ(gImageSets[124].frames[61], kSentinel);
  SwitchToStage(9);
  // The handle of the earlier scene stays, naming a deleted image.
  EXPECT_EQ(gImageSets[124].frames[62], fromStage10);
  EXPECT_NE(GetImageSize(fromStage10, &w, &h), 0);
}

// bossOnly 1 fills exactly the boss part; the stage part keeps what it held.
TEST_F(StageGraphicsTest, BossOnlyFillsTheBossPart) {
  ScratchDir dir(true);
  gCutInMode = 1;
  for (const Stage& st : Stages()) {
    SCOPED_TRACE("stage " + std::to_string(st.number));
    DeleteAllImages(0);
    LoadCommonGraphics();
    ResetStageSets();
    SetUpOf(st.number)(1);
    std::set<int> boss;
    for (const Expect& e : st.boss) {
      CheckSet(e);
      boss.insert(e.set);
    }
    for (const Expect& e : st.stage) {
      if (!boss.count(e.set)) {
        EXPECT_TRUE(IsSentinel(gImageSets[e.set])) << "set " << e.set;
      }
    }
    // Any other non-zero argument is bossOnly too.
    FillSentinel(gImageSets[7]);
    SetUpOf(st.number)(-3);
    EXPECT_TRUE(IsSentinel(gImageSets[7]));
  }
}

// Stage 1's boss has no cut-in and no attack titles.
TEST_F(StageGraphicsTest, StageOneLeavesCutInAndTitles) {
  ScratchDir dir(true);
  SwitchScene(SCENE_STAGE01);
  EXPECT_TRUE(IsSentinel(gImageSets[118]));
  EXPECT_TRUE(IsSentinel(gImageSets[195]));
}

// The attack titles are the handles of the common strips, rows 1-3, columns
// 2 and 3.
TEST_F(StageGraphicsTest, AttackTitlesAreTheCommonStrips) {
  ScratchDir dir(true);
  struct Titles {
    int stage;
    std::vector<int> columns;  // of row boss - 1
    int row;
    int borrowedRow = -1, borrowedColumn = -1;  // a last strip of another boss's row
  } titles[] = {{2, {2, 3}, 1},  {3, {2, 3}, 2},       {4, {2, 3}, 3},  {5, {2, 3}, 4},
                {7, {2, 3}, 5},  {8, {2, 7, 3}, 6},    {9, {2, 4, 5, 6}, 7},
                {10, {2, 3}, 8}, {11, {2, 3}, 9},      {12, {2, 3}, 10},
                {14, {2, 3}, 11, 6, 5}, {15, {2, 3}, 12}, {16, {2, 3}, 13, 15, 4}};
  for (const Titles& t : titles) {
    SCOPED_TRACE(t.stage);
    FillSentinel(gImageSets[118]);  // stage 9's four titles would stay for the next stage
    SwitchToStage(t.stage);
    size_t f = 0;
    for (; f < t.columns.size(); ++f) {
      EXPECT_EQ(gImageSets[118].frames[f], gAttackNameStrips[t.row][t.columns[f]]) << f;
    }
    if (t.borrowedRow >= 0) {
      EXPECT_EQ(gImageSets[118].frames[f], gAttackNameStrips[t.borrowedRow][t.borrowedColumn]);
      ++f;
    }
    EXPECT_EQ(gImageSets[118].frames[f], kSentinel);
  }
}

// The magic circles are whole pictures, one load per frame; the set is
// measured on the last picture.
TEST_F(StageGraphicsTest, MagicCirclesMeasuredOnTheLastPicture) {
  ScratchDir dir(true);
  for (int stage : {5, 7, 8, 9, 10, 11, 12, 14, 15, 16}) {
    SCOPED_TRACE(stage);
    SwitchToStage(stage);
    const ImageSet& s = gImageSets[142];
    const int frames = stage == 5 ? 1 : 2;
    const char* last = frames == 1                ? "image\\QV_magiccircle1w.bmp"
                       : stage <= 10 || stage == 14 ? "image\\QV_magiccircle2w.bmp"
                       : stage <= 12              ? "image\\QV_magiccircle2p.bmp"
                                                  : "image\\QV_magiccircle2r.bmp";
    int w = 0, h = 0, pw = 0, ph = 0;
    for (int f = 0; f < frames; ++f) ASSERT_EQ(GetImageSize(s.frames[f], &w, &h), 0) << f;
    EXPECT_EQ(s.frames[frames], kSentinel);
    if (frames == 2) {
      EXPECT_NE(s.frames[0], s.frames[1]);
    }
    ASSERT_EQ(GetImageSize(LoadImageFile(last, 0), &pw, &ph), 0);
    ExpectCentredSize(s, 8 * pw, 8 * ph);
    EXPECT_EQ(s.shadowHandle, kSentinel);
  }
}

// The carried player of the bonus stage shares frame 0 and the shadow with
// the flying player's set.
TEST_F(StageGraphicsTest, CarriedPlayerSharesTheFlyingPlayersHandles) {
  ScratchDir dir(true);
  SwitchScene(SCENE_STAGE06);
  const ImageSet& carried = gImageSets[38];
  const ImageSet& flying = gImageSets[34];
  EXPECT_EQ(carried.frames[0], flying.frames[24]);
  EXPECT_EQ(carried.shadowHandle, flying.shadowHandle);
  EXPECT_NE(carried.frames[0], -1);
  EXPECT_EQ(carried.shadowHeight, 128);
  ExpectCentredSize(carried, 320, 544);
}

// The cut-in by mode: the sheet sprite in modes 0 and 1, the whole picture
// in mode 2; a missing picture leaves frame 0 invalid.
TEST_F(StageGraphicsTest, CutInByMode) {
  struct CutIn {
    int stage;
    const char* picture;
    int cellW, cellH;
  } cutIns[] = {
      {2, "image\\QV_cutin_Quenna.bmp", 54, 72},   {3, "image\\QV_cutin_Pashet.bmp", 54, 72},
      {4, "image\\QV_cutin_Torvia.bmp", 54, 72},   {5, "image\\QV_cutin_Ismenda.bmp", 54, 72},
      {7, "image\\QV_cutin_Corvel.bmp", 54, 72},   {8, "image\\QV_cutin_Hadrie.bmp", 111, 72},
      {9, "image\\QV_cutin_Zarnet.bmp", 54, 72},   {10, "image\\QV_cutin_Mivora.bmp", 54, 72},
      {11, "image\\QV_cutin_Efka.bmp", 54, 72},    {12, "image\\QV_cutin_Doriel.bmp", 54, 72},
      {14, "image\\QV_cutin_Pellane.bmp", 54, 72}, {15, "image\\QV_cutin_Urbeth.bmp", 54, 72},
      {16, "image\\QV_cutin_Granisse.bmp", 78, 84},
  };
  {
    ScratchDir dir(true);
    for (const CutIn& c : cutIns) {
      const int stage = c.stage;
      SCOPED_TRACE(stage);
      int pw = 0, ph = 0;
      int picture = LoadImageFile(c.picture, 0);
      ASSERT_EQ(GetImageSize(picture, &pw, &ph), 0);
      for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        gCutInMode = mode;
        SwitchToStage(stage);
        const ImageSet& s = gImageSets[195];
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(s.frames[0], &w, &h), 0);
        const int ew = mode == 2 ? pw : c.cellW, eh = mode == 2 ? ph : c.cellH;
        EXPECT_EQ(w, ew);
        EXPECT_EQ(h, eh);
        ExpectCentredSize(s, 8 * ew, 8 * eh);
        EXPECT_EQ(s.shadowHandle, kSentinel);
      }
    }
  }
  // Only the sheets: no cut-in pictures to load.
  ScratchDir bare(false);
  std::filesystem::create_directory("image");
  for (const char* sheet : {"QV_STAGE04.bmp", "QV_system.bmp"}) {
    std::filesystem::copy_file(PlaceholderAssetDir() + "/image/" + sheet, std::string("image/") + sheet);
  }
  gCutInMode = 2;
  SwitchScene(SCENE_STAGE04);
  const ImageSet& s = gImageSets[195];
  int w = 0, h = 0;
  EXPECT_NE(GetImageSize(s.frames[0], &w, &h), 0);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  EXPECT_EQ(gImageSets[141].width, 432);  // the rest of the sheet is cut as usual
}

// In the final stage every boss brings its stage's boss part, chosen by the
// stage flow's sub-state; an unlisted sub-state (0 at the stage start, or a
// negative one) brings boss 1's.
TEST_F(StageGraphicsTest, FinalStageBringsTheBossPartOfTheFlowsBoss) {
  ScratchDir dir(true);
  gCutInMode = 1;
  const int savedFlow = gStageFlowSlot;
  const int slot = 299;
  ObjectSlot savedSlot = gObjectSlots[slot];
  struct Case {
    int subState, stage;
  } cases[] = {{0, 1},  {1, 1},   {2, 1},   {3, 2},   {6, 3},   {7, 4},   {10, 5},
               {11, 7}, {14, 8},  {15, 9},  {16, 9},  {17, 10}, {18, 10}, {19, 11},
               {20, 11}, {21, 12}, {22, 12}, {23, 14}, {24, 14}, {25, 15}, {26, 15},
               {27, 16}, {28, 16}, {99, 1}, {-5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("subState " + std::to_string(c.subState));
    ResetObjectSlot(gObjectSlots[slot]);
    gObjectSlots[slot].typeCode = OBJ_STAGE_FLOW;
    gObjectSlots[slot].subState = c.subState;
    gStageFlowSlot = slot;
    ResetStageSets();
    SwitchScene(SCENE_STAGE18);
    for (const Stage& st : Stages()) {
      if (st.number != c.stage) continue;
      for (const Expect& e : st.boss) CheckSet(e);
    }
  }
  gObjectSlots[slot] = savedSlot;
  gStageFlowSlot = savedFlow;
}

// Without the sheet nothing can be cut: handles are invalid, sizes 0, and
// the set-up runs to its end.
TEST_F(StageGraphicsTest, MissingSheet) {
  ScratchDir dir(false);
  gCutInMode = 1;
  SwitchScene(SCENE_STAGE04);
  for (int n : {7, 110, 113, 140, 195}) {
    SCOPED_TRACE(n);
    const ImageSet& s = gImageSets[n];
    EXPECT_EQ(s.frames[0], -1);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
  }
  EXPECT_EQ(gImageSets[140].shadowHeight, 0);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE04);
}

}  // namespace
