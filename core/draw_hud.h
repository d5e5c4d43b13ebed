// Screen, HUD and prompt draws: the sky backdrop, the title pictures, the
// play HUD, the boss-attack timer, the continue, game-over and high-score
// screens, the screen fade, the sparkle, flat boxes and hit-shape outlines.
#pragma once

int DrawSkyBackdrop(int slot);
int DrawTitleScreen(int slot);
// Also caps gLives at 99.
int DrawHud(int slot);
int DrawAttackTimer(int slot);
int DrawContinuePrompt(int slot);
int DrawGameOver(int slot);
int DrawHighScoreTable(int slot);
int DrawScreenFade(int slot);
int DrawSparkle(int slot);
int DrawBoxObject(int slot);
int DrawHitShape(int slot);

// The captions (DrawCaption, DrawBlendedCaption) are in core/text.h.
