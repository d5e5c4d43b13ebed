// Sound handles and the mixer.
//
// Output is 44100 Hz interleaved 16-bit stereo. Every sound in memory is kept
// at 44100 Hz stereo; a streamed sound (Ogg Vorbis loaded in mode 2) is decoded
// on the main thread, resampled to 44100 Hz and queued in a ring buffer that
// the mixer drains. The mixer itself never allocates, never reads files and
// never decodes; the main thread only holds the device lock for short updates
// of the voice table.
//
// Decisions:
// - A handle loaded with N buffers plays up to N overlapping copies; one more
//   play restarts the copy that started first. A streamed handle plays one
//   copy.
// - Positions (SetSoundPosition) are samples at the file's own rate; a loop
//   point in milliseconds becomes round(ms * rate / 1000) samples. A looped
//   play runs to the end of the file and resumes at the loop point; a loop
//   point at or past the end loops from the start.
// - PlaySoundHandle with fromStart 0 starts at the handle's set position: the
//   one given to SetSoundPosition, or where StopSoundHandle stopped it. A play
//   takes that position and leaves 0 for the next one.
// - Volume v (0..255) is an amplitude gain of sqrt(v / 255), so the power
//   grows in even steps: 255 is unity, 128 about -3 dB, the game's default 15
//   about -12 dB (plainly audible), 1 about -24 dB and 0 silent. A silent
//   sound still runs (and still counts as playing).
// - Loading works before the platform has started (nothing in it needs the
//   device); output starts once AudioStart has run.
// - On the headless host there is no device: the sound is mixed on demand by
//   HeadlessMixAudio, which also feeds the streams. When the SDL host's device
//   cannot open, AudioPump mixes into nothing at the pace of the clock, so that
//   plays still end and CheckSoundPlaying still falls to 0.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/internal.h"

namespace {

constexpr int kOutRate = 44100;
constexpr int kMaxVoices = 64;
constexpr int kMaxBuffers = 16;
constexpr int kMixChunk = 1024;             // frames mixed per step
constexpr int kRingFrames = 32768;          // streamed frames queued ahead (~0.74 s)
constexpr int kDecodeChunk = 2048;          // source frames decoded per read
constexpr int kResampleIn = kDecodeChunk + 4;
// Longest Ogg file decoded whole in mode 0 (ten minutes); longer ones stream.
constexpr int64_t kMaxWholeSourceSeconds = 600;

// ---------------------------------------------------------------- streams
struct Stream {
  OggSource* src = nullptr;
  int rate = kOutRate;
  int64_t length = -1;          // source frames, -1 unknown
  // Main thread: decoder and resampler state.
  bool loop = false;
  int64_t loopStart = 0;
  int64_t decodePos = 0;        // next source frame the decoder gives
  bool decoderDone = false;
  // Output frame k stands at decoded frame k * rate / 44100 of the decoder's
  // output since the reset (loops included), computed exactly each time.
  int64_t outCount = 0;         // output frames made since the reset
  int64_t inBase = 0;           // decoded-frame number of in[0]
  int inCount = 0;
  int16_t in[kResampleIn * 2];
  int64_t inPos[kResampleIn];   // source frame of each in[] frame
  // Shared with the mixer: a single-producer single-consumer ring.
  int16_t ring[kRingFrames * 2];
  int64_t ringPos[kRingFrames];
  std::atomic<uint64_t> writeCount{0};
  std::atomic<uint64_t> readCount{0};
  std::atomic<bool> ended{false};       // no more frames will come
  std::atomic<int64_t> playedPos{0};    // source frame after the last one mixed

  ~Stream() { OggClose(src); }
};

// ---------------------------------------------------------------- handles
struct Sound {
  bool streamed = false;
  std::shared_ptr<std::vector<int16_t>> pcm;  // memory sounds: 44100 Hz stereo
  int64_t frames = 0;           // memory: frames of pcm; streamed: source frames or -1
  int sourceRate = kOutRate;
  int bufferCount = 1;
  int64_t loopStart = 0;        // memory: pcm frames; streamed: source frames
  int64_t setPos = 0;           // memory: pcm frames; streamed: source frames
  int volume = 255;
  int gain = 65536;             // Q16
  std::unique_ptr<Stream> stream;
};

// ---------------------------------------------------------------- voices
struct Voice {
  bool active = false;
  int handle = -1;
  bool loop = false;
  int gain = 65536;
  uint64_t serial = 0;          // start order, for restarting the oldest
  // Memory voices.
  const int16_t* data = nullptr;
  int64_t frames = 0;
  int64_t loopStart = 0;
  int64_t pos = 0;
  // Streamed voices.
  Stream* stream = nullptr;
};

std::vector<std::unique_ptr<Sound>> gSounds;  // index = handle
Voice gVoices[kMaxVoices];
uint64_t gSerial = 0;
int gLoadMode = 0;
SDL_AudioDeviceID gDevice = 0;
bool gAudioSubsystem = false;
int32_t gAccum[kMixChunk * 2];
// A device was wanted but could not open: the sound still runs in real time,
// mixed into nothing, so that plays end and streams move as they would.
bool gVirtualOutput = false;
std::chrono::steady_clock::time_point gVirtualStart;
int64_t gVirtualMixed = 0;
int16_t gVirtualScratch[kMixChunk * 2];

void Lock() {
  if (gDevice) SDL_LockAudioDevice(gDevice);
}
void Unlock() {
  if (gDevice) SDL_UnlockAudioDevice(gDevice);
}

Sound* GetSound(int handle) {
  if (handle < 0 || handle >= int(gSounds.size())) return nullptr;
  return gSounds[size_t(handle)].get();
}

int GainForVolume(int v) {
  if (v <= 0) return 0;
  if (v >= 255) return 65536;
  return int(std::lround(65536.0 * std::sqrt(double(v) / 255.0)));
}

int64_t MsToFrames(int64_t ms, int rate) {
  if (ms <= 0) return 0;
  return (ms * rate + 500) / 1000;
}

// ---------------------------------------------------------------- stream feeding (main thread)

// Pulls more source frames into the resampler input; false at the end.
bool DecodeMore(Stream* s) {
  if (s->decoderDone) return false;
  // Drop the frames the resampler has passed, keeping the one it stands on.
  int64_t stand = s->outCount * s->rate / kOutRate - s->inBase;
  int drop = int(stand < s->inCount ? stand : s->inCount);
  if (drop > 0) {
    std::memmove(s->in, s->in + drop * 2, size_t(s->inCount - drop) * 2 * sizeof(int16_t));
    std::memmove(s->inPos, s->inPos + drop, size_t(s->inCount - drop) * sizeof(int64_t));
    s->inCount -= drop;
    s->inBase += drop;
  }
  int room = kResampleIn - s->inCount;
  if (room <= 0) return true;
  for (int attempt = 0; attempt < 3; ++attempt) {
    int want = room;
    if (s->length >= 0) {
      int64_t left = s->length - s->decodePos;
      if (left < want) want = int(left < 0 ? 0 : left);
    }
    int got = want > 0 ? OggRead(s->src, s->in + s->inCount * 2, want) : 0;
    if (got > 0) {
      for (int i = 0; i < got; ++i) s->inPos[s->inCount + i] = s->decodePos + i;
      s->inCount += got;
      s->decodePos += got;
      return true;
    }
    // The end of the file (or damage): loop back, or finish. A loop point
    // the file does not reach (its length was unknown) loops from the start.
    if (s->loop && s->loopStart > 0 && !OggSeek(s->src, s->loopStart)) s->loopStart = 0;
    if (s->loop && OggSeek(s->src, s->loopStart)) {
      s->decodePos = s->loopStart;
      continue;
    }
    break;
  }
  s->decoderDone = true;
  return false;
}

// Fills the ring as far as it goes.
void FillStream(Stream* s) {
  if (s->ended.load(std::memory_order_relaxed)) return;
  uint64_t w = s->writeCount.load(std::memory_order_relaxed);
  const uint64_t r = s->readCount.load(std::memory_order_acquire);
  uint64_t space = kRingFrames - (w - r);
  while (space > 0) {
    const int64_t at = s->outCount * s->rate;
    const int64_t idx64 = at / kOutRate - s->inBase;
    const int idx = int(idx64 < s->inCount ? idx64 : s->inCount);
    bool haveNext = idx + 1 < s->inCount;
    if (!haveNext && !s->decoderDone) {
      DecodeMore(s);
      continue;
    }
    if (idx >= s->inCount) {  // nothing left at all
      s->writeCount.store(w, std::memory_order_release);
      s->ended.store(true, std::memory_order_release);
      return;
    }
    const int next = haveNext ? idx + 1 : idx;
    const int f = int((at % kOutRate) * 65536 / kOutRate);
    size_t slot = size_t(w % kRingFrames);
    for (int c = 0; c < 2; ++c) {
      int a = s->in[idx * 2 + c];
      int b = s->in[next * 2 + c];
      s->ring[slot * 2 + c] = int16_t(a + (((b - a) * f) >> 16));
    }
    s->ringPos[slot] = s->inPos[idx];
    ++w;
    --space;
    ++s->outCount;
  }
  s->writeCount.store(w, std::memory_order_release);
}

// Restarts a stream at a source frame; the stream's voice must be stopped.
bool ResetStream(Stream* s, int64_t pos, bool loop, int64_t loopStart) {
  if (pos < 0) pos = 0;
  if (s->length >= 0 && pos > s->length) pos = s->length;
  s->loop = loop;
  s->loopStart = loopStart;
  s->inCount = 0;
  s->outCount = 0;
  s->inBase = 0;
  s->decoderDone = false;
  s->writeCount.store(0, std::memory_order_relaxed);
  s->readCount.store(0, std::memory_order_relaxed);
  s->ended.store(false, std::memory_order_relaxed);
  s->playedPos.store(pos, std::memory_order_relaxed);
  if (!OggSeek(s->src, pos)) {
    if (!OggSeek(s->src, 0)) return false;
    pos = 0;
  }
  s->decodePos = pos;
  FillStream(s);
  return true;
}

// ---------------------------------------------------------------- the mixer

int16_t Saturate(int32_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return int16_t(v);
}

void MixVoice(Voice& v, int32_t* acc, int frames) {
  const int64_t g = v.gain;
  if (v.stream) {
    Stream* s = v.stream;
    uint64_t r = s->readCount.load(std::memory_order_relaxed);
    const uint64_t w = s->writeCount.load(std::memory_order_acquire);
    int n = 0;
    int64_t lastPos = -1;
    while (n < frames && r < w) {
      size_t slot = size_t(r % kRingFrames);
      acc[n * 2] += int32_t((s->ring[slot * 2] * g) >> 16);
      acc[n * 2 + 1] += int32_t((s->ring[slot * 2 + 1] * g) >> 16);
      lastPos = s->ringPos[slot];
      ++r;
      ++n;
    }
    if (lastPos >= 0) s->playedPos.store(lastPos + 1, std::memory_order_relaxed);
    s->readCount.store(r, std::memory_order_release);
    // Out of frames: finished when the decoder is done, else an underrun (silence).
    if (n < frames && r == w && s->ended.load(std::memory_order_acquire) &&
        r == s->writeCount.load(std::memory_order_acquire)) {
      v.active = false;
    }
    return;
  }
  int n = 0;
  while (n < frames) {
    if (v.pos >= v.frames) {
      if (v.loop) {
        v.pos = v.loopStart;
      } else {
        v.active = false;
        return;
      }
    }
    int64_t run = v.frames - v.pos;
    if (run > frames - n) run = frames - n;
    const int16_t* src = v.data + v.pos * 2;
    int32_t* dst = acc + n * 2;
    for (int64_t i = 0; i < run * 2; ++i) dst[i] += int32_t((src[i] * g) >> 16);
    v.pos += run;
    n += int(run);
  }
}

// Mixes into out; the caller holds the device lock (or there is no device).
void MixCore(int16_t* out, int frames) {
  while (frames > 0) {
    int n = frames < kMixChunk ? frames : kMixChunk;
    std::memset(gAccum, 0, sizeof(int32_t) * size_t(n) * 2);
    for (Voice& v : gVoices) {
      if (v.active) MixVoice(v, gAccum, n);
    }
    for (int i = 0; i < n * 2; ++i) out[i] = Saturate(gAccum[i]);
    out += n * 2;
    frames -= n;
  }
}

void DeviceCallback(void*, Uint8* stream, int len) {
  MixCore(reinterpret_cast<int16_t*>(stream), len / 4);
}

// ---------------------------------------------------------------- voice helpers (main thread)

// The position a stopped voice would resume from, in the handle's units.
int64_t VoicePosition(const Voice& v) {
  if (v.stream) return v.stream->playedPos.load(std::memory_order_relaxed);
  return v.pos < v.frames ? v.pos : 0;
}

// Stops every voice of a handle; gives the newest one's position (or -1).
int64_t StopVoicesLocked(int handle) {
  int64_t pos = -1;
  uint64_t newest = 0;
  for (Voice& v : gVoices) {
    if (!v.active || v.handle != handle) continue;
    if (pos < 0 || v.serial > newest) {
      newest = v.serial;
      pos = VoicePosition(v);
    }
    v.active = false;
  }
  return pos;
}

void StopAllVoicesOf(int handle) {
  Lock();
  StopVoicesLocked(handle);
  Unlock();
}

void ClearAll() {
  Lock();
  for (Voice& v : gVoices) v = Voice{};
  Unlock();
  // Handle numbers keep counting: the table keeps its length.
  for (auto& p : gSounds) p.reset();
}

int NewHandle(std::unique_ptr<Sound> sound) {
  gSounds.push_back(std::move(sound));
  return int(gSounds.size()) - 1;
}

bool LooksLikeOgg(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }
bool LooksLikeWav(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "RIFF", 4) == 0; }

int LoadStreamed(OggSource* src, int bufferCount) {
  auto snd = std::make_unique<Sound>();
  snd->streamed = true;
  snd->stream = std::make_unique<Stream>();
  Stream* s = snd->stream.get();
  s->src = src;
  s->rate = OggRate(src);
  s->length = OggLength(src);
  snd->frames = s->length;
  snd->sourceRate = s->rate;
  snd->bufferCount = bufferCount;
  return NewHandle(std::move(snd));
}

int LoadInMemory(std::vector<int16_t>&& pcm, int rate, int bufferCount) {
  auto snd = std::make_unique<Sound>();
  snd->frames = int64_t(pcm.size() / 2);
  if (snd->frames <= 0) return -1;
  snd->pcm = std::make_shared<std::vector<int16_t>>(std::move(pcm));
  snd->sourceRate = rate;
  snd->bufferCount = bufferCount;
  return NewHandle(std::move(snd));
}

// Source-rate samples to the handle's own units.
int64_t SourceToHandle(const Sound* s, int64_t samples) {
  if (samples <= 0) return 0;
  if (s->streamed || s->sourceRate == kOutRate) return samples;
  return (samples * kOutRate + s->sourceRate / 2) / s->sourceRate;
}

}  // namespace

// ---------------------------------------------------------------- seam

void AudioStart(bool openDevice) {
  if (gDevice || gVirtualOutput) return;
  if (!openDevice) return;
  gVirtualOutput = true;  // until the device is open
  gVirtualStart = std::chrono::steady_clock::now();
  gVirtualMixed = 0;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    gAudioSubsystem = true;
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kOutRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = DeviceCallback;
  SDL_AudioSpec have;
  // No changes allowed: SDL converts to whatever the hardware wants.
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (gDevice == 0) {
    if (gAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioSubsystem = false;
    return;
  }
  gVirtualOutput = false;
  SDL_PauseAudioDevice(gDevice, 0);
}

void AudioShutdown() {
  if (gDevice) {
    SDL_PauseAudioDevice(gDevice, 1);
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
  }
  if (gAudioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioSubsystem = false;
  }
  gVirtualOutput = false;
  ClearAll();
  gLoadMode = 0;
}

namespace {

void PumpStreams() {
  for (auto& p : gSounds) {
    if (!p || !p->streamed) continue;
    bool playing = false;
    Lock();
    for (const Voice& v : gVoices) {
      if (v.active && v.stream == p->stream.get()) playing = true;
    }
    Unlock();
    if (playing) FillStream(p->stream.get());
  }
}

}  // namespace

void AudioPump() {
  PumpStreams();
  if (!gVirtualOutput) return;
  const auto now = std::chrono::steady_clock::now();
  const int64_t us =
      std::chrono::duration_cast<std::chrono::microseconds>(now - gVirtualStart).count();
  int64_t due = us * kOutRate / 1000000 - gVirtualMixed;
  // After a long stall, skip ahead rather than mixing seconds at once.
  if (due > kOutRate / 4) {
    gVirtualMixed += due - kOutRate / 4;
    due = kOutRate / 4;
  }
  while (due > 0) {
    int n = due < kMixChunk ? int(due) : kMixChunk;
    PumpStreams();
    MixCore(gVirtualScratch, n);
    gVirtualMixed += n;
    due -= n;
  }
}

void AudioMix(int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  // Without a device this runs on the main thread: keep the streams fed
  // between steps that are short enough for the queued frames.
  while (frames > 0) {
    int n = frames < kMixChunk ? frames : kMixChunk;
    if (!gDevice) PumpStreams();
    Lock();
    MixCore(out, n);
    Unlock();
    out += n * 2;
    frames -= n;
  }
}

void HeadlessMixAudio(int16_t* out, int frames) { AudioMix(out, frames); }

// ---------------------------------------------------------------- the API

int SetSoundLoadMode(int mode) {
  if (mode < 0 || mode > 3) return -1;
  gLoadMode = mode;
  return 0;
}

int LoadSound(const char* path, int bufferCount, int sharedHandle) {
  if (bufferCount < 1) bufferCount = 1;
  if (bufferCount > kMaxBuffers) bufferCount = kMaxBuffers;
  // Another handle's data under a new handle.
  if (Sound* shared = GetSound(sharedHandle); shared != nullptr && !shared->streamed) {
    auto snd = std::make_unique<Sound>();
    snd->pcm = shared->pcm;
    snd->frames = shared->frames;
    snd->sourceRate = shared->sourceRate;
    snd->bufferCount = bufferCount;
    return NewHandle(std::move(snd));
  }
  if (path == nullptr || path[0] == '\0') return -1;
  const bool streamed = gLoadMode >= 2;
  if (streamed) {
    // Ogg files stream straight from their file or archive member.
    if (OggSource* src = OggOpenAsset(path)) return LoadStreamed(src, bufferCount);
  }
  std::vector<uint8_t> bytes;
  if (!ReadAssetFile(path, bytes)) return -1;
  std::vector<int16_t> pcm;
  int rate = kOutRate;
  if (LooksLikeWav(bytes)) {
    if (!DecodeWavWithRate(bytes.data(), int64_t(bytes.size()), pcm, &rate)) return -1;
    return LoadInMemory(std::move(pcm), rate, bufferCount);
  }
  if (!LooksLikeOgg(bytes)) return -1;
  OggSource* src = OggOpenMemory(bytes.data(), int64_t(bytes.size()));
  if (src == nullptr) return -1;
  const int64_t length = OggLength(src);
  if (streamed || length < 0 || length > kMaxWholeSourceSeconds * OggRate(src)) {
    return LoadStreamed(src, bufferCount);  // streams from memory
  }
  OggClose(src);
  if (!DecodeOgg(bytes.data(), int64_t(bytes.size()), pcm, &rate)) return -1;
  return LoadInMemory(std::move(pcm), rate, bufferCount);
}

int DeleteSound(int handle, int /*flag*/) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  StopAllVoicesOf(handle);
  gSounds[size_t(handle)].reset();
  return 0;
}

int SetSoundPosition(int samples, int handle) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  int64_t pos = SourceToHandle(s, samples);
  if (s->frames >= 0 && pos > s->frames) pos = s->frames;
  s->setPos = pos;
  return 0;
}

int SetSoundLoopPoint(int milliseconds, int handle) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  int64_t start = SourceToHandle(s, MsToFrames(milliseconds, s->sourceRate));
  if (s->frames >= 0 && start >= s->frames) start = 0;  // past the end: from the start
  s->loopStart = start;
  return 0;
}

int PlaySoundHandle(int handle, int playType, int fromStart) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  if (playType != PLAY_BACK && playType != PLAY_LOOP) return -1;
  const bool loop = playType == PLAY_LOOP;
  int64_t pos = fromStart ? 0 : s->setPos;
  s->setPos = 0;

  if (s->streamed) {
    Stream* st = s->stream.get();
    StopAllVoicesOf(handle);
    if (!ResetStream(st, pos, loop, s->loopStart)) return -1;
    Lock();
    Voice* v = nullptr;
    for (Voice& c : gVoices) {
      if (!c.active) { v = &c; break; }
    }
    if (v == nullptr) {  // every voice busy: take the oldest
      v = &gVoices[0];
      for (Voice& c : gVoices) {
        if (c.serial < v->serial) v = &c;
      }
    }
    *v = Voice{};
    v->active = true;
    v->handle = handle;
    v->loop = loop;
    v->gain = s->gain;
    v->serial = ++gSerial;
    v->stream = st;
    Unlock();
    return 0;
  }

  if (pos >= s->frames) pos = loop ? s->loopStart : s->frames;
  Lock();
  int mine = 0;
  Voice* oldestMine = nullptr;
  Voice* freeVoice = nullptr;
  Voice* oldestAny = &gVoices[0];
  for (Voice& c : gVoices) {
    if (c.active && c.handle == handle) {
      ++mine;
      if (oldestMine == nullptr || c.serial < oldestMine->serial) oldestMine = &c;
    }
    if (!c.active && freeVoice == nullptr) freeVoice = &c;
    if (c.serial < oldestAny->serial) oldestAny = &c;
  }
  Voice* v = mine >= s->bufferCount ? oldestMine : freeVoice ? freeVoice : oldestAny;
  *v = Voice{};
  v->active = true;
  v->handle = handle;
  v->loop = loop;
  v->gain = s->gain;
  v->serial = ++gSerial;
  v->data = s->pcm->data();
  v->frames = s->frames;
  v->loopStart = s->loopStart < s->frames ? s->loopStart : 0;
  v->pos = pos;
  Unlock();
  return 0;
}

int StopSoundHandle(int handle) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  Lock();
  int64_t pos = StopVoicesLocked(handle);
  Unlock();
  if (pos >= 0) s->setPos = pos;
  return 0;
}

int CheckSoundPlaying(int handle) {
  if (GetSound(handle) == nullptr) return -1;
  int playing = 0;
  Lock();
  for (const Voice& v : gVoices) {
    if (v.active && v.handle == handle) playing = 1;
  }
  Unlock();
  return playing;
}

int SetSoundVolume(int volume, int handle) {
  Sound* s = GetSound(handle);
  if (s == nullptr) return -1;
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  s->volume = volume;
  s->gain = GainForVolume(volume);
  Lock();
  for (Voice& v : gVoices) {
    if (v.active && v.handle == handle) v.gain = s->gain;
  }
  Unlock();
  return 0;
}
