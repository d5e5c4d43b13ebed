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

// Starts the game on the headless host (gSkipRaster as given) and plays the
// replay from the replay list, as a player does: it is saved into slot 1 of
// the current folder's replay list, the list is opened and slot 1 played
// with button 2, in one frame of the main loop (the stage and difficulty of
// its header, a new run, the release wait, the playback state), so the next
// frame reseeds the generator from the replay and feeds its input.
// False when the platform does not start or the replay cannot be played.
bool StartReplayPlayback(const std::vector<ReplayRun>& runs, int skipRaster);
// The same in the running game, after whatever it played before.
bool BeginReplayPlayback(const std::vector<ReplayRun>& runs);
// Starts a recorded run of the stage (at the difficulty in gDifficulty) from
// the stage select, as a player does: the stage opened if it is closed, the
// screen opened with its cursor on the stage, button 1 pressed in one frame
// of the main loop; the next frame is the recording's first. False when the
// run did not start.
bool BeginRecordedRun(int stage);

// What a playback did.
struct PlaybackLog {
  int frames = 0;                       // frames run
  std::vector<int> checkMismatchFrames; // frames whose recorded check differed
  bool endedEarly = false;              // the game left the playback before its last frame
  // The frame in which the run was handed to the game over (0: none). A
  // playback offers no continue, so where the recording showed the
  // continue prompt the playback shows the game over, which ends it in the
  // next frame.
  int gameOverFrame = 0;
  // The game itself ended the playback at that game over (the high-score
  // table is shown): the frames before it are what a recording can match.
  bool endedAtGameOver = false;
};
// Runs the started playback for up to `frames` frames (stopping when the
// game leaves the playback), taking every frame's hash into the trail (when
// given).
PlaybackLog RunPlayback(int frames, HashTrail* trail, bool detail);

// Keeps the first n frames of a trail (all of a shorter one).
void KeepFirstFrames(HashTrail& trail, int n);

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
