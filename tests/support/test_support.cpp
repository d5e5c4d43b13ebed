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
  fs::path p = fs::temp_directory_path() /
               ("qv_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  if (withAssets) {
    for (const char* folder : {"image", "sound", "music", "data", "demo", "LOGO"}) {
      fs::path src = fs::path(QV_ASSET_DIR) / folder;
      if (fs::exists(src)) fs::create_directory_symlink(src, p / folder);
    }
  }
  fs::current_path(p);
  path_ = p.string();
}

ScratchDir::~ScratchDir() {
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

int HeadlessScreenColourCount() {
  int w = 0, h = 0;
  const uint32_t* px = HeadlessBackBuffer(&w, &h);
  if (!px || w <= 0 || h <= 0) return 0;
  std::vector<uint32_t> frame(px, px + w * h);
  std::sort(frame.begin(), frame.end());
  return static_cast<int>(std::unique(frame.begin(), frame.end()) - frame.begin());
}
