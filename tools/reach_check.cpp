#include "tools/reach_check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/player_state.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/timeline_files.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

namespace {

enum { BOSS_COUNT = 18, FINAL_STAGE = 18 };

// The type of each boss by its number (1..18).
constexpr int kBossTypes[BOSS_COUNT + 1] = {
    0,          OBJ_BOSS01, OBJ_BOSS02, OBJ_BOSS03, OBJ_BOSS04, OBJ_BOSS05, OBJ_BOSS06,
    OBJ_BOSS07, OBJ_BOSS08, OBJ_BOSS09, OBJ_BOSS10, OBJ_BOSS11, OBJ_BOSS12, OBJ_BOSS13,
    OBJ_BOSS14, OBJ_BOSS15, OBJ_BOSS16, OBJ_BOSS17, OBJ_BOSS18};

// Which objects of a type are targets: all of them, those whose state or
// subState holds a value (the head of a chain, the core of a giant), or the
// one whose slot a column of the boss work's slot row holds.
enum { PICK_ALL, PICK_STATE, PICK_SUB_STATE, PICK_WORK_SLOT };

struct Target {
  int type;
  int pick;
  int value;
};

// What has to be brought down in attack 0 of the bosses that open with
// something other than themselves: a shield, a minion, a carrier, a first
// form. Every other attack's target is the boss. Some of these the lock-on
// never takes: the player's straight shots bring them down.
struct OpeningTarget {
  int boss;
  Target target;
  bool byShots;
};
constexpr OpeningTarget kOpeningTargets[] = {
    // Obstacles: the lock-on takes only enemies.
    {2, {OBJ_BOSS02_SHIELD, PICK_ALL, 0}, true},
    {3, {OBJ_BOSS03_MINION, PICK_WORK_SLOT, 1}, true},  // the minion whose fall ends the attack
    {4, {OBJ_BOSS04_FIRST_FORM, PICK_WORK_SLOT, BOSS_WORK_BOSS}, false},  // the chain's leader
    // The carrier stands on the ground line, and its lock-on point (the
    // lower right corner of its picture) lies there, below the lowest
    // centre the player reaches; its tall box takes straight shots.
    {5, {OBJ_LARGE_ENEMY, PICK_ALL, 0}, true},
    {6, {OBJ_BOSS06_FIRST_FORM, PICK_ALL, 0}, false},
    {8, {OBJ_BOSS08_FIRST_FORM, PICK_ALL, 0}, false},
    {10, {OBJ_RING_SHOOTER, PICK_ALL, 0}, false},
    {11, {OBJ_BOSS11_FIRST_FORM, PICK_STATE, 0}, false},      // the head
    {12, {OBJ_BOSS12_FIRST_FORM, PICK_SUB_STATE, 0}, false},  // the core
    {13, {OBJ_BOSS13_MINION, PICK_ALL, 0}, true},             // never locked on to
    {14, {OBJ_BOSS14_FIRST_FORM, PICK_SUB_STATE, 0}, false},  // the six heads
    {15, {OBJ_BOSS15_FIRST_FORM, PICK_STATE, 0}, false},      // the two heads
};

const OpeningTarget* OpeningOf(int boss, int attack) {
  if (attack != 0) return nullptr;
  for (const OpeningTarget& o : kOpeningTargets) {
    if (o.boss == boss) return &o;
  }
  return nullptr;
}

Target TargetOf(int boss, int attack) {
  const OpeningTarget* o = OpeningOf(boss, attack);
  return o != nullptr ? o->target : Target{kBossTypes[boss], PICK_ALL, 0};
}

// Whether the lock-on would take the object now, by the point its draw
// recorded (lockState 1, or 2 with a shot homing on it; an object the draws
// never mark, such as boss 13's minions with 3, is never taken).
bool LockableNow(const ObjectSlot& s) {
  return (s.lockState == 1 || s.lockState == 2) && WithinLockOnReach(s.screenX, s.screenY);
}

bool IsTarget(const Target& t, int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  if (s.typeCode != t.type) return false;
  switch (t.pick) {
    case PICK_STATE: return s.state == t.value;
    case PICK_SUB_STATE: return s.subState == t.value;
    case PICK_WORK_SLOT: return gBossWork[BOSS_WORK_SLOTS][t.value] == slot;
    default: return true;
  }
}

// The boss's last attack in this stage: it has no phase change after it,
// so bringing it down means bringing its hit points to 0.
int LastAttack(int boss, int stage) {
  if (boss == 7 && stage == 14) return 5;   // the mid-boss
  if (boss == 16 && stage == 16) return 4;  // the mid-boss
  if (boss == 17 && stage == 17) return 5;  // the mid-boss
  switch (boss) {
    case 1: return 1;
    case 8: return 6;
    case 18: return 7;
    default: return 3;
  }
}

// The timeline codes that begin a stage's boss phases (its bosses, first
// forms, mid-bosses, visits and recalls, and stage 17's horizon picture,
// which its flow takes away at the end); everything else is left out.
struct StagePhaseCodes {
  int stage;
  int codes[4];
};
constexpr StagePhaseCodes kPhaseCodes[] = {
    {1, {20}},          {2, {20}},          {3, {50}},          {4, {50}},
    {5, {50}},          {7, {49, 48, 50}},  {8, {50}},          {9, {51, 62, 50}},
    {10, {51, 50}},     {11, {51, 50}},     {12, {51, 50}},     {14, {52, 51, 50}},
    {15, {50}},         {16, {52, 51, 50}}, {17, {53, 52, 51, 50}},
};
const int* gPhaseCodes = nullptr;  // of the stage being measured

bool IsPhaseCode(int code) {
  if (gPhaseCodes == nullptr || code == 0) return false;
  for (int i = 0; i < 4; ++i) {
    if (gPhaseCodes[i] == code) return true;
  }
  return false;
}

const int* PhaseCodesOf(int stage) {
  for (const StagePhaseCodes& p : kPhaseCodes) {
    if (p.stage == stage) return p.codes;
  }
  return nullptr;
}

int BossPhaseEvents(int code, int x, int y, int z) {
  return IsPhaseCode(code) ? RunStageEvent(code, x, y, z) : -1;
}

// With nothing classed in the field, the play-head goes straight to the
// next boss-phase record (the flow reads it in this frame).
void SkipToNextPhase() {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return;
  const int state = flow->subState;
  if (state != FLOW_TIMELINE && state != 10 && state != 11) return;
  if (AnyClassedObject()) return;
  const int from = std::clamp(gTimelineIndex, 0, TIMELINE_EVENT_COUNT - 1);
  for (int i = from; i < TIMELINE_EVENT_COUNT; ++i) {
    if (IsPhaseCode(gTimeline[i].code)) {
      gTimelineIndex = i;
      return;
    }
  }
}

// The box the flying player's centre can reach.
struct Reach {
  int left, top, right, bottom;
};
Reach PlayerReach() {
  const ImageSet& set = ImageSetFor(OBJ_PLAYER_FLYING);
  const int w = set.width;
  const int h = set.height;
  return {w / 2, h / 2, FIELD_WIDTH - w + w / 2, FIELD_HEIGHT - h + h / 2};
}

// Keeps the player in the fight: it cannot be hit while its guard is up.
void GuardPlayer() {
  ObjectSlot* p = SlotAt(gInputSlot);
  if (p != nullptr && p->typeCode == OBJ_PLAYER_FLYING) p->guard = GUARD_BOUNCE_BLINK;
}

// Presses the pad directions that bring the aim cursor to (x, y).
constexpr int kDeadBand = 24;  // half the cursor's step
void SteerTo(int x, int y) {
  int bits = 0;
  if (x > gAimX + kDeadBand) bits |= BTN_RIGHT;
  if (x < gAimX - kDeadBand) bits |= BTN_LEFT;
  if (y > gAimY + kDeadBand) bits |= BTN_DOWN;
  if (y < gAimY - kDeadBand) bits |= BTN_UP;
  HeadlessSetPadBits(bits);
}

// The attack being measured and what the check does in it.
class AttackWatch {
 public:
  AttackWatch(int stage, const ReachOptions& options) : stage_(stage), options_(options) {}

  // Before a frame: the player's steering and, once the window has
  // closed, the damage.
  void BeforeFrame() {
    HeadlessSetPadBits(0);
    if (current_ < 0) return;
    const Target t = TargetOf(boss_, attack_);
    if (options_.follow) {
      const int slot = NearestTarget(t);
      if (slot >= 0) {
        const Reach r = PlayerReach();
        const ObjectSlot& s = gObjectSlots[slot];
        SteerTo(std::clamp(s.screenX, r.left, r.right), std::clamp(s.screenY, r.top, r.bottom));
      }
    }
    if (framesInAttack_ >= options_.framesPerAttack && !spent_) Damage(t);
  }

  // After a frame: a new attack, and the measurement.
  void AfterFrame(ReachRun& run) {
    const ObjectSlot* timer = SlotAt(gAttackTimerSlot);
    if (timer == nullptr || timer->typeCode != OBJ_ATTACK_TIMER) return;
    const int boss = timer->save1;
    const int attack = timer->save2;
    const bool known = boss >= 1 && boss <= BOSS_COUNT && attack >= 0 && attack <= 7;
    // An attack started again (boss 2's arrival step comes round again
    // while its shield stands) goes on as the same attack.
    if (known && (current_ < 0 || boss != boss_ || attack != attack_)) {
      const OpeningTarget* opening = OpeningOf(boss, attack);
      run.attacks.push_back(AttackReach{
          .boss = boss, .attack = attack, .byShots = opening != nullptr && opening->byShots});
      current_ = static_cast<int>(run.attacks.size()) - 1;
      boss_ = boss;
      attack_ = attack;
      framesInAttack_ = 0;
      spent_ = false;
      lastHitPoints_ = -1;
      outNow_ = 0;
      sinceNewAttack_ = 0;
    }
    ++sinceNewAttack_;
    if (current_ < 0) return;
    AttackReach& a = run.attacks[current_];
    if (framesInAttack_ >= options_.framesPerAttack) return;
    ++framesInAttack_;
    a.windowFull = framesInAttack_ >= options_.framesPerAttack;
    const Target t = TargetOf(boss_, attack_);
    bool present = false;
    bool within = false;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (!IsTarget(t, i)) continue;
      present = true;
      within = within || LockableNow(gObjectSlots[i]);
    }
    if (!present) return;
    ++a.frames;
    if (within) {
      ++a.lockable;
      outNow_ = 0;
    } else {
      ++outNow_;
      a.longestOut = std::max(a.longestOut, outNow_);
    }
    a.openOut = outNow_;
  }

  // Frames since the last attack began.
  int SinceNewAttack() const { return sinceNewAttack_; }

 private:
  int NearestTarget(const Target& t) const {
    int best = -1;
    int64_t bestDistance = 0;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (!IsTarget(t, i) || gObjectSlots[i].lockState == 0) continue;
      const int64_t dx = static_cast<int64_t>(gObjectSlots[i].screenX) - gAimX;
      const int64_t dy = static_cast<int64_t>(gObjectSlots[i].screenY) - gAimY;
      const int64_t d = dx * dx + dy * dy;
      if (best < 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return best;
  }

  // One hit point off every target per frame. The boss keeps its last one
  // until its phase change comes (it tests only in some states), except in
  // its last attack; a first form goes down to 0. Hit points that come back
  // without a new attack (a boss that withdraws) end the damage.
  void Damage(const Target& t) {
    const bool boss = t.type == kBossTypes[boss_];
    const int floor = boss && attack_ != LastAttack(boss_, stage_) ? 1 : 0;
    int64_t before = 0;
    int64_t after = 0;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (!IsTarget(t, i)) continue;
      ObjectSlot& s = gObjectSlots[i];
      before += s.hitPoints;
      if (s.hitPoints > floor) s.hitPoints -= 1;
      after += s.hitPoints;
    }
    if (lastHitPoints_ >= 0 && before > lastHitPoints_) {
      spent_ = true;
      return;
    }
    lastHitPoints_ = after;
  }

  int stage_;
  ReachOptions options_;
  int current_ = -1;
  int boss_ = 0;
  int attack_ = 0;
  int framesInAttack_ = 0;
  int outNow_ = 0;
  int sinceNewAttack_ = 0;
  bool spent_ = false;
  int64_t lastHitPoints_ = -1;
};

constexpr int kStartClock = 5000000;

// The final stage is over once its flow has gone past the last boss: the
// interlude (state 37) and the epilogue after it.
constexpr int kInterludeState = 37;
bool FinalStageOver() {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  return flow != nullptr && flow->typeCode == OBJ_STAGE_FLOW &&
         flow->subState >= kInterludeState && flow->subState != FLOW_START_WAIT;
}

}  // namespace

bool WithinLockOnReach(int x, int y) {
  const Reach r = PlayerReach();
  const int cx = std::clamp(x, r.left, r.right);
  const int cy = std::clamp(y, r.top, r.bottom);
  return GetDistance(cx, cy, x, y) < LOCK_ON_REACH;
}

ReachRun MeasureStageReach(int stage, const ReachOptions& options) {
  ReachRun run;
  run.stage = stage;
  // As a new program, with the same clock (and so the same random draws)
  // every time.
  EndPlatform();
  ClearObjectsExcept(-1);
  SetHostKind(HOST_HEADLESS);
  HeadlessSetClock(kStartClock);
  if (StartGame() != 0) return run;
  const int skipRaster = gSkipRaster;
  gSkipRaster = 1;
  gStageNumber = stage;
  gDifficulty = options.difficulty;
  StartStage(0, 1);
  gPhaseCodes = options.wholeTimeline ? nullptr : PhaseCodesOf(stage);
  if (!options.wholeTimeline) SetStageEventRunner(BossPhaseEvents);
  AttackWatch watch(stage, options);
  // A stage that starts no attack for this long after its last one began
  // is stalled.
  const int stallLimit = options.framesPerAttack + 12000;
  while (gRunning != 0) {
    if (gStageNumber != stage || (stage == FINAL_STAGE && FinalStageOver())) {
      run.finished = true;
      break;
    }
    if (watch.SinceNewAttack() > stallLimit) break;
    GuardPlayer();
    if (!options.wholeTimeline && stage != FINAL_STAGE) SkipToNextPhase();
    watch.BeforeFrame();
    RunMainLoopFrame();
    ++run.frames;
    watch.AfterFrame(run);
  }
  HeadlessSetPadBits(0);
  SetStageEventRunner(nullptr);
  gPhaseCodes = nullptr;
  gSkipRaster = skipRaster;
  return run;
}

std::vector<int> ReachStages() {
  return {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, FINAL_STAGE};
}

double LockableShare(const AttackReach& a) {
  return a.frames == 0 ? 100.0 : 100.0 * a.lockable / a.frames;
}

bool IsReachFault(const AttackReach& a) { return !a.byShots && a.openOut > REACH_FAULT_FRAMES; }

std::string FormatReachTable(const std::vector<ReachRun>& runs) {
  std::string out =
      "stage  boss  attack   frames  lockable %  longest out  open at end  verdict\n";
  char line[160];
  for (const ReachRun& run : runs) {
    for (const AttackReach& a : run.attacks) {
      std::snprintf(line, sizeof line, "%5d  %4d  %6d  %7d  %10.1f  %11d  %11d  %s\n", run.stage,
                    a.boss, a.attack, a.frames, LockableShare(a), a.longestOut, a.openOut,
                    a.byShots ? "shots" : IsReachFault(a) ? "GONE" : "ok");
      out += line;
    }
    if (!run.finished) {
      std::snprintf(line, sizeof line, "%5d  stalled after %d frames\n", run.stage, run.frames);
      out += line;
    }
  }
  return out;
}
