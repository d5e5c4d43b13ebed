// Fuzzes the save-file load: the input is playdata.dat, in the headless
// host's in-memory files. The loaded tables must be safe to draw and to
// insert into, and a save must load back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/config.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HeadlessUseMemoryFiles(1);
  if (size > 140000) size = 140000;
  // Spread a short input over the whole image so every region gets bytes.
  std::vector<uint8_t> file(data, data + size);
  if (size >= 8 && size < 4096 && (data[0] & 1)) {
    // The input repeated: copied once, then the filled part doubled.
    file.assign(SAVE_FILE_BYTES, 0);
    std::memcpy(file.data(), data, size);
    for (size_t filled = size; filled < SAVE_FILE_BYTES; filled *= 2) {
      std::memcpy(file.data() + filled, file.data(), std::min(filled, SAVE_FILE_BYTES - filled));
    }
  }
  if (WritePlainFile("playdata.dat", file.data(), static_cast<int>(file.size())) != 0) return 0;
  SetDefaultHighScores();
  LoadPlayData();
  for (int t = 0; t < TRACK_COUNT; ++t) Check(gTrackHeard[t] == 0 || gTrackHeard[t] == 1);
  Check(gTrackHeard[0] == 1 && gTrackHeard[1] == 1);
  for (auto& table : gHighScoreNames)
    for (auto& entry : table)
      for (int g : entry) Check(g >= 0 && g < 58);
  // Every field the game reads holds a value play can give it.
  for (auto& table : gHighScores)
    for (int score : table) Check(score >= 0);
  for (int c : gStageClears) Check(c >= STAGE_LOCKED && c <= STAGE_CLEARS_MAX);
  for (auto& table : gAttackBest)
    for (auto& boss : table)
      for (int t : boss) Check(t >= 0);
  for (int c : gSaveData.completions) Check(c >= 0);

  int scores[4][7];
  std::memcpy(scores, gHighScores, sizeof scores);
  Check(SavePlayData() == 0);
  LoadPlayData();
  Check(std::memcmp(scores, gHighScores, sizeof scores) == 0);

  // Insert a score taken from the input at a difficulty taken from it too.
  gDifficulty = size > 0 ? static_cast<int>(data[size - 1] % 6) - 1 : 1;
  gScore = size >= 4 ? static_cast<int>(data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t(data[3]) << 24)) : 0;
  int rank = InsertHighScore();
  Check(rank == 999 || (rank >= 0 && rank <= 6));
  if (rank != 999) Check(gHighScores[gDifficulty][rank] == gScore);
  return 0;
}
