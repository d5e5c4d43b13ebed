// Test tool: runs the game on the headless host for a number of frames in
// the current folder (or the given asset folder) and saves the last
// picture as a PNG.
// Usage: qv_screenshot <asset dir> <frames> <out.png> [key-scan-code@frame ...]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "platform/platform.h"
#include "tools/png_write.h"

namespace {

// Keys pressed at a frame are held for a few input reads, counted by the
// headless input hook, so polls inside a frame (waits for release) end too.
struct HeldKey { int code, readsLeft; };
HeldKey gHeld[16];
int gHeldCount = 0;

void ReleaseAfterReads(int, void*) {
  for (int i = 0; i < gHeldCount; ++i) {
    if (gHeld[i].readsLeft > 0 && --gHeld[i].readsLeft == 0) HeadlessSetKey(gHeld[i].code, 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: qv_screenshot <asset dir> <frames> <out.png> [code@frame ...]\n");
    return 1;
  }
  std::string out = argv[3];
  if (!out.empty() && out[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
  }
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "qv_screenshot: cannot enter %s\n", argv[1]);
    return 1;
  }
  int frames = std::atoi(argv[2]);
  struct Press { int code, frame; };
  std::vector<Press> presses;
  for (int i = 4; i < argc; ++i) {
    int code = 0, frame = 0;
    if (std::sscanf(argv[i], "%d@%d", &code, &frame) == 2) presses.push_back({code, frame});
  }
  SetHostKind(HOST_HEADLESS);
  HeadlessSetInputHook(ReleaseAfterReads, nullptr);
  if (StartGame() != 0) return 1;
  for (int f = 0; f < frames && gRunning; ++f) {
    for (const Press& p : presses) {
      if (p.frame == f && p.code >= 0 && p.code < 256 && gHeldCount < 16) {
        HeadlessSetKey(p.code, 1);
        gHeld[gHeldCount++] = {p.code, 3};
      }
    }
    RunMainLoopFrame();
  }
  int w = 0, h = 0;
  const uint32_t* px = HeadlessPresentedFrame(&w, &h);
  bool ok = WritePng(out.c_str(), px, w, h);
  ShutDownGame();
  std::printf("%s %dx%d after %d frames\n", out.c_str(), w, h, frames);
  return ok ? 0 : 1;
}
