// Ogg Vorbis decoding through libvorbisfile, read either from an asset
// stream (a plain file or an archive member) or from memory. Output is
// interleaved 16-bit stereo at the file's own rate: mono is doubled, files
// with more than two channels keep their first two.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/internal.h"

namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// Longest file decoded whole, in output frames (ten minutes at 44100 Hz).
constexpr int64_t kMaxWholeFrames = int64_t(44100) * 600;

struct MemoryFile {
  std::vector<uint8_t> bytes;
  int64_t pos = 0;
};

size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
  MemoryFile* m = static_cast<MemoryFile*>(source);
  if (size == 0 || count == 0) return 0;
  int64_t left = int64_t(m->bytes.size()) - m->pos;
  if (left <= 0) return 0;
  size_t items = count;
  if (uint64_t(items) * size > uint64_t(left)) items = size_t(uint64_t(left) / size);
  std::memcpy(ptr, m->bytes.data() + m->pos, items * size);
  m->pos += int64_t(items * size);
  return items;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  MemoryFile* m = static_cast<MemoryFile*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : int64_t(m->bytes.size());
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
  int64_t to = base + offset;
  if (to < 0 || to > int64_t(m->bytes.size())) return -1;
  m->pos = to;
  return 0;
}

long MemTell(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

size_t StreamRead(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  int64_t got = AssetStreamRead(static_cast<AssetStream*>(source), ptr, int64_t(size * count));
  if (got <= 0) return 0;
  return size_t(got) / size;
}

int StreamSeek(void* source, ogg_int64_t offset, int whence) {
  return AssetStreamSeek(static_cast<AssetStream*>(source), offset, whence) == 0 ? 0 : -1;
}

long StreamTell(void* source) { return long(AssetStreamTell(static_cast<AssetStream*>(source))); }

int16_t FloatToS16(float f) {
  if (!(f == f)) return 0;
  float v = std::floor(f * 32768.0f + 0.5f);
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return int16_t(v);
}

}  // namespace

struct OggSource {
  OggVorbis_File vf;
  bool open = false;
  std::unique_ptr<MemoryFile> memory;
  AssetStream* stream = nullptr;
  int rate = 0;
  int64_t length = -1;
};

namespace {

// Checks the freshly opened file; closes and frees it when unusable.
OggSource* FinishOpen(OggSource* s) {
  vorbis_info* info = ov_info(&s->vf, -1);
  if (info == nullptr || info->channels < 1 || info->rate < kMinRate || info->rate > kMaxRate) {
    OggClose(s);
    return nullptr;
  }
  s->rate = int(info->rate);
  ogg_int64_t total = ov_seekable(&s->vf) ? ov_pcm_total(&s->vf, -1) : OV_EINVAL;
  s->length = total >= 0 ? int64_t(total) : -1;
  return s;
}

}  // namespace

OggSource* OggOpenMemory(const uint8_t* data, int64_t size) {
  if (data == nullptr || size < 4 || std::memcmp(data, "OggS", 4) != 0) return nullptr;
  OggSource* s = new OggSource;
  s->memory = std::make_unique<MemoryFile>();
  s->memory->bytes.assign(data, data + size);
  ov_callbacks cb = {MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(s->memory.get(), &s->vf, nullptr, 0, cb) != 0) {
    delete s;
    return nullptr;
  }
  s->open = true;
  return FinishOpen(s);
}

OggSource* OggOpenAsset(const char* path) {
  AssetStream* as = OpenAssetStream(path);
  if (as == nullptr) return nullptr;
  uint8_t magic[4] = {0, 0, 0, 0};
  if (AssetStreamRead(as, magic, 4) != 4 || std::memcmp(magic, "OggS", 4) != 0 ||
      AssetStreamSeek(as, 0, SEEK_SET) != 0) {
    AssetStreamClose(as);
    return nullptr;
  }
  OggSource* s = new OggSource;
  s->stream = as;
  ov_callbacks cb = {StreamRead, StreamSeek, nullptr, StreamTell};
  if (ov_open_callbacks(as, &s->vf, nullptr, 0, cb) != 0) {
    AssetStreamClose(as);
    delete s;
    return nullptr;
  }
  s->open = true;
  return FinishOpen(s);
}

int OggRate(OggSource* s) { return s ? s->rate : 0; }
int64_t OggLength(OggSource* s) { return s ? s->length : -1; }

int OggRead(OggSource* s, int16_t* stereo, int frames) {
  if (s == nullptr || !s->open || stereo == nullptr || frames <= 0) return -1;
  // A hole in the data (a lost page) is skipped; a few in a row end the read.
  for (int tries = 0; tries < 8; ++tries) {
    float** pcm = nullptr;
    int link = 0;
    long got = ov_read_float(&s->vf, &pcm, frames, &link);
    if (got == 0) return 0;
    if (got == OV_HOLE) continue;
    if (got < 0) return -1;
    vorbis_info* info = ov_info(&s->vf, link);
    if (info == nullptr || info->channels < 1 || pcm == nullptr) return -1;
    if (got > frames) got = frames;
    const float* left = pcm[0];
    const float* right = info->channels >= 2 ? pcm[1] : pcm[0];
    for (long i = 0; i < got; ++i) {
      stereo[i * 2] = FloatToS16(left[i]);
      stereo[i * 2 + 1] = FloatToS16(right[i]);
    }
    return int(got);
  }
  return -1;
}

bool OggSeek(OggSource* s, int64_t frame) {
  if (s == nullptr || !s->open || frame < 0) return false;
  if (s->length >= 0 && frame > s->length) return false;
  return ov_pcm_seek(&s->vf, ogg_int64_t(frame)) == 0;
}

void OggClose(OggSource* s) {
  if (s == nullptr) return;
  if (s->open) ov_clear(&s->vf);
  if (s->stream) AssetStreamClose(s->stream);
  delete s;
}

bool DecodeOgg(const uint8_t* data, int64_t size, std::vector<int16_t>& stereo44k, int* sourceRate) {
  stereo44k.clear();
  OggSource* s = OggOpenMemory(data, size);
  if (s == nullptr) return false;
  const int rate = s->rate;
  // The most source frames that stay within the limit once resampled.
  const int64_t maxSource = kMaxWholeFrames * rate / 44100 + 1;
  if (s->length > maxSource) {
    OggClose(s);
    return false;
  }
  std::vector<int16_t> native;
  if (s->length > 0) native.reserve(size_t(s->length) * 2);
  int16_t chunk[4096 * 2];
  int64_t frames = 0;
  bool ok = true;
  for (;;) {
    int got = OggRead(s, chunk, 4096);
    if (got == 0) break;
    if (got < 0) {
      ok = frames > 0;  // keep what decoded before damage at the end
      break;
    }
    if (frames + got > maxSource) {
      ok = false;
      break;
    }
    native.insert(native.end(), chunk, chunk + size_t(got) * 2);
    frames += got;
  }
  OggClose(s);
  if (!ok || frames <= 0) return false;
  if (!ResampleStereoTo44k(native.data(), frames, rate, stereo44k, kMaxWholeFrames)) return false;
  if (sourceRate) *sourceRate = rate;
  return true;
}
