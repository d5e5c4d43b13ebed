// Placeholder sound effects: one short tone per effect, 16-bit PCM mono at
// 44100 Hz, a different pitch and shape for every index.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

namespace assetgen {

namespace {

// Synthesizes every sound effect from its index alone and writes each one as a WAV file under
// sound/. GenerateSounds walks the table, MakeEffect turns an index into 16-bit samples, and
// EncodeWav puts the header in front of them. The functions share no mutable state, and the noise
// is seeded from the index, so neither table order nor earlier effects change a file's contents.
const double kPi = 3.14159265358979323846;
const int kRate = 44100;

// The index is stored rather than taken from the row position because the numbering has gaps: 18
// is followed by 21.
struct EffectFile {
  int index;
  const char* file;
};

// Every effect the game loads, by index.
const EffectFile kEffects[] = {
    {1, "hit14_shot.wav"},        {2, "bom28_b_bom.wav"},        {3, "bosu11_c_bom.wav"},
    {4, "bom32_bomb.wav"},        {5, "don18_b_bomb.wav"},       {6, "bom06_kai.wav"},
    {7, "bom35_short.wav"},       {8, "metal35_light.wav"},      {9, "hit09_damage.wav"},
    {10, "kachi07_lockon.wav"},   {11, "metal48_kan.wav"},       {12, "metal45_b_kan.wav"},
    {13, "byoro07_beam.wav"},     {14, "beep14.wav"},            {15, "cursor04_short.wav"},
    {16, "bom17_b_shot.wav"},     {17, "don20_spell.wav"},       {18, "cursor35_get.wav"},
    {21, "byoro07_app.wav"},      {22, "cursor10_sht.wav"},      {23, "beep00_app.wav"},
    {24, "chari15_a_sht.wav"},    {25, "mecha08_app.wav"},       {26, "hit12_sht.wav"},
    {27, "noise04_app.wav"},      {28, "metal34_a_sht.wav"},     {29, "beep03_app.wav"},
    {30, "cursor24_sht.wav"},     {31, "cursor17_app.wav"},      {33, "mecha02_app.wav"},
    {35, "hit13_app.wav"},        {52, "hit_s11_c_punch.wav"},   {53, "cursor17_result.wav"},
    {54, "byoro08_perfect.wav"},  {55, "don04_jet.wav"},         {56, "gun10_wave.wav"},
    {57, "hit43_c_swing.wav"},    {58, "noise11_b_kekkai.wav"},  {59, "don09_b_bom.wav"},
    {60, "byoro01_a_sht.wav"},    {61, "bosu18_b.wav"},          {62, "byoro02_jump.wav"},
    {63, "don18_d_daiti.wav"},    {64, "mecha29_c_gravelor.wav"}, {65, "byoro01_c_sht.wav"},
    {66, "hit01_snake.wav"},      {67, "mecha11_a_engine.wav"},  {68, "mecha19_break.wav"},
    {69, "beep15_caution.wav"},   {70, "cursor03_sht.wav"},      {71, "don07_bom.wav"},
    {72, "hit63_bom.wav"},        {73, "hit64_ground.wav"},      {74, "hit74_b_fire.wav"},
    {75, "hit77_frame.wav"},      {76, "cat2.wav"},              {77, "mecha11_b_onmyou.wav"},
    {78, "Prismburst.wav"},       {79, "byoro01_b_ELR.wav"},     {80, "byoro02_extend.wav"},
    {81, "metal47_kan.wav"},      {82, "bom35_swing.wav"},       {83, "cursor13_pause.wav"},
    {84, "byoro01_b_huubi.wav"},  {90, "voice_ahh.wav"},         {91, "voice_great.wav"},
    {92, "voice_ouch.wav"},       {93, "voice_ready.wav"},       {94, "voice_welcome.wav"},
};

// Adding or removing a row stops the build until this count is changed too.
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == 69, "every effect of the game");

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples) {
  Bytes b;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  b.Text("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. Effect 5 has 4410 samples, so 8820 data bytes and a size of 8856.
  b.U32(36 + dataBytes);
  b.Text("WAVE");
  b.Text("fmt ");
  b.U32(16);
  b.U16(1);          // PCM
  b.U16(1);          // mono
  b.U32(kRate);
  b.U32(kRate * 2);  // bytes per second
  b.U16(2);          // block align
  b.U16(16);         // bits per sample
  b.Text("data");
  b.U32(dataBytes);
  for (int16_t s : samples) b.U16(static_cast<uint16_t>(s));
  return b.data;
}

// A tone for effect `index`: its pitch rises with the index; the shape
// (sweep, waveform) cycles so that neighbouring effects also differ.
std::vector<int16_t> MakeEffect(int index) {
  double seconds = 0.1 + 0.05 * (index % 5);  // 0.1 .. 0.3 s
  bool looped = false;
  if (index == 64 || index == 67) {           // looped machine sounds
    seconds = index == 64 ? 1.6 : 1.2;
    looped = true;
  }
  if (index >= 90) seconds = 0.3;             // the voices
  int count = static_cast<int>(seconds * kRate);
  // The pitch climbs a semitone per index and wraps after 48, so effect 60 starts at 440 Hz like
  // effect 12. As 48 is also a multiple of the shape and sweep cycles, such pairs differ in
  // length.
  double base = 220.0 * std::pow(2.0, (index % 48) / 12.0);  // 220 Hz .. 3.5 kHz
  int shape = index % 4;
  double sweep = (index % 3 == 0) ? -0.5 : (index % 3 == 1 ? 0.0 : 0.6);
  std::vector<int16_t> out(count);
  uint32_t noise = 0x1234567u + static_cast<uint32_t>(index) * 2654435761u;
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / count;
    double freq = base * (1.0 + sweep * t);
    // A slow 5% vibrato replaces the sweep, so a looped sound doesn't drift away from its base
    // pitch.
    if (looped) freq = base * (1.0 + 0.05 * std::sin(2 * kPi * 4 * i / kRate));
    if (index >= 90) freq = base * 0.5 * (1.0 + 0.2 * std::sin(2 * kPi * 5 * i / kRate));
    // Summing the phase keeps the wave continuous while the frequency changes. Keeping only the
    // fraction holds it in 0 to 1, the range the square and triangle shapes rely on.
    phase += freq / kRate;
    phase -= std::floor(phase);
    double v;
    switch (shape) {
      case 0: v = std::sin(2 * kPi * phase); break;
      case 1: v = phase < 0.5 ? 0.6 : -0.6; break;
      case 2: v = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0; break;
      default: {
        noise = noise * 1664525u + 1013904223u;
        double n = static_cast<double>((noise >> 8) & 0xFFFF) / 32768.0 - 1.0;
        v = 0.5 * std::sin(2 * kPi * phase) + 0.5 * n;
        break;
      }
    }
    // Voices discard the shape chosen above for a fundamental plus its third harmonic.
    if (index >= 90) v = 0.6 * std::sin(2 * kPi * phase) + 0.3 * std::sin(6 * kPi * phase);
    // Short attack, decaying tail; looped sounds keep a steady level.
    double env = std::min(1.0, i / 200.0);
    // The decay runs from 1 at the start through 0.325 at the midpoint towards 0. Looped sounds
    // instead fade over their last 200 samples, so both ends are near silence where they meet.
    if (!looped) env *= (1.0 - t) * (1.0 - t) * 0.7 + 0.3 * (1.0 - t);
    else env *= std::min(1.0, (count - i) / 200.0);
    // Neither v nor env exceeds 1 in size, so peaks stay within about 11468 and fit 16 bits.
    out[i] = static_cast<int16_t>(std::lround(v * env * 0.35 * 32767.0));
  }
  return out;
}

}  // namespace

// Returns how many files failed; one failure doesn't stop the rest.
int GenerateSounds(const std::string& root) {
  int failures = 0;
  for (const EffectFile& e : kEffects) {
    std::string rel = std::string("sound/") + e.file;
    if (!WriteOutputFile(root, rel, EncodeWav(MakeEffect(e.index)))) {
      std::fprintf(stderr, "qv_make_assets: cannot write %s\n", rel.c_str());
      ++failures;
    }
  }
  return failures;
}

}  // namespace assetgen
