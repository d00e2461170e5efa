// PnvClassObjects.cpp — per-class dictionaries under one named-objects entry.
#include "pnv/PnvClassObjects.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"

namespace {

OxDbObject* newDictionary() { return new OxDbDictionary; }

OxDbObjectId lookUp(OxDbDatabase* db, const std::wstring& className, bool make) {
  if (db == nullptr || className.empty()) return {};
  const OxDbObjectId classes =
      oxdbDictionaryEntry(db->namedObjectsDictionaryId(), PnvClassObjects::kDictionaryKey, make, newDictionary);
  return classes.isNull() ? OxDbObjectId() : oxdbDictionaryEntry(classes, className, make, newDictionary);
}

}  // namespace

OxDbObjectId PnvClassObjects::find(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, false);
}

OxDbObjectId PnvClassObjects::obtain(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, true);
}
