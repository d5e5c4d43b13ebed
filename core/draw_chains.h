// Chain, beam and aimed figure draws: parts chained back to an anchor deeper
// in the field, the last boss's beam of links, the aimed bullet that turns
// along its flight and a flat picture pinned to the vanishing point.
#pragma once

int DrawBoss06Satellite(int slot);
int DrawBoss01Part(int slot);
int DrawBoss18Beam(int slot);
int DrawAimedBullet(int slot);
int DrawHorizonPicture(int slot);
