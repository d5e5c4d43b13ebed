// Caption and attack-title draws: the respawn caption, the stage and boss
// title cards and the title of a boss attack.
#pragma once

int DrawRespawnCaption(int slot);
int DrawStageCaption(int slot);
int DrawAttackTitle(int slot);

// First glyph x of a row of n glyphs at spacing s centred on column c.
inline int CentredRowX(int c, int n, int s) { return c - (n * s) / 2; }
