// Replay checking for the verifier tool, the benchmarks and the tests: a
// replay played on the headless host the way the replay list plays one,
// the state hash of every frame kept as a hash trail, hash files, and the
// comparison of two trails down to the frame and the component that first
// differ.
//
// A hash file (little-endian):
//   "QVSH", version 1, frame count, flags (1 = detail), component count
//   per frame: the four group hashes (objects, shots, globals, generator)
//   with detail, after all frames: per frame, the number of components whose
//   hash changed since the frame before (all of them in the first frame),
//   then (component, hash) for each.
// Without detail a file names the group that differs; with detail it names
// the slot, the shot or the global.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/state_hash.h"

struct HashTrail {
  std::vector<StateHash> frames;        // the state after frame 1, 2, ...
  bool detail = false;
  int componentCount = 0;               // with detail: StateComponentCount() when taken
  std::vector<uint32_t> components;     // with detail: componentCount per frame
};

// Takes the state after the frame just run into the trail.
void AppendFrameHash(HashTrail& trail);

std::vector<unsigned char> EncodeHashTrail(const HashTrail& trail);
// False (the trail emptied) for bytes that are not a whole hash file.
bool DecodeHashTrail(const std::vector<unsigned char>& bytes, HashTrail& trail);
bool WriteHashFile(const std::string& path, const HashTrail& trail);
bool ReadHashFile(const std::string& path, HashTrail& trail);

// A replay file as the game writes it (records of {input bits, frames,
// check}); a short file reads as if the rest were zero, as the game reads
// it. False when the file cannot be read.
bool ReadReplayFile(const std::string& path, std::vector<ReplayRun>& runs);
// Writes the records up to the last run that holds frames (the game reads
// the missing rest as zero). False when the file cannot be written.
bool WriteReplayFile(const std::string& path, const ReplayRun* runs);
// The frames a replay holds: the runs from the first one to the first empty one.
int ReplayFrameCount(const ReplayRun* runs);

// Makes a scratch folder that shows the game data of dataDir (its asset
// folders and archives) and changes into it, so a playback finds the data
// but neither reads nor writes the settings and save files there. The
// folder, or "" when it cannot be made. LeaveScratchFolder goes back and
// removes it.
std::string EnterScratchFolder(const std::string& dataDir);
void LeaveScratchFolder(const std::string& folder);

// Starts the game on the headless host (gSkipRaster as given) and starts
// the replay as the replay list does: the stage and difficulty of its
// header, a new run, the release wait, then the playback state, so the
// next frame reseeds the generator from the replay and feeds its input.
// False when the platform does not start or the replay cannot be played.
bool StartReplayPlayback(const std::vector<ReplayRun>& runs, int skipRaster);
// The same in the running game, after whatever it played before.
bool BeginReplayPlayback(const std::vector<ReplayRun>& runs);

// What a playback did.
struct PlaybackLog {
  int frames = 0;                       // frames run
  std::vector<int> checkMismatchFrames; // frames whose recorded check differed
  bool endedEarly = false;              // the game left the playback before its last frame
};
// Runs the started playback for up to `frames` frames (stopping when the
// game leaves the playback), taking every frame's hash into the trail (when
// given).
PlaybackLog RunPlayback(int frames, HashTrail* trail, bool detail);

// Where two trails first part.
struct TrailDifference {
  int frame = 0;                        // 1-based; 0 = none within the common frames
  bool lengthsDiffer = false;
  int groups[STATE_GROUP_COUNT] = {};   // 1 where the group differs in that frame
  std::vector<int> components;          // with detail on both sides
};
TrailDifference CompareTrails(const HashTrail& expected, const HashTrail& actual);
// One paragraph for a person: the frame, the groups, the components (up to
// a dozen named), or that the trails agree.
std::string DescribeDifference(const TrailDifference& d, const HashTrail& expected,
                               const HashTrail& actual);
// The total of a frame's hash as 16 hex digits and its groups as 8 each.
std::string FormatFrameHash(const StateHash& h);
