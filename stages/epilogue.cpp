// The epilogue of the final stage: the spare lives paid out as score, two
// pages of story that type themselves out, the fade to black, the backdrop
// layers lowered, the clear counted and the ending roll started. It runs in
// the final stage's flow object, after the interlude that follows the last
// boss, and in the boss rush's the same way.
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/text.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

// The pages. Every line is 34 glyphs; "@n" picks font set n, "@ " ends the
// text and "]" is drawn as the quotation mark. The first page is the same
// in both runs but for the thought on its line 9.
#define EPILOGUE_PAGE_1_OPENING                 \
  "      @4THE LAST BATTLE             "        \
  "@3                                  "        \
  "THE BATTLE WAS OVER AT LAST. THE  "          \
  "STOLEN TREASURE WAS BACK WHERE IT "          \
  "BELONGED; AND PEACE HAD RETURNED  "          \
  "TO THE LAND ONCE MORE.            "          \
  "YET ONE THING WOULD NOT LEAVE HER:"          \
  "THE RINGLEADER BORE HER OWN NAME. "
#define EPILOGUE_PAGE_1_CLOSING                 \
  "@3SHE LOOKED UP AT THE QUIET SKY AND"        \
  "WONDERED FOR A LONG TIME. NOBODY  "          \
  "WAS LEFT TO GIVE HER AN ANSWER.   "          \
  "THE WIND BLEW SOFTLY OVER THE     "          \
  "FIELDS SHE HAD FOUGHT FOR.  @ "

const char kEpiloguePage1[] =
    EPILOGUE_PAGE_1_OPENING "@1]WHY WOULD SHE TAKE MY NAME?]     " EPILOGUE_PAGE_1_CLOSING;
// The boss rush's: one word of the thought differs.
const char kEpiloguePage1Rush[] =
    EPILOGUE_PAGE_1_OPENING "@1]WHY WOULD SHE STEAL MY NAME?]    " EPILOGUE_PAGE_1_CLOSING;

#undef EPILOGUE_PAGE_1_OPENING
#undef EPILOGUE_PAGE_1_CLOSING

const char kEpiloguePage2[] =
    "@3THE RINGLEADER WANTED THE POWER OF"
    "THE TREASURE TO MAKE A NEW LAND.  "
    "                                  "
    "@1]A NEW LAND... WHAT DID SHE MEAN  "
    "BY IT? MAYBE I WILL NEVER KNOW...]"
    "@3                                  "
    "SHE WAS FAR TOO TIRED TO THINK    "
    "ABOUT IT ANY LONGER. THE QUESTION "
    "COULD WAIT FOR ANOTHER DAY.       "
    "SHE TURNED HER CRAFT TOWARD HOME. "
    "A WARM MEAL WAS WAITING FOR HER;  "
    "AND AFTER THAT A LONG AND DEEP    "
    "SLEEP. TOMORROW COULD TAKE CARE OF"
    "ITSELF.                    @ ";

static_assert(sizeof(kEpiloguePage1) == 481 && sizeof(kEpiloguePage1Rush) == 481);
static_assert(sizeof(kEpiloguePage2) == 478);

namespace {

enum {
  LIVES_BONUS = 100000,
  BONUS_PERIOD = 10,
  PAGE_FRAMES = 900,
  PAGE_LAYER = 1900,
  PAGE_X = 24, PAGE_Y = 28,
  PAGE_ADVANCE = 8, PAGE_LINE_HEIGHT = 12, PAGE_GLYPHS_PER_LINE = 34,
  DARK_WAIT = 240,
  HUD_NO_EXTENDS = 999,
  NEXT_STAGE = 99,
};

// Removes the screen fade the flow keeps in save2, if that slot still holds one.
void RemoveKeptFade(const ObjectSlot& flow) {
  ObjectSlot* fade = SlotAt(flow.save2);
  if (fade != nullptr && fade->typeCode == OBJ_SCREEN_FADE) fade->typeCode = OBJ_NONE;
}

// Goes on to the next state and shows a page in a timed text box that
// counts as classed while it stands, so the next wait lasts as long as it.
void ShowPage(ObjectSlot& flow, const char* text) {
  flow.subState += 1;
  flow.stateTimer = 0;
  ResetTextBox(gTextBox);
  ConvertTextToGlyphs(gTextBox, text);
  gTextBox.advanceX = PAGE_ADVANCE;
  gTextBox.lineHeight = PAGE_LINE_HEIGHT;
  gTextBox.glyphsPerLine = PAGE_GLYPHS_PER_LINE;
  ObjectSlot* box = SlotAt(CreateObject(OBJ_TIMED_TEXT_BOX, PAGE_X, PAGE_Y, 0));
  if (box == nullptr) return;
  box->speed = 1;
  box->stateTimer = PAGE_FRAMES;
  box->layer = PAGE_LAYER;
  box->hitClass = HIT_CLASS_ENEMY;
}

// One life turned into score every 10 frames; true once none is left.
bool PayLivesBonus(const ObjectSlot& flow) {
  if (IsMultiple(flow.frameCount, BONUS_PERIOD) && gLives > 0) {
    // No extend may come of it.
    ObjectSlot* hud = SlotAt(gScoreWatcherSlot);
    if (hud != nullptr && hud->typeCode == OBJ_HUD) hud->state = HUD_NO_EXTENDS;
    gLives -= 1;
    gScore = WrapAdd(gScore, LIVES_BONUS);
    PlaySound(SE_TALLY);
  }
  return gLives <= 0;
}

}  // namespace

const char* EpiloguePageText(int page, int stage) {
  if (page == 0) return stage == 98 ? kEpiloguePage1Rush : kEpiloguePage1;
  if (page == 1) return kEpiloguePage2;
  return nullptr;
}

bool IsEpilogueState(int subState) {
  return (subState >= EPILOGUE_BONUS && subState <= EPILOGUE_DARK) ||
         subState == EPILOGUE_SINKING || subState == EPILOGUE_HAND_OVER;
}

bool RunEpilogueState(int flowSlot) {
  ObjectSlot* fp = SlotAt(flowSlot);
  if (fp == nullptr || !IsEpilogueState(fp->subState)) return false;
  ObjectSlot& flow = *fp;
  switch (flow.subState) {
    case EPILOGUE_BONUS:
      if (PayLivesBonus(flow) && !AnyClassedObject()) {
        ShowPage(flow, EpiloguePageText(0, gStageNumber));
      }
      break;
    case EPILOGUE_PAGE_1:
      if (!AnyClassedObject()) ShowPage(flow, EpiloguePageText(1, gStageNumber));
      break;
    case EPILOGUE_PAGE_2: {
      if (AnyClassedObject()) break;
      RemoveKeptFade(flow);
      // From clear to near-black, 2 a frame.
      const int fade = CreateObject(OBJ_SCREEN_FADE, 0, 2, 255);
      if (ObjectSlot* f = SlotAt(fade)) f->colour = static_cast<int32_t>(gColours[5]);
      flow.save2 = fade;
      flow.stateTimer = 0;
      flow.subState = EPILOGUE_DARK;
      break;
    }
    case EPILOGUE_DARK:
      flow.stateTimer += 1;
      if (flow.stateTimer < DARK_WAIT) break;
      SetBackdropLayersState(LAYER_SINKING);
      flow.stateTimer = 0;
      flow.subState = EPILOGUE_SINKING;
      break;
    case EPILOGUE_SINKING:
      if (!BackdropLayersHidden()) break;
      flow.subState = EPILOGUE_HAND_OVER;
      [[fallthrough]];
    case EPILOGUE_HAND_OVER:
      RemoveKeptFade(flow);
      RecordStageClear(gStageNumber);
      gStageNumber = NEXT_STAGE;
      StartStage(flowSlot, 0);
      break;
    default: break;
  }
  return true;
}
