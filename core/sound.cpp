/*
 * Keeps effects and music as library handles, where -1 marks an empty entry that playback and
 * volume changes skip. LoadSoundEffects fills the effect table and must run before an effect can
 * be heard. PlayMusicTrack puts a track into entry 0 of the music handles through LoadMusicFile,
 * which takes its start position and loop point from shared globals. StepMusicFade moves the fade
 * percentage towards its target, and while the two differ a new track is refused. Volumes are set
 * on handles, so each load has to be followed by applying them again.
 */
#include "core/integer.h"
#include "core/sound.h"

#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "platform/platform.h"

// Entries left out of an initialiser become 0, which would pass the tests against -1 as a real
// handle, so all hundred are spelled out as ten groups of ten.
#define QV_TEN_NONE -1, -1, -1, -1, -1, -1, -1, -1, -1, -1

int gSoundHandles[SOUND_EFFECT_COUNT] = {QV_TEN_NONE, QV_TEN_NONE, QV_TEN_NONE, QV_TEN_NONE,
                                         QV_TEN_NONE, QV_TEN_NONE, QV_TEN_NONE, QV_TEN_NONE,
                                         QV_TEN_NONE, QV_TEN_NONE};
int gMusicHandles[MUSIC_HANDLE_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
#undef QV_TEN_NONE

// Percentage applied on top of the configured music volume. A fade counts as running while this
// differs from gMusicFadeTarget.
int gMusicFade = 100;
int gMusicFadeTarget = 100;
int gMusicFadeMax = 100;
int gMusicRequest = -1;
int gMusicStartPos = 0;
int gTrackLoopPos[MUSIC_TRACK_COUNT] = {};
int gTrackHeard[MUSIC_TRACK_COUNT] = {};
int gVolumeOverlayTimer = 0;

// The index is used directly as a subscript into gSoundHandles, so it must stay in 0..99. Numbers
// missing here, such as 0, 19 or 32, keep the handle -1 and play nothing.
const SoundEffectFile kSoundEffectFiles[SOUND_EFFECT_FILE_COUNT] = {
    {1, "sound\\hit14_shot.wav"},
    {2, "sound\\bom28_b_bom.wav"},
    {3, "sound\\bosu11_c_bom.wav"},
    {4, "sound\\bom32_bomb.wav"},
    {5, "sound\\don18_b_bomb.wav"},
    {6, "sound\\bom06_kai.wav"},
    {7, "sound\\bom35_short.wav"},
    {8, "sound\\metal35_light.wav"},
    {9, "sound\\hit09_damage.wav"},
    {10, "sound\\kachi07_lockon.wav"},
    {11, "sound\\metal48_kan.wav"},
    {12, "sound\\metal45_b_kan.wav"},
    {13, "sound\\byoro07_beam.wav"},
    {14, "sound\\beep14.wav"},
    {15, "sound\\cursor04_short.wav"},
    {16, "sound\\bom17_b_shot.wav"},
    {17, "sound\\don20_spell.wav"},
    {18, "sound\\cursor35_get.wav"},
    {21, "sound\\byoro07_app.wav"},
    {22, "sound\\cursor10_sht.wav"},
    {23, "sound\\beep00_app.wav"},
    {24, "sound\\chari15_a_sht.wav"},
    {25, "sound\\mecha08_app.wav"},
    {26, "sound\\hit12_sht.wav"},
    {27, "sound\\noise04_app.wav"},
    {28, "sound\\metal34_a_sht.wav"},
    {29, "sound\\beep03_app.wav"},
    {30, "sound\\cursor24_sht.wav"},
    {31, "sound\\cursor17_app.wav"},
    {33, "sound\\mecha02_app.wav"},
    {35, "sound\\hit13_app.wav"},
    {52, "sound\\hit_s11_c_punch.wav"},
    {53, "sound\\cursor17_result.wav"},
    {54, "sound\\byoro08_perfect.wav"},
    {55, "sound\\don04_jet.wav"},
    {56, "sound\\gun10_wave.wav"},
    {57, "sound\\hit43_c_swing.wav"},
    {58, "sound\\noise11_b_kekkai.wav"},
    {59, "sound\\don09_b_bom.wav"},
    {60, "sound\\byoro01_a_sht.wav"},
    {61, "sound\\bosu18_b.wav"},
    {62, "sound\\byoro02_jump.wav"},
    {63, "sound\\don18_d_daiti.wav"},
    {64, "sound\\mecha29_c_gravelor.wav"},
    {65, "sound\\byoro01_c_sht.wav"},
    {66, "sound\\hit01_snake.wav"},
    {67, "sound\\mecha11_a_engine.wav"},
    {68, "sound\\mecha19_break.wav"},
    {69, "sound\\beep15_caution.wav"},
    {70, "sound\\cursor03_sht.wav"},
    {71, "sound\\don07_bom.wav"},
    {72, "sound\\hit63_bom.wav"},
    {73, "sound\\hit64_ground.wav"},
    {74, "sound\\hit74_b_fire.wav"},
    {75, "sound\\hit77_frame.wav"},
    {76, "sound\\cat2.wav"},
    {77, "sound\\mecha11_b_onmyou.wav"},
    {78, "sound\\Prismburst.wav"},
    {79, "sound\\byoro01_b_ELR.wav"},
    {80, "sound\\byoro02_extend.wav"},
    {81, "sound\\metal47_kan.wav"},
    {82, "sound\\bom35_swing.wav"},
    {83, "sound\\cursor13_pause.wav"},
    {84, "sound\\byoro01_b_huubi.wav"},
    {90, "sound\\voice_ahh.wav"},
    {91, "sound\\voice_great.wav"},
    {92, "sound\\voice_ouch.wav"},
    {93, "sound\\voice_ready.wav"},
    {94, "sound\\voice_welcome.wav"},
};

namespace {

// Tracks 3..22; the boss files are numbered by stage, the tracks by boss.
const char* const kMusicFiles[23] = {
    nullptr,
    nullptr,
    nullptr,
    "music\\QV_ranking.ogg",
    "music\\QV_epilogue.ogg",
    "music\\QV_BOSS01.ogg",
    "music\\QV_BOSS02.ogg",
    "music\\QV_BOSS03.ogg",
    "music\\QV_BOSS04.ogg",
    "music\\QV_BOSS05.ogg",
    "music\\QV_BOSS07.ogg",
    "music\\QV_BOSS08.ogg",
    "music\\QV_BOSS09.ogg",
    "music\\QV_BOSS10.ogg",
    "music\\QV_BOSS11.ogg",
    "music\\QV_BOSS12.ogg",
    "music\\QV_BOSS14.ogg",
    "music\\QV_BOSS15.ogg",
    "music\\QV_BOSS16.ogg",
    "music\\QV_BOSS17.ogg",
    "music\\QV_BOSS18.ogg",
    "music\\QV_BOSS16_2.ogg",
    "music\\QV_BOSS17_2.ogg",
};

// Silent for an index out of range or an effect without a loaded file, so callers can pass a
// slot's sound number unchecked.
void PlayEffectHandle(int index) {
  if (index < 0 || index >= SOUND_EFFECT_COUNT) return;
  int handle = gSoundHandles[index];
  if (handle == -1) return;
  PlaySoundHandle(handle, PLAY_BACK, 1);
}

}  // namespace

const char* MusicTrackFile(int track) {
  if (track < 3 || track > 22) return nullptr;
  return kMusicFiles[track];
}

// Frees both tables first, so a second call does not leak handles. This also drops the current
// music, which has to be started again afterwards.
int LoadSoundEffects() {
  for (int& h : gMusicHandles) {
    if (h != -1) DeleteSound(h, 0);
    h = -1;
  }
  for (int& h : gSoundHandles) {
    if (h != -1) DeleteSound(h, 0);
    h = -1;
  }
  // LoadMusicFile leaves the load mode at 2, so it is set back before the effects are loaded.
  SetSoundLoadMode(0);
  for (const SoundEffectFile& f : kSoundEffectFiles) {
    int handle = LoadSound(f.path, 3, -1);
    gSoundHandles[f.index] = handle < 0 ? -1 : handle;
    if (f.index == SE_MECHA_LOOP && gSoundHandles[f.index] != -1) {
      SetSoundLoopPoint(1000, gSoundHandles[f.index]);
    }
  }
  ApplySoundVolume();
  return 0;
}

// Scales by the fade in whole numbers: volume 200 at fade 50 sets 100, and 255 at fade 98 sets
// 249. The configured volume itself is not changed, so a fade leaves no trace in the settings.
int ApplyMusicVolume(int volume) {
  int v = volume * gMusicFade / 100;
  for (int h : gMusicHandles) {
    if (h != -1) SetSoundVolume(v, h);
  }
  return 0;
}

int ApplySoundVolume() {
  for (int h : gSoundHandles) {
    if (h != -1) SetSoundVolume(gConfig.seVolume, h);
  }
  return 0;
}

int LoadMusicFile(const char* path, int loopTrack) {
  if (gMusicHandles[0] != -1) DeleteSound(gMusicHandles[0], 0);
  SetSoundLoadMode(2);
  const int handle = LoadSound(path, 3, -1);
  gMusicHandles[0] = handle < 0 ? -1 : handle;
  if (gMusicHandles[0] == -1) return -1;
  // Position and loop point are set on the new handle, so both follow the load and come before
  // playback starts.
  SetSoundPosition(gMusicStartPos, gMusicHandles[0]);
  if (loopTrack >= 0 && loopTrack < MUSIC_TRACK_COUNT) {
    const int loop = gTrackLoopPos[loopTrack];
    SetSoundLoopPoint(loop < 0 ? 0 : loop, gMusicHandles[0]);
  }
  return gMusicHandles[0];
}

// Stop is accepted even during a fade; any other track waits until the fade has reached its
// target. After that the old music is stopped, the fade returns to full and the new file is loaded
// and started.
int PlayMusicTrack(int track, int once) {
  if (track == BGM_STOP) {
    gMusicRequest = -1;
  } else if (gMusicFade != gMusicFadeTarget) {
    return -1;  // the request stays and is retried once the fade is over
  }
  for (int h : gMusicHandles) {
    if (h != -1 && CheckSoundPlaying(h) == 1) StopSoundHandle(h);
  }
  gMusicFade = gMusicFadeTarget = gMusicFadeMax;
  ApplyMusicVolume(gConfig.bgmVolume);
  if (track == BGM_STOP) return 0;
  gMusicStartPos = 0;
  // Cleared before the load, so a file that cannot be loaded is not requested again by this
  // variable.
  gMusicRequest = -1;
  if (track == BGM_SILENCE) return 0;
  if (track >= BGM_RANKING && track <= BGM_BOSS17) {
    const bool looped = track != BGM_RANKING && track != BGM_EPILOGUE;
    // Ranking and epilogue pass -1 and so get no loop point. Whether playback repeats is decided
    // separately, by `once`.
    if (LoadMusicFile(MusicTrackFile(track), looped ? track : -1) == -1) return -1;
    // These two tracks count as heard even during a replay; the boss tracks below are marked only
    // outside one.
    if (!looped) gTrackHeard[track] = 1;
  }
  // The call above reached only the old handle; the one just loaded needs its volume before it
  // starts.
  ApplyMusicVolume(gConfig.bgmVolume);
  if (gMusicHandles[0] != -1) PlaySoundHandle(gMusicHandles[0], once != 0 ? PLAY_BACK : PLAY_LOOP, 0);
  if (!IsReplayPlayback() && track >= 5 && track < MUSIC_TRACK_COUNT) {
    gTrackHeard[track] = 1;
  }
  return 0;
}

int StartMusicFadeOut() {
  gMusicFadeTarget = 0;
  return 0;
}

// Moves the fade by 2 per call, so a full fade-out from 100 to 0 takes 50 calls.
int StepMusicFade() {
  if (gMusicFade == gMusicFadeTarget) return 0;
  int diff = gMusicFade - gMusicFadeTarget;
  gMusicFade -= diff > 0 ? 2 : -2;
  int left = gMusicFade - gMusicFadeTarget;
  // Steps of 2 would jump over a target at an odd distance: from 1 towards 0 the step gives -1,
  // which is snapped to 0 here. Without this the fade would swing around the target and block new
  // tracks.
  if (left < 2 && left > -2) gMusicFade = gMusicFadeTarget;
  // Both limits move the target as well, so the fade ends at the limit.
  if (gMusicFade > gMusicFadeMax) gMusicFade = gMusicFadeTarget = gMusicFadeMax;
  if (gMusicFade < 0) gMusicFade = gMusicFadeTarget = 0;
  ApplyMusicVolume(gConfig.bgmVolume);
  return 0;
}

int UpdateVolumeOverlay() {
  int changed = 0;
  // The keys act on every call while held, one unit each time, and restart the overlay's
  // countdown.
  if (gKeyState[KEY_F5] != 0) { gConfig.bgmVolume -= 1; gVolumeOverlayTimer = 200; changed = 1; }
  if (gKeyState[KEY_F6] != 0) { gConfig.bgmVolume += 1; gVolumeOverlayTimer = 200; changed = 1; }
  if (gKeyState[KEY_F7] != 0) { gConfig.seVolume -= 1; gVolumeOverlayTimer = 200; changed = 1; }
  if (gKeyState[KEY_F8] != 0) { gConfig.seVolume += 1; gVolumeOverlayTimer = 200; changed = 1; }
  if (gVolumeOverlayTimer <= 0) {
    gVolumeOverlayTimer = 0;
    return 0;
  }
  gVolumeOverlayTimer -= 1;
  // A key press has just set the timer to 200, so a changed volume cannot skip this clamp: 256
  // becomes 255 before it is drawn, applied or saved.
  gConfig.bgmVolume = ClampInt(gConfig.bgmVolume, 0, 255);
  gConfig.seVolume = ClampInt(gConfig.seVolume, 0, 255);
  uint32_t green = MakeColor(0, 255, 0);
  uint32_t yellow = MakeColor(255, 255, 0);
  SetBlendMode(1, 80);
  // One pixel per volume unit, at most 255 wide.
  if (gConfig.bgmVolume != 0) DrawRect(16, 48, 16 + gConfig.bgmVolume, 68, green, 1);
  if (gConfig.seVolume != 0) DrawRect(16, 80, 16 + gConfig.seVolume, 100, green, 1);
  SetBlendMode(0, 0);
  DrawDefaultText(8, 16, green, "VOLUME");
  DrawDefaultTextFormat(16, 48, yellow, "BGM %3d", gConfig.bgmVolume);
  DrawDefaultTextFormat(16, 80, yellow, "SE  %3d", gConfig.seVolume);
  // Saved once, when the countdown runs out after the last key press, rather than on every step of
  // a held key.
  if (gVolumeOverlayTimer == 0) SaveConfig();
  if (changed) {
    // Changing a volume cancels a fade and brings the music back to full, so that the new level
    // can be heard.
    gMusicFade = gMusicFadeTarget = gMusicFadeMax;
    ApplyMusicVolume(gConfig.bgmVolume);
    ApplySoundVolume();
  }
  return 0;
}

int PlaySoundAt(int index, int x, int y, int w, int h) {
  if (index < 0 || index >= SOUND_EFFECT_COUNT) return 0;
  if (w >= 0) {
    // Wide arithmetic: a huge box or camera position must not overflow.
    const long long cx = gCameraX, cy = gCameraY;
    // The view spans 2560 by 1920 units from the camera position. With the camera at 0 and w = 64,
    // x from -63 to 2559 is heard; a box that only touches the edge is not.
    if (!(x > cx - w && x < cx + 2560 && y > cy - h && y < cy + 1920)) return 0;
  }
  PlayEffectHandle(index);
  return 0;
}

// Request 1 plays the hit sound and 2 the damage sound. Clearing the request keeps it from
// sounding again on the next call.
int PlayPendingHitSound(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  if (s->soundRequest == 1) {
    PlayEffectHandle(s->hitSound);
    s->soundRequest = 0;
  } else if (s->soundRequest == 2) {
    PlayEffectHandle(s->damageSound);
    s->soundRequest = 0;
  }
  return 0;
}

int PlaySoundIfIdle(int index) {
  if (index < 0 || index >= SOUND_EFFECT_COUNT) return 0;
  int handle = gSoundHandles[index];
  if (handle == -1) return 0;
  if (CheckSoundPlaying(handle) != 1) PlaySoundHandle(handle, PLAY_BACK, 1);
  return 0;
}
