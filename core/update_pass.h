// The update pass and the draw dispatch: every frame the object table is
// walked in slot order, each live object is aged and updated through the
// functions of its type code, and its draw-order key is listed; the draw pass
// later walks that list and calls the draw function of each listed object.
#pragma once

#include <cstdint>

#include "core/integer.h"

// ---------------------------------------------------------------- draw order
// One key per listed object: (z << 16) + slot, as a 32-bit signed value.
// The low 16 bits always hold the slot index. The update pass lists every
// occupied slot, CreateObject lists every object it makes, the shot test
// sorts the list (nearest first) and the draw pass walks it front to back.
enum { DRAW_ORDER_CAPACITY = 4096 };
extern int32_t gDrawOrderList[DRAW_ORDER_CAPACITY];
extern int gDrawOrderCount;

// The key of a slot at depth z is MakeOrderKey(z, slot) and its slot
// OrderKeyIndex(key) (core/integer.h): negative depths order below every
// non-negative one, exactly as the shifted 32-bit value would.

// Empties the list.
void ClearDrawOrderList();
// Appends the key of the slot at depth z; 0, or -1 (nothing listed) when the
// list is full.
int AppendDrawOrderKey(int z, int slot);

// ---------------------------------------------------------------- time stop, player down
// 0 alive, 1 hit in this frame, 2 player down.
extern int gHitState;
// Non-zero while time stands still: only the exempt types are updated,
// except while the player is down (gHitState 2), when all are.
extern int gFreezeFlag;

// True for the types that are updated while gFreezeFlag is set.
bool IsFreezeExempt(int typeCode);

// ---------------------------------------------------------------- dispatch
// An update function takes the slot index; its result is not used.
typedef int (*UpdateFunction)(int slot);
// Upper bound (exclusive) of the type codes the dispatch knows.
enum { DISPATCH_TYPE_LIMIT = 1000 };

// The update row of a type code: up to two functions in call order, and
// whether velX and velY are cleared between them.
struct UpdateRow {
  UpdateFunction first;
  UpdateFunction second;
  int clearVelocityBetween;
};
// The update row of a type code (all null for a code outside the table).
// The table can be changed (tests put their own functions in).
UpdateRow* GetUpdateRow(int typeCode);
// Puts the game's own rows back.
void ResetUpdateTable();

// The draw function of the slot's current type code, with its extra
// arguments; queues nothing for types without a draw.
int DrawObjectBySlot(int slot);

// The passes.
int UpdateObjects();
int DrawObjects();
