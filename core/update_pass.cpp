// The update pass and the draw dispatch.
#include "core/update_pass.h"

#include "actors/services.h"
#include "bosses/services.h"
#include "core/draw_boss_figures.h"
#include "core/draw_captions.h"
#include "core/draw_chains.h"
#include "core/draw_flat.h"
#include "core/draw_hud.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/text.h"
#include "frontend/services.h"
#include "stages/services.h"

// Runs the objects of a frame in two passes joined by the draw-order list. UpdateObjects empties
// the list, walks the slots, calls the one or two functions the update table gives for each type,
// and appends a key made of depth and slot. DrawObjects then follows the keys in the order the
// list holds them, skips hidden objects, and DrawObjectBySlot chooses the drawing by type code.
// The update pass must therefore come before the draw pass, and a new type usually needs an entry
// in both the table and the switch.
int32_t gDrawOrderList[DRAW_ORDER_CAPACITY];
int gDrawOrderCount = 0;
// A value of 1 lasts until the start of the next update pass, which turns it into 2. From 2
// upwards it lifts the freeze for all objects.
int gHitState = 0;
// Any value but 0 freezes the types IsFreezeExempt does not name, as long as gHitState is below 2.
int gFreezeFlag = 0;

void ClearDrawOrderList() { gDrawOrderCount = 0; }

// Returns -1 when the list is full. UpdateObjects ignores that result, so an object without a key
// is still updated but is not drawn in that frame.
int AppendDrawOrderKey(int z, int slot) {
  // The count is used as an index just below, so a negative one is brought back to 0 first.
  if (gDrawOrderCount < 0) gDrawOrderCount = 0;
  if (gDrawOrderCount >= DRAW_ORDER_CAPACITY) return -1;
  // Depth and slot share one integer; DrawObjects gets the slot back with OrderKeyIndex, so the
  // two helpers must agree on the layout.
  gDrawOrderList[gDrawOrderCount++] = MakeOrderKey(z, slot);
  return 0;
}

// Names the types that go on ageing and updating during a freeze. Whatever is not listed stands
// still, so a new effect that must play through a freeze has to be added here.
bool IsFreezeExempt(int typeCode) {
  switch (typeCode) {
    case OBJ_BOSS17:
    case OBJ_BURST_RING:
    case OBJ_ATTACK_TITLE:
    case OBJ_STAGE_BOUND_EFFECT:
    case OBJ_MAGIC_CIRCLE:
    case OBJ_ORBITING_SPARKS:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- the update table
namespace {

// One line of the source table, copied by ResetUpdateTable into the row its type code selects. If
// a code were listed twice, the later entry would win.
struct UpdateEntry {
  int typeCode;
  UpdateFunction first;
  UpdateFunction second;
  // When not 0, velX and velY are set to 0 after the first function, so the second starts without
  // the velocity the first left. Only OBJ_STATIC_OBSTACLE uses it.
  int clearVelocityBetween;
};

// Every type with an update, its functions in call order.
const UpdateEntry kUpdateEntries[] = {
    {OBJ_LOGO, UpdateLogoScreen, nullptr, 0},
    {OBJ_TITLE_MENU, UpdateTitleScreen, nullptr, 0},
    {OBJ_OPTIONS_MENU, UpdateOptionsScreen, nullptr, 0},
    {OBJ_TITLE_MENU_ITEM, UpdateTitleMenuItem, nullptr, 0},
    {OBJ_HORIZON_STRIP, UpdateHorizonStrip, nullptr, 0},
    {OBJ_HALF_SPEED_LAYER, UpdateHalfSpeedLayer, nullptr, 0},
    {OBJ_FULL_SPEED_LAYER, UpdateFullSpeedLayer, nullptr, 0},
    {OBJ_PLAYER_SHIP, UpdatePlayerShip, nullptr, 0},
    {OBJ_SPARK, UpdateSpark, nullptr, 0},
    {OBJ_DIRECTIONAL_ENEMY, UpdateEnemy, nullptr, 0},
    {OBJ_HUD, UpdateHud, nullptr, 0},
    {OBJ_ROTOR_ENEMY, UpdateEnemy, nullptr, 0},
    {OBJ_FLAT_ENEMY_A, UpdateEnemy, nullptr, 0},
    {OBJ_ROTATED_ENEMY, UpdateEnemy, nullptr, 0},
    {OBJ_CONTINUE_PROMPT, UpdateContinuePrompt, nullptr, 0},
    {OBJ_GAME_OVER, UpdateGameOver, nullptr, 0},
    {OBJ_HIGH_SCORE_TABLE, UpdateHighScoreTable, nullptr, 0},
    {OBJ_NAME_ENTRY, UpdateNameEntry, nullptr, 0},
    {OBJ_PAUSE, UpdatePause, nullptr, 0},
    {OBJ_FLAT_ENEMY_B, UpdateEnemy, nullptr, 0},
    {OBJ_FLAT_ENEMY_C, UpdateEnemy, nullptr, 0},
    {OBJ_FLAT_ENEMY_D, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS_WRECK, UpdateBossWreck, nullptr, 0},
    {OBJ_DEBRIS, UpdateDebris, nullptr, 0},
    {OBJ_EXPLOSION, UpdateDeathExplosion, nullptr, 0},
    {OBJ_GROUND_EXPLOSION, UpdateWorldObject, nullptr, 0},
    {OBJ_BULLET_POP, UpdateDepthMover, nullptr, 0},
    {OBJ_BONUS_TALLY, UpdateBonusTally, nullptr, 0},
    {OBJ_PLAYER_FLYING, UpdatePlayer, nullptr, 0},
    {OBJ_PLAYER_DYING, UpdateDyingPlayer, nullptr, 0},
    {OBJ_PLAYER_HAT, UpdateDroppedHat, nullptr, 0},
    {OBJ_PLAYER_FREE_FLIGHT, UpdateFreeFlightPlayer, nullptr, 0},
    {OBJ_PLAYER_CARRIED, UpdateCarriedPlayer, nullptr, 0},
    {OBJ_SCREEN_FADE, UpdateScreenFade, nullptr, 0},
    {OBJ_RESPAWN_CAPTION, UpdateTimedCaption, nullptr, 0},
    {OBJ_STAGE_CAPTION, UpdateTimedCaption, nullptr, 0},
    {OBJ_FLAT_BOX, UpdateLinearMover, nullptr, 0},
    {OBJ_FLAT_IMAGE, UpdateLinearMover, nullptr, 0},
    {OBJ_TIMED_TEXT_BOX, UpdateTimedTextBox, nullptr, 0},
    {OBJ_IN_PLAY_TEXT_BOX, UpdateInPlayTextBox, nullptr, 0},
    {OBJ_PLAYER_VEHICLE, UpdatePlayerVehicle, nullptr, 0},
    {OBJ_BOSS_HIT_PART, UpdateBossHitPart, nullptr, 0},
    {OBJ_STAGE_FLOW, UpdateStageFlow, nullptr, 0},
    {OBJ_OBSTACLE_1, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_2, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_3, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_4, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_5, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_6, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_7, UpdateWorldObject, nullptr, 0},
    {OBJ_OBSTACLE_8, UpdateWorldObject, nullptr, 0},
    {OBJ_BURST_RING, UpdateBurstRing, nullptr, 0},
    {OBJ_BULLET_1, UpdateDepthMover, nullptr, 0},
    {OBJ_BULLET_2, UpdateDepthMover, nullptr, 0},
    {OBJ_BULLET_3, UpdateDepthMover, nullptr, 0},
    {OBJ_BULLET_4, UpdateDepthMover, nullptr, 0},
    {OBJ_BULLET_5, UpdateDepthMover, nullptr, 0},
    {OBJ_STEERED_BULLET, UpdateEnemy, nullptr, 0},
    {OBJ_BULLET_6, UpdateDepthMover, nullptr, 0},
    {OBJ_ITEM, UpdateWorldObject, nullptr, 0},
    {OBJ_ATTACK_TITLE, UpdateAttackTitle, nullptr, 0},
    {OBJ_ORBITING_SPARKS, UpdateOrbitingSparks, nullptr, 0},
    {OBJ_ENEMY_1, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_2, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_3, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_4, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_5, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_6, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_7, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_8, UpdateEnemy, nullptr, 0},
    {OBJ_ENEMY_9, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS01, UpdateEnemy, UpdateBoss01, 0},
    {OBJ_BOSS_SCENERY, UpdateWorldObject, nullptr, 0},
    {OBJ_BOSS02, UpdateEnemy, UpdateBoss02, 0},
    {OBJ_BOSS02_SHIELD, UpdateBoss02Shield, nullptr, 0},
    {OBJ_DROPPER_ENEMY, UpdateEnemy, UpdateDropperEnemy, 0},
    {OBJ_BOSS03, UpdateEnemy, UpdateBoss03, 0},
    {OBJ_BOSS03_MINION, UpdateEnemy, nullptr, 0},
    {OBJ_FALLING_OBJECT, UpdateFallingObject, nullptr, 0},
    {OBJ_CRAWLER_SPAWNER, UpdateCrawlerSpawner, UpdateWorldObject, 0},
    {OBJ_CRAWLER, UpdateCrawler, nullptr, 0},
    {OBJ_BOSS04_FIRST_FORM, UpdateEnemy, UpdateBoss04FirstForm, 0},
    {OBJ_BOSS04, UpdateEnemy, UpdateBoss04, 0},
    {OBJ_MAGIC_CIRCLE, UpdateMagicCircle, nullptr, 0},
    {OBJ_BOSS05, UpdateEnemy, UpdateBoss05, 0},
    {OBJ_LARGE_ENEMY, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS05_MINION, UpdateBoss05Minion, nullptr, 0},
    {OBJ_TRAIL_EMITTER, UpdateTrailEmitter, UpdateEnemy, 0},
    {OBJ_STATIC_OBSTACLE, UpdateEnemy, UpdateWorldObject, 1},
    {OBJ_BOSS06, UpdateEnemy, UpdateBoss06, 0},
    {OBJ_BOSS06_FIRST_FORM, UpdateEnemy, UpdateBoss06FirstForm, 0},
    {OBJ_BOSS06_SATELLITE, UpdateBoss06Satellite, nullptr, 0},
    {OBJ_PLAYER_TRACKER, UpdatePlayerTracker, UpdateWorldObject, 0},
    {OBJ_BOSS06_MINION, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS07, UpdateEnemy, UpdateBoss07, 0},
    {OBJ_BOSS07_FLASH, UpdateBossFlash, nullptr, 0},
    {OBJ_AFTERIMAGE_MINION, UpdateEnemy, UpdateAfterimageMinion, 0},
    {OBJ_BOSS08, UpdateEnemy, UpdateBoss08, 0},
    {OBJ_BOSS_FLASH, UpdateBossFlash, nullptr, 0},
    {OBJ_BOSS08_FIRST_FORM, UpdateEnemy, UpdateBoss08FirstForm, 0},
    {OBJ_FADE_SPAWNER, UpdateEnemy, UpdateFadeSpawner, 0},
    {OBJ_BOUNCING_MINION, UpdateBouncingMinion, nullptr, 0},
    {OBJ_BOSS09, UpdateEnemy, UpdateBoss09, 0},
    {OBJ_BOSS10, UpdateEnemy, UpdateBoss10, 0},
    {OBJ_DRIFTING_EFFECT, UpdateEnemy, nullptr, 0},
    {OBJ_RING_SHOOTER, UpdateEnemy, UpdateBoss10FirstForm, 0},
    {OBJ_RING_SHOOTER_COMPANION, UpdateEnemy, UpdateBoss10FirstForm, 0},
    {OBJ_BOSS13, UpdateEnemy, UpdateBoss13, 0},
    {OBJ_BOSS13_MINION, UpdateEnemy, nullptr, 0},
    {OBJ_SIDE_EXTENDING_PART, UpdateWorldObject, UpdateSideExtendingPart, 0},
    {OBJ_BOSS11, UpdateEnemy, UpdateBoss11, 0},
    {OBJ_BOSS11_FIRST_FORM, UpdateEnemy, UpdateBoss11FirstForm, 0},
    {OBJ_PLATFORM, UpdateWorldObject, UpdatePlatform, 0},
    {OBJ_ATTACHED_OBJECT, UpdateAttachedObject, nullptr, 0},
    {OBJ_BOSS12, UpdateEnemy, UpdateBoss12, 0},
    {OBJ_GROWING_BEAM, UpdateAttachedObject, UpdateGrowingBeam, 0},
    {OBJ_STAGE_BOUND_EFFECT, UpdateStageBoundEffect, nullptr, 0},
    {OBJ_BOSS12_FIRST_FORM, UpdateBoss12FirstForm, nullptr, 0},
    {OBJ_BOSS14, UpdateEnemy, UpdateBoss14, 0},
    {OBJ_TURRET, UpdateTurret, nullptr, 0},
    {OBJ_BOSS14_EFFECT, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS14_FIRST_FORM, UpdateBoss14FirstForm, nullptr, 0},
    {OBJ_FADING_ATTACHED_PART, UpdateFadingAttachedPart, nullptr, 0},
    {OBJ_BOSS16, UpdateEnemy, UpdateBoss16, 0},
    {OBJ_BOSS15, UpdateEnemy, UpdateBoss15, 0},
    {OBJ_BOSS17, UpdateEnemy, UpdateBoss17, 0},
    {OBJ_BOSS17_BULLET, UpdateDepthMover, nullptr, 0},
    {OBJ_HORIZON_PICTURE, UpdateEnemy, nullptr, 0},
    {OBJ_BOSS15_FIRST_FORM, UpdateEnemy, UpdateBoss15FirstForm, 0},
    {OBJ_BOSS16_BULLET, UpdateBoss16Bullet, nullptr, 0},
    {OBJ_TURRET_SPAWNER, UpdateTurretSpawner, nullptr, 0},
    {OBJ_BOSS18, UpdateEnemy, UpdateBoss18, 0},
    {OBJ_BOSS18_DESCENDER, UpdateBoss18Beam, nullptr, 0},
    {OBJ_BOSS18_SHOOTER, UpdateBoss18Shooter, nullptr, 0},
    {OBJ_BOSS18_SHORT_PART, UpdateBoss18ShortPart, nullptr, 0},
    {OBJ_HOMING_PICKUP, UpdateHomingPickup, nullptr, 0},
    {OBJ_CUT_IN, UpdateCutIn, nullptr, 0},
    {OBJ_BANNER_LETTER, UpdateBannerLetter, nullptr, 0},
    {OBJ_BOSS01_PART, UpdateEnemy, UpdateBoss01Part, 0},
    {OBJ_FLOOR, UpdateFloor, nullptr, 0},
    {OBJ_AIM_CURSOR_PAD, UpdateAimCursorDigital, nullptr, 0},
    {OBJ_AIM_CURSOR_STICK, UpdateAimCursorAnalog, nullptr, 0},
    {OBJ_BANNER_CARRIER, UpdateEnemy, nullptr, 0},
    {OBJ_ATTACK_TIMER, UpdateAttackTimer, nullptr, 0},
    {OBJ_ATTACK_RECORDS_MENU, UpdateAttackRecordsScreen, nullptr, 0},
    {OBJ_MUSIC_ROOM_MENU, UpdateMusicRoomScreen, nullptr, 0},
    {OBJ_REPLAY_MENU, UpdateReplayScreen, nullptr, 0},
    {OBJ_STAGE_SELECT_MENU, UpdateStageSelectScreen, nullptr, 0},
};

// Indexed directly by type code, which spares the pass a search through kUpdateEntries for each
// object. Row 0 stays empty because code 0 marks a free slot.
UpdateRow gUpdateTable[DISPATCH_TYPE_LIMIT];
bool gUpdateTableReady = false;

void EnsureUpdateTable() {
  // Builds the table on first use only. Later calls leave it alone, so a row changed through
  // GetUpdateRow keeps its change until ResetUpdateTable runs.
  if (!gUpdateTableReady) ResetUpdateTable();
}

}  // namespace

void ResetUpdateTable() {
  // Empty every row first: a type without an entry must end with null functions, and changes made
  // through GetUpdateRow must not survive a reset.
  for (UpdateRow& row : gUpdateTable) row = UpdateRow{nullptr, nullptr, 0};
  for (const UpdateEntry& e : kUpdateEntries) {
    // The code becomes an array index, so an entry outside 1..DISPATCH_TYPE_LIMIT - 1 is left out
    // instead of being written beyond the table.
    if (e.typeCode > 0 && e.typeCode < DISPATCH_TYPE_LIMIT) {
      gUpdateTable[e.typeCode] = UpdateRow{e.first, e.second, e.clearVelocityBetween};
    }
  }
  gUpdateTableReady = true;
}

// Gives the live row, not a copy, so a write through the pointer changes how objects of that type
// are updated from their next dispatch on. The result is never null.
UpdateRow* GetUpdateRow(int typeCode) {
  EnsureUpdateTable();
  static UpdateRow none{nullptr, nullptr, 0};
  if (typeCode <= 0 || typeCode >= DISPATCH_TYPE_LIMIT) {
    // Codes out of range share this one spare row. It is emptied at each such call, so nothing
    // written to it earlier is seen again, and the update pass never reads it.
    none = UpdateRow{nullptr, nullptr, 0};
    return &none;
  }
  return &gUpdateTable[typeCode];
}

// ---------------------------------------------------------------- the update pass
int UpdateObjects() {
  // The loop below reads gUpdateTable directly, without GetUpdateRow, so the table must be ready
  // before it starts.
  EnsureUpdateTable();
  // The keys of the previous pass must go, or its objects would be listed a second time beside the
  // new ones.
  ClearDrawOrderList();
  // This happens once, before the loop. If an update sets gHitState to 1 during the pass, it stays
  // 1 for the slots that follow, and the freeze lifts only with the next pass.
  if (gHitState == 1) gHitState = 2;
  // Remembered so that the check at the end of the loop can tell whether an object's update has
  // just started a new run.
  const int newRunStarts = gNewRunStarts;
  // Slots go in rising order and are read live. An object created during the pass in a higher slot
  // is updated and listed in the same frame; one placed in a slot already passed waits for the
  // next frame.
  for (int slot = 0; slot < OBJECT_SLOT_COUNT; ++slot) {
    ObjectSlot& s = gObjectSlots[slot];
    // Both functions are chosen by this code, even if the first one changes the slot's type. The
    // draw pass reads the type again and so goes by the new one.
    const int type = s.typeCode;  // as found when the loop arrives here
    if (type == 0) continue;
    // A stop holds no one who is down: the fallen player gets up (or hands
    // over to the continue prompt or the game over) and pause works as in
    // any fall, and the stop goes on once the player is back.
    if (gFreezeFlag != 0 && gHitState < 2 && !IsFreezeExempt(type)) {
      AppendDrawOrderKey(s.z, slot);  // frozen: not aged, not updated, still drawn
      continue;
    }
    // Count up modulo 65536 with the sign of the dividend: a negative count
    // climbs toward 0.
    s.frameCount = static_cast<int32_t>((static_cast<int64_t>(s.frameCount) + 1) % 65536);
    // A negative or too large code gets no update, but the object has already been aged and still
    // receives a draw key.
    if (type > 0 && type < DISPATCH_TYPE_LIMIT) {
      // The row is copied, so a change to the table made inside the first function does not affect
      // the second call for this object.
      const UpdateRow row = gUpdateTable[type];
      if (row.first) row.first(slot);
      if (row.clearVelocityBetween) {
        gObjectSlots[slot].velX = 0;
        gObjectSlots[slot].velY = 0;
      }
      // There is no new look at the slot between the calls: the second function runs even when the
      // first has freed the slot or changed its type.
      if (row.second) row.second(slot);
    }
    // The key is added even if the update has freed the slot. That does no harm in the draw pass,
    // where type code 0 matches no case.
    AppendDrawOrderKey(gObjectSlots[slot].z, slot);  // depth after the update
    // A menu that started a recorded run or a playback has rebuilt the
    // table: the run's objects begin with the next frame, whichever slot the
    // menu had, so a recording and its playback start alike.
    if (gNewRunStarts != newRunStarts &&
        (gReplayState == REPLAY_RECORD_START || gReplayState == REPLAY_PLAYBACK_START)) {
      // The remaining slots are neither aged, updated nor listed in this frame, while keys already
      // appended stay. The counter must have changed during this pass and the replay state must be
      // one of the two starts; a run started in any other state lets the loop finish.
      break;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- the draw dispatch
int DrawObjectBySlot(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  switch (s->typeCode) {
    case OBJ_LOGO: DrawBlendedSprite2D(slot, s->alpha, s->blendMode); break;
    // The sky backdrop, banking ship, flat sprites A and B and sparkle have no entry in
    // kUpdateEntries. The update pass ages and lists them, and their case here does the rest.
    case OBJ_SKY_BACKDROP: DrawSkyBackdrop(slot); break;
    case OBJ_TITLE_MENU: DrawTitleScreen(slot); break;
    case OBJ_OPTIONS_MENU: DrawOptionsScreen(slot); break;
    case OBJ_TITLE_MENU_ITEM: DrawBlendedSprite3D(slot, s->alpha, s->blendMode); break;
    case OBJ_BANKING_SHIP: DrawBankingShip(slot); break;
    case OBJ_HORIZON_STRIP: DrawHorizonStrip(slot); break;
    case OBJ_HALF_SPEED_LAYER:
    case OBJ_FULL_SPEED_LAYER: DrawWrappingLayer(slot); break;
    case OBJ_PLAYER_SHIP: DrawPlayerShip(slot); break;
    case OBJ_SPARK:
    case OBJ_FLAT_ENEMY_A:
    case OBJ_FLAT_ENEMY_B:
    case OBJ_FLAT_ENEMY_C:
    case OBJ_FLAT_ENEMY_D:
    case OBJ_FLAT_SPRITE_A:
    case OBJ_FLAT_SPRITE_B: DrawSprite2D(slot); break;
    case OBJ_DIRECTIONAL_ENEMY: DrawDirectionalSprite(slot); break;
    case OBJ_HUD: DrawHud(slot); break;
    case OBJ_ROTOR_ENEMY: DrawRotorSprite(slot); break;
    case OBJ_ROTATED_ENEMY:
    case OBJ_PAUSE: DrawRotatedSpriteWithShadow(slot); break;
    case OBJ_CONTINUE_PROMPT: DrawContinuePrompt(slot); break;
    case OBJ_GAME_OVER: DrawGameOver(slot); break;
    case OBJ_HIGH_SCORE_TABLE:
    case OBJ_NAME_ENTRY: DrawHighScoreTable(slot); break;
    case OBJ_DEBRIS:
    case OBJ_BURST_RING:
    case OBJ_MAGIC_CIRCLE:
    case OBJ_AFTERIMAGE_MINION:
    case OBJ_BOSS_FLASH:
    case OBJ_DRIFTING_EFFECT:
    case OBJ_BOSS14_EFFECT:
    case OBJ_FADING_ATTACHED_PART:
    case OBJ_BANNER_LETTER: DrawBlendedSprite3D(slot, s->alpha, s->blendMode); break;
    case OBJ_EXPLOSION:
    case OBJ_GROUND_EXPLOSION:
    case OBJ_BULLET_POP:
    case OBJ_PLAYER_HAT:
    case OBJ_ORBITING_SPARKS:
    case OBJ_BOSS03_MINION:
    case OBJ_ATTACHED_OBJECT: DrawSprite3D(slot); break;
    case OBJ_SPARKLE: DrawSparkle(slot); break;
    case OBJ_BONUS_TALLY: DrawBonusTally(slot); break;
    case OBJ_PLAYER_FLYING: DrawPlayer(slot); break;
    case OBJ_PLAYER_DYING: DrawDyingPlayer(slot); break;
    case OBJ_PLAYER_FREE_FLIGHT: DrawFreeFlightPlayer(slot); break;
    case OBJ_SCREEN_FADE: DrawScreenFade(slot); break;
    case OBJ_RESPAWN_CAPTION: DrawRespawnCaption(slot); break;
    case OBJ_STAGE_CAPTION: DrawStageCaption(slot); break;
    case OBJ_FLAT_BOX: DrawBoxObject(slot); break;
    case OBJ_FLAT_IMAGE: DrawImageObject(slot); break;
    case OBJ_TIMED_TEXT_BOX:
    // The slot's state is passed as the number of glyphs to show, so a state of 5 draws the first
    // five and a rising state reveals the text bit by bit. Both types draw the single gTextBox, so
    // two such objects alive together show the same text.
    case OBJ_IN_PLAY_TEXT_BOX: DrawTextBox(gTextBox, s->layer, s->state, s->x, s->y); break;
    case OBJ_PLAYER_VEHICLE: DrawPlayerVehicle(slot); break;
    case OBJ_BOSS_HIT_PART: DrawHitShape(slot); break;
    case OBJ_BULLET_5:
    case OBJ_STEERED_BULLET:
    case OBJ_BOSS16: DrawBlendedSprite3DWithShadow(slot, s->alpha, s->blendMode); break;
    case OBJ_ENEMY_1:
    // The blend mode is fixed at 1 here, and at 2 for the turret below; the slot's own blendMode
    // has no effect on these types, only its alpha.
    case OBJ_ENEMY_9: DrawBlendedSprite3DWithShadow(slot, s->alpha, 1); break;
    case OBJ_TURRET: DrawBlendedSprite3DWithShadow(slot, s->alpha, 2); break;
    case OBJ_ATTACK_TITLE: DrawAttackTitle(slot); break;
    case OBJ_BOSS01: DrawBoss01(slot); break;
    case OBJ_BOSS02_SHIELD: DrawBoss02Shield(slot); break;
    case OBJ_BOSS06_FIRST_FORM: DrawBoss06FirstForm(slot); break;
    case OBJ_BOSS06_SATELLITE: DrawBoss06Satellite(slot); break;
    case OBJ_BOSS07: DrawBoss07(slot); break;
    case OBJ_BOSS07_FLASH: DrawBoss07Flash(slot); break;
    case OBJ_BOSS08_FIRST_FORM:
      // Two draws for one object: the sprite with its shadow is queued first, then the form's own
      // drawing.
      DrawSprite3DWithShadow(slot);
      DrawBoss08FirstForm(slot);
      break;
    case OBJ_FADE_SPAWNER: DrawFadeSpawner(slot, s->timer); break;
    case OBJ_SIDE_EXTENDING_PART: DrawSideExtendingPart(slot); break;
    case OBJ_GROWING_BEAM: DrawGrowingBeam(slot); break;
    case OBJ_STAGE_BOUND_EFFECT:
      // State 0 draws the effect in depth, any other state flat on the screen, with the same alpha
      // and blend mode.
      if (s->state == 0) {
        DrawBlendedSprite3D(slot, s->alpha, s->blendMode);
      } else {
        DrawBlendedSprite2D(slot, s->alpha, s->blendMode);
      }
      break;
    case OBJ_BOSS12_FIRST_FORM:
    case OBJ_BOSS14_FIRST_FORM: DrawBossFirstForm(slot); break;
    case OBJ_BOSS17_BULLET: DrawAimedBullet(slot); break;
    case OBJ_HORIZON_PICTURE: DrawHorizonPicture(slot); break;
    case OBJ_BOSS18_DESCENDER: DrawBoss18Beam(slot); break;
    case OBJ_CUT_IN: DrawBlendedSprite2D(slot, s->alpha, s->blendMode); break;
    case OBJ_BOSS01_PART: DrawBoss01Part(slot); break;
    case OBJ_FLOOR: DrawFloor(slot); break;
    case OBJ_ATTACK_TIMER: DrawAttackTimer(slot); break;
    case OBJ_ATTACK_RECORDS_MENU: DrawAttackRecordsScreen(slot); break;
    case OBJ_MUSIC_ROOM_MENU: DrawMusicRoomScreen(slot); break;
    case OBJ_REPLAY_MENU: DrawReplayScreen(slot); break;
    case OBJ_STAGE_SELECT_MENU: DrawStageSelectScreen(slot); break;
    // Every remaining object in depth with its floor shadow.
    case OBJ_BOSS_WRECK:
    case OBJ_PLAYER_CARRIED:
    case OBJ_OBSTACLE_1:
    case OBJ_OBSTACLE_2:
    case OBJ_OBSTACLE_3:
    case OBJ_OBSTACLE_4:
    case OBJ_OBSTACLE_5:
    case OBJ_OBSTACLE_6:
    case OBJ_OBSTACLE_7:
    case OBJ_OBSTACLE_8:
    case OBJ_BULLET_1:
    case OBJ_BULLET_2:
    case OBJ_BULLET_3:
    case OBJ_BULLET_4:
    case OBJ_BULLET_6:
    case OBJ_ITEM:
    case OBJ_ENEMY_2:
    case OBJ_ENEMY_3:
    case OBJ_ENEMY_4:
    case OBJ_ENEMY_5:
    case OBJ_ENEMY_6:
    case OBJ_ENEMY_7:
    case OBJ_ENEMY_8:
    case OBJ_BOSS_SCENERY:
    case OBJ_BOSS02:
    case OBJ_DROPPER_ENEMY:
    case OBJ_BOSS03:
    case OBJ_FALLING_OBJECT:
    case OBJ_CRAWLER_SPAWNER:
    case OBJ_CRAWLER:
    case OBJ_BOSS04_FIRST_FORM:
    case OBJ_BOSS04:
    case OBJ_BOSS05:
    case OBJ_LARGE_ENEMY:
    case OBJ_BOSS05_MINION:
    case OBJ_TRAIL_EMITTER:
    case OBJ_STATIC_OBSTACLE:
    case OBJ_BOSS06:
    case OBJ_PLAYER_TRACKER:
    case OBJ_BOSS06_MINION:
    case OBJ_BOSS08:
    case OBJ_BOUNCING_MINION:
    case OBJ_BOSS09:
    case OBJ_BOSS10:
    case OBJ_RING_SHOOTER:
    case OBJ_RING_SHOOTER_COMPANION:
    case OBJ_BOSS13:
    case OBJ_BOSS13_MINION:
    case OBJ_BOSS11:
    case OBJ_BOSS11_FIRST_FORM:
    case OBJ_PLATFORM:
    case OBJ_BOSS12:
    case OBJ_BOSS14:
    case OBJ_BOSS15:
    case OBJ_BOSS17:
    case OBJ_BOSS15_FIRST_FORM:
    case OBJ_BOSS16_BULLET:
    case OBJ_TURRET_SPAWNER:
    case OBJ_BOSS18:
    case OBJ_BOSS18_SHOOTER:
    case OBJ_BOSS18_SHORT_PART:
    case OBJ_HOMING_PICKUP: DrawSprite3DWithShadow(slot); break;
    // A type left out of this switch is updated and listed but stays invisible, with no error.
    default: break;  // 0, the stage flow, the cursors, the banner carrier, unknown codes
  }
  return 0;
}

int DrawObjects() {
  // The capacity is tested as well as the count because the count is a plain global; a value
  // beyond the list must not lead to reads past its end.
  for (int i = 0; i < gDrawOrderCount && i < DRAW_ORDER_CAPACITY; ++i) {
    const int slot = OrderKeyIndex(gDrawOrderList[i]);
    ObjectSlot* s = SlotAt(slot);
    if (!s) continue;
    // Only the value 1 hides an object. The update pass does not look at this field, so a dormant
    // object is still aged, updated and listed.
    if (s->dormant == 1) continue;
    // A period of 0 or less never blinks (the remainder would be undefined).
    if (s->blinkPeriod > 0 && s->frameCount % s->blinkPeriod == 1) continue;
    DrawObjectBySlot(slot);
  }
  return 0;
}
