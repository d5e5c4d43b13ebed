// The game's own trigonometry, the same to the bit on every machine: the
// sines of the whole degrees as constants, and a two-argument arc tangent
// made only of additions, subtractions, multiplications and divisions in
// double precision, so that no maths library's choice of last bits can
// reach a heading.
#pragma once

// Sine of the single-precision value nearest to i * 0.017453292522222223
// (3.141592654 / 180 as a double), correctly rounded to a double, for
// i = 0..179. The start-up builds the sine and cosine tables from these.
extern const double kSineOfDegree[180];

// The angle of the point (x, y) from the positive x axis in radians, in
// -pi..pi, with the usual signs for zeros and infinities (as the standard
// atan2(y, x)). Within an ulp of the exact angle, and correctly rounded in
// all but the rarest cases; the exact diagonals give pi/4 and 3pi/4 rounded
// to the nearest double.
double ArcTangent2(double y, double x);
