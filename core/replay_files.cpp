#include "core/replay_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/config.h"
#include "core/file_images.h"
#include "core/sound.h"
#include "platform/platform.h"

ReplayHead gReplayHeads[REPLAY_SLOT_COUNT] = {};
int gReplayLoadResult = REPLAY_LOAD_EMPTY_SLOT;

namespace {

constexpr int kHeadInts = REPLAY_SLOT_COUNT * REPLAY_HEAD_INTS;
constexpr int kReplayInts = REPLAY_RECORD_COUNT * 3;

// The images as flat int arrays, converted at the file boundary. Runs are
// three ints each with nothing between them, so their table copies as it
// stands.
static_assert(sizeof(ReplayRun) == 12 && sizeof(gReplayRuns) == kReplayInts * 4);

// The one conversion buffer of the file images (the replay image is the
// largest), kept for the whole run.
int32_t gImageInts[kReplayInts];

// The date and time fields a save stamps from the local clock: year, month,
// day, hour, minute, second (60 is a leap second). A clock that cannot be
// read stamps all six 0.
constexpr int kDateTimeMin[6] = {1900, 1, 1, 0, 0, 0};
constexpr int kDateTimeMax[6] = {9999, 12, 31, 23, 59, 60};

// A header a save can have written: a recording's stage and a clock date.
bool IsSavedHead(const ReplayHead& h) {
  if (h.stageNumber < REPLAY_STAGE_MIN || h.stageNumber > REPLAY_STAGE_MAX) return false;
  bool allZero = true;
  bool inRange = true;
  for (int k = 0; k < 6; ++k) {
    const int32_t v = h.dateTime[k];
    allZero = allZero && v == 0;
    inRange = inRange && v >= kDateTimeMin[k] && v <= kDateTimeMax[k];
  }
  return allZero || inRange;
}

void HeadsFromInts(const int32_t* ints) {
  for (int s = 0; s < REPLAY_SLOT_COUNT; ++s) {
    const int32_t* h = ints + s * REPLAY_HEAD_INTS;
    ReplayHead& head = gReplayHeads[s];
    head.stageNumber = h[0];
    for (int k = 0; k < 6; ++k) head.dateTime[k] = h[1 + k];
    for (int k = 0; k < 9; ++k) head.unused[k] = h[7 + k];
    // Anything else (a damaged or edited file) is an empty slot, shown as
    // one: stage 00 and a zero date.
    if (!IsSavedHead(head)) {
      head.stageNumber = 0;
      for (int32_t& v : head.dateTime) v = 0;
    }
  }
}
void HeadsToInts(int32_t* ints) {
  for (int s = 0; s < REPLAY_SLOT_COUNT; ++s) {
    int32_t* h = ints + s * REPLAY_HEAD_INTS;
    h[0] = gReplayHeads[s].stageNumber;
    for (int k = 0; k < 6; ++k) h[1 + k] = gReplayHeads[s].dateTime[k];
    for (int k = 0; k < 9; ++k) h[7 + k] = gReplayHeads[s].unused[k];
  }
}
void RunsFromInts(const int32_t* ints) { std::memcpy(gReplayRuns, ints, sizeof gReplayRuns); }
void RunsToInts(int32_t* ints) { std::memcpy(ints, gReplayRuns, sizeof gReplayRuns); }

// Decodes count ints into the zeroed buffer: anything past the end of a short
// file is zero.
const int32_t* DecodeZeroed(const std::vector<unsigned char>& bytes, int count) {
  std::memset(gImageInts, 0, static_cast<size_t>(count) * 4);
  DecodeInts(bytes.data(), static_cast<int>(bytes.size()), gImageInts, count);
  return gImageInts;
}
// Writes the first count ints of the buffer.
int WriteInts(const char* path, int count) {
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 4);
  EncodeInts(gImageInts, count, bytes.data());
  return WritePlainFile(path, bytes.data(), static_cast<int>(bytes.size()));
}

// Puts a loaded replay file into the buffer; false (and the buffer marked
// invalid) when it cannot be played back.
bool TakeLoadedReplay(const std::vector<unsigned char>& bytes) {
  RunsFromInts(DecodeZeroed(bytes, kReplayInts));
  if (IsPlayableReplay(gReplayRuns)) {
    gReplayLoadResult = REPLAY_LOAD_DONE;
    return true;
  }
  PlaySoundIfIdle(SE_FILE_ERROR);
  ReplayStage() = 0;
  gReplayLoadResult = REPLAY_LOAD_REFUSED;
  return false;
}

// A saved slot: the stage of the buffer and the local date and time of saving
// (ints 7-15 of the header stay as they are).
void StampSlot(int slot) {
  LocalDateTime now{};
  GetLocalDateTime(&now);
  ReplayHead& h = gReplayHeads[slot];
  h.stageNumber = ReplayStage();
  h.dateTime[0] = now.year;
  h.dateTime[1] = now.month;
  h.dateTime[2] = now.day;
  h.dateTime[3] = now.hour;
  h.dateTime[4] = now.minute;
  h.dateTime[5] = now.second;
}

}  // namespace

bool IsPlayableReplay(const ReplayRun* runs) {
  const int32_t stage = ReplayStage(runs);
  if (stage < REPLAY_STAGE_MIN || stage > REPLAY_STAGE_MAX) return false;
  if (ReplayVersion(runs) > REPLAY_FORMAT_VERSION) return false;
  const int32_t difficulty = ReplayDifficulty(runs);
  if (difficulty < 0 || difficulty >= DIFFICULTY_COUNT) return false;
  // The recording fills runs from the first one on and leaves the rest zero:
  // a run of no frames before a longer one, or of a negative count, is damage.
  bool pastLastRun = false;
  for (int r = REPLAY_FIRST_RUN; r < REPLAY_RECORD_COUNT; ++r) {
    const int32_t frames = runs[r].frames;
    if (frames < 0 || frames > REPLAY_RUN_MAX_FRAMES) return false;
    if (frames == 0) {
      pastLastRun = true;
    } else if (pastLastRun) {
      return false;
    }
  }
  return true;
}

void ReplayFileName(int slot, bool demo, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size), "%s\\replay%02d.dat", demo ? "demo" : "replay", slot + 1);
}

int AccessReplayHeaders(int mode) {
  if (mode == 0) {
    HeadsToInts(gImageInts);
    MakeFolder("replay");
    WriteInts("replay\\head.dat", kHeadInts);
    return 0;
  }
  std::vector<unsigned char> bytes;
  if (!ReadPlainBytes(mode == 1 ? "replay\\head.dat" : "demo\\head.dat", REPLAY_HEADS_BYTES, bytes)) bytes.clear();
  HeadsFromInts(DecodeZeroed(bytes, kHeadInts));
  return 0;
}

int SaveOrLoadReplay(int slot, int mode) {
  gReplayState = REPLAY_OFF;
  if (mode == 1 || mode == 2) gReplayLoadResult = REPLAY_LOAD_EMPTY_SLOT;
  if (slot < 0 || slot >= REPLAY_SLOT_COUNT) {
    PlaySoundIfIdle(SE_FILE_ERROR);
    return -1;
  }
  char path[64];
  ReplayFileName(slot, mode == 2, path, sizeof(path));
  if (mode == 0) {
    if (ReplayStage() > 0) {
      RunsToInts(gImageInts);
      MakeFolder("replay");
      if (WriteInts(path, kReplayInts) != 0) {
        // The slot keeps its old header and file; the header file is
        // rewritten below as after every save.
        PlaySoundIfIdle(SE_FILE_ERROR);
      } else {
        PlaySoundIfIdle(SE_FILE_SAVED);
        StampSlot(slot);
      }
    } else {
      PlaySoundIfIdle(SE_FILE_ERROR);
    }
  } else if (mode == 1 || mode == 2) {
    if (gReplayHeads[slot].stageNumber > 0) {
      std::vector<unsigned char> bytes;
      if (!ReadPlainBytes(path, REPLAY_FILE_BYTES, bytes)) {
        gReplayLoadResult = REPLAY_LOAD_MISSING;
        PlaySoundIfIdle(SE_HIT_DAMAGE);
      } else if (!TakeLoadedReplay(bytes)) {
        return -1;
      }
    } else {
      PlaySoundIfIdle(SE_FILE_ERROR);
    }
  }
  if (mode != 2) AccessReplayHeaders(0);
  return 0;
}

int LoadDemoHeadersFromArchive(int mode) {
  if (mode != 1) return 0;
  std::vector<unsigned char> bytes;
  if (!ReadArchivedBytes("demo\\head.dat", REPLAY_HEADS_BYTES, bytes)) bytes.clear();
  HeadsFromInts(DecodeZeroed(bytes, kHeadInts));
  return 0;
}

bool DemoReplayCanPlay(int slot) {
  if (slot < 0 || slot >= REPLAY_SLOT_COUNT) return false;
  std::vector<unsigned char> bytes;
  if (!ReadArchivedBytes("demo\\head.dat", REPLAY_HEADS_BYTES, bytes)) return false;
  // One zeroed image, large enough for the headers and for a replay.
  std::vector<int32_t> ints(kReplayInts, 0);
  DecodeInts(bytes.data(), static_cast<int>(bytes.size()), ints.data(), kHeadInts);
  ReplayHead head{};
  std::memcpy(&head, ints.data() + slot * REPLAY_HEAD_INTS, sizeof head);
  if (!IsSavedHead(head)) return false;
  char path[64];
  ReplayFileName(slot, true, path, sizeof(path));
  if (!ReadArchivedBytes(path, REPLAY_FILE_BYTES, bytes)) return false;
  std::fill(ints.begin(), ints.end(), 0);
  DecodeInts(bytes.data(), static_cast<int>(bytes.size()), ints.data(), kReplayInts);
  std::vector<ReplayRun> runs(REPLAY_RECORD_COUNT);
  std::memcpy(runs.data(), ints.data(), sizeof gReplayRuns);
  return IsPlayableReplay(runs.data());
}

int LoadDemoReplayFromArchive(int slot, int /*unused*/) {
  gReplayState = REPLAY_OFF;
  gReplayLoadResult = REPLAY_LOAD_EMPTY_SLOT;
  if (slot < 0 || slot >= REPLAY_SLOT_COUNT) {
    PlaySoundIfIdle(SE_FILE_ERROR);
    return -1;
  }
  if (gReplayHeads[slot].stageNumber > 0) {
    char path[64];
    ReplayFileName(slot, true, path, sizeof(path));
    std::vector<unsigned char> bytes;
    if (!ReadArchivedBytes(path, REPLAY_FILE_BYTES, bytes)) {
      gReplayLoadResult = REPLAY_LOAD_MISSING;
      PlaySoundIfIdle(SE_HIT_DAMAGE);
    } else if (!TakeLoadedReplay(bytes)) {
      return -1;
    }
  } else {
    PlaySoundIfIdle(SE_FILE_ERROR);
  }
  return 0;
}
