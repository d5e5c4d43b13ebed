// Whole-file reads of the game's int images (replays, their headers, the
// stage timelines): the bytes a file holds, up to the size of its image.
#pragma once

#include <vector>

// A plain file of the working directory: its first maxBytes bytes (fewer for
// a shorter file), or false when it cannot be opened.
bool ReadPlainBytes(const char* path, int maxBytes, std::vector<unsigned char>& bytes);
// The same through the archive-aware reader: never more than maxBytes,
// whatever size the file reports; false when it is in neither.
bool ReadArchivedBytes(const char* path, int maxBytes, std::vector<unsigned char>& bytes);
