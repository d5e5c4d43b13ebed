// The configuration file (options, button assignment, music loop points)
// and the save file (high scores, stage clears, heard music, best attack
// times), each the raw image of fixed-size little-endian 32-bit integers.
#pragma once

#include <cstddef>
#include <cstdint>

enum { CONFIG_INT_COUNT = 500, CONFIG_FILE_BYTES = 2000 };
enum { SAVE_INT_COUNT = 32768, SAVE_FILE_BYTES = 131072 };
enum { HIGH_SCORE_TABLES = 4, HIGH_SCORE_RANKS = 7, HIGH_SCORE_NAME_GLYPHS = 3 };
enum { STAGE_CLEAR_COUNT = 20, ATTACK_BEST_BOSSES = 20, ATTACK_BEST_ATTACKS = 8 };
// A stage's clear count: -1 locked, 0..999 open (the count stops at 999).
enum { STAGE_LOCKED = -1, STAGE_CLEARS_MAX = 999 };
enum { DIFFICULTY_COUNT = 4, DEFAULT_DIFFICULTY = 1 };
enum { TRACK_COUNT = 30 };

// config.dat: 500 ints.
struct ConfigImage {
  int32_t buttonMap[10];        // 0-9: physical bit of logical button j
  int32_t zero10[30];           // 10-39
  int32_t loopPositions[30];    // 40-69: music loop point per track (ms)
  int32_t unused70[18];         // 70-87: kept as read
  int32_t voices;               // 88
  int32_t stickDeadZone;        // 89: 1..100
  int32_t bgmVolume;            // 90: 0..255, used in place
  int32_t seVolume;             // 91: 0..255, used in place
  int32_t windowed;             // 92
  int32_t windowScale;          // 93: whole number
  int32_t largeScreen;          // 94
  int32_t difficulty;           // 95
  int32_t stereoMode;           // 96
  int32_t invertAimY;           // 97
  int32_t analogAim;            // 98
  int32_t cutInMode;            // 99
  int32_t zero100[400];         // 100-499
};
static_assert(sizeof(ConfigImage) == CONFIG_FILE_BYTES);
static_assert(offsetof(ConfigImage, loopPositions) == 40 * 4);
static_assert(offsetof(ConfigImage, voices) == 88 * 4);
static_assert(offsetof(ConfigImage, cutInMode) == 99 * 4);

struct HighScoreEntry {
  int32_t score;
  int32_t stageReached;
  int32_t name[HIGH_SCORE_NAME_GLYPHS];   // glyph indices, 0 = blank
};
struct HighScoreTable {                   // 256 ints per difficulty
  HighScoreEntry entries[HIGH_SCORE_RANKS];
  int32_t rest[256 - HIGH_SCORE_RANKS * 5];
};
struct AttackBestTable {                  // 256 ints per difficulty
  int32_t best[ATTACK_BEST_BOSSES][ATTACK_BEST_ATTACKS];
  int32_t rest[256 - ATTACK_BEST_BOSSES * ATTACK_BEST_ATTACKS];
};

// playdata.dat: 32768 ints. Everything not named is kept as read.
struct SaveImage {
  HighScoreTable highScores[HIGH_SCORE_TABLES];   // 0-1023
  int32_t rest1024[1536];
  int32_t trackHeard[TRACK_COUNT];                // 2560-2589
  int32_t rest2590[226];
  int32_t stageClears[STAGE_CLEAR_COUNT];         // 2816-2835, -1 = locked
  int32_t rest2836[236];
  int32_t completions[DIFFICULTY_COUNT];          // 3072-3075, used in place
  int32_t rest3076[2044];
  AttackBestTable attackBest[DIFFICULTY_COUNT];   // 5120-6143
  int32_t rest6144[26624];
};
static_assert(sizeof(SaveImage) == SAVE_FILE_BYTES);
static_assert(offsetof(SaveImage, trackHeard) == 2560 * 4);
static_assert(offsetof(SaveImage, stageClears) == 2816 * 4);
static_assert(offsetof(SaveImage, completions) == 3072 * 4);
static_assert(offsetof(SaveImage, attackBest) == 5120 * 4);

extern ConfigImage gConfig;
extern SaveImage gSaveData;

// Settings loaded from config.dat (the screen settings live in core/screen.h,
// the difficulty with the run globals).
extern int gVoicesOn;
extern int gStickDeadZone;
extern int gInvertAimY;
extern int gAnalogAim;
extern int gCutInMode;

// Progress loaded from playdata.dat.
extern int gHighScores[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS];
extern int gHighScoreStages[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS];
extern int gHighScoreNames[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS][HIGH_SCORE_NAME_GLYPHS];
extern int gStageClears[STAGE_CLEAR_COUNT];
extern int gAttackBest[DIFFICULTY_COUNT][ATTACK_BEST_BOSSES][ATTACK_BEST_ATTACKS];

// The name entry after a high score.
extern int gNewRankIndex;          // rank just inserted, or 999
extern int gNameEntryGlyphs[5];
extern int gNameEntryChoice;

// The music loop points a fresh configuration holds (tracks 0..29).
extern const int kDefaultLoopPositions[TRACK_COUNT];

// Reads config.dat, then playdata.dat; values out of range take defaults (a
// button-map entry that is neither 0, no button, nor one pad button bit takes
// its own default). 0.
int LoadConfig();
int SaveConfig();                  // 0, or 99 when config.dat cannot be written
// Fields outside the values play can give them take what a missing file
// gives: a score or a completion count below 0, a clear count outside
// -1..999, a best time below 0, a heard flag other than 0 or 1 (a name glyph
// outside the font becomes a blank). A good file reads as stored. 0.
int LoadPlayData();
int SavePlayData();                // 0, or 99 when playdata.dat cannot be written
int InsertHighScore();             // rank 0..6, or 999
// Puts the default high-score tables into the globals (what a new save image takes).
void SetDefaultHighScores();
// Resets the configuration image to the values of a missing file.
void SetDefaultConfigImage(ConfigImage* image);

// Little-endian conversion of whole images (also used by the replay files).
void EncodeInts(const int32_t* ints, int count, unsigned char* bytes);
// Decodes the whole ints held in the first byteCount bytes; returns how many.
int DecodeInts(const unsigned char* bytes, int byteCount, int32_t* ints, int maxInts);
