// Angles, distances, step velocities and the depth-scale table.
// Headings are whole degrees 0..359, 0 pointing up (smaller y), growing
// clockwise on the screen.
#pragma once

extern int gPlayerPlaneZ;    // depth of the player's plane (40): scale 1.0
extern int gDepthSquared;    // 1 = the table holds squared ratios (read while building)
enum { DEPTH_TABLE_MIN = -100, DEPTH_TABLE_MAX = 1898, DEPTH_TABLE_SIZE = 1999 };
extern double gDepthScale[DEPTH_TABLE_SIZE];  // entry of depth z at z + 100

// Any angle brought into 0..359 (negative angles too); use wherever an angle
// indexes the sine or cosine table.
inline int NormalizeAngle(int angle) {
  int a = angle % 360;
  return a < 0 ? a + 360 : a;
}
// Real to integer, truncating toward zero.
int TruncateToInt(double value);

int Sign(int v);
int GetAngleToPoint(int x1, int y1, int x2, int y2);
int RotateVector(int x, int y, int angle, int& outX, int& outY);
int GetTurnDirection(int from, int to);
int GetAngleDifference(int a, int b);
int GetDistance(int x1, int y1, int x2, int y2);
double GetDepthScale(double nearZ, int z);
double ComputeDepthScale(double nearZ, int z);
void BuildDepthScaleTable();
// The per-frame step of a distance over n frames (n not 0): distance / n in
// real arithmetic, rounded half away from zero.
int RoundedStep(int distance, int n);
// 0, or -1 (outputs untouched) when speedZ is 0 or the depth span is shorter than one step.
int ComputeStepVelocity(int speedZ, int x, int y, int z, int targetX, int targetY, int targetZ,
                        int& vx, int& vy, int& vz);
int ComputePolarStepVelocity(int speedZ, int x, int y, int z, int targetX, int targetY,
                             int targetZ, int& vz, int& heading, int& speed);
