// PnStructureStyleValueLists.cpp — the value lists of the structure-style enumerations.
#include "style/PnStructureStyleValueLists.h"

#include "style/PnStyleOptionTable.h"

namespace {

// Each list below is a function-local static built on the first call, so callers share one object
// and the returned reference stays valid until the statics are destroyed at exit.
constexpr auto makeList = &PnStyleOptionTable::makeValueList;

}  // namespace

const PnvEnumValueList& PnStructureStyleValueLists::simpleSolidType() {
  static const PnvEnumValueList list = makeList({{0, 2223}, {1, 2224}, {2, 2226}, {3, 2225}});
  return list;
}

// The values are 5 and 4, not positions from 0, so a stored value must not be used as an index
// into this list.
const PnvEnumValueList& PnStructureStyleValueLists::sectionSymbolType() {
  static const PnvEnumValueList list = makeList({{5, 2227}, {4, 2228}});
  return list;
}

const PnvEnumValueList& PnStructureStyleValueLists::modelViewOptions() {
  static const PnvEnumValueList list = makeList({{0, 2096}, {1, 2100}});
  return list;
}

const PnvEnumValueList& PnStructureStyleValueLists::planViewOptions() {
  static const PnvEnumValueList list = makeList({{0, 2099}, {1, 2102}});
  return list;
}

// Fixed scale takes value 1 here, which moves the absolute size to 2 and the view-relative size to
// 3. readWallHalfSizes expects the pipe numbering and would take a 2 from this list as a percent.
const PnvEnumValueList& PnStructureStyleValueLists::sizeType() {
  static const PnvEnumValueList list = makeList({{0, 2087}, {1, 2097}, {2, 2090}, {3, 2089}, {4, 2098}});
  return list;
}

const PnvEnumValueList& PnStructureStyleValueLists::profileViewOptions() {
  static const PnvEnumValueList list = makeList({{0, 2099}, {1, 2102}, {2, 2101}});
  return list;
}

// Returns the profile list object itself, so an entry added to the profile options appears in the
// section options and in the extended list too.
const PnvEnumValueList& PnStructureStyleValueLists::sectionViewOptions() { return profileViewOptions(); }

const PnvEnumValueList& PnStructureStyleValueLists::sectionViewOptionsEx() {
  static const PnvEnumValueList list = [] {
    // Extends a copy, because adding to the shared list would also give value 3 to the profile and
    // the plain section options.
    PnvEnumValueList extended = sectionViewOptions();
    extended.addValue(3, 2101);
    return extended;
  }();
  return list;
}

const PnvEnumValueList& PnStructureStyleValueLists::profileInsertLocation() {
  static const PnvEnumValueList list = makeList({{0, 2092}, {1, 2093}});
  return list;
}

const PnvEnumValueList& PnStructureStyleValueLists::sectionInsertLocation() {
  static const PnvEnumValueList list = makeList({{0, 2094}, {1, 2095}});
  return list;
}
