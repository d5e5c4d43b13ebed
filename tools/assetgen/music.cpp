// Placeholder music: simple repeated melodies, stereo 44100 Hz, encoded as
// Ogg Vorbis at low quality. Each file is long enough for the loop point the
// game sets on it; the main stage music holds five sections that start at
// the sample positions the stage flows seek to. Fixed stream serial numbers
// keep the files identical from run to run.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

const double kPi = 3.14159265358979323846;
const int kRate = 44100;

struct MusicFile {
  const char* file;
  int loopMs;   // loop point the game sets (0 = none)
  int seconds;  // length
};

// Sample positions at which the stage sections of the main music begin.
const int kMainSections[5] = {0, 1100000, 3303800, 4402000, 5525500};

const MusicFile kMusic[] = {
    {"QV_main.ogg", 23776, 150},   {"QV_bonus.ogg", 3280, 16},    {"QV_ranking.ogg", 0, 14},
    {"QV_epilogue.ogg", 0, 20},    {"QV_BOSS01.ogg", 13032, 0},   {"QV_BOSS02.ogg", 12949, 0},
    {"QV_BOSS03.ogg", 18287, 0},   {"QV_BOSS04.ogg", 10020, 0},   {"QV_BOSS05.ogg", 29394, 0},
    {"QV_BOSS07.ogg", 49555, 0},   {"QV_BOSS08.ogg", 18978, 0},   {"QV_BOSS09.ogg", 34591, 0},
    {"QV_BOSS10.ogg", 9945, 0},    {"QV_BOSS11.ogg", 21194, 0},   {"QV_BOSS12.ogg", 25628, 0},
    {"QV_BOSS14.ogg", 52306, 0},   {"QV_BOSS15.ogg", 9753, 0},    {"QV_BOSS16.ogg", 11637, 0},
    {"QV_BOSS17.ogg", 29368, 0},   {"QV_BOSS18.ogg", 6671, 0},    {"QV_BOSS16_2.ogg", 6571, 0},
    {"QV_BOSS17_2.ogg", 9669, 0},
};
const int kMusicCount = static_cast<int>(sizeof(kMusic) / sizeof(kMusic[0]));

int LengthSeconds(const MusicFile& m) {
  if (m.seconds > 0) return m.seconds;
  return std::max(14, m.loopMs / 1000 + 6);  // a few seconds past the loop point
}

// A melody: 16 steps of a pentatonic scale and a bass line, chosen by a
// fixed generator from the seed.
struct Melody {
  double root;     // Hz
  double step;     // seconds per eighth note
  int notes[16];   // scale degree, -1 = rest
  int bass[4];
};

Melody MakeMelody(uint32_t seed) {
  Melody m{};
  uint32_t s = seed * 2654435761u + 12345u;
  auto next = [&s]() {
    s = s * 1664525u + 1013904223u;
    return s >> 16;
  };
  m.root = 196.0 * std::pow(2.0, static_cast<int>(next() % 10) / 12.0);
  m.step = 60.0 / (110 + next() % 50) / 2.0;
  for (int& n : m.notes) {
    int r = static_cast<int>(next() % 11);
    n = r == 10 ? -1 : r;
  }
  for (int& b : m.bass) b = static_cast<int>(next() % 5);
  return m;
}

double ScaleFreq(double root, int degree) {
  static const int kPenta[5] = {0, 2, 4, 7, 9};
  int octave = degree / 5;
  return root * std::pow(2.0, (kPenta[degree % 5] + 12 * octave) / 12.0);
}

// Writes `frames` stereo samples of the melody starting at sample `offset`
// of the track (time-continuous patterns).
void Render(const Melody& m, int64_t offset, int frames, float* left, float* right) {
  int stepLen = std::max(1, static_cast<int>(m.step * kRate));
  for (int i = 0; i < frames; ++i) {
    int64_t n = offset + i;
    int64_t stepIndex = n / stepLen;
    int inStep = static_cast<int>(n % stepLen);
    double t = static_cast<double>(inStep) / kRate;
    double lead = 0.0;
    int note = m.notes[stepIndex % 16];
    if (note >= 0) {
      double f = ScaleFreq(m.root * 2.0, note);
      double env = std::exp(-t * 6.0) * std::min(1.0, inStep / 60.0);
      lead = env * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t));
    }
    int64_t barStep = (n / (stepLen * 2));
    int bassInStep = static_cast<int>(n % (stepLen * 2));
    double tb = static_cast<double>(bassInStep) / kRate;
    double fb = ScaleFreq(m.root / 2.0, m.bass[barStep % 4]);
    double bass = std::exp(-tb * 3.0) * std::min(1.0, bassInStep / 80.0) * std::sin(2 * kPi * fb * tb);
    left[i] = static_cast<float>(0.22 * lead + 0.12 * bass);
    right[i] = static_cast<float>(0.14 * lead + 0.2 * bass);
  }
}

bool WriteOggFile(const std::string& path, int trackIndex, int64_t totalFrames) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, -0.1f) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Quorvant placeholder");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x51560000 + trackIndex);  // fixed serial number

  ogg_packet header, headerComm, headerCode;
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComm);
  ogg_stream_packetin(&os, &headerCode);
  ogg_page og;
  bool ok = true;
  while (ogg_stream_flush(&os, &og) != 0) {
    ok = ok && std::fwrite(og.header, 1, og.header_len, out) == static_cast<size_t>(og.header_len);
    ok = ok && std::fwrite(og.body, 1, og.body_len, out) == static_cast<size_t>(og.body_len);
  }

  // Melodies: one per file, the main music one per section.
  std::vector<Melody> melodies;
  bool isMain = trackIndex == 0;
  if (isMain) {
    for (int k = 0; k < 5; ++k) melodies.push_back(MakeMelody(100 + k));
  } else {
    melodies.push_back(MakeMelody(static_cast<uint32_t>(trackIndex)));
  }

  const int chunk = 4096;
  std::vector<float> left(chunk), right(chunk);
  int64_t done = 0;
  bool eos = false;
  bool inputDone = false;
  while (!eos) {
    int frames = static_cast<int>(std::min<int64_t>(chunk, totalFrames - done));
    if (inputDone) {
      frames = 0;
    } else if (frames > 0) {
      // Split the chunk at section starts so each part uses its melody.
      int filled = 0;
      while (filled < frames) {
        int64_t pos = done + filled;
        int section = 0;
        int64_t sectionEnd = totalFrames;
        if (isMain) {
          for (int k = 0; k < 5; ++k) {
            if (pos >= kMainSections[k]) section = k;
          }
          if (section < 4) sectionEnd = kMainSections[section + 1];
        }
        int part = static_cast<int>(std::min<int64_t>(frames - filled, sectionEnd - pos));
        Render(melodies[section], pos, part, left.data() + filled, right.data() + filled);
        filled += part;
      }
      float** buffer = vorbis_analysis_buffer(&vd, frames);
      std::memcpy(buffer[0], left.data(), sizeof(float) * frames);
      std::memcpy(buffer[1], right.data(), sizeof(float) * frames);
      vorbis_analysis_wrote(&vd, frames);
      done += frames;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
      inputDone = true;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos) {
          if (ogg_stream_pageout(&os, &og) == 0) break;
          ok = ok && std::fwrite(og.header, 1, og.header_len, out) == static_cast<size_t>(og.header_len);
          ok = ok && std::fwrite(og.body, 1, og.body_len, out) == static_cast<size_t>(og.body_len);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (inputDone && !eos) break;  // encoder drained without an end page
  }

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  ok = (std::fclose(out) == 0) && ok;
  return ok;
}

}  // namespace

int GenerateMusic(const std::string& root) {
  // The files are encoded in parallel, each on its own; their bytes do not
  // depend on the order.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(root) / "music", ec);
  std::atomic<int> next{0};
  std::atomic<int> failures{0};
  auto worker = [&]() {
    for (;;) {
      int i = next.fetch_add(1);
      if (i >= kMusicCount) return;
      const MusicFile& m = kMusic[i];
      int64_t frames = static_cast<int64_t>(LengthSeconds(m)) * kRate;
      std::string path = root + "/music/" + m.file;
      if (!WriteOggFile(path, i, frames)) {
        std::fprintf(stderr, "qv_make_assets: cannot write music/%s\n", m.file);
        failures.fetch_add(1);
      }
    }
  };
  unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return failures.load();
}

}  // namespace assetgen
