// Timed boss attacks: the time limit shown on the banner, the capture bonus,
// the failure mark and the best capture times per difficulty, boss and
// attack. The attack-timer object holds the running attack:
//   timer  frames left (> 0 running, 0 none or run out, -1 failed)
//   save0  frames since the attack started; save1, save2 boss and attack
//   state  result shown (bonus, or -1 failed); stateTimer frames it shows
//   y, velY, alpha  where the result display stands, slides and fades in
#include "bosses/services.h"

#include "bosses/boss_frame.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"

const BossAttackList* const gAttackTable[ATTACK_BEST_BOSSES] = {
    nullptr,          // 0 (unused)
    &gBoss01Attacks,  // 1
    &gBoss02Attacks,  // 2
    &gBoss03Attacks,  // 3
    &gBoss04Attacks,  // 4
    &gBoss05Attacks,  // 5
    &gBoss06Attacks,  // 6
    &gBoss07Attacks,  // 7
    &gBoss08Attacks,  // 8
    &gBoss09Attacks,  // 9
    &gBoss10Attacks,  // 10
    &gBoss11Attacks,  // 11
    &gBoss12Attacks,  // 12
    &gBoss13Attacks,  // 13
    &gBoss14Attacks,  // 14
    &gBoss15Attacks,  // 15
    &gBoss16Attacks,  // 16
    &gBoss17Attacks,  // 17
    &gBoss18Attacks,  // 18
    nullptr,          // 19 (unused)
};

int BossAttackSeconds(int boss, int attack) {
  if (boss < 0 || boss >= ATTACK_BEST_BOSSES || attack < 0 || attack >= ATTACK_BEST_ATTACKS) return 0;
  const BossAttackList* list = gAttackTable[boss];
  if (list == nullptr) return 0;
  const BossAttack* row = BossAttackRow(*list, attack);
  return row != nullptr ? row->seconds : 0;
}

const BossAttack* BossAttackRow(const BossAttackList& list, int attack) {
  if (list.rows == nullptr || attack < 0 || attack >= list.count) return nullptr;
  return &list.rows[attack];
}

void StartListedBossAttack(const BossAttackList& list, int attack) { StartBossAttack(list.boss, attack); }

void StartOpeningBossAttack(int boss) {
  if (boss < 0 || boss >= ATTACK_BEST_BOSSES) return;
  const BossAttackList* list = gAttackTable[boss];
  if (list == nullptr || BossAttackRow(*list, list->opening) == nullptr) return;
  StartListedBossAttack(*list, list->opening);
}

bool RunBossAttackOfState(const BossAttackList& list, int bossSlot, const BossPoint& centre) {
  const ObjectSlot* b = SlotAt(bossSlot);
  if (b == nullptr) return false;
  for (int k = 0; k < list.count; ++k) {
    const BossAttack& row = list.rows[k];
    if (row.state < 0 || row.state != b->state || row.run == nullptr) continue;
    row.run(bossSlot, centre);
    return true;
  }
  return false;
}

namespace {

enum { RESULT_FRAMES = 240, RESULT_REST_Y = 288 };

// The attack-timer object, or nullptr when it is missing or its slot has
// been taken by something else.
ObjectSlot* AttackTimer() {
  ObjectSlot* t = SlotAt(gAttackTimerSlot);
  if (t == nullptr || t->typeCode != OBJ_ATTACK_TIMER) return nullptr;
  return t;
}

bool ValidAttack(int boss, int attack) {
  return boss >= 0 && boss < ATTACK_BEST_BOSSES && attack >= 0 && attack < ATTACK_BEST_ATTACKS;
}

}  // namespace

void StartBossAttack(int boss, int attack) {
  ObjectSlot* t = AttackTimer();
  if (t == nullptr || !ValidAttack(boss, attack)) return;
  t->timer = (BossAttackSeconds(boss, attack) + 8 - gDifficulty) * 60;
  t->save0 = 0;
  t->save1 = boss;
  t->save2 = attack;
}

void CaptureBossAttack() {
  ObjectSlot* t = AttackTimer();
  if (t == nullptr) return;
  if (t->timer != -1 && gDifficulty >= 0 && gDifficulty < DIFFICULTY_COUNT &&
      ValidAttack(t->save1, t->save2) && !IsReplayPlayback()) {
    int& best = gAttackBest[gDifficulty][t->save1][t->save2];
    if (best <= 0 || best > t->save0) best = t->save0;
  }
  if (t->timer > 0) {
    const int s = t->timer / 60;
    const int bonus = 1000 * (s + 1) * (s + 2) / 2;
    gScore += bonus;
    t->state = bonus;
    t->stateTimer = RESULT_FRAMES;
    t->timer = 0;
    t->alpha = 0;
    t->y = 408;
    t->velY = -4;
  }
}

void FailBossAttack() {
  ObjectSlot* t = AttackTimer();
  if (t == nullptr || t->timer <= 0) return;
  t->state = -1;
  t->stateTimer = RESULT_FRAMES;
  t->timer = -1;
  t->alpha = 0;
  t->y = 168;
  t->velY = 4;
}

void AbandonBossAttack() {
  ObjectSlot* t = AttackTimer();
  if (t != nullptr) t->timer = -1;
}

int UpdateAttackTimer(int /*slot*/) {
  ObjectSlot* t = AttackTimer();
  if (t == nullptr) return 0;
  if (t->timer > 0) --t->timer;
  if (t->stateTimer > 0) {
    --t->stateTimer;
    t->alpha += 8;
    if (t->alpha > 255) t->alpha = 255;
    t->y += t->velY;
    if (t->y == RESULT_REST_Y) t->velY = 0;
  }
  ++t->save0;
  return 0;
}
