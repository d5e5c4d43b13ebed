// Helpers of the player-shot pool shared with the hit tests.
#pragma once

#include "actors/services.h"
#include "core/scene.h"

// The image set of a shot type; a type outside 0..9 gives an empty set
// (sizes and box 0).
const ImageSet& ShotImageSetFor(int shotType);

// True while shot `shot`'s lock-on link names a slot that still holds the
// type code it was linked with and whose lockState is 2 (homed on).
bool ShotLinkValid(int shot);

// Drops a valid link: the target becomes lockable again (lockState 1) and
// the link's slot becomes -1. An invalid link is left as it is.
void ReleaseShotLink(int shot);
