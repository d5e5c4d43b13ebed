// The reachability check: can the player still lock on to every boss in
// every one of its attacks? A fight ends only when nothing that can collide
// is left, and an attack whose time runs out goes on, so a boss (or the
// first-form object that has to be brought down) that strays for good
// where the player's lock-on cannot reach it holds its stage for ever.
//
// One run plays a stage on the headless host, without pixels, from its
// start as the stage flow brings its bosses in (stage 18 brings all
// eighteen in turn). The player never shoots and cannot be hit (its guard is
// held up), and it follows the target's screen point as far as its field
// lets it, so bosses that chase or aim at the player meet one. Each attack
// is played for `framesPerAttack` frames from its start; then the check
// takes hit points off the target, one per frame, until the boss changes
// attack (or, in its last attack, dies), as a player's shots would.
//
// In every frame of the played span the check looks at the point each
// target's draw recorded for the lock-on (screenX, screenY) and asks
// whether some position the player's centre can reach lies within the
// lock-on reach (closer than 80 field units) of it. Per attack it counts
// the frames, the frames with the target within reach and the longest
// stretch out of reach (and whether the attack's window ended inside it).
//
// Timeline events that do not belong to the boss phases are left out, and
// while nothing classed is left in the field the play-head moves on to the
// next boss-phase record, so a run comes to its bosses at once (the whole
// timeline can be played instead).
#pragma once

#include <string>
#include <vector>

// Lock-on reach, in field units: the player's centre must come closer than
// this to a target's recorded screen point.
enum { LOCK_ON_REACH = 80 };
// A stretch out of reach longer than this (20 seconds) that is still going
// on when the attack's window ends: the boss has gone for good.
enum { REACH_FAULT_FRAMES = 1200 };

struct ReachOptions {
  int framesPerAttack = 20000;
  int difficulty = 1;
  // Follow the target's screen point; false: the player stays where the
  // stage puts it (on the ground, in the middle).
  bool follow = true;
  // Play every timeline record (ordinary events included, no skipping).
  bool wholeTimeline = false;
};

// One attack as one run played it.
struct AttackReach {
  int boss = 0;
  int attack = 0;
  int frames = 0;        // frames of the window with a target in the field
  int lockable = 0;      // of them, frames with a target within reach
  int longestOut = 0;    // longest stretch of them out of reach
  int openOut = 0;       // the stretch out of reach still going on when the window closed
  bool windowFull = false;  // the attack lasted its whole window
  // The target is one the lock-on does not take (an obstacle, boss 13's
  // minions, boss 5's carrier, whose lock-on point lies below the player's
  // reach): straight shots bring it down, and it is never a fault.
  bool byShots = false;
};

struct ReachRun {
  int stage = 0;
  int frames = 0;             // frames run
  bool finished = false;      // the stage handed over (stage 18: its last boss fell)
  std::vector<AttackReach> attacks;  // in the order they started
};

// Whether the point (field units) lies within lock-on reach of some centre
// the flying player can reach.
bool WithinLockOnReach(int x, int y);

// Starts the game on the headless host in the current folder (which must
// hold the game data), plays one stage's bosses and measures them; the
// platform stays up afterwards. A run whose game does not start has no
// attacks and is not finished.
ReachRun MeasureStageReach(int stage, const ReachOptions& options);

// The stages with bosses, in order: 1-5, 7-12, 14-17 and the final stage 18.
std::vector<int> ReachStages();

// The share of frames within reach, in per cent (100 for no frames).
double LockableShare(const AttackReach& a);
// A boss gone for good: its window ended inside a stretch out of reach
// longer than REACH_FAULT_FRAMES (never for a target brought down by shots).
bool IsReachFault(const AttackReach& a);

// The result as a table, one line per attack, for people.
std::string FormatReachTable(const std::vector<ReachRun>& runs);
