// Sound effects by index, the music track player with its fade, the two
// volumes and the on-screen volume overlay (F5 to F8).
#pragma once

enum { SOUND_EFFECT_COUNT = 100, MUSIC_HANDLE_COUNT = 9, MUSIC_TRACK_COUNT = 30 };

// Sound effects (index into gSoundHandles).
enum {
  SE_PLAYER_SHOT = 1, SE_FILE_SAVED = 2, SE_BOSU11_C_BOM = 3, SE_WRECK_END = 4, SE_EXPLOSION = 5,
  SE_FILE_ERROR = 6, SE_BOM35_SHORT = 7, SE_METAL35_LIGHT = 8, SE_HIT09_DAMAGE = 9, SE_LOCK_ON = 10,
  SE_HIT_NO_DAMAGE = 11, SE_HIT_DAMAGE = 12, SE_BEAM = 13, SE_REFUSED = 14, SE_CURSOR = 15,
  SE_ENEMY_SHOT = 16, SE_SPELL = 17, SE_PICKUP = 18,
  SE_APPEAR_A = 21, SE_SHOT_A = 22, SE_APPEAR_B = 23, SE_SHOT_B = 24, SE_APPEAR_C = 25,
  SE_SHOT_C = 26, SE_APPEAR_D = 27, SE_SHOT_D = 28, SE_APPEAR_E = 29, SE_SHOT_E = 30,
  SE_APPEAR_F = 31, SE_APPEAR_G = 33, SE_APPEAR_H = 35,
  SE_PUNCH = 52, SE_TALLY = 53, SE_PERFECT = 54, SE_DON04_JET = 55, SE_GUN10_WAVE = 56,
  SE_SWING = 57, SE_BARRIER = 58, SE_BIG_EXPLOSION = 59, SE_BOSS_SHOT = 60, SE_BOSU18_B = 61,
  SE_JUMP = 62, SE_QUAKE = 63, SE_MECHA_LOOP = 64, SE_BOSS11_SHOT = 65, SE_SNAKE = 66,
  SE_ENGINE = 67, SE_ENGINE_STRAIN = 68, SE_CAUTION = 69, SE_BOSS14_SHOT = 70, SE_DON07_BOM = 71,
  SE_HEAVY_BLAST = 72, SE_GROUND_HIT = 73, SE_FIRE = 74, SE_HIT77_FRAME = 75, SE_CAT = 76,
  SE_CHARM = 77, SE_PRISMBURST = 78, SE_ELR = 79, SE_EXTEND = 80, SE_METAL_KAN = 81,
  SE_SWING_B = 82, SE_PAUSE = 83, SE_HUUBI = 84,
  SE_VOICE_AHH = 90, SE_VOICE_GREAT = 91, SE_VOICE_OUCH = 92, SE_VOICE_READY = 93,
  SE_VOICE_WELCOME = 94,
};

// Music tracks.
enum {
  BGM_STOP = -1, BGM_SILENCE = 0, BGM_MAIN = 1, BGM_BONUS = 2, BGM_RANKING = 3, BGM_EPILOGUE = 4,
  BGM_BOSS01 = 5, BGM_BOSS02 = 6, BGM_BOSS03 = 7, BGM_BOSS04 = 8, BGM_BOSS05 = 9,
  BGM_BOSS06 = 10, BGM_BOSS07 = 11, BGM_BOSS08 = 12, BGM_BOSS09 = 13, BGM_BOSS10 = 14,
  BGM_BOSS11 = 15, BGM_BOSS12 = 16, BGM_BOSS13 = 17, BGM_BOSS14 = 18, BGM_BOSS15 = 19,
  BGM_BOSS18 = 20, BGM_BOSS16 = 21, BGM_BOSS17 = 22,
};

struct SoundEffectFile {
  int index;
  const char* path;
};
enum { SOUND_EFFECT_FILE_COUNT = 69 };
extern const SoundEffectFile kSoundEffectFiles[SOUND_EFFECT_FILE_COUNT];
// File of music track 3..22 (nullptr for the others).
const char* MusicTrackFile(int track);

extern int gSoundHandles[SOUND_EFFECT_COUNT];   // -1 = none
extern int gMusicHandles[MUSIC_HANDLE_COUNT];   // only entry 0 is loaded
extern int gMusicFade;                          // 0..100
extern int gMusicFadeTarget;                    // 0 or 100
extern int gMusicFadeMax;                       // 100
extern int gMusicRequest;                       // track to start next frame, -1 none
extern int gMusicStartPos;                      // play position at a track load
extern int gTrackLoopPos[MUSIC_TRACK_COUNT];    // loop point per track, ms
extern int gTrackHeard[MUSIC_TRACK_COUNT];      // 1 = heard (music room)
extern int gVolumeOverlayTimer;                 // frames the volume overlay stays

int LoadSoundEffects();
int ApplyMusicVolume(int volume);
int ApplySoundVolume();
// Replaces the music handle by a new load of `path` (kept compressed), at
// the start position gMusicStartPos, with the loop point of track loopTrack
// (none for a track outside 0..29; a negative point counts as 0). Returns
// the new handle, or -1 when the file cannot be loaded: the old handle is
// gone all the same.
int LoadMusicFile(const char* path, int loopTrack);
// 0, or -1 when refused (a fade runs) or the file cannot be loaded.
int PlayMusicTrack(int track, int once);
int StartMusicFadeOut();
int UpdateVolumeOverlay();
int StepMusicFade();
// Plays an effect once; w >= 0 plays it only when the box (field units)
// overlaps the camera's view.
int PlaySoundAt(int index, int x, int y, int w, int h);
// Plays an effect once wherever the camera looks: PlaySoundAt(index, -1, -1,
// -1, -1). Write the index as its SE_ name.
inline int PlaySound(int index) { return PlaySoundAt(index, -1, -1, -1, -1); }
// Plays and clears the hit sound a shot test left in the slot.
int PlayPendingHitSound(int slot);
// Starts an effect from its start unless it is already playing.
int PlaySoundIfIdle(int index);
