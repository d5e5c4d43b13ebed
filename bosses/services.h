// What the game core uses of the bosses: the updates of the bosses, their
// first forms, parts, minions and attack objects, the attack timer, and the
// failed-attack mark. Every update function takes the slot index of the
// object being updated; its result is not used by the update pass.
#pragma once

int UpdateAttackTimer(int slot);
int UpdateBossHitPart(int slot);

int UpdateBoss01(int slot);
int UpdateBoss02(int slot);
int UpdateBoss03(int slot);
int UpdateBoss04(int slot);
int UpdateBoss05(int slot);
int UpdateBoss06(int slot);
int UpdateBoss07(int slot);
int UpdateBoss08(int slot);
int UpdateBoss09(int slot);
int UpdateBoss10(int slot);
int UpdateBoss11(int slot);
int UpdateBoss12(int slot);
int UpdateBoss13(int slot);
int UpdateBoss14(int slot);
int UpdateBoss15(int slot);
int UpdateBoss16(int slot);
int UpdateBoss17(int slot);
int UpdateBoss18(int slot);

// The states of boss 8 the stage-9 flow reads and writes: withdrawn (or
// waiting for its script to start the next attack), and called back.
enum { BOSS08_WAITING = 99, BOSS08_RECALLED = 90 };

int UpdateBoss04FirstForm(int slot);
int UpdateBoss06FirstForm(int slot);
int UpdateBoss08FirstForm(int slot);
int UpdateBoss10FirstForm(int slot);
int UpdateBoss11FirstForm(int slot);
int UpdateBoss12FirstForm(int slot);
int UpdateBoss14FirstForm(int slot);
int UpdateBoss15FirstForm(int slot);

int UpdateBoss02Shield(int slot);
int UpdateDropperEnemy(int slot);
int UpdateFallingObject(int slot);
int UpdateCrawlerSpawner(int slot);
int UpdateCrawler(int slot);
int UpdateMagicCircle(int slot);
int UpdateBoss05Minion(int slot);
int UpdateTrailEmitter(int slot);
int UpdateBoss06Satellite(int slot);
int UpdatePlayerTracker(int slot);
int UpdateBossFlash(int slot);
int UpdateAfterimageMinion(int slot);
int UpdateFadeSpawner(int slot);
int UpdateBouncingMinion(int slot);
int UpdateSideExtendingPart(int slot);
int UpdateGrowingBeam(int slot);
int UpdateStageBoundEffect(int slot);
int UpdateTurret(int slot);
int UpdateFadingAttachedPart(int slot);
int UpdateBoss16Bullet(int slot);
int UpdateTurretSpawner(int slot);
int UpdateBoss18Beam(int slot);
int UpdateBoss18Shooter(int slot);
int UpdateBoss18ShortPart(int slot);
int UpdateHomingPickup(int slot);
int UpdateCutIn(int slot);
int UpdateBannerLetter(int slot);
int UpdateBoss01Part(int slot);
int UpdateAttachedObject(int slot);

// Marks the running boss attack failed when its timer still has time left
// (called in the frame of the player's death).
void FailBossAttack();
// A boss that leaves the field instead of being beaten: the running attack's
// time left becomes -1, so the capture that follows pays and records
// nothing. Does nothing without the attack-timer object.
void AbandonBossAttack();

// Timed boss attacks: boss 1..18, attack 0..7. Starting one sets its time
// limit on the attack timer; capturing it pays the time bonus and keeps the
// best capture time. Both do nothing without the attack-timer object.
void StartBossAttack(int boss, int attack);
void CaptureBossAttack();
// Base seconds c of an attack (the time limit is c + 8 - difficulty
// seconds), from the boss's attack list; 0 outside boss 0..19, attack 0..7
// and for an attack a boss's list does not hold.
int BossAttackSeconds(int boss, int attack);
// Starts the attack boss `boss` (1..18) opens its fight with, as its attack
// list names it; nothing for a boss that starts its first attack itself.
void StartOpeningBossAttack(int boss);
// Starts the attack of boss 6's visit 0 or 1 to stage 7 (nothing for
// another number).
void StartBoss06Visit(int visit);

// Boss 14 at (x, y, z) on its entry script, with the object that rides 400
// above it made at (1280, 960, gSpawnZ - 80). The boss's slot, or -1;
// *riderMade (if given) tells whether the rider was made.
int SpawnBoss14WithRider(int x, int y, int z, bool* riderMade);

// A cut-in picture of motion 0..4 sliding in from side 0..7: its slot, or
// -1 when cut-ins are off or the object table is full.
int SpawnCutIn(int motion, int side);
