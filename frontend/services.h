// What the game core uses of the menus and game-flow screens: the updates of
// the logo, title, option, stage-select, replay, music-room and records
// screens, of the HUD, continue, game-over, high-score, name-entry, pause
// and bonus-tally objects, the screen draws, and the name captions. Update
// and draw functions take the slot index; update results are not used.
#pragma once

int UpdateLogoScreen(int slot);
int UpdateTitleScreen(int slot);
int UpdateTitleMenuItem(int slot);

// The title's direction history lives in gStageWork[30..63]
// (STAGE_WORK_TITLE_HISTORY on), the first entry the newest press: 1 up,
// 2 down, 3 left, 4 right, 0 empty.
enum { TITLE_HISTORY_LENGTH = 34 };
// Moves the history one entry older (the oldest is lost) and stores code
// (1..4) as the newest; any other code changes nothing.
void PushTitleDirection(int code);
// The presses of hidden sequence `order` (1..5, in the order the title tests
// them), first press first, with their count; nullptr and 0 otherwise.
const int* TitleSequencePresses(int order, int* count);
// The demo replay (0..7) the next attract demo plays; not saved.
extern int gAttractDemoIndex;
int UpdateOptionsScreen(int slot);
int UpdateStageSelectScreen(int slot);
// The stage select's start: a new run at `stage` at the difficulty in
// gDifficulty, the release wait, then the recording state, so the next input
// read starts recording with the stage's first frame. The caller's slot is
// cleared with the rest of the object table.
void StartRecordedStage(int stage);
// The replay list's playback start of the replay in gReplayRuns: its stage
// and difficulty (the difficulty in effect kept in gDefaultDifficulty for the
// title to restore), a new run, the release wait, then the playback state;
// the attract demo (`demo` true) also takes the spare lives.
void StartLoadedReplay(bool demo);
int UpdateReplayScreen(int slot);
int UpdateMusicRoomScreen(int slot);
int UpdateAttackRecordsScreen(int slot);
int UpdateHud(int slot);
int UpdateContinuePrompt(int slot);
int UpdateGameOver(int slot);
int UpdateHighScoreTable(int slot);
int UpdateNameEntry(int slot);
// A name entry left before it closed (F12 back to the title, or the end of
// the program) names its entry as a close would: a blank or reserved name
// becomes the default name. 1 when a name entry was open, else 0.
int SettleOpenNameEntry();
int UpdatePause(int slot);
int UpdateBonusTally(int slot);

// Screen draws: queue the rows of the screen as glyph text and boxes.
int DrawOptionsScreen(int slot);
int DrawStageSelectScreen(int slot);
int DrawReplayScreen(int slot);
int DrawMusicRoomScreen(int slot);
int DrawAttackRecordsScreen(int slot);
// The title pictures, the play HUD (which also caps gLives at 99), the
// continue prompt, game over, the high-score table with the name entry's
// cursor glyph, and the bonus-stage tally.
int DrawTitleScreen(int slot);
int DrawHud(int slot);
int DrawContinuePrompt(int slot);
int DrawGameOver(int slot);
int DrawHighScoreTable(int slot);
int DrawBonusTally(int slot);

// Writes name caption `code` (1..19) into gGlyphBuffer from index 0 and
// returns its glyph count; any other code writes nothing and returns 0.
int WriteNameCaption(int code, int shortForm);

// The name entry's 30 choices as glyph indices (28 the delete mark, 29 the
// end mark), indexed by gNameEntryChoice.
enum { NAME_ENTRY_CHOICES = 30 };
extern const int gNameEntryAlphabet[NAME_ENTRY_CHOICES];
