// Settings, start and end of the platform, the headless host's clock,
// presenting, window-mode refusal, the country query, and one start of the
// SDL host under SDL's dummy drivers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <algorithm>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EndPlatform();
    SetHostKind(HOST_HEADLESS);
    PlatformSettings* s = GetPlatformSettings();
    s->refuseWindowModeChange = 0;
    SetScreenMode(320, 240, 32, 60);
    SetEmulate320x240(0);
    SetWindowScale(1.0, -1.0);
    ChangeWindowMode(1);
  }
  void TearDown() override {
    GetPlatformSettings()->refuseWindowModeChange = 0;
    EndPlatform();
    SetScreenMode(320, 240, 32, 60);
    SetEmulate320x240(0);
    SetHostKind(HOST_HEADLESS);
    HeadlessSetLocale(nullptr);
  }
};

TEST_F(HostTest, SettingsBeforeStartAreRecordedAndNeverFail) {
  PlatformSettings* s = GetPlatformSettings();
  s->refuseWindowModeChange = 1;   // only a running host can refuse
  EXPECT_EQ(SetWindowTitle("Quorvant"), 0);
  EXPECT_EQ(ChangeWindowMode(0), 0);
  EXPECT_EQ(SetScreenMode(640, 480, 32, 60), 0);
  EXPECT_EQ(SetEmulate320x240(1), 0);
  EXPECT_EQ(SetWindowScale(2.0, -1.0), 0);
  EXPECT_EQ(SetLogOutput(0), 0);
  EXPECT_EQ(SetAsyncLoad(0), 0);
  EXPECT_EQ(SetWaitForVSync(0), 0);
  EXPECT_EQ(SetColorReductionMode(2), 0);
  EXPECT_STREQ(s->title, "Quorvant");
  EXPECT_EQ(s->windowed, 0);
  EXPECT_EQ(s->screenWidth, 640);
  EXPECT_EQ(s->screenHeight, 480);
  EXPECT_EQ(s->colourBits, 32);
  EXPECT_EQ(s->refreshRate, 60);
  EXPECT_EQ(s->emulate320x240, 1);
  EXPECT_EQ(s->windowScaleX, 2.0);
  EXPECT_EQ(s->windowScaleY, 2.0);   // y <= 0 follows x
  EXPECT_EQ(s->logOutput, 0);
  EXPECT_EQ(s->waitVSync, 0);
  EXPECT_EQ(s->colourReduction, 2);
  EXPECT_EQ(s->started, 0);
  // Nothing runs yet: presenting fails, messages and input are quiet.
  EXPECT_EQ(PresentFrame(), -1);
  EXPECT_EQ(ProcessWindowMessages(), 0);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  EXPECT_EQ(SetWindowScale(3.0, 1.5), 0);
  EXPECT_EQ(s->windowScaleY, 1.5);
}

TEST_F(HostTest, StartsEndsAndStartsAgainWithTheRightTarget) {
  SetScreenMode(640, 480, 32, 60);
  SetEmulate320x240(1);
  ASSERT_EQ(StartPlatform(), 0);
  EXPECT_EQ(GetPlatformSettings()->started, 1);
  int w = 0, h = 0;
  ASSERT_NE(HeadlessBackBuffer(&w, &h), nullptr);
  EXPECT_EQ(w, 320);   // the doubled mode keeps a 320x240 target
  EXPECT_EQ(h, 240);
  EXPECT_EQ(StartPlatform(), 0);   // already running
  // A real 640x480 mode after start brings a 640x480 target.
  SetEmulate320x240(0);
  HeadlessBackBuffer(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  SetScreenMode(320, 240, 32, 60);
  HeadlessBackBuffer(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);

  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(GetPlatformSettings()->started, 0);
  EXPECT_EQ(EndPlatform(), 0);   // twice is harmless
  SetScreenMode(640, 480, 32, 60);
  ASSERT_EQ(StartPlatform(), 0);
  HeadlessBackBuffer(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(PresentFrame(), 0);
}

TEST_F(HostTest, SleepMovesTheVirtualClockByAtMostOneFrame) {
  ASSERT_EQ(StartPlatform(), 0);
  HeadlessSetClock(1000);
  EXPECT_EQ(GetMillisecondCount(), 1000);
  Sleep(5);
  EXPECT_EQ(GetMillisecondCount(), 1005);
  Sleep(0);
  Sleep(-40);
  EXPECT_EQ(GetMillisecondCount(), 1005);
  Sleep(16);
  EXPECT_EQ(GetMillisecondCount(), 1021);
  // A huge wait (say from a clock that wrapped) is cut to one frame.
  Sleep(2000000000);
  EXPECT_EQ(GetMillisecondCount(), 1038);
  // The count wraps at 2^31 like the real one.
  HeadlessSetClock(0x7FFFFFFF - 4);
  Sleep(10);
  EXPECT_EQ(GetMillisecondCount(), 5);
}

TEST_F(HostTest, PresentShowsTheBackBufferAndKeepsIt) {
  ASSERT_EQ(StartPlatform(), 0);
  int before = HeadlessPresentCount();
  int w = 0, h = 0;
  uint32_t* back = RendererBack(&w, &h);
  ASSERT_NE(back, nullptr);
  for (int i = 0; i < w * h; ++i) back[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(HeadlessPresentCount(), before + 1);
  int fw = 0, fh = 0;
  const uint32_t* front = HeadlessPresentedFrame(&fw, &fh);
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(fw, w);
  ASSERT_EQ(fh, h);
  EXPECT_EQ(std::memcmp(front, back, sizeof(uint32_t) * w * h), 0);
  // The back buffer keeps its pixels for the next frame.
  EXPECT_EQ(back[w + 1], static_cast<uint32_t>((w + 1) * 2654435761u) & 0xFFFFFFu);
  back[0] = 0x123456;
  EXPECT_NE(front[0], 0x123456u);
  PresentFrame();
  EXPECT_EQ(HeadlessPresentCount(), before + 2);
  EXPECT_EQ(HeadlessPresentedFrame(&fw, &fh)[0], 0x123456u);
}

TEST_F(HostTest, WindowModeChangesCanBeRefused) {
  ASSERT_EQ(StartPlatform(), 0);
  PlatformSettings* s = GetPlatformSettings();
  EXPECT_EQ(ChangeWindowMode(0), 0);
  EXPECT_EQ(s->windowed, 0);
  s->refuseWindowModeChange = 1;
  EXPECT_NE(ChangeWindowMode(1), 0);
  EXPECT_EQ(s->windowed, 0);   // the mode in force stays
  s->refuseWindowModeChange = 0;
  EXPECT_EQ(ChangeWindowMode(1), 0);
  EXPECT_EQ(s->windowed, 1);
}

TEST_F(HostTest, ACloseIsReportedOnce) {
  ASSERT_EQ(StartPlatform(), 0);
  EXPECT_EQ(ProcessWindowMessages(), 0);
  HeadlessCloseWindow();
  GetPadState(PAD_1_WITH_KEYBOARD);   // reading the input does not eat it
  EXPECT_EQ(ProcessWindowMessages(), -1);
  EXPECT_EQ(ProcessWindowMessages(), 0);
}

TEST_F(HostTest, MaxWindowScaleFitsTheDesktop) {
  ASSERT_EQ(StartPlatform(), 0);
  // The headless host stands for a 1920x1080 desktop.
  EXPECT_EQ(GetMaxWindowScale(), 4);
  SetScreenMode(640, 480, 32, 60);
  EXPECT_EQ(GetMaxWindowScale(), 2);
  SetScreenMode(320, 240, 32, 60);
  SetEmulate320x240(1);
  EXPECT_EQ(GetMaxWindowScale(), 2);
}

TEST_F(HostTest, CountryNameFollowsTheLocale) {
  struct Case {
    const char* locale;
    int result;
    const char* name;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", 0, "Japan"}, {"ja_JP", 0, "Japan"},        {"ja", 0, "Japan"},
      {"en_US.UTF-8", 0, "United States"}, {"de_DE@euro", 0, "Germany"}, {"fr_fr", 0, "France"},
      {"xx_QQ.UTF-8", 0, "QQ"},    {"C", -1, ""},                {"POSIX", -1, ""},
      {"", -1, ""},
  };
  for (const Case& c : cases) {
    HeadlessSetLocale(c.locale);
    char out[64] = "junk";
    EXPECT_EQ(GetCountryName(out, sizeof out), c.result) << c.locale;
    EXPECT_STREQ(out, c.name) << c.locale;
  }
  HeadlessSetLocale("en_GB");
  char small[4];
  EXPECT_EQ(GetCountryName(small, sizeof small), 0);
  EXPECT_STREQ(small, "Uni");   // cut to the buffer, always terminated
  EXPECT_EQ(GetCountryName(nullptr, 10), -1);

  // Without an override: LC_ALL, then LC_MESSAGES, then LANG.
  HeadlessSetLocale(nullptr);
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  char out[64];
  EXPECT_EQ(GetCountryName(out, sizeof out), 0);
  EXPECT_STREQ(out, "Japan");
  setenv("LC_ALL", "en_US.UTF-8", 1);
  GetCountryName(out, sizeof out);
  EXPECT_STREQ(out, "United States");
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      setenv(vars[i], saved[i].c_str(), 1);
    } else {
      unsetenv(vars[i]);
    }
  }
}

TEST_F(HostTest, LocalDateTimeIsPlausible) {
  LocalDateTime t{};
  ASSERT_EQ(GetLocalDateTime(&t), 0);
  EXPECT_GE(t.year, 2020);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_GE(t.hour, 0);
  EXPECT_LE(t.hour, 23);
  EXPECT_LE(t.minute, 59);
  EXPECT_LE(t.second, 60);
  EXPECT_EQ(GetLocalDateTime(nullptr), -1);
}

TEST_F(HostTest, SdlHostStartsUnderTheDummyDrivers) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetHostKind(HOST_SDL);
  SetWindowTitle("Quorvant");
  SetWindowScale(2.0, -1.0);
  ASSERT_EQ(StartPlatform(), 0) << SDL_GetError();
  // The window carries the title.
  bool found = false;
  for (Uint32 id = 0; id < 64 && !found; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && std::strcmp(SDL_GetWindowTitle(w), "Quorvant") == 0) {
      found = true;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      EXPECT_EQ(ww, 640);   // 320x240 at scale 2
      EXPECT_EQ(wh, 480);
      SetWindowTitle("Renamed");
      EXPECT_STREQ(SDL_GetWindowTitle(w), "Renamed");
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(ProcessWindowMessages(), 0);
  // A close seen while the input is read waits for the message pump.
  SDL_Event quit;
  std::memset(&quit, 0, sizeof quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  unsigned char keys[256];
  EXPECT_EQ(ReadAllKeys(keys), 0);
  GetPadState(PAD_1_WITH_KEYBOARD);
  EXPECT_EQ(ProcessWindowMessages(), -1);
  EXPECT_EQ(ProcessWindowMessages(), 0);
  int max = GetMaxWindowScale();
  EXPECT_GE(max, 1);
  EXPECT_LE(max, 8);
  SetEmulate320x240(1);
  SetScreenMode(640, 480, 32, 60);
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // And the headless host starts again afterwards.
  SetHostKind(HOST_HEADLESS);
  EXPECT_EQ(StartPlatform(), 0);
}

// The one window of the SDL host (nullptr when there is none).
SDL_Window* FindHostWindow() {
  for (Uint32 id = 0; id < 4096; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

void ExpectWindowSize(int w, int h, const char* what) {
  SDL_Window* win = FindHostWindow();
  ASSERT_NE(win, nullptr) << what;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win, &ww, &wh);
  EXPECT_EQ(ww, w) << what;
  EXPECT_EQ(wh, h) << what;
}

bool HostWindowIsFullScreen() {
  SDL_Window* win = FindHostWindow();
  return win && (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) != 0;
}

// What the window shows, read back from its renderer (0x00RRGGBB).
std::vector<uint32_t> ReadWindowPixels(int* w, int* h) {
  std::vector<uint32_t> out;
  SDL_Window* win = FindHostWindow();
  SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
  if (!r || SDL_GetRendererOutputSize(r, w, h) != 0) return out;
  out.assign(static_cast<size_t>(*w) * static_cast<size_t>(*h), 0u);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), *w * 4) != 0) out.clear();
  for (uint32_t& p : out) p &= 0xFFFFFFu;
  return out;
}

// Fills the back buffer with a pattern in which every pixel differs from
// its neighbours.
uint32_t PatternPixel(int x, int y) { return (static_cast<uint32_t>(x * 7 + 1) << 16) | (static_cast<uint32_t>(y * 5 + 3) << 8) | static_cast<uint32_t>((x ^ y) & 0xFF); }

void FillBackWithPattern() {
  int w = 0, h = 0;
  uint32_t* back = RendererBack(&w, &h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) back[y * w + x] = PatternPixel(x & 0x1F, y & 0x1F);
  }
}

// Checks that the picture sits at (ox, oy), each pixel a k x k block, with
// black around it.
void ExpectShownAt(int ox, int oy, int k, const char* what) {
  int lw = 0, lh = 0;
  RendererBack(&lw, &lh);
  int w = 0, h = 0;
  std::vector<uint32_t> shown = ReadWindowPixels(&w, &h);
  ASSERT_FALSE(shown.empty()) << what << ": " << SDL_GetError();
  int bad = 0;
  for (int y = 0; y < h && bad < 5; ++y) {
    for (int x = 0; x < w && bad < 5; ++x) {
      int px = x - ox, py = y - oy;
      uint32_t want = 0;
      if (px >= 0 && py >= 0 && px < lw * k && py < lh * k) want = PatternPixel((px / k) & 0x1F, (py / k) & 0x1F);
      if (shown[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] != want) {
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") of " << w << "x" << h;
        ++bad;
      }
    }
  }
}

TEST_F(HostTest, SdlWindowFollowsTheScreenSettingsAfterTheStart) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetHostKind(HOST_SDL);
  SetScreenMode(320, 240, 32, 60);
  SetEmulate320x240(0);
  SetWindowScale(1.0, -1.0);
  ChangeWindowMode(1);
  ASSERT_EQ(StartPlatform(), 0) << SDL_GetError();
  ExpectWindowSize(320, 240, "320x240 at scale 1");
  EXPECT_EQ(SetWindowScale(3.0, -1.0), 0);
  ExpectWindowSize(960, 720, "320x240 at scale 3");
  // The doubled screen: a 320x240 target shown at 640x480, times the scale.
  SetScreenMode(640, 480, 32, 60);
  SetEmulate320x240(1);
  ExpectWindowSize(1920, 1440, "doubled at scale 3");
  int w = 0, h = 0;
  RendererBack(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  SetWindowScale(1.0, -1.0);
  ExpectWindowSize(640, 480, "doubled at scale 1");
  // A real 640x480 screen.
  SetEmulate320x240(0);
  ExpectWindowSize(640, 480, "640x480 at scale 1");
  RendererBack(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  SetWindowScale(2.0, -1.0);
  ExpectWindowSize(1280, 960, "640x480 at scale 2");
  FillBackWithPattern();
  EXPECT_EQ(PresentFrame(), 0);
  ExpectShownAt(0, 0, 2, "640x480 at scale 2");
  SetScreenMode(640, 480, 32, 60);
  SetEmulate320x240(1);
  FillBackWithPattern();
  EXPECT_EQ(PresentFrame(), 0);
  ExpectShownAt(0, 0, 4, "doubled at scale 2");

  // Full screen covers the desktop; the window size comes back afterwards.
  EXPECT_EQ(ChangeWindowMode(0), 0);
  EXPECT_TRUE(HostWindowIsFullScreen());
  EXPECT_EQ(GetPlatformSettings()->windowed, 0);
  SDL_DisplayMode desk;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desk), 0);
  {
    // Whole multiples where they fit, centred, black around.
    int k = std::min(desk.w / 320, desk.h / 240);
    ASSERT_GE(k, 1);
    FillBackWithPattern();
    EXPECT_EQ(PresentFrame(), 0);
    ExpectShownAt((desk.w - 320 * k) / 2, (desk.h - 240 * k) / 2, k, "full screen");
  }
  SetScreenMode(320, 240, 32, 60);   // changes made in full screen apply on return
  SetEmulate320x240(0);
  SetWindowScale(1.0, -1.0);
  EXPECT_TRUE(HostWindowIsFullScreen());
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(ChangeWindowMode(1), 0);
  EXPECT_FALSE(HostWindowIsFullScreen());
  EXPECT_EQ(GetPlatformSettings()->windowed, 1);
  ExpectWindowSize(320, 240, "back in a window");
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(EndPlatform(), 0);

  // Starting in full screen.
  ChangeWindowMode(0);
  ASSERT_EQ(StartPlatform(), 0) << SDL_GetError();
  EXPECT_TRUE(HostWindowIsFullScreen());
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(EndPlatform(), 0);
  ChangeWindowMode(1);
  SetHostKind(HOST_HEADLESS);
}

}  // namespace
