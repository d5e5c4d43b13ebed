// The scene set-ups of the stage graphics: each loads its sheet, cuts it and
// fills the image sets it owns. Called by the scene switch after the common
// graphics are reloaded.
#pragma once

void SetUpTitleGraphics();
void SetUpStage01Graphics(int bossOnly);
void SetUpStage02Graphics(int bossOnly);
void SetUpStage03Graphics(int bossOnly);
void SetUpStage04Graphics(int bossOnly);
void SetUpStage05Graphics(int bossOnly);
void SetUpStage06Graphics(int bossOnly);
void SetUpStage07Graphics(int bossOnly);
void SetUpStage08Graphics(int bossOnly);
void SetUpStage09Graphics(int bossOnly);
void SetUpStage10Graphics(int bossOnly);
void SetUpStage11Graphics(int bossOnly);
void SetUpStage12Graphics(int bossOnly);
void SetUpStage13Graphics(int bossOnly);
void SetUpStage14Graphics(int bossOnly);
void SetUpStage15Graphics(int bossOnly);
void SetUpStage16Graphics(int bossOnly);
void SetUpStage16SecondGraphics();
void SetUpStage17Graphics(int bossOnly);
void SetUpStage18Graphics(int skipLastBoss);
void SetUpStage99Graphics(int unused);
