// Multi-part boss figure draws: images projected at slightly different
// depths or offsets so that one object looks thick, segmented or jointed.
#pragma once

int DrawBoss01(int slot);
int DrawBoss02Shield(int slot);
int DrawBoss06FirstForm(int slot);
int DrawBoss07(int slot);
int DrawBoss07Flash(int slot);
int DrawBoss08FirstForm(int slot);
int DrawSideExtendingPart(int slot);
int DrawBossFirstForm(int slot);
