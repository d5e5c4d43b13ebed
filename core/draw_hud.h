// Screen draws: the sky backdrop, the boss-attack timer, the screen fade,
// the sparkle, flat boxes and hit-shape outlines. The menus' and the
// game-flow screens' draws stand beside their updates in frontend/.
#pragma once

int DrawSkyBackdrop(int slot);
int DrawAttackTimer(int slot);
int DrawScreenFade(int slot);
int DrawSparkle(int slot);
int DrawBoxObject(int slot);
int DrawHitShape(int slot);

// The captions (DrawCaption, DrawBlendedCaption) are in core/text.h.
