// The bonus-stage tally: its wait, the one-a-frame count of the three item
// kinds into the score with a sound each, the verdict on the items left
// behind (the perfect bonus with a life and the HUD's extend caption, or the
// miss), and when it removes itself.
#include <gtest/gtest.h>

#include <vector>

#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::SilentMonoWav;
using world_fixture::SoundPlaying;

enum { HUD_SLOT = 2 };

class BonusTallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    world_fixture::ClearWorkTables();
    gFreeSlotCursor = 0;
    gScore = 0;
    gLives = 2;
    gMissFlag = 0;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = SilentMonoWav();
    ASSERT_EQ(WritePlainFile("tally.wav", wav.data(), static_cast<int>(wav.size())), 0);
    for (int se : {SE_TALLY, SE_PERFECT, SE_EXTEND}) {
      gSoundHandles[se] = LoadSound("tally.wav", 3, -1);
      ASSERT_GE(gSoundHandles[se], 0);
    }
    world_fixture::PlaceObject(HUD_SLOT, OBJ_HUD, 0, 0, 0);
    gScoreWatcherSlot = HUD_SLOT;
    tally_ = CreateObject(OBJ_BONUS_TALLY, 0, 0, 0);
    ASSERT_GE(tally_, 0);
  }
  void TearDown() override {
    world_fixture::StopAllSounds();
    world_fixture::ClearSoundHandles();
  }

  void SetCounts(int kind0, int kind1, int kind2, int left) {
    gStageWork[STAGE_WORK_ITEMS_KIND_0] = kind0;
    gStageWork[STAGE_WORK_ITEMS_KIND_1] = kind1;
    gStageWork[STAGE_WORK_ITEMS_KIND_2] = kind2;
    gStageWork[STAGE_WORK_ITEMS_LEFT] = left;
  }
  ObjectSlot& Tally() { return gObjectSlots[tally_]; }

  // What one frame of the tally did.
  struct Frame {
    int scoreGain;
    bool tallySound, perfectSound, extendSound;
  };
  // One frame as the update pass runs it (the frame count first).
  Frame Step() {
    world_fixture::StopAllSounds();
    const int score = gScore;
    Tally().frameCount = (Tally().frameCount + 1) % 65536;
    UpdateBonusTally(tally_);
    return {gScore - score, SoundPlaying(SE_TALLY), SoundPlaying(SE_PERFECT),
            SoundPlaying(SE_EXTEND)};
  }

  ScratchDir dir_;
  int tally_ = -1;
};

// Frame by frame, for counts with and without items left behind: the wait,
// one item a frame (100, 1000, 10000) with its sound, one silent frame at
// each change of kind, the verdict 151 frames after the last kind, and the
// frame in which the tally has gone.
TEST_F(BonusTallyTest, CountsTheItemsOneAFrameThenGivesTheVerdict) {
  struct Case {
    int counts[3];
    int left;
  };
  const Case cases[] = {
      {{20, 10, 5}, 0},  // the three kinds, all collected
      {{3, 0, 12}, 1},   // one item left behind: no bonus
      {{0, 0, 0}, 0},    // no item was made at all: perfect all the same
      {{0, 1, 0}, -1},   // a count that went below zero is not "none left"
  };
  const int kValues[3] = {100, 1000, 10000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts[0] * 10000 + c.counts[1] * 100 + c.counts[2]);
    SetUp();
    SetCounts(c.counts[0], c.counts[1], c.counts[2], c.left);
    const bool perfect = c.left == 0;

    // The expected frames: gains of the counting frames and the verdict.
    std::vector<int> gains(121, 0);
    for (int k = 0; k < 3; ++k) {
      for (int n = 0; n < c.counts[k]; ++n) gains.push_back(kValues[k]);
      gains.push_back(0);  // the change to the next kind
    }
    for (int f = 0; f < 150; ++f) gains.push_back(0);
    gains.push_back(perfect ? 100000 : 0);  // the verdict
    if (perfect) {
      for (int f = 0; f < 181; ++f) gains.push_back(0);
    }

    for (size_t f = 0; f < gains.size(); ++f) {
      ASSERT_NE(Tally().typeCode, 0) << "gone before frame " << f + 1;
      const Frame frame = Step();
      ASSERT_EQ(frame.scoreGain, gains[f]) << "frame " << f + 1;
      const bool counting = gains[f] > 0 && gains[f] < 100000;
      ASSERT_EQ(frame.tallySound, counting) << "frame " << f + 1;
      const bool verdict = gains[f] == 100000;
      ASSERT_EQ(frame.perfectSound, verdict) << "frame " << f + 1;
      ASSERT_EQ(frame.extendSound, verdict) << "frame " << f + 1;
    }
    EXPECT_EQ(Tally().typeCode, 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_KIND_0], 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_KIND_1], 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_KIND_2], 0);
    EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], c.left);  // only read
    EXPECT_EQ(gLives, perfect ? 3 : 2);
    EXPECT_EQ(gMissFlag, perfect ? 0 : 1);
    EXPECT_EQ(gObjectSlots[HUD_SLOT].stateTimer, perfect ? 120 : 0);
  }
}

TEST_F(BonusTallyTest, StatesThroughTheCountAndThePerfectCaption) {
  SetCounts(1, 0, 0, 0);
  std::vector<int> states;
  while (Tally().typeCode != 0) {
    Step();
    if (states.empty() || states.back() != Tally().state) states.push_back(Tally().state);
  }
  const std::vector<int> expected = {0, 1, 2, 3, 4, 9};
  EXPECT_EQ(states, expected);
}

// The bonus's life comes on top of the extend thresholds: when the 100000
// points pass one, the HUD gives that life too, in its next update.
TEST_F(BonusTallyTest, ThePerfectBonusCanAlsoPassAnExtendThreshold) {
  SetCounts(0, 0, 0, 0);
  gScore = 60000;
  gObjectSlots[HUD_SLOT].state = 0;  // the first threshold, 100000, is next
  for (;;) {
    UpdateHud(HUD_SLOT);  // the HUD's slot comes first in the pass
    Step();
    if (Tally().state == 9) break;
  }
  EXPECT_EQ(gScore, 160000);
  EXPECT_EQ(gLives, 3);
  UpdateHud(HUD_SLOT);
  EXPECT_EQ(gLives, 4);
  EXPECT_EQ(gObjectSlots[HUD_SLOT].state, 1);
}

// Without a HUD (its slot names nothing or another object) the bonus is
// still paid and nothing else is written.
TEST_F(BonusTallyTest, PaysWithoutAHud) {
  for (int watcher : {-1, 300, 7}) {
    SCOPED_TRACE(watcher);
    SetUp();
    gScoreWatcherSlot = watcher;
    world_fixture::PlaceObject(7, OBJ_ITEM, 0, 0, 0);
    SetCounts(0, 0, 0, 0);
    while (Tally().state != 9) Step();
    EXPECT_EQ(gScore, 100000);
    EXPECT_EQ(gLives, 3);
    EXPECT_EQ(gObjectSlots[7].stateTimer, 0);
  }
}

}  // namespace
