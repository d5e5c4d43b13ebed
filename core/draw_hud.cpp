// Screen, HUD and prompt draws.
#include "core/draw_hud.h"

#include <cmath>

#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/text.h"
#include "frontend/services.h"

namespace {

// A HUD picture at a pixel position, screen-fixed.
void QueueHudImage(int layer, const ImageSet& set, int frame, int x, int y) {
  int handle = -1;
  if (!ImageSetFrame(set, frame, handle)) return;
  QueueImage(layer, x * 8, y * 8, handle, 1, 0, -1, 1);
}

}  // namespace

int DrawSkyBackdrop(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  int handle = -1;
  if (ImageSetFrame(ImageSetFor(s->imageSet), 0, handle)) {
    QueueImageRotated(LAYER_SKY, 1280, 960, 1.0, 0.0, handle, 0, 0, -1, 0);
  }
  // The ground under the horizon, in the game's near-black.
  QueueBox(LAYER_GROUND_BOX, 0, s->y * 8, 2552, 1912, gColours[COLOUR_NEAR_BLACK], 1, -1, 0);
  return 0;
}

int DrawTitleScreen(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  int handle = -1;
  if (s->state == 0) {
    if (ImageSetFrame(ImageSetFor(2), 0, handle)) QueueImage(1, 0, 0, handle, 0, 0, -1, 0);
  } else if (s->state == 1) {
    if (ImageSetFrame(ImageSetFor(3), 0, handle)) QueueImage(LAYER_HUD, 0, 0, handle, 1, 0, -1, 0);
    DrawCaption(LAYER_MENU_CAPTION, "PRESS SHOT KEY!", 15, 205, 230, 7, 0);
    // The version label at the top right.
    DrawCaption(LAYER_MENU_CAPTION, "VER ", 4, 261, 0, 7, 3);
    DrawNumber(LAYER_MENU_CAPTION, 1, 1, 289, 0, 7, 3);
    DrawCaption(LAYER_MENU_CAPTION, ".", 1, 296, 0, 7, 3);
    DrawZeroPaddedNumber(LAYER_MENU_CAPTION, 1, 2, 303, 0, 7, 3);
  }
  return 0;
}

int DrawHud(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const int layer = s->layer;
  QueueHudImage(layer, set, 0, 8, 2);
  DrawNumber(layer, s->scoreValue, 9, 52, 2, 7, 0);  // the high score shown
  QueueHudImage(layer, set, 1, 200, 2);
  DrawNumber(layer, gScore, 9, 249, 2, 7, 0);
  if (gLives > 99) gLives = 99;
  int lives = gLives;
  int x = 8;
  while (lives > 0) {
    if (lives >= 10) {
      QueueHudImage(layer, set, 2, x, 218);
      lives -= 10;
      x += 8;
    } else {
      QueueHudImage(layer, set, 3, x, 227);
      lives -= 1;
      x += 7;
    }
  }
  if (s->stateTimer > 0) DrawCaption(layer, "EXTEND!", 7, 8, 208, 7, 3);
  if (gStageNumber < 90) {
    DrawCaption(layer, "STAGE", 5, 257, 230, 7, 0);
    DrawNumber(layer, gStageNumber, 3, 290, 230, 7, 0);
    DrawCaption(layer, "FPS", 3, 271, 220, 7, 1);
    DrawNumber(layer, gFramesPerSecond, 3, 290, 220, 7, 1);
  }
  return 0;
}

int DrawAttackTimer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  if (s->timer > 0) {
    DrawCaption(s->layer, "TIME", 4, 160 - (4 * 7) / 2, 2, 7, 0);
    QueueBlendMode(1904, 1, 128);
    DrawZeroPaddedNumber(1905, s->timer / 60, 2, 142, 14, 18, 6);
    QueueBlendMode(1906, 0, 0);
  }
  const int r = s->y / 8;
  if (s->stateTimer > 0 && s->state >= 0) {
    DrawBlendedCaption(s->layer, "BONUS GET!", 10, 105, r, 11, 8, s->alpha, s->blendMode);
    int digits = 4;
    if (s->state > 999999) {
      digits = 7;
    } else if (s->state > 99999) {
      digits = 6;
    } else if (s->state > 9999) {
      digits = 5;
    }
    DrawBlendedNumber(s->layer, s->state, digits, 160 - (digits * 11) / 2, r + 16, 11, 8, s->alpha,
                      s->blendMode);
  } else if (s->stateTimer > 0 && s->state == -1) {
    DrawBlendedCaption(s->layer, "FAILED", 6, 160 - (6 * 8) / 2, r, 8, 9, s->alpha, s->blendMode);
  }
  return 0;
}

int DrawContinuePrompt(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  DrawCaption(s->layer, "CONTINUE?", 9, 84, 80, 18, 6);
  // The countdown digit as one large glyph (digit d is glyph d + 1).
  const int glyph = s->timer / 60 + 1;
  if (glyph >= 0 && glyph < GLYPH_COUNT) {
    gGlyphBuffer[0] = glyph;
    DrawGlyphText(s->layer, 1, 151, 120, 18, 6);
  }
  DrawNumber(s->layer, gContinues, 2, 119, 155, 7, 0);
  DrawCaption(s->layer, "CREDIT(S)", 9, 140, 155, 7, 0);
  return 0;
}

int DrawGameOver(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  DrawCaption(s->layer, "GAME OVER", 9, 84, 100, 18, 6);
  return 0;
}

int DrawHighScoreTable(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const int x = s->x, y = s->y;
  const int layer = s->layer + 1;
  DrawCaption(layer, "RANK", 4, x + 17, y + 12, 7, 1);
  DrawCaption(layer, "SCORE", 5, x + 93, y + 12, 7, 4);
  DrawCaption(layer, "NAME", 4, x + 181, y + 12, 7, 2);
  static const char* const kRanks[HIGH_SCORE_RANKS] = {"1ST", "2ND", "3RD", "4TH",
                                                       "5TH", "6TH", "7TH"};
  for (int row = 0; row < HIGH_SCORE_RANKS; ++row) {
    DrawCaption(layer, kRanks[row], 3, x + 25, y + 31 + 14 * row, 7, 3);
  }
  const int table = s->subState;
  if (table >= 0 && table < HIGH_SCORE_TABLES) {
    for (int row = 0; row < HIGH_SCORE_RANKS; ++row) {
      const int rowY = y + 31 + 14 * row;
      for (int k = 0; k < HIGH_SCORE_NAME_GLYPHS && k < GLYPH_BUFFER_SIZE; ++k) {
        gGlyphBuffer[k] = ValidGlyph(gHighScoreNames[table][row][k]);
      }
      DrawGlyphText(layer, HIGH_SCORE_NAME_GLYPHS, x + 181, rowY, 8, 0);
      int score = gHighScores[table][row];
      if (score > 99999999) score = 99999999;
      DrawNumber(layer, score, 8, x + 69, rowY, 8, 0);
    }
  }
  switch (gDifficulty) {
    case 0: DrawCaption(layer, " EASY ", 6, x + 90, y + 129, 7, 5); break;
    case 1: DrawCaption(layer, " NORMAL", 7, x + 90, y + 129, 7, 5); break;
    case 2: DrawCaption(layer, " HARD ", 6, x + 90, y + 129, 7, 5); break;
    case 3: DrawCaption(layer, "BOSS RUSH", 9, x + 90, y + 129, 7, 0); break;
    default: break;
  }
  if (s->typeCode == OBJ_NAME_ENTRY && (s->frameCount / 8) % 2 == 0 && gNameEntryChoice >= 0 &&
      gNameEntryChoice < NAME_ENTRY_CHOICES) {
    // The glyph under the cursor, after the glyphs entered so far.
    gGlyphBuffer[0] = ValidGlyph(gNameEntryAlphabet[gNameEntryChoice]);
    DrawGlyphText(layer, 1, x + 181 + 8 * gNameEntryGlyphs[4], y + 31 + 14 * gNewRankIndex, 8, 0);
  }
  // The table scrolls behind an invisible edge at row 200.
  QueueClipRect(s->layer - 1, 0, 0, 2559, 1592, 0);
  QueueClipRect(s->layer + 2, 0, 0, 2559, 1919, 0);
  return 0;
}

int DrawScreenFade(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  QueueBlendMode(s->layer - 1, 1, s->state);
  QueueBox(s->layer, -8, -8, 2560, 1920, static_cast<uint32_t>(s->colour), 1, -1, 1);
  QueueBlendMode(s->layer + 1, 0, 0);
  return 0;
}

int DrawSparkle(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  if (s->frameCount % 2 == 0) return 0;  // odd frames only
  const ImageSet& set = ImageSetFor(s->typeCode);
  const int px = s->x - gCameraX, py = s->y - gCameraY;
  int handle = -1;
  if (ImageSetFrame(set, 0, handle)) {
    for (int k = 0; k < 4; ++k) {
      const int angle = NormalizeAngle(s->heading + 90 * k);
      const double scale = RAdd(std::fabs(gSinTable[NormalizeAngle(angle + 45)]), 0.3);
      QueueImageRotatedAbout(s->layer, px, py, set.centreX, set.centreY, scale, angle, handle, 1,
                             s->mirrored, -1, 0);
    }
  }
  const ImageSet& glow = ImageSetFor(31);
  if (ImageSetFrame(glow, 0, handle)) {
    QueueImageRotatedAbout(s->layer + 1, px, py, glow.centreX, glow.centreY, 1.0, 0.0, handle, 1, 0,
                           -1, 0);
  }
  return 0;
}

int DrawBoxObject(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  // Pixels here; both corners inclusive.
  QueueBox(s->layer, s->x * 8, s->y * 8, (s->x + s->hitX2) * 8, (s->y + s->hitY2) * 8,
           static_cast<uint32_t>(s->colour), 1, -1, 0);
  return 0;
}

int DrawHitShape(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const uint32_t white = gColours[COLOUR_WHITE];
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    QueueCircle(s->layer + 1, s->x - gCameraX, s->y - gCameraY, s->hitY2, white, 0, s->z, 0);
  } else if (s->hitShape == HIT_SHAPE_BOX_FIXED) {
    QueueBox(s->layer + 1, s->x + s->hitX1 - gCameraX, s->y + s->hitY1 - gCameraY,
             s->x + s->hitX2 - gCameraX, s->y + s->hitY2 - gCameraY, white, 0, s->z, 0);
  }
  return 0;
}
