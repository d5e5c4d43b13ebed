// The music room: the cursor and its latch, which rows play once heard, the
// pictures and their gate, the picture's place in front of or behind the
// texts, leaving, the rows drawn; and the 19 name captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/text.h"
#include "core/update_pass.h"
#include "frontend/music_room.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;
using world_fixture::Glyph;
using world_fixture::QueuedGlyphs;

// ====================================================================== name captions

TEST(NameCaptionTest, GlyphCountsOfEveryCodeInBothForms) {
  // Both tables are indexed by code - 1. Code 5, for example, reads entry 4: 19 glyphs in the long
  // form and 9 in the short one.
  const int shortCounts[19] = {8, 5, 5, 6, 9, 5, 5, 5, 6, 3, 5, 6, 6, 6, 7, 3, 6, 6, 6};
  const int longCounts[19] = {11, 5, 5, 11, 19, 16, 13, 13, 14, 14, 12, 16, 15, 13, 15, 12, 13, 15, 16};
  for (int code = 1; code <= 19; ++code) {
    const int longCount = WriteNameCaption(code, 0);
    EXPECT_EQ(longCount, longCounts[code - 1]) << code;
    // The long form is copied out because the next call writes the short form into the same
    // gGlyphBuffer.
    const std::vector<int> longGlyphs(gGlyphBuffer, gGlyphBuffer + longCount);
    const int shortCount = WriteNameCaption(code, 1);
    EXPECT_EQ(shortCount, shortCounts[code - 1]) << code;
    // The short form is the first glyphs of the long one, and none is blank
    // at either end.
    for (int i = 0; i < shortCount; ++i) EXPECT_EQ(gGlyphBuffer[i], longGlyphs[i]) << code << " " << i;
    EXPECT_NE(longGlyphs.front(), GLYPH_BLANK) << code;
    EXPECT_NE(longGlyphs.back(), GLYPH_BLANK) << code;
    EXPECT_NE(gGlyphBuffer[shortCount - 1], GLYPH_BLANK) << code;
    for (int g : longGlyphs) EXPECT_TRUE(g >= 0 && g < GLYPH_COUNT) << code;
  }
}

TEST(NameCaptionTest, OtherCodesWriteNothing) {
  for (int code : {0, 20, -1, 99, INT32_MIN, INT32_MAX}) {
    // Fills the whole buffer with a marker value, so that even one glyph written for a rejected
    // code shows up. The extreme integers in the list catch a range check that does arithmetic on
    // the code before testing it.
    for (int i = 0; i < GLYPH_BUFFER_SIZE; ++i) gGlyphBuffer[i] = 57;
    EXPECT_EQ(WriteNameCaption(code, 0), 0) << code;
    EXPECT_EQ(WriteNameCaption(code, 1), 0) << code;
    for (int i = 0; i < GLYPH_BUFFER_SIZE; ++i) ASSERT_EQ(gGlyphBuffer[i], 57) << code;
  }
}

TEST(NameCaptionTest, TheRowsOfTheBossTracksNameTheirBosses) {
  for (int row = 0; row < 30; ++row) {
    int expected = 0;
    // Rows 5 to 19 run in step with codes 1 to 15, so row 14 names code 10. The three rows after
    // them are out of order and are listed one by one; 0 stands for a row without a caption.
    if (row >= 5 && row <= 19) expected = row - 4;
    if (row == 20) expected = 18;
    if (row == 21) expected = 16;
    if (row == 22) expected = 17;
    EXPECT_EQ(gTrackCaptionCodes[row], expected) << row;
  }
}

// ====================================================================== the screen

// The music room in the stage-1 scene with the placeholder files, nothing
// heard but tracks 0 and 1, the pictures allowed (one defeat of the last
// boss on difficulty 1).
class MusicRoomTest : public ::testing::Test {
 protected:
  // The tests share global state, so whatever a test may change or read is set by hand here. The
  // room gets gInputSlot only once its slot is known to be valid.
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    std::memset(&gSaveData, 0, sizeof gSaveData);
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    ClearDisplayList();
    // The picture object is expected to take this depth as its z.
    gPlayerPlaneZ = 40;
    gFreezeFlag = 0;
    gRunning = 1;
    gPadBits = 0;
    gReplayState = REPLAY_OFF;
    gMusicRequest = -1;
    gMusicFade = gMusicFadeTarget = gMusicFadeMax = 100;
    // -1 marks a handle with nothing loaded. Tests rely on it to see whether a press loaded a
    // file, and TearDown to know which sounds to delete.
    for (int& h : gMusicHandles) h = -1;
    for (int& t : gTrackHeard) t = 0;
    gTrackHeard[0] = gTrackHeard[1] = 1;
    for (int t = 0; t < MUSIC_TRACK_COUNT; ++t) gTrackLoopPos[t] = 0;
    for (int& c : gPlayerControl) c = 0;
    for (int& w : gStageWork) w = -1;
    gSaveData.completions[1] = 1;
    world_fixture::ClearSoundHandles();
    gFloorSlot = CreateObject(OBJ_FLOOR, 0, 0, 0);
    room_ = CreateObject(OBJ_MUSIC_ROOM_MENU, 0, 0, 0);
    ASSERT_GE(room_, 0);
    gInputSlot = room_;
  }
  void TearDown() override {
    gPadBits = 0;
    // The music is stopped before its sounds are deleted, and each handle goes back to -1 so that
    // no later test meets a deleted one.
    PlayMusicTrack(BGM_STOP, 1);
    for (int& h : gMusicHandles) {
      if (h != -1) DeleteSound(h, 0);
      h = -1;
    }
    ResetUpdateTable();
  }

  // The room keeps its state in general slot fields: y is the cursor row, state the slot of the
  // picture shown or -1, heading 1 while the picture is in front of the texts, and frameCount
  // drives the blinking of the selected row.
  ObjectSlot& Room() { return gObjectSlots[room_]; }
  // One update of the room with `bits` held.
  void Update(int bits = 0) {
    // Calls the room's update directly instead of running a whole frame. The music step does not
    // run, so gMusicRequest still holds what the press asked for when a test reads it.
    gPadBits = bits;
    UpdateMusicRoomScreen(room_);
  }
  // A press and its release.
  void Press(int bits) {
    Update(bits);
    // The frame without buttons frees the latches. Without it the next press would count as the
    // same one still held.
    Update(0);
  }
  // Puts the cursor on `row` and presses BTN_1 there.
  void Play(int row) {
    // The cursor is set directly and not moved by a button, because a real cursor move would
    // remove the picture on show.
    Room().y = row;
    Press(BTN_1);
  }
  ObjectSlot* Picture() {
    // The slot number alone is not enough: state may be -1, or the slot may have passed to another
    // object, so the range and the type are both checked before a pointer is handed out.
    const int s = Room().state;
    return s >= 0 && s < OBJECT_SLOT_COUNT && gObjectSlots[s].typeCode == OBJ_CUT_IN ? &gObjectSlots[s]
                                                                                     : nullptr;
  }

  // Built with the fixture object, so the directory is in place before SetUp starts the platform
  // and outlasts TearDown.
  ScratchDir dir_{true};
  int room_ = -1;
};

TEST_F(MusicRoomTest, CursorWrapsAtBothEndsMovesOncePerPressAndUpWinsOverDown) {
  struct Case {
    int from, bits, frames, to;
  };
  // Rows run from 0 to 23. Up from 0 gives 23 and down from 23 gives 0; down held for 30 frames
  // from row 5 moves only to 6. With both held, 5 goes to 4.
  const Case cases[] = {
      {0, BTN_UP, 1, 23},   {23, BTN_DOWN, 1, 0}, {5, BTN_DOWN, 30, 6},
      {5, BTN_UP, 30, 4},   {5, BTN_UP | BTN_DOWN, 1, 4}, {10, BTN_LEFT | BTN_RIGHT, 1, 10},
      {10, BTN_2, 1, 10},
  };
  for (const Case& c : cases) {
    Room().y = c.from;
    // Each case ends with its buttons still held, so the latch is cleared by hand or the next case
    // could not move.
    gPlayerControl[CONTROL_LATCH_MUSIC_CURSOR] = 0;
    for (int f = 0; f < c.frames; ++f) Update(c.bits);
    EXPECT_EQ(Room().y, c.to) << c.from << " bits " << c.bits;
  }
  // The room's cursor takes its own latch: a held cursor latch of the other
  // screens does not stop it.
  Update(0);
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  Room().y = 3;
  Update(BTN_DOWN);
  EXPECT_EQ(Room().y, 4);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_MUSIC_CURSOR], 1);
}

TEST_F(MusicRoomTest, RowsPlayOnlyOnceHeard) {
  struct Case {
    int row;
    int heard;      // gTrackHeard[row]
    int request;    // gMusicRequest after the press
  };
  // Rows 1 and 2 both ask for BGM_MAIN, since each loads its file into the same music handle; the
  // other rows that play ask for their own number.
  const Case cases[] = {
      {1, 1, BGM_MAIN}, {2, 0, -1}, {2, 1, BGM_MAIN}, {3, 0, -1},  {3, 1, 3},   {4, 1, 4},
      {5, 0, -1},       {5, 1, 5},  {6, 0, -1},       {14, 1, 14}, {20, 1, 20}, {22, 0, -1},
      {22, 1, 22},      {21, 2, -1},  // a damaged flag shows the name but does not play
  };
  for (const Case& c : cases) {
    gMusicRequest = -1;
    gTrackHeard[c.row] = c.heard;
    Play(c.row);
    EXPECT_EQ(gMusicRequest, c.request) << "row " << c.row << " heard " << c.heard;
    gTrackHeard[c.row] = c.row == 1 ? 1 : 0;
  }
}

TEST_F(MusicRoomTest, ARowNotHeardDoesNothingAtAll) {
  Play(7);
  EXPECT_EQ(gMusicRequest, -1);
  EXPECT_EQ(Room().state, -1);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  // Still -1, so the press did not even load a file.
  EXPECT_EQ(gMusicHandles[0], -1);
}

TEST_F(MusicRoomTest, PicturesByRow) {
  struct Case {
    int row;
    int frame;  // -1 = no picture after the press
  };
  // The order matters. Row 5 has no picture and comes right after row 2, which does, so its case
  // also proves that the old picture is taken away.
  const Case cases[] = {{1, 1}, {2, 2}, {5, -1}, {6, 6}, {13, 13}, {19, 19}, {20, 20}, {21, 21}, {22, 22}};
  for (int t = 2; t < 23; ++t) gTrackHeard[t] = 1;
  for (const Case& c : cases) {
    Play(c.row);
    EXPECT_LE(CountOfType(OBJ_CUT_IN), 1) << c.row;
    ObjectSlot* p = Picture();
    if (c.frame < 0) {
      EXPECT_EQ(p, nullptr) << c.row;
      EXPECT_EQ(Room().state, -1) << c.row;
      EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0) << c.row;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.row;
    EXPECT_EQ(p->frameBase, c.frame);
    EXPECT_EQ(p->layer, 899);  // a new picture starts behind the texts
    EXPECT_EQ(Room().heading, 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(gImageSets[195].frames[c.frame], &w, &h), 0) << c.row;
    // The set holds sizes in eighths of a pixel: a picture 160 pixels wide gives 1280.
    EXPECT_EQ(gImageSets[195].width, w * 8);
  }
}

TEST_F(MusicRoomTest, ThePictureObjectAndTheSetItSizes) {
  const int slot = ShowMusicRoomCutIn(6);
  ASSERT_GE(slot, 0);
  const ObjectSlot& p = gObjectSlots[slot];
  EXPECT_EQ(p.typeCode, OBJ_CUT_IN);
  EXPECT_EQ(p.x, 1280);
  EXPECT_EQ(p.y, 960);
  EXPECT_EQ(p.z, 40);
  EXPECT_EQ(p.state, 11);
  EXPECT_EQ(p.alpha, 1);
  // This is the layer the call itself gives. A press on a row leaves the picture at 899, so the
  // room lowers it after making it.
  EXPECT_EQ(p.layer, 2000);
  EXPECT_EQ(p.frameBase, 6);
  // The three speeds joined with OR are zero only if each of them is zero.
  EXPECT_EQ(p.velX | p.velY | p.velZ, 0);
  // The placeholder portraits are 160 x 224 pixels.
  const ImageSet& set = gImageSets[195];
  // 160 x 8 = 1280 and 224 x 8 = 1792. The box reaches half of each to either side of the centre,
  // 640 and 896, and the radius is half the width.
  EXPECT_EQ(set.width, 1280);
  EXPECT_EQ(set.height, 1792);
  EXPECT_EQ(set.centred, 1);
  EXPECT_EQ(set.boxLeft, -640);
  EXPECT_EQ(set.boxTop, -896);
  EXPECT_EQ(set.boxRight, 640);
  EXPECT_EQ(set.boxBottom, 896);
  EXPECT_EQ(set.centreX, 640);
  EXPECT_EQ(set.centreY, 896);
  EXPECT_EQ(set.radius, 640);
  // It fades in by 4 a frame from 1 to 253 and stays still.
  gPadBits = 0;
  // From 1 in steps of 4, 63 frames reach 1 + 252 = 253. The remaining 37 frames check that the
  // value stays there, as another step would pass 255.
  for (int f = 0; f < 100; ++f) world_fixture::UpdatePassFrame();
  EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_CUT_IN);
  EXPECT_EQ(gObjectSlots[slot].alpha, 253);
  EXPECT_EQ(gObjectSlots[slot].x, 1280);
  // Shown again, the frame is loaded anew and the old handle is gone.
  const int old = gImageSets[195].frames[6];
  // Takes the object away without the room's own removal, so the old image is still in the set and
  // the second call has to delete it.
  gObjectSlots[slot].typeCode = 0;
  ASSERT_GE(ShowMusicRoomCutIn(6), 0);
  EXPECT_NE(gImageSets[195].frames[6], old);
  EXPECT_EQ(GetImageSize(old, nullptr, nullptr), -1);
}

TEST_F(MusicRoomTest, PicturesWaitForADefeatOfTheLastBossOnDifficultyOne) {
  struct Case {
    int completions[4];
    bool shown;
  };
  // Only entry 1 opens the gate: 5 in all the others does not. Any value but zero counts, even -3.
  const Case cases[] = {
      {{0, 0, 0, 0}, false}, {{5, 0, 5, 5}, false}, {{0, 1, 0, 0}, true}, {{0, -3, 0, 0}, true},
  };
  for (int t = 2; t < 23; ++t) gTrackHeard[t] = 1;
  for (const Case& c : cases) {
    std::memcpy(gSaveData.completions, c.completions, sizeof c.completions);
    ClearObjectsExcept(room_);
    // The picture of the case before was just cleared, so its slot number must not stay behind in
    // the room.
    Room().state = -1;
    Play(9);
    EXPECT_EQ(Picture() != nullptr, c.shown) << c.completions[1];
    // The music plays either way.
    EXPECT_EQ(gMusicRequest, 9);
    // And BTN_2 does nothing without a picture.
    Press(BTN_2);
    EXPECT_EQ(Room().heading, c.shown ? 1 : 0);
  }
}

TEST_F(MusicRoomTest, NoPictureForNumbersWithoutOne) {
  for (int n : {0, 3, 4, 5, 23, -1, 62, 63, 1000, INT32_MIN}) {
    EXPECT_EQ(ShowMusicRoomCutIn(n), -1) << n;
    EXPECT_EQ(MusicRoomPictureFile(n), nullptr) << n;
  }
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
}

TEST_F(MusicRoomTest, SecondButtonPutsThePictureInFrontAndBackOnce) {
  gTrackHeard[8] = 1;
  Play(8);
  ASSERT_NE(Picture(), nullptr);
  // The texts are drawn on layer 900, so 901 puts the picture just in front of them and 899 just
  // behind.
  const int layers[] = {901, 899, 901};
  for (int expected : layers) {
    // Held over many frames, it acts once.
    for (int f = 0; f < 5; ++f) Update(BTN_2);
    EXPECT_EQ(Picture()->layer, expected);
    EXPECT_EQ(Room().heading, expected == 901 ? 1 : 0);
    Update(0);
  }
  // A picture shown while the last one was in front starts behind again.
  Play(8);
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->layer, 899);
  EXPECT_EQ(Room().heading, 0);
}

TEST_F(MusicRoomTest, RankingAndEpilogueKeepThePictureACursorMoveRemovesIt) {
  gTrackHeard[3] = gTrackHeard[4] = gTrackHeard[10] = 1;
  Play(10);
  const int shown = Room().state;
  ASSERT_NE(Picture(), nullptr);
  // Rows 3 and 4 change the music but neither replace nor remove the picture, unlike row 5, which
  // clears it.
  Play(3);
  Play(4);
  EXPECT_EQ(Room().state, shown);
  EXPECT_EQ(gObjectSlots[shown].typeCode, OBJ_CUT_IN);
  EXPECT_EQ(gMusicRequest, 4);
  Press(BTN_DOWN);
  EXPECT_EQ(Room().state, -1);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  // The music keeps its request while the cursor moves.
  EXPECT_EQ(gMusicRequest, 4);
}

TEST_F(MusicRoomTest, RemovingLeavesASlotThatNoLongerHoldsThePictureAlone) {
  gTrackHeard[10] = 1;
  Play(10);
  const int shown = Room().state;
  ASSERT_GE(shown, 0);
  // Stands for a slot that was reused after the picture ended. The room must check the type before
  // it removes anything, or it would delete the new owner.
  gObjectSlots[shown].typeCode = OBJ_FLOOR;
  Press(BTN_UP);
  EXPECT_EQ(Room().state, -1);
  EXPECT_EQ(gObjectSlots[shown].typeCode, OBJ_FLOOR);
}

TEST_F(MusicRoomTest, StopRowActsEveryFrameWhileHeld) {
  Room().y = 0;
  for (int f = 0; f < 3; ++f) {
    // A fresh request is planted before each update, so each frame has to clear it again. The
    // latch is set by this row but does not hold it back.
    gMusicRequest = 7;
    Update(BTN_1);
    EXPECT_EQ(gMusicRequest, -1) << f;
    EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
  }
  Update(0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 0);
}

TEST_F(MusicRoomTest, PlayingARowIsLatchedUntilTheButtonIsReleased) {
  gTrackHeard[12] = 1;
  Room().y = 12;
  // No release follows, unlike in Play, so the five further frames are the same press and must
  // leave the same picture in the same slot.
  Update(BTN_1);
  const int first = Room().state;
  ASSERT_GE(first, 0);
  for (int f = 0; f < 5; ++f) Update(BTN_1);
  EXPECT_EQ(Room().state, first);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 1);
}

TEST_F(MusicRoomTest, MainAndBonusRowsLoadTheirOwnFile) {
  gTrackHeard[2] = 1;
  gTrackLoopPos[1] = 1500;
  Play(1);
  EXPECT_NE(gMusicHandles[0], -1);
  EXPECT_EQ(gMusicRequest, BGM_MAIN);
  // The request starts the loaded file at the next frame's music step.
  PlayMusicTrack(gMusicRequest, 0);
  EXPECT_EQ(CheckSoundPlaying(gMusicHandles[0]), 1);
  const int mainHandle = gMusicHandles[0];
  Play(2);
  // Both rows make the same request, so only the new handle shows that row 2 loaded a file of its
  // own.
  EXPECT_NE(gMusicHandles[0], mainHandle);
  EXPECT_NE(gMusicHandles[0], -1);
  EXPECT_EQ(gMusicRequest, BGM_MAIN);
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->frameBase, 2);
}

TEST_F(MusicRoomTest, AMissingMusicFileSilencesTheRoomButThePictureChanges) {
  ScratchDir empty;  // no files at all, not even the pictures
  Play(1);
  EXPECT_EQ(gMusicHandles[0], -1);
  EXPECT_EQ(gMusicRequest, -1);
  // The picture object is made all the same and measures nothing.
  ASSERT_NE(Picture(), nullptr);
  EXPECT_EQ(Picture()->frameBase, 1);
  EXPECT_EQ(gImageSets[195].width, 0);
  EXPECT_EQ(gImageSets[195].frames[1], -1);
}

TEST_F(MusicRoomTest, AFullTableShowsNoPictureAndStillPlays) {
  gTrackHeard[15] = 1;
  // With no slot left the picture cannot be created. The room must then keep -1 as its picture and
  // still start the music.
  world_fixture::FillFreeSlots(OBJ_FLOOR);
  Play(15);
  EXPECT_EQ(Room().state, -1);
  EXPECT_EQ(gMusicRequest, 15);
}

TEST_F(MusicRoomTest, TheBackRowLeavesAtOnceForANewTitle) {
  gTrackHeard[10] = 1;
  Play(10);
  ASSERT_GE(Room().state, 0);
  Room().y = 23;
  // A single update and not Press: the room is gone after it, and the release frame would update a
  // slot that no longer holds a room.
  Update(BTN_1);
  EXPECT_EQ(CountOfType(OBJ_MUSIC_ROOM_MENU), 0);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), 1);
  EXPECT_EQ(gObjectSlots[gInputSlot].typeCode, OBJ_TITLE_MENU);
  // A press still held does nothing on the new title.
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
}

// ---------------------------------------------------------------- the draw

class MusicRoomDrawTest : public MusicRoomTest {
 protected:
  enum { GLYPH_BASE = 5000 };
  std::vector<Glyph> Draw() {
    // Both helpers get the same base, so the queued image handles can be turned back into font and
    // glyph numbers.
    world_fixture::FillGlyphImages(GLYPH_BASE);
    ClearDisplayList();
    DrawMusicRoomScreen(room_);
    return QueuedGlyphs(GLYPH_BASE);
  }
  // The glyphs at (x, y) on, left to right.
  static std::vector<Glyph> RowAt(const std::vector<Glyph>& all, int x, int y) {
    // The window of 150 pixels keeps the two columns apart: from x = 16 it ends before 166, while
    // the right column starts at 176.
    std::vector<Glyph> row;
    for (const Glyph& g : all)
      if (g.y == y && g.x >= x && g.x < x + 150) row.push_back(g);
    std::sort(row.begin(), row.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
    return row;
  }
};

TEST_F(MusicRoomDrawTest, RowsShowTheirNamesOnceHeardAndMinusSignsBefore) {
  struct Case {
    int row, x, y;
    int heard;
    int count;   // glyphs shown
    bool minus;  // seven minus signs
    int font;    // with the cursor elsewhere
  };
  // Rows 0 to 19 stand at y = 24 + 10 x row, so row 14 is at 164; rows 20 to 22 start the right
  // column at y = 34. Names from row 5 on have the short caption's length: row 9 has code 5, hence
  // 9 glyphs.
  const Case cases[] = {
      {0, 16, 24, 0, 4, false, 4},    {1, 16, 34, 0, 4, false, 4},    {2, 16, 44, 0, 7, true, 2},
      {2, 16, 44, 1, 5, false, 4},    {3, 16, 54, 1, 7, false, 4},    {4, 16, 64, 1, 8, false, 4},
      {5, 16, 74, 1, 8, false, 4},    {5, 16, 74, 0, 7, true, 2},     {9, 16, 114, 1, 9, false, 4},
      {14, 16, 164, 1, 3, false, 4},  {19, 16, 214, 1, 7, false, 4},  {20, 176, 34, 1, 6, false, 4},
      {21, 176, 44, 1, 3, false, 4},  {22, 176, 54, 0, 7, true, 2},   {22, 176, 54, 2, 6, false, 4},
  };
  // The cursor waits on the back row, so no row in the table blinks and each shows its steady
  // font.
  Room().y = 23;
  for (const Case& c : cases) {
    gTrackHeard[c.row] = c.heard;
    if (c.row <= 1) gTrackHeard[c.row] = 1;
    const std::vector<Glyph> row = RowAt(Draw(), c.x, c.y);
    ASSERT_EQ(static_cast<int>(row.size()), c.count) << "row " << c.row << " heard " << c.heard;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].x, c.x + 7 * static_cast<int>(i)) << c.row;
      EXPECT_EQ(row[i].font, c.font) << c.row;
      EXPECT_EQ(row[i].layer, 900) << c.row;
      if (c.minus) EXPECT_EQ(row[i].glyph, GLYPH_MINUS) << c.row;
      else EXPECT_NE(row[i].glyph, GLYPH_MINUS) << c.row;
    }
    if (c.row >= 5 && !c.minus) {
      // The expected glyphs come from the short form. Writing them now is harmless, as the drawn
      // row was already copied from the display list.
      const int n = WriteNameCaption(gTrackCaptionCodes[c.row], 1);
      for (int i = 0; i < n; ++i) EXPECT_EQ(row[i].glyph, gGlyphBuffer[i]) << c.row;
    }
  }
}

TEST_F(MusicRoomDrawTest, TheCursorRowBlinksThroughFontsZeroToThree) {
  Room().y = 6;  // not heard: blinks all the same
  // Frames 8 to 11 give fonts 0 to 3 as the remainder by 4; frame 13 below gives font 1.
  for (int f = 8; f < 12; ++f) {
    Room().frameCount = f;
    const std::vector<Glyph> row = RowAt(Draw(), 16, 84);
    ASSERT_EQ(row.size(), 7u);
    for (const Glyph& g : row) EXPECT_EQ(g.font, f % 4);
  }
  Room().y = 23;
  Room().frameCount = 13;
  const std::vector<Glyph> back = RowAt(Draw(), 176, 220);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].font, 1);
}

TEST_F(MusicRoomDrawTest, HeadingBackdropAndBackRow) {
  Room().y = 0;
  const std::vector<Glyph> all = Draw();
  const std::vector<Glyph> heading = RowAt(all, 125, 8);
  ASSERT_EQ(heading.size(), 10u);
  EXPECT_EQ(heading[0].font, 1);
  const std::vector<Glyph> back = RowAt(all, 176, 220);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].font, 4);
  ASSERT_GT(gDrawCommandCount, 0);
  // The backdrop is the first command queued and lies on layer 0, well below the texts on 900.
  const DrawCommand& box = gDrawCommands[0];
  EXPECT_EQ(box.layer, 0);
}

// ---------------------------------------------------------------- on the screen

TEST(MusicRoomShotTest, APictureBehindTheListOnTheHeadlessScreen) {
  SetHostKind(HOST_HEADLESS);
  ScratchDir dir(true);
  ASSERT_EQ(StartGame(), 0);
  ClearObjectsExcept(-1);
  ReturnToTitle(1);
  ClearObjectsExcept(gFloorSlot);
  gRequestedScene = SCENE_STAGE01;
  SwitchScene(SCENE_STAGE01);
  gSaveData.completions[1] = 1;
  // Leaves every third track unheard, so the picture shows names and rows of minus signs together.
  // Row 11 is heard, as 11 % 3 is 2, and can be played below.
  for (int t = 2; t < 23; ++t) gTrackHeard[t] = t % 3 != 0 ? 1 : 0;
  const int room = CreateObject(OBJ_MUSIC_ROOM_MENU, 0, 0, 0);
  ASSERT_GE(room, 0);
  gInputSlot = room;
  gRequestedScene = SCENE_STAGE01;
  gPadBits = 0;
  for (int& c : gPlayerControl) c = 0;
  gObjectSlots[room].y = 11;
  gObjectSlots[room].state = -1;
  // One press on the row of boss 7's track, then the picture fades in.
  gObjectSlots[room].frameCount = 1;
  gPadBits = BTN_1;
  UpdateMusicRoomScreen(room);
  gPadBits = 0;
  ASSERT_GE(gObjectSlots[room].state, 0);
  // The fade needs 63 frames to reach 253, so after 80 the picture is at its full strength.
  for (int i = 0; i < 80; ++i) RunMainLoopFrame();
  std::printf("saved %s\n", SaveHeadlessScreenshot("music_room").c_str());
  // A blank or nearly empty screen would have only a few colours.
  EXPECT_GT(HeadlessScreenColourCount(), 20);
  EndPlatform();
}

}  // namespace
