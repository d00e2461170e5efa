// PnDbProfileViewStyle.cpp — runtime class of PnDbProfileViewStyle.
#include "land/PnDbProfileViewStyle.h"

#include <sstream>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"

// Registers the style class and hands out styles shared through the drawing's named objects.
// obtain turns the exaggeration and direction into a dictionary key, and the lambda it passes
// along builds a style carrying the same two values as attributes.
OX_DEFINE_MEMBERS_EX(PnDbProfileViewStyle, PnDbStyle, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbProfileViewStyle::create, L"PN_LAND_PROFILE_VIEW_STYLE", L"PnLand130")

OxDbObjectId PnDbProfileViewStyle::obtain(OxDbDatabase* db, double verticalExaggeration, bool rightToLeft) {
  if (db == nullptr) return {};
  std::wostringstream key;
  // An exaggeration of 10 running right to left gives "PN_LAND_PROFILE_VIEW_STYLE.10.R"; left to
  // right ends in ".L".
  key << L"PN_LAND_PROFILE_VIEW_STYLE." << verticalExaggeration << (rightToLeft ? L".R" : L".L");
  return oxdbDictionaryEntry(db->namedObjectsDictionaryId(), key.str(), true, [&]() -> OxDbObject* {
    auto* style = new PnDbProfileViewStyle;
    PnAttribute exaggeration(kVerticalExaggerationAttr);
    exaggeration.setRealValue(verticalExaggeration);
    style->setAttribute(exaggeration, nullptr);
    PnAttribute direction(kRightToLeftAttr);
    direction.setIntValue(rightToLeft ? 1 : 0);
    style->setAttribute(direction, nullptr);
    return style;
  });
}
