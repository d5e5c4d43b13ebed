// The cell layout of the placeholder sprite sheets: every rectangle that the
// graphics set-ups and the ending roll cut from a sheet. The generator draws
// a picture into each cell; the graphics tests check the cuts against it.
#pragma once

namespace assetgen {

struct SheetCell {
  const char* sheet;  // file name under image/
  int x, y, w, h;
  int kind;   // 0 sprite frame, 1 floor shadow
  int set;    // image set the cell serves (>= 1000: an ending-roll page)
  int frame;  // frame index in that set (first use)
};
// The cells, grouped by sheet.
extern const SheetCell kSheetCells[];
extern const int kSheetCellCount;

}  // namespace assetgen
