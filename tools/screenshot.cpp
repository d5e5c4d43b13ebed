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

// Presses are scheduled on the virtual clock (a frame is 1000/60 ms after
// the start), so they also reach the game while it polls inside a frame:
// the pause screen and the waits for release run loops of their own. The
// headless host calls the hook at every pad read.
struct Press { int code, atMs, releaseAtMs; bool down; };
std::vector<Press> gPresses;
int gStartMs = 0;

void PlayPresses(int clockMs, void*) {
  int now = clockMs - gStartMs;
  for (Press& p : gPresses) {
    bool held = now >= p.atMs && now < p.releaseAtMs;
    if (held != p.down) {
      p.down = held;
      HeadlessSetKey(p.code, held ? 1 : 0);
    }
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
  for (int i = 4; i < argc; ++i) {
    int code = 0, frame = 0;
    if (std::sscanf(argv[i], "%d@%d", &code, &frame) == 2 && code >= 0 && code < 256) {
      int at = frame * 1000 / 60;
      gPresses.push_back({code, at, at + 50, false});
    }
  }
  SetHostKind(HOST_HEADLESS);
  if (StartGame() != 0) return 1;
  gStartMs = GetMillisecondCount();
  HeadlessSetInputHook(PlayPresses, nullptr);
  int f = 0;
  for (; f < frames && gRunning; ++f) RunMainLoopFrame();
  int w = 0, h = 0;
  const uint32_t* px = HeadlessPresentedFrame(&w, &h);
  bool ok = WritePng(out.c_str(), px, w, h);
  ShutDownGame();
  std::printf("%s %dx%d after %d frames%s\n", out.c_str(), w, h, f, gRunning ? "" : " (the game ended)");
  return ok ? 0 : 1;
}
