// The game's data folders, checked once at start-up: what is missing is told
// on standard error and in the window, with the folder the game looked in
// and how to make the placeholder set. The game runs on regardless, so a
// partial data set still plays.
#pragma once

// The data folders the game reads, each a folder or an archive of its name.
enum { DATA_FOLDER_COUNT = 6 };
extern const char* const kDataFolders[DATA_FOLDER_COUNT];

extern int gMissingDataFolders;      // bit i set: kDataFolders[i] is missing
extern int gMissingDataNoticeTimer;  // frames left of the notice; -1 for ever, 0 none

// Looks for every data folder in the working directory; when any is missing,
// writes the report to standard error and starts the notice (for ever when
// no pictures can be shown, else for ten seconds). The number missing.
int CheckGameData();
// Draws the notice onto the back buffer while it lasts (the frame tail).
int DrawMissingDataNotice();
