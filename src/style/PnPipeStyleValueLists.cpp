// PnPipeStyleValueLists.cpp — the value lists of the pipe-style enumerations.
#include "style/PnPipeStyleValueLists.h"

#include "style/PnStyleOptionTable.h"

namespace {

// Shortens the calls below. makeValueList puts the module's resource key into each list, which is
// why the pairs carry only a value and a text resource id.
constexpr auto makeList = &PnStyleOptionTable::makeValueList;

}  // namespace

const PnvEnumValueList& PnPipeStyleValueLists::wallSizeType() {
  static const PnvEnumValueList list = makeList({{0, 2088}, {1, 2091}});
  return list;
}

const PnvEnumValueList& PnPipeStyleValueLists::hatch() {
  static const PnvEnumValueList list = makeList({{0, 2124}, {1, 2125}, {2, 2126}});
  return list;
}

// The values match the cases of applyPartSizes: 0 inner walls, 1 outer walls, 2 a length of its
// own. Text 2091 is also used by wallSizeType, but there it belongs to value 1.
const PnvEnumValueList& PnPipeStyleValueLists::endSizeType() {
  static const PnvEnumValueList list = makeList({{0, 2085}, {1, 2086}, {2, 2091}});
  return list;
}

const PnvEnumValueList& PnPipeStyleValueLists::sizeOptions() {
  static const PnvEnumValueList list = makeList({{0, 2087}, {1, 2090}, {2, 2089}});
  return list;
}

const PnvEnumValueList& PnPipeStyleValueLists::centerline() {
  static const PnvEnumValueList list = makeList({{0, 2083}, {1, 2084}});
  return list;
}

// The size options follow the two wall choices, so each is shifted by 2 against sizeOptions: a
// percent of the view is 2 there and 4 here.
const PnvEnumValueList& PnPipeStyleValueLists::centerlineSizeType() {
  static const PnvEnumValueList list = makeList({{0, 2085}, {1, 2086}, {2, 2087}, {3, 2090}, {4, 2089}});
  return list;
}
