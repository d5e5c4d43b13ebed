// Stand-ins for the stage graphics set-ups until their real code lands
// here: each loads nothing.
#include "graphics/services.h"

void SetUpStage16SecondGraphics() {}
void SetUpStage17Graphics(int /*bossOnly*/) {}
void SetUpStage18Graphics(int /*playerOnly*/) {}
void SetUpStage99Graphics(int /*flag*/) {}
