// Long runs played by the test pilot on the headless host.
//
// The run from stage 1 to the start of stage 16: every boss stage through
// its boss's attacks in order, boss 6's visits and stage 14's mid-boss on
// the way, and both bonus stages with every item collected, their perfect
// bonus and their tally, each next stage starting in the same run. The
// stage tests check that each attack is captured or failed; in these longer
// runs an attack may also run out of time.
//
// The whole game: from the program's start through the logo and the title,
// whose menu starts the run, the same stages and on through the last ones
// and the final stage's sequence of bosses, the epilogue and the ending
// roll, to the high-score entry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::StageLog;

// The pilot of the first stages: it rides the bonus craft onto the items
// when one owns the input; on the boss stages the flying player does, and
// it aims as usual.
const PilotOptions kPilot{.keepLives = true, .collectItems = true};

class PlayThroughTest : public play_through::PlayThroughTest {
 protected:
  // Plays the run from the start of stage 1 into stage 16; the frames it
  // took.
  static long PlayStagesOneToFifteen() {
    long frames = 0;
    const auto count = [&frames](auto log) {
      frames += log.frames;
      return log;
    };
    const PilotOptions& pilot = kPilot;
    SetPilot(pilot);
    ExpectStagePlayed(1, count(PlayStage(1, OBJ_BOSS01, 1)), {1}, true);
    ExpectStagePlayed(2, count(PlayStage(2, OBJ_BOSS02, 2)), {0, 1, 2, 3}, true);
    // Boss 3's minions are obstacles: straight shots bring them down.
    PilotOptions minions = pilot;
    minions.obstacleTarget = OBJ_BOSS03_MINION;
    SetPilot(minions);
    ExpectStagePlayed(3, count(PlayStage(3, OBJ_BOSS03, 3)), {0, 1, 2, 3}, true);
    SetPilot(pilot);
    ExpectStagePlayed(4, count(PlayStage(4, OBJ_BOSS04, 4)), {0, 1, 2, 3}, true);
    ExpectStagePlayed(5, count(PlayStage(5, OBJ_BOSS05, 5)), {0, 1, 2, 3}, true);
    ExpectBonusStagePlayed(6, count(PlayBonusStage(6, OBJ_PLAYER_FREE_FLIGHT)), 0);
    EXPECT_EQ(gStageReached, 7);
    // Boss 6's visitors must be driven off before they leave: the pilot aims
    // at boss 6 first while it can be hurt.
    PilotOptions visits = pilot;
    visits.preferredTarget = OBJ_BOSS06;
    SetPilot(visits);
    ExpectStagePlayed(7, count(PlayStage(7, OBJ_BOSS06, 6)), {5, 4, 0, 1, 2, 3}, true);
    SetPilot(pilot);
    EXPECT_EQ(gStageReached, 8);
    ExpectStagePlayed(8, count(PlayStage(8, OBJ_BOSS07, 7)), {0, 1, 2, 3}, true);
    // From stage 9 on the streams follow the player: a pilot that steps out
    // of them never gets a shot in, so it stands and fights.
    PilotOptions stand = pilot;
    stand.dodge = false;
    SetPilot(stand);
    ExpectStagePlayed(9, count(PlayStage(9, OBJ_BOSS08, 8)), {0, 1, 2, 3, 4, 5, 6}, true);
    ExpectStagePlayed(10, count(PlayStage(10, OBJ_BOSS09, 9)), {1, 2, 3}, true);
    ExpectStagePlayed(11, count(PlayStage(11, OBJ_BOSS10, 10)), {0, 1, 2, 3}, true);
    ExpectStagePlayed(12, count(PlayStage(12, OBJ_BOSS11, 11)), {0, 1, 2, 3}, true);
    ExpectBonusStagePlayed(13, count(PlayBonusStage(13, OBJ_PLAYER_VEHICLE)), 0);
    EXPECT_EQ(gStageReached, 14);
    // Stage 14's mid-boss and boss 12's giant are met dodging, as is stage
    // 15 up to its boss; the bosses are fought standing.
    SetPilot(pilot);
    ExpectStagePlayed(14, count(PlayStage(14, OBJ_BOSS12, 12, &stand)), {0, 1, 2, 3}, true);
    SetPilot(pilot);
    ExpectStagePlayed(15, count(PlayStage(15, OBJ_BOSS13, 13, &stand)), {0, 1, 2, 3}, true);
    EXPECT_EQ(gStageReached, 16);
    return frames;
  }
};

TEST_F(PlayThroughTest, StagesOneToFifteenInOneRunIntoStageSixteen) {
  StartRunAtStage(1, 1);
  PlayStagesOneToFifteen();
}

// ------------------------------------------------------------- the whole game

// Presses the bits for one frame and runs it and the next; the frames run.
int Press(int bits) {
  TapPad(bits, 1);
  RunMainLoopFrame();
  RunMainLoopFrame();
  return 2;
}

TEST_F(PlayThroughTest, TheWholeGameFromTheTitleToTheHighScoreEntry) {
  const auto started = std::chrono::steady_clock::now();
  int frames = 0;
  // The logo, cut short by a press once it has faded in a while; the
  // title's intro, skipped by the single-shot button; the menu's first
  // entry, the start.
  StartPadTaps();
  ASSERT_EQ(InputOwnerType(), OBJ_LOGO);
  ASSERT_EQ(RunFramesUntil([] { return false; }, 30), -1);
  frames += 30;
  frames += Press(BTN_1);
  ASSERT_EQ(InputOwnerType(), OBJ_TITLE_MENU);
  ASSERT_EQ(gObjectSlots[gInputSlot].state, 0);  // the intro
  frames += Press(gButtonMap[0]);
  RunMainLoopFrame();
  frames += 1;
  ASSERT_EQ(InputOwnerType(), OBJ_TITLE_MENU);
  ASSERT_EQ(gObjectSlots[gInputSlot].state, 1);  // the menu, on its first entry
  ASSERT_EQ(gObjectSlots[gInputSlot].subState, 0);
  frames += Press(BTN_1);
  StopPadTaps();
  ASSERT_EQ(gStageNumber, 1);
  ASSERT_EQ(InputOwnerType(), OBJ_PLAYER_FLYING);
  const int difficulty = gDifficulty;
  ASSERT_GE(difficulty, 0);
  ASSERT_LT(difficulty, DIFFICULTY_COUNT);
  const int completions = gSaveData.completions[difficulty];

  // The frames from the start of stage 1, counted here: the game's frame
  // counter wraps at 65536.
  const long toSixteen = PlayStagesOneToFifteen();
  if (HasFatalFailure()) return;

  // Stage 16: boss 16 as the mid-boss, then boss 14's six-headed body.
  SetPilot(kPilot);
  const StageLog sixteen = PlayStage(16, OBJ_BOSS14, 14);
  ExpectStagePlayed(16, sixteen, {0, 1, 2, 3}, true);
  const long toSeventeen = toSixteen + sixteen.frames;
  // Stage 17: boss 17 as the mid-boss, aimed at first while it can be hurt
  // (the minions it sends would draw the aim away), then boss 15's chains.
  PilotOptions knives = kPilot;
  knives.preferredTarget = OBJ_BOSS17;
  SetPilot(knives);
  // Its mid-boss and the first form's chains make it the longest stage.
  const StageLog seventeen = PlayStage(17, OBJ_BOSS15, 15, nullptr, 60000);
  ExpectStagePlayed(17, seventeen, {0, 1, 2, 3}, true);
  EXPECT_EQ(gFreezeFlag, 0);
  const long toEighteen = toSeventeen + seventeen.frames;

  // The final stage: every boss in its order, then the interlude, up to the
  // epilogue.
  std::vector<int> bosses;
  int boss = 0;
  int misses = 0;
  int lastHitState = 0;
  const int toEpilogue = RunFramesUntil(
      [&] {
        const ObjectSlot* flow = SlotAt(gStageFlowSlot);
        if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return false;
        const int state = flow->subState;
        const ObjectSlot* b = SlotAt(flow->bossSlot);
        if (state >= 1 && state <= 36 && (state + 1) / 2 != boss) {
          boss = (state + 1) / 2;
          bosses.push_back(state);
        }
        if (boss > 0) SetPilot(FinalStagePilot(boss, b));
        misses += gHitState == 1 && lastHitState != 1;
        lastHitState = gHitState;
        return state == EPILOGUE_BONUS;
      },
      20 * 25000);
  ASSERT_GE(toEpilogue, 0) << "the final stage stopped in state " << gObjectSlots[gStageFlowSlot].subState;
  std::vector<int> order(gFinalBossOrder, gFinalBossOrder + 18);
  EXPECT_EQ(bosses, order);
  EXPECT_EQ(gSaveData.completions[difficulty], completions + 1);

  // The epilogue pays out the spare lives and the roll runs to game over:
  // the pilot lets the lives go and holds its fire (boss 18 left the player
  // disarmed).
  const long atEpilogue = toEighteen + toEpilogue;
  SetPilot(PilotOptions{.fire = false});
  int pages = 0;
  const int toEntry = RunFramesUntil(
      [&] {
        if (gStageNumber == 99) pages = gTimelineIndex;
        const int owner = InputOwnerType();
        return owner == OBJ_NAME_ENTRY || owner == OBJ_HIGH_SCORE_TABLE;
      },
      40000);
  ASSERT_GE(toEntry, 0) << "the run did not reach the high-score entry";
  EXPECT_EQ(InputOwnerType(), OBJ_NAME_ENTRY) << "the score is a high score";
  EXPECT_EQ(gLives, 0);  // every spare life paid out
  EXPECT_EQ(gStageClears[17], misses == 0 ? 1 : -1);
  EXPECT_EQ(pages, 55) << "every page of the roll and the end mark";
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long total = atEpilogue + toEntry;
  std::printf("the whole game: %d frames from the program's start to stage 1, then %ld frames: "
              "stage 16 at %ld, 17 at %ld, 18 at %ld, the epilogue at %ld, the name entry at %ld; "
              "%.1f s; %d misses in the final stage\n",
              frames, total, toSixteen, toSeventeen, toEighteen, atEpilogue, total, seconds, misses);
}

}  // namespace
