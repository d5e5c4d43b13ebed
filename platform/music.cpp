// Ogg Vorbis decoding through libvorbisfile, read either from an asset
// stream (a plain file or an archive member) or from memory. Output is
// interleaved 16-bit stereo at the file's own rate: mono is doubled, files
// with more than two channels keep their first two.
//
// The decoder sees a file only up to the end of its last whole page, found
// by one backward scan of our own when the file is opened: whatever follows
// (padding, other data) would otherwise send the decoder's own search for
// the last page back and forth over the whole tail, at a cost that grows
// faster than the tail.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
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

// An asset stream as the decoder sees it: its first `limit` bytes. Every
// byte read from the stream, by the scan for the last page and by the
// decoder, is counted.
struct LimitedStream {
  AssetStream* stream = nullptr;
  int64_t limit = 0;
  int64_t bytesRead = 0;
};

// Reads n bytes at `at` of the stream; false when they are not all there.
bool ReadStreamAt(LimitedStream& s, int64_t at, uint8_t* out, int64_t n) {
  if (AssetStreamSeek(s.stream, at, SEEK_SET) != 0) return false;
  const int64_t got = AssetStreamRead(s.stream, out, n);
  if (got > 0) s.bytesRead += got;
  return got == n;
}

size_t StreamRead(void* ptr, size_t size, size_t count, void* source) {
  LimitedStream* s = static_cast<LimitedStream*>(source);
  if (size == 0 || count == 0) return 0;
  const int64_t left = s->limit - AssetStreamTell(s->stream);
  if (left <= 0) return 0;
  const int64_t want = std::min<int64_t>(int64_t(size * count), left - left % int64_t(size));
  if (want <= 0) return 0;
  int64_t got = AssetStreamRead(s->stream, ptr, want);
  if (got <= 0) return 0;
  s->bytesRead += got;
  return size_t(got) / size;
}

int StreamSeek(void* source, ogg_int64_t offset, int whence) {
  LimitedStream* s = static_cast<LimitedStream*>(source);
  int64_t base = 0;
  if (whence == SEEK_CUR) {
    base = AssetStreamTell(s->stream);
  } else if (whence == SEEK_END) {
    base = s->limit;
  } else if (whence != SEEK_SET) {
    return -1;
  }
  const int64_t to = base + offset;
  if (to < 0 || to > s->limit) return -1;
  return AssetStreamSeek(s->stream, to, SEEK_SET) == 0 ? 0 : -1;
}

long StreamTell(void* source) {
  return long(AssetStreamTell(static_cast<LimitedStream*>(source)->stream));
}

// ---------------------------------------------------------------- the last page
// An Ogg page: the capture pattern "OggS", version 0, header type, granule
// position (8 bytes), serial number, page number, checksum (4 bytes each),
// the number of segments, the segment table, then the body. The checksum is
// the CRC-32 of the whole page (polynomial 0x04C11DB7, not reflected, start
// 0) with its own four bytes taken as zero.
constexpr int kPageHeaderBytes = 27;
constexpr int kPageChecksumAt = 22;
constexpr int64_t kScanBlock = 64 * 1024;

const std::array<uint32_t, 256>& PageCrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

uint32_t PageChecksum(const uint8_t* page, int64_t n) {
  const std::array<uint32_t, 256>& table = PageCrcTable();
  uint32_t crc = 0;
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t b = (i >= kPageChecksumAt && i < kPageChecksumAt + 4) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
  }
  return crc;
}

// Where the whole, intact page that starts at `at` of `bytes` (n of them)
// ends; 0 when no such page starts there.
int64_t PageEndAt(const uint8_t* bytes, int64_t n, int64_t at) {
  if (n - at < kPageHeaderBytes) return 0;
  const uint8_t* page = bytes + at;
  if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return 0;
  const int segments = page[26];
  if (n - at < kPageHeaderBytes + segments) return 0;
  int64_t length = kPageHeaderBytes + segments;
  for (int k = 0; k < segments; ++k) length += page[kPageHeaderBytes + k];
  if (length > n - at) return 0;
  const uint32_t stored = uint32_t(page[22]) | uint32_t(page[23]) << 8 | uint32_t(page[24]) << 16 |
                          uint32_t(page[25]) << 24;
  return PageChecksum(page, length) == stored ? at + length : 0;
}

// The end of the last whole, intact page of a file of `size` bytes, by one
// scan from the end backward that reads every byte at most once; 0 when the
// file holds none. `readAt(at, out, n)` reads n bytes of the file. The block
// read last stays behind the one being scanned, so a page that starts in a
// block (at most 65307 bytes long) lies in the two.
template <typename ReadAt>
int64_t LastPageEnd(int64_t size, ReadAt readAt) {
  static_assert(kPageHeaderBytes + 255 + 255 * 255 <= kScanBlock);
  std::vector<uint8_t> window;  // the file from `start` on, two blocks at most
  int64_t end = size;           // every start below `end` is still to be looked at
  while (end > 0) {
    const int64_t start = std::max<int64_t>(0, end - kScanBlock);
    std::vector<uint8_t> next(static_cast<size_t>(end - start));
    if (!readAt(start, next.data(), end - start)) return 0;
    const size_t kept = std::min<size_t>(window.size(), size_t(kScanBlock));
    next.insert(next.end(), window.begin(), window.begin() + std::ptrdiff_t(kept));
    window.swap(next);
    const int64_t n = int64_t(window.size());
    for (int64_t i = end - 1 - start; i >= 0; --i) {
      if (window[size_t(i)] != 'O') continue;
      const int64_t pageEnd = PageEndAt(window.data(), n, i);
      if (pageEnd > 0) return start + pageEnd;
    }
    end = start;
  }
  return 0;
}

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
  std::unique_ptr<LimitedStream> stream;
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
  const int64_t limit = LastPageEnd(size, [data](int64_t at, uint8_t* out, int64_t n) {
    std::memcpy(out, data + at, size_t(n));
    return true;
  });
  if (limit <= 0) return nullptr;
  OggSource* s = new OggSource;
  s->memory = std::make_unique<MemoryFile>();
  s->memory->bytes.assign(data, data + limit);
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
  auto limited = std::make_unique<LimitedStream>();
  limited->stream = as;
  auto readAt = [&limited](int64_t at, uint8_t* out, int64_t n) {
    return ReadStreamAt(*limited, at, out, n);
  };
  uint8_t magic[4] = {0, 0, 0, 0};
  int64_t size = -1;
  if (readAt(0, magic, 4) && std::memcmp(magic, "OggS", 4) == 0 &&
      AssetStreamSeek(as, 0, SEEK_END) == 0) {
    size = AssetStreamTell(as);
  }
  if (size > 0) limited->limit = LastPageEnd(size, readAt);
  if (limited->limit <= 0 || AssetStreamSeek(as, 0, SEEK_SET) != 0) {
    AssetStreamClose(as);
    return nullptr;
  }
  OggSource* s = new OggSource;
  s->stream = std::move(limited);
  ov_callbacks cb = {StreamRead, StreamSeek, nullptr, StreamTell};
  if (ov_open_callbacks(s->stream.get(), &s->vf, nullptr, 0, cb) != 0) {
    AssetStreamClose(as);
    delete s;
    return nullptr;
  }
  s->open = true;
  return FinishOpen(s);
}

int64_t OggBytesRead(OggSource* s) { return s && s->stream ? s->stream->bytesRead : 0; }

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
  if (s->stream) AssetStreamClose(s->stream->stream);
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
