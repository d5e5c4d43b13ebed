// The attract demo's replays, made and checked with the game itself.
//
// A demo replay holds the pad's inputs and, at every change of input, a
// check value drawn from the game's random generator; a playback whose
// draws differ shows "ERROR". Only the game can draw those values, so the
// demos of a data folder are recorded by playing the game on the headless
// host, with the test pilot at the controls (the placeholder generator does
// this for every set it writes, and qv_record_demos for any data folder).
//
// Both run the game in a scratch folder beside the data (EnterScratchFolder),
// so no settings or save files of the data folder are read or written, and
// leave the game's platform ended and the current folder as it was.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Records the eight demos of the folder's demo\head.dat (its stages) and
// demo\replayNN.dat (their difficulties, 1 when a file gives none): each
// stage started as the stage select starts it (recording from its first
// frame), with no spare life, as the attract demo plays it; the pilot plays
// for a minute or until its first miss (a run that ends early is tried
// again and the longest kept); the recording goes through the game's replay
// writer into the folder's demo\replayNN.dat (demo\head.dat is kept). One
// line per demo goes to `log` (when given). 0 done, 1 a demo could not be recorded or written, 2 the folder's
// demo headers name no stage.
int RecordDemoReplays(const std::string& dataFolder, std::FILE* log);

// What one demo of the attract demo showed.
struct AttractDemoPlay {
  int stage = 0;           // from the replay's header
  int frames = 0;          // frames played back
  int recordedFrames = 0;  // frames the replay holds
  int mismatches = 0;      // frames whose recorded check differed
  int firstMismatch = 0;   // the first of them (1-based), 0 none
};

// Starts the game in the folder as the program does and leaves the title
// idle, so its attract demo plays every demo in turn, the first through the
// eighth; what each showed, in that order (fewer, or the last one cut
// short, when the frame limit came first).
std::vector<AttractDemoPlay> PlayAttractDemos(const std::string& dataFolder, int frameLimit);
