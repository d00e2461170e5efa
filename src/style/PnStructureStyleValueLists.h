// PnStructureStyleValueLists.h — the value lists of the structure-style enumerations.
#pragma once
#include "pnv/PnvEnumValueList.h"

// Each list maps a value to the resource id of its text; built once per process.
class PnStructureStyleValueLists {
public:
  static const PnvEnumValueList& simpleSolidType();
  static const PnvEnumValueList& sectionSymbolType();
  static const PnvEnumValueList& modelViewOptions();
  static const PnvEnumValueList& planViewOptions();
  // Drawing scale, fixed scale, absolute size, relative to the view, scaled to the part:
  // the plan size type and the profile and section size options.
  static const PnvEnumValueList& sizeType();
  static const PnvEnumValueList& profileViewOptions();
  static const PnvEnumValueList& sectionViewOptions();
  // The section view options with value 3 (the part outline) added.
  static const PnvEnumValueList& sectionViewOptionsEx();
  static const PnvEnumValueList& profileInsertLocation();
  static const PnvEnumValueList& sectionInsertLocation();
};
