// The object table: slot record, reset, free-slot search, factory frame,
// table clearing and slot references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/object.h"
#include "core/object_init.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Each test starts with zeroed slots, no kept object, the cursor at slot 0, an empty draw order
// list and stage 1. Tests that expect the first creation in slot 0 depend on this.
class ObjectTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    // A reset keeps int 89, so without this wipe a value stored there by one test would reach the
    // next. The clear below then writes the reset values and puts the cursor at 0.
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      std::memset(&gObjectSlots[i], 0, sizeof(ObjectSlot));
    }
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    gStageNumber = 1;
  }
  // Marks every slot as live.
  static void FillTable() {
    // A nonzero type code is what makes a slot count as taken. The cursor and the draw order list
    // are not touched.
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) gObjectSlots[i].typeCode = OBJ_ENEMY_1;
  }
  // Copies only the first gDrawOrderCount entries, as whatever lies past the count is not part of
  // the list.
  static std::vector<int32_t> DrawOrder() {
    return std::vector<int32_t>(gDrawOrderList, gDrawOrderList + gDrawOrderCount);
  }
};

// The reset value of every int 0..88 (ints 4-5 are the scale 1.0).
std::vector<int32_t> ResetInts() {
  // The index is the int number in the record. There are 89 entries, not 90, because a reset
  // leaves int 89 as it was.
  std::vector<int32_t> v(89, 0);
  v[19] = 255;  // alpha
  v[20] = 255;  // alphaTarget
  v[26] = 16;   // speed
  v[27] = 4;    // accel
  v[28] = 1;
  v[30] = -1;   // imageHandle
  v[32] = 1;    // animFrames
  v[34] = 4;    // animPeriod
  v[35] = 1;    // blinkPeriod
  v[36] = 1;    // animLoop
  v[40] = -1;
  v[43] = -1;
  v[46] = -1;   // steering periods
  v[53] = -1;   // bossSlot
  v[54] = 100;  // layer
  v[62] = 1;    // offPlane
  v[65] = 1;
  v[66] = 1;    // hit points
  v[73] = -1;   // waitKind
  v[82] = -1;
  v[83] = -1;
  v[84] = -1;
  v[85] = -1;   // sounds
  v[88] = 1;    // noGroundClamp
  return v;
}

void ExpectFreshlyReset(const ObjectSlot& s, const std::string& what) {
  const std::vector<int32_t> want = ResetInts();
  for (int i = 0; i < 89; ++i) {
    // These two ints are the halves of one double, so they are checked together through scale
    // after the loop.
    if (i == 4 || i == 5) continue;
    EXPECT_EQ(GetSlotInt(s, i), want[i]) << what << ": int " << i;
  }
  EXPECT_EQ(s.scale, 1.0) << what;
}

TEST_F(ObjectTableTest, RecordIsNinetyIntsWithTheScaleInIntsFourAndFive) {
  ObjectSlot s{};
  s.scale = 2.5;
  s.typeCode = 123;
  s.spare89 = -7;
  EXPECT_EQ(GetSlotInt(s, 50), 123);
  EXPECT_EQ(GetSlotInt(s, 89), -7);
  double d;
  // The two ints are joined in memory order and copied into a double, which gives back 2.5 only if
  // scale fills exactly ints 4 and 5.
  const int32_t halves[2] = {GetSlotInt(s, 4), GetSlotInt(s, 5)};
  std::memcpy(&d, halves, sizeof(d));
  EXPECT_EQ(d, 2.5);
  // Writing by index reaches the named field; a bad index is ignored.
  SetSlotInt(s, 61, 3);
  EXPECT_EQ(s.guard, 3);
  // The last valid index is 89, so 90 is the first one past the end. Reading it gives 0, not the
  // 99 written here.
  SetSlotInt(s, 90, 99);
  SetSlotInt(s, -1, 99);
  EXPECT_EQ(GetSlotInt(s, 90), 0);
  // Copied whole, the record keeps all 90 ints.
  ObjectSlot copy = s;
  EXPECT_EQ(std::memcmp(&copy, &s, sizeof(ObjectSlot)), 0);
}

TEST_F(ObjectTableTest, ResetWritesEveryFieldButKeepsInt89) {
  ObjectSlot s;
  // The fill makes every int 0x5A5A5A5A, which matches no reset value, so a field that the reset
  // skips shows up.
  std::memset(&s, 0x5A, sizeof(s));
  ResetObjectSlot(s);
  ExpectFreshlyReset(s, "reset record");
  EXPECT_EQ(s.spare89, 0x5A5A5A5A);
}

TEST_F(ObjectTableTest, CreationsTakeTheNextFreeSlotAndReuseTheSlotAtTheCursorFirst) {
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 0);
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 1);
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 2);
  // Slot 2 is freed at the cursor: it is taken before slot 3.
  gObjectSlots[2].typeCode = 0;
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 2);
  // Slot 0 freed behind the cursor is taken only after the wrap.
  gObjectSlots[0].typeCode = 0;
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 3);
  // Fills slots 4 to 299 and leaves the cursor at the end. Slot 0 is then the only free one, and
  // the next search has to wrap to find it.
  for (int i = 4; i < OBJECT_SLOT_COUNT; ++i) CreateObject(OBJ_ENEMY_1, 0, 0, 400);
  EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 400), 0);
}

TEST_F(ObjectTableTest, CursorOutsideTheTableStartsAgainAtZero) {
  for (int bad : {-5, 300, 100000}) {
    ClearObjectsExcept(-1);
    // Set after the clear, which itself puts the cursor back to 0.
    gFreeSlotCursor = bad;
    EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 0), 0) << bad;
  }
}

TEST_F(ObjectTableTest, AReusedSlotIsResetButKeepsInt89) {
  const int slot = CreateObject(OBJ_ENEMY_1, 10, 20, 300);
  ASSERT_GE(slot, 0);
  ObjectSlot& s = gObjectSlots[slot];
  s.spare89 = 4242;
  s.timer = 77;
  // Frees the slot without resetting it, so timer still holds 77 until the next creation. The
  // cursor still points here, which is why the same slot comes back.
  s.typeCode = 0;
  ASSERT_EQ(CreateObject(OBJ_DEBRIS, 0, 0, 0), slot);
  EXPECT_EQ(s.timer, 0);
  EXPECT_EQ(s.spare89, 4242);
}

// A short silent WAV, loaded as the refusal sound, shows whether the
// refusal plays.
std::vector<unsigned char> SilentWav(int frames) {
  std::vector<unsigned char> b;
  // WAV numbers are stored low byte first, so 44100 (0xAC44) goes out as 44 AC 00 00.
  auto put32 = [&b](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
  auto put16 = [&b](uint32_t v) { for (int i = 0; i < 2; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
  // One frame is two channels of two bytes each, so 44100 frames need 176400 bytes.
  const uint32_t data = static_cast<uint32_t>(frames) * 4;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, so 36 of them count,
  // plus the samples.
  put32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(data);
  b.resize(b.size() + data, 0);
  return b;
}

TEST_F(ObjectTableTest, FullTableRefusesWithSoundAndLeavesEverythingAsItWas) {
  ScratchDir dir;
  // 44100 frames last one second, long enough for the sound to be still playing when it is checked
  // at the end.
  const std::vector<unsigned char> wav = SilentWav(44100);
  ASSERT_EQ(WritePlainFile("refused.wav", wav.data(), static_cast<int>(wav.size())), 0);
  const int handle = LoadSound("refused.wav", 3, -1);
  ASSERT_GE(handle, 0) << "the headless host loads a plain WAV";
  const int savedHandle = gSoundHandles[SE_REFUSED];
  gSoundHandles[SE_REFUSED] = handle;

  FillTable();
  // A cursor in the middle of the table shows both a step forward and a fall back to 0.
  gFreeSlotCursor = 123;
  // Each slot gets its own timer value, so a reset or overwritten slot can be told from the
  // others.
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) gObjectSlots[i].timer = i;
  const int drawn = gDrawOrderCount;
  for (int type : {OBJ_ENEMY_1, OBJ_BOSS01, OBJ_BOSS02, OBJ_FLOOR, OBJ_SKY_BACKDROP}) {
    EXPECT_EQ(CreateObject(type, 1, 2, 3), -1) << type;
    EXPECT_EQ(gFreeSlotCursor, 123) << type;
  }
  EXPECT_EQ(gDrawOrderCount, drawn);
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) EXPECT_EQ(gObjectSlots[i].timer, i);
  EXPECT_EQ(CheckSoundPlaying(handle), 1);
  // The old handle goes back before the sound is deleted, so the table does not keep a deleted
  // handle.
  gSoundHandles[SE_REFUSED] = savedHandle;
  DeleteSound(handle, 0);
}

TEST_F(ObjectTableTest, TypeWithoutInitialisationCreatesNothing) {
  // Codes the factory does not know: nothing is made and -1 comes back.
  for (int type : {2, 6, 10, 11, 12, 14, 15, 16, 22, 23, 24, 30, 31, 32, 0, -4, 42, 129, 200, 206, 1000}) {
    // The creation that ends each round takes slot 0 and adds a draw order entry, so both must be
    // cleared before the next type.
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    EXPECT_EQ(CreateObject(type, 5, 6, 7), -1) << type;
    EXPECT_EQ(gObjectSlots[0].typeCode, 0) << type;
    EXPECT_EQ(gDrawOrderCount, 0) << type;
    // The slot is still free, so the next real creation takes it.
    EXPECT_EQ(CreateObject(OBJ_ENEMY_1, 0, 0, 0), 0) << type;
  }
}

TEST_F(ObjectTableTest, EveryCodeOfTheListExceptTheUnusedOnesHasAnInitialisation) {
  const std::vector<int> unused = {2, 6, 10, 11, 12, 14, 15, 16, 22, 23, 24, 30, 31, 32};
  int known = 0;
  for (int code : kObjectTypeCodes) {
    const bool isUnused = std::find(unused.begin(), unused.end(), code) != unused.end();
    // A row must exist exactly when the code is not in the unused list, so a missing row and an
    // unexpected one both fail.
    EXPECT_EQ(FindObjectInitRow(code) != nullptr, !isUnused) << code;
    if (!isUnused) ++known;
  }
  EXPECT_EQ(known, 156 - 14);
  int rows = 0;
  ObjectInitRows(&rows);
  // The loop above looks only at listed codes. A row for a code outside the list would make this
  // total larger than 142.
  EXPECT_EQ(rows, known);
}

TEST_F(ObjectTableTest, CreationAppendsTheDrawOrderKeyOfItsDepth) {
  gImageSets[OBJ_PLAYER_FLYING].width = 160;
  gImageSets[OBJ_PLAYER_FLYING].height = 96;
  const int a = CreateObject(OBJ_ENEMY_1, 0, 0, 800);
  const int b = CreateObject(OBJ_PLAYER_FLYING, 1280, 1920, 0);   // depth: the player's plane
  const int c = CreateObject(OBJ_HUD, 0, 0, 0);
  const int d = CreateObject(OBJ_ENEMY_1, 0, 0, -3);
  std::vector<int32_t> want = {MakeOrderKey(800, a), MakeOrderKey(40, b),
                               MakeOrderKey(0, c), MakeOrderKey(-3, d)};
  EXPECT_EQ(DrawOrder(), want);
  // The depth sits above the low 16 bits and the slot is added below it: depth 800 in slot 0 gives
  // 52428800.
  EXPECT_EQ(want[0], (800 << 16) + a);
}

TEST_F(ObjectTableTest, ClearObjectsExceptKeepsOneSlotAndResetsTheCursor) {
  struct Case { int keep; int liveBefore; int firstAfter; };
  // Keeping slot 5 leaves slot 0 free for the next creation, while keeping slot 0 pushes it to 1.
  // Both -1 and 300 name no slot, so nothing is kept; 299 is the last slot of a full table.
  const Case cases[] = {{5, 9, 0}, {0, 9, 1}, {-1, 9, 0}, {300, 9, 0}, {299, 300, 0}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    for (int i = 0; i < c.liveBefore; ++i) {
      ASSERT_GE(CreateObject(OBJ_ENEMY_2, 100 + i, 200, 300), 0);
      gObjectSlots[i].timer = 1000 + i;
    }
    ObjectSlot kept{};
    // The copy is taken before the clear, and only for a valid index, since -1 and 300 would read
    // outside the table.
    if (IsValidSlot(c.keep)) kept = gObjectSlots[c.keep];
    ClearObjectsExcept(c.keep);
    EXPECT_EQ(gFreeSlotCursor, 0) << c.keep;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (i == c.keep) {
        EXPECT_EQ(std::memcmp(&gObjectSlots[i], &kept, sizeof(ObjectSlot)), 0) << c.keep;
      } else if (i < c.liveBefore) {
        ExpectFreshlyReset(gObjectSlots[i], "slot " + std::to_string(i));
      }
    }
    EXPECT_EQ(CreateObject(OBJ_ENEMY_2, 0, 0, 0), c.firstAfter) << c.keep;
  }
}

TEST_F(ObjectTableTest, ClearingLeavesDrawOrderAndWorkTablesAlone) {
  CreateObject(OBJ_ENEMY_1, 0, 0, 100);
  gBossWork[3][4] = 77;
  gStageWork[9] = 78;
  const int listed = gDrawOrderCount;
  ClearObjectsExcept(-1);
  EXPECT_EQ(gDrawOrderCount, listed);
  EXPECT_EQ(gBossWork[3][4], 77);
  EXPECT_EQ(gStageWork[9], 78);
}

TEST_F(ObjectTableTest, SlotRefFollowsTheTypeCodeTakenWithIt) {
  const int slot = CreateObject(OBJ_ENEMY_3, 0, 0, 0);
  const SlotRef ref = MakeSlotRef(slot);
  EXPECT_EQ(ref.slot, slot);
  EXPECT_EQ(ref.typeCode, OBJ_ENEMY_3);
  EXPECT_TRUE(SlotRefAlive(ref));
  gObjectSlots[slot].typeCode = 0;
  EXPECT_FALSE(SlotRefAlive(ref));
  // Reused by another type: still gone for the holder.
  ASSERT_EQ(CreateObject(OBJ_ENEMY_4, 0, 0, 0), slot);
  EXPECT_FALSE(SlotRefAlive(ref));
  // A reference outside the table is not alive, even when its type code is 0 like that of a free
  // slot.
  EXPECT_FALSE(SlotRefAlive(SlotRef{-1, 0}));
  EXPECT_FALSE(SlotRefAlive(SlotRef{300, OBJ_ENEMY_4}));
  EXPECT_EQ(MakeSlotRef(-3).slot, -1);
  EXPECT_EQ(MakeSlotRef(300).slot, -1);
}

TEST_F(ObjectTableTest, StartUpResetClearsTheWorldAndDrawsOneRandomNumber) {
  for (int i = 0; i < 10; ++i) CreateObject(OBJ_ENEMY_1, 0, 0, 0);
  gObjectSlots[4].spare89 = 99;
  gFreezeFlag = 1;
  gRequestedScene = SCENE_LOGO;
  gLoadedScene = SCENE_NONE;
  SeedRandom(777);
  // Draws the two numbers that follow the seed, then seeds again so the reset sees the same
  // sequence. The first must end up in gFrameCounter; getting the second afterwards proves that
  // the reset drew just one.
  const int expected = GetRandomUpTo(65535);
  const int next = GetRandomUpTo(1000);
  SeedRandom(777);
  EXPECT_EQ(ResetObjectTable(), 0);
  EXPECT_EQ(gFrameCounter, expected);
  EXPECT_EQ(GetRandomUpTo(1000), next);
  EXPECT_EQ(gFreezeFlag, 0);
  EXPECT_EQ(gLoadedScene, SCENE_LOGO);
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) EXPECT_EQ(gObjectSlots[i].typeCode, 0);
  EXPECT_EQ(gObjectSlots[4].spare89, 99);
  // The player record is reset with it.
  EXPECT_EQ(gBossWork[0][0], -1);
  EXPECT_EQ(gBossWork[9][9], -1);
}

}  // namespace
