// The free-flight craft and the ground vehicle: the hand-over to the riding
// figure, the scripted states, inertial free flight with its field edges,
// and the vehicle's steering, gravity, bounce, platforms, pitch, pan, score
// and engine sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "actors/move_scripts.h"
#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::PlaceObject;
using world_fixture::SquareStereoWav;
using world_fixture::FirstOfType;
using world_fixture::SetSetSize;
using world_fixture::StopAllSounds;
using world_fixture::SoundPlaying;

constexpr int kCraft = 10;
constexpr int kPlayer = 2;
constexpr int kCursor = 5;

class CraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ResetFlightWorld();
    SetSetSize(OBJ_PLAYER_FLYING, 160, 160);
    SetSetSize(OBJ_PLAYER_FREE_FLIGHT, 128, 96);
    SetSetSize(OBJ_PLAYER_VEHICLE, 192, 128);
    SetSetSize(OBJ_PLAYER_CARRIED, 160, 160);
    gScore = 0;
    gAnalogAim = 0;
    gHorizonY = 230;
    for (int& w : gStageWork) w = -1;
    PlaceObject(kCursor, OBJ_AIM_CURSOR_PAD, 1280, 960, 40);
    gAimCursorSlot = kCursor;
    gInputSlot = -1;
    world_fixture::ClearSoundHandles();
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    for (int i : {int{SE_ENGINE}, int{SE_ENGINE_STRAIN}}) {
      gSoundHandles[i] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[i], 0);
    }
  }
  void TearDown() override {
    world_fixture::ClearSoundHandles();
  }

  // A craft in the given state, standing still, no script running.
  static ObjectSlot& Craft(int type, int state, int x, int y, int z = 40) {
    ObjectSlot& s = PlaceObject(kCraft, type, x, y, z);
    s.state = state;
    s.speed = 32;
    s.accel = 0;
    s.animPeriod = 0;
    s.fireCountdown = -1;
    s.noGroundClamp = 1;
    return s;
  }
  // The craft owns the input.
  static ObjectSlot& Controlled(int type, int x, int y) {
    ObjectSlot& s = Craft(type, 3, x, y);
    gInputSlot = kCraft;
    return s;
  }
  static ObjectSlot& Platform(int slot, int x, int y, int w, int h) {
    ObjectSlot& p = PlaceObject(slot, OBJ_PLATFORM, x, y, 50);
    p.hitX1 = 0;
    p.hitY1 = 0;
    p.hitX2 = w;
    p.hitY2 = h;
    return p;
  }

  std::vector<unsigned char> wav_ = SquareStereoWav(44100);
  ScratchDir dir_;
};

// ---------------------------------------------------------------- hand-over and scripted states

TEST_F(CraftTest, HandOverRunsTheGenericStepTwiceAndRemovesThePlayer) {
  struct Case {
    int type, state, stateAfter;
  };
  const Case cases[] = {
      {OBJ_PLAYER_FREE_FLIGHT, 1, 2},
      {OBJ_PLAYER_VEHICLE, 1, 2},
      {OBJ_PLAYER_VEHICLE, 50, 51},
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    PlaceObject(kCursor, OBJ_AIM_CURSOR_PAD, 1280, 960, 40);
    ObjectSlot& player = PlaceObject(kPlayer, OBJ_PLAYER_FLYING, 1000, 800, 40);
    gPlayerSnapshot = player;
    gInputSlot = kPlayer;
    gPanSpeedX = 7;
    ObjectSlot& s = Craft(c.type, c.state, 1280, 960, 300);
    s.scriptWait = 5;
    s.waitKind = 0;
    s.velZ = -10;
    const int result = c.type == OBJ_PLAYER_VEHICLE ? UpdatePlayerVehicle(kCraft)
                                                    : UpdateFreeFlightPlayer(kCraft);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.state, c.stateAfter);
    EXPECT_EQ(s.scriptWait, 3) << "the script runs in both generic steps";
    EXPECT_EQ(s.z, 280) << "moved twice";
    EXPECT_EQ(player.typeCode, 0);
    EXPECT_EQ(gInputSlot, -1);
    EXPECT_EQ(gPanSpeedX, 0);
    const int figure = FirstOfType(OBJ_PLAYER_CARRIED);
    ASSERT_GE(figure, 0);
    EXPECT_EQ(gObjectSlots[figure].x, 1080);   // the centre of the player's last form
    EXPECT_EQ(gObjectSlots[figure].y, 880);
    EXPECT_EQ(gObjectSlots[figure].z, 40);
  }
}

TEST_F(CraftTest, HandOverWithAFullTableLosesTheFigure) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) PlaceObject(i, OBJ_OBSTACLE_1, 0, 0, 500);
  ObjectSlot& player = PlaceObject(kPlayer, OBJ_PLAYER_FLYING, 1000, 800, 40);
  gPlayerSnapshot = player;
  gInputSlot = kPlayer;
  ObjectSlot& s = Craft(OBJ_PLAYER_FREE_FLIGHT, 1, 1280, 960, 300);
  EXPECT_EQ(UpdateFreeFlightPlayer(kCraft), 0);
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(player.typeCode, 0);
  EXPECT_EQ(gInputSlot, -1);
  EXPECT_EQ(FirstOfType(OBJ_PLAYER_CARRIED), -1);
}

TEST_F(CraftTest, ScriptedStatesRunOnlyTheGenericStep) {
  struct Case {
    int type, state;
  };
  const Case cases[] = {
      {OBJ_PLAYER_FREE_FLIGHT, 0}, {OBJ_PLAYER_FREE_FLIGHT, 2}, {OBJ_PLAYER_FREE_FLIGHT, 4},
      {OBJ_PLAYER_VEHICLE, 0},     {OBJ_PLAYER_VEHICLE, 2},     {OBJ_PLAYER_VEHICLE, 4},
      {OBJ_PLAYER_VEHICLE, 51},    {OBJ_PLAYER_VEHICLE, 53},
  };
  for (const Case& c : cases) {
    gInputSlot = kCraft;          // even owning the input, the scripted craft reads none
    gAimX = 2000;
    gAimY = 100;
    gScore = 0;
    ObjectSlot& s = Craft(c.type, c.state, 700, 900, 300);
    s.scriptWait = 5;
    s.waitKind = 0;
    s.velZ = -10;
    const int result = c.type == OBJ_PLAYER_VEHICLE ? UpdatePlayerVehicle(kCraft)
                                                    : UpdateFreeFlightPlayer(kCraft);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.scriptWait, 4) << c.type << " " << c.state;
    EXPECT_EQ(s.z, 290);
    EXPECT_EQ(s.x, 700) << "not held at the middle, not steered";
    EXPECT_EQ(gScore, 0);
  }
  // Removed by the generic step once it leaves the depth range.
  ObjectSlot& s = Craft(OBJ_PLAYER_VEHICLE, 53, 700, 900, 1000);
  s.velZ = 5;
  EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
  EXPECT_EQ(s.typeCode, 0);
}

TEST_F(CraftTest, VehicleRideAwayRestartsItsScript) {
  // Step 80 of script 49 holds still for a long time.
  MoveStep hold{};
  hold.opcode = OP_DELAY;
  hold.wait = 100;
  const MoveStep saved = gMoveScripts[49][80];
  gMoveScripts[49][80] = hold;
  ObjectSlot& s = Craft(OBJ_PLAYER_VEHICLE, 52, 1280, 1800, 40);
  s.scriptIndex = 3;
  s.scriptStep = 17;
  s.scriptWait = 9;
  EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
  EXPECT_EQ(s.state, 53);
  EXPECT_EQ(s.scriptIndex, 49);
  EXPECT_EQ(s.scriptStep, 80);
  EXPECT_EQ(s.scriptWait, 100);
  EXPECT_NE(s.typeCode, 0);
  gMoveScripts[49][80] = saved;
}

// ---------------------------------------------------------------- free flight

TEST_F(CraftTest, ControlledCraftWithoutTheInputDoesNothing) {
  for (int type : {int{OBJ_PLAYER_FREE_FLIGHT}, int{OBJ_PLAYER_VEHICLE}}) {
    for (int state : {3, 7, -1}) {
      ObjectSlot& s = Craft(type, state, 700, 900);
      s.velX = 5;
      gInputSlot = kPlayer;
      gScore = 0;
      const ObjectSlot before = s;
      const int result = type == OBJ_PLAYER_VEHICLE ? UpdatePlayerVehicle(kCraft)
                                                    : UpdateFreeFlightPlayer(kCraft);
      EXPECT_EQ(result, -1);
      EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << type << " " << state;
      EXPECT_EQ(gScore, 0);
    }
  }
  EXPECT_EQ(UpdateFreeFlightPlayer(-1), -1);
  EXPECT_EQ(UpdatePlayerVehicle(OBJECT_SLOT_COUNT), -1);
}

TEST_F(CraftTest, FreeFlightSteersWithInertia) {
  struct Case {
    int aimDx, aimDy, velX, velY;
    int velXAfter, velYAfter;
  };
  const Case cases[] = {
      {0, 0, 6, -4, 6, -4},        // aim on the craft: it drifts on
      {500, 0, 0, 0, 2, 0},        // right
      {0, -500, 0, 0, 0, -2},      // up
      {-300, -300, 10, 10, 8, 8},  // up-left, against the drift
      {1, 1, 0, 0, 0, 0},          // a step of 1 at 135 degrees truncates to nothing
      {20, 20, 0, 0, 2, 2},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Controlled(OBJ_PLAYER_FREE_FLIGHT, 1000, 900);
    s.velX = c.velX;
    s.velY = c.velY;
    gAimX = 1000 + c.aimDx;
    gAimY = 900 + c.aimDy;
    EXPECT_EQ(UpdateFreeFlightPlayer(kCraft), 0);
    EXPECT_EQ(s.velX, c.velXAfter) << c.aimDx << "," << c.aimDy;
    EXPECT_EQ(s.velY, c.velYAfter) << c.aimDx << "," << c.aimDy;
    EXPECT_EQ(s.x, 1000 + c.velXAfter);
    EXPECT_EQ(s.y, 900 + c.velYAfter);
    // The cursor starts the next frame from the craft's centre.
    EXPECT_EQ(gObjectSlots[kCursor].x, s.x);
    EXPECT_EQ(gObjectSlots[kCursor].y, s.y);
    EXPECT_EQ(std::memcmp(&gPlayerSnapshot, &s, sizeof s), 0);
  }
  // With the aim left on it, the drift goes on frame after frame.
  ObjectSlot& s = Controlled(OBJ_PLAYER_FREE_FLIGHT, 1000, 900);
  s.velX = 6;
  for (int f = 0; f < 3; ++f) {
    gAimX = s.x;
    gAimY = s.y;
    UpdateFreeFlightPlayer(kCraft);
  }
  EXPECT_EQ(s.x, 1018);
  EXPECT_EQ(s.velX, 6);
}

TEST_F(CraftTest, FreeFlightFieldEdges) {
  // The craft is 96 high: y stays within 48..1872, x within 0..2560.
  struct Case {
    int x, y, velX, velY;
    int xAfter, yAfter, velXAfter, velYAfter;
  };
  const Case cases[] = {
      {3, 900, -10, 0, 0, 900, 0, 0},
      {2555, 900, 10, 0, 2560, 900, 0, 0},
      {2560, 900, 0, 0, 2560, 900, 0, 0},     // the centre may sit on the edge
      {1000, 50, 0, -10, 1000, 48, 0, 0},
      {1000, 1870, 0, 10, 1000, 1872, 0, 0},
      {1000, 1872, 0, 0, 1000, 1872, 0, 0},
      {3, 50, -10, -10, 0, 48, 0, 0},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Controlled(OBJ_PLAYER_FREE_FLIGHT, c.x, c.y);
    s.velX = c.velX;
    s.velY = c.velY;
    gAimX = c.x;
    gAimY = c.y;
    EXPECT_EQ(UpdateFreeFlightPlayer(kCraft), 0);
    EXPECT_EQ(s.x, c.xAfter) << c.x << "," << c.y;
    EXPECT_EQ(s.y, c.yAfter) << c.x << "," << c.y;
    EXPECT_EQ(s.velX, c.velXAfter) << c.x << "," << c.y;
    EXPECT_EQ(s.velY, c.velYAfter) << c.x << "," << c.y;
  }
}

TEST_F(CraftTest, DistanceScoreIsTheScrollSpeedOnce) {
  for (int type : {int{OBJ_PLAYER_FREE_FLIGHT}, int{OBJ_PLAYER_VEHICLE}}) {
    for (int scroll : {6, 1, 0, -3}) {
      gScore = 100;
      gScrollSpeedZ = scroll;
      Controlled(type, 1280, 1000);
      gAimX = 1280;
      gAimY = 1000;
      if (type == OBJ_PLAYER_VEHICLE) {
        UpdatePlayerVehicle(kCraft);
      } else {
        UpdateFreeFlightPlayer(kCraft);
      }
      EXPECT_EQ(gScore, 100 + (scroll > 0 ? scroll : 0)) << type << " " << scroll;
    }
  }
}

// ---------------------------------------------------------------- the vehicle

TEST_F(CraftTest, VehiclePadSteeringLocksAtThirtyAndEasesBack) {
  ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 900, 1000);
  s.velX = 0;
  gObjectSlots[kCursor].x = 2000;
  for (int f = 1; f <= 30; ++f) {
    StopAllSounds();
    gObjectSlots[kCursor].x = 2000;   // the pad cursor held right
    UpdatePlayerVehicle(kCraft);
    ASSERT_EQ(s.velX, f);
    EXPECT_EQ(s.x, 1280);
    EXPECT_EQ(SoundPlaying(SE_ENGINE_STRAIN), f == 30) << f;
    EXPECT_TRUE(SoundPlaying(SE_ENGINE));
  }
  EXPECT_EQ(gPanSpeedX, -15);
  gObjectSlots[kCursor].x = 2000;
  UpdatePlayerVehicle(kCraft);
  EXPECT_EQ(s.velX, 30);
  for (int f = 1; f <= 30; ++f) {
    gObjectSlots[kCursor].x = 1280;   // released
    UpdatePlayerVehicle(kCraft);
    ASSERT_EQ(s.velX, 30 - f);
  }
  gObjectSlots[kCursor].x = 1280;
  UpdatePlayerVehicle(kCraft);
  EXPECT_EQ(s.velX, 0);
  EXPECT_EQ(gPanSpeedX, 0);
  // Left, and the pan toward the other side.
  for (int f = 0; f < 3; ++f) {
    gObjectSlots[kCursor].x = 100;
    UpdatePlayerVehicle(kCraft);
  }
  EXPECT_EQ(s.velX, -3);
  EXPECT_EQ(gPanSpeedX, 1);
}

TEST_F(CraftTest, VehicleStickSteeringChasesAnExclusiveOrTarget) {
  struct Case {
    int dx, velX, velXAfter;
  };
  const Case cases[] = {
      {0, 0, 0},     {10, 0, 1},    {10, 5, 4},   // |dx| 0..31 -> 2
      {40, 3, 3},                                 // 32..63 -> 3
      {70, 2, 1},                                 // 64..95 -> 0
      {100, 0, 1},   {100, 1, 1},                 // 96..127 -> 1
      {130, 5, 6},                                // 128..159 -> 6
      {-10, 0, -1},  {-40, -3, -3},  {0, -4, -3},
      {1280, 40, 41},                             // 40 ^ 2 = 42: no clamp at 30
  };
  gAnalogAim = 1;
  for (const Case& c : cases) {
    ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, 1000);
    s.velX = c.velX;
    gAimX = 1280 + c.dx;
    gObjectSlots[kCursor].x = 2500;   // the pad cursor (as during playback) is not read
    EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
    EXPECT_EQ(s.velX, c.velXAfter) << c.dx << " " << c.velX;
  }
}

TEST_F(CraftTest, VehicleGravityGroundAndBounce) {
  // The vehicle is 128 high: its centre rests at 1856 on the ground line.
  struct Case {
    int y, velY, pitch;
    int yAfter, velYAfter, pitchAfter;
  };
  const Case cases[] = {
      {1856, 92, -30, 1831, -25, -27},   // meets the ground at 100: bounces up with 25
      {1856, 72, -30, 1856, 0, 0},       // at 80: stops dead, level
      {1800, 100, -9, 1829, -27, -6},    // 108 / -4 from the ground
      {1000, 0, 0, 1008, 8, 0},          // falling freely
      {1850, -40, 0, 1818, -32, 0},      // rising
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, c.y);
    s.velY = c.velY;
    s.save1 = c.pitch;
    EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
    EXPECT_EQ(s.y, c.yAfter) << c.y << " " << c.velY;
    EXPECT_EQ(s.velY, c.velYAfter) << c.y << " " << c.velY;
    EXPECT_EQ(s.save1, c.pitchAfter) << c.y << " " << c.velY;
    EXPECT_EQ(gObjectSlots[kCursor].x, 1280);
    EXPECT_EQ(gObjectSlots[kCursor].y, s.y);
  }
}

TEST_F(CraftTest, VehicleStandsOnTheNearestPlatform) {
  // Platform box 1000..1600 by 1500..1700; the vehicle's bottom is y + 64.
  struct Case {
    int platformX, y, velY;
    int yAfter, velYAfter;
  };
  const Case cases[] = {
      {1000, 1450, 10, 1436, 0},    // bottom 1514 inside: put on top
      {1000, 1436, 0, 1444, 8},     // bottom exactly on the top edge: not inside, falls
      {1000, 1600, 100, 1409, -27}, // fast: bounces off the top
      {1280, 1450, 10, 1468, 18},   // x on the left edge: not inside
      {681, 1450, 10, 1436, 0},     // x 1 inside the right edge
      {680, 1450, 10, 1468, 18},    // x on the right edge
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    PlaceObject(kCursor, OBJ_AIM_CURSOR_PAD, 1280, 960, 40);
    Platform(40, c.platformX, 1500, 600, 200);
    gStageWork[30] = 40;
    ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, c.y);
    s.velY = c.velY;
    EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
    EXPECT_EQ(s.y, c.yAfter) << c.platformX << " " << c.y << " " << c.velY;
    EXPECT_EQ(s.velY, c.velYAfter) << c.platformX << " " << c.y << " " << c.velY;
    // Registrations are cleared for the next frame.
    for (int i : {30, 31, 32, 40}) EXPECT_EQ(gStageWork[i], -1) << i;
  }
  // A registration that names no slot is ignored.
  gStageWork[30] = 300;
  gStageWork[31] = -7;
  ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, 1000);
  EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
  EXPECT_EQ(s.y, 1008);
}

TEST_F(CraftTest, VehiclePitchTowardThePlatformAhead) {
  struct Case {
    int aheadTop, aheadX, pitch;
    bool registered;
    int pitchAfter;
  };
  const Case cases[] = {
      {1300, 1000, 0, true, -150},     // 1300 - 1472: clamped
      {1420, 1000, 0, true, -52},      // 1420 - 1472
      {1480, 1000, -6, true, -3},      // the bottom is above its top: relaxes
      {1300, 1000, -10, false, -7},    // nothing registered: relaxes by 3
      {1300, 1000, -2, false, 0},      // ... not past level
      {1300, 1400, -30, true, -27},    // registered, but not under the vehicle
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    PlaceObject(kCursor, OBJ_AIM_CURSOR_PAD, 1280, 960, 40);
    // The vehicle at 1408 gathers a velY of 8; its bottom, 1472, is tested before it moves.
    ObjectSlot& ahead = Platform(41, c.aheadX, c.aheadTop, 600, 400);
    (void)ahead;
    gStageWork[31] = c.registered ? 41 : -1;
    ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, 1408);
    s.save1 = c.pitch;
    EXPECT_EQ(UpdatePlayerVehicle(kCraft), 0);
    EXPECT_EQ(s.save1, c.pitchAfter) << c.aheadTop << " " << c.pitch;
  }
}

TEST_F(CraftTest, VehicleEngineKeepsSounding) {
  ObjectSlot& s = Controlled(OBJ_PLAYER_VEHICLE, 1280, 1000);
  s.velX = 28;
  gObjectSlots[kCursor].x = 2000;
  StopAllSounds();
  UpdatePlayerVehicle(kCraft);
  EXPECT_TRUE(SoundPlaying(SE_ENGINE));
  EXPECT_FALSE(SoundPlaying(SE_ENGINE_STRAIN));   // 29: not full lock
  EXPECT_EQ(gObjectSlots[kCursor].x, 1280) << "the cursor is put back on the vehicle";
  gObjectSlots[kCursor].x = 2000;
  UpdatePlayerVehicle(kCraft);
  EXPECT_EQ(s.velX, 30);
  EXPECT_TRUE(SoundPlaying(SE_ENGINE_STRAIN));
  EXPECT_EQ(std::memcmp(&gPlayerSnapshot, &s, sizeof s), 0);
}

}  // namespace
