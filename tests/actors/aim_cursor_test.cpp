// The aim cursors: pad directions, steps, the clamp box, inverted aim, and
// the stick cursor's mapping and its stored reading.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

// The flying player's sprite is 255 x 201, so hw 127 and hh 100: the cursor
// stays within 126 .. 2434 by 99 .. 1821.
constexpr int kHw = 127;
constexpr int kHh = 100;
// A coordinate below hw is put back at hw - 1, and one above the field size less hw at that limit
// plus 1, so each bound lies one unit outside the range that is left alone.
constexpr int kMinX = kHw - 1;
constexpr int kMaxX = 2560 - kHw + 1;
constexpr int kMinY = kHh - 1;
constexpr int kMaxY = 1920 - kHh + 1;

class AimCursorTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The clamp takes its half sizes from this image set by integer division, 255 / 2 = 127 and
    // 201 / 2 = 100. These sizes and kHw and kHh must change together.
    ImageSetAt(OBJ_PLAYER_FLYING)->width = 255;
    ImageSetAt(OBJ_PLAYER_FLYING)->height = 201;
    ClearObjectsExcept(-1);
    gPadBits = 0;
    gStickX = gStickY = 0;
    gInvertAimY = 0;
    // Start values that no test expects on that axis, so a matching aim point must have been
    // written by an update.
    gAimX = 160;
    gAimY = 239;
  }
  // The tests can end with inverted aim on, and the global outlives them, so it is switched off
  // for whatever runs next.
  void TearDown() override { gInvertAimY = 0; }
  static ObjectSlot& S(int slot) { return gObjectSlots[slot]; }
  // Makes a pad cursor through the factory, checks its speed of 48 and then moves it, so a case
  // can start anywhere, even outside the clamp box.
  static int MakePad(int x, int y) {
    const int slot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
    EXPECT_GE(slot, 0);
    EXPECT_EQ(S(slot).speed, 48);
    S(slot).x = x;
    S(slot).y = y;
    return slot;
  }
};

// Down wins over up and left over right. A diagonal splits the speed: 48 times 0.7071 is 33.9, cut
// to 33 on each axis. Inverted aim flips only the vertical part, so one table serves both
// settings.
TEST_F(AimCursorTest, PadDirectionsAndSteps) {
  struct Case { const char* name; int bits, velX, velY; };
  const Case cases[] = {
      {"none", 0, 0, 0},
      {"up", BTN_UP, 0, -48},
      {"down", BTN_DOWN, 0, 48},
      {"up and down: down", BTN_UP | BTN_DOWN, 0, 48},
      {"right", BTN_RIGHT, 48, 0},
      {"left", BTN_LEFT, -48, 0},
      {"left and right: left", BTN_LEFT | BTN_RIGHT, -48, 0},
      {"up right", BTN_UP | BTN_RIGHT, 33, -33},
      {"down right", BTN_DOWN | BTN_RIGHT, 33, 33},
      {"up left", BTN_UP | BTN_LEFT, -33, -33},
      {"down left", BTN_DOWN | BTN_LEFT, -33, 33},
      {"left, right and up: 315", BTN_LEFT | BTN_RIGHT | BTN_UP, -33, -33},
      {"all four: 225", BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT, -33, 33},
      {"buttons do not steer", BTN_1 | BTN_2 | BTN_PAUSE, 0, 0},
  };
  for (int invert : {0, 1}) {
    for (const Case& c : cases) {
      ClearObjectsExcept(-1);
      gInvertAimY = invert;
      const int slot = MakePad(1280, 960);
      gPadBits = c.bits;
      EXPECT_EQ(UpdateAimCursorDigital(slot), 0);
      const int velY = invert ? -c.velY : c.velY;
      EXPECT_EQ(S(slot).velX, c.velX) << c.name << " invert " << invert;
      EXPECT_EQ(S(slot).velY, velY) << c.name << " invert " << invert;
      EXPECT_EQ(S(slot).x, 1280 + c.velX) << c.name;
      EXPECT_EQ(S(slot).y, 960 + velY) << c.name;
      EXPECT_EQ(gAimX, S(slot).x) << c.name;
      EXPECT_EQ(gAimY, S(slot).y) << c.name;
    }
  }
}

// The step comes first and the clamp after it: 137 less 48 is 89, below 127, so x becomes 126. In
// the corner case the diagonal takes 132, 105 to 99, 72, which ends at 126, 99.
TEST_F(AimCursorTest, PadClampSitsOneUnitBeyondThePlayersCentreRange) {
  struct Case { int x, y, bits, clampedX, clampedY; };
  const Case cases[] = {
      {kHw + 10, 960, BTN_LEFT, kMinX, 960},
      {kHw, 960, 0, kHw, 960},            // at hw: inside
      {kMinX, 960, 0, kMinX, 960},        // hw - 1 is below hw: put back at hw - 1
      {1280, kHh + 20, BTN_UP, 1280, kMinY},
      {2560 - kHw - 10, 960, BTN_RIGHT, kMaxX, 960},
      {2560 - kHw, 960, 0, 2560 - kHw, 960},
      {1280, 1920 - kHh - 5, BTN_DOWN, 1280, kMaxY},
      {kHw + 5, kHh + 5, BTN_UP | BTN_LEFT, kMinX, kMinY},
      {-5000, 9000, 0, kMinX, kMaxY},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int slot = MakePad(c.x, c.y);
    gPadBits = c.bits;
    UpdateAimCursorDigital(slot);
    EXPECT_EQ(S(slot).x, c.clampedX) << c.x << "," << c.y;
    EXPECT_EQ(S(slot).y, c.clampedY) << c.x << "," << c.y;
    EXPECT_EQ(gAimX, c.clampedX);
    EXPECT_EQ(gAimY, c.clampedY);
  }
}

// PlaceAimCursor writes to the object named by gAimCursorSlot, and the next pad update steps from
// there: 700 + 48 = 748.
TEST_F(AimCursorTest, PadCursorStartsFromWhereAPlayerFormPutIt) {
  const int slot = MakePad(1280, 960);
  gAimCursorSlot = slot;
  PlaceAimCursor(700, 800);
  gPadBits = BTN_RIGHT;
  UpdateAimCursorDigital(slot);
  EXPECT_EQ(gAimX, 748);
  EXPECT_EQ(gAimY, 800);
  // No cursor to place: nothing happens.
  gAimCursorSlot = -1;
  PlaceAimCursor(5, 5);
  gAimCursorSlot = OBJECT_SLOT_COUNT;
  PlaceAimCursor(5, 5);
  EXPECT_EQ(S(slot).x, 748);
}

// Each stick unit is worth 1.6 field units from the centre: 500 gives 800, so 1280 becomes 2080.
// The sum is truncated, not the offset: 1278.4 gives 1278, where a truncated offset would give
// 1279.
TEST_F(AimCursorTest, StickMapsAroundTheMiddleOfTheField) {
  struct Case { int sx, sy, invert, x, y; };
  const Case cases[] = {
      {0, 0, 0, 1280, 960},
      {500, -500, 0, 2080, 160},
      {500, -500, 1, 2080, 1760},
      {1, 1, 0, 1281, 961},           // 1281.6, 961.6 truncated
      {-1, -1, 0, 1278, 958},         // 1278.4, 958.4 truncated
      {-1, -1, 1, 1278, 961},
      {-333, 333, 0, 747, 1492},      // 1280 - 532.8, 960 + 532.8
      {1000, 1000, 0, kMaxX, kMaxY},  // the edges come before full deflection
      {-1000, -1000, 0, kMinX, kMinY},
      {-1000, -1000, 1, kMinX, kMaxY},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int slot = CreateObject(OBJ_AIM_CURSOR_STICK, 1280, 1912, 0);
    ASSERT_GE(slot, 0);
    ASSERT_EQ(S(slot).save0, 9999);
    ASSERT_EQ(S(slot).save1, 9999);
    gInvertAimY = c.invert;
    gStickX = c.sx;
    gStickY = c.sy;
    EXPECT_EQ(UpdateAimCursorAnalog(slot), 0);
    EXPECT_EQ(S(slot).x, c.x) << c.sx << "," << c.sy << " invert " << c.invert;
    EXPECT_EQ(S(slot).y, c.y) << c.sx << "," << c.sy << " invert " << c.invert;
    EXPECT_EQ(gAimX, c.x);
    EXPECT_EQ(gAimY, c.y);
    // The raw reading is stored, before scaling, clamping and inversion, because the next update
    // compares it with the stick.
    EXPECT_EQ(S(slot).save0, c.sx);
    EXPECT_EQ(S(slot).save1, c.sy);
  }
}

TEST_F(AimCursorTest, StillStickChangesNothing) {
  const int slot = CreateObject(OBJ_AIM_CURSOR_STICK, 1280, 1912, 0);
  ASSERT_GE(slot, 0);
  gAimCursorSlot = slot;
  // The first update applies even a centred stick (the stored reading is 9999).
  UpdateAimCursorAnalog(slot);
  EXPECT_EQ(gAimX, 1280);
  EXPECT_EQ(gAimY, 960);
  // A player form puts the cursor object elsewhere: the aim point stays.
  PlaceAimCursor(300, 400);
  // A marker value: an update that rewrote the aim point would leave 1280 from the stick or 300
  // from the object.
  gAimX = 1111;
  UpdateAimCursorAnalog(slot);
  EXPECT_EQ(gAimX, 1111);
  EXPECT_EQ(gAimY, 960);
  EXPECT_EQ(S(slot).x, 300);
  EXPECT_EQ(S(slot).y, 400);
  // Moving the stick applies it again, from the stick alone.
  gStickX = 10;
  // 10 units add 16 to the centre, 1296. The object's place at 300, 400 plays no part.
  UpdateAimCursorAnalog(slot);
  EXPECT_EQ(gAimX, 1296);
  EXPECT_EQ(gAimY, 960);
  // Only one axis changing is a change too.
  gStickY = -10;
  UpdateAimCursorAnalog(slot);
  EXPECT_EQ(gAimY, 944);
  // Bad slots are ignored.
  EXPECT_EQ(UpdateAimCursorAnalog(-1), 0);
  EXPECT_EQ(UpdateAimCursorDigital(OBJECT_SLOT_COUNT), 0);
}

}  // namespace
