// Sound handles and the mixer, checked on the headless host's mixed output.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Small Ogg Vorbis files made once with the reference encoder: a 1 s 44100 Hz
// stereo tone and a 0.5 s 22050 Hz mono tone.
const fs::path kDataDir = fs::path(QV_SOURCE_DIR) / "tests" / "platform" / "data";

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Interleaved stereo output of the next frames, mixed in steps of one video frame.
std::vector<int16_t> Mix(int frames, int step = 735) {
  std::vector<int16_t> out(size_t(frames) * 2);
  for (int at = 0; at < frames; at += step) {
    int n = frames - at < step ? frames - at : step;
    HeadlessMixAudio(out.data() + size_t(at) * 2, n);
  }
  return out;
}

// A pattern in which no two neighbouring samples repeat.
std::vector<int> Pattern(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = (i * 37) % 2000 - 1000;
  return v;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    SetSoundLoadMode(0);
    fs::create_directory("sound");
    fs::create_directory("music");
    fs::copy_file(kDataDir / "tone44k_stereo.ogg", "music/tone44k.ogg");
    fs::copy_file(kDataDir / "tone22k_mono.ogg", "music/tone22k.ogg");
  }
  void TearDown() override { EndPlatform(); }

  int LoadWav(const std::vector<int>& samples, uint32_t rate = 44100) {
    std::string name = "sound/s" + std::to_string(counter_++) + ".wav";
    WriteFile(name, PcmWav(1, static_cast<int>(rate), samples));
    std::string game = "sound\\" + name.substr(6);
    return LoadSound(game.c_str(), 3, -1);
  }
  // The reference decode of a fixture at 44100 Hz.
  std::vector<int16_t> Reference(const char* name) {
    std::vector<uint8_t> bytes = ReadFile(kDataDir / name);
    std::vector<int16_t> pcm;
    EXPECT_TRUE(DecodeOgg(bytes.data(), int64_t(bytes.size()), pcm, nullptr));
    return pcm;
  }

  ScratchDir scratch_;
  int counter_ = 0;
};

TEST_F(AudioTest, MemoryLoopResumesAtTheLoopPointWithoutAGap) {
  const std::vector<int> src = Pattern(1000);
  int h = LoadWav(src);
  ASSERT_GE(h, 0);
  ASSERT_EQ(SetSoundLoopPoint(10, h), 0);  // 441 samples
  ASSERT_EQ(PlaySoundHandle(h, PLAY_LOOP, 1), 0);
  std::vector<int16_t> out = Mix(2200);
  for (int i = 0; i < 2200; ++i) {
    int expected = i < 1000 ? src[size_t(i)] : src[size_t(441 + (i - 1000) % 559)];
    ASSERT_EQ(out[size_t(i) * 2], expected) << i;
    ASSERT_EQ(out[size_t(i) * 2 + 1], expected) << i;
  }
  EXPECT_EQ(CheckSoundPlaying(h), 1);
}

TEST_F(AudioTest, LoopPointPastTheEndLoopsFromTheStart) {
  const std::vector<int> src = Pattern(300);
  int h = LoadWav(src);
  ASSERT_EQ(SetSoundLoopPoint(5000, h), 0);
  PlaySoundHandle(h, PLAY_LOOP, 1);
  std::vector<int16_t> out = Mix(700);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(out[size_t(i) * 2], src[size_t(i % 300)]) << i;
}

TEST_F(AudioTest, StreamedLoopPointPastTheEndLoopsFromTheStart) {
  const std::vector<int16_t> ref = Reference("tone44k_stereo.ogg");
  ASSERT_EQ(ref.size(), 44100u * 2);
  for (int mode : {2, 0}) {
    SCOPED_TRACE(mode);
    SetSoundLoadMode(mode);
    int h = LoadSound("music\\tone44k.ogg", 3, -1);
    ASSERT_GE(h, 0);
    ASSERT_EQ(SetSoundLoopPoint(5000, h), 0);  // past the one-second file
    ASSERT_EQ(PlaySoundHandle(h, PLAY_LOOP, 1), 0);
    std::vector<int16_t> out = Mix(44100 + 2000, 997);
    for (int i = 0; i < int(out.size() / 2); ++i) ASSERT_EQ(out[size_t(i) * 2], ref[size_t(i % 44100) * 2]) << i;
    EXPECT_EQ(CheckSoundPlaying(h), 1);
    DeleteSound(h, 0);
  }
}

TEST_F(AudioTest, StreamedMusicLoopsSampleExactly) {
  const std::vector<int16_t> ref = Reference("tone44k_stereo.ogg");
  ASSERT_EQ(ref.size(), 44100u * 2);
  for (int mode : {2, 0}) {
    SCOPED_TRACE(mode);
    SetSoundLoadMode(mode);
    int h = LoadSound("MUSIC\\Tone44K.ogg", 3, -1);
    ASSERT_GE(h, 0);
    ASSERT_EQ(SetSoundLoopPoint(250, h), 0);  // 11025 samples
    ASSERT_EQ(PlaySoundHandle(h, PLAY_LOOP, 1), 0);
    // Two passes through the loop end, mixed in odd-sized steps.
    std::vector<int16_t> out = Mix(44100 + 2 * 33075 + 500, 997);
    for (int i = 0; i < int(out.size() / 2); ++i) {
      int srcFrame = i < 44100 ? i : 11025 + (i - 44100) % 33075;
      ASSERT_EQ(out[size_t(i) * 2], ref[size_t(srcFrame) * 2]) << i;
      ASSERT_EQ(out[size_t(i) * 2 + 1], ref[size_t(srcFrame) * 2 + 1]) << i;
    }
    EXPECT_EQ(CheckSoundPlaying(h), 1);
    DeleteSound(h, 0);
  }
}

TEST_F(AudioTest, StreamedMusicPlayedOnceEnds) {
  SetSoundLoadMode(2);
  int h = LoadSound("music\\tone44k.ogg", 3, -1);
  ASSERT_GE(h, 0);
  PlaySoundHandle(h, PLAY_BACK, 1);
  Mix(44000);
  EXPECT_EQ(CheckSoundPlaying(h), 1);
  std::vector<int16_t> out = Mix(1000);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  for (int i = 100; i < 1000; ++i) ASSERT_EQ(out[size_t(i) * 2], 0) << i;
}

TEST_F(AudioTest, PlayStartsAtTheSetPosition) {
  // Memory sound at 44100 Hz: position in samples.
  const std::vector<int> src = Pattern(1000);
  int h = LoadWav(src);
  ASSERT_EQ(SetSoundPosition(300, h), 0);
  PlaySoundHandle(h, PLAY_BACK, 0);
  std::vector<int16_t> out = Mix(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[size_t(i) * 2], src[size_t(300 + i)]);
  StopSoundHandle(h);

  // fromStart 1 ignores it.
  SetSoundPosition(300, h);
  PlaySoundHandle(h, PLAY_BACK, 1);
  out = Mix(10);
  EXPECT_EQ(out[0], src[0]);
  StopSoundHandle(h);

  // A 22050 Hz sound: the position is in the file's samples.
  std::vector<int> slow(static_cast<size_t>(200));
  for (int i = 0; i < 200; ++i) slow[size_t(i)] = i * 100;
  int h2 = LoadWav(slow, 22050);
  ASSERT_GE(h2, 0);
  SetSoundPosition(50, h2);
  PlaySoundHandle(h2, PLAY_BACK, 0);
  out = Mix(3);
  EXPECT_EQ(out[0], 5000);
  EXPECT_EQ(out[2], 5050);
  EXPECT_EQ(out[4], 5100);

  // Streamed music, as the stage flows start a section.
  const std::vector<int16_t> ref = Reference("tone44k_stereo.ogg");
  SetSoundLoadMode(2);
  int m = LoadSound("music\\tone44k.ogg", 3, -1);
  ASSERT_GE(m, 0);
  SetSoundPosition(20000, m);
  SetSoundLoopPoint(100, m);
  PlaySoundHandle(m, PLAY_LOOP, 0);
  StopSoundHandle(h2);
  out = Mix(1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(out[size_t(i) * 2], ref[size_t(20000 + i) * 2]) << i;
}

TEST_F(AudioTest, StopKeepsThePositionForTheNextPlay) {
  const std::vector<int> src = Pattern(2000);
  int h = LoadWav(src);
  PlaySoundHandle(h, PLAY_BACK, 1);
  Mix(500);
  StopSoundHandle(h);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  EXPECT_EQ(Mix(10)[0], 0);
  PlaySoundHandle(h, PLAY_BACK, 0);
  std::vector<int16_t> out = Mix(5);
  EXPECT_EQ(out[0], src[500]);

  // The same for a stream.
  const std::vector<int16_t> ref = Reference("tone44k_stereo.ogg");
  SetSoundLoadMode(2);
  int m = LoadSound("music\\tone44k.ogg", 3, -1);
  StopSoundHandle(h);
  PlaySoundHandle(m, PLAY_LOOP, 1);
  Mix(7000);
  StopSoundHandle(m);
  PlaySoundHandle(m, PLAY_LOOP, 0);
  out = Mix(100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[size_t(i) * 2], ref[size_t(7000 + i) * 2]) << i;
}

TEST_F(AudioTest, ThreeBuffersOverlapAndAFourthPlayRestartsTheOldest) {
  int h = LoadWav(std::vector<int>(1000, 1000));
  ASSERT_GE(h, 0);
  PlaySoundHandle(h, PLAY_BACK, 1);   // copy A at 0
  Mix(100);
  PlaySoundHandle(h, PLAY_BACK, 1);   // copy B at 100
  Mix(100);
  PlaySoundHandle(h, PLAY_BACK, 1);   // copy C at 200
  std::vector<int16_t> out = Mix(100);
  EXPECT_EQ(out[0], 3000);
  PlaySoundHandle(h, PLAY_BACK, 1);   // restarts A at 300
  out = Mix(1100);                    // frames 300..1399
  EXPECT_EQ(out[0], 3000);            // still three copies, not four
  EXPECT_EQ(out[(1099 - 300) * 2], 3000);
  EXPECT_EQ(out[(1100 - 300) * 2], 2000);  // B ended
  EXPECT_EQ(out[(1200 - 300) * 2], 1000);  // C ended
  EXPECT_EQ(out[(1299 - 300) * 2], 1000);
  EXPECT_EQ(out[(1300 - 300) * 2], 0);     // the restarted A ended
  EXPECT_EQ(CheckSoundPlaying(h), 0);

  // A handle loaded with one buffer restarts its only copy.
  WriteFile("sound/one.wav", PcmWav(1, 44100, std::vector<int>(100, 500)));
  int one = LoadSound("sound\\one.wav", 1, -1);
  PlaySoundHandle(one, PLAY_BACK, 1);
  Mix(50);
  PlaySoundHandle(one, PLAY_BACK, 1);
  out = Mix(100);
  EXPECT_EQ(out[0], 500);
  EXPECT_EQ(out[99 * 2], 500);
}

TEST_F(AudioTest, PlayingStateFollowsPlayStopAndEnd) {
  int h = LoadWav(std::vector<int>(100, 1));
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  PlaySoundHandle(h, PLAY_BACK, 1);
  EXPECT_EQ(CheckSoundPlaying(h), 1);  // before the mixer has run
  Mix(100);
  EXPECT_EQ(CheckSoundPlaying(h), 1);  // the last sample went out; the end is seen next
  Mix(1);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  PlaySoundHandle(h, PLAY_LOOP, 1);
  Mix(1000);
  EXPECT_EQ(CheckSoundPlaying(h), 1);
  EXPECT_EQ(StopSoundHandle(h), 0);
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  EXPECT_EQ(PlaySoundHandle(h, 2, 1), -1);  // only background and loop
  EXPECT_EQ(CheckSoundPlaying(h), 0);
}

TEST_F(AudioTest, VolumeEndsAndCurve) {
  int h = LoadWav(std::vector<int>(5000, 20000));
  PlaySoundHandle(h, PLAY_LOOP, 1);
  EXPECT_EQ(Mix(10)[0], 20000);  // full by default
  SetSoundVolume(0, h);          // applies to the copy already playing
  std::vector<int16_t> out = Mix(100);
  for (int16_t s : out) ASSERT_EQ(s, 0);
  EXPECT_EQ(CheckSoundPlaying(h), 1);  // silent but running
  SetSoundVolume(-20, h);
  EXPECT_EQ(Mix(1)[0], 0);
  SetSoundVolume(255, h);
  EXPECT_EQ(Mix(1)[0], 20000);
  SetSoundVolume(999, h);
  EXPECT_EQ(Mix(1)[0], 20000);
  // Amplitude sqrt(v / 255): the default 15 is plainly audible.
  struct Point {
    int volume;
    double db;
  };
  for (Point p : {Point{15, -12.30}, Point{128, -2.99}, Point{64, -6.00}, Point{1, -24.07}}) {
    SCOPED_TRACE(p.volume);
    SetSoundVolume(p.volume, h);
    EXPECT_NEAR(20.0 * std::log10(Mix(1)[0] / 20000.0), p.db, 0.01);
  }
  // Every step up is louder, over the whole range the overlay sweeps.
  int last = 0;
  for (int v = 1; v <= 255; ++v) {
    SetSoundVolume(v, h);
    int level = Mix(1)[0];
    ASSERT_GT(level, last) << v;
    last = level;
  }
  EXPECT_EQ(last, 20000);
  // A new play takes the handle's volume.
  StopSoundHandle(h);
  SetSoundVolume(0, h);
  PlaySoundHandle(h, PLAY_BACK, 1);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(AudioTest, MixSaturates) {
  int loud = LoadWav(std::vector<int>(100, 30000));
  int low = LoadWav(std::vector<int>(100, -30000));
  PlaySoundHandle(loud, PLAY_BACK, 1);
  PlaySoundHandle(loud, PLAY_BACK, 1);
  std::vector<int16_t> out = Mix(10);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], 32767);
  StopSoundHandle(loud);
  PlaySoundHandle(low, PLAY_BACK, 1);
  PlaySoundHandle(low, PLAY_BACK, 1);
  PlaySoundHandle(low, PLAY_BACK, 1);
  EXPECT_EQ(Mix(1)[0], -32768);
  // A loud and a quiet copy cancel without clipping.
  StopSoundHandle(low);
  PlaySoundHandle(loud, PLAY_BACK, 1);
  PlaySoundHandle(low, PLAY_BACK, 1);
  EXPECT_EQ(Mix(1)[0], 0);
}

TEST_F(AudioTest, OtherRatesAreResampled) {
  // 0.5 s of 22050 Hz mono plays for 0.5 s at 44100 Hz, the same on both sides.
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    SetSoundLoadMode(mode);
    int h = LoadSound("music\\tone22k.ogg", 3, -1);
    ASSERT_GE(h, 0);
    PlaySoundHandle(h, PLAY_BACK, 1);
    std::vector<int16_t> out = Mix(22000);
    int nonZero = 0;
    for (int i = 0; i < 22000; ++i) {
      ASSERT_EQ(out[size_t(i) * 2], out[size_t(i) * 2 + 1]);
      nonZero += out[size_t(i) * 2] != 0;
    }
    EXPECT_GT(nonZero, 20000);
    Mix(100);
    EXPECT_EQ(CheckSoundPlaying(h), 0);
    // The position is in the file's samples: half-way in, a quarter second is left.
    SetSoundPosition(5512, h);
    PlaySoundHandle(h, PLAY_BACK, 0);
    Mix(10900);
    EXPECT_EQ(CheckSoundPlaying(h), 1);
    Mix(200);
    EXPECT_EQ(CheckSoundPlaying(h), 0);
  }
}

TEST_F(AudioTest, HandlesAndFailures) {
  EXPECT_EQ(LoadSound("sound\\missing.wav", 3, -1), -1);
  WriteFile("sound/junk.wav", std::vector<uint8_t>(100, 0x55));
  EXPECT_EQ(LoadSound("sound\\junk.wav", 3, -1), -1);
  EXPECT_EQ(LoadSound(nullptr, 3, -1), -1);
  // Content decides, not the name: Ogg data under a .wav name.
  fs::copy_file(kDataDir / "tone22k_mono.ogg", "sound/really_ogg.wav");
  int ogg = LoadSound("sound\\really_ogg.wav", 3, -1);
  EXPECT_GE(ogg, 0);

  int a = LoadWav({1, 2, 3});
  int b = LoadWav({1, 2, 3});
  ASSERT_GE(a, 0);
  EXPECT_GT(b, a);
  PlaySoundHandle(a, PLAY_LOOP, 1);
  EXPECT_EQ(DeleteSound(a, 0), 0);
  EXPECT_EQ(Mix(4)[0], 0);  // deleting stops it
  int c = LoadWav({1, 2, 3});
  EXPECT_GT(c, b);          // numbers are never reused
  for (int bad : {a, -1, -5, 1 << 30}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(DeleteSound(bad, 0), -1);
    EXPECT_EQ(PlaySoundHandle(bad, PLAY_BACK, 1), -1);
    EXPECT_EQ(StopSoundHandle(bad), -1);
    EXPECT_EQ(CheckSoundPlaying(bad), -1);
    EXPECT_EQ(SetSoundVolume(100, bad), -1);
    EXPECT_EQ(SetSoundPosition(10, bad), -1);
    EXPECT_EQ(SetSoundLoopPoint(10, bad), -1);
  }
  // The end of the platform drops every handle; numbers keep counting.
  EndPlatform();
  EXPECT_EQ(CheckSoundPlaying(c), -1);
  StartHeadlessPlatform();
  EXPECT_GT(LoadWav({1}), c);
}

TEST_F(AudioTest, LoadsWorkBeforeTheStart) {
  EndPlatform();
  int h = LoadWav({100, 200});
  ASSERT_GE(h, 0);
  StartHeadlessPlatform();
  PlaySoundHandle(h, PLAY_BACK, 1);
  EXPECT_EQ(Mix(1)[0], 100);
}

TEST_F(AudioTest, LoadModes) {
  EXPECT_EQ(SetSoundLoadMode(7), -1);
  EXPECT_EQ(SetSoundLoadMode(-1), -1);
  // Mode 2 keeps WAV files in memory all the same: three copies overlap.
  EXPECT_EQ(SetSoundLoadMode(2), 0);
  int h = LoadWav(std::vector<int>(50, 100));
  ASSERT_GE(h, 0);
  for (int i = 0; i < 3; ++i) PlaySoundHandle(h, PLAY_BACK, 1);
  EXPECT_EQ(Mix(1)[0], 300);
  // A streamed Ogg plays one copy: a second play restarts it.
  int m = LoadSound("music\\tone44k.ogg", 3, -1);
  StopSoundHandle(h);
  const std::vector<int16_t> ref = Reference("tone44k_stereo.ogg");
  PlaySoundHandle(m, PLAY_BACK, 1);
  Mix(3000);
  PlaySoundHandle(m, PLAY_BACK, 1);
  std::vector<int16_t> out = Mix(50);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(out[size_t(i) * 2], ref[size_t(i) * 2]) << i;
}

// The real device, on SDL's dummy driver: the mixer runs on the device's
// thread while the main thread plays, pumps and stops.
TEST_F(AudioTest, DeviceThreadDrainsSoundsAndStreams) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioStart(true);
  int h = LoadWav(std::vector<int>(2205, 100));  // 50 ms
  SetSoundLoadMode(2);
  int m = LoadSound("music\\tone44k.ogg", 3, -1);
  ASSERT_GE(h, 0);
  ASSERT_GE(m, 0);
  PlaySoundHandle(h, PLAY_BACK, 1);
  PlaySoundHandle(m, PLAY_BACK, 1);
  EXPECT_EQ(CheckSoundPlaying(m), 1);
  // Wait (with a generous bound) for both to end, pumping like the frame loop.
  for (int i = 0; i < 1000 && (CheckSoundPlaying(h) == 1 || CheckSoundPlaying(m) == 1); ++i) {
    AudioPump();
    SDL_Delay(10);
  }
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  EXPECT_EQ(CheckSoundPlaying(m), 0);
  // Looping music keeps going until stopped; deleting while it plays is safe.
  PlaySoundHandle(m, PLAY_LOOP, 1);
  for (int i = 0; i < 20; ++i) {
    AudioPump();
    SDL_Delay(5);
  }
  EXPECT_EQ(CheckSoundPlaying(m), 1);
  EXPECT_EQ(DeleteSound(m, 0), 0);
  AudioShutdown();
  unsetenv("SDL_AUDIODRIVER");
}

// No usable device: sounds still run at the clock's pace and end.
TEST_F(AudioTest, WithoutADeviceSoundsStillEnd) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioStart(true);
  // Long enough that a busy machine cannot let it run out before the first
  // pump, short enough to end well inside the wait below.
  int h = LoadWav(std::vector<int>(44100, 100));  // 1 s
  PlaySoundHandle(h, PLAY_BACK, 1);
  AudioPump();
  EXPECT_EQ(CheckSoundPlaying(h), 1);
  for (int i = 0; i < 1000 && CheckSoundPlaying(h) == 1; ++i) {
    SDL_Delay(10);
    AudioPump();
  }
  EXPECT_EQ(CheckSoundPlaying(h), 0);
  AudioShutdown();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
