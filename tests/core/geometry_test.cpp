// Angles, distances, step velocities and the depth-scale table.
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/main_loop.h"
#include "core/real.h"

namespace {

// Checks the angle, rotation, distance, depth-scale and step-velocity functions against fixed
// numbers. The fixture rebuilds the global sine, cosine and depth-scale tables before each test,
// so a test that changes them does not affect the next one here. The expected values fix the
// conventions: 0 degrees points up, angles grow clockwise, and y grows downwards.
class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sine tables as the start-up builds them.
    const double kDegree = 3.141592654 / 180.0;
    for (int i = 0; i < 180; ++i) gSinTable[i] = std::sin(RMul(static_cast<double>(i), kDegree));
    // Negating the first half makes entry 180 a negative zero. The cosine line below reads entries
    // up to 359, so both sine halves must be filled first.
    for (int i = 0; i < 180; ++i) gSinTable[i + 180] = -gSinTable[i];
    for (int i = 0; i < 360; ++i) gCosTable[i] = gSinTable[(i + 90) % 360];
    gPlayerPlaneZ = 40;
    gDepthSquared = 0;
    // The build takes in the plane depth and the squared flag, so both are set before it.
    BuildDepthScaleTable();
  }
};

TEST_F(GeometryTest, NormalizeAngleBringsEveryAngleIntoRange) {
  // INT_MIN is -5965232 * 360 - 128, and -128 + 360 gives 232.
  struct { int in, out; } cases[] = {
      {0, 0}, {359, 359}, {360, 0}, {725, 5}, {-1, 359}, {-10, 350}, {-360, 0}, {-361, 359},
      {-2147483647 - 1, 232},
  };
  for (auto c : cases) EXPECT_EQ(NormalizeAngle(c.in), c.out) << c.in;
}

TEST_F(GeometryTest, SignOfNumbers) {
  EXPECT_EQ(Sign(-7), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(12), 1);
}

TEST_F(GeometryTest, AngleToPoint) {
  // The fraction is cut towards zero on a signed angle before wrapping: (-10, 1) lies at about
  // -95.7, which becomes -95 and then 265, while (-1, -100) at about -0.6 gives 0 and not 359.
  // Coinciding points also give 0.
  struct { int x, y, expected; } cases[] = {
      {5, 0, 90}, {-5, 0, 270}, {0, -5, 0}, {0, 0, 0}, {10, -1, 84}, {-10, 1, 265},
      {1, -100, 0}, {-1, -100, 0}, {0, 5, 180}, {5, 5, 135}, {-5, -5, 315},
  };
  for (auto c : cases) {
    EXPECT_EQ(GetAngleToPoint(0, 0, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  // Relative to the start point, not the origin.
  EXPECT_EQ(GetAngleToPoint(100, 100, 105, 100), 90);
}

TEST_F(GeometryTest, RotateVectorTurnsClockwiseOnTheScreen) {
  int x = 0, y = 0;
  EXPECT_EQ(RotateVector(100, 0, 90, x, y), 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 100);
  RotateVector(0, -100, 90, x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  RotateVector(0, -100, 450, x, y);  // 450 is 90 again
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  // A negative angle stays inside the tables: -90 is 270.
  RotateVector(0, -100, -90, x, y);
  EXPECT_EQ(x, -100);
  EXPECT_EQ(y, 0);
}

TEST_F(GeometryTest, TurnDirection) {
  // The sign follows the shorter way round, so 350 to 10 is +1. At exactly half a turn both ways
  // are equal and the plain difference decides: 0 to 180 is +1, 180 to 0 is -1. Angles out of
  // range are wrapped first, so -370 counts as 350.
  struct { int from, to, expected; } cases[] = {
      {350, 10, 1}, {10, 350, -1}, {0, 180, 1}, {180, 0, -1}, {-10, 10, 1}, {5, 5, 0},
      {10, -10, -1}, {90, 180, 1}, {180, 90, -1}, {-370, 0, 1},
  };
  for (auto c : cases) EXPECT_EQ(GetTurnDirection(c.from, c.to), c.expected) << c.from << "->" << c.to;
}

TEST_F(GeometryTest, AngleDifference) {
  // The result is the shorter arc whatever the order of the arguments, so it stays within 0 to
  // 180.
  EXPECT_EQ(GetAngleDifference(350, 10), 20);
  EXPECT_EQ(GetAngleDifference(10, 190), 180);
  EXPECT_EQ(GetAngleDifference(0, 720), 0);
  EXPECT_EQ(GetAngleDifference(10, 350), 20);
  EXPECT_EQ(GetAngleDifference(-10, 10), 20);
}

TEST_F(GeometryTest, Distance) {
  EXPECT_EQ(GetDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(GetDistance(0, 0, 1, 1), 1);
  EXPECT_EQ(GetDistance(7, 7, 7, 7), 0);
  EXPECT_EQ(GetDistance(10, 20, 10, -80), 100);
  EXPECT_EQ(GetDistance(0, 0, 1900, 0), 1900);
}

TEST_F(GeometryTest, DepthScaleTable) {
  EXPECT_EQ(GetDepthScale(40.0, 40), 1.0);
  EXPECT_EQ(GetDepthScale(40.0, 80), 0.5);
  // Depth 0 has no quotient and yields -1. Lookups answer for depths -100 to 899, and outside that
  // range the scale is 0.
  EXPECT_EQ(GetDepthScale(40.0, 0), -1.0);
  EXPECT_EQ(GetDepthScale(40.0, 900), 0.0);
  EXPECT_EQ(GetDepthScale(40.0, -101), 0.0);
  EXPECT_EQ(GetDepthScale(40.0, -100), RoundToSingle(-0.4));
  EXPECT_EQ(GetDepthScale(0.0, 400), -1.0);
  // The value comes from the table built with the plane depth of start-up.
  EXPECT_EQ(GetDepthScale(80.0, 80), 0.5);
  EXPECT_EQ(GetDepthScale(40.0, 899), gDepthScale[899 + 100]);
  // The table covers 1898 and holds single-precision results.
  EXPECT_EQ(gDepthScale[0 + 100], -1.0);
  // Entries are stored at depth + 100, so depth 1898 sits at index 1998, far beyond what the
  // lookup accepts.
  EXPECT_EQ(gDepthScale[1898 + 100], ComputeDepthScale(40.0, 1898));
  for (int z = 1; z < 900; ++z) {
    double v = GetDepthScale(40.0, z);
    ASSERT_EQ(v, RoundToSingle(v)) << z;
    ASSERT_NEAR(v, 40.0 / z, 1e-6 * 40.0 / z) << z;
  }
}

TEST_F(GeometryTest, SquaredDepthScale) {
  gDepthSquared = 1;
  EXPECT_EQ(ComputeDepthScale(40.0, 80), 0.25);
  EXPECT_EQ(ComputeDepthScale(40.0, 0), -1.0);
  // SetUp built the table with the flag off, so the lookup gives (40 / 80) squared only after this
  // rebuild.
  BuildDepthScaleTable();
  EXPECT_EQ(GetDepthScale(40.0, 80), 0.25);
  gDepthSquared = 0;
}

TEST_F(GeometryTest, StepVelocity) {
  int vx = 99, vy = 99, vz = 99;
  // The flight lasts (800 - 40) / 4 = 190 frames, so 100 / 190 = 0.53 rounds to 1 and -50 / 190 =
  // -0.26 rounds to 0.
  EXPECT_EQ(ComputeStepVelocity(4, 0, 0, 800, 100, -50, 40, vx, vy, vz), 0);
  EXPECT_EQ(vx, 1);
  EXPECT_EQ(vy, 0);
  EXPECT_EQ(vz, -4);
  // Half away from zero: 3 over 2 frames is 2, -3 is -2.
  ComputeStepVelocity(1, 0, 0, 0, 3, -3, 2, vx, vy, vz);
  EXPECT_EQ(vx, 2);
  EXPECT_EQ(vy, -2);
  EXPECT_EQ(vz, 1);
  vx = vy = vz = 77;
  // A depth gap of 2 at speed 4 is less than one whole frame, and speed 0 never arrives. Both
  // return -1 and leave the outputs as they were.
  EXPECT_EQ(ComputeStepVelocity(4, 0, 0, 40, 10, 10, 42, vx, vy, vz), -1);
  EXPECT_EQ(ComputeStepVelocity(0, 0, 0, 40, 10, 10, 400, vx, vy, vz), -1);
  EXPECT_EQ(vx, 77);
  EXPECT_EQ(vy, 77);
  EXPECT_EQ(vz, 77);
}

TEST_F(GeometryTest, PolarStepVelocity) {
  int vz = 0, heading = 0, speed = 0;
  // Again 190 frames: 1900 units straight up the screen make 10 per frame at heading 0.
  EXPECT_EQ(ComputePolarStepVelocity(4, 0, 0, 800, 0, -1900, 40, vz, heading, speed), 0);
  EXPECT_EQ(vz, -4);
  EXPECT_EQ(heading, 0);
  EXPECT_EQ(speed, 10);
  vz = heading = speed = 5;
  EXPECT_EQ(ComputePolarStepVelocity(4, 0, 0, 40, 10, 10, 42, vz, heading, speed), -1);
  EXPECT_EQ(vz, 5);
  EXPECT_EQ(heading, 5);
  EXPECT_EQ(speed, 5);
}

}  // namespace
