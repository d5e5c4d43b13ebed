// The state hash: what it covers, what it leaves out, and the frames run
// without the rasterizer, which must play exactly as the drawn ones.
#include "core/state_hash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

std::vector<uint32_t> Components() {
  std::vector<uint32_t> c(StateComponentCount());
  HashGameState(c.data());
  return c;
}

int FindComponent(const std::string& name) {
  for (int i = 0; i < StateComponentCount(); ++i) {
    if (name == StateComponentName(i)) return i;
  }
  return -1;
}

// The components whose hash differs between a and b.
std::vector<int> Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<int> out;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) out.push_back(static_cast<int>(i));
  }
  return out;
}

class StateHashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SeedRandom(1234);
    for (ObjectSlot& s : gObjectSlots) ResetObjectSlot(s);
    ClearPlayerShots();
  }
};

TEST_F(StateHashTest, ComponentsAreNamedAndGrouped) {
  const int n = StateComponentCount();
  EXPECT_EQ(StateComponentName(17), std::string("slot 17"));
  EXPECT_EQ(StateComponentName(STATE_FIRST_SHOT + 2), std::string("shot 2"));
  EXPECT_EQ(StateComponentName(n - 1), std::string("generator"));
  EXPECT_EQ(StateComponentName(n), std::string("?"));
  EXPECT_EQ(StateComponentName(-1), std::string("?"));
  EXPECT_EQ(StateComponentGroup(299), STATE_GROUP_OBJECTS);
  EXPECT_EQ(StateComponentGroup(300), STATE_GROUP_SHOTS);
  EXPECT_EQ(StateComponentGroup(STATE_FIRST_GLOBAL), STATE_GROUP_GLOBALS);
  EXPECT_EQ(StateComponentGroup(n - 1), STATE_GROUP_RANDOM);
  EXPECT_EQ(StateComponentGroup(n), -1);
  // Every global appears once, by its name.
  for (const char* name : {"gScore", "gPlayerControl", "gBossWork", "gStageWork", "gHitState",
                           "gFreeSlotCursor", "gPlayerSnapshot", "gTimelineIndex", "gShadowFactor"}) {
    const int c = FindComponent(name);
    EXPECT_GE(c, STATE_FIRST_GLOBAL) << name;
    EXPECT_EQ(StateComponentGroup(c), STATE_GROUP_GLOBALS) << name;
  }
}

TEST_F(StateHashTest, EachChangeShowsInItsOwnComponentAndGoesAwayWhenUndone) {
  struct Case {
    const char* component;
    std::function<void(int)> set;  // 1 changes the state, 0 puts it back
  };
  const Case cases[] = {
      {"slot 5", [](int on) { gObjectSlots[5].x = on ? 7 : 0; }},
      {"slot 299", [](int on) { gObjectSlots[299].typeCode = on ? OBJ_ENEMY_1 : 0; }},
      {"slot 7", [](int on) { gObjectSlots[7].spare89 = on; }},  // a live slot's last word
      {"slot 12", [](int on) { gObjectSlots[12].scale = on ? -0.0 : 0.0; }},  // the sign of zero (set up +0.0)
      {"shot 3", [](int on) { gPlayerShots[3].velZ = on ? 40 : 0; }},
      {"shot 1", [](int on) { gShotTargets[1] = on ? SlotRef{4, 120} : SlotRef{-1, 0}; }},
      {"gScore", [](int on) { gScore += on ? 10 : -10; }},
      {"gPlayerControl", [](int on) { gPlayerControl[6] += on ? 3 : -3; }},
      {"gBossWork", [](int on) { gBossWork[63][63] += on ? 1 : -1; }},
      {"gCornerFormation", [](int on) { gCornerFormation[120] = on ? OBJ_ENEMY_7 : 0; }},
      {"gShadowFactor", [](int on) { gShadowFactor = on ? std::nextafter(0.1, 1.0) : 0.1; }},
  };
  gShadowFactor = 0.1;
  gObjectSlots[12].scale = 0.0;
  gObjectSlots[12].typeCode = OBJ_ENEMY_1;
  gObjectSlots[7].typeCode = OBJ_ENEMY_1;
  gObjectSlots[5].typeCode = OBJ_ENEMY_1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::vector<uint32_t> before = Components();
    const StateHash h0 = HashGameState();
    c.set(1);
    const StateHash h1 = HashGameState();
    EXPECT_EQ(Changed(before, Components()), std::vector<int>{FindComponent(c.component)});
    EXPECT_NE(h0.total, h1.total);
    const int group = StateComponentGroup(FindComponent(c.component));
    for (int g = 0; g < STATE_GROUP_COUNT; ++g) EXPECT_EQ(h0.groups[g] != h1.groups[g], g == group);
    c.set(0);
    EXPECT_EQ(HashGameState().total, h0.total);
  }
}

TEST_F(StateHashTest, ADrawMovesTheGeneratorAndAReseedPutsItBack) {
  const StateHash start = HashGameState();
  GetRandomUpTo(255);
  const StateHash drawn = HashGameState();
  EXPECT_NE(drawn.groups[STATE_GROUP_RANDOM], start.groups[STATE_GROUP_RANDOM]);
  EXPECT_EQ(drawn.groups[STATE_GROUP_OBJECTS], start.groups[STATE_GROUP_OBJECTS]);
  SeedRandom(1234);
  EXPECT_EQ(HashGameState().total, start.total);
  SeedRandom(1235);
  EXPECT_NE(HashGameState().total, start.total);
}

TEST_F(StateHashTest, InputReplayMachineAndDrawingAreLeftOut) {
  const uint64_t before = HashGameState().total;
  gPadBits = 0x37;
  gKeyState[KEY_F4] = 1;
  gReplayState = REPLAY_PLAYING;
  gReplayIndex = 77;
  gReplayCheckMismatch = 1;
  gDrawCommandCount = 12;
  gModeNoticeTimer = 200;
  gStageClears[0] = 4;
  gAttackBest[1][2][3] = 99;
  gObjectSlots[40].x = 99;  // a free slot's stale word: the next creation resets it
  EXPECT_EQ(HashGameState().total, before);
  gObjectSlots[40].x = 0;
  gPadBits = 0;
  gKeyState[KEY_F4] = 0;
  gReplayState = REPLAY_OFF;
  gReplayIndex = REPLAY_FIRST_RUN - 1;
  gReplayCheckMismatch = 0;
  gDrawCommandCount = 0;
  gModeNoticeTimer = 0;
}

// ---------------------------------------------------------------- frames without the rasterizer
// Stage 1 played by the pilot from a fixed clock; the state hash of every
// frame, how many frames were presented, and the pixels of every
// kLookEvery-th frame as the back buffer held them after it (drawn
// afterwards from its queued commands when `drawAfter` is set).
constexpr int kLookEvery = 7;

struct PlayedRun {
  std::vector<uint64_t> hashes;
  std::vector<uint64_t> pictures;
  int presents = 0;
  int framesWithCommands = 0;
};

uint64_t BackBufferHash() {
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  uint64_t hash = 14695981039346656037ull;
  for (int i = 0; px != nullptr && i < w * h; ++i) hash = (hash ^ px[i]) * 1099511628211ull;
  return hash;
}

PlayedRun PlayStageOne(int skipRaster, int frames, bool drawAfter = false) {
  StartHeadlessGame();
  gSkipRaster = skipRaster;
  StartRunAtStage(1, 1);
  SetPilot(PilotOptions{});
  PlayedRun run;
  const int presentsBefore = HeadlessPresentCount();
  // The predicate also runs before the first frame; the state is taken
  // after every frame.
  bool first = true;
  RunFramesUntil(
      [&] {
        if (!first) {
          if (gDrawCommandCount > 0) ++run.framesWithCommands;
          run.hashes.push_back(HashGameState().total);
          if (run.hashes.size() % kLookEvery == 0 && (skipRaster == 0 || drawAfter)) {
            if (drawAfter) DrawPlayedFrame();
            run.pictures.push_back(BackBufferHash());
          }
        }
        first = false;
        return false;
      },
      frames);
  run.presents = HeadlessPresentCount() - presentsBefore;
  StopPilot();
  gSkipRaster = 0;
  EndPlatform();
  return run;
}

TEST(SkipRasterTest, FramesPlayTheSameWithAndWithoutPixels) {
  ScratchDir dir(true);
  const int kFrames = 8000;  // through the boss fight of stage 1
  const PlayedRun drawn = PlayStageOne(0, kFrames);
  const PlayedRun quick = PlayStageOne(1, kFrames);
  ASSERT_EQ(drawn.hashes.size(), quick.hashes.size());
  for (size_t f = 0; f < drawn.hashes.size(); ++f) {
    ASSERT_EQ(drawn.hashes[f], quick.hashes[f]) << "first difference after frame " << f + 1;
  }
  EXPECT_EQ(drawn.presents, kFrames);
  EXPECT_EQ(quick.presents, 0);
  // The draw pass still queued its commands in every frame.
  EXPECT_EQ(quick.framesWithCommands, drawn.framesWithCommands);
  EXPECT_GT(quick.framesWithCommands, kFrames / 2);

  // A frame played without pixels and drawn afterwards from its queue (as a
  // screenshot of such a run does) shows what the drawn frame showed, the
  // frames between it and the last one drawn notwithstanding; and the play
  // goes on as before.
  const PlayedRun after = PlayStageOne(1, kFrames, true);
  ASSERT_EQ(after.hashes, drawn.hashes);
  ASSERT_EQ(after.pictures.size(), static_cast<size_t>(kFrames / kLookEvery));
  ASSERT_EQ(drawn.pictures.size(), after.pictures.size());
  for (size_t i = 0; i < drawn.pictures.size(); ++i) {
    ASSERT_EQ(after.pictures[i], drawn.pictures[i]) << "frame " << (i + 1) * kLookEvery;
  }
  EXPECT_EQ(after.presents, 0);
  // The frames looked at show the play, not one still picture.
  const std::set<uint64_t> different(drawn.pictures.begin(), drawn.pictures.end());
  EXPECT_GT(different.size(), drawn.pictures.size() * 9 / 10);
}

}  // namespace
