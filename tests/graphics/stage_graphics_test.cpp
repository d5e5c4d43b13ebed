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
      {17,
       Join({{{110, C, Frames(2), 432, 432, 136}},
             {{111, C, Frames(1), 432, 432, 136}, {112, C, Frames(1), 432, 432, 136}},
             {
                 {113, C, Frames(4), 360, 360, 176},
                 {114, C, Frames(8), 168, 168, 88},
                 {115, TL, Frames(2), 568, 1880, 200},
                 {118, C, Frames(5), 1288, 112, NONE},
                 {119, C, Frames(1), 216, 216, NONE},
                 {120, C, Frames(1), PIC, PIC, 8},
                 {142, C, Frames(2), PIC, PIC, NONE},
                 {175, C, Frames(1), 1552, 1552, NONE},
                 {178, C, Frames(2), 744, 744, 184},
                 {183, C, Frames(4), 624, 576, 184},
                 {184, C, Frames(4), 432, 576, 168},
                 {185, C, Frames(18), 168, 168, 88},
                 {186, C, Frames(1), 1048, 1048, NONE},
                 {195, C, Frames(2), 432, 576, NONE},
             }}),
       Join({kBackdrops,
             {
                 {101, TL, Frames(1), 584, 1920, 160},
                 {102, TL, Frames(1), 568, 1896, 200},
                 {103, TL, Frames(1), 408, 2616, 176},
                 {104, TL, Frames(1), 2344, 368, 8, 0, 0, true},
                 {105, TL, Frames(1), 432, 288, 136},
                 {106, TL, Frames(1), 432, 288, 136},
                 {122, C, Frames(4), 568, 616, 200},
             },
             kStage123, kStage124,
             {{125, C, Frames(1), 872, 872, 192}},
             kStage126,
             {{187, C, Frames(4), 896, 824, 240}}})},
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
    case 17: return SetUpStage17Graphics;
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
std::set<Rect> LayoutCells(const std::string& name, bool ownSetsOnly) {
  std::set<Rect> cells;
  for (int i = 0; i < assetgen::kSheetCellCount; ++i) {
    const assetgen::SheetCell& c = assetgen::kSheetCells[i];
    if (std::string(c.sheet) != name || (ownSetsOnly && c.set >= 1000)) continue;
    cells.insert({c.x, c.y, c.w, c.h});
  }
  return cells;
}
std::set<Rect> LayoutCells(int stage, bool ownSetsOnly) {
  char name[32];
  std::snprintf(name, sizeof name, "QV_STAGE%02d.bmp", stage);
  return LayoutCells(std::string(name), ownSetsOnly);
}

// The sheet handles of the sets expected: the frames of sets cut from the
// sheet and every shadow (whole pictures and attack-name strips are not on
// the sheet, though their shadow may be).
std::vector<int> SheetHandles(const Expect& e) {
  std::vector<int> handles;
  const ImageSet& s = gImageSets[e.set];
  if (e.set != 118 && e.width != PIC) {
    for (int f : e.frames) handles.push_back(s.frames[f]);
  }
  if (e.shadowHeight != NONE) handles.push_back(s.shadowHandle);
  return handles;
}

// Every cell that the sets cut is a cell of the sheet's layout and every
// layout cell is cut; the anchor is a handle whose cell is at (ax, ay).
void ExpectCutsAreTheLayout(const std::vector<Expect>& sets, const std::set<Rect>& layout,
                            const std::set<Rect>& mustCut, int anchorHandle, int ax, int ay) {
  ImageView anchor;
  ASSERT_TRUE(LookupImage(anchorHandle, &anchor));
  ASSERT_FALSE(layout.empty());
  std::set<Rect> used;
  for (const Expect& e : sets) {
    for (int h : SheetHandles(e)) {
      // Handles shared with the flying player's set come from the system sheet.
      if (h == gImageSets[34].frames[24] || h == gImageSets[34].shadowHandle) continue;
      Rect r{};
      ASSERT_TRUE(CellRect(h, anchor, ax, ay, r)) << "set " << e.set;
      EXPECT_TRUE(layout.count(r)) << "set " << e.set << " cuts " << r.w << "x" << r.h << " at (" << r.x << ","
                                   << r.y << ")";
      used.insert(r);
    }
  }
  for (const Rect& r : mustCut) {
    EXPECT_TRUE(used.count(r)) << "layout cell " << r.w << "x" << r.h << " at (" << r.x << "," << r.y
                               << ") is not cut";
  }
}

// A cut shows a picture: never all see-through black, and a cell of some
// size is at least a fifth picture (a part 1/share of it).
void ExpectCutsShowPictures(const std::vector<Expect>& sets, int share = 5) {
  for (const Expect& e : sets) {
    if (e.shape == BD) continue;
    const std::vector<int> handles = SheetHandles(e);
    for (size_t k = 0; k < handles.size(); ++k) {
      ImageView v;
      ASSERT_TRUE(LookupImage(handles[k], &v)) << "set " << e.set;
      int shown = 0;
      for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) shown += (v.pixels[y * v.pitch + x] & 0xFFFFFF) != 0;
      }
      const int area = v.width * v.height;
      EXPECT_GE(shown, area < 64 ? 1 : area / share)
          << "set " << e.set << " handle " << k << " (the last is the shadow where there is one): " << shown
          << " of " << area;
    }
  }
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
    // Set 7 is the sheet's cell at (0, 0); the cells only the ending roll
    // cuts need not be cut here.
    ExpectCutsAreTheLayout(Join(st.boss, st.stage), LayoutCells(st.number, false), LayoutCells(st.number, true),
                           gImageSets[7].frames[0], 0, 0);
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

// The placeholder sheets of stages 9 on, whose layout lets cells overlap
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
    ExpectCutsShowPictures(Join(st.boss, st.stage));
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

// ------------------------------------------------ the last sheets
// Boss 16's fight from stage 16's second sheet, the final stage's two parts
// and the ending roll, cut-in mode 1.
const std::vector<Expect> kStage16Second = Join({
    kBullets110To112,
    {
        {113, C, Frames(4), 360, 360, 176},
        {114, C, Frames(8), 168, 168, 88},
        {118, C, Frames(3), 1288, 112, NONE},
        {119, C, Frames(1), 216, 216, NONE},
        {122, C, Frames(4), 568, 736, 200},
        {142, C, Frames(2), PIC, PIC, NONE},
        {178, C, Frames(1), 624, 624, 152},
        {181, C, Frames(4), 432, 576, NONE},
        {182, C, Frames(7), 432, 576, 168},
        {188, C, Frames(4, {62}), 656, 496, 200},
        {189, C, Frames(4), 568, 736, 200},
        {195, C, Frames(1), 432, 576, NONE},
    },
});
const std::vector<Expect> kFinalStageCommon = Join({
    kBackdrops,
    {
        {49, C, Frames(6), 976, 576, 184},
        {38, C, Frames(5), 320, 544, 128},
        {120, C, Frames(1), 1216, 928, 8, 0, 0, true},
    },
});
const std::vector<Expect> kLastBoss = Join({
    kBackdrops,
    {
        {110, C, Frames(4), 168, 168, 8, 0, 0, true},
        {111, C, Frames(1), 432, 432, 136},
        {112, C, Frames(1), 432, 432, 136},
        {113, C, Frames(12), 360, 360, 176},
        {114, C, Frames(8), 168, 168, 88},
        {115, C, Frames(2), PIC, PIC, 8},
        {118, C, Frames(6, {10}), 1288, 112, NONE},
        {119, C, Frames(1), 216, 216, NONE},
        {142, C, Frames(2), PIC, PIC, NONE},
        {190, C, Frames(8), 432, 576, 168},
        {191, C, Frames(1), 1520, 1520, 304},
        {192, C, Frames(4), 584, 584, 144},
        {193, C, Frames(7), 272, 1920, 8, 0, 0, true},
        {194, C, Frames(8), 168, 168, 88},
        {195, C, Frames(2), PIC, PIC, NONE},
    },
});
const std::vector<Expect> kEndingRoll = Join({
    kBackdrops,
    {
        {128, C, Frames(48), 320, 544, 128},
        {196, C, Frames(57), 128, 168, NONE},
    },
});

// The sets from 100 up that the common graphics fill at every switch.
std::set<int> CommonSets() {
  std::set<int> common;
  ResetStageSets();
  LoadCommonGraphics();
  for (int n = 100; n < IMAGE_SET_COUNT; ++n) {
    if (!IsSentinel(gImageSets[n])) common.insert(n);
  }
  return common;
}

// Each of the last set-ups on fresh common graphics: every set expected has
// its frames and sizes, and no other set from 100 up is touched.
void ExpectOnlyTheseSets(const std::set<int>& common, const std::vector<Expect>& sets) {
  std::set<int> filled;
  for (const Expect& e : sets) {
    CheckSet(e);
    filled.insert(e.set);
  }
  for (int n = 100; n < IMAGE_SET_COUNT; ++n) {
    if (!filled.count(n) && !common.count(n)) {
      EXPECT_TRUE(IsSentinel(gImageSets[n])) << "set " << n;
    }
  }
}

void FreshCommonGraphics() {
  DeleteAllImages(0);
  ResetStageSets();
  LoadCommonGraphics();
}

// Two handles show the same picture: the same size and the same pixels.
bool SamePicture(int a, int b) {
  ImageView va, vb;
  if (!LookupImage(a, &va) || !LookupImage(b, &vb) || va.width != vb.width || va.height != vb.height) return false;
  for (int y = 0; y < va.height; ++y) {
    for (int x = 0; x < va.width; ++x) {
      if (va.pixels[y * va.pitch + x] != vb.pixels[y * vb.pitch + x]) return false;
    }
  }
  return true;
}

bool ShowsFile(int handle, const char* path) { return SamePicture(handle, LoadImageFile(path, 0)); }

Rect CellOf(int handle, int anchorHandle, int ax, int ay) {
  ImageView anchor;
  Rect r{-1, -1, -1, -1};
  if (LookupImage(anchorHandle, &anchor)) CellRect(handle, anchor, ax, ay, r);
  return r;
}

bool operator==(const Rect& a, const Rect& b) { return std::tie(a.x, a.y, a.w, a.h) == std::tie(b.x, b.y, b.w, b.h); }

TEST_F(StageGraphicsTest, StageSixteenSecondSheetFillsBossSixteensFight) {
  ScratchDir dir(true);
  gCutInMode = 1;
  const std::set<int> common = CommonSets();
  FreshCommonGraphics();
  SetUpStage16SecondGraphics();
  ExpectOnlyTheseSets(common, kStage16Second);
  // Anchored on set 110's cell at (403, 114); every layout cell is cut.
  ExpectCutsAreTheLayout(kStage16Second, LayoutCells("QV_STAGE16_2.bmp", false),
                         LayoutCells("QV_STAGE16_2.bmp", true), gImageSets[110].frames[0], 403, 114);
  ExpectCutsShowPictures(kStage16Second);
  const int anchor = gImageSets[110].frames[0];
  EXPECT_EQ(CellOf(gImageSets[188].frames[62], anchor, 403, 114), (Rect{166, 621, 82, 62}));
  EXPECT_EQ(CellOf(gImageSets[188].frames[3], anchor, 403, 114), (Rect{83, 621, 82, 62}));
  EXPECT_EQ(CellOf(gImageSets[113].frames[3], anchor, 403, 114), (Rect{370, 780, 45, 45}));
  // Sets 122 and 189 take the same cells, each with handles of its own.
  EXPECT_EQ(CellOf(gImageSets[189].frames[2], anchor, 403, 114), (Rect{224, 843, 71, 92}));
  EXPECT_NE(gImageSets[189].frames[2], gImageSets[122].frames[2]);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(gImageSets[118].frames[c], gAttackNameStrips[15][2 + c]) << c;
  EXPECT_TRUE(ShowsFile(gImageSets[142].frames[1], "image\\QV_magiccircle2r.bmp"));
  // In cut-in mode 2 the cut-in is the picture at its own size.
  gCutInMode = 2;
  FreshCommonGraphics();
  SetUpStage16SecondGraphics();
  EXPECT_TRUE(ShowsFile(gImageSets[195].frames[0], "image\\QV_cutin_Tamsk.bmp"));
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(gImageSets[195].frames[0], &w, &h), 0);
  ExpectCentredSize(gImageSets[195], 8 * w, 8 * h);
}

// Stage 17's cut-in holds both bosses and is measured on boss 17's frame 1;
// its titles are two of boss 15's and three of boss 17's; set 120 is a
// picture of its own over a 1x1 shadow.
TEST_F(StageGraphicsTest, StageSeventeenCarriesTwoBosses) {
  ScratchDir dir(true);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    gCutInMode = mode;
    SwitchToStage(17);
    const ImageSet& cutIn = gImageSets[195];
    const int anchor = gImageSets[7].frames[0];
    if (mode == 2) {
      EXPECT_TRUE(ShowsFile(cutIn.frames[0], "image\\QV_cutin_Velquine.bmp"));
      EXPECT_TRUE(ShowsFile(cutIn.frames[1], "image\\QV_cutin_Ondrel.bmp"));
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(cutIn.frames[1], &w, &h), 0);
      ExpectCentredSize(cutIn, 8 * w, 8 * h);
    } else {
      EXPECT_EQ(CellOf(cutIn.frames[0], anchor, 0, 0), (Rect{196, 951, 78, 72}));
      EXPECT_EQ(CellOf(cutIn.frames[1], anchor, 0, 0), (Rect{286, 876, 54, 72}));
      ExpectCentredSize(cutIn, 432, 576);
    }
  }
  const int titles[5][2] = {{14, 2}, {14, 3}, {16, 5}, {16, 2}, {16, 3}};
  for (int f = 0; f < 5; ++f) EXPECT_EQ(gImageSets[118].frames[f], gAttackNameStrips[titles[f][0]][titles[f][1]]);
  const ImageSet& circle = gImageSets[120];
  EXPECT_TRUE(ShowsFile(circle.frames[0], "image\\QV_magiccircle1w.bmp"));
  EXPECT_NE(circle.frames[0], gImageSets[142].frames[0]);
  EXPECT_TRUE(SamePicture(circle.frames[0], gImageSets[142].frames[0]));
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(circle.frames[0], &w, &h), 0);
  ExpectCentredSize(circle, 8 * w, 8 * h);
  EXPECT_EQ(circle.shadowHeight, 8);
  EXPECT_EQ(CellOf(circle.shadowHandle, gImageSets[7].frames[0], 0, 0), (Rect{0, 333, 1, 1}));
  // Frames 1 and 3 of set 113, and frames 0, 2 and 3 of set 122, are cuts
  // of one cell each.
  EXPECT_EQ(CellOf(gImageSets[113].frames[3], gImageSets[7].frames[0], 0, 0), (Rect{370, 828, 45, 45}));
  EXPECT_NE(gImageSets[113].frames[3], gImageSets[113].frames[1]);
  EXPECT_EQ(CellOf(gImageSets[122].frames[3], gImageSets[7].frames[0], 0, 0), (Rect{0, 468, 68, 77}));
  EXPECT_EQ(CellOf(gImageSets[185].frames[17], gImageSets[7].frames[0], 0, 0), (Rect{490, 689, 21, 21}));
}

// The final stage: the common part alone with 1, then the last boss's part
// with its own backdrop from the cells at x 512.
TEST_F(StageGraphicsTest, FinalStageFillsItsCommonPartFirst) {
  ScratchDir dir(true);
  gCutInMode = 1;
  const std::set<int> common = CommonSets();
  for (int skip : {1, -2}) {
    FreshCommonGraphics();
    SetUpStage18Graphics(skip);
    ExpectOnlyTheseSets(common, kFinalStageCommon);
  }
  const ImageSet& carried = gImageSets[38];
  EXPECT_EQ(carried.frames[0], gImageSets[34].frames[24]);
  EXPECT_EQ(carried.shadowHandle, gImageSets[34].shadowHandle);
  ExpectCentredSize(carried, 320, 544);
  const int anchor = gImageSets[7].frames[0];  // the cell at (0, 0)
  EXPECT_EQ(CellOf(carried.frames[4], anchor, 0, 0), (Rect{513, 805, 40, 68}));
  EXPECT_EQ(CellOf(gImageSets[8].frames[0], anchor, 0, 0), (Rect{0, 243, 512, 46}));

  FreshCommonGraphics();
  SetUpStage18Graphics(0);
  ExpectOnlyTheseSets(common, Join(kFinalStageCommon, kLastBoss));
  // Anchored on the vehicle's cell at (513, 879); the backdrops are checked
  // here (those at x 0 were cut by the common part and replaced), the closing
  // title and the attacks' cut-in cell below.
  const int vehicle = gImageSets[49].frames[0];
  const Rect backdrops[3] = {{512, 0, 320, 240}, {512, 243, 512, 46}, {512, 292, 512, 40}};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(CellOf(gImageSets[7 + k].frames[0], vehicle, 513, 879), backdrops[k]);
  std::set<Rect> mustCut = LayoutCells("QV_STAGE18.bmp", true);
  for (const Rect& r : {Rect{0, 0, 320, 240}, Rect{0, 243, 512, 46}, Rect{0, 292, 512, 40}, Rect{0, 682, 160, 13},
                        Rect{513, 333, 320, 240}}) {
    mustCut.erase(r);
  }
  for (const Rect& r : backdrops) mustCut.erase(r);
  std::vector<Expect> onSheet;
  for (const Expect& e : Join(kFinalStageCommon, kLastBoss)) {
    if (e.shape != BD) onSheet.push_back(e);
  }
  ExpectCutsAreTheLayout(onSheet, LayoutCells("QV_STAGE18.bmp", false), mustCut, vehicle, 513, 879);
  ExpectCutsShowPictures(onSheet);
  // Set 118: six strips, frames 6-9 untouched, frame 10 the closing title's cell.
  for (int f = 0; f < 6; ++f) EXPECT_EQ(gImageSets[118].frames[f], gAttackNameStrips[17][2 + f]) << f;
  EXPECT_EQ(CellOf(gImageSets[118].frames[10], vehicle, 513, 879), (Rect{0, 682, 160, 13}));
  EXPECT_EQ(CellOf(gImageSets[193].frames[4], vehicle, 513, 879), (Rect{322, 564, 34, 240}));
  EXPECT_EQ(CellOf(gImageSets[193].frames[6], vehicle, 513, 879), (Rect{333, 0, 34, 240}));
  // Sets 115 and 142 are pictures: 115 measured on its first over a 1x1
  // shadow, 142 ends with the seventh circle.
  const ImageSet& steered = gImageSets[115];
  EXPECT_TRUE(ShowsFile(steered.frames[0], "image\\QV_magiccircle1w.bmp"));
  EXPECT_TRUE(ShowsFile(steered.frames[1], "image\\QV_magiccircle2w.bmp"));
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(steered.frames[0], &w, &h), 0);
  ExpectCentredSize(steered, 8 * w, 8 * h);
  EXPECT_EQ(steered.shadowHeight, 8);
  EXPECT_TRUE(ShowsFile(gImageSets[142].frames[1], "image\\QV_magiccircle7.bmp"));
  // The cut-in: frame 0 the closing picture in every mode, frame 1 the sheet
  // cell or, in mode 2, the attacks' picture; measured on frame 0.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    gCutInMode = mode;
    FreshCommonGraphics();
    SetUpStage18Graphics(0);
    const ImageSet& cutIn = gImageSets[195];
    EXPECT_TRUE(ShowsFile(cutIn.frames[0], "image\\QV_cutin_Odelle2.bmp"));
    if (mode == 2) {
      EXPECT_TRUE(ShowsFile(cutIn.frames[1], "image\\QV_cutin_Odelle.bmp"));
    } else {
      EXPECT_EQ(CellOf(cutIn.frames[1], gImageSets[49].frames[0], 513, 879), (Rect{513, 333, 320, 240}));
    }
    ASSERT_EQ(GetImageSize(cutIn.frames[0], &w, &h), 0);
    ExpectCentredSize(cutIn, 8 * w, 8 * h);
  }
}

// Without its closing picture the final stage's cut-in frame 0 is invalid in
// every mode; the rest is cut as usual.
TEST_F(StageGraphicsTest, FinalStageWithoutItsClosingPicture) {
  ScratchDir bare(false);
  std::filesystem::create_directory("image");
  for (const char* sheet : {"QV_STAGE18.bmp", "QV_system.bmp"}) {
    std::filesystem::copy_file(PlaceholderAssetDir() + "/image/" + sheet, std::string("image/") + sheet);
  }
  gCutInMode = 1;
  FreshCommonGraphics();
  SetUpStage18Graphics(0);
  int w = 0, h = 0;
  EXPECT_NE(GetImageSize(gImageSets[195].frames[0], &w, &h), 0);
  EXPECT_EQ(GetImageSize(gImageSets[195].frames[1], &w, &h), 0);
  EXPECT_EQ(std::make_tuple(gImageSets[195].width, gImageSets[195].height), std::make_tuple(0, 0));
  EXPECT_EQ(gImageSets[190].width, 432);
}

// The ending roll: the backdrop of its sheet, then the player's frames and
// the banner letters from a second load of the common sheet, with any
// argument.
TEST_F(StageGraphicsTest, EndingRollCutsASecondCommonSheet) {
  ScratchDir dir(true);
  const std::set<int> common = CommonSets();
  for (int arg : {0, 1, -9}) {
    SCOPED_TRACE(arg);
    FreshCommonGraphics();
    SetUpStage99Graphics(arg);
    ExpectOnlyTheseSets(common, kEndingRoll);
  }
  SwitchScene(SCENE_STAGE99);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE99);
  ExpectOnlyTheseSets(common, kEndingRoll);
  ExpectCutsAreTheLayout(kBackdrops, LayoutCells("QV_STAGE99.bmp", false), LayoutCells("QV_STAGE99.bmp", true),
                         gImageSets[7].frames[0], 0, 0);
  // Every cut shows a picture; the banner letters are thin strokes, and
  // frame 0 is the font's blank letter.
  std::vector<int> letterFrames = Frames(57);
  letterFrames.erase(letterFrames.begin());
  ExpectCutsShowPictures({{128, C, Frames(48), 320, 544, 128}});
  ExpectCutsShowPictures({{196, C, letterFrames, 128, 168, NONE}}, 16);
  // Set 128 repeats set 34's cells, cut anew from another image of the file.
  const ImageSet& roll = gImageSets[128];
  const ImageSet& flying = gImageSets[34];
  ImageView mine, theirs;
  ASSERT_TRUE(LookupImage(roll.frames[0], &mine));
  ASSERT_TRUE(LookupImage(flying.frames[0], &theirs));
  EXPECT_NE(mine.pixels, theirs.pixels);
  for (int f = 0; f < 48; ++f) {
    EXPECT_NE(roll.frames[f], flying.frames[f]) << f;
    EXPECT_TRUE(SamePicture(roll.frames[f], flying.frames[f])) << f;
  }
  EXPECT_TRUE(SamePicture(roll.shadowHandle, flying.shadowHandle));
  // Banner letters: the large letters row after row, then seventeen small ones.
  const int first = gImageSets[128].frames[0];  // the cell at (0, 441)
  struct Letter {
    int frame;
    Rect cell;
  } letters[] = {{0, {1, 794, 16, 21}},  {12, {217, 794, 16, 21}}, {13, {1, 817, 16, 21}},
                 {38, {217, 840, 16, 21}}, {39, {275, 794, 16, 21}}, {40, {77, 969, 7, 9}},
                 {41, {91, 969, 7, 9}},  {46, {133, 969, 7, 9}},  {47, {154, 969, 7, 9}},
                 {53, {210, 969, 7, 9}}, {54, {231, 969, 7, 9}},  {56, {329, 969, 7, 9}}};
  for (const Letter& l : letters) EXPECT_EQ(CellOf(gImageSets[196].frames[l.frame], first, 0, 441), l.cell) << l.frame;
  EXPECT_EQ(CellOf(roll.frames[7], first, 0, 441), (Rect{41, 648, 40, 68}));
  EXPECT_EQ(CellOf(roll.frames[44], first, 0, 441), (Rect{246, 648, 40, 68}));
  EXPECT_EQ(CellOf(roll.frames[47], first, 0, 441), (Rect{246, 441, 40, 68}));
}

// In the final stage's boss sequence bosses 15 and 17 bring stage 17's boss
// part, boss 16 the second sheet of stage 16, the last boss the final
// stage's own part and the epilogue the common part alone; over the common
// part's set 120 the boss part's picture stands.
TEST_F(StageGraphicsTest, FinalStageBringsTheLastBosses) {
  ScratchDir dir(true);
  gCutInMode = 1;
  const int savedFlow = gStageFlowSlot;
  const int slot = 299;
  ObjectSlot savedSlot = gObjectSlots[slot];
  const std::vector<Expect>& stage17Boss = Stages().back().boss;
  struct Case {
    int subState;
    const std::vector<Expect>* boss;
  } cases[] = {{29, &stage17Boss}, {30, &stage17Boss}, {31, &kStage16Second}, {32, &kStage16Second},
               {33, &stage17Boss}, {34, &stage17Boss}, {35, &kLastBoss},      {36, &kLastBoss},
               {37, nullptr},      {38, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("subState " + std::to_string(c.subState));
    ResetObjectSlot(gObjectSlots[slot]);
    gObjectSlots[slot].typeCode = OBJ_STAGE_FLOW;
    gObjectSlots[slot].subState = c.subState;
    gStageFlowSlot = slot;
    ResetStageSets();
    SwitchScene(SCENE_STAGE18);
    for (const Expect& e : kFinalStageCommon) {
      if (e.set != 120 || c.boss != &stage17Boss) CheckSet(e);
    }
    if (c.boss != nullptr) {
      for (const Expect& e : *c.boss) CheckSet(e);
    } else {
      EXPECT_TRUE(IsSentinel(gImageSets[190]));
      EXPECT_TRUE(IsSentinel(gImageSets[183]));
    }
    if (c.boss == &stage17Boss) {
      EXPECT_TRUE(ShowsFile(gImageSets[120].frames[0], "image\\QV_magiccircle1w.bmp"));
    } else {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(gImageSets[120].frames[0], &w, &h), 0);
      EXPECT_EQ(std::make_tuple(w, h), std::make_tuple(152, 116));
    }
  }
  gObjectSlots[slot] = savedSlot;
  gStageFlowSlot = savedFlow;
}

}  // namespace
