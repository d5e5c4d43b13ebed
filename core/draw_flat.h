// Flat sprite and figure draws: sprites placed relative to the camera, ship
// sprites with a drop shadow, the backdrop layers on the horizon, the
// player's flat forms and the two player figures built of four parts.
#pragma once

int DrawSprite2D(int slot);
int DrawBlendedSprite2D(int slot, int alpha, int blendMode);
int DrawImageObject(int slot);
int DrawBankingShip(int slot);
int DrawPlayerShip(int slot);
int DrawDirectionalSprite(int slot);
int DrawRotorSprite(int slot);
int DrawRotatedSpriteWithShadow(int slot);
int DrawHorizonStrip(int slot);
int DrawWrappingLayer(int slot);
int DrawPlayer(int slot);
int DrawDyingPlayer(int slot);
int DrawFreeFlightPlayer(int slot);
int DrawPlayerVehicle(int slot);

// The frame of a ship sprite for the bank value in its state.
int BankFrame(int bank);
// The frame of a directional sprite turning from its sprite angle toward its heading.
int TurnFrame(int spriteAngle, int heading);
