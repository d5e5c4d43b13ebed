// The frame of the play-through tests: a log of what one stage's play
// showed (its boss, its attacks in the order they started and how each
// ended, the player's misses), the watch that fills it between frames, a
// one-shot screenshot and the test whether a boss shows clear of the
// player's figure, the log of a bonus stage, and a fixture that starts the
// game on the headless host in a folder with the placeholder assets,
// without pixels (the same frames, only faster; a screenshot draws its own
// frame), plays a stage with the test pilot and checks what every boss
// stage and every bonus stage must show, and whether an obstacle shows
// near with enemies about, a watch of the corner formation, and lookups of
// a live object by slot and of the stage flow's boss. Header only.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace play_through {

// What one stage's play showed, frame by frame.
struct StageLog {
  bool bossSeen = false;
  std::vector<int> attacks;   // attack numbers in the order they started
  std::vector<int> outcomes;  // per attack: 1 captured, -1 failed, 0 ran out
  int misses = 0;
  int frames = -1;             // the frames the stage took; -1 it did not end
};

// What one bonus stage's play showed, frame by frame.
struct BonusLog {
  bool boarded = false;        // the craft owned the input
  int itemsMade = -1;          // items placed, counted when the tally came
  int itemsLeft = -1;          // of them not collected by then
  bool perfect = false;        // the tally reached its perfect caption
  int scoreAtVerdict = 0;      // how the verdict frame changed the score
  int livesAtVerdict = 0;      // and the lives
  bool missFlagAfter = false;  // the miss flag once the tally had gone
  int frames = -1;             // the frames the stage took; -1 it did not end
};

// Watches the attack timer between frames. A result display that starts
// (its frame count goes up) ends the running attack: captured when it shows
// a bonus, failed when it shows -1. A new attack restarts the elapsed
// count. A boss's phase change captures and starts in one frame, so the
// result is taken first.
class AttackWatch {
 public:
  void Look(int bossType, int bossNumber, StageLog& log) {
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == bossType) log.bossSeen = true;
    }
    if (gHitState == 1 && lastHitState_ != 1) log.misses += 1;
    lastHitState_ = gHitState;
    const ObjectSlot* t = SlotAt(gAttackTimerSlot);
    if (t == nullptr || t->typeCode != OBJ_ATTACK_TIMER) return;
    if (t->stateTimer > lastResultFrames_ && !log.outcomes.empty() && log.outcomes.back() == 0) {
      log.outcomes.back() = t->state >= 0 ? 1 : -1;
    }
    lastResultFrames_ = t->stateTimer;
    if (t->save0 < lastElapsed_ && t->save1 == bossNumber) {
      log.attacks.push_back(t->save2);
      log.outcomes.push_back(0);
    }
    lastElapsed_ = t->save0;
  }

 private:
  int lastElapsed_ = 0;
  int lastResultFrames_ = 0;
  int lastHitState_ = 0;
};

// Watches the corner formation (event 49) between frames: the most of its
// enemies the stage flow held at once.
struct CornerWatch {
  int most = 0;
  // The formation's enemies held now.
  static int Held() {
    int n = 0;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) n += IsCornerEnemy(i);
    return n;
  }
  void Look() {
    const int n = Held();
    if (n > most) most = n;
  }
  // The formation came whole, and the fights took it away.
  void ExpectCameAndWent() const {
    EXPECT_EQ(most, 4) << "the corner formation came";
    EXPECT_EQ(Held(), 0) << "the corner formation was taken away";
  }
};

// Saves one screenshot (under <build>/screenshots/) the first time `when`
// holds. A frame played without pixels is drawn first.
struct Snapshot {
  const char* name;
  bool taken = false;
  void TakeIf(bool when) {
    if (taken || !when) return;
    taken = true;
    if (gSkipRaster != 0) DrawPlayedFrame();
    std::printf("saved %s\n", SaveHeadlessScreenshot(name).c_str());
  }
};

// An obstacle of the type between depths nearZ and farZ (exclusive), near
// enough to show large, with at least two enemies about.
inline bool ObstacleNearWithEnemies(int type, int nearZ, int farZ) {
  int enemies = 0;
  bool near = false;
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type && s.z > nearZ && s.z < farZ) near = true;
    enemies += s.typeCode != 0 && s.hitClass == HIT_CLASS_ENEMY;
  }
  return near && enemies >= 2;
}

// Whether the boss shows on the screen away from the player's figure, which
// the pilot otherwise keeps in front of it.
inline bool BossInSight(const ObjectSlot& b) {
  const FieldPoint player = ImageBoxCentre(gPlayerSnapshot);
  const int dx = b.screenX - player.x;
  const int dy = b.screenY - player.y;
  return b.lockState != 0 && (dx > 240 || dx < -240 || dy < -360);
}

// The object in the slot while it is of the type; null for a free or
// out-of-range slot or another type.
inline const ObjectSlot* LiveOfType(int slot, int type) {
  const ObjectSlot* s = SlotAt(slot);
  return s != nullptr && s->typeCode == type ? s : nullptr;
}

// The stage flow's boss while it holds the type.
inline const ObjectSlot* FlowBoss(int type) {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return nullptr;
  return LiveOfType(flow->bossSlot, type);
}

class PlayThroughTest : public ::testing::Test {
 protected:
  // The play-throughs play without pixels; the pixels come back after each,
  // also after one that stopped short.
  void SetUp() override {
    StartHeadlessGame();
    gSkipRaster = 1;
    for (int& c : gStageClears) c = -1;
  }
  void TearDown() override {
    gSkipRaster = 0;
    StopPilot();
    EndPlatform();
  }
  // Plays the running stage until the next one starts (within frameLimit
  // frames); its log. With `fightWith` the pilot switches to those options
  // once the boss shows.
  static StageLog PlayStage(int stage, int bossType, int bossNumber,
                            const PilotOptions* fightWith = nullptr,
                            int frameLimit = kStageFrameLimit) {
    StageLog log;
    AttackWatch watch;
    log.frames = RunFramesUntil(
        [&] {
          const bool seenBefore = log.bossSeen;
          watch.Look(bossType, bossNumber, log);
          if (fightWith != nullptr && log.bossSeen && !seenBefore) SetPilot(*fightWith);
          return gStageNumber == stage + 1;
        },
        frameLimit);
    EXPECT_GE(log.frames, 0) << "stage " << stage << " did not end";
    return log;
  }
  // What every boss stage must show: its boss, its attacks in order, each
  // one captured or failed (unless `timeOutsAllowed`: an attack whose time
  // ran out ends without either), the clear counted unless the player was
  // hit, and the next stage started in the same run.
  static void ExpectStagePlayed(int stage, const StageLog& log, const std::vector<int>& attacks,
                                bool timeOutsAllowed = false) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    EXPECT_TRUE(log.bossSeen);
    EXPECT_EQ(log.attacks, attacks);
    for (size_t i = 0; i < log.outcomes.size() && !timeOutsAllowed; ++i) {
      EXPECT_NE(log.outcomes[i], 0) << "attack " << log.attacks[i] << " ran out";
    }
    EXPECT_EQ(gStageClears[stage - 1], log.misses == 0 ? 1 : -1);
    ExpectNextStageStarted(stage);
  }
  // Plays the running bonus stage until the next one starts; its log. The
  // tally's screenshots are saved when `shots` is set.
  static BonusLog PlayBonusStage(int stage, int craftType, bool shots = false) {
    BonusLog log;
    int lastState = -1;
    int lastScore = gScore;
    int lastLives = gLives;
    Snapshot counting{"bonus_tally_counting"};
    Snapshot perfect{"bonus_tally_perfect"};
    log.frames = RunFramesUntil(
        [&] {
          const ObjectSlot* owner = SlotAt(gInputSlot);
          if (owner != nullptr && owner->typeCode == craftType) log.boarded = true;
          const ObjectSlot* tally = nullptr;
          for (const ObjectSlot& s : gObjectSlots) {
            if (s.typeCode == OBJ_BONUS_TALLY) tally = &s;
          }
          if (tally != nullptr) {
            if (log.itemsMade < 0) {
              log.itemsLeft = gStageWork[STAGE_WORK_ITEMS_LEFT];
              log.itemsMade = log.itemsLeft + gStageWork[STAGE_WORK_ITEMS_KIND_0] +
                              gStageWork[STAGE_WORK_ITEMS_KIND_1] +
                              gStageWork[STAGE_WORK_ITEMS_KIND_2];
            }
            if (tally->state == 9 && lastState == 4) {
              log.perfect = true;
              log.scoreAtVerdict = gScore - lastScore;
              log.livesAtVerdict = gLives - lastLives;
            }
            if (shots) {
              counting.TakeIf(tally->state == 2 && gStageWork[STAGE_WORK_ITEMS_KIND_1] <= 5);
              perfect.TakeIf(tally->state == 9 && tally->frameCount >= 30);
            }
            lastState = tally->state;
          } else if (lastState >= 0 && gStageNumber == stage) {
            log.missFlagAfter = gMissFlag != 0;
          }
          lastScore = gScore;
          lastLives = gLives;
          return gStageNumber == stage + 1;
        },
        kStageFrameLimit);
    EXPECT_GE(log.frames, 0) << "stage " << stage << " did not end";
    return log;
  }
  // What every bonus stage must show: the craft boarded, the items placed
  // and all but `missed` collected when the tally came; with none missed
  // the perfect bonus (100000 points besides the frame's distance score,
  // and a life) and the clear, else the miss and no clear; then the next
  // stage, with the flying player owning the input again.
  static void ExpectBonusStagePlayed(int stage, const BonusLog& log, int missed) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const bool perfect = missed == 0;
    EXPECT_TRUE(log.boarded);
    EXPECT_GT(log.itemsMade, 10);
    EXPECT_EQ(log.itemsLeft, missed);
    EXPECT_EQ(log.perfect, perfect);
    if (perfect) {
      EXPECT_GE(log.scoreAtVerdict, 100000);
      EXPECT_LE(log.scoreAtVerdict, 100000 + 20);
      EXPECT_EQ(log.livesAtVerdict, 1);
    }
    EXPECT_EQ(log.missFlagAfter, !perfect);
    EXPECT_EQ(gStageClears[stage - 1], perfect ? 1 : -1);
    ExpectNextStageStarted(stage);
    const ObjectSlot* owner = SlotAt(gInputSlot);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->typeCode, OBJ_PLAYER_FLYING);
  }
  // The stage after `stage` has started in the same run, with its scene and
  // the run's flow object.
  static void ExpectNextStageStarted(int stage) {
    EXPECT_EQ(gStageNumber, stage + 1);
    EXPECT_EQ(gStageReached, stage + 1);
    EXPECT_EQ(gLoadedScene, SceneOfStage(stage + 1));
    const ObjectSlot* flow = SlotAt(gStageFlowSlot);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->typeCode, OBJ_STAGE_FLOW);
  }
  static constexpr int kStageFrameLimit = 20000;
  ScratchDir dir_{true};
};

}  // namespace play_through
