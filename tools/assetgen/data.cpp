// Placeholder stage timelines (data/) and demo replays (demo/).
//
// A timeline is 5000 records {event code, x, y} of little-endian int32, one
// record per frame of the stage (stage 13: one per 15 depth units). Each
// stage gets its own event codes spread over the first minute and then the
// events that begin its boss phase.
//
// A demo replay is 10000 records {input bits, frames, check}: the header
// records 0..9 and then runs of held inputs. The check values depend on the
// game's random draws, which only the game itself can produce; they are 0
// here, and the generator then has the game record every demo over these
// files (tools/demo_recorder.h), keeping only their stages and difficulty.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

const int kTimelineRecords = 5000;
const int kReplayRecords = 10000;

struct TimedEvent {
  int record;
  int code;
  int x, y;
};

struct StagePlan {
  std::vector<int> codes;  // ordinary events, played in turn
  // Events at fixed records {record, code}: the boss-phase events, and
  // scenery a stage must have only once.
  std::vector<std::pair<int, int>> fixed;
  int firstRecord;         // first ordinary event
  int lastRecord;          // last ordinary event
  // Spans of records [from, to) that ordinary events leave free: the
  // others are spread over the rest of firstRecord..lastRecord.
  std::vector<std::pair<int, int>> quiet = {};
};

// Event codes each stage's script knows (scenery, formations), and the
// events that begin the boss phases in the order the stage flow expects.
StagePlan PlanFor(int stage) {
  switch (stage) {
    case 1: return {{3, 10, 1, 12, 2, 14, 5, 11, 16, 13, 4, 15}, {{3000, 20}}, 30, 2800};
    case 2: return {{3, 10, 1, 12, 2, 14, 5, 11, 13, 4, 15}, {{3000, 20}}, 30, 2800};
    // Stages 3 and 4 also play code 9, which their scripts ignore. Stage 4
    // sends its corner formation (49) once, shortly before the boss: its
    // four enemies stay at the corners of the view out of the player's
    // reach all through the boss fight, which does not wait for them.
    case 3: return {{3, 10, 1, 11, 2, 12, 13, 16, 14, 17, 5, 15, 18, 19, 4, 9}, {{3000, 50}}, 30, 2800};
    case 4:
      return {{3, 11, 1, 12, 2, 13, 14, 16, 5, 15, 17, 18, 19, 20, 21, 22, 23, 4, 9},
              {{2900, 49}, {3000, 50}}, 30, 2800};
    // Stage 5 plays every code of its script, the corner formation (49)
    // once before the boss as in stage 4, and code 25, which its script
    // ignores.
    case 5:
      return {{1, 11, 5, 12, 2, 13, 6, 14, 41, 16, 42, 17, 7, 24, 43, 26, 8, 27, 44, 28,
               9, 45, 60, 10, 3, 15, 46, 18, 47, 19, 48, 20, 69, 21, 70, 22, 4, 23, 25},
              {{2900, 49}, {3000, 50}}, 30, 2800};
    case 6: return {{}, {}, 0, 0};  // built separately (items to fly through)
    // Stage 7 plays every code of its script and code 25, which it
    // ignores; boss 6 visits twice (codes 49 and 48) before its first form
    // arrives. A visit lasts about 1020 records when the visitor is not
    // driven off (its flight in, seven dashes, its flight out): each one
    // ends before the next boss event, and nothing else comes while the
    // visitor fights.
    case 7:
      return {{3, 11, 1, 12, 2, 13, 4, 14, 5, 16, 6, 15, 7, 17, 8, 18, 9, 19, 30, 20, 31, 21, 32, 22,
               24, 23, 26, 27, 28, 25},
              {{1000, 49}, {2150, 48}, {3300, 50}},
              30,
              3200,
              {{1050, 1850}, {2200, 3000}}};
    // Stage 8 plays every code of its script and code 49, which it ignores;
    // with more codes than the other stages, its boss comes later so that
    // the events stand no closer together.
    case 8:
      return {{3, 11, 1, 12, 2, 13, 4, 14, 5, 16, 6, 15, 7, 17, 8, 18, 9, 19, 10, 20, 33, 21, 34, 22,
               35, 23, 36, 24, 37, 26, 38, 27, 39, 28, 40, 30, 41, 31, 42, 32, 43, 45, 44, 46, 47, 48, 49},
              {{3600, 50}}, 30, 3400};
    // Stage 9 plays every code of its script and code 49, which it
    // ignores, before boss 8's first form comes (51). The ordinary events
    // run on past it: they are what the stage plays while the boss is
    // withdrawn, until the marker (62) calls it back. Once it is called
    // back the flow reads no more records, so the boss that comes at once
    // (50) closes the file without being played.
    case 9:
      return {{3,  11, 1,  12, 4,  13, 2,  14, 5,  15, 6,  16, 7,  17, 8,  18, 9,  19, 10, 20,
               60, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
               40, 41, 42, 43, 44, 45, 46, 47, 48, 70, 71, 72, 73, 74, 75, 76, 77, 49},
              {{3400, 51}, {4400, 62}, {4600, 50}}, 30, 4200};
    // Stage 10 plays every code of its script and code 25, which it
    // ignores, the walls spread among the formations; with the most codes
    // of all, its ordinary events run until record 4000. Then a minion
    // opens the boss music and the boss itself arrives.
    case 10:
      return {{3,  11, 1,  12, 4,  13, 2,  14, 6,  15, 60, 16, 8,  17, 9,  18, 61, 19, 10,
               20, 33, 21, 62, 22, 34, 23, 35, 24, 63, 26, 36, 27, 37, 28, 80, 30, 38, 31,
               39, 32, 81, 40, 45, 82, 46, 47, 48, 52, 70, 71, 72, 73, 74, 75, 76, 77, 25},
              {{4200, 51}, {4400, 50}}, 30, 4000};
    // Stage 11 plays every code of its script and code 25, which it
    // ignores, and ends with boss 10's first form (51); the boss at once
    // (50) is left out, since either one begins the boss phase. With as
    // many codes as stage 8, its boss comes as late.
    case 11:
      return {{3,  11, 1,  12, 2,  13, 4,  14, 5,  16, 6,  15, 7,  17, 8,  18, 9,  19,
               10, 20, 33, 21, 34, 22, 35, 23, 36, 24, 37, 26, 38, 27, 39, 28, 40, 30,
               45, 31, 46, 32, 47, 70, 48, 71, 52, 72, 73, 74, 75, 76, 77, 25},
              {{3600, 51}}, 30, 3400};
    // Stage 12 plays every code of its script and code 25, which it
    // ignores, and ends with boss 11's first form (51); the boss at once
    // (50) is left out, as in stage 11.
    case 12:
      return {{3,  11, 1,  12, 2,  13, 4,  14, 5,  16, 6,  15, 7,  17, 8,  18, 9,  19,
               10, 20, 33, 21, 34, 22, 35, 23, 36, 24, 37, 26, 38, 27, 39, 28, 40, 30,
               45, 31, 46, 32, 47, 70, 48, 71, 72, 73, 74, 75, 76, 77, 25},
              {{3600, 51}}, 30, 3400};
    case 13: return {{}, {}, 0, 0};  // built separately (platforms by distance)
    // Stage 14 plays every code of its script but boss 12 on its own (50),
    // which would begin the boss phase without the first form, and code
    // 25, which it ignores; boss 7 comes back as the mid-boss (52) on the
    // way, boss 12's first form (51) at the end.
    case 14:
      return {{3,  11, 1,  12, 2,  13, 4,  14, 5,  15, 6,  16, 7,  17, 8,  18, 9,  19, 10,
               20, 33, 21, 34, 22, 35, 23, 36, 24, 37, 26, 38, 27, 39, 28, 40, 30, 41, 31,
               42, 32, 43, 45, 44, 46, 47, 48, 70, 72, 71, 73, 74, 75, 76, 77, 25},
              {{1500, 52}, {3600, 51}}, 30, 3400};
    // Stage 15 plays every code of its script and code 29, which it
    // ignores; the floor and ceiling darken in four steps on the way to
    // boss 13.
    case 15:
      return {{3,  11, 1,  12, 2,  13, 4,  14, 5,  15, 6,  16, 7,  17, 8,  18, 9,  19, 10, 20, 33,
               21, 34, 22, 35, 23, 36, 24, 37, 25, 38, 26, 27, 28, 30, 31, 32, 45, 46, 47, 48, 29},
              {{800, 60}, {1600, 61}, {2400, 62}, {3200, 63}, {3600, 50}}, 30, 3400};
    // Stages 16 and 17 play every code of their scripts and one code their
    // scripts ignore (6, 9); the mid-boss (52) comes half-way, the stage
    // boss as its first form (51) last. The corner formation (49, as in
    // stages 4 and 5) comes once: in stage 16 before the mid-boss, whose
    // fight takes it away, in stage 17 before the stage boss. Code 50, the
    // stage boss without its first form, could only begin the same fight.
    case 16:
      return {{3, 11, 1, 12, 2, 13, 5, 14, 4, 16, 7, 15, 19, 17, 20, 70, 21, 71, 22, 72, 23, 73, 26, 74, 27,
               75, 76, 77, 6},
              {{1400, 49}, {1500, 52}, {3200, 51}}, 30, 3100};
    case 17:
      // The horizon picture once, early; the stage flow removes it at the end.
      return {{1, 13, 2, 16, 5, 17, 3, 20, 8, 21, 4, 22, 7, 23, 11, 26, 12, 27, 14, 28, 15, 29, 19, 30,
               31, 32, 33, 34, 35, 36, 70, 71, 72, 73, 74, 75, 76, 77, 9},
              {{40, 53}, {1500, 52}, {3150, 49}, {3200, 51}}, 30, 3100};
    default: return {{}, {}, 0, 0};  // stage 18 plays no timeline events
  }
}

std::vector<TimedEvent> TimelineFor(int stage) {
  std::vector<TimedEvent> events;
  // Event x and y are pixels of the player's plane offset by (160, 120):
  // x 160..480 spans the screen where an object arrives, 320 is its centre;
  // y 240 is the screen centre and 360 the ground line.
  static const int kXs[5] = {320, 240, 400, 280, 360};
  static const int kYs[3] = {240, 200, 280};
  if (stage == 6) {
    // Items of the three kinds every second from record 200, each a short
    // flight from the one before, inside the craft's reach of the field's
    // edges; a code the script ignores; the tally once the last item has
    // passed the player (an item needs 190 frames at the stage's scroll).
    static const int kItemXs[8] = {320, 260, 380, 400, 320, 240, 280, 360};
    static const int kItemYs[8] = {240, 200, 200, 270, 290, 270, 180, 230};
    for (int k = 0; k < 40; ++k) {
      events.push_back({200 + 60 * k, 1 + k % 3, kItemXs[k % 8], kItemYs[k % 8]});
    }
    events.push_back({230, 4, 320, 240});
    events.push_back({2800, 50, 0, 0});
    return events;
  }
  if (stage == 13) {
    // Stage 13 reads a record per 15 depth units (every 3 frames at its
    // scroll): a road of platforms, every 20 records, of the three
    // pictures, bare, with an item on top, with an item on the ground
    // below, or between two posts; loose items; items and a platform placed
    // relative to the object made before them (codes above 50);
    // decorations; two codes the script ignores; then the tally, once the
    // last item has passed the player (about 51 records after it was made).
    // Platform tops at field y 1600, 1536, 1480: the vehicle climbs onto
    // them from the road.
    static const TimedEvent kRoad[] = {
        {40, 10, 320, 320},  {60, 11, 280, 320},  {80, 61, 360, 240},  {100, 12, 360, 312},
        {120, 13, 240, 305}, {140, 15, 320, 320}, {160, 21, 280, 312}, {180, 16, 360, 320},
        {200, 22, 320, 305}, {220, 1, 320, 320},  {240, 52, 300, 240}, {260, 20, 400, 320},
        {280, 23, 320, 312}, {300, 25, 240, 320}, {320, 4, 320, 240},  {340, 26, 320, 320},
        {360, 2, 360, 320},  {380, 30, 280, 305}, {400, 31, 320, 320}, {420, 5, 200, 0},
        {440, 32, 360, 312}, {460, 6, 440, 0},    {480, 33, 280, 320}, {500, 7, 200, 0},
        {520, 34, 320, 320}, {540, 8, 440, 0},    {560, 35, 360, 312}, {580, 3, 320, 320},
        {600, 36, 280, 320}, {620, 51, 320, 240}, {640, 38, 320, 320}, {660, 9, 0, 0},
        {740, 50, 0, 0},
    };
    events.assign(std::begin(kRoad), std::end(kRoad));
    return events;
  }
  StagePlan plan = PlanFor(stage);
  // The fixed events first: an ordinary event never takes their record.
  for (const auto& e : plan.fixed) events.push_back({e.first, e.second, 320, 240});
  if (!plan.codes.empty()) {
    int count = static_cast<int>(plan.codes.size());
    int span = plan.lastRecord - plan.firstRecord;
    for (const auto& q : plan.quiet) span -= q.second - q.first;
    // Go through the code list about three times over the span, with at
    // least 40 events.
    int total = std::max(count * 3, 40);
    for (int k = 0; k < total; ++k) {
      int record = plan.firstRecord + span * k / total;
      for (const auto& q : plan.quiet) {
        if (record >= q.first) record += q.second - q.first;
      }
      events.push_back({record, plan.codes[k % count], kXs[k % 5], kYs[k % 3]});
    }
  }
  return events;
}

std::vector<uint8_t> EncodeTimeline(int stage) {
  std::vector<int> records(kTimelineRecords * 3, 0);
  for (const TimedEvent& e : TimelineFor(stage)) {
    if (e.record < 0 || e.record >= kTimelineRecords) continue;
    int* r = &records[e.record * 3];
    if (r[0] != 0) continue;  // a record holds one event: the first one given
    r[0] = e.code;
    r[1] = e.x;
    r[2] = e.y;
  }
  Bytes b;
  for (int v : records) b.I32(v);
  return b.data;
}

// A demo replay: play for about a minute with the fire button held and the
// directions changing every second.
std::vector<uint8_t> EncodeDemo(int slot, int stage) {
  std::vector<int> rec(kReplayRecords * 3, 0);
  rec[0] = stage;
  rec[1] = 1000 + 7919 * slot;  // generator seed
  rec[2] = 0;                   // score at the start
  rec[3] = 101;                 // format version
  rec[4] = 1;                   // difficulty
  rec[9 * 3] = -999999;         // the run before the first frame
  static const int kMoves[8] = {0, 4, 1, 2, 8, 4 | 8, 2 | 1, 0};
  int index = 10;
  for (int k = 0; k < 60 && index < kReplayRecords; ++k, ++index) {
    int bits = 0x10 | kMoves[(k + slot) % 8];
    if (k % 7 == 3) bits = kMoves[k % 8];  // a second without firing
    rec[index * 3] = bits;
    rec[index * 3 + 1] = 60;
    rec[index * 3 + 2] = 0;  // check value: unknown outside the game
  }
  Bytes b;
  for (int v : rec) b.I32(v);
  return b.data;
}

std::vector<uint8_t> EncodeDemoHeads(const int* stages, int demos) {
  Bytes b;
  for (int slot = 0; slot < 18; ++slot) {
    int head[16] = {};
    if (slot < demos) {
      head[0] = stages[slot];
      head[1] = 2026;  // saved: 2026-01-01 12:00:00 + slot minutes
      head[2] = 1;
      head[3] = 1;
      head[4] = 12;
      head[5] = slot;
      head[6] = 0;
    }
    for (int v : head) b.I32(v);
  }
  return b.data;
}

}  // namespace

int GenerateData(const std::string& root) {
  int failures = 0;
  char name[64];
  for (int stage = 1; stage <= 18; ++stage) {
    std::snprintf(name, sizeof name, "data/data%02d.dat", stage);
    if (!WriteOutputFile(root, name, EncodeTimeline(stage))) {
      std::fprintf(stderr, "qv_make_assets: cannot write %s\n", name);
      ++failures;
    }
  }
  static const int kDemoStages[8] = {1, 2, 3, 4, 5, 7, 8, 9};
  for (int slot = 0; slot < 8; ++slot) {
    std::snprintf(name, sizeof name, "demo/replay%02d.dat", slot + 1);
    if (!WriteOutputFile(root, name, EncodeDemo(slot, kDemoStages[slot]))) {
      std::fprintf(stderr, "qv_make_assets: cannot write %s\n", name);
      ++failures;
    }
  }
  if (!WriteOutputFile(root, "demo/head.dat", EncodeDemoHeads(kDemoStages, 8))) {
    std::fprintf(stderr, "qv_make_assets: cannot write demo/head.dat\n");
    ++failures;
  }
  return failures;
}

}  // namespace assetgen
