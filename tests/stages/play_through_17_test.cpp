// Stage 17 played by the test pilot on the headless host, with both of its
// bosses fought. From its start: the horizon picture, obstacles and
// formations up to the mid-boss event, boss 17 with its two attacks there
// (the knife column and the hail), shot down, and on to boss 15's first
// form; the pilot breaks both chains, boss 15's three attacks follow, the
// stage is cleared and stage 18 starts. Then boss 17 is brought in on stage
// 17's field as the final stage's sequence brings it, with the timeline
// taken away: it sweeps its stream of knives, stops time twice and is shot
// down; every stop ends, the knives laid out during one all set off
// together, a player hit in a stop gets up and the stop goes on, and time
// runs when the boss is gone. Screenshots of the stage's field, the column,
// boss 15's orbit, the sweep, the stop with its knives laid out and the
// stop going on after the player got up are saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "bosses/services.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::BossInSight;
using play_through::CornerWatch;
using play_through::FlowBoss;
using play_through::LiveOfType;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

// An attack has run a second, the player stands with no restart caption,
// and the boss shows well clear of the player's figure: a fair picture.
bool AttackOnShow(const ObjectSlot& boss) {
  const ObjectSlot* t = SlotAt(gAttackTimerSlot);
  if (gHitState != 0 || CountOfType(OBJ_RESPAWN_CAPTION) != 0) return false;
  if (t == nullptr || t->typeCode != OBJ_ATTACK_TIMER || t->save0 <= 60) return false;
  const FieldPoint player = ImageBoxCentre(gPlayerSnapshot);
  const int dx = boss.screenX - player.x;
  return BossInSight(boss) && (dx > 640 || dx < -640);
}

void PrintOutcomes(int boss, const StageLog& log) {
  for (size_t i = 0; i < log.outcomes.size(); ++i) {
    std::printf("boss %d attack %d: %s\n", boss, log.attacks[i],
                log.outcomes[i] > 0 ? "captured" : log.outcomes[i] < 0 ? "failed" : "ran out");
  }
}

// The pilot that beats both bosses of the stage: it aims at boss 17 first
// while it can be hurt (the minions it sends would draw the aim away).
const PilotOptions kStageSeventeenPilot{.keepLives = true, .preferredTarget = OBJ_BOSS17};

TEST_F(PlayThroughTest, StageSeventeenThroughBossSeventeenAndBossFifteenIntoStageEighteen) {
  StartRunAtStage(17, 1);
  SetPilot(kStageSeventeenPilot);
  Snapshot field{"stage17_field"};
  Snapshot column{"boss17_attack4"};
  bool pictureSeen = false;
  bool met = false;
  bool gone = false;
  bool midBossInPlace = false;
  int firstAttackTitle = -1;
  StageLog mid;
  AttackWatch midWatch;
  CornerWatch corners;
  const int frames = RunFramesUntil(
      [&] {
        midWatch.Look(OBJ_BOSS17, 17, mid);
        corners.Look();
        pictureSeen = pictureSeen || LiveOfType(gStageWork[STAGE_WORK_HORIZON_PICTURE], OBJ_HORIZON_PICTURE);
        field.TakeIf(gTimelineIndex > 600 && CountOfType(OBJ_OBSTACLE_2) + CountOfType(OBJ_OBSTACLE_1) > 0);
        const ObjectSlot* b = FlowBoss(OBJ_BOSS17);
        if (b != nullptr && !met) {
          met = true;
          midBossInPlace = gTimelineIndex == 1501;
          if (const ObjectSlot* t = SlotAt(gAttackTimerSlot)) {
            firstAttackTitle = t->save1 * 100 + t->save2;
          }
        }
        gone = gone || (met && CountOfType(OBJ_BOSS17) == 0);
        column.TakeIf(b != nullptr && b->state == 51 && AttackOnShow(*b) &&
                      CountOfType(OBJ_BOSS17_BULLET) >= 5);
        return FlowBoss(OBJ_BOSS15_FIRST_FORM) != nullptr;
      },
      40000);
  ASSERT_GE(frames, 0) << "stage 17 did not reach boss 15's first form";
  EXPECT_TRUE(pictureSeen);
  EXPECT_TRUE(field.taken);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE17);
  EXPECT_TRUE(met);
  EXPECT_TRUE(midBossInPlace);
  EXPECT_EQ(firstAttackTitle, 1704);  // the mid-boss opens with its attack 4
  EXPECT_TRUE(gone);
  EXPECT_EQ(mid.attacks, (std::vector<int>{4, 5}));
  for (size_t i = 0; i < mid.outcomes.size(); ++i) {
    EXPECT_NE(mid.outcomes[i], 0) << "boss 17's attack " << mid.attacks[i] << " ran out";
  }
  PrintOutcomes(17, mid);
  EXPECT_EQ(gFreezeFlag, 0);  // the mid-boss never stops time
  EXPECT_TRUE(column.taken);
  EXPECT_EQ(gTimelineIndex, 3201);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 2);  // two chains
  EXPECT_EQ(gStageNumber, 17);

  // Both chains broken, boss 15 and its attacks, the clear.
  Snapshot orbit{"boss15_attack2"};
  StageLog seventeen;
  AttackWatch watch;
  bool pictureAgain = false;
  const int end = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS15, 15, seventeen);
        corners.Look();
        pictureAgain = pictureAgain || (CountOfType(OBJ_BOSS15) > 0 && CountOfType(OBJ_HORIZON_PICTURE) > 0);
        const ObjectSlot* b = LiveOfType(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], OBJ_BOSS15);
        orbit.TakeIf(b != nullptr && b->state == 5 && AttackOnShow(*b) &&
                     CountOfType(OBJ_TURRET) >= 4 && CountOfType(OBJ_BULLET_4) >= 4);
        return gStageNumber == 18;
      },
      30000);
  EXPECT_GE(end, 0) << "stage 17 did not end";
  EXPECT_TRUE(pictureAgain);
  EXPECT_TRUE(orbit.taken);
  PrintOutcomes(15, seventeen);
  std::printf("stage 17: %d frames to the first form, %d more to stage 18, %d misses\n", frames, end,
              mid.misses + seventeen.misses);
  // The clear counts the misses of the whole stage; attack 0 (the chains)
  // began before this watch did.
  seventeen.misses += mid.misses;
  ExpectStagePlayed(17, seventeen, {1, 2, 3});
  corners.ExpectCameAndWent();
}

// Watches the knives through the end of each stop: the ones that stood
// still in it, and how many of them moved within the pass that ended it and
// the next (those in slots before the boss's move in the next).
struct KnifeWatch {
  struct Release {
    int held, moved;
  };
  std::vector<Release> releases;
  void Look() {
    if (pending_) {
      int moved = 0;
      for (const auto& [slot, z] : held_) {
        const ObjectSlot& s = gObjectSlots[slot];
        moved += s.typeCode == OBJ_BOSS17_BULLET && s.z != z;
      }
      releases.push_back({static_cast<int>(held_.size()), moved});
      pending_ = false;
    }
    if (wasFrozen_ && gFreezeFlag == 0) {
      held_.clear();
      for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
        if (gObjectSlots[i].typeCode == OBJ_BOSS17_BULLET && type_[i] == OBJ_BOSS17_BULLET) {
          held_.push_back({i, z_[i]});
        }
      }
      pending_ = true;
    }
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      type_[i] = gObjectSlots[i].typeCode;
      z_[i] = gObjectSlots[i].z;
    }
    wasFrozen_ = gFreezeFlag != 0;
  }

 private:
  int z_[OBJECT_SLOT_COUNT] = {};
  int type_[OBJECT_SLOT_COUNT] = {};
  std::vector<std::pair<int, int>> held_;
  bool pending_ = false;
  bool wasFrozen_ = false;
};

TEST_F(PlayThroughTest, BossSeventeenStopsTimeTwiceAndIsShotDown) {
  StartRunAtStage(17, 1);
  SetPilot(kStageSeventeenPilot);
  ASSERT_EQ(RunFramesUntil([] { return false; }, 60), -1);
  // The timeline sends nothing more: the boss comes as the final stage's
  // sequence brings it, after starting its first attack.
  ObjectSlot* flow = SlotAt(gStageFlowSlot);
  ASSERT_NE(flow, nullptr);
  flow->typeCode = 0;
  StartBossAttack(17, 1);
  const int boss = CreateObject(OBJ_BOSS17, 1280, 960, gSpawnZ - 80);
  ASSERT_GE(boss, 0);
  ObjectSlot& b = gObjectSlots[boss];
  b.scriptIndex = 14;
  b.scriptStep = -1;
  b.scriptWait = 1;
  Snapshot sweep{"boss17_attack1"};
  Snapshot stop{"boss17_time_stop"};
  Snapshot upAgain{"boss17_time_stop_after_hit"};
  StageLog log;
  AttackWatch watch;
  KnifeWatch knives;
  int stops = 0;
  int longestStop = 0;
  int stopFrames = 0;
  int hitsInStops = 0;     // the player went down while time stood still
  int stopsGoneOn = 0;     // and was back up while it still stood
  bool downInStop = false;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS17, 17, log);
        knives.Look();
        const bool alive = b.typeCode == OBJ_BOSS17;
        if (gFreezeFlag != 0) {
          if (stopFrames == 0) ++stops;
          ++stopFrames;
          // Ten frames into the first stop a bullet of the frozen spray
          // stands on the player's plane at the player's centre (as one that
          // reached the plane as time stopped): the player is hit in the
          // stop.
          if (stops == 1 && stopFrames == 10) {
            const ObjectSlot* player = SlotAt(gInputSlot);
            for (ObjectSlot& s : gObjectSlots) {
              if (s.typeCode != OBJ_BULLET_5 || player == nullptr) continue;
              s.x = player->x + (player->hitX1 + player->hitX2) / 2;
              s.y = player->y + (player->hitY1 + player->hitY2) / 2;
              s.z = player->z;
              s.offPlane = 0;
                            break;
            }
          }
          if (stopFrames > longestStop) longestStop = stopFrames;
          if (gHitState != 0 && !downInStop) {
            downInStop = true;
            ++hitsInStops;
          }
          if (gHitState == 0 && downInStop) {
            downInStop = false;
            ++stopsGoneOn;
          }
        } else {
          stopFrames = 0;
          downInStop = false;
        }
        sweep.TakeIf(alive && b.state == 4 && b.stateTimer > 30 && AttackOnShow(b) &&
                     CountOfType(OBJ_BOSS17_BULLET) >= 6);
        const bool laidOut = alive && (b.state == 5 || b.state == 6) && gFreezeFlag != 0 &&
                             b.stateTimer % 420 >= 160 && CountOfType(OBJ_BOSS17_BULLET) >= 25;
        stop.TakeIf(laidOut && gHitState == 0 && CountOfType(OBJ_RESPAWN_CAPTION) == 0);
        upAgain.TakeIf(laidOut && gHitState == 0 && CountOfType(OBJ_RESPAWN_CAPTION) != 0);
        return !alive;
      },
      30000);
  ASSERT_GE(frames, 0) << "boss 17 was not shot down";
  EXPECT_EQ(gFreezeFlag, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(log.attacks, (std::vector<int>{1, 2, 3}));
  PrintOutcomes(17, log);
  std::printf("boss 17: %d frames, %d stops, %d misses, %d in a stop, %d stops went on after\n", frames,
              stops, log.misses, hitsInStops, stopsGoneOn);
  EXPECT_GE(stops, 2);
  // The player hit in the first stop got up and that stop went on; a stop
  // lasts 120 frames, longer only while the player is down.
  EXPECT_GE(hitsInStops, 1);
  EXPECT_EQ(stopsGoneOn, hitsInStops);
  EXPECT_GT(longestStop, 120);
  // The knives laid out in a stop all set off when it ends.
  EXPECT_FALSE(knives.releases.empty());
  for (const KnifeWatch::Release& r : knives.releases) {
    EXPECT_GE(r.held, 20);
    EXPECT_EQ(r.moved, r.held);
  }
  EXPECT_TRUE(sweep.taken);
  EXPECT_TRUE(stop.taken);
  EXPECT_TRUE(upAgain.taken);
  // Time runs on after the fight.
  ASSERT_EQ(RunFramesUntil([] { return false; }, 10), -1);
  EXPECT_EQ(gFreezeFlag, 0);
}

}  // namespace
