// PnPipeStyleValueLists.h — the value lists of the pipe-style enumerations.
#pragma once
#include "pnv/PnvEnumValueList.h"

// Each list maps a value to the resource id of its text; built once per process.
class PnPipeStyleValueLists {
public:
  // Wall size type: the pipe's own walls, or the style's sizes.
  static const PnvEnumValueList& wallSizeType();
  // Hatch: the inside, the whole pipe, the walls only.
  static const PnvEnumValueList& hatch();
  // End size type: inner walls, outer walls, the style's end-line size.
  static const PnvEnumValueList& endSizeType();
  // Size options: drawing scale, the size itself, a percent of the view.
  static const PnvEnumValueList& sizeOptions();
  // Centreline: thin, with width.
  static const PnvEnumValueList& centerline();
  // Centreline width: the end size types' two walls, then the three size options.
  static const PnvEnumValueList& centerlineSizeType();
};
