// The reachability check: where the player's lock-on reaches, and every
// boss stage (and the final stage) played with a player who never shoots,
// each attack for a short window, with every attack seen in its order and
// every boss within reach all through it. The long run of every attack is
// the tool's (qv_reach); this keeps to a window that still shows a boss
// that strays for good.
#include "tools/reach_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/object.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

TEST(ReachTest, LockOnReachesEightyUnitsBeyondWherePlayerCentreGoes) {
  StartHeadlessPlatform();
  // A player 400 wide and 600 high: its centre goes from (200, 300) to
  // (2360, 1620).
  world_fixture::FillImageSet(*ImageSetAt(OBJ_PLAYER_FLYING), 100, 0,
                              world_fixture::SetMetrics{400, 600});
  struct Case {
    const char* name;
    int x, y;
    bool within;
  } const kCases[] = {
      {"middle of the field", 1280, 960, true},
      {"left of the leftmost centre by 79", 200 - 79, 960, true},
      {"left of it by 80", 200 - 80, 960, false},
      {"right of the rightmost by 79", 2360 + 79, 960, true},
      {"right of it by 80", 2360 + 80, 960, false},
      {"above the highest by 79", 1280, 300 - 79, true},
      {"above it by 80", 1280, 300 - 80, false},
      {"below the lowest by 79", 1280, 1620 + 79, true},
      {"below it by 80", 1280, 1620 + 80, false},
      {"on the ground line", 1280, 1920, false},
      {"off a corner by 56 each way (79.2)", 200 - 56, 300 - 56, true},
      {"off a corner by 57 each way (80.6)", 2360 + 57, 1620 + 57, false},
      {"far above the field", 1280, -20000, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(WithinLockOnReach(c.x, c.y), c.within) << c.name;
  EndPlatform();
}

// The attacks each stage plays, in order: {boss, attack}.
using Attacks = std::vector<std::pair<int, int>>;
Attacks Range(int boss, int first, int last) {
  Attacks out;
  for (int a = first; a <= last; ++a) out.push_back({boss, a});
  return out;
}
Attacks Join(std::initializer_list<Attacks> parts) {
  Attacks out;
  for (const Attacks& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Attacks ExpectedAttacks(int stage) {
  switch (stage) {
    case 1: return Range(1, 1, 1);
    case 7: return Join({{{6, 5}, {6, 4}}, Range(6, 0, 3)});  // two visits, then the fight
    case 8: return Range(7, 0, 3);
    case 9: return Range(8, 0, 6);
    case 10: return Range(9, 1, 3);
    case 11: return Range(10, 0, 3);
    case 12: return Range(11, 0, 3);
    case 14: return Join({Range(7, 4, 5), Range(12, 0, 3)});  // the mid-boss first
    case 15: return Range(13, 0, 3);
    case 16: return Join({Range(16, 4, 4), Range(14, 0, 3)});
    case 17: return Join({Range(17, 4, 5), Range(15, 0, 3)});
    case 18: {
      // The final stage's order; none comes with its opening attack but
      // boss 7, whose attack 0 is its own.
      Attacks out;
      for (int boss : {1, 16, 2, 9, 3, 4, 13, 5, 14, 12, 11, 10, 7, 15, 17, 6, 8, 18}) {
        const int first = boss == 7 ? 0 : 1;
        const int last = boss == 1 ? 1 : boss == 8 ? 6 : boss == 18 ? 7 : 3;
        const Attacks a = Range(boss, first, last);
        out.insert(out.end(), a.begin(), a.end());
      }
      return out;
    }
    default: return Range(stage, 0, 3);  // stages 2 to 5: bosses 2 to 5
  }
}

// Frames each attack is played for: long enough that a boss leaving for
// good (boss 10's lap that did not close took it out of reach 670 to 1,390
// frames into its first attack) shows as a stretch out of reach longer than
// any boss ever spends out of reach and comes back from.
constexpr int kWindow = 2000;
constexpr int kLongestAway = 700;

class StageReachTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { EndPlatform(); }
  ScratchDir dir_{true};
};

TEST_P(StageReachTest, EveryAttackComesInOrderAndStaysWithinReach) {
  const int stage = GetParam();
  ReachOptions options;
  options.framesPerAttack = kWindow;
  const ReachRun run = MeasureStageReach(stage, options);
  EXPECT_TRUE(run.finished) << "stalled after " << run.frames << " frames";
  Attacks seen;
  for (const AttackReach& a : run.attacks) seen.push_back({a.boss, a.attack});
  EXPECT_EQ(seen, ExpectedAttacks(stage));
  for (const AttackReach& a : run.attacks) {
    SCOPED_TRACE(testing::Message() << "boss " << a.boss << " attack " << a.attack);
    // The target was in the field, for the whole window unless the attack
    // ended by itself (a visit, boss 3's timed attack 2).
    EXPECT_GT(a.frames, 0);
    if (a.byShots) continue;
    EXPECT_FALSE(IsReachFault(a));
    EXPECT_LT(a.longestOut, kLongestAway);
    EXPECT_GT(LockableShare(a), 25.0);
  }
}

std::string StageName(const ::testing::TestParamInfo<int>& info) {
  return "Stage" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(BossStages, StageReachTest, ::testing::ValuesIn(ReachStages()), StageName);

}  // namespace
