// Angles, distances, step velocities and the depth-scale table.
#include "core/geometry.h"

#include <cstdint>
#include <cstdlib>

#include "core/integer.h"
#include "core/main_loop.h"
#include "core/real.h"
#include "core/trig.h"

int gPlayerPlaneZ = 40;
int gDepthSquared = 0;
double gDepthScale[DEPTH_TABLE_SIZE];

int TruncateToInt(double value) { return RToInt(value); }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Headings run clockwise from 0 pointing up, with y growing downward, which is why dy is negated.
// For dx -10 and dy -20 the angle is about -26.6, truncated to -26, and adding 360 gives 334.
// Identical points give 0.
int GetAngleToPoint(int x1, int y1, int x2, int y2) {
  int dx = WrapSub(x2, x1);
  int dy = WrapSub(y2, y1);
  if (dy == 0) {
    if (dx > 0) return 90;
    if (dx < 0) return 270;
    return 0;
  }
  double theta = ArcTangent2(static_cast<double>(dx), -static_cast<double>(dy));
  int degrees = RToInt(RMul(RMul(theta, 180.0), 1.0 / 3.14159265358979323846));
  return NormalizeAngle(degrees + 360);
}

// A positive angle turns the x axis toward the y axis. Both results are truncated toward zero, so
// repeated turns of a stored vector shrink it.
int RotateVector(int x, int y, int angle, int& outX, int& outY) {
  int i = NormalizeAngle(angle);
  double c = gCosTable[i];
  double s = gSinTable[i];
  outX = RToInt(RSub(RMul(x, c), RMul(y, s)));
  outY = RToInt(RAdd(RMul(x, s), RMul(y, c)));
  return 0;
}

// Returns 1 to increase the heading, -1 to decrease it and 0 when they match, taking the shorter
// way: 350 to 10 gives 1. At exactly 180 apart the larger value decides, so 0 to 180 gives 1 and
// 180 to 0 gives -1.
int GetTurnDirection(int from, int to) {
  // Negative headings are brought into 0..359; 360 and above stay as they are.
  if (from < 0) from = NormalizeAngle(from);
  if (to < 0) to = NormalizeAngle(to);
  long long f = from, t = to;
  if (t > f && t <= f + 180) return 1;
  if (t < f - 180) return 1;
  if (t < f && t >= f - 180) return -1;
  if (t > f + 180) return -1;
  return 0;
}

// Folds the gap into 0..180: 350 and 10 differ by 340, which becomes 20.
int GetAngleDifference(int a, int b) {
  long long d = std::llabs(static_cast<long long>(a) - b);
  d = (d + 360) % 360;
  return static_cast<int>(d <= 180 ? d : 360 - d);
}

int GetDistance(int x1, int y1, int x2, int y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double dx = static_cast<double>(WrapSub(x1, x2));
  double dy = static_cast<double>(WrapSub(y1, y2));
  // The squares as doubles, unrounded (a double product is exact up to 2^53
  // and correctly rounded beyond); only their sum enters the arithmetic.
  double sum = RAdd(dx * dx, dy * dy);
  return RToInt(RSqrt(sum));
}

// The scale is nearZ / z, or its square when gDepthSquared is 1: for 40 and 160 that is 0.25 or
// 0.0625. A zero input gives -1 instead of a division by zero.
double ComputeDepthScale(double nearZ, int z) {
  if (nearZ == 0.0 || z == 0) return -1.0;
  double zd = static_cast<double>(z);
  if (gDepthSquared == 1) {
    return RDiv(1.0, RDiv(RMul(zd, zd), RMul(nearZ, nearZ)));
  }
  return RDiv(1.0, RMul(zd, RDiv(1.0, nearZ)));
}

// The table fixes the values of gPlayerPlaneZ and gDepthSquared at the time of the call, so it
// must be rebuilt after either changes.
void BuildDepthScaleTable() {
  for (int z = DEPTH_TABLE_MIN; z <= DEPTH_TABLE_MAX; ++z) {
    gDepthScale[z - DEPTH_TABLE_MIN] = ComputeDepthScale(static_cast<double>(gPlayerPlaneZ), z);
  }
}

// nearZ is only tested for zero; the result comes from the table, whatever plane is passed. Depths
// outside the range give 0, which projects onto the vanishing point.
double GetDepthScale(double nearZ, int z) {
  if (nearZ == 0.0 || z == 0) return -1.0;
  if (z < DEPTH_TABLE_MIN || z > 899) return 0.0;
  return gDepthScale[z - DEPTH_TABLE_MIN];
}

namespace {

// The frame count of a depth span, or 0 when the span is shorter than a step.
int StepCount(int speedZ, int z, int targetZ) {
  int span = WrapAbs(WrapSub(targetZ, z));
  // Dividing INT32_MIN by -1 overflows, so this case is reported as no steps. Callers rule out a
  // zero speedZ first.
  if (speedZ == -1 && span == INT32_MIN) return 0;
  return span / speedZ;
}

}  // namespace

// Adding half a unit in the direction of travel before truncating rounds to nearest for a positive
// n: 7 over 2 gives 4 and -7 over 2 gives -4. n must not be 0.
int RoundedStep(int distance, int n) {
  return RToInt(RAdd(RMul(static_cast<double>(Sign(distance)), 0.5),
                     RDiv(static_cast<double>(distance), static_cast<double>(n))));
}

// The depth travel sets the frame count and x and y are spread over it. From z 40 to 80 at speed 4
// there are 10 steps, so an x distance of 25 gives vx 3. On -1 the outputs are left untouched.
int ComputeStepVelocity(int speedZ, int x, int y, int z, int targetX, int targetY, int targetZ,
                        int& vx, int& vy, int& vz) {
  if (speedZ == 0) return -1;
  int n = StepCount(speedZ, z, targetZ);
  if (n == 0) return -1;
  vx = RoundedStep(WrapSub(targetX, x), n);
  vy = RoundedStep(WrapSub(targetY, y), n);
  vz = WrapMul(speedZ, Sign(WrapSub(targetZ, z)));
  return 0;
}

int ComputePolarStepVelocity(int speedZ, int x, int y, int z, int targetX, int targetY,
                             int targetZ, int& vz, int& heading, int& speed) {
  if (speedZ == 0) return -1;
  int n = StepCount(speedZ, z, targetZ);
  if (n == 0) return -1;
  vz = WrapMul(speedZ, Sign(WrapSub(targetZ, z)));
  heading = GetAngleToPoint(x, y, targetX, targetY);
  // The division truncates where RoundedStep would round: a distance of 25 over 10 steps gives
  // speed 2.
  speed = GetDistance(x, y, targetX, targetY) / n;
  return 0;
}
