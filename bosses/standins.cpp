// Stand-ins for the bosses until their real code lands here: each does
// nothing and returns 0.
#include "bosses/services.h"

