// Every menu text stays readable on the headless screen: each light pixel of
// a glyph differs from every pixel right around it (its eight neighbours
// that are not text) by a contrast ratio of at least 4.5:1, whatever colour
// the menus' floor cycle has brought the floor to and over the options'
// yellow bars. Checked with the placeholder pictures on the six screens
// outside play, each as the title opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/text.h"
#include "core/view.h"
#include "frontend/attack_records.h"
#include "frontend/menu_common.h"
#include "platform/platform.h"
#include "tools/pilot.h"
#include "tests/support/test_support.h"

namespace {

// Relative luminance of a 0x00RRGGBB colour (sRGB channels made linear).
double Luminance(uint32_t c) {
  auto lin = [](uint32_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((c >> 16) & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin(c & 0xFF);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Which pixels of a glyph picture are its text: the light ones, those at
// least a quarter as bright as its brightest. A glyph's dark edge and its
// see-through black are not text.
std::vector<bool> TextPixelsOfGlyph(int handle, int* w, int* h) {
  *w = *h = 0;
  GetImageSize(handle, w, h);
  SetDrawTarget(DRAW_TARGET_BACK);
  SetBlendMode(0, 255);
  SetDrawBrightness(255, 255, 255);
  ClearDrawTarget();
  DrawImage(0, 0, handle, 1);
  int sw = 0, sh = 0;
  const uint32_t* px = HeadlessBackBuffer(&sw, &sh);
  double brightest = 0;
  for (int y = 0; y < *h; ++y) {
    for (int x = 0; x < *w; ++x) brightest = std::max(brightest, Luminance(px[y * sw + x]));
  }
  std::vector<bool> text(static_cast<size_t>(*w * *h), false);
  for (int y = 0; y < *h; ++y) {
    for (int x = 0; x < *w; ++x) {
      const uint32_t c = px[y * sw + x];
      text[static_cast<size_t>(y * *w + x)] = c != 0 && Luminance(c) >= brightest / 4;
    }
  }
  return text;
}

bool IsSmallFontGlyph(int handle) {
  if (handle < 0) return false;
  for (int set = 0; set < 6; ++set) {
    for (int g = 0; g < GLYPHS_PER_SET; ++g) {
      if (gGlyphImages[set][g] == handle) return true;
    }
  }
  return false;
}

struct Worst {
  double ratio = 1e9;
  int x = -1, y = -1;
  uint32_t text = 0, around = 0;
  int glyphs = 0;
};

// The lowest contrast between a text pixel and a pixel right around it on
// the frame just drawn, over every glyph the frame queued.
Worst LowestTextContrast() {
  int sw = 0, sh = 0;
  const uint32_t* px = HeadlessBackBuffer(&sw, &sh);
  const std::vector<uint32_t> frame(px, px + sw * sh);
  std::vector<DrawCommand> glyphs;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    const DrawCommand& c = gDrawCommands[i];
    if (c.kind == DRAW_IMAGE && IsSmallFontGlyph(c.handle)) glyphs.push_back(c);
  }
  std::vector<bool> isText(frame.size(), false);
  std::map<int, std::vector<bool>> pictures;
  std::map<int, std::pair<int, int>> sizes;
  for (const DrawCommand& c : glyphs) {
    if (!pictures.count(c.handle)) {
      int w = 0, h = 0;
      pictures[c.handle] = TextPixelsOfGlyph(c.handle, &w, &h);
      sizes[c.handle] = {w, h};
    }
    const auto [w, h] = sizes[c.handle];
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int fx = c.x + x, fy = c.y + y;
        if (fx < 0 || fy < 0 || fx >= sw || fy >= sh) continue;
        if (pictures[c.handle][static_cast<size_t>(y * w + x)])
          isText[static_cast<size_t>(fy * sw + fx)] = true;
      }
    }
  }
  Worst worst;
  worst.glyphs = static_cast<int>(glyphs.size());
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      if (!isText[static_cast<size_t>(y * sw + x)]) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= sw || ny >= sh || isText[static_cast<size_t>(ny * sw + nx)])
            continue;
          const uint32_t a = frame[static_cast<size_t>(y * sw + x)];
          const uint32_t b = frame[static_cast<size_t>(ny * sw + nx)];
          const double r = ContrastRatio(a, b);
          if (r < worst.ratio) worst = {r, x, y, a, b, worst.glyphs};
        }
      }
    }
  }
  return worst;
}

// The floor draws its strips scaled by its colour, channel by channel: the
// corners of the colour cube and a grey, from the lightest floor the cycle
// can bring (white) to the darkest.
const int kFloorColours[][3] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255},   {255, 0, 255}, {255, 0, 0},
    {0, 255, 0},     {0, 0, 255},   {128, 128, 128}, {0, 0, 0},
};

struct Screen {
  const char* name;
  int type;  // OBJ_TITLE_MENU for the title's own menu
};
const Screen kScreens[] = {
    {"title", OBJ_TITLE_MENU},
    {"options", OBJ_OPTIONS_MENU},
    {"stage_select", OBJ_STAGE_SELECT_MENU},
    {"attack_records", OBJ_ATTACK_RECORDS_MENU},
    {"music_room", OBJ_MUSIC_ROOM_MENU},
    {"replay_list", OBJ_REPLAY_MENU},
};

class MenuTextContrastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessGame();
    HeadlessSetPadBits(0);
    gPadBits = 0;
  }
  void TearDown() override { EndPlatform(); }

  // The screen as the title opens it: the title's own menu comes up after a
  // title without intro; the others replace it over the same floor, on the
  // scene they use.
  void Open(const Screen& screen) {
    ClearObjectsExcept(-1);
    ReturnToTitle(1);
    for (int f = 0; f < 40; ++f) RunMainLoopFrame();
    if (screen.type == OBJ_TITLE_MENU) return;
    ClearObjectsExcept(gFloorSlot);
    const bool stageOne = screen.type == OBJ_STAGE_SELECT_MENU ||
                          screen.type == OBJ_MUSIC_ROOM_MENU || screen.type == OBJ_REPLAY_MENU;
    if (stageOne) gRequestedScene = SCENE_STAGE01;
    const int slot = CreateObject(screen.type, 0, 0, 0);
    ASSERT_GE(slot, 0);
    gInputSlot = slot;
    if (screen.type == OBJ_REPLAY_MENU) gObjectSlots[slot].state = 0;
    if (screen.type == OBJ_ATTACK_RECORDS_MENU) gObjectSlots[slot].y = ATTACK_RECORDS_BACK_ROW;
    // Open and closed stages, and the clear counts of the open ones.
    for (int s = 0; s < 18; ++s) gStageClears[s] = s < 9 ? s * 3 : -1;
    for (int& c : gPlayerControl) c = 0;
    for (int f = 0; f < 3; ++f) RunMainLoopFrame();
  }

  // One frame drawn on a floor held at the colour.
  void DrawOnFloor(const int (&rgb)[3]) {
    for (int i = 0; i < 3; ++i) gFloorColour[i] = gFloorColourTarget[i] = rgb[i];
    if (ObjectSlot* floor = SlotAt(gFloorSlot)) floor->subState = 0;
    RunMainLoopFrame();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(gFloorColour[i], rgb[i]);
  }

  ScratchDir dir_{true};
};

TEST_F(MenuTextContrastTest, EveryMenuTextStandsOutOnAnyFloorColourAndOnTheBars) {
  for (const Screen& screen : kScreens) {
    Open(screen);
    for (const auto& rgb : kFloorColours) {
      DrawOnFloor(rgb);
      // The selected row's font cycles through sets 0..3 frame by frame.
      for (int blink = 0; blink < 4; ++blink) {
        if (blink > 0) DrawOnFloor(rgb);
        if (blink == 0 && rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
          SaveHeadlessScreenshot(std::string("menu_on_white_floor_") + screen.name);
        }
        const Worst w = LowestTextContrast();
        EXPECT_GT(w.glyphs, 10) << screen.name;
        EXPECT_GE(w.ratio, 4.5) << screen.name << " on floor " << rgb[0] << "," << rgb[1] << ","
                                << rgb[2] << ": text pixel (" << w.x << ", " << w.y << ") "
                                << std::hex << w.text << " beside " << w.around;
      }
    }
  }
}

}  // namespace
