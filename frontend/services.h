// What the game core uses of the menus and game-flow screens: the updates of
// the logo, title, option, stage-select, replay, music-room and records
// screens, of the HUD, continue, game-over, high-score, name-entry, pause
// and bonus-tally objects, the screen draws, and the name captions. Update
// and draw functions take the slot index; update results are not used.
#pragma once

int UpdateLogoScreen(int slot);
int UpdateTitleScreen(int slot);
int UpdateTitleMenuItem(int slot);
int UpdateOptionsScreen(int slot);
int UpdateStageSelectScreen(int slot);
int UpdateReplayScreen(int slot);
int UpdateMusicRoomScreen(int slot);
int UpdateAttackRecordsScreen(int slot);
int UpdateHud(int slot);
int UpdateContinuePrompt(int slot);
int UpdateGameOver(int slot);
int UpdateHighScoreTable(int slot);
int UpdateNameEntry(int slot);
int UpdatePause(int slot);
int UpdateBonusTally(int slot);

// Screen draws: queue the rows of the screen as glyph text and boxes.
int DrawOptionsScreen(int slot);
int DrawStageSelectScreen(int slot);
int DrawReplayScreen(int slot);
int DrawMusicRoomScreen(int slot);
int DrawAttackRecordsScreen(int slot);

// Writes name caption `code` (1..19) into gGlyphBuffer from index 0 and
// returns its glyph count; any other code writes nothing and returns 0.
int WriteNameCaption(int code, int shortForm);

// The name entry's 30 choices as glyph indices (28 the delete mark, 29 the
// end mark), indexed by gNameEntryChoice.
enum { NAME_ENTRY_CHOICES = 30 };
extern const int gNameEntryAlphabet[NAME_ENTRY_CHOICES];
