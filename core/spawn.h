// Spawn helpers on top of the object factory.
#pragma once

void ProjectToDepth(int x, int y, int z, int& outX, int& outY);
void SpawnBannerLetterCentred(int carrierSlot, int glyph, int letterCount, int column, int y, int z);
void SpawnBannerLetter(int carrierSlot, int glyph, int ignored, int column, int y, int z);
// Slot of the new object, or -1.
int SpawnObjectToward(int type, int zStep, int x0, int y0, int z0, int x1, int y1, int z1);
int SpawnChildAtAngle(int parentSlot, int speed, int x, int y, int baseAngle, int useParentAngle,
                      int angleOffset);
int SpawnVolleyToward(int type, int smallestStep, int largestStep, int x0, int y0, int z0, int x1,
                      int y1, int z1, int frameBase, int spriteSpin);
// Objects of up to five type codes (1..199; others match nothing) become pops.
void ConvertObjectsToEffect(int type1, int type2 = -1, int type3 = -1, int type4 = -1,
                            int type5 = -1);
