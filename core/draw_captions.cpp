// Caption, tally and attack-title draws.
#include "core/draw_captions.h"

#include <cstdint>

#include "core/display_list.h"
#include "core/draw_hud.h"
#include "core/draw_sprites.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/text.h"
#include "frontend/services.h"

namespace {

// One row of a card: its text (of exactly `count` glyphs) and spacing.
struct CardRow {
  const char* text;
  int count;
  int spacing;
};
struct StageCard {
  int card;
  CardRow heading;  // at I - 44
  CardRow title;    // at I - 10
  CardRow second;   // at I + 20; count 0 = none
};

const StageCard kStageCards[] = {
    {1, {"STAGE 1", 7, 16}, {"SKY HARBOUR", 11, 16}, {nullptr, 0, 0}},
    {2, {"STAGE 2", 7, 16}, {"EMBER FIELDS", 12, 16}, {nullptr, 0, 0}},
    {3, {"STAGE 3", 7, 16}, {"GLASS CANAL", 11, 16}, {nullptr, 0, 0}},
    {4, {"STAGE 4", 7, 16}, {"FROZEN DEPTH", 12, 16}, {nullptr, 0, 0}},
    {5, {"STAGE 5", 7, 16}, {"THE WIND GATE", 13, 16}, {nullptr, 0, 0}},
    {6, {"BONUS", 5, 16}, {"STAGE", 5, 16}, {nullptr, 0, 0}},
    {7, {"STAGE 7", 7, 16}, {"THE SILENT ORCHID", 17, 16}, {nullptr, 0, 0}},
    {8, {"STAGE 8", 7, 16}, {"ABOVE THE SEA", 13, 15}, {"OF OLD BELLS", 12, 15}},
    {9, {"STAGE 9", 7, 16}, {"THE CLOCKWORK LABYRINTH", 23, 14}, {nullptr, 0, 0}},
    {10, {"STAGE 10", 8, 16}, {"MIRROR GARDENS", 14, 16}, {nullptr, 0, 0}},
    {11, {"STAGE 11", 8, 16}, {"THE SUNKEN LIBRARY", 18, 16}, {nullptr, 0, 0}},
    {12, {"STAGE 12", 8, 16}, {"BRIDGE OF THE COMETS", 20, 14}, {nullptr, 0, 0}},
    {13, {"BONUS", 5, 16}, {"STAGE", 5, 16}, {nullptr, 0, 0}},
    {14, {"STAGE 14", 8, 16}, {"CRIMSON", 7, 16}, {"STAR OBSERVER", 13, 16}},
    {15, {"STAGE 15", 8, 16}, {"THE HOLLOW TOWER", 16, 16}, {nullptr, 0, 0}},
    {16, {"STAGE 16", 8, 16}, {"WHERE THE RIVERS BEGIN", 22, 14}, {nullptr, 0, 0}},
    {17, {"STAGE 17", 8, 16}, {"ECLIPSE", 7, 16}, {nullptr, 0, 0}},
    {18, {"STAGE 18", 8, 16}, {"THE LAST LIGHT", 14, 16}, {nullptr, 0, 0}},
    {99, {"ALL BOSSES DOWN", 15, 16}, {"THE END", 7, 16}, {nullptr, 0, 0}},
};

// Name cards: card number, name caption code, fixed row offset from H.
struct NameCard {
  int card;
  int code;
  int offset;
};
const NameCard kNameCards[] = {
    {101, 1, 88},   {102, 2, 40},   {103, 3, 40},   {104, 4, 88},   {105, 5, 152},
    {107, 6, 128},  {108, 7, 104},  {109, 8, 104},  {110, 9, 112},  {111, 10, 112},
    {112, 11, 96},  {114, 12, 128}, {115, 13, 120}, {116, 14, 104}, {117, 15, 120},
    {118, 16, 96},  {119, 17, 104}, {120, 18, 120}, {121, 19, 128},
};

void DrawCardRow(int layer, const CardRow& row, int h, int y) {
  if (row.count <= 0) return;
  DrawCaption(layer, row.text, row.count, CentredRowX(h, row.count, row.spacing), y, row.spacing, 6);
}

// The comeback message's first row; its rows are 20 pixels apart. The pause
// caption stands at y 120 in the middle of the screen: the message ends well
// above it, so a pause during the comeback never reads as a line of it.
constexpr int kRespawnCaptionTopY = 60;

}  // namespace

int DrawRespawnCaption(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  // The same message whatever the selector; the position is not used.
  const int y = kRespawnCaptionTopY;
  DrawCaption(s->layer, "RESTART", 7, CentredRowX(160, 7, 7), y, 7, 4);
  DrawCaption(s->layer, "INVULNERABLE FOR A BIT", 22, CentredRowX(160, 22, 7), y + 20, 7, 4);
  DrawCaption(s->layer, "KEEP FLYING FORWARD!", 20, CentredRowX(160, 20, 7), y + 40, 7, 4);
  return 0;
}

int DrawStageCaption(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const int h = s->x / 8, i = s->y / 8;
  const int card = s->state;
  for (const NameCard& n : kNameCards) {
    if (n.card != card) continue;
    const int count = WriteNameCaption(n.code, 0);
    if (count > 0) DrawGlyphText(s->layer, count < GLYPH_BUFFER_SIZE ? count : GLYPH_BUFFER_SIZE,
                                 h - n.offset, i + 80, 16, 6);
    return 0;
  }
  for (const StageCard& c : kStageCards) {
    if (c.card != card) continue;
    DrawCardRow(s->layer, c.heading, h, i - 44);
    DrawCardRow(s->layer, c.title, h, i - 10);
    DrawCardRow(s->layer, c.second, h, i + 20);
    return 0;
  }
  // Any other number: the generic card.
  DrawCardRow(s->layer, CardRow{"APPROACH", 8, 18}, h, i - 44);
  DrawCardRow(s->layer, CardRow{"BOSS ENTERS", 11, 18}, h, i);
  return 0;
}

int DrawAttackTitle(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!ImageSetFrame(set, s->frameBase + s->animFrame, handle)) return -1;
  const int px = s->x - gCameraX, py = s->y - gCameraY;
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    QueueImageRotatedAbout(s->layer, px, py, set.centreX, set.centreY, s->scale,
                           MirroredAngle(s->spriteAngle, s->mirrored), handle, 1, s->mirrored, -1,
                           1);
  } else {
    QueueImage(s->layer, px, py, handle, 1, s->mirrored, -1, 1);
  }
  return -1;
}
