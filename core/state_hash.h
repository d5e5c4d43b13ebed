// The hash of the game state that a replay must reproduce, taken between
// frames. Two runs fed the same input words from the same seed must give
// the same hash after every frame, whatever the build, the compiler or the
// machine; the replay verifier and the play-through tests compare it.
//
// In it, as components (each hashed on its own, so a difference can be told
// apart):
//   - the object table: every one of the 300 slots, all 90 ints of a live
//     one; a free slot by its type code alone (creating an object resets
//     the whole slot, so nothing else of a free slot carries into play);
//   - the four player shots with their lock-on links;
//   - every global that play reads and writes, one component each (the list
//     is kStateGlobals in state_hash.cpp): the run and stage counters,
//     score, lives and continues, the level parameters, the slot holders,
//     the boss and stage work tables, the free-slot cursor, the player's
//     snapshot and control words, the aim point, the hit and freeze states,
//     the view (camera, pan, vanishing point, horizon, shadow factor,
//     shake), the floor and ceiling colours with their targets and steps,
//     the field constants, the shot type and cool-down, the timeline's
//     play-head, the frame counter, the scene asked for and loaded, the
//     name entry, and the slots the stage flow remembers as the corner
//     formation's (only those it remembers, so it adds nothing while there
//     are none);
//   - the generator's position: its seed and the number of draws since.
//
// Deliberately not in it:
//   - frame pacing and the clock, the frames-per-second count;
//   - image, sound and music handles, the image sets and glyph tables cut
//     from the pictures, the music fade and requests: they follow the files
//     and the platform, not the play;
//   - the display list, the draw-order list, the text scratch buffers and
//     the floor tiles' animation: rebuilt or only drawn every frame (what a
//     draw feeds back into play, the lock-on position, is in the slots);
//   - the input word, the key and stick state and the replay machine
//     (recording and playback differ there by design), the settings of the
//     configuration and the progress of the save data (a playback records
//     no clears or best times);
//   - the tables built once at start-up and data read from files (sine and
//     depth tables, movement scripts, the stage timeline).
#pragma once

#include <cstdint>

#include "core/object.h"

enum {
  STATE_GROUP_OBJECTS = 0,
  STATE_GROUP_SHOTS = 1,
  STATE_GROUP_GLOBALS = 2,
  STATE_GROUP_RANDOM = 3,
  STATE_GROUP_COUNT = 4,
};

// Components in order: the object slots, the player shots, the globals,
// then the generator.
enum {
  STATE_FIRST_SLOT = 0,
  STATE_FIRST_SHOT = OBJECT_SLOT_COUNT,
  STATE_FIRST_GLOBAL = STATE_FIRST_SHOT + 4,
};
// The number of components (slots, shots, globals and the generator).
int StateComponentCount();
// The group a component belongs to, or -1 for a number outside the list.
int StateComponentGroup(int component);
// A readable name: "slot 17", "shot 2", "gScore", "generator"; "?" outside
// the list.
const char* StateComponentName(int component);

struct StateHash {
  uint64_t total;                      // of the four groups
  // Each group over its contents in order: the live slots (each with its
  // number), the shots, the globals, the generator's position. The same
  // whether or not the components are asked for.
  uint32_t groups[STATE_GROUP_COUNT];
};

// Hashes the current state. With `components` (StateComponentCount
// entries) it also gives each component's own hash.
StateHash HashGameState(uint32_t* components = nullptr);
// The total of four group hashes, as HashGameState makes it.
uint64_t CombineStateGroups(const uint32_t groups[STATE_GROUP_COUNT]);
