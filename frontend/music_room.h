// The music room's own tables and its picture, for the records screen and
// the tests: which name caption each row shows, and the cut-in picture that
// a played row puts on the screen.
#pragma once

enum {
  MUSIC_ROOM_ROWS = 24,        // stop, 22 tracks, back
  MUSIC_ROOM_BACK_ROW = 23,
  MUSIC_ROOM_PICTURE_SET = 195,
  MUSIC_ROOM_PICTURE_MODE = 11,  // the cut-in's motion code in the music room
  NAME_CAPTION_COUNT = 19,
};

// The name caption code of each row (0 = a fixed caption of the room, or no
// row): bosses 1..15, 18, 16, 17 for rows 5..22.
extern const int gTrackCaptionCodes[30];

// The picture file of picture n (1..22), or nullptr where there is none
// (0, 3, 4, 5 and anything outside 1..22).
const char* MusicRoomPictureFile(int picture);

// Loads picture n into its frame of image set 195, sizes the set to it and
// creates the fading-in picture object centred on the screen. Shows nothing
// (returns -1) before the last boss has been defeated on difficulty 1, for a
// number without a picture, and when the object table is full; returns the
// picture object's slot otherwise. An unreadable file still makes the object,
// which then draws nothing.
int ShowMusicRoomCutIn(int picture);
