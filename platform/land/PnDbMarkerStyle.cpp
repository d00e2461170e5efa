// PnDbMarkerStyle.cpp — runtime class of PnDbMarkerStyle and the drawing's default marker style.
#include "land/PnDbMarkerStyle.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

// Looks up the default marker style in the drawing's named objects dictionary and passes along a
// factory for a new one, so repeated requests under the same key share one style.
OX_DEFINE_MEMBERS_EX(PnDbMarkerStyle, PnDbStyle, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbMarkerStyle::create, L"PN_LAND_MARKER_STYLE", L"PnLand130")

OxDbObjectId PnDbMarkerStyle::getDefaultMarkerStyleId(OxDbDatabase* db, bool create) {
  if (db == nullptr) return {};
  return oxdbDictionaryEntry(db->namedObjectsDictionaryId(), kDefaultStyleKey, create,
                             []() -> OxDbObject* { return new PnDbMarkerStyle; });
}
