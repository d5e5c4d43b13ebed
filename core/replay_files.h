// Replay slots and their headers and the shipped demo replays: raw images of
// little-endian 32-bit integers.
#pragma once

#include <cstdint>

#include "core/input.h"

enum { REPLAY_SLOT_COUNT = 18, REPLAY_HEAD_INTS = 16 };
enum { REPLAY_HEADS_BYTES = REPLAY_SLOT_COUNT * REPLAY_HEAD_INTS * 4 };     // 1152
enum { REPLAY_FILE_BYTES = REPLAY_RECORD_COUNT * 3 * 4 };                  // 120000
enum { REPLAY_STAGE_MIN = 1, REPLAY_STAGE_MAX = 18 };

struct ReplayHead {
  int32_t stageNumber;     // > 0: the slot holds a replay
  int32_t dateTime[6];     // year, month, day, hour, minute, second of saving
  int32_t unused[9];
};
static_assert(sizeof(ReplayHead) == REPLAY_HEAD_INTS * 4);

extern ReplayHead gReplayHeads[REPLAY_SLOT_COUNT];

// mode 0 writes replay\head.dat, 1 reads it, any other reads demo\head.dat.
// A header read with a stage outside 1..18, or a date and time that no
// clock gives (other than all zero), reads as an empty slot (ints 0-6 zero).
int AccessReplayHeaders(int mode);
// slot 0..17; mode 0 saves the buffer, 1 loads a replay, 2 a demo replay.
// 0, or -1 when the slot is out of range or a loaded replay is refused.
int SaveOrLoadReplay(int slot, int mode);
int LoadDemoHeadersFromArchive(int mode);
// How the last load of a slot (SaveOrLoadReplay modes 1 and 2,
// LoadDemoReplayFromArchive) went: only REPLAY_LOAD_DONE put a playable
// replay into the buffer; the others left it as it was (an empty slot, a
// missing file) or marked it invalid (a refused file).
enum { REPLAY_LOAD_DONE = 0, REPLAY_LOAD_EMPTY_SLOT = 1, REPLAY_LOAD_MISSING = 2, REPLAY_LOAD_REFUSED = 3 };
extern int gReplayLoadResult;
int LoadDemoReplayFromArchive(int slot, int unused);
// Whether the demo of slot 0..17 would play: the demo headers name a stage
// for it and its file is one the game accepts. Only reads: no sound, and the
// headers and the replay buffer stay as they are.
bool DemoReplayCanPlay(int slot);

// File names (n = 1..18).
void ReplayFileName(int slot, bool demo, char* out, int size);
// Whether a replay buffer can be played: stage 1..18, version <= 101,
// difficulty 0..3, and every run up to the last one holds 1 to
// REPLAY_RUN_MAX_FRAMES frames (the records after it hold none).
bool IsPlayableReplay(const ReplayRun* runs);
