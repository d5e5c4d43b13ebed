// The player ship: eight-way steering kept inside the field, one shot per
// press of the mapped button, the snapshot, and the change into the
// continue prompt once its hit points are spent.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/services.h"
#include "core/input.h"
#include "core/object.h"
#include "core/scene.h"
#include "stages/services.h"
#include "tests/support/world_fixture.h"

namespace {

// Drives UpdatePlayerShip directly, one call per frame, and reads the results from the object
// slots, gPlayerSnapshot and gPlayerShots. Input is written by hand into gPadBits before a call.
// The ship must sit in the slot that gInputSlot names, which MakeShip arranges; otherwise the
// update returns -1 and leaves the ship where it is.
constexpr int kW = 320;
constexpr int kH = 240;

class PlayerShipTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The field limits apply to the ship's top-left corner, so its size sets the largest x and y:
    // FIELD_WIDTH - kW and FIELD_HEIGHT - kH.
    world_fixture::SetSetSize(OBJ_PLAYER_SHIP, kW, kH);
    std::memset(gShotImageSets, 0, sizeof(gShotImageSets));
    gShotImageSets[1].width = 64;
    gShotImageSets[1].height = 64;
    world_fixture::ResetPlayerTables();
    gButtonMap[0] = BTN_3;  // the shot button moved to pad button 3
    gShotType = 1;
    gPadBits = 0;
  }
  int MakeShip(int x, int y, int speed) {
    ObjectSlot& s = world_fixture::PlaceObject(5, OBJ_PLAYER_SHIP, x, y, 40);
    s.speed = speed;
    s.hitPoints = 3;
    gInputSlot = 5;
    return 5;
  }
  static int ShotsInFlight() {
    int n = 0;
    // A shotType of 0 marks a free entry, so gShotType must be nonzero for a fired shot to count.
    for (const PlayerShot& s : gPlayerShots) n += s.shotType != 0;
    return n;
  }
};

TEST_F(PlayerShipTest, SteersInEightDirectionsAndStaysInTheField) {
  // A diagonal moves the full speed on both axes: left and up at 12 takes 1000, 800 to 988, 788.
  struct Case {
    int pad, x, y, speed, wantX, wantY;
  } cases[] = {
      {0, 1000, 800, 12, 1000, 800},
      {BTN_RIGHT, 1000, 800, 12, 1012, 800},
      {BTN_LEFT | BTN_UP, 1000, 800, 12, 988, 788},
      {BTN_RIGHT | BTN_DOWN, 1000, 800, 12, 1012, 812},
      {BTN_LEFT | BTN_RIGHT, 1000, 800, 12, 1000, 800},   // opposite bits cancel
      {BTN_LEFT | BTN_UP, 5, 3, 12, 0, 0},                 // the top-left corner holds
      {BTN_RIGHT | BTN_DOWN, FIELD_WIDTH - kW - 2, FIELD_HEIGHT - kH - 1, 12, FIELD_WIDTH - kW,
       FIELD_HEIGHT - kH},
      {BTN_RIGHT | BTN_UP, 1000, 800, 5000, FIELD_WIDTH - kW, 0},  // one step past both edges stops at them
  };
  for (const Case& c : cases) {
    const int slot = MakeShip(c.x, c.y, c.speed);
    gPadBits = c.pad;
    EXPECT_EQ(UpdatePlayerShip(slot), 0);
    EXPECT_EQ(gObjectSlots[slot].x, c.wantX) << "pad " << c.pad << " at " << c.x;
    EXPECT_EQ(gObjectSlots[slot].y, c.wantY) << "pad " << c.pad << " at " << c.y;
    EXPECT_EQ(gPlayerSnapshot.x, c.wantX);
    EXPECT_EQ(gPlayerSnapshot.typeCode, OBJ_PLAYER_SHIP);
  }
}

TEST_F(PlayerShipTest, FiresOncePerPressOfTheMappedButtonOnly) {
  const int slot = MakeShip(1000, 800, 12);
  // The counts are running totals: BTN_1 is unmapped, the first BTN_3 fires, holding it adds
  // nothing, and the release lets the fifth frame fire again.
  const int pads[] = {BTN_1, BTN_3, BTN_3, 0, BTN_3 | BTN_2};
  const int shots[] = {0, 1, 1, 1, 2};
  for (int i = 0; i < 5; ++i) {
    gPadBits = pads[i];
    UpdatePlayerShip(slot);
    EXPECT_EQ(ShotsInFlight(), shots[i]) << "frame " << i;
  }
  gPlayerControl[CONTROL_FIRE_DISABLED] = 1;
  // The release makes the next press a new one; a button still held would not fire even with
  // firing enabled.
  gPadBits = 0;
  UpdatePlayerShip(slot);
  gPadBits = BTN_3;
  UpdatePlayerShip(slot);
  EXPECT_EQ(ShotsInFlight(), 2);
}

TEST_F(PlayerShipTest, SpentShipBecomesTheContinuePromptAndOnlyTheOwnerMoves) {
  const int slot = MakeShip(1000, 800, 12);
  // Another slot owns the input, so the held right button must not move the ship.
  gInputSlot = 6;
  gPadBits = BTN_RIGHT;
  EXPECT_EQ(UpdatePlayerShip(slot), -1);
  EXPECT_EQ(gObjectSlots[slot].x, 1000);
  EXPECT_EQ(UpdatePlayerShip(-1), -1);
  EXPECT_EQ(UpdatePlayerShip(OBJECT_SLOT_COUNT), -1);

  gInputSlot = slot;
  // One hit point is the boundary: the ship survives at 1 and changes at 0.
  gObjectSlots[slot].hitPoints = 1;
  UpdatePlayerShip(slot);
  EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_PLAYER_SHIP);
  gObjectSlots[slot].hitPoints = 0;
  UpdatePlayerShip(slot);
  EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_CONTINUE_PROMPT);
  EXPECT_EQ(gPlayerSnapshot.typeCode, OBJ_PLAYER_SHIP);  // the copy made before the change
}

}  // namespace
