// HostSamplePartsList.cpp — the demo's parts list, found by its name.
#include "HostSamplePartsList.h"

#include <vector>

#include "ev/EvOpenScope.h"
#include "partslist/PnDbPartList.h"

// Compares names exactly and takes the first match in the order getPartsListIds fills; lists that
// do not open are passed over, and a failed listing gives null.
OxDbObjectId HostSamplePartsList::find(OxDbDatabase* db) {
  std::vector<OxDbObjectId> lists;
  if (db == nullptr || !PnDbPartList::getPartsListIds(db, lists)) return OxDbObjectId::kNull;
  for (const OxDbObjectId& id : lists)
    if (const EvReadScope<PnDbPartList> list(id); list.isOpen() && list->getName() == kName) return id;
  return OxDbObjectId::kNull;
}
