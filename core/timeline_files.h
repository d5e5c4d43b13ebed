// The stage timelines: one file of 5000 events per stage, the raw image of
// little-endian 32-bit integers, read at every stage set-up.
#pragma once

#include <cstdint>

enum { TIMELINE_EVENT_COUNT = 5000, TIMELINE_FILE_BYTES = TIMELINE_EVENT_COUNT * 3 * 4 };  // 60000
// Timeline files are numbered 1..18; other stage numbers read file 1.
enum { TIMELINE_FILE_FIRST = 1, TIMELINE_FILE_LAST = 18 };

struct TimelineEvent {
  int32_t code;            // 0 = no event
  int32_t x;
  int32_t y;
};

extern TimelineEvent gTimeline[TIMELINE_EVENT_COUNT];
// The play-head of gTimeline (0..4999), moved by the stage flow; the ending
// roll counts its pages in it.
extern int gTimelineIndex;
// 1 for a file already named on standard error as missing or short, by
// reader (0 plain, 1 archive-aware) and file number 1..18.
extern int gTimelineReported[2][TIMELINE_FILE_LAST + 1];

// Fills gTimeline from the stage's file, through the archive-aware reader or
// as a plain file of the working directory. Events a missing or short file
// does not hold are empty; the first time a file is found missing or short
// it is named on standard error (the stage plays on without those events).
// Both give 0.
int LoadStageDataFromArchive(int stage);
int LoadStageData(int stage);
int SaveStageData(int stage);           // 0, or 99 when the file cannot be written

// The stage's file number 1..18 and its name (in the data folder when archive).
int TimelineFileNumber(int stage);
void TimelineFileName(int stage, bool archive, char* out, int size);
