// The stage-flow controller's seam: the function that runs a timeline
// record's event (RunStageEvent unless a test puts its own in place).
#pragma once

using StageEventRunner = int (*)(int code, int x, int y, int z);
// nullptr restores RunStageEvent.
void SetStageEventRunner(StageEventRunner runner);
