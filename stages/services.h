// What the game core uses of the stage flows: the stage-flow controller,
// the background layers, the steered ship and the timeline events. Every
// update function takes the slot index of the object being updated; its
// result is not used by the update pass.
#pragma once

int UpdateStageFlow(int slot);
int UpdateHorizonStrip(int slot);
int UpdateHalfSpeedLayer(int slot);
int UpdateFullSpeedLayer(int slot);
int UpdatePlayerShip(int slot);
// Runs one timeline event; the slot of the object it made, or -1.
int RunStageEvent(int code, int x, int y, int z);
