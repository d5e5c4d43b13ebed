// The followers of the first forms that are chains of objects behind a
// leader (bosses 10, 11 and 15): what a follower does once its leader is gone.
#pragma once

#include "core/object.h"

// A follower of a chain whose leader is gone: it halts and its script
// stops; once the object before it (slot save2) no longer holds beforeType,
// it counts frames in `timer` and loses its hit points after the sixth, so
// the chain falls apart from the front.
void HaltAndFallApart(ObjectSlot& f, int beforeType);
