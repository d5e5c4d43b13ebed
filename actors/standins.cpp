// Stand-ins for the actors whose real code has not landed yet: each does
// nothing and returns the neutral value (0, or -1 where -1 means "none").
// This file holds stand-ins only (none are left at present); the actors'
// globals live with their code and the view state in core/view.h.
#include "actors/services.h"

#include "core/display_list.h"
#include "core/update_pass.h"
