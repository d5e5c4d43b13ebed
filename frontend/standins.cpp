// Stand-ins for the menus and game-flow screens until their real code lands
// here: each does nothing and returns 0 (no glyphs for a name caption).
#include "frontend/services.h"

int UpdateTitleScreen(int /*slot*/) { return 0; }
int UpdateTitleMenuItem(int /*slot*/) { return 0; }
int UpdateOptionsScreen(int /*slot*/) { return 0; }
int UpdateStageSelectScreen(int /*slot*/) { return 0; }
int UpdateReplayScreen(int /*slot*/) { return 0; }
int UpdateMusicRoomScreen(int /*slot*/) { return 0; }
int UpdateAttackRecordsScreen(int /*slot*/) { return 0; }
int UpdateHud(int /*slot*/) { return 0; }
int UpdateContinuePrompt(int /*slot*/) { return 0; }
int UpdateGameOver(int /*slot*/) { return 0; }
int UpdateHighScoreTable(int /*slot*/) { return 0; }
int UpdateNameEntry(int /*slot*/) { return 0; }
int UpdatePause(int /*slot*/) { return 0; }
int UpdateBonusTally(int /*slot*/) { return 0; }
int DrawOptionsScreen(int /*slot*/) { return 0; }
int DrawStageSelectScreen(int /*slot*/) { return 0; }
int DrawReplayScreen(int /*slot*/) { return 0; }
int DrawMusicRoomScreen(int /*slot*/) { return 0; }
int DrawAttackRecordsScreen(int /*slot*/) { return 0; }
int WriteNameCaption(int /*code*/, int /*shortForm*/) { return 0; }

// The letters A-Z, a full stop, a blank, then the delete and end marks.
const int gNameEntryAlphabet[NAME_ENTRY_CHOICES] = {
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 0,  44, 47,
};
