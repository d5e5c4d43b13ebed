#include "core/config.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/player_state.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/screen.h"
#include "core/sound.h"
#include "core/text.h"
#include "platform/platform.h"

ConfigImage gConfig = {};
SaveImage gSaveData = {};

int gVoicesOn = 0;
int gStickDeadZone = 50;
int gInvertAimY = 0;
int gAnalogAim = 0;
int gCutInMode = 2;

namespace {

constexpr int kDefaultScores[HIGH_SCORE_RANKS] = {12000, 10000, 8000, 6000, 4000, 2000, 1000};
constexpr int kDefaultStages[HIGH_SCORE_RANKS] = {2, 2, 2, 1, 1, 1, 1};
// Default names, three glyphs each: "QRV", "ACE", "SKY", "ZIP", "MOX", "LUX", "RAY".
constexpr int kDefaultNames[HIGH_SCORE_RANKS][HIGH_SCORE_NAME_GLYPHS] = {
    {27, 28, 32}, {11, 13, 15}, {29, 21, 35}, {36, 19, 26}, {23, 25, 34}, {22, 31, 34}, {28, 11, 35},
};

}  // namespace

int gHighScores[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS] = {
    {12000, 10000, 8000, 6000, 4000, 2000, 1000},
    {12000, 10000, 8000, 6000, 4000, 2000, 1000},
    {12000, 10000, 8000, 6000, 4000, 2000, 1000},
    {12000, 10000, 8000, 6000, 4000, 2000, 1000},
};
int gHighScoreStages[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS] = {
    {2, 2, 2, 1, 1, 1, 1},
    {2, 2, 2, 1, 1, 1, 1},
    {2, 2, 2, 1, 1, 1, 1},
    {2, 2, 2, 1, 1, 1, 1},
};
#define QV_DEFAULT_NAMES {27, 28, 32}, {11, 13, 15}, {29, 21, 35}, {36, 19, 26}, {23, 25, 34}, {22, 31, 34}, {28, 11, 35}
int gHighScoreNames[HIGH_SCORE_TABLES][HIGH_SCORE_RANKS][HIGH_SCORE_NAME_GLYPHS] = {
    {QV_DEFAULT_NAMES}, {QV_DEFAULT_NAMES}, {QV_DEFAULT_NAMES}, {QV_DEFAULT_NAMES},
};
#undef QV_DEFAULT_NAMES
int gStageClears[STAGE_CLEAR_COUNT] = {};
int gAttackBest[DIFFICULTY_COUNT][ATTACK_BEST_BOSSES][ATTACK_BEST_ATTACKS] = {};

int gNewRankIndex = 999;
int gNameEntryGlyphs[5] = {};
int gNameEntryChoice = 0;

const int kDefaultLoopPositions[TRACK_COUNT] = {
    0,     23776, 3280,  0,     0,     13032, 12949, 18287, 10020, 29394,
    49555, 18978, 34591, 9945,  21194, 25628, 52306, 9753,  11637, 29368,
    6671,  6571,  9669,  0,     0,     0,     0,     0,     0,     0,
};

void EncodeInts(const int32_t* ints, int count, unsigned char* bytes) {
  if (count <= 0) return;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, ints, static_cast<size_t>(count) * 4);   // already the file's byte order
    return;
  }
  for (int i = 0; i < count; ++i) {
    uint32_t v = static_cast<uint32_t>(ints[i]);
    bytes[i * 4 + 0] = static_cast<unsigned char>(v & 0xFF);
    bytes[i * 4 + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    bytes[i * 4 + 2] = static_cast<unsigned char>((v >> 16) & 0xFF);
    bytes[i * 4 + 3] = static_cast<unsigned char>((v >> 24) & 0xFF);
  }
}

int DecodeInts(const unsigned char* bytes, int byteCount, int32_t* ints, int maxInts) {
  if (byteCount <= 0) return 0;
  int n = byteCount / 4;
  if (n > maxInts) n = maxInts;
  if (n <= 0) return 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(ints, bytes, static_cast<size_t>(n) * 4);
    return n;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t v = static_cast<uint32_t>(bytes[i * 4]) | (static_cast<uint32_t>(bytes[i * 4 + 1]) << 8) |
                 (static_cast<uint32_t>(bytes[i * 4 + 2]) << 16) |
                 (static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
    ints[i] = static_cast<int32_t>(v);
  }
  return n;
}

namespace {

// Reads a plain file into the ints of an image whose other ints are already
// set to what a missing file would give. false when the file cannot be opened.
// The file and int buffers of one image kind, kept for the whole run (the
// save image is 128 KiB; the game is single-threaded).
template <typename Image>
struct ImageBuffers {
  static constexpr int kInts = static_cast<int>(sizeof(Image) / 4);
  unsigned char bytes[sizeof(Image)];
  int32_t ints[kInts];
};
template <typename Image>
ImageBuffers<Image>& BuffersFor() {
  static ImageBuffers<Image> buffers;
  return buffers;
}

template <typename Image>
bool ReadImage(const char* path, Image& image) {
  ImageBuffers<Image>& b = BuffersFor<Image>();
  int got = ReadPlainFile(path, b.bytes, static_cast<int>(sizeof b.bytes));
  if (got < 0) return false;
  std::memcpy(b.ints, &image, sizeof(Image));
  DecodeInts(b.bytes, got, b.ints, ImageBuffers<Image>::kInts);
  std::memcpy(&image, b.ints, sizeof(Image));
  return true;
}

template <typename Image>
int WriteImage(const char* path, const Image& image) {
  ImageBuffers<Image>& b = BuffersFor<Image>();
  std::memcpy(b.ints, &image, sizeof(Image));
  EncodeInts(b.ints, ImageBuffers<Image>::kInts, b.bytes);
  return WritePlainFile(path, b.bytes, static_cast<int>(sizeof b.bytes));
}

int ValueOr(int v, int lo, int hi, int fallback) { return (v < lo || v > hi) ? fallback : v; }

// A new save image: all zero, every stage locked, the tables from the globals.
void SetNewSaveImage(SaveImage& image) {
  std::memset(&image, 0, sizeof(image));
  for (int& c : image.stageClears) c = -1;
  for (int i = 0; i < HIGH_SCORE_TABLES; ++i) {
    for (int j = 0; j < HIGH_SCORE_RANKS; ++j) {
      HighScoreEntry& e = image.highScores[i].entries[j];
      e.score = gHighScores[i][j];
      e.stageReached = gHighScoreStages[i][j];
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) e.name[k] = gHighScoreNames[i][j][k];
    }
  }
}

}  // namespace

void SetDefaultConfigImage(ConfigImage* image) {
  std::memset(image, 0, sizeof(*image));
  for (int j = 0; j < 10; ++j) image->buttonMap[j] = 0x10 << j;
  for (int t = 0; t < TRACK_COUNT; ++t) image->loopPositions[t] = kDefaultLoopPositions[t];
  image->voices = 0;
  image->stickDeadZone = 50;
  image->bgmVolume = 15;
  image->seVolume = 15;
  image->windowed = 1;
  image->windowScale = 2;
  image->largeScreen = 0;
  image->difficulty = DEFAULT_DIFFICULTY;
  image->stereoMode = 0;
  image->invertAimY = 0;
  image->analogAim = 0;
  image->cutInMode = 2;
}

void SetDefaultHighScores() {
  for (int i = 0; i < HIGH_SCORE_TABLES; ++i) {
    for (int j = 0; j < HIGH_SCORE_RANKS; ++j) {
      gHighScores[i][j] = kDefaultScores[j];
      gHighScoreStages[i][j] = kDefaultStages[j];
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) gHighScoreNames[i][j][k] = kDefaultNames[j][k];
    }
  }
}

int LoadConfig() {
  // Ints a missing or short file does not hold take their defaults.
  SetDefaultConfigImage(&gConfig);
  ReadImage("config.dat", gConfig);

  // An entry is one pad button's bit, or 0 for none (the options screen
  // leaves a button whose bit was given to another with none until it is
  // given one again). A damaged or edited entry of several bits (a pause on
  // every shot) or of a bit no pad makes cannot be repaired in play: it
  // takes its default.
  for (int j = 0; j < BUTTON_COUNT; ++j) {
    const int32_t bits = gConfig.buttonMap[j];
    if (bits != 0 && !IsSingleButtonBit(bits)) gConfig.buttonMap[j] = 0x10 << j;
  }
  for (int t = 0; t < TRACK_COUNT; ++t) {
    int loop = gConfig.loopPositions[t];
    gTrackLoopPos[t] = loop < 0 ? 0 : loop;
  }
  gVoicesOn = ValueOr(gConfig.voices, 0, 1, 0);
  gStickDeadZone = ValueOr(gConfig.stickDeadZone, 1, 100, 50);
  gConfig.bgmVolume = ClampInt(gConfig.bgmVolume, 0, 255);
  gConfig.seVolume = ClampInt(gConfig.seVolume, 0, 255);
  gMusicFade = gMusicFadeTarget = gMusicFadeMax;
  ApplyMusicVolume(gConfig.bgmVolume);
  ApplySoundVolume();
  gWindowed = ValueOr(gConfig.windowed, 0, 1, 1);
  gWindowScale = static_cast<double>(gConfig.windowScale);
  if (gWindowScale < 1.0) gWindowScale = 1.0;
  gLargeScreen = ValueOr(gConfig.largeScreen, 0, 1, 0);
  // Every difficulty indexes four-row tables: one from an edited file falls back.
  gDifficulty = gDefaultDifficulty = ValueOr(gConfig.difficulty, 0, DIFFICULTY_COUNT - 1, DEFAULT_DIFFICULTY);
  gStereoMode = ClampInt(gConfig.stereoMode, 0, 2);
  gInvertAimY = ValueOr(gConfig.invertAimY, 0, 1, 0);
  gAnalogAim = ValueOr(gConfig.analogAim, 0, 1, 0);
  gCutInMode = ClampInt(gConfig.cutInMode, 0, 2);
  LoadPlayData();
  return 0;
}

int SaveConfig() {
  for (int& v : gConfig.zero10) v = 0;
  for (int& v : gConfig.zero100) v = 0;
  for (int t = 0; t < TRACK_COUNT; ++t) gConfig.loopPositions[t] = gTrackLoopPos[t];
  gConfig.voices = gVoicesOn;
  gConfig.stickDeadZone = gStickDeadZone;
  gConfig.windowed = gWindowed;
  gConfig.windowScale = RToInt(gWindowScale);
  gConfig.largeScreen = gLargeScreen;
  gConfig.difficulty = gDifficulty;
  gConfig.stereoMode = gStereoMode;
  gConfig.invertAimY = gInvertAimY;
  gConfig.analogAim = gAnalogAim;
  gConfig.cutInMode = gCutInMode;
  if (WriteImage("config.dat", gConfig) != 0) return 99;
  SavePlayData();
  return 0;
}

int LoadPlayData() {
  // Parts a missing or short file does not hold are as in a new image.
  SetNewSaveImage(gSaveData);
  ReadImage("playdata.dat", gSaveData);

  // A field outside what play can make of it comes from a damaged or edited
  // file (a negative high score would leave the HUD's high score showing the
  // current one, a wild clear count would open every stage): it takes what a
  // missing file gives it. The globals still hold those values here.
  for (int s = 0; s < STAGE_CLEAR_COUNT; ++s) {
    gStageClears[s] = ValueOr(gSaveData.stageClears[s], STAGE_LOCKED, STAGE_CLEARS_MAX, STAGE_LOCKED);
  }
  for (int i = 0; i < HIGH_SCORE_TABLES; ++i) {
    for (int j = 0; j < HIGH_SCORE_RANKS; ++j) {
      const HighScoreEntry& e = gSaveData.highScores[i].entries[j];
      // Scores only grow from 0 in play.
      gHighScores[i][j] = ValueOr(e.score, 0, INT32_MAX, gHighScores[i][j]);
      gHighScoreStages[i][j] = e.stageReached;
      // Name glyphs index the font: anything outside it becomes a blank.
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) {
        gHighScoreNames[i][j][k] = ValueOr(e.name[k], 0, GLYPH_COUNT - 1, GLYPH_BLANK);
      }
    }
  }
  for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
    for (int j = 0; j < ATTACK_BEST_BOSSES; ++j) {
      // A best time counts frames from the attack's start, without a limit
      // (the count goes on after the time runs out); 0 is none.
      for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) {
        gAttackBest[i][j][k] = ValueOr(gSaveData.attackBest[i].best[j][k], 0, INT32_MAX, 0);
      }
    }
  }
  // Completions are used in place: a count from 0 up.
  for (int32_t& c : gSaveData.completions) c = ValueOr(c, 0, INT32_MAX, 0);
  for (int t = 0; t < TRACK_COUNT; ++t) gTrackHeard[t] = ValueOr(gSaveData.trackHeard[t], 0, 1, 0);
  gTrackHeard[0] = gTrackHeard[1] = 1;
  return 0;
}

int SavePlayData() {
  for (int s = 0; s < STAGE_CLEAR_COUNT; ++s) gSaveData.stageClears[s] = gStageClears[s];
  for (int i = 0; i < HIGH_SCORE_TABLES; ++i) {
    for (int j = 0; j < HIGH_SCORE_RANKS; ++j) {
      HighScoreEntry& e = gSaveData.highScores[i].entries[j];
      e.score = gHighScores[i][j];
      e.stageReached = gHighScoreStages[i][j];
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) e.name[k] = gHighScoreNames[i][j][k];
    }
  }
  for (int i = 0; i < DIFFICULTY_COUNT; ++i) {
    for (int j = 0; j < ATTACK_BEST_BOSSES; ++j) {
      for (int k = 0; k < ATTACK_BEST_ATTACKS; ++k) gSaveData.attackBest[i].best[j][k] = gAttackBest[i][j][k];
    }
  }
  for (int t = 0; t < TRACK_COUNT; ++t) gSaveData.trackHeard[t] = gTrackHeard[t];
  if (WriteImage("playdata.dat", gSaveData) != 0) return 99;
  return 0;
}

int InsertHighScore() {
  gNewRankIndex = 999;
  if (gDifficulty < 0 || gDifficulty >= HIGH_SCORE_TABLES) return 999;
  int* scores = gHighScores[gDifficulty];
  int* stages = gHighScoreStages[gDifficulty];
  int (*names)[HIGH_SCORE_NAME_GLYPHS] = gHighScoreNames[gDifficulty];
  if (scores[HIGH_SCORE_RANKS - 1] >= gScore) return 999;
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = gPlayerControl[CONTROL_LATCH_BUTTON_1] = gPlayerControl[CONTROL_LATCH_BUTTON_2] = 1;
  int r = HIGH_SCORE_RANKS - 1;
  scores[r] = gScore;
  while (r > 0 && scores[r] > scores[r - 1]) {
    scores[r] = scores[r - 1];
    stages[r] = stages[r - 1];
    for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) names[r][k] = names[r - 1][k];
    r -= 1;
    scores[r] = gScore;
  }
  stages[r] = gStageReached;
  for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS; ++k) names[r][k] = 0;
  for (int& g : gNameEntryGlyphs) g = 0;
  gNameEntryChoice = 29;
  gNewRankIndex = r;
  return r;
}
