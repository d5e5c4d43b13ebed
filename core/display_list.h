// The display list: every draw of the game queues commands here; once per
// frame the list is sorted by layer and executed through the platform.
#pragma once

#include <cstdint>

#include "core/integer.h"

// One queued command. Positions are pixels (the queue functions take field
// units of 1/8 pixel and divide by 8, truncating toward zero).
struct DrawCommand {
  int layer = -1;        // draw order; high half of the display key
  int kind = 0;          // DRAW_ code
  int x = 0;
  int y = 0;
  int depth = -1;        // stereo depth; 0 or -1 = no stereo shift
  int handle = -1;       // image handle; colour of primitives; blend parameter of DRAW_SET_BLEND_MODE
  int x2 = 0;            // right edge / rotation-centre x / ellipse radius x / brightness blue
  int y2 = 0;            // bottom edge / rotation-centre y / ellipse radius y
  double scale = 1.0;
  double angle = 0.0;    // radians, clockwise; circle radius for DRAW_CIRCLE
  int transFlag = 1;     // transparency; fill flag of shapes; blend mode of DRAW_SET_BLEND_MODE
  int turnFlag = 0;      // 1 = mirrored left-right
  int blendParam = 255;
  int blendMode = 0;     // 0 none, 1 alpha, 2 additive, 3 subtractive, 4 multiply
  int noShake = 0;       // 1 = screen-fixed
};

enum {
  DRAW_IMAGE = 0,
  DRAW_IMAGE_ROTATED = 1,
  DRAW_IMAGE_ROTATED_ABOUT = 2,
  DRAW_IMAGE_STRETCHED = 3,
  DRAW_BLEND_IMAGE = 10,
  DRAW_BLEND_IMAGE_ROTATED = 11,
  DRAW_BLEND_IMAGE_ROTATED_ABOUT = 12,
  DRAW_BLEND_IMAGE_STRETCHED = 13,
  DRAW_PIXEL = 50,
  DRAW_LINE = 51,
  DRAW_BOX = 52,
  DRAW_CIRCLE = 53,
  DRAW_ELLIPSE = 54,
  DRAW_SET_BLEND_MODE = 100,
  DRAW_SET_BRIGHTNESS = 101,
  DRAW_SET_CLIP_RECT = 102,
  DRAW_TILE_MAP = 200,
  DRAW_FLOOR = 201,
};

// Layers in use (lower layers are drawn first). Projected objects use
// 1100 - z (LAYER_PROJECTED_BASE - z).
enum {
  LAYER_SKY = 0,
  LAYER_GROUND_BOX = 1,
  LAYER_HORIZON_STRIP = 2,
  LAYER_HORIZON = 3,
  LAYER_HALF_SPEED = 4,
  LAYER_FULL_SPEED = 6,
  LAYER_FLOOR = 10,
  LAYER_FLOOR_BLEND_ON = 11,
  LAYER_FLOOR_SHADOW = 12,
  LAYER_FLOOR_BLEND_OFF = 13,
  LAYER_FLAT_SHADOW = 20,
  LAYER_CUT_IN = 30,
  LAYER_FLAT_DEFAULT = 100,
  LAYER_OPTIONS_BOX = 400,
  LAYER_FLAT_BOX = 500,
  LAYER_MENU_CAPTION = 900,
  LAYER_MENU_VALUE = 901,
  LAYER_MENU_VALUE_2 = 902,
  LAYER_MODE_NOTICE = 999,
  LAYER_OPTIONS_BOX_FRONT = 1040,
  LAYER_PROJECTED_BASE = 1100,
  LAYER_HUD = 1900,
  LAYER_PROMPT = 1901,
  LAYER_PROMPT_2 = 1902,
  LAYER_TIMER_BLEND_ON = 1904,      // attack-timer digits under a 50% blend
  LAYER_TIMER_DIGITS = 1905,
  LAYER_TIMER_BLEND_OFF = 1906,
  LAYER_SCORE_TABLE_CLIP = 1909,    // high-score table: clip, table, clip reset
  LAYER_SCORE_TABLE = 1911,
  LAYER_SCORE_TABLE_CLIP_RESET = 1912,
  LAYER_FADE_BLEND_ON = 1997,
  LAYER_FADE = 1998,
  LAYER_FADE_BLEND_OFF = 1999,
  LAYER_PAUSE_CAPTION = 1999,
  LAYER_REPLAY_WARNING = 2000,
};

enum { DRAW_COMMAND_LIMIT = 3000 };

extern DrawCommand gDrawCommands[DRAW_COMMAND_LIMIT];
extern int gDrawCommandCount;                 // commands queued this frame
extern int gDisplayKeys[DRAW_COMMAND_LIMIT];  // one key per queued command
extern int gDisplayKeyCount;
extern int gEyeX;                             // 160 single view; 165 / 155 in the stereo passes
extern int gShakeX, gShakeY;                  // screen shake in pixels
extern int gFarZ;                             // the far depth (1000), divisor of the stereo shift

// Sort keys are MakeOrderKey(layer, record index) (core/integer.h).
// Stable ascending sort of a key list.
void SortOrderKeys(int* keys, int count);

// Sets every record to the defaults (once at start-up).
void ResetDrawCommand();
// The one writer: -1 (nothing queued) when the list is full, else 0.
int QueueDrawCommand(int layer, int kind, int x, int y, int depth, int handle, int x2, int y2,
                     double scale, double angle, int transFlag, int turnFlag, int blendParam,
                     int blendMode, int noShake);
void ClearDisplayList();
void FlushDisplayList();
void ExecuteDrawCommand(const DrawCommand& command, int originX, int originY);

// Degrees to radians as the queue functions convert them.
double DegreesToRadians(double degrees);

// Queue functions: positions in field units (1/8 pixel), angles in degrees.
int QueueImage(int layer, int x8, int y8, int handle, int transFlag, int turnFlag, int depth,
               int noShake);
int QueueImageRotated(int layer, int x8, int y8, double scale, double angleDeg, int handle,
                      int transFlag, int turnFlag, int depth, int noShake);
int QueueImageRotatedAbout(int layer, int x8, int y8, int cx8, int cy8, double scale,
                           double angleDeg, int handle, int transFlag, int turnFlag, int depth,
                           int noShake);
int QueueImageStretched(int layer, int x1_8, int y1_8, int x2_8, int y2_8, int handle,
                        int transFlag, int depth, int noShake);
int QueueBlendImage(int layer, int x8, int y8, int handle, int transFlag, int turnFlag, int depth,
                    int blendParam, int blendMode, int noShake);
int QueueBlendImageRotatedAbout(int layer, int x8, int y8, int cx8, int cy8, double scale,
                                double angleDeg, int handle, int transFlag, int turnFlag,
                                int depth, int blendParam, int blendMode, int noShake);
int QueueLine(int layer, int x1_8, int y1_8, int x2_8, int y2_8, uint32_t colour, int depth,
              int noShake);
int QueueBox(int layer, int x1_8, int y1_8, int x2_8, int y2_8, uint32_t colour, int fill,
             int depth, int noShake);
int QueueCircle(int layer, int x8, int y8, int radius8, uint32_t colour, int fill, int depth,
                int noShake);
int QueueBlendMode(int layer, int mode, int param);
int QueueClipRect(int layer, int x1_8, int y1_8, int x2_8, int y2_8, int noShake);
int QueueFloor(int layer, int phaseX, int horizonY, int phaseZ, int noShake);
