// Stand-ins for the stage graphics set-ups until their real code lands
// here: each loads nothing.
#include "graphics/services.h"

void SetUpStage13Graphics(int /*bossOnly*/) {}
void SetUpStage14Graphics(int /*bossOnly*/) {}
void SetUpStage15Graphics(int /*bossOnly*/) {}
void SetUpStage16Graphics(int /*bossOnly*/) {}
void SetUpStage16SecondGraphics() {}
void SetUpStage17Graphics(int /*bossOnly*/) {}
void SetUpStage18Graphics(int /*playerOnly*/) {}
void SetUpStage99Graphics(int /*flag*/) {}
