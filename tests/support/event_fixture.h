// The world the event-script tests start from: the headless host, every
// image set 165 x 97, an empty object table with the attack timer in the
// last slot (its boss and attack set to -7, so a started attack shows),
// gBossWork at -1 and gStageWork at 77 (a boss event writes -1 to entries
// 0 and 1), spawn depth 800, player plane 40, scroll 6 and no pan; the
// image sets as a stage's own scene switch cuts them; and the
// read-backs of what an event made (slots, types, whole records). Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"

namespace event_fixture {

// Every image set is 165 x 97: half width 82, ground row 1920 - 97 = 1823.
constexpr int kW = 165;
constexpr int kH = 97;
constexpr int kGround = 1920 - kH;
constexpr int kTimerSlot = 299;  // the attack timer sits in the last slot
constexpr int kAny = INT_MIN;    // field not checked
constexpr int kSheetStages = 19;  // stages 1..18

using Field = int32_t ObjectSlot::*;

// One object an event is expected to make.
struct Obj {
  int type, x, y, z;
  int script = kAny, step = kAny, wait = kAny;  // stored scriptIndex, scriptStep, scriptWait
  std::vector<std::pair<Field, int>> fields = {};
};

// Every image set as the scene switch of `stage` cuts it from the
// placeholder sheets, taken once per stage (in a scratch folder holding the
// assets).
inline const std::vector<ImageSet>& StageSheetSets(int stage) {
  static std::vector<ImageSet> sets[kSheetStages];
  static const std::vector<ImageSet> kNone;
  if (stage < 1 || stage >= kSheetStages) return kNone;
  if (sets[stage].empty()) {
    ScratchDir dir(true);
    SwitchScene(SCENE_STAGE01 + stage - 1);
    sets[stage].assign(gImageSets, gImageSets + IMAGE_SET_COUNT);
    DeleteAllImages(0);
  }
  return sets[stage];
}
// Puts them in place of the image sets (nothing for a stage out of range).
inline void UseStageSheetSets(int stage) {
  const std::vector<ImageSet>& sets = StageSheetSets(stage);
  std::copy(sets.begin(), sets.end(), gImageSets);
}

class EventScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    for (int i = 0; i < IMAGE_SET_COUNT; ++i) {
      gImageSets[i].width = kW;
      gImageSets[i].height = kH;
    }
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ForgetCornerFormation();
    for (auto& row : gBossWork) for (int& v : row) v = -1;
    for (int& v : gStageWork) v = 77;
    gDifficulty = 1;
    gFireInterval = 50;
    gFloorSlot = -1;
    gSpawnZ = 800;
    gPlayerPlaneZ = 40;
    gScrollSpeedZ = 6;
    gPanSpeedX = 0;
    ObjectSlot& t = ResetObjectSlot(gObjectSlots[kTimerSlot]);
    t.typeCode = OBJ_ATTACK_TIMER;
    t.save1 = -7;
    t.save2 = -7;
    gAttackTimerSlot = kTimerSlot;
    gFreeSlotCursor = 0;
  }

  // Slots 0..298 holding objects (the table filler aside), in slot order.
  static std::vector<int> Created() {
    std::vector<int> out;
    for (int i = 0; i < kTimerSlot; ++i) {
      if (gObjectSlots[i].typeCode != 0 && gObjectSlots[i].typeCode != OBJ_DEBRIS) out.push_back(i);
    }
    return out;
  }

  // The objects made, copied out as whole records, in slot order.
  static std::vector<ObjectSlot> CreatedRecords() {
    std::vector<ObjectSlot> out;
    for (int slot : Created()) out.push_back(gObjectSlots[slot]);
    return out;
  }

  // Expects `got` to hold at least one record and to match `want` record
  // for record, byte for byte.
  static void ExpectSameRecords(const std::vector<ObjectSlot>& got,
                                const std::vector<ObjectSlot>& want, const std::string& what) {
    ASSERT_FALSE(got.empty()) << what;
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(ObjectSlot)), 0) << what << " object " << i;
    }
  }

  // Their type codes, in slot order.
  static std::vector<int> CreatedTypes() {
    std::vector<int> out;
    for (int slot : Created()) out.push_back(gObjectSlots[slot].typeCode);
    return out;
  }

  // On a fresh world, `run` (which sets up and plays one event) returns -1
  // and makes exactly `want`, writing no stage work (entry 0 stays 77) and
  // starting no boss attack.
  template <class RunEvent>
  void ExpectPlainEvent(RunEvent run, const std::vector<Obj>& want, const std::string& what) {
    SetUp();
    EXPECT_EQ(run(), -1) << what;
    ExpectObjects(want, what);
    EXPECT_EQ(gStageWork[0], 77) << what;
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7) << what;  // no boss attack
  }

  // On a fresh world with pan 3 at scroll 6 (a shift of -8 * (760 * 3 / 6)
  // = -3040: pixel (200, 150) has planeX 320, eventX -2720, eventY 240),
  // `run` makes an object, the first one made at `x`.
  template <class RunEvent>
  void ExpectFirstXUnderPan(RunEvent run, int x, const std::string& what) {
    SetUp();
    gPanSpeedX = 3;
    run();
    ASSERT_FALSE(Created().empty()) << what;
    EXPECT_EQ(gObjectSlots[Created()[0]].x, x) << what;
  }

  // On fresh worlds at pan 2 (so the pan's shift must come out the same
  // too): `model` plays an event, then `run` plays it again, returning -1
  // and making the same records, byte for byte.
  template <class Model, class RunEvent>
  void ExpectSameAs(Model model, RunEvent run, const std::string& what) {
    SetUp();
    gPanSpeedX = 2;
    model();
    const std::vector<ObjectSlot> want = CreatedRecords();
    SetUp();
    gPanSpeedX = 2;
    EXPECT_EQ(run(), -1) << what;
    ExpectSameRecords(CreatedRecords(), want, what);
  }

  // Leaves only `freeSlots` free slots (the last ones before the timer).
  static void FillTable(int freeSlots) {
    for (int i = 0; i < kTimerSlot - freeSlots; ++i) {
      ResetObjectSlot(gObjectSlots[i]).typeCode = OBJ_DEBRIS;
    }
    gFreeSlotCursor = 0;
  }

  static void ExpectObjects(const std::vector<Obj>& want, const std::string& what) {
    const std::vector<int> got = Created();
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      const ObjectSlot& s = gObjectSlots[got[i]];
      const Obj& w = want[i];
      const std::string at = what + " object " + std::to_string(i);
      EXPECT_EQ(s.typeCode, w.type) << at;
      EXPECT_EQ(s.x, w.x) << at;
      EXPECT_EQ(s.y, w.y) << at;
      EXPECT_EQ(s.z, w.z) << at;
      if (w.script != kAny) {
        EXPECT_EQ(s.scriptIndex, w.script) << at;
      }
      if (w.step != kAny) {
        EXPECT_EQ(s.scriptStep, w.step) << at;
      }
      if (w.wait != kAny) {
        EXPECT_EQ(s.scriptWait, w.wait) << at;
      }
      for (const auto& [field, value] : w.fields) EXPECT_EQ(s.*field, value) << at;
    }
  }
};

// Members of a formation at one point, script `script` from `step` (stored
// as step - 1), waits waitStep * i + 1.
inline std::vector<Obj> Row(int type, int count, int x, int y, int z, int script, int step, int waitStep,
                            std::vector<std::pair<Field, int>> fields = {}) {
  std::vector<Obj> out;
  for (int i = 0; i < count; ++i) {
    out.push_back({type, x, y, z, script, step - 1, waitStep * i + 1, fields});
  }
  return out;
}
// One object on script `script` from `step` after 1 frame.
inline Obj One(int type, int x, int y, int z, int script, int step,
               std::vector<std::pair<Field, int>> fields = {}) {
  return {type, x, y, z, script, step - 1, 1, std::move(fields)};
}
// One object whose script is not checked.
inline Obj Plain(int type, int x, int y, int z, std::vector<std::pair<Field, int>> fields = {}) {
  return {type, x, y, z, kAny, kAny, kAny, std::move(fields)};
}

// A fade spawner at (x, y, z) on script 32 from its start after 1 frame,
// making enemies of type 5 (their image set too) that fire bullets of
// type 2 with the enemy shot.
inline Obj FadeSpawner(int x, int y, int z) {
  return One(OBJ_FADE_SPAWNER, x, y, z, 32, 0,
             {{&ObjectSlot::bulletType, OBJ_BULLET_2},
              {&ObjectSlot::fireSound, SE_ENEMY_SHOT},
              {&ObjectSlot::save2, OBJ_ENEMY_5},
              {&ObjectSlot::imageSet, OBJ_ENEMY_5}});
}

// A magic circle that follows the object in parentSlot, turning `spin`
// degrees a frame.
inline Obj Circle(int x, int y, int z, int parentSlot, int parentType, int spin = 0) {
  return Plain(OBJ_MAGIC_CIRCLE, x, y, z,
               {{&ObjectSlot::state, parentSlot}, {&ObjectSlot::subState, parentType},
                {&ObjectSlot::spriteSpin, spin}, {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0},
                {&ObjectSlot::save2, 1}});
}

}  // namespace event_fixture
