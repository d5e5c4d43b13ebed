// The attack records screen's table of which boss has which attack.
#pragma once

enum {
  ATTACK_RECORDS_BOSS_ROWS = 18,  // rows 0..17 = bosses 1..18
  ATTACK_RECORDS_DIFFICULTY_ROW = 18,
  ATTACK_RECORDS_CLEAR_ROW = 19,
  ATTACK_RECORDS_BACK_ROW = 20,
  ATTACK_RECORDS_TABLES = 3,      // the difficulties shown
};

// 1 where boss b (0..19) has attack k (0..7); bosses 0 and 19 have none.
extern const int gBossAttackExists[20][8];
