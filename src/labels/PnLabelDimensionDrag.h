// PnLabelDimensionDrag.h — what dragging a view label's dimension does to its plot-unit value.
#pragma once

// Profile and section labels keep their dimension's reach as a value in plot units under
// options 1, 4 and 5 (a drag up raises it) and 2 (a drag up lowers it); option 0 keeps an
// elevation, which each label reads from its own view.
class PnLabelDimensionDrag {
public:
  // The value after a drag of `dy` drawing units at `scale` drawing units per plot unit.
  // False, `value` untouched, for another option or a scale of 0 (which would store an
  // infinite value).
  static bool distanceValue(int option, double dy, double scale, double& value) {
    if (scale == 0.0) return false;
    switch (option) {
      case 1:
      case 4:
      case 5:
        value += dy / scale;
        return true;
      case 2:
        value -= dy / scale;
        return true;
      default:
        return false;
    }
  }
};
