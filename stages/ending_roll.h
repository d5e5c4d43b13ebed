// The pages of the ending roll: which sheet a page cuts its enemy's pictures
// from, the cells, the enemy it then shows and the captions it flies in.
#pragma once

// A rectangle of a sheet in pixels; w 0 means none.
struct RollCell {
  int x, y, w, h;
};
// The enemy's own animation on the pages that set one: frames 0 keeps what
// the factory gives the type; frameBase -1 keeps the factory's frame base.
struct RollAnimation {
  int frames;
  int period;
  int frameBase;
};
// A page that shows an enemy: its type's image set is cut afresh from the
// sheet (frames 0..frameCount-1, frame 62 where given, the shadow) before
// the enemy is made on movement script 11 from `step`.
struct RollEnemyPage {
  const char* sheet;
  int type;
  int frameCount;
  RollCell frames[8];
  RollCell shadow;
  RollCell frame62;
  int step;
  RollAnimation anim;
};
// A caption: its carrier's start step on script 11 and its columns as text
// (a space is a blank column); step -1 and nullptr for none.
struct RollCaption {
  int step;
  const char* text;
};
// One of page 1's two small left-aligned lines under its second caption.
struct RollLine {
  int dy;
  const char* text;
};

enum {
  ROLL_PAGES = 54,             // pages 0..53
  ROLL_END_MARK = 54,          // the page number that ends the roll
  ROLL_FIRST_ENEMY_PAGE = 11,  // pages 11..51 show an enemy
  ROLL_ENEMY_PAGES = 41,
  ROLL_CAPTIONS_PER_PAGE = 2,
  ROLL_PAGE_PERIOD = 360,      // frames from page to page
};

extern const RollEnemyPage gRollEnemyPages[ROLL_ENEMY_PAGES];
extern const RollCaption gRollCaptions[ROLL_PAGES][ROLL_CAPTIONS_PER_PAGE];
extern const RollLine gRollPage1Lines[2];

// The enemy of a page, or nullptr for a page without one (or no page).
const RollEnemyPage* RollEnemyPageOf(int page);
