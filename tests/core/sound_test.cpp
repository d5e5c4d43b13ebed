// Music tracks, the fade, heard flags, effects by position and the volume
// overlay, checked on the headless host's mixed output.
#include "core/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// A 44100 Hz 16-bit stereo WAV: `silent` frames of silence, then a square wave.
std::vector<unsigned char> MakeWav(int silent, int loud, int amplitude) {
  std::vector<unsigned char> w;
  // The lambdas append bytes, lowest first as RIFF requires, so the order of the calls below is
  // the layout of the file.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto put16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i))); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(t[i])); };
  int frames = silent + loud;
  // One frame is two channels of two bytes, so four bytes.
  uint32_t data = static_cast<uint32_t>(frames) * 4;
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data chunk's header, together 36, plus the samples.
  tag("RIFF"); put32(36 + data); tag("WAVE");
  // Format 1 is plain PCM, followed by two channels, the rate, 176400 bytes per second, 4 bytes
  // per frame and 16 bits per sample.
  tag("fmt "); put32(16); put16(1); put16(2); put32(44100); put32(44100 * 4); put16(4); put16(16);
  tag("data"); put32(data);
  for (int f = 0; f < frames; ++f) {
    // The sign flips every 40 frames, so a full wave takes 80 frames, and any stretch of at least
    // one loud frame already shows the full amplitude.
    int v = f < silent ? 0 : (((f / 40) % 2) ? amplitude : -amplitude);
    // The cast keeps the two's-complement bits, of which put16 writes the low 16: -12000 is stored
    // as 0xD120.
    put16(static_cast<uint32_t>(v)); put16(static_cast<uint32_t>(v));
  }
  return w;
}

void WriteFile(const char* path, const std::vector<unsigned char>& bytes) {
  ASSERT_EQ(WritePlainFile(path, bytes.data(), static_cast<int>(bytes.size())), 0);
}

// Peak absolute sample of the next `frames` mixed frames.
int MixPeak(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  // Mixing moves playback forward, so each call hears the sound that follows the previous call.
  // Adding a call to a test shifts everything after it.
  HeadlessMixAudio(out.data(), frames);
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// 44100 / 60 = 735, so one call of MixPeak with this length stands for one game frame.
constexpr int kFrameSamples = 735;   // one 60th of a second

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SetDefaultConfigImage(&gConfig);
    // Full volume lets the measured peaks depend on the fade and on the sound itself. The
    // configured default of 15 would leave them far below the limits tested here.
    gConfig.bgmVolume = 255;
    gConfig.seVolume = 255;
    // The handles are globals, and a number left from an earlier test could be taken for a sound
    // of this platform run.
    for (int& h : gSoundHandles) h = -1;
    for (int& h : gMusicHandles) h = -1;
    for (int& f : gTrackHeard) f = 0;
    for (int& p : gTrackLoopPos) p = 0;
    gMusicFade = gMusicFadeTarget = gMusicFadeMax = 100;
    gMusicRequest = -1;
    gReplayState = REPLAY_OFF;
    gVolumeOverlayTimer = 0;
    for (int k : {KEY_F5, KEY_F6, KEY_F7, KEY_F8}) HeadlessSetKey(k, 0);
    MakeFolder("music");
    MakeFolder("sound");
    // Two seconds of sound for every boss track used here and the ranking.
    std::vector<unsigned char> music = MakeWav(0, 88200, 12000);
    // These files have the names the track table asks for but hold WAV data, so the headless host
    // has to go by the content and not by the extension. Tracks left out here serve as the missing
    // files of other tests.
    for (const char* p : {"music\\QV_BOSS01.ogg", "music\\QV_BOSS02.ogg", "music\\QV_ranking.ogg"}) WriteFile(p, music);
    WriteFile("sound\\effect.wav", MakeWav(0, 44100, 9000));
  }
  void TearDown() override {
    for (int k : {KEY_F5, KEY_F6, KEY_F7, KEY_F8}) HeadlessSetKey(k, 0);
    for (int& h : gSoundHandles) h = -1;
    for (int& h : gMusicHandles) h = -1;
  }
  // Returns the handle so that a test can stop at once when the load fails, instead of failing
  // later on silence.
  int LoadEffect(int index) {
    gSoundHandles[index] = LoadSound("sound\\effect.wav", 3, -1);
    return gSoundHandles[index];
  }
  // As a member, this is constructed before SetUp runs, so the folders and files made there land
  // in the scratch folder.
  ScratchDir dir_;
};

TEST_F(SoundTest, TrackFiles) {
  EXPECT_EQ(MusicTrackFile(2), nullptr);
  EXPECT_STREQ(MusicTrackFile(3), "music\\QV_ranking.ogg");
  EXPECT_STREQ(MusicTrackFile(9), "music\\QV_BOSS05.ogg");
  // File numbers do not run in step with track numbers: track 9 is BOSS05 but track 10 is BOSS07.
  // The table cannot be replaced by adding a constant.
  EXPECT_STREQ(MusicTrackFile(10), "music\\QV_BOSS07.ogg");
  EXPECT_STREQ(MusicTrackFile(16), "music\\QV_BOSS14.ogg");
  EXPECT_STREQ(MusicTrackFile(20), "music\\QV_BOSS18.ogg");
  EXPECT_STREQ(MusicTrackFile(22), "music\\QV_BOSS17_2.ogg");
  EXPECT_EQ(MusicTrackFile(23), nullptr);
  // 69 effects, in ascending index order, all under sound\.
  int last = 0;
  for (const SoundEffectFile& f : kSoundEffectFiles) {
    // Strictly rising from above 0 also rules out duplicates and shows that index 0 has no file.
    EXPECT_GT(f.index, last);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::string(f.path).rfind("sound\\", 0), 0u);
    last = f.index;
  }
  EXPECT_EQ(last, 94);
}

TEST_F(SoundTest, FadeTakesFiftyFramesAndAWaitingRequestStartsAfterIt) {
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  ASSERT_GE(gMusicHandles[0], 0);
  EXPECT_EQ(CheckSoundPlaying(gMusicHandles[0]), 1);
  int full = MixPeak(kFrameSamples);
  EXPECT_GT(full, 5000);
  StartMusicFadeOut();
  int previous = full;
  // Frames 1 to 50 fade out, the waiting track starts in frame 51, and frame 52 shows that it
  // keeps playing.
  for (int frame = 1; frame <= 52; ++frame) {
    // The frame loop: the request at the start of the frame, the fade at its end.
    int started = -2;
    if (gMusicRequest != -1) started = PlayMusicTrack(gMusicRequest, 0);
    // -2 means that no request was waiting. The request is set at the end of frame 10, so it is
    // first tried in frame 11 and refused with -1 until the fade is over.
    if (frame <= 50) { EXPECT_EQ(started, frame <= 10 ? -2 : -1) << frame; }
    if (frame == 51) { EXPECT_EQ(started, 0); }
    // The fade drops by 2 each frame, so from 100 it reaches 0 in frame 50. As the request is
    // tried before this step, it still sees a running fade in that frame and starts one frame
    // later.
    StepMusicFade();
    if (frame == 1) { EXPECT_EQ(gMusicFade, 98); }
    if (frame == 49) { EXPECT_EQ(gMusicFade, 2); }
    if (frame == 50) { EXPECT_EQ(gMusicFade, 0); }
    if (frame == 10) gMusicRequest = BGM_BOSS02;
    int peak = MixPeak(kFrameSamples);
    if (frame <= 50) {
      EXPECT_LE(peak, previous) << frame;
      previous = peak;
    }
    if (frame == 25) { EXPECT_GT(peak, 0); }
    if (frame == 50) { EXPECT_EQ(peak, 0); }
    // A refused track leaves the request standing, which is what makes it start by itself later.
    if (frame <= 50) { EXPECT_EQ(gMusicRequest, frame < 10 ? -1 : BGM_BOSS02) << frame; }
    if (frame >= 51) {
      EXPECT_EQ(gMusicRequest, -1);
      EXPECT_EQ(gMusicFade, 100);
      EXPECT_GT(peak, 5000) << frame;
    }
  }
  // The flags are indexed by track number, and the delayed start counts as heard like a direct
  // one.
  EXPECT_EQ(gTrackHeard[6], 1);
}

TEST_F(SoundTest, StopAndSilence) {
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 1), 0);
  int h = gMusicHandles[0];
  StartMusicFadeOut();
  StepMusicFade();
  // A waiting request is planted so that the stop has something to clear; left standing, it would
  // start music again in the next frame.
  gMusicRequest = 7;
  // Stop is never refused: it clears the request and resets the fade.
  EXPECT_EQ(PlayMusicTrack(BGM_STOP, 1), 0);
  EXPECT_EQ(gMusicRequest, -1);
  EXPECT_EQ(gMusicFade, 100);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  gMusicRequest = 0;
  // Silence keeps the loaded handle, which is why track 1 can start it again below without loading
  // anything.
  EXPECT_EQ(PlayMusicTrack(BGM_SILENCE, 0), 0);
  EXPECT_EQ(CheckSoundPlaying(gMusicHandles[0]), 0);
  EXPECT_EQ(gMusicRequest, -1);
  EXPECT_EQ(MixPeak(kFrameSamples), 0);
  // Track 1 plays what the stage flow loaded into handle 0, from its position.
  EXPECT_EQ(PlayMusicTrack(BGM_MAIN, 0), 0);
  EXPECT_EQ(CheckSoundPlaying(gMusicHandles[0]), 1);
  // Track 1 never earns a heard flag of its own here, in contrast to track 25 in the next test.
  EXPECT_EQ(gTrackHeard[1], 0);
}

TEST_F(SoundTest, HeardFlagsAndMissingFiles) {
  gReplayState = REPLAY_PLAYING;
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  EXPECT_EQ(gTrackHeard[5], 0);   // not in playback
  ASSERT_EQ(PlayMusicTrack(BGM_RANKING, 1), 0);
  EXPECT_EQ(gTrackHeard[3], 1);   // ranking and epilogue: also in playback
  gReplayState = REPLAY_RECORDING;
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  EXPECT_EQ(gTrackHeard[5], 1);
  ASSERT_EQ(PlayMusicTrack(25, 0), 0);   // like track 1, but heard outside playback
  EXPECT_EQ(gTrackHeard[25], 1);
  // Numbers without a track are accepted quietly and return 0; -1 is kept for a refused start or a
  // file that does not load.
  EXPECT_EQ(PlayMusicTrack(40, 0), 0);
  EXPECT_EQ(PlayMusicTrack(-9, 0), 0);
  // A missing file: the old music stops, -1, and no heard flag.
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  EXPECT_EQ(PlayMusicTrack(BGM_EPILOGUE, 1), -1);
  EXPECT_EQ(gTrackHeard[4], 0);
  // The old handle must not survive the failed load, or track 1 would later start the music that
  // was just replaced.
  EXPECT_EQ(gMusicHandles[0], -1);
  EXPECT_EQ(MixPeak(kFrameSamples), 0);
  EXPECT_EQ(PlayMusicTrack(BGM_BOSS03, 0), -1);
  EXPECT_EQ(gTrackHeard[7], 0);
}

TEST_F(SoundTest, TrackLoopsFromItsLoopPoint) {
  // 0.25 s of silence, then 0.25 s of sound: after the end the music goes on
  // from the loop point (loud) rather than from the start (silent).
  WriteFile("music\\QV_BOSS01.ogg", MakeWav(11025, 11025, 12000));
  // The loop point is in milliseconds: 250 ms at 44100 Hz is frame 11025, exactly where the sound
  // begins.
  for (int loop : {250, 0}) {
    SCOPED_TRACE(loop);
    gTrackLoopPos[BGM_BOSS01] = loop;
    ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
    // Stops 25 frames short of the sound. The next call takes 11050 more, which together makes
    // 22050, the end of the file.
    EXPECT_EQ(MixPeak(11000), 0);
    EXPECT_GT(MixPeak(11050), 5000);   // up to the end of the file
    // 8000 frames are fewer than the 11025 of silence, so a restart from the beginning stays
    // silent for the whole call and cannot pass as a loop to the loud part.
    int after = MixPeak(8000);         // wrapped
    if (loop == 250) {
      EXPECT_GT(after, 5000);
    } else {
      EXPECT_EQ(after, 0);
    }
  }
}

TEST_F(SoundTest, VolumesAndFadeScaleTheMusic) {
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  int full = MixPeak(kFrameSamples);
  gMusicFade = 50;
  // Changing gMusicFade alone does not alter what is mixed; this call passes volume and fade on to
  // the playing music.
  ApplyMusicVolume(255);
  int half = MixPeak(kFrameSamples);
  // Only the order is checked, so the curve from volume to loudness may change without touching
  // this test.
  EXPECT_LT(half, full);
  EXPECT_GT(half, 0);
  ApplyMusicVolume(0);
  EXPECT_EQ(MixPeak(kFrameSamples), 0);
}

TEST_F(SoundTest, PlaySoundAtTestsTheView) {
  ASSERT_GE(LoadEffect(SE_REFUSED), 0);
  int h = gSoundHandles[SE_REFUSED];
  gCameraX = 1000;
  gCameraY = 500;
  // The view is 2560 by 1920 units, and a box that merely touches an edge is outside. With the
  // camera at x 1000, a box at 960 of width 40 ends at 1000 and is silent, while one at 961 plays.
  // A width of -1 skips the test, whatever the height.
  const struct { int x, y, w, h; bool plays; } cases[] = {
      {1000 + 2560, 500, 0, 0, false},    {1000 + 2559, 501, 0, 0, true},
      {1000 + 2560, 500, -1, -1, true},   {1000 - 40, 700, 40, 40, false},
      {1000 - 39, 700, 40, 40, true},     {2000, 500 - 10, 40, 10, false},
      {2000, 500 - 9, 40, 10, true},      {2000, 500 + 1920, 40, 10, false},
      {-100000, -100000, -1, 5, true},    {2000, 1000, 0, 0, true},
  };
  for (const auto& c : cases) {
    // The effect lasts a second, so without this stop the sound of one case would still be playing
    // in the next.
    StopSoundHandle(h);
    EXPECT_EQ(PlaySoundAt(SE_REFUSED, c.x, c.y, c.w, c.h), 0);
    EXPECT_EQ(CheckSoundPlaying(h), c.plays ? 1 : 0) << c.x << "," << c.y;
  }
  // Extreme boxes and camera positions do not wrap around.
  gCameraX = -2147483647;
  StopSoundHandle(h);
  EXPECT_EQ(PlaySoundAt(SE_REFUSED, 2147483647, 500, 2147483647, 10), 0);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  // The right edge of the view, 2147483000 + 2560, does not fit an int. If it wrapped to a
  // negative number, this visible sound would be silent.
  gCameraX = 2147483000;
  StopSoundHandle(h);
  EXPECT_EQ(PlaySoundAt(SE_REFUSED, 2147483600, 500, 0, 10), 0);
  EXPECT_EQ(CheckSoundPlaying(h), 1);
  gCameraX = 1000;
  StopSoundHandle(h);
  // Indices outside the table play nothing.
  for (int index : {-1, 100, 5000, -2147483647}) EXPECT_EQ(PlaySoundAt(index, 2000, 1000, -1, -1), 0);
  EXPECT_EQ(MixPeak(kFrameSamples), 0);
  gCameraX = gCameraY = 0;
}

TEST_F(SoundTest, PendingHitSound) {
  ASSERT_GE(LoadEffect(SE_HIT_NO_DAMAGE), 0);
  ASSERT_GE(LoadEffect(SE_HIT_DAMAGE), 0);
  ObjectSlot& s = gObjectSlots[7];
  // Request 1 plays the hit sound and 2 the damage sound, and both are used up even when the sound
  // number is unusable, such as -1 or 500. An unknown request like 3 plays nothing and is left as
  // it is.
  const struct { int request, hit, damage, playing, after; } cases[] = {
      {1, -1, 12, -1, 0},  {1, 11, 12, 11, 0},  {2, 11, 12, 12, 0}, {2, 11, -1, -1, 0},
      {1, 500, 12, -1, 0}, {2, 11, -7, -1, 0},  {3, 11, 12, -1, 3}, {0, 11, 12, -1, 0},
  };
  for (const auto& c : cases) {
    StopSoundHandle(gSoundHandles[11]);
    StopSoundHandle(gSoundHandles[12]);
    s.soundRequest = c.request;
    s.hitSound = c.hit;
    s.damageSound = c.damage;
    EXPECT_EQ(PlayPendingHitSound(7), 0);
    EXPECT_EQ(s.soundRequest, c.after);
    EXPECT_EQ(CheckSoundPlaying(gSoundHandles[11]), c.playing == 11 ? 1 : 0) << c.request << " " << c.hit;
    EXPECT_EQ(CheckSoundPlaying(gSoundHandles[12]), c.playing == 12 ? 1 : 0) << c.request << " " << c.damage;
  }
  // The slot numbers just outside both ends of the table must be ignored, not read.
  EXPECT_EQ(PlayPendingHitSound(-1), 0);
  EXPECT_EQ(PlayPendingHitSound(OBJECT_SLOT_COUNT), 0);
  s.soundRequest = 0;
}

TEST_F(SoundTest, EffectVolumeAndIdleStart) {
  ASSERT_GE(LoadEffect(SE_FILE_SAVED), 0);
  gConfig.seVolume = 255;
  ApplySoundVolume();
  PlaySoundIfIdle(SE_FILE_SAVED);
  int loud = MixPeak(kFrameSamples);
  EXPECT_GT(loud, 5000);
  PlaySoundIfIdle(SE_FILE_SAVED);   // already playing: not restarted on top
  // A second copy started over the first would add to it and raise the peak.
  EXPECT_LE(MixPeak(kFrameSamples), loud);
  gConfig.seVolume = 0;
  ApplySoundVolume();
  // The volume must reach an effect that is already playing, not just the ones started afterwards.
  EXPECT_EQ(MixPeak(kFrameSamples), 0);
}

// One frame as the frame tail runs it: input, then the overlay.
void OverlayFrame() {
  // Input goes first, so that a key pressed before the call already counts in the same frame. A
  // test can therefore change a volume by exactly 1 with a single call.
  UpdateInputAndReplay();
  UpdateVolumeOverlay();
}

TEST_F(SoundTest, VolumeKeys) {
  gConfig.bgmVolume = 15;
  gConfig.seVolume = 15;
  HeadlessSetKey(KEY_F6, 1);
  // A held key adds 1 per frame. From 15 to 255 takes 240 frames, and the other 60 show that the
  // volume stays at its limit. The 20 frames of F5 below do the same for 0.
  for (int i = 0; i < 300; ++i) OverlayFrame();
  EXPECT_EQ(gConfig.bgmVolume, 255);
  HeadlessSetKey(KEY_F6, 0);
  gConfig.bgmVolume = 15;
  HeadlessSetKey(KEY_F5, 1);
  for (int i = 0; i < 20; ++i) OverlayFrame();
  HeadlessSetKey(KEY_F5, 0);
  EXPECT_EQ(gConfig.bgmVolume, 0);
  HeadlessSetKey(KEY_F8, 1);
  for (int i = 0; i < 5; ++i) OverlayFrame();
  HeadlessSetKey(KEY_F8, 0);
  EXPECT_EQ(gConfig.seVolume, 20);
  HeadlessSetKey(KEY_F7, 1);
  OverlayFrame();
  HeadlessSetKey(KEY_F7, 0);
  EXPECT_EQ(gConfig.seVolume, 19);
  // A volume key cancels a running fade.
  StartMusicFadeOut();
  StepMusicFade();
  HeadlessSetKey(KEY_F6, 1);
  OverlayFrame();
  HeadlessSetKey(KEY_F6, 0);
  EXPECT_EQ(gMusicFade, 100);
  // The target has to return as well; with only the fade reset, the next step would start lowering
  // the music again.
  EXPECT_EQ(gMusicFadeTarget, 100);
}

// The bar of a volume shows on the back buffer; at 0 it is not drawn.
TEST_F(SoundTest, OverlayDrawsTheBars) {
  SetDrawTarget(DRAW_TARGET_BACK);
  auto pixelAt = [](int x, int y) {
    int w = 0, h = 0;
    const uint32_t* px = HeadlessBackBuffer(&w, &h);
    // A point outside the buffer gives a value that no masked pixel can have, so it can never pass
    // as black.
    return (x < w && y < h) ? px[y * w + x] & 0xFFFFFF : 0xFFFFFFFFu;
  };
  gConfig.bgmVolume = 199;
  gConfig.seVolume = 0;
  HeadlessSetKey(KEY_F6, 1);
  ClearDrawTarget();
  OverlayFrame();
  HeadlessSetKey(KEY_F6, 0);
  EXPECT_EQ(gConfig.bgmVolume, 200);
  // The bar starts at x 16 and is one pixel long per volume step, so at 200 it covers 16 to 215
  // and x 150 lies well inside it.
  uint32_t bar = pixelAt(150, 60);
  EXPECT_NE(bar, 0u);
  EXPECT_GT((bar >> 8) & 0xFF, (bar >> 16) & 0xFF);   // green
  EXPECT_EQ(pixelAt(150, 90), 0u);                       // effect volume 0: no bar
  EXPECT_NE(pixelAt(215, 60), 0u);
  EXPECT_EQ(pixelAt(216, 60), 0u);                       // right edge exclusive at 16 + 200
  SaveHeadlessScreenshot("sound_volume_overlay");
  gConfig.bgmVolume = 1;
  HeadlessSetKey(KEY_F5, 1);
  ClearDrawTarget();
  OverlayFrame();
  OverlayFrame();
  HeadlessSetKey(KEY_F5, 0);
  EXPECT_EQ(gConfig.bgmVolume, 0);
  EXPECT_EQ(pixelAt(150, 60), 0u);
  // Timer out: nothing drawn.
  gVolumeOverlayTimer = 0;
  ClearDrawTarget();
  OverlayFrame();
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  int lit = 0;
  // Adds one for each pixel that is not black; the mask leaves out the top byte, which is not part
  // of the colour.
  for (int i = 0; i < w * h; ++i) lit += (px[i] & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 0);
}

TEST_F(SoundTest, ConfigurationIsSaved200FramesAfterTheLastChange) {
  namespace fs = std::filesystem;
  // SetUp left the effect volume at 255, so the key changes no number here. Holding it still keeps
  // the save away for all 400 frames.
  HeadlessSetKey(KEY_F8, 1);
  for (int i = 0; i < 400; ++i) {
    OverlayFrame();
    ASSERT_FALSE(fs::exists("config.dat")) << "while held, frame " << i;
  }
  HeadlessSetKey(KEY_F8, 0);
  // The last change was in the last held frame; the save comes in the 200th
  // frame of the overlay counted from it.
  for (int i = 1; i < 199; ++i) {
    OverlayFrame();
    ASSERT_FALSE(fs::exists("config.dat")) << i;
  }
  // The last held frame counts as the first, the loop adds 198, and this is the 200th.
  OverlayFrame();
  EXPECT_TRUE(fs::exists("config.dat"));
  EXPECT_TRUE(fs::exists("playdata.dat"));
  EXPECT_EQ(gVolumeOverlayTimer, 0);
  std::vector<unsigned char> bytes(2000);
  ASSERT_EQ(ReadPlainFile("config.dat", bytes.data(), 2000), 2000);
  // Field 91 of four bytes each starts at byte 364. Its low byte is 255, the value that both
  // volumes have here.
  EXPECT_EQ(bytes[91 * 4], 255);
  fs::remove("config.dat");
  // 300 frames are longer than the 200-frame countdown, so a countdown that started over would
  // write the file again within this loop.
  for (int i = 0; i < 300; ++i) OverlayFrame();
  EXPECT_FALSE(fs::exists("config.dat"));   // saved once
}

TEST_F(SoundTest, LoadSoundEffectsFromThePlaceholderAssets) {
  if (!std::filesystem::exists(PlaceholderAssetDir() + "/sound")) GTEST_SKIP() << "no placeholder assets";
  ScratchDir assets(true);
  gSoundHandles[40] = 12345;   // not a handle: deleted quietly and reset
  EXPECT_EQ(LoadSoundEffects(), 0);
  int loaded = 0;
  for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) loaded += gSoundHandles[i] >= 0;
  EXPECT_EQ(loaded, SOUND_EFFECT_FILE_COUNT);
  // These indices have no entry in the file table; 0, 95 and 99 lie outside the range from 1 to 94
  // that it covers.
  for (int empty : {0, 19, 20, 32, 34, 36, 51, 85, 89, 95, 99}) EXPECT_EQ(gSoundHandles[empty], -1);
  EXPECT_EQ(PlaySoundAt(SE_CURSOR, -1, -1, -1, -1), 0);
  EXPECT_EQ(CheckSoundPlaying(gSoundHandles[SE_CURSOR]), 1);
}

// At the default volumes a placeholder stage track and an effect over it
// reach a plainly audible level, without clipping.
TEST_F(SoundTest, PlaceholderMusicAndEffectsAreAudibleAtTheDefaultVolumes) {
  if (!std::filesystem::exists(PlaceholderAssetDir() + "/music")) GTEST_SKIP() << "no placeholder assets";
  ScratchDir assets(true);
  // Replaces the full volumes of SetUp, because the levels below are meant for a player who never
  // touched the settings.
  SetDefaultConfigImage(&gConfig);
  ASSERT_EQ(gConfig.bgmVolume, 15);
  ASSERT_EQ(gConfig.seVolume, 15);
  ASSERT_EQ(LoadSoundEffects(), 0);
  ApplySoundVolume();
  ASSERT_EQ(PlayMusicTrack(BGM_BOSS01, 0), 0);
  ASSERT_EQ(CheckSoundPlaying(gMusicHandles[0]), 1);
  int musicPeak = 0, mixedPeak = 0;
  // Eight seconds: the first four measure the music alone, the last four the music with the effect
  // started at second 4.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    if (frame == 60 * 4) PlaySoundAt(SE_EXPLOSION, -1, -1, -1, -1);
    int peak = MixPeak(kFrameSamples);
    (frame < 60 * 4 ? musicPeak : mixedPeak) = std::max(frame < 60 * 4 ? musicPeak : mixedPeak, peak);
  }
  // Level relative to full scale. The limit of -24 dB corresponds to a peak of about 2070 out of
  // 32768. Complete silence gives minus infinity and fails the check too.
  const double musicDb = 20.0 * std::log10(musicPeak / 32768.0);
  const double mixedDb = 20.0 * std::log10(mixedPeak / 32768.0);
  EXPECT_GT(musicDb, -24.0);
  EXPECT_GT(mixedDb, -24.0);
  // 32767 is the highest 16-bit sample, so a peak that reaches it may have been cut off.
  EXPECT_LT(mixedPeak, 32767);
  RecordProperty("music_peak_dbfs", std::to_string(musicDb));
  RecordProperty("mixed_peak_dbfs", std::to_string(mixedDb));
}

TEST_F(SoundTest, LoadSoundEffectsWithoutFilesLeavesEmptyHandles) {
  EXPECT_EQ(LoadSoundEffects(), 0);
  for (int h : gSoundHandles) EXPECT_EQ(h, -1);
  // An empty handle is not an error: playing an effect whose file is missing still returns 0.
  EXPECT_EQ(PlaySoundAt(SE_CURSOR, -1, -1, -1, -1), 0);
}

}  // namespace
