// The fallen player (fall, lying, getting up, respawn, last life and the
// continue hand-over), the dropped hat and the riding figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::SilentMonoWav;
using world_fixture::SetSetSize;
using world_fixture::FirstOfType;

constexpr int kPlayerSize = 256;      // flying and fallen player, unless a test changes set 35
constexpr int kHatW = 64;
constexpr int kHatH = 100;
constexpr int kFigureH = 200;

// The tests work directly on slots of gObjectSlots and on the game's globals, so SetUp puts every
// value they rely on back to a known start. A typical test builds a player with MakeFallen or
// MakeStanding, advances it with Step and reads the slot again. The dying player's state runs 1 in
// the air, 2 landed, 3 lying, 4 getting up, 5 standing.
class PlayerDownTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // Sizes must be set before any object is used, since the expected ground row, clamps and
    // cursor positions below are all worked out from them.
    SetSetSize(OBJ_PLAYER_FLYING, kPlayerSize, kPlayerSize);
    SetSetSize(OBJ_PLAYER_DYING, kPlayerSize, kPlayerSize);
    SetSetSize(OBJ_PLAYER_HAT, kHatW, kHatH);
    SetSetSize(OBJ_PLAYER_CARRIED, 160, kFigureH);
    SetSetSize(OBJ_PLAYER_FREE_FLIGHT, 400, 300);
    SetSetSize(OBJ_PLAYER_VEHICLE, 600, 400);
    world_fixture::ResetPlayerTables();
    gScrollSpeedZ = 0;
    gPanSpeedX = 0;
    gHitState = 0;
    gFreezeFlag = 0;
    gMissFlag = 0;
    gLives = 2;
    gContinues = 3;
    gReplayState = REPLAY_OFF;
    gVoicesOn = 1;
    gRunning = 1;
    gSavedInputSlot = -1;
    gSpawnZ = 800;
    gInputSlot = -1;
    gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
    ASSERT_GE(gAimCursorSlot, 0);
    world_fixture::ClearSoundHandles();
    // The sound is loaded by file name, so the file has to be written first. With a real handle in
    // SE_VOICE_READY the tests can ask whether the voice is playing.
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    gSoundHandles[SE_VOICE_READY] = LoadSound("effect.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_VOICE_READY], 0);
  }
  // gRunning is global and the full-table test leaves it at 0, so it is set back to 1 here for
  // whatever test runs next.
  void TearDown() override {
    world_fixture::ClearSoundHandles();
    gRunning = 1;
  }

  static ObjectSlot& S(int slot) { return gObjectSlots[slot]; }
  static ObjectSlot& Cursor() { return gObjectSlots[gAimCursorSlot]; }

  // The player's form as the hit test leaves it at (x, y), with a hat.
  int MakeFallen(int x, int y, int pan = 7, int scroll = 6) {
    const int slot = CreateObject(OBJ_PLAYER_DYING, 0, 0, 0);
    EXPECT_GE(slot, 0);
    ObjectSlot& s = S(slot);
    // Position and state are written after creation, so the test starts from exactly these values
    // whatever CreateObject set up.
    s.x = x;
    s.y = y;
    s.state = 0;
    s.frameCount = 0;
    // save0 and save1 carry the pan and scroll speeds that were stopped by the fall. The live
    // globals are zeroed below, so a test that later reads 7 and 6 there knows they came from the
    // slot.
    s.save0 = pan;
    s.save1 = scroll;
    hat_ = CreateObject(OBJ_PLAYER_HAT, x + 128, y + 128, 40);
    EXPECT_GE(hat_, 0);
    // save2 links the body to its hat by slot number. The body removes the hat through this link
    // while getting up, and a respawn sets it to -1.
    s.save2 = hat_;
    gInputSlot = slot;
    gHitState = 2;
    gPanSpeedX = 0;
    gScrollSpeedZ = 0;
    return slot;
  }
  // The fallen player standing up (phase 5) with frameCount frames behind it.
  int MakeStanding(int frameCount) {
    // 1920 - 256 = 1664 is the top row of a player lying or standing on the ground.
    const int slot = MakeFallen(1000, 1920 - kPlayerSize);
    S(slot).state = 5;
    S(slot).frameCount = frameCount;
    S(slot).animFrame = 39;
    return slot;
  }
  // One frame of the update pass for one slot: age it, then update it.
  static int Step(int slot, int (*update)(int)) {
    // The age goes up before the update runs, so a test that wants the update to see frame 60
    // stores 59. The count wraps from 65535 to 0.
    ObjectSlot& s = S(slot);
    s.frameCount = (s.frameCount + 1) % 65536;
    return update(slot);
  }
  // Call this after creating the objects a test needs, because no slot is left for them
  // afterwards.
  static void FillTable() { world_fixture::FillFreeSlots(OBJ_SPARKLE); }

  ScratchDir dir_;
  std::vector<unsigned char> wav_ = SilentMonoWav();
  int hat_ = -1;
};

TEST_F(PlayerDownTest, OnlyTheInputOwnerActs) {
  const int slot = MakeFallen(1000, 1000);
  gInputSlot = gAimCursorSlot;
  // A copy, not a reference, for the byte comparison below. UpdateDyingPlayer is called directly
  // because Step would change frameCount and make the comparison fail.
  const ObjectSlot before = S(slot);
  EXPECT_EQ(UpdateDyingPlayer(slot), -1);
  EXPECT_EQ(std::memcmp(&before, &S(slot), sizeof(ObjectSlot)), 0);
  // Slot numbers just outside both ends of the table must be refused with -1 as well.
  EXPECT_EQ(UpdateDyingPlayer(-1), -1);
  EXPECT_EQ(UpdateDyingPlayer(OBJECT_SLOT_COUNT), -1);
}

TEST_F(PlayerDownTest, FallLieGetUpAndRespawnOnTime) {
  const int slot = MakeFallen(1000, 1000, 7, 6);
  const int ground = 1920 - kPlayerSize;
  // Each variable keeps the first frame on which its event was seen; -1 means not yet. Later
  // checks compare differences from landed, so they do not depend on how long the fall takes.
  int landed = -1, lying = -1, miss = -1, up = -1, hatGone = -1, voice = -1, respawn = -1;
  std::vector<int> frames;
  int velY = -20;
  for (int frame = 1; frame <= 400 && respawn < 0; ++frame) {
    // Stopping the voice before each update means that a playing voice afterwards was started by
    // this very update.
    StopSoundHandle(gSoundHandles[SE_VOICE_READY]);
    // The hat slot is freed partway through getting up, so it is stepped only while it still holds
    // a hat.
    if (S(hat_).typeCode == OBJ_PLAYER_HAT) Step(hat_, UpdateDroppedHat);
    ASSERT_EQ(Step(slot, UpdateDyingPlayer), 0);
    const ObjectSlot& s = S(slot);
    // landed is set further down, so the landing frame itself still passes through these speed
    // checks.
    if (landed < 0) {
      // In the air: gravity 1 per frame, frames by vertical speed.
      ASSERT_EQ(s.velY, velY) << frame;
      ASSERT_EQ(s.velX, 0);
      // The fall speed starts at -20, grows by 1 per update and stops growing at 40.
      velY = velY + 1 > 40 ? 40 : velY + 1;
      if (s.state == 1) {
        const int expected = s.velY < -10 ? 28 : s.velY < 10 ? 29 : s.velY < 20 ? 30 : 31;
        ASSERT_EQ(s.animFrame, expected) << frame;
      }
    }
    // Only changes are stored, so the list must come out as 28 to 39 with no frame skipped,
    // repeated or out of order.
    if (frames.empty() || frames.back() != s.animFrame) frames.push_back(s.animFrame);
    if (landed < 0 && s.state == 2) landed = frame;
    if (lying < 0 && s.state == 3) lying = frame;
    if (miss < 0 && gMissFlag == 1) miss = frame;
    if (up < 0 && s.state == 5) up = frame;
    if (hatGone < 0 && S(hat_).typeCode == 0) hatGone = frame;
    if (voice < 0 && CheckSoundPlaying(gSoundHandles[SE_VOICE_READY]) == 1) voice = frame;
    if (s.typeCode == OBJ_PLAYER_FLYING) respawn = frame;
    if (landed > 0 && s.typeCode == OBJ_PLAYER_DYING) {
      ASSERT_EQ(s.y, ground) << frame;
    }
  }
  ASSERT_GT(landed, 0);
  // Counted from the landing: lying at 24, the miss flag 60 later at 84, standing 32 later at 116,
  // and the respawn 60 after that at 176.
  EXPECT_EQ(lying - landed, 24);
  EXPECT_EQ(miss - landed, 84);
  EXPECT_EQ(up - landed, 84 + 32);
  EXPECT_EQ(voice, up);
  // Getting up takes four animation steps of 8 frames, 36 to 39. The hat disappears with the
  // second one, frame 37, at 84 + 16 = 100.
  EXPECT_EQ(hatGone - landed, 84 + 16);
  EXPECT_EQ(respawn - landed, 24 + 60 + 32 + 60);
  EXPECT_EQ(frames, (std::vector<int>{28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));

  // The respawn: one life, the flying player in the same slot, invulnerable.
  const ObjectSlot& s = S(slot);
  EXPECT_EQ(gLives, 1);
  EXPECT_EQ(s.typeCode, OBJ_PLAYER_FLYING);
  EXPECT_EQ(s.stateTimer, 120);
  EXPECT_EQ(s.subState, 0);
  EXPECT_EQ(s.guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(s.state, 1);
  EXPECT_EQ(s.animPeriod, 4);
  EXPECT_EQ(gHitState, 0);
  EXPECT_EQ(gPanSpeedX, 7);
  EXPECT_EQ(gScrollSpeedZ, 6);
  EXPECT_EQ(s.save2, -1);
  EXPECT_EQ(Cursor().x, s.x + kPlayerSize / 2);
  EXPECT_EQ(Cursor().y, s.y + kPlayerSize / 2);
  EXPECT_GE(FirstOfType(OBJ_RESPAWN_CAPTION), 0);
  // The snapshot must equal the whole slot byte for byte, so any field changed after the snapshot
  // is taken would fail here.
  EXPECT_EQ(std::memcmp(&gPlayerSnapshot, &s, sizeof(ObjectSlot)), 0);

  // Invulnerable for 120 frames, standing where it came back until steered.
  const int x = s.x;
  const int y = s.y;
  for (int frame = 1; frame <= 120; ++frame) {
    UpdateAimCursorDigital(gAimCursorSlot);
    UpdatePlayer(slot);
    ASSERT_EQ(s.x, x) << frame;
    ASSERT_EQ(s.y, y) << frame;
    // The blink guard is still there after update 119 and gone after update 120, matching the
    // stateTimer of 120 set at the respawn.
    ASSERT_EQ(s.guard, frame < 120 ? GUARD_BOUNCE_BLINK : GUARD_NONE) << frame;
  }
  EXPECT_EQ(s.subState, 0);
}

TEST_F(PlayerDownTest, NoVoiceWhenVoicesAreOff) {
  gVoicesOn = 0;
  const int slot = MakeFallen(1000, 1920 - kPlayerSize);
  S(slot).state = 4;
  S(slot).animFrame = 38;
  // Step raises this to 8, the length of one getting-up step, so a single update moves from frame
  // 38 into state 5, where the voice would start.
  S(slot).frameCount = 7;
  Step(slot, UpdateDyingPlayer);
  EXPECT_EQ(S(slot).state, 5);
  EXPECT_EQ(CheckSoundPlaying(gSoundHandles[SE_VOICE_READY]), 0);
}

// With no life left the hand-over happens on the first standing update, without the 60-frame wait.
// Playback goes to the game over even with 5 continues left, while recording still offers the
// prompt. With a spare life the wait counts: 59 becomes 60 and respawns, 58 becomes 59 and does
// not.
TEST_F(PlayerDownTest, LastLifeHandsTheInputOver) {
  enum Outcome { CONTINUE, GAME_OVER, RESPAWN, WAIT };
  struct Case {
    const char* name;
    int lives, continues, replay, frameCount;
    Outcome outcome;
  };
  const Case cases[] = {
      {"continues left", 0, 3, REPLAY_OFF, 0, CONTINUE},
      {"recording", 0, 1, REPLAY_RECORDING, 0, CONTINUE},
      {"negative lives", -1, 3, REPLAY_OFF, 0, CONTINUE},
      {"no continues", 0, 0, REPLAY_OFF, 0, GAME_OVER},
      {"playback starting", 0, 5, REPLAY_PLAYBACK_START, 0, GAME_OVER},
      {"playing back", 0, 5, REPLAY_PLAYING, 0, GAME_OVER},
      {"a spare life", 1, 0, REPLAY_OFF, 59, RESPAWN},
      {"a spare life, too early", 1, 0, REPLAY_OFF, 58, WAIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectsExcept(-1);
    // The cursor object was cleared too, so its old slot number must not linger while MakeStanding
    // fills slots again.
    gAimCursorSlot = -1;
    gSavedInputSlot = -1;
    gLives = c.lives;
    gContinues = c.continues;
    gReplayState = c.replay;
    const int slot = MakeStanding(c.frameCount);
    EXPECT_EQ(Step(slot, UpdateDyingPlayer), 0);
    // The pan and scroll the fall stopped run again at a respawn and under
    // the game over; the continue prompt and a wait keep them stopped.
    const bool runs = c.outcome == RESPAWN || c.outcome == GAME_OVER;
    EXPECT_EQ(gPanSpeedX, runs ? 7 : 0);
    EXPECT_EQ(gScrollSpeedZ, runs ? 6 : 0);
    switch (c.outcome) {
      case CONTINUE:
        // The body's slot is remembered here so that the prompt can hand the input back to it
        // later.
        EXPECT_EQ(gSavedInputSlot, slot);
        ASSERT_GE(gInputSlot, 0);
        EXPECT_EQ(S(gInputSlot).typeCode, OBJ_CONTINUE_PROMPT);
        EXPECT_EQ(S(gInputSlot).x, 1280);
        EXPECT_EQ(S(gInputSlot).y, -640);
        EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_DYING);
        // Opening the prompt costs nothing; a continue is only spent when the player accepts.
        EXPECT_EQ(gContinues, c.continues);
        break;
      case GAME_OVER:
        EXPECT_EQ(gSavedInputSlot, -1);
        ASSERT_GE(gInputSlot, 0);
        EXPECT_EQ(S(gInputSlot).typeCode, OBJ_GAME_OVER);
        EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_DYING);
        break;
      case RESPAWN:
        EXPECT_EQ(gInputSlot, slot);
        EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_FLYING);
        EXPECT_EQ(gLives, 0);
        break;
      case WAIT:
        EXPECT_EQ(gInputSlot, slot);
        EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_DYING);
        EXPECT_EQ(gLives, 1);
        break;
    }
    // In all these cases a new owner for the input was found or the body kept it, so the main loop
    // goes on.
    EXPECT_EQ(gRunning, 1);
  }
}

TEST_F(PlayerDownTest, ContinueGivesTheInputBackAndTheBodyRespawnsAtOnce) {
  gLives = 1;
  const int slot = MakeStanding(59);
  Step(slot, UpdateDyingPlayer);   // the spare life: 1 -> 0
  ASSERT_EQ(S(slot).typeCode, OBJ_PLAYER_FLYING);
  ASSERT_EQ(gLives, 0);

  // The next death leads to the continue prompt.
  S(slot).typeCode = OBJ_PLAYER_DYING;
  S(slot).state = 5;
  S(slot).frameCount = 0;
  Step(slot, UpdateDyingPlayer);
  const int prompt = gInputSlot;
  ASSERT_GE(prompt, 0);
  ASSERT_EQ(S(prompt).typeCode, OBJ_CONTINUE_PROMPT);
  ASSERT_EQ(gSavedInputSlot, slot);
  // While the prompt owns the input the body does nothing, but ages.
  const ObjectSlot before = S(slot);
  // The -1 shows that the update refused to act. The ageing comes from Step, not from
  // UpdateDyingPlayer.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(slot, UpdateDyingPlayer), -1);
  EXPECT_EQ(S(slot).frameCount, before.frameCount + 10);
  EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_DYING);
  // The player continues: the prompt restores the lives and hands back.
  gLives = 3;
  gContinues -= 1;
  gInputSlot = gSavedInputSlot;
  S(prompt).typeCode = 0;
  // The age is far past 60 because the body kept ageing under the prompt. The respawn must
  // therefore accept any age from 60 up, not just 60 itself, and takes one of the three lives.
  S(slot).frameCount = 300;
  Step(slot, UpdateDyingPlayer);
  EXPECT_EQ(S(slot).typeCode, OBJ_PLAYER_FLYING);
  EXPECT_EQ(gLives, 2);
  EXPECT_EQ(gInputSlot, slot);
}

// Both the continue prompt (3 continues) and the game over (0 continues) need a new slot. When
// none is free nobody can own the input, so gInputSlot becomes -1 and gRunning 0 ends the main
// loop.
TEST_F(PlayerDownTest, FullTableEndsTheGameInsteadOfLosingTheInput) {
  for (int continues : {3, 0}) {
    ClearObjectsExcept(-1);
    gAimCursorSlot = -1;
    // The previous round has set this to 0.
    gRunning = 1;
    gLives = 0;
    gContinues = continues;
    const int slot = MakeStanding(10);
    FillTable();
    Step(slot, UpdateDyingPlayer);
    EXPECT_EQ(gInputSlot, -1) << continues;
    EXPECT_EQ(gRunning, 0) << continues;
  }
}

TEST_F(PlayerDownTest, FallenCraftKeepsItsCentreAsTheTopLeftAndIsClamped) {
  SetSetSize(OBJ_PLAYER_DYING, 320, 240);
  struct Case { int x, y, clampedX, clampedY; };
  // The limits for a 320 by 240 body are x from 0 to 2560 - 320 = 2240 and y down to 1920 - 240 =
  // 1680. The first update also moves it up by 20, so 960 becomes 940. The last case shows that
  // 2239 is left alone and that there is no clamp at the top, as y may reach -20.
  const Case cases[] = {
      {2560, 960, 2240, 940}, {-50, 960, 0, 940}, {1280, 1900, 1280, 1680}, {2239, 0, 2239, -20},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    gAimCursorSlot = -1;
    const int slot = MakeFallen(c.x, c.y);
    Step(slot, UpdateDyingPlayer);
    EXPECT_EQ(S(slot).x, c.clampedX) << c.x << "," << c.y;
    EXPECT_EQ(S(slot).y, c.clampedY) << c.x << "," << c.y;
  }
  // The respawn places the cursor by the fallen player's own sizes.
  ClearObjectsExcept(-1);
  gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
  const int slot = MakeStanding(59);
  // MakeStanding places the body for a height of 256, so it is moved to the ground row for 240.
  S(slot).y = 1920 - 240;
  Step(slot, UpdateDyingPlayer);
  ASSERT_EQ(S(slot).typeCode, OBJ_PLAYER_FLYING);
  // Half of 320 by 240 is 160 and 120. The flying player's own 256 would give 128 for both, so the
  // two sizes cannot be confused.
  EXPECT_EQ(Cursor().x, 1000 + 160);
  EXPECT_EQ(Cursor().y, 1920 - 240 + 120);
}

TEST_F(PlayerDownTest, HatJumpsSpinsAndLandsAtRow1919) {
  // Three very different heights must all stop at row 1919, which shows that the landing row does
  // not depend on the hat's height.
  for (int h : {kHatH, 1, 300}) {
    SCOPED_TRACE(h);
    ClearObjectsExcept(-1);
    SetSetSize(OBJ_PLAYER_HAT, kHatW, h);
    const int hat = CreateObject(OBJ_PLAYER_HAT, 1000, 1200, 40);
    ASSERT_GE(hat, 0);
    ObjectSlot& s = S(hat);
    const int startAngle = s.spriteAngle;
    int velY = -28;
    int frame = 0;
    while (s.state != 2 && frame < 200) {
      ++frame;
      EXPECT_EQ(Step(hat, UpdateDroppedHat), 0);
      // The landing update resets angle and spin to 0, so it is left out of these checks. Before
      // that the hat turns 30 degrees per update, a full turn in 12.
      if (s.state != 2) {
        ASSERT_EQ(s.velY, velY) << frame;
        ASSERT_EQ(s.spriteSpin, 30);
        ASSERT_EQ(s.spriteAngle, (startAngle + 30 * frame) % 360) << frame;
      }
      velY = velY + 1 > 40 ? 40 : velY + 1;
    }
    ASSERT_EQ(s.state, 2);
    EXPECT_EQ(s.y, 1919);
    EXPECT_EQ(s.frameCount, 0);
    EXPECT_EQ(s.spriteAngle, 0);
    EXPECT_EQ(s.spriteSpin, 0);
    // Further updates must leave a landed hat at rest.
    for (int i = 0; i < 5; ++i) Step(hat, UpdateDroppedHat);
    EXPECT_EQ(s.y, 1919);
    EXPECT_EQ(s.velY, 0);
    EXPECT_EQ(s.typeCode, OBJ_PLAYER_HAT);   // only the fallen player removes it
  }
  // Clamped sideways within the field.
  ClearObjectsExcept(-1);
  const int hat = CreateObject(OBJ_PLAYER_HAT, 1000, 1000, 40);
  S(hat).x = 2600;
  Step(hat, UpdateDroppedHat);
  // 2560 - 64 = 2496 is the farthest right a hat of this width may stand.
  EXPECT_EQ(S(hat).x, 2560 - kHatW);
}

TEST_F(PlayerDownTest, ReusedHatSlotIsLeftAlone) {
  const int slot = MakeFallen(1000, 1920 - kPlayerSize);
  // save2 still names this slot, so only a check of the type can keep the body from deleting the
  // new object.
  S(hat_).typeCode = OBJ_SPARKLE;   // the hat slot now holds something else
  S(slot).state = 4;
  S(slot).animFrame = 36;
  // Frame 36 with an age of 8 moves on to 37, the step on which the hat would normally be removed.
  S(slot).frameCount = 7;
  Step(slot, UpdateDyingPlayer);
  ASSERT_EQ(S(slot).animFrame, 37);
  EXPECT_EQ(S(hat_).typeCode, OBJ_SPARKLE);
  EXPECT_EQ(S(slot).save2, hat_);
  // A hat slot number outside the table is ignored too.
  S(slot).save2 = 5000;
  S(slot).animFrame = 36;
  S(slot).frameCount = 7;
  Step(slot, UpdateDyingPlayer);
  EXPECT_EQ(S(slot).save2, 5000);
}

class RidingTest : public PlayerDownTest {
 protected:
  // Sets up a carrier waiting for its rider. The figure finds it through the slot number in
  // gStageWork[0], and nobody owns the input until the figure lands.
  int MakeCarrier(int type, int x, int y, int z) {
    ObjectSlot& c = world_fixture::PlaceObject(5, type, x, y, z);
    c.state = 2;   // after the hand-over
    c.guard = GUARD_INTANGIBLE;
    c.speed = 48;
    gStageWork[0] = 5;
    gInputSlot = -1;
    return 5;
  }
  int MakeFigure(int x, int y) {
    const int f = CreateObject(OBJ_PLAYER_CARRIED, x, y, 40);
    EXPECT_GE(f, 0);
    S(f).x = x;
    S(f).y = y;
    S(f).z = 40;
    S(f).frameCount = 0;
    return f;
  }
  // Steps the figure until its phase changes; the number of updates.
  int RunUntilPhase(int f, int phase, int limit = 200) {
    int n = 0;
    // The loop also ends when the figure is removed or the limit is reached, so a caller that
    // depends on the phase has to check it afterwards.
    while (S(f).typeCode == OBJ_PLAYER_CARRIED && S(f).state != phase && n < limit) {
      Step(f, UpdateCarriedPlayer);
      ++n;
    }
    return n;
  }
};

TEST_F(RidingTest, HopsOntoTheCarrierRidesAndBecomesThePlayerAgain) {
  struct Case {
    const char* name;
    int type;
    // offsetX is where the rider sits relative to the carrier's x, landDepth its z right after
    // landing, and rideDepth how far behind the carrier it stays. landAbove is how far above the
    // carrier's y it may already land.
    int offsetX, landDepth, rideDepth, landAbove;
  };
  const Case cases[] = {
      {"free-flight craft", OBJ_PLAYER_FREE_FLIGHT, 0, 40, 1, 0},
      {"vehicle", OBJ_PLAYER_VEHICLE, -128, 302, 3, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectsExcept(-1);
    gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
    const int carrier = MakeCarrier(c.type, 1600, 1000, 300);
    const int f = MakeFigure(1000, 1700);

    // The hop: -112, -104, ... turning at the top after 15 updates.
    Step(f, UpdateCarriedPlayer);
    EXPECT_EQ(S(f).velY, -112);
    EXPECT_EQ(S(f).state, 1);
    // From -112 the speed rises by 8 per update, so 14 more updates bring it to 0 and start the
    // drop.
    EXPECT_EQ(RunUntilPhase(f, 2), 14);
    EXPECT_EQ(S(f).velY, 0);

    const int updates = RunUntilPhase(f, 3);
    ASSERT_EQ(S(f).state, 3) << updates;
    EXPECT_GE(S(f).y, 1000 - c.landAbove);
    EXPECT_EQ(S(f).z, c.landDepth);
    EXPECT_EQ(S(f).animFrames, 4);
    EXPECT_EQ(S(f).frameBase, 1);
    // Landing is what activates the carrier: its state goes from 2 to 3, it loses the intangible
    // guard, slows from 48 to 32 and receives the input.
    EXPECT_EQ(S(carrier).state, 3);
    EXPECT_EQ(S(carrier).guard, GUARD_NONE);
    EXPECT_EQ(S(carrier).speed, 32);
    EXPECT_EQ(gInputSlot, carrier);

    // Riding: on the carrier, a little farther away than it.
    S(carrier).x = 1500;
    S(carrier).y = 800;
    S(carrier).z = 100;
    Step(f, UpdateCarriedPlayer);
    // The vehicle's rider ends up at 1500 - 128 = 1372, the craft's at 1500.
    EXPECT_EQ(S(f).x, 1500 + c.offsetX);
    EXPECT_EQ(S(f).y, 800);
    EXPECT_EQ(S(f).z, 100 + c.rideDepth);

    // The exit state ends the ride: hop off toward the centre.
    S(carrier).state = 4;
    Step(f, UpdateCarriedPlayer);
    EXPECT_EQ(S(f).state, 4);
    EXPECT_EQ(S(f).z, gPlayerPlaneZ);
    EXPECT_EQ(S(f).animFrames, 1);
    EXPECT_EQ(S(f).frameBase, 0);
    Step(f, UpdateCarriedPlayer);
    EXPECT_EQ(S(f).state, 5);
    EXPECT_EQ(S(f).velY, -112);
    int n = 0;
    int lastX = 0, lastY = 0;
    while (S(f).typeCode == OBJ_PLAYER_CARRIED && n < 200) {
      // The position is noted before each update, because the new player is placed from where the
      // figure stood when it was removed.
      lastX = S(f).x;
      lastY = S(f).y;
      Step(f, UpdateCarriedPlayer);
      ++n;
    }
    ASSERT_EQ(S(f).typeCode, 0);
    // The hop ends once y reaches 1920 - 100 = 1820, half a figure above the ground row.
    EXPECT_GE(lastY, 1920 - kFigureH / 2);
    ASSERT_GE(gInputSlot, 0);
    ASSERT_NE(gInputSlot, carrier);
    const ObjectSlot& p = S(gInputSlot);
    EXPECT_EQ(p.typeCode, OBJ_PLAYER_FLYING);
    // This arrival differs from a respawn after a fall, which has subState 0 and a timer of 120.
    EXPECT_EQ(p.subState, 1);
    EXPECT_EQ(p.stateTimer, 240);
    // The figure's position is a centre and the player's a top left corner, so half of 256 is
    // taken off. The cursor goes on the centre itself.
    EXPECT_EQ(p.x, lastX - kPlayerSize / 2);
    EXPECT_EQ(p.y, lastY - kPlayerSize / 2);
    EXPECT_EQ(Cursor().x, lastX);
    EXPECT_EQ(Cursor().y, lastY);
  }
}

TEST_F(RidingTest, LandingPlacesTheCursorOnTheFigure) {
  const int carrier = MakeCarrier(OBJ_PLAYER_FREE_FLIGHT, 1000, 1000, 300);
  const int f = MakeFigure(1000, 995);
  // Starting in the drop phase with no speed skips the hop, so the first update falls by exactly
  // 8.
  S(f).state = 2;
  S(f).velY = 0;
  Step(f, UpdateCarriedPlayer);
  // 995 is above the carrier's 1000: one more drop to 1003, then it lands.
  EXPECT_EQ(S(f).state, 2);
  EXPECT_EQ(S(f).y, 1003);
  Step(f, UpdateCarriedPlayer);
  EXPECT_EQ(S(f).state, 3);
  EXPECT_EQ(Cursor().x, 1000);
  EXPECT_EQ(Cursor().y, 1003);
  EXPECT_EQ(gInputSlot, carrier);
}

TEST_F(RidingTest, RidesOffIntoTheDistance) {
  const int carrier = MakeCarrier(OBJ_PLAYER_VEHICLE, 1280, 1600, 796);
  const int f = MakeFigure(1152, 1600);
  S(f).state = 3;
  Step(f, UpdateCarriedPlayer);
  // The rider stays 3 behind the vehicle: 796 gives 799 and it remains, 798 gives 801 and it is
  // removed.
  EXPECT_EQ(S(f).z, 799);
  EXPECT_EQ(S(f).typeCode, OBJ_PLAYER_CARRIED);
  S(carrier).z = 798;
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);
  EXPECT_EQ(S(f).typeCode, 0);
}

TEST_F(RidingTest, OnlyAnimatesWhileThePlayerIsDown) {
  MakeCarrier(OBJ_PLAYER_FREE_FLIGHT, 1600, 1000, 300);
  const int f = MakeFigure(1000, 1700);
  S(f).animFrames = 4;
  S(f).animPeriod = 2;
  S(f).spriteSpin = 10;
  gHitState = 2;
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Step(f, UpdateCarriedPlayer), -1);
  // Four updates at a period of 2 advance two frames, and a spin of 10 gives 40 degrees, while
  // phase and position stay put.
  EXPECT_EQ(S(f).animFrame, 2);
  EXPECT_EQ(S(f).spriteAngle, 40);
  EXPECT_EQ(S(f).state, 0);
  EXPECT_EQ(S(f).x, 1000);
  EXPECT_EQ(S(f).y, 1700);
  gHitState = 1;   // the frame of the hit: still moves
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);
  EXPECT_EQ(S(f).state, 1);
}

TEST_F(RidingTest, NonLoopingAnimationRemovesTheFigure) {
  MakeCarrier(OBJ_PLAYER_FREE_FLIGHT, 1600, 1000, 300);
  const int f = MakeFigure(1000, 1700);
  // With a period of 3 the frame changes on updates 3 and 6. The second change reaches animFrames,
  // and without looping that removes the figure.
  S(f).animLoop = 0;
  S(f).animFrames = 2;
  S(f).animPeriod = 3;
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);   // frame 1
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Step(f, UpdateCarriedPlayer), 0);
  EXPECT_EQ(Step(f, UpdateCarriedPlayer), -1);  // frame 2 = the end
  EXPECT_EQ(S(f).typeCode, 0);
}

TEST_F(RidingTest, FullTableAtTheEndOfTheRideLeavesTheInputWithTheCarrier) {
  const int carrier = MakeCarrier(OBJ_PLAYER_FREE_FLIGHT, 1600, 1000, 300);
  // 1900 is already below the row 1820 where the hop ends, so a single update reaches the change
  // back into the player.
  const int f = MakeFigure(1300, 1900);
  S(f).state = 5;
  S(f).velY = 0;
  gInputSlot = carrier;
  // With no slot free the flying player cannot be created. The figure still goes and the cursor
  // still moves, but the input must stay with an object that exists.
  FillTable();
  Step(f, UpdateCarriedPlayer);
  EXPECT_EQ(S(f).typeCode, 0);
  EXPECT_EQ(gInputSlot, carrier);
  EXPECT_EQ(Cursor().x, 1300);
}

TEST_F(RidingTest, WithoutACarrierTheFigureHopsOffAtOnce) {
  const int f = MakeFigure(1000, 1700);
  // -1 means no carrier. One update goes straight from phase 0 to the hop off in phase 5, where a
  // ride that ends normally takes two.
  gStageWork[0] = -1;
  Step(f, UpdateCarriedPlayer);
  EXPECT_EQ(S(f).state, 5);
  EXPECT_EQ(S(f).velY, -112);
  EXPECT_EQ(gInputSlot, -1);
}

}  // namespace
