/*
 * Gives tests a headless platform, a temporary working folder, pictures of the back buffer and WAV
 * bytes built in memory. The screenshot and colour count read whatever the back buffer holds at
 * the call, so a run with gSkipRaster set needs DrawPlayedFrame first. The working folder is
 * process-wide state, so nested ScratchDir objects must end in reverse order.
 */
#include "tests/support/test_support.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <vector>

#include "core/display_list.h"
#include "core/main_loop.h"
#include "platform/platform.h"
#include "tools/png_write.h"

namespace fs = std::filesystem;

void StartHeadlessPlatform() {
  EndPlatform();
  SetHostKind(HOST_HEADLESS);
  StartPlatform();
}

std::string PlaceholderAssetDir() { return QV_ASSET_DIR; }

ScratchDir::ScratchDir(bool withAssets) {
  static std::atomic<int> counter{0};
  old_ = fs::current_path().string();
  // The process id keeps parallel test processes apart, the counter the folders within one;
  // remove_all clears leftovers under a reused id.
  fs::path p = fs::temp_directory_path() /
               ("qv_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  if (withAssets) {
    for (const char* folder : {"image", "sound", "music", "data", "demo", "LOGO"}) {
      fs::path src = fs::path(QV_ASSET_DIR) / folder;
      // Links avoid copying, and remove_all later deletes the link, not its target.
      if (fs::exists(src)) fs::create_directory_symlink(src, p / folder);
    }
  }
  fs::current_path(p);
  path_ = p.string();
}

ScratchDir::~ScratchDir() {
  // The error_code overloads report failure without throwing from the destructor.
  std::error_code ec;
  fs::current_path(old_, ec);
  fs::remove_all(path_, ec);
}

std::string SaveHeadlessScreenshot(const std::string& name) {
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  fs::path dir = fs::path(QV_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  std::string path = (dir / (name + ".png")).string();
  WritePng(path.c_str(), px, w, h);
  return path;
}

void DrawPlayedFrame() {
  const int skip = gSkipRaster;
  gSkipRaster = 0;
  ClearDrawTarget();
  FlushDisplayList();
  gSkipRaster = skip;
}

std::vector<unsigned char> PcmWav(int channels, int rate, const std::vector<int>& samples) {
  std::vector<unsigned char> w;
  // Low byte first, as RIFF needs: put(44100, 4) appends 44 AC 00 00.
  auto put = [&w](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&w](const char* t) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<unsigned char>(t[i]));
  };
  const uint32_t align = static_cast<uint32_t>(channels) * 2;
  const uint32_t data = static_cast<uint32_t>(samples.size()) * 2;
  // The RIFF size leaves out its own 8 bytes: 100 mono samples give data 200, size 236, file 244.
  tag("RIFF"); put(36 + data, 4); tag("WAVE");
  tag("fmt "); put(16, 4); put(1, 2); put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4); put(static_cast<uint32_t>(rate) * align, 4); put(align, 2); put(16, 2);
  tag("data"); put(data, 4);
  for (int s : samples) put(static_cast<uint16_t>(static_cast<int16_t>(s)), 2);
  return w;
}

int HeadlessScreenColourCount() {
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  if (!px || w <= 0 || h <= 0) return 0;
  std::vector<uint32_t> frame(px, px + w * h);
  // unique drops only adjacent repeats, so equal colours must be sorted together first.
  std::sort(frame.begin(), frame.end());
  return static_cast<int>(std::unique(frame.begin(), frame.end()) - frame.begin());
}
